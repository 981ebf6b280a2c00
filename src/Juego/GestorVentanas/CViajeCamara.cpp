/*
 * Eases a viewer's camera towards the settings of the zone its followed unit has entered. Inicia
 * looks up the zone, loads targets and a shared step count into the smoothers and takes the first
 * step; Avanza takes each later one. The caller passes in the current camera values every time,
 * and each smoother works out its next output from them and its stored velocity. The travel ends
 * when rotation, inclination and zoom are all done; the screen smoother has no say in it.
 */
#include "Juego/GestorVentanas/CViajeCamara.h"

#include <algorithm>
#include <cmath>

#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Utils/GrabaCarga.h"

float EnvuelveGrados(float d) {
  // Infinities and NaN have no remainder, so they become 0.
  if (!std::isfinite(d)) return 0;
  // The remainder lies strictly between -360 and 360, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

void TSuavizadorEscalar::Paso(float v) {
  fSalida = v;
  // Wrapping picks the short way round: from 170 to -170 the difference is 20, not -340.
  const float d = bEnvuelve ? EnvuelveGrados(fObjetivo - v) : fObjetivo - v;
  const float f = std::fabs(d);
  // Limits are fixed on the first step from the whole distance. For 90 degrees in 18 steps from
  // rest, top speed is 5, acceleration 1.67, the stop distance 0.9 and braking starts at 15.
  if (iPasos == 0) {
    fVelMax = std::max(f / float(std::max(iDuracion, 1)), fVelMin);
    // Counting the current velocity lets a reversal finish in about three steps: from -5 to a top
    // speed of 5 the gap is 10, giving 3.33 a step.
    fAcelMax = std::max({std::fabs(fVelocidad), std::fabs(fVelocidad - fVelMax), fVelMax}) / 3.0f;
    fDistParada = f * 0.01f;
    fDistFrenado = f / 6.0f;
  }
  if (f <= fDistParada) {
    bHecho = 1;
  } else {
    // Braking falls linearly to a tenth of top speed: with a top speed of 5 and braking from 15, a
    // distance of 7.5 allows 2.75. A zero distance has already stopped above, so the division is
    // never by zero.
    const float permitida = f <= fDistFrenado ? fVelMax * (0.9f * f / fDistFrenado + 0.1f) : fVelMax;
    // Less than one step remains, so it lands on the target exactly instead of overshooting.
    // bHecho is set by a later call that starts within the stop distance.
    if (f < permitida) {
      fSalida = fObjetivo;
    } else {
      const float deseada = std::clamp(d, -permitida, permitida);
      fVelocidad += std::clamp(deseada - fVelocidad, -fAcelMax, fAcelMax);
      fSalida = v + fVelocidad;
      if (bEnvuelve) fSalida = EnvuelveGrados(fSalida);
    }
  }
  ++iPasos;
}

namespace {
// Shortens a vector to length l and keeps its direction: {3, 4} cut to 2.5 gives {1.5, 2}. Shorter
// vectors pass unchanged.
TPunto2F Acorta(TPunto2F v, float l) {
  const float m = std::sqrt(v.x * v.x + v.y * v.y);
  return m > l && m > 0 ? TPunto2F{v.x * l / m, v.y * l / m} : v;
}

// Keeps the record's fixed size with filler bytes; n may not exceed the 4 bytes of the local
// array.
int32_t Relleno(bool bGraba, CStreamGrabacarga* p, int32_t n) {
  uint8_t ceros[4] = {};
  return GrabaCargaCampo(p, bGraba, ceros, n);
}

int32_t Byte4(bool bGraba, CStreamGrabacarga* p, uint8_t& b) {
  int32_t r = GrabaCargaCampo(p, bGraba, &b, 1);
  return r | Relleno(bGraba, p, 3);
}
}  // namespace

void TSuavizadorPantalla::Paso(TPunto2F s, const GECamara& camara) {
  vPos = s;
  // Projected again on every step, because the camera itself moves during the travel and the
  // target's screen position moves with it.
  const TPunto2F t = camara.MundoAPantalla(vObjetivo);
  const TPunto2F d{t.x - s.x, t.y - s.y};
  const float f = std::sqrt(d.x * d.x + d.y * d.y);
  // Limits are recomputed from the steps left, at least 1, so the division holds even after the
  // planned duration: 300 pixels with 10 steps left allow 30 per step.
  const int32_t resto = std::clamp(iDuracion - iPasos, 1, 1000);
  fVelMax = f / float(resto);
  fAcelMax = fVelMax / 3.0f;
  fDistFrenado = fVelMax / 6.0f;
  fDistParada = fVelMax / 2.0f;
  if (f < fDistParada) {
    bHecho = 1;
  } else {
    const float permitida = f <= fDistFrenado ? fVelMax * (0.9f * f / fDistFrenado + 0.1f) : fVelMax;
    if (f < permitida) {
      vPos = t;
    } else {
      const TPunto2F deseada = Acorta(d, permitida);
      const TPunto2F dv = Acorta({deseada.x - vVelocidad.x, deseada.y - vVelocidad.y}, fAcelMax);
      vVelocidad = {vVelocidad.x + dv.x, vVelocidad.y + dv.y};
      vPos = {s.x + vVelocidad.x, s.y + vVelocidad.y};
    }
  }
  ++iPasos;
}

int32_t TSuavizadorEscalar::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // Field order is the record layout and serves both saving and loading, so changing it breaks
  // existing records. Errors accumulate without stopping the remaining fields.
  int32_t r = Byte4(bGraba, p, bEnvuelve);
  r |= GrabaCargaCampo(p, bGraba, &fObjetivo, 4);
  r |= GrabaCargaCampo(p, bGraba, &fSalida, 4);
  r |= GrabaCargaCampo(p, bGraba, &fVelocidad, 4);
  r |= Byte4(bGraba, p, bHecho);
  r |= GrabaCargaCampo(p, bGraba, &iPasos, 4);
  r |= GrabaCargaCampo(p, bGraba, &iDuracion, 4);
  for (float* f : {&fVelMax, &fAcelMax, &fDistFrenado, &fDistParada, &fVelMin}) r |= GrabaCargaCampo(p, bGraba, f, 4);
  return r ? 1 : 0;
}

