#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only the missing ones), then configures and
# builds. Usage: scripts/setup.sh [run|test] [extra args for the program]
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

# For the test run's closing line: "N passed, F failed" from a ctest log, and the runs of each
# fuzz target from its log (every target writes build-fuzz/<target>.log).
ctest_counts() {
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 \1/p' "$1" |
    awk '{ print $1 - $2 " passed, " $2 " failed" } END { if (NR == 0) print "no result" }'
}
fuzz_runs() {
  for log in "$@"; do
    printf '%s %s runs\n' "$(basename "$log" .log)" "$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)"
  done | paste -sd ',' - | sed 's/,/, /g'
}

jobs="$(nproc)"
# The Release build is profile-guided: a build with counters (build-train, the benchmark program
# alone) steps and draws the benchmark scenes for a few seconds, and build is optimised with what
# it counted. When that cannot run, build is the plain Release build. VANTOREL_PGO=0 skips it.
train_filter='^BM_Step(SandWater|SandWaterAged|Mixed|Matter|Circuits|Volatile)$|^BM_GameFrame$|^BM_GameFrameScene|^BM_Render'
train() {
  rm -rf build-train/profile
  cmake -S . -B build-train -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_PGO=generate \
        -DVANTOREL_PGO_DIR="$here/build-train/profile" >/dev/null &&
    cmake --build build-train -j "$jobs" --target vantorel_bench &&
    ./build-train/bench/vantorel_bench --benchmark_min_time=0.2 --benchmark_filter="$train_filter" \
      >build-train/training.log 2>&1 &&
    ls build-train/profile/*.gcda >/dev/null 2>&1
}
if [ "${VANTOREL_PGO:-1}" != 0 ] && train; then
  pgo=(-DVANTOREL_PGO=use -DVANTOREL_PGO_DIR="$here/build-train/profile")
else
  echo "No training run: building the plain Release build"
  pgo=(-DVANTOREL_PGO=)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${pgo[@]}" >/dev/null
cmake --build build -j "$jobs"

case "${1:-}" in
  run)
    shift
    exec ./build/vantorel "$@" # the launcher: files go to the per-user data folder, as installed
    ;;
  test)
    # Every stage runs even when one fails; the last line sums them up.
    status=0
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600 | tee build/ctest.log || status=1
    # Every benchmark for a few iterations, to prove they run (their figures mean nothing on a
    # loaded machine). A benchmark that reports an error fails the stage.
    if ./build/bench/vantorel_bench --benchmark_min_time=0.001 >build/bench.log 2>&1 &&
       ! grep -q "ERROR OCCURRED" build/bench.log; then
      bench="$(grep -c '^BM_' build/bench.log) run"
    else
      status=1
      bench="failed"
      tail -n 30 build/bench.log
    fi
    # The core and codec tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON -DVANTOREL_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs" --target sanitizer_tests
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitize --timeout 900 | tee build-asan/ctest.log ||
      status=1
    # The save reader, then the world that loads, steps and draws what it reads, under libFuzzer:
    # the checked-in seeds, then fresh inputs for a bounded time each.
    cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DVANTOREL_FUZZ=ON -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target save_fuzzer world_fuzzer program_fuzzer
    rm -f build-fuzz/*.log
    for target in save_fuzzer world_fuzzer program_fuzzer; do
      fresh="$(mktemp -d)"
      ./build-fuzz/fuzz/"$target" -close_fd_mask=3 -max_len=20000 -max_total_time=25 -runs=2000000 \
        "$fresh" fuzz/corpus >build-fuzz/"$target".log 2>&1 || { status=1; tail -n 30 build-fuzz/"$target".log; }
      rm -rf "$fresh"
    done
    install="$(scripts/check-install.sh build)" || status=1 # into a DESTDIR, validated, the .deb, the launcher's window
    echo "Summary: release $(ctest_counts build/ctest.log); benchmarks $bench; sanitizer $(ctest_counts build-asan/ctest.log);" \
         "install $install; fuzz $(fuzz_runs build-fuzz/*.log) (fuzzer output in build-fuzz/*.log)"
    exit "$status"
    ;;
esac
