# The browser build (configured with emcmake by scripts/web). SDL2, SDL_mixer, Bullet, SQLite and FreeType are the
# emcc builds in BALLORDER_WEB_PREFIX; GLM, nlohmann-json and stb are the system's header-only
# libraries, seen through BALLORDER_WEB_HEADERS, a folder that links only their folders (all of
# /usr/include would mix the host's C library into the build).
set(BALLORDER_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the emcc builds of SDL2, SDL_mixer, Bullet, SQLite and FreeType")
set(BALLORDER_WEB_HEADERS "" CACHE PATH "A folder holding the system's glm, nlohmann and stb header folders")
if(NOT BALLORDER_WEB_PREFIX OR NOT BALLORDER_WEB_HEADERS)
  message(FATAL_ERROR "the browser build is made by scripts/web (BALLORDER_WEB_PREFIX and BALLORDER_WEB_HEADERS)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${BALLORDER_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${BALLORDER_WEB_PREFIX})

include_directories(SYSTEM ${BALLORDER_WEB_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
# WebGL 2 is emscripten's own OpenGL ES 3.0; platform/render/gl_api.h picks it instead of epoxy.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# The page has no X server (platform/sdl/x11_errors.cpp watches none there).
add_library(X11::X11 INTERFACE IMPORTED)

# Not emscripten's own SDL2 config in its sysroot, which would fetch SDL from the network.
find_package(SDL2 REQUIRED CONFIG PATHS ${BALLORDER_WEB_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
# pkg-config (SDL_mixer's SDL2_mixer.pc) reads the prefix's files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${BALLORDER_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Bullet REQUIRED)
find_package(Freetype REQUIRED)

# The engine reports failures by exception; emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
# LLVM 14 says its std::experimental coroutines go away in 15; this build stays on 14.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# bo_web_page(TARGET): links TARGET as the page's ballorder.js + ballorder.wasm, with the assets
# and the font packed into ballorder.data, the page (index.html) beside them, and a target
# ballorder_web that makes all of it.
function(bo_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ballorder SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency -lidbfs.js
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/ballorder_page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_SOURCE_DIR}/src/platform/web/ballorder_page.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${page}/index.html)
  add_custom_target(ballorder_web ALL DEPENDS ${target} ${CMAKE_BINARY_DIR}/index.html)
endfunction()
