# The source lists of the game, read by both builds: the native one
# (CMakeLists.txt) and the browser one (src/platform/web/web.cmake). A new
# folder of src/ is added here, once.
set(TL_SRC ${PROJECT_SOURCE_DIR}/src)

file(GLOB TL_ENGINE_SRC CONFIGURE_DEPENDS ${TL_SRC}/engine/*.cpp ${TL_SRC}/engine/ui/*.cpp)
file(GLOB TL_LEVELS_SRC CONFIGURE_DEPENDS ${TL_SRC}/levels/*.cpp ${TL_SRC}/rules/*.cpp)
file(GLOB TL_SOLVER_SRC CONFIGURE_DEPENDS ${TL_SRC}/solver/*.cpp)

set(TL_GAME_SRC)
foreach(dir sdk startup board profile ui shop ads analytics config services scenes)
  file(GLOB_RECURSE dir_src CONFIGURE_DEPENDS ${TL_SRC}/${dir}/*.cpp)
  list(APPEND TL_GAME_SRC ${dir_src})
endforeach()

# The app without its desktop entry (the browser's entry is in platform/web/).
file(GLOB TL_APP_SRC CONFIGURE_DEPENDS ${TL_SRC}/app/*.cpp)
list(FILTER TL_APP_SRC EXCLUDE REGEX "/src/app/main\\.cpp$")
set(TL_DESKTOP_MAIN ${TL_SRC}/app/main.cpp)

# Platforms. The desktop: SDL windows, the headless surfaces and the shared
# files at the platform root; its libcurl HTTP back end stands apart because
# the engine links it. The browser: web/ and two files it shares.
file(GLOB_RECURSE TL_DESKTOP_SRC CONFIGURE_DEPENDS ${TL_SRC}/platform/*.cpp)
list(FILTER TL_DESKTOP_SRC EXCLUDE REGEX "/src/platform/web/|/src/platform/sdl/http_curl\\.cpp$")
set(TL_HTTP_CURL_SRC ${TL_SRC}/platform/sdl/http_curl.cpp)
file(GLOB TL_WEB_SRC CONFIGURE_DEPENDS ${TL_SRC}/platform/web/*.cpp)
list(APPEND TL_WEB_SRC ${TL_SRC}/platform/font_files.cpp ${TL_SRC}/platform/headless/null_window.cpp)
