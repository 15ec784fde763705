#!/usr/bin/env bash
# Makes sure the Debian packages a step needs are installed: installs them
# with apt-get when run as root, otherwise stops with the command to run.
#   tools/ensure-deps.sh build|test|bench|format
set -euo pipefail

build=(cmake g++ make pkg-config libncurses-dev libgtest-dev libsqlite3-dev libsdl2-dev zlib1g-dev console-data)
test=("${build[@]}" git tmux python3 python3-pyte ncurses-bin util-linux sqlite3 chromium xvfb xdotool imagemagick openbox pulseaudio)
bench=("${test[@]}" dialog xterm xfonts-base)
format=(git clang-format python3)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  bench) wanted=("${bench[@]}") ;;
  format) wanted=("${format[@]}") ;;
  *) echo "usage: $0 build|test|bench|format" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  # One line per step here; apt's own output goes to the log, whose end is
  # shown when a step fails.
  root=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd)
  mkdir -p "$root/build"
  log="$root/build/apt.log"
  : >"$log"
  step() {
    local what=$1
    shift
    echo "ensure-deps: $what (apt's output: build/apt.log)"
    if ! "$@" >>"$log" 2>&1; then
      echo "ensure-deps: $what failed; the end of $log:" >&2
      tail -n 20 "$log" >&2
      exit 1
    fi
  }
  export DEBIAN_FRONTEND=noninteractive
  step "updating the package lists" apt-get update
  step "installing ${missing[*]}" apt-get install -y --no-install-recommends "${missing[@]}"
  echo "ensure-deps: ${#missing[@]} package(s) installed"
else
  echo "QUENTARO needs these packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
