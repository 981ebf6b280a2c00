/*
 * Drives the animation player of one 3D model and remembers the render settings sent to it. Init
 * picks the player and the filter; the sequence calls then go straight to the player. Most setters
 * do three things: store the value, write it to the player if there is one, and raise a bit in
 * m_uMascaraSet. EnviaAjustes uses those bits to repeat the stored settings on a player. A
 * transition runs on a second player, which replaces the first for drawing until its tick counter
 * reaches zero. IniciaTransicion must come before AvanzaTransicion, which does nothing otherwise.
 */
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Mision/Escenario.h"

#include <cctype>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Registros.h"
#include "Utils/ParametrosGlobales.h"

namespace {

bool SombrasSimplificadas() {
  // The index is looked up on the first call and kept, so the global parameters must exist by
  // then; the value itself is read afresh on each call.
  static const int32_t s_iIndice =
      g_pParametrosGlobales ? g_pParametrosGlobales->FindDatoPorNombre("USAR_SOMBRAS_SIMPLIFICADAS") : -1;
  if (!g_pParametrosGlobales || s_iIndice < 0 || s_iIndice >= g_pParametrosGlobales->GetCantDatos()) return false;
  const TDatoPorNombre& d = g_pParametrosGlobales->GetDato(s_iIndice);
  return d.bValor || d.iValor != 0;
}

// A float angle in degrees to a binary angle through 64 bits (low 32 bits kept).
uint32_t AnguloDeGrados(float fGrados) {
  // 180 degrees is half a turn, 0x80000000. So 90 gives 0x40000000, -90 gives 0xC0000000 and 360
  // wraps to 0.
  const double d = double(fGrados) * 2147483648.0 / 180.0;
  // d == d fails only for NaN. The bounds lie just inside the int64_t range, because converting a
  // double outside it is undefined behaviour.
  if (!(d == d) || d > 9.2e18 || d < -9.2e18) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

// Low word first: bit 33 of the 64-bit mask becomes bit 1 of a[1].
void Mascara(uint64_t u, uint32_t (&a)[2]) {
  a[0] = uint32_t(u);
  a[1] = uint32_t(u >> 32);
}

void Copia3(const TVector3& v, float (&f)[3]) {
  f[0] = v.x;
  f[1] = v.y;
  f[2] = v.z;
}

}  // namespace

// Defined here and not in the header, where GEReproductorAnimacion is only declared: the
// unique_ptr members need the complete type to delete it.
CCtrlAnim::CCtrlAnim() = default;
CCtrlAnim::~CCtrlAnim() { Libera(); }

// The controller's own cache wins, then the .ani file manager's, then the world's. The answer is
// null when none of them exists, and Init then goes on without a player.
GEAnimCache* CCtrlAnim::Cache() const {
  if (m_pCache) return m_pCache;
  if (g_pGestorFicherosAni && g_pGestorFicherosAni->GetCacheAnimaciones()) return g_pGestorFicherosAni->GetCacheAnimaciones();
  return g_pMundo ? g_pMundo->m_pCacheAnimaciones : nullptr;
}

// Every field to its reset value (what is held is freed, so a reset never leaks).
void CCtrlAnim::Reset() {
  // The cache is a configured source, not playing state, so it survives the reset. m_pVisualModelo
  // is left alone as well.
  GEAnimCache* pCache = m_pCache;
  m_bInicializado = false;
  m_uMascaraSet = 0;
  m_b3D = false;
  m_pRemapeo.reset();
  m_iNumRemapeo = 0;
  m_fElongacionSombra = 0;
  m_sFichero.clear();
  m_fAnguloSombra = 0;
  m_iAspecto = m_iAspectoSombra = -1;
  m_uParametroProfundidad = 0;
  m_fEscala = 1.0f;
  m_aColorSombra[0] = m_aColorSombra[1] = m_aColorSombra[2] = 0;
  m_aPlanoSombra[0] = m_aPlanoSombra[1] = 0;
  for (TVector3& v : m_aCuadro) v = TVector3{0, 0, 0};
  m_vPunto = TVector3{0, 0, 0};
  m_uMallasOcultas = m_uMascaraMallas = 0;
  m_uValorPunto = 0;
  m_bSombraDeseada = false;
  m_bSombraVisible = true;
  m_bSombraSuprimida = false;
  m_pReproductor.reset();
  m_pFiltro.reset();
  m_bTransicion = false;
  m_iSecuenciaTransicion = -1;
  m_fFrameTransicion = 0;
  m_uMascaraTransicion = 0;
  m_iContadorTransicion = 0;
  m_pReproductorTransicion.reset();
  m_pCache = pCache;
  m_bCongelado = false;
  m_RectanguloVisual = {};
}

// Acts only on a change of state, so owners can call it every tick without applying the effect
// again. With no visual, only the mark changes.
void CCtrlAnim::Congela(bool b) {
  if (b == m_bCongelado) return;
  m_bCongelado = b;
  if (!m_pVisualModelo) return;
  if (b) m_pVisualModelo->PonEfecto(GEVisualModelo3D::MAXIMO_DEFECTO, 0);
  else m_pVisualModelo->QuitaEfecto();
}

// A value of zero or below (or NaN) keeps the previous rectangle; it does not clear it. Reset is
// what empties it.
void CCtrlAnim::SetRectanguloVisual(float fValor, float x0, float x1, float y0, float y1) {
  if (fValor > 0) m_RectanguloVisual = {fValor, x0, x1, y0, y1};
}

// Frees what the controller owns but keeps the stored settings and the set mask; Reset is the one
// that clears those.
void CCtrlAnim::Libera() {
  m_pReproductor.reset();
  m_pRemapeo.reset();
  m_iNumRemapeo = 0;
  m_pFiltro.reset();
  m_sFichero.clear();
  m_pReproductorTransicion.reset();
  m_bTransicion = false;
  m_bInicializado = false;
}

int32_t CCtrlAnim::Init(FicheroAni* pAni, const char* szFiltro, bool b3D, bool bSombra) {
  // 1, 2.
  Libera();
  // Must run before the arguments are stored, since it clears m_b3D, m_bSombraDeseada and the file
  // name.
  Reset();
  m_b3D = b3D;
  m_bSombraDeseada = bSombra;
  m_sFichero = pAni ? pAni->m_sFiGraf : "";
  // Upper case lets the extension searches below match "tanque.abi" as well as "TANQUE.ABI". The
  // cast is needed because toupper is undefined for negative char values.
  for (char& c : m_sFichero) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (b3D) {
    // 3.
    const bool bFallo = m_sFichero.find(".GRL") != std::string::npos;
    if (bFallo) GLOG("ERR: en un .Ani: %s de tipo 3D, se ha especficado un fichero .GRL\n", m_sFichero.c_str());
    if (GEAnimCache* pCache = Cache()) m_pReproductor = pCache->CreaReproductor(m_sFichero.c_str());
    // A null filter name and "NINGUNO" both mean no filter; the filter forwarders then do nothing.
    if (szFiltro && !IgualesSinCaso(szFiltro, "NINGUNO")) {
      m_pFiltro.reset(g_RegistroFiltros.CreaPorNombre(szFiltro));
      // The chain materials are handed over only after the filter's own Init has answered 0.
      if (m_pFiltro && m_pFiltro->Init(pAni) == 0) ConfiguraHuesosTextura(pAni);
    }
    // The wrong extension is acted on only here, after the player and the filter may have been
    // built, so Libera has to drop both.
    if (bFallo) {
      Libera();
      return 1;
    }
  } else if (m_sFichero.find(".ABI") != std::string::npos) {
    // 4.
    GLOG("ERR: en un .ani %s de tipo 2D, se ha especficado un fichero .ABI\n", m_sFichero.c_str());
    Libera();
    return 1;
  }
  m_bInicializado = true;
  return 0;
}

void CCtrlAnim::ConfiguraHuesosTextura(const FicheroAni* pAni) {
  if (!m_pFiltro || !pAni) return;
  m_pFiltro->SetMaterialCadenaIzq(pAni->m_iMaterialCadenaIz);
  m_pFiltro->SetMaterialCadenaDer(pAni->m_iMaterialCadenaDer);
}

// False only for a null trace or when the filter says so; a controller without a filter answers
// true.
bool CCtrlAnim::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  pTraza->AddEntry("CCtrlAnim: ", "GENERAL", "\n");
  return m_pFiltro ? m_pFiltro->DebugInfo(pTraza) : true;
}

