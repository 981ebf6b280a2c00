/*
 * Creates and owns the mission's scenarios, answers the world's questions about them by index, and
 * decides each frame which 3D data stays loaded. Init builds the filters, the picture source and
 * the scenarios, in that order, and PostInitEscenarios then needs them all in place. Run belongs
 * to the tick, while PreDibujado and PostDibujado enclose the drawing of a frame: the first
 * collects the shown scenarios and prepares them, the second closes their state and empties the
 * list. Index queries go through Escenario, which turns a bad index into null.
 */
#include "Juego/Mision/GestorEscenarios.h"

#include <algorithm>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Mision/FiltrosEscenario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"

GestorEscenarios::FnMostrados GestorEscenarios::s_pfnMostrados = nullptr;

namespace {

int32_t NumElementos(const CMsb* l) { return l ? l->GetNumIndexed() : 0; }

// How far above a unit's feet a roof or an upper floor must pass to be cut away over him.
constexpr float kMargenTecho = 8.0f;

// The geometry blocks standing over the squad's members shown in a real 3D scenario: cut away, so
// that a member inside a house is seen through its missing roof. View state only.
uint64_t BloquesSobreEscuadra(const GEFondo3D& f, int32_t iEscenario) {
  uint64_t bloques = 0;
  for (int32_t i = IdAliado::ID_COMANDO; i <= IdAliado::ID_RATERO; ++i) {
    const IBicho* b = GetBichoComando(i);
    // Only members who exist, stand in this scenario and are on the visible list count. Their
    // masks are joined, so a block over any one of them is cut.
    if (!b || b->m_iEscenario != iEscenario || !(b->m_uFlagsListas & FL_LISTA_VISI)) continue;
    bloques |= f.m_Geometria.BloquesSobre(b->m_Pos.vPos, kMargenTecho);
  }
  return bloques;
}

// The shown scenarios of this frame, from the mission's viewer manager.
int32_t MostradosDeVisores(IEscenario** salida) {
  // Without a game or a viewer manager nothing counts as shown.
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->MarcaEscenariosVisibles(salida) : 0;
}

}  // namespace

GestorEscenarios::GestorEscenarios() = default;
GestorEscenarios::~GestorEscenarios() { Libera(); }

// Runs from the destructor and also from Init on a restart. The maps pointer is left alone,
// because the world owns the maps.
void GestorEscenarios::Libera() {
  // The loading thread ends before the containers and the scenarios' caches go.
  if (m_pFuente) m_pFuente->Libera();
  m_apEscenarios.clear();
  m_pFuente.reset();
  // Holds plain pointers to the scenarios just destroyed, so it has to be emptied with them.
  m_apMostrados.clear();
  m_iNumMostrados = 0;
  m_aNombresCarga.clear();
  // Pins do not survive a restart: units must be pinned again after Init.
  m_aFijados.clear();
  LiberaFiltrosEscenario();
  m_bInicializado = false;
}

// Without preferences the dynamic source is chosen. A source that fails to start is dropped with
// no fallback to the other kind, leaving m_pFuente null, which its users test for.
void GestorEscenarios::CreaFuente() {
  const bool bDinamica = !g_pPreferencias || g_pPreferencias->m_bCargaDinamica;
  if (bDinamica) {
    auto f = std::make_unique<FuenteBloquesDinamica>();
    if (f->Init(CAPACIDAD_ANILLO)) m_pFuente = std::move(f);
  } else {
    auto f = std::make_unique<FuenteBloquesEstatica>();
    if (f->Init()) m_pFuente = std::move(f);
  }
}

// The one bounds check behind the index queries. It lets callers pass on the -1 that GetIndice
// returns for an unknown name.
CEscenario* GestorEscenarios::Escenario(int32_t i) const {
  return i >= 0 && i < GetNumEscenarios() ? m_apEscenarios[size_t(i)].get() : nullptr;
}

