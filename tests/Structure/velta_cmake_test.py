#!/usr/bin/env python3
"""velta_library (cmake/Velta.cmake) refuses a DEPS name that is not a library declared before it
(a misspelt name, a library above), allows imported targets and declared libraries without
sources yet, and the configuration stops when a folder under src/ holds sources no library
builds. Configures the small project under tests/fixtures/velta_cmake once per case."""
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.normpath(os.path.join(HERE, "..", "fixtures", "velta_cmake"))
CMAKE = os.environ.get("CMAKE", "cmake")

CASES = [
    # case, configures, text the failure must show
    ("good", True, None),
    ("unknown", False, "DEPS names 'Bsae'"),
    ("upward", False, "DEPS names 'Utils'"),
    ("unbuilt", False, "no library builds, in: src/Suelto"),
]


def configure(case):
    """(configured, output) of a fresh configuration of the fixture for one case. The fixture
    enables no language, so only the configuration step is judged, not the generation."""
    build = tempfile.mkdtemp(prefix="velta_cmake_")
    try:
        r = subprocess.run([CMAKE, "-S", FIXTURE, "-B", build, f"-DVELTA_CASE={case}"],
                           capture_output=True, text=True)
    finally:
        shutil.rmtree(build, ignore_errors=True)
    out = r.stdout + r.stderr
    return "-- Configuring done" in out and "Configuring incomplete" not in out, out


def main():
    failures = []
    with ThreadPoolExecutor(len(CASES)) as pool:
        results = list(pool.map(configure, [case for case, _, _ in CASES]))
    for (case, ok, text), (configured, out) in zip(CASES, results):
        if configured != ok:
            failures.append(f"{case}: {'configured' if configured else 'failed'}\n{out}")
        elif text and text not in " ".join(out.split()):
            failures.append(f"{case}: the failure does not say \"{text}\"\n{out}")
        else:
            print(f"{case}: {'configures' if ok else 'refused'}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
