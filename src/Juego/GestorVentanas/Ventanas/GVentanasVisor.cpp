// The world-viewer manager: life, layouts, the active viewer, the frame with its keys, the
// scenario check, the camera entry points and the picture-in-picture viewer.
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

namespace {
// A service that was not installed counts as "no". The camera permission is the exception: its
// callers test it by hand, because there a missing service means "yes".
bool Si(bool (*fn)()) { return fn && fn(); }
const TServiciosVisores& SV() { return g_ServiciosVisores; }
const TServiciosMundoVisores& SM() { return g_ServiciosMundoVisores; }
IEscenario* Escenario(int32_t i) { return SM().fnGetEscenario ? SM().fnGetEscenario(i) : nullptr; }
int32_t NumEscenarios() { return SM().fnNumEscenarios ? SM().fnNumEscenarios() : 0; }

// Turn steps (binary angles: 5.625, 2.8125, 11.25 degrees), scroll steps and zoom factors, indexed
// by the speed class: 0 normal, 1 slow, 2 fast.
const uint32_t kPasoGiro[3] = {1u << 26, 1u << 25, 1u << 27};
constexpr float kPasoScroll[3] = {12.0f, 4.0f, 16.0f};
constexpr float kFactorZoom[3] = {1.05f, 1.015f, 1.085f};

// The sector the creature stands in decides its scenario; the stored index is used only when there
// is no sector or no service to translate it.
int32_t EscenarioDeBicho(const IBicho* b) {
  if (b->m_Pos.pSector && SM().fnEscenarioDeSector) return SM().fnEscenarioDeSector(b->m_Pos.pSector);
  return b->m_iEscenario;
}

// Raises the position by half of the volume height, so that centring and visibility tests use the
// middle of the body and not the feet. Without the height service the raw position is used.
TVector3 PuntoBicho(const IBicho* b) {
  TVector3 p = b->m_Pos.vPos;
  if (SM().fnAlturaVolumen) p.z += SM().fnAlturaVolumen(b) / 2;
  return p;
}
}  // namespace

GVentanasVisor::GVentanasVisor() { CreaVisores(); }

GVentanasVisor::~GVentanasVisor() {
  Fin();
  Libera();
}

// Fills only the empty slots, so viewers that already exist keep their state across a new Init. A
// failed allocation leaves a null slot, which is why the loops over m_apVisores test each pointer;
// Init turns such a slot into a failure.
void GVentanasVisor::CreaVisores() {
  for (VentanaVisorMundo*& v : m_apVisores)
    if (!v) v = new (std::nothrow) VentanaVisorMundo();
}

// Does nothing unless Init succeeded. The viewers exist from the constructor on, so the destructor
// also calls Libera itself to cover a manager that was never started.
void GVentanasVisor::Fin() {
  if (!m_bIniciado) return;
  Libera();
  m_bIniciado = 0;
}

// Takes the slot by reference and clears it, and the active pointer if it matches, before the
// delete. Code reached from the viewer's destructor therefore no longer finds it here. A null slot
// is harmless.
void GVentanasVisor::LiberaVisor(VentanaVisorMundo*& pVisor) {
  VentanaVisorMundo* v = pVisor;
  pVisor = nullptr;
  if (v == m_pVisorActivo) m_pVisorActivo = nullptr;
  delete v;  // a viewer unhooks itself from the tree it hangs in
}

// Drops the references held here without deleting the viewer, for one whose lifetime ends
// elsewhere. LiberaVisor is the counterpart that also deletes.
void GVentanasVisor::OlvidaVisor(VentanaVisorMundo* pVisor) {
  for (VentanaVisorMundo*& v : m_apVisores)
    if (v == pVisor) v = nullptr;
  if (m_pVisorDramatico == pVisor) m_pVisorDramatico = nullptr, m_bDramaticoAbierto = 0;
  if (m_pVisorActivo == pVisor) m_pVisorActivo = nullptr;
}

// The dramatic manager was built with a pointer to this object, so it is ended and destroyed while
// the viewers still exist. The slots are left null and CreaVisores can fill them again.
void GVentanasVisor::Libera() {
  if (m_pGestorDramaticas) m_pGestorDramaticas->Fin();
  m_pGestorDramaticas.reset();
  for (VentanaVisorMundo*& v : m_apVisores) LiberaVisor(v);
  LiberaVisor(m_pVisorDramatico);
  m_bDramaticoAbierto = 0;
  m_pCursorMundo.reset();
  m_pVisorActivo = nullptr;
}

void GVentanasVisor::ReiniciaMiembros() {
  m_nVisoresFormato = 0, m_nFormato = 0, m_bDramaticoAbierto = 0, m_infoRaton = {}, m_nEscenarioRaton = 0;
  m_nMargenIzq = m_nMargenDer = m_nMargenSup = m_nMargenInf = 0;
  m_nDetalleEscenario = 0, m_nDetalleDinamicos = 3, m_bForzarRedibujo = 0, m_bBotonCamaraDerecha = 0;
  m_bOrigenEntero = 1, m_bScrollBorde = 0, m_bScrollBordeBloqueado = 0, m_bRecolocarVistas = 0;
}

Ventana* GVentanasVisor::GetRaiz() const { return m_pGestorVentanas ? m_pGestorVentanas->GetRaiz() : nullptr; }

// The 640 x 480 default is written first, so the layout code has a usable size even when no screen
// service is installed.
void GVentanasVisor::GetTamPantalla(int32_t& w, int32_t& h) const {
  w = 640, h = 480;
  if (SV().fnTamPantalla) SV().fnTamPantalla(w, h);
}

