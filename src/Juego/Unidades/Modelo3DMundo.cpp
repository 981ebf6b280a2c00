#include "Juego/Unidades/Modelo3DMundo.h"

#include <cstring>

#include "Base/Texto.h"
#include "Utils/GrabaCarga.h"

int32_t CModelo3DMundo::Init(int32_t iEscenario, const char* szGrafico, const char* /*szSegundo*/, int32_t /*iModo*/,
                             bool /*bVariante*/) {
  Libera();
  m_iEscenario = iEscenario;
  CopiaCortada(m_szFichero, sizeof m_szFichero, szGrafico ? szGrafico : "");
  m_bListo = szGrafico && szGrafico[0] ? 1 : 0;
  return m_bListo ? 0 : 1;
}

void CModelo3DMundo::SetPoligono(int32_t n, const TVector2* pPuntos, float fAltura) {
  m_nPoligono = pPuntos ? (n < 0 ? 0 : (n > 4 ? 4 : n)) : 0;
  for (int32_t i = 0; i < m_nPoligono; ++i) m_Poligono[i] = pPuntos[i];
  m_fAltura = fAltura;
}

int32_t CModelo3DMundo::SetCilindro(float fRadio, float fAltura) {
  m_nPoligono = 0;
  m_fRadio = fRadio;
  m_fAltura = fAltura;
  return 0;
}

void CModelo3DMundo::SetCuadroReferencia(const TVector3 (&cuadro)[4]) {
  for (int i = 0; i < 4; ++i) m_Cuadro[i] = cuadro[i];
  m_bRecorte = 1;
}

void CModelo3DMundo::Libera() { *this = CModelo3DMundo(); }

int32_t CModelo3DMundo::Serializa(bool bGraba, CStreamGrabacarga* pStream) {
  // The block: ready, display and clipping bytes, a padding byte, scenario, angle, position;
  // the rest of the real model's block is zero here.
  uint8_t bloque[TAM_BLOQUE_ESTADO] = {};
  if (bGraba) {
    bloque[0] = m_bListo;
    bloque[1] = m_bVisible;
    bloque[2] = m_bRecorte;
    std::memcpy(bloque + 4, &m_iEscenario, 4);
    std::memcpy(bloque + 8, &m_aAngulo, 4);
    std::memcpy(bloque + 12, &m_vPos.x, 4);
    std::memcpy(bloque + 16, &m_vPos.y, 4);
    std::memcpy(bloque + 20, &m_vPos.z, 4);
  }
  if (GrabaCargaCampo(pStream, bGraba, bloque, TAM_BLOQUE_ESTADO) != 0) return 1;
  if (!bGraba) {
    m_bListo = bloque[0] ? 1 : 0;
    m_bVisible = bloque[1] ? 1 : 0;
    m_bRecorte = bloque[2] ? 1 : 0;
    std::memcpy(&m_iEscenario, bloque + 4, 4);
    std::memcpy(&m_aAngulo, bloque + 8, 4);
    std::memcpy(&m_vPos.x, bloque + 12, 4);
    std::memcpy(&m_vPos.y, bloque + 16, 4);
    std::memcpy(&m_vPos.z, bloque + 20, 4);
  }
  return 0;
}
