# Helpers shared by every folder's CMakeLists.txt.

# bo_library(NAME DIRS dir... [PUBLIC target...] [PRIVATE target...]): a static library from every
# .cpp in the given folders (relative to src/), with src/ as the include root. PUBLIC lists what
# the library's headers include; everything else its sources use is PRIVATE, so it reaches no
# user of the library.
function(bo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# bo_tests(NAME DEPS target...): one GoogleTest program from every .cpp in the calling folder,
# its tests registered with CTest under the label given by LABEL (default "unit").
function(bo_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL}
                       ENVIRONMENT "BALLORDER_ASSETS=${CMAKE_SOURCE_DIR}/assets"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# bo_java_plugin_stand_in(TARGET): compiles the test stand-in of the vibration plug-in
# (tests/support/java) for TARGET and tells it where the classes and the JDK are, through
# BALLORDER_TEST_JAVA_CLASSES and BALLORDER_TEST_JAVA_HOME. Without a JDK it does nothing and the
# target's tests skip.
function(bo_java_plugin_stand_in target)
  find_package(Java COMPONENTS Development QUIET)
  if(NOT (Java_JAVAC_EXECUTABLE AND BALLORDER_JNI_INCLUDE AND BALLORDER_JNI_MD_INCLUDE))
    return()
  endif()
  set(java_classes ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
  set(java_source ${CMAKE_SOURCE_DIR}/tests/support/java/com/kestrane/gameutil/GameUtil.java)
  set(java_class ${java_classes}/com/kestrane/gameutil/GameUtil.class)
  add_custom_command(OUTPUT ${java_class}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${java_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -Xlint:-options -d ${java_classes} ${java_source}
    DEPENDS ${java_source}
    COMMENT "javac GameUtil.java (test plug-in for ${target})")
  add_custom_target(${target}_java DEPENDS ${java_class})
  add_dependencies(${target} ${target}_java)

  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac_real)
  get_filename_component(javac_bin "${javac_real}" DIRECTORY)
  get_filename_component(javac_home "${javac_bin}" DIRECTORY)
  target_include_directories(${target} PRIVATE ${BALLORDER_JNI_INCLUDE} ${BALLORDER_JNI_MD_INCLUDE})
  target_compile_definitions(${target} PRIVATE
    BALLORDER_TEST_JAVA_CLASSES="${java_classes}" BALLORDER_TEST_JAVA_HOME="${javac_home}")
endfunction()

# bo_layering_check(): a target of the default build that fails when a file of the game's folders
# reaches an SDL, GL, Bullet or SQLite header (cmake/CheckLayering.cmake). It runs again whenever
# a source or header changes; the game's libraries wait for it.
function(bo_layering_check)
  file(GLOB_RECURSE watched CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layering.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${watched} ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
    COMMENT "Checking that game code reaches no SDL, GL, Bullet or SQLite header"
    VERBATIM)
  add_custom_target(layering_check ALL DEPENDS ${stamp})
  foreach(game ballorder_messaging ballorder_kit ballorder_gameplay ballorder_ui)
    if(TARGET ${game})
      add_dependencies(${game} layering_check)
    endif()
  endforeach()
endfunction()
