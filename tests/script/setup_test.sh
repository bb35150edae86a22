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
    shellcheck -x script/run script/test script/accuracy script/fuzz script/ci-checks script/fresh-machine script/setup.sh tests/script/setup_test.sh .ci/run || fail "shellcheck"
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
grep -q "install -y --no-install-recommends wanted" "$scratch/calls" ||
    fail "installing: apt-get was not asked for the package"
if [ "$(wc -l <"$scratch/out")" -ne 1 ] || ! grep -q "wanted.*a test" "$scratch/out"; then
    fail "installing: expected one line naming the package and its purpose, got: $(cat "$scratch/out")"
fi

# Several packages missing at once, through each script's own way of passing
# its requirements: apt-get gets one argument per package, after one line that
# names them all. The tools the checks look for are hidden by a PATH that
# holds only what the scripts themselves run; the stub installs nothing, so
# each script then stops with "still missing" and status 1.
mkdir -p "$scratch/bare"
# The programs themselves, not builtins (true is both); the stubs below
# replace links, never write through them.
for tool in sh dirname env mktemp grep tail rm cat nproc true; do
    for dir in /usr/bin /bin; do
        if [ -x "$dir/$tool" ]; then
            ln -s "$dir/$tool" "$scratch/bare/$tool"
            break
        fi
    done
done
# The user the scripts see: root unless a test says otherwise, so that the
# test means the same when run by an ordinary user.
user_id() {
    rm -f "$scratch/bare/id"
    # shellcheck disable=SC2016 # the stub expands its own arguments
    printf '#!/bin/sh\n[ "$1" = -u ] && echo %s || exec %s "$@"\n' "$1" "$(command -v id)" >"$scratch/bare/id"
    chmod +x "$scratch/bare/id"
}
user_id 0
cat >"$scratch/bare/apt-get" <<'STUB'
#!/bin/sh
# One line per call, each argument in brackets, so joined names show.
for argument in "$@"; do printf '[%s]' "$argument"; done >>"$CALLS"
echo >>"$CALLS"
STUB
chmod +x "$scratch/bare/apt-get"
for caller in "script/run:[cmake][g++][make]" \
    "script/test:[cmake][g++][make][pkgconf][man-db]" \
    "script/ci-checks:[cmake][g++][make][clang][libclang-rt-dev][clang-format]" \
    "script/accuracy:[cmake][g++][make]"; do
    script=${caller%%:*}
    expected=${caller#*:}
    rm -f "$scratch/calls"
    CALLS="$scratch/calls" PATH="$scratch/bare" "$source_dir/$script" </dev/null >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$script with several missing: status $status, expected 1"
    grep -qF "[install][-y][--no-install-recommends][cmake]" "$scratch/calls" ||
        fail "$script with several missing: apt-get was called as $(cat "$scratch/calls" 2>/dev/null)"
    rest=$expected
    while [ -n "$rest" ]; do
        word="${rest%%]*}]"
        rest=${rest#*]}
        grep -qF "$word" "$scratch/calls" ||
            fail "$script with several missing: $word is not one argument of $(cat "$scratch/calls" 2>/dev/null)"
    done
    [ "$(wc -l <"$scratch/out")" -eq 1 ] ||
        fail "$script with several missing: expected one line, got: $(cat "$scratch/out")"
done

# Not root: through sudo, which is asked never to prompt; a sudo that refuses
# (or wants a password no one gives) stops with one line naming the packages.
user_id 1000
cat >"$scratch/bare/sudo" <<'STUB'
#!/bin/sh
for argument in "$@"; do printf '{%s}' "$argument"; done >>"$CALLS"
echo >>"$CALLS"
[ "$1" = -n ] || exit 1
shift
exec "$@"
STUB
chmod +x "$scratch/bare/sudo"
rm -f "$scratch/calls"
CALLS="$scratch/calls" PATH="$scratch/bare" "$source_dir/script/run" </dev/null >"$scratch/out" 2>"$scratch/err"
grep -qF "[install][-y][--no-install-recommends][cmake][g++][make]" "$scratch/calls" ||
    fail "through sudo: apt-get was called as $(cat "$scratch/calls")"
if grep '^{' "$scratch/calls" | grep -v '^{-n}' >/dev/null; then
    fail "sudo was called without -n: $(cat "$scratch/calls")"
fi
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$scratch/bare/sudo"
rm -f "$scratch/calls"
CALLS="$scratch/calls" PATH="$scratch/bare" "$source_dir/script/run" </dev/null >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "sudo refusing: status $status, expected 1"
[ ! -e "$scratch/calls" ] || fail "sudo refusing: apt-get was called: $(cat "$scratch/calls")"
if [ "$(wc -l <"$scratch/err")" -ne 1 ] || ! grep -q "cmake g++ make.*sudo" "$scratch/err"; then
    fail "sudo refusing: expected one line naming the packages and sudo, got: $(cat "$scratch/err")"
fi
rm "$scratch/bare/sudo"
user_id 0
rm "$scratch/bare/apt-get"

# Lists that do not know the package yet: the first try fails quietly, the
# lists are updated and the second try installs; no E: line reaches the user.
cat >"$scratch/bare/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$CALLS"
case "$*" in
*update*) : >"$CALLS.updated" ;;
*install*)
    [ -e "$CALLS.updated" ] && exit 0
    echo "E: Unable to locate package cmake" >&2
    exit 100
    ;;
