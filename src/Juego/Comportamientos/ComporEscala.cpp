/*
 * Places ladders in the sector map and runs them: it works out both feet, the height and the two
 * wall sides a ladder spans, and keeps the result in one record published on the unit. A fixed
 * ladder gets this once, in PostInit, which also makes units at ends that lead to other scenarios.
 * A portable one is driven by messages: hanging fills the record, then unrolling or rolling up
 * starts a countdown that Run finishes. Hanging must come before unrolling, because the frame
 * count is taken from the stored height. Saving and loading share one routine, and PostCarga then
 * restores the published record, flags and wall.
 */
#include "Juego/Comportamientos/ComporEscala.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/Geometria.h"
#include "Utils/GrabaCarga.h"

namespace {

// Distances from the wall to the lower and upper standing points. Fixed ladders and ladders hung
// from an edge share them, so a change here moves the feet of both.
constexpr float DISTANCIA_PIE_BAJO = 12.0f, DISTANCIA_PIE_ALTO = 10.0f;
constexpr float DESPLAZAMIENTO_VALLA = 22.14f, ALTURA_VALLA = 24.83f;
constexpr size_t LONG_TOKEN_ACCESO = 28;  // "EU_" + the ladder's token fits 31 characters

// The caller owns the cache and starts it at -1. A found index is kept for good, while a negative
// result is looked up again on the next call.
int32_t SecuenciaGlobal(const char* szNombre, int32_t& iCache) {
  if (iCache < 0) iCache = FindGlobalSequence(szNombre, true);
  return iCache;
}

// The record pointer carries no type of its own, so the kind is checked before the cast. A null
// unit and a unit of another kind both give null, which leaves callers one test to make.
TInfoVentana* InfoVentanaDe(const IBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial) : nullptr;
}

// The sender must have packed an IBicho pointer. The value is first turned back into that type and
// then cast down with a run-time check, so a null or a unit of another class comes out as null.
CBicho* BichoDe(intptr_t iParam) { return dynamic_cast<CBicho*>(reinterpret_cast<IBicho*>(iParam)); }

float AlturaVolumen(const CBicho* p) { return p && p->m_pVolColision ? p->m_pVolColision->m_fAltura : 0.0f; }

// DESTINO_SUBIDA / DESTINO_BAJADA: the far sector, point and angle, and the access's zone.
void LeeDestino(const CMsb* pNodo, const char* szAngulo, CSector*& pSector, TVector3& vPunto, uint32_t& aAngulo,
                std::unique_ptr<ZonaSeleccion>& pZona) {
  // Without the node the outputs keep what Limpia gave them. The null sector then tells PostInit
  // that this end has no access.
  if (!pNodo) return;
  pNodo->GetVector3Def("XYZ", vPunto, 0, 0, 0);
  char szEsc[51] = {};
  pNodo->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  aAngulo = det::angle_from_degrees(pNodo->GetFloatDef(szAngulo, 0.0f));
  // An empty or unknown scenario name gives -1 and so a null sector, which means no access at this
  // end even though point and angle were read.
  const int32_t iEsc = g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  pSector = iEsc >= 0 ? fijos::SectorEn(iEsc, vPunto) : nullptr;
  // Entry 0 of ZONASEL names the zone type and entry 1 holds its parameters. A zone whose Init
  // fails is dropped here, and CreaAcceso later falls back to a default one.
  const CMsb* pZonaSel = pNodo->GetTagged("ZONASEL");
  const CMsb* pTipo = pZonaSel ? pZonaSel->GetIndexed(0) : nullptr;
  if (!pTipo) return;
  char szTipo[41] = {};
  pTipo->GetToken(szTipo);
  pZona.reset(g_RegistroZonasSeleccion.CreaPorNombre(szTipo));
  if (pZona && pZona->Init(pZonaSel->GetIndexed(1)) != 0) pZona.reset();
}

// The 2-D crossing of segment a-b with the side (its first point to its second); false when the
// two do not properly cross (the far ends of both are left out).
bool CruceConLado(const TVector3& a, const TVector3& b, const CLadoSector& lado, TVector3* pCruce) {
  TVector2 c;
  float t = 0, s = 0;
  // The parameter t runs along a-b and s along the side, both from 0 to 1. Leaving out 1 keeps a
  // crossing at a shared corner from counting for both sides that meet there. The height returned
  // is simply that of a, so the caller must set the real one.
  if (!CruceSegmentos2D({a.x, a.y}, {b.x, b.y}, *lado.m_pPunto1, *lado.m_pPunto2, &c, &t, &s) || t >= 1.0f ||
      s >= 1.0f)
    return false;
  *pCruce = {c.x, c.y, a.z};
  return true;
}

// The side of `pDesde` towards `pHacia`: the shared one, else where the segment leaves `pDesde`.
CLadoSector* LadoHacia(CSector* pDesde, CSector* pHacia, const TVector3& vDesde, const TVector3& vHacia) {
  // Sectors that touch give their common side directly. Otherwise the straight line towards the
  // target is followed to the side where it leaves the first sector. The result can still be null,
  // which GeometriaFija checks.
  if (CLadoSector* l = pDesde->GetLadoHacia(pHacia)) return l;
  CLadoSector* pLado = nullptr;
  DistanciaASalidaSector(pDesde, {vDesde.x, vDesde.y}, {vHacia.x - vDesde.x, vHacia.y - vDesde.y}, &pLado);
  return pLado;
}

}  // namespace

