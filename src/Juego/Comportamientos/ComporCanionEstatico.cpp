/*
 * Runs a fixed gun that is turned and fired by messages and can hold a gunner. An order enters at
 * RecibeMensaje; DisparaA checks it and sets the aim, then Run turns the gun tick by tick, copies
 * its bearing to the unit and lets PasoDisparo take the shot from preparing to firing to idle. The
 * animation manager times the shot, and the turning limits sit in the published record m_Info,
 * which EnSector and CaminoCorto read. Init must come before Liga, since it builds the managers
 * that Liga binds; on a load, grabacarga rebuilds and reconnects them instead.
 */
#include "Juego/Comportamientos/ComporCanionEstatico.h"

#include <cmath>
#include <cstdio>
#include "Base/Texto.h"

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/QuietudVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using EVC = GestorEstadosVehiculo;

// One row per gun type. m_iTipo is the row index and goes into saved games, so reordering the rows
// changes what a loaded gun fires. A new row also needs the loop limit in Init and the range check
// in grabacarga widened.
struct TTipoCanionEstatico {
  const char* szNombre;
  int32_t iRegistro;  // the published record's kind
  bool (*fnPrueba)(CBicho*, const TVector3&, int32_t);
  bool (*fnAliado)(CBicho*, const TVector3&, int32_t, int32_t);
  bool (*fnOtro)(CBicho*, const TVector3&, int32_t, int32_t);
};
// By gun type: its TIPO_EXACTO name, record kind, shot test and the shots of an allied gun and of
// any other (without logical sound).
const TTipoCanionEstatico kTiposCanion[] = {
    {"CANION_PESADO", TInfoVehiculo::CANION_ESTATICO, PuedeDispararCanionEstaticoPos, DisparaCanionEstaticoPos,
     DisparaCanionEstaticoPosNoSndLog},
    {"CANION_LIGERO", TInfoVehiculo::CANION_LIGERO, PuedeDispararCanionEstaticoLigeroPos,
     DisparaCanionEstaticoLigeroPos, DisparaCanionEstaticoLigeroPosNoSndLog},
    {"CANION_METRALLETA", TInfoVehiculo::CANION_METRALLETA, PuedeDispararCanionMetralletaPos,
     DisparaCanionMetralletaPos, DisparaCanionMetralletaPosNoSndLog},
    {"CANION_ANTIAEREO", TInfoVehiculo::CANION_ANTIAEREO, PuedeDispararCanionEstaticoAntiaereoPos,
     DisparaCanionEstaticoAntiaereoPos, DisparaCanionEstaticoAntiaereoPosNoSndLog},
};

// Whether the angle lies on the arc from a counter-clockwise to b.
bool EnArcoCanion(uint32_t t, uint32_t a, uint32_t b) { return t - a <= b - a; }

// The nearer of two edges by binary-angle distance; the tie goes to the first.
uint32_t BordeCercanoCanion(uint32_t t, uint32_t a, uint32_t b) {
  return GestorGiros::DiferenciaAbsoluta(t, a) <= GestorGiros::DiferenciaAbsoluta(t, b) ? a : b;
}

}  // namespace

ComporCanionEstatico::~ComporCanionEstatico() { Libera(); }

// Can run more than once, for instance from Desactiva and again from the destructor. Both manager
// pointers are null afterwards, so code that uses them tests them first.
void ComporCanionEstatico::Libera() {
  m_pAnim.reset();
  m_pPasajeros.reset();
  m_Estados.Libera();
  m_Giro.Libera();
}

void ComporCanionEstatico::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// ---- Set-up ----

