#!/usr/bin/env bash
# Builds everything and runs every test: the native tests, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzzing run, and the
# windows build's tests under Wine. Fails when any of them fails. Ends with
# each suite's result and wall time; leaves no server running.
#
#   LOANCALC_JOBS  build and test jobs at once (default: the processors this
#                  script may use, nproc)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

jobs=${LOANCALC_JOBS:-$(nproc)}
status=0
summary=()
mkdir -p build
started=$(date +%s)

# Every Wine test stops its own wineserver and display when its program ends,
# however it ends; this catches whatever an interrupted run left all the same.
run_marker=$(mktemp "$root/build/.test-run.XXXXXX")
stop_servers() {
  source "$root/scripts/wine-env.sh"
  local mark
  find "$root/build" -name '*.xvfb' -newer "$run_marker" -print 2>/dev/null | while read -r mark; do
    loancalc_wine_stop "${mark%.xvfb}"
  done
  rm -f "$run_marker"
}
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

seconds() {  # a duration as "1 min 05 s" or "42 s"
  local s=$1
  if ((s >= 60)); then printf '%d min %02d s' $((s / 60)) $((s % 60)); else printf '%d s' "$s"; fi
}

run_suite() {  # name preset [ctest args...]
  local name=$1 preset=$2 t0 t1 t2 result
  shift 2
  t0=$(date +%s)
  echo "=== $name: configure and build"
  if ! cmake --preset "$preset" >"build/$name-configure.log" 2>&1; then
    cat "build/$name-configure.log"
    summary+=("$(printf '%-9s configure FAILED' "$name:")"); status=1; return
  fi
  if ! cmake --build "build/$preset" -j "$jobs" >"build/$name-build.log" 2>&1; then
    grep -E -A3 'error|Error' "build/$name-build.log" | head -n 60
    t1=$(date +%s)
    summary+=("$(printf '%-9s build FAILED    (build %s)' "$name:" "$(seconds $((t1 - t0)))")"); status=1; return
  fi
  t1=$(date +%s)
  echo "=== $name: tests"
  if ctest --test-dir "build/$preset" --output-on-failure "$@"; then
    result=passed
  else
    result=FAILED; status=1
  fi
  t2=$(date +%s)
  summary+=("$(printf '%-9s %-6s  %9s  (build %s, tests %s)' "$name:" "$result" "$(seconds $((t2 - t0)))" \
    "$(seconds $((t1 - t0)))" "$(seconds $((t2 - t1)))")")
}

run_suite native native -j "$jobs"
run_suite sanitize sanitize -j "$jobs"
run_suite fuzz fuzz -R fuzz -j "$jobs"
# Each Wine test has a prefix and a display of its own: side by side.
run_suite windows windows -j "$jobs" --timeout 600

echo
printf '%s\n' "${summary[@]}"
passed=$(printf '%s\n' "${summary[@]}" | grep -c ' passed ' || true)
echo "suites: $passed passed, $((${#summary[@]} - passed)) failed, $(seconds $(($(date +%s) - started))) in all"
exit $status