ComporEscala::ComporEscala() = default;
// Defined here and not in the header, where ZonaSeleccion is only declared: the unique_ptr members
// need the complete type to delete their zones.
ComporEscala::~ComporEscala() = default;

// Resets the ladder's own data but neither the unit nor the active mark. The record is overwritten
// in place, so a pointer to it that is already published keeps its address.
void ComporEscala::Limpia() {
  m_bActivada = 1;
  m_byReservado = 0;
  m_vPosBajoCfg = m_vPosAltoCfg = {0, 0, 0};
  m_Info = TInfoEscala{};
  m_iEstado = ESTADO_QUIETA;
  m_pActor = nullptr;
  m_pZonaSubida.reset();
  m_pZonaBajada.reset();
  m_iContador = m_iObjetivo = m_iFramesDesenrollar = 0;
}

// Clearing first means that keys absent from the configuration fall back to known values. A null
// configuration is accepted and gives an activated fixed ladder with no far ends. The active mark
// is set last, so a failure of the base Init leaves it untouched.
int32_t ComporEscala::Init(const CMsb* pMsb) {
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  if (pMsb) {
    m_bActivada = pMsb->GetIntDef("ACTIVADA", 1) != 0 ? 1 : 0;
    m_Info.bPortatil = pMsb->GetBoolDef("PORTATIL", false) ? 1 : 0;
    pMsb->GetVector3Def("PUNTOALTO", m_vPosAltoCfg, 0, 0, 0);
    pMsb->GetVector3Def("PUNTOBAJO", m_vPosBajoCfg, 0, 0, 0);
    LeeDestino(pMsb->GetTagged("DESTINO_SUBIDA"), "ANGULO_SUBIDA", m_Info.pSectorSubidaOtroEscenario,
               m_Info.puntosubida, m_Info.angulosubida, m_pZonaSubida);
    LeeDestino(pMsb->GetTagged("DESTINO_BAJADA"), "ANGULO_BAJADA", m_Info.pSectorBajadaOtroEscenario,
               m_Info.puntobajada, m_Info.angulobajada, m_pZonaBajada);
  }
  m_bActivo = 1;
  return 0;
}

// The portable mark decides both the published kind and the flag, so it must be known before this
// runs. A portable ladder can at first only be picked up; Run adds the use flag when the unrolling
// ends.
void ComporEscala::Publica() {
  PublicaInfoEspecial(m_pBicho, GetTipo(), &m_Info);
  if (!m_pBicho) return;
  if (m_Info.bPortatil)
    m_pBicho->m_uFlagsCogible |= FC_GENERICO;
  else
    m_pBicho->m_uFlagsUsable |= FU_ESCALA;
}

int32_t ComporEscala::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  Publica();
  return 0;
}

void ComporEscala::Desliga() {
  if (m_pBicho) {
    // The register finds the wall through the published record: release the wall first.
    DesactivaPared();
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    // Both flags are cleared whatever the kind, since an unrolled portable ladder carries the two
    // at once.
    m_pBicho->m_uFlagsUsable &= ~FU_ESCALA;
    m_pBicho->m_uFlagsCogible &= ~FC_GENERICO;
  }
  CComportamiento::Desliga();
}

void ComporEscala::Desactiva() {
  if (m_bActivo) CComportamiento::Desactiva();
}

void ComporEscala::ActivaPared() {
  if (g_pMundo && m_pBicho) g_pMundo->m_Escalas.Activa(m_pBicho);
}

void ComporEscala::DesactivaPared() {
  if (g_pMundo && m_pBicho) g_pMundo->m_Escalas.Desactiva(m_pBicho);
}

// Copies the unit's present place, angle and scenario into its zone, so it has to run after the
// unit has been placed. A unit with no zone, or with one of another class, is left alone.
void ComporEscala::PreparaZona() {
  auto* z = m_pBicho ? dynamic_cast<ZonaEscala*>(m_pBicho->m_pZonaSeleccion) : nullptr;
  if (!z) return;
  z->InitEscala(m_pBicho);
  z->SetPosicion(m_pBicho->m_Pos.vPos, AlturaVolumen(m_pBicho));
  z->SetAngulo(m_pBicho->m_aAngulo);
  z->m_iEscenario = m_pBicho->m_iEscenario;
}