// ---- Sequence control ----

int32_t CCtrlAnim::PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, bool bAdelante) {
  // Without a player the answer is 1, the same value Init uses for failure.
  return m_pReproductor ? m_pReproductor->PlaySecuenciaIndice(iSecuencia, fFrame, bAdelante) : 1;
}

int32_t CCtrlAnim::MezclaSecuencia(int32_t iSecuencia, int32_t iTicks, int32_t iModo, float fFrame, bool bAdelante) {
  if (!m_pReproductor) return 1;
  return m_pReproductor->PlayConMezcla(iSecuencia, iTicks, iModo, fFrame, bAdelante);
}

void CCtrlAnim::Avanza(float fTicks) {
  if (m_pReproductor) m_pReproductor->Avanza(fTicks);
}

void CCtrlAnim::SetFrame(float fFrame) {
  if (m_pReproductor) m_pReproductor->SetFrame(fFrame);
}

void CCtrlAnim::SetFrameNormalizado(float t) {
  if (m_pReproductor) m_pReproductor->SetFase(t);
}

float CCtrlAnim::GetFrame() const { return m_pReproductor ? m_pReproductor->GetCursor().GetFrame() : 0.0f; }

// The cursor counts only once the player has been assigned; until then the answer is -1, which
// GetNombreSecuencia turns into a null name.
int32_t CCtrlAnim::GetIndiceSecuencia() const {
  return m_pReproductor && m_pReproductor->EstaAsignado() ? m_pReproductor->GetCursor().GetIndice() : -1;
}

