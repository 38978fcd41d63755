#!/usr/bin/env bash
# The marker generator as a person uses it, on the X server of the Xvfb fixture, driven by
# xdotool: ids chosen with the keyboard, the add button, Next, a folder typed into Qt's folder
# dialog, Finish. Then the single instance: a second start with the same home folder ends with
# status 1 within 5 s and brings the first window back above another one mapped over it (Xvfb runs
# without a window manager, so the stacking order comes straight from xwininfo). Screenshots
# taken with ImageMagick's import are kept as test artefacts.
#
#   markerprint_xvfb.sh PROGRAM XVFB_STATE_FOLDER ARTEFACT_FOLDER
set -u
program="$1"
state="$2"
artefacts="$3"
if [ ! -s "$state/display" ]; then
  echo "No X server of the test fixture: skipped"
  exit 77
fi
for tool in xdotool xwininfo import; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
  fi
done
export DISPLAY=":$(cat "$state/display")"
export QT_QPA_PLATFORM=xcb
mkdir -p "$artefacts"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  import -window root "$artefacts/markerprint_failure.png" 2>/dev/null
  # What the programs wrote says why a window never came (an X server that refused them, a crash).
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }; done
  exit 1
}
title="Rovalo View 4 Marker Generator"
# A visible window of the title other than the one given (none at first). The program starts in
# about a second; on two cores beside a full test run it has taken over ten.
window_besides() {
  for i in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
      [ "$id" != "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

mkdir -p "$work/home" "$work/other" "$work/out folder"
HOME="$work/home" "$program" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
w=$(window_besides none) || fail "the window did not appear"
xdotool windowfocus --sync "$w"
# Focus order: the check box, the available list, the selected list, the add button.
xdotool key Tab; sleep 0.2
xdotool key Right Right Right shift+Right; sleep 0.2   # markers 3 and 4
xdotool key Tab Tab space; sleep 0.3
import -window root "$artefacts/markerprint_selected.png"
xdotool key alt+n
d=$(timeout 10 xdotool search --sync --name "Save markers" | head -1) || fail "no folder dialog"
xdotool windowfocus --sync "$d"
xdotool type --delay 10 "$work/out folder"; sleep 0.2
xdotool key Return
for i in $(seq 50); do [ -f "$work/out folder/4.png" ] && break; sleep 0.1; done
[ -f "$work/out folder/3.png" ] && [ -f "$work/out folder/4.png" ] || fail "3.png and 4.png were not written"
[ "$(ls "$work/out folder" | wc -l)" -eq 2 ] || fail "other files written: $(ls "$work/out folder")"
sleep 0.5
import -window root "$artefacts/markerprint_finished.png"

# A second program with another home folder maps its window over the first one.
HOME="$work/other" "$program" >"$work/other.log" 2>&1 &
other=$!
pids+=("$other")
o=$(window_besides "$w") || fail "the other window did not appear"
top_first() {
  xwininfo -root -children | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" \
    '$1 == a && !seen { print "a"; seen = 1 } $1 == b && !seen { print "b"; seen = 1 }'
}
for i in $(seq 30); do [ "$(top_first "$w" "$o")" = "b" ] && break; sleep 0.1; done
[ "$(top_first "$w" "$o")" = "b" ] || fail "the other window is not on top: $(printf "0x%x 0x%x" "$w" "$o") $(xwininfo -root -children | grep -i marker)"
# A second start with the first home folder: status 1 within 5 s, the first window on top.
start=$(date +%s%N)
HOME="$work/home" timeout 10 "$program" >"$work/second.log" 2>&1
status=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 1 ] || fail "the second start ended with status $status"
[ "$elapsed" -le 5000 ] || fail "the second start took $elapsed ms"
for i in $(seq 30); do [ "$(top_first "$w" "$o")" = "a" ] && break; sleep 0.1; done
[ "$(top_first "$w" "$o")" = "a" ] || fail "the first window was not raised"
import -window root "$artefacts/markerprint_raised.png"

# Finish ends the program.
xdotool windowfocus --sync "$w"
xdotool key Return
for i in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "Finish did not end the program"
wait "$first"
[ $? -eq 0 ] || fail "the program ended with an error"
# Started by the editor's marker dialog with German chosen (VANTEL_LANGUAGE), on an English system
# and with English kept as its own choice: the window speaks German, read back with tesseract.
if command -v tesseract >/dev/null; then
  mkdir -p "$work/german/.config/TYK GmbH"
  printf '[General]\nlanguage=en\n' >"$work/german/.config/TYK GmbH/Rovalo View 4 Marker Generator.conf"
  HOME="$work/german" LANG=en_US.UTF-8 LC_ALL= VANTEL_LANGUAGE=de "$program" >"$work/german.log" 2>&1 &
  german=$!
  pids+=("$german")
  g=$(window_besides "$o") || fail "the window started in German did not appear"
  sleep 0.5
  import -window "$g" "$artefacts/markerprint_german.png"
  convert "$artefacts/markerprint_german.png" -resize 200% "$work/german_large.png"
  tesseract "$work/german_large.png" "$work/german" >/dev/null 2>&1
  grep -q "Auswahl der Marker" "$work/german.txt" || fail "not German: $(tr '\n' ' ' <"$work/german.txt")"
  grep -q "Marker selection" "$work/german.txt" && fail "English left: $(tr '\n' ' ' <"$work/german.txt")"
  grep -q "language=en" "$work/german/.config/TYK GmbH/Rovalo View 4 Marker Generator.conf" ||
    fail "its own choice was changed"
fi
echo "markerprint under Xvfb: selection, save, single instance and finish as expected"
