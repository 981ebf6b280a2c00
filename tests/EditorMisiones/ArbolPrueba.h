#pragma once
// The editor tests' common steps: a text read into the editor's tree, the tree written back, and
// a compact picture of a tree's structure with its comments.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Support/ScratchDir.h"

namespace arbol_prueba {

inline std::string LeeFichero(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the game's reader makes of a text: veltatool msb dump run in a folder whose DATA\MACROS
// holds the fixtures' macros.
inline std::string Volcado(const test_support::ScratchDir& dir, const std::string& texto) {
  dir.write("volcado.msb", texto);
  const std::string cmd = "cd '" + dir.path.string() + "' && '" + VELTA_TOOL + "' msb dump volcado.msb 2>&1";
  std::string salida;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) salida.append(buf.data(), n);
    if (pclose(f) != 0) salida = "<veltatool failed> " + salida;
  }
  return salida;
}

inline void CopiaMacros(const test_support::ScratchDir& dir) {
  std::filesystem::create_directories(dir / "DATA" / "MACROS");
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VELTA_FIXTURE_DIR) / "editor" / "MACROS"))
    std::filesystem::copy_file(e.path(), dir / "DATA" / "MACROS" / e.path().filename());
}

inline std::unique_ptr<EditorNode> Lee(const std::string& texto) { return ReadEditorTree(texto.c_str()); }

// The text read and written back; "<null>" when it does not read.
inline std::string Reescribe(const std::string& texto) {
  std::unique_ptr<EditorNode> p = Lee(texto);
  return p ? WriteEditorTree(*p) : "<null>";
}

inline std::string Comentarios(const EditorNode& n, int32_t iPosicion) {
  std::string s;
  for (const EditorComment& c : n.GetComments())
    if (c.m_iPosicion == iPosicion) s += "{" + c.m_Texto + "}";
  return s;
}

// Values bare, lists "(a b)", blocks "[.K v]", macros "<NAME p v>", each comment "{text}" where it
// stands among the items.
inline std::string Estructura(const EditorNode& n) {
  std::string s;
  auto entradas = [&](const EditorEntryList& l, const char* szPrefijo) {
    int32_t i = 0;
    for (const EditorEntry& e : l) {
      s += Comentarios(n, i);
      if (i++) s += ' ';
      s += szPrefijo + e.m_Clave + " " + Estructura(*e.m_pValor);
    }
    s += Comentarios(n, i);
  };
  switch (n.GetType()) {
    case EditorNode::TIPO_VALOR: return static_cast<const EditorValueNode&>(n).Text();
    case EditorNode::TIPO_LISTA: {
      s = "(";
      int32_t i = 0;
      const auto& hijos = static_cast<const EditorListNode&>(n).GetChildren();
      for (const auto& h : hijos) {
        s += Comentarios(n, i);
        if (i++) s += ' ';
        s += Estructura(*h);
      }
      return s + Comentarios(n, i) + ")";
    }
    case EditorNode::TIPO_BLOQUE:
      s = "[";
      entradas(static_cast<const EditorBlockNode&>(n).GetEntries(), ".");
      return s + "]";
    default:
      s = std::string("<") + n.GetMacroName() + " ";
      entradas(static_cast<const EditorMacroNode&>(n).GetParams(), "");
      return s + ">";
  }
}

}  // namespace arbol_prueba
