#!/usr/bin/env python3
"""The formats without an engine in Debian, read back by readers of their own;
and lists with columns, as the converter's own exports are.

lorvane-cli writes each of microsoft, gboard and macos from one list; the
files are read with Python's zipfile and plistlib and with a reader of
Microsoft Pinyin's .dat written from its published layout. Every entry must
carry its word's reading, and every word left out must be named in the
summary with its reason.

Usage: formats.py LORVANE_CLI
"""
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

CLI = None
FOLDER = tempfile.TemporaryDirectory(prefix="lorvane-formats-")

# The words an engine can take, with their codes: the syllables joined, ü as v.
TAKEN = [("中国", "zhongguo"), ("世界", "shijie"), ("绿色", "lvse"), ("略", "lve"), ("女儿", "nver"),
         ("庄庄庄庄庄庄", "zhuangzhuangzhuangzhuangzhuangzhuang")]
# Left out everywhere: a character without a syllable (lines 7 and 8).
LACKING = ["中\U00020000", "A&B"]
LONG = "一" * 65  # line 9: more than Microsoft Pinyin's 64 characters
LIST = "\n".join([w for w, _ in TAKEN] + LACKING + [LONG]) + "\n"


def convert(profile, *extra):
    source, target = os.path.join(FOLDER.name, "list.txt"), os.path.join(FOLDER.name, profile + "".join(extra))
    with open(source, "w", encoding="utf-8") as f:
        f.write(LIST)
    run = subprocess.run([CLI, "-p", profile, *extra, source, target], capture_output=True)
    if run.returncode != 0:
        raise AssertionError(run.stderr.decode("utf-8", "replace"))
    with open(target, "rb") as f:
        return f.read(), run.stderr.decode("utf-8")


def read_dat(data):
    """Microsoft Pinyin's user-defined phrases, by the published layout."""
    assert data[:8] == b"mschxudp", data[:8]
    version, one, table, records, length, n, unix = struct.unpack_from("<7I", data, 8)
    assert (version, one, table) == (0x00600002, 1, 0x40)
    assert records == 0x40 + 4 * n and length == len(data), (records, length, len(data))
    assert data[0x24:0x40] == bytes(0x40 - 0x24)
    offsets = struct.unpack_from("<%dI" % n, data, table)
    assert offsets[:1] in ((), (0,))
    entries = []
    for k, offset in enumerate(offsets):
        at = records + offset
        assert data[at:at + 4] == b"\x10\x00\x10\x00"
        code_end, position, six = struct.unpack_from("<HBB", data, at + 4)
        assert six == 6 and data[at + 8:at + 12] == bytes(4)
        (seconds,) = struct.unpack_from("<I", data, at + 12)
        code_start = at + 16
        phrase_start = at + code_end
        code = data[code_start:phrase_start].decode("utf-16-le")
        assert code.endswith("\0")
        end = records + offsets[k + 1] if k + 1 < n else len(data)
        phrase = data[phrase_start:end].decode("utf-16-le")
        assert phrase.endswith("\0") and "\0" not in phrase[:-1]
        entries.append((code[:-1], position, phrase[:-1], seconds))
    return unix, entries


class Formats(unittest.TestCase):
    def assertListed(self, summary, text):
        self.assertIn(text, summary)

    def test_microsoft(self):
        data, summary = convert("microsoft")
        unix, entries = read_dat(data)
        self.assertLess(abs(unix - time.time()), 3600)
        taken = [(code, word) for word, code in TAKEN if len(code) <= 32]
        self.assertEqual([(c, p) for c, _, p, _ in entries], sorted(taken))
        self.assertEqual({pos for _, pos, _, _ in entries}, {2})
        for _, _, _, seconds in entries:
            self.assertLess(abs(seconds + 946684800 - time.time()), 3600)
        self.assertListed(summary, "2 个词含有没有拼音的字符，未写入：第 7、8 行。")
        self.assertListed(summary, "1 个词超过 微软拼音 能收的 64 个字，未写入：第 9 行。")
        self.assertListed(summary, "1 个词的拼音超过 微软拼音 能收的 32 个字母，未写入：第 6 行。")

    def test_microsoft_position(self):
        data, _ = convert("microsoft", "--position", "7")
        _, entries = read_dat(data)
        self.assertEqual({pos for _, pos, _, _ in entries}, {7})

    def test_gboard(self):
        data, summary = convert("gboard")
        path = os.path.join(FOLDER.name, "out.zip")
        with open(path, "wb") as f:
            f.write(data)
        with zipfile.ZipFile(path) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual([i.filename for i in z.infolist()], ["dictionary.txt"])
            self.assertEqual(z.infolist()[0].compress_type, zipfile.ZIP_STORED)
            text = z.read("dictionary.txt")
        self.assertFalse(text.startswith(b"\xef\xbb\xbf"))
        self.assertNotIn(b"\r", text)
        lines = text.decode("utf-8").split("\n")
        self.assertEqual(lines[0], "# Gboard Dictionary version:1")
        self.assertEqual(lines[-1], "")
        self.assertEqual(lines[1:-1], ["%s\t%s\tzh-CN" % (code, word) for word, code in TAKEN + [(LONG, "yi" * 65)]])
        self.assertListed(summary, "2 个词含有没有拼音的字符，未写入：第 7、8 行。")

    def test_macos(self):
        data, summary = convert("macos")
        entries = plistlib.loads(data)
        self.assertEqual(entries, [{"phrase": w, "shortcut": c} for w, c in TAKEN + [(LONG, "yi" * 65)]])
        self.assertListed(summary, "2 个词含有没有拼音的字符，未写入：第 7、8 行。")


def run_cli(*args, stdin=b""):
    run = subprocess.run([CLI, *args], input=stdin, capture_output=True)
    if run.returncode != 0:
        raise AssertionError(run.stderr.decode("utf-8", "replace"))
    return run.stdout


class Columns(unittest.TestCase):
    """Lists with columns: word<TAB>weight, word<TAB>pin yin[<TAB>weight], and the
    rime, fcitx5 and libpinyin files the converter writes, read back."""

    # 行人 reads "hang ren" by the library alone: its column says otherwise.
    LIST = "中国\t5\n行人\txing ren\t9\n绿色\n".encode("utf-8")

    def test_columns_give_reading_and_weight(self):
        out = run_cli("-p", "libpinyin", "-", "-", stdin=self.LIST).decode("utf-8")
        self.assertEqual(out, "中国 zhong'guo 5\n行人 xing'ren 9\n绿色 lv'se\n")

    def test_exports_read_back(self):
        expected = {
            "rime": "中国 zhong'guo 5\n行人 xing'ren 9\n绿色 lv'se 1\n",
            "fcitx5": "中国 zhong'guo\n行人 xing'ren\n绿色 lv'se\n",  # its third column is no weight
            "libpinyin": "中国 zhong'guo 5\n行人 xing'ren 9\n绿色 lv'se\n",
        }
        for profile, back in expected.items():
            with self.subTest(profile=profile):
                exported = run_cli("-p", profile, "-", "-", stdin=self.LIST)
                self.assertEqual(run_cli("-p", "libpinyin", "-", "-", stdin=exported).decode("utf-8"), back)

    def test_a_word_with_spaces_stays_a_word(self):
        # No reading of it after the space: the line is one word, as always.
        out = run_cli("-p", "rime", "-", "-", stdin="中国 北京\n世界\n".encode("utf-8")).decode("utf-8")
        self.assertIn("\n世界\tshi jie\t1\n", out)
        self.assertNotIn("中国\t", out)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
