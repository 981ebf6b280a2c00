// Camera travels, stepped zooms and turns of a world viewer.
#include "Juego/GestorVentanas/Ventanas/AnimacionesCamara.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

uint32_t AnguloDeGrados(float fGrados) { return det::angle_from_degrees(double(fGrados)); }

float GradosDeDiferencia(int32_t iDiferencia) {
  const int64_t a = iDiferencia == INT32_MIN ? int64_t{INT32_MAX} : (iDiferencia < 0 ? -int64_t{iDiferencia} : iDiferencia);
  // A full turn is 2^32 units, so a difference of 0x40000000 (1073741824) gives 90 degrees.
  return float(double(a) * 360.0 / 4294967296.0);
}

// --- travel ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kFramesEspera = 10;
// Distance to the destination, in camera units, at which Paso stops accelerating and lands on it.
constexpr float kLlegada = 3.0f;
}  // namespace

int32_t ViajeCamara::Init(VentanaVisorMundo* pVisor, float x, float y, float fAceleracion, float fVelMax) {
  m_pVisor = pVisor;
  m_refBicho.Suelta();
  // Without this reset, Run would take the empty reference for a followed unit that has gone and
  // end the travel.
  m_bSeguimiento = 0;
  m_fDestX = x, m_fDestY = y;
  m_nEspera = 0;
  m_fAceleracion = fAceleracion, m_fVelMax = fVelMax, m_fVelocidad = 0;
  m_bIniciada = 1;
  return 0;
}

int32_t ViajeCamara::InitBicho(VentanaVisorMundo* pVisor, IBicho* pBicho, float fAceleracion, float fVelMax) {
  Init(pVisor, 0, 0, fAceleracion, fVelMax);
  if (!pBicho) return 0;
  m_refBicho.Set(pBicho, pBicho->m_ListaRefs);
  // Kept apart from the reference, which becomes empty when the unit goes: the flag then still
  // tells a lost unit from a travel to a point.
  m_bSeguimiento = 1;
  if (const GECamara* c = pVisor ? pVisor->GetProyeccion() : nullptr) {
    GECamara copia = *c;
    const TPunto2F p = copia.MundoAPantalla(pBicho->m_Pos.vPos);
    // A provisional target at the unit's own position; Run replaces it with the projected
    // GetPuntoFoco in the frames in which it moves the view.
    m_fDestX = p.x, m_fDestY = p.y;
  }
  return 0;
}

void ViajeCamara::Espera() {
  m_nEspera = kFramesEspera;
  // The speed is dropped too, so the travel accelerates from rest after the wait.
  m_fVelocidad = 0;
}

TVector3 ViajeCamara::GetPuntoFoco() const {
  const IBicho* b = m_refBicho.Get();
  if (!b) return {0, 0, 0};
  TVector3 p = b->m_Pos.vPos;
  const auto altura = g_ServiciosMundoVisores.fnAlturaVolumen;
  if (altura) p.z += altura(b) / 2;
  return p;
}

bool ViajeCamara::Run() {
  if (!m_pVisor) return true;
  IBicho* b = m_refBicho.Get();
  // A followed unit that no longer exists ends the following.
  if (m_bSeguimiento && !b) return true;
  const bool otroEscenario = b && b->m_iEscenario != m_pVisor->GetEscenario();
  // The count drops before it is tested: after Espera sets 10, nine calls return without moving
  // and the tenth moves. A unit in another scenario cuts the wait short.
  if (m_nEspera > 0) --m_nEspera;
  if (m_nEspera != 0 && !otroEscenario) return false;
  if (!b) return Paso();
  const TVector3 f = GetPuntoFoco();
  if (!otroEscenario) {
    if (const GECamara* c = m_pVisor->GetProyeccion()) {
      const TPunto2F p = c->MundoAPantalla(f);
      m_fDestX = p.x, m_fDestY = p.y;
    }
    // The result is ignored because reaching a followed unit does not end the travel: the unit may
    // move again.
    Paso();
    return false;
  }
  // Showing another scenario deletes this travel (the viewer resumes the following next frame):
  // nothing of it is touched afterwards.
  const float pos[3] = {f.x, f.y, f.z};
  m_pVisor->SetVista(b->m_iEscenario, pos, -1, FLT_MAX, FLT_MAX, 1.0f, nullptr, false);
  return false;
}