// Returns 0 on success and 1 on failure. It can be called again on a running manager: the cursor,
// the dramatic manager and the picture-in-picture viewer are rebuilt, while the viewers in the
// array are kept and initialised again.
int32_t GVentanasVisor::Init(const TInfoVisor* pVista) {
  // Everything but the six viewer objects, which keep their developer options.
  if (m_pGestorDramaticas) m_pGestorDramaticas->Fin();
  m_pGestorDramaticas.reset();
  LiberaVisor(m_pVisorDramatico);
  m_pCursorMundo.reset();
  m_pVisorActivo = nullptr;
  m_bIniciado = 0;
  ReiniciaMiembros();
  m_bScrollBorde = Si(SV().fnScrollEnMargenes) ? 1 : 0;
  // Puts the manager back in the state the constructor leaves: fresh viewers, no cursor, no
  // dramatic manager. m_bIniciado is still 0 at this point, so Run and PreDibuja do nothing until
  // a later Init succeeds.
  auto falla = [&]() {
    Libera();
    CreaVisores();
    return 1;
  };
  m_pCursorMundo.reset(new (std::nothrow) CursorMundo());
  if (!m_pCursorMundo || m_pCursorMundo->Init() != 0) return falla();
  CreaVisores();
  for (int32_t i = 0; i < NUM_VISORES; ++i) {
    if (!m_apVisores[i] || m_apVisores[i]->Init(this, CAPA_VISORES, "VISOR MUNDO", pVista, false) != 0) return falla();
    // The ranks start out distinct, equal to the slot number. SetVisorActivo relies on that when
    // it reorders them, and OrdenaPorRango sorts by them.
    m_apVisores[i]->m_nOrden = i;
  }
  m_pGestorDramaticas.reset(new (std::nothrow) GestorVentanasDramaticas(this));
  if (!m_pGestorDramaticas || m_pGestorDramaticas->Init() != 0) return falla();
  m_bIniciado = 1;
  OrdenaPorRango();
  TRect libre;
  if (SV().fnEscritorioLibre && SV().fnEscritorioLibre(libre)) {
    AplicaFormatoLibre(libre);
  } else {
    AplicaFormato(0);
    AlineaVisores();
  }
  ActualizaOcultos();
  SetVisorActivo(m_apVisores[0]);
  SetLadoBotonCamara(false);
  return 0;
}

// --- layout ---------------------------------------------------------------------------------------

void GVentanasVisor::Cuelga(VentanaVisorMundo* v, bool bMostrar) {
  // Changes the tree only when the viewer is not yet in the wanted state, so calling it again with
  // the same value has no effect. Without a root window nothing is hung or taken down.
  Ventana* raiz = GetRaiz();
  if (!v || !raiz) return;
  if (bMostrar && !v->GetPadre()) raiz->MeteHijo(v);
  if (!bMostrar && v->GetPadre()) v->GetPadre()->SacaHijo(v);
}

// Sorts the slots by m_nOrden, the lowest rank first, by swapping pointers. Ranks 2, 0, 1 become
// 0, 2, 1 after the first pass and 0, 1, 2 after the second. Slot 0 thus receives the most
// recently activated viewer, which then takes the first rectangle of the layout. Slot numbers held
// elsewhere do not survive this call.
void GVentanasVisor::OrdenaPorRango() {
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = i; j < NUM_VISORES; ++j)
      if (m_apVisores[i] && m_apVisores[j] && m_apVisores[j]->m_nOrden < m_apVisores[i]->m_nOrden)
        std::swap(m_apVisores[i], m_apVisores[j]);
}

void GVentanasVisor::ActualizaOcultos() {
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->ActualizaOculto();
  if (m_pVisorDramatico) m_pVisorDramatico->ActualizaOculto();
}

void GVentanasVisor::AplicaFormato(int32_t f) {
  if (f < 0 || f > 8) return;  // 9 is the free layout; above is ignored
  m_nFormato = f;
  int32_t w, h;
  GetTamPantalla(w, h);
  // The layout is resolved on the area left inside the margins, then each rectangle is shifted by
  // the left and top margins below. With a width of 1000 and side margins of 100 and 0, two
  // columns are 450 wide and start at 100 and 550.
  w -= m_nMargenIzq + m_nMargenDer, h -= m_nMargenSup + m_nMargenInf;
  m_nVisoresFormato = ::GetNumVisoresFormato(f);
  // Goes over all the slots, not only those in use, so that viewers left from a larger layout are
  // taken off the tree.
  for (int32_t i = 0; i < NUM_VISORES; ++i) Cuelga(m_apVisores[i], i < m_nVisoresFormato);
  for (int32_t i = 0; i < m_nVisoresFormato; ++i) {
    VentanaVisorMundo* v = m_apVisores[i];
    if (!v) continue;
    TRect r = GetRectFormato(f, i, w, h);
    r.x += m_nMargenIzq, r.y += m_nMargenSup;
    // A single viewer fills the whole area and needs no border; with more than one, each gets a
    // border of 2 to separate it from its neighbours.
    v->m_nBorde = m_nVisoresFormato == 1 ? 0 : 2;
    v->SetRectVisor(r);
  }
  if (m_pGestorVentanas) m_pGestorVentanas->ActualizaRaton();
}

// Shows slot 0 alone in the rectangle as given. The margins are not applied and no table record is
// read.
void GVentanasVisor::AplicaFormatoLibre(const TRect& r) {
  m_nFormato = FORMATO_LIBRE;
  m_nVisoresFormato = 1;
  for (int32_t i = 0; i < NUM_VISORES; ++i) Cuelga(m_apVisores[i], i == 0);
  if (m_apVisores[0]) {
    m_apVisores[0]->m_nBorde = 0;
    m_apVisores[0]->SetRectVisor(r);
  }
  if (m_pGestorVentanas) m_pGestorVentanas->ActualizaRaton();
}

void GVentanasVisor::SetFormato(int32_t f, bool bOrdenar, const TRect& rLibre) {
  if (bOrdenar) OrdenaPorRango();
  TRect pref;
  // A free desktop rectangle from the service wins over the requested format, whatever f is. Only
  // the table layouts are aligned afterwards, since the free one shows a single viewer and has
  // nothing to line up.
  if (SV().fnEscritorioLibre && SV().fnEscritorioLibre(pref)) {
    AplicaFormatoLibre(pref);
  } else if (f == FORMATO_LIBRE) {
    AplicaFormatoLibre(rLibre);
  } else {
    AplicaFormato(f);
    AlineaVisores();
  }
  ActualizaOcultos();
}

// Applies the current format again without sorting, so each viewer stays in its slot.
void GVentanasVisor::Recoloca() { SetFormato(m_nFormato, false, TRect{}); }

