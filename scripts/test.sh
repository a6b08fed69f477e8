#!/usr/bin/env bash
# Sets everything up and runs every test: host (native, then ASan/UBSan),
# the fuzzers for a bounded time, the shipped exe's import check, and the
# Windows and end-to-end tests under wine64 + Xvfb (Wine 8, then Wine 10 in
# a Debian 13 root), and one end-to-end run of the shipped i686 exe under
# user-mode emulation (Wine 8).
# SLOTWELL_SKIP_WINE10=1 leaves the Wine 10 part out, except under CI=true.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SLOTWELL_BUILD:-$root/build}
export SLOTWELL_BUILD=$out

bash "$root/scripts/setup.sh" || exit 1

# --- Wine 10: its root is made (mostly network and disk) while the builds run
wine10=1
[ "${SLOTWELL_SKIP_WINE10:-}" = 1 ] && [ "${CI:-}" != true ] && wine10=0
if [ "$wine10" = 1 ]; then
  mkdir -p "$out"
  wine10_root_log=$out/wine10-root.out
  bash "$root/scripts/wine10-root.sh" </dev/null >"$wine10_root_log" 2>&1 &
  wine10_root_pid=$!
fi
# ---
bash "$root/scripts/build.sh" host host-asan win64 win32 || exit 1

status=0
passed=0
failed=0
log=$(mktemp)
run_ctest() {  # $1 = build folder, rest = ctest options
  local dir=$1; shift
  (cd "$dir" && ctest --output-on-failure --no-tests=error "$@") 2>&1 | tee "$log"
  tally_ctest "${PIPESTATUS[0]}"
}
# Adds up CTest's summary in $log; $1 = its exit status, $2 = the Wine it ran
# under, named with each failed test.
tally_ctest() {
  local rc=$1 under=${2:-}
  if [ -n "$under" ] && grep -q '^The following tests FAILED' "$log"; then
    sed -n '/^The following tests FAILED/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' |
      sed -E "s/^[[:space:]]+[0-9]+ - ([^ ]+).*/FAILED under $under: \\1/"
  fi
  local line; line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$line" ]; then
    local f t
    f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + t - f)); failed=$((failed + f))
  fi
  [ "$rc" -eq 0 ] || status=1
}

echo "== host tests"
run_ctest "$out/host" -j "$(nproc)"
echo "== host tests under AddressSanitizer and UBSan"
run_ctest "$out/host-asan" -j "$(nproc)"

echo "== shipped exe"
if bash "$root/scripts/check-exe.sh" "$out/win32/slotwell.exe"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

echo "== release zip, built twice"
if bash "$root/scripts/check-dist.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

# The README's picture, made again into the build folder so that its script
# keeps working; its rows are checked, its pixels never.
echo "== the README's picture"
if bash "$root/scripts/screenshot.sh" "$out/screenshots/readme.png"; then
  passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

if [ -d "$root/fuzz" ]; then
  echo "== fuzzing (bounded)"
  if bash "$root/scripts/build.sh" fuzz && bash "$root/scripts/fuzz.sh" "$out/fuzz"; then
    passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
fi

wine8=$(timeout 30 /usr/lib/wine/wine64 --version 2>/dev/null || echo "the host's Wine")
echo "== Windows and end-to-end tests under $wine8"
source "$root/scripts/wine-env.sh"
export WINE_TEMPLATE="$out/wine-template"
wine_env_start "$out/wine-tests" "$WINE_TEMPLATE" || exit 1
trap wine_env_stop EXIT
(cd "$out/win64" && ctest --output-on-failure --no-tests=error) 2>&1 | tee "$log"
tally_ctest "${PIPESTATUS[0]}" "$wine8"
echo "== the shipped exe itself, emulated (wine32 under qemu-i386)"
if bash "$root/tests/e2e-i686/run.sh" "$out/win32/slotwell.exe" "$out/win64" | tee "$log"; then
  passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
retried=$(grep '^shipped_exe: passed on the second attempt' "$log")
wine_env_stop
trap - EXIT

# --- Wine 10: the same Windows and end-to-end tests in the Debian 13 root
if [ "$wine10" = 1 ]; then
  echo "== Windows and end-to-end tests under Wine 10 (Debian 13 root, bubblewrap)"
  wine10_rc=0
  wait "$wine10_root_pid" || wine10_rc=$?
  cat "$wine10_root_log"
  if [ "$wine10_rc" -ne 0 ]; then
    echo "FAILED: no Wine 10 root (scripts/wine10-root.sh exit $wine10_rc)"
    failed=$((failed + 1)); status=1
  else
    wine10_start=$SECONDS
    bash "$root/scripts/wine10-stage.sh" 2>&1 | tee "$log"
    wine10_rc=${PIPESTATUS[0]}
    wine10_name=$(grep -m1 -oE '^under wine-[^ ]+' "$log" | sed 's/^under //')
    tally_ctest "$wine10_rc" "${wine10_name:-Wine 10}"
    [ -n "$(grep -E 'tests passed, [0-9]+ tests failed' "$log")" ] || { failed=$((failed + 1)); status=1; }
    echo "(the Wine 10 stage took $((SECONDS - wine10_start)) s)"
  fi
else
  echo "== Wine 10 left out (SLOTWELL_SKIP_WINE10=1)"
fi
# ---

rm -f "$log"
echo
echo "all: $passed passed, $failed failed"
[ -z "$retried" ] || echo "  of them: $retried"
exit $status
