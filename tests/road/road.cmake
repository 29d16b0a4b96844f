# The roads (label road): each program's steps share one running Orvashow on one world (road_world.h), so a
# program is one test that runs its steps in their order, on a display of its own under the window manager. The
# office it starts is the host.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ROAD_DESK REQUIRED IMPORTED_TARGET x11 xtst cairo)
set(road_dir ${PROJECT_SOURCE_DIR}/tests/road)

# A road program from its steps' files, built with the world and the desk. The files
# are linked in the order given, which is the order their steps run in.
function(orva_road_program target)
  list(TRANSFORM ARGN PREPEND ${road_dir}/ OUTPUT_VARIABLE steps)
  add_executable(${target} ${steps} ${road_dir}/road_world.cpp ${road_dir}/guide_screen.cpp ${road_dir}/x_desk.cpp
    ${road_dir}/office_readback.cpp ${PROJECT_SOURCE_DIR}/tests/unowrap/own_office.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/window_manager_display.sh)
  target_link_libraries(${target} PRIVATE orva_unowrap orva_test_support orva_phone_client orva_cloudsim
    PkgConfig::ROAD_DESK GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    ORVA_DECKS_DIR="${PROJECT_SOURCE_DIR}/tests/data/decks"
    ORVA_ROAD_SHOTS="${PROJECT_BINARY_DIR}/tests/road-shots")
  add_dependencies(${target} Orvashow Corvenu orva_skins)
endfunction()

orva_road_program(test-road-teacher teacher_road_start_test.cpp teacher_road_deck_test.cpp teacher_road_show_test.cpp
  teacher_road_saved_deck_test.cpp teacher_road_bar_test.cpp teacher_road_preparation_test.cpp)
add_test(NAME road.teacher COMMAND test-road-teacher)
# The road goes at a teacher's pace, each step waiting a bounded time for what she would see; beside a whole
# suite's offices and displays, clicks of its steps went unanswered that alone it never lost. It runs alone.
set_tests_properties(road.teacher PROPERTIES LABELS road TIMEOUT 400 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_COMPOSITING=1")

# The side panel's cards in the real program: the cloud's pictures inserted and dragged, their preview, the
# courseware cards' looks, the download manager's entries and the caption's insert menu and local preparation
# button; in Chinese, and again in English (the settings' language index 1).
orva_road_program(test-road-panel panel_road_test.cpp)
add_test(NAME road.panel COMMAND test-road-panel)
set_tests_properties(road.panel PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-panel")
add_test(NAME road.panel.english COMMAND test-road-panel)
set_tests_properties(road.panel.english PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=1;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-panel-english")
# In English on one small monitor, where the longer texts have the least room.
add_test(NAME road.panel.english.small-screen COMMAND test-road-panel)
set_tests_properties(road.panel.english.small-screen PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=1;ORVA_TEACHER_SCREEN=1366x768;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-panel-english-small")

# The settings' language box and its "restart now", from the program's Chinese to its English and back.
orva_road_program(test-road-settings settings_road_test.cpp)
add_test(NAME road.settings COMMAND test-road-settings)
add_test(NAME road.settings.english COMMAND test-road-settings)
set_tests_properties(road.settings PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=0;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-settings")
set_tests_properties(road.settings.english PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=1;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-settings-english")

# The course guide while the cloud is out of reach and once it answers again, in Chinese and in English.
orva_road_program(test-road-guide guide_road_test.cpp)
add_test(NAME road.guide COMMAND test-road-guide)
add_test(NAME road.guide.english COMMAND test-road-guide)
set_tests_properties(road.guide PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=0;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-guide")
set_tests_properties(road.guide.english PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=1;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-guide-english")

# The lesson's show: the bar's tools used again and in the teacher's own order, on a desktop without a compositor
# and on one with it. Each step starts the program anew where it needs a first show of a run. Run beside each other,
# each on its display with its office, the two failed no step they did not fail alone. They run alone all the same:
# a click made while a window of the program came under the pointer went unheard (the question window made shown
# over the whole show as it began, the bar's handle under it), and a busy machine widens that moment; that is mended,
# but the roads have not been run beside a whole suite since, where the teacher's road's clicks went unanswered.
# With the compositor, the magic pen's step (Step10) once found no zoom view after its box was dragged on a lone
# fresh clone, and once Step11 found its first stroke out of sight for a moment as the second was drawn; neither was
# seen again in 36 runs of Step10 alone and ten of the whole road, and Step10 says where its box's press went.
orva_road_program(test-road-show show_road_test.cpp show_road_tools_again_test.cpp)
add_test(NAME road.show COMMAND test-road-show)
add_test(NAME road.show.composited COMMAND test-road-show)
set_tests_properties(road.show PROPERTIES LABELS road TIMEOUT 1200 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=300;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-show")
set_tests_properties(road.show.composited PROPERTIES LABELS road TIMEOUT 1200 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=300;ORVA_COMPOSITING=1;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-show-composited")

# The players the lesson calls on and the novice guide: a new teacher's first starts, a phone's calculator, a slide's
# video and a slide's 3D courseware. The guide's steps run again on one small monitor, where its bubbles must find
# the caption's buttons too. Each runs alone, at the teacher road's pace.
orva_road_program(test-road-players players_road_test.cpp)
target_compile_definitions(test-road-players PRIVATE ORVA_VIDEO_CLIPS="${PROJECT_SOURCE_DIR}/tests/data/video")
add_dependencies(test-road-players RAZIZAderar)
add_test(NAME road.players COMMAND test-road-players)
add_test(NAME road.players.small-screen COMMAND test-road-players --gtest_filter=PlayersRoad.Step01*)
set_tests_properties(road.players PROPERTIES LABELS road TIMEOUT 900 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=300;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-players")
set_tests_properties(road.players.small-screen PROPERTIES LABELS road TIMEOUT 600 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=300;ORVA_TEACHER_SCREEN=1366x768;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-players-small")

# The show's keyboard after a click on its bar, the end-of-show question over the show and the pen's panel's own close.
# It runs alone for the show's road's reason.
orva_road_program(test-road-show-keyboard show_keyboard_road_test.cpp)
add_test(NAME road.show-keyboard COMMAND test-road-show-keyboard)
set_tests_properties(road.show-keyboard PROPERTIES LABELS road TIMEOUT 900 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=300;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-show-keyboard")

# The frame resized through the window manager to the sizes a teacher gives it, its side panel and
# caption whole at each, in the program's Chinese and in its English.
orva_road_program(test-road-frame frame_road_test.cpp)
add_test(NAME road.frame COMMAND test-road-frame)
add_test(NAME road.frame.english COMMAND test-road-frame)
set_tests_properties(road.frame PROPERTIES LABELS road TIMEOUT 400 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=0;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-frame")
set_tests_properties(road.frame.english PROPERTIES LABELS road TIMEOUT 400 RUN_SERIAL TRUE
  ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR};ORVA_TEST_BOUND_SECONDS=200;ORVA_ROAD_LANGUAGE=1;ORVA_ROAD_SHOTS=${PROJECT_BINARY_DIR}/tests/road-shots-frame-english")
