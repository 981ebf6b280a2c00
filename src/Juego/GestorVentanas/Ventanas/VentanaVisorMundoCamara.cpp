// The camera moves of a world viewer: the frame, scrolling with inertia, stepped zooms, turns,
// camera views, travels and followings, centring and the short view form.
#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/CViajeCamara.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

namespace {
// Camera angles are unsigned 32-bit values in which a full turn is 2^32, so they wrap by
// themselves. One degree is 2^32 / 360, cut down to a whole number.
constexpr uint32_t kUnGrado = 11930464u;
constexpr double kGradosPorUnidadCamara = 360.0 / 4294967296.0;
constexpr float kAceleracionViaje = 4.0f, kVelMaxViaje = 40.0f;
// Stepped zooms per speed class (normal, slow, fast): factor per frame and steps per level.
constexpr float kFactorEscalon[3] = {1.0522f, 1.0258f, 1.1266f};
// Repeated for its steps, each factor gives a zoom ratio of about 1.36 (6 normal steps), 1.39 (13
// slow) and 1.27 (2 fast).
constexpr int32_t kPasosEscalon[3] = {6, 13, 2};
// Between these two zooms the stepped zooms move from level to level. Beyond them a zoom is one
// free multiplication or division.
constexpr float kZoomMaxNiveles = 4.0f, kZoomMinNiveles = 0.17f;
float GradosCamara(uint32_t u) { return float(double(u) * kGradosPorUnidadCamara); }
void RefrescoFondosCamara() {
  if (g_ServiciosMundoVisores.fnRefrescoFondos) g_ServiciosMundoVisores.fnRefrescoFondos();
}
// An unset hook counts as no rolling being played.
bool RollingCamara() { return g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling(); }
// Keeps a class given by a caller inside the two arrays above, which have three entries.
int32_t Clase(int32_t i) { return std::clamp(i, 0, 2); }
}  // namespace

// Must be paired with FinFrame: a turn made between FinFrame and the next InicioFrame sets
// m_bCambioFueraRun, which is cleared again here.
void VentanaVisorMundo::InicioFrame() {
  m_bGiradoEsteFrame = 0;
  if (m_nFramesRapidos > 0) --m_nFramesRapidos;
  if (m_bRedibujar) RefrescoFondosCamara();
  m_bEnFrame = 1;
  m_bCambioFueraRun = 0;
}

void VentanaVisorMundo::FinFrame() { m_bEnFrame = 0; }

// The hand scroll goes first because it can delay or cancel the travel that runs after it. Zooms
// come later, and the pick is refreshed last, when the camera has its position for this frame.
void VentanaVisorMundo::Run() {
  if (!m_pRender || !m_pCamaraVisor) return;
  // A following interrupted by a change of scenario resumes.
  if (IBicho* b = m_refBichoPendiente.Get()) {
    // The reference is released before the new following is built, so the resumption happens once
    // and not in each frame.
    m_refBichoPendiente.Suelta();
    m_pViaje.reset();
    auto v = std::make_unique<ViajeCamara>();
    v->InitBicho(this, b, kAceleracionViaje, kVelMaxViaje);
    m_pViaje = std::move(v);
    m_bSeguimientoFijo = m_bPendienteFijo;
    if (m_bSeguimientoFijo) ColocaBotones();
    m_bSigueBicho = 1;
  }
  // AplicaScroll uses m_pCamaraVisor without a test and relies on the check at the top of Run.
  const bool movido = AplicaScroll();
  if (!movido && !m_pViaje && g_ServiciosMundoVisores.fnPermiteControlCamara &&
      !g_ServiciosMundoVisores.fnPermiteControlCamara() && g_ServiciosVisores.fnJVKeyActiva &&
      g_ServiciosVisores.fnJVKeyActiva(JVK_SCROLLYZOOM_RAPIDO))
    m_nFramesRapidos = 5;
  if (m_pGiro && m_pGiro->Run()) m_pGiro.reset();
  if (m_pViaje) {
    // In a scenario with camera zones the automatic camera alone moves a following, and the
    // travel's own Run is not called. Without zones the travel runs first and the automatic camera
    // then corrects the result.
    const bool zonas = m_pEscenario && m_pEscenario->m_iNumZonasCamara > 0;
    if (zonas && m_pViaje->EsSeguimiento()) {
      CamaraAutomatica();
    } else {
      // The raw pointer is kept only to be compared with m_pViaje after Run; it must not be
      // dereferenced once Run has returned.
      ViajeCamara* v = m_pViaje.get();
      const bool fin = v->Run();
      // Run may have changed the scenario, which deleted the travel.
      if (m_pViaje.get() == v && fin) {
        m_pViaje.reset();
        m_bSeguimientoFijo = 0;
        ColocaBotones();
        OlvidaCentro();
        m_bSigueBicho = 0;
      }
      if (m_pViaje && m_pViaje->EsSeguimiento()) CamaraAutomatica();
    }
  }
  FinZooms();
  // Waits until no stepped zoom is left, since the steps pass through zooms between levels and
  // snapping would fight with them.
  if (!m_pAlejaZoom && !m_pAcercaZoom && Es2D() && m_bLimites && !m_bCamaraLibre) AjustaZoomANivel();
  RefrescaPick();
}

