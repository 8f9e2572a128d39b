# Runs the row driver (through the target's emulator, if any) on ROWS and compares with EXPECTED.
execute_process(COMMAND ${EMULATOR} ${DRIVER}
  INPUT_FILE ${ROWS} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "row_driver ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL} RESULT_VARIABLE differ)
if(differ)
  file(READ ${ACTUAL} got)
  message(FATAL_ERROR "row_driver's results differ from ${EXPECTED}:\n${got}")
endif()