// Turns the two configured points into the real geometry. The line between them is cut with the
// wall, the unit is moved to that crossing, and both feet are measured from it along the normals
// of the two sides.
void ComporEscala::GeometriaFija() {
  const int32_t e = m_pBicho->m_iEscenario;
  TInfoEscala& i = m_Info;
  i.pSecAlto = fijos::SectorEn(e, m_vPosAltoCfg);
  i.pSecBajo = fijos::SectorEn(e, m_vPosBajoCfg);
  if (!i.pSecAlto)
    GLOG("ERR: La escala de token \"%s\" no tiene bien configurado el punto alto. No se encuentra sector asociado\n",
         m_pBicho->m_szToken);
  if (!i.pSecBajo)
    GLOG("ERR: La escala de token \"%s\" no tiene bien configurado el punto bajo. No se encuentra sector asociado\n",
         m_pBicho->m_szToken);
  // Both floors are needed to find a wall. With one missing, the ladder is switched off, and
  // PostInit stops before it makes a zone, a wall or accesses.
  if (!i.pSecAlto || !i.pSecBajo) {
    m_bActivada = 0;
    return;
  }
  // Each side belongs to the floor its user starts from: the way down is a side of the upper
  // sector, the way up a side of the lower one.
  i.pParedBajada = LadoHacia(i.pSecAlto, i.pSecBajo, m_vPosAltoCfg, m_vPosBajoCfg);
  i.pParedSubida = LadoHacia(i.pSecBajo, i.pSecAlto, m_vPosBajoCfg, m_vPosAltoCfg);
  TVector3 c;
  if (i.pParedSubida && i.pParedBajada && CruceConLado(m_vPosAltoCfg, m_vPosBajoCfg, *i.pParedSubida, &c)) {
    // The crossing lies right on the border between sectors. It is drawn into the lower one before
    // the height is asked for, so that the floor found is the lower floor.
    i.pSecBajo->AcercaAlCentro(c);
    c.z = i.pSecBajo->GetAltura(c.x, c.y);
    const CLadoSector& s = *i.pParedSubida;
    // The side's direction turned by a quarter turn: a side running along (1, 0) gives the
    // direction (0, 1).
    fijos::Coloca(m_pBicho, c, i.pSecBajo, fijos::Angulo(-s.m_fDy, s.m_fDx));
    i.PuntoBajo = fijos::PuntoNormalLado(s, {c.x, c.y}, DISTANCIA_PIE_BAJO);
    i.PuntoAlto = fijos::PuntoNormalLado(*i.pParedBajada, {c.x, c.y}, DISTANCIA_PIE_ALTO);
    i.Altura = i.PuntoAlto.z - i.PuntoBajo.z;
    // Only for a ladder whose top leads to another scenario: a point straight above the lower
    // foot, 50 units short of the top. With the foot at 100 and a height of 300 it lies at 350.
    if (i.pSectorSubidaOtroEscenario)
      i.puntoPreSubida = {i.PuntoBajo.x, i.PuntoBajo.y, i.PuntoBajo.z + i.Altura - 50.0f};
  }
}

void ComporEscala::PostInit() {
  if (!m_pBicho || !m_bActivo) return;
  if (!m_Info.bPortatil) {
    GeometriaFija();
    if (!m_Info.pSecAlto || !m_Info.pSecBajo) return;
  }
  // The zone copies the unit's position, which GeometriaFija has just changed for a fixed ladder,
  // so this cannot come earlier.
  PreparaZona();
  if (m_Info.bPortatil) return;
  // The wall depends on the ladder being activated, but the accesses below are created either way.
  if (m_bActivada) ActivaPared();
  if (m_Info.pSectorSubidaOtroEscenario) CreaAcceso(true);
  if (m_Info.pSectorBajadaOtroEscenario) CreaAcceso(false);
}

// Builds a unit at the far end, with its own zone and behaviour, and hands it to the world. Until
// MeteBicho accepts the unit this method owns it and must free it on every failure.
void ComporEscala::CreaAcceso(bool bSuperior) {
  if (!g_pMundo) return;
  if (std::strlen(m_pBicho->m_szToken) > LONG_TOKEN_ACCESO) {
    GLOG("ERR: El token de la escala %s es demasiado largo para nombrar sus accesos\n", m_pBicho->m_szToken);
    return;
  }
  char szToken[40];
  std::snprintf(szToken, sizeof szToken, "%s_%s", bSuperior ? "EU" : "ED", m_pBicho->m_szToken);
  auto* pAcceso = new CBicho();
  if (pAcceso->InitConToken(szToken, "NEUTRAL", "MESC", nullptr) != 0) {
    delete pAcceso;
    return;
  }
  CSector* pSector = bSuperior ? m_Info.pSectorSubidaOtroEscenario : m_Info.pSectorBajadaOtroEscenario;
  const TVector3& v = bSuperior ? m_Info.puntosubida : m_Info.puntobajada;
  const uint32_t a = bSuperior ? m_Info.angulosubida : m_Info.angulobajada;
  const int32_t iEscenario = pSector->GetIndiceEscenario();
  pAcceso->m_iEscenario = iEscenario;
  // The position has to be set before the behaviour is given: ComporAccesoEscala::Liga registers
  // the unit under the sector it stands in.
  pAcceso->SetPosicionEnEscenario(iEscenario, v, pSector);
  pAcceso->m_aAngulo = a;
  std::unique_ptr<ZonaSeleccion>& pZona = bSuperior ? m_pZonaSubida : m_pZonaBajada;
  if (pZona) {
    pZona->SetPosicion(v, pZona->m_fAltura);
    pZona->m_iEscenario = iEscenario;
    // Ownership of the configured zone passes to the unit here, and the ladder's own pointer
    // becomes empty.
    pAcceso->m_pZonaSeleccion = pZona.release();
  } else {
    GLOG("ERR: El acceso %s de la escala %s no tiene configurado zona de selecci\xf3n.\nCreando uno por defecto...\n",
         bSuperior ? "SUPERIOR" : "INFERIOR", m_pBicho->m_szToken);
    pAcceso->SetZonaCharco(10);
  }
  auto* pCompor = new ComporAccesoEscala();
  pCompor->Reset();
  pCompor->m_bArriba = bSuperior ? 1 : 0;
  pCompor->m_vPos = v;
  pCompor->m_aAngulo = a;
  pCompor->m_pSector = pSector;
  pCompor->m_pEscala = m_pBicho;
  pAcceso->SetComportamiento(pCompor);
  if (g_pMundo->MeteBicho(pAcceso) != 0) {
    pAcceso->Libera();
    delete pAcceso;
    return;
  }
  g_pMundo->MeteBichoEnListas(pAcceso, FL_LISTA_SELE);
}

