# shellcheck shell=sh
# Shared by script/run and script/test (sourced, not run): finds what is
# missing, installs it with apt-get, and configures and builds in build/.
#
# A requirement is a Debian package and a shell test that succeeds when what
# the package provides is present, so a machine that has the tools from
# elsewhere installs nothing.

# The requirements not met, as package names separated by spaces. Each
# argument holds one requirement or several, one per line, so a caller passes
# its lists quoted and whatever IFS it has set does not matter.
missing_packages() {
    missing=""
    for requirements in "$@"; do
        while IFS= read -r requirement; do
            [ -n "$requirement" ] || continue
            package=${requirement%%:*}
            check=${requirement#*:}
            if ! sh -c "$check" >/dev/null 2>&1; then
                missing="$missing $package"
            fi
        done <<EOF_REQUIREMENTS
$requirements
EOF_REQUIREMENTS
    done
    echo "${missing# }"
}

# True when apt has no package lists yet (a new root, an image cleaned after
# its last install): an install would find nothing before an update.
apt_lists_empty() {
    for list in /var/lib/apt/lists/*_Packages*; do
        [ -e "$list" ] && return 1
    done
    return 0
}

# Runs apt-get with the arguments given, as root or through sudo, with
# no questions and no debconf notices; its output goes to the file $apt_log.
run_apt_get() {
    # shellcheck disable=SC2086 # $sudo is empty or one word
    $sudo env DEBIAN_FRONTEND=noninteractive DEBCONF_NONINTERACTIVE_SEEN=true \
        apt-get -q -o Dpkg::Use-Pty=0 "$@" >>"$apt_log" 2>&1 </dev/null
}

# Installs the packages the requirements need, saying why in one line.
# $1 says what they are for; the rest are requirements (see missing_packages).
install_missing() {
    purpose=$1
    shift
    requirements=$(printf '%s\n' "$@")
    packages=$(missing_packages "$requirements")
    [ -n "$packages" ] || return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "h2oprops: missing for $purpose: $packages (no apt-get here: install them, then run again)" >&2
        exit 1
    fi
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "h2oprops: missing for $purpose: $packages (not root and no sudo: install them, then run again)" >&2
            exit 1
        fi
        # Never wait for a password that no one may be there to type.
        if ! sudo -n true >/dev/null 2>&1 </dev/null; then
            echo "h2oprops: missing for $purpose: $packages (sudo refused or asks for a password: install them as root with apt-get install $packages, then run again)" >&2
            exit 1
        fi
        sudo="sudo -n"
    fi
    echo "h2oprops: installing $packages with apt-get, needed for $purpose"
    apt_log=$(mktemp "${TMPDIR:-/tmp}/h2oprops-apt.XXXXXX")
    # One word per package, whatever IFS the caller has set.
    saved_ifs=$IFS
    IFS=' '
    # shellcheck disable=SC2086
    set -- $packages
    IFS=$saved_ifs
    # The lists are brought up to date first when there are none, and
    # otherwise only when the first try fails (a package the old lists do not
    # know): the first try's complaints are not shown.
    if apt_lists_empty; then
        run_apt_get update || true
    fi
    if ! run_apt_get install -y --no-install-recommends "$@"; then
        run_apt_get update || true
        : >"$apt_log"
        if ! run_apt_get install -y --no-install-recommends "$@"; then
            grep -E '^(E|W):' "$apt_log" >&2 || tail -n 5 "$apt_log" >&2
            rm -f "$apt_log"
            echo "h2oprops: apt-get could not install $packages, needed for $purpose" >&2
            exit 1
        fi
    fi
    rm -f "$apt_log"
    left=$(missing_packages "$requirements")
    if [ -n "$left" ]; then
        echo "h2oprops: still missing after apt-get: $left" >&2
        exit 1
    fi
}

# What building the programs needs (used by the scripts that source this).
# shellcheck disable=SC2034
BUILD_REQUIREMENTS="cmake:command -v cmake
g++:command -v g++
make:command -v make"

# The fast digits of the batch front end's numbers (fmt's Dragonbox, used
# header-only); without it the program writes the same bytes through
# std::to_chars, a little slower, and the configure step says so.
# shellcheck disable=SC2034
FMT_REQUIREMENTS="libfmt-dev:test -f /usr/include/fmt/format.h"

# What the clang trees of the CI checks need: clang++, the sanitizer and
# libFuzzer runtimes, and clang-format for the layout check.
# shellcheck disable=SC2034
CLANG_REQUIREMENTS="clang:command -v clang++
libclang-rt-dev:ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a
clang-format:command -v clang-format"

cores() {
    nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2
}

# Configures build/ (cheap when nothing changed) and builds the targets given,
# or everything.
build() {
    cmake -S . -B build >/dev/null
    if [ $# -gt 0 ]; then
        for target in "$@"; do
            set -- "$@" --target "$target"
            shift
        done
    fi
    cmake --build build -j "$(cores)" "$@"
}
