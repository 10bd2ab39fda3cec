#!/usr/bin/env bash
# CI stage "release": tools/release.sh, twice to the same bytes, the second
# time with everything varied that could reach them, and signed; each
# artifact checked and installed as a user would; the packages built again
# from the source tarball, to the same bytes.
source "$(dirname "$0")/common.sh"

mapfile -t presets < <(linux_target_presets)
mapfile -t missing < <(native_prerequisites; package_prerequisites)
command -v lintian >/dev/null || missing+=(lintian)
command -v readelf >/dev/null || missing+=(binutils)
command -v rpmlint >/dev/null || missing+=(rpmlint)
command -v man >/dev/null || missing+=(man-db)
command -v faketime >/dev/null || missing+=(faketime)
command -v gpg-agent >/dev/null || missing+=(gnupg)
command -v unshare >/dev/null || missing+=(util-linux)
command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null && [ -e /usr/lib/wine/wine64 ] || missing+=(wine wine64)
command -v emcc >/dev/null || missing+=(emscripten)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v unzip >/dev/null || missing+=(unzip)
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
for preset in $(cross_presets); do
    triplet=$(linux_target "$preset" triplet)
    command -v "$triplet-g++" >/dev/null || missing+=("g++-$triplet")
done
install_missing "${missing[@]}"

# The release reads nothing of another architecture's installed runtimes:
# this host has none to read.
if [ -n "$(dpkg --print-foreign-architectures)" ]; then
    echo "this host has foreign architectures ($(dpkg --print-foreign-architectures | xargs)), which the release must not need:" \
        "remove their packages, then dpkg --remove-architecture each" && exit 1
fi

rm -rf build-release
mkdir build-release
# A throwaway signing key, in a keyring of its own.
export GNUPGHOME=$PWD/build-release/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --passphrase '' --quick-gen-key 'primepi CI <ci@primepi.invalid>' ed25519 sign never
key=$(gpg --batch --list-secret-keys --with-colons | awk -F: '/^fpr/ { print $10; exit }')

echo "== before building anything: a wrong host, or no key to sign with, stops the release in one line"
# expect_refusal WORDS COMMAND...: COMMAND fails with status 1, one line on
# standard error that holds WORDS, and no OUTDIR.
expect_refusal() {
    local words=$1 status=0
    shift
    "$@" 2>build-release/refusal.txt || status=$?
    cat build-release/refusal.txt
    [ "$status" -eq 1 ] && [ "$(wc -l <build-release/refusal.txt)" -eq 1 ] &&
        grep -qF "$words" build-release/refusal.txt && [ ! -e build-release/refused ] ||
        { echo "expected status 1 and one line with '$words', got status $status" && return 1; }
}
printf 'ID=ubuntu\nVERSION_ID="22.04"\n' >build-release/os-release
expect_refusal "on Debian 12, not on ubuntu 22.04" unshare --mount sh -c \
    'mount --bind build-release/os-release /etc/os-release && exec tools/release.sh build-release/refused'
mkdir -p build-release/arm64-dpkg
printf '#!/bin/sh\necho arm64\n' >build-release/arm64-dpkg/dpkg
chmod +x build-release/arm64-dpkg/dpkg
expect_refusal "on an amd64 (x86-64) host, not arm64" \
    env PATH="$PWD/build-release/arm64-dpkg:$PATH" tools/release.sh build-release/refused
expect_refusal "gpg has no secret key NOSUCHKEY" tools/release.sh --sign NOSUCHKEY build-release/refused

echo "== the release, twice, side by side: the second from a deeper folder, umask 077, another time zone, locale, HOME and number of jobs, 400 days later, signed"
# Much of a release is configuring and packing, on one core: two at once
# keep both cores busy.
in_background first-release tools/release.sh build-release/first
clone=$(mktemp -d)/a/much/deeper/build/path/primepi
git clone --quiet "$PWD" "$clone"
(
    umask 077
    export TZ=Asia/Tokyo LC_ALL=C LANG=C HOME=$(mktemp -d) CMAKE_BUILD_PARALLEL_LEVEL=3
    faketime -f '+400d' "$clone/tools/release.sh" --sign "$key" "$PWD/build-release/second"
)
finish_background first-release
version=$(sed -n 's/^primepi-\([0-9.]*\)\.tar\.gz$/\1/p' <(ls build-release/first))
for file in build-release/first/*; do
    cmp "$file" "build-release/second/${file##*/}"