// The pointer leads into the scenario itself, so it must not be kept past Libera.
std::vector<CBicho*>* GestorEscenarios::GetPuertas(int32_t i) {
  CEscenario* e = Escenario(i);
  return e ? &e->m_apPuertas : nullptr;
}

std::vector<CBicho*>* GestorEscenarios::GetVentanas(int32_t i) {
  CEscenario* e = Escenario(i);
  return e ? &e->m_apVentanas : nullptr;
}

void GestorEscenarios::ApuntaTransfer(int32_t i, CBicho* pBicho, bool bPuerta) {
  if (CEscenario* e = Escenario(i)) bPuerta ? e->AnadePuerta(pBicho) : e->AnadeVentana(pBicho);
}

void GestorEscenarios::BorraTransfer(int32_t i, CBicho* pBicho, bool bPuerta) {
  if (CEscenario* e = Escenario(i)) bPuerta ? e->QuitaPuerta(pBicho) : e->QuitaVentana(pBicho);
}

int32_t GestorEscenarios::GetCambioMapa(int32_t i, const char* szNombre) const {
  const CEscenario* e = Escenario(i);
  return e ? e->GetPegote(szNombre) : -1;
}

void GestorEscenarios::ConmutaCambioMapa(int32_t i, int32_t iCambio, bool bActiva) {
  if (CEscenario* e = Escenario(i)) e->ConmutaPegote(iCambio, bActiva);
}

// Ignores case and returns the first match, so of two scenarios with the same name only the lower
// index can be found. A null name matches nothing and ends in the logged -1.
int32_t GestorEscenarios::GetIndice(const char* szNombre) {
  for (int32_t i = 0; i < GetNumEscenarios(); ++i)
    if (szNombre && IgualesSinCaso(m_apEscenarios[size_t(i)]->GetNombreCompleto().c_str(), szNombre)) return i;
  ASSERTGLOG(false, "Se Hace referencia a un nombre de escenario descomocido: %s", szNombre ? szNombre : "");
  return -1;
}

CMapaSectores* GestorEscenarios::GetMapaSectores(int32_t i) const {
  CMapaSectores* p = m_pMapas ? m_pMapas->GetMapa(i) : nullptr;
  // A map that exists but is not loaded counts as no map.
  return p && p->m_bCargado ? p : nullptr;
}

bool GestorEscenarios::EnZonaSombraAlternativa(int32_t i, const CSector* pSector) const {
  const CEscenario* e = Escenario(i);
  return e && e->EnZonaSombraAlternativa(pSector);
}

const char* GestorEscenarios::GetNombre(int32_t i) const {
  const CEscenario* e = Escenario(i);
  return e ? e->GetNombreCompleto().c_str() : nullptr;
}

const GEFiltroColor* GestorEscenarios::GetFiltro() const { return m_iModoVisual != 0 ? &g_FiltroEscenario : nullptr; }

GEFondo3D* GestorEscenarios::GetFondo(int32_t i) {
  CEscenario* e = Escenario(i);
  return e ? e->m_pFondo : nullptr;
}

// The two outputs are written only when the scenario exists.
bool GestorEscenarios::GetParedesSolidas(int32_t i, bool& bFinMundo, bool& bGolpeables) const {
  const CEscenario* e = Escenario(i);
  if (!e) return false;
  bFinMundo = e->m_bParedesFinMundo, bGolpeables = e->m_bParedesGolpeables;
  return true;
}

void GestorEscenarios::RegistraContenedor(int32_t i, const CMsb* pNodo) {
  char sz[260] = {};
  if (pNodo) pNodo->GetStringDef("CARGADINAMICA", sz, sizeof(sz), "");
  if (!sz[0]) return;
  char szCorto[LONG_NOMBRE_CARGA + 1];
  // Only the remembered name is cut, to LONG_NOMBRE_CARGA characters; the container is opened
  // below by its full name.
  CopiaCortada(szCorto, sizeof(szCorto), sz);
  m_aNombresCarga[size_t(i)] = szCorto;
  // A refused container leaves the scenario without streamed pictures.
  if (m_pFuente) m_pFuente->RegistraFichero(i, (m_sCarpeta + sz).c_str(), GetFiltro());
}