int32_t ComporCanionEstatico::Init(const CMsb* p) {
  // Drops whatever an earlier Init built, so the same object can be set up again from a clean
  // state.
  Desactiva();
  m_bFuncional = m_bReserva = m_bContadorQuietud = m_bCacheado = m_bDisparoSoltado = m_bLimiteAngular = 0;
  m_iContadorQuietud = m_iTicksNuevoDisparo = m_iEsperaDisparo = 0;
  m_fMinDist = 70.0f;
  m_fMaxAngInclinacion = 8.0f;
  m_vPuntoApuntado = {0, 0, 0};
  m_eEstado = ST_VOID;
  m_iTipo = PESADO;
  m_Info = TInfoVehiculo();
  m_aRumboQuieto = m_aLimiteIzquierdo = m_aLimiteDerecho = 0;
  if (CComportamiento::Init(p) != 0 || !p) return 1;
  // Any failure past this point undoes the partial set-up, so a gun with only some of its managers
  // never stays behind.
  auto falla = [&] {
    Desactiva();
    return 1;
  };
  m_iTicksNuevoDisparo = p->GetIntDef("TICKS_NUEVO_DISPARO", 0);
  m_fMaxAngInclinacion = p->GetFloatDef("MAX_ANG_INCLINACION_CANION", 8.0f);
  m_fMinDist = p->GetFloatDef("MIN_DIST_DISPARO_CANION", 70.0f);
  m_bLimiteAngular = p->GetBoolDef("LIMITE_ANGULAR", false) ? 1 : 0;
  // The limits are given in degrees and kept as binary angles. They reach the record only in Liga,
  // because the wedge also needs the unit's position, and only when LIMITE_ANGULAR is set.
  if (m_bLimiteAngular) {
    m_aLimiteDerecho = det::angle_from_degrees(p->GetFloatDef("LIMITE_DERECHO", 0));
    m_aLimiteIzquierdo = det::angle_from_degrees(p->GetFloatDef("LIMITE_IZQUIERDO", 0));
  }
  m_Giro.Init(0);
  m_Giro.Configura(0, p->GetFloatDef("GIROVEL", 0), p->GetFloatDef("GIROACEL", 0), p->GetFloatDef("UMBRAL_DISPARO", 1.0f));
  // A type that is none of the four is the heavy cannon, published as such.
  m_Info.SetTipo(TInfoVehiculo::CANION_ESTATICO);
  char sz[100] = {};
  p->GetStringDef("TIPO_EXACTO", sz, int32_t(sizeof sz), "");
  for (int32_t i = 0; i < 4; ++i)
    if (IgualesSinCaso(sz, kTiposCanion[i].szNombre)) m_iTipo = i, m_Info.SetTipo(kTiposCanion[i].iRegistro);
  // The record keeps the address of this object's own turning state, so the link has to be made
  // again after a load.
  m_Info.SetDatos(&m_Giro);
  const CMsb* pAnim = p->GetTagged("GESTOR_ANIMACIONES");
  const CMsb* pPas = p->GetTagged("GESTOR_PASAJEROS");
  const CMsb* pEst = p->GetTagged("GESTOR_ESTADOS");
  // All three sections are required: a gun missing one of them fails to initialise.
  if (!pAnim || !pPas || !pEst) return falla();
  m_pAnim = std::make_unique<CGestorAnimCanionEstatico>();
  m_pPasajeros = std::make_unique<CGestorPasajerosVehiculo>();
  if (m_pAnim->Init(pAnim) != 0 || m_pPasajeros->Init(pPas) != 0 || m_Estados.Init(pEst) != 0) return falla();
  m_bFuncional = 1;
  return 0;
}

int32_t ComporCanionEstatico::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho || !m_pAnim || !m_pPasajeros) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  m_pBicho->m_iTipoTraza = 2;
  m_pBicho->m_iTipoTrazaAux = 1;
  m_Info.SetPropietario(m_pBicho);
  if (m_bLimiteAngular) m_Info.SetCuna(m_pBicho->m_Pos.vPos, m_aLimiteIzquierdo, m_aLimiteDerecho);
  if (m_Estados.Liga(m_pBicho) != 0 || m_pPasajeros->Liga(m_pBicho, m_pAnim.get(), &m_Estados) != 0) return 1;
  // The passengers manager has just been given the animation manager, so this binds it only if it
  // is not bound yet.
  if (!m_pAnim->EstaLigado() && m_pAnim->Liga(m_pBicho) != 0) return 1;
  m_pAnim->SetGiro(&m_Giro);
  m_Info.SetVector(&m_pAnim->GetPivote());
  // The turning state starts from the unit's placed heading; otherwise the first Run would copy a
  // different bearing over it.
  m_Giro.m_aAngulo = m_pBicho->m_aAngulo;
  return 0;
}

