# libFuzzer targets, one per file the game loads (clang only): `make fuzz`. Every library is
# built with the fuzzer's coverage and the sanitizers (see HOLDLINE_FUZZ in CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "HOLDLINE_FUZZ=ON needs clang; configure with CXX=clang++-14 CC=clang-14")
endif()

set(HOLDLINE_FUZZ_TARGETS
  csv_reader scene prefab scene_outline controller tree layers redeem_codes replay model locale navmesh_cache)
foreach(name ${HOLDLINE_FUZZ_TARGETS})
  add_executable(fuzz_${name} fuzz/${name}_fuzz.cpp)
  target_include_directories(fuzz_${name} PRIVATE src fuzz)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE holdline_game)
endforeach()

# The English texts' target also reads replay headers, which live with the shell.
target_link_libraries(fuzz_locale PRIVATE holdline_shell)

# Readers built from their own sources, without the rest of the game.
set(FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# The input script reader, with the key table it checks key names against.
add_executable(fuzz_input_script
  fuzz/input_script_fuzz.cpp
  src/shell/InputScript.cpp
  src/shell/KeyBindings.cpp)
target_include_directories(fuzz_input_script PRIVATE src)
target_compile_options(fuzz_input_script PRIVATE ${FUZZ_SANITIZERS} -fno-omit-frame-pointer)
target_link_options(fuzz_input_script PRIVATE ${FUZZ_SANITIZERS})

# The activity document and the offline service's template, read with their bounds.
add_executable(fuzz_activity_document
  fuzz/activity_document_fuzz.cpp
  src/progression/ActivityDocument.cpp
  src/platform/Clock.cpp
  src/platform/ProcessState.cpp)
target_include_directories(fuzz_activity_document PRIVATE src)
target_compile_options(fuzz_activity_document PRIVATE ${FUZZ_SANITIZERS} -fno-omit-frame-pointer)
target_link_options(fuzz_activity_document PRIVATE ${FUZZ_SANITIZERS})
target_link_libraries(fuzz_activity_document PRIVATE nlohmann_json::nlohmann_json Threads::Threads)

add_custom_target(fuzz_all)
foreach(name ${HOLDLINE_FUZZ_TARGETS} input_script activity_document)
  add_dependencies(fuzz_all fuzz_${name})
endforeach()
