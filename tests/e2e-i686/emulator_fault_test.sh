#!/usr/bin/env bash
# The rule that lets a failed emulated run try once more, over logs as Wine
# and qemu write them. The Wine lines were seen under qemu-i386: a SIGSEGV
# sent to the emulator while the program idled (a fault in Wine's code), and
# a write through a bad pointer in the exe's own code.
set -uo pipefail
source "$(dirname "$0")/emulator_fault.bash"

# The exe's image: 0x400000, 0x53000 bytes.
BASE=00400000 SIZE=00053000
TRAP_IN_WINE=$'0128:err:seh:segv_handler Got unexpected trap -1
wine: Unhandled illegal instruction at address 3FFE65A2 (thread 0128), starting debugger...'
TRAP_IN_EXE=$'0128:err:seh:segv_handler Got unexpected trap -1
wine: Unhandled illegal instruction at address 0041E462 (thread 0128), starting debugger...'
QEMU_GAVE_UP='qemu: uncaught target signal 11 (Segmentation fault) - core dumped'

failures=0
# $1 = case, $2 = the log, $3 = the verdict, $4 = retry or no, $5 = a word of the reason
expect() {
  local log reason rc=0 got
  log=$(mktemp)
  printf '%s\n' "$2" >"$log"
  reason=$(emulator_fault "$log" "$3" "$BASE" "$SIZE") || rc=$?
  rm -f "$log"
  if [ "$rc" -eq 0 ]; then got=retry; else got=no; fi
  if [ "$got" != "$4" ] || [[ $reason != *"$5"* ]]; then
    echo "FAIL: $1: expected $4 (\"$5\"), got $got: $reason"
    failures=$((failures + 1))
  fi
}

expect "a fault in Wine's code, the program hangs" "$TRAP_IN_WINE" hung retry "trap -1"
expect "qemu gives up on a signal, the program is gone" "$QEMU_GAVE_UP" "signal 11" retry "uncaught target signal"
expect "qemu gives up while Wine reports the trap" $'01ac:err:seh:segv_handler Got unexpected trap -1
wine client error:1ac: 01ac:err:seh:segv_handler Got unexpected trap -1
read: bad address\n'"$QEMU_GAVE_UP" "signal 11" retry "uncaught target signal"
expect "the emulator's fault amid other output" $'fixme:ole:foo\n'"$TRAP_IN_WINE"$'\n0130:fixme:rpc:bar' hung retry "trap -1"
expect "a page fault in the exe's code" "$TRAP_IN_EXE" hung no "exception of the program"
expect "the exe's fault after one of the emulator" "$QEMU_GAVE_UP"$'\n'"$TRAP_IN_EXE" "signal 11" no "0041E462"
expect "the report in another thread than the trap" $'0128:err:seh:segv_handler Got unexpected trap -1
wine: Unhandled illegal instruction at address 3FFE65A2 (thread 0130), starting debugger...' hung no "exception of the program"
expect "an illegal instruction without a trap" \
  'wine: Unhandled illegal instruction at address 7BC4D1A0 (thread 0128), starting debugger...' hung no "exception of the program"
expect "a division by zero beside the emulator's fault" "$TRAP_IN_WINE"$'
wine: Unhandled division by zero at address 00401234 (thread 0128), starting debugger...' hung no "division by zero"
expect "a stack overflow beside the emulator's fault" "$TRAP_IN_WINE"$'
0128:err:seh:setup_exception stack overflow 1040 bytes addr 0x7bc3b0c5 stack 0x240bf0 (0x240000-0x241000-0x340000)' \
  hung no "stack overflow"
expect "no exception handler at all" "$QEMU_GAVE_UP"$'
0128:err:seh:NtRaiseException Unhandled exception code c0000005 flags 0 addr 0x41e462' "signal 11" no "Unhandled exception code"
expect "a live program gave a wrong answer" "$TRAP_IN_WINE" answering no "neither vanished nor hung"
expect "the program ended by itself" "$QEMU_GAVE_UP" "exit 3" no "neither vanished nor hung"
expect "a failure that left no verdict" "$TRAP_IN_WINE" "" no "no verdict"
expect "the program hangs, the emulator said nothing" $'0128:fixme:ole:foo' hung no "no sign"

[ "$failures" -eq 0 ] || { echo "$failures case(s) of the retry rule failed"; exit 1; }
echo "the retry rule: every case as expected"