void ComporCanionEstatico::Desliga() {
  // The record lives inside this object, so it is withdrawn from the unit first, while m_pBicho is
  // still at hand.
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  m_Estados.Desliga();
  if (m_pPasajeros) m_pPasajeros->Desliga();
  if (m_pAnim) m_pAnim->Desliga();
}

// ---- The sector ----

uint32_t ComporCanionEstatico::EnSector(uint32_t t) const {
  // Brings a bearing into the permitted sector, or returns it unchanged when there are no limits.
  // With the right edge at 330 degrees and the left at 30, the permitted arc is 60 wide; a request
  // for 50 lies 80 past the right edge, so it is outside, and it becomes 30, which is 20 away
  // against 80 for the other edge.
  if (!m_Info.CunaValida()) return t;
  const uint32_t L = m_Info.GetCunaIzquierda(), R = m_Info.GetCunaDerecha();
  if (!m_Info.CunaInvertida()) return EnArcoCanion(t, R, L) ? t : BordeCercanoCanion(t, R, L);
  // The record keeps the forbidden arc, from the left limit counter-clockwise to the right one.
  return EnArcoCanion(t, L, R) ? BordeCercanoCanion(t, L, R) : t;
}

// Tells whether the gun may take the shorter turn. The signed difference gives the side, and a to
// b is the arc swept counter-clockwise. With edges at 340 and 20 degrees, a gun at 80 sent to 280
// would sweep from 280 to 80; both edges lie on that arc, so the answer is false.
bool ComporCanionEstatico::CaminoCorto(uint32_t aDestino) const {
  if (!m_Info.CunaValida()) return true;
  const uint32_t c = m_Giro.m_aAngulo;
  const bool bPositivo = int32_t(aDestino - c) >= 0;
  const uint32_t a = bPositivo ? c : aDestino, b = bPositivo ? aDestino : c;
  // The short turn would sweep over both edges of the record's arc: the long way round.
  return !(EnArcoCanion(m_Info.GetCunaIzquierda(), a, b) && EnArcoCanion(m_Info.GetCunaDerecha(), a, b));
}

void ComporCanionEstatico::GiraA(uint32_t aDestino) {
  const int32_t eAntes = m_Giro.m_eEstado;
  const uint8_t bSentidoAntes = m_Giro.m_bSentido;
  m_Giro.GiraA(aDestino, CaminoCorto(aDestino));
  // A new target in the same direction leaves the running turret state alone. It is switched off
  // and on again only when a turn starts or reverses.
  if (eAntes == GestorGiros::ST_GIRANDO && bSentidoAntes == m_Giro.m_bSentido) return;
  m_Estados.DesactivaExtra(EVC::STX_GIRATORRETA);
  if (m_Giro.m_eEstado != GestorGiros::ST_PARADO) m_Estados.ActivaExtra(EVC::STX_GIRATORRETA);
}

// ---- Orders ----

void ComporCanionEstatico::DisparaA(const TVector3& v) {
  // Every refusal here is silent except the range test, which logs. A new order is also refused
  // while a firing has begun but its shot has not left, so that shot's target cannot change; once
  // it has left, the next order may already be queued.
  CBicho& b = *m_pBicho;
  const TTipoCanionEstatico& t = kTiposCanion[m_iTipo];
  const bool bPuede = t.fnPrueba(&b, v, 0);
  if (!bPuede) GLOG("ERR: El cani\xf3n est\xe1tico %s intenta disparar m\xe1s lejos de lo que puede\n", b.m_szToken);
  if (!bPuede || !m_Info.EnCunaPos(&v) || (m_eEstado == ST_DISPARANDO && !m_bDisparoSoltado)) return;
  if (!m_bActivo || !b.m_pVolColision) return;
  const float dx = v.x - b.m_Pos.vPos.x, dy = v.y - b.m_Pos.vPos.y, dz = v.z - b.m_Pos.vPos.z;
  const float fDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The distance is measured in three dimensions from the unit's position. With the default
  // minimum of 70, a target offset by (30, 40, 0) is 50 away and is dropped, while (60, 80, 0) is
  // 100 away and passes.
  if (fDist < m_fMinDist) return;
  if (b.m_pVolColision->m_eTipo == CVolumenColision::VOL_POLIGONO &&
      static_cast<const Poligono*>(b.m_pVolColision)->EnPosicion(b.m_Pos.vPos, b.m_aAngulo).PuntoDentro({v.x, v.y}))
    return;
  // The bearing is taken from the gun's pivot, which Liga stored in the record as an offset from
  // the unit, and not from the unit's own position.
  const TVector3& h = m_Info.GetVector();
  m_vPuntoApuntado = v;
  GiraA(det::angle_from_atan2(v.y - (b.m_Pos.vPos.y + h.y), v.x - (b.m_Pos.vPos.x + h.x)));
  m_eEstado = ST_PREPARANDO_DISPARO;
}