// Loading has replaced the record, portable mark included, so the kind and flags are published
// again. The geometry comes from the saved data and is not worked out anew.
void ComporEscala::PostCarga() {
  if (!m_pBicho || !m_bActivo) return;
  Publica();
  if (m_Info.bPortatil && m_Info.bDesenrollada) m_pBicho->m_uFlagsUsable |= FU_ESCALA;
  // A fixed ladder holds its wall while activated; a portable one only when it is unrolled and
  // does not hang from a window.
  const bool bPared = m_Info.bPortatil ? (m_Info.bDesenrollada && !m_Info.bDesdeVentana) : m_bActivada != 0;
  if (bPared) ActivaPared();
}

// ---- Unrolling and rolling up ----

int32_t ComporEscala::FramesDesenrollar(int32_t nFrames, float fAltura) {
  // The frames needed grow with the height, within 1 and N-1. With 32 frames, a height of 200
  // gives 30 * 200 * 0.003531198 = 21.19, so 22 frames; a height of 300 would pass the end and is
  // held at 31. A height of 0 gives 1.
  int32_t n = 1 + det::to_int32(double(nFrames - 2) * double(fAltura) * double(FRAMES_POR_ALTURA));
  if (n > nFrames - 1) n = nFrames - 1;
  return n < 1 ? 1 : n;
}

// Rolling up plays the same sequence backwards, so the fence mark must not change between the two
// operations. That is why Run clears it only after the rolling up has ended.
int32_t ComporEscala::Secuencia() const {
  static int32_t s_iDesenrollar = -1, s_iDesenrollarValla = -1;
  return m_Info.bSobreValla ? SecuenciaGlobal("DESENROLLAR_VALLA", s_iDesenrollarValla)
                            : SecuenciaGlobal("DESENROLLAR", s_iDesenrollar);
}

void ComporEscala::FinOperacion() {
  // The actor is told while the state is still busy and the unrolled mark still has its old value,
  // since Run changes that mark after this call. A request to unroll or roll up sent back from
  // inside the message would therefore be refused.
  if (m_pActor) m_pActor->RecibeMensaje(MSG_FIN_OPERACION_ESCALA_DESPLEGABLE, 0);
  m_pActor = nullptr;
  m_iEstado = ESTADO_QUIETA;
  if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_EJEC);
}

void ComporEscala::Desenrolla(CBicho* pActor) {
  // A request without an actor, for a ladder already unrolled, or during another operation is
  // dropped without any message to the actor.
  if (!pActor || m_Info.bDesenrollada || m_iEstado != ESTADO_QUIETA) return;
  m_iEstado = ESTADO_DESENROLLANDO;
  m_pActor = pActor;
  const int32_t iSec = Secuencia();
  m_iFramesDesenrollar = FramesDesenrollar(m_pBicho->Anim_GetNumFrames(iSec), m_Info.Altura);
  // Run lowers this before comparing it with the target, so 22 frames give a count of 24 and the
  // operation ends on the 24th call.
  m_iContador = m_iFramesDesenrollar + 2;
  m_iObjetivo = 0;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  m_pBicho->Anim_SetParametroVisual(m_Info.Altura);
  m_pBicho->Anim_FijaPosicionVisual(v.x, v.y, v.z + m_Info.Altura);
  m_pBicho->Anim_SetPuntoReferencia(v, 1);
  m_pBicho->Anim_PonSecuencia(iSec, -1.0f, 1.0f);
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_EJEC);
}

