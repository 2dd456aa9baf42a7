#!/usr/bin/env bash
# Shared by play and test: the Debian packages the build needs, installed when missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev nlohmann-json3-dev libfmt-dev
  libglm-dev libfreetype-dev libstb-dev libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev libxxhash-dev libssl-dev libtinygltf-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 fonts-noto-cjk valgrind
  clang libclang-rt-14-dev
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
