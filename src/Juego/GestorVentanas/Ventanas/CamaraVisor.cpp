// The camera controller of a world viewer: limits of the view, scroll, centring, zoom and turns.
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/LimitesVista.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/GrabaCarga.h"

namespace {
// The entries must stay in descending order and kNumNiveles must match their count: the two
// neighbour searches rely on the order to return the nearest level.
constexpr float kNiveles[] = {4.0f, 2.8f, 2.0f, 1.4f, 1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};
constexpr int32_t kNumNiveles = 10;

// The lower bound also keeps zoom above zero, which matters because visible sizes are computed by
// dividing by it.
float LimitaZoom(float z) { return std::clamp(z, CamaraVisor::ZOOM_MIN, CamaraVisor::ZOOM_MAX); }

// The line of a demo trace, when one is kept.
template <class... A>
void TrazaGiro(const char* szFormato, A... args) {
  // Both hooks must be set and the first must answer true before any text is formatted, so a turn
  // costs little when no trace is kept. A line longer than 255 characters is cut.
  const TServiciosVisores& s = g_ServiciosVisores;
  if (!s.fnTrazaRolling || !s.fnEscribeTrazaRolling || !s.fnTrazaRolling()) return;
  char linea[256];
  std::snprintf(linea, sizeof(linea), szFormato, args...);
  s.fnEscribeTrazaRolling(linea);
}
}  // namespace

int32_t NumNivelesZoom() { return kNumNiveles; }
float GetNivelZoom(int32_t i) { return i >= 0 && i < kNumNiveles ? kNiveles[i] : 0.0f; }
int32_t BuscaNivelZoom(float z) {
  for (int32_t i = 0; i < kNumNiveles; ++i)
    if (kNiveles[i] == z) return i;
  return -1;
}
// Counts levels from 1.0, which becomes 0: level 0 (4.0) gives -4 and level 9 (0.17) gives 5.
int32_t NivelRelativo(int32_t i) { return i >= kNumNiveles ? -1 : i - 4; }
int32_t BuscaNivelRelativo(float z) {
  const int32_t i = BuscaNivelZoom(z);
  return i < 0 ? -1 : i - 4;
}
// Scanning from the largest zoom down makes the first hit the closest smaller one: z = 1.0 gives
// level 5 (0.7).
int32_t NivelZoomInferior(float z) {
  for (int32_t i = 0; i < kNumNiveles; ++i)
    if (kNiveles[i] < z) return i;
  return -1;
}
// Scanning from the smallest zoom up makes the first hit the closest larger one: z = 1.0 gives
// level 3 (1.4).
int32_t NivelZoomSuperior(float z) {
  if (z >= 4.0f) return -1;
  for (int32_t i = kNumNiveles - 1; i >= 0; --i)
    if (kNiveles[i] > z) return i;
  return -1;
}

// Reset also clears the viewer pointer, so it has to come before the assignment.
int32_t CamaraVisor::Init(VentanaVisorMundo* pVisor) {
  Reset();
  m_pVisor = pVisor;
  m_bIniciada = 1;
  return 0;
}

int32_t CamaraVisor::Reset() {
  *this = CamaraVisor{};
  m_fZoom = 1.0f;
  // RecalculaLimites takes one off this counter at each call, and a 3D Gira recomputes the limits
  // while it is above zero.
  m_nCuentaRecalculo = 2;
  return 0;
}

bool CamaraVisor::LimitesActivos() const { return m_pVisor && m_pVisor->m_bLimites && !m_pVisor->m_bCamaraLibre; }

// True for a 3D view whose limits are switched on but for which no limit has been found.
bool CamaraVisor::Es3DLibre() const { return m_pVisor && m_pVisor->Es3D() && LimitesActivos() && m_eLimite == LC_NINGUNO; }

