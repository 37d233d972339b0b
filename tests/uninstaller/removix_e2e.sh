#!/usr/bin/env bash
# Removix.exe end to end under Wine: fixture installations of the game (registry
# entry, installation folder, shell shortcuts, data folder) removed by the real
# program started from a command prompt, and everything it must leave alone.
. "$(dirname "$0")/../e2e/lib.sh"

EXE_UNIX="$BIN/Removix.exe"
EXE=$(winpath "$EXE_UNIX")
FIX="$BIN/removix_fixture.exe"
[ -f "$EXE_UNIX" ] || die "Removix.exe is not built"
[ -f "$FIX" ] || die "removix_fixture.exe is not built"

UNINSTALL='Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn'
OUTSIDE="$BLD/e2e-removix-outside"  # a host folder that links point to

# The prefix's shell folders as the system names them: F_Programs, F_Desktop ...
while IFS='=' read -r name value; do
  [ -n "$name" ] && printf -v "F_$name" '%s' "$value"
done < <(run_wine "$FIX" folders | tr -d '\r')
[ -n "${F_Programs:-}" ] && [ -n "${F_CommonDesktop:-}" ] || die "the shell folders could not be read"
DATA="$F_AppData\\Kestrin Software\\Quarn"
TEMP_COPY="${F_Temp%\\}\\uninstaller_temp.exe"

u() { prefix_path "$1"; }  # the Unix path of a C: path

cleanup() {
  run_wine taskkill /IM removix_fixture.exe /F >/dev/null 2>&1
  run_wine taskkill /IM Quarn.exe /F >/dev/null 2>&1
  for root in HKCU HKLM; do run_wine reg delete "$root\\$UNINSTALL" /f >/dev/null 2>&1; done
  local p
  for p in 'C:\Games' 'C:\Work' 'C:\sentinel.txt' "$DATA" "$TEMP_COPY" 'C:\hold.marker' \
           "$F_Programs\\Quarn.lnk" "$F_Desktop\\Quarn.lnk" "$F_CommonPrograms\\Quarn.lnk" \
           "$F_CommonDesktop\\Quarn.lnk" "$F_Desktop\\notes.txt" 'C:\GameLink'; do
    chmod -R u+w "$(u "$p")" 2>/dev/null
    rm -rf "$(u "$p")"
  done
  rm -rf "$OUTSIDE" "$RAW" "$RAW.err"
}
trap cleanup EXIT

reg_has() { run_wine reg query "$1\\$UNINSTALL" >/dev/null 2>&1; }
not() { ! "$@"; }
exists() { [ -e "$(u "$1")" ] || [ -L "$(u "$1")" ]; }
gone() { ! exists "$1"; }

# install <user|all> <folder>: what the game's setup leaves behind.
install() {
  local kind=$1 dir=$2 root=HKCU programs=$F_Programs desktop=$F_Desktop
  if [ "$kind" = all ]; then root=HKLM programs=$F_CommonPrograms desktop=$F_CommonDesktop; fi
  run_wine reg add "$root\\$UNINSTALL" /v InstallLocation /t REG_SZ /d "$dir" /f >/dev/null 2>&1
  run_wine reg add "$root\\$UNINSTALL" /v DisplayName /t REG_SZ /d "Quarn" /f >/dev/null 2>&1
  mkdir -p "$(u "$dir")/Assets/Sounds"
  cp "$FIX" "$(u "$dir")/Quarn.exe"
  echo "board" >"$(u "$dir")/Assets/board.png"
  echo "win" >"$(u "$dir")/Assets/Sounds/win.wav"
  echo "read me" >"$(u "$dir")/readme.txt"
  run_wine cmd /c attrib +r "$dir\\readme.txt" >/dev/null 2>&1
  shortcut "$programs\\Quarn.lnk" "$dir\\Quarn.exe"
  shortcut "$desktop\\Quarn.lnk" "$dir\\Quarn.exe"
}
shortcut() { run_wine "$FIX" shortcut "$1" "$2" >/dev/null 2>&1 || fail "making the shortcut $1"; }
add_data() {
  mkdir -p "$(u "$DATA")"
  printf '[Options]\r\nEnable Animations=1\r\n' >"$(u "$DATA")/settings.ini"
}