void GVentanasVisor::SetLadoBotonCamara(bool bDerecha) {
  m_bBotonCamaraDerecha = bDerecha ? 1 : 0;
  m_nMargenIzq = m_nMargenDer = m_nMargenSup = m_nMargenInf = 0;
  Recoloca();
}

// Spreads the view of slot 0 over the others: each camera is centred at the first one's centre
// plus the distance between the top left corners of the two windows, with the same zoom. With the
// centre at (1000, 800) and a second window 512 pixels to the right, the second camera goes to
// (1512, 800). Viewers with m_bVistaCambiada set are skipped, so a view changed on its own is not
// overwritten.
void GVentanasVisor::AlineaVisores() {
  VentanaVisorMundo* v0 = m_apVisores[0];
  if (!v0 || !v0->GetRender() || !v0->GetCamaraVisor()) return;
  const TPunto2F c = v0->GetCentroCamara();
  const float z = v0->GetCamaraVisor()->GetZoom();
  for (int32_t i = 1; i < NUM_VISORES; ++i) {
    VentanaVisorMundo* v = m_apVisores[i];
    if (!v || v->m_bVistaCambiada || !v->GetCamaraVisor()) continue;
    const float dx = float(v->GetRect().x - v0->GetRect().x), dy = float(v->GetRect().y - v0->GetRect().y);
    v->GetCamaraVisor()->Centra({c.x + dx, c.y + dy}, z, true);
  }
}

void GVentanasVisor::SetVistaTodos(const TInfoVisor* pVista) {
  if (!pVista) return;
  const float p[3] = {pVista->x, pVista->y, pVista->z};
  for (VentanaVisorMundo* v : m_apVisores) {
    if (!v) continue;
    v->SetVista(pVista->iEscenario, p, pVista->iCamara, pVista->fInclinacion, pVista->fRotacion, -1.0f, nullptr, true);
    // Cleared after SetVista and before the final AlineaVisores, which would otherwise pass over
    // each viewer still marked as changed.
    v->m_bVistaCambiada = 0;
    v->OlvidaCentro();
  }
  AlineaVisores();
}

void GVentanasVisor::ParaCamaras() {
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->ParaCamara();
}

// Makes the viewers eligible for AlineaVisores again; no camera moves until that method next runs.
void GVentanasVisor::LimpiaCambios() {
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->m_bVistaCambiada = 0;
}

void GVentanasVisor::BorraVistasEscenario() {
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->BorraVistasEscenario();
}

// Run calls this when m_bRecolocarVistas is set. The flag is cleared at the end, so several
// requests within a frame cost a single pass.
void GVentanasVisor::RecolocaVistas() {
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->RecolocaVista();
  if (m_pVisorDramatico) m_pVisorDramatico->RecolocaVista();
  m_bRecolocarVistas = 0;
}

void GVentanasVisor::ActualizaOyente() {
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v || !v->GetRender() || !SM().fnSetOyente) return;
  SM().fnSetOyente(*v->GetProyeccion(), v->GetRectMundo(), v->GetZoom());
}

void GVentanasVisor::PreDibuja() {
  if (!m_bIniciado) return;
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->PreDibuja();
  if (m_pVisorDramatico) m_pVisorDramatico->PreDibuja();
}

// Collects the distinct scenarios shown by viewers that hang in the window tree and returns their
// number. m_bListado is what prevents duplicates, and it is set but not cleared here: a scenario
// still marked from an earlier pass is neither written nor counted. salida may be null to get the
// count alone; otherwise it needs room for NUM_VISORES + 1 entries, the extra one being for the
// picture-in-picture viewer.
int32_t GVentanasVisor::MarcaEscenariosVisibles(IEscenario** salida) {
  int32_t n = 0;
  auto marca = [&](VentanaVisorMundo* v) {
    if (!v || !v->GetPadre()) return;
    IEscenario* e = v->GetEscenarioPtr();
    if (!e) return;
    if (!e->m_bListado) {
      e->m_bListado = 1;
      if (salida) salida[n] = e;
      ++n;
    }
    // Outside the duplicate test on purpose of the marks: a scenario seen by two viewers is listed
    // once, yet each viewer still adds its own camera bit below.
    e->m_bEnUso = 1;
    const GERenderEscena* r = v->GetRender();
    if (e->m_iTipo == IEscenario::TIPO_2D && r && r->m_pVistaCamara && e->m_pFondo) {
      const int32_t k = e->m_pFondo->GetIndiceCamara(r->m_pVistaCamara);
      // Camera 3 sets bit 3, value 8. The & 31 keeps the shift within the 32 bits of the mask, so
      // camera 33 shares bit 1 with camera 1. A negative index, a view the background does not
      // know, adds nothing.
      if (k >= 0) e->m_uMascaraVistas |= 1u << (k & 31);
    }
  };
  for (VentanaVisorMundo* v : m_apVisores) marca(v);
  marca(m_pVisorDramatico);
  return n;
}

void GVentanasVisor::DibujaCursorMundo(GEContextoGrafico& /*ctx*/) {
  if (m_pCursorMundo) m_pCursorMundo->Actualiza();
}

// --- the frame ---------------------------------------------------------------------------------------

void GVentanasVisor::Run() {
  if (!m_bIniciado) return;
  // The requested close is carried out here, before the frame touches the viewer, so it is not
  // deleted halfway through the steps below. The request is cleared first, so it is served once.
  if (m_bCierreDramaticoPedido) {
    m_bCierreDramaticoPedido = 0;
    CierraDramatico();
  }
  const bool rolling = g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling();
  // During playback of a rolling the keys are read even without window focus, so the playback does
  // not depend on which window is in front.
  const bool teclas = rolling || Si(SV().fnTieneFoco);
  const int32_t estado = g_ServiciosVentanas.fnEstadoPantalla ? g_ServiciosVentanas.fnEstadoPantalla() : 0;
  if (!Si(SV().fnModoDesarrollo) && estado != 10) CompruebaEscenarios();
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->InicioFrame();
  // Runs before m_pVisorDramatico is read on the next line, so a viewer opened or closed by the
  // dramatic manager is already reflected there. The order from here on matters too: pending
  // relocations, then keys, then the viewers' own Run, so camera keys act in the same frame.
  if (m_pGestorDramaticas) m_pGestorDramaticas->Run();
  if (m_pVisorDramatico) m_pVisorDramatico->InicioFrame();
  if (m_bRecolocarVistas) RecolocaVistas();
  if (m_pVisorActivo && teclas) TeclasCamara();
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->Run();
  for (VentanaVisorMundo* v : m_apVisores)
    if (v) v->FinFrame();
  if (m_pVisorDramatico) m_pVisorDramatico->FinFrame();
  if (m_pVisorActivo) {
    ActualizaOyente();
    // Writes the active viewer's origin to the rolling trace, after FinFrame has closed the frame
    // for the viewers, so the values are those the frame ended with. Both services must be present
    // before the switch is asked.
    if (SV().fnTrazaRolling && SV().fnEscribeTrazaRolling && SV().fnTrazaRolling()) {
      char linea[64];
      const TPunto2F o = m_pVisorActivo->GetOrigen();
      std::snprintf(linea, sizeof(linea), "Visor %5.2f %5.2f\r\n", double(o.x), double(o.y));
      SV().fnEscribeTrazaRolling(linea);
    }
  }
}

