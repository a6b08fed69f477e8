#!/usr/bin/env bash
# The shipped i686 exe itself, not its x86_64 twin. The kernel here refuses
# 32-bit executables, so wine32's loader runs under qemu-i386 on a WoW64
# prefix, and native 64-bit tools play the user: the driver reads only what
# needs none of the program's memory (texts, counts, styles, a round trip
# through the message loop), the drag source drops a real OLE file list.
# Every start costs a minute or more, so there are two: on the NT family a
# drop, the "未実装" notice and "開始" under "上書きしない", Close; then as the
# older family a drop, "開始" under "上書きする" with the shell's question
# answered "はい", Close.
# Arguments: the i686 exe, the win64 build folder (driver.exe, dragsource.exe).
# Run by run.sh, which makes the WoW64 template this WINE_TEMPLATE names and
# names the program's log (SHIPPED_APP_LOG) and the file that a failure
# leaves its verdict on the program in (SHIPPED_VERDICT).
source "$(dirname "$0")/../e2e/lib/common.bash"
e2e_init "$@"

ID_OVERWRITE=1200
ID_NO_OVERWRITE=1201
ID_INSERT_FREE=1202
ID_OK=1
ID_YES=6
NOTICE_CAPTION="未実装"
OVERWRITE_CAPTION="ファイルの上書きの確認"  # Wine's shell; its question text cannot be read

APP_LOG=${SHIPPED_APP_LOG:-$E2E_WORK/app.log}
VERDICT=${SHIPPED_VERDICT:-$E2E_WORK/verdict}
mkdir -p "$(dirname "$APP_LOG")" "$(dirname "$VERDICT")"
: >"$APP_LOG"
rm -f "$VERDICT"
APP_STATUS=

# Wine's exception reports in the program's output tell the emulator's faults
# from the program's (run.sh).
app_start() {
  WINEDEBUG=-all,err+seh WINELOADERNOEXEC=1 timeout 420 qemu-i386 "$WINE32" "$EXE" </dev/null >>"$APP_LOG" 2>&1 &
  APP_PID=$!
}

# What a failure leaves of the program, for run.sh, which retries only an
# attempt whose program the emulator took away: "signal N" (its process was
# killed by one), "hung" (it runs on and its window does not answer, or its
# time limit ended it), "exit N" (it ended by itself), "answering" (a live
# program gave a wrong answer) or "not started".
program_verdict() {
  local status
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    # Any message the window has to answer itself will do.
    if drv text "$MAIN_CAPTION" >/dev/null 2>&1; then echo answering; return; fi
    status=$?
    case $status in
      1|5|124) echo hung; return ;;
      2) # No window, yet the process is there: an emulator that faulted is
         # still writing its core. Its end tells what became of it.
         local deadline=$((SECONDS + 30))
         while kill -0 "$APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
         if kill -0 "$APP_PID" 2>/dev/null; then echo "unknown (running without its window)"; return; fi ;;
      *) echo "unknown (the driver failed with $status)"; return ;;
    esac
  fi
  if [ -n "$APP_PID" ]; then
    status=0
    wait "$APP_PID" || status=$?
  elif [ -n "$APP_STATUS" ]; then
    status=$APP_STATUS
  else
    echo "not started"
    return
  fi
  case $status in
    124) echo hung ;;
    12[5-7]) echo "exit $status" ;;  # timeout's own failures
    *) if [ "$status" -gt 128 ]; then echo "signal $((status - 128))"; else echo "exit $status"; fi ;;
  esac
}
e2e_on_fail() { program_verdict >"$VERDICT"; }

# Up to $1 seconds for the window; a program that ends first fails at once.
wait_window() {
  local deadline=$((SECONDS + $1)) from=$SECONDS rc
  while [ "$SECONDS" -lt "$deadline" ]; do
    rc=0
    drv wait "$MAIN_CAPTION" 20 2>/dev/null || rc=$?
    if [ "$rc" -eq 0 ]; then
      echo "  (the window showed after $((SECONDS - from)) s)"
      return 0
    fi
    # Not shown yet: 1 while the window is made but hidden, 2 before it is made.
    [ "$rc" -eq 1 ] || [ "$rc" -eq 2 ] || { echo "  the driver failed (exit $rc)" >&2; return "$rc"; }
    kill -0 "$APP_PID" 2>/dev/null || return 1
  done
  return 1
}

rows() { drv count "$MAIN_CAPTION" "$1"; }

# The first panel: the bar's text without its alignment tabs.
status_text() {
  local text
  text=$(drv text "$MAIN_CAPTION" "$ID_STATUS_BAR") || return
  printf '%s\n' "${text##*$'\t'}"
}

start_program() {
  app_start
  check "the window \"$MAIN_CAPTION\" shows" wait_window 240
  settle
  idle_threads=$(drv threads "$MAIN_CAPTION") || fail "the program's thread count"
}

# At its end Wine aborts the threads still running, and under the emulator
# that abort faults: Close waits until the RPC worker threads that the drop
# started have ended and the program runs no more threads than at start-up.
close_program() {
  check "the program is idle again ($idle_threads threads)" drv threads "$MAIN_CAPTION" "$idle_threads" 60
  check "Close is sent to the window" drv close "$MAIN_CAPTION"
  check "the program ends" app_wait_exit 90
  expect_eq "with exit code 0" 0 "$APP_STATUS"
}

