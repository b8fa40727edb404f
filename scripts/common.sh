# Shared by the scripts (sourced, not run): configure and build a preset the same way from every command, so
# none of them leaves a build folder that another cannot build in.

# ccache speeds rebuilds up where it is installed; the launcher is set on every configure from what this
# machine has, so a cache never names a launcher that is missing.
ridecity_launcher() {
  if command -v ccache >/dev/null 2>&1; then echo ccache; fi
}

# Runs a build step quietly; when it fails, its whole output is shown and the script stops.
ridecity_quiet() {
  local output
  output="$(mktemp "${TMPDIR:-/tmp}/ridecity-build.XXXXXX")"
  if ! "$@" >"$output" 2>&1; then
    cat "$output" >&2
    rm -f "$output"
    echo "!! failed: $*" >&2
    exit 1
  fi
  rm -f "$output"
}

# ridecity_configure PRESET: configures the preset (quietly, loud on failure).
ridecity_configure() {
  ridecity_quiet cmake --preset "$1" -DCMAKE_CXX_COMPILER_LAUNCHER="$(ridecity_launcher)"
}

# ridecity_build PRESET [TARGET...]: configures and builds, showing the compiler's errors when it fails.
ridecity_build() {
  local preset="$1"
  shift
  ridecity_configure "$preset"
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  ridecity_quiet cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
}
