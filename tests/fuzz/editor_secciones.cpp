// The map editors' section models on arbitrary section texts: the text read into the editor's
// tree, loaded into the model, written back and loaded again. Writing rounds numbers, so the
// model and text of the second round must equal those of the third.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/DialogosFarolas.h"
#include "EditorMisiones/DialogosReglas.h"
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

// INTENDENCIA REGLAS' entries (or any list of them): each line the rule dialog shows fits its
// 500 characters.
void Reglas(const EditorNode& lista) {
  for (int32_t i = 0; i < lista.GetCount(); ++i)
    for (const char* szClave : {"CONDICIONES", "OPERACIONES"}) {
      const EditorNode* p = lista.GetChild(i) ? lista.GetChild(i)->GetByKey(szClave) : nullptr;
      for (int32_t k = 0; p && k < p->GetCount(); ++k)
        if (RuleEntryLine(p->GetChild(k)).size() > 499) std::abort();
      if (RuleEntryLine(lista.GetChild(i)).size() > 499) std::abort();
    }
}

// MUNDO FAROLAS: each lamp's cone from its angles as the track bars hold them (0 to 359).
void Farolas(const EditorNode& lista) {
  for (int32_t i = 0; i < lista.GetCount(); ++i) {
    const EditorNode* b = lista.GetChild(i);
    const EditorNode* pa = b ? b->GetByKey("INIT_ANG") : nullptr;
    const EditorNode* pw = b ? b->GetByKey("OFFSET_ANG") : nullptr;
    const int32_t a = pa ? pa->GetInt() : 0, w = pw ? pw->GetInt() : 0;
    const int32_t ac = a < 0 ? 0 : a > 359 ? 359 : a, wc = w < 0 ? 0 : w > 359 ? 359 : w;
    if (LampCone({0, 0, 0}, ac, wc).size() != size_t(3 + wc)) std::abort();
  }
}

// One row per section model.
void (*const kSecciones[])(const EditorNode&) = {Fachadas, Reglas, Farolas};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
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
