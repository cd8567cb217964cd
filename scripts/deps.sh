# The Debian packages Ozlyn needs to build, run and test: the one list. Sourced by scripts/run
# and scripts/test; add a package here and both install it.
# shellcheck shell=bash
OZLYN_DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libgmp-dev libicu-dev libzip-dev libexpat1-dev libbrotli-dev rapidjson-dev
  libsimdjson-dev
  libglib2.0-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  googletest libgtest-dev libbenchmark-dev
  webkit2gtk-driver xvfb xauth
  libx11-dev libxtst-dev
  clang-format
  nodejs npm
)

# npm's own update notice is noise in build and test output.
export NPM_CONFIG_UPDATE_NOTIFIER=false

# shellcheck source=scripts/node.sh
source "$OZLYN_ROOT/scripts/node.sh"

# Installs only what is missing, so a machine that has everything runs no apt-get at all.
ozlyn_ensure_packages() {
  local missing=()
  local package
  for package in "${OZLYN_DEBIAN_PACKAGES[@]}"; do
    # Node from another source (NodeSource's nodejs bundles npm and conflicts with Debian's npm)
    # counts as present when its command is on PATH. Whether that node is new enough is
    # ozlyn_ensure_node's question: an old one still runs the npm that fetches a newer one.
    case "$package" in
      nodejs) command -v node >/dev/null && continue ;;
      npm) command -v npm >/dev/null && continue ;;
    esac
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
}

# The value of a setting in a configured build folder's cache (empty when unset).
ozlyn_cached_setting() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null
}

# Configures the build folder when it is new or when one of the given settings (NAME=VALUE)
# differs from its cache; otherwise leaves it, so a second run reconfigures nothing.
ozlyn_configure() {
  local build_dir="$1"
  shift
  local settings=("$@") setting stale=0
  [ -f "$build_dir/build.ninja" ] || stale=1
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    settings+=(CMAKE_BUILD_TYPE=RelWithDebInfo)
    # A compiler cache, where the machine has one, lets a new build folder (a fresh clone, another
    # branch) reuse what earlier builds compiled. Nothing counts on it being there.
    if command -v ccache >/dev/null; then
      settings+=(CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
  fi
  for setting in "$@"; do
    [ "$(ozlyn_cached_setting "$build_dir" "${setting%%=*}")" = "${setting#*=}" ] || stale=1
  done
  if [ "$stale" -eq 1 ]; then
    cmake -S "$OZLYN_ROOT" -B "$build_dir" -G Ninja "${settings[@]/#/-D}"
  fi
}

# Builds the given targets, or everything, in a configured build folder.
ozlyn_build() {
  local build_dir="$1"
  shift
  if [ "$#" -eq 0 ]; then
    # Keep going past a failed target so that one run shows every build error.
    cmake --build "$build_dir" -j "${OZLYN_JOBS:-2}" -- -k 0
  else
    cmake --build "$build_dir" -j "${OZLYN_JOBS:-2}" --target "$@"
  fi
}

# npm ci in a folder, skipped when node_modules already matches the lockfile.
ozlyn_npm_ci() {
  local folder="$1"
  local stamp="$folder/node_modules/.ozlyn-lock-hash"
  local hash
  hash="$(sha256sum "$folder/package-lock.json" | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ]; then
    return 0
  fi
  (cd "$folder" && npm ci --no-audit --no-fund --prefer-offline >/dev/null)
  echo "$hash" >"$stamp"
}
