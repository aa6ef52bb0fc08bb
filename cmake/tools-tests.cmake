# The song converter is Python; its unit tests and the check of the generated song files run under
# CTest with the rest of the suite (the latter reads the asset tree that `make build` produces).
if(OMBRELUNE_TESTS)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME tools.songs
    COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/tools -p "test_*song*.py" -v
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(tools.songs PROPERTIES ENVIRONMENT "OMBRELUNE_ASSETS=${OMBRELUNE_ASSETS_DIR}")
endif()
