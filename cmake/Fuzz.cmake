# Fuzz targets. Each target is one LLVMFuzzerTestOneInput source:
#   toffil_fuzz_target(NAME fuzz_json_import SOURCES import_fuzz.cpp CORPUS ${dir}/corpus LIBS toffil_game)
# Always built: <name>_corpus, a plain executable that replays every file of the seed
# corpus through the target (a CTest test, so the properties hold on every run).
# With -DTOFFIL_FUZZ=ON under clang: <name>, a libFuzzer binary, and a CTest test
# labelled "fuzz" that fuzzes for TOFFIL_FUZZ_SECONDS from the corpus.
set(TOFFIL_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz test runs under libFuzzer")

function(toffil_fuzz_target)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME}_corpus ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/fuzz/CorpusMain.cpp)
  target_link_libraries(${F_NAME}_corpus PRIVATE ${F_LIBS})
  target_include_directories(${F_NAME}_corpus PRIVATE ${CMAKE_SOURCE_DIR})
  toffil_warnings(${F_NAME}_corpus)
  add_test(NAME ${F_NAME}_corpus COMMAND ${F_NAME}_corpus ${F_CORPUS})
  if(TOFFIL_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY TOFFIL_FUZZ_TARGETS ${F_NAME})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_work)
    add_test(NAME ${F_NAME}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              $<TARGET_FILE:${F_NAME}> -max_total_time=${TOFFIL_FUZZ_SECONDS} -timeout=10
              -rss_limit_mb=2048 ${work} ${F_CORPUS})
    set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz)
    file(MAKE_DIRECTORY ${work})
  endif()
endfunction()
