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

#include "EditorMisiones/EdicionCorrientes.h"
#include "EditorMisiones/EdicionRailes.h"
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

// MUNDO RAILES_NUEVOS: each rail graph loaded, written and loaded again gives the same text.
void Railes(const EditorNode& lista) {
  for (int32_t i = 0; i < lista.GetCount(); ++i) {
    const EditorNode* b = lista.GetChild(i);
    if (!b || b->GetType() != EditorNode::TIPO_BLOQUE) continue;
    GrafoRailes g1, g2, g3;
    g1.Carga(*b);
    const auto texto = [](const GrafoRailes& g) {
      EditorBlockNode n;
      n.Append("NODOS", g.GuardaNodos());
      n.Append("ARISTAS", g.GuardaAristas());
      return WriteEditorTree(n);
    };
    const std::string t1 = texto(g1);
    const std::unique_ptr<EditorNode> a2 = ReadEditorTree(t1.c_str());
    if (!a2) std::abort();
    g2.Carga(*a2);
    const std::string t2 = texto(g2);
    const std::unique_ptr<EditorNode> a3 = ReadEditorTree(t2.c_str());
    if (!a3) std::abort();
    g3.Carga(*a3);
    if (texto(g3) != t2 || g1.Grafo().Aristas().size() != g2.Grafo().Aristas().size()) std::abort();
  }
}

// A rail route: element 0 the rail graph, element 1 its NODOS_RECORRIDO list.
void RutaRailes(const EditorNode& lista) {
  struct Plano final : EntornoCurvas {
    TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y}; }
    TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y, z}; }
    bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
    const CSector* Sector2D(float, float) const override { return nullptr; }
    const CSector* Sector2DDesde(const TVector2&, float, float, const CSector*) const override { return nullptr; }
    float AlturaSector(const CSector*, float, float) const override { return 0; }
  } e;
  ::RutaRailes r1, r2;
  r1.CargaGrafo(lista.GetChild(0));
  r1.CargaRecorrido(lista.GetChild(1), e);
  const std::string t1 = WriteEditorTree(*r1.GuardaRecorrido());
  const std::unique_ptr<EditorNode> a2 = ReadEditorTree(t1.c_str());
  if (!a2) std::abort();
  r2.CargaGrafo(lista.GetChild(0));
  r2.CargaRecorrido(a2.get(), e);
  if (r2.Recorrido().size() != r1.Recorrido().size()) std::abort();
}

// A scenario's CORRIENTES block, as element 0.
void Corrientes(const EditorNode& lista) {
  const EditorNode* b = lista.GetChild(0);
  if (!b || b->GetType() != EditorNode::TIPO_BLOQUE) return;
  const auto texto = [](const EdicionCorrientes& c) {
    EditorBlockNode n;
    n.Append("LINEAS", c.GuardaLineas());
    n.Append("ZONAS", c.GuardaZonas());
    return WriteEditorTree(n);
  };
  EdicionCorrientes c1, c2, c3;
  c1.Carga(*b);
  const std::string t1 = texto(c1);
  const std::unique_ptr<EditorNode> a2 = ReadEditorTree(t1.c_str());
  if (!a2) std::abort();
  c2.Carga(*a2);
  const std::string t2 = texto(c2);
  const std::unique_ptr<EditorNode> a3 = ReadEditorTree(t2.c_str());
  if (!a3) std::abort();
  c3.Carga(*a3);
  if (texto(c3) != t2 || c1.Zonas().size() != c2.Zonas().size()) std::abort();
}

// One row per section model.
void (*const kSecciones[])(const EditorNode&) = {Fachadas, Railes, RutaRailes, Corrientes};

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
