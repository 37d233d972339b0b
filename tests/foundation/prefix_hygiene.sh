#!/usr/bin/env bash
# The test prefix must not reach into the host: profile folders are real folders
# (a test that deletes a shortcut from the "desktop" must not touch the host's
# home), and the stand-in commands and font mappings are in place.
. "$(dirname "$0")/../e2e/lib.sh"

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
for f in Desktop Documents Downloads Music Pictures Videos; do
  check "$f is a real folder" test -d "$user_dir/$f"
done
links=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -type l)
check "no profile folder links to the host${links:+ ($links)}" test -z "$links"
check "timeout stand-in installed" test -f "$WINEPREFIX/drive_c/windows/system32/timeout.exe"

subst=$(run_wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' 2>/dev/null | tr -d '\r')
for family in "Segoe UI" "Segoe UI Semibold"; do
  check "font family '$family' is mapped" grep -q "^ *$family *REG_SZ" <<<"$subst"
done

# "timeout /t 2 && ..." as the uninstaller's self-deletion command line uses it.
start=$(date +%s.%N)
out=$(run_wine cmd /c "timeout /t 2 && echo after-wait" 2>&1 | tr -d '\r')
elapsed=$(echo "$(date +%s.%N) - $start" | bc)
check "timeout waits about two seconds (took ${elapsed}s)" bash -c "[ \$(echo '$elapsed >= 1.9 && $elapsed < 6' | bc) = 1 ]"
check "command after the wait runs" grep -q after-wait <<<"$out"
finish
