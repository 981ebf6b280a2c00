#!/usr/bin/env python3
"""Checks the layer ranks of the includes under src/.

A file may include only files of its own or a lower rank; never another folder's *_local.h; and
nothing above src/Platform includes SDL, ImGui, FFmpeg, ENet, socket or POSIX headers. Each
refusal names the file and line. tools/, tests/ and bench/ may include anything and are not read.

usage: check_layers.py [--root DIR]   (DIR holds src/ and CMakeLists.txt; default: this checkout)
"""
import argparse
import os
import re
import sys

# The one table of ranks. Each row: a folder (or a file without extension) under src/, the rank of
# its library in link order, and, inside src/Juego, its subsystem number. The longest matching
# row gives a file its rank; ranks compare library first, then subsystem. A new folder gets its
# row here before it gets code: a file under src/ that no row covers is refused. Libraries are
# declared in CMakeLists.txt in the same order (checked below).
RANKS = [
    # folder                              library  subsystem
    ("Platform",                          1),
    ("Base",                              2),
    ("Utils",                             3),
    ("EngineGrafico",                     4),
    ("EngineSonido",                      5),
    ("AppWindow",                         6),
    ("Red",                               7),
    # Files directly in Juego (rank 9): only those of JUEGO_ROOT_FILES below.
    ("Juego",                             8, 9),
    ("Juego/GestorVentanas",              8, 7),
    ("Juego/Mundo",                       8, 8),
    ("Juego/Mision",                      8, 9),
    ("Juego/Unidades",                    8, 10),
    # The start-up filling of the create-by-name registries: it names the unit classes.
    ("Juego/Geometria",                   8, 11),
    ("Juego/Animacion",                   8, 12),
    ("Juego/UtilesCompor",                8, 13),
    ("Juego/Peaton",                      8, 14),
    # The animation request a motor holds by value: the shark's motor (13) holds one too.
    ("Juego/Peaton/PeticionAnimacion",    8, 13),
    ("Juego/Navegacion",                  8, 15),
    # The route edges' curves, their walk and the route graphs (the rail motor, 13, walks them), and
    # the sloped-surface helpers beside them.
    ("Juego/Navegacion/CurvaHermite",     8, 13),
    ("Juego/Navegacion/CurvaArista",      8, 13),
    ("Juego/Navegacion/GrafoRuta",        8, 13),
    ("Juego/Navegacion/Plano",            8, 13),
    # The planned rail route that the route feeder (14) turns into rail orders.
    ("Juego/Navegacion/CaminoRutas",      8, 14),
    ("Juego/Percepcion",                  8, 16),
    ("Juego/Manejables",                  8, 17),
    ("Juego/Armas",                       8, 18),
    ("Juego/Comportamientos",             8, 19),
    ("Juego/Patrullas",                   8, 20),
    ("Juego/Chusma",                      8, 20),
    ("Juego/Intendencia",                 8, 23),
    ("Juego/Scripts",                     8, 23),
    ("Juego/AtajoEscenarios",             8, 27),
    ("Interfaz",                          9),
    ("GestionAplicacion",                 10),
    ("Desarrollo",                        11),
    ("EditorMisiones",                    12),
    ("Main",                              13),
]

# The only files that live directly in src/Juego (without extension): the user-order manager, the
# difficulty level and the suit tables. Every other file belongs to its subsystem's folder.
JUEGO_ROOT_FILES = {"Dificultad", "GestorOrdenesUsuario", "TablaTrajes"}

# Includes allowed against the rules: (including file, included file, reason). Keep it short.
ALLOWED = [
]

