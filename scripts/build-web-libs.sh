#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its ttf/image/mixer companions, freetype,
# HarfBuzz, FriBidi, libunistring, Box2D, nlohmann-json) from Debian's own source packages with
# Emscripten, into a cached prefix. Each library leaves a stamp keyed by its recipe (its flags, its
# source's version, the compiler's version), so a changed recipe rebuilds that library alone and an
# unchanged one is reused. The prefix lives in the user's cache folder (WL_WEB_CACHE overrides), so
# a fresh clone on the same machine reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."

root="${WL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/woolly-lanes/web}"
# The game's services run on worker threads, so every library is compiled for shared memory: wasm
# objects with and without it cannot be linked together.
flags="-pthread"
prefix="$root/prefix"
jobs="${WL_JOBS:-5}"
packages=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image box2d nlohmann-json3 freetype harfbuzz fribidi
          libunistring zlib libpng1.6)

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
if ! command -v emcc >/dev/null || ! command -v dpkg-source >/dev/null; then
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y emscripten dpkg-dev ninja-build cmake
fi
export NODE_PATH=/usr/share/nodejs

# A private apt configuration with deb-src entries for the machine's own suites: nothing under
# /etc/apt changes.
apt_dir="$root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root/src"
: >"$apt_dir/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$file" ]] && grep -E '^deb ' "$file" | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
done
for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] || continue
    # deb822 stanzas: copy each with its type switched to deb-src.
    sed 's/^Types: .*/Types: deb-src/' "$file" >"$apt_dir/$(basename "$file")"
done
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# Fetches each source package once: its newest version whose files the archive serves (a
# security update can be listed before its files reach the mirror).
fetch_source() {
    local version
    for version in $(apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -rVu); do
        (cd "$root/src" && apt-get "${apt_opts[@]}" source --download-only "$1=$version") && return 0
    done
    echo "no source package for $1" >&2
    return 1
}
updated=0
for package in "${packages[@]}"; do
    compgen -G "$root/src/${package}_*.dsc" >/dev/null && continue
    [[ $updated -eq 1 ]] || apt-get "${apt_opts[@]}" update
    updated=1
    fetch_source "$package"
done
(cd "$root/src" && for dsc in *.dsc; do
    dir=$(basename "$dsc" .dsc)
    [[ -d "$dir" ]] || dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
done)

compiler=$(emcc --version | head -n 1)
source_of() {  # source_of SOURCE-GLOB: the unpacked source folder
    local src
    src=$(find "$root/src" -maxdepth 1 -type d -name "$1" | sort | tail -n 1)
    [[ -n "$src" ]] || { echo "no source for $1" >&2; exit 1; }
    echo "$src"
}
# fresh NAME SOURCE RECIPE...: true when NAME must be (re)built; the key is the whole recipe.
fresh() {
    local name=$1
    shift
    key=$(printf '%s\n' "$compiler" "$flags" "$@" | sha256sum | cut -c1-16)
    [[ "$(cat "$prefix/.built/$name" 2>/dev/null)" != "$key" ]]
}
built() {  # built NAME: stamps NAME with the key fresh computed
    mkdir -p "$prefix/.built"
    echo "$key" >"$prefix/.built/$1"
}

build() {  # build NAME SOURCE-GLOB CMAKE-FLAGS...
    local name=$1 src
    src=$(source_of "$2")
    shift 2
    fresh "$name" "$(basename "$src")" cmake "$@" || { echo "web libraries: $name cached"; return 0; }
    echo "web libraries: building $name from $(basename "$src")"
    rm -rf "$root/build/$name"
    CFLAGS="$flags" CXXFLAGS="$flags" emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$root/build-$name.log" 2>&1
    ninja -C "$root/build/$name" -j "$jobs" install >>"$root/build-$name.log" 2>&1
    built "$name"
}

# build_configure NAME SOURCE-GLOB SUBDIRS CONFIGURE-FLAGS...: an autotools package, built out of
# its source tree (a host the older config.sub scripts know: wasm32 with no system); only SUBDIRS (the library's own folders) are made and installed.
build_configure() {
    local name=$1 src subdirs=$3
    src=$(source_of "$2")
    shift 3
    fresh "$name" "$(basename "$src")" configure "$subdirs" "$@" || { echo "web libraries: $name cached"; return 0; }
    echo "web libraries: building $name from $(basename "$src")"
    local dir="$root/build/$name"
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && CFLAGS="-O2 $flags" emconfigure "$src/configure" --host=wasm32-unknown-none \
        --prefix="$prefix" --disable-shared --enable-static "$@" >"$root/build-$name.log" 2>&1)
    local sub
    for sub in $subdirs; do
        emmake make -C "$dir/$sub" -j "$jobs" ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true \
            install >>"$root/build-$name.log" 2>&1
    done
    built "$name"
}

# zlib: its own configure script, in a copy of the source (Debian's source lacks the Windows
# resource its CMake file names).
build_zlib() {
    local src
    src=$(source_of 'zlib_*')
    fresh zlib "$(basename "$src")" configure --static || { echo "web libraries: zlib cached"; return 0; }
    echo "web libraries: building zlib from $(basename "$src")"
    local dir="$root/build/zlib"
    rm -rf "$dir"
    mkdir -p "$root/build"
    cp -r "$src" "$dir"  # its configure builds in its own folder only
    (cd "$dir" && CFLAGS="-O2 $flags" emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install) >"$root/build-zlib.log" 2>&1
    built zlib
}

build sdl2 'libsdl2_*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The colour emoji font's bitmaps are PNG images: FreeType decodes them with libpng (and zlib).
build_zlib
build libpng 'libpng1.6_*' -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DZLIB_ROOT="$prefix"
build freetype 'freetype_*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# FreeType's archive carries the libpng and zlib objects it calls, so a link line that names
# FreeType alone (as builds of the page before the emoji font did) still links.
if ! emar t "$prefix/lib/libfreetype.a" | grep -qx 'png.c.o'; then
    merge="$root/build/freetype-merge"
    rm -rf "$merge"
    mkdir -p "$merge"
    (cd "$merge" && emar x "$prefix/lib/libpng16.a" && emar x "$prefix/lib/libz.a" &&
        emar rs "$prefix/lib/libfreetype.a" ./*.o)
fi
build sdl2_ttf 'libsdl2-ttf_*' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_image 'libsdl2-image_*' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
build sdl2_mixer 'libsdl2-mixer_*' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=ON \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB
build box2d 'box2d_*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann_json 'nlohmann-json3_*' -DJSON_BuildTests=OFF
# Text: shaping on FreeType's faces, the bidirectional algorithm, and grapheme and line breaks.
build harfbuzz 'harfbuzz_*' -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
build_configure fribidi 'fribidi_*' "lib" --disable-debug --disable-deprecated
build_configure unistring 'libunistring_*' "lib" --disable-rpath
echo "web libraries: done in $prefix"