esac
STUB
chmod +x "$scratch/bare/apt-get"
rm -f "$scratch/calls" "$scratch/calls.updated"
CALLS="$scratch/calls" PATH="$scratch/bare" "$source_dir/script/run" </dev/null >"$scratch/out" 2>"$scratch/err"
if [ "$(grep -c install "$scratch/calls" 2>/dev/null)" != 2 ] || ! grep -q update "$scratch/calls"; then
    fail "old lists: expected install, update, install, got: $(cat "$scratch/calls" "$scratch/err")"
fi
if grep -q "^E:" "$scratch/out" "$scratch/err"; then
    fail "old lists: the first try's error was shown: $(cat "$scratch/out" "$scratch/err")"
fi

# Without the optional packages the library and both programs still build,
# and one line names what was skipped and which package adds it. The
# configure sees a PATH with the C and C++ compilers and make alone, so
# gfortran and Octave are missing too.
mkdir -p "$scratch/compilers"
for tool in cc c++ gcc g++ make sh as ld; do
    if command -v "$tool" >/dev/null 2>&1; then ln -s "$(command -v "$tool")" "$scratch/compilers/$tool"; fi
done
PATH="$scratch/compilers" "$cmake" -S "$source_dir" -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON >"$scratch/configure" 2>&1 ||
    fail "configure without the optional packages: $(tail -5 "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "Fortran module (gfortran)" ||
    fail "the skipped Fortran module is not named: $(grep h2oprops: "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "Octave MEX function (octave liboctave-dev)" ||
    fail "the skipped MEX function is not named: $(grep h2oprops: "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "tests (libgtest-dev" ||
    fail "the skipped tests are not named: $(grep h2oprops: "$scratch/configure")"
grep "h2oprops: skipped" "$scratch/configure" | grep -q "benchmarks (libbenchmark-dev)" ||
    fail "the skipped benchmarks are not named"
grep "h2oprops: skipped" "$scratch/configure" |
    grep -q "Python module (pybind11-dev python3-dev python3-numpy)" ||
    fail "the skipped Python module is not named with its packages"
[ "$(grep -c "h2oprops: skipped" "$scratch/configure")" -eq 1 ] || fail "the skipped parts take more than one line"
"$cmake" --build "$scratch/build" -j 4 --target h2oprops h2oprops-eval h2oprops_c >"$scratch/make" 2>&1 ||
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
