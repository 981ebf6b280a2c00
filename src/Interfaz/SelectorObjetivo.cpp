/*
 * Picks the target of a weapon or item with the pad and turns it into an order. Abre collects the
 * candidates and either takes the nearest or starts a free pointer; Run then refreshes the list or
 * moves the pointer, and EvPad steps, hides or confirms. The two Acepta overloads judge both the
 * list and whatever lies under the pointer, so both ways of aiming follow the same rules. Muestra
 * brings the target panel in line with the state, and Confirma builds the order before it closes
 * the picker and returns control to the owner.
 */
#include "Interfaz/SelectorObjetivo.h"

#include <algorithm>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Base/MatematicaDet.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablasConsola.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"

namespace selector_objetivo {

// The shot test of a weapon element (0: the element accepts every unit).
int32_t ArmaPrueba(int32_t iElemento) {
  static const struct {
    const char* szElemento;
    int32_t iArma;
  } kFilas[] = {{"PISTOLA", ARMA_PISTOLA}, {"METRALLETA", ARMA_METRALLETA}, {"RIFLECORTO", ARMA_RIFLE},
                {"RIFLE", ARMA_RIFLE_MIRILLA}, {"BAZOOKA", ARMA_BAZOOKA}, {"ARPON", ARMA_ARPON}};
  for (const auto& f : kFilas)
    if (IdElementoDeToken(f.szElemento) == iElemento) return f.iArma;
  return 0;
}

// A world point on the screen of the viewer, or false without its camera.
bool APantalla(const VentanaVisorMundo& v, const TVector3& p, float& x, float& y) {
  const GECamara* c = v.GetProyeccion();
  // On false x and y are left untouched, and callers rely on that for their fallback position.
  if (!c) return false;
  const TPunto2F q = c->MundoAPantalla(p), o = v.GetOrigen();
  const float z = v.GetZoom();
  // With the view at 100, a projected x of 500, an origin of 300 and zoom 2, the result is 100 +
  // 200 * 2 = 500.
  x = float(v.GetRect().x) + (q.x - o.x) * z;
  y = float(v.GetRect().y) + (q.y - o.y) * z;
  return true;
}

}  // namespace selector_objetivo

namespace so = selector_objetivo;

float CSelectorObjetivo::Alcance(int32_t iTipo) { return iTipo == 2 ? 1000.0f : 120.0f; }

TVector3 CSelectorObjetivo::PuntoVisible(const CDummy& d) {
  // A volume whose height is not positive counts as none. At a floor of 10, a height of 30 gives a
  // point at 40, and no height gives one at 60.
  const float h = d.m_pVolColision && d.m_pVolColision->m_fAltura > 0.0f ? d.m_pVolColision->m_fAltura : ALTURA_CABEZA_DUMMY;
  return {d.m_Pos.vPos.x, d.m_Pos.vPos.y, d.m_Pos.vPos.z + h};
}

// Shown by the active viewer: its scenario is the ally's and the point projects inside its view.
bool CSelectorObjetivo::EnVista(const TVector3& p) const {
  const VentanaVisorMundo* v = m_Dueno.GetVisorActivo();
  return v && m_pBicho && v->GetEscenario() == m_pBicho->m_iEscenario && v->EsVisible(p);
}

bool CSelectorObjetivo::Acepta(CBicho* b) const {
  const int32_t iTipo = TipoArmaConsola(m_iElemento);
  // The kind serves as a bit mask on the unit's cursor word: kind 2 passes a word of 6 and fails
  // one of 5. Null is allowed, because callers pass on the result of a failed cast.
  if (!b || b == m_pBicho || iTipo == 0 || !(b->m_uFlagsCursor & uint32_t(iTipo))) return false;
  if (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) return false;
  const int32_t iArma = so::ArmaPrueba(m_iElemento);
  return iArma == 0 || PuedeDispararArmaABicho(b, m_pBicho, iArma);
}

// A dummy is taken by its unit's cursor word, and only by an element that shoots at dummies.
bool CSelectorObjetivo::Acepta(CDummy* d) const {
  CBicho* pDueno = d ? d->GetDueno() : nullptr;
  const int32_t iTipo = TipoArmaConsola(m_iElemento), iArma = so::ArmaPrueba(m_iElemento);
  // Unlike for units, an element without a shot test takes no dummy at all.
  if (!pDueno || pDueno == m_pBicho || !VerboDummyArmaConsola(m_iElemento) || iArma == 0) return false;
  // The dummy's owner must carry the kind's bit and be neither dead nor dying.
  if (!(pDueno->m_uFlagsCursor & uint32_t(iTipo)) || (pDueno->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)))
    return false;
  return PuedeDispararArmaADummy(d, m_pBicho, iArma);
}

