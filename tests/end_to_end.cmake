# The whole program on a real X server: each case starts its own Xvfb and drives a fresh copy
# of the program folder.
add_dependencies(end_to_end_test brimtaloon)
gtest_discover_tests(end_to_end_test TEST_FILTER "EndToEnd.*" ${BRIM_DISCOVERY}
  PROPERTIES LABELS xvfb TIMEOUT 120 ${BRIM_TEST_ENV})
