# Under the sanitizer build, tests that run outside a gtest binary need their runtime set up by hand.
if(CMAKE_CXX_FLAGS MATCHES "fsanitize=address")
  # The JVM is not instrumented, so the runtime must be loaded before anything else; it uses SIGSEGV
  # on purpose (null checks, safepoints) and keeps its memory for the life of the process.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(_test jni.JniBridgeTest jni.JniBridgeTest.own_class_loader)
    if(TEST ${_test})
      set_property(TEST ${_test} APPEND PROPERTY ENVIRONMENT
                   "LD_PRELOAD=${_asan_runtime}"
                   "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
    endif()
  endforeach()
  # The window program's exit leak report is about the system's D-Bus and GL driver libraries that SDL
  # loads (some already unloaded, so no suppression can name them); the headless tests cover our own
  # memory, this test keeps the other checks.
  if(TEST DesktopWindow.OpensShowsTheSceneAndTakesAClick)
    set_property(TEST DesktopWindow.OpensShowsTheSceneAndTakesAClick APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