// The gunner is whoever holds the cabin's driver seat; null when the gun is unbound, has no cabin
// or the seat is empty.
CBicho* ComporCanionEstatico::Artillero() const {
  const CHabitaculo* h = m_pBicho ? m_pBicho->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* p = h ? h->GetConductor() : nullptr;
  return p ? p->pBicho : nullptr;
}

void ComporCanionEstatico::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bFuncional || !m_pBicho) return;
  switch (iMensaje) {
    case MSG_COPILOTO_DISPARA_PUNTO:
      // The senders pass a position with its sector; only the point is read.
      if (iParam) DisparaA(*reinterpret_cast<const TVector3*>(iParam));
      break;
    case MSG_COPILOTO_GIRA_CANION:
      if (!iParam) break;
      // Turning by hand drops a pending shot, since PasoDisparo does nothing in ST_VOID. The wait
      // between shots keeps counting. Unlike a fire order, a bearing outside the sector is moved
      // to its edge instead of being refused.
      m_eEstado = ST_VOID;
      GiraA(EnSector(*reinterpret_cast<const uint32_t*>(iParam)));
      m_Estados.ActivaExtra(EVC::STX_GIRATORRETA);
      break;
    case MSG_COPILOTO_PARA_CANION:
      m_eEstado = ST_VOID;
      m_Giro.Para();
      m_Estados.DesactivaExtra(EVC::STX_GIRATORRETA);
      break;
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT: {
      const auto* a = reinterpret_cast<const TMensajePasajeroEntrado*>(iParam);
      if (a && m_pAnim) m_pAnim->ColocaArtillero(a->pPasajero);
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(a);
      break;
    }
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA:
      // After a load only the passengers manager is told; the gunner is not placed in the
      // animation again.
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      break;
    case MSG_PASAJERO_RECIENSALIDO: {
      const auto* s = reinterpret_cast<const TMensajePasajeroSalido*>(iParam);
      // Only the gunner's departure stops the gun and cancels its shot; any other passenger just
      // goes through the passengers manager.
      if (s && s->bUsadoPorConductor) {
        m_eEstado = ST_VOID;
        m_Giro.Para();
        m_Estados.DesactivaExtra(EVC::STX_GIRATORRETA);
        if (m_pAnim) m_pAnim->QuitaArtillero(s->pBicho, s->iAsiento, true);
      }
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(s);
      break;
    }
    default: break;
  }
}

// ---- One tick ----

void ComporCanionEstatico::Run() {
  if (!m_pBicho) return;
  if (m_bFuncional) {
    // Set from the state at the start of the tick, so a shot that starts or ends in PasoDisparo
    // shows in the record one tick later.
    m_Info.SetFlag(m_eEstado == ST_PREPARANDO_DISPARO || m_eEstado == ST_DISPARANDO);
    if (m_pPasajeros) m_pPasajeros->Run();
    if (m_pAnim) m_pAnim->Run();
    m_Estados.Run();
    m_Giro.Run();
    // The turn has already advanced, so the unit gets this tick's bearing, and it is marked as
    // moved only when that bearing changed.
    if (m_Giro.m_aAngulo != m_pBicho->m_aAngulo) {
      m_pBicho->m_aAngulo = m_Giro.m_aAngulo;
      m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    }
    PasoDisparo();
    // Counted after PasoDisparo, so the firing tick itself counts. With TICKS_NUEVO_DISPARO at 10,
    // the counter is 9 at the end of that tick and 0 nine ticks later, and the next firing can
    // start 10 ticks after the first.
    if (m_iEsperaDisparo != 0) --m_iEsperaDisparo;
  }
  PasoQuietud();
}