// The stepped zooms that ended are deleted; one that reached a level without pictures goes on.
void VentanaVisorMundo::FinZooms() {
  // Only a view with limits is tied to levels that have pictures; a free camera may stop at any
  // zoom.
  const bool limites = m_bLimites && !m_bCamaraLibre;
  auto sinImagenes = [&](float z) {
    const int32_t rel = BuscaNivelRelativo(z);
    // A negative relative level is not counted as lacking pictures, so the zoom ends there.
    return rel >= 0 && !m_pRender->TieneNivel(uint32_t(rel));
  };
  if (m_pAlejaZoom && m_pAlejaZoom->Run()) {
    const float z = m_pAlejaZoom->GetZoomFinal();
    const int32_t clase = m_pAlejaZoom->GetVelocidad();
    // The final zoom and class are read before this reset, and the reset must come before ZoomOut,
    // which returns at once while either stepped zoom exists.
    m_pAlejaZoom.reset();
    if (limites && sinImagenes(z)) ZoomOut(clase);
  }
  if (m_pAcercaZoom && m_pAcercaZoom->Run()) {
    const float z = m_pAcercaZoom->GetZoomFinal();
    const int32_t clase = m_pAcercaZoom->GetVelocidad();
    m_pAcercaZoom.reset();
    if (limites && sinImagenes(z)) ZoomIn(clase);
  }
}

// A 2D zoom between levels goes to the next level out.
void VentanaVisorMundo::AjustaZoomANivel() {
  const float z = m_pCamaraVisor->GetZoom();
  if (BuscaNivelZoom(z) >= 0) return;
  // Off the levels, a zoom of 5 comes back to 4 and one of 0.1 goes up to 0.17; in between, the
  // lower level is taken.
  const float t = z > kZoomMaxNiveles   ? kZoomMaxNiveles
                  : z < kZoomMinNiveles ? kZoomMinNiveles
                                        : GetNivelZoom(NivelZoomInferior(z));
  SetZoom(t);
}

// Adds an impulse that AplicaScroll consumes in the next Run. Calls before that Run add up, and
// all are ignored while an inertial turn is going on.
void VentanaVisorMundo::Scroll(float dx, float dy) {
  if (m_pGiro) return;
  const float z = m_pCamaraVisor ? m_pCamaraVisor->GetZoom() : 1.0f;
  // Both axes share one step size: that of dx when it is not zero, otherwise that of dy. Of dy in
  // a diagonal scroll only the sign counts.
  const float paso = dx != 0 ? std::fabs(dx) : std::fabs(dy);
  // Below zoom 1 the step is divided by the zoom, so the picture moves equally fast on screen.
  // With dx = 10 at zoom 0.5, c is 10 / 0.5 * 1.5 = 30 and the impulse is 2, so fifteen such
  // impulses reach full speed.
  const float c = (z >= 1.0f ? paso : paso / z) * 1.5f;
  m_fVelMaxScroll = c;
  if (dx < 0) m_fImpulsoX -= c / 15.0f;
  if (dx > 0) m_fImpulsoX += c / 15.0f;
  if (dy < 0) m_fImpulsoY -= c / 15.0f;
  if (dy > 0) m_fImpulsoY += c / 15.0f;
  MarcaCambiada();
  OlvidaCentro();
}

// Turns impulses into velocity and moves the camera. Returns true when there was velocity, even if
// the camera was stopped by its limits.
bool VentanaVisorMundo::AplicaScroll() {
  if (std::fabs(m_fImpulsoX) < 0.1f) m_fImpulsoX = 0;
  if (std::fabs(m_fImpulsoY) < 0.1f) m_fImpulsoY = 0;
  auto eje = [&](float& vel, float imp) {
    if (imp != 0) {
      vel = std::clamp(vel + imp, -m_fVelMaxScroll, m_fVelMaxScroll);
    } else if (m_bFrenaScroll) {
      // Without an impulse the velocity halves each frame until it falls under 0.1: from 30 it
      // goes 15, 7.5, 3.75 and so on, and the ninth halving stops it.
      vel /= 2;
      if (vel > -0.1f && vel < 0.1f) vel = 0;
    }
  };
  eje(m_fVelScrollX, m_fImpulsoX);
  eje(m_fVelScrollY, m_fImpulsoY);
  bool movido = false;
  if (m_fVelScrollX != 0 || m_fVelScrollY != 0) {
    float d[2] = {m_fVelScrollX, m_fVelScrollY};
    const float x0 = m_pCamaraVisor->GetX(), y0 = m_pCamaraVisor->GetY();
    // Desplaza can rewrite d, which is why the velocities are copied first and compared
    // afterwards.
    m_pCamaraVisor->Desplaza(d, true);
    const bool cambiado = d[0] != m_fVelScrollX || d[1] != m_fVelScrollY;
    // When both components were left nonzero but altered, braking is switched off, and the
    // velocity then lasts without impulses until a later move turns braking on again.
    m_bFrenaScroll = !(cambiado && d[0] != 0 && d[1] != 0);
    // An axis on which the camera did not advance loses its velocity, so it does not keep pushing
    // against an edge.
    if (m_pCamaraVisor->GetX() == x0) m_fVelScrollX = 0;
    if (m_pCamaraVisor->GetY() == y0) m_fVelScrollY = 0;
    if (m_pViaje) m_pViaje->Espera();
    movido = true;
  }
  m_fImpulsoX = m_fImpulsoY = 0;
  // Scrolling by hand cancels a travel but only delays a following.
  if (movido && m_pViaje && !m_pViaje->EsSeguimiento()) Desengancha();
  return movido;
}

