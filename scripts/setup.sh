#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only the missing ones), then configures and
# builds. Usage: scripts/setup.sh [run|test] [extra args for the program]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

packages=(build-essential cmake pkg-config libsdl1.2-dev liblua5.1-0-dev lua5.1 lua-socket lua-socket-dev
          lua-bitop lua-bitop-dev libfftw3-dev libbz2-dev bzip2 zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xdotool imagemagick python3 clang libclang-rt-14-dev)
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"

case "${1:-}" in
  run)
    shift
    exec ./build/src/vantorel "$@"
    ;;
  test)
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
    # The core and codec tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON -DVANTOREL_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs" --target sanitizer_tests
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitize --timeout 900
    # The save reader, then the world that loads, steps and draws what it reads, under libFuzzer:
    # the checked-in seeds, then fresh inputs for a bounded time each.
    cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DVANTOREL_FUZZ=ON -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target save_fuzzer world_fuzzer
    for target in save_fuzzer world_fuzzer; do
      fresh="$(mktemp -d)"
      ./build-fuzz/fuzz/"$target" -close_fd_mask=3 -max_len=20000 -max_total_time=25 -runs=2000000 \
        "$fresh" fuzz/corpus
      rm -rf "$fresh"
    done
    ;;
esac
