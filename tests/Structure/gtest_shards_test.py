#!/usr/bin/env python3
"""The sharded GoogleTest runs (tests/Support/gtest_shard.sh and gtest_resultado): a shard passes
when it finished cleanly, even with a failing case, unless it runs alone (VELTA_SHARDS_SOLOS);
a crash or a sanitizer report fails it; each case's result is read back from the shard that ran
it (passed, skipped, failed, never run). A fake executable prints GoogleTest's output.
usage: gtest_shards_test.py GTEST_RESULTADO"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SHARD = os.path.normpath(os.path.join(HERE, "..", "Support", "gtest_shard.sh"))

# What each shard of the fake executable prints, by GTEST_SHARD_INDEX (and "crash" for index 9).
FAKE = r'''#!/usr/bin/env bash
if [ "$1" = --gtest_list_tests ]; then printf 'Uno.\n  Bien\n'; exit 0; fi
case $GTEST_SHARD_INDEX in
0) printf '[ RUN      ] Uno.Bien\ntexto de Bien\n[       OK ] Uno.Bien (1 ms)\n'
   printf '[ RUN      ] Uno.Saltado\n[  SKIPPED ] Uno.Saltado (0 ms)\n'
   printf '[==========] 2 tests from 1 test suite ran. (1 ms total)\n[  PASSED  ] 1 test.\n'; exit 0 ;;
1) printf '[ RUN      ] Dos.Mal\nfallo: x != y\n[  FAILED  ] Dos.Mal (2 ms)\n'
   printf '[==========] 1 test from 1 test suite ran. (2 ms total)\n[  FAILED  ] 1 test, listed below:\n'
   printf '[  FAILED  ] Dos.Mal\n'; exit 1 ;;
9) printf '[ RUN      ] Tres.Cae\n==1==ERROR: AddressSanitizer: heap-use-after-free\n'; exit 1 ;;
esac
'''


def run(cmd, env=None):
    r = subprocess.run(cmd, capture_output=True, text=True, env=env)
    return r.returncode, r.stdout + r.stderr


def main():
    resultado = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="velta_shards_") as tmp:
        exe = os.path.join(tmp, "fake")
        with open(exe, "w") as f:
            f.write(FAKE)
        os.chmod(exe, 0o755)
        logs = os.path.join(tmp, "resultados")
        env = {k: v for k, v in os.environ.items() if k != "VELTA_SHARDS_SOLOS"}
        solos = dict(env, VELTA_SHARDS_SOLOS="1")
        checks = [
            ("shard 0 passes", run(["bash", SHARD, exe, logs, "0", "2"], env)[0] == 0),
            ("a failing case leaves its shard passing", run(["bash", SHARD, exe, logs, "1", "2"], env)[0] == 0),
            ("alone, a failing case fails its shard", run(["bash", SHARD, exe, logs, "1", "2"], solos)[0] == 1),
            ("a sanitizer report fails the shard", run(["bash", SHARD, exe, os.path.join(tmp, "x"), "9", "10"], env)[0] == 1),
        ]
        for caso, esperado, texto in [("Uno.Bien", 0, "texto de Bien"), ("Uno.Saltado", 0, "[  SKIPPED ]"),
                                       ("Dos.Mal", 1, "fallo: x != y"), ("Cuatro.Nunca", 1, "did not run")]:
            code, out = run([resultado, logs, exe, f"--gtest_filter={caso}", "--gtest_also_run_disabled_tests"])
            checks.append((f"{caso} answers {esperado}", code == esperado and texto in out))
        code, out = run([resultado, logs, exe, "--gtest_list_tests"])
        checks.append(("listing runs the executable", code == 0 and "Bien" in out))
    for name, ok in checks:
        print(("ok   " if ok else "FAIL ") + name)
        if not ok:
            failures.append(name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