int32_t TSuavizadorPantalla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  int32_t r = GrabaCargaCampo(p, bGraba, &vObjetivo, 12);
  r |= GrabaCargaCampo(p, bGraba, &vPos, 8);
  r |= GrabaCargaCampo(p, bGraba, &vVelocidad, 8);
  r |= Byte4(bGraba, p, bHecho);
  r |= GrabaCargaCampo(p, bGraba, &iPasos, 4);
  r |= GrabaCargaCampo(p, bGraba, &iDuracion, 4);
  for (float* f : {&fVelMax, &fAcelMax, &fDistFrenado, &fDistParada}) r |= GrabaCargaCampo(p, bGraba, f, 4);
  r |= Relleno(bGraba, p, 4);
  return r ? 1 : 0;
}

CViajeCamara::CViajeCamara() { Init(); }

void CViajeCamara::Init() {
  m_bActivo = 0;
  m_iEscenario = -1;
  m_iZona = -1;
  m_pUltimoSector = nullptr;
  m_Rotacion = TSuavizadorEscalar{};
  m_Rotacion.bEnvuelve = 1;
  m_Inclinacion = m_Rotacion;
  m_Zoom = TSuavizadorEscalar{};
  // Zoom needs a far lower speed floor than degrees: with the default of 1, a zoom gap of 0.5
  // would be covered in a single jump.
  m_Zoom.fVelMin = 0.006f;
  m_Pantalla = TSuavizadorPantalla{};
}