void ComporCanionEstatico::PasoDisparo() {
  // Read once, before Dispara can change it. That is why a firing started below returns at once
  // and leaves the first look at its animation to the next tick.
  const int32_t eAnim = m_pAnim ? m_pAnim->GetEstado() : CGestorAnimCanionEstatico::ST_SIN_HACER_NADA;
  const bool bAnimLibre = eAnim != CGestorAnimCanionEstatico::ST_PREDISPARO && eAnim != CGestorAnimCanionEstatico::ST_DISPARANDO;
  if (m_eEstado == ST_PREPARANDO_DISPARO) {
    // The conditions are met in order: the turn ends, the previous animation finishes, the wait
    // runs out. Until then the order stays pending and is tried again each tick.
    if (m_Giro.m_eEstado != GestorGiros::ST_PARADO) return;
    m_Estados.DesactivaExtra(EVC::STX_GIRATORRETA);
    if (!bAnimLibre || m_iEsperaDisparo != 0) return;
    CBicho& b = *m_pBicho;
    CSector* s = b.m_Pos.pSector;
    CSector* pSector =
        s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, m_vPuntoApuntado.x, m_vPuntoApuntado.y,
                                                       m_vPuntoApuntado.z, s)
                        : nullptr;
    if (!pSector) return;  // waits for a point on the map
    // The ordered height is replaced by the ground height at that point, so the shot aims at the
    // terrain.
    m_vPuntoApuntado.z = pSector->GetAltura(m_vPuntoApuntado.x, m_vPuntoApuntado.y);
    m_iEsperaDisparo = m_iTicksNuevoDisparo;
    if (m_pAnim) m_pAnim->Dispara(m_vPuntoApuntado, pSector, m_iTipo);
    m_eEstado = ST_DISPARANDO;
    m_bDisparoSoltado = 0;
    return;
  }
  if (m_eEstado != ST_DISPARANDO) return;
  // The shot leaves on the first tick the animation reports firing, and the flag keeps the
  // remaining firing ticks from shooting again.
  if (!m_bDisparoSoltado && eAnim == CGestorAnimCanionEstatico::ST_DISPARANDO) {
    m_bDisparoSoltado = 1;
    DisparaTipo();
  }
  if (bAnimLibre) {
    // Cleared before the gunner is told, so an order he sends from inside the message is not
    // overwritten.
    m_eEstado = ST_VOID;
    // The gunner's use of the gun ends with its firing.
    if (CBicho* a = Artillero()) a->RecibeMensaje(MSG_DISPARO_TERMINADO, 0);
  }
}

void ComporCanionEstatico::DisparaTipo() {
  const TTipoCanionEstatico& t = kTiposCanion[m_iTipo];
  (m_pBicho->m_eBando == ALIADO ? t.fnAliado : t.fnOtro)(m_pBicho, m_vPuntoApuntado, 0, 1);
}

void ComporCanionEstatico::PasoQuietud() {
  // The gun is still only when its bearing, animation, passengers and vehicle state all are. The
  // bearing is compared with the one from the previous tick; it starts at 0 after Init, so a gun
  // placed at another heading counts as moving on its first tick.
  const bool bQuieto = m_pBicho->m_aAngulo == m_aRumboQuieto && (!m_pAnim || m_pAnim->EstaQuieto()) &&
                       (!m_pPasajeros || m_pPasajeros->NadieEnTransito()) && m_Estados.ParadoORalenti();
  m_aRumboQuieto = m_pBicho->m_aAngulo;
  m_pBicho->SetCacheAnim(TQuietudVehiculo::Paso(bQuieto, m_bContadorQuietud, m_iContadorQuietud, m_bCacheado));
}

