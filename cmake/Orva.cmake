# Helpers every folder uses, so that a folder's CMakeLists.txt says only what is its own.

# orva_library(<target> [SHARED] [SOURCES_DIR <dir>] [SUBDIRS <dirs...>] [EXCLUDE_DIRS <dirs...>]
#              [LIBS <libs...>] [PRIVATE_LIBS <libs...>])
# One library per folder: every .cpp below the folder (or SOURCES_DIR) goes in,
# and the project root is the include root, so code includes "platform/win/window.h".
# SUBDIRS takes only those subfolders; EXCLUDE_DIRS leaves subfolders to a library
# of their own (a higher one built from the same folder).
function(orva_library target)
  cmake_parse_arguments(ARG "SHARED" "SOURCES_DIR" "LIBS;PRIVATE_LIBS;SUBDIRS;EXCLUDE_DIRS" ${ARGN})
  if(NOT ARG_SOURCES_DIR)
    set(ARG_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(patterns ${ARG_SOURCES_DIR}/*.cpp ${ARG_SOURCES_DIR}/*.c)
  if(ARG_SUBDIRS)
    set(patterns)
    foreach(dir IN LISTS ARG_SUBDIRS)
      list(APPEND patterns ${ARG_SOURCES_DIR}/${dir}/*.cpp ${ARG_SOURCES_DIR}/${dir}/*.c)
    endforeach()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${ARG_SOURCES_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    message(STATUS "${target}: no sources yet, not built")
    return()
  endif()
  if(ARG_SHARED)
    add_library(${target} SHARED ${sources})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# orva_tests([PRIVATE_DISPLAY | WINDOW_MANAGER] [BOUND <seconds>] [LIBS <libs...>])
# One test executable per tests/ folder, labelled with the folder's path with dashes
# (tests/platform/win -> platform-win), so `ctest -L platform-win` runs one area.
# PRIVATE_DISPLAY runs each test on an X server of its own (tests that inject input);
# WINDOW_MANAGER does too, with a window manager and two monitors on it.
# BOUND is the time after which one of its tests fails with the stacks of its
# threads (tests/support/test_watchdog.h has the default).
function(orva_tests)
  cmake_parse_arguments(ARG "PRIVATE_DISPLAY;WINDOW_MANAGER" "BOUND" "LIBS;PROPERTIES" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "-" label ${rel})
  set(target test-${label})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${target}: no tests yet")
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} orva_test_support GTest::gtest GTest::gmock)
  orva_carries_office_runtime(office ${ARG_LIBS})
  if(office)
    target_precompile_headers(${target} REUSE_FROM orva_office_test_headers)
  else()
    target_precompile_headers(${target} REUSE_FROM orva_test_headers)
  endif()
  if(ARG_PRIVATE_DISPLAY)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/private_display.sh)
  elseif(ARG_WINDOW_MANAGER)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/window_manager_display.sh)
  endif()
  set(bound)
  if(ARG_BOUND)
    set(bound ENVIRONMENT_MODIFICATION "ORVA_TEST_BOUND_SECONDS=set:${ARG_BOUND}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${label}."
    PROPERTIES LABELS ${label} ENVIRONMENT "ORVA_RUN_DIR=${ORVA_RUN_DIR}" ${bound} ${ARG_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()

# orva_carries_office_runtime(<out> <libs...>)
# Whether the office runtime's compile definitions reach a target linked with
# these libraries: only links that pass on usage requirements count, so entries
# that only link ($<LINK_ONLY:...>, plain files) end the walk.
function(orva_carries_office_runtime out)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending lib)
    if(lib STREQUAL "orva_office_runtime")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# orva_sibling(<name> [DIR <subfolder of the run folder>])
# Installs the recording stand-in under a sibling program's name, so the program
# can start it and the tests can read what it was asked.
function(orva_sibling name)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR bin)
  endif()
  set(dest ${ORVA_RUN_DIR}/${ARG_DIR}/${name})
  add_custom_command(OUTPUT ${dest}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_RUN_DIR}/${ARG_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:orva_recorder> ${dest}
    DEPENDS orva_recorder)
  string(MAKE_C_IDENTIFIER "sibling_${ARG_DIR}_${name}" tgt)
  add_custom_target(${tgt} ALL DEPENDS ${dest})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt; folders whose own
# libraries each stand alone (platform/, platform/maker/, tests/...) use it.
function(orva_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
