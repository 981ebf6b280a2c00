#include "Juego/Unidades/InfoVehiculo.h"

#include "Juego/Unidades/Bicho.h"

void TInfoVehiculo::SetCuna(const TVector3& vPos, uint32_t aIzquierda, uint32_t aDerecha) {
  m_aCunaIzquierda = aIzquierda;
  m_aCunaDerecha = aDerecha;
  const TVector2 vApice{vPos.x, vPos.y};
  m_bCunaInvertida = 0;
  bool bHecha = m_Cuna.DefinePorAngulos(vApice, aIzquierda, aDerecha, true);
  if (!bHecha) {
    bHecha = m_Cuna.DefinePorAngulos(vApice, aDerecha, aIzquierda, true);
    m_bCunaInvertida = 1;
  }
  m_bCunaValida = bHecha ? 1 : 0;
}

bool TInfoVehiculo::EnCunaPos(const TVector3* p) const {
  if (!m_bCunaValida) return true;
  if (!p || !m_pPropietario) return false;
  const TVector3& o = m_pPropietario->m_Pos.vPos;
  const TVector2 d{p->x - o.x, p->y - o.y};
  const int32_t iClase = (d.x == 0.0f && d.y == 0.0f) ? CCunaAngular::CUNA_DETRAS : m_Cuna.ClasificaDireccion(d);
  return m_bCunaInvertida ? iClase != CCunaAngular::CUNA_DENTRO : iClase == CCunaAngular::CUNA_DENTRO;
}

bool TInfoVehiculo::EnCuna(const CBicho* pBicho) const { return EnCunaPos(pBicho ? &pBicho->m_Pos.vPos : nullptr); }
