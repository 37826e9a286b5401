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
