// The map editors' section models on arbitrary section texts: the text read into the editor's
// tree, loaded into the model, written back and loaded again. Writing rounds numbers, so the
// model and text of the second round must equal those of the third. The elements of a BICHOS list
// go the same way through the element editor and their graphic's polygon dialog.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogosComponentes.h"
#include "EditorMisiones/DialogosElementos.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/FachadasModelo.h"
#include "Platform/DebugOutput.h"

namespace {

const char* const kEscenarios[] = {"PATIO", "CASA", "CUARTEL"};

ResolutorEscenarios Escenarios() {
  return {[](const char* sz) {
            for (int i = 0; i < 3; ++i)
              if (sz && std::strcmp(sz, kEscenarios[i]) == 0) return i;
            return -1;
          },
          [](int32_t i) -> const char* { return i >= 0 && i < 3 ? kEscenarios[i] : nullptr; }};
}

bool Carga(const EditorNode& lista, ModeloFachadas& m) {
  std::vector<const EditorNode*> entradas;
  for (int32_t i = 0; i < lista.GetCount(); ++i) entradas.push_back(lista.GetChild(i));
  m.Carga(entradas, Escenarios());
  return true;
}

std::string Escribe(const ModeloFachadas& m) {
  EditorListNode lista;
  for (auto& b : m.Guarda(Escenarios())) lista.Append(std::move(b));
  return WriteEditorTree(lista);
}

// One round: the text's list into a model, the model's text.
std::string Vuelta(const std::string& texto, ModeloFachadas& m) {
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(texto.c_str());
  if (!arbol) std::abort();  // the model's own text must read
  Carga(*arbol, m);
  return Escribe(m);
}

// MUNDO FACHADAS.
void Fachadas(const EditorNode& lista) {
  ModeloFachadas m1, m2, m3;
  Carga(lista, m1);
  const std::string t2 = Vuelta(Escribe(m1), m2);
  const std::string t3 = Vuelta(t2, m3);
  if (!ModelosIguales(m2, m3) || t2 != t3) std::abort();
  if (m1.Fachadas().size() != m2.Fachadas().size()) std::abort();
}

// One dialog's load and save on the node, through a handle of its own.
void PorDialogo(CSistemaWnd& sistema, const char* szPlantilla, EditorNode& n) {
  EditorBlockHandle h;
  if (h.Attach(&n, nullptr) != 0) return;
  CEditorDlg* d = CreaDialogoElementos(szPlantilla, &h, nullptr);
  if (!d) std::abort();
  d->InitControls();
  d->LoadFromNode();
  d->SaveToNode();
  h.Commit();
  d->ForceEnd();
  sistema.Run();  // the window system deletes the ended dialog
}

// The polygon of an element's graphic, when its volume has a parameter block.
EditorNode* Poligono(EditorNode& e) {
  EditorNode* g = e.GetByKey("GRAPH");
  EditorNode* v = g ? g->GetByKey("VOL") : nullptr;
  EditorNode* b = v ? v->GetChild(1) : nullptr;
  return b && b->GetType() == EditorNode::TIPO_BLOQUE ? b : nullptr;
}

// MUNDO BICHOS: every plain element saved by the element editor (and its graphic's polygon by the
// polygon dialog) three times; the text must read back and be stable from the second save on.
void Elementos(const EditorNode& lista) {
  static CSistemaWnd s_Sistema;
  g_pSistemaWnd = &s_Sistema;
  std::unique_ptr<EditorNode> copia = lista.Clone();
  if (!copia) return;
  for (int32_t i = 0; i < copia->GetCount(); ++i) {
    EditorNode* e = copia->GetChild(i);
    if (!e || e->GetType() != EditorNode::TIPO_BLOQUE) continue;
    std::string t[3];
    for (std::string& ti : t) {
      PorDialogo(s_Sistema, "IDD_ELEMENTOS", *e);
      if (EditorNode* p = Poligono(*e)) PorDialogo(s_Sistema, "IDD_POLY", *p);
      ti = WriteEditorTree(*e);
      if (!ReadEditorTree(ti.c_str())) std::abort();
    }
    if (t[1] != t[2]) std::abort();
  }
}

// One row per section model.
void (*const kSecciones[])(const EditorNode&) = {Fachadas, Elementos};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (!BaseIniciada()) InicializaBase();
    return true;
  }();
  (void)silencio;
  if (size > 1 << 16) return 0;
  // The first byte picks the section; the rest is its text.
  if (size < 1) return 0;
  const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (std::memchr(texto.data(), '\0', texto.size())) return 0;
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(texto.c_str());
  if (!arbol || arbol->GetType() != EditorNode::TIPO_LISTA) return 0;
  kSecciones[data[0] % std::size(kSecciones)](*arbol);
  return 0;
}
