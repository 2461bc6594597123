# libFuzzer targets (the "fuzz" preset, clang only). Every library they use is built with the
# fuzzer's coverage instrumentation and the address and undefined-behaviour sanitizers.
# wl_fuzz_target(NAME SOURCE file LIBS lib... [EXTRA file...]) builds tests/fuzz/<file> as NAME.
function(wl_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE" "LIBS;EXTRA" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${F_SOURCE} ${F_EXTRA})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  list(APPEND WL_FUZZ_TARGETS ${name})
  set(WL_FUZZ_TARGETS ${WL_FUZZ_TARGETS} PARENT_SCOPE)
endfunction()

# The script parser is two files of the application; the target takes just those.
wl_fuzz_target(fuzz_script SOURCE FuzzScript.cpp LIBS wl_storage
               EXTRA ${CMAKE_SOURCE_DIR}/src/app/Script.cpp ${CMAKE_SOURCE_DIR}/src/app/NumberText.cpp)
wl_fuzz_target(fuzz_settings SOURCE FuzzSettings.cpp LIBS wl_services)
wl_fuzz_target(fuzz_remote_config SOURCE FuzzRemoteConfig.cpp LIBS wl_services)
wl_fuzz_target(fuzz_prefs SOURCE FuzzPrefs.cpp LIBS wl_storage)
wl_fuzz_target(fuzz_color_code SOURCE FuzzColorCode.cpp LIBS wl_core)
wl_fuzz_target(fuzz_replay SOURCE FuzzReplay.cpp LIBS wl_replay)
wl_fuzz_target(fuzz_picture SOURCE FuzzPicture.cpp LIBS wl_services)
wl_fuzz_target(fuzz_picture_work SOURCE FuzzPictureWork.cpp LIBS wl_services)
# The ranking is two files of the game; the target takes just those.
wl_fuzz_target(fuzz_leaderboard SOURCE FuzzLeaderboard.cpp LIBS wl_services
               EXTRA ${CMAKE_SOURCE_DIR}/src/leaderboard/LeaderboardRanking.cpp
                     ${CMAKE_SOURCE_DIR}/src/leaderboard/LeaderboardEntry.cpp)
add_custom_target(fuzz DEPENDS ${WL_FUZZ_TARGETS})
