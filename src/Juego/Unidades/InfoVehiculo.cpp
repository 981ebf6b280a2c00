/*
 * Builds a vehicle's approach wedge, tests positions against it, and saves the record. SetCuna
 * stores the wedge and whether it was built inverted, and the two tests depend on both, EnCuna
 * just handing the unit's position to EnCunaPos.
 */
#include "Juego/Unidades/InfoVehiculo.h"

#include "Utils/CampoGrabacarga.h"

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
  m_bCunaPuesta = 1;
}

bool TInfoVehiculo::EnCunaPos(const TVector3* p) const {
  if (!m_bCunaValida) return true;
  if (!p || !m_pPropietario) return false;
  // Directions start at the owner's present position, not at the apex given to SetCuna, so the
  // wedge follows a moving unit without being rebuilt.
  const TVector3& o = m_pPropietario->m_Pos.vPos;
  const TVector2 d{p->x - o.x, p->y - o.y};
  // A point exactly on the owner has no direction and counts as behind: refused by a normal wedge,
  // accepted by an inverted one.
  const int32_t iClase = (d.x == 0.0f && d.y == 0.0f) ? CCunaAngular::CUNA_DETRAS : m_Cuna.ClasificaDireccion(d);
  return m_bCunaInvertida ? iClase != CCunaAngular::CUNA_DENTRO : iClase == CCunaAngular::CUNA_DENTRO;
}

bool TInfoVehiculo::EnCuna(const CBicho* pBicho) const { return EnCunaPos(pBicho ? &pBicho->m_Pos.vPos : nullptr); }

int32_t TInfoVehiculo::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iTipoVehiculo);
  c.Byte(m_bEsCogible);
  c.Vector(m_vVector);
  c.Byte(m_bFlag);
  c.Byte(m_bCunaValida);
  uint8_t relleno[2] = {};
  c.Bytes(relleno, 2);
  c.U32(m_aCunaDerecha);
  c.U32(m_aCunaIzquierda);
  // The wedge's set-up flag: a loaded wedge keeps the flag it was saved with.
  uint8_t bCuna = m_bCunaPuesta;
  // Cleared first, so a record saved without a wedge does not keep the old one.
  if (!bGraba) m_Cuna = CCunaAngular();
  c.Byte(bCuna);
  if (!bGraba) m_bCunaPuesta = bCuna ? 1 : 0;
  if (bCuna) {
    TVector2 vApice = m_Cuna.GetApice(), vA = m_Cuna.GetRayoA(), vB = m_Cuna.GetRayoB();
    uint32_t aA = m_Cuna.GetAnguloA(), aB = m_Cuna.GetAnguloB();
    for (float* f : {&vApice.x, &vApice.y, &vA.x, &vA.y, &vB.x, &vB.y}) c.F32(*f);
    c.U32(aA), c.U32(aB);
    if (!bGraba && c.Bien()) m_Cuna.Restaura(vApice, vA, vB, aA, aB);
  }
  c.Byte(m_bCunaInvertida);
  return c.Bien() ? 0 : 1;
}
