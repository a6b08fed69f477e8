# Sourced by the end-to-end scripts (tests/e2e/*.sh, arguments: the exe, the
# build folder). Each scenario runs in a Wine prefix of its own, copied from
# WINE_TEMPLATE, on the DISPLAY the caller set up; the driver (driver.exe of
# the same build) plays the user from outside the program's process.
#   e2e_init "$@"            once, at the top of a script
#   scenario NAME            a new prefix + its server (the last one stopped)
#   app_start [SECONDS] / app_wait_exit SECONDS / app_kill
#   drv ARGS...              the driver, its output in UTF-8 and its exit
#                            status kept: 0 an answer, 1 its definite "no"
#                            (none), 2 the program's main window is not
#                            there, 3 and up a failure (see the driver's usage)
#   settle [SECONDS]         until the program has done what it was told and
#                            idles (the driver's settle); a failure ends the script
#   check DESC CMD...        runs CMD; anything but exit 0 ends the script
#   check_not DESC CMD...    the same for a CMD whose answer must be "no": only
#                            exit 1 passes; a failing tool, or a program
#                            whose window is not there (2), never does
#   check_no_window DESC CMD...  the same for a driver command that must find
#                            the program's main window missing: only exit 2
#   expect_eq DESC EXPECTED ACTUAL
#   expect_out DESC EXPECTED CMD...            CMD exits 0 and prints EXPECTED
#   wait_for DESC SECONDS CMD...               CMD re-run while it answers "no"
#   expect_eventually DESC EXPECTED SECONDS CMD...  CMD's output re-read until
#                            it is EXPECTED; CMD must answer (exit 0) each time.
#                            Both only for what the driver cannot settle on.
#   screenshot NAME          the window, as build/screenshots/NAME.png
#   e2e_on_fail              if a script defines it, run first by every failure
#   expect_focus "main ID"   the main window is active and control ID has the
#                            keyboard, once the program has settled
#   set_install_path TEXT, set_windows_version VERSION, new_replay_folder DIR
#   APP_TITLE                the error box's caption
set -euo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# shellcheck source=../../../scripts/wine-env.sh
source "$E2E_ROOT/scripts/wine-env.sh"

MAIN_CAPTION="ru^2 zazod Slotwell"
QUESTION_CAPTION="エラー"
BROWSER_CAPTION="フォルダーの参照"  # Wine's own title of the folder browser
CMD_EXIT=2004
ID_LIST_CURRENT=1001
ID_LIST_INCOMING=1002
ID_START=1007
ID_STATUS_BAR=1009

e2e_init() {
  [ $# -ge 2 ] || { echo "usage: $0 EXE BUILD_DIR" >&2; exit 2; }
  EXE=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  BUILD=$(cd "$2" && pwd)
  DRIVER="$BUILD/driver.exe"
  # The exe's name, all but its first letter in lower case.
  APP_TITLE=$(basename "$EXE" .exe)
  local rest=${APP_TITLE:1}
  APP_TITLE=${APP_TITLE:0:1}${rest,,}
  E2E_NAME=$(basename "$0" .sh)
  # Each Wine's run of the scenarios keeps its own folders (a failed one's
  # prefix stays there).
  E2E_WORK="${SLOTWELL_E2E_WORK:-$BUILD/e2e}/$E2E_NAME"
  : "${WINE_TEMPLATE:?the template prefix (set by scripts/test.sh)}"
  : "${DISPLAY:?an X display (set by scripts/test.sh)}"
  export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 HOME="$WINE_TEMPLATE.home"
  # The users' zone (no daylight saving): file dates are set here in UTC and
  # read back by the program in local time, nine hours on.
  export TZ=Asia/Tokyo
  APP_PID=
  SCENARIO_DIR=
  E2E_START=$SECONDS
  trap e2e_cleanup EXIT
  # The suite runs under two Wines: every line that matters names this one.
  WINE_VERSION=$(timeout 30 "$WINE64" --version 2>/dev/null) || WINE_VERSION="an unknown Wine (wine64 --version failed)"
  echo "$E2E_NAME: under $WINE_VERSION"
}

e2e_cleanup() {
  local rc=$?
  app_kill
  scenario_end
  if [ "$rc" -eq 0 ]; then
    [ -z "$SCENARIO_DIR" ] || rm -rf "$SCENARIO_DIR"
    echo "$E2E_NAME: all checks passed under $WINE_VERSION ($((SECONDS - E2E_START)) s)"
  else
    echo "$E2E_NAME: FAILED under $WINE_VERSION (prefix kept in ${SCENARIO_DIR:-$E2E_WORK})"
  fi
  exit "$rc"
}

# Ends the current scenario: its server, and its prefix unless a check failed.
scenario_end() {
  [ -n "$SCENARIO_DIR" ] || return 0
  app_kill
  wine_server_stop
  return 0
}

scenario() {  # $1 = name
  if [ -n "$SCENARIO_DIR" ]; then
    scenario_end
    rm -rf "$SCENARIO_DIR"
  fi
  SCENARIO_DIR="$E2E_WORK/$1"
  echo "== $E2E_NAME: $1"
  wine_prefix_new "$SCENARIO_DIR/prefix" || fail "a prefix for $1"
  export WINEPREFIX="$SCENARIO_DIR/prefix"
  # No pipe of the caller's stays open in the server (a killed script would
  # otherwise leave CTest waiting for it).
  wine_server_start </dev/null >/dev/null 2>&1 || fail "the Wine server of $1 did not start"
}

# The program, in the background; a hang ends with the timeout (60 s).
app_start() {
  timeout "${1:-60}" "$WINE64" "$EXE" </dev/null >/dev/null 2>&1 &
  APP_PID=$!
}

# Waits up to $1 seconds for the program to end; false if it still runs.
# Its exit code is then in APP_STATUS.
app_wait_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=
}