// delta is both input and output: a component is set to zero if the camera did not move on that
// axis, so the caller learns which directions are blocked.
bool VentanaVisorMundo::DesplazaVista(float delta[2], bool bReglas3D) {
  if (!m_pCamaraVisor) return false;
  const float x0 = m_pCamaraVisor->GetX(), y0 = m_pCamaraVisor->GetY();
  m_pCamaraVisor->Desplaza(delta, bReglas3D);
  const bool mx = m_pCamaraVisor->GetX() != x0, my = m_pCamaraVisor->GetY() != y0;
  if (!mx) delta[0] = 0;
  if (!my) delta[1] = 0;
  if (mx || my) MarcaCambiada();
  return mx || my;
}

// Only a 2D view has to wait for its background; a 3D view is ready as soon as there is a
// renderer.
bool VentanaVisorMundo::ZoomListo() const {
  if (!m_pRender) return false;
  return !Es2D() || m_pRender->FondoListo();
}

// Zooms about the present centre of the view. The zoom is read back from the camera to see whether
// it really changed, and only then are five fast frames requested.
void VentanaVisorMundo::SetZoom(float fZoom) {
  if (!m_pCamaraVisor || !m_pRender) return;
  const float antes = m_pCamaraVisor->GetZoom();
  m_pCamaraVisor->SetZoom(GetCentroCamara(), fZoom);
  OlvidaCentro();
  if (m_pCamaraVisor->GetZoom() != antes) m_nFramesRapidos = 5;
}

// Starts a stepped zoom to the next level in, which FinZooms advances in each Run. A call during
// another stepped zoom is dropped, not queued.
void VentanaVisorMundo::ZoomIn(int32_t iClase) {
  if (!m_pCamaraVisor || !m_pRender || m_pAcercaZoom || m_pAlejaZoom) return;
  const int32_t clase = Clase(iClase);
  const float factor = kFactorEscalon[clase];
  const float z = m_pCamaraVisor->GetZoom();
  if (z >= kZoomMaxNiveles) {
    SetZoom(z * factor);
    return;
  }
  if (z < kZoomMinNiveles) {
    // From below the range the zoom stops at 0.17 instead of jumping over it, so the next call
    // already works with levels.
    SetZoom(std::min(z * factor, kZoomMinNiveles));
    return;
  }
  const int32_t f = NivelZoomSuperior(z);
  if (f < 0) return;
  const float final = GetNivelZoom(f);
  // Level indices grow as the zoom gets smaller, so f + 1 is the level just outside f. If those
  // levels were 1 and 1.36, a zoom of 1.1 in the normal class would start from 1 * 1.0522 * 1.0522
  // = 1.107 with 4 steps left.
  float inicio = GetNivelZoom(f + 1);
  int32_t n = kPasosEscalon[clase];
  // The steps start at the current zoom's place between the two levels.
  while (z > inicio && n > 0) inicio *= factor, --n;
  // With no steps left, the zoom starts directly at its final value.
  if (n == 0) inicio = final;
  auto a = std::make_unique<AcercaZoom>();
  a->Init(this, inicio, final, factor, n, clase);
  m_pAcercaZoom = std::move(a);
}

