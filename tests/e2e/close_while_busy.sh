#!/usr/bin/env bash
# Close from the taskbar in the middle of a transfer, while the shell asks
# whether to replace a replay: the program stays, the question is answered and
# the run completes; once idle, the same Close ends the program.
# Args: the exe, the build folder. Needs DISPLAY and WINE_TEMPLATE (test.sh).
source "$(dirname "$0")/lib/common.bash"
e2e_init "$@"

APP_CAPTION=$(basename "$EXE" .exe)  # the owner window carries the program's title
OVERWRITE_CAPTION="ファイルの上書きの確認"  # Wine's shell; its question text cannot be read
ID_OVERWRITE=1200
ID_YES=6

scenario taskbar_close_during_transfer
folder=$(wine_replay_folder "$WINEPREFIX")
mkdir -p "$folder" "$SCENARIO_DIR/src"
write_replay "$folder/REPLAY01.dat" 1024
set_install_path 'C:\Game\'
write_replay "$SCENARIO_DIR/src/REPLAY01.dat" 3072
app_start
settle
check "上書きする chosen" drv click "$MAIN_CAPTION" "$ID_OVERWRITE"
check "REPLAY01.dat is dragged onto the incoming list" drag_to_incoming "$SCENARIO_DIR/src/REPLAY01.dat"
expect_out "one incoming row" 1 drv count "$MAIN_CAPTION" "$ID_LIST_INCOMING"

check "開始 pressed" drv click "$MAIN_CAPTION" "$ID_START"
check "the shell asks before it replaces REPLAY01.dat" drv wait "$OVERWRITE_CAPTION" 30
check "Close on the taskbar button sent" drv taskbar-close "$APP_CAPTION"
# The driver's reads are answered only after the program has taken the Close.
expect_out "the question is still open after the Close" "はい(&Y)" drv dialog-item "$OVERWRITE_CAPTION" "$ID_YES"
check "はい answers it" drv press "$OVERWRITE_CAPTION" "$ID_YES"
settle
check "the program still runs after the run" kill -0 "$APP_PID"
expect_out "the incoming list is emptied" 0 drv count "$MAIN_CAPTION" "$ID_LIST_INCOMING"
expect_out "the folder is rescanned" 1 drv count "$MAIN_CAPTION" "$ID_LIST_CURRENT"
check "REPLAY01.dat is replaced" cmp -s "$folder/REPLAY01.dat" "$SCENARIO_DIR/src/REPLAY01.dat"
expect_out "the total of the replaced file" "Total 3 KByte" drv status "$MAIN_CAPTION" 0

check "idle, Close on the taskbar button sent again" drv taskbar-close "$APP_CAPTION"
check "the program ends" app_wait_exit 20
expect_eq "exit code" 0 "$APP_STATUS"
