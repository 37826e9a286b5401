#!/usr/bin/env python3
"""tools/compare_generated.py: a package's version string may change, the
data and the rest of what describes it may not."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, "tools")
sys.path.insert(0, TOOLS)
import compare_generated  # noqa: E402
import debian_package  # noqa: E402

PHRASES = os.path.join(ROOT, "data", "phrases.txt")
CHARMAP = os.path.join(ROOT, "pinyinlib", "data", "CharSyllableMap.inc")

# A dpkg-query that answers every version question with the installed
# version and "+fake1" after it.
FAKE_DPKG_QUERY = """#!/bin/sh
for a in "$@"; do
  if [ "$a" = '${Version}' ]; then
    v=$(%s "$@") || exit $?
    printf '%%s+fake1' "$v"
    exit 0
  fi
done
exec %s "$@"
"""


def read(path):
    with open(path, "rb") as f:
        return f.read()


def replaced(text, old, new):
    assert old in text, old
    return text.replace(old, new, 1)


# (case, committed text made from the regenerated one, whether they agree).
PHRASE_CASES = [
    ("a package's version", lambda t: replaced(
        t, b"rime-essay 0.0~git20230204.e0519d0-1:", b"rime-essay 0.0~git20230204.e0519d0-2+deb12u1:"), True),
    ("a version after 'with'", lambda t: replaced(
        t, b"with libopencc-data 1.1.6+ds1-1:", b"with libopencc-data 1:1.1.7-1:"), True),
    ("every version at once", lambda t: t.replace(b"0.0~git2023", b"0.1~git2024"), True),
    ("a package's name", lambda t: replaced(t, b"rime-essay 0.0", b"rime-essays 0.0"), False),
    ("a source's path", lambda t: replaced(t, b"/usr/share/rime-data/essay.txt", b"/usr/share/rime-data/essay2.txt"), False),
    ("a license", lambda t: replaced(t, b"(Apache-2.0)", b"(MIT)"), False),
    ("a figure the comment states", lambda t: replaced(t, b"costs 1453", b"costs 1454"), False),
    ("a version taken away", lambda t: replaced(t, b"rime-essay 0.0~git20230204.e0519d0-1:", b"rime-essay:"), False),
    ("one data line", lambda t: replaced(t, "\n一\tyi\t732\n".encode(), "\n一\tyi\t733\n".encode()), False),
    ("one data line gone", lambda t: replaced(t, "\n一\tyi\t732\n".encode(), b"\n"), False),
]


class Compare(unittest.TestCase):
    def test_phrase_table_cases(self):
        text = read(PHRASES)
        for name, edit, agree in PHRASE_CASES:
            with self.subTest(name):
                found = compare_generated.differences(edit(text), text, debian_package.is_installed)
                self.assertEqual(found == [], agree, found[:1])

    def test_only_installed_packages_have_versions(self):
        # "Unihan 15.0.0" names no package: its version is part of the description.
        line = b"//   Unihan 15.0.0, x (Debian unicode-data 15.0.0-1):"
        masked = compare_generated.without_versions(line, debian_package.is_installed)
        self.assertEqual(masked, "//   Unihan 15.0.0, x (Debian unicode-data <version>):")


class RegenerateWithOtherVersions(unittest.TestCase):
    """The character map made again while dpkg reports other versions: the
    committed file still agrees; with one data line changed it does not."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        real = shutil.which("dpkg-query")
        fake = os.path.join(cls.folder, "dpkg-query")
        with open(fake, "w") as f:
            f.write(FAKE_DPKG_QUERY % (real, real))
        os.chmod(fake, 0o755)
        cls.regenerated = os.path.join(cls.folder, "CharSyllableMap.inc")
        env = dict(os.environ, PATH=cls.folder + os.pathsep + os.environ["PATH"])
        subprocess.run([sys.executable, os.path.join(TOOLS, "gen_charmap.py"), "--output", cls.regenerated],
                       env=env, check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def compare(self, committed):
        return subprocess.run([sys.executable, os.path.join(TOOLS, "compare_generated.py"),
                               committed, self.regenerated]).returncode

    def test_the_fake_versions_are_in_the_header(self):
        self.assertIn(b"15.0.0-1+fake1)", read(self.regenerated))
        self.assertNotEqual(read(self.regenerated), read(CHARMAP))

    def test_the_committed_map_agrees(self):
        self.assertEqual(self.compare(CHARMAP), 0)

    def test_a_changed_data_line_does_not(self):
        changed = os.path.join(self.folder, "changed.inc")
        with open(changed, "wb") as f:
            f.write(replaced(read(CHARMAP), b"/* U+4E00 */ {11589, 359}", b"/* U+4E00 */ {11589, 358}"))
        self.assertEqual(self.compare(changed), 1)


if __name__ == "__main__":
    unittest.main()