void VentanaVisorMundo::ZoomOut(int32_t iClase) {
  if (!m_pCamaraVisor || !m_pRender || m_pAcercaZoom || m_pAlejaZoom) return;
  const int32_t clase = Clase(iClase);
  const float factor = kFactorEscalon[clase];
  const float z = m_pCamaraVisor->GetZoom();
  // Exactly 4 goes on to the levels here, while ZoomIn treats 4 as already outside them. Above it
  // the division stops at 4: 4.1 / 1.0522 is about 3.9, which becomes 4.
  if (z > kZoomMaxNiveles) {
    SetZoom(std::max(z / factor, kZoomMaxNiveles));
    return;
  }
  const int32_t e = NivelZoomInferior(z);
  // Level 0 is refused as well, because the steps below need the level e - 1 to start from.
  if (e <= 0) return;
  // The farthest zoom the view can reach: the first level from e on with pictures that the
  // limits allow at the centre.
  float a = 1.0f;
  const TPunto2F centro = GetCentroCamara();
  for (int32_t i = e; i < NumNivelesZoom(); ++i) {
    const int32_t rel = NivelRelativo(i);
    // Levels without pictures are skipped, and only the first remaining one is tested against the
    // limits. If it is not allowed, or none remains, a stays at 1.
    if (rel >= 0 && !m_pRender->TieneNivel(uint32_t(rel))) continue;
    if (m_pCamaraVisor->ZoomPermitido(centro, GetNivelZoom(i))) a = GetNivelZoom(i);
    break;
  }
  // Nothing starts unless the level being left is closer than the farthest zoom that can be
  // reached.
  if (!(GetNivelZoom(e - 1) > a)) return;
  float inicio = GetNivelZoom(e - 1);
  // The goal is the adjacent level even if it has no pictures; FinZooms then calls ZoomOut again
  // with the same class until a level with pictures is reached.
  const float final = GetNivelZoom(e);
  int32_t n = kPasosEscalon[clase];
  while (z < inicio && n > 0) inicio /= factor, --n;
  if (n == 0) inicio = final;
  auto al = std::make_unique<AlejaZoom>();
  al->Init(this, inicio, final, factor, n, clase);
  m_pAlejaZoom = std::move(al);
}

// Goes back to the scenario's base zoom. In 3D or with a free camera the tilt is reset too, while
// the rotation is kept.
void VentanaVisorMundo::ZoomNormal() {
  SetZoom(m_pEscenario ? m_pEscenario->m_fZoomBase : 1.0f);
  if (m_pRender && (Es3D() || m_bCamaraLibre)) {
    const auto& c = m_pEscenario->m_aCamaras;
    Gira(m_pRender->m_iRotacion, det::angle_from_degrees(c.empty() ? 40.0 : c[0].fInclinacion));
    RefrescoFondosCamara();
  }
  MarcaCambiada();
  m_bEsperaFondo = 1;
}

// Turns the view about a pivot in the world at the same zoom. The other turning methods here end
// in this one.
void VentanaVisorMundo::Gira(uint32_t uRotacion, uint32_t uInclinacion) {
  if (!m_pRender || !m_pCamaraVisor) return;
  m_bGirando = 1;
  bool enSector = m_bCentroEnSector != 0;
  // A pivot found inside a sector is reused, so a series of turns goes round one fixed point
  // instead of drifting. It is calculated again after OlvidaCentro or when no sector was found.
  if (m_vCentro.x == FLT_MAX || !m_bCentroEnSector) {
    CalculaCentro(m_vCentro, &enSector);
    m_bCentroEnSector = enSector ? 1 : 0;
  }
  m_pCamaraVisor->Gira(uRotacion, uInclinacion, m_bSigueBicho != 0, m_vCentro, m_pCamaraVisor->GetZoom());
  RefrescoFondosCamara();
  MarcaCambiada();
  m_bGiradoEsteFrame = 1;
  m_bGirando = 0;
}

void VentanaVisorMundo::GiraIzquierda(uint32_t uPaso) {
  m_pGiro.reset();
  // Unsigned subtraction wraps below zero: one degree less than 0 gives 4283036832, about 359
  // degrees.
  if (m_pRender) Gira(m_pRender->m_iRotacion - uPaso, m_pRender->m_iInclinacion);
}

void VentanaVisorMundo::GiraDerecha(uint32_t uPaso) {
  if (!m_pRender || uPaso == 0) return;
  m_pGiro.reset();
  Gira(m_pRender->m_iRotacion + uPaso, m_pRender->m_iInclinacion);
  if (!m_bEnFrame) m_bCambioFueraRun = 1;
}

namespace {
// Between 0 excluded and 90 degrees included.
bool InclinacionValida2D(uint32_t u) {
  const double r = det::radians_from_angle(u);
  return det::sin(r) > 0 && det::cos(r) >= 0;
}
}  // namespace

// In 2D a step that would pass 90 degrees is refused and the tilt stays as it was. A 3D view is
// not limited here.
void VentanaVisorMundo::InclinaArriba() {
  if (!m_pRender) return;
  const uint32_t u = m_pRender->m_iInclinacion + kUnGrado;
  if (Es3D() || InclinacionValida2D(u)) Gira(m_pRender->m_iRotacion, u);
}

void VentanaVisorMundo::InclinaAbajo() {
  if (!m_pRender) return;
  // From half a degree this wraps to about 359.5 degrees, whose sine is negative, so the 2D check
  // refuses it.
  const uint32_t u = m_pRender->m_iInclinacion - kUnGrado;
  if (Es3D() || InclinacionValida2D(u)) Gira(m_pRender->m_iRotacion, u);
}

void VentanaVisorMundo::SetAngulos(uint32_t uRotacion, uint32_t uInclinacion) { Gira(uRotacion, uInclinacion); }

