# One ctest entry per GoogleTest suite of a test binary, not one per case: starting a process
# per case cost most of the test time (a sanitized binary takes half a second to start). The
# suite's cases run in one process; a failing case names itself in the output
# ("[  FAILED  ] Suite.Case"), which ctest --output-on-failure shows.
#
# The list of suites is read from the built binary after each link, as GoogleTest's own
# discovery does, so adding a test source or a suite needs no edit here.

set(KQ_TEST_SUITES_SCAN "${CMAKE_CURRENT_LIST_DIR}/kqTestSuitesScan.cmake")

# A suite named under CASE_SUITES gets one entry per case instead (TARGET:SUITE.CASE): its cases
# each run whole programs for seconds, so they gain far more from running side by side than a
# process start costs.
#
# A suite named under AFTER_CASES reads what the CASE_SUITES' cases wrote: the case entries set
# up a fixture that its entry requires, so ctest runs it after them (and them for it).
#
# kq_add_test_suites(TARGET [ENVIRONMENT VAR=VALUE...] [CASE_SUITES SUITE...] [AFTER_CASES SUITE...])
function(kq_add_test_suites target)
  cmake_parse_arguments(arg "" "" "ENVIRONMENT;CASE_SUITES;AFTER_CASES" ${ARGN})
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}"
      -D "TEST_TARGET=${target}"
      -D "TEST_BINARY=$<TARGET_FILE:${target}>"
      -D "TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -D "TEST_ENVIRONMENT=${arg_ENVIRONMENT}"
      -D "TEST_CASE_SUITES=${arg_CASE_SUITES}"
      -D "TEST_AFTER_CASES=${arg_AFTER_CASES}"
      -D "CTEST_FILE=${ctest_file}"
      -P "${KQ_TEST_SUITES_SCAN}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
