# vexlor_add_test(NAME name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable, registered with CTest test by test. Tests find the built
# programs through VEXLOR_BIN_DIR and the source tree through VEXLOR_SOURCE_DIR. LABELS are
# given to every test of the executable (scripts/run-tests runs the label "tsan" again under
# the thread sanitizer).
function(vexlor_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${T_NAME} PRIVATE
    VEXLOR_BIN_DIR="${VEXLOR_BIN_DIR}" VEXLOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(labels "")
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VEXLOR_BIN_DIR=${VEXLOR_BIN_DIR};VEXLOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ${labels})
endfunction()
