#!/usr/bin/env bash
# Builds everything and runs every test: the native tests, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzzing run, and the
# windows build's tests under Wine. Fails when any of them fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

jobs=$(nproc)
status=0
summary=()

run_suite() {  # name preset [ctest args...]
  local name=$1 preset=$2
  shift 2
  echo "=== $name: configure and build"
  if ! cmake --preset "$preset" >"build/$name-configure.log" 2>&1; then
    cat "build/$name-configure.log"
    summary+=("$name: configure FAILED"); status=1; return
  fi
  if ! cmake --build "build/$preset" -j "$jobs" >"build/$name-build.log" 2>&1; then
    grep -E -A3 'error|Error' "build/$name-build.log" | head -n 60
    summary+=("$name: build FAILED"); status=1; return
  fi
  echo "=== $name: tests"
  if ctest --test-dir "build/$preset" --output-on-failure "$@"; then
    summary+=("$name: passed")
  else
    summary+=("$name: FAILED"); status=1
  fi
}

mkdir -p build
run_suite native native -j "$jobs"
run_suite sanitize sanitize -j "$jobs"
run_suite fuzz fuzz -R fuzz -j "$jobs"
# Tests under Wine share one prefix and its registry: one at a time.
run_suite windows windows -j 1 --timeout 600

echo
printf '%s\n' "${summary[@]}"
passed=$(printf '%s\n' "${summary[@]}" | grep -c ': passed$' || true)
echo "suites: $passed passed, $((${#summary[@]} - passed)) failed"
exit $status
