# krq_add_program(NAME SOURCES ... LIBS ...): a program of the program folder.
function(krq_add_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KRQ_PROGRAM_DIR})
endfunction()

# krq_add_test(NAME SOURCES ... LIBS ...): a GoogleTest executable, run by CTest.
# Tests find the program folder through KRQ_PROGRAM_DIR and their fixtures through
# KRQ_SOURCE_DIR (both compile definitions).
function(krq_add_test name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS} GTest::gtest GTest::gtest_main)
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
endfunction()
