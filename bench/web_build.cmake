# The benchmark programs that are compared with the desktop figures, built for node by
# tools/web/run_bench_web.sh, which passes this file as CMAKE_PROJECT_tessoria_INCLUDE. The top
# CMakeLists.txt builds only the game for emscripten and returns before bench/, so the programs
# are defined by a call deferred to the end of the top folder, once the game's libraries exist:
# they link the very libraries of the game's browser build, with its flags.
# NODERAWFS gives them the real files (the desktop build's data, /tmp); the module compiles at
# once, so node needs no flag; the memory grows as it does on the page.
if(EMSCRIPTEN)
  macro(tessoria_web_bench)
    find_package(benchmark REQUIRED)
    foreach(name bench_chart bench_play bench_audio)
      add_executable(${name} ${CMAKE_SOURCE_DIR}/bench/${name}.cpp)
      target_link_libraries(${name} PRIVATE tessoria_game benchmark::benchmark)
      target_compile_definitions(${name} PRIVATE TESSORIA_DATA_DIR="${TESSORIA_WEB_DATA}")
      target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1)
      set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    endforeach()
  endmacro()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tessoria_web_bench)
endif()
