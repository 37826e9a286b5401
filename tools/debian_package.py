"""What the generators in tools/ ask of Debian's package database."""
import subprocess
import sys


def package_version(name, program):
    """The installed version of package name; ends program with a message
    when it is not installed."""
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", name],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        sys.exit("%s: package %s is not installed (scripts/setup.sh installs it)" % (program, name))
    return out.strip()


_installed = {}


def is_installed(name):
    """Whether package name is installed (asked once per name)."""
    if name not in _installed:
        try:
            out = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", name],
                                 capture_output=True, text=True).stdout
        except OSError:
            out = ""
        _installed[name] = out.strip().endswith(" installed")
    return _installed[name]