scenario emulated
set_install_path 'C:\Program Files\SEGA\PuyoF\'
folder=$(wine_replay_folder "$WINEPREFIX")
mkdir -p "$folder"
write_replay "$folder/REPLAY01.dat" 3000
write_replay "$folder/REPLAY02.dat" 4000
cp "$folder/REPLAY01.dat" "$SCENARIO_DIR/kept01"
incoming="$SCENARIO_DIR/incoming"
mkdir -p "$incoming"
write_replay "$incoming/REPLAY01.dat" 5000  # the name is taken in the folder
write_replay "$incoming/REPLAY05.dat" 2500
echo "not a replay, but the name of one" > "$incoming/REPLAY06.dat"

echo "  -- start-up on the NT family"
start_program
expect_out "it belongs to a 32-bit process" 1 drv wow64 "$MAIN_CAPTION"
expect_out "the client area is 410 x 289" "410 289" drv client "$MAIN_CAPTION"
check_not "no start-up question is open" drv dialog "$QUESTION_CAPTION" 0
expect_out "the left list holds the two replays" 2 rows "$ID_LIST_CURRENT"
# 3000 + 4000 bytes = 6.8 KByte
expect_out "the first status panel shows the total" "Total 7 KByte" status_text

echo "  -- a drop from a native drag source"
check "two replays and a non-replay are dropped on the incoming list" \
  drag_to_incoming "$incoming/REPLAY01.dat" "$incoming/REPLAY05.dat" "$incoming/REPLAY06.dat"
expect_out "the incoming list holds the two replays" 2 rows "$ID_LIST_INCOMING"

echo "  -- \"開始\" under \"空いている部分に挿入\""
check "\"空いている部分に挿入\" is chosen" drv click "$MAIN_CAPTION" "$ID_INSERT_FREE"
check "\"開始\" is pressed" drv click "$MAIN_CAPTION" "$ID_START"
expect_out "a box \"$NOTICE_CAPTION\" says the choice is not available" \
  "空いている部分に挿入はまだ使用できません。" drv dialog "$NOTICE_CAPTION" 60
expect_out "it shows an icon" icon drv dialog-icon "$NOTICE_CAPTION"
check "OK answers it" drv press "$NOTICE_CAPTION" "$ID_OK"
settle
expect_out "the incoming list keeps its rows" 2 rows "$ID_LIST_INCOMING"
check_not "nothing is copied" test -e "$folder/REPLAY05.dat"

echo "  -- \"開始\" under \"上書きしない\""
check "\"上書きしない\" is chosen again" drv click "$MAIN_CAPTION" "$ID_NO_OVERWRITE"
expect_out "its button reads \"上書きしない\"" "上書きしない" drv text "$MAIN_CAPTION" "$ID_NO_OVERWRITE"
expect_out "and is checked" 1 drv checked "$MAIN_CAPTION" "$ID_NO_OVERWRITE"
check "\"開始\" is pressed" drv click "$MAIN_CAPTION" "$ID_START"
settle
expect_out "the incoming list is emptied" 0 rows "$ID_LIST_INCOMING"
expect_out "the left list shows 3 rows" 3 rows "$ID_LIST_CURRENT"
check "the new REPLAY05.dat is copied byte for byte" cmp -s "$incoming/REPLAY05.dat" "$folder/REPLAY05.dat"
check "the existing REPLAY01.dat is left untouched" cmp -s "$SCENARIO_DIR/kept01" "$folder/REPLAY01.dat"
check_not "the non-replay is not copied" test -e "$folder/REPLAY06.dat"
# 3000 + 4000 + 2500 bytes = 9.3 KByte
expect_out "the first status panel shows the new total" "Total 9 KByte" status_text

rect=$(drv rect "$MAIN_CAPTION") || fail "the window's rectangle"
read -r x y w h <<<"$rect"
shot="$BUILD/screenshots/i686_emulated.png"
mkdir -p "$(dirname "$shot")"
check "a screenshot of the 32-bit window (${w}x${h} at $x,$y)" \
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "  screenshot: $shot"
close_program

# The older family scans the recorded installation path; the application-
# data folder, which now holds three replays, plays no part.
echo "  -- a second start as the older family"
set_windows_version win98
older="$WINEPREFIX/drive_c/Games/PuyoF"
mkdir -p "$older"
write_replay "$older/REPLAY03.dat" 1536
echo "not a replay, but the name of one" > "$older/REPLAY04.dat"
write_replay "$incoming/REPLAY03.dat" 3000
set_install_path 'C:\Games\PuyoF\'
start_program
expect_out "the left list holds the recorded folder's one replay" 1 rows "$ID_LIST_CURRENT"
# 1536 bytes = 1.5 KByte, rounded up
expect_out "the first status panel shows its total" "Total 2 KByte" status_text

echo "  -- \"開始\" under \"上書きする\" onto an existing name"
check "a replay of a name the folder holds is dropped" drag_to_incoming "$incoming/REPLAY03.dat"
expect_out "it is listed" 1 rows "$ID_LIST_INCOMING"
check "\"上書きする\" is chosen" drv click "$MAIN_CAPTION" "$ID_OVERWRITE"
check "\"開始\" is pressed" drv click "$MAIN_CAPTION" "$ID_START"
expect_out "the shell asks before it replaces REPLAY03.dat" "はい(&Y)" \
  drv dialog-item "$OVERWRITE_CAPTION" "$ID_YES" 60
check "はい answers it" drv press "$OVERWRITE_CAPTION" "$ID_YES"
settle
expect_out "the incoming list is emptied" 0 rows "$ID_LIST_INCOMING"
check "REPLAY03.dat now holds the dropped file's bytes" cmp -s "$incoming/REPLAY03.dat" "$older/REPLAY03.dat"
expect_out "the left list still shows one replay" 1 rows "$ID_LIST_CURRENT"
# 3000 bytes = 2.9 KByte, rounded up
expect_out "the first status panel shows the new total" "Total 3 KByte" status_text
close_program
