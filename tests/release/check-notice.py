#!/usr/bin/env python3
"""notice_carries_license_texts: NOTICE holds, word for word, the full text of
every license that a source of data/phrases.txt names in the table's header
and that asks for its text to travel with the work: LGPL-3.0 (with GPL-3.0,
whose terms it incorporates), Apache-2.0 and CC-BY-SA-3.0. The texts are
compared with Debian's copies, whitespace aside."""
import glob
import re
import sys

COMMON = "/usr/share/common-licenses/"


def words(text):
    return " ".join(text.split())


def debian_copyright_text(name, title):
    """A license's text from a Debian copyright file that carries it in full."""
    for path in sorted(glob.glob("/usr/share/doc/*/copyright")):
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
        except (OSError, UnicodeDecodeError):
            continue
        for i, line in enumerate(lines):
            if line.strip() != "License: " + name:
                continue
            body = []
            for more in lines[i + 1:]:
                if not more.startswith(" "):
                    break
                body.append("" if more.strip() == "." else more[1:])
            text = "\n".join(body)
            if title in text and len(text) > 10000:
                return text[text.index("Creative Commons Legal Code"):]
    sys.exit(f"check-notice: no Debian copyright file carries the full text of {name}")


def main():
    notice_path, table_path = sys.argv[1:3]
    with open(notice_path, encoding="utf-8") as f:
        notice = words(f.read())
    with open(table_path, encoding="utf-8") as f:
        header = "".join(line for line in f if line.startswith("#"))
    named = set(re.findall(r"\b(LGPL-3\.0|Apache-2\.0|CC-BY-SA-3\.0)\b", header))
    texts = {
        "LGPL-3.0": [("LGPL-3.0", lambda: open(COMMON + "LGPL-3", encoding="utf-8").read()),
                     ("GPL-3.0", lambda: open(COMMON + "GPL-3", encoding="utf-8").read())],
        "Apache-2.0": [("Apache-2.0", lambda: open(COMMON + "Apache-2.0", encoding="utf-8").read())],
        "CC-BY-SA-3.0": [("CC-BY-SA-3.0", lambda: debian_copyright_text("CC-BY-SA-3.0",
                                                                       "Attribution-ShareAlike 3.0 Unported"))],
    }
    missing = []
    for license_name in sorted(named):
        for text_name, read in texts[license_name]:
            if words(read()) not in notice:
                missing.append(text_name)
    if len(named) != 3:
        missing.append(f"(the table's header names {sorted(named)}, expected all three)")
    if missing:
        sys.exit("check-notice: NOTICE lacks the full text of " + ", ".join(missing))
    print("NOTICE carries " + ", ".join(sorted(named)) + " in full")


if __name__ == "__main__":
    main()
