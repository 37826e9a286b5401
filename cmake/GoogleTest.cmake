# GoogleTest for both builds, from Debian's packages only: the native build
# uses libgtest-dev; the Windows build compiles the sources that the
# googletest package ships in /usr/src/googletest with the cross compiler.
if(CMAKE_CROSSCOMPILING)
  set(LORVANE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${LORVANE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Debian's googletest sources name their targets GTest::* themselves.
  foreach(t gtest gtest_main gmock)
    if(NOT TARGET GTest::${t})
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# lorvane_discover_gtests(target [LABELS...] [WORKING_DIRECTORY dir]
#                         [EMULATOR command...] [PROPERTIES name value...]):
# each case of a test program its own CTest test, so that a failure names its
# case and `ctest -R` runs one alone. Natively the build lists the cases.
# Under Wine CTest lists them before the tests run, and again only once the
# program has changed, since listing needs Wine (and a build machine may have
# none); each case then starts the program on its own, a second or so under
# Wine. A parameterised case is named by its index or its name, never by
# its value's bytes. EMULATOR runs the program and its cases (default: the
# toolchain's Wine runner); PROPERTIES go to every case.
function(lorvane_discover_gtests target)
  cmake_parse_arguments(T "" "WORKING_DIRECTORY" "LABELS;EMULATOR;PROPERTIES" ${ARGN})
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(T_EMULATOR)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${T_EMULATOR}")
  endif()
  set(mode POST_BUILD)
  if(CMAKE_CROSSCOMPILING)
    set(mode PRE_TEST)
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
    TEST_LIST ${target}_TESTS DISCOVERY_TIMEOUT 120 DISCOVERY_MODE ${mode} NO_PRETTY_VALUES
    PROPERTIES ${T_PROPERTIES})
  # The labels are set on the discovered cases afterwards: a list of labels
  # given to gtest_discover_tests's PROPERTIES keeps only its first.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${labels_file} "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# lorvane_add_gtest(name SOURCES... LIBS... LABELS...): one test program, its
# cases run by CTest natively and under Wine alike.
function(lorvane_add_gtest name)
  cmake_parse_arguments(T "" "WORKING_DIRECTORY;OUTPUT_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  lorvane_warnings(${name})
  if(T_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${T_OUTPUT_DIRECTORY})
  endif()
  lorvane_discover_gtests(${name} WORKING_DIRECTORY "${T_WORKING_DIRECTORY}" LABELS ${T_LABELS})
endfunction()
