# How the browser build links the game (src/CMakeLists.txt includes this for the emscripten
# build; tools/web/build_web.sh sets the folders): WebGL 2, SDL's Web Audio output, IndexedDB for
# the save folder, memory that grows (FreeType holds the whole font). The data comes from the
# page (tools/web/pack_site.py packs it, the start script writes it into the file system), so
# the engine's folder holds only tessoria.js and tessoria.wasm (and tessoria.worker.js for an
# engine with threads); the start script hands the
# WebAssembly in as bytes it has fetched itself, to show their progress.
set(TESSORIA_WEB_ENGINE ${CMAKE_BINARY_DIR}/engine CACHE PATH "Where the game's engine files are written")

# Links `target` as an engine: tessoria.js and tessoria.wasm in `folder`.
function(tessoria_web_link target folder)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tessoria RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # SDL's Web Audio output calls these; the names start with "$", so they come from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/library_funcs.txt
    --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/pixel_ratio.js
    -lidbfs.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/pixel_ratio.js)
  if(TESSORIA_WEB_THREADS)
    # The mixer's and the decoder's threads start before the first frame from workers made
    # beforehand (a worker made later would wait for the page's thread to come round).
    target_link_options(${target} PRIVATE -sENVIRONMENT=web,worker -sPTHREAD_POOL_SIZE=4)
  else()
    target_link_options(${target} PRIVATE -sENVIRONMENT=web)
  endif()
endfunction()

tessoria_web_link(tessoria ${TESSORIA_WEB_ENGINE})
