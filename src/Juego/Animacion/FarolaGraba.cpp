// The lamp's saved record: its flags, place and scenario (a name block that lamps here leave
// empty), the fall arc, the cylinder, the model and the sector.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Animacion/Farola.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

bool Refusa(const char* szCampo, long long iValor) {
  GLOG("ERR: Farola guardada: %s fuera de rango (%lld)\n", szCampo, iValor);
  return false;
}

}  // namespace

int32_t Farola::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Libera();
  CCampoGrabacarga c(bGraba != 0, pStream);
  char szNombre[32] = {};
  uint8_t relleno[3] = {0, 0, 0};
  uint8_t bInicializada = m_bInicializada;
  c.Byte(bInicializada);
  c.Bytes(szNombre, sizeof szNombre);
  c.Bytes(relleno, 3);
  c.Vector(m_vPos);
  c.I32(m_iEscenario);
  c.Byte(m_bRota);
  c.U32(m_aInicial), c.U32(m_aFinal);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    const int32_t nEscenarios = g_pMundo ? g_pMundo->GetNumEscenarios() : 0;
    const bool bBien = (bInicializada <= 1 || Refusa("inicializada", bInicializada)) &&
                       (m_bRota <= 1 || Refusa("caida", m_bRota)) &&
                       ((m_iEscenario >= -1 && m_iEscenario < nEscenarios) || Refusa("escenario", m_iEscenario)) &&
                       (std::memchr(szNombre, 0, sizeof szNombre) || Refusa("nombre sin terminar", 32));
    if (!bBien) return 1;
  }
  // The cylinder's kind is in its body: anything but a cylinder would be read as one later.
  if (m_Cilindro.grabacarga(bGraba, pStream) != 0 ||
      (!bGraba && m_Cilindro.m_bValido && m_Cilindro.m_eTipo != CVolumenColision::VOL_CILINDRO && !Refusa("tipo de volumen", m_Cilindro.m_eTipo)) ||
      m_Modelo.Serializa(bGraba != 0, pStream) != 0 ||
      GrabaCargaSector(bGraba, &m_pSector, pStream) != 0) {
    if (!bGraba) m_Modelo.Libera();
    return 1;
  }
  if (!bGraba) m_bInicializada = bInicializada;
  return 0;
}
