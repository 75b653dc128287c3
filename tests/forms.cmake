# The form toolkit's tests on a real X server: the test program starts its own Xvfb for them.
if(TARGET forms_test)
  # ENVIRONMENT last, as in end_to_end.cmake.
  gtest_discover_tests(forms_test TEST_FILTER "FormsOnDisplay.*" DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS xvfb TIMEOUT 120 ENVIRONMENT "${BRIM_TEST_ENV}")
endif()