void GVentanasVisor::TeclasCamara() {
  VentanaVisorMundo* v = m_pVisorActivo;
  auto tecla = [](int32_t k) { return SV().fnJVKeyActiva && SV().fnJVKeyActiva(k); };
  // The slow keys win over the fast ones.
  const int32_t clase = tecla(JVK_SCROLLYZOOM_LENTO) ? 1 : tecla(JVK_SCROLLYZOOM_RAPIDO) ? 2 : 0;
  const float paso = kPasoScroll[clase], factor = kFactorZoom[clase];
  // A missing service counts as permission here, unlike in Si, where it would count as a refusal.
  const bool control = !SM().fnPermiteControlCamara || SM().fnPermiteControlCamara();
  bool scroll = false;
  if (control) {
    if (tecla(JVK_SCROLL_LEFT)) v->ScrollIzquierda(paso), scroll = true;
    if (tecla(JVK_SCROLL_RIGHT)) v->ScrollDerecha(paso), scroll = true;
    if (tecla(JVK_SCROLL_UP)) v->ScrollArriba(paso), scroll = true;
    if (tecla(JVK_SCROLL_DOWN)) v->ScrollAbajo(paso), scroll = true;
  }
  const bool rolling = g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling();
  // scroll can only be true when control is, so the first test comes down to "no scroll key this
  // frame": keys and screen edge do not add up. Edge scrolling is governed by its own switches,
  // the menu and full screen, with playback standing in for full screen. The order of the tests
  // also ensures the mouse services exist before they are called.
  if ((!scroll || !control) && m_bScrollBorde && !m_bScrollBordeBloqueado && !Si(SM().fnMenuAbierto) &&
      (rolling || Si(SV().fnPantallaCompleta)) && g_ServiciosVentanas.fnRatonDentro &&
      g_ServiciosVentanas.fnRatonDentro() && g_ServiciosVentanas.fnPosRaton) {
    int32_t x = 0, y = 0, w, h;
    g_ServiciosVentanas.fnPosRaton(x, y);
    GetTamPantalla(w, h);
    // The left and top react on the very first pixel, the right and bottom on the last two: with w
    // = 1024, x = 1022 already scrolls. The tests are independent, so a corner scrolls in both
    // directions at once.
    if (x == 0) v->ScrollIzquierda(paso);
    if (y == 0) v->ScrollArriba(paso);
    if (x >= w - 2) v->ScrollDerecha(paso);
    if (y >= h - 2) v->ScrollAbajo(paso);
  }
  // Turning works in 3D scenarios or with the free camera, while tilting, just below, needs the
  // free camera.
  if (v->Es3D() || v->m_bCamaraLibre) {
    if (tecla(JVK_CAMARA_LEFT)) v->GiraIzquierda(kPasoGiro[clase]);
    if (tecla(JVK_CAMARA_RIGHT)) v->GiraDerecha(kPasoGiro[clase]);
  }
  if (v->m_bCamaraLibre) {
    if (tecla(JVK_CAMARA_UP)) v->InclinaArriba();
    if (tecla(JVK_CAMARA_DOWN)) v->InclinaAbajo();
  }
  // With limits on and the camera not free, zoom goes through ZoomIn and ZoomOut with the speed
  // class. Otherwise it is multiplied or divided by the factor: two normal presses from 1.0 give
  // 1.05 and then 1.1025, and zooming out divides by the same number to come back. If both keys
  // are down, zooming in wins.
  const bool escalonado = v->m_bLimites && !v->m_bCamaraLibre;
  if (tecla(JVK_ZOOM_IN)) {
    if (escalonado) v->ZoomIn(clase);
    else v->SetZoom(v->GetZoom() * factor), v->SetVistaCambiada(true);
  } else if (tecla(JVK_ZOOM_OUT)) {
    if (escalonado) v->ZoomOut(clase);
    else v->SetZoom(v->GetZoom() / factor), v->SetVistaCambiada(true);
  }
  // Comes after the two zoom keys, so a reset has the last word when they are held together.
  if (tecla(JVK_ZOOM_NORMAL)) v->ZoomNormal();
}

namespace {
// Carries the scenario being searched and the answer through the void pointer of the ally
// iterator, whose callback is a lambda without captures and cannot reach local variables.
struct Ocupacion {
  int32_t iEscenario;
  bool bOcupado;
};
}  // namespace