void CViajeCamara::Pasos(float fRotacion, float fInclinacion, float fZoom, TPunto2F vPantalla, const GECamara& camara) {
  m_Rotacion.Paso(fRotacion);
  m_Inclinacion.Paso(fInclinacion);
  m_Zoom.Paso(fZoom);
  m_Pantalla.Paso(vPantalla, camara);
  if (m_Rotacion.bHecho && m_Inclinacion.bHecho && m_Zoom.bHecho) m_bActivo = 0;
}

void CViajeCamara::Inicia(const TVector3& vPunto, const CSector* pSector, float fRotacion, float fInclinacion,
                          float fZoom, TPunto2F vPantalla, const GECamara& camara) {
  const TServiciosMundoVisores& s = g_ServiciosMundoVisores;
  m_pUltimoSector = const_cast<CSector*>(pSector);
  const int32_t iEscenario = pSector && s.fnEscenarioDeSector ? s.fnEscenarioDeSector(pSector) : -1;
  const IEscenario* e = iEscenario >= 0 && s.fnGetEscenario ? s.fnGetEscenario(iEscenario) : nullptr;
  TZonaCamara zona;
  if (!e || !e->GetZonaCamara(pSector, zona)) {
    m_bActivo = 0;
    return;
  }
  // Inicia is called every frame, so an unchanged zone must not restart its travel. Mode 1 passes
  // through because its target is the moving point vPunto.
  if (iEscenario == m_iEscenario && zona.iZona == m_iZona && zona.iModo != 1) return;
  m_iEscenario = iEscenario;
  m_iZona = zona.iZona;
  // Velocities are cleared only from rest; a travel redirected midway keeps its speed and turns
  // smoothly.
  if (!m_bActivo) {
    m_Rotacion.fVelocidad = m_Inclinacion.fVelocidad = m_Zoom.fVelocidad = 0;
    m_Pantalla.vVelocidad = {0, 0};
  }
  m_bActivo = 1;
  // A negative difference always gives 10 steps.
  const int32_t n = std::clamp(int32_t(EnvuelveGrados(zona.fRotacion - fRotacion) * 0.2f), 10, 30);
  // All smoothers share n: a rotation of 90 degrees gives 18 steps, and one of 180 gives 36, cut
  // to 30.
  const float objetivos[3] = {zona.fRotacion, zona.fInclinacion, zona.fZoom};
  TSuavizadorEscalar* sv[3] = {&m_Rotacion, &m_Inclinacion, &m_Zoom};
  for (int32_t i = 0; i < 3; ++i) {
    sv[i]->fObjetivo = objetivos[i];
    sv[i]->iDuracion = n;
    sv[i]->iPasos = 0;
    sv[i]->bHecho = 0;
  }
  m_Pantalla.vObjetivo = zona.iModo == 1 ? vPunto : zona.vPos;
  m_Pantalla.iDuracion = n;
  m_Pantalla.iPasos = 0;
  m_Pantalla.bHecho = 0;
  Pasos(fRotacion, fInclinacion, fZoom, vPantalla, camara);
}

void CViajeCamara::Avanza(float fRotacion, float fInclinacion, float fZoom, TPunto2F vPantalla, const GECamara& camara) {
  Pasos(fRotacion, fInclinacion, fZoom, vPantalla, camara);
}

int32_t CViajeCamara::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  int32_t r = Byte4(bGraba, p, m_bActivo);
  r |= GrabaCargaCampo(p, bGraba, &m_iEscenario, 4);
  r |= GrabaCargaCampo(p, bGraba, &m_iZona, 4);
  r |= GrabaCargaSector(bGraba, &m_pUltimoSector, p);
  r |= m_Rotacion.grabacarga(bGraba, p);
  r |= m_Inclinacion.grabacarga(bGraba, p);
  r |= m_Zoom.grabacarga(bGraba, p);
  r |= m_Pantalla.grabacarga(bGraba, p);
  return r ? 1 : 0;
}
