# tools/screenshots.sh remakes the README pictures through the automation driver; running it here
# keeps it working as the driver and the start-up change.
if(OMBRELUNE_TESTS AND TARGET ombrelune)
  add_test(NAME tools.screenshots COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/screenshots_test.sh)
  set_tests_properties(tools.screenshots PROPERTIES TIMEOUT 120 ENVIRONMENT
                       "OMBRELUNE_BIN=$<TARGET_FILE:ombrelune>;OMBRELUNE_ASSETS=${OMBRELUNE_ASSETS_DIR}")
endif()
