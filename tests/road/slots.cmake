# The check that the program's real start-up leaves at their defaults only the
# service slots default_slots.txt names. The test runs the built program, so it
# is built after it; it carries the road label with the teacher's road.
add_executable(test-road-slots ${CMAKE_CURRENT_LIST_DIR}/default_slots_test.cpp)
set_target_properties(test-road-slots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
target_link_libraries(test-road-slots PRIVATE orva_test_support GTest::gtest GTest::gmock)
target_compile_definitions(test-road-slots PRIVATE ORVA_DEFAULT_SLOTS_FILE="${CMAKE_CURRENT_LIST_DIR}/default_slots.txt")
add_dependencies(test-road-slots Orvashow orva_recorder)
gtest_discover_tests(test-road-slots
  TEST_PREFIX "road."
  PROPERTIES LABELS road ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR}"
  DISCOVERY_TIMEOUT 60)