void GVentanasVisor::CompruebaEscenarios() {
  // Sends viewers away from scenarios where none of the player's people remain. The destination is
  // the mission's default view if it names a valid scenario; failing that, the scenario named
  // EXTERIOR, and index 0 if that name is not found either.
  TInfoVisor reserva;
  bool hay = SM().fnVistaPorDefecto && SM().fnVistaPorDefecto(reserva) && reserva.iEscenario >= 0;
  if (!hay) {
    reserva = TInfoVisor{};
    const int32_t i = SM().fnIndiceEscenario ? SM().fnIndiceEscenario("EXTERIOR") : -1;
    reserva.iEscenario = i < 0 ? 0 : i;
  }
  // Viewers outside the current layout are left alone, and so is the picture-in-picture viewer.
  for (int32_t k = 0; k < m_nVisoresFormato && k < NUM_VISORES; ++k) {
    VentanaVisorMundo* v = m_apVisores[k];
    if (!v) continue;
    Ocupacion o{v->GetEscenario(), false};
    // The squad roster 1..8 (unit 9 occupies nothing), then the scripted allies flagged 0x40.
    for (int32_t i = 1; i <= 8 && !o.bOcupado && SM().fnBichoComando; ++i) {
      const IBicho* b = SM().fnBichoComando(i);
      if (b && EscenarioDeBicho(b) == o.iEscenario) o.bOcupado = true;
    }
    if (!o.bOcupado && SM().fnRecorreAliadosScript)
      SM().fnRecorreAliadosScript(
          [](IBicho* b, void* p) {
            auto& oc = *static_cast<Ocupacion*>(p);
            if (b && (b->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA) && EscenarioDeBicho(b) == oc.iEscenario)
              oc.bOcupado = true;
          },
          &o);
    // The second test keeps a viewer already in the fallback scenario where it is. Without it, an
    // empty fallback scenario would reset that camera every time the check runs and the player
    // could not move it.
    if (o.bOcupado || o.iEscenario == reserva.iEscenario) continue;
    const float p[3] = {reserva.x, reserva.y, reserva.z};
    v->SetVista(reserva.iEscenario, p, reserva.iCamara, reserva.fInclinacion, reserva.fRotacion, -1.0f, nullptr, true);
  }
}

// --- active viewer and mouse ------------------------------------------------------------------------

void GVentanasVisor::SetVisorActivo(VentanaVisorMundo* pVisor) {
  // Null is accepted and leaves no active viewer, with the ranks untouched. Activating the viewer
  // that is already active returns at once.
  if (pVisor == m_pVisorActivo) return;
  if (m_pVisorActivo) m_pVisorActivo->m_bActivo = 0;
  m_pVisorActivo = pVisor;
  if (!pVisor) return;
  pVisor->m_bActivo = 1;
  if (Si(SV().fnMargenesUnlock)) pVisor->m_bLimites = 0;
  // Moves the viewer to the front of the ranking. With A = 0, B = 1, C = 2, D = 3, activating C
  // gives A = 1, B = 2, C = 0 and D keeps 3. Only ranks below the old one shift, so they stay
  // distinct and without gaps.
  const int32_t r = pVisor->m_nOrden;
  for (VentanaVisorMundo* v : m_apVisores)
    if (v && v != pVisor && v->m_nOrden < r) ++v->m_nOrden;
  pVisor->m_nOrden = 0;
}

bool GVentanasVisor::FiltraPulsacion(VentanaVisorMundo* pVisor, int32_t iTipoEvento) {
  // One of these two events on an inactive viewer is used up by activating it, and false is
  // returned. Everything else returns true, including events on the picture-in-picture viewer,
  // which does not become active this way.
  if ((iTipoEvento == 0x202 || iTipoEvento == 0x204) && pVisor != m_pVisorActivo && pVisor != m_pVisorDramatico) {
    SetVisorActivo(pVisor);
    return false;
  }
  return true;
}

VentanaVisorMundo* GVentanasVisor::GetVisorBajoRaton() const {
  if (!Si(SM().fnJugandoMision) || !g_ServiciosVentanas.fnPosRaton) return nullptr;
  int32_t x = 0, y = 0;
  g_ServiciosVentanas.fnPosRaton(x, y);
  // The picture-in-picture viewer is tested first because it lies on top of the others. Viewers
  // not hanging in the tree keep a rectangle but are passed over.
  if (m_pVisorDramatico && m_pVisorDramatico->GetPadre() && PuntoEnRect(m_pVisorDramatico->GetRect(), x, y))
    return m_pVisorDramatico;
  for (VentanaVisorMundo* v : m_apVisores)
    if (v && v->GetPadre() && PuntoEnRect(v->GetRect(), x, y)) return v;
  return nullptr;
}

// Looks only among the viewers of the layout, so a point over the picture-in-picture window yields
// the viewer beneath it. It is blocked by help mode and, unlike GetVisorBajoRaton, does not ask
// whether a mission is being played.
VentanaVisorMundo* GVentanasVisor::GetVisorPrincipalBajoRaton() const {
  if (Si(SM().fnModoAyuda) || !g_ServiciosVentanas.fnPosRaton) return nullptr;
  int32_t x = 0, y = 0;
  g_ServiciosVentanas.fnPosRaton(x, y);
  for (VentanaVisorMundo* v : m_apVisores)
    if (v && v->GetPadre() && PuntoEnRect(v->GetRect(), x, y)) return v;
  return nullptr;
}

void GVentanasVisor::SetInfoRaton(const TInfoPickVisor* pInfo, int32_t iEscenario) {
  if (!pInfo) return;
  // The copy is kept even when the interface is not active; only the notice to the outside service
  // depends on that. GetInfoRaton and GetBichoBajoRaton answer from this copy.
  m_infoRaton = *pInfo;
  m_nEscenarioRaton = iEscenario;
  if (m_pCursorMundo) m_pCursorMundo->SetPosicion(iEscenario, pInfo->vMundo);
  if (SM().fnSetInfoRaton && Si(SM().fnInterfazActiva)) SM().fnSetInfoRaton(*pInfo);
}

void GVentanasVisor::GetInfoRaton(TInfoPickVisor* pSalida, int32_t* pEscenario) const {
  if (pSalida) *pSalida = m_infoRaton;
  if (pEscenario) *pEscenario = m_nEscenarioRaton;
}

// Returns the creature of the last SetInfoRaton, with no new pick, so the answer is as old as that
// call.
IBicho* GVentanasVisor::GetBichoBajoRaton() const { return m_pVisorActivo ? m_infoRaton.pBicho : nullptr; }

void GVentanasVisor::SetCursorMundoVisible(bool b) {
  if (m_pCursorMundo) m_pCursorMundo->SetVisible(b ? 1 : 0);
}

int32_t GVentanasVisor::GetEscenarioActivo() const { return m_pVisorActivo ? m_pVisorActivo->GetEscenario() : -1; }

// --- camera entry points -----------------------------------------------------------------------------