void ComporEscala::Enrolla(CBicho* pActor) {
  // Mirrors Desenrolla, but takes the wall and the use flag away at the start, so that nobody is
  // offered a ladder that is on its way up. The unrolled mark stays set until Run finishes.
  if (!pActor || !m_Info.bDesenrollada || m_iEstado != ESTADO_QUIETA) return;
  if (!m_Info.bDesdeVentana) DesactivaPared();
  m_pBicho->m_uFlagsUsable &= ~FU_ESCALA;
  m_iEstado = ESTADO_ENROLLANDO;
  m_pActor = pActor;
  m_Info.bUsable = 0;
  if (auto* v = m_Info.pVentana ? InfoVentanaDe(m_Info.pVentana) : nullptr) v->m_pEscala = nullptr;
  // Reuses the frame count stored by the unrolling, so the sequence goes back from just where it
  // had stopped.
  m_iContador = m_iFramesDesenrollar + 2;
  m_iObjetivo = 0;
  m_pBicho->Anim_PonSecuencia(Secuencia(), float(m_iFramesDesenrollar + 1), -1.0f);
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_EJEC);
}

// Cuts short whichever operation is under way and leaves the ladder rolled up; without an actor
// there is nothing to stop. A portable ladder has no wall or use flag to remove here, because
// unrolling adds them at its end and rolling up drops them at its start.
void ComporEscala::Aborta() {
  if (!m_pActor) return;
  m_pBicho->Anim_Para();
  FinOperacion();
  m_pBicho->Anim_LiberaPosicionVisual();
  m_pBicho->Anim_QuitaPosicionOrden();
  m_pBicho->Anim_SetParametroVisual(PARAMETRO_ENROLLADA);
  if (m_Info.bDesdeVentana && m_Info.pVentana)
    fijos::Coloca(m_pBicho, m_Info.pVentana->m_Pos.vPos, m_Info.pVentana->m_Pos.pSector, m_Info.pVentana->m_aAngulo);
  m_Info.bDesenrollada = m_Info.bDesdeVentana = m_Info.bSobreValla = 0;
}

void ComporEscala::Run() {
  if (!m_pBicho || m_iEstado == ESTADO_QUIETA) return;
  if (--m_iContador > m_iObjetivo) return;
  m_pBicho->Anim_Para();
  // The state is tested before FinOperacion, which resets it. Unrolling makes the ladder usable
  // where it hangs; the code after this block moves a rolled-up one to its stored place.
  if (m_iEstado == ESTADO_DESENROLLANDO) {
    if (!m_Info.bDesdeVentana) ActivaPared();
    m_pBicho->m_uFlagsUsable |= FU_ESCALA;
    FinOperacion();
    m_Info.bDesenrollada = m_Info.bUsable = 1;
    if (auto* v = m_Info.pVentana ? InfoVentanaDe(m_Info.pVentana) : nullptr) v->m_pEscala = m_pBicho;
    PreparaZona();
    return;
  }
  FinOperacion();
  m_pBicho->Anim_LiberaPosicionVisual();
  m_pBicho->Anim_QuitaPosicionOrden();
  m_pBicho->Anim_SetParametroVisual(PARAMETRO_ENROLLADA);
  const auto& e = m_Info.posEnrollada;
  fijos::Coloca(m_pBicho, {e.x, e.y, e.z}, e.pSector, e.uAngulo);
  m_Info.bDesenrollada = m_Info.bDesdeVentana = m_Info.bSobreValla = 0;
}

// ---- Hanging ----

