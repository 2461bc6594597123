#!/usr/bin/env bash
# The browser test: installs Chromium (and Node and npm) from Debian where missing, builds the web
# version (libraries cached) and the desktop one, installs puppeteer-core from npm and drives the
# page in headless Chromium (scripts/web/browser-test.mjs). Screenshots land in build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the test runs on, from Debian like everything else: Chromium (CHROMIUM names another
# browser), and Node with npm where the machine has none.
need=()
[[ -n "${CHROMIUM:-}" || -x /usr/bin/chromium ]] || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [[ ${#need[@]} -gt 0 ]]; then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${need[@]}"
fi

bash scripts/build-web.sh
# The desktop build plays the replay of the match the browser recorded (WL_DESKTOP: another build).
if [[ -z "${WL_DESKTOP:-}" ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j 4 --target woolly-lanes
fi
(cd scripts/web && npm ci --no-audit --no-fund --silent)
node scripts/web/browser-test.mjs build-web
