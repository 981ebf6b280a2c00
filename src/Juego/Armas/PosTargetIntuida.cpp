/*
 * Extrapolates a target's movement from its positions on two consecutive ticks. Each observation
 * shifts the last position into the previous one, and the prediction adds twenty times their
 * difference, then lets the movement line test shorten the path.
 */
#include "Juego/Armas/PosTargetIntuida.h"

#include "Base/Log.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Target.h"

namespace {

int32_t TickActual() { return g_pJuego ? int32_t(g_pJuego->GetTicks()) : 0; }

}  // namespace

void PosTargetIntuida::Intuye(const TTarget& target) { Intuye(target, TickActual()); }

void PosTargetIntuida::Intuye(const TTarget& target, int32_t t) {
  CBicho* u = target.GetBicho();
  // A gap of two or more ticks counts as a new target, because the difference would no longer be
  // one tick's movement.
  const bool bSeguido = u == m_pBicho && m_iTick >= 0 && (t == m_iTick || t == m_iTick + 1);
  // A new or lost target has no movement yet.
  m_Anterior = bSeguido ? m_Ultima : target.GetDescriptorPos();
  if (t == m_iTick) {
    GLOG("ERR: PosTargetIntuida: Se ha llamado varias veces a Intuye\n");
    m_pBicho = u;
    return;
  }
  m_Ultima = target.GetDescriptorPos();
  m_iTick = t;
  m_pBicho = u;
}

TDescriptorPos PosTargetIntuida::GetPosIntuida() const {
  const CSector* a = m_Ultima.pSector;
  const CSector* b = m_Anterior.pSector;
  if (!a || !b || a->GetIndiceEscenario() != b->GetIndiceEscenario()) return m_Ultima;
  const TVector3& u = m_Ultima.vPos;
  const TVector3& p = m_Anterior.vPos;
  // For example, x going from 100 to 103 predicts 103 + 20 * 3 = 163.
  const TVector3 prediccion{u.x + TICKS_ADELANTE * (u.x - p.x), u.y + TICKS_ADELANTE * (u.y - p.y),
                            u.z + TICKS_ADELANTE * (u.z - p.z)};
  CSector* pSector = nullptr;
  TVector3 punto = prediccion;
  TrazaLineaMovimiento(u, prediccion, m_Ultima.pSector, MOVILIDAD_PREDICCION, &pSector, &punto, nullptr,
                       m_pBicho);
  // Without an end sector the last observed position stands.
  if (!pSector) return m_Ultima;
  return TDescriptorPos{punto, pSector};
}
