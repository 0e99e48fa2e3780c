#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only the missing ones), then configures and
# builds. Usage: scripts/setup.sh [run|test|dev] [extra args]
#   run ARGS...   the Release build (profile-guided), then the program with ARGS
#   test          the Release build, then every test stage (below); the last line sums them up
#   dev ARGS...   a developer build in build-dev (no profile, no link-time optimisation), then
#                 ctest there with ARGS (by default every test not labelled slow)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

packages=(build-essential cmake pkg-config libsdl1.2-dev liblua5.1-0-dev lua5.1 lua-socket lua-socket-dev
          lua-bitop lua-bitop-dev libfftw3-dev libbz2-dev bzip2 zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xdotool imagemagick python3 clang libclang-rt-14-dev libx11-dev libxinerama-dev
          xclip desktop-file-utils appstream shared-mime-info dpkg-dev man-db)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs="$(nproc)"
mode="${1:-}"
[ $# -eq 0 ] || shift

if [ "$mode" = dev ]; then
  # Asserts on, no debug information, nothing optimised at link time: a one-file edit costs that
  # file and the links, and the tests run about as fast as in the Release build.
  cmake -S . -B build-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DVANTOREL_PGO= >/dev/null
  cmake --build build-dev -j "$jobs"
  [ $# -gt 0 ] || set -- -LE slow
  exec ctest --test-dir build-dev --output-on-failure -j "$jobs" "$@"
fi

# The Release build is profile-guided: a build with counters (build-train, the benchmark program
# alone, not optimised at link time: the counts do not depend on it) steps and draws the
# benchmark scenes for a few seconds, and build is optimised with what it counted. When that
# cannot run, build is the plain Release build. VANTOREL_PGO=0 skips it. Link-time optimisation
# takes at most the build's job count of compiler processes.
train_filter='^BM_Step(SandWater|SandWaterAged|Mixed|Matter|Circuits|Volatile)$|^BM_GameFrame$|^BM_GameFrameScene|^BM_Render'
train() {
  rm -rf build-train/profile
  cmake -S . -B build-train -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_LTO=OFF -DVANTOREL_PGO=generate \
        -DVANTOREL_PGO_DIR="$here/build-train/profile" >/dev/null &&
    cmake --build build-train -j "$jobs" --target vantorel_bench &&
    ./build-train/bench/vantorel_bench --benchmark_min_time=0.2 --benchmark_filter="$train_filter" \
      >build-train/training.log 2>&1 &&
    ls build-train/profile/*.gcda >/dev/null 2>&1
}
build_release() {
  local pgo
  if [ "${VANTOREL_PGO:-1}" != 0 ] && train; then
    pgo=(-DVANTOREL_PGO=use -DVANTOREL_PGO_DIR="$here/build-train/profile")
  else
    echo "No training run: building the plain Release build"
    pgo=(-DVANTOREL_PGO=)
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTOREL_LTO_JOBS="$jobs" "${pgo[@]}" >/dev/null &&
    cmake --build build -j "$jobs"
}

case "$mode" in
  run)
    build_release
    exec ./build/vantorel "$@" # the launcher: files go to the per-user data folder, as installed
    ;;
  test) ;;
  *)
    build_release
    exit
    ;;
esac

# {==== The test stages ====
# Each stage_NAME runs one stage and leaves what the summary says of it in "result"; it returns
# non-zero when it failed. Every stage runs even when one before it failed.

# "N passed, F failed" from a ctest log.
ctest_counts() {
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 \1/p' "$1" |
    awk '{ print $1 - $2 " passed, " $2 " failed" } END { if (NR == 0) print "no result" }'
}

stage_build() {
  result="failed"
  build_release || return 1
  result="done"
}

stage_release() {
  local ok=0
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600 | tee build/ctest.log || ok=1
  result="$(ctest_counts build/ctest.log)"
  return "$ok"
}

# Every benchmark for a few iterations, to prove they run (their figures mean nothing on a
# loaded machine). A benchmark that reports an error fails the stage.
stage_benchmarks() {
  if ./build/bench/vantorel_bench --benchmark_min_time=0.001 >build/bench.log 2>&1 &&
     ! grep -q "ERROR OCCURRED" build/bench.log; then
    result="$(grep -c '^BM_' build/bench.log) run"
  else
    result="failed"
    tail -n 30 build/bench.log
    return 1
  fi
}

# The core and codec tests again under AddressSanitizer and UndefinedBehaviorSanitizer: their
# programs alone, at -O1 (quick to run, and the checks see every access), asserts on.
stage_sanitizer() {
  local ok=0
  result="build failed"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
        -DVANTOREL_SANITIZE=ON -DVANTOREL_BENCH=OFF >/dev/null &&
    cmake --build build-asan -j "$jobs" --target sanitizer_tests || return 1
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitize --timeout 900 | tee build-asan/ctest.log ||
    ok=1
  result="$(ctest_counts build-asan/ctest.log)"
  return "$ok"
}

# The save reader, the world that loads, steps and draws what it reads, and particle programs
# run in a small world, under libFuzzer:
# the checked-in seeds, then fresh inputs for a bounded time each (every target writes
# build-fuzz/<target>.log; the summary gives each one's runs).
stage_fuzz() {
  local ok=0 target fresh log
  result="build failed"
  cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTOREL_FUZZ=ON -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF >/dev/null &&
    cmake --build build-fuzz -j "$jobs" --target save_fuzzer world_fuzzer program_fuzzer || return 1
  rm -f build-fuzz/*.log
  for target in save_fuzzer world_fuzzer program_fuzzer; do
    fresh="$(mktemp -d)"
    ./build-fuzz/fuzz/"$target" -close_fd_mask=3 -max_len=20000 -max_total_time=25 -runs=2000000 \
      "$fresh" fuzz/corpus >build-fuzz/"$target".log 2>&1 || { ok=1; tail -n 30 build-fuzz/"$target".log; }
    rm -rf "$fresh"
  done
  result="$(for log in build-fuzz/*.log; do
              printf '%s %s runs\n' "$(basename "$log" .log)" "$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)"
            done | paste -sd ',' - | sed 's/,/, /g') (fuzzer output in build-fuzz/*.log)"
  return "$ok"
}

# Installed into a DESTDIR and validated, the .deb built and listed, the installed launcher's window.
stage_install() {
  result="$(scripts/check-install.sh build)"
}

# }==== The test stages ====

stages=(build release benchmarks install sanitizer fuzz)
status=0
summary=()
began=$SECONDS
for stage in "${stages[@]}"; do
  start=$SECONDS
  result=""
  "stage_$stage" || status=1
  summary+=("$stage $result ($(awk -v s=$((SECONDS - start)) 'BEGIN { printf "%.1f", s / 60 }') min)")
done
summary+=("in all $(awk -v s=$((SECONDS - began)) 'BEGIN { printf "%.1f", s / 60 }') min")
echo "Summary: $(printf '%s; ' "${summary[@]}" | sed 's/; $//')"
exit "$status"
