# The browser build (WebAssembly through emscripten); scripts/web.sh drives it.
set(MG_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder that receives the browser page")

# Exceptions as JavaScript exceptions: leaving main for the browser's frame loop
# then runs no destructor of main's locals (wasm exceptions would).
target_compile_options(mg_options INTERFACE -fexceptions)
target_link_options(mg_options INTERFACE -fexceptions)
# Its libc++ has coroutines only as std::experimental (see routine/Coroutine.h).
target_compile_options(mg_options INTERFACE -Wno-deprecated-experimental-coroutine)

# Makes `target` the page: MG_WEB_OUT/index.html loading target.js, .wasm and .data.
function(mg_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MG_WEB_OUT})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_mg_web_command,_mg_web_command_failed,_mg_web_online,_mg_web_hidden,_mg_web_tapped
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency
    # What SDL's browser audio calls from its own JavaScript (a file: the names start with $).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl_audio_js.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--pre-js ${web}/pre.js")
  file(GLOB_RECURSE art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/sdl_audio_js.json ${art})
  # The page, its install files (dist/web, from scripts/art/web_icons.py) and
  # the service worker that keeps them all for offline play.
  set(install_files manifest.webmanifest icon-192.png icon-512.png)
  set(cached index.html ${target}.js ${target}.wasm ${target}.data icon.svg ${install_files})
  list(TRANSFORM install_files PREPEND ${CMAKE_SOURCE_DIR}/dist/web/ OUTPUT_VARIABLE install_paths)
  add_custom_target(${target}_web ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${MG_WEB_OUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${CMAKE_SOURCE_DIR}/dist/org.mindgym.MindGym.svg ${MG_WEB_OUT}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${install_paths} ${MG_WEB_OUT}/
    COMMAND ${CMAKE_COMMAND} "-DFILES=${cached}" -DOUT=${MG_WEB_OUT} -DTEMPLATE=${web}/sw.js
            -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    DEPENDS ${target} ${web}/index.html ${web}/sw.js ${install_paths}
    VERBATIM)
endfunction()
