#!/usr/bin/env python3
"""package_reproducible: the release zip built a second time, from a copy of
the sources in another folder into another build folder (both paths with
spaces and Chinese), must be byte for byte this build tree's zip; so must
the modules it holds, as linked, debug information and all, before the
package strips them.

The entries' time is the commit's, as release/Package.cmake takes it (or
SOURCE_DATE_EPOCH, when set); the copy has no .git, so the second build is
given it. The copy holds the working tree's files that git knows or would
add, changes included, and keeps its folders between runs, so that later
runs rebuild only what changed.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import zipfile


def parse_args():
    p = argparse.ArgumentParser()
    for name in ("source", "build", "name", "cmake", "generator", "build-type", "toolchain", "work", "web-page"):
        p.add_argument("--" + name, required=True)
    return p.parse_args()


def commit_time(source):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return os.environ["SOURCE_DATE_EPOCH"]
    return subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], check=True, capture_output=True,
                          text=True).stdout.strip()


def sync_copy(source, copy):
    """copy becomes the working tree's files (tracked, or untracked and not
    ignored); a file whose bytes are unchanged keeps its time."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True).stdout.decode("utf-8").split("\0")
    wanted = {f for f in listed if f and os.path.isfile(os.path.join(source, f))}
    for f in sorted(wanted):
        src, dst = os.path.join(source, f), os.path.join(copy, f)
        if not os.path.isfile(dst) or not filecmp.cmp(src, dst, shallow=False):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
            shutil.copymode(src, dst)
    for here, dirs, files in os.walk(copy, topdown=False):
        for name in files:
            path = os.path.join(here, name)
            if os.path.relpath(path, copy) not in wanted:
                os.remove(path)
        if here != copy and not os.listdir(here):
            os.rmdir(here)


def run(command, **kwargs):
    print("reproducible: " + " ".join(command), flush=True)
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit(f"reproducible: failed:\n{done.stdout}\n{done.stderr}")
    return done


def zip_differences(first, second):
    """Which entries differ, and how."""
    with zipfile.ZipFile(first) as a, zipfile.ZipFile(second) as b:
        ia = {i.filename: i for i in a.infolist()}
        ib = {i.filename: i for i in b.infolist()}
        lines = []
        if list(ia) != list(ib):
            lines.append(f"entries: {list(ia)}\n     vs: {list(ib)}")
        for name in ia.keys() & ib.keys():
            x, y = ia[name], ib[name]
            for field in ("date_time", "CRC", "file_size", "compress_size", "external_attr", "create_system",
                          "flag_bits", "extra"):
                if getattr(x, field) != getattr(y, field):
                    lines.append(f"{name}: {field} {getattr(x, field)!r} vs {getattr(y, field)!r}")
        return "\n".join(lines) or "the entries agree; the archives' own bytes differ"


def first_difference(a, b):
    with open(a, "rb") as f:
        x = f.read()
    with open(b, "rb") as f:
        y = f.read()
    n = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
    return f"first difference at byte {n:#x} of {len(x)} and {len(y)} bytes"


def main():
    args = parse_args()
    epoch = commit_time(args.source)
    copy = os.path.join(args.work, "源码 副本")
    other = os.path.join(args.work, "另一个 构建")
    sync_copy(args.source, copy)

    toolchain = os.path.relpath(args.toolchain, args.source)
    if toolchain.startswith(".."):
        toolchain = args.toolchain  # outside the sources: the same file
    else:
        toolchain = os.path.join(copy, toolchain)
    if not os.path.isfile(os.path.join(other, "CMakeCache.txt")):
        run([args.cmake, "-S", copy, "-B", other, "-G", args.generator, f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
             f"-DCMAKE_BUILD_TYPE={args.build_type}", "-DLORVANE_BUILD_TESTS=OFF", "-DLORVANE_BUILD_BENCH=OFF",
             f"-DLORVANE_WEB_PAGE={args.web_page}"])
    run([args.cmake, "--build", other, "--target", "package", "-j", "2"],
        env=dict(os.environ, SOURCE_DATE_EPOCH=epoch))

    zip_name = args.name + ".zip"
    ours, theirs = os.path.join(args.build, zip_name), os.path.join(other, zip_name)
    failed = False
    if filecmp.cmp(ours, theirs, shallow=False):
        print(f"reproducible: {zip_name} is the same bytes in both build folders", flush=True)
    else:
        print(f"reproducible: {ours} and {theirs} differ:\n{zip_differences(ours, theirs)}", flush=True)
        failed = True
    with zipfile.ZipFile(ours) as z:
        modules = [n.split("/")[-1] for n in z.namelist() if n.lower().endswith((".exe", ".dll"))]
    for module in modules:
        a, b = os.path.join(args.build, "bin", module), os.path.join(other, "bin", module)
        if filecmp.cmp(a, b, shallow=False):
            print(f"reproducible: bin/{module} as linked is the same bytes in both", flush=True)
        else:
            print(f"reproducible: bin/{module} differs: {first_difference(a, b)}", flush=True)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
