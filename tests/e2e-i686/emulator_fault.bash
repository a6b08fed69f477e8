# Sourced by run.sh: whether a failed attempt of the emulated scenario is
# the emulator's fault alone, and so worth one more attempt.
#   emulator_fault LOG VERDICT IMAGE_BASE IMAGE_SIZE
# LOG is the program's output of that attempt alone (WINEDEBUG=-all,err+seh),
# VERDICT what the failure left of the program (shipped_exe.sh's
# program_verdict), IMAGE_BASE and IMAGE_SIZE the exe's image in hex as its
# PE header gives them. Prints the reason either way; returns 0 only when
# the log shows the emulator's fault, Wine reported no exception of the
# program, and the program vanished (a signal) or hung.
#
# Under qemu-i386 every page fault reaches Wine without its trap number:
# Wine says "Got unexpected trap -1" and raises an illegal instruction in
# that thread. The emulator's own faults (qemu-user's i386 threads share one
# TLS descriptor, and now and then a signal sends one of Wine's threads into
# another's data) look like that, or qemu gives up on the signal itself. A
# page fault of the program looks like that too, at an address inside the
# exe: so such a report counts as the emulator's only outside the exe's
# image. Every other report of Wine's exception handling is the program's.
# When qemu gives up on a signal, Wine reports nothing, and a page fault of
# the program has been seen to end that way too: such an attempt is tried
# again, and a fault of the program shows by failing the second one as well.
emulator_fault() {
  local log=$1 verdict=$2 lo=$((16#$3)) hi=$((16#$3 + 16#$4))
  local line signature= report= trapped=" " address thread
  case $verdict in
    hung | signal\ *) ;;
    *) echo "the program neither vanished nor hung (${verdict:-no verdict})"; return 1 ;;
  esac
  [ -f "$log" ] || { echo "no log $log"; return 1; }
  while IFS= read -r line; do
    case $line in
      *'qemu: uncaught target signal'*)
        signature=$line ;;
      [0-9a-f][0-9a-f][0-9a-f][0-9a-f]:err:seh:*' Got unexpected trap -1')
        signature=$line
        trapped+="${line%%:*} " ;;
      # The same report, cut short by the server as the process went down.
      'wine client error:'[0-9a-f]*': '[0-9a-f][0-9a-f][0-9a-f][0-9a-f]:err:seh:*' Got unexpected trap -1')
        signature=$line ;;
      *:err:seh:*)
        report=${report:-$line} ;;
      'wine: Unhandled '*)
        if [[ $line =~ ^wine:\ Unhandled\ illegal\ instruction\ at\ address\ ([0-9A-Fa-f]+)\ \(thread\ ([0-9a-f]+)\) ]]; then
          address=$((16#${BASH_REMATCH[1]})) thread=${BASH_REMATCH[2]}
          [[ $trapped == *" $thread "* ]] && { [ "$address" -lt "$lo" ] || [ "$address" -ge "$hi" ]; } && continue
        fi
        report=${report:-$line} ;;
    esac
  done <"$log"
  if [ -n "$report" ]; then
    echo "Wine reported an exception of the program: $report"
    return 1
  fi
  if [ -z "$signature" ]; then
    echo "no sign of a fault of the emulator in $log"
    return 1
  fi
  echo "$signature; the program: $verdict"
}