// The text belongs to the animation data and is not a copy, so it must not be kept longer than
// that data.
const char* CCtrlAnim::GetNombreSecuencia() const {
  const int32_t i = GetIndiceSecuencia();
  GEDatosAnimacion3d* pDatos = m_pReproductor ? m_pReproductor->GetDatos() : nullptr;
  const GESecuenciaAnimacion* pSec = pDatos && i >= 0 ? pDatos->GetTablaSecuencias().GetSecuencia(uint32_t(i)) : nullptr;
  return pSec ? pSec->m_szNombre : nullptr;
}

bool CCtrlAnim::EnMezcla() const { return m_pReproductor && m_pReproductor->EstaMezclando(); }

int32_t CCtrlAnim::GetContadorMezcla() const {
  return m_pReproductor ? int32_t(m_pReproductor->GetContadorMezcla()) : 0;
}

// Changes the sequence table of the animation data, not a setting of this controller: no bit is
// raised and EnviaAjustes does not repeat it. SetCiclica works the same way.
bool CCtrlAnim::SetSiguienteSecuencia(int32_t iSecuencia, int32_t iSiguiente) {
  GEDatosAnimacion3d* pDatos = m_pReproductor ? m_pReproductor->GetDatos() : nullptr;
  return pDatos && pDatos->GetTablaSecuencias().EncadenaSiguiente(iSecuencia, iSiguiente);
}

bool CCtrlAnim::SetCiclica(int32_t iSecuencia, bool bCiclica) {
  GEDatosAnimacion3d* pDatos = m_pReproductor ? m_pReproductor->GetDatos() : nullptr;
  return pDatos && pDatos->GetTablaSecuencias().SetLoop(iSecuencia, bCiclica);
}

// Transforms the given sequence and frame, not the ones being played. The mask is split into low
// and high words, and the filter's bone controller takes part if there is one.
bool CCtrlAnim::TransformaPose(int32_t iSecuencia, float fFrame, uint32_t uFlags, uint64_t uMascara,
                               GEDatosRenderModelo& datos, float fNumFrames) const {
  if (!m_pReproductor) return false;
  GEControladorHuesos* pCtrl = m_pFiltro ? m_pFiltro->GetControladorHuesos() : nullptr;
  return m_pReproductor->TransformaFrame(iSecuencia, fFrame, uFlags, uint32_t(uMascara), uint32_t(uMascara >> 32),
                                         datos, pCtrl, fNumFrames);
}

