#!/usr/bin/env bash
# Runs the scenario of the shipped i686 exe (shipped_exe.sh) under user-mode
# emulation: checks that the emulation can be set up (a missing install step
# fails, it never skips) and makes the WoW64 prefix template once per build
# folder. A failed attempt gets one more only when it was the emulator's
# fault alone (emulator_fault.bash); each attempt keeps its own log of the
# program, and a pass on the second attempt says so.
# Arguments: the i686 exe, the win64 build folder (driver.exe, dragsource.exe).
# Needs DISPLAY and WINE_TEMPLATE (scripts/test.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-env.sh"
source "$here/emulator_fault.bash"
: "${WINE_TEMPLATE:?the x86_64 template prefix (set by scripts/test.sh)}"
: "${DISPLAY:?an X display (set by scripts/test.sh)}"
[ $# -eq 2 ] || { echo "usage: $0 EXE WIN64_BUILD_DIR" >&2; exit 2; }

missing=$(wine_emulation_missing)
if [ -n "$missing" ]; then
  echo "shipped_exe: FAILED: cannot emulate the i686 exe, missing: ${missing//$'\n'/, } (scripts/setup.sh installs them)"
  exit 1
fi
read -r image_base image_size < <(i686-w64-mingw32-objdump -p "$1" |
  awk '$1 == "ImageBase" { b = $2 } $1 == "SizeOfImage" { s = $2 } END { if (b && s) print b, s }')
[ -n "${image_size:-}" ] || { echo "shipped_exe: FAILED: no image base and size in the PE header of $1"; exit 1; }
started=$SECONDS
wine_wow64_template "$WINE_TEMPLATE-wow64" "$WINE_TEMPLATE" ||
  { echo "shipped_exe: FAILED: the WoW64 prefix template could not be made"; exit 1; }
echo "WoW64 prefix template ready ($((SECONDS - started)) s)"

work="$(cd "$2" && pwd)/e2e/shipped_exe"
mkdir -p "$work"
rm -f "$work"/attempt*.log "$work"/attempt*.verdict
for attempt in 1 2; do
  log="$work/attempt$attempt.log"
  verdict="$work/attempt$attempt.verdict"
  if SHIPPED_APP_LOG=$log SHIPPED_VERDICT=$verdict WINE_TEMPLATE="$WINE_TEMPLATE-wow64" \
    bash "$here/shipped_exe.sh" "$@"; then
    [ "$attempt" -eq 1 ] ||
      echo "shipped_exe: passed on the second attempt after an emulator fault (log: $work/attempt1.log)"
    exit 0
  fi
  [ "$attempt" -eq 1 ] || break
  verdict_text=$(cat "$verdict" 2>/dev/null)
  if ! reason=$(emulator_fault "$log" "$verdict_text" "$image_base" "$image_size"); then
    echo "shipped_exe: not attempted again: $reason (log: $log)"
    exit 1
  fi
  echo "shipped_exe: the emulator faulted, not the program ($reason; log: $log): one more attempt"
done
exit 1
