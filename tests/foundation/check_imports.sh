#!/usr/bin/env bash
# Every Windows executable the build makes must be self-contained: it may import
# only DLLs that Windows itself provides.
. "$(dirname "$0")/../e2e/lib.sh"

allowed='^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|msvcrt|winmm|dwmapi|uxtheme|shlwapi|msimg32|version|psapi|ntdll|imm32|oleacc|windowscodecs|shcore|bcrypt|ws2_32|userenv|uiautomationcore|api-ms-win-[a-z0-9-]+)\.dll$'
count=0
while IFS= read -r -d '' exe; do
  count=$((count + 1))
  while read -r dll; do
    lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
    if ! [[ $lower =~ $allowed ]]; then
      fail "$(basename "$exe") imports $dll"
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$BIN" "$BLD/wine-tools" -maxdepth 1 -name '*.exe' -print0)
[ "$count" -gt 0 ] || fail "no executables found under $BIN"
echo "checked $count executables"
finish
