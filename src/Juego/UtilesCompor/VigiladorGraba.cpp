// The watcher's saved record.
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t Vigilador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // The manager and the shared target are not in the record, so after a load they have to be set
  // again; the unit is read back below.
  if (!bGraba) {
    m_pBicho = nullptr;
    m_pGestor = nullptr;
    m_pCompartido = nullptr;
    m_bCompartirUltimoVisto = false;
  }
  uint8_t byActivo = m_bInicializado ? 1 : 0;
  c.Byte(byActivo);
  if (!c.Bien()) return 1;
  m_bInicializado = byActivo != 0;
  // An inactive watcher is saved as this one byte.
  if (!byActivo) return 0;
  bool bOk = GrabaCargaBicho(bGraba ? 1 : 0, &m_pBicho, pStream) == 0 &&
             GrabaCargaPosicion(bGraba ? 1 : 0, &m_Punto, pStream) == 0 && m_Target.grabacarga(bGraba, pStream) == 0;
  TConfiguracion& k = m_Config;
  // Fields are known by their position alone, so saving and loading share this order, and moving
  // one changes the record's layout.
  for (uint32_t* p : {&k.uTipoNormal, &k.uTipoCorto, &k.uTipoLargo, &k.aAmplCorta, &k.aAmplNormal, &k.aAmplLarga,
                      &k.aMaxBarrido, &k.aPasoBarrido})
    c.U32(*p);
  c.F32(k.fLongCorta);
  c.F32(k.fLongNormal);
  c.F32(k.fLongLarga);
  for (int32_t* p : {&m_eEstado, &m_iTimer, &m_iVecesEnLado}) c.I32(*p);
  for (uint32_t* p : {&m_aCabeza, &m_aDeseado, &m_aPaso, &m_aExtremoA, &m_aExtremoB}) c.U32(*p);
  for (int32_t* p : {&m_iPasoAlrededor, &m_iComposicion, &m_iRango}) c.I32(*p);
  c.Booleano(m_bSuspendido);
  c.Booleano(m_bGiroVentana);
  bOk = bOk && c.Bien();
  // In either direction, a failure leaves the watcher inactive.
  if (!bOk) m_bInicializado = false;
  return bOk ? 0 : 1;
}