// Returns true if a pre-drawn 2D view was chosen. Otherwise the angles go directly to the renderer
// and m_nCamara keeps its value.
bool VentanaVisorMundo::SeleccionaVista(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset) {
  if (!m_pRender) return false;
  GEFondo3D* f = m_pEscenario ? m_pEscenario->m_pFondo : nullptr;
  bool elegida = false;
  if (Es2D() && f) {
    // Angles are compared in whole degrees, cut and not rounded: 45.2 and 45.9 match, 44.9 and
    // 45.1 do not. The first matching view wins.
    const int32_t r = int32_t(GradosCamara(uRotacion)), i = int32_t(GradosCamara(uInclinacion));
    for (uint32_t k = 0; k < f->m_uNumVistas && !elegida; ++k) {
      GEVistaFondo* v = f->GetCamara(k);
      if (v && int32_t(GradosCamara(v->m_uRotacion)) == r && int32_t(GradosCamara(v->m_uInclinacion)) == i) {
        m_pRender->SetVista(v);
        m_nCamara = int32_t(k);
        elegida = true;
      }
    }
  }
  if (!elegida) m_pRender->SetCamara(uRotacion, uInclinacion, vOffset);
  RefrescaPick();
  return elegida;
}

void VentanaVisorMundo::SetCamara(int32_t n) {
  if (!m_pRender || !m_pCamaraVisor || !m_pEscenario) return;
  // The world point at the centre is taken while the old view is still set. Projected again with
  // the new view further down, it keeps the same place in the world at the centre of the window.
  TVector3 pivote = m_vCentro;
  if (pivote.x == FLT_MAX || !m_bCentroEnSector) CalculaCentro(pivote, nullptr);
  m_pCamaraVisor->m_eTipoGiro = 0;
  GEFondo3D* f = m_pEscenario->m_pFondo;
  if (Es2D()) {
    GEVistaFondo* v = f && n >= 0 ? f->GetCamara(uint32_t(n)) : nullptr;
    if (v) {
      m_pRender->SetVista(v);
      m_bEsperaFondo = 1;
    }
  } else if (f && n >= 0) {
    if (GEVista3D* v = f->GetVista3D(uint32_t(n))) m_pRender->SetVista3D(v);
  }
  // Stored even when no view was found for n. The camera cycle accepts a negative value as having
  // no current view.
  m_nCamara = n;
  m_pCamaraVisor->m_nCuentaRecalculo = 2;
  // The limits depend on the view, so they are recalculated after it changes and before the camera
  // is centred.
  m_pCamaraVisor->RecalculaLimites();
  m_pCamaraVisor->m_nCuentaRecalculo = 2;
  m_pCamaraVisor->Centra(Proyecta(pivote), m_pCamaraVisor->GetZoom(), false);
  RefrescaPick();
  // A stepped zoom out the new view cannot reach stops, and the zoom goes to a level.
  if (m_pAlejaZoom && Es2D() && m_bLimites && !m_bCamaraLibre &&
      !m_pCamaraVisor->ZoomPermitido(GetCentroCamara(), m_pAlejaZoom->GetZoomFinal())) {
    m_pAlejaZoom.reset();
    if (!m_pAcercaZoom) AjustaZoomANivel();
  }
}

namespace {
// The cycle of camera views: 0 .. C - 2 with a separate last view, else 0 .. C - 1.
int32_t TamCiclo(const GEFondo3D* f) {
  if (!f) return 0;
  // With 8 views of which the last is special the cycle has 7, numbers 0 to 6.
  return int32_t(f->m_uNumVistas) - (f->m_bUltimaVistaEspecial ? 1 : 0);
}
}  // namespace

void VentanaVisorMundo::CamaraSiguiente() {
  const int32_t c = TamCiclo(m_pEscenario ? m_pEscenario->m_pFondo : nullptr);
  if (c <= 0) return;
  // A travel's destination is a point projected with the present view and means nothing in another
  // one, so the travel is dropped. A following goes on.
  SoltaViajeAPunto();
  m_pGiro.reset();
  // From the special last view, from the end of the cycle or from a negative number it goes to
  // view 0.
  SetCamara(m_nCamara + 1 >= c || m_nCamara < 0 ? 0 : m_nCamara + 1);
  MarcaCambiada();
}

void VentanaVisorMundo::CamaraAnterior() {
  const int32_t c = TamCiclo(m_pEscenario ? m_pEscenario->m_pFondo : nullptr);
  if (c <= 0) return;
  SoltaViajeAPunto();
  m_pGiro.reset();
  // With a cycle of 7, view 0 leads to 6, and so does the special view 7.
  SetCamara(m_nCamara <= 0 || m_nCamara > c ? c - 1 : m_nCamara - 1);
  MarcaCambiada();
}

