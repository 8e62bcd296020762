#!/usr/bin/env bash
# check_no_display.sh PROGRAM...: each program, started without a display it can open (none set,
# or one that no server answers), says so in one line on its error output and exits with 1.
set -uo pipefail

# A display number that no X server here listens on.
number=999
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

failed=0
for program in "$@"; do
    name=${program##*/}
    for display in "" ":$number"; do
        out=$(mktemp) err=$(mktemp)
        env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" \
            timeout 60 "$program" >"$out" 2>"$err"
        status=$?
        lines=$(wc -l <"$err")
        if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$out" ] ||
            ! grep -q "^$name: " "$err"; then
            echo "$name with DISPLAY=\"$display\": exit status $status, error output:"
            cat "$err"
            failed=1
        else
            echo "$name with DISPLAY=\"$display\": $(cat "$err")"
        fi
        rm -f "$out" "$err"
    done
done
exit $failed
