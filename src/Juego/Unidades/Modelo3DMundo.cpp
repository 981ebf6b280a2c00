#include "Juego/Unidades/Modelo3DMundo.h"

#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Texto.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

int32_t CModelo3DMundo::Init(int32_t iEscenario, const char* szGrafico, const char* szSecuencia, int32_t iModoSombra,
                             bool bPreferido) {
  Libera();
  m_bPreferido = bPreferido ? 1 : 0;
  m_iEscenario = iEscenario;
  m_iModoSombra = iModoSombra;
  CopiaCortada(m_szFichero, sizeof m_szFichero, szGrafico ? szGrafico : "");
  if (szSecuencia) CopiaCortada(m_szSecuencia, sizeof m_szSecuencia, szSecuencia);
  m_bListo = m_szFichero[0] ? 1 : 0;
  return m_bListo ? 0 : 1;
}

int32_t CModelo3DMundo::SetPoligono(int32_t n, const TVector2* pPuntos, float fAltura) {
  if (n < 0 || (n > 0 && !pPuntos)) return 1;
  m_aPuntos.assign(pPuntos, pPuntos + n);
  m_bPoligono = 1;
  m_bCilindro = 0;
  m_fAltura = fAltura;
  return 0;
}

int32_t CModelo3DMundo::SetCilindro(float fRadio, float fAltura) {
  m_bCilindro = 1;
  m_bPoligono = 0;
  m_aPuntos.clear();
  m_fRadio = fRadio;
  m_fAltura = fAltura;
  return 0;
}

void CModelo3DMundo::SetSecuencia(const char* szNombre) {
  if (szNombre && szNombre[0]) CopiaCortada(m_szSecuencia, sizeof m_szSecuencia, szNombre);
  m_fFrame = 0.0f;
}

void CModelo3DMundo::SetCuadroReferencia(const TVector3 (&cuadro)[4]) {
  for (int i = 0; i < 4; ++i) m_Cuadro[i] = cuadro[i];
  m_bRecorte = 1;
}

void CModelo3DMundo::Libera() { *this = CModelo3DMundo(); }

namespace {

void PonF32(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  PonU32LE(p, u);
}

void PonVector(uint8_t* p, const TVector3& v) {
  PonF32(p, v.x), PonF32(p + 4, v.y), PonF32(p + 8, v.z);
}

TVector3 LeeVector(const uint8_t* p) { return {LeeF32LE(p), LeeF32LE(p + 4), LeeF32LE(p + 8)}; }

}  // namespace

int32_t CModelo3DMundo::Serializa(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t b[TAM_BLOQUE_ESTADO] = {};
  if (bGraba) {
    b[0] = m_bListo, b[1] = m_bPreferido;
    PonU32LE(b + 4, static_cast<uint32_t>(m_iModoSombra));
    b[8] = m_bEstatico;
    std::memcpy(b + 9, m_szFichero, TAM_FICHERO);
    PonVector(b + 72, m_vPos);
    PonVector(b + 84, m_vPosSombra);
    PonU32LE(b + 96, m_aAngulo);
    std::memcpy(b + 100, m_szSecuencia, TAM_SECUENCIA);
    PonU32LE(b + 160, static_cast<uint32_t>(m_iEscenario));
    b[164] = m_bCilindro, b[165] = m_bPoligono;
    PonF32(b + 168, m_fAltura), PonF32(b + 172, m_fRadio), PonF32(b + 176, m_fFrame);
    PonU32LE(b + 180, static_cast<uint32_t>(m_aPuntos.size()));
  }
  if (GrabaCargaCampo(pStream, bGraba, b, TAM_BLOQUE_ESTADO) != 0) return 1;
  uint32_t nPuntos = static_cast<uint32_t>(m_aPuntos.size());
  if (!bGraba) {
    Libera();
    m_bListo = b[0] ? 1 : 0, m_bPreferido = b[1] ? 1 : 0;
    m_iModoSombra = LeeI32LE(b + 4);
    m_bEstatico = b[8] ? 1 : 0;
    // The names end in 0 whatever the record holds.
    std::memcpy(m_szFichero, b + 9, TAM_FICHERO - 1);
    m_vPos = LeeVector(b + 72);
    m_vPosSombra = LeeVector(b + 84);
    m_aAngulo = LeeU32LE(b + 96);
    std::memcpy(m_szSecuencia, b + 100, TAM_SECUENCIA - 1);
    m_iEscenario = LeeI32LE(b + 160);
    m_bCilindro = b[164] ? 1 : 0, m_bPoligono = b[165] ? 1 : 0;
    m_fAltura = LeeF32LE(b + 168), m_fRadio = LeeF32LE(b + 172), m_fFrame = LeeF32LE(b + 176);
    nPuntos = LeeU32LE(b + 180);
    if (nPuntos > pStream->DameRestantes() / 8) {
      Libera();
      return 1;
    }
    m_aPuntos.resize(nPuntos);
  }
  for (TVector2& p : m_aPuntos) {
    uint8_t q[8];
    if (bGraba) PonF32(q, p.x), PonF32(q + 4, p.y);
    if (GrabaCargaCampo(pStream, bGraba, q, 8) != 0) return 1;
    if (!bGraba) p = {LeeF32LE(q), LeeF32LE(q + 4)};
  }
  // The highlight word: no highlight is built, so none is saved and a record with one is refused.
  uint8_t w[4] = {};
  if (GrabaCargaCampo(pStream, bGraba, w, 4) != 0) return 1;
  if (!bGraba && LeeU32LE(w) != 0) {
    Libera();
    return 1;
  }
  return 0;
}