// Reaches the special last view that the cycle leaves out; without one it does nothing.
void VentanaVisorMundo::UltimaCamara() {
  const GEFondo3D* f = m_pEscenario ? m_pEscenario->m_pFondo : nullptr;
  if (!Es2D() || !f || !f->m_bUltimaVistaEspecial) return;
  SoltaViajeAPunto();
  m_pGiro.reset();
  SetCamara(int32_t(f->m_uNumVistas) - 1);
  MarcaCambiada();
}

void VentanaVisorMundo::Centra(const TVector3& p) {
  if (!m_pCamaraVisor || !m_pRender) return;
  m_bEsperaFondo = 1;
  MarcaCambiada();
  OlvidaCentro();
  m_pCamaraVisor->m_eTipoGiro = 0;
  m_pCamaraVisor->Centra(Proyecta(p), m_pCamaraVisor->GetZoom(), false);
}

void VentanaVisorMundo::CentraConZoom(const TVector3& p, float fZoom) {
  if (m_pCamaraVisor && m_pRender) m_pCamaraVisor->Centra(Proyecta(p), fZoom, false);
}

// Takes a point that is already projected, so unlike Centra it does not call Proyecta.
void VentanaVisorMundo::CentraCamaraPunto(const TPunto2F& p) {
  if (!m_pCamaraVisor || !m_pRender) return;
  MarcaCambiada();
  OlvidaCentro();
  m_pCamaraVisor->m_eTipoGiro = 0;
  m_pCamaraVisor->Centra(p, m_pCamaraVisor->GetZoom(), false);
}

// Ends a travel or a following alike. The travel object is destroyed here, so a caller must read
// what it needs from it beforehand.
void VentanaVisorMundo::Desengancha() {
  m_pViaje.reset();
  m_bSeguimientoFijo = 0;
  // The buttons are placed again after m_bSeguimientoFijo changes, as in the other places that
  // change it.
  ColocaBotones();
  OlvidaCentro();
  if (m_pCamaraVisor) m_pCamaraVisor->m_eTipoGiro = 0;
  m_bSigueBicho = 0;
}

void VentanaVisorMundo::SoltaViajeAPunto() {
  if (m_pViaje && !m_pViaje->EsSeguimiento()) Desengancha();
}

void VentanaVisorMundo::ParaCamara() {
  if (!m_pCamaraVisor) return;
  m_pGiro.reset();
  Desengancha();
  m_pAlejaZoom.reset();
  m_pAcercaZoom.reset();
  // The fast frames are kept while a rolling is played over a scenario.
  if (!(RollingCamara() && m_pEscenario)) m_nFramesRapidos = 0;
}

// Replaces any turn in progress. Run advances it and deletes it when it ends; until then Scroll is
// ignored.
void VentanaVisorMundo::IniciaGiro(float fAceleracion, float fVelMax) {
  auto g = std::make_unique<GiroCamara>();
  g->Init(this, fAceleracion, fVelMax);
  m_pGiro = std::move(g);
}

void VentanaVisorMundo::ViajaAPunto(const TPunto2F& p, float fAceleracion, float fVelMax) {
  if (m_pViaje && !m_pViaje->EsSeguimiento()) {
    // A travel already under way only changes its destination and keeps its own acceleration and
    // top speed; the ones passed in are not used.
    m_pViaje->SetDestino(p.x, p.y);
    return;
  }
  Desengancha();
  auto v = std::make_unique<ViajeCamara>();
  v->Init(this, p.x, p.y, fAceleracion, fVelMax);
  m_pViaje = std::move(v);
}

void VentanaVisorMundo::ViajaAPuntoMundo(const TVector3& p, float fAceleracion, float fVelMax) {
  if (m_pRender) ViajaAPunto(Proyecta(p), fAceleracion, fVelMax);
}

void VentanaVisorMundo::NuevoSeguimiento(IBicho* pBicho, bool bFijo, float fAceleracion, float fVelMax) {
  // Desengancha clears the following flags, so it has to come before they are set below.
  Desengancha();
  auto v = std::make_unique<ViajeCamara>();
  v->InitBicho(this, pBicho, fAceleracion, fVelMax);
  m_pViaje = std::move(v);
  if (bFijo) {
    m_bSeguimientoFijo = 1;
    ColocaBotones();
  }
  m_bSigueBicho = 1;
}

void VentanaVisorMundo::SigueBicho(IBicho* pBicho, bool bFijo, float fAceleracion, float fVelMax) {
  if (pBicho) NuevoSeguimiento(pBicho, bFijo, fAceleracion, fVelMax);
}

