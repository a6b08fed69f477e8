#!/usr/bin/env bash
# Where the keyboard goes once a box of the program is closed with OK: the
# main window is active again and the control that had the focus before the
# box has it again. (After the boxes of a start-up without a replay folder:
# startup.sh, on its run.)
# Arguments: the exe, the build folder.
source "$(dirname "$0")/lib/common.bash"
e2e_init "$@"

ID_CLEAR=1008
ID_INSERT_FREE=1202
ID_NO_OVERWRITE=1201
CMD_RELOAD=2002
ID_OK=1

# Answers the box captioned $1 with OK, once it shows.
close_box() {
  check "a box \"$1\" shows" drv dialog "$1" 20
  check "OK is pressed" drv press "$1" "$ID_OK"
}

# Another program holds the file $1 open with no sharing until hold_end.
hold_start() {
  coproc HOLDER { exec timeout 300 "$WINE64" "$BUILD/holdfile.exe" "$(winpath "$1")" 2>/dev/null; }
  local said=
  read -r -t 30 said <&"${HOLDER[0]}" || true
  [ "${said%$'\r'}" = held ] || fail "holdfile could not hold $1"
}
hold_end() {
  local pid=$HOLDER_PID
  exec {HOLDER[1]}>&-
  wait "$pid" || true
}

scenario boxes
set_install_path 'C:\Game\'
folder=$(wine_replay_folder "$WINEPREFIX")
src=$SCENARIO_DIR/src
mkdir -p "$folder" "$src"
write_replay "$folder/REPLAY01.dat"
write_replay "$folder/REPLAY05.dat"
write_replay "$src/REPLAY02.dat"
app_start 120
expect_focus "main $ID_LIST_CURRENT"

echo "  -- the 未実装 notice"
check "空いている部分に挿入 is chosen" drv click "$MAIN_CAPTION" "$ID_INSERT_FREE"
check "開始 is clicked" drv click "$MAIN_CAPTION" "$ID_START"
close_box "未実装"
expect_focus "main $ID_START"
check "上書きしない is chosen again" drv click "$MAIN_CAPTION" "$ID_NO_OVERWRITE"

echo "  -- the error box of a rescan that meets a replay held open"
check "クリア is clicked (the focus goes there)" drv click "$MAIN_CAPTION" "$ID_CLEAR"
hold_start "$folder/REPLAY05.dat"
check "再読み込み is chosen" drv command "$MAIN_CAPTION" "$CMD_RELOAD"
close_box "$APP_TITLE"
expect_focus "main $ID_CLEAR"

echo "  -- the error box of a drop of a replay held open"
# The box shows inside the drop: the drag returns once it is answered.
drag_to_incoming "$folder/REPLAY05.dat" &
drag=$!
close_box "$APP_TITLE"
check "the drag has ended" wait "$drag"
expect_focus "main $ID_CLEAR"

echo "  -- the error box of the rescan after a transfer"
check "REPLAY02 is dragged onto the incoming list" drag_to_incoming "$src/REPLAY02.dat"
check "開始 is clicked" drv click "$MAIN_CAPTION" "$ID_START"
close_box "$APP_TITLE"
expect_focus "main $ID_START"
check "REPLAY02.dat is copied" cmp -s "$folder/REPLAY02.dat" "$src/REPLAY02.dat"
expect_out "the incoming list is emptied" "" drv items "$MAIN_CAPTION" "$ID_LIST_INCOMING"
hold_end

echo "  -- and the keyboard is the window's: Tab moves the focus on"
check "Tab is pressed" xdotool key Tab
expect_focus "main $ID_CLEAR"
check "終了 ends the program" drv command "$MAIN_CAPTION" "$CMD_EXIT"
check "the process is gone" app_wait_exit 10