app_kill() {
  [ -n "${APP_PID:-}" ] || return 0
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# The driver's own time limit for the commands that take one, and 30 s for
# the rest; the script's limit lies above it.
drv_limit() {
  local seconds=
  case $1 in
    wait|gone|dialog|dialog-icon|settle) seconds=${3:-} ;;
    command-end|dialog-item|threads) seconds=${4:-} ;;
    press-end) seconds=${5:-} ;;
  esac
  seconds=${seconds%%.*}
  if [[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -gt 10 ]; then echo $((seconds + 20)); else echo 30; fi
}

# The driver's commands that only read what the program shows.
drv_is_question() {
  case $1 in
    windows|workarea|wait|gone|rect|control-rect|client|settle|focus|items|status|enabled|checked|child|text|count|\
    threads|wow64|dialog|dialog-icon|dialog-item) return 0 ;;
  esac
  return 1
}

# The driver; its CP932 output as UTF-8. CRs pass through as the window's
# text holds them (the driver writes in binary mode). Its exit status is
# kept; a 1 is its definite "no" only with its "not found" line and a 2 its
# "no window" only with that line (Wine itself fails with 1 or 2 too, and
# that counts as a failure, 8), and the time limit gives timeout's 124.
drv() {
  local out rc=0 err
  err=$(mktemp)
  out=$(timeout "$(drv_limit "$@")" "$WINE64" "$DRIVER" "$@" 2>"$err") || rc=$?
  # Now and then Wine fails to run a process at all (exit 1, not a word of
  # the driver's; seen once in a few hundred runs). A question that changes
  # nothing is asked once more then; a command that acts is not.
  if { [ "$rc" -eq 1 ] || [ "$rc" -eq 2 ]; } && [ -z "$out" ] && [ ! -s "$err" ] && drv_is_question "$1"; then
    echo "drv: Wine ran no driver for \"$1\" (exit $rc, nothing said): asked once more" >&2
    rc=0
    out=$(timeout "$(drv_limit "$@")" "$WINE64" "$DRIVER" "$@" 2>"$err") || rc=$?
  fi
  iconv -f CP932 -t UTF-8 <"$err" >&2
  if { [ "$rc" -eq 1 ] && ! grep -q '^driver: not found' "$err"; } ||
     { [ "$rc" -eq 2 ] && ! grep -q '^driver: no window' "$err"; }; then
    echo "drv: exit $rc without the driver's answer: counted as a failure" >&2
    rc=8
  fi
  rm -f "$err"
  printf '%s' "$out" | iconv -f CP932 -t UTF-8
  [ -z "$out" ] || echo
  return "$rc"
}

fail() {
  echo "  FAIL under ${WINE_VERSION:-Wine}: $*" >&2
  # A script may note what the failure left behind (e2e-i686/shipped_exe.sh).
  if declare -F e2e_on_fail >/dev/null; then e2e_on_fail || echo "  (e2e_on_fail failed too)" >&2; fi
  local shot="$BUILD/screenshots/${E2E_NAME}_failed_${WINE_VERSION%% *}.png"
  mkdir -p "$(dirname "$shot")"
  import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "  the screen at the failure: $shot" >&2
  exit 1
}

check() {  # $1 = what is checked, rest = the command
  local what=$1; shift
  echo "  check: $what"
  "$@" || fail "$what"
}

check_not() {  # $1 = what is checked, rest = a command that must answer "no"
  local what=$1 rc=0 err; shift
  echo "  check: $what"
  err=$(mktemp)
  "$@" 2>"$err" || rc=$?
  [ "$rc" -eq 1 ] || cat "$err" >&2
  rm -f "$err"
  [ "$rc" -eq 1 ] || fail "$what (exit $rc: only 1, a definite no, passes)"
}