// Moves the view one frame towards the destination and returns true when it lands there or the
// view cannot be displaced. The caller must have checked m_pVisor.
bool ViajeCamara::Paso() {
  const TPunto2F c = m_pVisor->GetCentroCamara();
  const float dx = m_fDestX - c.x, dy = m_fDestY - c.y;
  const float l = std::sqrt(dx * dx + dy * dy);
  float nx = m_fDestX, ny = m_fDestY;
  bool llegado = true;
  if (l > kLlegada) {
    m_fVelocidad = std::min(m_fVelocidad + m_fAceleracion, m_fVelMax);
    // A full step is taken only when it does not overshoot. With 100 units left along x and a
    // speed of 8, the view moves 8; with 5 left, it lands on the destination. The division is
    // sound because l is above kLlegada here.
    if (l >= m_fVelocidad) {
      nx = c.x + dx * m_fVelocidad / l, ny = c.y + dy * m_fVelocidad / l;
      llegado = false;
    }
  }
  const bool conBicho = m_refBicho.Get() != nullptr;
  // A following keeps its speed on reaching the unit, so it need not accelerate from zero when the
  // unit moves on.
  if (llegado && !conBicho) m_fVelocidad = 0;
  const IEscenario* e = m_pVisor->GetEscenarioPtr();
  // A travel to a point always asks for these rules; a following asks for them only in a scenario
  // that has camera zones.
  const bool reglas3D = !conBicho || (e && e->m_iNumZonasCamara > 0);
  float delta[2] = {nx - c.x, ny - c.y};
  if (!m_pVisor->DesplazaVista(delta, reglas3D)) {
    // The limits stopped it: as good as arrived.
    if (!conBicho) m_fVelocidad = 0;
    return true;
  }
  return llegado;
}

int32_t ViajeCamara::grabacarga(bool bGraba, CStreamGrabacarga* p, VentanaVisorMundo* pVisor) {
  // Loading starts from a blank travel, so no old unit, target or speed survives when the record
  // is short or says there is none.
  if (!bGraba) *this = ViajeCamara{};
  if (GrabaCargaCampo(p, bGraba, &m_bIniciada, 1)) return 1;
  if (!m_bIniciada) {
    if (!bGraba) m_pVisor = pVisor;
    return 0;
  }
  // An empty token stands for no unit, and such a record loads as a travel to the saved point.
  char token[32] = {};
  if (bGraba) {
    if (IBicho* b = m_refBicho.Get()) CopiaCortada(token, sizeof(token), b->m_szToken);
    if (GrabaCargaString(1, token, 32, p)) return 1;
  } else if (GrabaCargaToken(0, token, p)) {
    m_bIniciada = 0;
    return 1;
  }
  const int32_t r = GrabaCargaCampo(p, bGraba, &m_fDestX, 4) | GrabaCargaCampo(p, bGraba, &m_fDestY, 4) |
                    GrabaCargaCampo(p, bGraba, &m_nEspera, 4) | GrabaCargaCampo(p, bGraba, &m_fAceleracion, 4) |
                    GrabaCargaCampo(p, bGraba, &m_fVelMax, 4) | GrabaCargaCampo(p, bGraba, &m_fVelocidad, 4);
  if (bGraba) return r ? 1 : 0;
  m_pVisor = pVisor;
  if (r) {
    m_bIniciada = 0;
    return 1;
  }
  if (token[0]) {
    IBicho* b = g_ServiciosMundoVisores.fnBuscaBicho ? g_ServiciosMundoVisores.fnBuscaBicho(token) : nullptr;
    // A lookup service that is not set counts as a unit not found. The travel is then marked as
    // not initialised rather than turned into a travel to a point.
    if (!b) {
      GLOG("ERR: GVVI: el viaje de camara sigue a \"%s\", que no existe\n", token);
      m_bIniciada = 0;
      return 1;
    }
    m_refBicho.Set(b, b->m_ListaRefs);
    m_bSeguimiento = 1;
  }
  return 0;
}

// --- stepped zooms -----------------------------------------------------------------------------