void VentanaVisorMundo::ViajaAVista(const TVector3& vAnterior, const TVector3& vPos, int32_t iEscenario,
                                    float fRotacion, float fInclinacion, float fZoom) {
  if (!m_pRender || !m_pCamaraVisor) return;
  // The pre-drawn view of the target scenario that has the rotation.
  int32_t k = -1;
  const IEscenario* e = g_ServiciosMundoVisores.fnGetEscenario ? g_ServiciosMundoVisores.fnGetEscenario(iEscenario) : nullptr;
  if (m_pEscenario && e && e->m_pFondo) {
    for (uint32_t i = 0; i < e->m_pFondo->m_uNumVistas && k < 0; ++i)
      if (GEVistaFondo* v = e->m_pFondo->GetCamara(i); v && int32_t(GradosCamara(v->m_uRotacion)) == int32_t(fRotacion))
        k = int32_t(i);
  }
  const TPunto2F q = Proyecta(vAnterior);
  const float z = m_pCamaraVisor->GetZoom();
  // Window position at which vAnterior is seen now: the distance from the view's origin times the
  // zoom. With q.x = 500, origin 300 and zoom 0.5 it is pixel 100.
  const int32_t pixel[2] = {det::to_int32((q.x - m_pCamaraVisor->GetX()) * z), det::to_int32((q.y - m_pCamaraVisor->GetY()) * z)};
  // Read before SetVista, because a change of scenario deletes the travel. The following started
  // afterwards is fixed, whatever the earlier one was.
  IBicho* seguido = m_pViaje ? m_pViaje->GetBicho() : nullptr;
  const float pos[3] = {vPos.x, vPos.y, vPos.z};
  SetVista(iEscenario, pos, k, fInclinacion, fRotacion, fZoom, pixel, true);
  if (seguido) NuevoSeguimiento(seguido, true, kAceleracionViaje, kVelMaxViaje);
}

void VentanaVisorMundo::OlvidaCentro() {
  // FLT_MAX marks the centre as unknown; Gira, SetCamara and GetPivote test for it before they
  // trust m_vCentro.
  m_vCentro = {FLT_MAX, FLT_MAX, FLT_MAX};
  m_bCentroEnSector = 0;
  m_bCentroPendiente = 0;
}

// Gives the world point under the centre of the view. The early exits leave the result at zero and
// *pEnSector false.
void VentanaVisorMundo::GetPosCentro(TVector3& salida, bool bAltura, bool* pEnSector) {
  if (pEnSector) *pEnSector = false;
  salida = {0, 0, 0};
  if (!m_pRender) return;
  const TPunto2F c = GetCentroCamara();
  // A horizontal camera sees no floor.
  if (CamaraHorizontal(m_pRender->m_Camara)) return;
  const TServiciosMundoVisores& s = g_ServiciosMundoVisores;
  TVector3 p{0, 0, 0};
  CSector* sector = nullptr;
  if (s.fnPickSector && s.fnPickSector(m_nEscenario, m_pRender->m_Camara, c, p, &sector)) {
    salida = bAltura ? p : TVector3{p.x, p.y, 0};
    if (pEnSector) *pEnSector = true;
    return;
  }
  // With no sector under the centre *pEnSector stays false, so Gira does not reuse this point and
  // calculates the centre again the next time.
  salida = m_pRender->m_Camara.PantallaAMundo(c, 0);
}

void VentanaVisorMundo::CalculaCentro(TVector3& salida, bool* pEnSector) {
  GetPosCentro(salida, true, pEnSector);
  m_bCentroPendiente = 0;
  if (!m_pViaje || !m_pViaje->GetBicho() || !m_pRender || !m_pCamaraVisor) return;
  // Following a unit: its focus point once it stands at the centre of the view.
  const TVector3 f = m_pViaje->GetPuntoFoco();
  const TPunto2F pf = Proyecta(f), pc = Proyecta(salida);
  // One unit of difference on each projected axis is accepted: offsets of 0.8 and 1 use the focus
  // point, while 1.2 on either axis leaves the centre pending. A free 3D camera takes the focus at
  // once.
  if (m_pCamaraVisor->Es3DLibre() || (std::fabs(pf.x - pc.x) <= 1.0f && std::fabs(pf.y - pc.y) <= 1.0f)) {
    salida = f;
    if (pEnSector) *pEnSector = true;
  } else {
    m_bCentroPendiente = 1;
  }
}

void VentanaVisorMundo::CamaraAutomatica() {
  if (!m_pViaje || !m_pViaje->EsSeguimiento() || !m_pInterpCamara || !m_pRender || !m_pCamaraVisor) return;
  const IBicho* b = m_pViaje->GetBicho();
  if (!b) {
    // The followed unit is gone: the following ends.
    Desengancha();
    return;
  }
  const float rot = float(det::degrees_from_angle(m_pRender->m_iRotacion));
  const float incl = float(det::degrees_from_angle(m_pRender->m_iInclinacion));
  // The interpolator receives the unit's place and the present camera in each call; when it stays
  // inactive the camera is left alone.
  m_pInterpCamara->Inicia(b->m_Pos.vPos, b->m_Pos.pSector, rot, incl, m_pCamaraVisor->GetZoom(), GetCentroCamara(),
                          m_pRender->m_Camara);
  if (!m_pInterpCamara->EstaActivo()) return;
  Gira(det::angle_from_degrees(m_pInterpCamara->GetRotacion()), m_pRender->m_iInclinacion);
  Gira(det::angle_from_degrees(m_pInterpCamara->GetRotacion()), det::angle_from_degrees(m_pInterpCamara->GetInclinacion()));
  SetZoom(m_pInterpCamara->GetZoom());
  // Centring comes last because both the turns and SetZoom can move the view, and the interpolated
  // position must be the one that remains.
  m_pCamaraVisor->Centra(m_pInterpCamara->GetPosicion(), m_pInterpCamara->GetZoom(), false);
}

