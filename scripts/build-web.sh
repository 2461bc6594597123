#!/usr/bin/env bash
# Builds the browser version into build-web/: the libraries (once, cached; see
# build-web-libs.sh), then the game with Emscripten, then the page around it.
#   bash scripts/build-web.sh            build
#   bash scripts/build-web.sh --serve    build, then serve build-web/ on http://127.0.0.1:8080/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web-libs.sh
export NODE_PATH=/usr/share/nodejs
prefix="${WL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/woolly-lanes/web}/prefix"

mkdir -p build-web
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_WEB_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >build-web/configure.log 2>&1 ||
    { cat build-web/configure.log >&2; exit 1; }
cmake --build build-web/cmake -j 4 --target woolly-lanes

out=build-web
for file in woolly-lanes.js woolly-lanes.wasm woolly-lanes.data woolly-lanes.worker.js; do
    cp "build-web/cmake/$file" "$out/$file"
done
cp src/platform/web/index.html "$out/index.html"
# The fonts the page fetches on first need.
mkdir -p "$out/fonts"
cp -u build-web/cmake/fonts/* "$out/fonts/"
echo "web build: $out/ ($(du -sh "$out/woolly-lanes.wasm" | cut -f1) wasm, $(du -sh "$out/woolly-lanes.data" | cut -f1) data," \
    "$(du -sh "$out/fonts" | cut -f1) fonts fetched on first need)"

if [[ "${1:-}" == "--serve" ]]; then
    exec node scripts/web/serve.mjs "$out" 8080
fi
