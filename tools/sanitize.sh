#!/usr/bin/env bash
# The whole test suite under a sanitizer, in a build folder of its own:
#   tools/sanitize.sh asan [ctest arguments]   AddressSanitizer with UndefinedBehaviorSanitizer
#   tools/sanitize.sh tsan [ctest arguments]   ThreadSanitizer
# Any finding fails the run. The benchmarks are left out; everything else is built, or only
# the targets named in QEL_TARGETS (e.g. QEL_TARGETS="net_tests sockets_tests"), and then only
# their tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kind=${1:-}
shift || true
case "$kind" in
asan)
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    # Font and GL libraries keep caches for the life of the process; nothing of ours.
    export LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
tsan)
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/sanitizers/tsan.supp"
    ;;
*)
    echo "usage: tools/sanitize.sh asan|tsan [ctest arguments]" >&2
    exit 2
    ;;
esac
scripts/ensure-packages.sh packages.txt test-packages.txt
build="build/$kind"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
# shellcheck disable=SC2086
nice cmake --build "$build" -j"${QEL_JOBS:-2}" ${QEL_TARGETS:+--target $QEL_TARGETS}
export QT_QPA_PLATFORM=offscreen
# With QEL_TARGETS only the tests of those programs run (each test is labelled with its program).
labels=
[ -z "${QEL_TARGETS:-}" ] || labels="^($(echo $QEL_TARGETS | tr ' ' '|'))\$"
cd "$build" && ctest --output-on-failure -j"${QEL_JOBS:-2}" ${labels:+-L "$labels"} "$@"