// Returns 1 when both lists are empty, with the filters and the source built but no scenario, and
// 0 otherwise.
int32_t GestorEscenarios::Init(const CMsb* pEscenarios, const CMsb* pEscenariosBase, const char* szCarpeta,
                               int32_t iModoLuz) {
  if (m_bInicializado) Libera();
  m_bPrimerFrame = true;
  m_sCarpeta = szCarpeta ? szCarpeta : "";
  m_iModoVisual = iModoLuz;
  uint8_t tinte[3] = {};
  // Without a world the tint stays black.
  if (g_pMundo) std::copy_n(g_pMundo->m_byColorize, 3, tinte);
  // Comes after the mode is stored and before any container is registered, because
  // RegistraContenedor hands over the filter that GetFiltro picks by mode.
  ConstruyeFiltrosEscenario(m_iModoVisual, tinte);
  CreaFuente();
  const int32_t n = NumElementos(pEscenarios) + NumElementos(pEscenariosBase);
  if (n == 0) return 1;
  // Mission entries take the first indices and base entries follow: with 3 and 2 entries, the
  // mission has 0 to 2 and the base 3 and 4.
  m_apEscenarios.resize(size_t(n));
  m_apMostrados.assign(size_t(n), nullptr);
  m_aNombresCarga.assign(size_t(n), std::string());
  std::vector<const CMsb*> nodos;
  for (const CMsb* l : {pEscenarios, pEscenariosBase})
    for (int32_t i = 0; i < NumElementos(l); ++i) nodos.push_back(l->GetIndexed(i));
  // Names first, so that entries can name scenarios read after them.
  for (size_t i = 0; i < nodos.size(); ++i) {
    m_apEscenarios[i] = std::make_unique<CEscenario>();
    char szNombre[256] = {};
    if (nodos[i]) nodos[i]->GetStringDef("NOMBRE", szNombre, sizeof(szNombre), "Desconocido");
    else CopiaCortada(szNombre, sizeof(szNombre), "Desconocido");
    m_apEscenarios[i]->SetNombre(szNombre);
    m_apEscenarios[i]->m_bInicializado = true;
  }
  for (size_t i = 0; i < nodos.size(); ++i) {
    m_apEscenarios[i]->Init(*this, nodos[i], m_sCarpeta.c_str(), int32_t(i));
    RegistraContenedor(int32_t(i), nodos[i]);
  }
  // A pass of its own, since a link may lead to a scenario that comes later in the list and must
  // have been read by then.
  for (auto& e : m_apEscenarios) e->EnlazaAdicionales(*this);
  m_bInicializado = true;
  return 0;
}

void GestorEscenarios::PostInitEscenarios() {
  for (auto& e : m_apEscenarios) e->PostInit(*this);
}

void GestorEscenarios::Run() {
  for (auto& e : m_apEscenarios) {
    if (e->m_pFondo) e->m_pFondo->Actualiza();
    // The weather runs once per tick here, for 2D scenarios as for 3D ones.
    if (e->m_pEfectoAtmosferico) e->m_pEfectoAtmosferico->Run();
  }
}

// The plain pointer is kept and read by GestionGraficos3D, so the unit must outlive its entry.
void GestorEscenarios::FijaBicho(IBicho* pBicho) {
  if (!pBicho) return;
  for (const TFijado& f : m_aFijados)
    if (f.pBicho == pBicho) {
      GLOG("ERR: Se ha intentado insertar mas de una vez el bicho: %s en la lista de FIJAESCs del GestorEscenarios\n",
           pBicho->m_szToken);
      return;
    }
  // Starting at -1 for both scenarios makes the next GestionGraficos3D take the first pin as a
  // move from nowhere.
  m_aFijados.push_back({pBicho, -1, -1});
}