void GVentanasVisor::CentraEnBicho(IBicho* pBicho) {
  // The camera stays still if the creature is in the same scenario and already in view, which
  // avoids a jump each time a visible unit is chosen. A creature in another scenario always forces
  // a change of view.
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v || !pBicho) return;
  const TVector3 t = PuntoBicho(pBicho);
  const int32_t e = EscenarioDeBicho(pBicho);
  if (e != v->GetEscenario()) {
    const float p[3] = {t.x, t.y, t.z};
    v->SetVista(e, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  } else if (!v->EsVisible(t)) {
    v->Centra(t);
  }
}

void GVentanasVisor::CentraEnPos(const TVector3& p) {
  if (m_pVisorActivo) m_pVisorActivo->Centra(p);
}

void GVentanasVisor::CentraEnEscenario(const TVector3& p, int32_t iEscenario) {
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v) return;
  // Unlike CentraEnBicho, this centres even when the point is already visible.
  if (iEscenario == v->GetEscenario()) {
    v->Centra(p);
    return;
  }
  const float q[3] = {p.x, p.y, p.z};
  v->SetVista(iEscenario, q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
}

void GVentanasVisor::VeAEscenario(const TVector3& p, int32_t iEscenario, float fRotacion) {
  if (!m_pVisorActivo) return;
  const IEscenario* e = Escenario(iEscenario);
  const float q[3] = {p.x, p.y, p.z};
  // The rotation also chooses the scenario's camera. An index without a scenario object passes -1
  // as the camera.
  m_pVisorActivo->SetVista(iEscenario, q, e ? e->GetCamaraDeRotacion(fRotacion) : -1, FLT_MAX, fRotacion, -1.0f,
                           nullptr, true);
}

int32_t GVentanasVisor::SetVistaActivo(const TVector3& p, int32_t iEscenario, float fRotacion, float fInclinacion) {
  if (!m_pVisorActivo) return 1;
  const IEscenario* e = Escenario(iEscenario);
  const float q[3] = {p.x, p.y, p.z};
  m_pVisorActivo->SetVista(iEscenario, q, e ? e->GetCamaraDeRotacion(fRotacion) : -1, fInclinacion, fRotacion, -1.0f,
                           nullptr, true);
  // Returns 0 only if the viewer has a render after the change; 1 means there is no active viewer
  // or no render.
  return m_pVisorActivo->GetRender() ? 0 : 1;
}

void GVentanasVisor::MuestraPosAnclada(const TVector3& vAncla, const TVector3& vPos, int32_t iEscenario,
                                       float fRotacion, float fInclinacion, float fEscala) {
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v || !v->GetProyeccion()) return;
  // The anchor is projected with the current camera before SetVista replaces it, because its
  // present place in the window is what has to be preserved.
  const TPunto2F a = v->GetProyeccion()->MundoAPantalla(vAncla);
  const TPunto2F o = v->GetOrigen();
  const float z = v->GetZoom() * fEscala;
  // Where the position falls relative to the anchor under the new angles (the offset cancels).
  GECamara nueva;
  nueva.InitXY(det::angle_from_degrees(double(fRotacion)), det::angle_from_degrees(double(fInclinacion)), {0, 0});
  const TPunto2F pa = nueva.MundoAPantalla(vAncla), pp = nueva.MundoAPantalla(vPos);
  // The anchor's current window position plus the new on-screen distance from anchor to position.
  // With a - o = (100, 50), zoom 2, fEscala 0.5 and pp - pa = (30, -10), z is 1 and the point is
  // (200 + 30, 100 - 10) = (230, 90). Placing vPos there leaves the anchor where it was, to within
  // the pixel lost by the cast.
  const int32_t punto[2] = {int32_t((a.x - o.x) * v->GetZoom() + (pp.x - pa.x) * z),
                            int32_t((a.y - o.y) * v->GetZoom() + (pp.y - pa.y) * z)};
  const IEscenario* e = Escenario(iEscenario);
  const float q[3] = {vPos.x, vPos.y, vPos.z};
  v->SetVista(iEscenario, q, e ? e->GetCamaraDeRotacion(fRotacion) : -1, fInclinacion, fRotacion, z, punto, true);
}

void GVentanasVisor::VeAPos(const TPunto2F& p) {
  if (m_pVisorActivo) m_pVisorActivo->ViajaAPunto(p, 4.0f, 40.0f);
}

void GVentanasVisor::VeAPosMundo(const TVector3& p) {
  if (m_pVisorActivo) m_pVisorActivo->ViajaAPuntoMundo(p, 4.0f, 40.0f);
}

void GVentanasVisor::SetVistaInfo(const TInfoVisor& i) {
  if (!m_pVisorActivo) return;
  const float q[3] = {i.x, i.y, i.z};
  m_pVisorActivo->SetVista(i.iEscenario, q, i.iCamara, i.fInclinacion, i.fRotacion, -1.0f, nullptr, true);
}

void GVentanasVisor::CentraCamara(const TPunto2F& p) {
  if (m_pVisorActivo) m_pVisorActivo->CentraCamaraPunto(p);
}

bool GVentanasVisor::EsVisibleEnActivo(const TVector3& p) const { return m_pVisorActivo && m_pVisorActivo->EsVisible(p); }

void GVentanasVisor::GetCentroYTamActivo(TVector3& centro, TPunto2F& tam) {
  // Both outputs are zeroed first, so a caller gets zeros when there is no active viewer, no
  // render or the scenario is not 2D.
  centro = {0, 0, 0}, tam = {0, 0};
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v || !v->Es2D() || !v->GetRender()) return;
  v->GetPosCentro(centro, false, nullptr);
  tam = {v->GetRender()->m_fAnchoCamara, v->GetRender()->m_fAltoCamara};
}

void GVentanasVisor::SetZoom(float fZoom) {
  if (m_pVisorActivo) m_pVisorActivo->SetZoom(fZoom);
}

void GVentanasVisor::MultiplicaZoom(float f) {
  if (!m_pVisorActivo) return;
  m_pVisorActivo->SetZoom(m_pVisorActivo->GetZoom() * f);
  // The view is marked as changed here, while the plain SetZoom above leaves the mark to its
  // caller.
  m_pVisorActivo->SetVistaCambiada(true);
}

