// The unit's forwarders to its animator.
#include "Juego/Unidades/Bicho.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/FamiliasBase.h"

bool CBicho::Anim_TieneSecuencia(int32_t iSecuencia) const {
  return m_pAnimador && m_pAnimador->TieneSecuencia(iSecuencia);
}
int32_t CBicho::Anim_PonSecuencia(int32_t iSecuencia, float fInicio, float fSentido) {
  return m_pAnimador ? m_pAnimador->PonSecuencia(iSecuencia, false, false, 0, false, fInicio, fSentido > 0.0f) : 1;
}
int32_t CBicho::Anim_PonSecuenciaDirecta(int32_t iSecuencia, float fInicio, float fSentido) {
  return m_pAnimador ? m_pAnimador->PonSecuenciaDirecta(iSecuencia, fInicio, fSentido > 0.0f) : 1;
}
int32_t CBicho::Anim_GetNumFrames(int32_t iSecuencia) const {
  return m_pAnimador ? m_pAnimador->GetNumFrames(iSecuencia) : 1;
}
bool CBicho::Anim_TieneMarcasTiempo(int32_t iSecuencia) const {
  return m_pAnimador && m_pAnimador->TieneMarcasTiempo(iSecuencia);
}
int32_t CBicho::Anim_GetMarcaTiempo(int32_t iSecuencia, const char* szMarca) const {
  return m_pAnimador ? m_pAnimador->GetMarcaTiempo(iSecuencia, szMarca) : -1;
}
void CBicho::Anim_GetPosRelGen(int32_t iSecuencia, int32_t& aAngulo, float& fDistancia, float& fAltura) const {
  aAngulo = 0, fDistancia = 0.0f, fAltura = 0.0f;
  if (m_pAnimador) m_pAnimador->GetPosRelGen(iSecuencia, aAngulo, fDistancia, fAltura);
}
int32_t CBicho::Anim_GetAngGen(int32_t iSecuencia) const {
  int32_t a = 0;
  if (m_pAnimador) m_pAnimador->GetAngGen(iSecuencia, a);
  return a;
}
void CBicho::Anim_Para() {
  if (m_pAnimador) m_pAnimador->QuitaSecLibre();
}
bool CBicho::Anim_SetCacheEstatico() {
  const int32_t n = g_pPreferencias ? g_pPreferencias->m_iNumEntradasCache : 175;
  if (m_pAnimador && n != 0) m_pAnimador->ActivaCacheEstatico(n);
  return true;
}
bool CBicho::Anim_AnulaCache() { return m_pAnimador && m_pAnimador->AnulaCache(); }
void CBicho::Anim_PonIconoCabeza(int32_t iIcono) {
  if (m_pAnimador) m_pAnimador->PonIconoCabeza(iIcono);
}
void CBicho::Anim_SetMarcaSeleccion(int32_t iMarca) {
  if (m_pAnimador) m_pAnimador->SetMarcaSeleccion(iMarca);
}
void CBicho::Anim_Retiene(bool bRetiene, int32_t iSecuencia) {
  if (m_pAnimador) m_pAnimador->Retiene(bRetiene, iSecuencia);
}
void CBicho::Anim_Cabeza(int32_t iActivo, int32_t aAngulo) {
  if (m_pAnimador) m_pAnimador->MiraAngulo(iActivo != 0, aAngulo);
}
void CBicho::Anim_EnganchaA(CBicho* pOtro) {
  if (m_pAnimador) m_pAnimador->EnganchaA(pOtro);
}
void CBicho::Anim_Desengancha() {
  if (m_pAnimador) m_pAnimador->Desengancha();
}
int32_t CBicho::Anim_CambiaAni(const char* szNombre) {
  return m_pAnimador ? m_pAnimador->CambiaAni(szNombre) : 1;
}
void CBicho::SetCacheAnim(bool bCache) {
  if (m_pAnimador) m_pAnimador->Congela(bCache);
}

void CBicho::Anim_Quemar(bool bQuemar) {
  if (m_pAnimador) m_pAnimador->SetArdiendo(bQuemar);
}
