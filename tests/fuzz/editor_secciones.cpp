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
#include "EditorMisiones/DialogosRiosContornos.h"
#include "EditorMisiones/FachadasModelo.h"
#include "EditorMisiones/MapaInvasionEditor.h"
#include "EditorMisiones/RutasModelo.h"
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

// A world of three named scenarios without sector maps or doors.
class EntornoVacio final : public EntornoRutas {
 public:
  int32_t IndiceEscenario(const char* sz) const override { return Escenarios().indice(sz); }
  const char* NombreEscenario(int32_t i) const override { return Escenarios().nombre(i); }
  bool TieneMapa(int32_t) const override { return false; }
  bool Sector(int32_t, const TVector3&, InfoSectorRuta&) const override { return false; }
  bool SectorAcuatico(int32_t, float, float, InfoSectorRuta&) const override { return false; }
  int32_t SalidaBuceo(int32_t) const override { return -1; }
  float Superficie(int32_t, const TVector3&) const override { return SIN_SUPERFICIE; }
  bool Puerta(const char*, PuertaRuta&) const override { return false; }
  std::vector<PuertaRuta> Puertas(int32_t) const override { return {}; }
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y}; }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y, z}; }
  void VeA(const char*, const TVector3&) override {}
  bool Confirma(const char*) override { return true; }
  void Error(const char*) override {}
};

// Any model whose Carga takes the list and whose Guarda gives a list: written twice alike.
template <class M, class FCarga, class FGuarda>
void Estable(const EditorNode& lista, FCarga carga, FGuarda guarda) {
  M m1;
  carga(m1, &lista);
  std::string t[3];
  t[0] = WriteEditorTree(*guarda(m1));
  for (int i = 1; i < 3; ++i) {
    std::unique_ptr<EditorNode> arbol = ReadEditorTree(t[i - 1].c_str());
    if (!arbol) std::abort();
    M m;
    carga(m, arbol.get());
    t[i] = WriteEditorTree(*guarda(m));
  }
  if (t[1] != t[2]) std::abort();
}

// A route's ESCALAS.
void Rutas(const EditorNode& lista) {
  EntornoVacio e;
  Estable<ModeloRuta>(lista, [&](ModeloRuta& m, const EditorNode* p) { m.Carga(p, e); },
                      [&](const ModeloRuta& m) { return m.Guarda(e); });
}

// MUNDO MAPA_INVASION: ( NODOS ARISTAS ), the graph written back as the same pair.
void Invasion(const EditorNode& lista) {
  EntornoVacio e;
  Estable<EdicionInvasion>(
      lista, [&](EdicionInvasion& m, const EditorNode* p) { m.Carga(p->GetChild(0), p->GetChild(1), e); },
      [&](const EdicionInvasion& m) {
        auto par = std::make_unique<EditorListNode>();
        par->Append(m.GuardaNodos(e));
        par->Append(m.GuardaAristas());
        return par;
      });
}

// A scenario's RIVER_LINES and CONTORNOS.
void Rios(const EditorNode& lista) {
  Estable<EdicionRios>(lista, [](EdicionRios& m, const EditorNode* p) { m.Carga(p); }, [](const EdicionRios& m) { return m.Guarda(); });
}
void Contornos(const EditorNode& lista) {
  Estable<EdicionContornos>(lista, [](EdicionContornos& m, const EditorNode* p) { m.Carga(p); },
                            [](const EdicionContornos& m) { return m.Guarda(); });
}

// One row per section model.
void (*const kSecciones[])(const EditorNode&) = {Fachadas, Rutas, Invasion, Rios, Contornos};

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