int32_t AnimacionZoom::Init(VentanaVisorMundo* pVisor, float fZoomInicio, float fZoomFinal, float fFactor,
                            int32_t nPasos, int32_t nVelocidad) {
  m_pVisor = pVisor;
  // m_fZoom is the running value that the steps multiply or divide. nPasos counts the intermediate
  // steps only; the final zoom is applied separately after them. The progress flags of the derived
  // classes are left alone and are 0 only in a new object.
  m_fZoom = fZoomInicio, m_fZoomFinal = fZoomFinal, m_fFactor = fFactor;
  m_nPasos = nPasos, m_nVelocidad = nVelocidad;
  m_nEspera = 0;
  m_bIniciada = 1;
  return 0;
}

bool AnimacionZoom::EnDemo() {
  const bool graba = g_ServiciosVisores.fnGrabandoRolling && g_ServiciosVisores.fnGrabandoRolling();
  const bool reproduce = g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling();
  return graba || reproduce;
}

bool AnimacionZoom::SiguienteListo() const { return m_pVisor->ZoomListo(); }
void AnimacionZoom::Aplica(float z) const { m_pVisor->SetZoom(z); }
void AnimacionZoom::EsperaFondo(bool b) const { m_pVisor->m_bEsperaFondo = b ? 1 : 0; }

namespace {
constexpr int32_t kFramesFinalDemo = 6;
}  // namespace

// Runs the intermediate steps and then sets the exact final zoom, so rounding in the repeated
// products does not remain. From 1 to 2 with factor 1.25 and 3 steps, it applies 1.25, 1.5625,
// about 1.953 and then 2. Outside a demo, a call does nothing until the viewer reports that the
// zoom is ready.
bool AcercaZoom::Run() {
  if (!m_pVisor) return true;
  if (!EnDemo()) {
    EsperaFondo(true);
    if (!SiguienteListo()) return false;
    if (m_nPasos > 0) {
      m_fZoom *= m_fFactor;
      Aplica(m_fZoom);
      --m_nPasos;
      return false;
    }
    Aplica(m_fZoomFinal);
    m_bFinalPuesto = 1;
    --m_nPasos;
    return true;
  }
  // In a demo the number of calls does not depend on that readiness: 3 steps take 3 calls, the
  // final zoom takes one, and the countdown from 6 takes six more, ten in all.
  if (m_nPasos > 0) {
    EsperaFondo(false);
    m_fZoom *= m_fFactor;
    Aplica(m_fZoom);
    --m_nPasos;
    return false;
  }
  if (!m_bFinalPuesto) {
    EsperaFondo(true);
    Aplica(m_fZoomFinal);
    m_bFinalPuesto = 1;
    m_nEspera = kFramesFinalDemo;
    return false;
  }
  return --m_nEspera <= 0;
}

// Mirrors AcercaZoom with division: from 2 to 1 with factor 1.25 and 3 steps, it applies 1.6,
// 1.28, 1.024 and then 1.
bool AlejaZoom::Run() {
  if (!m_pVisor) return true;
  if (!EnDemo()) {
    EsperaFondo(true);
    if (!SiguienteListo()) return false;
    if (m_nPasos > 0) {
      m_fZoom /= m_fFactor;
      Aplica(m_fZoom);
      --m_nPasos;
      return false;
    }
    Aplica(m_fZoomFinal);
    --m_nPasos;
    return true;
  }
  // In a demo the pause comes after the first step, not after the final zoom. With 3 steps, call 1
  // makes the first, calls 2 to 6 only count down, calls 7 and 8 make the others, and call 9 sets
  // the final zoom and ends.
  if (!m_bEmpezado && m_nPasos > 0) {
    m_bEmpezado = 1;
    EsperaFondo(true);
    m_fZoom /= m_fFactor;
    Aplica(m_fZoom);
    --m_nPasos;
    m_bEsperando = 1;
    m_nEspera = kFramesFinalDemo;
    return false;
  }
  m_bEmpezado = 1;
  if (m_bEsperando) {
    if (--m_nEspera > 0) return false;
    m_bEsperando = 0;
  }
  EsperaFondo(false);
  if (m_nPasos > 0) {
    m_fZoom /= m_fFactor;
    Aplica(m_fZoom);
    --m_nPasos;
    return false;
  }
  Aplica(m_fZoomFinal);
  return true;
}

