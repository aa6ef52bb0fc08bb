# The desktop window test needs a virtual X server and the X tools; the bootstrap installs them
# (tools/packages/media.txt), and the test is only added where they are present.
find_program(XVFB_PROGRAM Xvfb)
find_program(XDOTOOL_PROGRAM xdotool)
find_program(IMPORT_PROGRAM import)
find_program(XDPYINFO_PROGRAM xdpyinfo)
if(OMBRELUNE_TESTS AND TARGET ombrelune AND XVFB_PROGRAM AND XDOTOOL_PROGRAM AND IMPORT_PROGRAM AND XDPYINFO_PROGRAM)
  add_test(NAME DesktopWindow.OpensShowsTheSceneAndTakesAClick
           COMMAND ${CMAKE_SOURCE_DIR}/tests/media/window_test.sh $<TARGET_FILE:ombrelune> ${OMBRELUNE_ASSETS_DIR})
  set_tests_properties(DesktopWindow.OpensShowsTheSceneAndTakesAClick PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endif()

# The window probe draws a known picture in a real window for the same test (.cc, so the test
# folder's glob leaves it out of test_media).
if(OMBRELUNE_TESTS)
  add_executable(media_window_probe ${CMAKE_SOURCE_DIR}/tests/media/window_probe.cc)
  target_link_libraries(media_window_probe PRIVATE engine ombrelune_warnings)
  if(TEST DesktopWindow.OpensShowsTheSceneAndTakesAClick)
    set_property(TEST DesktopWindow.OpensShowsTheSceneAndTakesAClick APPEND PROPERTY
                 ENVIRONMENT "OMBRELUNE_WINDOW_PROBE=$<TARGET_FILE:media_window_probe>")
  endif()
endif()