void CSelectorObjetivo::Candidatos() {
  // Emptied before the checks, so a missing ally or world leaves no candidates from an earlier
  // call.
  m_Candidatos.clear();
  if (!m_pBicho || !g_pMundo) return;
  const int32_t iTipo = TipoArmaConsola(m_iElemento);
  const TVector3& a = m_pBicho->m_Pos.vPos;
  auto angulo = [&](const TVector3& p) {
    // The unsigned difference wraps, so the angles run once round from the ally's facing. A target
    // slightly below the facing gets a value near the full turn and sorts last, which makes it one
    // step back from the first.
    return det::angle_from_atan2(double(p.y - a.y), double(p.x - a.x)) - m_pBicho->m_aAngulo;
  };
  CLista<IBicho*> l;
  g_pMundo->BuscaBichosCercanos(l, m_pBicho, Alcance(iTipo), uint32_t(iTipo), 0, 0);
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    auto* b = dynamic_cast<CBicho*>(n->m_Elemento);
    // Acepta has to come first: it refuses the null of a unit that is not a CBicho before its
    // position is read.
    if (Acepta(b) && EnVista(b->m_Pos.vPos)) m_Candidatos.push_back({{b, nullptr}, angulo(b->m_Pos.vPos)});
  }
  CLista<CDummy*> d;
  // For an element without an order on dummies the list stays empty and the loop below adds
  // nothing.
  if (VerboDummyArmaConsola(m_iElemento)) g_pMundo->BuscaDummiesCercanos(d, m_pBicho, Alcance(iTipo));
  for (auto* n = d.Primero(); n; n = d.Siguiente(n))
    if (Acepta(n->m_Elemento) && EnVista(PuntoVisible(*n->m_Elemento)))
      m_Candidatos.push_back({{nullptr, n->m_Elemento}, angulo(n->m_Elemento->m_Pos.vPos)});
  // Run rebuilds this list again and again; the stable sort keeps candidates at equal angles in
  // the order they were found, units before dummies.
  std::stable_sort(m_Candidatos.begin(), m_Candidatos.end(),
                   [](const TCandidato& x, const TCandidato& y) { return x.aAngulo < y.aAngulo; });
}

namespace {
const TVector3& PosicionDe(const CSelectorObjetivo::TBlanco& b) {
  // Static because the function returns a reference, which must stay valid for an empty target
  // too.
  static const TVector3 kOrigen{0, 0, 0};
  return b.pBicho ? b.pBicho->m_Pos.vPos : b.pDummy ? b.pDummy->m_Pos.vPos : kOrigen;
}
}  // namespace

void CSelectorObjetivo::Cercano() {
  m_Objetivo = {};
  float fMejor = 0.0f;
  const TVector3& a = m_pBicho ? m_pBicho->m_Pos.vPos : PosicionDe({});
  for (const TCandidato& c : m_Candidatos) {
    const TVector3& p = PosicionDe(c.blanco);
    const float dx = p.x - a.x, dy = p.y - a.y, dz = p.z - a.z;
    // Squared distances order the candidates just as well and need no root.
    const float d = dx * dx + dy * dy + dz * dz;
    // The first candidate is taken because the target is still empty, whatever fMejor holds. Of
    // two at the same distance the earlier one in angle order stays.
    if (m_Objetivo.Vacio() || d < fMejor) m_Objetivo = c.blanco, fMejor = d;
  }
}

bool CSelectorObjetivo::Abre(int32_t iElemento, CBicho* pBicho) {
  m_iElemento = iElemento;
  m_pBicho = pBicho;
  m_Objetivo = {};
  Candidatos();
  const int32_t iTipo = TipoArmaConsola(iElemento);
  if (!m_Candidatos.empty() && iTipo != 0) {
    Cercano();
    m_iEstado = ELIGIENDO;
    Muestra();
    return true;
  }
  // These two kinds have no free pointer, so without candidates the picker does not open and shows
  // nothing.
  if (iTipo == 4 || iTipo == 8) return false;
  // The free pointer, 70 units in front of the ally.
  m_iEstado = PUNTERO;
  // The pointer starts at 0, 0 if there is no viewer, ally or camera to place it.
  m_fX = m_fY = 0.0f;
  if (const VentanaVisorMundo* v = m_Dueno.GetVisorActivo(); v && pBicho) {
    const TVector2 h = det::heading_vector(pBicho->m_aAngulo);
    const TVector3& p = pBicho->m_Pos.vPos;
    // An ally at (100, 50) heading along (1, 0) gets the pointer over (170, 50), at the ally's own
    // height.
    so::APantalla(*v, {p.x + h.x * DISTANCIA_PUNTERO, p.y + h.y * DISTANCIA_PUNTERO, p.z}, m_fX, m_fY);
  }
  Muestra();
  return true;
}

