# Shared by run.sh, test.sh and fuzz.sh: set-up, configure and build one build tree.
velta_root() { cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd; }

# Installs what is missing; paths relative to the checkout, so that every clone (CI's included)
# shares the compiler cache.
velta_setup() {
  bash "$(velta_root)/scripts/setup.sh"
  export CCACHE_BASEDIR; CCACHE_BASEDIR=$(velta_root)
  export CCACHE_NOHASHDIR=1
  # The test executables' precompiled header: the cache may use it (ccache refuses otherwise).
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  # Keys from the compiler's own dependency list instead of a second preprocessor run: a miss (a
  # cold cache, a changed header) then costs a tenth more than no cache rather than a quarter.
  export CCACHE_DEPEND=1
}

# velta_configure BUILD_DIR [cmake options...]: with CC/CXX set, a tree configured with another
# compiler is configured afresh (CMake keeps the compiler of the first configuration).
velta_configure() {
  local dir=$1; shift
  if [ -n "${CXX:-}" ] && [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$CXX")" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S "$(velta_root)" -B "$dir" -G Ninja "$@" >/dev/null
}

# velta_build BUILD_DIR [cmake options...]: set-up, configure and build everything.
velta_build() {
  velta_setup
  velta_configure "$@"
  cmake --build "$1" -j "$(nproc)"
}

# The options of the sanitizer build that the tests and the fuzz targets share (build/test):
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers' coverage, precompiled
# headers, the libraries compiled in batches; line tables only for debug information (the sanitizers' reports keep their file:line).
VELTA_SANITIZED=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_SANITIZE=ON -DVELTA_FUZZ=ON -DVELTA_PCH=ON -DVELTA_UNITY=ON
                 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                 "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# The optimised program's tree (build/release: run.sh, and bench/run_all.sh, whose programs measure
# the same code): precompiled headers and batches, a cold build in a fifth of the steps.
VELTA_RELEASE=(-DVELTA_PCH=ON -DVELTA_UNITY=ON)