// A pinned unit moved from scenario iActual to iNuevo: the new one keeps its data loaded, the old
// one may lose it 50 frames after its last pin leaves.
void GestorEscenarios::Fija(int32_t& iActual, int32_t iNuevo) {
  // Keeps the counts right: a unit that stays put is not counted again each frame.
  if (iNuevo == iActual) return;
  if (CEscenario* t = Escenario(iNuevo)) {
    t->m_bPuedeDescargar = false;
    if (!t->m_bFondoCargado) t->CargaGraficos();
    ++t->m_iFijados;
  }
  if (CEscenario* s = Escenario(iActual)) {
    // With two pins, the first to leave brings the count to 1 and nothing happens; the second
    // brings it to 0 and starts the countdown. Only 3D scenarios ever become unloadable here.
    if (--s->m_iFijados <= 0 && s->m_iTipo == IEscenario::TIPO_3D) {
      s->m_iFijados = 0;
      s->m_bPuedeDescargar = true;
      s->m_iCuentaDescarga = CEscenario::CUENTA_DESCARGA;
    }
  }
  iActual = iNuevo;
}

// Called once per drawn frame from PreDibujado, so the countdown is in frames and not ticks.
// Unloading goes first, then the pins, then the shown scenarios, which are loaded again if they
// were not in memory.
void GestorEscenarios::GestionGraficos3D() {
  for (auto& e : m_apEscenarios) {
    if (!e->m_bPuedeDescargar || !e->m_bFondoCargado || e->m_bListado) continue;
    // Counting and unloading share a call: a count of 2 becomes 1 now, then 0 in the next call,
    // which unloads at once.
    if (e->m_iCuentaDescarga > 0) --e->m_iCuentaDescarga;
    if (e->m_iCuentaDescarga == 0) e->DescargaGraficos();
  }
  if (!g_pPreferencias || g_pPreferencias->m_bBichosFijaEscenarios3DEnMem)
    for (TFijado& f : m_aFijados) {
      Fija(f.iEscenario, f.pBicho->m_iEscenario);
      // The scenario of the vehicle a unit sits in is pinned separately, so one unit can hold two
      // pins. Getting out passes -1, which releases the second.
      const IBicho* v = g_ServiciosMundo.fnHabitaculoDentro ? g_ServiciosMundo.fnHabitaculoDentro(f.pBicho) : nullptr;
      Fija(f.iVehiculo, v ? v->m_iEscenario : -1);
    }
  for (int32_t i = 0; i < m_iNumMostrados; ++i) {
    auto* e = static_cast<CEscenario*>(m_apMostrados[size_t(i)]);
    if (!e->m_bFondoCargado) e->CargaGraficos();
    // Restarted on every shown frame, so the wait is measured from the last time the scenario was
    // seen.
    e->m_iCuentaDescarga = CEscenario::CUENTA_DESCARGA;
  }
}

