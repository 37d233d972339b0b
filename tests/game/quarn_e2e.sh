#!/usr/bin/env bash
# Quarn.exe end to end under Wine and Xvfb, with real mouse input: a whole
# game played by dragging and by clicking (placing, moving, flying, removing
# after mills) up to the result window; a new game; the restart button; full
# screen and back; the settings file written on close and read at start;
# "-debug"; and the two texture failures of the start-up.
. "$(dirname "$0")/../e2e/lib.sh"

EXE_UNIX="$BIN/Quarn.exe"
[ -f "$EXE_UNIX" ] || die "Quarn.exe is not built"
OUT="$BLD/e2e-quarn"
rm -rf "$OUT"
mkdir -p "$OUT"

APPDATA_WIN=$(run_wine cmd /c echo %APPDATA% | tr -d '\r')
[ -n "$APPDATA_WIN" ] || die "APPDATA of the prefix could not be read"
DATA_DIR=$(prefix_path "$APPDATA_WIN\\Kestrin Software\\Quarn")
INI="$DATA_DIR/settings.ini"

GAME_PID=""
stop_game() {
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
  fi
  run_wine taskkill /IM Quarn.exe /F >/dev/null 2>&1
  wait_no_window '^Velora$' 10 >/dev/null
}
cleanup() {
  stop_game
  rm -rf "$DATA_DIR"
}
trap cleanup EXIT

# start_game <exe unix path> [args...]: starts the game from its own folder.
start_game() {
  local exe=$1; shift
  ANSWERED=""  # window ids start afresh in a new process
  (cd "$(dirname "$exe")" && exec "$WINE_RUN" "$exe" "$@") >/dev/null 2>&1 &
  GAME_PID=$!
}

# game_exited [seconds]: whether the game's process ended.
game_exited() {
  local limit=${1:-15} deadline=$((SECONDS + ${1:-15}))
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID" 2>/dev/null; GAME_PID=""; return 0; }
    sleep 0.2
  done
  return 1
}

W=""
CW=1104 CH=738 FX=0
# open_window: waits for the game window (opening at the design client size)
# and loads the coordinates of its layout. Without a window manager the X
# window is the client area plus the frame Wine draws for a sizeable window
# (none at the top: the game's own title bar is in the client area).
open_window() {
  W=$(wait_window '^Velora$' 40) || return 1
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$W")"
  FX=$(((WIDTH - CW) / 2))
  eval "$(python3 "$SRC/tests/game/game_layout_coords.py" "$CW" "$CH")"
  return 0
}

# at <"x y">: the pointer to a point of the client area.
at() { set -- $1; xdotool mousemove --window "$W" $(($1 + FX)) "$2"; }
# answer <title> [Return|Escape]: a message box takes the keyboard focus when
# clicked (keys sent to a window that lacks it get lost), then the key.
ANSWERED=""
answer() {
  local id="" deadline=$((SECONDS + 30))
  # a window of that title other than the one answered last (which may still
  # be on its way out)
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | grep -vx "${ANSWERED:-none}" | head -n 1)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || return 1
  ANSWERED=$id
  sleep 0.5
  xdotool mousemove --window "$id" 20 12 click 1
  sleep 0.3
  xdotool key "${2:-Return}"
  return 0
}
# click <"x y">
click() { at "$1"; sleep 0.08; xdotool click 1; sleep 0.15; }
# drag <"x1 y1"> <"x2 y2">: press, travel in steps, release.
drag() {
  local a=($1) b=($2) i
  at "$1"; sleep 0.08
  xdotool mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$W" $((FX + a[0] + (b[0] - a[0]) * i / 6)) $((a[1] + (b[1] - a[1]) * i / 6))
    sleep 0.04
  done
  xdotool mouseup 1
  sleep 0.15
}
shot() { screenshot "$OUT/$1.png" "$W"; }
# colour at a client point of the screenshot named
px() { local p=($2); pixel "$OUT/$1.png" $((p[0] + FX)) "${p[1]}"; }
# brightness 0..255 of a pixel
lum() { local c; c=$(px "$1" "$2"); echo $(((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}) / 3)); }

# ---------------------------------------------------------------- a whole game

rm -rf "$DATA_DIR"
start_game "$EXE_UNIX"
open_window || die "the game window did not appear"
check "the window opens at the design size" test "$HEIGHT" -eq $((738 + FX)) -a "$FX" -ge 0 -a "$FX" -le 10
shot start