// Model and state come from the same player, so a caller never draws one player's model with the
// other's state.
GEModelo3D* CCtrlAnim::GetModeloPose(GEEstadoModelo3D** ppEstado) {
  GEReproductorAnimacion* r = m_bTransicion && m_pReproductorTransicion ? m_pReproductorTransicion.get()
                                                                        : m_pReproductor.get();
  if (ppEstado) *ppEstado = r ? &r->GetEstado() : nullptr;
  return r ? r->GetModelo() : nullptr;
}

// ---- Render settings ----

int32_t CCtrlAnim::GetAspectoSombraEfectivo() const {
  // All three conditions must hold: a shadow asked for at Init, visible, and not suppressed.
  // Otherwise -1 is sent as the shadow object, whatever m_iAspectoSombra holds.
  return m_bSombraDeseada && m_bSombraVisible && !m_bSombraSuprimida ? m_iAspectoSombra : -1;
}

void CCtrlAnim::EnviaAspectos(GEReproductorAnimacion& r) const {
  r.GetEstado().m_iObjetoSombra = GetAspectoSombraEfectivo();
}

// The shadow uses the same object as the model unless simplified shadows are on and the skeleton
// has an object named "SOMBRA". That search needs a player; without one the shadow index stays
// equal to iAspecto.
void CCtrlAnim::SetAspecto(int32_t iAspecto) {
  m_iAspecto = m_iAspectoSombra = iAspecto;
  if (m_pReproductor) {
    m_pReproductor->GetEstado().m_iObjeto = iAspecto;
    const GEModelo3D* pModelo = m_pReproductor->GetModelo();
    const GEEsqueleto* pEsq = pModelo ? pModelo->GetEsqueleto() : nullptr;
    if (SombrasSimplificadas() && pEsq) {
      if (const int32_t i = pEsq->BuscaObjeto("SOMBRA"); i >= 0) m_iAspectoSombra = i;
    }
    EnviaAspectos(*m_pReproductor);
  }
  m_uMascaraSet |= SET_ASPECTO;
}

// -1 means not given: (3, -1) selects 3 and (3, 5) selects 5. When the result is -1 or already in
// use nothing is sent, which also saves the search for the shadow object.
void CCtrlAnim::CambiaAspecto(int32_t iAspectoDefecto, int32_t iAspecto) {
  const int32_t a = iAspecto != -1 ? iAspecto : iAspectoDefecto;
  if (a == -1 || a == m_iAspecto) return;
  SetAspecto(a);
}

void CCtrlAnim::SetSombraVisible(bool b) {
  m_bSombraVisible = b;
  ActualizaSombra();
}

// Kept apart from the visible flag so that lifting a suppression does not show a shadow that was
// hidden through SetSombraVisible.
void CCtrlAnim::SetSombraSuprimida(bool b) {
  m_bSombraSuprimida = b;
  ActualizaSombra();
}

void CCtrlAnim::ActualizaSombra() {
  if (m_pReproductor) EnviaAspectos(*m_pReproductor);
}

// The single way in for mesh masks: the show, hide and apply calls below compute a full mask and
// pass it here, so copy, player and bit stay in step.
void CCtrlAnim::SetMascaraMallas(uint64_t uMascara) {
  m_uMascaraMallas = uMascara;
  if (m_pReproductor) Mascara(m_uMascaraMallas, m_pReproductor->GetEstado().m_aMascaraHuesos);
  m_uMascaraSet |= SET_MALLAS;
}

void CCtrlAnim::MuestraMallas(uint64_t uMascara) { SetMascaraMallas(m_uMascaraMallas | uMascara); }
void CCtrlAnim::OcultaMallas(uint64_t uMascara) { SetMascaraMallas(m_uMascaraMallas & ~uMascara); }
// Takes the meshes noted by OcultaMalla out of the current mask: mask 0xFF with mesh 2 noted
// (0x04) becomes 0xFB.
void CCtrlAnim::AplicaMallasOcultas() { SetMascaraMallas(m_uMascaraMallas & ~m_uMallasOcultas); }

// Only notes the mesh; nothing changes on screen until AplicaMallasOcultas. The 64-bit one
// matters, as shifting an int by 32 or more is undefined.
void CCtrlAnim::OcultaMalla(int32_t i) {
  if (i >= 0 && i < 64) m_uMallasOcultas |= uint64_t{1} << i;
}

