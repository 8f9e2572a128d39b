# Under an emulator every process start costs up to a second, so a cross build runs each
# GoogleTest program as one ctest test, whose output names every failing case, instead of one
# process per case. The tests' own CMake files stay as they are.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_TYPES;NO_PRETTY_VALUES"
    "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;TIMEOUT;DISCOVERY_TIMEOUT;DISCOVERY_MODE;TEST_LIST;XML_OUTPUT_DIR"
    "EXTRA_ARGS;PROPERTIES;TEST_FILTER")
  set(name ${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX})
  if(arg_WORKING_DIRECTORY)
    add_test(NAME ${name} COMMAND ${target} ${arg_EXTRA_ARGS} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  else()
    add_test(NAME ${name} COMMAND ${target} ${arg_EXTRA_ARGS})
  endif()
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
