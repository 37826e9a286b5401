#!/usr/bin/env python3
"""Writes the release zip: ROOT/FOLDER and everything under it, with the same
bytes for the same files wherever and whenever it runs.

usage: make_zip.py --epoch SECONDS --output ZIP ROOT FOLDER

Entries are in byte order of their names (UTF-8, flagged as such), folders
before what they hold; each carries the one time given (UTC, as the zip's
MS-DOS time field holds it, so that no time zone enters) and fixed
attributes, and no owner, permission bits or extra fields from the machine.
Files are deflated at level 9.
"""
import argparse
import os
import sys
import time
import zipfile


def entries(root, folder):
    """(name in the zip, path on disk or None for a folder), sorted."""
    found = []
    for here, dirs, files in os.walk(os.path.join(root, folder)):
        relative = os.path.relpath(here, root).replace(os.sep, "/")
        found.append((relative + "/", None))
        found.extend((relative + "/" + name, os.path.join(here, name)) for name in files)
        for name in dirs:
            if os.path.islink(os.path.join(here, name)):
                sys.exit(f"make_zip: {os.path.join(here, name)} is a link, which a zip for Windows cannot hold")
    return sorted(found, key=lambda entry: entry[0].encode("utf-8"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("root")
    parser.add_argument("folder")
    args = parser.parse_args()

    # The MS-DOS time field starts in 1980 and counts seconds in twos.
    when = time.gmtime(max(args.epoch, 315532800))[:6]
    partial = args.output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, path in entries(args.root, args.folder):
            info = zipfile.ZipInfo(name, when)
            # Made "on Unix", so that unpackers on Linux take the names as the
            # UTF-8 they are flagged as rather than as an MS-DOS code page;
            # Windows reads the flag and the MS-DOS attributes alike.
            info.create_system = 3
            if path is None:
                info.external_attr = 0o40755 << 16 | 0x10  # a folder
                archive.writestr(info, b"", compress_type=zipfile.ZIP_STORED)
            else:
                if os.path.islink(path):
                    sys.exit(f"make_zip: {path} is a link, which a zip for Windows cannot hold")
                info.external_attr = 0o100644 << 16
                with open(path, "rb") as f:
                    archive.writestr(info, f.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(partial, args.output)


if __name__ == "__main__":
    main()