# turn: <kind place|move> <from (ring_pos) or slot> <to ring_pos> <remove ring_pos or -> <drag|click>
turn() {
  local kind=$1 from=$2 to=$3 remove=$4 how=$5 src dst
  if [ "$kind" = place ]; then src=$S_1; else eval "src=\$P_$from"; fi
  eval "dst=\$P_$to"
  if [ "$how" = drag ]; then drag "$src" "$dst"; else click "$src"; click "$dst"; fi
  if [ "$remove" != - ]; then
    local rm_at
    eval "rm_at=\$P_$remove"
    sleep 0.3
    click "$rm_at"
  fi
  # the hand panel slides to the other player (10 ticks of 40 ms)
  sleep 0.6
}

turn place - 1_1 - drag
turn place - 3_1 - click
turn place - 1_2 - click
turn place - 3_3 - drag
shot two-rows
turn place - 1_3 3_1 drag
turn place - 3_5 - click
turn move 1_3 1_4 - drag
turn place - 3_7 - drag
turn move 1_4 1_3 3_3 click
turn place - 2_1 - drag
turn move 1_3 1_4 - click
turn place - 2_3 - click
turn move 1_4 1_3 2_1 drag
turn place - 2_5 - drag
turn move 1_3 1_4 - drag
turn place - 2_7 - click
turn move 1_4 1_3 2_3 click
turn place - 1_7 - drag
turn move 1_3 1_4 - click
turn move 3_5 3_6 - drag
turn move 1_4 1_3 2_5 drag
turn move 3_6 3_5 - click
turn move 1_3 1_4 - drag
turn move 3_5 3_6 - drag
# White forms the mill; Black, down to three pieces, flies from there on.
drag "$P_1_4" "$P_1_3"
sleep 0.4
at "$P_2_7"
sleep 0.3
shot removal
click "$P_2_7"
sleep 0.6
turn move 1_7 2_2 - drag
turn move 1_3 1_4 - drag
turn move 2_2 3_1 - click
turn move 1_4 1_3 3_1 drag

RESULT=$(wait_window '^Player has won$' 15)
check "the result window appears after White's seventh mill" test -n "$RESULT"
sleep 0.5
screenshot "$OUT/result.png"
# "Joacă dinou": a new game on an empty board.
answer 'Player has won' Return
check "the result window closes" wait_no_window '^Player has won$' 10
sleep 1.2
shot new-game
check "a new game starts with the board empty" test "$(px new-game "$P_1_3")" = "$(px start "$P_1_3")"
check "the removal showed the removable piece highlighted in red" \
  bash -c "c=$(px removal "$P_1_7"); test \$((16#\${c:0:2})) -gt \$((16#\${c:2:2} + 60))"

# ---------------------------------------------------------------- restart

turn place - 2_2 - drag
shot placed
check "a placed piece shows on its point" test "$(px placed "$P_2_2")" != "$(px start "$P_2_2")"
click "$B_0"          # open the bottom bar
sleep 0.8
click "$B_1"          # restart: the pieces fall, then a new game
sleep 3.5
shot restarted
check "the restart clears the board" test "$(px restarted "$P_2_2")" = "$(px start "$P_2_2")"

# ---------------------------------------------------------------- keys

click "$S_1"          # a piece taken from the hand: its slot is empty, the points green
sleep 0.3
shot selected
check "a clicked slot gives up its piece" test "$(px selected "$S_1")" != "$(px start "$S_1")"
xdotool key --window "$W" Escape
sleep 0.4
shot escaped
check "Esc puts the piece back in its slot" test "$(px escaped "$S_1")" = "$(px start "$S_1")"
xdotool key --window "$W" a
sleep 0.4
shot all-points
check "key a highlights every point" test "$(px all-points "$P_3_8")" != "$(px escaped "$P_3_8")"
xdotool key --window "$W" Escape
sleep 0.3

# ---------------------------------------------------------------- full screen

FX0=$FX
SW=$(xdotool getdisplaygeometry | cut -d' ' -f1)
SH=$(xdotool getdisplaygeometry | cut -d' ' -f2)
# window_size_is <w> <h> [seconds]: waits until the game window has that size.
window_size_is() {
  local deadline=$((SECONDS + ${3:-10}))
  while [ $SECONDS -lt $deadline ]; do
    eval "$(xdotool getwindowgeometry --shell "$W")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] && return 0
    sleep 0.3
  done
  echo "window is ${WIDTH}x${HEIGHT}, expected $1x$2" >&2
  return 1
}
click "$((CW - 57 * 2 - 28)) 15"
check "full screen covers the screen" window_size_is "$SW" "$SH"
sleep 1.5
shot fullscreen
# The title bar shows when the pointer reaches the top edge; its button goes back.
FX=0
at "300 300"
sleep 0.3
at "300 10"
sleep 0.8
shot fullscreen-bar
click "$((SW - 57 * 2 - 28)) 15"
check "leaving full screen restores the window's size" window_size_is $((CW + 2 * FX0)) $((CH + FX0))
FX=$FX0

