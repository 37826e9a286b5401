#!/usr/bin/env python3
"""package_unpacked: the release zip as a user gets it.

1. What the zip holds: one folder; the three modules, LICENSE, NOTICE and
   使用说明.txt in it; 使用说明.txt in UTF-8 with a byte-order mark and CR LF,
   naming every file of the folder, the version, both web pages the
   build gives the program, every status line the window shows, every
   output format of lorvane-cli and how a Weasel user adds the Rime
   dictionary; NOTICE naming each source package and
   version that the data files' headers name.
2. Unpacked into a fresh folder of the Wine prefix whose path holds spaces
   and Chinese (C:\\用户 文件\\Lorvane 测试 <pid>\\), with nothing beside it.
3. Every module there imports system DLLs only
   (tests/pinyinlib/CheckStandaloneModule.cmake).
4. A word list (every GBK ideograph, the example words, a few words with
   characters that have no syllable) in another such folder; the native
   converter writes the dictionary to expect; then PackageTest_win.cpp under
   Wine on an Xvfb display converts it through the unpacked Lorvane.exe and
   lorvane-cli.exe.

usage: unpacked-package.py --zip ... --run-under-xvfb SCRIPT PROGRAM [GTEST-ARGS...]

CTest runs it as the test program's emulator, one case at a time
(--gtest_filter=...); a listing of the cases (--gtest_list_tests) needs no
zip and runs the program at once.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import zipfile

REQUIRED = ["Lorvane.exe", "Halvik.dll", "lorvane-cli.exe", "lorvane.html", "LICENSE", "NOTICE", "使用说明.txt"]
OWN_TEXTS = {"LICENSE", "NOTICE", "使用说明.txt"}


def parse_args():
    p = argparse.ArgumentParser()
    for name in ("zip", "folder", "version", "source", "native-cli", "cmake", "objdump", "run-under-xvfb",
                 "home-page", "new-page"):
        p.add_argument("--" + name, required=True)
    p.add_argument("program")
    p.add_argument("gtest_args", nargs=argparse.REMAINDER)
    return p.parse_args()


def source_text(args, path):
    with open(os.path.join(args.source, path), encoding="utf-8") as f:
        return f.read()


def what_the_usage_must_name(args):
    """Texts that 使用说明.txt must hold, each with why, from the program's own sources."""
    # The web pages as the build defines them for the program.
    pages = [args.home_page, args.new_page]
    run = source_text(args, "app/conversion/ConvertList.cpp")
    statuses = [s.rstrip("(") for s in re.findall(r'u"(\[\d/4\][^"]*)"', run)]
    statuses += re.findall(r'u"(产出错误: )"', run)
    if len(statuses) != 5:
        sys.exit(f"unpacked-package: the status lines not found in app/conversion/ConvertList.cpp: {statuses}")
    profiles = re.findall(r'\{Profile::\w+, u"([\w-]+)"', source_text(args, "app/conversion/Profiles.cpp"))
    if not profiles:
        sys.exit("unpacked-package: the output formats not found in app/conversion/Profiles.cpp")
    # A Weasel user's way in: where the file goes, the import recipe, and why
    # a small dictionary alone may not deploy.
    rime = [("%APPDATA%\\Rime", "Weasel's user folder"), ("import_tables:", "the import recipe"),
            ("translator/dictionary: lorvane_luna", "the schema's patch"),
            ("librime 1.8", "the deploy limit of small dictionaries")]
    return ([(p, "the web page") for p in pages] + [(s, "the status line") for s in statuses] +
            [(p, "the output format") for p in profiles] + [(args.version, "the version")] + rime)


def sources_named_in(text):
    """(package, version) for each "Debian <package> <version>" in a data file's header."""
    return re.findall(r"Debian ([a-z0-9][a-z0-9.+-]+) ([0-9][^\s),;]*)", text)


def check_contents(args, archive):
    """The problems found in the zip's entries, as sentences."""
    problems = []
    top = args.folder + "/"
    names = archive.namelist()
    outside = [n for n in names if not n.startswith(top)]
    if outside:
        problems.append(f"entries outside the one folder {top}: {outside}")
    files = {n[len(top):]: n for n in names if n.startswith(top) and not n.endswith("/")}
    for name in REQUIRED:
        if name not in files:
            problems.append(f"{top}{name} is missing")
    if problems:
        return problems

    raw = archive.read(files["使用说明.txt"])
    if not raw.startswith(b"\xef\xbb\xbf"):
        problems.append("使用说明.txt does not start with a UTF-8 byte-order mark")
    try:
        usage = raw[3:].decode("utf-8")
    except UnicodeDecodeError as e:
        return problems + [f"使用说明.txt is not UTF-8: {e}"]
    if re.search(r"(?<!\r)\n|\r(?!\n)", usage):
        problems.append("使用说明.txt has line ends other than CR LF")
    for text, why in what_the_usage_must_name(args) + [(f, "a file of the folder") for f in sorted(files)]:
        if text not in usage:
            problems.append(f"使用说明.txt does not name {why} \"{text}\"")

    # Data files, committed and shipped: their headers name their sources.
    notice = archive.read(files["NOTICE"]).decode("utf-8")
    headers = {}
    data = os.path.join(args.source, "pinyinlib", "data")
    for name in sorted(os.listdir(data)):
        with open(os.path.join(data, name), encoding="utf-8") as f:
            headers["pinyinlib/data/" + name] = "".join(f.readlines()[:40])
    for name, entry in files.items():
        if name not in OWN_TEXTS and not name.lower().endswith((".exe", ".dll")):
            headers[name + " (in the zip)"] = archive.read(entry).decode("utf-8", "replace")[:8000]
    for where, header in headers.items():
        for package, version in sources_named_in(header):
            if package not in notice or version not in notice:
                problems.append(f"NOTICE does not name {package} {version}, a source of {where}")
    return problems


