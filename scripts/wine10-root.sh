#!/usr/bin/env bash
# Makes, when missing or incomplete, the Debian 13 root in which the Windows
# and end-to-end tests run a second time under Wine 10, then checks it.
# It lives outside the clone so that later runs on this machine reuse it.
#   wine10-root.sh [ROOT]     (default /var/cache/slotwell/wine10-root)
# The root is only ever entered with bubblewrap (scripts/wine10-stage.sh):
# its mounts die with the sandbox, so no host folder is ever mounted inside
# ROOT and a later rm -rf of it stays inside it.
set -euo pipefail
root=${1:-${SLOTWELL_WINE10_ROOT:-/var/cache/slotwell/wine10-root}}
mirror=http://deb.debian.org/debian
pkgs=(wine wine64 libwine xvfb xdotool x11-utils imagemagick locales fonts-ipafont-gothic fonts-wine tzdata
      cmake  # ctest runs the Windows tests inside the root
      python3-gi gir1.2-gtk-3.0)  # the native drag source of the file-manager scenario
stamp=$root/.slotwell-root
want=$(printf '%s\n' "${pkgs[@]}" | sort -u)

# Refuses to delete a folder with anything mounted below it: whatever made
# such a mount, rm -rf would walk into it.
safe_rm() {
  [ -e "$1" ] || return 0
  if findmnt -rn -o TARGET | grep -q -e "^$1\$" -e "^$1/"; then
    echo "wine10-root: something is mounted under $1; not deleting it" >&2
    return 1
  fi
  rm -rf --one-file-system "$1"
}

in_root() {  # $1 = root, rest = command
  local r=$1; shift
  bwrap --bind "$r" / --dev /dev --proc /proc --tmpfs /tmp --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --setenv HOME /root --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin --setenv DEBIAN_FRONTEND noninteractive \
    --setenv LANG C.UTF-8 "$@"
}

check_root() {
  local v
  v=$(in_root "$root" timeout 60 /usr/lib/wine/wine64 --version 2>/dev/null) \
    || { echo "wine10-root: wine64 does not run in $root" >&2; return 1; }
  case $v in wine-10.*) ;; *) echo "wine10-root: $root holds $v, not Wine 10" >&2; return 1 ;; esac
  in_root "$root" locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$' \
    || { echo "wine10-root: no ja_JP.UTF-8 in $root" >&2; return 1; }
  in_root "$root" python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' 2>/dev/null \
    || { echo "wine10-root: GTK 3 for Python is missing in $root" >&2; return 1; }
  echo "wine10-root: $root ready ($v)"
}

mkdir -p "$(dirname "$root")"
# One maker at a time (two test runs at once share the root); the second
# finds it made.
exec 9>"$root.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  check_root && exit 0
  echo "wine10-root: making it anew"
fi

start=$SECONDS
# Made beside the root and renamed into place when complete: an interrupted
# make leaves no half root where the stamp is looked for.
tmp=$root.new
safe_rm "$tmp"
echo "wine10-root: making $root (debootstrap trixie from $mirror)"
log=$root.log
: >"$log"
debootstrap --variant=minbase trixie "$tmp" "$mirror" >>"$log" 2>&1 \
  || { echo "wine10-root: debootstrap failed; the end of $log:" >&2; tail -n 15 "$log" >&2; exit 1; }
echo "wine10-root: base made ($((SECONDS - start)) s); installing ${#pkgs[@]} packages"
{
  in_root "$tmp" apt-get update -qq &&
  in_root "$tmp" apt-get install -y -qq --no-install-recommends "${pkgs[@]}" &&
  in_root "$tmp" sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen &&
  in_root "$tmp" locale-gen &&
  in_root "$tmp" apt-get clean
} >>"$log" 2>&1 \
  || { echo "wine10-root: installing the packages failed; the end of $log:" >&2; tail -n 15 "$log" >&2; exit 1; }
printf '%s\n' "$want" >"$tmp/.slotwell-root"
safe_rm "$root"
mv "$tmp" "$root"
echo "wine10-root: made in $((SECONDS - start)) s"
check_root
