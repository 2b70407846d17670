# Run after a test binary links (see kqTestSuites.cmake): asks it for its cases and writes one
# ctest entry per suite, TARGET:SUITE, running that suite's cases in one process; a suite listed
# in TEST_CASE_SUITES gets one entry per case, TARGET:SUITE.CASE.
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

# A case entry is one of the slow ones: a high cost makes ctest start it first, so it does not
# run alone at the end of a parallel run.
# `fixture` is "SETUP NAME" or "REQUIRED NAME", or empty.
function(kq_entry name filter cost fixture)
  string(APPEND script
    "add_test([==[${TEST_TARGET}:${name}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${TEST_TARGET}:${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==] COST ${cost}")
  if(fixture MATCHES "^(SETUP|REQUIRED) (.*)$")
    string(APPEND script " FIXTURES_${CMAKE_MATCH_1} [==[${CMAKE_MATCH_2}]==]")
  endif()
  if(TEST_ENVIRONMENT)
    string(APPEND script " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")
  endif()
  string(APPEND script ")\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suites 0)
set(cases 0)
set(by_case FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    # A suite line: "Suite." or, for typed suites, "Suite/0.  # TypeParam = ...".
    set(suite "${CMAKE_MATCH_1}")
    if(suite IN_LIST TEST_CASE_SUITES)
      set(by_case TRUE)
    else()
      set(by_case FALSE)
      if(suite IN_LIST TEST_AFTER_CASES)
        kq_entry("${suite}" "${suite}.*" 1 "REQUIRED ${TEST_TARGET}_cases")
      else()
        kq_entry("${suite}" "${suite}.*" 1 "")
      endif()
    endif()
    math(EXPR suites "${suites} + 1")
  elseif(line MATCHES "^  ([^ ]+)")
    # A case line: "  Case" or, for value-parameterised cases, "  Case/0  # GetParam() = ...".
    if(by_case)
      kq_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 100 "SETUP ${TEST_TARGET}_cases")
    endif()
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "# ${TEST_TARGET}: ${cases} cases in ${suites} suites\n${script}")
