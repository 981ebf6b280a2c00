// Small records of the world's saved-game section: the dummy's world part and the neutral
// record of a logical-sound manager that keeps no events.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t ISonidosLogicos::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t bInicializado = 0;
  if (GrabaCargaCampo(pStream, bGraba ? 1 : 0, &bInicializado, 1) != 0) return 1;
  if (bInicializado == 0) return 0;
  GLOG("ERR: Seccion MUND: registro de sonidos logicos con eventos, no soportado\n");
  return 1;
}

// Initialised byte; the two angles; position; owner; flag word, zone kind and the two visibility
// words; then the animator's class name and record and the volume (grabacarga).
int32_t CDummy::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Libera();
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  c.U32(m_aAnguloBase);
  c.U32(m_aAnguloPropio);
  if (!c.Bien() || GrabaCargaPosicion(bGraba, &m_Pos, pStream) != 0) return FallaGrabaCarga(bGraba);
  char szDueno[TAM_TOKEN] = {};
  if (bGraba && m_pBicho) CopiaCortada(szDueno, sizeof szDueno, m_pBicho->m_szToken);
  if (GrabaCargaToken(bGraba, szDueno, pStream) != 0) return FallaGrabaCarga(bGraba);
  if (!bGraba) m_pBicho = szDueno[0] && g_pMundo ? g_pMundo->GetBicho(szDueno, true) : nullptr;
  c.U32(m_uFlags);
  c.I32(m_iTipoZona);
  c.U32(m_uFlagsVisibilidad[0]);
  c.U32(m_uFlagsVisibilidad[1]);
  if (!c.Bien()) return FallaGrabaCarga(bGraba);
  // The lists it stood in are the world's to restore.
  if (!bGraba) m_uFlags &= ~FL_DUMMY_LISTADO;
  if (grabacarga(bGraba, pStream) != 0) return FallaGrabaCarga(bGraba);
  return 0;
}

int32_t CDummy::FallaGrabaCarga(bool bGraba) {
  if (!bGraba) {
    Libera();
    m_bInicializado = 0;
  }
  return 1;
}
