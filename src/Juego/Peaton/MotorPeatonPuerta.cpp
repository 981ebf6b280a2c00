// Door sectors and breaking doors: the push out of a door sector, and the turn to a closed door,
// the break through it and the landing at its destination.
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"

using namespace peaton;

namespace {

const TInfoPuerta* InfoPuertaDe(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)
                                                              : nullptr;
}

// Whether the door still bars the way: a door closed and not broken, a sector door not open.
bool PuertaEnPie(const CBicho* p) {
  if (const TInfoPuerta* d = InfoPuertaDe(p)) return d->m_bCerrada && !d->m_bDerribada;
  if (const TInfoPuertaSector* s = InfoPuertaSectorDe(p)) return s->bAbierta == 0;
  return false;
}

// The longest a breaking waits at the door for it to fall: the door falls a tick after the blow
// that the breaking user action strikes as soon as the unit stands at the door.
constexpr int32_t MAX_ESPERA_DERRIBO = 75;

}  // namespace

void MotorPeaton::SalteDeSectorPuerta(CSector* pDestino) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "SalteDeSectorPuerta:\tIDSectorDest=%i", IdSector(pDestino));
  if (!Prologo(sz)) return;
  CBicho& b = *m_pBicho;
  CSector* pActual = b.m_Pos.pSector;
  const CLadoSector* l = m_eActividad == ACTIVIDAD_HORIZONTAL && pActual && pDestino ? pActual->GetLadoHacia(pDestino)
                                                                                      : nullptr;
  if (m_eActividad == ACTIVIDAD_HORIZONTAL && !l)
    GLOG("WAR: SalteDeSectorPuerta: %s no comparte lado con el sector %d\n", b.m_szToken, IdSector(pDestino));
  if (l) {
    TVector2 p;
    ProyectaPuntoEnLado({b.m_Pos.vPos.x, b.m_Pos.vPos.y}, *l, &p);
    const float z = pDestino->GetAltura(p.x, p.y);
    pDestino->AcercaAlCentro(p);
    // The graphic stays in its scenario: a door sector and its exits share one.
    b.SetPosicion({p.x, p.y, z}, pDestino, b.m_aAngulo);
    b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  FallaOrden();
}

void MotorPeaton::DerribaPuerta(CBicho* pPuerta) {
  if (!Prologo("DerribaPuerta:\t\t")) return;
  CBicho& b = *m_pBicho;
  const TInfoPuertaSector* pSector = InfoPuertaSectorDe(pPuerta);
  const bool bPuerta = InfoPuertaDe(pPuerta) != nullptr;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !(bPuerta || pSector) || !PuertaEnPie(pPuerta)) return FallaOrden();
  m_pPuerta = pPuerta;
  if (bPuerta) {
    m_iAnguloDeseado = pPuerta->m_aAngulo + 0x80000000u;
  } else {
    const TVector3 m{(pSector->posP0.vPos.x + pSector->posP1.vPos.x) * 0.5f,
                     (pSector->posP0.vPos.y + pSector->posP1.vPos.y) * 0.5f, b.m_Pos.vPos.z};
    m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m);
  }
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.aAngulo = b.m_aAngulo;
  m_eEstadoOrden = EJECUTANDO;
  if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > GRADO) {
    if (m_iVelAngularMax) m_iPasoGiro = m_iVelAngularMax;
    SetEstadoInterno(STIN_ENCARANDO_DERRIBAR_PUERTA);
    PonPoseGiro(m_iAnguloDeseado);
    m_bCorriendo = 0;
    return;
  }
  EmpiezaDerribo();
}

void MotorPeaton::EmpiezaDerribo() {
  SetEstadoInterno(InfoPuertaDe(m_pPuerta) ? STIN_DERRIBANDO_PUERTA : STIN_DERRIBANDO_PUERTA_DE_SECTOR);
  m_eModoIninterrumpible = MI_DERRIBANDO_PUERTA;
  m_iTicksEstado = 1;
  m_iTicksSaltoPasados = 0;
}

void MotorPeaton::IniciaDerriboPuerta() {
  if (m_bDerribandoPuerta) return;
  m_bDerribandoPuerta = 1;
  if (!m_bPalmando) m_peticion.SetSecLibre(SEC_DERRIBAR_PUERTA);
  m_peticion.Aplica();
  m_peticion.Limpia();
}

void MotorPeaton::TickEncarandoDerribarPuerta() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (AbsDif(m_iAnguloDeseado, m_ptActual.aAngulo) <= GRADO) {
    QuitaPoseGiro();
    EmpiezaDerribo();
  }
  m_pBicho->m_aAngulo = m_ptActual.aAngulo;
  m_iVelAngular = m_ptActual.aVelAngular;
}

void MotorPeaton::TickDerribandoPuerta() {
  if (m_iTicksEstado > 0) --m_iTicksEstado;
  if (m_iTicksEstado > uint32_t(m_iTickMitad)) return;
  // Nobody is put beyond a door that still stands: the unit waits for it to fall, a while.
  if (PuertaEnPie(m_pPuerta)) {
    if (++m_iTicksSaltoPasados <= MAX_ESPERA_DERRIBO) return;
    GLOG("WAR: DerribaPuerta: %s no ha caido, %s se queda delante\n", m_pPuerta ? m_pPuerta->m_szToken : "NULL",
         m_pBicho->m_szToken);
    return FallaDerribo();
  }
  const TInfoPuerta* d = InfoPuertaDe(m_pPuerta);
  if (!d || !d->m_pSectorDestino) return FallaDerribo();
  SetEstadoInterno(STIN_DERRIBANDO_PUERTA_CRUZADO_UMBRAL);
  m_eModoIninterrumpible = MI_DERRIBANDO_PUERTA;
  m_pBicho->m_aAngulo = uint32_t(d->m_iAnguloDestino);
  ColocaEn(d->m_vDestino, d->m_pSectorDestino);
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  m_ptActual.vPos = d->m_vDestino;
  m_ptActual.pSector = d->m_pSectorDestino;
  m_ptActual.aAngulo = m_iAnguloDeseado = m_pBicho->m_aAngulo;
  // The landing lasts what is left of the breaking sequence: its length from the header, as if
  // it started at the crossing; a unit without it lands at the next tick.
  m_iTicksEstado = TicksDeFrames(m_pBicho->Anim_TieneSecuencia(SEC_DERRIBAR_PUERTA)
                                     ? m_pBicho->Anim_GetNumFrames(SEC_DERRIBAR_PUERTA)
                                     : 1);
}

void MotorPeaton::TickDerribandoPuertaCruzadoUmbral() {
  if (m_iTicksEstado > 0) --m_iTicksEstado;
  if (m_iTicksEstado == 0) TerminaDerribo();
}

// The first tick whose decrement leaves a count other than zero ends it: with the count at 1 on
// entry, the second tick.
void MotorPeaton::TickDerribandoPuertaDeSector() {
  if (m_iTicksEstado > 0 && --m_iTicksEstado == 0) return;
  TerminaDerribo();
}

// Back on foot before the failure: the breaking's activity cannot be broken off.
void MotorPeaton::FallaDerribo() {
  ParaSecuenciaLibre();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_eModoIninterrumpible = MI_NINGUNO;
  FallaOrden();
}

void MotorPeaton::TerminaDerribo() {
  ParaSecuenciaLibre();
  PasaAPuntoAlcanzado();
  CumpleOrden();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_eModoIninterrumpible = MI_NINGUNO;
  PonPosturaDeSuelo();
  PonPoseQuietoActividad();
}
