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