# ---------------------------------------------------------------- closing writes the settings

xdotool key --window "$W" alt+F4
check "closing ends the program" game_exited 15
check "settings.ini is written on close" test -f "$INI"
# The file may be UTF-16 (new files are started so) or 8-bit: read and edit
# it in its own encoding.
ini_py() {
  python3 - "$INI" "$@" <<'PY'
import sys, re
path, op, *args = sys.argv[1:]
raw = open(path, 'rb').read()
enc = 'utf-16' if raw[:2] in (b'\xff\xfe', b'\xfe\xff') else 'utf-8'
text = raw.decode(enc)
lines = text.replace('\r', '').split('\n')
if op == 'has':
    sys.exit(0 if args[0] in lines else 1)
key, value = args
pat = re.compile('^' + re.escape(key) + '=.*$', re.M)
assert pat.search(text), key
text = pat.sub(lambda m: key + '=' + value, text)
open(path, 'wb').write(text.encode(enc))
PY
}
ini_has() { ini_py has "$1"; }
ini_set() { ini_py set "$1" "$2"; }
check "it holds Fullscreen" ini_has 'Fullscreen=0'
check "it holds Enable Animations" ini_has 'Enable Animations=1'
check "it holds Enable Sound Effects" ini_has 'Enable Sound Effects=1'
check "it holds Draw 50 moves after mill" ini_has 'Draw 50 moves after mill=1'
check "it holds Textures Folder" ini_has 'Textures Folder=.\Assets'

# ---------------------------------------------------------------- Fullscreen=1 at start

ini_set Fullscreen 1
start_game "$EXE_UNIX"
W=$(wait_window '^Velora$' 40)
check "Fullscreen=1 starts in full screen" window_size_is "$SW" "$SH"
xdotool key --window "$W" alt+F4
game_exited 15
check "closing from full screen keeps Fullscreen=1" ini_has 'Fullscreen=1'
ini_set Fullscreen 0

# ---------------------------------------------------------------- -debug

start_game "$EXE_UNIX" -debug
open_window || die "the game window did not appear with -debug"
shot debug
read -r DX DY DW DH <<<"$DRAWBOX"
# The debug line: white on red at the bottom-left of the board area.
red_line() {
  local y x c
  for y in $((DY + DH - 4)) $((DY + DH - 8)) $((DY + DH - 12)); do
    for x in 24 40 60 80; do
      c=$(pixel "$OUT/debug.png" "$x" "$y")
      [ "$c" = FF0000 ] && return 0
    done
  done
  return 1
}
check "-debug shows the debug line" red_line
xdotool key --window "$W" alt+F4
game_exited 15

# ---------------------------------------------------------------- texture failures

BROKEN="$OUT/broken-textures"
mkdir -p "$BROKEN"
cp "$BIN"/Assets/* "$BROKEN"/
rm -f "$BROKEN/game_board.png"
ini_set 'Textures Folder' "$(winpath "$BROKEN")"
start_game "$EXE_UNIX"
check "a textures folder without game_board.png gives the first message" answer 'Eroare texturi'
W=$(wait_window '^Velora$' 30)
check "the game falls back to .\\Assets and opens" test -n "$W"
[ -n "$W" ] && xdotool key --window "$W" alt+F4
game_exited 15
check "the fallback is written back as the textures folder" ini_has 'Textures Folder=.\Assets'

# The default folder broken too: a copy of the program beside a broken Assets.
LONE="$OUT/lone"
mkdir -p "$LONE/Assets"
cp "$EXE_UNIX" "$LONE/"
cp "$BIN"/Assets/* "$LONE/Assets/"
rm -f "$LONE/Assets/game_board.png"
ini_set 'Textures Folder' "$(winpath "$BROKEN")"
before=$(md5sum <"$INI")
start_game "$LONE/Quarn.exe"
check "first message with both folders broken" answer 'Eroare texturi'
check "second message: the default textures cannot be loaded" answer 'Eroare texturi'

check "the program ends after the second message" game_exited 20
check "no window opened" bash -c "! xdotool search --name '^Velora$' >/dev/null 2>&1"
check "no settings were written" test "$(md5sum <"$INI")" = "$before"

finish
