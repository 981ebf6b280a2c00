// The mouse side of a world viewer: picks under a point, mouse events handed to the in-game
// interface with their pick, the right-button band selections, and the window manager's
// questions (tooltip, object under a point, cursor).
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

namespace {
// Any function in these service tables may be null, so each call is preceded by a test. A missing
// service means that its step is skipped or answers no.
const TServiciosPickVisor& PV() { return g_ServiciosPickVisor; }
const TServiciosInterfazVisores& IV() { return g_ServiciosInterfazVisores; }
// A null question counts as "no".
bool SiRaton(bool (*fn)()) { return fn && fn(); }
constexpr float kMinArrastre = 3.0f;

// Depth of a world point along the camera's view: smaller is nearer the eye.
float Profundidad(const GECamara& c, const TVector3& p) { return c.m5 * p.z - (c.m3 * p.x + c.m4 * p.y) + c.tz; }

// A scan over one kind of candidate with a lambda.
template <class F>
void Recorre(int32_t iEscenario, int32_t iTipo, F&& f) {
  if (!PV().fnRecorre) return;
  // A lambda without captures converts to a plain function pointer, and the address of f travels
  // as the void*. That address is good only while fnRecorre runs. remove_reference_t is needed
  // because F is a reference type when the caller passes a named lambda. The callable returns true
  // to go on and false to stop.
  PV().fnRecorre(
      iEscenario, iTipo,
      [](const TCandidatoPick& c, void* p) { return (*static_cast<std::remove_reference_t<F>*>(p))(c); }, &f);
}

bool ZonaEnPunto(const TCandidatoPick& c, const GECamara& cam, int32_t gx, int32_t gy) {
  // Without the service no candidate holds the point.
  return PV().fnZonaEnPunto && PV().fnZonaEnPunto(c, cam, gx, gy);
}

// A scan over the candidates of a kind whose zone holds (gx, gy): the world's own walk when it has
// one, else each candidate tested through fnZonaEnPunto.
template <class F>
void RecorreEnPunto(int32_t iEscenario, int32_t iTipo, const GECamara& cam, int32_t gx, int32_t gy, F&& f) {
  if (PV().fnRecorreEnPunto) {
    PV().fnRecorreEnPunto(
        iEscenario, iTipo, cam, gx, gy,
        [](const TCandidatoPick& c, void* p) { return (*static_cast<std::remove_reference_t<F>*>(p))(c); }, &f);
    return;
  }
  // A candidate outside the point gives true, which goes on to the next one; for one that holds
  // it, f decides.
  Recorre(iEscenario, iTipo, [&](const TCandidatoPick& c) { return !ZonaEnPunto(c, cam, gx, gy) || f(c); });
}
bool AceptaBicho(const IBicho* b) { return IV().fnAceptaBicho && IV().fnAceptaBicho(b); }
}  // namespace

// Compares m5 with m8 in proportion, not with a fixed limit: with m8 = 1, an m5 of 0.000005 is
// horizontal and 0.5 is not. The negated > also makes a NaN count as horizontal, and PickMundo
// then skips the ground pick.
bool CamaraHorizontal(const GECamara& c) { return !(std::fabs(c.m5) > 0.00001f * std::fabs(c.m8)); }

// Takes the corners in any order: a drag from (10, 8) to (4, 20) gives x 4, y 8, width 6 and
// height 12, so the sides are never negative for ordinary coordinates.
TRect VentanaVisorMundo::RectArrastre(float x0, float y0, float x1, float y1) {
  const float xa = std::min(x0, x1), ya = std::min(y0, y1);
  return {det::to_int32(xa), det::to_int32(ya), det::to_int32(std::max(x0, x1) - xa),
          det::to_int32(std::max(y0, y1) - ya)};
}

// --- picks -------------------------------------------------------------------------------------