// Removes the note but does not switch the mesh back on in the current mask; that takes
// MuestraMallas or SetMascaraMallas.
void CCtrlAnim::RestauraMalla(int32_t i) {
  if (i >= 0 && i < 64) m_uMallasOcultas &= ~(uint64_t{1} << i);
}

// Builds a table of iNum materials that starts as identity and is then changed by the pairs: iNum
// 4 with the pair {1, 3} gives 0, 3, 2, 3. Zero pairs removes the table.
void CCtrlAnim::SetRemapeoTexturas(int32_t iNum, int32_t iPares, const TParRemapeo* pPares) {
  if (iPares == 0) {
    m_pRemapeo.reset();
    m_iNumRemapeo = 0;
    if (m_pReproductor) SetTablaRemapeo(nullptr, 0);
    return;
  }
  if (iNum <= 0) return;
  m_pRemapeo = std::make_unique<int32_t[]>(size_t(iNum));
  m_iNumRemapeo = iNum;
  for (int32_t i = 0; i < iNum; ++i) m_pRemapeo[size_t(i)] = i;
  for (int32_t k = 0; pPares && k < iPares; ++k) {
    const TParRemapeo& p = pPares[k];
    // Pairs are not chained: {1, 2} and {2, 3} send 1 to 2, not to 3. If iDe is repeated the last
    // pair wins, and an iDe outside the table is skipped.
    if (p.iDe != -1 && p.iA != -1 && p.iDe >= 0 && p.iDe < iNum) m_pRemapeo[size_t(p.iDe)] = p.iA;
  }
  // The player's state holds a bare pointer to this array, so it must be sent again whenever the
  // array is replaced; the old one was freed above.
  SetTablaRemapeo(m_pRemapeo.get(), uint32_t(m_iNumRemapeo));
}

void CCtrlAnim::SetTablaRemapeo(const int32_t* pTabla, uint32_t uNum) {
  if (!m_pReproductor) return;
  m_pReproductor->GetEstado().m_pRemapeoMateriales = pTabla;
  m_pReproductor->GetEstado().m_uNumRemapeoMateriales = pTabla ? uNum : 0;
}

void CCtrlAnim::SetParametroProfundidad(uint32_t u) {
  m_uParametroProfundidad = u;
  if (m_pReproductor) m_pReproductor->m_Referencias.uParametroProfundidad = u;
  m_uMascaraSet |= SET_PROFUNDIDAD;
}

void CCtrlAnim::SetEscala(float fEscala) {
  m_fEscala = fEscala;
  if (m_pReproductor) m_pReproductor->GetEstado().m_fEscala = fEscala;
  m_uMascaraSet |= SET_ESCALA;
}

// Equal values are skipped unless forced. On a fresh controller an unforced 0, 0 matches the
// defaults, so it neither reaches the player nor raises the bit.
void CCtrlAnim::SetSombra(float fAnguloGrados, float fElongacion, bool bForzar) {
  if (!bForzar && fAnguloGrados == m_fAnguloSombra && fElongacion == m_fElongacionSombra) return;
  m_fAnguloSombra = fAnguloGrados;
  m_fElongacionSombra = fElongacion;
  if (m_pReproductor) {
    m_pReproductor->GetEstado().m_uAnguloLuz = AnguloDeGrados(fAnguloGrados);
    m_pReproductor->GetEstado().m_fLargoSombra = fElongacion;
  }
  m_uMascaraSet |= SET_SOMBRA;
}

void CCtrlAnim::SetColorSombra(uint8_t r, uint8_t g, uint8_t b) {
  m_aColorSombra[0] = r;
  m_aColorSombra[1] = g;
  m_aColorSombra[2] = b;
  if (m_pReproductor) std::memcpy(m_pReproductor->GetEstado().m_aColorSombra, m_aColorSombra, 3);
  m_uMascaraSet |= SET_COLOR_SOMBRA;
}

void CCtrlAnim::SetSombraEscenario(const CEscenario* p, bool bAlternativa) {
  if (!p) return;
  const uint8_t* c = bAlternativa ? p->m_auColorSombraAlternativo : p->m_auColorSombra;
  SetColorSombra(c[0], c[1], c[2]);
  // Forced, so that the scenario's shadow counts as set even when it equals the stored values.
  SetSombra(p->m_fAnguloSombra, p->m_fLongitudSombra, true);
}

