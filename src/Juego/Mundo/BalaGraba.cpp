// A bullet's saved record: active byte; when active the shooter, point, sector, a 24-byte block
// (flying, finished, ticks since launch, test and hit flags, scenario, window and amount flags,
// amount), then the impact row and the ticks left. The sprite is not saved.
#include "Base/Log.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"

namespace {

bool Bandera(uint8_t u) { return u <= 1; }

void Bloque(CCampoGrabacarga& c, CBala& b) {
  uint8_t relleno[2] = {0, 0};
  c.Byte(b.m_bVolando);
  c.Byte(b.m_bTerminada);
  c.Bytes(relleno, 2);
  c.I32(b.m_iTicksDesdeLanzamiento);
  c.Byte(b.m_bTestImpacto);
  c.Byte(b.m_bHaImpactado);
  c.Bytes(relleno, 2);
  c.I32(b.m_iEscenario);
  c.Byte(b.m_bPorVentana);
  c.Byte(b.m_bCantidad);
  c.Bytes(relleno, 2);
  c.I32(b.m_iCantidad);
  c.I32(b.m_iFilaImpacto);
  c.U32(b.m_uTicksRestantes);
}

bool Valido(const CBala& b) {
  return Bandera(b.m_bVolando) && Bandera(b.m_bTerminada) && Bandera(b.m_bTestImpacto) && Bandera(b.m_bHaImpactado) &&
         Bandera(b.m_bPorVentana) && Bandera(b.m_bCantidad) && b.m_iFilaImpacto >= 0 &&
         b.m_iFilaImpacto < NUM_TIPOS_IMPACTO && b.m_uTicksRestantes <= CBala::TICKS_VIDA_CON_SPRITE;
}

}  // namespace

int32_t CBala::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Libera();
    Resetea();
  }
  uint8_t activa = m_bActiva;
  c.Byte(activa);
  if (!c.Bien() || activa > 1) return 1;
  if (!activa) return 0;
  if (!grabacarga_mundo::RefBicho(g_pMundo, bGraba, m_pTirador, pStream)) return 1;
  c.Vector(m_vPos);
  if (!c.Bien() || GrabaCargaSector(bGraba ? 1 : 0, &m_pSector, pStream) != 0) return 1;
  Bloque(c, *this);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  if (!m_pTirador || !m_pSector || !Valido(*this)) {
    Resetea();
    m_bActiva = 0;
    return 1;
  }
  m_bActiva = 1;
  return 0;
}
