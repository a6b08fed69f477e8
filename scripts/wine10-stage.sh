#!/usr/bin/env bash
# Runs the Windows tests and the end-to-end scenarios of the x86_64 build
# (build/win64, through CTest) under Wine 10, inside the Debian 13 root that
# scripts/wine10-root.sh makes, with its own display, template prefix and
# scenario folders beside those of the Wine 8 run.
#   wine10-stage.sh [ctest options]   (e.g. -R e2e_linux_file_manager_drag)
# The root is entered with bubblewrap only: the clone and the build folder
# are bound at their own paths, and every mount and process of the sandbox
# ends with it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SLOTWELL_BUILD:-$root/build}
mkdir -p "$out" && out=$(cd "$out" && pwd)
sysroot=${SLOTWELL_WINE10_ROOT:-/var/cache/slotwell/wine10-root}

if [ "${1:-}" = --inside ]; then
  shift
  source "$root/scripts/wine-env.sh"
  wine_env_start "$out/wine10-tests" "$out/wine10-template" || { echo "wine10: no Wine environment" >&2; exit 1; }
  trap wine_env_stop EXIT
  export SLOTWELL_E2E_WORK="$out/wine10-e2e"
  echo "under $("$WINE64" --version) (Debian $(cat /etc/debian_version))"
  cd "$out/win64" && ctest --output-on-failure --no-tests=error "$@"
  exit
fi

[ -f "$sysroot/.slotwell-root" ] || { echo "wine10: no finished root at $sysroot (scripts/wine10-root.sh)" >&2; exit 1; }
binds=(--bind "$root" "$root")
case $out/ in "$root"/*) ;; *) binds+=(--bind "$out" "$out") ;; esac
# A network namespace of its own: an X server also listens on an abstract
# socket, which the host's displays share with every process on the host.
exec bwrap --bind "$sysroot" / --dev /dev --proc /proc --tmpfs /tmp --tmpfs /dev/shm "${binds[@]}" \
  --unshare-pid --unshare-net --die-with-parent --setenv HOME /root --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin \
  --setenv SLOTWELL_BUILD "$out" --setenv SLOTWELL_WINE10_ROOT "$sysroot" \
  bash "$root/scripts/wine10-stage.sh" --inside "$@"
