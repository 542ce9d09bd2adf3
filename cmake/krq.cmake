set(KRQ_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# krq_program_folder_part(TARGET): a target that puts something into the program folder;
# the target "programs" builds them all.
function(krq_program_folder_part target)
  set_property(GLOBAL APPEND PROPERTY KRQ_PROGRAM_FOLDER_TARGETS ${target})
endfunction()

# krq_add_program(NAME SOURCES ... LIBS ... [STATIC_RUNTIME] [FOR_TESTS]): a program of the
# program folder. STATIC_RUNTIME links the program statically, so that a program of the chain
# starts without the dynamic loader (only for programs without Qt, whose libraries are
# shared). FOR_TESTS: a program that only the tests start, left out of the target "programs".
function(krq_add_program name)
  cmake_parse_arguments(P "STATIC_RUNTIME;FOR_TESTS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KRQ_PROGRAM_DIR})
  if(P_STATIC_RUNTIME AND KRQ_STATIC_RUNTIME)
    target_link_options(${name} PRIVATE ${KRQ_STATIC_RUNTIME_FLAGS})
  endif()
  if(NOT P_FOR_TESTS)
    krq_program_folder_part(${name})
  endif()
endfunction()

# krq_test_build_options(TARGET [QT]): a test program's own code is compiled with less
# optimisation than the programs and libraries it tests, which keep theirs: its time goes
# into the code under test and the programs it starts, and its many assertions compile
# twice as fast. QT: a test of windows, which reads GoogleTest and the Qt widget headers
# from one precompiled header shared by all of them (a third off each of its sources).
function(krq_test_build_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  if(ARGN STREQUAL "QT")
    krq_qt_test_header()
    target_precompile_headers(${target} REUSE_FROM krq_qt_test_pch)
  endif()
endfunction()

# The target that makes the shared header of the window tests. It has neither the tests'
# own definitions (their folders) nor QtTest's, which name each test's build folder: the
# compiler takes a precompiled header only where every macro it was made with is defined
# alike.
function(krq_qt_test_header)
  if(TARGET krq_qt_test_pch)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(krq_qt_test_pch STATIC EXCLUDE_FROM_ALL ${KRQ_CMAKE_DIR}/qt_test_pch.cpp)
  target_link_libraries(krq_qt_test_pch PRIVATE Qt6::Widgets GTest::gtest)
  target_compile_options(krq_qt_test_pch PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  target_precompile_headers(krq_qt_test_pch PRIVATE
    <gtest/gtest.h> <QApplication> <QComboBox> <QImage> <QLabel> <QLineEdit> <QListWidget>
    <QMessageBox> <QPainter> <QPixmap> <QPushButton> <QTableWidget> <QTimer> <QWidget>
    <filesystem> <fstream> <functional> <map> <string> <vector>)
endfunction()

# krq_add_test(NAME SOURCES ... LIBS ...): a GoogleTest executable, run by CTest.
# Tests find the program folder through KRQ_PROGRAM_DIR and their fixtures through
# KRQ_SOURCE_DIR (both compile definitions).
function(krq_add_test name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  if(KRQ_TESTS)
    add_executable(${name} ${P_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${P_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS} GTest::gtest GTest::gtest_main)
  if("Qt6::Test" IN_LIST P_LIBS)
    krq_test_build_options(${name} QT)
  else()
    krq_test_build_options(${name})
  endif()
  target_compile_definitions(${name} PRIVATE
    KRQ_PROGRAM_DIR="${KRQ_PROGRAM_DIR}"
    KRQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KRQ_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KRQ_TEST_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# krq_ship_data(FILES ...): copies shipped data files into the program folder at build time.
function(krq_ship_data target)
  cmake_parse_arguments(P "" "" "FILES" ${ARGN})
  set(outputs)
  foreach(f IN LISTS P_FILES)
    get_filename_component(base ${f} NAME)
    set(out ${KRQ_PROGRAM_DIR}/${base})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  krq_program_folder_part(${target})
endfunction()
