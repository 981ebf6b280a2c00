// The unit's forwarders to its animator.
#include "Juego/Unidades/Bicho.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/FamiliasBase.h"

// Passes the unit's animation requests on to its animator, m_pAnimador, which a unit may lack. The
// forwarders that touch the animator test that pointer first, so they can be called on a unit
// without one: commands then do nothing and queries give a fixed fallback, which differs from
// method to method. Methods that return a value, or adapt their arguments, are written out by
// hand. The plain void ones come from a macro that pastes the same test and call around each name.
bool CBicho::Anim_TieneSecuencia(int32_t iSecuencia) const {
  return m_pAnimador && m_pAnimador->TieneSecuencia(iSecuencia);
}
// Only the sign of fSentido gets through, as a flag: 1.0 and 0.5 both give true, while 0.0 and
// -1.0 give false. The other fixed arguments are the same for every caller. Without an animator
// the result is 1.
int32_t CBicho::Anim_PonSecuencia(int32_t iSecuencia, float fInicio, float fSentido) {
  return m_pAnimador ? m_pAnimador->PonSecuencia(iSecuencia, false, false, 0, false, fInicio, fSentido > 0.0f) : 1;
}
// Reduces fSentido to a flag just as Anim_PonSecuencia does, but calls the animator's direct
// entry, which takes none of the fixed arguments.
int32_t CBicho::Anim_PonSecuenciaDirecta(int32_t iSecuencia, float fInicio, float fSentido) {
  return m_pAnimador ? m_pAnimador->PonSecuenciaDirecta(iSecuencia, fInicio, fSentido > 0.0f) : 1;
}
// A unit without an animator reports 1 frame, not 0, so a caller that divides by the count is not
// given a zero by this fallback.
int32_t CBicho::Anim_GetNumFrames(int32_t iSecuencia) const {
  return m_pAnimador ? m_pAnimador->GetNumFrames(iSecuencia) : 1;
}
bool CBicho::Anim_TieneMarcasTiempo(int32_t iSecuencia) const {
  return m_pAnimador && m_pAnimador->TieneMarcasTiempo(iSecuencia);
}
// The fallback is -1, so a 0 returned from here came from the animator itself.
int32_t CBicho::Anim_GetMarcaTiempo(int32_t iSecuencia, const char* szMarca) const {
  return m_pAnimador ? m_pAnimador->GetMarcaTiempo(iSecuencia, szMarca) : -1;
}
void CBicho::Anim_GetPosRelGen(int32_t iSecuencia, int32_t& aAngulo, float& fDistancia, float& fAltura) const {
  // Cleared before the call, so the caller's three variables hold defined values even when there
  // is no animator to fill them.
  aAngulo = 0, fDistancia = 0.0f, fAltura = 0.0f;
  if (m_pAnimador) m_pAnimador->GetPosRelGen(iSecuencia, aAngulo, fDistancia, fAltura);
}
int32_t CBicho::Anim_GetAngGen(int32_t iSecuencia) const {
  int32_t a = 0;
  if (m_pAnimador) m_pAnimador->GetAngGen(iSecuencia, a);
  return a;
}
void CBicho::Anim_SetPosVisualSecundario(const TVector3& vPos) {
  if (m_pAnimador) m_pAnimador->SetPosicionSombraSeparada(vPos.x, vPos.y, vPos.z);
}
void CBicho::Anim_Para() {
  if (m_pAnimador) m_pAnimador->QuitaSecLibre();
}
// The result is true whether or not a cache was activated, so it can't be used to tell the two
// cases apart.
bool CBicho::Anim_SetCacheEstatico() {
  // A preference of 0 entries means no static cache: the next line then skips the call. With no
  // preferences object the size is 175.
  const int32_t n = g_pPreferencias ? g_pPreferencias->m_iNumEntradasCache : 175;
  if (m_pAnimador && n != 0) m_pAnimador->ActivaCacheEstatico(n);
  return true;
}
bool CBicho::Anim_AnulaCache() { return m_pAnimador && m_pAnimador->AnulaCache(); }
void CBicho::Anim_PonIconoCabeza(int32_t iIcono) {
  if (m_pAnimador) m_pAnimador->PonIconoCabeza(iIcono);
}
void CBicho::Anim_SetFactorVolante(float fFactor) {
  if (m_pAnimador) m_pAnimador->SetFactorVolante(fFactor);
}
void CBicho::Anim_SetMarcaSeleccion(int32_t iMarca) {
  if (m_pAnimador) m_pAnimador->SetMarcaSeleccion(iMarca);
}
void CBicho::Anim_Retiene(bool bRetiene, int32_t iSecuencia) {
  if (m_pAnimador) m_pAnimador->Retiene(bRetiene, iSecuencia);
}
// Any nonzero iActivo counts as on. The call goes through the unit's own Anim_MiraAngulo, so there
// is no animator test here.
void CBicho::Anim_Cabeza(int32_t iActivo, int32_t aAngulo) { Anim_MiraAngulo(iActivo != 0, aAngulo); }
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

