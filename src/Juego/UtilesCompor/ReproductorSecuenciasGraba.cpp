// The sequence player's saved record.
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CReproductorSecuencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t byActivo = m_bInicializado ? 1 : 0;
  c.Byte(byActivo);
  if (!c.Bien()) return 1;
  m_bInicializado = byActivo != 0;
  // An inactive player's record is this byte alone: saving writes nothing after it and loading
  // stops here with Reset's values. Both directions share the return, which keeps the stream
  // aligned for whatever follows.
  if (!byActivo) return 0;
  bool bOk = GrabaCargaBicho(bGraba ? 1 : 0, &m_pBicho, pStream) == 0;
  c.I32(m_iSecuencia);
  c.U32(m_uSonido);
  c.F32(m_fValorSonido);
  c.I32(m_iTicksRestantes);
  c.I32(m_iEstado);
  bOk = bOk && c.Bien();
  if (!bOk) m_bInicializado = false;
  return bOk ? 0 : 1;
}
