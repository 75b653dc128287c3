# The whole program on a real X server: the test program starts its own Xvfb and drives a
# fresh copy of the program folder.
add_dependencies(end_to_end_test brimtaloon)
add_test(NAME end_to_end COMMAND end_to_end_test --gtest_filter=EndToEnd.*)
set_tests_properties(end_to_end PROPERTIES
  ENVIRONMENT "${BRIM_TEST_ENV};BRIM_END_TO_END_XVFB=1"
  LABELS xvfb
  TIMEOUT 150)