// Starts from "no limit" and keeps that result when the scenario, its loaded background or the
// renderer is absent, so a stale contour pointer never survives a recalculation.
void CamaraVisor::RecalculaLimites() {
  m_eLimite = LC_NINGUNO;
  m_nAnchoLimite = m_nAltoLimite = 0;
  m_rLimite3D = {};
  m_pContorno = nullptr;
  IEscenario* e = m_pVisor ? m_pVisor->GetEscenarioPtr() : nullptr;
  GERenderEscena* r = m_pVisor ? m_pVisor->GetRender() : nullptr;
  if (e && e->m_pFondo && e->m_bFondoCargado && r) {
    // 3D scenarios never take a contour: contours belong to pre-drawn views.
    const CPoligono2D* c = e->m_iTipo == IEscenario::TIPO_2D ? e->BuscaContorno(m_pVisor->m_nCamara) : nullptr;
    if (c) {
      m_eLimite = LC_CONTORNO;
      m_pContorno = c;
    } else if (e->m_iTipo == IEscenario::TIPO_2D) {
      // Only the size is kept, because Limita2D measures the picture from origin 0.
      const TRect l = r->GetRectLimite();
      m_eLimite = LC_RECT2D;
      m_nAnchoLimite = l.ancho, m_nAltoLimite = l.alto;
    } else if (e->m_iTipo == IEscenario::TIPO_3D) {
      m_eLimite = LC_RECT3D;
      m_rLimite3D = r->GetRectLimite();
      // A rectangle with both sides zero is treated as not yet computed: the 3D view is refreshed
      // and the rectangle read once more.
      if (m_rLimite3D.ancho == 0 && m_rLimite3D.alto == 0) {
        r->RefrescaVista3D();
        m_rLimite3D = r->GetRectLimite();
      }
    }
  }
  // Counts down even when no limit was found.
  if (m_nCuentaRecalculo > 0) --m_nCuentaRecalculo;
}

void CamaraVisor::SetTamVisor() {
  if (!m_pVisor) return;
  m_nAnchoVisor = m_pVisor->GetRectDibujo().ancho;
  m_nAltoVisor = m_pVisor->GetRectDibujo().alto;
}

// The one place that writes the view, both here and in the renderer. Without a renderer nothing
// changes, so the stored view and the drawn one stay in step.
void CamaraVisor::Aplica(float x, float y, float fZoom) {
  GERenderEscena* r = m_pVisor ? m_pVisor->GetRender() : nullptr;
  if (!r) return;
  m_fX = x, m_fY = y, m_fZoom = fZoom;
  const GVentanasVisor* g = m_pVisor->GetGestorVisor();
  // At zoom 1.0 the renderer gets a whole-number origin, unless a manager turns that off. The
  // members keep the fraction, so small scrolls still add up: an m_fX of 10.7 is drawn from 10,
  // and a further 0.5 draws from 11.
  if (fZoom == 1.0f && (!g || g->m_bOrigenEntero)) {
    // The clamp comes before the cast because converting a float outside the int32_t range is
    // undefined.
    x = float(int32_t(std::clamp(x, -2.0e9f, 2.0e9f)));
    y = float(int32_t(std::clamp(y, -2.0e9f, 2.0e9f)));
  }
  r->m_fOrigenX = x, r->m_fOrigenY = y;
  r->m_fZoom = fZoom;
  // fZoom must not be zero. A renderer 640 wide at zoom 2.0 covers 320 camera units.
  r->m_fInvZoom = 1.0f / fZoom;
  r->m_fAnchoCamara = float(r->m_iAncho) * r->m_fInvZoom;
  r->m_fAltoCamara = float(r->m_iAlto) * r->m_fInvZoom;
}

// Kind 1: a zoom below 1.0 is raised until the picture fills the viewer.
void CamaraVisor::MinimoZoom2D(float& z) const {
  if (z >= 1.0f || m_nAnchoLimite <= 0 || m_nAltoLimite <= 0) return;
  // Taking the larger ratio fills both axes: a viewer of 800 x 600 over a picture of 1000 x 1000
  // raises 0.5 to 0.8.
  z = std::max(z, std::max(float(m_nAnchoVisor) / float(m_nAnchoLimite), float(m_nAltoVisor) / float(m_nAltoLimite)));
}

