#pragma once
// The animator's per-tick advance of its player (Animador::AvanzaPaso), inline for the animators
// whose tick makes it (every walking unit, every tick): Animador.cpp and the human animator.
#include <cstdint>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace avance_paso {
// GetIndiceSecuencia() == iAbi, by the records' addresses where the index is in the table (every
// unit asks it every tick); r is the controller's player.
inline bool SigueEnSecuenciaAbi(const CCtrlAnim& ctrl, const GEReproductorAnimacion* r, int32_t iAbi) {
  const GECursorAnimacion* c = r && r->EstaAsignado() ? &r->GetCursor() : nullptr;
  if (c && c->m_pTabla) {
    // A record of the table is never null: equal addresses say both.
    if (uint32_t(iAbi) < c->m_pTabla->GetNum())
      return c->m_pSecuencia == c->m_pTabla->GetSecuencia(uint32_t(iAbi));
    if (iAbi >= 0) return false;
  }
  return ctrl.GetIndiceSecuencia() == iAbi;
}
}  // namespace avance_paso

inline void Animador::AvanzaPaso(float fFrames, bool bMezcla) {
  GEReproductorAnimacion* r = m_b3D && m_pCtrlAnim ? m_pCtrlAnim->GetReproductor() : nullptr;
  if (!r || m_pPortador || !m_pSecuencia) [[unlikely]] {
    AvanzaGeneral(fFrames);
    if (bMezcla) AvanzaMezcla();
    return;
  }
  // Most units ride nothing: the player advances directly, and the steps after it are only
  // tested here (they are out of line in TrasAvanzar).
  const float fViejo = r->GetCursor().GetFrame();
  r->Avanza(fFrames);  // CCtrlAnim::Avanza without the call
  const TSecuenciaAni& s = *m_pSecuencia;
  if (s.m_aEventosNodos.empty() && (!m_pSector || (s.m_aSonidos.empty() && s.m_aPasos.empty())) &&
      avance_paso::SigueEnSecuenciaAbi(*m_pCtrlAnim, r, s.m_iSecuenciaAbi)) {
    // AvanzaMezcla with the player in hand.
    if (bMezcla && r->EstaMezclando()) r->AvanzaMezcla();
    return;
  }
  TrasAvanzar(fViejo, r->GetCursor().GetFrame());
  if (bMezcla) AvanzaMezcla();
}