void GestorEscenarios::PreDibujado() {
  const Preferencias* p = g_pPreferencias;
  const bool bVols = p && (p->m_bGestionDinamicaVolsComp || p->m_bCargaDinamicaMasksVol);
  // Cleared before the viewers are asked, because the view masks are gathered anew each frame and
  // read by ActualizaVistas after that call.
  for (auto& e : m_apEscenarios) {
    e->m_bEnUso = 0;
    if (bVols) e->m_uMascaraVistas = 0;
  }
  FnMostrados fn = s_pfnMostrados ? s_pfnMostrados : MostradosDeVisores;
  // The callback writes straight into the array, which has one slot per scenario; without
  // scenarios it is not called at all.
  m_iNumMostrados = m_apMostrados.empty() ? 0 : fn(m_apMostrados.data());
  if (bVols)
    for (auto& e : m_apEscenarios)
      if (e->m_iTipo == IEscenario::TIPO_2D && e->m_pFondo)
        e->m_pFondo->ActualizaVistas(e->m_uMascaraVistas, p->m_bCargaDinamicaMasksVol, p->m_bGestionDinamicaVolsComp,
                                     p->m_bGenerarTodosVolsCompCamara);
  if (m_apEscenarios.empty()) return;
  // Must precede the loop over the shown scenes, so that a scenario just come into view is loaded
  // before its background is prepared. Without preferences the management is on.
  if (!p || p->m_bCargaDinamicaEscenarios3D) GestionGraficos3D();
  // The first frame needs nothing more than every frame: a renderer loads its camera view when
  // it takes it.
  m_bPrimerFrame = false;
  // The camera views shown this frame, numbered across every shown scene.
  const void* aVistas[GEFondo3D::MAX_VISTAS] = {};
  int32_t nVistas = 0;
  for (int32_t i = 0; i < m_iNumMostrados; ++i) {
    GEFondo3D* f = m_apMostrados[size_t(i)]->m_pFondo;
    if (!f) continue;
    // The cut is worked out afresh each frame, so a roof comes back once no visible member stands
    // under it.
    if (f->GetTipo() == 2)
      if (const auto* e = dynamic_cast<const CEscenario*>(m_apMostrados[size_t(i)]))
        f->SetBloquesCortados(BloquesSobreEscuadra(*f, e->m_iIndice));
    // The scene's static-drawing states: every one set becomes "cached this frame".
    f->ReiniciaClases();
    f->PreparaRenders(aVistas, nVistas);
  }
  if (m_pFuente) m_pFuente->ProcesaPeticiones();
}

// Clearing m_bListado lets GestionGraficos3D count the scenario down again, since it skips listed
// ones. With the count back at 0, a second call does nothing.
void GestorEscenarios::PostDibujado() {
  for (int32_t i = 0; i < m_iNumMostrados; ++i) {
    if (GEFondo3D* f = m_apMostrados[size_t(i)]->m_pFondo) f->AvanzaClases();
    m_apMostrados[size_t(i)]->m_bListado = 0;
  }
  m_iNumMostrados = 0;
}

int32_t GestorEscenarios::GetDestinoBuceo(int32_t i) const {
  const CEscenario* e = Escenario(i);
  return e ? e->m_iDestinoBuceo : -1;
}

int32_t GestorEscenarios::GetSalidaBuceo(int32_t i) const {
  const CEscenario* e = Escenario(i);
  return e ? e->m_iSalidaBuceo : -1;
}

int32_t GestorEscenarios::GetNumZonasBuceo(int32_t i) const {
  const CEscenario* e = Escenario(i);
  return e ? int32_t(e->m_aZonasBuceo.size()) : 0;
}

// An unknown scenario gives -1, but a k out of range gives 0, which can also be a real zone index.
// Callers should keep k below GetNumZonasBuceo.
int32_t GestorEscenarios::GetZonaBuceo(int32_t i, int32_t k) const {
  const CEscenario* e = Escenario(i);
  if (!e) return -1;
  return k >= 0 && size_t(k) < e->m_aZonasBuceo.size() ? e->m_aZonasBuceo[size_t(k)].iZona : 0;
}

// Here 0 stands for both an unknown scenario and a k out of range.
int32_t GestorEscenarios::GetDestinoZonaBuceo(int32_t i, int32_t k) const {
  const CEscenario* e = Escenario(i);
  if (!e) return 0;
  return k >= 0 && size_t(k) < e->m_aZonasBuceo.size() ? e->m_aZonasBuceo[size_t(k)].iDestino : 0;
}

// The range test on k comes before the array is read, and uColor changes only when the result is
// true.
bool GestorEscenarios::GetColorVista(int32_t i, int32_t k, uint32_t& uColor) const {
  const CEscenario* e = Escenario(i);
  if (!e || k < 0 || k >= 6 || !e->m_abColorVista[k]) return false;
  uColor = e->m_auColorVista[k];
  return true;
}
