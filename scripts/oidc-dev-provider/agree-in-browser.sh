#!/usr/bin/env bash
# Stands in for a person in the browser, for runs without one: put it first on PATH as
# "xdg-open" and the game's sign-in page is answered by logging in as "shepherd" and agreeing.
set -euo pipefail
url="$1"
jar=$(mktemp)
trap 'rm -f "$jar"' EXIT
page=$(curl -s -c "$jar" -b "$jar" -L "$url")
for _ in 1 2 3; do
    action=$(grep -o 'action="[^"]*"' <<<"$page" | head -1 | cut -d'"' -f2) || true
    prompt=$(grep -o 'name="prompt" value="[^"]*"' <<<"$page" | head -1 | sed 's/.*value="\([^"]*\)"/\1/') || true
    [ -z "$action" ] && break
    data="prompt=$prompt"
    [ "$prompt" = login ] && data="prompt=login&login=shepherd&password=any"
    page=$(curl -s -c "$jar" -b "$jar" -L -d "$data" "$action")
done