void CSelectorObjetivo::Cierra() {
  m_Dueno.GetSupra().GetTerminal().OcultaPanelObjetos2();
  m_Candidatos.clear();
  // The target is lost here, so an order has to be built before this call.
  m_Objetivo = {};
}

CSelectorObjetivo::TBlanco CSelectorObjetivo::BajoPuntero(bool& bSueloValido) {
  // Cleared first, so the early returns report no valid floor point.
  bSueloValido = false;
  VentanaVisorMundo* v = m_Dueno.GetVisorActivo();
  if (!v) return {};
  TInfoPickVisor pick{};
  v->Pick(&pick, int32_t(m_fX), int32_t(m_fY));
  auto* b = dynamic_cast<CBicho*>(pick.pBicho);
  // A unit goes before a dummy and a dummy before the floor. One that is refused does not end the
  // search; the next choice is tried.
  if (Acepta(b)) return {b, nullptr};
  if (Acepta(pick.pDummy)) return {nullptr, pick.pDummy};
  const int32_t iArma = so::ArmaPrueba(m_iElemento);
  // The floor counts only with a sector, an element that has an order on positions and, where the
  // element has a shot test, a shot that passes it.
  bSueloValido = pick.pSector && VerboPosicionArmaConsola(m_iElemento) != 0 &&
                 (iArma == 0 || PuedeDispararArmaAPunto(pick.vMundo, pick.pSector, m_pBicho, iArma));
  return {};
}

// The pointer, or the current target's mark, in the target panel.
void CSelectorObjetivo::Muestra() {
  TerminalInterfaz& t = m_Dueno.GetSupra().GetTerminal();
  if (m_iEstado == OCULTO) return t.OcultaPanelObjetos2();
  if (m_iEstado == PUNTERO) {
    bool bSuelo = false;
    m_iGrafico = !BajoPuntero(bSuelo).Vacio() || bSuelo ? GRAFICO_VALIDO : GRAFICO_NO_VALIDO;
    return t.MuestraPanelObjetos2(m_iGrafico, int32_t(m_fX), int32_t(m_fY));
  }
  m_iGrafico = GRAFICO_VALIDO;
  const VentanaVisorMundo* v = m_Dueno.GetVisorActivo();
  float x = 0.0f, y = 0.0f;
  if (!m_Objetivo.Vacio() && v && so::APantalla(*v, PosicionDe(m_Objetivo), x, y))
    t.MuestraPanelObjetos2(m_iGrafico, int32_t(x), int32_t(y));
}

void CSelectorObjetivo::Run() {
  const TDatosActualesJoy pad = m_Dueno.Pad();
  const bool bStick = pad.iEjeX != 0 || pad.iEjeY != 0;
  // Only kind 2 lets the stick take over, and it does so from the hidden state as well.
  if (m_iEstado != PUNTERO && bStick && TipoArmaConsola(m_iElemento) == 2) {
    m_iEstado = PUNTERO;
    float x = m_fX, y = m_fY;
    const VentanaVisorMundo* v = m_Dueno.GetVisorActivo();
    // The pointer starts on the current target's mark, so it does not jump; without a projection
    // it keeps its last position. The same call then already moves it.
    if (!m_Objetivo.Vacio() && v && so::APantalla(*v, PosicionDe(m_Objetivo), x, y)) m_fX = x, m_fY = y;
  }
  if (m_iEstado == ELIGIENDO) {
    Candidatos();
    // Units move, die or leave the view between calls. The target is kept while it is still
    // listed, otherwise the nearest candidate replaces it.
    const bool bSigue = std::any_of(m_Candidatos.begin(), m_Candidatos.end(),
                                    [this](const TCandidato& c) { return c.blanco == m_Objetivo; });
    if (!bSigue) Cercano();
  }
  if (m_iEstado == PUNTERO) {
    // A stick reading of 64 moves the pointer 10 pixels per call.
    m_fX += float(pad.iEjeX) * PASO_PUNTERO;
    m_fY += float(pad.iEjeY) * PASO_PUNTERO;
    if (const VentanaVisorMundo* v = m_Dueno.GetVisorActivo()) {
      const TRect& r = v->GetRect();
      // The last pixel inside is the limit: a view at 0 with a width of 800 stops at 799.
      // std::clamp needs its low bound not above the high one, so the view must be at least one
      // pixel wide and high.
      m_fX = std::clamp(m_fX, float(r.x), float(r.x + r.ancho - 1));
      m_fY = std::clamp(m_fY, float(r.y), float(r.y + r.alto - 1));
    }
  }
  Muestra();
}

