#!/usr/bin/env bash
# The picture at the top of the README: the main window as a player sees it,
# from a real run of the x86_64 twin under Xvfb + wine64 in a throw-away
# prefix, driven like the end-to-end scenarios (driver.exe, dragsource.exe):
# a replay folder with a few replays on the left, a few replays dropped onto
# the right-hand list, Japanese fonts, Japan's time zone.
#   screenshot.sh [OUT.png]    default: docs/slotwell.png
# A step that fails (no window, rows other than the ones put there) fails the
# script; the picture's pixels are never compared.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SLOTWELL_BUILD:-$root/build}
export SLOTWELL_BUILD=$out
shot=${1:-$root/docs/slotwell.png}
case $shot in /*) ;; *) shot=$PWD/$shot ;; esac

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" win64 >/dev/null
source "$root/scripts/wine-env.sh"
export WINE_TEMPLATE="$out/wine-template"
wine_env_template "$WINE_TEMPLATE"
wine_display_start
trap wine_display_stop EXIT

source "$root/tests/e2e/lib/common.bash"
e2e_init "$out/win64/slotwell.exe" "$out/win64"
shot_end() {
  local rc=$?
  app_kill
  scenario_end
  wine_display_stop
  if [ "$rc" -eq 0 ]; then
    rm -rf "$SCENARIO_DIR"
    echo "screenshot: $shot"
  else
    echo "screenshot: FAILED (prefix kept in ${SCENARIO_DIR:-$E2E_WORK})" >&2
  fi
  exit "$rc"
}
trap shot_end EXIT

incoming_names() { drv items "$MAIN_CAPTION" "$ID_LIST_INCOMING" | cut -f2 | paste -sd' '; }

scenario main-window
set_install_path 'C:\Program Files\SEGA\PuyoF\'  # the game installed: no start-up question
folder=$(wine_replay_folder "$WINEPREFIX")
mkdir -p "$folder"
# Replays into folder $1, a line each on standard input: slot, size, when it
# was saved (UTC; the window shows Japan's time).
write_replays() {
  local slot size saved
  while read -r slot size saved; do
    write_replay "$1/REPLAY$slot.dat" "$size"
    touch -d "$saved UTC" "$1/REPLAY$slot.dat"
  done
}
write_replays "$folder" <<'EOF'
01 9216 2026-11-03T11:02:18
02 12288 2026-11-03T11:40:52
05 7168 2026-11-21T04:17:06
08 10240 2026-12-06T13:55:30
12 8192 2026-12-12T10:21:44
EOF
downloads=$SCENARIO_DIR/downloads
mkdir -p "$downloads"
write_replays "$downloads" <<'EOF'
03 11264 2026-12-09T12:08:14
17 9216 2026-12-11T14:33:40
24 13312 2026-12-13T01:47:22
EOF

app_start 120
settle
expect_out "the left list shows the replay folder's replays" "01 02 05 08 12" listed_slots
check "three replays are dragged onto the right-hand list" \
  drag_to_incoming "$downloads/REPLAY03.dat" "$downloads/REPLAY17.dat" "$downloads/REPLAY24.dat"
expect_out "the right-hand list holds them" "REPLAY03.dat REPLAY17.dat REPLAY24.dat" incoming_names
settle
# The drag left the pointer on the list; a picture shows none, but a tooltip
# or hot spot would.
timeout 10 xdotool mousemove 1000 740
sleep 0.5
rect=$(drv rect "$MAIN_CAPTION") || fail "the window's rectangle"
read -r x y w h <<<"$rect"
mkdir -p "$(dirname "$shot")"
# No time stamps in the file: the same window gives the same bytes.
check "the window (${w}x${h} at $x,$y) is saved as $shot" \
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage -strip "$shot"
