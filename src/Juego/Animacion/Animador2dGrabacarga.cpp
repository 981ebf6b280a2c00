// The sprite animator's saved record and its rebuild after a load.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/EntidadVisual.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Unidades/Animador2d.h"
#include "Utils/CampoGrabacarga.h"

// Points present (a word), then the points; a load refuses a count the bytes left cannot hold.
int32_t Animador2d::SerializaPuntos(int32_t bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba != 0, pStream);
  uint32_t uPresentes = m_pPuntos ? 1 : 0;
  c.U32(uPresentes);
  if (!c.Bien()) return 1;
  if (!uPresentes) return 0;
  if (!bGraba) {
    if (m_iNumPuntos <= 0 || size_t(m_iNumPuntos) > c.Restantes() / 8) return 1;
    m_pPuntos.reset(new (std::nothrow) TVector2[size_t(m_iNumPuntos)]);
    if (!m_pPuntos) return 1;
  }
  for (int32_t i = 0; i < m_iNumPuntos; ++i) {
    c.F32(m_pPuntos[i].x);
    c.F32(m_pPuntos[i].y);
  }
  return c.Bien() ? 0 : 1;
}

int32_t Animador2d::Serializa(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reinicia();
  CCampoGrabacarga c(bGraba != 0, pStream);
  uint8_t uPreferido = m_bPreferido;
  c.Byte(uPreferido);
  uint8_t aCabeza[4] = {m_bInicializado, m_bVisible, m_bPreferido, 0};
  c.Bytes(aCabeza, 4);
  c.I32(m_iEscenario);
  c.I32(m_iModoDibujo);
  c.I32(m_iIndiceSecuencia);
  c.U32(m_aAngulo);
  c.Vector(m_vPos);
  c.F32(m_fFrame);
  uint8_t aCilindro[4] = {m_bCilindro, 0, 0, 0};
  c.Bytes(aCilindro, 4);
  c.F32(m_fAltura);
  c.F32(m_fRadio);
  c.I32(m_iNumPuntos);
  const bool bBien = c.Bien() && SerializaPuntos(bGraba, pStream) == 0;
  CCampoGrabacarga d(bGraba != 0, pStream);
  d.Bytes(m_szNombreAnim, TAM_NOMBRE);
  uint32_t uResaltado = m_pResaltado ? 1 : 0;
  d.U32(uResaltado);
  if (!bBien || !d.Bien()) {
    if (!bGraba) Reinicia();
    return 1;
  }
  if (bGraba) return uResaltado ? m_pResaltado->grabacarga(true, pStream) : 0;

  const bool bInicializado = aCabeza[0] != 0;
  m_bVisible = aCabeza[1] ? 1 : 0;
  m_bPreferido = aCabeza[2] ? 1 : 0;
  m_bCilindro = aCilindro[0] ? 1 : 0;
  const char* szFalla = nullptr;
  if (!std::memchr(m_szNombreAnim, 0, TAM_NOMBRE)) szFalla = "nombre sin terminar";
  else if (bInicializado && !m_bCilindro && !m_pPuntos) szFalla = "poligono sin puntos";
  if (!szFalla && uResaltado) {
    m_pResaltado.reset(new (std::nothrow) CResaltado());
    if (!m_pResaltado || m_pResaltado->grabacarga(false, pStream) != 0) szFalla = "resaltado";
  }
  if (!szFalla && bInicializado && PostCarga() != 0) szFalla = "animacion o secuencia";
  if (szFalla) {
    GLOG("ERR: Animador2d: registro erroneo (%s)\n", szFalla);
    Reinicia();
    return 1;
  }
  return 0;
}

// Finds the definition again, makes the entity (and a highlight when there is none), rebuilds the
// volume and shows the stored sequence and frame at the stored place. 1 when the definition or the
// sequence is missing, or the entity or volume cannot be made.
int32_t Animador2d::PostCarga() {
  const TVector3 vPos = m_vPos;
  const uint32_t aAngulo = m_aAngulo;
  const int32_t iIndice = m_iIndiceSecuencia;
  char szAnim[TAM_NOMBRE];
  std::memcpy(szAnim, m_szNombreAnim, TAM_NOMBRE);
  if (!BuscaAnimacion(szAnim)) return 1;
  if (iIndice < 0 || iIndice >= GetNumSecuencias()) return 1;
  if (!CreaEntidad()) return 1;
  if (m_bCilindro) PonCilindro(m_fRadio, m_fAltura);
  else if (!PonPoligono(m_iNumPuntos, m_pPuntos.get(), m_fAltura)) return 1;
  m_pSecuencia = &m_pAnimacion->GetSecuencia(static_cast<uint32_t>(iIndice));
  m_iIndiceSecuencia = iIndice;
  MuestraFrame(m_fFrame);
  m_vPos = vPos;
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = vPos;
  m_pEntidad->m_iAngulo = aAngulo;
  m_pEntidad->m_uComparablesValidos = 0;
  m_pEntidad->SetOculta(!m_bVisible);
  if (m_pResaltado) {
    m_pResaltado->Asocia(m_pEntidad, 0, 1);
    m_pResaltado->CreaVisual();
  }
  m_bInicializado = 1;
  return 0;
}
