# The browser build (emcmake): the libraries come from the prefix scripts/build-web-libs.sh fills,
# linked by full path (a -l name would make emcc fetch its own port of the library from the
# internet), under the target names the desktop build gets from its package finders.
set(WL_WEB_PREFIX "" CACHE PATH "The prefix scripts/build-web-libs.sh installed the libraries into")
if(NOT WL_WEB_PREFIX)
  message(FATAL_ERROR "WL_WEB_PREFIX is not set: run scripts/build-web.sh")
endif()
set(WL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(WL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# Where the page's file system holds the default documents (see wl_web_page).
set(WL_CONFIG_DIR /config)

# Workers carry the services as on the desktop (shared memory); nlohmann reports bad documents
# with exceptions; the older C++ library gets what it lacks (see the header).
# EM_ASM blocks name their arguments $0, $1...
add_compile_options(-pthread -fexceptions -Wno-dollar-in-identifier-extension
                    # Emscripten's C++ library still declares the coroutine header experimental.
                    -Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/LibcxxCompat.h")
add_link_options(-pthread -fexceptions)

set(lib ${WL_WEB_PREFIX}/lib)
add_library(wl_web_sdl INTERFACE)
target_include_directories(wl_web_sdl INTERFACE ${WL_WEB_PREFIX}/include/SDL2 ${WL_WEB_PREFIX}/include)
target_link_libraries(wl_web_sdl INTERFACE ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_image.a
                      ${lib}/libSDL2_mixer.a ${lib}/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS wl_web_sdl)
add_library(PkgConfig::SDL2_IMAGE ALIAS wl_web_sdl)
# Text: glyphs from FreeType; HarfBuzz, FriBidi and libunistring are not built for the page, so
# the few calls the text layer makes have browser stand-ins (render/HarfBuzz.web.cpp,
# render/FriBidi.web.cpp, ui/Unistring.web.cpp) written against the system's own headers. Only the
# libraries' own header folders are added; libunistring's headers sit in /usr/include itself, so
# just its headers are copied into the build tree rather than opening all of /usr/include.
set(unistring_headers ${CMAKE_BINARY_DIR}/unistring-headers)
foreach(header unictype.h unigbrk.h unilbrk.h unitypes.h)
  configure_file(/usr/include/${header} ${unistring_headers}/${header} COPYONLY)
endforeach()
file(GLOB unistring_own /usr/include/unistring/*.h)
foreach(header IN LISTS unistring_own)
  get_filename_component(name ${header} NAME)
  configure_file(${header} ${unistring_headers}/unistring/${name} COPYONLY)
endforeach()
add_library(wl_web_text INTERFACE)
target_include_directories(wl_web_text SYSTEM INTERFACE ${WL_WEB_PREFIX}/include/freetype2 /usr/include/harfbuzz
                           /usr/include/fribidi ${unistring_headers})
target_link_libraries(wl_web_text INTERFACE ${lib}/libfreetype.a)
add_library(PkgConfig::TEXT ALIAS wl_web_text)
set(UNISTRING_LIBRARY wl_web_text)

add_library(wl_web_box2d INTERFACE)
target_include_directories(wl_web_box2d INTERFACE ${WL_WEB_PREFIX}/include)
target_link_libraries(wl_web_box2d INTERFACE ${lib}/libbox2d.a)
add_library(box2d::box2d ALIAS wl_web_box2d)
add_library(wl_web_json INTERFACE)
target_include_directories(wl_web_json INTERFACE ${WL_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json ALIAS wl_web_json)
# The browser speaks HTTP through its own fetch and has no local servers or OpenSSL: the sources
# that use these have .web.cpp forms.
add_library(wl_web_none INTERFACE)
foreach(name CURL::libcurl PkgConfig::HTTPLIB OpenSSL::Crypto Threads::Threads)
  add_library(${name} ALIAS wl_web_none)
endforeach()

# wl_web_page(TARGET): links TARGET as the page's script (TARGET.js, .wasm, .data, .worker.js)
# with the files the game reads packed in: the default documents, the fonts, the country names and
# flags.
function(wl_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -sPTHREAD_POOL_SIZE=6
    -sENVIRONMENT=web,worker -lidbfs.js
    # SDL's sound calls these JavaScript helpers (kept in a file: the names start with "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-funcs.json
    "SHELL:-sEXPORTED_FUNCTIONS=['_main','_wl_page_read','_free']"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
    "SHELL:--pre-js ${page}/page-pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file /usr/share/iso-codes/json/iso_3166-1.json@/usr/share/iso-codes/json/iso_3166-1.json"
    "SHELL:--preload-file /usr/share/iso-flags-png-320x240@/usr/share/iso-flags-png-320x240")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/page-pre.js)
endfunction()

# wl_web_frame_cost(): the 60-sheep frame program of bench/frame-cost for the browser
# (woolly-frame-cost.js; scripts/web/frame-cost.mjs runs it in headless Chromium).
function(wl_web_frame_cost)
  add_executable(woolly-frame-cost ${CMAKE_SOURCE_DIR}/bench/frame-cost/FrameCost.cpp ${CMAKE_SOURCE_DIR}/bench/BenchMatch.cpp)
  target_include_directories(woolly-frame-cost PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(woolly-frame-cost PRIVATE wl_app)
  target_link_options(woolly-frame-cost PRIVATE -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1
    -sPTHREAD_POOL_SIZE=6 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/library-funcs.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config")
endfunction()
