find_package(GTest REQUIRED)
# One test binary per source folder under tests/ (tests/platform -> tests_platform, ...).
file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir ${test_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  # Shared helpers, compiled into every test binary.
  if(name STREQUAL "support")
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  # Front-end tests need the front-end library.
  if(name STREQUAL "frontend" AND NOT TARGET holdline_frontend)
    continue()
  endif()
  add_executable(tests_${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/IsolatedDataHome.cpp)
  target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Each binary links the library of its folder only (tests/data -> holdline_data).
  target_link_libraries(tests_${name} PRIVATE holdline_${name} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(tests_${name} PRIVATE
    HOLDLINE_TEST_BIN_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endforeach()

# In the sanitizer build: the bot through every level with waves on one seed, each battle its
# own process, any sanitizer report a failure (`make soak` runs three seeds).
if(HOLDLINE_SANITIZE AND TARGET holdline-sim)
  # The general track only: the difficult levels replay its maps and modes with stronger enemies,
  # and all eighty would not fit a two-core CI run (`make soak` plays them all).
  add_test(NAME soak.EveryGeneralLevelOneSeed COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/soak.sh $<TARGET_FILE:holdline-sim> 1)
  set_tests_properties(soak.EveryGeneralLevelOneSeed PROPERTIES TIMEOUT 900 PROCESSORS 2
    ENVIRONMENT "SOAK_JOBS=2;SOAK_LEVELS=1-40")
endif()

# The generated wave tables are what their generator writes (no hand edits slip in), and the
# code's Chinese texts, as tools/extract_texts.py lists them for the English check, are the code's
# texts now.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  add_test(NAME tools.WaveTablesAsGenerated COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/test_make_waves.py)
  add_test(NAME locale.CodeTextsListed COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/extract_texts.py --check)
endif()

# The real game in a real X window on Xvfb, driven by real X events (xdotool); skipped (77) where
# Xvfb or xdotool is missing or cannot start. Its shots land in realwindow-shots/.
if(TARGET holdline)
  add_test(NAME realwindow.TitleToBattleAndBackInEnglish
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/realwindow/real_window_test.sh $<TARGET_FILE:holdline>
            ${CMAKE_BINARY_DIR}/realwindow-shots)
  set_tests_properties(realwindow.TitleToBattleAndBackInEnglish PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  add_test(NAME realwindow.ReplayPausesStepsAndSpeedsUp
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/realwindow/replay_window_test.sh $<TARGET_FILE:holdline>
            $<TARGET_FILE:holdline-sim>)
  set_tests_properties(realwindow.ReplayPausesStepsAndSpeedsUp PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
