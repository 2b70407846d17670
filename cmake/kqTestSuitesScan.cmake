# Run after a test binary links (see kqTestSuites.cmake): asks it for its cases and writes one
# ctest entry per suite, TARGET:SUITE, running that suite's cases in one process.
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suites 0)
set(cases 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    # A suite line: "Suite." or, for typed suites, "Suite/0.  # TypeParam = ...".
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${TEST_TARGET}:${suite}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${TEST_TARGET}:${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==]")
    if(TEST_ENVIRONMENT)
      string(APPEND script " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")
    endif()
    string(APPEND script ")\n")
    math(EXPR suites "${suites} + 1")
  elseif(line MATCHES "^  [^ ]")
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "# ${TEST_TARGET}: ${cases} cases in ${suites} suites\n${script}")
