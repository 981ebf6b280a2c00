#!/usr/bin/env python3
"""scripts/check_layers.py refuses exactly the includes marked "refused" in its fixture tree
(an upward include, a subsystem above its includer, another folder's *_local.h, SDL and socket
headers above the platform, a folder without a rank, libraries declared out of order), naming
file and line, and passes the real source tree."""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check_layers.py")
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "check_layers")


def marked_lines():
    """file:line of every line marked "refused" in the fixture."""
    marked = set()
    for directory, _, files in os.walk(FIXTURE):
        for name in files:
            path = os.path.join(directory, name)
            if name == "README.md":
                continue
            with open(path) as f:
                for number, line in enumerate(f, 1):
                    if "refused" in line:
                        marked.add(f"{os.path.relpath(path, FIXTURE)}:{number}")
    return marked


def run(root):
    r = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return r.returncode, r.stdout


def main():
    failures = []
    code, out = run(FIXTURE)
    named = {m.group(1) for m in re.finditer(r"^(\S+:\d+): ", out, re.M)}
    expected = marked_lines()
    if code == 0:
        failures.append("the fixture tree passed")
    if len(expected) < 7:
        failures.append(f"the fixture marks only {len(expected)} lines")
    for missing in sorted(expected - named):
        failures.append(f"not refused: {missing}")
    for extra in sorted(named - expected):
        failures.append(f"refused without a mark: {extra}")
    code, real = run(ROOT)
    if code != 0:
        failures.append("the source tree fails:\n" + real)
    print(out, end="")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
