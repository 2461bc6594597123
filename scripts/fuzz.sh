#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a fixed number of executions.
#   scripts/fuzz.sh [RUNS] [JOBS] [TARGET...]
# RUNS executions per job (default 20000: a quick check), JOBS parallel jobs per target (default 1).
# New inputs go to build-fuzz/corpus/<target>, so the seed corpora under tests/fuzz/corpus stay
# small; a crash leaves its input in build-fuzz/findings/<target>/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-20000}"
jobs="${2:-1}"
shift $(($# > 2 ? 2 : $#))
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(script settings remote_config prefs color_code picture picture_work leaderboard replay)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${WL_JOBS:-8}"

status=0
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    findings="build-fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    dict=()
    [[ $target == script || $target == color_code || $target == picture* || $target == replay ]] ||
        dict=(-dict=tests/fuzz/json.dict)
    echo "fuzz: $target, $jobs x $runs runs"
    start=$(date +%s)
    # The picture decoders warn on standard error at every broken chunk: millions of lines.
    quiet=()
    [[ $target != picture* ]] || quiet=(-close_fd_mask=2)
    parallel=()
    [[ $jobs -le 1 ]] || parallel=(-jobs="$jobs" -workers="$jobs")
    log="build-fuzz/fuzz_$target.log"
    # Workers started with -jobs write fuzz-N.log into the working directory: give them their own.
    (cd "build-fuzz" && "./fuzz_$target" "${dict[@]/#-dict=/-dict=../}" "${quiet[@]}" "${parallel[@]}" -runs="$runs" -timeout=60 \
        -artifact_prefix="findings/$target/" -print_final_stats=1 "corpus/$target" "../tests/fuzz/corpus/$target" \
        >"fuzz_$target.log" 2>&1) || true
    if [[ $jobs -gt 1 ]]; then  # the workers' own logs replace the parent's summary of them
        cat build-fuzz/fuzz-*.log >"$log"
        rm -f build-fuzz/fuzz-*.log
    fi
    done_jobs=$(grep -c "Done $runs runs" "$log" || true)
    if compgen -G "$findings/*" >/dev/null || [[ $done_jobs -lt $jobs ]]; then
        echo "fuzz: $target FOUND A PROBLEM (see $log and $findings/)"
        grep -E "ERROR|broken promise|SUMMARY" "$log" | head -n 20 || true
        status=1
    fi
    echo "fuzz: $target done in $(($(date +%s) - start)) s: $done_jobs x $runs runs"
done
exit $status
