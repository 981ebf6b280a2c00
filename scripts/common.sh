# Shared by run.sh and test.sh: set-up, configure and build one build tree.
# usage: velta_build BUILD_DIR [cmake options...]
velta_root() { cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd; }

velta_build() {
  local dir=$1; shift
  local root; root=$(velta_root)
  bash "$root/scripts/setup.sh"
  # Paths relative to the checkout, so that every clone (CI's included) shares the compiler cache.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
