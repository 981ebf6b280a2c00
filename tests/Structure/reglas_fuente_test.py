#!/usr/bin/env python3
"""Rules of the sources under src/ that the compiler cannot check.

The program's own texts follow the rules of the texts it reads from data:

- Texts are Windows-1252 bytes. A string or character literal holds no raw non-ASCII character
  (the sources are UTF-8, so one would reach the log and the screen as two garbled bytes); accented
  letters are written as escapes of their Windows-1252 byte ("Emulaci\\xF3n"). Comments may hold
  anything.
- A log line ends with "\\n": every GLOG whose format is a literal ends with it, and so does every
  literal that holds a whole log line ("ERR: ...", "WAR: ...", "INF: ...") handed to a logger
  later (blanks may follow the last "\\n", as one of the game's own lines has one). A literal ending in
  a blank, a colon or a quote is a piece that something else completes.

World code (src/Juego, and the world geometry of src/Base) calls none of libm's transcendental
functions, whose last bit differs between C libraries: it uses the deterministic ones of
src/Base/MatematicaDet.h. sqrt, fabs, floor, ceil, fmod and the like are exact and may stay.

The scanner is first run on a few samples of each fault, then on src/."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# GLOG calls that build one line in pieces: the MSB dumps write a tag, then its value's line.
PIECE_FILES = {"src/Base/Msb/MsbTexto.cpp", "src/Base/Msb/MsbBin.cpp"}
# Messages handed to the MSB tokenizer's position line, which ends the line itself.
POSITION_FILES = {"src/Base/Msb/Tokenizador.cpp"}

LEVEL = re.compile(r"^(?:\\[rn])*\s*(?:INF|WAR|ERR)\b")
SPACE = re.compile(r"\s*(?:(?://[^\n]*|/\*.*?\*/)\s*)*", re.S)


TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<number>\b\d[\w']*)                                   # 1'000: a digit separator, no literal
  | (?P<raw>\bR"(?P<delim>[^(\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")
  | (?P<word>\w+)
  | "(?P<string>(?:[^"\\\n]|\\.)*)"
  | '(?P<char>(?:[^'\\\n]|\\.)*)'
""", re.S | re.X)


def literals(text, blanks=None):
    """(offset, end, kind, body) of every string and character literal outside comments; the
    spans of comments and literals are added to `blanks` when given."""
    found = []
    for m in TOKEN.finditer(text):
        if blanks is not None and m.group("comment", "raw", "string", "char") != (None,) * 4:
            blanks.append((m.start(), m.end()))
        if m.group("raw") is not None:
            found.append((m.start(), m.end(), '"', m.group("rawbody")))
        elif m.group("string") is not None:
            found.append((m.start(), m.end(), '"', m.group("string")))
        elif m.group("char") is not None:
            found.append((m.start(), m.end(), "'", m.group("char")))
    return found


def joined(text, lits, k):
    """The body of string literal k with the adjacent ones that continue it, and the index after."""
    body = lits[k][3]
    while k + 1 < len(lits) and lits[k + 1][2] == '"' and \
            SPACE.fullmatch(text, lits[k][1], lits[k + 1][0]):
        k += 1
        body += lits[k][3]
    return body, k + 1


# libm functions that are not correctly rounded (float and long double forms included).
LIBM = re.compile(r"(?<![\w.>])(?:std\s*::\s*|::\s*)?(?P<f>(?:sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|"
                  r"asinh|acosh|atanh|exp|exp2|expm1|log|log10|log2|log1p|pow|hypot|cbrt|erf|erfc|"
                  r"tgamma|lgamma)[fl]?)\s*\(")
WORLD = ("src/Juego/", "src/Base/Poligono2D")


def world_maths(name, text, blanks):
    if not name.startswith(WORLD):
        return []
    code = list(text)
    for a, b in blanks:
        for i in range(a, b):
            if code[i] != "\n":
                code[i] = " "
    code = "".join(code)
    out = []
    for m in LIBM.finditer(code):
        # A member or a function of our own with the same name (det::sin, a method log()) is fine.
        before = code[max(0, m.start() - 6):m.start()]
        if re.search(r"det\s*::\s*$", before) or re.search(r"\b(?:int32_t|void|float|double|bool)\s+$", before):
            continue
        out.append(f"{name}:{code.count(chr(10), 0, m.start()) + 1}: libm's {m.group('f')} in world code "
                   f"(use det:: of Base/MatematicaDet.h, or sqrt)")
    return out


def faults(name, text):
    out = []
    line = lambda pos: text.count("\n", 0, pos) + 1
    blanks = []
    lits = literals(text, blanks)
    out += world_maths(name, text, blanks)
    for start, _, _, body in lits:
        if any(ord(ch) > 127 for ch in body):
            out.append(f"{name}:{line(start)}: raw non-ASCII text in a literal (write its Windows-1252 byte "
                       f"as an escape): {body[:60]}")
    k = 0
    while k < len(lits):
        if lits[k][2] != '"':
            k += 1
            continue
        start = lits[k][0]
        body, after = joined(text, lits, k)
        call = re.search(r"(?<![\w.>:])GLOG\s*\(\s*$", text[max(0, start - 40):start])
        if call and body != "%s" and not re.search(r"\\n *$", body) and name not in PIECE_FILES:
            out.append(f"{name}:{line(start)}: a log line without its \"\\n\" end: {body[-60:]}")
        elif not call and LEVEL.match(body) and not body.endswith("\\n") and name not in POSITION_FILES \
                and not re.search(r"(?:\s|:|'|\\\")$", body):
            out.append(f"{name}:{line(start)}: a log line without its \"\\n\" end: {body[-60:]}")
        k = after
    return out


def self_check():
    samples = {
        'GLOG("INF: Mision arrancada con exito\\r");': 1,
        'GLOG("ERR: uno %s"\n     " dos", x);': 1,
        'GLOG("INF: bien\\n"); GLOG("INF: partido " /* c */ "bien\\n");': 0,
        'GLOG("ERR: linea %d\\n ", i); GLOG("ERR: otra %d\\n x", i);': 1,
        'Falta("ERR: no hay FLI en %s", a);': 1,
        'Falta("ERR: Error al cargar macro ", a); const char* p = "ERR:";': 0,
        'GLOG("Emulaci\u00f3n\\n");': 1,
        'GLOG("Emulaci\\xF3n\\n"); // Emulaci\u00f3n': 0,
        "char c = '\u00f1'; int n = 1'000;": 1,
        'auto s = R"(ERR: raw\n)"; f("x");': 0,
    }
    world = {
        "double d = std::hypot(x, y);": 1,
        "float s = sinf(a) + ::cos(b);": 2,
        'double d = std::sqrt(x * x + y * y) + det::sin(a); // std::sin(a)\nGLOG("cos(x)\\n");': 0,
        "float pow(float b);": 0,
    }
    for sample, expected in world.items():
        got = faults("src/Juego/sample.cpp", sample)
        if len(got) != expected:
            bad.append(f"self-check: {expected} fault(s) expected, got {got} in {sample!r}")
    bad = []
    for sample, expected in samples.items():
        got = faults("sample.cpp", sample)
        if len(got) != expected:
            bad.append(f"self-check: {expected} fault(s) expected, got {got} in {sample!r}")
    return bad


def main():
    problems = self_check()
    for directory, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                problems += faults(os.path.relpath(path, ROOT).replace(os.sep, "/"), f.read())
    for p in problems:
        print(p)
    print(f"reglas_fuente: {len(problems)} fault(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