# Headers only src/Platform may include (by the name written in the include).
FORBIDDEN_SYSTEM = re.compile(
    r"^(SDL2?/.*|SDL(_\w+)?\.h|imgui.*|backends/imgui.*|"
    r"lib(avformat|avcodec|avutil|avdevice|avfilter|swscale|swresample)/.*|enet/.*|"
    r"unistd\.h|strings\.h|fcntl\.h|dirent\.h|dlfcn\.h|pthread\.h|semaphore\.h|poll\.h|termios\.h|"
    r"netdb\.h|pwd\.h|grp\.h|spawn\.h|syslog\.h|libgen\.h|glob\.h|fnmatch\.h|"
    r"sys/.*|arpa/.*|netinet/.*|net/.*|linux/.*|"
    r"winsock2?\.h|windows\.h|ws2tcpip\.h)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inl")


def rank_row(relative):
    """The table row covering a path under src/ (slashes, no leading src/), or None."""
    stem = os.path.splitext(relative)[0]
    best = None
    for row in RANKS:
        folder = row[0]
        if stem == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = row
    return best


def rank_of(row):
    return (row[1], row[2] if len(row) > 2 else 0)


def rank_text(row):
    return f"{row[0]} ({row[1]}{'.' + str(row[2]) if len(row) > 2 else ''})"


def resolve(src, including_dir, name):
    """The included file as a path relative to src/, or None when it is not under src/."""
    for base in (including_dir, src):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def check_file(src, relative, errors):
    row = rank_row(relative)
    shown = "src/" + relative
    if os.path.dirname(relative) == "Juego" and os.path.splitext(os.path.basename(relative))[0] not in JUEGO_ROOT_FILES:
        errors.append(f"{shown}:1: only {', '.join(sorted(JUEGO_ROOT_FILES))} live directly in src/Juego; "
                      "move it into its subsystem's folder")
    if row is None:
        errors.append(f"{shown}:1: folder has no rank in scripts/check_layers.py (add a row to RANKS)")
        return
    path = os.path.join(src, relative)
    in_platform = row[0] == "Platform"
    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.groups()
            where = f"{shown}:{number}"
            if quote == "<" or resolve(src, os.path.dirname(path), name) is None:
                if not in_platform and FORBIDDEN_SYSTEM.match(name):
                    errors.append(f"{where}: includes <{name}>, a platform header, above src/Platform")
                continue
            target = resolve(src, os.path.dirname(path), name)
            if any(a[0] == relative and a[1] == target for a in ALLOWED):
                continue
            if target.endswith("_local.h") and os.path.dirname(target) != os.path.dirname(relative):
                errors.append(f"{where}: includes {target}, a local header of another folder")
                continue
            target_row = rank_row(target)
            if target_row is None:
                continue  # reported on the file itself
            if rank_of(target_row) > rank_of(row):
                errors.append(f"{where}: {rank_text(row)} includes {target} of higher rank {rank_text(target_row)}")


def check_cmake_order(root, errors):
    """The libraries are declared in CMakeLists.txt in the table's order."""
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.isfile(path):
        return
    libraries = [row[0] for row in RANKS if "/" not in row[0]]
    with open(path) as f:
        declared = [(m.group(1), n) for n, line in enumerate(f, 1)
                    for m in [re.match(r"\s*velta_library\((\w+)", line)] if m]
    order = [name for name, _ in declared if name in libraries]
    for name, number in declared:
        if name not in libraries:
            errors.append(f"CMakeLists.txt:{number}: library {name} has no rank in scripts/check_layers.py")
    expected = [name for name in libraries if name in order]
    lines = [number for name, number in declared if name in libraries]
    for name, want, number in zip(order, expected, lines):
        if name != want:
            errors.append(f"CMakeLists.txt:{number}: library {name} declared where its rank puts {want} "
                          f"(link order: {' '.join(expected)})")
            break


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    src = os.path.join(root, "src")
    errors = []
    count = 0
    for directory, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                check_file(src, os.path.relpath(os.path.join(directory, name), src).replace(os.sep, "/"), errors)
                count += 1
    check_cmake_order(root, errors)
    for e in errors:
        print(e)
    if errors:
        print(f"check_layers: {len(errors)} refused include(s) in {count} files")
        return 1
    print(f"check_layers: {count} files respect the layer ranks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