void ComporEscala::CuelgaDeLado(const TReposicionEscala& r) {
  CLadoSector* pBorde = r.pLado;
  CLadoSector* pPared = pBorde ? pBorde->m_pGemelo : nullptr;
  // The given side is the edge of the upper floor and its twin is the wall seen from below. If
  // there is no twin, or it does not admit a ladder, the method leaves the record and the unit as
  // they were.
  if (!pPared || !pPared->PuedeDesplegarEscala()) return;
  TInfoEscala& i = m_Info;
  const TVector2 p{r.vPunto.x, r.vPunto.y};
  i.PuntoAlto = fijos::PuntoNormalLado(*pBorde, p, DISTANCIA_PIE_ALTO);
  i.PuntoBajo = fijos::PuntoNormalLado(*pPared, p, DISTANCIA_PIE_BAJO);
  CSector* pBajo = pPared->m_pSector;
  // A hundredth of a unit off the wall puts the ladder just inside the lower sector while it still
  // hangs against the side.
  const TVector3 vEscala = fijos::PuntoNormalLado(*pPared, p, 0.01f);
  fijos::Coloca(m_pBicho, vEscala, pBajo, fijos::Angulo(pPared->m_fDx, pPared->m_fDy) + 0x40000000u);
  i.pSecAlto = pBorde->m_pSector;
  i.pSecBajo = pBajo;
  i.pParedSubida = pPared;
  i.pParedBajada = pBorde;
  i.pSectorSubidaOtroEscenario = i.pSectorBajadaOtroEscenario = nullptr;
  // Taken before the fence case moves the upper foot, so it measures the drop at the edge itself.
  // A fence then adds its own height: a drop of 100 becomes 124.83.
  i.Altura = i.PuntoAlto.z - i.PuntoBajo.z;
  // Points from the edge into the upper sector, away from the drop. The fence case follows it
  // across the strip, and the rolled-up ladder faces along it.
  const TVector2 n = fijos::NormalInterior(*pBorde);
  TVector3 vEnrollada = r.vPunto;
  CSector* pEnrollada = pBorde->m_pSector;
  if (pBorde->m_pSector->EsValla()) {
    // Over the fence strip: the upper foot lands beyond it.
    TVector2 q0 = p;
    pBorde->m_pSector->AcercaAlCentro(q0);
    const TVector2 q{q0.x + DESPLAZAMIENTO_VALLA * n.x, q0.y + DESPLAZAMIENTO_VALLA * n.y};
    CSector* s = BuscaSectorRecorriendo(q0, q, pBorde->m_pSector);
    TVector2 llegada = q;
    // The usual step across the strip is 22.14 units. If it ends on no sector or on ground that
    // cannot be walked, the search follows the same line for 1000 times that distance. The landing
    // is at the fraction t of it: t = 0.002 gives 44.28 units from the start.
    if (!s || !s->EsTransitable()) {
      const TVector2 lejos{q0.x + 1000.0f * DESPLAZAMIENTO_VALLA * n.x, q0.y + 1000.0f * DESPLAZAMIENTO_VALLA * n.y};
      CLadoSector* pLado = nullptr;
      float t = 1.0f;
      s = nullptr;
      if (!BuscaUltimoSectorTransitable(q0, lejos, pBorde->m_pSector, &pLado, &t) && pLado && pLado->m_pVecino) {
        s = pLado->m_pVecino;
        llegada = {q0.x + t * (lejos.x - q0.x), q0.y + t * (lejos.y - q0.y)};
        s->AcercaAlCentro(llegada);
      }
    }
    // If neither search found a landing, the upper foot stays at the edge as computed above.
    if (s) {
      i.pSecAlto = s;
      i.PuntoAlto = {llegada.x, llegada.y, s->GetAltura(llegada.x, llegada.y)};
    }
    i.bSobreValla = 1;
    i.Altura += ALTURA_VALLA;
    // Rolled up it lies beyond the strip.
    CLadoSector* pSalida = nullptr;
    // A distance that is not positive counts as 0. When the strip has no neighbour on that side,
    // the rolled-up ladder stays in the strip's own sector.
    const float t = DistanciaASalidaSector(pBorde->m_pSector, p, n, &pSalida);
    TVector2 f{p.x + (t > 0 ? t : 0) * n.x, p.y + (t > 0 ? t : 0) * n.y};
    pEnrollada = pSalida && pSalida->m_pVecino ? pSalida->m_pVecino : pBorde->m_pSector;
    pEnrollada->AcercaAlCentro(f);
    vEnrollada = {f.x, f.y, pEnrollada->GetAltura(f.x, f.y)};
  } else {
    i.bSobreValla = 0;
    pEnrollada->AcercaAlCentro(vEnrollada);
  }
  i.posEnrollada = {vEnrollada.x, vEnrollada.y, vEnrollada.z, pEnrollada, fijos::Angulo(n.x, n.y)};
}

void ComporEscala::CuelgaDeVentana(IBicho* pVentana) {
  const TInfoVentana* v = InfoVentanaDe(pVentana);
  // The window's record already holds the foot and frame places. Without a sector at the foot
  // there is no ground to measure from, and nothing changes.
  CSector* pBajo = v ? v->m_EscalaPie.pSector : nullptr;
  if (!v || !pBajo) return;
  TInfoEscala& i = m_Info;
  const TVector3& pie = v->m_EscalaPie.vPos;
  i.pSecBajo = pBajo;
  i.PuntoBajo = {pie.x, pie.y, pBajo->GetAltura(pie.x, pie.y)};
  // Measured from the ground at the foot to 50 units above the frame point: a frame at 300 over
  // ground at 100 gives 250.
  i.Altura = v->m_EscalaMarco.vPos.z + 50.0f - i.PuntoBajo.z;
  fijos::Coloca(m_pBicho, v->m_EscalaMarco.vPos, v->m_EscalaMarco.pSector, uint32_t(v->m_iAnguloEscala));
  // This mark keeps the wall register out of it: Run, Enrolla and PostCarga skip the wall for a
  // ladder hung from a window.
  i.bDesdeVentana = 1;
  i.pVentana = pVentana;
  const TDescriptorPos& w = pVentana->m_Pos;
  i.posEnrollada = {w.vPos.x, w.vPos.y, w.vPos.z, w.pSector, pVentana->m_aAngulo};
}

// The meaning of the parameter depends on the message: a place on an edge, a window request, or
// the acting unit. A sender that pairs them wrongly would have its pointer read as another type.
void ComporEscala::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_SALIDA_DE_CONTENEDOR:
      if (!m_bActivo) return;
      if (m_pBicho->m_pZonaSeleccion && m_pBicho->m_pVolColision)
        m_pBicho->m_pZonaSeleccion->SetPosicion(m_pBicho->m_Pos.vPos, AlturaVolumen(m_pBicho));
      // The sequence is set and stopped at once, so the ladder takes it up without starting to
      // unroll.
      m_pBicho->Anim_PonSecuencia(Secuencia(), -1.0f, 1.0f);
      m_pBicho->Anim_Para();
      return;
    case MSG_REPOSICIONAESCALA:
      if (m_bActivo && iParam) CuelgaDeLado(*reinterpret_cast<const TReposicionEscala*>(iParam));
      return;
    case MSG_REPOSICIONAESCALA_EN_VENTANA:
      if (m_bActivo && iParam) CuelgaDeVentana(reinterpret_cast<const TReposicionEscalaVentana*>(iParam)->pVentana);
      return;
    case MSG_DESENROLLATE:
      Desenrolla(BichoDe(iParam));
      return;
    case MSG_ENROLLATE:
      Enrolla(BichoDe(iParam));
      return;
    case MSG_NO_TERMINES_DE_ENROLLARTE:
      Aborta();
      return;
    default:
      return;
  }
}

