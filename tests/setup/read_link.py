#!/usr/bin/env python3
"""Prints what a shell link (.lnk) file points at, read from its bytes:
target=<the local path of the link information>, workdir=..., icon=...
Exits 1 when the file is not a shell link or has no local target."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("latin-1")


def main(path):
    data = open(path, "rb").read()
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 0x4C or data[4:20] != LINK_CLSID:
        print("not a shell link", file=sys.stderr)
        return 1
    flags = struct.unpack_from("<I", data, 20)[0]
    pos = 76
    if flags & HAS_ID_LIST:
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _volume, local_base = struct.unpack_from("<5I", data, pos)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                unicode_base = struct.unpack_from("<I", data, pos + 28)[0]
                target = c_string(data, pos + unicode_base, True)
            else:
                target = c_string(data, pos + local_base, False)
        pos += size
    strings = {}
    for bit, name in ((HAS_NAME, "comment"), (HAS_RELATIVE_PATH, "relative"),
                      (HAS_WORKING_DIR, "workdir"), (HAS_ARGUMENTS, "arguments"),
                      (HAS_ICON_LOCATION, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[pos:pos + count * width]
            # Some writers count the terminating zero too.
            strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            pos += count * width
    if not target:
        print("the link has no local target", file=sys.stderr)
        return 1
    print(f"target={target}")
    for name in ("workdir", "arguments", "icon"):
        print(f"{name}={strings.get(name, '')}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
