# Sourced by the tests of the Debian package, which define `fail`: the
# package of a build, made by cpack as scripts/package makes it.
#   make_package CPACK BUILD_FOLDER OUT_FOLDER   (sets `package`)
make_package() {
  local cpack=$1 build=$2 out=$3
  "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out.log" 2>&1 || fail "cpack: $(cat "$out.log")"
  local packages=("$out"/kalvo_*_*.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no kalvo_VERSION_ARCH.deb"
  package=${packages[0]}
}
