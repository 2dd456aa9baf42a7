#!/usr/bin/env bash
# Shared by play and test: the Debian packages the build needs, installed when missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev nlohmann-json3-dev libfmt-dev
  libglm-dev libfreetype-dev libstb-dev libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev libxxhash-dev libssl-dev libtinygltf-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 fonts-noto-cjk valgrind
)
# The normal build of scripts/test (RelWithDebInfo, tests and benchmarks), which scripts/bench-check
# counts.
# Line tables only: enough for backtraces, and a third faster to compile.
TEST_BUILD_ARGS=(-DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=ON
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

install_dependencies() {
  local missing
  missing="$(missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: $missing"
    echo "Install them as root with:"
    echo "  apt-get update && apt-get install -y --no-install-recommends $missing"
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

jobs() {
  local n
  n="$(nproc 2>/dev/null || echo 4)"
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

# configure <dir> <build type> [extra cmake args...]
configure() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# configure_build <dir> <build type> [extra cmake args...]: configures and builds everything.
configure_build() {
  configure "$@"
  cmake --build "$1" --parallel "$(jobs)"
}

# suites_longest_first <build dir>: the suite binaries, those whose tests took longest in the
# build's last ctest run first (a suite runs as long as its tests together), then any not timed.
suites_longest_first() {
  local dir="$1" costs="$1/Testing/Temporary/CTestCostData.txt"
  {
    if [ -f "$costs" ]; then
      awk '$0 == "---" { exit } NF == 3 { split($1, n, "."); t[n[1]] += $3 }
        END { for (s in t) printf "%f %s\n", t[s], s }' "$costs" | sort -rn |
        while read -r _ name; do
          if [ -x "$dir/tests/${name}_tests" ]; then echo "$dir/tests/${name}_tests"; fi
        done
    fi
    printf '%s\n' "$dir"/tests/*_tests
  } | awk '!seen[$0]++'
}

# run_suites <build dir> <order>...: every suite binary once in each order (whole: as declared;
# shuffled: a random order), each run in one process, several at a time. ctest runs each test
# in a process of its own; here a test that leans on what ran before it in the same process
# fails. A failing run prints its seed (gtest's "Randomizing tests' orders with a seed of N")
# and the end of its output.
run_suites() {
  local dir="$1" logs failed=0 running=0
  shift
  logs="$(mktemp -d)"
  local -A what=()
  local suite order pid suites
  mapfile -t suites < <(suites_longest_first "$dir")
  for suite in "${suites[@]}"; do
    for order in "$@"; do
      local args=()
      [ "$order" = shuffled ] && args=(--gtest_shuffle)
      (cd "$ROOT" && GAME_DATA_DIR="$ROOT/assets" "$suite" "${args[@]}" --gtest_brief=1 \
        >"$logs/$(basename "$suite").$order.log" 2>&1) &
      what[$!]="$(basename "$suite") $order"
      running=$((running + 1))
      if [ "$running" -ge "$(jobs)" ]; then
        wait -n || true
        running=$((running - 1))
      fi
    done
  done
  for pid in "${!what[@]}"; do
    if ! wait "$pid"; then
      local name="${what[$pid]}"
      echo "FAILED: ${name}"
      grep -E "Randomizing|FAILED|Failure|error" "$logs/${name// /.}.log" | head -n 40 || true
      tail -n 20 "$logs/${name// /.}.log"
      failed=1
    fi
  done
  local count=${#what[@]}
  rm -rf "$logs"
  if [ "$failed" -ne 0 ]; then
    echo "suite runs: some of $count failed"
    return 1
  fi
  echo "suite runs: all $count passed"
}
