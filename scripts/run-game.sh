#!/usr/bin/env bash
# Installs everything, builds the game and runs it. Without a display it runs under Xvfb.
# Extra arguments go to the game, e.g. `bash scripts/run-game.sh --scene Main --guest`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target woolly-lanes

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1080x1920x24" ./build/woolly-lanes "$@"
fi
exec ./build/woolly-lanes "$@"