void GVentanasVisor::DivideZoom(float f) {
  // A zero divisor is ignored and leaves the zoom as it was.
  if (!m_pVisorActivo || f == 0) return;
  m_pVisorActivo->SetZoom(m_pVisorActivo->GetZoom() / f);
  m_pVisorActivo->SetVistaCambiada(true);
}

void GVentanasVisor::CamaraSiguiente() {
  if (m_pVisorActivo) m_pVisorActivo->CamaraSiguiente();
}
void GVentanasVisor::CamaraAnterior() {
  if (m_pVisorActivo) m_pVisorActivo->CamaraAnterior();
}
void GVentanasVisor::CamaraSiguiente2D() {
  if (m_pVisorActivo && m_pVisorActivo->Es2D() && !m_pVisorActivo->m_bCamaraLibre) m_pVisorActivo->CamaraSiguiente();
}
void GVentanasVisor::CamaraAnterior2D() {
  if (m_pVisorActivo && m_pVisorActivo->Es2D() && !m_pVisorActivo->m_bCamaraLibre) m_pVisorActivo->CamaraAnterior();
}
void GVentanasVisor::UltimaCamara2D() {
  if (m_pVisorActivo && m_pVisorActivo->Es2D() && !m_pVisorActivo->m_bCamaraLibre) m_pVisorActivo->UltimaCamara();
}
void GVentanasVisor::CamaraGiroSiguiente() {
  if (m_pVisorActivo && m_pVisorActivo->Es3D()) m_pVisorActivo->CamaraGiroSiguiente();
}
void GVentanasVisor::CamaraGiroAnterior() {
  if (m_pVisorActivo && m_pVisorActivo->Es3D()) m_pVisorActivo->CamaraGiroAnterior();
}
void GVentanasVisor::SiguienteVista() {
  if (!m_pVisorActivo) return;
  // Fixed 2D cameras step to the next one. A 3D scenario or a free camera starts a turn instead.
  if (m_pVisorActivo->Es2D() && !m_pVisorActivo->m_bCamaraLibre)
    m_pVisorActivo->CamaraSiguiente();
  else
    m_pVisorActivo->IniciaGiro(0.5f, 5.0f);
}

void GVentanasVisor::EscenarioSiguiente() {
  const int32_t n = NumEscenarios();
  // n <= 0 is refused before the modulo, which would otherwise divide by zero. With 5 scenarios,
  // index 4 goes on to 0.
  if (!m_pVisorActivo || n <= 0 || !(!SM().fnPermiteControlCamara || SM().fnPermiteControlCamara())) return;
  m_pVisorActivo->VeAEscenario((m_pVisorActivo->GetEscenario() + 1) % n);
}

void GVentanasVisor::EscenarioAnterior() {
  const int32_t n = NumEscenarios();
  if (!m_pVisorActivo || n <= 0 || !(!SM().fnPermiteControlCamara || SM().fnPermiteControlCamara())) return;
  // Adding n keeps the dividend from going negative: from 0 of 5, (0 + 5 - 1) % 5 = 4, whereas -1
  // % 5 is -1 in C++.
  m_pVisorActivo->VeAEscenario((m_pVisorActivo->GetEscenario() + n - 1) % n);
}

void GVentanasVisor::UltimoEscenario() {
  const int32_t n = NumEscenarios();
  if (!m_pVisorActivo || n <= 0 || !(!SM().fnPermiteControlCamara || SM().fnPermiteControlCamara())) return;
  const int32_t i = m_pVisorActivo->GetEscenarioAnterior();
  // The remembered index is checked against the current number of scenarios, since it may be unset
  // or out of range.
  if (i >= 0 && i < n) m_pVisorActivo->VeAEscenario(i);
}

void GVentanasVisor::GetVistaCorta(TVistaCorta& v) const {
  v = TVistaCorta{};
  if (m_pVisorActivo) m_pVisorActivo->GetVistaCorta(v);
}

void GVentanasVisor::SetVistaCorta(const TVistaCorta& v) {
  if (m_pVisorActivo) m_pVisorActivo->SetVistaCorta(v);
}

void GVentanasVisor::SetOptica(int32_t iTipo) {
  if (m_pVisorActivo) m_pVisorActivo->SetOptica(iTipo);
}

void GVentanasVisor::SetOpticaDramatico(int32_t iTipo) {
  if (m_pVisorDramatico && m_bDramaticoAbierto) m_pVisorDramatico->SetOptica(iTipo);
}

// True as soon as one viewer of the array looks at the creature's scenario and contains the middle
// of its body. The picture-in-picture viewer does not count.
bool GVentanasVisor::BichoVisible(const IBicho* pBicho) const {
  if (!pBicho) return false;
  const int32_t e = EscenarioDeBicho(pBicho);
  const TVector3 p = PuntoBicho(pBicho);
  for (VentanaVisorMundo* v : m_apVisores)
    if (v && v->GetRender() && v->GetEscenario() == e && v->EsVisible(p)) return true;
  return false;
}

// --- developer switches --------------------------------------------------------------------------------

void GVentanasVisor::ConmutaTraza(int32_t iId) {
  if (m_pVisorActivo) m_pVisorActivo->ConmutaTraza(iId);
  if (m_pVisorDramatico && m_bDramaticoAbierto) m_pVisorDramatico->ConmutaTraza(iId);
}

void GVentanasVisor::ConmutaBitTrazas(int32_t iBit) {
  if (m_pVisorActivo) m_pVisorActivo->ConmutaBitTrazas(iBit);
  if (m_pVisorDramatico && m_bDramaticoAbierto) m_pVisorDramatico->ConmutaBitTrazas(iBit);
}

void GVentanasVisor::ConmutaLimites() {
  if (m_pVisorActivo) m_pVisorActivo->m_bLimites ^= 1;
}
void GVentanasVisor::ConmutaCamaraLibre() {
  if (m_pVisorActivo) m_pVisorActivo->m_bCamaraLibre ^= 1;
}
void GVentanasVisor::ConmutaDibujaEscena() {
  if (m_pVisorActivo) m_pVisorActivo->m_bDibujaEscena ^= 1;
}
void GVentanasVisor::ConmutaTrazaRender() {
  // The trace switches also ask for a redraw, so the change shows without waiting for the camera
  // to move.
  if (m_pVisorActivo) m_pVisorActivo->m_bTrazaRender ^= 1, m_pVisorActivo->m_bRedibujar = 1;
}
void GVentanasVisor::ConmutaTrazaRender2() {
  if (m_pVisorActivo) m_pVisorActivo->m_bTrazaRender2 ^= 1, m_pVisorActivo->m_bRedibujar = 1;
}
void GVentanasVisor::ConmutaTrazaHuesos() {
  if (m_pVisorActivo) m_pVisorActivo->m_bTrazaHuesos ^= 1, m_pVisorActivo->m_bRedibujar = 1;
}

