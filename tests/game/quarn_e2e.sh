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
  # The pointer goes to the screen's corner: tests that come after and open
  # windows at the centre must not find it over them.
  local size
  size=$(xdotool getdisplaygeometry 2>/dev/null) &&
    xdotool mousemove $((${size% *} - 1)) $((${size#* } - 1)) 2>/dev/null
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
  eval "$(python3 "$SRC/tests/game/game_layout_coords.py" "$CW" "$CH")"
  # Painted: the same size and the same colour at a board point twice in a
  # row, and that colour not the black of a window still unpainted.
  local deadline=$((SECONDS + 30)) prev="" cur p=($P_1_1)
  while [ $SECONDS -lt $deadline ]; do
    eval "$(xdotool getwindowgeometry --shell "$W" 2>/dev/null)"
    FX=$(((WIDTH - CW) / 2))
    cur="$WIDTH $HEIGHT $(screenshot "$OUT/opening.png" "$W" 2>/dev/null && pixel "$OUT/opening.png" $((p[0] + FX)) "${p[1]}")"
    [ "$cur" = "$prev" ] && [ "${cur##* }" != 000000 ] && [ -n "${cur##* }" ] && return 0
    prev=$cur
    sleep 0.2
  done
  return 1
}

# at <"x y">: the pointer to a point of the client area.
at() { set -- $1; xdotool mousemove --window "$W" $(($1 + FX)) "$2"; }
# answer <title> [Return|Escape]: answers a message box with a key. Without a
# window manager the X focus stays on the pointer's window, so the pointer
# goes to the box (a click there also activates it) before the key; both are
# sent again only while the box is still up.
ANSWERED=""
answer() {
  local id="" deadline=$((SECONDS + 30)) tries
  # a window of that title other than the one answered last (which may still
  # be on its way out)
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | grep -vx "${ANSWERED:-none}" | head -n 1)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || return 1
  ANSWERED=$id
  wait_for 10 visible "$1" "$id" || return 1
  for tries in 1 2 3 4 5; do
    xdotool mousemove --window "$id" 20 12 click 1 key "${2:-Return}" 2>/dev/null
    wait_for 4 gone "$1" "$id" && return 0
  done
  return 1
}
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
gone() { ! visible "$@"; }
# wait_for <seconds> <command...>: runs the command until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# shot_until <name> <seconds> <command...>: screenshots under that name until
# the command (which looks at it) succeeds.
shot_until() {
  local name=$1 limit=$2; shift 2
  local deadline=$((SECONDS + limit))
  while :; do
    shot "$name" 2>/dev/null && "$@" >/dev/null 2>&1 && return 0
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# same <shot> <other shot> <"x y"> / differs ...: the client point's colour.
same() { [ "$(px "$1" "$3")" = "$(px "$2" "$3")" ]; }
differs() { ! same "$@"; }
# Input events reach the game in the order they were sent, and a press or a
# release acts at its own position, so no pause is needed between them.
# click <"x y">
click() { at "$1"; xdotool click 1; }
# drag <"x1 y1"> <"x2 y2">: press, travel in steps, release.
drag() {
  local a=($1) b=($2) i
  at "$1"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$W" $((FX + a[0] + (b[0] - a[0]) * i / 6)) $((a[1] + (b[1] - a[1]) * i / 6))
  done
  xdotool mouseup 1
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
# lum_at <shot> <"x y">: brightness 0..255 of a client point
lum_at() { lum "$1" "$2"; }
# The hand panel at rest (its background between the first two slots as at
# the start) showing a white (or dark) piece in its first slot.
MIDHAND="$(( ($(echo $S_1 | cut -d' ' -f1) + $(echo $S_2 | cut -d' ' -f1)) / 2 )) $(echo $S_1 | cut -d' ' -f2)"
START_MIDHAND=$(px start "$MIDHAND")
hand_shows() {
  local m=($MIDHAND) s=($S_1) out c
  out=$(convert "$OUT/$1.png" -format "%[hex:p{$((m[0] + FX)),${m[1]}}] %[hex:p{$((s[0] + FX)),${s[1]}}]" info:) || return 1
  set -- "$2" $out
  [ "$2" = "$START_MIDHAND" ] || return 1
  c=$3
  local l=$(((16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}) / 3))
  if [ "$1" = white ]; then [ $l -gt 150 ]; else [ $l -lt 100 ]; fi
}
hand_white() { hand_shows "$1" white; }
hand_dark() { hand_shows "$1" dark; }

# turn: <kind place|move> <from (ring_pos) or slot> <to ring_pos> <remove ring_pos or -> <drag|click>
WHITE_HAND=9 BLACK_HAND=9 PLAYER=white
turn() {
  local kind=$1 from=$2 to=$3 remove=$4 how=$5 src dst
  if [ "$kind" = place ]; then src=$S_1; else eval "src=\$P_$from"; fi
  eval "dst=\$P_$to"
  if [ "$how" = drag ]; then drag "$src" "$dst"; else click "$src"; click "$dst"; fi
  if [ "$remove" != - ]; then
    local rm_at
    eval "rm_at=\$P_$remove"
    click "$rm_at"
  fi
  if [ "$kind" = place ]; then
    if [ $PLAYER = white ]; then WHITE_HAND=$((WHITE_HAND - 1)); else BLACK_HAND=$((BLACK_HAND - 1)); fi
  fi
  if [ $PLAYER = white ]; then PLAYER=black; else PLAYER=white; fi
  # The hand panel slides to the other player. Presses on the slots act on the
  # player to move even while it slides; waiting for it keeps each turn's
  # screenshot meaningful and shows the slide ends where it began.
  if [ $PLAYER = white ] && [ $WHITE_HAND -gt 0 ]; then
    shot_until turn 5 hand_white turn || fail "the hand did not come back with White's pieces"
  elif [ $PLAYER = black ] && [ $BLACK_HAND -gt 0 ]; then
    shot_until turn 5 hand_dark turn || fail "the hand did not come back with Black's pieces"
  fi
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
at "$P_2_7"
red_at() { local c; c=$(px "$1" "$2"); [ $((16#${c:0:2})) -gt $((16#${c:2:2} + 60)) ]; }
check "the removal shows the removable pieces highlighted in red" shot_until removal 5 red_at removal "$P_1_7"
click "$P_2_7"
PLAYER=black
turn move 1_7 2_2 - drag
turn move 1_3 1_4 - drag
turn move 2_2 3_1 - click
turn move 1_4 1_3 3_1 drag

RESULT=$(wait_window '^Player has won$' 15)
check "the result window appears after White's seventh mill" test -n "$RESULT"
screenshot "$OUT/result.png"
# "Joacă dinou": a new game on an empty board.
answer 'Player has won' Return
check "the result window closes" wait_no_window '^Player has won$' 10
check "a new game starts with the board empty" shot_until new-game 10 same new-game start "$P_1_3"
PLAYER=white WHITE_HAND=9 BLACK_HAND=9

# ---------------------------------------------------------------- restart

turn place - 2_2 - drag
shot placed
check "a placed piece shows on its point" differs placed start "$P_2_2"
click "$B_0"          # open the bottom bar
check "the bottom bar opens" shot_until bar-open 5 differs bar-open start "$B_1"
click "$B_1"          # restart: the pieces fall, then a new game
# Over when the point is empty again and White's hand is back at rest.
restarted() { same restarted start "$P_2_2" && hand_white restarted; }
check "the restart clears the board" shot_until restarted 15 restarted

# ---------------------------------------------------------------- keys

click "$S_1"          # a piece taken from the hand: its slot is empty, the points green
check "a clicked slot gives up its piece" shot_until selected 5 differs selected start "$S_1"
xdotool key --window "$W" Escape
check "Esc puts the piece back in its slot" shot_until escaped 5 same escaped start "$S_1"
xdotool key --window "$W" a
check "key a highlights every point" shot_until all-points 5 differs all-points start "$P_3_8"
xdotool key --window "$W" Escape
check "Esc takes the highlights away" shot_until cleared 5 same cleared start "$P_3_8"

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
FX=0
# Painted over the whole screen: the bottom-right corner is no longer black.
painted() { [ "$(px "$1" "$((SW - 20)) $((SH - 20))")" != 000000 ]; }
# The title bar: the close button's light cross at the top-right corner.
bar_shown() {
  local m
  m=$(convert "$OUT/$1.png" -crop "9x9+$((SW - 33))+11" -format '%[fx:int(255*maxima.intensity)]' info:)
  [ "$m" -gt 150 ]
}
fullscreen_clean() { painted fullscreen && ! bar_shown fullscreen; }
# The pointer away from the top edge hides the title bar; back at the edge, it shows.
at "300 300"
check "full screen shows the game alone" shot_until fullscreen 10 fullscreen_clean
at "300 10"
check "the title bar shows at the top edge" shot_until fullscreen-bar 5 bar_shown fullscreen-bar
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
check "-debug shows the debug line" shot_until debug 10 red_line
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
