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
# FreeType decodes the colour emoji font's PNG bitmaps with libpng and zlib.
set(freetype ${lib}/libfreetype.a ${lib}/libpng16.a ${lib}/libz.a)
add_library(wl_web_sdl INTERFACE)
target_include_directories(wl_web_sdl INTERFACE ${WL_WEB_PREFIX}/include/SDL2 ${WL_WEB_PREFIX}/include)
target_link_libraries(wl_web_sdl INTERFACE ${lib}/libSDL2_ttf.a ${freetype} ${lib}/libSDL2_image.a
                      ${lib}/libSDL2_mixer.a ${lib}/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS wl_web_sdl)
add_library(PkgConfig::SDL2_IMAGE ALIAS wl_web_sdl)
# Text, as on the desktop: glyphs from FreeType, shaping by HarfBuzz, reading order by FriBidi,
# grapheme and line breaks by libunistring.
add_library(wl_web_text INTERFACE)
target_include_directories(wl_web_text SYSTEM INTERFACE ${WL_WEB_PREFIX}/include/freetype2
                           ${WL_WEB_PREFIX}/include/harfbuzz ${WL_WEB_PREFIX}/include/fribidi)
target_link_libraries(wl_web_text INTERFACE ${lib}/libharfbuzz.a ${lib}/libfribidi.a ${freetype})
add_library(PkgConfig::TEXT ALIAS wl_web_text)
add_library(wl_web_unistring INTERFACE)
target_include_directories(wl_web_unistring SYSTEM INTERFACE ${WL_WEB_PREFIX}/include)
target_link_libraries(wl_web_unistring INTERFACE ${lib}/libunistring.a)
set(UNISTRING_LIBRARY wl_web_unistring)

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

# The page's fonts. Packed in its data: DejaVu and the script fonts of the font chain that are
# small (Arabic as well: the most written right-to-left script). Beside the page in fonts/, fetched
# the first time a character needs one (render/LateFonts.web.cpp lists them with their scripts):
# the larger script fonts, the Noto symbol fonts, CJK and colour emoji.
set(noto /usr/share/fonts/truetype/noto)
set(WL_WEB_PACKED_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(script Arabic Hebrew Gurmukhi Tamil Malayalam Thai Lao Khmer Georgian Armenian)
  list(APPEND WL_WEB_PACKED_FONTS ${noto}/NotoSans${script}-Regular.ttf ${noto}/NotoSans${script}-Bold.ttf)
endforeach()
set(WL_WEB_LATE_FONTS /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
    /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc ${noto}/NotoSansSymbols2-Regular.ttf
    ${noto}/NotoSansMath-Regular.ttf ${noto}/NotoColorEmoji.ttf)
foreach(family Devanagari Bengali Gujarati Telugu Kannada Sinhala Myanmar Ethiopic "" Symbols)
  list(APPEND WL_WEB_LATE_FONTS ${noto}/NotoSans${family}-Regular.ttf ${noto}/NotoSans${family}-Bold.ttf)
endforeach()

# wl_web_page(TARGET): links TARGET as the page's script (TARGET.js, .wasm, .data, .worker.js)
# with the files the game reads packed in: the default documents, the fonts, the country names and
# flags; the fonts fetched on first need are copied to fonts/ beside it.
function(wl_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web)
  set(packed_fonts)
  foreach(font IN LISTS WL_WEB_PACKED_FONTS)
    list(APPEND packed_fonts "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -sPTHREAD_POOL_SIZE=6
    -sENVIRONMENT=web,worker -lidbfs.js
    # SDL's sound calls these JavaScript helpers (kept in a file: the names start with "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library-funcs.json
    "SHELL:-sEXPORTED_FUNCTIONS=['_main','_wl_page_read','_free']"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
    "SHELL:--pre-js ${page}/page-pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config"
    ${packed_fonts}
    "SHELL:--preload-file /usr/share/iso-codes/json/iso_3166-1.json@/usr/share/iso-codes/json/iso_3166-1.json"
    "SHELL:--preload-file /usr/share/iso-flags-png-320x240@/usr/share/iso-flags-png-320x240")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/page-pre.js)
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WL_WEB_LATE_FONTS} ${CMAKE_BINARY_DIR}/fonts/)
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
