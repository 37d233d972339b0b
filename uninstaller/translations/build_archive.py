#!/usr/bin/env python3
"""Builds the uninstaller's translation archive from the text sources.

Each language has one source file per page, <lang>/<page>.txt, in UTF-8 with
one text per line:

    key = text

"\\r", "\\n" and "\\\\" in a text stand for CR, LF and a backslash. Empty lines and
lines starting with "#" are ignored.

Every page becomes a .locbin file (a sequence of records: key length, key,
text length, text; lengths as little-endian 32-bit counts of UTF-16 units, the
strings UTF-16LE) and goes into a ZIP archive with Deflate, together with an
empty marker "<lang>.locbin" per language. The archive is byte-for-byte the same
on every build (fixed entry times and attributes).

Usage: build_archive.py <source folder> <output folder> <archive file>
"""
import os
import struct
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


class SourceError(Exception):
    pass


def read_manifest(path):
    settings = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if "=" not in line:
                raise SourceError(f"{path}:{number}: expected 'name = value'")
            name, value = (part.strip() for part in line.split("=", 1))
            settings[name] = value.split()
    for required in ("languages", "pages", "reference"):
        if required not in settings:
            raise SourceError(f"{path}: '{required}' is missing")
    return settings


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text) or text[i + 1] not in "rn\\":
                raise SourceError(f"{where}: unknown escape in {text!r}")
            out.append({"r": "\r", "n": "\n", "\\": "\\"}[text[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_page(path):
    records = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if " = " not in line:
                raise SourceError(f"{path}:{number}: expected 'key = text'")
            key, text = line.split(" = ", 1)
            key = key.strip()
            if not key:
                raise SourceError(f"{path}:{number}: empty key")
            if key in seen:
                raise SourceError(f"{path}:{number}: key '{key}' given twice")
            seen.add(key)
            records.append((key, unescape(text, f"{path}:{number}")))
    return records


def encode_page(records):
    out = bytearray()
    for key, text in records:
        for s in (key, text):
            data = s.encode("utf-16-le")
            out += struct.pack("<I", len(data) // 2)
            out += data
    return bytes(out)


def check_language(lang, pages, reference):
    for page, records in pages.items():
        keys = [k for k, _ in records]
        ref_keys = [k for k, _ in reference[page]]
        if keys != ref_keys:
            raise SourceError(f"{lang}/{page}: keys differ from the reference language "
                              f"(missing {sorted(set(ref_keys) - set(keys))}, "
                              f"extra {sorted(set(keys) - set(ref_keys))}, or another order)")
        texts = dict(records)
        ref_texts = dict(reference[page])
        for key, ref in ref_texts.items():
            if ref.count("%s") != texts[key].count("%s"):
                raise SourceError(f"{lang}/{page}: '{key}' must keep the '%s' placeholders")
            if ref.endswith("\r\n") and not texts[key].endswith("\r\n"):
                raise SourceError(f"{lang}/{page}: '{key}' must end with CR LF")


def zip_entry(name):
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0
    info.external_attr = 0
    return info


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, out_dir, archive = argv[1:]
    manifest = read_manifest(os.path.join(source, "archive.txt"))
    languages, page_names = manifest["languages"], manifest["pages"]
    texts = {lang: {page: read_page(os.path.join(source, lang, page + ".txt"))
                    for page in page_names}
             for lang in languages}
    reference = texts[manifest["reference"][0]]
    for lang in languages:
        if len(lang) != 2:
            raise SourceError(f"'{lang}' is not a two-letter code")
        check_language(lang, texts[lang], reference)

    os.makedirs(os.path.dirname(os.path.abspath(archive)), exist_ok=True)
    temporary = archive + ".tmp"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for lang in languages:
            os.makedirs(os.path.join(out_dir, lang), exist_ok=True)
            for page in page_names:
                data = encode_page(texts[lang][page])
                with open(os.path.join(out_dir, lang, page + ".locbin"), "wb") as f:
                    f.write(data)
                z.writestr(zip_entry(f"{lang}/{page}.locbin"), data)
            z.writestr(zip_entry(f"{lang}.locbin"), b"")
    os.replace(temporary, archive)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except SourceError as e:
        print(f"build_archive.py: {e}", file=sys.stderr)
        sys.exit(1)