void VentanaVisorMundo::PickMundo(int32_t px, int32_t py, TInfoPickVisor& pick) {
  // With no mission running the results are cleared, but fCamaraX and fCamaraY keep what the
  // caller had, and fnCopiaPick is not called.
  if (!SiRaton(g_ServiciosMundoVisores.fnJugandoMision)) {
    pick.vMundo = {0, 0, 0};
    pick.pCamara = nullptr, pick.pSector = nullptr, pick.pBicho = nullptr;
    pick.pObjeto = nullptr, pick.pDummy = nullptr, pick.pLado = nullptr;
    return;
  }
  // Without a renderer the pick is left just as the caller passed it.
  if (!m_pRender) return;
  const float z = m_pRender->m_fZoom;
  pick = TInfoPickVisor{};
  // From drawing-area pixel to camera coordinates: pixel 100 at zoom 2 with origin 30 gives 100 /
  // 2 + 30 = 80. The zoom must not be 0.
  pick.fCamaraX = float(px) / z + m_pRender->m_fOrigenX;
  pick.fCamaraY = float(py) / z + m_pRender->m_fOrigenY;
  const GECamara& cam = m_pRender->m_Camara;
  // Points into the renderer, so the pick must not be used after m_pRender is replaced or
  // destroyed.
  pick.pCamara = &cam;
  const auto pickSector = g_ServiciosMundoVisores.fnPickSector;
  if (pickSector && !CamaraHorizontal(cam) &&
      !pickSector(m_nEscenario, cam, {pick.fCamaraX, pick.fCamaraY}, pick.vMundo, &pick.pSector)) {
    // Wipes whatever the failed call wrote. A zero point with a null sector is how ActualizaPick
    // recognises that no ground was hit.
    pick.vMundo = {0, 0, 0};
    pick.pSector = nullptr;
  }
  const int32_t gx = det::to_int32(pick.fCamaraX), gy = det::to_int32(pick.fCamaraY);
  if (SiRaton(g_ServiciosMundoVisores.fnInterfazActiva)) {
    // Objects: the first candidate, replaced by a later hit nearer the eye.
    bool conProfundidad = false;
    float dObjeto = 0;
    // The first accepted object is held even without an impact; one with an impact then replaces
    // it, and after that only a strictly nearer one does. If A has no impact, B hits at 9, C at 5
    // and D at 5, the result is C. conProfundidad is needed because without an impact the depth
    // comes from a point that was not hit.
    RecorreEnPunto(m_nEscenario, TCandidatoPick::OBJETO, cam, gx, gy, [&](const TCandidatoPick& c) {
      if (!IV().fnAceptaObjeto || !IV().fnAceptaObjeto(c.pObjeto)) return true;
      TVector3 punto{0, 0, 0};
      const bool impacto = PV().fnImpacto && PV().fnImpacto(c, cam, gx, gy, punto);
      const float d = Profundidad(cam, punto);
      if (!pick.pObjeto) {
        pick.pObjeto = c.pObjeto;
        conProfundidad = impacto, dObjeto = d;
      } else if (impacto && (!conProfundidad || d < dObjeto)) {
        pick.pObjeto = c.pObjeto;
        conProfundidad = true, dObjeto = d;
      }
      return true;
    });
    // Units: the one nearest the eye.
    float dBicho = 0;
    RecorreEnPunto(m_nEscenario, TCandidatoPick::BICHO, cam, gx, gy, [&](const TCandidatoPick& c) {
      if (!AceptaBicho(c.pBicho)) return true;
      const float d = Profundidad(cam, c.vPos);
      // The strict < keeps the earlier unit when two depths are equal.
      if (!pick.pBicho || d < dBicho) pick.pBicho = c.pBicho, dBicho = d;
      return true;
    });
    // Dummies: the first whose owner is accepted.
    RecorreEnPunto(m_nEscenario, TCandidatoPick::DUMMY, cam, gx, gy, [&](const TCandidatoPick& c) {
      // A dummy without an owner is passed over. Returning false at the first good one ends the
      // walk.
      if (!c.pBicho || !AceptaBicho(c.pBicho)) return true;
      pick.pDummy = c.pDummy;
      return false;
    });
  }
  // Also reached with the interface inactive; the pick then holds the ground part and no object,
  // unit or dummy.
  if (IV().fnCopiaPick) IV().fnCopiaPick(pick);
}

// The drawing-area pixel of an application-window point, clamped to the area.
void VentanaVisorMundo::PixelDibujo(int32_t x, int32_t y, int32_t& px, int32_t& py) const {
  // The far edge is included: with the area at x = 100 and 640 wide, 90 gives 0 and 800 gives 640.
  // The max with 0 keeps the limits in order, since std::clamp is undefined when the upper one is
  // below the lower.
  px = std::clamp(x - m_rVisor.x, 0, std::max(m_rVisor.ancho, 0));
  py = std::clamp(y - m_rVisor.y, 0, std::max(m_rVisor.alto, 0));
}

// The result tells whether the point lies in the window, while the pick is made on the point
// clamped to the drawing area, so it is filled for outside points too. A null pSalida asks for the
// test alone.
bool VentanaVisorMundo::Pick(TInfoPickVisor* pSalida, int32_t x, int32_t y) {
  int32_t px = 0, py = 0;
  PixelDibujo(x, y, px, py);
  if (pSalida) PickMundo(px, py, *pSalida);
  return PuntoEnRect(m_rRect, x, y);
}