done
echo "every file is the same bytes"
grep -x "Commit: $(git rev-parse HEAD)" "build-release/first/primepi-$version.buildinfo"
# Among the packages that shape the bytes: emcc's compiler, linker and
# optimiser, and the archive and compression libraries of cpack.
for package in clang lld llvm binaryen libarchive zlib; do
    grep -E "^ $package[-0-9a-z.]* [^ ]+$" "build-release/first/primepi-$version.buildinfo" ||
        { echo "the build record names no $package package" && exit 1; }
done

echo "== the signature: gpg verifies it, and not once a byte of SHA256SUMS changes"
cd build-release/second
gpg --verify SHA256SUMS.asc SHA256SUMS
sed '1s/^./x/' SHA256SUMS >SHA256SUMS.changed
if gpg --verify SHA256SUMS.asc SHA256SUMS.changed; then
    echo "a changed SHA256SUMS passed verification" && exit 1
fi
rm SHA256SUMS.changed
sha256sum -c SHA256SUMS
ls -l

echo "== lintian on the Debian packages, rpmlint on the RPM packages, of the umask-077 run"
lintian --pedantic --info --fail-on error,warning ./*.deb
# packaging/rpmlint.toml says why the missing signature is not a fault;
# doc/install.md, why each warning left is none either.
rpmlint -c ../../packaging/rpmlint.toml ./*.rpm

# expect_installed PREFIX [RUNNER...]: the program installed in PREFIX/bin,
# run by RUNNER (run_on PRESET, for a Linux target's), counts and rejects,
# and its manual page is where man looks for it under PREFIX/share/man.
expect_installed() {
    local prefix=$1 status=0
    shift
    expect_count 4292870130 203185752 "$@" "$prefix/bin/primepi"
    echo -1 | "$@" "$prefix/bin/primepi" >/dev/null || status=$?
    [ "$status" -eq 1 ] || { echo "$prefix: -1 gave status $status" && return 1; }
    man --manpath="$prefix/share/man" --where primepi
}

echo "== the Debian packages unpacked into scratch roots, and run"
hardening_probe=$(mktemp -d)
cmake -S ../.. -B "$hardening_probe" -DPRIMEPI_BUILD_TESTS=OFF >/dev/null
cmake --build "$hardening_probe" --target hardening_probe >/dev/null
for preset in "${presets[@]}"; do
    linux_target_makes "$preset" deb || continue
    package=$(linux_target_file "$preset" deb "$version")
    root=$(mktemp -d)
    dpkg-deb --info "$package"
    # The floor that the symbols of Debian 12's libc6 give: Ubuntu 22.04's
    # glibc 2.35 installs it.
    dpkg-deb --field "$package" Depends | grep -qF 'libc6 (>= 2.34)' ||
        { echo "$package does not depend on libc6 (>= 2.34)" && exit 1; }
    dpkg-deb --extract "$package" "$root"
    if [ "$preset" = native ]; then
        ../../tools/check_hardening.sh "$root/usr/bin/primepi" "$hardening_probe/tools/hardening_probe"
        native_program=$root/usr/bin/primepi # the page's reference, below
    fi
    expect_installed "$root/usr" run_on "$preset"
done

echo "== the RPM packages installed into scratch roots, and run"
for preset in "${presets[@]}"; do
    linux_target_makes "$preset" rpm || continue
    package=$(linux_target_file "$preset" rpm "$version")
    root=$(mktemp -d)
    rpm -qip "$package"
    rpm -qp --requires "$package"
    rpm --root "$root" --initdb
    rpm --root "$root" -i --nodeps --ignorearch "$package"
    rpm --root "$root" -qlv primepi
    if [ "$preset" = native ]; then
        ../../tools/check_hardening.sh "$root/usr/bin/primepi" "$hardening_probe/tools/hardening_probe"
    fi
    expect_installed "$root/usr" run_on "$preset"
done

echo "== each static program alone, with nothing else of a system: natively in an empty root, or under qemu"
# How `file` says that a program is linked, for each way of
# packaging/linux-targets.txt.
declare -A linked=([static-pie]="static-pie linked" [static]="statically linked")
for preset in "${presets[@]}"; do
    linux_target_makes "$preset" tarball || continue
    arch=$(linux_target "$preset" tarball) emulator=$(linux_target "$preset" emulator)
    root=$(mktemp -d)
    tarball=$(linux_target_file "$preset" tarball "$version")
    tar -xzf "$tarball" -C "$root"
    folder=$root/${tarball%.tar.gz}
    ls -l "$folder"
    file "$folder/primepi" | tee "$root/file.txt"
    static=$(linux_target "$preset" static)
    grep -qF ", ${linked[$static]}," "$root/file.txt" ||
        { echo "$arch: the static program is not ${linked[$static]}" && exit 1; }
    if [[ "$emulator" != qemu-* ]]; then
        # A root that holds the program and nothing else: no loader, no library.
        empty=$(mktemp -d)
        cp "$folder/primepi" "$empty/"
        run=(chroot "$empty" /primepi)
    else
        # An emulator whose library path is empty.
        run=("$emulator" -L "$(mktemp -d)" -E LD_LIBRARY_PATH= "$folder/primepi")
    fi
    expect_count 4292870130 203185752 "${run[@]}"
    status=0
    echo -1 | "${run[@]}" >/dev/null || status=$?
    [ "$status" -eq 1 ] || { echo "$arch: -1 gave status $status" && exit 1; }
    man --local-file "$folder/primepi.1" >/dev/null
done

echo "== the Windows zip, unzipped and run under Wine"
export WINEDEBUG=-all
folder=$(mktemp -d)
unzip -q "primepi-$version-win64.zip" -d "$folder"
expect_count 4292870130 203185752 wine "$folder/primepi-$version-win64/primepi.exe"

echo "== the web zip, unzipped and its page opened as a file and served, in Chromium and Firefox"
unzip -l "primepi-$version-web.zip"
folder=$(mktemp -d)
unzip -q "primepi-$version-web.zip" -d "$folder"
[ -d ../../tests/web/node_modules/axe-core ] || npm ci --prefix ../../tests/web --no-audit --no-fund
for browser in chromium firefox; do
    node ../../tests/web/page_test.mjs "$browser" "$folder/primepi-$version-web" "$native_program" "$folder/$browser"
done

echo "== the npm package installed into a scratch prefix, and run"
prefix=$(mktemp -d)
npm install --global --prefix "$prefix" --no-audit --no-fund "./primepi-$version.tgz"
expect_installed "$prefix"

echo "== the source, unpacked alone, with no git: every platform's packages, the same bytes as the release's"
release=$PWD
source_folder=$(mktemp -d)
tar -xzf "primepi-$version.tar.gz" -C "$source_folder"
cd "$source_folder/primepi-$version"
if git rev-parse --git-dir 2>/dev/null; then
    echo "the unpacked source is inside a git repository" && exit 1
fi
# A sample of the release: both packages of one Linux target, its static
# tarball, and the Windows zip.
for build in native native:-DPRIMEPI_STATIC=ON win64; do
    preset=${build%%:*} folder=packages-${build//[:=]/-}
    option=
    [ "$build" = "$preset" ] || option=${build#*:}
    cmake --preset "$preset" -B "$folder" -DPRIMEPI_BUILD_TESTS=OFF $option >/dev/null
    cmake --build "$folder" -j"$jobs" >/dev/null
    (cd "$folder" && cpack >/dev/null)
    for file in $(find "$folder" -maxdepth 1 \( -name '*.deb' -o -name '*.rpm' -o -name '*.zip' -o -name '*.tar.gz' \)); do
        cmp "$file" "$release/${file##*/}"
        echo "${file##*/}: the release's bytes"
    done
done

echo "== the source, unpacked alone, with no git: built, and the quick suite"
cmake -S . -B build -DPRIMEPI_WERROR=ON && cmake --build build -j"$jobs" &&
    ctest --test-dir build -j"$jobs" -LE exhaustive --no-tests=error --output-on-failure
