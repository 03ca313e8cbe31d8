#!/bin/bash
# Builds the browser for benchmarking and runs the benchmarks in a private headless desktop
# (tests/headless/run.sh), printing one table. Takes about 3 minutes after the build. Not a
# test: the targets are marked pass or MISS in the table, never in the exit status.
#
#   bench/run.sh [--runs N] [--windows N]
#   bench/run.sh --launch        only launch and memory against the two bare references (2 min)
#   bench/run.sh --sound-start   only the sound player's start: its hold on the interface thread and
#                                the first gate sound of a fresh program (2 min)
#   bench/run.sh --soak          only the soak: pages, windows and the UI process's growth (15 min)
#
# BENCH_BUILD_DIR (default build-bench) is configured with the start page on the benchmark's
# own server, BENCH_PORT (default 47811) on 127.0.0.1. Browser output and the callgrind
# profile go to BENCH_BUILD_DIR/bench-results.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
port=${BENCH_PORT:-47811}

# What the benchmark runs besides the browser: the two other browsers (MiniBrowser ships with
# the engine's own package), input, profiling and the page server.
mode=all
case "${1:-}" in
  --soak) mode=soak && shift ;;
  --sound-start) mode=sound-start && shift ;;
  --launch) mode=launch && shift ;;
esac
if [[ $mode == all ]]; then
  tools/install-deps.sh --test surf libwebkit2gtk-4.1-0 valgrind python3
else
  tools/install-deps.sh --test python3
fi

if ! /usr/bin/python3 -c "import socket; socket.create_server(('127.0.0.1', $port)).close()" \
  2>/dev/null; then
  echo "bench: port $port on 127.0.0.1 is taken; set BENCH_PORT" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DZVR_START_ADDRESS="http://127.0.0.1:$port/bench.html" >/dev/null
cmake --build "$build" -j "$(nproc)" --target zvr-browser sound_folder bench_bare_webkit bench_bare_gtkmm \
  bench_hover_tick bench_cursor_position bench_sound_latency bench_sound_start

case $mode in
  soak) tests/headless/run.sh /usr/bin/python3 bench/soak.py --build "$build" --port "$port" "$@" ;;
  launch) tests/headless/run.sh /usr/bin/python3 bench/bench.py --build "$build" --port "$port" \
    --launch "$@" ;;
  sound-start) tests/headless/run.sh /usr/bin/python3 bench/bench.py --build "$build" \
    --port "$port" --sound-start "$@" ;;
  *) tests/headless/run.sh /usr/bin/python3 bench/bench.py --build "$build" --port "$port" "$@" ;;
esac