def wine_prefix(source):
    """The prefix that scripts/env.sh chooses, as the test's Wine runs use it."""
    return subprocess.run(["bash", "-c", '. "$1/scripts/env.sh" && printf %s "$WINEPREFIX"', "_", source],
                          check=True, capture_output=True, text=True).stdout


def windows_path(drive_c, path):
    relative = os.path.relpath(path, drive_c)
    if not relative.startswith(".."):
        return "C:\\" + relative.replace("/", "\\")
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def gbk_ideographs():
    """Every ideograph U+4E00..U+9FA5 that GBK holds, in Unicode order."""
    chars = []
    for code in range(0x4E00, 0x9FA6):
        try:
            chr(code).encode("gbk")
        except UnicodeEncodeError:
            continue
        chars.append(chr(code))
    return chars


def word_list(source):
    """The list's text: the example words, words of two to four ideographs
    that together hold every GBK ideograph, and words with characters that
    have no syllable."""
    with open(os.path.join(source, "examples", "words.txt"), "rb") as f:
        words = [w for w in f.read().decode("gbk").split("\r\n") if w]
    chars = gbk_ideographs()
    i = 0
    while i < len(chars):
        n = 2 + i % 3
        words.append("".join(chars[i:i + n]))
        i += n
    words += ["A股", "3号线", "卡拉OK", "《红楼梦》"]
    return "\r\n".join(words)


def main():
    args = parse_args()
    if "--gtest_list_tests" in args.gtest_args:
        sys.exit(subprocess.run([args.run_under_xvfb, args.program] + args.gtest_args).returncode)
    with zipfile.ZipFile(args.zip) as archive:
        problems = check_contents(args, archive)
        if problems:
            print("\n".join(f"unpacked-package: {p}" for p in problems))
            sys.exit(f"unpacked-package: {args.zip} is not as a user should get it")
        print(f"unpacked-package: {args.zip}: {len(archive.namelist())} entries as they should be", flush=True)

        prefix = wine_prefix(args.source)
        drive_c = os.path.join(prefix, "drive_c")
        if not os.path.isdir(drive_c):
            sys.exit(f"unpacked-package: no Wine prefix at {prefix}: scripts/setup.sh makes it")
        users = os.path.join(drive_c, "用户 文件")
        unpacked = os.path.join(users, f"Lorvane 测试 {os.getpid()}")
        lists = os.path.join(users, f"词条 {os.getpid()}")
        try:
            os.makedirs(unpacked)
            os.makedirs(lists)
            archive.extractall(unpacked)
            beside = sorted(os.listdir(unpacked))
            if beside != [args.folder]:
                sys.exit(f"unpacked-package: the zip unpacked to {beside}, not one folder {args.folder}")
            folder = os.path.join(unpacked, args.folder)

            for name in sorted(os.listdir(folder)):
                if name.lower().endswith((".exe", ".dll")):
                    check = subprocess.run([args.cmake, f"-DOBJDUMP={args.objdump}",
                                            f"-DMODULE={os.path.join(folder, name)}", "-P",
                                            os.path.join(args.source, "tests/pinyinlib/CheckStandaloneModule.cmake")],
                                           capture_output=True, text=True)
                    print((check.stdout + check.stderr).strip(), flush=True)
                    if check.returncode != 0:
                        sys.exit(f"unpacked-package: {name} does not stand alone")

            if not os.access(args.native_cli, os.X_OK):
                sys.exit(f"unpacked-package: no native converter at {args.native_cli}: build the native tree first "
                         "(scripts/build.sh does, into build/native), or configure with -DLORVANE_NATIVE_CLI=its path")
            words = os.path.join(lists, "我的 词条.txt")
            with open(words, "wb") as f:
                f.write(word_list(args.source).encode("gbk"))
            expected = os.path.abspath("native.dic")
            native = subprocess.run([args.native_cli, "-s", "enter", words, expected], capture_output=True, text=True)
            if native.returncode != 0:
                sys.exit(f"unpacked-package: the native converter failed, so there is nothing to compare with:\n"
                         f"{native.stderr}")
            print(f"unpacked-package: {native.stderr.strip()}", flush=True)

            env = dict(os.environ, LORVANE_PACKAGE_FOLDER=windows_path(drive_c, folder),
                       LORVANE_PACKAGE_LIST=windows_path(drive_c, words),
                       LORVANE_PACKAGE_EXPECTED=windows_path(drive_c, expected), LORVANE_PACKAGE_VERSION=args.version)
            print(f"unpacked-package: running {env['LORVANE_PACKAGE_FOLDER']}\\Lorvane.exe and lorvane-cli.exe",
                  flush=True)
            sys.exit(subprocess.run([args.run_under_xvfb, args.program] + args.gtest_args, env=env).returncode)
        finally:
            shutil.rmtree(unpacked, ignore_errors=True)
            shutil.rmtree(lists, ignore_errors=True)
            try:
                os.rmdir(users)
            except OSError:
                pass  # another run's folders are still there


if __name__ == "__main__":
    main()
