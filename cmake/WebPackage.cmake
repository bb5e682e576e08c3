# The browser build's executable: spacegaze.html/.js/.wasm plus spacegaze.data, the files the
# game reads (config, font, sounds) preloaded into emscripten's file system at the paths below;
# and narrations.data (its file table in narrations.json), which the page fetches once the game
# runs, so that the menu does not wait for the spoken narrations.

set(SG_WEB_ASSETS "" CACHE PATH "The sounds and narrations to package (scripts/web makes the folder)")
if(NOT EXISTS "${SG_WEB_ASSETS}/narration")
  message(FATAL_ERROR "SG_WEB_ASSETS must name the game's audio folder; scripts/web makes it")
endif()
set(SG_WEB_LATE_ASSETS "" CACHE PATH "The audio folder's files that come after start (narration/)")
if(NOT EXISTS "${SG_WEB_LATE_ASSETS}/narration")
  message(FATAL_ERROR "SG_WEB_LATE_ASSETS must name the narrations' audio folder; scripts/web makes it")
endif()
set(SG_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVuSans(-Bold).ttf to package")

# Paths inside the page's file system; the narrations' clips are read at their first play.
set_property(TARGET sg_app PROPERTY COMPILE_DEFINITIONS SG_SOURCE_DIR="/game")
set_property(TARGET sg_audio PROPERTY COMPILE_DEFINITIONS SG_AUDIO_ASSET_DIR="/game/assets/audio"
                                                          SG_AUDIO_LATE_DIR="narration")

sg_module(web DIRS platform/web DEPS sg_runtime)
target_link_libraries(spacegaze PRIVATE sg_web)

set(webdir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(dejavu /usr/share/fonts/truetype/dejavu)

target_link_options(spacegaze PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # Debian's emcc crashes in its HTML minifier at -O1 and above.
  -sMINIFY_HTML=0
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,HEAPF64,addRunDependency,removeRunDependency
  "SHELL:--shell-file ${webdir}/shell.html"
  "SHELL:--js-library ${webdir}/library_spacegaze.js"
  "SHELL:--js-library ${webdir}/library_page.js"
  "SHELL:--pre-js ${webdir}/settings_pre.js"
  "SHELL:--pre-js ${webdir}/late_packages_pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config/game.toml@/game/config/game.toml"
  "SHELL:--preload-file ${SG_WEB_FONTS}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${SG_WEB_FONTS}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${SG_WEB_ASSETS}@/game/assets/audio")
# The packaged files relink the page when they change (scripts/web configures again each run).
file(GLOB_RECURSE packaged ${SG_WEB_ASSETS}/*)
list(APPEND packaged ${SG_WEB_FONTS}/DejaVuSans.ttf ${SG_WEB_FONTS}/DejaVuSans-Bold.ttf
     ${CMAKE_SOURCE_DIR}/config/game.toml ${webdir}/shell.html ${webdir}/library_spacegaze.js ${webdir}/library_page.js
     ${webdir}/settings_pre.js ${webdir}/late_packages_pre.js)
set_target_properties(spacegaze PROPERTIES SUFFIX ".html" LINK_DEPENDS "${packaged}")

# The late package, beside the page: emscripten's packer makes the data and its file table (the
# loader it writes too is not used: late_packages_pre.js fetches both once the game runs).
file(GLOB_RECURSE late ${SG_WEB_LATE_ASSETS}/*)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/narrations.data ${CMAKE_CURRENT_BINARY_DIR}/narrations.json
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
          narrations.data --preload ${SG_WEB_LATE_ASSETS}@/game/assets/audio --js-output=narrations.js
          --separate-metadata --no-node
  COMMAND ${CMAKE_COMMAND} -E rename narrations.js.metadata narrations.json
  COMMAND ${CMAKE_COMMAND} -E rm -f narrations.js
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${late}
  COMMENT "Packing the narrations, fetched after start")
add_custom_target(sg_web_late_package DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/narrations.data
                                              ${CMAKE_CURRENT_BINARY_DIR}/narrations.json)
add_dependencies(spacegaze sg_web_late_package)
