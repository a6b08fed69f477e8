#!/usr/bin/env bash
# The whole job as a user does it: replay files dragged from another program
# onto the incoming list, "開始", and the replays stand in the replay folder;
# then one file moved; then "終了" with a file still listed.
# Arguments: the exe, the build folder.
source "$(dirname "$0")/lib/common.bash"
e2e_init "$@"

ID_MOVE=1101

incoming_names() { drv items "$MAIN_CAPTION" "$ID_LIST_INCOMING" | cut -f2 | paste -sd' '; }
incoming_rows() { drv items "$MAIN_CAPTION" "$ID_LIST_INCOMING"; }

scenario copy-then-move
set_install_path 'C:\Game\'
folder=$(wine_replay_folder "$WINEPREFIX")
src=$SCENARIO_DIR/src
src2=$SCENARIO_DIR/src2
mkdir -p "$folder" "$src" "$src2"
write_replay "$folder/REPLAY01.dat" 2048
cp "$folder/REPLAY01.dat" "$SCENARIO_DIR/kept01"
write_replay "$src/REPLAY01.dat" 4096   # same name, other bytes: must not overwrite
write_replay "$src/REPLAY12.dat" 3072
write_replay "$src/REPLAY03.dat" 1024
write_replay "$src2/REPLAY44.dat" 5120
cp "$src2/REPLAY44.dat" "$SCENARIO_DIR/kept44"
touch -d '2026-11-20 00:41:07 UTC' "$src/REPLAY12.dat"  # 09:41:07 in Japan

app_start 120
settle
expect_out "the left list holds slot 01 only" "01" listed_slots
expect_out "the total counts it" "Total 2 KByte" drv status "$MAIN_CAPTION" 0

check "three replays are dragged onto the incoming list" \
  drag_to_incoming "$src/REPLAY12.dat" "$src/REPLAY01.dat" "$src/REPLAY03.dat"
expect_out "they are listed in path order" "REPLAY01.dat REPLAY03.dat REPLAY12.dat" incoming_names
rows=$(incoming_rows) || fail "the incoming rows"
expect_eq "the No column is empty" "" "$(cut -f1 <<<"$rows" | tr -d '\n')"
# Odd seconds count as the even second below.
expect_eq "REPLAY12's date" "2026/11/20 9:41:06" "$(grep $'\tREPLAY12.dat\t' <<<"$rows" | cut -f3)"

echo "  -- 開始 with 上書きしない (as stored)"
check "開始 is clicked" drv click "$MAIN_CAPTION" "$ID_START"
settle
expect_out "the incoming list is emptied" "" incoming_rows
expect_out "the left list shows the two new replays" "01 03 12" listed_slots
check "the existing REPLAY01.dat is kept" cmp -s "$folder/REPLAY01.dat" "$SCENARIO_DIR/kept01"
check "REPLAY12.dat is copied" cmp -s "$folder/REPLAY12.dat" "$src/REPLAY12.dat"
check "REPLAY03.dat is copied" cmp -s "$folder/REPLAY03.dat" "$src/REPLAY03.dat"
check "a copy keeps its source" test -f "$src/REPLAY12.dat"
expect_out "the total counts the new ones" "Total 6 KByte" drv status "$MAIN_CAPTION" 0
screenshot after_transfer

echo "  -- データを移動する with one file"
check "データを移動する is clicked" drv click "$MAIN_CAPTION" "$ID_MOVE"
expect_out "データを移動する is chosen" 1 drv checked "$MAIN_CAPTION" "$ID_MOVE"
check "REPLAY44 is dragged onto the incoming list" drag_to_incoming "$src2/REPLAY44.dat"
expect_out "it is listed" "REPLAY44.dat" incoming_names
check "開始 is clicked" drv click "$MAIN_CAPTION" "$ID_START"
settle
expect_out "the left list shows it" "01 03 12 44" listed_slots
check "the moved file has left its source folder" test ! -e "$src2/REPLAY44.dat"
check "the moved file is unchanged" cmp -s "$folder/REPLAY44.dat" "$SCENARIO_DIR/kept44"

echo "  -- 終了 with rows still in the incoming list"
check "REPLAY12 is dragged onto the incoming list once more" drag_to_incoming "$src/REPLAY12.dat"
expect_out "it is listed" "REPLAY12.dat" incoming_names
check "\"終了(&E)\" ends the program and no question shows" \
  drv command-end "$MAIN_CAPTION" "$CMD_EXIT" 20
check "the process is gone" app_wait_exit 10
expect_eq "with exit code 0" 0 "$APP_STATUS"
