# The exploring teacher (label explore): seeded lessons of random teacher's actions on the real program, each on a
# display of its own under the window manager, the office as host. The seeds below are the default run's; by hand,
# scripts/explore.sh runs more of them for longer and shrinks what it finds.
find_package(PkgConfig REQUIRED)
pkg_check_modules(EXPLORE_DESK REQUIRED IMPORTED_TARGET x11 xtst xrandr cairo)
set(explore_dir ${PROJECT_SOURCE_DIR}/tests/explore)
file(GLOB explore_sources CONFIGURE_DEPENDS ${explore_dir}/*.cpp)
add_executable(test-explore-teacher ${explore_sources} ${PROJECT_SOURCE_DIR}/tests/road/x_desk.cpp
  ${PROJECT_SOURCE_DIR}/tests/road/office_readback.cpp ${PROJECT_SOURCE_DIR}/tests/unowrap/own_office.cpp)
set_target_properties(test-explore-teacher PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
  CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/window_manager_display.sh)
target_link_libraries(test-explore-teacher PRIVATE orva_unowrap orva_test_support orva_phone_client orva_cloudsim
  PkgConfig::EXPLORE_DESK
  GTest::gtest)
target_compile_definitions(test-explore-teacher PRIVATE
  ORVA_DECKS_DIR="${PROJECT_SOURCE_DIR}/tests/data/decks"
  ORVA_EXPLORE_REPORT="${PROJECT_BINARY_DIR}/explore-report")
add_dependencies(test-explore-teacher Orvashow Corvenu orva_skins)
# The explorer's own parts that need no program: its sequence lines and what it keeps of the teacher's actions.
add_test(NAME explore.parts COMMAND $<TARGET_FILE:test-explore-teacher> --gtest_filter=TeacherAction.*:LessonHistory.*)
set_tests_properties(explore.parts PROPERTIES LABELS explore)
# Each seed explores for 90 s after the world has come up (the office's first start is slow), alone on the machine as
# the road is: its clicks go at a teacher's pace and must not wait behind a whole suite's offices. The last seed runs
# on a desktop with a compositing manager.
set(explore_seeds 51 28 52)
set(explore_composited_seed 52)
foreach(seed IN LISTS explore_seeds)
  set(explore_environment "ORVA_RUN_DIR=${ORVA_RUN_DIR}" "ORVA_TEST_BOUND_SECONDS=540")
  if(seed EQUAL explore_composited_seed)
    list(APPEND explore_environment "ORVA_COMPOSITING=1")
  endif()
  add_test(NAME explore.seed-${seed} COMMAND test-explore-teacher --seed ${seed} --seconds 90
    --report ${PROJECT_BINARY_DIR}/explore-report/seed-${seed})
  set_tests_properties(explore.seed-${seed} PROPERTIES LABELS explore TIMEOUT 600 RUN_SERIAL TRUE
    ENVIRONMENT "${explore_environment}")
endforeach()
# Lessons a seed found, shrunk and kept as their sequences: each is done again on a desktop of its own, without and
# with a compositing manager. A sequence that still breaks on a fault not mended yet is named in
# explore_pending_sequences and carries the label pending.
set(explore_sequences desktop-screen-cut-way-back desktop-screen-push-way-back)
set(explore_pending_sequences)
foreach(sequence IN LISTS explore_sequences)
  set(labels explore)
  if(sequence IN_LIST explore_pending_sequences)
    list(APPEND labels pending)
  endif()
  foreach(compositing 0 1)
    set(name explore.replay-${sequence})
    if(compositing)
      set(name ${name}.composited)
    endif()
    add_test(NAME ${name} COMMAND test-explore-teacher --replay ${explore_dir}/sequences/${sequence}.actions
      --report ${PROJECT_BINARY_DIR}/explore-report/${sequence}-${compositing})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 600 RUN_SERIAL TRUE
      ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=540;ORVA_COMPOSITING=${compositing}")
  endforeach()
endforeach()