// The far edge is corrected first and the near edge last, so a view larger than the picture ends
// at 0. With a picture 1000 wide and 800 visible, x = 300 becomes 199.5; with 1000 visible it
// becomes -0.5 and then 0.
void CamaraVisor::Limita2D(float& x, float& y, float z) const {
  const float vx = float(m_nAnchoVisor) / z, vy = float(m_nAltoVisor) / z;
  // A zero side of the picture means no limit on that axis.
  if (m_nAnchoLimite > 0 && x + vx + 0.5f > float(m_nAnchoLimite)) x = float(m_nAnchoLimite) - vx - 0.5f;
  if (m_nAltoLimite > 0 && y + vy + 0.5f > float(m_nAltoLimite)) y = float(m_nAltoLimite) - vy - 0.5f;
  if (m_nAnchoLimite > 0 && x < 0) x = 0;
  if (m_nAltoLimite > 0 && y < 0) y = 0;
}

struct CamaraVisor::TEntrada3D : limites3d::TEntrada {};

namespace {
// Packs the current view and the scenario's pivot for the limites3d functions. The pivot is
// projected with the renderer's camera as it stands, so this must run after any change of camera.
limites3d::TEntrada Entrada3D(const VentanaVisorMundo* v, float x, float y, float z, int32_t w, int32_t h, TRect q) {
  limites3d::TEntrada e;
  e.x = x, e.y = y, e.fZoom = z, e.w = w, e.h = h, e.q = q;
  const IEscenario* s = v->GetEscenarioPtr();
  const GERenderEscena* r = v->GetRender();
  if (s && s->PuedeGirar() && r) {
    e.bPuedeGirar = true;
    e.vPivote = r->m_Camara.MundoAPantalla(s->m_vPosGiro);
  }
  if (s) e.iTipoPivote = s->m_iTipoPivote, e.fRadio = s->m_fRadioPivote;
  return e;
}
}  // namespace

void CamaraVisor::Centra3D(const TPunto2F& p, float& z, float& x, float& y) const {
  // The stored view goes in as the starting state; the wanted point and zoom are passed
  // separately.
  const limites3d::TEntrada e = Entrada3D(m_pVisor, m_fX, m_fY, m_fZoom, m_nAnchoVisor, m_nAltoVisor, m_rLimite3D);
  const TPunto2F o = limites3d::Centra(e, p, z);
  x = o.x, y = o.y;
}

void CamaraVisor::Centra(const TPunto2F& p, float fZoom, bool bSinLimites) {
  if (!m_pVisor) return;
  float z = LimitaZoom(fZoom);
  // The origin is the top left corner, so half the visible size is taken off: p.x = 500 in a
  // viewer 800 wide at zoom 2.0 gives 500 - 200 = 300.
  float x = p.x - float(m_nAnchoVisor) / z / 2, y = p.y - float(m_nAltoVisor) / z / 2;
  const bool libre = bSinLimites || !LimitesActivos() || m_eLimite == LC_NINGUNO;
  if (m_pVisor->Es3D()) {
    if (!(libre || m_pVisor->m_bSecundario)) {
      // A 3D view holding some other kind of limit is left exactly as it was.
      if (m_eLimite != LC_RECT3D) return;
      Centra3D(p, z, x, y);
    }
  } else if (!libre) {
    if (m_eLimite == LC_RECT2D) {
      MinimoZoom2D(z);
      // MinimoZoom2D may have raised z, which shrinks the visible area, so the origin is worked
      // out again before it is limited.
      x = p.x - float(m_nAnchoVisor) / z / 2, y = p.y - float(m_nAltoVisor) / z / 2;
      Limita2D(x, y, z);
    } else if (m_eLimite == LC_CONTORNO && m_pContorno) {
      contorno::Centra(*m_pContorno, p, m_nAnchoVisor, m_nAltoVisor, z, x, y);
    }
  }
  Aplica(x, y, z);
}