void CSelectorObjetivo::EvPad(const TEventoInput& e) {
  // Confirming acts on release and in every state; while hidden it yields no order and just closes
  // the picker.
  if (e.iTipo == EVI_JOYUP && e.a == BOTON_A) return Confirma();
  if (e.iTipo != EVI_JOYDOWN) return;
  const bool bPaso = e.a == BOTON_CURSOR_L || e.a == BOTON_CURSOR_R;
  const bool bOculta = e.a == BOTON_CURSOR_U || e.a == BOTON_CURSOR_D;
  if (m_iEstado == ELIGIENDO && bPaso && !m_Candidatos.empty()) {
    const auto it = std::find_if(m_Candidatos.begin(), m_Candidatos.end(),
                                 [this](const TCandidato& c) { return c.blanco == m_Objetivo; });
    const int32_t n = int32_t(m_Candidatos.size());
    const int32_t i = it == m_Candidatos.end() ? 0 : int32_t(it - m_Candidatos.begin());
    // Adding n before the second remainder keeps the index from going negative: with 3 candidates,
    // left from 0 gives (-1 + 3) % 3 = 2, and right from 2 gives 0.
    m_Objetivo = m_Candidatos[size_t(((i + (e.a == BOTON_CURSOR_R ? 1 : -1)) % n + n) % n)].blanco;
  } else if (m_iEstado == OCULTO && bPaso) {
    // The first side press only brings the mark back, without stepping. A pointer that was hidden
    // also returns as choosing from the list.
    m_iEstado = ELIGIENDO;
  } else if (bOculta && m_iEstado != OCULTO) {
    m_iEstado = OCULTO;
  }
  Muestra();
}

// The element's order on the chosen unit or dummy, on what lies under the pointer, or on the floor
// point under it.
TOrdenUsuario CSelectorObjetivo::OrdenConfirmada() {
  TOrdenUsuario o;
  // While hidden there is no target, so the order stays empty.
  TBlanco b = m_iEstado == ELIGIENDO ? m_Objetivo : TBlanco{};
  bool bSuelo = false;
  TInfoPickVisor pick{};
  if (m_iEstado == PUNTERO) {
    b = BajoPuntero(bSuelo);
    // BajoPuntero reports only whether the floor is valid, so the same pixel is picked again for
    // the point and sector the order needs.
    if (VentanaVisorMundo* v = bSuelo ? m_Dueno.GetVisorActivo() : nullptr) v->Pick(&pick, int32_t(m_fX), int32_t(m_fY));
  }
  if (b.pBicho && VerboBichoArmaConsola(m_iElemento)) {
    o.eVerbo = TVerbo(VerboBichoArmaConsola(m_iElemento));
    o.u.pBicho = b.pBicho;
  } else if (b.pDummy && VerboDummyArmaConsola(m_iElemento)) {
    o.eVerbo = TVerbo(VerboDummyArmaConsola(m_iElemento));
    o.u.pDummy = b.pDummy;
  } else if (bSuelo && pick.pSector) {
    o.eVerbo = TVerbo(VerboPosicionArmaConsola(m_iElemento));
    o.u.pos = TDescriptorPos{pick.vMundo, pick.pSector};
  }
  return o;
}

// Then back to the mode the picker was opened from.
void CSelectorObjetivo::Confirma() {
  const TOrdenUsuario o = OrdenConfirmada();
  // With nothing valid chosen no order is given, yet the picker still closes.
  if (o.eVerbo != V_NULO) m_Dueno.DaOrden(o);
  Cierra();
  m_Dueno.FinSelector();
}
