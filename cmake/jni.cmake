# The real JNI side: the game as the shared library the app's JVM loads, and the test that loads it
# into a JVM. Needs a JDK (Debian: openjdk-17-jdk-headless); without one this part is skipped.
find_package(Java 17 COMPONENTS Runtime Development QUIET)
if(Java_JAVAC_EXECUTABLE)
  # Take the headers of the same JDK as javac, whatever else is installed.
  get_filename_component(_ombrelune_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(_ombrelune_jdk "${_ombrelune_javac}" DIRECTORY)
  get_filename_component(JAVA_HOME "${_ombrelune_jdk}" DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM QUIET)
if(NOT Java_JAVAC_EXECUTABLE OR NOT JNI_INCLUDE_DIRS)
  message(STATUS "JNI bridge: no JDK found, the JNI library and its JVM test are not built")
  return()
endif()

# The static libraries end up inside a shared object.
set_target_properties(engine game PROPERTIES POSITION_INDEPENDENT_CODE ON)

file(GLOB OMBRELUNE_JNI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/java/jni/*.cpp ${CMAKE_SOURCE_DIR}/platform/jni/*.cpp)

function(ombrelune_jni_library name)
  add_library(${name} SHARED ${OMBRELUNE_JNI_SOURCES} ${ARGN})
  target_include_directories(${name} SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(${name} PRIVATE game ombrelune_warnings)
  # Every symbol must resolve inside the library: the JVM reports a missing one only when loading.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# What the app ships.
ombrelune_jni_library(ombrelune_jni)

if(OMBRELUNE_TESTS)
  # The test library adds the probe natives that let the Java test drive the game. The probe is a
  # .cc file so that the tests/ glob, which makes GoogleTest programs of *.cpp, leaves it alone.
  file(GLOB OMBRELUNE_JNI_PROBE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/probe/*.cc)
  ombrelune_jni_library(ombrelune_jni_probe ${OMBRELUNE_JNI_PROBE})

  file(GLOB_RECURSE OMBRELUNE_JNI_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/java/*.java)
  set(_classes ${CMAKE_BINARY_DIR}/jni-test-classes)
  add_custom_command(
    OUTPUT ${_classes}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${_classes} ${OMBRELUNE_JNI_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${_classes}/.stamp
    DEPENDS ${OMBRELUNE_JNI_JAVA}
    COMMENT "Compiling the JVM test classes")
  set(_launcher ${CMAKE_BINARY_DIR}/jni-test-launcher)
  set(_launcher_source ${CMAKE_SOURCE_DIR}/tests/jni/launcher/com/ombrelune/launch/IsolatedLauncher.java)
  add_custom_command(
    OUTPUT ${_launcher}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_launcher}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${_launcher} ${_launcher_source}
    COMMAND ${CMAKE_COMMAND} -E touch ${_launcher}/.stamp
    DEPENDS ${_launcher_source}
    COMMENT "Compiling the JVM test launcher")
  add_custom_target(jni_test_classes ALL DEPENDS ${_classes}/.stamp ${_launcher}/.stamp)
  add_dependencies(ombrelune_jni_probe jni_test_classes)

  # -Xcheck:jni makes the JVM verify every JNI call the library makes.
  add_test(NAME jni.JniBridgeTest
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Dfile.encoding=UTF-8 -Djava.library.path=${CMAKE_BINARY_DIR}/lib
            -cp ${_classes} com.ombrelune.test.JniBridgeTest ombrelune_jni_probe)
  # The same test with the classes behind a loader of their own, as in an app: calls from threads the
  # JVM has not seen must still find them.
  add_test(NAME jni.JniBridgeTest.own_class_loader
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Dfile.encoding=UTF-8 -Djava.library.path=${CMAKE_BINARY_DIR}/lib
            -cp ${_launcher} com.ombrelune.launch.IsolatedLauncher ${_classes} com.ombrelune.test.JniBridgeTest
            ombrelune_jni_probe)
  set_tests_properties(jni.JniBridgeTest jni.JniBridgeTest.own_class_loader PROPERTIES TIMEOUT 120
    ENVIRONMENT "OMBRELUNE_ASSETS=${OMBRELUNE_ASSETS_DIR}")
endif()
