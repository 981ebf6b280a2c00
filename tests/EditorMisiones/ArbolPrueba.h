#pragma once
// The editor tests' common steps: a text read into the editor's tree, the tree written back, and
// a compact picture of a tree's structure with its comments.
#include <memory>
#include <string>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"

namespace arbol_prueba {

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