void VentanaVisorMundo::ActualizaPick() {
  if (!m_bRatonDentro || !m_pRender || !m_pGestorVisor) return;
  TInfoPickVisor pick;
  Pick(&pick, m_nRatonX, m_nRatonY);
  // A pick that found no ground is not passed on, so the manager is not given an empty one.
  if (pick.pSector || pick.vMundo.x != 0 || pick.vMundo.y != 0 || pick.vMundo.z != 0) {
    m_pGestorVisor->SetInfoRaton(&pick, m_nEscenario);
    // The band is kept in camera coordinates, so its end changes when the view moves under a mouse
    // that stays still.
    if (m_bArrastreSeleccion || m_bArrastreTodos) m_fArrastreFinX = pick.fCamaraX, m_fArrastreFinY = pick.fCamaraY;
  }
}

void VentanaVisorMundo::RefrescaPick() { ActualizaPick(); }

// --- mouse events ------------------------------------------------------------------------------

void VentanaVisorMundo::RatonEntra() {
  // The position and m_bRatonDentro must both be set before ActualizaPick, which reads the first
  // and returns at once without the second.
  if (g_ServiciosVentanas.fnPosRaton) g_ServiciosVentanas.fnPosRaton(m_nRatonX, m_nRatonY);
  m_bRatonDentro = 1;
  ActualizaPick();
}

void VentanaVisorMundo::RatonSigueDentro() { RatonEntra(); }

void VentanaVisorMundo::RatonSale() {
  m_bRatonDentro = 0;
  if (IV().fnRatonFueraVisores && SiRaton(g_ServiciosMundoVisores.fnInterfazActiva)) IV().fnRatonFueraVisores();
  Ventana::RatonSale();
}

// Losing the capture drops either band without selecting anything.
void VentanaVisorMundo::PierdeCaptura() { m_bArrastreSeleccion = m_bArrastreTodos = 0; }

// The plain band lasts while no modifier is held, the other while exactly Shift and Alt are. A
// band dropped here does not come back when the keys do; it takes a new press.
void VentanaVisorMundo::ActualizaArrastre(uint32_t uFlags) {
  if (m_bArrastreSeleccion && uFlags != 0) m_bArrastreSeleccion = 0;
  if (m_bArrastreTodos && uFlags != (MOD_SHIFT | MOD_ALT)) m_bArrastreTodos = 0;
}

namespace {
void AInterfaz(const TEventoVisor& ev) {
  if (IV().fnEventoRaton) IV().fnEventoRaton(ev);
}
}  // namespace

void VentanaVisorMundo::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (iOrigen != 0) return;
  // A press the manager filters out leaves no trace here: not even the mouse position is stored.
  if (m_pGestorVisor && !m_pGestorVisor->FiltraPulsacion(this, e.iTipo)) return;
  m_nRatonX = e.a, m_nRatonY = e.b;
  TInfoPickVisor pick;
  Pick(&pick, e.a, e.b);
  // Other modifier bits are removed, so that the tests for "no modifier" and for exact
  // combinations hold.
  const uint32_t flags = e.uModificadores & (MOD_SHIFT | MOD_CONTROL | MOD_ALT);
  // Holds the addresses of the event and of the local pick, so it is valid only during this call.
  const TEventoVisor ev{&e, flags, &pick};
  // Done before the interface is asked about, so the manager gets the pick even while the
  // interface is inactive.
  if (m_pGestorVisor) m_pGestorVisor->SetInfoRaton(&pick, m_nEscenario);
  if (!SiRaton(g_ServiciosMundoVisores.fnInterfazActiva)) return;
  if (e.iTipo < EV_RATON_MUEVE || e.iTipo > EV_RATON_RUEDA) return;
  switch (e.iTipo) {
    case EV_RATON_MUEVE:
      if (IV().fnRatonMueve) IV().fnRatonMueve(ev);
      if (!m_bSecundario) {
        ActualizaArrastre(flags);
        if (m_bArrastreSeleccion || m_bArrastreTodos) m_fArrastreFinX = pick.fCamaraX, m_fArrastreFinY = pick.fCamaraY;
      }
      break;
    case EV_RATON_DER_PULSA:
      // A press both starts a band and goes to the interface, since it is not yet known whether it
      // will be a click or a drag. Secondary viewers have no bands.
      if (!m_bSecundario && !SiRaton(g_ServiciosMundoVisores.fnModoAyuda)) EmpiezaArrastre(flags, pick);
      AInterfaz(ev);
      break;
    case EV_RATON_DER_SUELTA:
      if (m_bSecundario) AInterfaz(ev);
      else SueltaArrastre(flags, pick, ev);
      break;
    case EV_RATON_RUEDA:
      // Integer division drops partial steps: 240 gives 2, -120 gives -1 and 60 gives 0.
      if (IV().fnRuedaTrazas) IV().fnRuedaTrazas(e.c / 120);
      break;
    default:
      AInterfaz(ev);
      break;
  }
  // The editor gets the event in addition to the handling above, not in place of it.
  if (SiRaton(IV().fnEditorAbierto) && IV().fnEventoRatonEditor) IV().fnEventoRatonEditor(ev, m_nCamara);
}

