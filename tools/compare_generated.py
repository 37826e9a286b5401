#!/usr/bin/env python3
"""Compares a committed generated file with a new generation of it.

The data and every word of the opening comment that describes it must be the
same. Only a Debian package's version string, where the opening comment
names it right after the package's name ("rime-essay 0.0~git...-1"), may
differ: a package rebuilt or patched without a change of its data must not
make the file stale. The committed file still names the versions it was made
from.

  python3 tools/compare_generated.py COMMITTED REGENERATED

Exit status 0 when they agree, 1 when they do not (the first difference is
printed), 2 when a file cannot be read.
"""

import re
import sys

import debian_package

COMMENT = (b"#", b"//")
# A package's name, a space and a Debian version (policy 5.6.12), which ends
# on a letter, a digit, '+' or '~' so that a following ':' or ',' stays out.
NAMED_VERSION = re.compile(r"(?<![\w.+-])([a-z0-9][a-z0-9.+-]+) ([0-9][A-Za-z0-9.+~:-]*[A-Za-z0-9+~]|[0-9])")


def header_length(lines):
    """How many lines the opening comment takes."""
    n = 0
    while n < len(lines) and lines[n].startswith(COMMENT):
        n += 1
    return n


def without_versions(line, is_package):
    """line with each package's version replaced by a mark."""
    def mark(m):
        return m.group(1) + " <version>" if is_package(m.group(1)) else m.group(0)
    return NAMED_VERSION.sub(mark, line.decode("utf-8", "replace"))


def differences(committed, regenerated, is_package):
    """(line number, committed line, regenerated line) for each difference
    that is more than a package's version; missing lines are None."""
    a, b = committed.split(b"\n"), regenerated.split(b"\n")
    header = min(header_length(a), header_length(b))
    out = []
    for i in range(max(len(a), len(b))):
        x = a[i] if i < len(a) else None
        y = b[i] if i < len(b) else None
        if x == y:
            continue
        if (x is not None and y is not None and i < header
                and without_versions(x, is_package) == without_versions(y, is_package)):
            continue
        out.append((i + 1, x, y))
    return out


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        with open(argv[1], "rb") as f:
            committed = f.read()
        with open(argv[2], "rb") as f:
            regenerated = f.read()
    except OSError as e:
        print("compare_generated: %s" % e, file=sys.stderr)
        return 2
    if committed == regenerated:
        return 0
    found = differences(committed, regenerated, debian_package.is_installed)
    if not found:
        print("%s: same data; only the packages' versions differ from the installed ones" % argv[1])
        return 0

    def show(line):
        return "(no line)" if line is None else line.decode("utf-8", "replace")
    number, x, y = found[0]
    print("%s differs from %s in %d line(s); the first, line %d:\n  committed:   %s\n  regenerated: %s"
          % (argv[1], argv[2], len(found), number, show(x), show(y)))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