// The parameter and argument lists are passed with their parentheses, which keeps the commas
// inside them from splitting the macro's arguments. The name is used twice, so the animator's
// method must be called exactly like the unit's without the Anim_ prefix. The generated methods
// return void, so a call with a result can't be added this way without losing it.
#define VELTA_REENVIA(nombre, parametros, argumentos) \
  void CBicho::Anim_##nombre parametros {             \
    if (m_pAnimador) m_pAnimador->nombre argumentos;  \
  }
// This list macro receives VELTA_REENVIA and applies it to its own entries, so each entry needs
// the same three parts: name, parameters, arguments.
VELTA_OPERACIONES_FILTRO(VELTA_REENVIA)
VELTA_REENVIA(FijaPosicionVisual, (float x, float y, float z), (x, y, z))
VELTA_REENVIA(LiberaPosicionVisual, (), ())
VELTA_REENVIA(FijaAnguloVisual, (int32_t aAngulo), (aAngulo))
VELTA_REENVIA(LiberaAnguloVisual, (), ())
VELTA_REENVIA(FijaPosicionOrden, (const TVector3& v), (v))
VELTA_REENVIA(QuitaPosicionOrden, (), ())
VELTA_REENVIA(OcultaNodo, (const char* szNodo), (szNodo))
VELTA_REENVIA(MuestraNodo, (const char* szNodo), (szNodo))
VELTA_REENVIA(PonAspecto, (int32_t iAspecto), (iAspecto))
VELTA_REENVIA(QuitaAspecto, (), ())
VELTA_REENVIA(SetCilindro, (float fRadio, float fAltura), (fRadio, fAltura))
VELTA_REENVIA(SetAltura, (float fAltura), (fAltura))
VELTA_REENVIA(SetVolumenRectangulo, (float fAltura, float xa, float xb, float yb, float ya), (fAltura, xa, xb, yb, ya))
VELTA_REENVIA(SetCuadroReferencia, (float x0, float y0, float z0, float x1, float y1, float z1, float fAltura),
              (x0, y0, z0, x1, y1, z1, fAltura))
VELTA_REENVIA(QuitaCuadroReferencia, (), ())
VELTA_REENVIA(SetPuntoReferencia, (const TVector3& vPunto, uint32_t uValor), (vPunto, uValor))
VELTA_REENVIA(SetParametroProfundidad, (uint32_t uValor), (uValor))
VELTA_REENVIA(SetEscala, (float fEscala), (fEscala))
VELTA_REENVIA(SetSombra, (float fAnguloGrados, float fElongacion, bool bForzar), (fAnguloGrados, fElongacion, bForzar))
VELTA_REENVIA(IniciaResaltado, (int32_t iModo, int32_t iValor), (iModo, iValor))
VELTA_REENVIA(SetColorResaltado, (uint8_t r, uint8_t g, int32_t b), (r, g, b))
VELTA_REENVIA(ActivaSonidoPisadas, (), ())
VELTA_REENVIA(QuitaSonidoPisadas, (), ())
VELTA_REENVIA(SetParametroVisual, (float f), (f))
VELTA_REENVIA(SetParametroCtrl3D, (float f), (f))
VELTA_REENVIA(SetParametrosCtrl3D, (float f0, float f1), (f0, f1))
#undef VELTA_REENVIA

bool CBicho::Anim_ForzarGeometria(int32_t iGeometria) {
  return m_pAnimador && m_pAnimador->ForzarGeometria(iGeometria);
}
// False covers both a missing animator and a refusal by the animator.
bool CBicho::Anim_ForzarGeometriaPorNombre(const char* szGeometria) {
  return m_pAnimador && m_pAnimador->ForzarGeometriaPorNombre(szGeometria);
}
// With no animator *pfRadio is left untouched, so read it only after a true result.
bool CBicho::Anim_GetRadioCilindro(float* pfRadio) const {
  return m_pAnimador && m_pAnimador->GetRadioCilindro(pfRadio);
}
bool CBicho::Anim_SetRadioCilindro(float fRadio) { return m_pAnimador && m_pAnimador->SetRadioCilindro(fRadio); }
// The fallback here is 0, unlike the 1 that the sequence calls return.
int32_t CBicho::Anim_TerminaResaltado() { return m_pAnimador ? m_pAnimador->TerminaResaltado() : 0; }
float CBicho::Anim_GetValorModelo() const { return m_pAnimador ? m_pAnimador->GetValorModelo() : 0.0f; }
