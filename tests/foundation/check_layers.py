#!/usr/bin/env python3
"""Checks the layering of the source tree.

1. Every project include points down the layers or within its own:
       desktop -> kes -> vyn -> programs (game, uninstaller)
   desktop uses only desktop; kes uses desktop and kes; vyn uses desktop, kes
   and vyn; the game (game/) uses desktop, kes and game; the uninstaller
   (uninstaller/) uses desktop, kes, vyn and uninstaller. game/rules uses the
   standard library and desktop/types.h only; inside the game the settings and
   the dialogs never include the window (game/ui), which opens them.
2. No portable source reaches windows.h: a source built by the native (Linux)
   build, and every project header it includes directly or through other
   project headers, contains no #include of a Windows header, whether inside an
   #if or not.

Usage: check_layers.py SOURCE_ROOT NATIVE_COMPILE_COMMANDS_JSON
Prints each violation with the include chain and exits 1 when there is one."""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
WINDOWS_HEADERS = {
    "windows.h", "winsock2.h", "windowsx.h", "wingdi.h", "winuser.h", "winbase.h", "winreg.h",
    "commctrl.h", "shlobj.h", "shellapi.h", "objbase.h", "ole2.h", "gdiplus.h", "dwmapi.h",
    "uxtheme.h", "uiautomation.h", "tlhelp32.h", "psapi.h", "mmsystem.h", "shlwapi.h",
}
ALLOWED = {
    "desktop": {"desktop"},
    "kes": {"desktop", "kes"},
    "vyn": {"desktop", "kes", "vyn"},
    "game": {"desktop", "kes", "game"},
    "uninstaller": {"desktop", "kes", "vyn", "uninstaller"},
}
LAYER_DIRS = tuple(ALLOWED)


def layer_of(rel):
    return rel.split("/", 1)[0]


def includes(root, rel, cache={}):
    if rel not in cache:
        try:
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                cache[rel] = INCLUDE.findall(f.read())
        except OSError:
            cache[rel] = []
    return cache[rel]


def project_include(root, name):
    return name if os.path.isfile(os.path.join(root, name)) and layer_of(name) in LAYER_DIRS else None


def check_layers(root):
    problems = []
    for top in LAYER_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                for kind, inc in includes(root, rel):
                    if kind != '"':
                        continue
                    target = project_include(root, inc)
                    if not target:
                        continue
                    if rel.startswith("game/rules/"):
                        if not (target.startswith("game/rules/") or target == "desktop/types.h"):
                            problems.append(f"{rel}: includes {target}; the rules use only the standard "
                                            f"library and desktop/types.h")
                    elif rel.startswith(("game/dialogs/", "game/settings/")) and target.startswith("game/ui/"):
                        problems.append(f"{rel}: includes {target}; the dialogs and settings reach the "
                                        f"game window only through their own interfaces")
                    elif layer_of(target) not in ALLOWED[layer_of(rel)]:
                        problems.append(f"{rel}: includes {target}, a layer above or beside "
                                        f"'{layer_of(rel)}'")
    return problems


def check_portable(root, compile_commands):
    with open(compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    problems = []
    seen = {}

    def windows_chain(rel, stack):
        """The include chain from rel to a Windows header, or None."""
        if rel in seen:
            return seen[rel]
        if rel in stack:
            return None
        seen[rel] = None
        stack = stack + [rel]
        for kind, inc in includes(root, rel):
            if os.path.basename(inc).lower() in WINDOWS_HEADERS and "/" not in inc:
                seen[rel] = [rel, f"<{inc}>"]
                return seen[rel]
            target = project_include(root, inc) if kind == '"' else None
            if target:
                chain = windows_chain(target, stack)
                if chain:
                    seen[rel] = [rel] + chain
                    return seen[rel]
        return None

    for entry in entries:
        path = os.path.realpath(os.path.join(entry.get("directory", ""), entry["file"]))
        rel = os.path.relpath(path, os.path.realpath(root)).replace(os.sep, "/")
        if rel.startswith("..") or layer_of(rel) not in LAYER_DIRS:
            continue  # tests, tools and generated files are not checked here
        chain = windows_chain(rel, [])
        if chain:
            problems.append("portable source reaches a Windows header: " + " -> ".join(chain))
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    root, compile_commands = sys.argv[1], sys.argv[2]
    problems = check_layers(root) + check_portable(root, compile_commands)
    for p in problems:
        print(p)
    print(f"layer check: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