void ComporEscala::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const TInfoEscala& i = m_Info;
  auto num = [](const CSector* s) { return s ? int32_t(s->m_nIndice) : -1; };
  auto esc = [](const CSector* s) { return s ? s->GetIndiceEscenario() : -1; };
  // A wall is printed as two scenario numbers, that of its own sector and that of the neighbour
  // behind it. A null pointer prints as -1.
  auto org = [&](const CLadoSector* l) { return l ? esc(l->m_pSector) : -1; };
  auto dst = [&](const CLadoSector* l) { return l ? esc(l->m_pVecino) : -1; };
  auto sino = [](uint8_t b) { return b ? "SI" : "NO"; };
  char sz[2048];
  std::snprintf(
      sz, sizeof sz,
      "Altura:                           %f\n\nPuntoAlto:                        %.3f,%.3f,%.3f\n"
      "PuntoBajo:                        %.3f,%.3f,%.3f\n\npSecAlto:                         %d\n"
      "pSecBajo:                         %d\n\npParedSubida:                     %d/%d (Org/Dest)\n"
      "pParedBajada:                     %d/%d (Org/Dest)\n\npSectorSubidaOtroEscenario:       %d\n"
      "puntosubida:                      %.3f,%.3f,%.3f\nangulosubida:                     %.3f\n\n"
      "pSectorBajadaOtroEscenario:       %d\npuntobajada:                      %.3f,%.3f,%.3f\n"
      "angulobajada:                     %.3f\n\nEsta desenrollada:                %s\n"
      "Esta desenrollada sobre valla:    %s\n\nNum Bichos Subiendo:              %d\n"
      "Num Bichos Bajando:               %d\nNum Bichos Parados:               %d\nEs usable:                        %s\n",
      double(i.Altura), double(i.PuntoAlto.x), double(i.PuntoAlto.y), double(i.PuntoAlto.z), double(i.PuntoBajo.x),
      double(i.PuntoBajo.y), double(i.PuntoBajo.z), num(i.pSecAlto), num(i.pSecBajo), org(i.pParedSubida),
      dst(i.pParedSubida), org(i.pParedBajada), dst(i.pParedBajada), esc(i.pSectorSubidaOtroEscenario),
      double(i.puntosubida.x), double(i.puntosubida.y), double(i.puntosubida.z),
      det::degrees_from_angle(i.angulosubida), esc(i.pSectorBajadaOtroEscenario), double(i.puntobajada.x),
      double(i.puntobajada.y), double(i.puntobajada.z), det::degrees_from_angle(i.angulobajada),
      sino(i.bDesenrollada), sino(i.bSobreValla), i.nSubiendo, i.nBajando, i.nParados, sino(i.bUsable));
  pTraza->AddEntry("CComporEscala: ", "GENERAL", sz);
}

// ---- Saved body ----

