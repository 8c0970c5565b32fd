# libFuzzer target for the table reader (clang only): `make fuzz`.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "HOLDLINE_FUZZ=ON needs clang; configure with CXX=clang++-14 CC=clang-14")
endif()

# Built from the reader's own sources so the target does not depend on the rest of the game.
set(FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
add_executable(fuzz_csv_reader
  fuzz/csv_reader_fuzz.cpp
  src/data/CSVReader.cpp
  src/platform/Log.cpp
  src/platform/Clock.cpp
  src/platform/ProcessState.cpp
  src/platform/Resources.cpp)
target_include_directories(fuzz_csv_reader PRIVATE src)
target_compile_options(fuzz_csv_reader PRIVATE ${FUZZ_SANITIZERS} -fno-omit-frame-pointer)
target_link_options(fuzz_csv_reader PRIVATE ${FUZZ_SANITIZERS})
target_link_libraries(fuzz_csv_reader PRIVATE Threads::Threads)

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
