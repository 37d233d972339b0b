#!/usr/bin/env bash
# The framework's gallery (tools/vyngallery) under Wine and Xvfb: it starts in
# the dark theme at 150 %, paints its window in the theme's colours and ends
# when closed; with --dialog its modal dialog comes up over it, and closing the
# dialog and then the gallery ends the program; on its controls page with an
# icon dialog at start, Escape answers the dialog (its cancel button) and the
# gallery then closes normally.
. "$(dirname "$0")/../e2e/lib.sh"

EXE="$BIN/vyngallery.exe"
[ -f "$EXE" ] || die "vyngallery.exe is not built"
OUT="$BLD/e2e-vyngallery"
rm -rf "$OUT"
mkdir -p "$OUT"

APP_PID=""
start_gallery() {
  (cd "$BIN" && exec "$WINE_RUN" "$EXE" "$@") >/dev/null 2>&1 &
  APP_PID=$!
}
# close_gallery <window id> [seconds]: alt+F4 to the gallery, the pointer
# over it (without a window manager the keyboard focus follows the pointer),
# again every few seconds while the program runs (a key that arrives before
# Wine gave the window the focus is lost); its exit code is left in EXIT_CODE.
EXIT_CODE=""
close_gallery() {
  local deadline=$((SECONDS + ${2:-30})) next=0
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      EXIT_CODE=0
      wait "$APP_PID" || EXIT_CODE=$?
      APP_PID=""
      return 0
    fi
    if [ $SECONDS -ge $next ]; then
      close_window "$1"
      next=$((SECONDS + 4))
    fi
    sleep 0.2
  done
  return 1
}
cleanup() {
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
  fi
  run_wine taskkill /IM vyngallery.exe /F >/dev/null 2>&1
}
trap cleanup EXIT

# close_window <id>: alt+F4 to the window, the pointer over it (without a
# window manager the keyboard focus follows the pointer).
close_window() {
  xdotool mousemove --window "$1" 40 60 2>/dev/null
  xdotool windowfocus --sync "$1" >/dev/null 2>&1
  xdotool key --window "$1" --clearmodifiers alt+F4
}

# Dark theme at 150 %: the window shows and its body is the dark background.
start_gallery dark --scale 150
W=$(wait_window '^Vyn Gallery$' 60) || die "the gallery window did not appear"
# The body paints after the window shows: wait for the dark background in the
# bottom-left margin (24 px at 150 %), below the cards.
painted=""
deadline=$((SECONDS + 20))
while [ $SECONDS -lt $deadline ]; do
  if screenshot "$OUT/dark150.png" "$W" 2>/dev/null; then
    h=$(identify -format '%h' "$OUT/dark150.png")
    if [ "$(pixel "$OUT/dark150.png" 14 $((h - 14)))" = "202020" ]; then painted=yes; break; fi
  fi
  sleep 0.5
done
check "the dark gallery paints its background" test -n "$painted"
close_gallery "$W" || die "the gallery did not end after alt+F4"
check "the gallery ends with exit code 0 (got $EXIT_CODE)" test "$EXIT_CODE" = 0

# --dialog: the dialog comes up modally; closing it leaves the gallery, which
# then closes normally.
start_gallery --dialog
W=$(wait_window '^Vyn Gallery$' 60) || die "the gallery window did not appear"
D=$(wait_window '^Vyn dialog$' 30) || die "the dialog did not appear"
check "the dialog is shown" test -n "$D"
dialog_gone() {
  local i
  for i in 1 2 3 4 5; do
    close_window "$D"
    wait_no_window '^Vyn dialog$' 4 && return 0
  done
  return 1
}
check "the dialog closes" dialog_gone
close_gallery "$W" || die "the gallery did not end after its dialog"
check "the gallery with its dialog ends with exit code 0 (got $EXIT_CODE)" test "$EXIT_CODE" = 0

# --page controls --message icon: the controls page with the icon dialog over
# it; Escape presses its cancel button.
start_gallery --page controls --message icon
W=$(wait_window '^Vyn Gallery$' 60) || die "the gallery window did not appear on its controls page"
M=$(wait_window '^Vyn message$' 30) || die "the icon dialog did not appear"
message_gone() {
  local i
  for i in 1 2 3 4 5; do
    xdotool mousemove --window "$M" 40 40 2>/dev/null
    xdotool windowfocus --sync "$M" >/dev/null 2>&1
    xdotool key --window "$M" --clearmodifiers Escape
    wait_no_window '^Vyn message$' 4 && return 0
  done
  return 1
}
check "the icon dialog closes on Escape" message_gone
close_gallery "$W" || die "the gallery did not end after its icon dialog"
check "the controls page ends with exit code 0 (got $EXIT_CODE)" test "$EXIT_CODE" = 0

finish
