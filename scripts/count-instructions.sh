#!/usr/bin/env bash
# Counts the instructions of each benchmark's timed body under callgrind, which repeats
# exactly where wall time does not. Usage: scripts/count-instructions.sh [regex] [bench binary]
# Prints a row a benchmark: iterations, instructions per iteration, particles, per particle.
set -euo pipefail
filter="${1:-.}"
bench="${2:-build/bench/vantorel_bench}"
jobs="${JOBS:-4}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

count_one() {
  local name="$1" out="$2" bench="$3" safe
  safe="$(printf '%s' "$name" | tr -c 'A-Za-z0-9_' '_')"
  valgrind --tool=callgrind --callgrind-out-file="$out/$safe.%p" \
    --zero-before='benchmark::State::StartKeepRunning()' --dump-before='benchmark::State::FinishKeepRunning()' \
    "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0.001 \
    --benchmark_format=csv >"$out/$safe.csv" 2>"$out/$safe.log" || { echo "$name failed" >&2; return; }
  # The last dump is the timed body; its summary line is the instruction count.
  local ir iterations particles
  ir="$(ls "$out/$safe".*.[0-9]* 2>/dev/null | sort -V | xargs cat | sed -n 's/^summary: \([0-9]*\).*/\1/p' | tail -1)"
  iterations="$(awk -F, -v n="\"$name\"" '$1 == n { print $2 }' "$out/$safe.csv")"
  header="$(grep -m1 '^name,' "$out/$safe.csv")"
  particles="$(awk -F, -v n="\"$name\"" -v h="$header" 'BEGIN { split(h, cols, ","); for (c in cols) if (cols[c] == "\"particles\"" || cols[c] == "particles") col = c }
    $1 == n && col { print $col }' "$out/$safe.csv")"
  printf '%s %s %s %s\n' "$name" "${iterations:-?}" "${ir:-?}" "${particles:-0}"
}
export -f count_one

"$bench" --benchmark_list_tests --benchmark_filter="$filter" |
  xargs -P "$jobs" -I{} bash -c 'count_one "$@"' _ {} "$out" "$bench" |
  sort |
  awk 'BEGIN { printf "%-34s %6s %16s %10s %12s\n", "benchmark", "iters", "instr/iter", "particles", "instr/part" }
    { per = $2 > 0 ? $3 / $2 : 0; part = $4 > 0 ? per / $4 : 0
      printf "%-34s %6s %16.0f %10s %12.1f\n", $1, $2, per, $4, part }'
