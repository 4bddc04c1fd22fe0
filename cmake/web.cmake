# The WebAssembly build (the `web` preset, Emscripten's toolchain): SDL2, Bullet and SQLite come
# from tools/web/build-deps.sh's prefix; Debian's header-only libraries are reached through a
# folder that links just their headers, since the host's /usr/include would bring its libc along.
set(LAKERACE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix"
    CACHE PATH "Where tools/web/build-deps.sh installed the WebAssembly libraries")
if(NOT EXISTS "${LAKERACE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${LAKERACE_WEB_PREFIX}: run tools/web/build-deps.sh")
endif()
# One thread and no shared memory, so any static host serves the page: the frame loop pumps the
# ads and analytics SDKs' events.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-sALLOW_MEMORY_GROWTH=1)
list(APPEND CMAKE_FIND_ROOT_PATH "${LAKERACE_WEB_PREFIX}")
set(SDL2_DIR "${LAKERACE_WEB_PREFIX}/lib/cmake/SDL2")
set(BULLET_ROOT "${LAKERACE_WEB_PREFIX}")

set(host_headers "${LAKERACE_WEB_PREFIX}/host-include")
file(MAKE_DIRECTORY "${host_headers}")
foreach(header fmt nlohmann glm CLI stb tiny_gltf.h)
  if(EXISTS "/usr/include/${header}" AND NOT EXISTS "${host_headers}/${header}")
    file(CREATE_LINK "/usr/include/${header}" "${host_headers}/${header}" SYMBOLIC)
  endif()
endforeach()

function(lakerace_header_only_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${host_headers}" "${host_headers}/stb")
endfunction()
lakerace_header_only_target(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
lakerace_header_only_target(nlohmann_json::nlohmann_json)
lakerace_header_only_target(glm::glm)
lakerace_header_only_target(CLI11::CLI11)

# Debian's libstb.so holds the stb implementations on the desktop; here one file compiles them.
add_library(lakerace_stb STATIC "${PROJECT_SOURCE_DIR}/cmake/stb_implementation.c")
target_include_directories(lakerace_stb SYSTEM PRIVATE "${host_headers}/stb")
set_target_properties(lakerace_stb PROPERTIES LINKER_LANGUAGE C)
lakerace_header_only_target(PkgConfig::STB)
target_link_libraries(PkgConfig::STB INTERFACE lakerace_stb)
lakerace_header_only_target(PkgConfig::STB_AUDIO)
target_link_libraries(PkgConfig::STB_AUDIO INTERFACE lakerace_stb)
add_library(lakerace_tinygltf STATIC "${PROJECT_SOURCE_DIR}/cmake/tinygltf_implementation.cpp")
target_include_directories(lakerace_tinygltf SYSTEM PRIVATE "${host_headers}" "${host_headers}/stb")
lakerace_header_only_target(TinyGLTF::TinyGLTF)
target_link_libraries(TinyGLTF::TinyGLTF INTERFACE lakerace_tinygltf)
# WebGL2 is OpenGL ES 3.0: the browser provides it.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLES INTERFACE -sUSE_WEBGL2=1 -sFULL_ES3=1)

find_package(SQLite3 REQUIRED)