int32_t ComporEscala::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The same code writes and reads, so the order of the blocks and the offsets inside them are the
  // save format. A change to either makes existing saves unreadable.
  TInfoEscala& i = m_Info;
  return GrabaCargaCompor(
      *this, bGraba, "ComporEscala", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        CBicho* pDueno = m_pBicho;
        Limpia();
        m_pBicho = pDueno;
      },
      [&](bool g) {
        // The two marks fill bytes 0 and 1, bytes 2 and 3 stay unused, and the six coordinates
        // start at 4, low point first: 4 + 24 = 28.
        uint8_t cfg[28] = {};
        if (GrabaCargaBloque(g, cfg, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bActivada);
              b.Byte(1, m_byReservado);
              b.F32(4, m_vPosBajoCfg.x), b.F32(8, m_vPosBajoCfg.y), b.F32(12, m_vPosBajoCfg.z);
              b.F32(16, m_vPosAltoCfg.x), b.F32(20, m_vPosAltoCfg.y), b.F32(24, m_vPosAltoCfg.z);
            }) != 0)
          return 1;
        uint8_t alturas[40] = {};
        if (GrabaCargaBloque(g, alturas, p, [&](CBloqueCrudo& b) {
              b.F32(0, i.Altura);
              TVector3* av[3] = {&i.PuntoAlto, &i.PuntoBajo, &i.puntoPreSubida};
              for (int k = 0; k < 3; ++k) b.F32(4 + 12 * k, av[k]->x), b.F32(8 + 12 * k, av[k]->y), b.F32(12 + 12 * k, av[k]->z);
            }) != 0)
          return 1;
        // Sectors and wall sides go through their own helpers as references, since a memory
        // address means nothing in a later run.
        if (GrabaCargaSector(g, &i.pSecAlto, p) != 0 || GrabaCargaSector(g, &i.pSecBajo, p) != 0 ||
            GrabaCargaLadoSectorRef(g, &i.pParedSubida, p) != 0 || GrabaCargaLadoSectorRef(g, &i.pParedBajada, p) != 0 ||
            GrabaCargaSector(g, &i.pSectorSubidaOtroEscenario, p) != 0)
          return 1;
        uint8_t subida[16] = {};
        if (GrabaCargaBloque(g, subida, p, [&](CBloqueCrudo& b) {
              b.F32(0, i.puntosubida.x), b.F32(4, i.puntosubida.y), b.F32(8, i.puntosubida.z);
              b.U32(12, i.angulosubida);
            }) != 0)
          return 1;
        if (GrabaCargaSector(g, &i.pSectorBajadaOtroEscenario, p) != 0) return 1;
        uint8_t bajada[61] = {};
        if (GrabaCargaBloque(g, bajada, p, [&](CBloqueCrudo& b) {
              b.F32(0, i.puntobajada.x), b.F32(4, i.puntobajada.y), b.F32(8, i.puntobajada.z);
              b.U32(12, i.angulobajada);
              b.Bytes(16, i.abCeros, sizeof i.abCeros);
              b.F32(36, i.posEnrollada.x), b.F32(40, i.posEnrollada.y), b.F32(44, i.posEnrollada.z);
              // Bytes 48..51 are the rolled-up place's sector pointer: written 0, found again below.
              b.U32(52, i.posEnrollada.uAngulo);
              b.Byte(56, i.bPortatil), b.Byte(57, i.bDesenrollada), b.Byte(58, i.bSobreValla);
              b.Byte(59, i.bDesdeVentana), b.Byte(60, i.bUsable);
            }) != 0)
          return 1;
        // On loading, the sector is found from the restored coordinates within the unit's
        // scenario. With no unit attached it stays null.
        if (!g) {
          const TVector3 v{i.posEnrollada.x, i.posEnrollada.y, i.posEnrollada.z};
          i.posEnrollada.pSector = m_pBicho ? fijos::SectorEn(m_pBicho->m_iEscenario, v) : nullptr;
        }
        uint8_t usuarios[12] = {};
        if (GrabaCargaBloque(g, usuarios, p, [&](CBloqueCrudo& b) {
              b.I32(0, i.nSubiendo), b.I32(4, i.nBajando), b.I32(8, i.nParados);
            }) != 0)
          return 1;
        CBicho* pVentana = dynamic_cast<CBicho*>(i.pVentana);
        if (GrabaCargaBicho(g, &pVentana, p) != 0) return 1;
        i.pVentana = pVentana;
        if (GrabaCargaI32(g, m_iEstado, p) != 0 || GrabaCargaBicho(g, &m_pActor, p) != 0) return 1;
        // The counters let an operation saved halfway go on in Run. The frame count matters for a
        // resting ladder too, because Enrolla starts from it.
        uint8_t cuentas[12] = {};
        return GrabaCargaBloque(g, cuentas, p, [&](CBloqueCrudo& b) {
          b.I32(0, m_iContador), b.I32(4, m_iObjetivo), b.I32(8, m_iFramesDesenrollar);
        });
      });
}

// ---- Ladder access ----

int32_t ComporAccesoEscala::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The record is the second base class, so its address differs from that of the behaviour. The
  // cast picks the part that readers of the published record expect.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, static_cast<TInfoAccesoEscala*>(this));
  m_pBicho->m_uFlagsUsable |= FU_ACCESO_A_ESCALA;
  if (g_pMundo) g_pMundo->MeteAccesoEscala(m_pBicho->m_Pos.pSector, m_pBicho);
  return 0;
}

void ComporAccesoEscala::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsUsable &= ~FU_ACCESO_A_ESCALA;
    // Must name the same sector that Liga registered, so the unit may not change sector while the
    // behaviour is attached.
    if (g_pMundo) g_pMundo->SacaAccesoEscala(m_pBicho->m_Pos.pSector, m_pBicho);
  }
  CComportamiento::Desliga();
}

int32_t ComporAccesoEscala::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporAccesoEscala", {INFO_ESPECIAL, static_cast<TInfoAccesoEscala*>(this), true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { static_cast<TInfoAccesoEscala&>(*this) = TInfoAccesoEscala{}; },
      [&](bool g) {
        uint8_t img[20] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bArriba);
              b.F32(4, m_vPos.x), b.F32(8, m_vPos.y), b.F32(12, m_vPos.z);
              b.U32(16, m_aAngulo);
            }) != 0)
          return 1;
        if (GrabaCargaSector(g, &m_pSector, p) != 0) return 1;
        // A null ladder can be written, but on loading it makes the whole access fail with 1.
        if (GrabaCargaBicho(g, &m_pEscala, p) != 0) return 1;
        // An access belongs to a ladder.
        return !g && !m_pEscala ? 1 : 0;
      });
}
