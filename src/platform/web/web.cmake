# The browser build (emcmake cmake): the same engine and game, with the web
# platform in place of SDL and the browser's fetch in place of libcurl.
# Emscripten's ports are not used; nothing is downloaded.

# nlohmann-json is header-only: expose just its folder, not the host's /usr/include.
set(TL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${TL_WEB_INCLUDE})
find_path(TL_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${TL_NLOHMANN_DIR}/nlohmann ${TL_WEB_INCLUDE}/nlohmann SYMBOLIC)

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine)
# A phone downloads the wasm on a first visit: optimised for size, not speed.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

include(${PROJECT_SOURCE_DIR}/cmake/sources.cmake)

add_library(tintloop_web_core STATIC ${TL_ENGINE_SRC} ${TL_LEVELS_SRC} ${TL_SOLVER_SRC} ${TL_GAME_SRC} ${TL_APP_SRC})
target_include_directories(tintloop_web_core PUBLIC src)
target_include_directories(tintloop_web_core SYSTEM PUBLIC ${TL_WEB_INCLUDE})

set(WEB_DIR ${PROJECT_SOURCE_DIR}/src/platform/web)
add_executable(tintloop ${TL_WEB_SRC})
target_link_libraries(tintloop PRIVATE tintloop_web_core)
set_target_properties(tintloop PROPERTIES SUFFIX ".js")
target_link_options(tintloop PRIVATE
  $<$<CONFIG:Release>:-Os>
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  --js-library ${WEB_DIR}/tintloop_web.js
  --pre-js ${WEB_DIR}/pre.js
  --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets)
set_property(TARGET tintloop APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/tintloop_web.js ${WEB_DIR}/pre.js)

# The deployable site: only what the page needs, fingerprinted and
# pre-compressed (tools/web_dist.py). The fonts are cut to the glyphs the game
# draws, so the browser draws the desktop's text from a small download.
find_program(TL_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TL_DEBIAN_PYTHON)
  find_program(TL_DEBIAN_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()
set(TL_FONT_DIR /usr/share/fonts/truetype/dejavu)
file(GLOB TL_DIST_INPUTS CONFIGURE_DEPENDS ${WEB_DIR}/site/* ${PROJECT_SOURCE_DIR}/src/*/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*/*.hpp ${PROJECT_SOURCE_DIR}/src/*/*/*.cpp ${PROJECT_SOURCE_DIR}/src/*/*/*.hpp)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web_size.txt
  COMMAND ${TL_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_dist.py
          --build ${CMAKE_BINARY_DIR} --page ${WEB_DIR}/index.html --site ${WEB_DIR}/site --source ${PROJECT_SOURCE_DIR}
          --fonts ${TL_FONT_DIR} --out ${CMAKE_BINARY_DIR}/dist --size-file ${CMAKE_BINARY_DIR}/web_size.txt
  DEPENDS tintloop ${TL_DIST_INPUTS} ${PROJECT_SOURCE_DIR}/tools/web_dist.py
          ${WEB_DIR}/index.html ${TL_FONT_DIR}/DejaVuSans.ttf ${TL_FONT_DIR}/DejaVuSans-Bold.ttf
  COMMENT "Making the deployable site in dist/"
  VERBATIM)
add_custom_target(web_dist ALL DEPENDS ${CMAKE_BINARY_DIR}/web_size.txt)
