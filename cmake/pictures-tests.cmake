# Python checks of the picture pipeline and of the generated pictures (tests/tools/test_pictures.py).
if(OMBRELUNE_TESTS)
  # Debian's interpreter is the one that has python3-pil.
  find_program(OMBRELUNE_PICTURES_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT OMBRELUNE_PICTURES_PYTHON)
    find_program(OMBRELUNE_PICTURES_PYTHON NAMES python3 REQUIRED)
  endif()
  add_test(NAME tools.pictures
    COMMAND ${OMBRELUNE_PICTURES_PYTHON} -m unittest -v test_pictures
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/tools)
  set_tests_properties(tools.pictures PROPERTIES ENVIRONMENT "OMBRELUNE_ASSETS=${OMBRELUNE_ASSETS_DIR}")
endif()
