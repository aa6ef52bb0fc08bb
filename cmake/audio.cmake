# Listening check of the rendered note samples and effects (pitch follows the key, even loudness).
# Runs on the generated tree, with Debian's Python, which carries numpy.
if(OMBRELUNE_TESTS)
  find_program(OMBRELUNE_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(OMBRELUNE_DEBIAN_PYTHON)
    add_test(NAME assets_audio_listen
      COMMAND ${OMBRELUNE_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/audio/check.py ${OMBRELUNE_ASSETS_DIR})
  endif()
endif()
