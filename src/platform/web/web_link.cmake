# How the browser build links the game (src/CMakeLists.txt includes this for the emscripten
# build; tools/web/build_web.sh sets the two folders): WebGL 2, SDL's Web Audio output, IndexedDB
# for the save folder, memory that grows (FreeType holds the whole font), and the data folder as
# a preloaded package mounted at /data.
set(TESSORIA_WEB_DATA "" CACHE PATH "The data folder made by the desktop build's content generator")
set(TESSORIA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page's files are written")
if(NOT IS_DIRECTORY "${TESSORIA_WEB_DATA}")
  message(FATAL_ERROR "TESSORIA_WEB_DATA (${TESSORIA_WEB_DATA}) is not the game's data folder")
endif()

# Links `target` as the page's engine: tessoria.js, .wasm and .data in `site`.
function(tessoria_web_link target site)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tessoria RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # SDL's Web Audio output calls these; the names start with "$", so they come from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/library_funcs.txt
    -lidbfs.js
    "SHELL:--preload-file ${TESSORIA_WEB_DATA}@/data")
  # The package is rebuilt when the content generator has run again.
  if(EXISTS ${TESSORIA_WEB_DATA}/../content-meta/stamp)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TESSORIA_WEB_DATA}/../content-meta/stamp)
  endif()
endfunction()

tessoria_web_link(tessoria ${TESSORIA_WEB_SITE})