// The view a zoom about p would give; false when it leaves the view unchanged (x, y, z as now).
bool CamaraVisor::CalculaZoom(const TPunto2F& p, float& z, float& x, float& y) {
  // The outputs start as the current view so that a caller can apply them even after a false
  // result.
  x = m_fX, y = m_fY;
  const float vx = float(m_nAnchoVisor) / z, vy = float(m_nAltoVisor) / z;
  const bool libre = !LimitesActivos() || m_eLimite == LC_NINGUNO;
  if (m_pVisor->Es3D()) {
    if (libre) {
      x = p.x - vx / 2, y = p.y - vy / 2;
      return true;
    }
    if (m_eLimite != LC_RECT3D) return false;
    const limites3d::TEntrada e = Entrada3D(m_pVisor, m_fX, m_fY, m_fZoom, m_nAnchoVisor, m_nAltoVisor, m_rLimite3D);
    const TPunto2F o = limites3d::Zoom(e, p, z);
    x = o.x, y = o.y;
    return true;
  }
  if (libre) {
    x = p.x - vx / 2, y = p.y - vy / 2;
    return true;
  }
  if (m_eLimite == LC_RECT2D) {
    MinimoZoom2D(z);
    // A zoom raised back to the current one must not recentre on p: at a floor of 0.8, asking for
    // 0.7 again leaves the view still.
    if (z == m_fZoom) return false;
    x = p.x - float(m_nAnchoVisor) / z / 2, y = p.y - float(m_nAltoVisor) / z / 2;
    Limita2D(x, y, z);
    return true;
  }
  if (m_eLimite == LC_CONTORNO && m_pContorno) {
    contorno::Zoom(*m_pContorno, p, m_nAnchoVisor, m_nAltoVisor, z, x, y);
    return true;
  }
  return false;
}

void CamaraVisor::SetZoom(const TPunto2F& p, float fZoom) {
  if (!m_pVisor) return;
  float z = m_pVisor->m_bCamaraLibre ? fZoom : LimitaZoom(fZoom);
  float x, y;
  // z may have been altered before the refusal, so the current zoom is restored to match the
  // unchanged origin.
  if (!CalculaZoom(p, z, x, y)) z = m_fZoom;
  Aplica(x, y, z);
}

// A trial run of SetZoom that applies nothing. In a limited 2D view the zoom is allowed only if it
// comes through the limits unaltered: with a floor of 0.8, a request for 0.7 comes back as 0.8 and
// is refused.
bool CamaraVisor::ZoomPermitido(const TPunto2F& p, float fZoom) {
  if (!m_pVisor || !m_pVisor->GetEscenarioPtr()) return false;
  if (m_pVisor->Es3D() || !LimitesActivos() || m_eLimite == LC_NINGUNO) return true;
  float z = LimitaZoom(fZoom), x, y;
  if (!CalculaZoom(p, z, x, y)) z = m_fZoom;
  return z == fZoom;
}

void CamaraVisor::Desplaza(float delta[2], bool bReglas3D) {
  if (!m_pVisor) return;
  float x = m_fX + delta[0], y = m_fY + delta[1];
  const bool libre = !LimitesActivos() || m_eLimite == LC_NINGUNO;
  if (m_pVisor->Es3D()) {
    // Without bReglas3D a 3D view scrolls by the plain delta, even when it has limits.
    if (!libre && bReglas3D) {
      if (m_eLimite == LC_RECT3D) {
        const limites3d::TEntrada e =
            Entrada3D(m_pVisor, m_fX, m_fY, m_fZoom, m_nAnchoVisor, m_nAltoVisor, m_rLimite3D);
        const TPunto2F o = limites3d::Desplaza(e, {delta[0], delta[1]});
        x = o.x, y = o.y;
      } else {
        x = m_fX, y = m_fY;
      }
    }
  } else if (!libre) {
    if (m_eLimite == LC_RECT2D) {
      Limita2D(x, y, m_fZoom);
    } else if (m_eLimite == LC_CONTORNO && m_pContorno) {
      // The contour code starts from the unmoved origin and applies the delta itself, so the sum
      // made above is discarded.
      x = m_fX, y = m_fY;
      TPunto2F d{delta[0], delta[1]};
      contorno::Desplaza(*m_pContorno, x, y, float(m_nAnchoVisor) / m_fZoom, float(m_nAltoVisor) / m_fZoom, d);
      delta[0] = d.x, delta[1] = d.y;
    }
  }
  Aplica(x, y, m_fZoom);
}

