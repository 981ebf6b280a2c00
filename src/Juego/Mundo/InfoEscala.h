#pragma once
// The record a ladder unit publishes as its InfoEspecial (type 3 for a fixed ladder, 70 for a
// portable one). The ladder behaviour fills it; the world reads the two wall sides it spans and
// its user counts.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"

class CBicho;
class CSector;
class CLadoSector;

struct TInfoEscala {
  float Altura;        // from the lower floor to the upper floor
  TVector3 PuntoAlto;  // foot point on the upper floor
  TVector3 PuntoBajo;  // foot point on the lower floor
  TVector3 puntoPreSubida;
  CSector* pSecAlto;
  CSector* pSecBajo;
  CLadoSector* pParedSubida;  // the side of the lower sector the ladder crosses
  CLadoSector* pParedBajada;  // the same edge as a side of the upper sector (its twin)
  CSector* pSectorSubidaOtroEscenario;
  TVector3 puntosubida;
  uint32_t angulosubida;
  CSector* pSectorBajadaOtroEscenario;
  TVector3 puntobajada;
  uint32_t angulobajada;
  uint8_t abCeros[20];
  struct {
    float x, y, z;
    CSector* pSector;
    uint32_t uAngulo;
  } posEnrollada;
  uint8_t bPortatil;
  uint8_t bDesenrollada;
  uint8_t bSobreValla;
  uint8_t bDesdeVentana;
  uint8_t bUsable;
  IBicho* pVentana;
  int32_t nSubiendo;  // units climbing up, climbing down and standing on the ladder
  int32_t nBajando;
  int32_t nParados;
};

// The ladder record of a unit that publishes one; null otherwise.
inline TInfoEscala* InfoEscalaDe(const IBicho* pBicho) {
  if (!pBicho || !pBicho->m_pInfoEspecial) return nullptr;
  if (pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCALA && pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCALA_PORTATIL)
    return nullptr;
  return static_cast<TInfoEscala*>(pBicho->m_pInfoEspecial);
}

// MSG_REPOSICIONAESCALA's record: the edge a portable ladder hangs over, seen from the upper
// floor, and the point on it. MSG_REPOSICIONAESCALA_EN_VENTANA's: the window it hangs from.
struct TReposicionEscala {
  CLadoSector* pLado;
  TVector3 vPunto;
};
struct TReposicionEscalaVentana {
  IBicho* pVentana;
};

// The record a ladder access publishes as its InfoEspecial (type 55).
struct TInfoAccesoEscala {
  uint8_t m_bArriba = 0;  // 1 at the top of the ladder, 0 at its foot
  TVector3 m_vPos = {0, 0, 0};
  uint32_t m_aAngulo = 0;
  CSector* m_pSector = nullptr;
  CBicho* m_pEscala = nullptr;  // the ladder unit that made the access
};

// The ladder-access record of a unit that publishes one; null otherwise.
inline TInfoAccesoEscala* InfoAccesoEscalaDe(const IBicho* pBicho) {
  if (!pBicho || !pBicho->m_pInfoEspecial || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ACCESO_ESCALA) return nullptr;
  return static_cast<TInfoAccesoEscala*>(pBicho->m_pInfoEspecial);
}
