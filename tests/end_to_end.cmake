# The whole program on a real X server: each case starts its own Xvfb and drives a fresh copy
# of the program folder.
add_dependencies(end_to_end_test brimtaloon)
# ENVIRONMENT comes last: gtest_discover_tests hands its list on as separate words, so only
# its first variable takes effect, and words after it would be taken for other properties.
gtest_discover_tests(end_to_end_test TEST_FILTER "EndToEnd.*" DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS xvfb TIMEOUT 120 ENVIRONMENT "${BRIM_TEST_ENV}")
