#!/usr/bin/env python3
"""Every source and header of src/ and tests/ compiled on its own, as a build without batches or
a precompiled header compiles it (the plain `cmake -S . -B build`): a file that uses what only its
batch neighbours or the precompiled header bring is caught here, not by a developer's first build.
Headers are also compiled after the X11 and SDL headers, whose macros (Bool, None, Status, True...)
must not turn a name of ours into something else.

usage: compila_solos.py BUILD_DIR [--cambiados BASE] [-j N]
  BUILD_DIR   a tree configured with GCC, VELTA_UNITY and VELTA_PCH off (its compile_commands.json)
  --cambiados only the files changed since the merge base with BASE and the files that include a
              changed header directly (CI's check: what a change may break on its own, bounded
              on a machine of few cores; a header that stops including something its includers'
              includers relied on is left to --todos and the plain build)
Each file is checked with -fsyntax-only, side by side. Exit 1 with the first lines of each
failure."""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CARPETAS = ("src", "tests")
# Headers that are a piece of one source (they need what it included before them).
PIEZAS = ("_local.h",)
PREVIOS_X11 = "#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n#include <SDL2/SDL.h>\n#include <SDL2/SDL_syswm.h>\n"


def orden_solo(entrada):
    """The compile command of an entry as a syntax check (no object written)."""
    args = shlex.split(entrada["command"]) if "command" in entrada else list(entrada["arguments"])
    if "-o" in args:
        i = args.index("-o")
        del args[i:i + 2]
    args = [a for a in args if a != "-c" and not a.startswith("-Winvalid-pch") and a != entrada["file"]]
    # A precompiled header must not stand in for the file's own includes (a forced include of the
    # tests' paths stays).
    limpio = []
    i = 0
    while i < len(args):
        a = args[i]
        if a in ("-include", "-Xclang") and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
            continue
        if a.startswith("-include") and "cmake_pch" in a:
            i += 1
            continue
        limpio.append(a)
        i += 1
    return limpio[:1] + ["-fsyntax-only"] + limpio[1:]


def relativo(p):
    return os.path.relpath(os.path.normpath(p), RAIZ)


def propios(entradas):
    """The entries of src/ and tests/ sources, by path relative to the checkout."""
    r = {}
    for e in entradas:
        ruta = relativo(os.path.join(e["directory"], e["file"]))
        if ruta.split(os.sep)[0] in CARPETAS and ruta.endswith(".cpp"):
            r[ruta] = e
    return r


# The layer check's sample tree is not code of ours.
EXCLUIDAS = (os.path.join("tests", "fixtures"),)


def cabeceras():
    for carpeta in CARPETAS:
        for base, _, ficheros in os.walk(os.path.join(RAIZ, carpeta)):
            if relativo(base).startswith(EXCLUIDAS):
                continue
            for f in sorted(ficheros):
                if f.endswith(".h") and not f.endswith(PIEZAS):
                    yield relativo(os.path.join(base, f))


def vecina(cabecera, fuentes):
    """A source whose flags compile the header: one in its folder, else in the closest folder up
    within its library's folder (src/X or tests/X); None when that library is not in the tree (the
    fuzz targets of a GCC tree)."""
    carpeta = os.path.dirname(cabecera)
    while carpeta.count(os.sep) >= 1:
        en = sorted(f for f in fuentes if os.path.dirname(f) == carpeta)
        if en:
            return en[0]
        debajo = sorted(f for f in fuentes if f.startswith(carpeta + os.sep))
        if debajo:
            return debajo[0]
        carpeta = os.path.dirname(carpeta)
    return None


def comprueba(nombre, orden, directorio, entrada=None):
    r = subprocess.run(orden, cwd=directorio, input=entrada, capture_output=True, text=True)
    if r.returncode == 0:
        return None
    lineas = [l for l in (r.stderr or r.stdout).splitlines() if "error" in l or "note:" not in l][:8]
    return nombre + "\n  " + "\n  ".join(lineas)


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def incluyentes(cambio):
    """The files of src/ and tests/ that include one of the changed headers directly, with the
    changed files themselves. Not the includers' includers: a change to a header that half the tree
    reaches would check half the tree, a quarter of an hour on two cores."""
    quien = {}  # header path as written ("Juego/X.h", or relative to the includer) -> includers
    for carpeta in CARPETAS:
        for base, _, ficheros in os.walk(os.path.join(RAIZ, carpeta)):
            for f in ficheros:
                if not f.endswith((".h", ".cpp")):
                    continue
                ruta = os.path.join(base, f)
                with open(ruta, encoding="utf-8", errors="replace") as t:
                    for inc in INCLUDE.findall(t.read()):
                        for cand in (os.path.join(RAIZ, "src", inc), os.path.join(RAIZ, "tests", inc),
                                     os.path.join(base, inc)):
                            if os.path.exists(cand):
                                quien.setdefault(relativo(cand), set()).add(relativo(ruta))
                                break
    hechos = set(cambio)
    for c in cambio:
        if c.endswith(".h"):
            hechos |= quien.get(c, set())
    return hechos


def cambiados(base):
    """The files changed since the merge base with BASE (or origin/BASE), None without one."""
    for b in (base, "origin/" + base):
        try:
            mb = subprocess.run(["git", "merge-base", "HEAD", b], cwd=RAIZ, capture_output=True, text=True,
                                check=True).stdout.strip()
            salida = subprocess.run(["git", "diff", "--name-only", mb], cwd=RAIZ, capture_output=True, text=True,
                                    check=True).stdout
        except (subprocess.CalledProcessError, FileNotFoundError):
            continue
        return {l.strip() for l in salida.splitlines() if l.strip()}
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--cambiados", metavar="BASE")
    ap.add_argument("-j", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()
    with open(os.path.join(a.build, "compile_commands.json")) as f:
        fuentes = propios(json.load(f))
    todas = list(cabeceras())
    elegidas_f, elegidas_h = sorted(fuentes), todas
    if a.cambiados:
        cambio = cambiados(a.cambiados)
        if cambio is None:
            print(f"compila_solos: no merge base with {a.cambiados}: every file is checked")
        else:
            tocados = incluyentes(cambio)
            elegidas_f = [f for f in elegidas_f if f in tocados]
            elegidas_h = [h for h in todas if h in tocados]
    trabajos = []
    for f in elegidas_f:
        e = fuentes[f]
        trabajos.append((f, orden_solo(e) + [os.path.join(RAIZ, f)], e["directory"], None))
    sin_vecina = []
    for h in elegidas_h:
        v = vecina(h, fuentes)
        if not v:
            sin_vecina.append(h)
            continue
        orden = orden_solo(fuentes[v]) + ["-x", "c++", "-"]
        inc = f'#include "{os.path.join(RAIZ, h)}"\n'
        trabajos.append((h, orden, fuentes[v]["directory"], inc))
        if h.startswith("src" + os.sep):
            trabajos.append((h + " (after X11 and SDL)", orden, fuentes[v]["directory"], PREVIOS_X11 + inc))
    fallos = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.j)) as ex:
        for r in ex.map(lambda t: comprueba(*t), trabajos):
            if r:
                fallos.append(r)
    for h in sin_vecina:
        print(f"compila_solos: {h}: no source beside it gives its flags")
    print(f"compila_solos: {len(elegidas_f)} sources and {len(elegidas_h)} headers checked on their own, "
          f"{len(fallos)} failed")
    for f in fallos:
        print(f)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
