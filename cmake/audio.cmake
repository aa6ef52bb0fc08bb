# The sound tools' unit tests, and the listening check of the rendered note samples and effects
# (pitch follows the key, even loudness, prompt start). Both run with Debian's Python, which carries
# numpy; the check reads the generated tree.
if(OMBRELUNE_TESTS)
  find_program(OMBRELUNE_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(OMBRELUNE_DEBIAN_PYTHON)
    add_test(NAME tools.audio
      COMMAND ${OMBRELUNE_DEBIAN_PYTHON} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/tools -p "test_audio*.py" -v
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    add_test(NAME assets_audio_listen
      COMMAND ${OMBRELUNE_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/audio/check.py ${OMBRELUNE_ASSETS_DIR})
  endif()
endif()