// ---- Panel and saved game ----

void ComporCanionEstatico::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  if (m_pAnim) m_pAnim->DebugInfo(pTraza);
  m_Estados.DebugInfo(pTraza);
  m_Giro.DebugInfo(pTraza);
  static const char* const kTipos[] = {"WILLIS", "CAMION", "TANQUE", "ZODIAC", "CANION ESTATICO"};
  static const char* const kEstados[] = {"ST_VOID", "ST_PREPARANDO_DISPARO", "ST_DISPARANDO"};
  const int32_t t = m_Info.GetTipo();
  char sz[400];
  std::snprintf(sz, sizeof sz,
                "InfoEspecial...\nTipoVehiculo:          %s\nEsCogible:             %s\nVelAngTorreta:         "
                "%f\nEjecutando disparo:    %s\nCounterEsperaDisparo:  %d\nEstado disparo:        %s\n",
                t >= 0 && t <= 4 ? kTipos[t] : "DESCONOCIDO", m_Info.EsCogible() ? "SI" : "NO",
                GestorGiros::Grados(uint32_t(m_Giro.GetVelAngularConSigno())), m_Info.GetFlag() ? "SI" : "NO",
                m_iEsperaDisparo, m_eEstado >= 0 && m_eEstado <= 2 ? kEstados[m_eEstado] : "DESCONOCIDO");
  pTraza->AddEntry("CComporCanionEstatico: ", "GENERAL", sz);
}

int32_t ComporCanionEstatico::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  // A load frees the current managers first, so the presence words below start at 0 and are then
  // filled from the stream.
  if (!bGraba) Libera();
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  // An inactive or unbound gun has no body after the base section.
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: CComporCanionEstatico: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("CANI", false);
  // One list of fields serves both saving and loading. The offsets are the saved layout, so moving
  // one makes existing saves read wrongly.
  uint8_t img[TAM_BLOQUE] = {};
  if (!c.Bien() || ::GrabaCargaBloque(bGraba, img, s, [&](CBloqueCrudo& b) {
        b.Byte(0, m_bFuncional), b.Byte(1, m_bReserva), b.Byte(2, m_bContadorQuietud), b.I32(4, m_iContadorQuietud);
        b.Byte(8, m_bCacheado), b.F32(12, m_fMinDist), b.I32(16, m_iTicksNuevoDisparo), b.I32(20, m_iEsperaDisparo);
        b.F32(24, m_fMaxAngInclinacion), b.F32(28, m_vPuntoApuntado.x), b.F32(32, m_vPuntoApuntado.y),
            b.F32(36, m_vPuntoApuntado.z);
        b.I32(40, m_eEstado), b.I32(44, m_iTipo), b.Byte(48, m_bDisparoSoltado);
      }) != 0)
    return falla();
  // m_iTipo indexes kTiposCanion without another check, so a bad value must end the load here.
  if (!bGraba && (m_eEstado < ST_VOID || m_eEstado > ST_DISPARANDO || m_iTipo < PESADO || m_iTipo > ANTIAEREO))
    return falla();
  if (m_Info.GrabaCarga(bGraba, s) != 0) return falla();
  c.U32(m_aRumboQuieto);
  if (!c.Bien() || m_Estados.grabacarga(bGraba, s) != 0 || m_Giro.GrabaCarga(g, s) != 0) return falla();
  // Each manager is preceded by a word telling whether it exists; a load creates the manager from
  // that word before reading its body.
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pAnim.reset(uAnim ? new CGestorAnimCanionEstatico : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajerosVehiculo : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  c.Etiqueta("CANI", false);
  if (!c.Bien()) return falla();
  // Pointers are not saved, so the links that Init and Liga made are set again here, and the
  // record is published last, once it is complete.
  if (!bGraba) {
    if (m_pAnim) m_pAnim->SetGiro(&m_Giro);
    if (m_pPasajeros) m_pPasajeros->SetEstados(&m_Estados), m_pPasajeros->SetAnimacion(m_pAnim.get());
    m_Info.SetDatos(&m_Giro);
    m_Info.SetPropietario(m_pBicho);
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  }
  return 0;
}
