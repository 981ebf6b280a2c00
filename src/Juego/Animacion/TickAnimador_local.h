#pragma once
// The visible animator's tick with the class's own Run and FinTick inline: the animators whose
// tick is the most common (every walking unit, every tick) build theirs from it, so the common
// tick makes no virtual call and tests its rare steps once before Run and once after.
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/CacheImagenes3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace tick_animador {
// Whether any of these is set, the values ORed: one test where most units hold none of them.
template <class... T>
inline bool AlgunoPuesto(const T*... p) {
  return (reinterpret_cast<uintptr_t>(p) | ...) != 0;
}
}  // namespace tick_animador

inline bool Animador::HayPasosAntesDeRun() const {
  return m_pPortador || (m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_ALIASTOTAL));
}

inline bool Animador::HayPasosTrasRun() const {
  // Most units show no effect, no running highlight and no mark: the animator's own state is one
  // flag, the highlight's and the controller's a load or two. (Every unit with a graphic holds a
  // highlight; one in no mode does nothing in its tick.)
  return m_bPasosTrasRun || (m_pResaltado && m_pResaltado->m_iModo != CResaltado::MODO_NINGUNO) ||
         (m_pCtrlAnim && m_pCtrlAnim->EnTransicion());
}

// An image cache left unused goes after a while, drawn or not.
inline void Animador::TickDesusoCache() {
  if (m_pVisualModelo) GECacheImagenes3D::TickDesuso(*m_pVisualModelo);
}

template <class FRun, class FFin>
[[gnu::always_inline]] inline void Animador::TickVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z,
                                                        const char* szToken, FRun&& run, FFin&& fin) {
  m_pSector = pSector;
  m_aAngulo = aAngulo;
  m_vPosicion = TVector3{x, y, z};
  m_szPropietario = szToken;
  if (HayPasosAntesDeRun()) [[unlikely]]
    PasosAntesDeRun();
  run();
  if (HayPasosTrasRun()) [[unlikely]]
    PasosTrasRun();
  m_pSectorAnterior = m_pSector;
  m_aAnguloAnterior = m_aAngulo;
  m_vPosicionAnterior = m_vPosicion;
  m_bPuestaEsteTick = false;
  fin();
  TickDesusoCache();
}
