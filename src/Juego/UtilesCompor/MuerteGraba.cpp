// The death manager's saved record.
#include "Juego/UtilesCompor/Muerte.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CMuerte::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Limpia();
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bActivo);
  if (!c.Bien()) return 1;
  // An inactive manager's record ends after this byte; on load the other fields stay as Limpia
  // left them.
  if (!m_bActivo) return 0;
  // A failed unit reference is held in bOk while the fields below still go through; it decides the
  // result at the end.
  bool bOk = GrabaCargaBicho(bGraba ? 1 : 0, &m_pBicho, pStream) == 0;
  for (int32_t* p : {&m_eEstado, &m_eEstadoOrden, &m_eModo, &m_iTimerGiro, &m_iTimerAnim, &m_iTimerImpacto,
                     &m_iVidaTrasImpacto, &m_iTimerCadaver, &m_iSecActual})
    c.I32(*p);
  c.U32(m_aGiroMientrasCae);
  c.U32(m_uVisibilidadGuardada[0]);
  c.U32(m_uVisibilidadGuardada[1]);
  bOk = bOk && c.Bien();
  if (!bOk) m_bActivo = 0;
  return bOk ? 0 : 1;
}
