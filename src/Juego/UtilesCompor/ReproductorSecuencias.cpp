/*
 * Plays one animation sequence on the bound unit by counting ticks down from the animation's frame
 * count. Lanza puts the sequence on the unit and loads the count; Run emits a pending sound at the
 * time mark and then lowers the count until the state becomes TERMINADA. The frame queries derive
 * the current frame from that same count, so their answers depend on how often Run has been
 * called. Bind the unit after Init or Reset, because both clear it.
 */
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"

int32_t CReproductorSecuencia::Init() {
  Reset();
  m_bInicializado = true;
  return 0;
}

void CReproductorSecuencia::Reset() {
  m_iSecuencia = -1;
  m_uSonido = 0;
  m_fValorSonido = VALOR_SONIDO_DEFECTO;
  m_iTicksRestantes = -1;
  m_pBicho = nullptr;
  m_iEstado = TERMINADA;
}

void CReproductorSecuencia::Lanza(int32_t iSecuencia) {
  m_iSecuencia = iSecuencia;
  if (!m_pBicho || !m_pBicho->Anim_TieneSecuencia(iSecuencia)) {
    m_iEstado = TERMINADA;
    return;
  }
  m_pBicho->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
  m_iTicksRestantes = m_pBicho->Anim_GetNumFrames(iSecuencia);
  m_iEstado = REPRODUCIENDO;
}

void CReproductorSecuencia::LanzaConSonido(int32_t iSecuencia, uint32_t uSonido, float fValor) {
  Lanza(iSecuencia);
  m_uSonido = uSonido;
  m_fValorSonido = fValor;
  if (!TieneMarcasTiempo(iSecuencia)) EmiteSonido();
}

void CReproductorSecuencia::EmiteSonido() {
  if (m_pBicho && m_uSonido)
    EmiteSonidoLogicoYFisico(m_uSonido, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho, m_fValorSonido);
  // Cleared even when nothing was emitted, so one launch gives at most one sound.
  m_uSonido = 0;
}

void CReproductorSecuencia::Para() {
  if (m_pBicho) m_pBicho->Anim_Para();
  m_iEstado = PARADA;
}

void CReproductorSecuencia::Run() {
  if (m_iEstado != REPRODUCIENDO) return;
  // The mark is tested before the count drops, so a mark at frame 0 is still met on the first Run.
  if (m_uSonido && EnMarcaTiempo(m_iSecuencia)) EmiteSonido();
  // With 3 frames the count goes 3, 2, 1, 0 and the fourth Run ends the sequence, leaving -1.
  if (m_iTicksRestantes-- == 0) m_iEstado = TERMINADA;
}

bool CReproductorSecuencia::EnMarcaTiempo(int32_t iSecuencia) const {
  // Frames elapsed since the launch: with 20 frames and 15 ticks left, the current frame is 5.
  return GetNumFrames(iSecuencia) - m_iTicksRestantes == GetMarcaTiempo(iSecuencia);
}
bool CReproductorSecuencia::EnFrame(int32_t iSecuencia, int32_t iFrame) const {
  return GetNumFrames(iSecuencia) - m_iTicksRestantes == iFrame;
}
int32_t CReproductorSecuencia::GetMarcaTiempo(int32_t iSecuencia) const {
  return m_pBicho ? m_pBicho->Anim_GetMarcaTiempo(iSecuencia, nullptr) : -1;
}
int32_t CReproductorSecuencia::GetNumFrames(int32_t iSecuencia) const {
  return m_pBicho ? m_pBicho->Anim_GetNumFrames(iSecuencia) : 0;
}
bool CReproductorSecuencia::TieneMarcasTiempo(int32_t iSecuencia) const {
  return m_pBicho && m_pBicho->Anim_TieneMarcasTiempo(iSecuencia);
}

void CReproductorSecuencia::Anim_GetPosRelGen(int32_t iSecuencia, TVector3& v) const {
  int32_t a = 0;
  float d = 0.0f, h = 0.0f;
  if (m_pBicho) m_pBicho->Anim_GetPosRelGen(iSecuencia, a, d, h);
  v = {static_cast<float>(a), d, h};  // angle, distance, height, as the animation gives them
}
TVector3 CReproductorSecuencia::Anim_GetPosRelGen(int32_t iSecuencia) const {
  TVector3 v;
  Anim_GetPosRelGen(iSecuencia, v);
  return v;
}
int32_t CReproductorSecuencia::Anim_GetAngGen(int32_t iSecuencia) const {
  return m_pBicho ? m_pBicho->Anim_GetAngGen(iSecuencia) : 0;
}
int32_t CReproductorSecuencia::Anim_PonSecuenciaDirecta(int32_t iSecuencia) const {
  return m_pBicho ? m_pBicho->Anim_PonSecuenciaDirecta(iSecuencia, -1.0f, 1.0f) : 1;
}
void CReproductorSecuencia::Anim_EnganchaA(CBicho* pOtro) const {
  if (m_pBicho) m_pBicho->Anim_EnganchaA(pOtro);
}
void CReproductorSecuencia::Anim_Desengancha() const {
  if (m_pBicho) m_pBicho->Anim_Desengancha();
}
