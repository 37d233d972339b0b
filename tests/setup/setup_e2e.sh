#!/usr/bin/env bash
# QuarnSetup.exe end to end under Wine: a silent installation for the current
# user and one for all users, each checked (files, shell links, the entry of
# the list of installed programs), played (the game started from the
# shortcut's target writes its settings on close) and removed again with the
# entry's own quiet uninstall command, after which nothing of the game is left;
# an update over an installation; and the folders the setup refuses.
. "$(dirname "$0")/../e2e/lib.sh"

# The setup is made next to the build folders of the presets (setup/CMakeLists.txt).
SETUP_UNIX="$(dirname "$BLD")/dist/QuarnSetup.exe"
FIX="$BIN/removix_fixture.exe"
[ -f "$SETUP_UNIX" ] ||
  die "QuarnSetup.exe is not built: the target 'setup' needs makensis (./dev installs the nsis package)"
for exe in Quarn.exe Removix.exe; do
  [ "$SETUP_UNIX" -nt "$BIN/$exe" ] ||
    die "QuarnSetup.exe is older than $exe: the target 'setup' was not built (is makensis missing?)"
done
[ -f "$FIX" ] || die "removix_fixture.exe is not built"
SETUP=$(winpath "$SETUP_UNIX")
READ_LINK="$SRC/tests/setup/read_link.py"
OUT="$BLD/e2e-setup"
rm -rf "$OUT" && mkdir -p "$OUT"

UNINSTALL='Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn'

# The prefix's shell folders (F_Programs, F_Desktop, F_CommonPrograms,
# F_CommonDesktop, F_AppData, F_Profile, F_Temp) and two more places.
while IFS='=' read -r name value; do
  [ -n "$name" ] && printf -v "F_$name" '%s' "$value"
done < <(run_wine "$FIX" folders | tr -d '\r')
IFS='|' read -r LOCALAPPDATA PROGRAMFILES < <(run_wine cmd /c 'echo %LOCALAPPDATA%^|%ProgramFiles%' | tr -d '\r')
[ -n "${F_CommonDesktop:-}" ] && [ -n "$PROGRAMFILES" ] || die "the shell folders could not be read"
USER_DIR="$LOCALAPPDATA\\Programs\\Quarn"
ALL_DIR="$PROGRAMFILES\\Quarn"
DATA="$F_AppData\\Kestrin Software\\Quarn"
TEMP_COPY="${F_Temp%\\}\\uninstaller_temp.exe"

