# One static library per source folder, so a folder builds and tests on its own.
# wl_module(NAME DIRS dir... DEPS lib...) compiles every .cpp below the DIRS into library NAME.
function(wl_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # Name.web.cpp is the browser's form of Name.cpp (or a piece only the browser has): each build
  # compiles exactly one of the two.
  set(web_forms ${sources})
  list(FILTER web_forms INCLUDE REGEX "\\.web\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "\\.web\\.cpp$")
  if(EMSCRIPTEN)
    foreach(web IN LISTS web_forms)
      string(REGEX REPLACE "\\.web\\.cpp$" ".cpp" desktop ${web})
      list(REMOVE_ITEM sources ${desktop})
      list(APPEND sources ${web})
    endforeach()
  endif()
  if(NOT sources)
    # A folder that has no code yet still yields a target, so dependents link.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# wl_test(NAME DIRS dir... LIBS lib...) builds every .cpp below tests/<dir> into one test program.
function(wl_test name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "WL_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

set(WL_VERSION_TEXT "${PROJECT_VERSION}")
configure_file(${CMAKE_SOURCE_DIR}/src/platform/core/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)

# Platform: the only code that touches SDL, Box2D, curl, files or threads.
# curl, SDL_mixer, SDL_image and the text libraries (and the dozens of libraries they bring) are loaded at
# their first call where the system can do so, which makes start-up several times faster.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN)
  set(wl_on_first_use_default ON)
else()
  set(wl_on_first_use_default OFF)
endif()
option(WL_LIBRARIES_ON_FIRST_USE "Load curl, SDL_mixer, SDL_image and the text libraries at their first call"
       ${wl_on_first_use_default})
if(WL_LIBRARIES_ON_FIRST_USE)
  pkg_check_modules(SDL2_BASE REQUIRED IMPORTED_TARGET sdl2)
  # The sign-in's loopback HTTP server, as a module opened at the first provider sign-in.
  add_library(wl_loopback_http MODULE ${CMAKE_SOURCE_DIR}/src/platform/modules/LoopbackHttp.cpp
                                      ${CMAKE_SOURCE_DIR}/src/platform/services/signin/LoopbackRequest.cpp)
  target_include_directories(wl_loopback_http PRIVATE ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(wl_loopback_http PROPERTIES OUTPUT_NAME woolly-lanes-loopback CXX_VISIBILITY_PRESET hidden)
  wl_module(wl_libs DIRS src/platform/libs DEPS PkgConfig::SDL2_BASE ${CMAKE_DL_LIBS})
  target_include_directories(wl_libs PUBLIC ${CURL_INCLUDE_DIRS} ${SDL2_INCLUDE_DIRS} ${SDL2_IMAGE_INCLUDE_DIRS}
                                            ${OPENSSL_INCLUDE_DIR} ${TEXT_INCLUDE_DIRS})
  target_compile_definitions(wl_libs PRIVATE WL_LOOPBACK_MODULE="$<TARGET_FILE:wl_loopback_http>")
  add_dependencies(wl_libs wl_loopback_http)
  set(WL_CURL wl_libs)
  set(WL_SDL wl_libs)  # SDL itself and the headers of its companions
  set(WL_SDL_IMAGE wl_libs)
  set(WL_CRYPTO wl_libs)
  set(WL_TEXT wl_libs)
  set(WL_HTTPLIB "")
else()
  set(WL_CURL CURL::libcurl)
  set(WL_SDL PkgConfig::SDL2)
  set(WL_SDL_IMAGE PkgConfig::SDL2_IMAGE)
  set(WL_CRYPTO OpenSSL::Crypto)
  set(WL_TEXT PkgConfig::TEXT)
  set(WL_HTTPLIB PkgConfig::HTTPLIB)
endif()
wl_module(wl_core DIRS src/platform/core DEPS Threads::Threads)
target_include_directories(wl_core PUBLIC ${CMAKE_BINARY_DIR}/generated)
wl_module(wl_system DIRS src/platform/system DEPS wl_core wl_storage)
wl_module(wl_storage DIRS src/platform/storage DEPS wl_core nlohmann_json::nlohmann_json)
wl_module(wl_services DIRS src/platform/services DEPS wl_core wl_storage wl_system wl_ui nlohmann_json::nlohmann_json
          ${WL_CURL} ${WL_SDL_IMAGE} ${WL_HTTPLIB} ${WL_CRYPTO})
if(NOT WL_LIBRARIES_ON_FIRST_USE AND NOT EMSCRIPTEN)
  target_sources(wl_services PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/modules/LoopbackHttp.cpp)
endif()
if(NOT DEFINED WL_CONFIG_DIR)
  set(WL_CONFIG_DIR ${CMAKE_SOURCE_DIR}/config)
endif()
target_compile_definitions(wl_services PRIVATE WL_CONFIG_DIR="${WL_CONFIG_DIR}")
wl_module(wl_replay DIRS src/platform/replay DEPS wl_core wl_storage wl_system)
wl_module(wl_physics DIRS src/platform/physics DEPS wl_core box2d::box2d)
wl_module(wl_ui DIRS src/platform/ui DEPS wl_core ${UNISTRING_LIBRARY})
wl_module(wl_anim DIRS src/platform/anim DEPS wl_core wl_ui)
wl_module(wl_audio DIRS src/platform/audio DEPS wl_core ${WL_SDL})
wl_module(wl_input DIRS src/platform/input DEPS wl_core wl_ui wl_physics)
wl_module(wl_render DIRS src/platform/render DEPS wl_core wl_ui wl_anim wl_input ${WL_SDL} ${WL_TEXT})
add_library(wl_platform INTERFACE)
target_link_libraries(wl_platform INTERFACE wl_render wl_input wl_audio wl_anim wl_ui wl_physics
                      wl_replay wl_services wl_storage wl_system wl_core)

# The game: components, art, scenes, application.
wl_module(wl_art DIRS src/art DEPS wl_core)
wl_module(wl_game DIRS src/battle src/frontend src/store src/remote src/ads src/leaderboard src/prompts
          DEPS wl_platform)
wl_module(wl_scenes DIRS src/scenes DEPS wl_game wl_art)
wl_module(wl_app DIRS src/app DEPS wl_scenes)

add_executable(woolly-lanes src/main.cpp)
target_link_libraries(woolly-lanes PRIVATE wl_app)
if(EMSCRIPTEN)
  wl_web_page(woolly-lanes)
  wl_web_frame_cost()
endif()

if(WL_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  wl_test(test_core DIRS platform/core LIBS wl_core)
  wl_test(test_storage DIRS platform/storage LIBS wl_storage)
  wl_test(test_system DIRS platform/system LIBS wl_system)
  wl_test(test_services DIRS platform/services LIBS wl_services PkgConfig::HTTPLIB PkgConfig::SDL2_IMAGE)
  wl_test(test_physics DIRS platform/physics LIBS wl_physics)
  wl_test(test_replay DIRS platform/replay LIBS wl_replay)
  wl_test(test_ui DIRS platform/ui LIBS wl_platform)
  wl_test(test_render DIRS platform/render LIBS wl_render)
  wl_test(test_anim DIRS platform/anim LIBS wl_anim wl_audio)
  wl_test(test_app DIRS app LIBS wl_app)
  if(TARGET test_app)  # the app's tests run the real executable as a subprocess
    target_compile_definitions(test_app PRIVATE WL_BINARY_PATH="$<TARGET_FILE:woolly-lanes>"
                                               WL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(test_app woolly-lanes)
  endif()
  wl_test(test_art DIRS art LIBS wl_art)
  wl_test(test_leaderboard DIRS leaderboard LIBS wl_app PkgConfig::HTTPLIB)
  wl_test(test_game DIRS game battle ads remote frontend store prompts LIBS wl_app PkgConfig::HTTPLIB)
endif()

if(WL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  if(bench_sources)
    add_executable(woolly-bench ${bench_sources})
    target_link_libraries(woolly-bench PRIVATE wl_app box2d::box2d benchmark::benchmark)
    # The benchmarks start the development database server as the tests do (tests/app).
    target_include_directories(woolly-bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # The start-up pair runs the game and a minimal SDL program (SDL alone) as whole processes.
    pkg_check_modules(SDL2_ALONE REQUIRED IMPORTED_TARGET sdl2)
    add_executable(sdl-minimal ${CMAKE_SOURCE_DIR}/bench/minimal/SdlMinimal.cpp)
    target_link_libraries(sdl-minimal PRIVATE PkgConfig::SDL2_ALONE)
    add_executable(sdl-window-minimal ${CMAKE_SOURCE_DIR}/bench/minimal/SdlWindowMinimal.cpp)
    target_link_libraries(sdl-window-minimal PRIVATE PkgConfig::SDL2_ALONE)
    target_compile_definitions(woolly-bench PRIVATE WL_BINARY_PATH="$<TARGET_FILE:woolly-lanes>"
                               WL_SDL_MINIMAL_PATH="$<TARGET_FILE:sdl-minimal>"
                               WL_SDL_WINDOW_MINIMAL_PATH="$<TARGET_FILE:sdl-window-minimal>")
    add_dependencies(woolly-bench woolly-lanes sdl-minimal sdl-window-minimal woolly-rank)
    # The read-and-rank of a leaderboard file as a whole process, jq's counterpart.
    add_executable(woolly-rank ${CMAKE_SOURCE_DIR}/bench/rank/RankFile.cpp)
    target_link_libraries(woolly-rank PRIVATE wl_game)
    target_compile_definitions(woolly-bench PRIVATE WL_RANK_PATH="$<TARGET_FILE:woolly-rank>"
                               WL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    # The 60-sheep frame as a plain program, built for the browser too (see bench/frame-cost).
    add_executable(woolly-frame-cost bench/frame-cost/FrameCost.cpp bench/BenchMatch.cpp)
    target_include_directories(woolly-frame-cost PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(woolly-frame-cost PRIVATE wl_app)
  endif()
endif()