// --- turn to the nearest allowed view ----------------------------------------------------------

namespace {
const std::vector<TCamaraEscenario>& VistasPermitidas(const IEscenario* e) {
  // Static because a reference to it is returned. It serves a missing scenario or one without
  // views of its own.
  static const std::vector<TCamaraEscenario> kPorDefecto = {{0, 40}, {90, 40}, {180, 40}, {270, 40}};
  return e && !e->m_aCamaras.empty() ? e->m_aCamaras : kPorDefecto;
}
float Distancia(float fGrados, uint32_t uActual) {
  // The unsigned subtraction wraps and the signed cast picks the shorter way round: from 350 to 10
  // degrees the distance is 20, not 340.
  return GradosDeDiferencia(int32_t(AnguloDeGrados(fGrados) - uActual));
}
}  // namespace

int32_t GiroCamara::Init(VentanaVisorMundo* pVisor, float fAceleracion, float fVelMax) {
  *this = GiroCamara{};
  m_pVisor = pVisor;
  m_fAceleracion = fAceleracion, m_fVelMax = fVelMax;
  m_nInclinacionDestino = AnguloDeGrados(40.0f);
  if (!pVisor) return 0;
  const auto& vistas = VistasPermitidas(pVisor->GetEscenarioPtr());
  const uint32_t rot = pVisor->GetAnguloCamara(), incl = pVisor->GetInclinacionCamara();
  size_t elegida = 0;
  float mejor = FLT_MAX;
  for (size_t i = 0; i < vistas.size(); ++i) {
    const float dr = Distancia(vistas[i].fRotacion, rot), di = Distancia(vistas[i].fInclinacion, incl);
    // An exact match is possible because PasoAngulo ends on the same converted value as used here.
    // The next view wraps at the end of the list: from 270 degrees in the default list, it is 0. A
    // list of one view chooses itself again.
    if (dr == 0 && di == 0) {
      elegida = (i + 1) % vistas.size();
      break;
    }
    // The strict comparison keeps the earlier view when two are equally near.
    if (dr + di < mejor) mejor = dr + di, elegida = i;
  }
  m_nRotacionDestino = AnguloDeGrados(vistas[elegida].fRotacion);
  m_nInclinacionDestino = AnguloDeGrados(vistas[elegida].fInclinacion);
  m_bIniciada = 1;
  return 0;
}

namespace {
constexpr float kLlegadaGiro = 3.0f;
// One angle's step towards its target, the shorter way round.
void PasoAngulo(uint32_t& uActual, uint32_t uDestino, float fVelocidad, uint8_t& bHecho) {
  if (bHecho) return;
  // A positive difference means the current angle is ahead and must go down. At 350 degrees with a
  // target of 10, the wrapped difference is -20, so the angle goes up through 0.
  const int32_t diff = int32_t(uActual - uDestino);
  const float grados = GradosDeDiferencia(diff);
  if (grados <= kLlegadaGiro) {
    uActual = uDestino;
    bHecho = 1;
  } else if (grados >= fVelocidad) {
    const uint32_t paso = AnguloDeGrados(fVelocidad);
    uActual = diff > 0 ? uActual - paso : uActual + paso;
  } else {
    // Less than one step remains: the angle lands on the target but is not marked as done until
    // the next call finds no difference. With 5 degrees left and a speed of 8, that takes two
    // calls.
    uActual = uDestino;
  }
}
}  // namespace

bool GiroCamara::Run() {
  if (!m_pVisor) return true;
  // Both angles share this speed, so the one with less to turn arrives first and is then left
  // alone while the other goes on.
  m_fVelocidad = std::min(m_fVelocidad + m_fAceleracion, m_fVelMax);
  uint32_t rot = m_pVisor->GetAnguloCamara(), incl = m_pVisor->GetInclinacionCamara();
  PasoAngulo(rot, m_nRotacionDestino, m_fVelocidad, m_bRotacionHecha);
  PasoAngulo(incl, m_nInclinacionDestino, m_fVelocidad, m_bInclinacionHecha);
  m_pVisor->SetAngulos(rot, incl);
  return m_bRotacionHecha && m_bInclinacionHecha;
}
