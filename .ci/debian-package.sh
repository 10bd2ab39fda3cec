#!/usr/bin/env bash
# CI stage "debian-package": the Debian package.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v lintian >/dev/null || missing+=(lintian)
command -v readelf >/dev/null || missing+=(binutils)
install_missing "${missing[@]}"

echo "== the Debian package: twice to the same bytes, hardened, lintian-clean, run from a scratch root"
for folder in build-deb build-deb-again; do
    cmake -S . -B "$folder" -DPRIMEPI_WERROR=ON -DPRIMEPI_BUILD_TESTS=OFF
    cmake --build "$folder" -j"$jobs" --target primepi hardening_probe
    cpack -G DEB --config "$folder/CPackConfig.cmake" -B "$folder/package"
done
sha256sum build-deb/package/primepi_*.deb build-deb-again/package/primepi_*.deb
cmp build-deb/package/primepi_*.deb build-deb-again/package/primepi_*.deb
dpkg-deb --info build-deb/package/primepi_*.deb
dpkg-deb --contents build-deb/package/primepi_*.deb
lintian --pedantic --info --fail-on error,warning build-deb/package/primepi_*.deb
scratch_root=$(mktemp -d)
dpkg-deb --extract build-deb/package/primepi_*.deb "$scratch_root"
tools/check_hardening.sh "$scratch_root/usr/bin/primepi" build-deb/tools/hardening_probe
expect_count 1000 168 "$scratch_root/usr/bin/primepi"
