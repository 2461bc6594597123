#!/usr/bin/env bash
# The browser test: builds the web version (libraries cached), installs puppeteer-core from npm
# and drives the page in headless Chromium (scripts/web/browser-test.mjs). Screenshots land in
# build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
(cd scripts/web && npm ci --no-audit --no-fund --silent)
node scripts/web/browser-test.mjs build-web
