# The browser build (emcmake): the same target names the desktop build finds through pkg-config,
# made here from what the web dependency cache holds (SDL2 and Bullet built from Debian's sources
# by scripts/web), emscripten's own OpenAL and GLES 3, and the header-only libraries of the host.

set(SG_WEB_DEPS "" CACHE PATH "Prefix holding SDL2 and Bullet built for WebAssembly")
if(NOT EXISTS "${SG_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${SG_WEB_DEPS}/lib/libBulletCollision.a")
  message(FATAL_ERROR "SG_WEB_DEPS must name the prefix with SDL2 and Bullet for WebAssembly; "
                      "scripts/web builds it")
endif()

# The toolchain looks only inside emscripten's sysroot; the host's header-only libraries join
# through a folder of links, so nothing else of /usr/include (glibc) leaks into the build.
set(hostinc ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${hostinc})
foreach(lib glm nlohmann toml++ stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing; install scripts/packages.txt")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${hostinc}/${lib} SYMBOLIC)
endforeach()

add_library(sg_web_hostinc INTERFACE)
target_include_directories(sg_web_hostinc SYSTEM INTERFACE ${hostinc})
add_library(glm::glm ALIAS sg_web_hostinc)
add_library(nlohmann_json::nlohmann_json ALIAS sg_web_hostinc)

add_library(Threads::Threads INTERFACE IMPORTED)  # the thread-free build links no threads

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${SG_WEB_DEPS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${SG_WEB_DEPS}/lib/libSDL2.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${SG_WEB_DEPS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${SG_WEB_DEPS}/lib/libBulletCollision.a
                      ${SG_WEB_DEPS}/lib/libLinearMath.a)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE -lopenal)

# GL comes from emscripten's GLES 3 headers; WebGL2 is asked for at link time.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

# Debian ships stb's implementations as a library; here they are compiled in.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/StbImplementations.c)
target_include_directories(stb SYSTEM PUBLIC ${hostinc})
target_compile_options(stb PRIVATE -w)

if(NOT SG_NO_THREADS)
  message(FATAL_ERROR "the browser build is the thread-free one: configure with -DSG_NO_THREADS=ON "
                      "(scripts/web does)")
endif()
# libc++ 13 has coroutines only as std::experimental, which clang 14 marks as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Debian's emscripten runs node tools at link time that find their modules only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
