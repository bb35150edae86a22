#!/bin/sh
# The set-up of script/run and script/test: what they do on a machine without
# apt-get, on one that has everything, and a configure without the optional
# packages. Usage: setup_test.sh SOURCE_DIR SCRATCH_DIR CMAKE
set -u
source_dir=$1
scratch=$2
cmake=$3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/bin"
cd "$source_dir" || exit 1

# The scripts pass shellcheck where it is installed.
if command -v shellcheck >/dev/null 2>&1; then
    shellcheck -x script/run script/test script/accuracy script/fuzz script/ci-checks script/setup.sh tests/script/setup_test.sh .ci/run || fail "shellcheck"
else
    echo "shellcheck not installed: its check is skipped"
fi

# A machine without apt-get: the missing package is named, status 1.
for tool in sh id; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
PATH="$scratch/bin" sh -c '. script/setup.sh; install_missing "a test" "no-such-package:false"' \
    >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "without apt-get: status $status, expected 1"
grep -q "no-such-package" "$scratch/err" || fail "without apt-get: the package is not named"
grep -q "apt-get" "$scratch/err" || fail "without apt-get: the message does not say why"

# Everything present: apt-get and sudo are never called.
cat >"$scratch/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
STUB
cp "$scratch/bin/apt-get" "$scratch/bin/sudo"
chmod +x "$scratch/bin/apt-get" "$scratch/bin/sudo"
CALLS="$scratch/calls" PATH="$scratch/bin:$PATH" \
    sh -c '. script/setup.sh; install_missing "a test" "present:true" "also-present:test -d /"' \
    >"$scratch/out" 2>&1 || fail "with everything present: status $?"
[ ! -e "$scratch/calls" ] || fail "with everything present, apt-get was called: $(cat "$scratch/calls")"
[ ! -s "$scratch/out" ] || fail "with everything present, it said: $(cat "$scratch/out")"

# A missing package is installed in one call, after one line that says why.
CALLS="$scratch/calls" PATH="$scratch/bin:$PATH" \
    sh -c '. script/setup.sh; install_missing "a test" "wanted:test -e '"$scratch"'/calls"' \
    >"$scratch/out" 2>&1 || fail "installing: status $?"
grep -q "install -y -q --no-install-recommends wanted" "$scratch/calls" ||
    fail "installing: apt-get was not asked for the package"
if [ "$(wc -l <"$scratch/out")" -ne 1 ] || ! grep -q "wanted.*a test" "$scratch/out"; then
    fail "installing: expected one line naming the package and its purpose, got: $(cat "$scratch/out")"
fi

# Without the optional packages the library and both programs still build,
# and one line names what was skipped and which package adds it.
"$cmake" -S "$source_dir" -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON >"$scratch/configure" 2>&1 ||
    fail "configure without the optional packages: $(tail -5 "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "tests (libgtest-dev" ||
    fail "the skipped tests are not named: $(grep h2oprops: "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "benchmarks (libbenchmark-dev)" ||
    fail "the skipped benchmarks are not named"
grep "h2oprops: skipped" "$scratch/configure" |
    grep -q "Python module (pybind11-dev python3-dev python3-numpy)" ||
    fail "the skipped Python module is not named with its packages"
[ "$(grep -c "h2oprops: skipped" "$scratch/configure")" -eq 1 ] || fail "the skipped parts take more than one line"
"$cmake" --build "$scratch/build" -j 4 --target h2oprops h2oprops-eval >"$scratch/make" 2>&1 ||
    fail "building without the optional packages: $(tail -5 "$scratch/make")"
echo 'TSAT 0.101325' | "$scratch/build/h2oprops-eval" | grep -q '"value":99.9934' ||
    fail "h2oprops-eval built without the optional packages does not answer"
printf 'Q\n' | "$scratch/build/h2oprops" >/dev/null || fail "h2oprops built without the optional packages"

# Another python3 first on PATH (a pyenv or a virtual environment, without
# Debian's pybind11 and NumPy) does not hide the Debian interpreter from the
# Python module's configure.
if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import numpy' 2>/dev/null &&
    [ -f /usr/lib/cmake/pybind11/pybind11Config.cmake ]; then
    mkdir -p "$scratch/first"
    # A working interpreter that sees none of Debian's packages.
    printf '#!/bin/sh\nexec /usr/bin/python3 -I -S "$@"\n' >"$scratch/first/python3"
    chmod +x "$scratch/first/python3"
    cp "$scratch/first/python3" "$scratch/first/python"
    PATH="$scratch/first:$PATH" "$cmake" -S "$source_dir" -B "$scratch/python-build" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        >"$scratch/python-configure" 2>&1 ||
        fail "configure with another python3 first on PATH: $(tail -5 "$scratch/python-configure")"
    if grep "h2oprops: skipped" "$scratch/python-configure" | grep -q "Python module"; then
        fail "with another python3 first on PATH the Python module is skipped: $(grep h2oprops: "$scratch/python-configure")"
    fi
    grep -q "^_Python3_EXECUTABLE:INTERNAL=/usr/bin/python3$" "$scratch/python-build/CMakeCache.txt" ||
        fail "the Python module is not configured for /usr/bin/python3"
else
    echo "Debian's python3 with NumPy and pybind11 not installed: the interpreter check is skipped"
fi

[ "$failures" -eq 0 ] && rm -rf "$scratch"
exit "$failures"
