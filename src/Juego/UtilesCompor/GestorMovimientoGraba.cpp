// The movement manager's saved record, "GMOV".
#include <cstring>

#include "Base/Log.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr char kEtiqueta[4] = {'G', 'M', 'O', 'V'};
constexpr size_t kMinTransfer = 4;  // an empty unit reference

bool Etiqueta(CCampoGrabacarga& c) {
  char sz[4];
  std::memcpy(sz, kEtiqueta, 4);
  c.Bytes(sz, 4);
  if (!c.Bien()) return false;
  if (!c.Graba() && std::memcmp(sz, kEtiqueta, 4) != 0) {
    GLOG("ERR: GestorMovimiento: falta la etiqueta GMOV\n");
    return false;
  }
  return true;
}

}  // namespace

int32_t GestorMovimiento::grabacarga(CStreamGrabacarga* pStream, bool bGraba) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  uint8_t byIni = m_bInicializado;
  c.Byte(byIni);
  if (!c.Bien()) return 1;
  if (!byIni) return 0;
  bool bOk = Etiqueta(c) && GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0;
  int32_t n = int32_t(m_Transfers.size());
  c.I32(n);
  bOk = bOk && c.Bien();
  if (bOk && !bGraba && (n < 0 || uint64_t(n) * kMinTransfer > c.Restantes())) {
    GLOG("ERR: GestorMovimiento: %d transfers no caben en el registro\n", n);
    bOk = false;
  }
  for (int32_t i = 0; bOk && i < n; ++i) {
    CBicho* p = bGraba ? m_Transfers[size_t(i)] : nullptr;
    bOk = GrabaCargaBicho(bGraba, &p, pStream) == 0;
    if (bOk && !bGraba) m_Transfers.push_back(p);
  }
  if (bOk) {
    c.U32(m_uFlags);
    c.I32(m_iSecuencia);
    c.F32(m_fRadioPisadas);
    c.F32(m_fSeparacion);
    uint8_t byNada = 0;
    c.Byte(byNada);
    bOk = c.Bien();
  }
  // A sequence or position outside the tables would step through memory that is no primitive.
  if (bOk && !bGraba &&
      (m_iSecuencia < 0 || m_iSecuencia >= NUM_SECUENCIAS || int32_t(m_uFlags & 0xFF) >= LongitudSecuencia(m_iSecuencia))) {
    GLOG("ERR: GestorMovimiento: secuencia %d posicion %u fuera de las tablas\n", m_iSecuencia, m_uFlags & 0xFF);
    bOk = false;
  }
  if (bOk) {
    CListaPosPredef* pPosicion = nullptr;  // the manager holds no predefined position yet
    bOk = GrabaCargaBicho(bGraba, &m_pObjetivo, pStream) == 0 &&
          GrabaCargaBicho(bGraba, &m_pObjetoPostura, pStream) == 0 &&
          GrabaCargaPosPredef(bGraba, &pPosicion, pStream) == 0;
    c.I32(m_iMovilidad);
    c.I32(m_iFlagsCamino);
    c.I32(m_iGiroLento);
    bOk = bOk && c.Bien() && GrabaCargaPosicion(bGraba, &m_Destino, pStream) == 0;
  }
  if (bOk) {
    c.U32(m_aAngulo);
    c.F32(m_fVelocidad);
    c.I32(m_iPostura);
    c.Byte(m_bCorrer);
    c.Byte(m_bLlegada);
    c.I32(m_iTipoManejo);
    CSector* pNada = nullptr;
    bOk = c.Bien() && GrabaCargaSector(bGraba, &pNada, pStream) == 0;
    int32_t iNada = 0;
    c.I32(iNada);
    c.I32(m_iContador);
    c.I32(m_iSecLibre);
    bOk = bOk && c.Bien();
  }
  if (bOk) bOk = GrabaCargaPartes(c, bGraba, pStream);
  if (!bOk) {
    if (!bGraba) Libera();
    m_bInicializado = 0;
    return 1;
  }
  if (!bGraba) m_bInicializado = 1;
  return 0;
}

bool GestorMovimiento::GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  uint32_t uPathTool = m_pPathTool ? 1u : 0u;
  c.U32(uPathTool);
  if (!c.Bien()) return false;
  if (uPathTool) {
    if (!bGraba) {
      m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
      if (!m_pPathTool) {
        GLOG("ERR: GestorMovimiento: no hay herramienta de camino para cargar\n");
        return false;
      }
      m_bInicializado = 1;  // so that a failure below gives the tool back
    }
    if (m_pPathTool->grabacarga(bGraba, pStream) != 0) return false;
  }
  // The patrol follower and the handling-point user are not part of the manager yet: a record
  // that carries one is refused rather than read wrong.
  uint32_t uPatrulla = 0;
  c.U32(uPatrulla);
  if (!c.Bien() || uPatrulla != 0) {
    if (uPatrulla) GLOG("ERR: GestorMovimiento: el registro trae un patrullaje que no se sabe leer\n");
    return false;
  }
  CEventoSonido* pPisadas = nullptr;
  if (GrabaCargaEventoSonidoRef(bGraba, &pPisadas, pStream) != 0) return false;
  uint8_t byManejo = 0;
  c.Byte(byManejo);
  if (!c.Bien() || byManejo != 0) {
    if (byManejo) GLOG("ERR: GestorMovimiento: el registro trae un usuario de punto de manejo que no se sabe leer\n");
    return false;
  }
  return true;
}
