# The form toolkit's tests on a real X server: the test program starts its own Xvfb.
if(TARGET forms_test)
  add_test(NAME forms_on_display COMMAND forms_test --gtest_filter=FormsOnDisplay.*)
  set_tests_properties(forms_on_display PROPERTIES
    ENVIRONMENT "${BRIM_TEST_ENV};BRIM_FORMS_XVFB=1"
    LABELS xvfb
    TIMEOUT 120)
endif()
