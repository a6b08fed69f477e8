#!/usr/bin/env bash
# What only a real start of the program shows: the error box before the
# window, the end without a window and its exit code, the family that Wine's
# per-exe version gives the program, and the folder browser driven from
# another process. Which question comes when, and what each says, the host
# and Windows tests prove; here the questions are only answered.
# Arguments: the exe, the build folder.
source "$(dirname "$0")/lib/common.bash"
e2e_init "$@"

ID_OK=1
ID_CANCEL=2

quit_program() {
  check "\"終了(&E)\" ends the program" drv command "$MAIN_CAPTION" "$CMD_EXIT"
  check "the process is gone" app_wait_exit 10
  expect_eq "with exit code 0" 0 "$APP_STATUS"
}

# A start-up question shows, with no window shown yet.
expect_question() {
  check "a start-up question is asked" drv dialog "$QUESTION_CAPTION" 20
  check_not "no window before the answer" drv wait "$MAIN_CAPTION" 0
}

scenario start-up
# The application-data folder holds replays all along: the NT family would
# list them without a question.
new_replay_folder "$(wine_replay_folder "$WINEPREFIX")"

echo "  -- an installation record that is a number: the error comes before the window"
# The window then opens without a replay folder; where the keyboard is after
# each box, and the notice that "開始" gives without a folder.
wine_reg_add 'HKCU\Software\Sega\PuyoF' /v 'Install Path' /t REG_DWORD /d 1
src=$SCENARIO_DIR/src
mkdir -p "$src"
write_replay "$src/REPLAY02.dat"
app_start 120
expect_out "the error is reported in the program's error box" \
  "'Install Path' のデータ型が不正です." drv dialog "$APP_TITLE" 20
check_not "no window before the error box is closed" drv wait "$MAIN_CAPTION" 0
check_not "no start-up question either" drv dialog "$QUESTION_CAPTION" 0
check "OK closes it" drv press "$APP_TITLE" $ID_OK
expect_focus "main $ID_LIST_CURRENT"
expect_out "the window opens with an empty list" 0 drv count "$MAIN_CAPTION" "$ID_LIST_CURRENT"
expect_out "and no total" "" drv status "$MAIN_CAPTION" 0
check "REPLAY02 is dragged onto the incoming list" drag_to_incoming "$src/REPLAY02.dat"
check "開始 is clicked" drv click "$MAIN_CAPTION" "$ID_START"
check "the no-folder notice shows" drv dialog "$QUESTION_CAPTION" 20
check "OK is pressed" drv press "$QUESTION_CAPTION" $ID_OK
expect_focus "main $ID_START"
quit_program
# With the program gone the driver says so, where it would answer "none".
check_no_window "no window: the driver's wait" drv wait "$MAIN_CAPTION" 0
check_no_window "no window: the driver's dialog" drv dialog "$QUESTION_CAPTION" 0

echo "  -- the older family (Wine's version for this exe): the recorded folder is missing"
set_windows_version win98
set_install_path 'C:\Games\PuyoF\'
app_start
expect_question
check "Cancel ends the program and no window shows" \
  drv press-end "$QUESTION_CAPTION" $ID_CANCEL "$MAIN_CAPTION" 15
check "the process is gone" app_wait_exit 10
expect_eq "with exit code 0" 0 "$APP_STATUS"

echo "  -- again: OK, and a folder chosen in the browser from outside"
# A name ending in "ソ" (83 5C): its trail byte is no separator.
chosen_win='C:\リプレイソ'
new_replay_folder "$WINEPREFIX/drive_c/リプレイソ"
rm "$WINEPREFIX/drive_c/リプレイソ/REPLAY02.dat"
app_start
expect_question
check "OK is pressed" drv press "$QUESTION_CAPTION" $ID_OK
check "$chosen_win is selected in the browser" drv browse-select "$BROWSER_CAPTION" "$chosen_win"
check "OK is pressed" drv press "$BROWSER_CAPTION" $ID_OK
settle
expect_out "it lists the replays of the chosen folder" "01 07" listed_slots
quit_program