u() { prefix_path "$1"; }  # the Unix path of a C: path
# limited <seconds> <program> [args...]: run_wine with a deadline (exit 124 when hit).
limited() { local secs=$1; shift; timeout -k 5 "$secs" "$WINE_RUN" "$@"; }
exists() { [ -e "$(u "$1")" ]; }
gone() { ! exists "$1"; }
not() { ! "$@"; }
reg_has() { run_wine reg query "$1\\$UNINSTALL" >/dev/null 2>&1; }
# reg_value <root> <name>: the value's data as reg prints it.
reg_value() {
  run_wine reg query "$1\\$UNINSTALL" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

GAME_PID=""
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
# stop_game: ends what is left of the game's processes.
stop_game() {
  [ -n "$GAME_PID" ] || return 0
  local p
  for p in $(descendants "$GAME_PID") "$GAME_PID"; do kill "$p" 2>/dev/null; done
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}
cleanup() {
  stop_game
  local name p root
  for name in QuarnSetup.exe Quarn.exe Removix.exe uninstaller_temp.exe; do
    run_wine taskkill /IM "$name" /F >/dev/null 2>&1
  done
  for root in HKCU HKLM; do run_wine reg delete "$root\\$UNINSTALL" /f >/dev/null 2>&1; done
  for p in "$USER_DIR" "$ALL_DIR" 'C:\Games' 'C:\Work' "$DATA" "$TEMP_COPY" \
           "$F_Programs\\Quarn.lnk" "$F_Desktop\\Quarn.lnk" \
           "$F_CommonPrograms\\Quarn.lnk" "$F_CommonDesktop\\Quarn.lnk"; do
    rm -rf "$(u "$p")"
  done
}
trap cleanup EXIT

# install <args...>: runs the setup from a command prompt, which passes /D=
# unquoted even with blanks in the folder, as the installer wants it; sets RC.
install() {
  local start=$(date +%s.%N)
  limited 90 cmd /c "$SETUP $*" >/dev/null 2>&1
  RC=$?
  echo "  QuarnSetup.exe $* -> exit $RC in $(printf '%.1f' "$(echo "$(date +%s.%N) - $start" | bc)")s"
}

# The game's version as its version information gives it (the fixed part).
VERSION=$(python3 - "$BIN/Quarn.exe" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.index(struct.pack('<I', 0xFEEF04BD))
ms, ls = struct.unpack_from('<II', data, at + 8)
print(f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
PY
)

# Every line of the registry (HKCU, HKLM\Software) that names the game.
registry_mentions() {
  local part
  for part in HKEY_CURRENT_USER HKEY_LOCAL_MACHINE\\Software; do
    rm -f "$OUT/export.reg"
    limited 60 regedit /E "$(winpath "$OUT/export.reg")" "$part" >/dev/null 2>&1 || echo "(regedit failed)"
    iconv -f UTF-16 -t UTF-8 "$OUT/export.reg" 2>/dev/null | grep -i 'quarn'
  done
}

same_file() { cmp -s "$1" "$2"; }
installed_files_match() {  # <folder>: the programs and every default texture, byte for byte
  local dir=$(u "$1") name
  same_file "$BIN/Quarn.exe" "$dir/Quarn.exe" && same_file "$BIN/Removix.exe" "$dir/Removix.exe" || return 1
  for name in "$SRC"/assets/Assets/*; do
    same_file "$name" "$dir/Assets/$(basename "$name")" || return 1
  done
  [ "$(ls "$dir/Assets" | wc -l)" = "$(ls "$SRC/assets/Assets" | wc -l)" ]
}

# check_link <lnk> <folder>: a shell link to the game in that folder.
check_link() {
  local info
  info=$(python3 "$READ_LINK" "$(u "$1")") || { fail "$1 is not a shell link"; return; }
  check "$(basename "$(dirname "$(u "$1")")")\\Quarn.lnk points at the installed game" \
    grep -qxF "target=$2\\Quarn.exe" <<<"$info"
  check "  and starts it in its folder" grep -qxF "workdir=$2" <<<"$info"
  LINK_TARGET=$(sed -n 's/^target=//p' <<<"$info")
  LINK_DIR=$(sed -n 's/^workdir=//p' <<<"$info")
}

# check_entry <root> <folder>: the entry of the list of installed programs.
check_entry() {
  local root=$1 dir=$2
  check "$root entry: InstallLocation" test "$(reg_value "$root" InstallLocation)" = "$dir"
  check "$root entry: DisplayName" test "$(reg_value "$root" DisplayName)" = "Quarn"
  check "$root entry: DisplayIcon" test "$(reg_value "$root" DisplayIcon)" = "$dir\\Quarn.exe,0"
  check "$root entry: DisplayVersion is the game's $VERSION" test "$(reg_value "$root" DisplayVersion)" = "$VERSION"
  check "$root entry: Publisher" test "$(reg_value "$root" Publisher)" = "Kestrin Software"
  check "$root entry: UninstallString" test "$(reg_value "$root" UninstallString)" = "\"$dir\\Removix.exe\""
  check "$root entry: QuietUninstallString" \
    test "$(reg_value "$root" QuietUninstallString)" = "\"$dir\\Removix.exe\" --silent"
  check "$root entry: NoModify" test "$(reg_value "$root" NoModify)" = 0x1
  check "$root entry: NoRepair" test "$(reg_value "$root" NoRepair)" = 0x1
  local size kb
  size=$(reg_value "$root" EstimatedSize)
  kb=$(du -sk "$(u "$dir")" | cut -f1)
  check "$root entry: EstimatedSize ($((size)) KB) is the folder's size ($kb KB)" \
    test $((size)) -gt $((kb * 9 / 10)) -a $((size)) -lt $((kb * 11 / 10))
}

# game_window <seconds>: the game's window, of this game's own processes
# (the window's owner is one of them), waiting up to the given time.
game_window() {
  local deadline=$((SECONDS + $1)) p w
  while [ $SECONDS -lt $deadline ]; do
    for p in "$GAME_PID" $(descendants "$GAME_PID"); do
      w=$(xdotool search --all --pid "$p" --name '^Velora$' 2>/dev/null | head -n 1)
      [ -n "$w" ] && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# play: starts the game as the shortcut does (LINK_TARGET in LINK_DIR), waits
# for its window and closes it; the game writes its settings.
play() {
  rm -rf "$(u "$DATA")"
  (cd "$(u "$LINK_DIR")" && exec "$WINE_RUN" "$LINK_TARGET") >/dev/null 2>&1 &
  GAME_PID=$!
  local w tries
  w=$(game_window 60)
  check "the installed game shows its window" test -n "$w"
  if [ -n "$w" ]; then
    # Closed as a user would (the window takes the key once it is up).
    for tries in 1 2 3 4; do
      xdotool key --window "$w" alt+F4 2>/dev/null
      for _ in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break 2; sleep 0.2; done
    done
  fi
  check "the game ends when its window is closed" not kill -0 "$GAME_PID" 2>/dev/null
  stop_game
  check "the game wrote its settings" exists "$DATA\\settings.ini"
}

# uninstall <root>: runs the entry's quiet uninstall command as the system's
# list of programs does, then waits for the temporary copy it hands over to.
uninstall() {
  local root=$1 command exe args start secs=""
  command=$(reg_value "$root" QuietUninstallString)
  exe=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$command")
  args=${command#\"$exe\"}
  start=$(date +%s.%N)
  # shellcheck disable=SC2086  # the options as the command line gives them
  limited 90 "$exe" $args >/dev/null 2>&1
  RC=$?
  check "the quiet uninstall command returns 0 (handed over to its copy)" test "$RC" = 0
  for _ in $(seq 1 300); do
    if ! reg_has "$root" && gone "$INSTALLED" && gone "$TEMP_COPY"; then
      secs=$(printf '%.1f' "$(echo "$(date +%s.%N) - $start" | bc)")
      break
    fi
    sleep 0.2
  done
  check "the uninstall finished (entry, folder and temporary copy gone after ${secs:-?}s)" test -n "$secs"
}

# nothing_left <what>: no trace of the game but the registry lines of BASELINE.
nothing_left() {
  check "$1: installation folder removed" gone "$INSTALLED"
  check "$1: data folder removed" gone "$DATA"
  local link
  for link in "$F_Programs" "$F_Desktop" "$F_CommonPrograms" "$F_CommonDesktop"; do
    check "$1: no shortcut in $link" gone "$link\\Quarn.lnk"
  done
  check "$1: no entry for the current user" not reg_has HKCU
  check "$1: no entry for all users" not reg_has HKLM
  check "$1: the registry names the game nowhere" test "$(registry_mentions)" = "$BASELINE"
}

# round_trip <mode> <switch> <root> <folder> <Programs> <Desktop>
round_trip() {
  local mode=$1 switch=$2 root=$3 other=HKLM
  INSTALLED=$4
  [ "$root" = HKLM ] && other=HKCU
  echo "== $mode: install, play, uninstall"
  cleanup
  BASELINE=$(registry_mentions)
  install /S $switch
  check "exit code 0" test "$RC" = 0
  check "the programs and the default textures are installed" installed_files_match "$INSTALLED"
  check "no uninstaller of the setup's own" test "$(ls "$(u "$INSTALLED")" | tr '\n' ' ')" = "Assets Quarn.exe Removix.exe "
  check_link "$5\\Quarn.lnk" "$INSTALLED"
  check_link "$6\\Quarn.lnk" "$INSTALLED"
  check_entry "$root" "$INSTALLED"
  check "no entry under $other" not reg_has "$other"
  play
  uninstall "$root"
  nothing_left "$mode"
}

round_trip "per user" "" HKCU "$USER_DIR" "$F_Programs" "$F_Desktop"
round_trip "all users" /ALLUSERS HKLM "$ALL_DIR" "$F_CommonPrograms" "$F_CommonDesktop"

echo "== installed twice into a folder of one's own, uninstalled once"
cleanup
BASELINE=$(registry_mentions)
INSTALLED='C:\Games\My Quarn'
mkdir -p "$(u "$INSTALLED")"  # an empty folder is fine
install /S "/D=$INSTALLED"
check "the first installation: exit code 0" test "$RC" = 0
check "the entry names the chosen folder" test "$(reg_value HKCU InstallLocation)" = "$INSTALLED"
install /S /ALLUSERS "/D=$INSTALLED"
check "the same folder for all users as well is refused: exit code 2" test "$RC" = 2
check "  and makes no entry for all users" not reg_has HKLM
echo "old" >"$(u "$INSTALLED")/Assets/win.wav"
rm -f "$(u "$INSTALLED")/Removix.exe"
install /S /CURRENTUSER
check "the second installation: exit code 0" test "$RC" = 0
check "it updated the installation in place" installed_files_match "$INSTALLED"
check "the entry still names that folder" test "$(reg_value HKCU InstallLocation)" = "$INSTALLED"
check "no second installation in the default folder" gone "$USER_DIR"
install /S '/D=C:\Games\Elsewhere'
check "a third into another folder is refused: exit code 2" test "$RC" = 2
check "  and makes nothing there" gone 'C:\Games\Elsewhere'
check "  and leaves the entry alone" test "$(reg_value HKCU InstallLocation)" = "$INSTALLED"
uninstall HKCU
nothing_left "after two installations"
check "the folder above the installation stays" exists 'C:\Games'

echo "== folders the setup refuses"
cleanup
BASELINE=$(registry_mentions)
mkdir -p "$(u 'C:\Work')" && echo "work" >"$(u 'C:\Work')/project.txt"
# refused <description> <folder>: a silent run ends with 2 and makes nothing.
refused() {
  local made
  find "$WINEPREFIX/drive_c" -xdev 2>/dev/null | sort >"$OUT/before.txt"
  install /S "/D=$2"
  find "$WINEPREFIX/drive_c" -xdev 2>/dev/null | sort >"$OUT/after.txt"
  made=$(comm -13 "$OUT/before.txt" "$OUT/after.txt" | head -n 5)
  check "$1: exit code 2" test "$RC" = 2
  check "$1: no file or folder made${made:+ (made: $made)}" test -z "$made"
  check "$1: no entry" not reg_has HKCU
}
refused "a folder holding someone else's files" 'C:\Work'
check "  whose files stay as they were" test "$(ls -A "$(u 'C:\Work')")" = project.txt
refused "the user's profile" "$F_Profile"
refused "the Program Files folder itself" "$PROGRAMFILES"
refused "a drive root" 'C:\'
refused "a relative folder" 'Games\Quarn'
check "the registry names the game nowhere" test "$(registry_mentions)" = "$BASELINE"

finish