check_no_window() {  # $1 = what is checked, rest = a driver command
  local what=$1 rc=0; shift
  echo "  check: $what"
  "$@" 2>/dev/null || rc=$?
  [ "$rc" -eq 2 ] || fail "$what (exit $rc: only 2, the program's window missing, passes)"
}

expect_eq() {  # $1 = what, $2 = expected, $3 = actual
  echo "  check: $1"
  if [ "$2" != "$3" ]; then
    echo "    expected: $(printf '%q' "$2")" >&2
    echo "    actual:   $(printf '%q' "$3")" >&2
    fail "$1"
  fi
}

expect_out() {  # $1 = what, $2 = expected output, rest = the command
  local what=$1 expected=$2 actual rc=0; shift 2
  actual=$("$@") || rc=$?
  [ "$rc" -eq 0 ] || { echo "  check: $what"; fail "$what (exit $rc from: $*)"; }
  expect_eq "$what" "$expected" "$actual"
}

settle() {  # $1 = seconds (default 30)
  check "the program has settled" drv settle "$MAIN_CAPTION" "${1:-30}"
}

# Read from outside as the program's UI thread reports it (`drv focus`: the
# active window, then the focus window's control id).
expect_focus() {  # $1 = where, e.g. "main 1007"
  settle
  expect_out "the main window is active and the focus is where it was ($1)" "$1" drv focus "$MAIN_CAPTION"
}

wait_for() {  # $1 = what, $2 = seconds, rest = the command
  local what=$1 deadline=$((SECONDS + $2)) rc; shift 2
  echo "  check: $what"
  for (( ; ; )); do
    rc=0; "$@" >/dev/null || rc=$?
    [ "$rc" -ne 0 ] || return 0
    [ "$rc" -eq 1 ] || fail "$what (exit $rc)"
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.1
  done
}

expect_eventually() {  # $1 = what, $2 = expected, $3 = seconds, rest = the command
  local what=$1 expected=$2 deadline=$((SECONDS + $3)) actual rc; shift 3
  echo "  check: $what"
  for (( ; ; )); do
    rc=0; actual=$("$@") || rc=$?
    [ "$rc" -eq 0 ] || fail "$what (exit $rc from: $*)"
    [ "$actual" != "$expected" ] || return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "    expected: $(printf '%q' "$expected")" >&2
      echo "    actual:   $(printf '%q' "$actual")" >&2
      fail "$what"
    fi
    sleep 0.1
  done
}

screenshot() {  # $1 = name
  local shot="$BUILD/screenshots/$1.png" rect x y w h
  mkdir -p "$(dirname "$shot")"
  rect=$(drv rect "$MAIN_CAPTION") || fail "the window's rectangle for a screenshot"
  read -r x y w h <<<"$rect"
  check "a screenshot of the window (${w}x${h} at $x,$y)" \
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
  echo "  screenshot: $shot"
}

wine_reg_add() {  # arguments of `reg add`
  timeout 60 "$WINE64" reg add "$@" /f </dev/null >/dev/null 2>&1 || fail "reg add $1"
}

set_install_path() {  # $1 = the recorded installation path
  wine_reg_add 'HKCU\Software\Sega\PuyoF' /v 'Install Path' /t REG_SZ /d "$1"
}

# Wine's per-exe version: win98 makes the program see the older family.
set_windows_version() {  # $1 = e.g. win98
  wine_reg_add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$EXE")" /v Version /d "$1"
}

# A folder holding REPLAY01/02/07 (replays) and REPLAY09 (no replay).
new_replay_folder() {  # $1 = folder
  mkdir -p "$1"
  local n
  for n in 01 02 07; do write_replay "$1/REPLAY$n.dat" $((1000 + 10#$n * 100)); done
  echo "not a replay, but the name of one" > "$1/REPLAY09.dat"
}

# A Unix path as the shell hands it over (through Z:).
winpath() { local p="Z:$1"; echo "${p//\//\\}"; }

# Drags the files (Unix paths) from another program onto the incoming list
# and drops them there. The drag source returns once the program's drop
# handler has returned: the rows are in the list by then.
drag_to_incoming() {
  local paths=() f
  for f in "$@"; do paths+=("$(winpath "$f")"); done
  timeout 60 "$WINE64" "$BUILD/dragsource.exe" "$MAIN_CAPTION" 296 128 "${paths[@]}" </dev/null >/dev/null 2>&1
}

# The slots listed in the left list, sorted (the platform's order is not).
listed_slots() {
  drv items "$MAIN_CAPTION" "$ID_LIST_CURRENT" | cut -f1 | sort | paste -sd' '
}
