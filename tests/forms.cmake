# The form toolkit's tests on a real X server: the test program starts its own Xvfb for them.
if(TARGET forms_test)
  gtest_discover_tests(forms_test TEST_FILTER "FormsOnDisplay.*" ${BRIM_DISCOVERY}
    PROPERTIES LABELS xvfb TIMEOUT 120 ${BRIM_TEST_ENV})
endif()
