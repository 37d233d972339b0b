#!/usr/bin/env python3
"""Prints which of the given source files reach a Windows system header.

Usage: windows_sources.py <source root> <file>...

A file reaches one when it includes it, or includes (with quotes) a file of
the project that does, at any depth. Quoted includes are looked up beside the
including file and from the source root, the two places the project's include
paths give. The cross build precompiles <windows.h> only for such files:
portable files must not see its macros.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
WINDOWS_HEADERS = {
    "windows.h", "winsock2.h", "windowsx.h", "wingdi.h", "winuser.h", "winbase.h", "winreg.h",
    "commctrl.h", "shlobj.h", "shellapi.h", "objbase.h", "ole2.h", "gdiplus.h", "dwmapi.h",
    "uxtheme.h", "uiautomation.h", "tlhelp32.h", "psapi.h", "mmsystem.h", "shlwapi.h",
    "objidl.h", "wincrypt.h", "winternl.h",
}


def main():
    root = os.path.realpath(sys.argv[1])
    seen = {}

    def reaches(path, stack):
        if path in seen:
            return seen[path]
        if path in stack:
            return False
        seen[path] = False
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                found = INCLUDE.findall(f.read())
        except OSError:
            return False
        for kind, name in found:
            if kind == "<":
                if name.lower() in WINDOWS_HEADERS:
                    seen[path] = True
                    return True
                continue
            for base in (os.path.dirname(path), root):
                candidate = os.path.realpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    if reaches(candidate, stack | {path}):
                        seen[path] = True
                        return True
                    break
        return False

    for source in sys.argv[2:]:
        if reaches(os.path.realpath(source), frozenset()):
            print(source)


if __name__ == "__main__":
    sys.exit(main())