void VentanaVisorMundo::EmpiezaArrastre(uint32_t uFlags, const TInfoPickVisor& pick) {
  // No modifier starts the plain band, Shift and Alt together the other one, and a different mix,
  // such as Shift alone, none.
  uint8_t* banda = uFlags == 0 ? &m_bArrastreSeleccion
                   : (uFlags & (MOD_SHIFT | MOD_ALT)) == (MOD_SHIFT | MOD_ALT) ? &m_bArrastreTodos
                                                                                : nullptr;
  if (!banda) return;
  // Start and end begin equal, so a release without movement measures 0 and counts as a click.
  m_fArrastreIniX = m_fArrastreFinX = pick.fCamaraX;
  m_fArrastreIniY = m_fArrastreFinY = pick.fCamaraY;
  *banda = 1;
  // With the capture, the release comes to this viewer even when the mouse has left it.
  if (m_pGestor) m_pGestor->Captura(this);
}

void VentanaVisorMundo::SueltaArrastre(uint32_t uFlags, const TInfoPickVisor& pick, const TEventoVisor& ev) {
  // The modifiers are tested again because they may have changed since the last mouse move.
  const bool sencilla = m_bArrastreSeleccion && uFlags == 0;
  const bool todos = m_bArrastreTodos && (uFlags & (MOD_SHIFT | MOD_ALT)) == (MOD_SHIFT | MOD_ALT);
  bool arrastrada = false;
  TRect r{};
  if (sencilla || todos) {
    m_fArrastreFinX = pick.fCamaraX, m_fArrastreFinY = pick.fCamaraY;
    r = RectArrastre(m_fArrastreIniX, m_fArrastreIniY, m_fArrastreFinX, m_fArrastreFinY);
    // One side over the limit is enough: 4 by 0 is a drag, 3 by 3 is still a click. The sides are
    // in camera units, so at zoom 2 a side of 4 covers 8 pixels.
    arrastrada = float(r.ancho) > kMinArrastre || float(r.alto) > kMinArrastre;
  }
  // Without a real drag the release goes to the interface as an ordinary event.
  if (arrastrada && sencilla) SeleccionaEnRect(r);
  else if (arrastrada) SeleccionaTodosEnRect(r);
  else AInterfaz(ev);
  m_bArrastreSeleccion = 0;
  if (m_pGestor) m_pGestor->LiberaCaptura(this);
}

// --- band selections ---------------------------------------------------------------------------

void VentanaVisorMundo::SeleccionaEnRect(const TRect& r) {
  if (!m_pRender || !PV().fnZonaEnRect) return;
  const GECamara& cam = m_pRender->m_Camara;
  std::vector<IBicho*> lista;
  Recorre(m_nEscenario, TCandidatoPick::BICHO, [&](const TCandidatoPick& c) {
    // A candidate without a unit gets flags 0, fails both conditions and never reaches the zone
    // test.
    const uint32_t f = c.pBicho ? c.pBicho->m_uFlagsCursor : 0;
    const bool manejable = (f & FL_CUR_MANEJABLE) != 0;
    const bool chusma = (f & FL_CUR_ALIADO_CHUSMA) && PV().fnAliadoChusmaUsable && PV().fnAliadoChusmaUsable(c.pBicho);
    if ((manejable || chusma) && PV().fnZonaEnRect(c, cam, r)) lista.push_back(c.pBicho);
    return true;
  });
  // A band that catches nothing makes no call. The array belongs to this function and is gone once
  // it returns.
  if (!lista.empty() && IV().fnSeleccionMultiple) IV().fnSeleccionMultiple(lista.data(), int32_t(lista.size()));
}

