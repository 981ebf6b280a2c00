#!/usr/bin/env python3
"""Wraps each test source's own code in `namespace VELTA_UNICO { ... }` so that test sources
compiled in one unity batch cannot clash (file-local helpers of the same name, file-scope
using-directives that make names ambiguous for the files after them).

Usage: envuelve_pruebas.py REPO_ROOT [--check]   (CTest runs --check as "pruebas_envueltas")

What it does, for each tests/<Lib>/**/*Test.cpp where src/<Lib> exists (the folders velta_test
builds):
  - the "preamble" is everything up to the last preprocessor line before the first line of code;
  - file-scope `using ...;` lines found in the preamble move to the start of the wrapped code;
  - #include lines further down (at file scope, outside #if) move up to the preamble's end;
  - operator / PrintTo definitions right after the preamble stay outside the namespace (found
    by argument-dependent lookup for the product's types, they must stay global);
  - everything after the preamble goes inside `namespace VELTA_UNICO {` ...
    `}  // namespace VELTA_UNICO`.
It leaves alone:
  - sources that are not *Test.cpp (support sources that define what shared headers declare);
  - sources with their own #define/#undef/#pragma GCC/#pragma STDC (velta_unity_groups compiles
    those alone, so they need no wrapping);
  - sources carrying the line `// velta-unity: sin-envolver` (code that must stay global).
Idempotent: an already wrapped file is unwrapped first and wrapped again the same way, so
code appended after a previous run's closing brace is taken in too.
"""
import pathlib
import re
import sys

ABRE = "namespace VELTA_UNICO {"
CIERRA = "}  // namespace VELTA_UNICO"
MARCA = "// velta-unity: sin-envolver"
PROPIAS = re.compile(r"^#(define|undef|pragma GCC|pragma STDC)", re.M)
INCLUDE = re.compile(r"^\s*#\s*include\b")
IF = re.compile(r"^\s*#\s*if")
ENDIF = re.compile(r"^\s*#\s*endif")
OPERADOR = re.compile(r"^(static |inline )?[\w:<>&*\s]*\b(operator\s*[=!<>]+|PrintTo)\s*\(")
USING = re.compile(r"^using\s.*;\s*(//.*)?$")


def quita_blancos(lineas):
    i, j = 0, len(lineas)
    while i < j and not lineas[i].strip():
        i += 1
    while j > i and not lineas[j - 1].strip():
        j -= 1
    return lineas[i:j]


def desenvuelve(lineas):
    return [l for l in lineas if l.rstrip() not in (ABRE, CIERRA)]


def es_codigo(s):
    return s and not s.startswith("#") and not s.startswith("//")


def envuelve(texto, avisos, nombre):
    lineas = desenvuelve(texto.split("\n"))
    # The first line of code (outside comments, directives and file-scope using lines).
    c, en_bloque = len(lineas), False
    for i, l in enumerate(lineas):
        s = l.strip()
        if en_bloque:
            en_bloque = "*/" not in s
            continue
        if s.startswith("/*"):
            en_bloque = "*/" not in s
            continue
        if USING.match(l):
            continue
        if es_codigo(s):
            c = i
            break
    d = max((i for i in range(c) if lineas[i].lstrip().startswith("#")), default=-1)
    if d < 0:
        avisos.append(f"{nombre}: no #include, left alone")
        return texto
    preambulo = [l for l in lineas[: d + 1] if not USING.match(l)]
    usings = [l for l in lineas[: d + 1] if USING.match(l)]
    cuerpo = lineas[d + 1 :]
    # Includes further down (after code) join the others: wrapped, they would open the header
    # inside the namespace.
    tardios, resto, prof = [], [], 0
    for l in cuerpo:
        if IF.match(l):
            prof += 1
        elif ENDIF.match(l):
            prof -= 1
        elif INCLUDE.match(l):
            if prof == 0 and not l.startswith((" ", "\t")):
                if l not in preambulo and l not in tardios:
                    tardios.append(l)
                resto.append(None)
                continue
            avisos.append(f"{nombre}: conditional or indented #include left in place: {l.strip()}")
        resto.append(l)
    # Where includes left, one blank line stays.
    limpio = []
    for i, l in enumerate(resto):
        if l is None:
            continue
        if not l.strip() and limpio and not limpio[-1].strip() and (
                resto[i - 1] is None or (i + 1 < len(resto) and resto[i + 1] is None)):
            continue
        limpio.append(l)
    resto = limpio
    if tardios:
        ultimo = max(i for i, l in enumerate(preambulo) if INCLUDE.match(l))
        preambulo = preambulo[: ultimo + 1] + tardios + preambulo[ultimo + 1 :]
    # Operators and PrintTo overloads for the product's own types, defined at file scope before
    # anything else, stay global: the comparisons and printers of GoogleTest find them there by
    # argument-dependent lookup only.
    fuera = []
    resto = quita_blancos(resto)
    while resto:
        k = 0
        while k < len(resto) and (not resto[k].strip() or resto[k].startswith("//")):
            k += 1
        if k == len(resto) or not OPERADOR.match(resto[k]):
            break
        f = k
        while f < len(resto) and not (resto[f] == "}" or (f == k and resto[f].rstrip().endswith("}"))):
            f += 1
        fuera += resto[: f + 1] + [""]
        resto = quita_blancos(resto[f + 1 :])
    cuerpo = quita_blancos(usings + [""] + resto)
    salida = quita_blancos(preambulo) + [""] + fuera + [ABRE, ""] + cuerpo + ["", CIERRA, ""]
    return "\n".join(salida)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    raiz = pathlib.Path(sys.argv[1]).resolve()
    comprueba = "--check" in sys.argv[2:]
    avisos, cambiados, dejados = [], [], []
    for carpeta in sorted((raiz / "tests").iterdir()):
        if not carpeta.is_dir() or not (raiz / "src" / carpeta.name).is_dir():
            continue
        for f in sorted(carpeta.rglob("*Test.cpp")):
            rel = f.relative_to(raiz)
            texto = f.read_text(encoding="utf-8")
            if MARCA in texto or PROPIAS.search(texto):
                dejados.append(str(rel))
                continue
            nuevo = envuelve(texto, avisos, rel)
            if nuevo != texto:
                cambiados.append(str(rel))
                if not comprueba:
                    f.write_text(nuevo, encoding="utf-8")
    for a in avisos:
        print("warning:", a)
    for d in dejados:
        print("left alone:", d)
    print(f"{len(cambiados)} file(s) {'to change' if comprueba else 'changed'}")
    if comprueba and cambiados:
        sys.exit(1)


if __name__ == "__main__":
    main()