void CCtrlAnim::SetColorSombraEscenario(const CEscenario* p) {
  if (p) SetColorSombra(p->m_auColorSombra[0], p->m_auColorSombra[1], p->m_auColorSombra[2]);
}

void CCtrlAnim::SetColorSombraAlternativaEscenario(const CEscenario* p) {
  if (p)
    SetColorSombra(p->m_auColorSombraAlternativo[0], p->m_auColorSombraAlternativo[1], p->m_auColorSombraAlternativo[2]);
}

void CCtrlAnim::GetColorSombra(uint8_t* r, uint8_t* g, uint8_t* b) const {
  if (!r || !g || !b) return;
  *r = m_aColorSombra[0];
  *g = m_aColorSombra[1];
  *b = m_aColorSombra[2];
}

void CCtrlAnim::SetPlanoSombra(float a, float b) {
  m_aPlanoSombra[0] = a;
  m_aPlanoSombra[1] = b;
  if (m_pReproductor) {
    m_pReproductor->GetEstado().m_fDesplAlturaSombra = a;
    m_pReproductor->GetEstado().m_fElevacionSombra = b;
  }
  m_uMascaraSet |= SET_PLANO_SOMBRA;
}

void CCtrlAnim::SetCuadroReferencia(const TVector3 aCuadro[4]) {
  for (int i = 0; i < 4; ++i) m_aCuadro[i] = aCuadro[i];
  if (m_pReproductor) {
    m_pReproductor->m_Referencias.bCuadro = true;
    for (int i = 0; i < 4; ++i) Copia3(m_aCuadro[i], m_pReproductor->m_Referencias.aCuadro[i]);
  }
  m_uMascaraSet |= SET_CUADRO;
}

// Without a frame of its own it leaves the other controller's frame as it was.
void CCtrlAnim::CopiaCuadroReferencia(CCtrlAnim* pOtro) const {
  if (pOtro && (m_uMascaraSet & SET_CUADRO)) pOtro->SetCuadroReferencia(m_aCuadro);
}

void CCtrlAnim::SetPuntoReferencia(const TVector3& vPunto, uint32_t uValor) {
  m_vPunto = vPunto;
  m_uValorPunto = uValor;
  if (m_pReproductor) {
    m_pReproductor->m_Referencias.bPunto = true;
    Copia3(vPunto, m_pReproductor->m_Referencias.vPunto);
    m_pReproductor->m_Referencias.uValorPunto = uValor;
  }
  m_uMascaraSet |= SET_PUNTO;
}

// The stored corners stay, but with the bit cleared neither EnviaAjustes nor CopiaCuadroReferencia
// uses them.
void CCtrlAnim::QuitaCuadroReferencia() {
  if (m_pReproductor) m_pReproductor->m_Referencias.bCuadro = false;
  m_uMascaraSet &= ~uint32_t(SET_CUADRO);
}

// Sends only settings whose bit is raised; for the rest the player keeps its own values. A new
// setting with a bit needs a branch here as well as in its setter.
void CCtrlAnim::EnviaAjustes(GEReproductorAnimacion& r) const {
  GEEstadoModelo3D& e = r.GetEstado();
  if (m_uMascaraSet & SET_ASPECTO) e.m_iObjeto = m_iAspecto;
  if (m_uMascaraSet & SET_PROFUNDIDAD) r.m_Referencias.uParametroProfundidad = m_uParametroProfundidad;
  if (m_uMascaraSet & SET_ESCALA) e.m_fEscala = m_fEscala;
  if (m_uMascaraSet & SET_MALLAS) Mascara(m_uMascaraMallas, e.m_aMascaraHuesos);
  if (m_uMascaraSet & SET_SOMBRA) {
    e.m_uAnguloLuz = AnguloDeGrados(m_fAnguloSombra);
    e.m_fLargoSombra = m_fElongacionSombra;
  }
  if (m_uMascaraSet & SET_COLOR_SOMBRA) std::memcpy(e.m_aColorSombra, m_aColorSombra, 3);
  if (m_uMascaraSet & SET_PLANO_SOMBRA) {
    e.m_fDesplAlturaSombra = m_aPlanoSombra[0];
    e.m_fElevacionSombra = m_aPlanoSombra[1];
  }
  if (m_uMascaraSet & SET_CUADRO) {
    r.m_Referencias.bCuadro = true;
    for (int i = 0; i < 4; ++i) Copia3(m_aCuadro[i], r.m_Referencias.aCuadro[i]);
  }
  if (m_uMascaraSet & SET_PUNTO) {
    r.m_Referencias.bPunto = true;
    Copia3(m_vPunto, r.m_Referencias.vPunto);
    r.m_Referencias.uValorPunto = m_uValorPunto;
  }
  // The shadow object and the remap table have no bit and are sent in every case: the shadow also
  // depends on flags that change without SetAspecto, and a null table is a valid state.
  EnviaAspectos(r);
  e.m_pRemapeoMateriales = m_pRemapeo.get();
  e.m_uNumRemapeoMateriales = m_pRemapeo ? uint32_t(m_iNumRemapeo) : 0;
}