void VentanaVisorMundo::SeleccionaTodosEnRect(const TRect& r) {
  if (!m_pRender || !PV().fnZonaEnRect) return;
  const GECamara& cam = m_pRender->m_Camara;
  std::vector<IBicho*> lista;
  // No flag is tested here: any unit in the band enters, and a dummy adds its owner. A unit caught
  // both ways is listed twice.
  auto anade = [&](const TCandidatoPick& c) {
    if (c.pBicho && PV().fnZonaEnRect(c, cam, r)) lista.push_back(c.pBicho);
    return true;
  };
  Recorre(m_nEscenario, TCandidatoPick::BICHO, anade);
  Recorre(m_nEscenario, TCandidatoPick::DUMMY, anade);
  if (!lista.empty() && IV().fnSeleccionDesarrollo) IV().fnSeleccionDesarrollo(lista.data(), int32_t(lista.size()));
}

// --- the window manager's questions ------------------------------------------------------------

bool VentanaVisorMundo::PuntoCamara(int32_t x, int32_t y, int32_t& gx, int32_t& gy) const {
  // False leaves gx and gy untouched. True guarantees a renderer, which is why the callers use
  // m_pRender afterwards without testing it.
  if (!m_pRender) return false;
  int32_t px = 0, py = 0;
  PixelDibujo(x, y, px, py);
  gx = det::to_int32(float(px) / m_pRender->m_fZoom + m_pRender->m_fOrigenX);
  gy = det::to_int32(float(py) / m_pRender->m_fZoom + m_pRender->m_fOrigenY);
  return true;
}

// Takes the first unit in walk order, not the nearest, and does not ask AceptaBicho, so it can
// differ from the unit PickMundo finds. Needs m_pRender, so PuntoCamara must have succeeded first.
IBicho* VentanaVisorMundo::PrimerBichoEn(int32_t gx, int32_t gy, int32_t iTipo) const {
  IBicho* r = nullptr;
  const GECamara& cam = m_pRender->m_Camara;
  Recorre(m_nEscenario, iTipo, [&](const TCandidatoPick& c) {
    if (!c.pBicho || !ZonaEnPunto(c, cam, gx, gy)) return true;
    r = c.pBicho;
    return false;
  });
  return r;
}

IBicho* VentanaVisorMundo::GetBichoBajoRaton() {
  int32_t gx = 0, gy = 0;
  return PuntoCamara(m_nRatonX, m_nRatonY, gx, gy) ? PrimerBichoEn(gx, gy, TCandidatoPick::BICHO) : nullptr;
}

int32_t VentanaVisorMundo::GetCursor() { return IV().fnGetCursor ? IV().fnGetCursor() : 0; }

const char* VentanaVisorMundo::GetTooltip(int32_t x, int32_t y) {
  int32_t gx = 0, gy = 0;
  if (!PuntoCamara(x, y, gx, gy) || !PV().fnTooltip) return nullptr;
  const GECamara& cam = m_pRender->m_Camara;
  // Units go before dummies, and objects are tried only when neither kind holds the point.
  for (int32_t tipo : {int32_t(TCandidatoPick::BICHO), int32_t(TCandidatoPick::DUMMY)}) {
    const char* texto = nullptr;
    bool hallado = false;
    Recorre(m_nEscenario, tipo, [&](const TCandidatoPick& c) {
      if (!c.pBicho || !ZonaEnPunto(c, cam, gx, gy)) return true;
      TCandidatoPick b = c;
      // The copy of a dummy's candidate is presented as a unit, so the tooltip asked for is its
      // owner's.
      b.iTipo = TCandidatoPick::BICHO;
      texto = PV().fnTooltip(b), hallado = true;
      return false;
    });
    // hallado is kept apart from the text because a unit may have no tooltip; the null is then the
    // answer, and the search still ends.
    if (hallado) return texto;
  }
  // The last object whose screen test holds.
  const char* texto = nullptr;
  Recorre(m_nEscenario, TCandidatoPick::OBJETO, [&](const TCandidatoPick& c) {
    if (ZonaEnPunto(c, cam, gx, gy)) texto = PV().fnTooltip(c);
    return true;
  });
  return texto;
}

TObjetoEnPunto VentanaVisorMundo::GetObjetoEnPunto(int32_t x, int32_t y) {
  TObjetoEnPunto r;
  int32_t gx = 0, gy = 0;
  if (!PuntoCamara(x, y, gx, gy)) return r;
  r.pBicho = PrimerBichoEn(gx, gy, TCandidatoPick::BICHO);
  const GECamara& cam = m_pRender->m_Camara;
  Recorre(m_nEscenario, TCandidatoPick::OBJETO, [&](const TCandidatoPick& c) {
    // Objects use their own test here, not ZonaEnPunto. Without that service the walk ends with no
    // object, while the unit found above is still returned.
    if (!PV().fnZonaObjeto || !PV().fnZonaObjeto(c, cam, gx, gy)) return true;
    r.pObjeto = c.pObjeto;
    return false;
  });
  return r;
}