# run_removix <args...>: runs the program from a command prompt; sets OUT (the
# console lines, CR removed), RC and SECS (the wall time).
RAW="$BLD/e2e-removix-output.txt"
run_removix() {
  local start=$(date +%s.%N)
  run_wine cmd /c "$EXE" "$@" >"$RAW" 2>"$RAW.err"
  RC=$?
  # 1 is no exit code of Removix: the command interpreter could not start it
  # (seen once under a heavily loaded machine). Show why and try once more.
  if [ "$RC" = 1 ] && [ ! -s "$RAW" ]; then
    echo "  (start failed with 1, retrying; stderr: $(tr -d '\r' <"$RAW.err" | tail -n 3 | tr '\n' ' '))"
    sleep 1
    run_wine cmd /c "$EXE" "$@" >"$RAW" 2>"$RAW.err"
    RC=$?
  fi
  OUT=$(tr -d '\r' <"$RAW")
  SECS=$(printf '%.2f' "$(echo "$(date +%s.%N) - $start" | bc)")
  echo "  Removix.exe $* -> exit $RC in ${SECS}s"
}
lines() { printf '%s\n' "$@"; }

echo "== per-user installation, silent"
cleanup
install user 'C:\Games\Quarn'
add_data
# The other kind: an all-users entry and shortcuts, and a file of the user's.
run_wine reg add "HKLM\\$UNINSTALL" /v InstallLocation /t REG_SZ /d 'C:\Games\Other' /f >/dev/null 2>&1
shortcut "$F_CommonPrograms\\Quarn.lnk" 'C:\Games\Other\Quarn.exe'
shortcut "$F_CommonDesktop\\Quarn.lnk" 'C:\Games\Other\Quarn.exe'
echo "mine" >"$(u "$F_Desktop")/notes.txt"
check "the fixture shortcuts are real shell links" \
  bash -c "head -c 4 '$(u "$F_Programs\\Quarn.lnk")' | od -An -tx1 | grep -q '4c 00 00 00'"
run_removix --silent
check "exit code 0" test "$RC" = 0
check "console lines of a silent run" test "$OUT" = "$(lines '' '(!) Uninstall type: silent' '(!) Successfully uninstalled!')"
check "installation folder removed" gone 'C:\Games\Quarn'
check "its parent folder stays" exists 'C:\Games'
check "data folder removed" gone "$DATA"
check "company folder stays" exists "$F_AppData\\Kestrin Software"
check "user Start-menu shortcut removed" gone "$F_Programs\\Quarn.lnk"
check "user desktop shortcut removed" gone "$F_Desktop\\Quarn.lnk"
check "Start-menu folder stays" exists "$F_Programs"
check "the user's own desktop file stays" exists "$F_Desktop\\notes.txt"
check "per-user entry removed" not reg_has HKCU
check "all-users entry stays" reg_has HKLM
check "all-users Start-menu shortcut stays" exists "$F_CommonPrograms\\Quarn.lnk"
check "all-users desktop shortcut stays" exists "$F_CommonDesktop\\Quarn.lnk"

echo "== all-users installation, silent"
cleanup
install all 'C:\Games\Quarn All'
add_data
shortcut "$F_Programs\\Quarn.lnk" 'C:\Games\Mine\Quarn.exe'
shortcut "$F_Desktop\\Quarn.lnk" 'C:\Games\Mine\Quarn.exe'
run_removix --silent
check "exit code 0" test "$RC" = 0
check "console lines" test "$OUT" = "$(lines '' '(!) Uninstall type: silent' '(!) Successfully uninstalled!')"
check "installation folder removed" gone 'C:\Games\Quarn All'
check "data folder removed" gone "$DATA"
check "all-users Start-menu shortcut removed" gone "$F_CommonPrograms\\Quarn.lnk"
check "all-users desktop shortcut removed" gone "$F_CommonDesktop\\Quarn.lnk"
check "the user's Start-menu shortcut stays" exists "$F_Programs\\Quarn.lnk"
check "the user's desktop shortcut stays" exists "$F_Desktop\\Quarn.lnk"
check "all-users entry removed" not reg_has HKLM

echo "== --keep-app-data and a trailing backslash in the entry"
cleanup
install user 'C:\Games\Quarn\'
add_data
run_removix --silent --keep-app-data
check "exit code 0" test "$RC" = 0
check "installation folder removed" gone 'C:\Games\Quarn'
check "data folder stays" exists "$DATA\\settings.ini"

