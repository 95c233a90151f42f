# vexlor_add_test(NAME name SOURCES ... LIBS ... [LABELS label])
# One GoogleTest executable, registered with CTest test by test. Tests find the built
# programs through VEXLOR_BIN_DIR and the source tree through VEXLOR_SOURCE_DIR. The label is
# given to every test of the executable (scripts/run-tests runs the label "tsan" again under
# the thread sanitizer).
function(vexlor_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${T_NAME} PRIVATE
    VEXLOR_BIN_DIR="${VEXLOR_BIN_DIR}" VEXLOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Test discovery splits every list it is given into separate arguments, so each property
  # value here must be a single item: one variable each, and one label.
  set(properties
    ENVIRONMENT "VEXLOR_BIN_DIR=${VEXLOR_BIN_DIR}"
    ENVIRONMENT_MODIFICATION "VEXLOR_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}")
  if(T_LABELS)
    list(LENGTH T_LABELS label_count)
    if(label_count GREATER 1)
      message(FATAL_ERROR "vexlor_add_test(${T_NAME}): give one label")
    endif()
    list(APPEND properties LABELS ${T_LABELS})
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
