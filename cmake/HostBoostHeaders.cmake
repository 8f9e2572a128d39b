# Boost's headers from the build machine for a cross build. They are given alone, in a folder of
# their own, so that the rest of the host's /usr/include never reaches the target's compiler.
set(MORVIK_HOST_BOOST_HEADERS /usr/include/boost CACHE PATH "The build machine's Boost headers")
if(NOT Boost_INCLUDE_DIR)
  set(folder ${PROJECT_BINARY_DIR}/host-boost)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${MORVIK_HOST_BOOST_HEADERS} ${folder}/boost SYMBOLIC)
  set(Boost_INCLUDE_DIR ${folder} CACHE PATH "Boost's headers for the target")
endif()
set(Boost_NO_BOOST_CMAKE ON)
