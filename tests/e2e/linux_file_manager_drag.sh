#!/usr/bin/env bash
# Replays dragged from a native X11 program, the way a Linux desktop's file
# manager drags them: a GTK window offering file:// URIs (copy or move
# allowed), real pointer input, and Wine's bridge from the X11 drag protocol
# to the program's drop target. The rows are those of any drop; the source
# is told "copy", never "move", also when it proposes a move (Shift held): a
# file manager told "move" deletes the originals, and the program only lists
# them. A drop onto the left list or outside the program changes nothing and
# the source is told it failed.
# Arguments: the exe, the build folder.
source "$(dirname "$0")/lib/common.bash"
e2e_init "$@"

GTK_SOURCE="$E2E_ROOT/tests/tools/gtk_dragsource.py"
SOURCE_PID=
SOURCE_OUT=
SOURCE_RUNS=0

incoming_rows() { drv items "$MAIN_CAPTION" "$ID_LIST_INCOMING" | cut -f1-3; }
centre_of() {  # the screen point in the middle of control $1
  local x y w h
  read -r x y w h < <(drv control-rect "$MAIN_CAPTION" "$1") || return 1
  [ -n "$h" ] || return 1
  echo "$((x + w / 2)) $((y + h / 2))"
}

source_stop() {
  [ -n "$SOURCE_PID" ] || return 0
  kill "$SOURCE_PID" 2>/dev/null || true
  wait "$SOURCE_PID" 2>/dev/null || true
  SOURCE_PID=
}
e2e_on_fail() {
  [ -z "$SOURCE_OUT" ] || { echo "  the drag source said:" >&2; sed 's/^/    /' "$SOURCE_OUT" "$SOURCE_OUT.err" >&2; }
  source_stop
}

# Up to 30 s for the running source to print a line starting with word $1
# ($2 = what is checked, $3 = what it waits for, for the failure).
source_says() {
  local deadline=$((SECONDS + 30))
  echo "  check: $2"
  until grep -qs "^$1 " "$SOURCE_OUT"; do
    kill -0 "$SOURCE_PID" 2>/dev/null || fail "the drag source ended before $3"
    [ "$SECONDS" -lt "$deadline" ] || fail "$2 (not in 30 s)"
    sleep 0.1
  done
}

# A new drag source offering the files (Unix paths), at the screen's top
# left corner, beside the program's window; SOURCE_X/Y: a point inside it.
source_start() {
  SOURCE_RUNS=$((SOURCE_RUNS + 1))
  SOURCE_OUT=$SCENARIO_DIR/source$SOURCE_RUNS.out
  # Debian's own Python (not one earlier in PATH): the GTK bindings are its.
  NO_AT_BRIDGE=1 GDK_BACKEND=x11 timeout 90 /usr/bin/python3 "$GTK_SOURCE" 4 4 "$@" \
    </dev/null >"$SOURCE_OUT" 2>"$SOURCE_OUT.err" &
  SOURCE_PID=$!
  local x y w h
  source_says ready "the drag source's window is up" "its window was up"
  read -r _ x y w h < <(grep '^ready ' "$SOURCE_OUT") || fail "the drag source's ready line"
  SOURCE_X=$((x + w / 2)) SOURCE_Y=$((y + h / 2))
  local left _rest
  read -r left _rest < <(drv rect "$MAIN_CAPTION") || fail "the window's rectangle"
  check "the drag source lies beside the program's window (its right edge $((x + w)) < $left)" \
    test $((x + w)) -lt "$left"
}

# Presses the button on the source, moves in steps to X Y, lingers there so
# the target can answer, releases, and waits for the source's verdict. With
# a key (shift), it is held all along: a file manager then proposes a move.
drag_to() {  # $1 = x, $2 = y, [$3 = key]
  local steps=() i down=() up=()
  [ -z "${3:-}" ] || { down=(keydown "$3"); up=(keyup "$3"); }
  for i in 1 2 3 4 5 6 7 8 9 10; do
    steps+=(mousemove $((SOURCE_X + ($1 - SOURCE_X) * i / 10)) $((SOURCE_Y + ($2 - SOURCE_Y) * i / 10)) sleep 0.05)
  done
  check "a drag to $1,$2 with the pointer${3:+ and $3 held}" timeout 30 xdotool mousemove "$SOURCE_X" "$SOURCE_Y" \
    sleep 0.1 "${down[@]}" mousedown 1 sleep 0.1 mousemove $((SOURCE_X + 4)) $((SOURCE_Y + 4)) sleep 0.05 \
    mousemove $((SOURCE_X + 12)) $((SOURCE_Y + 12)) sleep 0.05 "${steps[@]}" \
    mousemove $(($1 + 2)) $(($2 + 1)) sleep 0.2 mousemove "$1" "$2" sleep 0.3 mouseup 1 "${up[@]}"
  source_says end "the drag source hears the drag's end" "the drag's end"
  wait "$SOURCE_PID" || fail "the drag source ended with exit $?"
  SOURCE_PID=
}

