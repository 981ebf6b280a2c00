#include "Juego/Intendencia/ZonaSeleccionPuertas.h"

#include "Utils/GrabaCarga.h"

int32_t ZonaSeleccionPuertas::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  uint8_t aRelleno[3] = {0, 0, 0};
  uint8_t aRellenoOcultar[3] = {0, 0, 0};
  float aPuntos[9] = {m_vP1.x, m_vP1.y, m_vP1.z, m_vP2.x, m_vP2.y, m_vP2.z, m_vCentro.x, m_vCentro.y, m_vCentro.z};
  if (GrabaCargaCampo(pStream, bGraba, &m_bDoble, 1) || GrabaCargaCampo(pStream, bGraba, aRelleno, 3) ||
      GrabaCargaCampo(pStream, bGraba, aPuntos, sizeof aPuntos) ||
      GrabaCargaCampo(pStream, bGraba, &m_aAnguloHoja1, 4) || GrabaCargaCampo(pStream, bGraba, &m_aAnguloHoja2, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_bOcultarInvertido, 1) ||
      GrabaCargaCampo(pStream, bGraba, aRellenoOcultar, 3) || GrabaCargaCampo(pStream, bGraba, &m_fAnchura, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_fAlturaPuerta, 4))
    return 1;
  if (!bGraba) {
    m_vP1 = {aPuntos[0], aPuntos[1], aPuntos[2]};
    m_vP2 = {aPuntos[3], aPuntos[4], aPuntos[5]};
    m_vCentro = {aPuntos[6], aPuntos[7], aPuntos[8]};
  }
  return 0;
}

void ZonaSeleccionPuertas::LimpiaPropia() {
  m_bDoble = m_bOcultarInvertido = 0;
  m_vP1 = m_vP2 = m_vCentro = {0.0f, 0.0f, 0.0f};
  m_aAnguloHoja1 = m_aAnguloHoja2 = 0;
  m_fAnchura = m_fAlturaPuerta = 0.0f;
}