void VentanaVisorMundo::GetVistaCorta(TVistaCorta& v) const {
  v = TVistaCorta{};
  v.iEscenario = m_nEscenario;
  v.iCamara = m_nCamara;
  if (m_pRender) v.uInclinacion = m_pRender->m_iInclinacion, v.uRotacion = m_pRender->m_iRotacion;
  if (m_pCamaraVisor) v.fZoom = m_pCamaraVisor->GetZoom(), v.fOrigenX = m_pCamaraVisor->GetX(), v.fOrigenY = m_pCamaraVisor->GetY();
}

// The short form holds the origin of the view and not a world point, so SetVista gets a zero
// position just to set scenario, view and angles.
void VentanaVisorMundo::SetVistaCorta(const TVistaCorta& v) {
  const float p[3] = {0, 0, 0};
  SetVista(v.iEscenario, p, v.iCamara, GradosCamara(v.uInclinacion), GradosCamara(v.uRotacion), v.fZoom, nullptr, true);
  // Has to follow the call above, as it replaces the position that came from the zero point with
  // the saved origin and zoom.
  if (m_pCamaraVisor) m_pCamaraVisor->SetVista(v.fOrigenX, v.fOrigenY, v.fZoom);
}

// --- fast scrolling, rotation and the 3D camera list ---------------------------------------------

bool VentanaVisorMundo::ScrollRapido() const {
  const float umbral = 0.75f * m_fVelMaxScroll;
  return std::fabs(m_fVelScrollX) >= umbral || std::fabs(m_fVelScrollY) >= umbral;
}

void VentanaVisorMundo::SetRotacion(uint32_t uRotacion) {
  if (m_pRender) Gira(uRotacion, m_pRender->m_iInclinacion);
}

TVector3 VentanaVisorMundo::GetPivote() {
  // During a following the pivot is calculated in every call, since the unit moves. The result is
  // stored, so a later Gira can reuse it.
  if (m_vCentro.x == FLT_MAX || m_vCentro.y == FLT_MAX || m_vCentro.z == FLT_MAX || !m_bCentroEnSector ||
      m_bSigueBicho) {
    bool enSector = false;
    CalculaCentro(m_vCentro, &enSector);
    m_bCentroEnSector = enSector ? 1 : 0;
  }
  return m_vCentro;
}

namespace {
float Grados360(float g) {
  // fmod keeps the sign of its argument, hence the correction below: -30 becomes 330 and 725
  // becomes 5.
  g = std::fmod(g, 360.0f);
  return g < 0 ? g + 360.0f : g;
}
}  // namespace

// Returns the index of the camera after or before a rotation, or -1 for an empty list.
int32_t EligeCamaraGiro(const std::vector<TCamaraEscenario>& lista, float fRotacion, bool bSiguiente) {
  const int32_t n = int32_t(lista.size());
  if (n == 0) return -1;
  const float r = Grados360(fRotacion);
  int32_t iMenor = 0, iMayor = 0;
  float dMenor = 0, dMayor = 0;
  for (int32_t i = 0; i < n; ++i) {
    // d is how far the rotation lies past each camera, going round upwards. For cameras at 0, 90,
    // 180 and 270 and a rotation of 100 it is 100, 10, 280 and 190: the largest marks the next
    // camera, 180, and the smallest the previous one, 90.
    const float d = Grados360(r - Grados360(lista[size_t(i)].fRotacion));
    // On an exact match the neighbour comes from the order of the list, not from the angles, and
    // wraps at both ends.
    if (d == 0) return bSiguiente ? (i + 1) % n : (i + n - 1) % n;
    if (i == 0 || d < dMenor) iMenor = i, dMenor = d;
    if (i == 0 || d > dMayor) iMayor = i, dMayor = d;
  }
  return bSiguiente ? iMayor : iMenor;
}

void VentanaVisorMundo::CamaraGiro(bool bSiguiente) {
  if (!m_pRender || !m_pEscenario) return;
  const int32_t i =
      EligeCamaraGiro(m_pEscenario->m_aCamaras, float(det::degrees_from_angle(m_pRender->m_iRotacion)), bSiguiente);
  if (i < 0) return;
  const TCamaraEscenario& c = m_pEscenario->m_aCamaras[size_t(i)];
  Gira(det::angle_from_degrees(c.fRotacion), det::angle_from_degrees(c.fInclinacion));
  // Between frames the turn is noted as made outside Run; the mark lasts until the next
  // InicioFrame.
  if (!m_bEnFrame) m_bCambioFueraRun = 1;
}