echo "== links inside the installation are never followed"
cleanup
install user 'C:\Games\Quarn'
mkdir -p "$OUTSIDE/docs" && echo "precious" >"$OUTSIDE/docs/precious.txt" && echo "single" >"$OUTSIDE/single.txt"
ln -s "$OUTSIDE/docs" "$(u 'C:\Games\Quarn')/linked-docs"
ln -s "$OUTSIDE/single.txt" "$(u 'C:\Games\Quarn')/linked-file.txt"
run_removix --silent
check "the folder link's target is untouched" test -f "$OUTSIDE/docs/precious.txt"
check "the file link's target is untouched" test -f "$OUTSIDE/single.txt"
check "the game's assets went" gone 'C:\Games\Quarn\Assets'
check "the game's read-only file went" gone 'C:\Games\Quarn\readme.txt'
# Wine cannot remove links of the host's file system without touching their
# targets (it deletes a file link's target, and refuses a folder link as not
# empty); the uninstaller then leaves them, and the run says the folder stayed.
# The game's executable stays beside them, as beside anything left behind.
# Windows removes the links themselves.
left=$(cd "$(u 'C:\Games\Quarn')" 2>/dev/null && ls -A | tr '\n' ' ')
if [ -n "$left" ]; then
  only_links=1
  for entry in $left; do
    [ -L "$(u 'C:\Games\Quarn')/$entry" ] || [ "$entry" = Quarn.exe ] || only_links=0
  done
  check "only the links and the game's executable are left ($left)" test "$only_links" = 1
  check "a folder left behind: exit code 2" test "$RC" = 2
else
  check "exit code 0" test "$RC" = 0
  check "installation folder removed" gone 'C:\Games\Quarn'
fi

echo "== --help"
cleanup
install user 'C:\Games\Quarn'
run_removix --help --silent
check "exit code 0" test "$RC" = 0
check "eleven help lines, the last one empty" test "$(wc -l <"$RAW")" = 11
check "first help line" test "$(printf '%s\n' "$OUT" | head -n 1)" = "Avalabile Parameters:"
check "option line" grep -qx -- '--keep-app-data -> Set the install path' <<<"$OUT"
check "help uninstalls nothing" exists 'C:\Games\Quarn\Quarn.exe'

echo "== no installation: exit 10 and the message in each language"
cleanup
for lang in de en es fr ja pt ro zh; do
  expected=$(sed -n 's/^noversioninstalled_text = //p' "$SRC/uninstaller/translations/$lang/DIALOGS.txt")
  run_removix --silent --language "$lang"
  check "$lang: exit code 10" test "$RC" = 10
  check "$lang: message" test "$OUT" = "$expected"
done
expected_ja=$(sed -n 's/^noversioninstalled_text = //p' "$SRC/uninstaller/translations/ja/DIALOGS.txt")
expected_en=$(sed -n 's/^noversioninstalled_text = //p' "$SRC/uninstaller/translations/en/DIALOGS.txt")
OUT=$(LC_ALL=ja_JP.UTF-8 run_wine cmd /c "$EXE" --silent 2>/dev/null | tr -d '\r') 2>/dev/null
check "a Japanese user locale chooses Japanese" test "$OUT" = "$expected_ja"
OUT=$(LC_ALL=ko_KR.UTF-8 run_wine cmd /c "$EXE" --silent 2>/dev/null | tr -d '\r') 2>/dev/null
check "a Korean user locale falls back to English" test "$OUT" = "$expected_en"

echo "== a file in use"
cleanup
install user 'C:\Games\Quarn'
add_data
run_wine "$FIX" hold 'C:\Games\Quarn\Assets\board.png' 'C:\hold.marker' 30 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 100); do exists 'C:\hold.marker' && break; sleep 0.1; done
check "the file is held open" exists 'C:\hold.marker'
run_removix --silent
check "exit code 2" test "$RC" = 2
check "error line" test "$(printf '%s\n' "$OUT" | tail -n 1)" = "<!> Error: an error occured"
check "the file in use stays" exists 'C:\Games\Quarn\Assets\board.png'
# The executable goes last, and only from a folder with nothing else left: it
# keeps the folder recognisable as the game's for a later run.
check "the game's executable stays beside the file in use" exists 'C:\Games\Quarn\Quarn.exe'
check "the read-only file went" gone 'C:\Games\Quarn\readme.txt'
check "the data folder still went" gone "$DATA"
check "the entry still went" not reg_has HKCU
run_wine taskkill /IM removix_fixture.exe /F >/dev/null 2>&1
wait "$holder" 2>/dev/null