# What the source was told at the end, and whether it was told to delete.
told() { grep -E '^(end|delete)( |$)' "$SOURCE_OUT" | paste -sd' '; }
proposed() { grep '^suggested ' "$SOURCE_OUT" | cut -d' ' -f2; }

scenario file-manager-drag
set_install_path 'C:\Game\'
folder=$(wine_replay_folder "$WINEPREFIX")
mkdir -p "$folder"
write_replay "$folder/REPLAY01.dat" 2048
# A file manager's folder: a Japanese name with a space, percent-encoded in
# the URIs.
src="$SCENARIO_DIR/ダウンロード 済み"
rm -rf "$src" "$SCENARIO_DIR/kept"  # what a failed run left
mkdir -p "$src"
write_replay "$src/REPLAY12.dat" 3072
write_replay "$src/REPLAY03.dat" 1024
write_replay "$src/REPLAY20.dat" 1500
write_replay "$src/REPLAY30.dat" 900
echo "not a replay, but the name of one" > "$src/REPLAY09.dat"
touch -d '2026-11-20 00:41:07 UTC' "$src/REPLAY12.dat"  # 09:41:06 in Japan (odd seconds round down)
touch -d '2026-02-03 15:00:00 UTC' "$src/REPLAY03.dat"  # local midnight: the date alone
touch -d '2025-06-30 23:59:58 UTC' "$src/REPLAY20.dat"
touch -d '2026-12-24 03:00:00 UTC' "$src/REPLAY30.dat"
cp -a "$src" "$SCENARIO_DIR/kept"

app_start 120
settle
expect_out "the left list holds slot 01 only" "01" listed_slots

# A drop as a file manager makes it by default (copy proposed), then one with
# Shift held (move proposed): either way the program lists the replays and
# answers copy, so the source keeps its originals. Each case: the key held,
# the action proposed, the files dragged, the rows it adds (";" between rows,
# "," between columns).
cases=(
  "|copy|REPLAY12.dat REPLAY20.dat REPLAY09.dat REPLAY03.dat|,REPLAY03.dat,2026/2/4;,REPLAY12.dat,2026/11/20 9:41:06;,REPLAY20.dat,2025/7/1 8:59:58"
  "shift|move|REPLAY30.dat|,REPLAY30.dat,2026/12/24 12:00:00"
)
rows=
for case in "${cases[@]}"; do
  IFS='|' read -r key wanted files added <<<"$case"
  echo "  -- onto the incoming list, ${key:-no key} held"
  read -ra names <<<"$files"
  source_start "${names[@]/#/$src/}"
  read -r tx ty < <(centre_of "$ID_LIST_INCOMING") || fail "the incoming list's place"
  drag_to "$tx" "$ty" $key
  settle
  added=${added//;/$'\n'}
  rows+=${added//,/$'\t'}$'\n'
  expect_eq "the source proposed $wanted" "$wanted" "$(proposed)"
  expect_out "the replays are added in path order with their dates, a non-replay passed over" \
    "${rows%$'\n'}" incoming_rows
  expect_eq "the source is told the drop succeeded with the action copy, and nothing of deleting" \
    "end 1 copy" "$(told)"
  check "the dragged files are all where they were, unchanged" diff -r "$SCENARIO_DIR/kept" "$src"
done
expected=${rows%$'\n'}

echo "  -- onto the left list"
source_start "$src/REPLAY20.dat"
read -r tx ty < <(centre_of "$ID_LIST_CURRENT") || fail "the left list's place"
drag_to "$tx" "$ty"
settle
expect_out "the incoming list is unchanged" "$expected" incoming_rows
expect_out "the left list is unchanged" "01" listed_slots
expect_eq "the source is told the drop failed, with no action" "end 0 none" "$(told)"

echo "  -- outside the program"
read -r wx wy ww wh < <(drv rect "$MAIN_CAPTION") || fail "the window's rectangle"
# Below the window's bottom left corner, on the bare screen.
ox=$((wx + 20)) oy=$((wy + wh + 20))
check "the point $ox,$oy lies on the screen outside the window" test "$oy" -lt 768
source_start "$src/REPLAY20.dat"
drag_to "$ox" "$oy"
settle
expect_out "the incoming list is unchanged" "$expected" incoming_rows
expect_eq "the source is told the drop failed, with no action" "end 0 none" "$(told)"
check "the dragged files are all where they were, unchanged" diff -r "$SCENARIO_DIR/kept" "$src"