namespace {
// modo 1 sets the bit, 0 clears it and any other value flips it; the callers use 2 for that.
// Without a viewer or a render nothing is stored, so the switch is lost and not applied later.
void Bit(VentanaVisorMundo* v, uint32_t bit, int32_t modo) {
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return;
  if (modo == 1) r->m_uFlags |= bit;
  else if (modo == 0) r->m_uFlags &= ~bit;
  else r->m_uFlags ^= bit;
}
}  // namespace

void GVentanasVisor::SetPintaFondo(bool b) { Bit(m_pVisorActivo, VentanaVisorMundo::FR_PINTA_FONDO, b ? 1 : 0); }
void GVentanasVisor::ConmutaPintaFondo() { Bit(m_pVisorActivo, VentanaVisorMundo::FR_PINTA_FONDO, 2); }
void GVentanasVisor::SetPintaDinamicos(bool b) { Bit(m_pVisorActivo, VentanaVisorMundo::FR_PINTA_DINAMICOS, b ? 1 : 0); }
void GVentanasVisor::ConmutaPintaDinamicos() { Bit(m_pVisorActivo, VentanaVisorMundo::FR_PINTA_DINAMICOS, 2); }

void GVentanasVisor::NotificaModificadores(uint32_t uModificadores) {
  if (m_pVisorActivo) m_pVisorActivo->ActualizaArrastre(uModificadores);
}

void GVentanasVisor::CopiaPosRaton() {
  VentanaVisorMundo* v = m_pVisorActivo;
  if (!v || !SV().fnCopiaAlPortapapeles) return;
  TInfoPickVisor pick;
  if (!v->GetRender()) return;
  // Makes a fresh pick at the viewer's own mouse position instead of using m_infoRaton. Three
  // 32-bit numbers of up to 11 characters plus the punctuation take 39 characters, so the text
  // fits the buffer.
  v->Pick(&pick, v->m_nRatonX, v->m_nRatonY);
  char texto[64];
  std::snprintf(texto, sizeof(texto), "( %d %d %d )", det::to_int32(pick.vMundo.x), det::to_int32(pick.vMundo.y),
                det::to_int32(pick.vMundo.z));
  SV().fnCopiaAlPortapapeles(texto);
}

// --- picture-in-picture viewer -------------------------------------------------------------------------

int32_t GVentanasVisor::AbreDramatico(const TVistaDramatica& d) {
  const IEscenario* e = Escenario(d.iEscenario);
  const int32_t cam = e ? e->GetCamaraDeRotacion(d.fRotacion) : -1;
  // The viewer is created on the first opening and reused while it exists. The member is set only
  // after Init succeeds, so a failure returns 1 and leaves no half-built viewer behind.
  if (!m_pVisorDramatico) {
    const TInfoVisor vista{d.iEscenario, d.x, d.y, d.z, cam, d.fInclinacion, d.fRotacion};
    auto* v = new (std::nothrow) VentanaVisorMundo();
    if (!v) return 1;
    if (v->Init(this, CAPA_DRAMATICO, "VISOR MUNDO DRAMATICA", &vista, true) != 0) {
      delete v;
      return 1;
    }
    m_pVisorDramatico = v;
  }
  VentanaVisorMundo* v = m_pVisorDramatico;
  v->m_bLimites = 1;
  v->m_bBotonesVisibles = d.bBotonesVisibles;
  Cuelga(v, true);
  int32_t w, h;
  GetTamPantalla(w, h);
  const int32_t qx = (w - m_nMargenIzq - m_nMargenDer) / 4, qy = (h - m_nMargenSup - m_nMargenInf) / 4;
  // Sizes 0, 1 and 2 mean one, two and three quarters of the area inside the margins; any other
  // value gives an empty rectangle. On 1024 x 768 without margins, size 1 is 256 * 2 by 192 * 2,
  // that is 512 x 384.
  const int32_t k = d.iTamano >= 0 && d.iTamano <= 2 ? d.iTamano + 1 : 0;
  v->m_nBorde = 2;
  v->SetRectVisor({2, 45, qx * k, qy * k});
  const float p[3] = {d.x, d.y, d.z};
  v->SetVista(d.iEscenario, p, cam, d.fInclinacion, d.fRotacion, d.fZoom, nullptr, true);
  m_bDramaticoAbierto = 1;
  return v->GetRender() ? 0 : 1;
}

int32_t GVentanasVisor::ActualizaDramatico(const TVistaDramatica& d) {
  // Updating while nothing is open is not an error: it returns 0 and changes nothing. The limits
  // come from the description here, whereas AbreDramatico always turns them on.
  if (!m_pVisorDramatico || !m_bDramaticoAbierto) return 0;
  const IEscenario* e = Escenario(d.iEscenario);
  m_pVisorDramatico->m_bLimites = d.bLimites;
  const float p[3] = {d.x, d.y, d.z};
  m_pVisorDramatico->SetVista(d.iEscenario, p, e ? e->GetCamaraDeRotacion(d.fRotacion) : -1, d.fInclinacion,
                              d.fRotacion, d.fZoom, nullptr, true);
  return m_pVisorDramatico->GetRender() ? 0 : 1;
}

// Takes the viewer off the tree and deletes it, so the next AbreDramatico builds a new one.
// Pointers to it kept by callers are invalid after this; Run offers the deferred route through
// m_bCierreDramaticoPedido.
void GVentanasVisor::CierraDramatico() {
  if (!m_pVisorDramatico) return;
  m_pVisorDramatico->m_bLimites = 1;
  Cuelga(m_pVisorDramatico, false);
  m_bDramaticoAbierto = 0;
  LiberaVisor(m_pVisorDramatico);
}
