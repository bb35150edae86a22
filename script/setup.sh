# shellcheck shell=sh
# Shared by script/run and script/test (sourced, not run): finds what is
# missing, installs it with apt-get, and configures and builds in build/.
#
# A requirement is a Debian package and a shell test that succeeds when what
# the package provides is present, so a machine that has the tools from
# elsewhere installs nothing.

# The requirements not met, as a list of package names.
missing_packages() {
    missing=""
    for requirement in "$@"; do
        package=${requirement%%:*}
        check=${requirement#*:}
        if ! sh -c "$check" >/dev/null 2>&1; then
            missing="$missing $package"
        fi
    done
    echo "${missing# }"
}

# Installs the packages the requirements need, saying why in one line.
# $1 says what they are for; the rest are requirements.
install_missing() {
    purpose=$1
    shift
    packages=$(missing_packages "$@")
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
        sudo="sudo"
    fi
    echo "h2oprops: installing $packages with apt-get, needed for $purpose"
    # shellcheck disable=SC2086 # one word per package
    if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $packages >/dev/null; then
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
        # shellcheck disable=SC2086
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $packages >/dev/null
    fi
    left=$(missing_packages "$@")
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

# What the clang trees of the CI checks need: clang++ and the sanitizer and
# libFuzzer runtimes.
# shellcheck disable=SC2034
CLANG_REQUIREMENTS="clang:command -v clang++
libclang-rt-dev:ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a"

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