// ---- Transitions ----

void CCtrlAnim::IniciaTransicion(GEDatosAnimacion3d* pDatos, const TSecuenciaAni* pDestino,
                                 const TSecuenciaAni* pActual, uint64_t uMascaraDefecto) {
  // 1.
  int32_t iInicio = 0, iFin = 0;
  if (!pDatos || !pDestino || !pDestino->GetFramesRepresentativos(iInicio, iFin)) return;
  // A transition needs frames to play: it starts only when its end lies past its start.
  if (iFin <= iInicio) return;
  // 2.
  if (pDestino == pActual && !(GetFrame() < float(iInicio))) return;
  // 3.
  if (!m_pReproductorTransicion) m_pReproductorTransicion = std::make_unique<GEReproductorAnimacion>();
  // A false answer from SetDatos gives up only if the player is not assigned either.
  if (!m_pReproductorTransicion->SetDatos(pDatos) && !m_pReproductorTransicion->EstaAsignado()) return;
  // 4.
  m_iSecuenciaTransicion = pDestino->m_iSecuenciaAbi;
  m_fFrameTransicion = float(iInicio);
  m_pReproductorTransicion->PlaySecuenciaIndice(m_iSecuenciaTransicion, m_fFrameTransicion, true);
  // 5.
  m_bTransicion = true;
  // One count per tick: representative frames 10 and 25 give 15 calls of AvanzaTransicion.
  m_iContadorTransicion = iFin - iInicio;
  // The second player gets just the object, the shadow object and the node mask here; EnviaAjustes
  // is not called for it.
  GEEstadoModelo3D& e = m_pReproductorTransicion->GetEstado();
  e.m_iObjeto = m_iAspecto;
  e.m_iObjetoSombra = GetAspectoSombraEfectivo();
  // 6. Node events before the start frame apply once each, in tick order.
  uint64_t uMascara = uMascaraDefecto;
  // Brings the mask to what it would be on reaching the start frame. From 0x0F, switching off 0x01
  // at tick 3 and on 0x10 at tick 5 gives 0x1E for a start of 10. A bit that one event both lights
  // and clears ends up clear.
  for (int32_t i = 0; i < iInicio; ++i) {
    for (const TEventoNodos& ev : pDestino->m_aEventosNodos) {
      if (ev.iTick != i) continue;
      uMascara |= ev.uEnciende;
      uMascara &= ~ev.uApaga;
    }
  }
  // Kept apart from m_uMascaraMallas, so the main player's mesh mask is unchanged when the
  // transition ends.
  m_uMascaraTransicion = uMascara;
  Mascara(uMascara, e.m_aMascaraHuesos);
}

void CCtrlAnim::AvanzaTransicion() {
  if (!m_bTransicion) return;
  if (m_iContadorTransicion > 0) {
    --m_iContadorTransicion;
    if (m_pReproductorTransicion) {
      m_pReproductorTransicion->Avanza(1.0f);
      m_fFrameTransicion = m_pReproductorTransicion->GetCursor().GetFrame();
    }
  }
  // Checked in the same call that used up the last tick: with a count of 1 the player advances,
  // the transition ends at once and drawing returns to the main player.
  if (m_iContadorTransicion <= 0) {
    m_bTransicion = false;
    m_iContadorTransicion = 0;
    // The player is reset but not deleted, so the next IniciaTransicion can use it again.
    if (m_pReproductorTransicion) m_pReproductorTransicion->Reset();
  }
}
