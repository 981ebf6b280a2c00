// The map editors' section models on arbitrary section texts: the text read into the editor's
// tree, loaded into the model, written back and loaded again. Writing rounds numbers, so the
// model and text of the second round must equal those of the third. The sections edited by their
// dialogs go through the dialogs on a mission file: accepted unchanged they stay as read; each
// entry renamed, the text of the second renaming round equals that of the fourth.
// model and text of the second round must equal those of the third. The elements of a BICHOS list
// go the same way through the element editor and their graphic's polygon dialog.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosDetectoresParedes.h"
#include "EditorMisiones/DialogosTransfers.h"
#include "EditorMisiones/DialogosZonasFlotantes.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EdicionCorrientes.h"
#include "EditorMisiones/EdicionRailes.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogosComponentes.h"
#include "EditorMisiones/DialogosElementos.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/DialogosFarolas.h"
#include "EditorMisiones/DialogosReglas.h"
#include "EditorMisiones/DialogosRiosContornos.h"
#include "EditorMisiones/FachadasModelo.h"
#include "EditorMisiones/PlantillasEditor.h"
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

// --- The sections edited through their dialogs ---

// A scratch install folder for the process with the file system on it, the window system and the
// dialog templates; removed at the end.
struct Entorno {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velta_fuzz_editor_secciones_" + std::to_string(std::random_device{}()));
  CGestorFicheros ficheros;
  CSistemaWnd sistema;
  Entorno() {
    if (!BaseIniciada()) InicializaBase();  // the window system's lists take their nodes from its pools
    std::filesystem::create_directories(dir);
    ficheros.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
    g_pSistemaWnd = &sistema;
    RegistraPlantillasEditor();
  }
  ~Entorno() {
    g_pSistemaWnd = nullptr;
    g_pGestorFicheros = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Entorno& Dialogos() {
  static Entorno e;
  return e;
}

// A dialog opened on a handle, its OK pressed; one that refuses it is ended without saving.
void Acepta(CEditorDlg* d) {
  CEditorDlg::Open(d, nullptr);
  CDialogoBase::ProcedimientoEstatico(d->GetUserData(), WM_COMMAND, IDOK, 0);
  if (d->GetUserData()) d->ForceEnd();
  Dialogos().sistema.Run();
}

struct TSeccionDialogo {
  const char* szClave;
  // The list's dialog on a list handle (accepted unchanged), or null for sections of entries.
  CEditorDlg* (*fnLista)(EditorListHandle* h, EditorDocument* d);
  // The entry's dialog on a block handle and its name control (0: none).
  CEditorDlg* (*fnEntrada)(EditorBlockHandle* h, EditorDocument* d);
  int32_t iNombre;
};

// The section's text after a round: the file "[ .MUNDO [ .<key> <text> ] ]" loaded, the list's
// dialog accepted, or each entry's dialog renamed to F<round % 2> (with iRonda >= 0) and accepted.
std::string Ronda(const TSeccionDialogo& s, const std::string& texto, int iRonda) {
  Entorno& e = Dialogos();
  std::ofstream(e.dir / "S.MIS", std::ios::binary) << "[ .MUNDO [ ." << s.szClave << ' ' << texto << " ] ]";
  EditorDocument doc;
  doc.SetOwnsRoot(true);
  if (!doc.Load("S.MIS") || !doc.GetRoot()) return {};
  EditorNode* pMundo = doc.GetRoot()->GetByKey("MUNDO");
  EditorNode* pLista = pMundo ? pMundo->GetByKey(s.szClave) : nullptr;
  if (!pLista || pLista->GetType() != EditorNode::TIPO_LISTA) return {};
  if (s.fnLista && iRonda < 0) {
    if (EditorListHandle* h = doc.OpenListHandle(pLista, false)) Acepta(s.fnLista(h, &doc));
  } else if (s.fnEntrada) {
    for (int32_t i = 0; i < pLista->GetCount(); ++i) {
      EditorNode* pEntrada = pLista->GetChild(i);
      if (!pEntrada || pEntrada->GetType() != EditorNode::TIPO_BLOQUE) continue;
      EditorBlockHandle* h = doc.OpenBlockHandle(pEntrada);
      if (!h) continue;
      CEditorDlg* d = s.fnEntrada(h, &doc);
      if (iRonda >= 0 && s.iNombre) d->SetText(s.iNombre, iRonda % 2 ? "F1" : "F0");
      Acepta(d);
    }
  }
  return WriteEditorTree(*pLista);
}

void SeccionDialogo(const TSeccionDialogo& s, const EditorNode& lista) {
  const std::string t1 = WriteEditorTree(*lista.Clone());  // measuring writes marks into the tree
  if (Ronda(s, t1, -1) != t1) std::abort();  // accepted unchanged: as read
  if (!s.fnEntrada || !s.iNombre) return;
  const std::string t2 = Ronda(s, t1, 0);
  const std::string t4 = Ronda(s, Ronda(s, t2, 1), 0);
  if (t2 != t4) std::abort();
}

template <class TDialogo>
CEditorDlg* Crea(EditorBlockHandle* h, EditorDocument* d) {
  return new TDialogo(h, d);
}
template <class TDialogo>
CEditorDlg* CreaLista(EditorListHandle* h, EditorDocument* d) {
  return new TDialogo(h, d);
}

constexpr TSeccionDialogo kZonas{"ZONASFLOTANTES", nullptr, Crea<FloatingZoneDialog>, FloatingZoneDialog::ID_NOMBRE};
constexpr TSeccionDialogo kDetectores{"DETECTORES_EXPlOSION", nullptr, Crea<ExplosionDetectorDialog>,
                                      ExplosionDetectorDialog::ID_TOKEN};
constexpr TSeccionDialogo kParedes{"PAREDES_GOLPEABLES", nullptr, Crea<HittableWallDialog>, HittableWallDialog::ID_NOMBRE};
constexpr TSeccionDialogo kHermanos{"TRANSFERS_HERMANOS", CreaLista<BrotherTransfersDialog>, nullptr, 0};
constexpr TSeccionDialogo kAutomaticos{"AUTOTRANSFERS", CreaLista<AutoTransfersDialog>, nullptr, 0};

void Zonas(const EditorNode& l) { SeccionDialogo(kZonas, l); }
void Detectores(const EditorNode& l) { SeccionDialogo(kDetectores, l); }
void Paredes(const EditorNode& l) { SeccionDialogo(kParedes, l); }
void Hermanos(const EditorNode& l) { SeccionDialogo(kHermanos, l); }
void Automaticos(const EditorNode& l) { SeccionDialogo(kAutomaticos, l); }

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
void (*const kSecciones[])(const EditorNode&) = {Fachadas, Zonas,      Detectores, Paredes, Hermanos,
                                                 Automaticos, Railes, RutaRailes, Corrientes, Reglas,
                                                 Farolas,  Rutas,      Invasion,   Rios,    Contornos,
                                                 Elementos};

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