void CamaraVisor::Gira(uint32_t uRotacion, uint32_t uInclinacion, bool bSigueUnidad, const TVector3& vPunto,
                       float fZoom) {
  if (!m_pVisor || !m_pVisor->GetRender()) return;
  float z = LimitaZoom(fZoom);
  GERenderEscena* r = m_pVisor->GetRender();
  const IEscenario* e = m_pVisor->GetEscenarioPtr();
  const bool gira = e && e->PuedeGirar();
  // The pivot is projected before the view changes, because it is compared below with the origin
  // that belonged to the old view.
  const TPunto2F p0 = gira ? r->m_Camara.MundoAPantalla(e->m_vPosGiro) : TPunto2F{0, 0};
  if (m_pVisor->SeleccionaVista(uRotacion, uInclinacion, {r->m_fOffsetX, r->m_fOffsetY}) && g_ServiciosVisores.fnDuerme)
    g_ServiciosVisores.fnDuerme(50);
  // From here on projections use the newly selected view.
  const TPunto2F kc = r->m_Camara.MundoAPantalla(vPunto);
  const float vx = float(m_nAnchoVisor) / z, vy = float(m_nAltoVisor) / z;
  float x = kc.x - vx / 2, y = kc.y - vy / 2;
  const bool libre = !LimitesActivos() || m_eLimite == LC_NINGUNO;
  if (!m_pVisor->Es3D()) {
    if (!libre) {
      if (m_eLimite == LC_RECT2D) {
        MinimoZoom2D(z);
        x = kc.x - float(m_nAnchoVisor) / z / 2, y = kc.y - float(m_nAltoVisor) / z / 2;
        Limita2D(x, y, z);
      } else if (m_eLimite == LC_CONTORNO && m_pContorno) {
        contorno::Centra(*m_pContorno, kc, m_nAnchoVisor, m_nAltoVisor, z, x, y);
      }
    }
    Aplica(x, y, z);
    return;
  }
  if (m_nCuentaRecalculo > 0) RecalculaLimites();
  const TPunto2F p1 = gira ? r->m_Camara.MundoAPantalla(e->m_vPosGiro) : TPunto2F{0, 0};
  if (libre || m_pVisor->m_bSecundario) {
    Aplica(x, y, z);
    m_nCuentaRecalculo = 2;
    return;
  }
  if (m_eLimite != LC_RECT3D) {
    m_nCuentaRecalculo = 2;
    return;
  }
  const float v0x = float(m_nAnchoVisor) / m_fZoom, v0y = float(m_nAltoVisor) / m_fZoom;
  if (m_eTipoGiro == 0) {
    // The kind of turn is chosen once and kept while m_eTipoGiro is not 0. It is 1 when the view
    // was centred on the pivot to within half a unit, otherwise 2 when following a unit and 3 when
    // not.
    if (gira && std::fabs(m_fX - (p0.x - v0x / 2)) <= 0.5f && std::fabs(m_fY - (p0.y - v0y / 2)) <= 0.5f)
      m_eTipoGiro = 1;
    else
      m_eTipoGiro = bSigueUnidad ? 2 : 3;
  }
  float d = 0;
  if (gira) {
    const float dx = e->m_vPosGiro.x - vPunto.x, dy = e->m_vPosGiro.y - vPunto.y, dz = e->m_vPosGiro.z - vPunto.z;
    d = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // The longest step towards the pivot in a turn of kind 3, growing with the world distance: 300
  // gives 3.0 and 500 gives 36.0.
  const float c = d <= 250 ? 1.5f : d <= 350 ? 3.0f : d <= 450 ? 9.0f : 36.0f;
  TrazaGiro("GIRA Tipo Giro %d Pos (%5.2f %5.2f) Zoom %5.2f Limite (%d %d %d %d) Zoom (%5.2f) Center (%5.2f %5.2f) \r\n",
            m_eTipoGiro, double(m_fX), double(m_fY), double(m_fZoom), m_rLimite3D.x, m_rLimite3D.y,
            m_rLimite3D.ancho, m_rLimite3D.alto, double(z), double(p1.x), double(p1.y));
  TPunto2F t = kc;
  const float radio = m_fZoom * (e ? e->m_fRadioPivote : 1.0f);
  if (m_eTipoGiro == 1) {
    t = p1;
  } else if (m_eTipoGiro == 2) {
    const float lx = kc.x - p1.x, ly = kc.y - p1.y, l = std::sqrt(lx * lx + ly * ly);
    // A point outside the circle is pulled back onto it along the line to the pivot: with the
    // pivot at (0, 0) and radio 250, (300, 400) becomes (150, 200).
    if (e && e->m_iTipoPivote == IEscenario::LIMITE_CIRCULAR && l > radio && l > 0)
      t = {p1.x + lx * radio / l, p1.y + ly * radio / l};
  } else {
    const float lx = p1.x - kc.x, ly = p1.y - kc.y, l = std::sqrt(lx * lx + ly * ly);
    // Moves c units towards the pivot, or right onto it when it is nearer than that, which also
    // rules out dividing by zero. From (0, 0) towards (30, 40) with c = 9 the result is (5.4,
    // 7.2).
    t = l < c ? p1 : TPunto2F{kc.x + lx * c / l, kc.y + ly * c / l};
  }
  x = t.x - vx / 2, y = t.y - vy / 2;
  if (m_eTipoGiro == 3) {
    const TRect& q = m_rLimite3D;
    // Keeps a strip of 50 units of the limit rectangle in view: for q.x = 0, a width of 2000 and
    // v0x = 800, x stays between -750 and 1950.
    x = std::max(x, float(q.x) - v0x + 50), y = std::max(y, float(q.y) - v0y + 50);
    x = std::min(x, float(q.x + q.ancho) - 50), y = std::min(y, float(q.y + q.alto) - 50);
  }
  TrazaGiro("GIRA %5.2f %5.2f \r\n", double(x), double(y));
  Aplica(x, y, z);
  m_nCuentaRecalculo = 2;
}

// Applies the values with no clamping, so the caller must pass a usable, nonzero zoom.
void CamaraVisor::SetVista(float x, float y, float fZoom) { Aplica(x, y, fZoom); }

void CamaraVisor::SetPosicion(float x, float y, float fZoom) {
  RecalculaLimites();
  Aplica(x, y, fZoom);
  if (m_pVisor) m_pVisor->m_bRedibujar = 1;
  // Set after RecalculaLimites, which would otherwise have used up one count.
  m_nCuentaRecalculo = 2;
}

// Saving and loading share one field order, which defines the stored layout. Loading resets first,
// so fields that are not read keep their defaults.
int32_t CamaraVisor::grabacarga(bool bGraba, CStreamGrabacarga* pStream, VentanaVisorMundo* pVisor) {
  if (!bGraba) Reset();
  uint8_t bIniciada = m_bIniciada;
  int32_t fallo = GrabaCargaCampo(pStream, bGraba, &bIniciada, 1);
  // A controller that was not started stores only its flag.
  if (bIniciada && !fallo) {
    fallo |= GrabaCargaCampo(pStream, bGraba, &m_fX, 4);
    fallo |= GrabaCargaCampo(pStream, bGraba, &m_fY, 4);
    fallo |= GrabaCargaCampo(pStream, bGraba, &m_fZoom, 4);
    fallo |= GrabaCargaCampo(pStream, bGraba, &m_nAnchoVisor, 4);
    fallo |= GrabaCargaCampo(pStream, bGraba, &m_nAltoVisor, 4);
  }
  // Neither the viewer pointer nor the limits are stored: the caller supplies the first, and the
  // limit kind stays LC_NINGUNO until RecalculaLimites runs.
  if (!bGraba) {
    m_bIniciada = bIniciada ? 1 : 0;
    m_pVisor = pVisor;
    // Only a finite zoom within the controller's range can be a saved view.
    if (!fallo && bIniciada && !(m_fZoom >= ZOOM_MIN && m_fZoom <= 1.0e3f)) {
      // The range test is negated so that a NaN, which fails every comparison, is rejected too.
      // The upper bound lies above ZOOM_MAX because SetZoom does not clamp a free camera.
      GLOG("ERR: CamaraVisor: zoom %f fuera de rango\n", double(m_fZoom));
      fallo = 1;
    }
    if (!fallo && bIniciada && !(CoordenadaValida(m_fX) && CoordenadaValida(m_fY))) {
      GLOG("ERR: CamaraVisor: origen (%f, %f) fuera de rango\n", double(m_fX), double(m_fY));
      fallo = 1;
    }
  }
  return fallo ? 1 : 0;
}