echo "== an uninstall ended in the middle of its deletion is finished by the next run"
# many <folder> <folders> <files per folder>: a large tree made on this side.
many() {
  mkdir -p "$1" && (cd "$1" && eval "mkdir d{1..$2} && touch d{1..$2}/f{1..$3}.bin")
}
count() { find "$1" -type f 2>/dev/null | wc -l; }
# interrupted <Unix folder> <files to see go>: starts the silent uninstall and
# ends its process (SIGKILL, as a crash or a power cut would) once that many
# files of the folder are gone; sets TOTAL and LEFT (files before and after)
# and KILLED_RC (137 when the kill ended it).
interrupted() {
  local dir=$1 drop=$2 attempt start pid deadline
  TOTAL=$(count "$dir")
  for attempt in 1 2; do
    start=$(date +%s.%N)
    "$WINE_RUN" "$EXE" --silent >/dev/null 2>&1 &
    pid=$!
    deadline=$((SECONDS + 90))
    while [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do
      [ "$(count "$dir")" -le $((TOTAL - drop)) ] && break
      sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    KILLED_RC=$?
    LEFT=$(count "$dir")
    echo "  killed after $(printf '%.2f' "$(echo "$(date +%s.%N) - $start" | bc)")s" \
         "(status $KILLED_RC): $((TOTAL - LEFT)) of $TOTAL files deleted"
    # As in run_removix: a start that failed under load deleted nothing; once more.
    [ "$KILLED_RC" != 137 ] && [ "$LEFT" = "$TOTAL" ] || break
  done
}
mid_deletion() { [ "$KILLED_RC" = 137 ] && [ "$LEFT" -gt 0 ] && [ "$LEFT" -lt "$TOTAL" ]; }
nothing_left() {
  check "$1: exit code 0" test "$RC" = 0
  check "$1: success line" test "$(printf '%s\n' "$OUT" | tail -n 1)" = "(!) Successfully uninstalled!"
  check "$1: installation folder removed" gone 'C:\Games\Quarn'
  check "$1: data folder removed" gone "$DATA"
  check "$1: Start-menu shortcut removed" gone "$F_Programs\\Quarn.lnk"
  check "$1: desktop shortcut removed" gone "$F_Desktop\\Quarn.lnk"
  check "$1: entry removed" not reg_has HKCU
}
cleanup
install user 'C:\Games\Quarn'
add_data
many "$(u 'C:\Games\Quarn')/Data" 500 10
interrupted "$(u 'C:\Games\Quarn')" 1000
check "killed in the middle of the installation folder ($LEFT files left)" mid_deletion
check "the game's executable is still there" exists 'C:\Games\Quarn\Quarn.exe'
check "the entry is still there" reg_has HKCU
run_removix --silent
nothing_left "installation folder"

echo "  ... and in the middle of the data folder"
cleanup
install user 'C:\Games\Quarn'
add_data
many "$(u "$DATA")/Saves" 200 10
interrupted "$(u "$DATA")" 500
check "killed in the middle of the data folder ($LEFT files left)" mid_deletion
check "the installation folder went first" gone 'C:\Games\Quarn'
check "the entry is still there" reg_has HKCU
run_removix --silent
nothing_left "data folder"

echo "== dangerous installation folders delete nothing"
dangerous() {  # dangerous <description> <InstallLocation>
  run_wine reg add "HKCU\\$UNINSTALL" /v InstallLocation /t REG_SZ /d "$2" /f >/dev/null 2>&1
  local before after
  before=$(find "$WINEPREFIX/drive_c" -xdev 2>/dev/null | wc -l)
  run_removix --silent
  after=$(find "$WINEPREFIX/drive_c" -xdev 2>/dev/null | wc -l)
  check "$1: exit code 2" test "$RC" = 2
  check "$1: error line" test "$(printf '%s\n' "$OUT" | tail -n 1)" = "<!> Error: an error occured"
  check "$1: no file of the prefix deleted ($before before, $after after)" test "$before" = "$after"
}
cleanup
echo "sentinel" >"$(u 'C:\sentinel.txt')"
cp "$FIX" "$(u "$F_Profile")/Quarn.exe"  # the game's name does not make a folder the game's
echo "mine" >"$(u "$F_Desktop")/notes.txt"
dangerous "drive root" 'C:\'
dangerous "user profile" "$F_Profile"
dangerous "desktop" "$F_Desktop"
dangerous "windows folder" 'C:\windows'
mkdir -p "$(u 'C:\Work')" && echo "work" >"$(u 'C:\Work')/project.txt"
dangerous "folder without the game" 'C:\Work'
dangerous "relative path" 'Games\Quarn'
dangerous "path with dot-dot" 'C:\Games\..\users'
mkdir -p "$OUTSIDE/game" && cp "$FIX" "$OUTSIDE/game/Quarn.exe"
ln -s "$OUTSIDE/game" "$(u 'C:\GameLink')"
dangerous "a link as the installation folder" 'C:\GameLink'
check "the link's target keeps the game" test -f "$OUTSIDE/game/Quarn.exe"
rm -f "$(u "$F_Profile")/Quarn.exe"

echo "== started from the installation folder"
cleanup
install user 'C:\Games\Quarn'
add_data
cp "$EXE_UNIX" "$(u 'C:\Games\Quarn')/Removix.exe"
# A stale, read-only copy of an earlier run is replaced.
echo "stale" >"$(u "$TEMP_COPY")"
chmod a-w "$(u "$TEMP_COPY")"
start=$(date +%s.%N)
run_wine cmd /c 'C:\Games\Quarn\Removix.exe' --silent >"$RAW" 2>/dev/null
RC=$?
OUT=$(tr -d '\r' <"$RAW")
check "the first instance hands over with exit code 0" test "$RC" = 0
check "the first instance prints nothing" test -z "$OUT"
handover=""
for _ in $(seq 1 200); do
  if gone 'C:\Games\Quarn' && ! reg_has HKCU; then handover=$(echo "$(date +%s.%N) - $start" | bc); break; fi
  sleep 0.1
done
check "the temporary copy removed the installation (after ${handover:-?}s)" test -n "$handover"
check "the data folder went too" gone "$DATA"
deleted=""
for _ in $(seq 1 200); do
  if gone "$TEMP_COPY"; then deleted=$(echo "$(date +%s.%N) - $start" | bc); break; fi
  sleep 0.1
done
check "the temporary copy deleted itself (after ${deleted:-?}s)" test -n "$deleted"

echo "== started from the desktop"
cleanup
install user 'C:\Games\Quarn'
run_wine "$EXE" --silent >"$RAW" 2>/dev/null
RC=$?
OUT=$(tr -d '\r' <"$RAW")
check "exit code 0" test "$RC" = 0
check "nothing printed" test -z "$OUT"
check "uninstalled" gone 'C:\Games\Quarn'

echo "== the parent's name decides whether lines are printed"
# The fixture copied under a chosen name starts the program with its own
# standard handles: only the command interpreter and PowerShell count.
PARENTS="$BLD/e2e-removix-parents"
mkdir -p "$PARENTS"
for name in powershell.exe CMD.EXE pwsh.exe; do cp "$FIX" "$PARENTS/$name"; done
expected_en=$(sed -n 's/^noversioninstalled_text = //p' "$SRC/uninstaller/translations/en/DIALOGS.txt")
spawned() {  # spawned <parent> <args...>: sets OUT and RC
  local parent=$1; shift
  run_wine "$PARENTS/$parent" spawn "$EXE" "$@" >"$RAW" 2>/dev/null
  RC=$?
  OUT=$(tr -d '\r' <"$RAW")
}
cleanup
spawned powershell.exe --silent --language en
check "powershell.exe: the message is printed, exit code 10" test "$RC:$OUT" = "10:$expected_en"
spawned CMD.EXE --silent --language en
check "CMD.EXE in capitals counts as the prompt" test "$RC:$OUT" = "10:$expected_en"
install user 'C:\Games\Quarn'
spawned pwsh.exe --silent
check "another parent name: nothing printed, exit code 0" test "$RC:$OUT" = "0:"
check "and the uninstall still ran" gone 'C:\Games\Quarn'
rm -rf "$PARENTS"

echo "== --help from the desktop: a message dialog"
# wait_dialog [seconds]: the X window id of the program's message dialog. The
# framework's dialog has no window caption (its title is inside it): it is the
# program's visible window.
wait_dialog() {
  local limit=${1:-20} id=""
  local deadline=$((SECONDS + limit))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --classname '^removix\.exe$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then printf '%s\n' "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}

# dialog_run <name> <args...>: starts the program without a console, waits for
# its dialog, saves a picture of it (e2e-removix-<name>.png), presses Return;
# sets RC and DIALOG.
dialog_run() {
  local name=$1; shift
  run_wine "$EXE" "$@" >/dev/null 2>&1 &
  local pid=$! win
  win=$(wait_dialog 30)
  DIALOG=$win
  if [ -n "$win" ]; then
    screenshot "$BLD/e2e-removix-$name.png" "$win" 2>/dev/null
    xdotool windowfocus --sync "$win" >/dev/null 2>&1
    xdotool key --clearmodifiers Return
  fi
  wait "$pid"
  RC=$?
}
cleanup
install user 'C:\Games\Quarn'
dialog_run help --help
check "--help from the desktop: a dialog" test -n "$DIALOG"
check "--help from the desktop: exit code 0" test "$RC" = 0
check "--help: nothing uninstalled" exists 'C:\Games\Quarn\Quarn.exe'
check "--help: the entry stays" reg_has HKCU

finish
