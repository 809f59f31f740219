# Fails when a test executable lists a parameterised test whose parameter has no printer:
# GoogleTest then prints the parameter's raw bytes, which CTest copies into the test's name, so
# names change from build to build and the log grows hundreds of characters wide.
#   cmake -DTEST_DIR=<build>/tests -P CheckTestNames.cmake
file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${TEST_DIR}/test_*")
set(bad "")
foreach(exe ${candidates})
  if(exe MATCHES "\\.[A-Za-z]+$" OR exe MATCHES "/CMakeFiles/" OR IS_DIRECTORY "${exe}")
    continue()
  endif()
  execute_process(COMMAND "${exe}" --gtest_list_tests OUTPUT_VARIABLE listed
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    continue()
  endif()
  string(REGEX MATCHALL "[^\n]*-byte object[^\n]*" hits "${listed}")
  foreach(hit ${hits})
    string(REGEX REPLACE " *# GetParam.*" "" hit "${hit}")
    string(STRIP "${hit}" hit)
    get_filename_component(name "${exe}" NAME)
    string(APPEND bad "  ${name}: ${hit}\n")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "parameters printed as raw bytes (give each a PrintTo):\n${bad}")
endif()
