// The witness marker's saved body: initialised byte; place and active byte; sector; scenario.
// Candidates and the chosen witness are not kept: a loaded marker starts its hand-overs afresh.
#include "Base/Log.h"
#include "Juego/Mundo/Testigo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CTestigo::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  uint8_t bInicializado = m_bInicializado;
  c.Byte(bInicializado);
  if (!c.Bien()) return 1;
  if (!bInicializado) return 0;
  c.F32(m_fX);
  c.F32(m_fY);
  c.F32(m_fZ);
  c.Byte(m_bActivo);
  bool bBien = c.Bien() && GrabaCargaSector(bGraba ? 1 : 0, &m_pSector, pStream) == 0;
  c.I32(m_iEscenario);
  bBien = bBien && c.Bien();
  if (bGraba) return bBien ? 0 : 1;
  if (bBien && (bInicializado > 1 || m_bActivo > 1)) {
    GLOG("ERR: Seccion MUND: testigo: inicializado %u o activo %u fuera de rango\n", bInicializado, m_bActivo);
    bBien = false;
  }
  if (!bBien) {
    Libera();
    return 1;
  }
  m_bInicializado = 1;
  return RecreaVisual();
}
