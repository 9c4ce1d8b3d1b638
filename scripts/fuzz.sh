#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs each target
# for a bounded time, starting from a real-looking save and the shipped pack.
# Usage: scripts/fuzz.sh [seconds per target, default 45]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
mkdir -p "$out/corpus/prefs" "$out/corpus/content" "$out/seeds/content" "$out/artifacts"
# The content target reads its first byte as the file to replace, in this order.
files=(Fish.json Zones.json Skills.json Achievements.json strings/en/Skills/hub.json strings/locales.json
       UI/AdRewardPopup.json)
for i in "${!files[@]}"; do
    { printf "\\x$(printf %02x "$i")"; cat "content/${files[$i]}"; } > "$out/seeds/content/$i"
done

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
common=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
        -artifact_prefix="$out/artifacts/")
echo "== fuzzing the preferences loader for ${seconds}s"
"$out/fuzz_prefs_loader" "${common[@]}" -max_len=16384 "$out/corpus/prefs" fuzz/seeds/prefs
echo "== fuzzing the content loader for ${seconds}s"
"$out/fuzz_content_loader" "${common[@]}" -max_len=65536 "$out/corpus/content" "$out/seeds/content"
echo "fuzzing found nothing"
