/*
 * Carries units into a vehicle's interior and keeps count of them until they leave, die or the
 * vehicle is destroyed. Init reads the mission data and builds the managers, Liga binds them to
 * the unit, and the first Run publishes them and opens the vehicle to passengers. A request
 * message then moves the state from ST_NULO to ST_ENTRANDO_OCUPANTE, and Run carries that single
 * entry through turning, climbing and teleport before the state returns to ST_NULO. An impact that
 * uses up the life passes a mortal impact to the occupants and sets ST_DESTRUIDO, which refuses
 * further entries and impacts.
 */
#include "Juego/Comportamientos/InteriorVehiculo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Bits of the vehicle's first visibility word: an ally is inside, the last ally left while
// somebody still targets the vehicle, and the vehicle is destroyed. The code here clears both
// words before it sets one of them, so it does not leave two on together.
constexpr uint32_t kHabAliado = 0x800, kHabAliadoVacio = 0x1000, kHabDestruido = 0x2000;

void LimpiaVisibilidad(CBicho& b) { b.m_uFlagsVisibilidad[0] = b.m_uFlagsVisibilidad[1] = 0; }

}  // namespace

// ---- The hatch lid ----

void TTapaInterior::Inicia(const CBicho& b, int32_t iSecuencia) {
  // With no sequence the marks and steps keep their earlier values. PasoEntrada then calls Mete at
  // once, and its Para switches the lid off before any Paso can use them.
  bActiva = 1;
  fValor = 0;
  iContador = 0;
  if (iSecuencia < 0) return;
  static const char* const kMarcas[3] = {"ABRIENDO_TAPA_TANQUE", "TAPA_TANQUE_ABIERTA", "CERRANDO_TAPA_TANQUE"};
  int32_t iAnterior = 0;
  for (int32_t i = 0; i < 3; ++i) {
    aMarcas[i] = b.Anim_GetMarcaTiempo(iSecuencia, kMarcas[i]);
    // Keeps the first mark at 1 or more, so the division for the opening step has no zero divisor.
    // Marks read as 0, 30 and -1 become 1, 30 and 31.
    if (aMarcas[i] <= 0) aMarcas[i] = iAnterior + 1;
    iAnterior = aMarcas[i];
  }
  // A closing mark not after the open one would close in no time.
  if (aMarcas[2] <= aMarcas[1]) aMarcas[2] = aMarcas[1] + 1;
  // Change per tick. Marks 10, 30 and 40 give -0.1 and 0.1: ten steps down to -1, twenty ticks
  // open and ten steps back to 0.
  fPasoAbrir = -1.0f / float(aMarcas[0]);
  fPasoCerrar = 1.0f / float(aMarcas[2] - aMarcas[1]);
}

// Between the first and second marks neither branch changes the value, so the lid stays open. The
// tick that reaches the third mark only ends the movement, though the value is still sent to the
// model once more.
void TTapaInterior::Paso(CBicho* v) {
  if (iContador < aMarcas[0]) {
    fValor += fPasoAbrir;
  } else if (iContador >= aMarcas[1]) {
    if (iContador < aMarcas[2])
      fValor += fPasoCerrar;
    else
      bActiva = 0;
  }
  if (v) v->Anim_SetAperturaTrampilla(fValor);
  ++iContador;
}

// Sends an exact 0, whatever the added float steps came to, and also cuts short a lid that is
// still moving. fValor keeps its last value until Inicia clears it.
void TTapaInterior::Para(CBicho* v) {
  if (v) v->Anim_SetAperturaTrampilla(0.0f);
  bActiva = 0;
}

// ---- Set-up ----

ComporInteriorVehiculo::~ComporInteriorVehiculo() { Libera(); }

// The list does not own the units, so it is only emptied. The animation manager goes before the
// two controllers whose raw pointers it was given.
void ComporInteriorVehiculo::Libera() {
  m_Ocupantes.clear();
  m_pEstados.reset();
  m_pAnim.reset();
  m_pTorreta.reset();
  m_pCanion.reset();
}

void ComporInteriorVehiculo::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Resets the whole behaviour first, so it can be called again on the same object. Returns 0 on
// success and another value on failure; a null p counts as a failure.
int32_t ComporInteriorVehiculo::Init(const CMsb* p) {
  Libera();
  m_Pos = {{0, 0, 0}, nullptr};
  m_aAngulo = m_aVelGiro = 0;
  m_iEscenario = m_iMaxPasajeros = m_iModo = m_iCuenta = m_nOcupantes = m_nAliados = 0;
  m_pEntrando = nullptr;
  m_bEncarando = m_bEnChocables = m_bSaltaTick = 0;
  m_Info = TInfoInteriorVehiculo();
  m_Tapa = TTapaInterior();
  // Set before anything can fail: an early return leaves the vehicle in a state where Pide refuses
  // entries and Impacto ignores hits. Only the end of Init moves it on to ST_INICIO.
  m_eEstado = ST_DESTRUIDO;
  if (const int32_t r = CComportamiento::Init(p); r != 0 || !p) return r != 0 ? r : 1;
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(0) : nullptr;
  // Without POS_DESTINO the interior stays at the origin of scenario 0, with this sector.
  if (pMapa) m_Pos.pSector = pMapa->GetSector(0, 0, 0);
  if (const CMsb* d = p->GetTagged("POS_DESTINO")) {
    d->GetVector3Def("XYZ", m_Pos.vPos, 0, 0, 0);
    char szEsc[256] = {};
    d->GetStringDef("ESC", szEsc, int32_t(sizeof szEsc), "");
    m_aAngulo = det::angle_from_degrees(d->GetFloatDef("ANG", 0));
    // A missing world gives -1, which leaves the map null and makes Init fail just like an unknown
    // scenario name.
    m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
    pMapa = g_pMundo && m_iEscenario >= 0 ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
    // The interior must lie on a scenario of the mission.
    if (!pMapa) {
      GLOG("ERR: ComporInteriorVehiculo: el escenario interior '%s' no existe\n", szEsc);
      return 1;
    }
    m_Pos.pSector = pMapa->GetSector(m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z);
  }
  m_iMaxPasajeros = p->GetIntDef("MAX_PASAJEROS", 0);
  // Only logged, not refused: with a maximum of 0, Pide turns down every request because 0
  // occupants already reach it.
  if (m_iMaxPasajeros == 0) GLOG("ERR: El n\xfamero m\xe1ximo de pasajeros en un veh\xed""culo es 0.\n");
  m_fVelNormal = p->GetFloatDef("VELOCIDAD_NORMAL", 2.5f);
  m_fVelRapida = p->GetFloatDef("VELOCIDAD_RAPIDA", 5.0f);
  m_aVelGiro = det::angle_from_degrees(p->GetFloatDef("VELOCIDAD_GIRO", 5.0f));
  m_pEstados = std::make_unique<GestorEstadosVehiculo>();
  // A failure here does not stop the set-up. The result is kept to the end, where it leaves the
  // state at ST_DESTRUIDO and is returned.
  int32_t r = m_pEstados->Init(p->GetTagged("GESTOR_ESTADOS_VEHICULO"));
  // The seats need both controllers: a vehicle without TORRETA is refused.
  const CMsb* t = p->GetTagged("TORRETA");
  if (!t) {
    GLOG("ERR: ComporInteriorVehiculo: falta TORRETA\n");
    return 1;
  }
  m_pTorreta = std::make_unique<GestorGiros>();
  m_pCanion = std::make_unique<GestorGiros>();
  m_pTorreta->Init(0);
  m_pTorreta->Configura(det::angle_from_degrees(t->GetFloatDef("ANGULO", 0)), t->GetFloatDef("GIROVEL", 0),
                        t->GetFloatDef("GIROACEL", 0), t->GetFloatDef("UMBRAL_DISPARO", 1.0f));
  const float fVelCanion = t->GetFloatDef("CANIONVEL", 0);
  m_pCanion->Init(0);
  // The last argument, which the turret reads from UMBRAL_DISPARO, is here the cannon's own speed
  // plus 0.1: a CANIONVEL of 2 gives 2.1.
  m_pCanion->Configura(det::angle_from_degrees(t->GetFloatDef("CANIONANGULO", 0)), fVelCanion,
                       t->GetFloatDef("CANIONACEL", 0), fVelCanion + 0.1f);
  m_pAnim = std::make_unique<CGestorAnimTanque>();
  m_pAnim->Init(p->GetTagged("GESTOR_ANIMACIONES"));
  m_eEstado = r == 0 ? ST_INICIO : ST_DESTRUIDO;
  return r;
}

int32_t ComporInteriorVehiculo::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  if (m_pEstados && m_pEstados->Liga(m_pBicho) != 0) return 1;
  // A manager bound beforehand (a figure without model, by the tests) is kept.
  if (m_pAnim && !m_pAnim->EstaLigado() && m_pAnim->Liga(m_pBicho) != 0) return 1;
  // The manager works with the controllers this object owns, so it gets their addresses at each
  // binding, even when it was already bound. A load replaces the controllers and hands them over
  // again.
  if (m_pAnim) m_pAnim->SetGiroTorreta(m_pTorreta.get()), m_pAnim->SetGiroCanion(m_pCanion.get());
  return 0;
}

void ComporInteriorVehiculo::Desliga() {
  // Done before the base class unbinds, while m_pBicho is still the unit to withdraw from. The
  // type check leaves alone whatever other special information the unit may show by then.
  if (m_pBicho && m_pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_INTERIOR_VEHICULO)
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pAnim) m_pAnim->Desliga();
  if (m_pEstados) m_pEstados->Desliga();
}

// m_Info holds raw pointers to the managers and is itself handed over by address. It must be
// filled again whenever the managers are replaced, as happens at the end of a load.
void ComporInteriorVehiculo::Publica() {
  m_Info.pEstados = m_pEstados.get();
  m_Info.pAnimacion = m_pAnim.get();
  m_Info.pTorreta = m_pTorreta.get();
  m_Info.pCanion = m_pCanion.get();
  m_Info.fVelNormal = m_fVelNormal;
  m_Info.fVelRapida = m_fVelRapida;
  m_Info.aVelGiro = m_aVelGiro;
  m_Info.iEscenario = m_iEscenario;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_INTERIOR_VEHICULO, &m_Info);
}

// ---- One tick ----

void ComporInteriorVehiculo::Run() {
  if (!m_pBicho) return;
  CBicho& v = *m_pBicho;
  // Publishing waits for the first tick because it needs the bound unit, which Init does not have.
  // Until this has run, Pide refuses everybody, since the state is not yet ST_NULO.
  if (m_eEstado == ST_INICIO) {
    m_iModo = MODO_LISTO;
    Publica();
    v.m_uFlagsUsable |= FU_MONTA;
    LimpiaVisibilidad(v);
    m_eEstado = ST_NULO;
  } else if (m_eEstado == ST_ENTRANDO_OCUPANTE) {
    PasoEntrada();
    // Comes after PasoEntrada, so the lid takes its first step in the tick that starts the climb,
    // and takes none in the tick where Mete has just stopped it.
    if (m_Tapa.bActiva) m_Tapa.Paso(&v);
  }
  RevisaOcupantes();
  // The mark left by the last ally lasts only while somebody still targets the vehicle; the first
  // tick without such a unit clears it.
  if ((v.m_uFlagsVisibilidad[0] & kHabAliadoVacio) && !(v.m_pEncuesta && v.m_pEncuesta->EresTargetDeAlguien()))
    LimpiaVisibilidad(v);
  if (m_pEstados) m_pEstados->Run();
  if (m_pCanion) m_pCanion->Run();
  if (m_pTorreta) m_pTorreta->Run();
  // Runs last, when both controllers it was given have already advanced for this tick.
  if (m_pAnim) m_pAnim->Run();
}

// The answer goes back in the request itself: 0 accepted, 1 refused. Leaving ST_NULO makes further
// requests fail until this unit is inside, so m_pEntrando holds one unit at a time.
void ComporInteriorVehiculo::Pide(TPeticionInterior* p) {
  CBicho* b = p->pBicho;
  if (m_eEstado != ST_NULO || m_nOcupantes >= m_iMaxPasajeros || !b) {
    p->iResultado = 1;
    return;
  }
  p->iResultado = 0;
  m_eEstado = ST_ENTRANDO_OCUPANTE;
  m_pEntrando = b;
  // Remembers whether the unit was in the collision list, so that Mete puts back only a unit that
  // was taken out here.
  m_bEnChocables = (b->m_uFlagsListas & FL_LISTA_CHOC) ? 1 : 0;
  if (m_bEnChocables && g_pMundo) g_pMundo->SacaBichoDeListas(b, FL_LISTA_CHOC);
  // One Run goes by before PasoEntrada first reads the state of the turn ordered below.
  m_bSaltaTick = m_bEncarando = 1;
  // The angle points from the unit to the vehicle: a unit at (0, 0) and a vehicle at (0, 10) give
  // atan2(10, 0), which is 90 degrees.
  if (b->m_pMotor)
    b->m_pMotor->Gira(det::angle_from_atan2(double(m_pBicho->m_Pos.vPos.y) - b->m_Pos.vPos.y,
                                            double(m_pBicho->m_Pos.vPos.x) - b->m_Pos.vPos.x));
}

// Advances the entry by one tick: a skipped tick, then the wait for the turn, then the countdown
// of the climb. Without a unit the vehicle simply becomes free again.
void ComporInteriorVehiculo::PasoEntrada() {
  CBicho* b = m_pEntrando;
  if (!b) {
    m_eEstado = ST_NULO;
    return;
  }
  if (m_bSaltaTick) {
    m_bSaltaTick = 0;
    return;
  }
  if (m_bEncarando) {
    // A unit without a motor counts as already turned. A failed turn is logged and the entry goes
    // on, so it cannot hold the vehicle in this state.
    const int32_t e = b->m_pMotor ? b->m_pMotor->GetEstadoOrden() : Motor::CUMPLIDO;
    if (e != Motor::CUMPLIDO && e != Motor::FALLADO) return;
    if (e == Motor::FALLADO)
      GLOG("ERR: El bicho %s ha fallado al encararse al veh\xed""culo %s que va a subir.\n", b->m_szToken,
           m_pBicho->m_szToken);
    m_bEncarando = 0;
    m_iCuenta = 0;
    // In another mode the count just set to 0 makes the next tick put the unit inside without the
    // climb.
    if (m_iModo != MODO_LISTO) return;
    const int32_t iSec = b->Anim_TieneSecuencia(SEC_MONTAR_TANKE) ? SEC_MONTAR_TANKE : -1;
    m_Tapa.Inicia(*b, iSec);
    // A unit without the climbing sequence gets in at once.
    if (iSec < 0) return Mete(b);
    m_iCuenta = b->Anim_GetNumFrames(iSec);
    // The climbing unit takes the vehicle's exact place and facing before it is attached to it.
    b->m_Pos.vPos = m_pBicho->m_Pos.vPos;
    b->m_aAngulo = m_pBicho->m_aAngulo;
    b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    b->Anim_PonSecuencia(iSec, -1.0f, 1.0f);
    b->Anim_EnganchaA(m_pBicho);
    return;
  }
  // A sequence of 3 frames counts 3, 2, 1 over the next three ticks and the fourth calls Mete. The
  // count then drops to -1, but the next entry sets it to 0 before reading it.
  if (m_iCuenta < 1) {
    b->Anim_Desengancha();
    b->Anim_Para();
    Mete(b);
  }
  --m_iCuenta;
}

// Completes the entry, with or without a climb. The unit is teleported before it returns to the
// collision list, so it is listed at its new place, and it gets its message last, when the vehicle
// is free again and already counts it.
void ComporInteriorVehiculo::Mete(CBicho* b) {
  CBicho& v = *m_pBicho;
  m_Tapa.Para(&v);
  m_eEstado = ST_NULO;
  m_pEntrando = nullptr;
  b->Teleporta(m_Pos.vPos, m_aAngulo, m_iEscenario, m_Pos.pSector);
  if (m_bEnChocables && g_pMundo) g_pMundo->MeteBichoEnListas(b, FL_LISTA_CHOC);
  m_bEnChocables = 0;
  if (b->m_eBando == ALIADO) {
    LimpiaVisibilidad(v);
    v.m_uFlagsVisibilidad[0] |= kHabAliado;
    v.m_eBando = ALIADO;
    ++m_nAliados;
  }
  m_Ocupantes.push_back(b);
  b->m_pVehiculoPasajero = &v;
  // The last free place taken makes the vehicle unusable for mounting; RevisaOcupantes gives the
  // flag back when somebody leaves.
  if (++m_nOcupantes >= m_iMaxPasajeros) v.m_uFlagsUsable &= ~FU_MONTA;
  b->RecibeMensaje(MSG_YA_HAS_ENTRADO, 0);
}

void ComporInteriorVehiculo::RevisaOcupantes() {
  if (m_Ocupantes.empty()) return;
  CBicho& v = *m_pBicho;
  // Leavers are gathered first because erasing from the list while walking it would invalidate the
  // loop's iterators.
  std::vector<CBicho*> salen;
  for (CBicho* b : m_Ocupantes)
    if (b->m_iEscenario != m_iEscenario || (b->m_uFlagsBicho & FL_BICHO_MUERTO)) salen.push_back(b);
  for (CBicho* b : salen) {
    std::erase(m_Ocupantes, b);
    b->m_pVehiculoPasajero = nullptr;
    --m_nOcupantes;
    // Only the last ally changes the side: from 2 to 1 nothing happens, from 1 to 0 the vehicle
    // becomes NEUTRAL even if other units remain inside.
    if (b->m_eBando == ALIADO && --m_nAliados <= 0) {
      m_nAliados = 0;
      LimpiaVisibilidad(v);
      if (v.m_pEncuesta && v.m_pEncuesta->EresTargetDeAlguien()) v.m_uFlagsVisibilidad[0] = kHabAliadoVacio;
      v.m_eBando = NEUTRAL;
    }
    v.m_uFlagsUsable |= FU_MONTA;
  }
}

// ---- Messages ----

void ComporInteriorVehiculo::Impacto(const TMensajeImpacto* pAviso) {
  if (!pAviso || !pAviso->pImpacto || m_eEstado == ST_DESTRUIDO || (g_pJuego && g_pJuego->GetInvulnerable())) return;
  CBicho& v = *m_pBicho;
  const TImpacto& t = *pAviso->pImpacto;
  // Mode 0 takes its amount from the life, so 10 less 4 leaves 6 and nothing more happens. Modes 2
  // and 3 destroy at once, and other modes have no effect.
  if (t.iModo == 0)
    v.m_iVida -= t.iCantidad;
  else if (t.iModo == 2 || t.iModo == 3)
    v.m_iVida = 0;
  else
    return;
  if (v.m_iVida > 0) return;
  // The occupants get the same notice with its impact swapped for a mortal one. Both records live
  // on this stack, so a receiver must not keep their addresses.
  TImpacto mortal;
  mortal.InitDeTabla(TImpacto::TIPO_MORTAL);
  TMensajeImpacto copia = *pAviso;
  copia.pImpacto = &mortal;
  // The occupants' answers may change the list: the walk goes over a copy.
  const std::vector<CBicho*> dentro = m_Ocupantes;
  for (CBicho* b : dentro) b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&copia));
  m_eEstado = ST_DESTRUIDO;
  LimpiaVisibilidad(v);
  v.m_uFlagsVisibilidad[0] |= kHabDestruido;
}

void ComporInteriorVehiculo::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // The parameter is the address of a record whose type depends on the message, so a null one is
  // dropped before either cast.
  if (!m_pBicho || !iParam) return;
  if (iMensaje == MSG_ERES_IMPACTADO) Impacto(reinterpret_cast<const TMensajeImpacto*>(iParam));
  if (iMensaje == MSG_QUIERO_ENTRAR) Pide(reinterpret_cast<TPeticionInterior*>(iParam));
}

// ---- Panel and saved game ----

void ComporInteriorVehiculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const kEstados[] = {"ST_NULO", "ST_INICIO", "ST_ENTRANDO_OCUPANTE", "ST_DESTRUIDO"};
  char szEstado[64], szCuenta[96];
  std::snprintf(szEstado, sizeof szEstado, "%s: %s %s", "Estado",
                m_eEstado >= 0 && m_eEstado <= 3 ? kEstados[m_eEstado] : "DESCONOCIDO", "");
  std::snprintf(szCuenta, sizeof szCuenta, "Cant.Ocupantes: %d/%d (Aliados: %d)", m_nOcupantes, m_iMaxPasajeros,
                m_nAliados);
  std::string sDentro;
  if (!m_Ocupantes.empty()) {
    sDentro = "Bichos Dentro:\n";
    for (const CBicho* b : m_Ocupantes) sDentro += std::string(b->m_szToken) + "\n";
  }
  char sz[1200];
  // A long list of occupants is cut to the buffer's size.
  std::snprintf(sz, sizeof sz, "%s \n%s \n%s", szEstado, szCuenta, sDentro.c_str());
  pTraza->AddEntry("COMPORTAMIENTO: ", "IteriorVehiculo", sz);
}

// Each manager follows a presence word, in the order states, animation, cannon, turret; saving and
// loading share this sequence, so changing it changes the format. Loading replaces each manager
// with a new one or with none, which leaves earlier addresses stale until the caller hands them
// out again.
bool ComporInteriorVehiculo::GrabaCargaGestores(CCampoGrabacarga& c, CStreamGrabacarga* s) {
  const bool g = c.Graba();
  uint32_t u = m_pEstados ? 1 : 0;
  c.U32(u);
  if (!c.Bien()) return false;
  if (!g) m_pEstados.reset(u ? new GestorEstadosVehiculo : nullptr);
  if (m_pEstados && m_pEstados->grabacarga(g, s) != 0) return false;
  u = m_pAnim ? 1 : 0;
  c.U32(u);
  if (!c.Bien()) return false;
  if (!g) m_pAnim.reset(u ? new CGestorAnimTanque : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(g, s) != 0) return false;
  for (auto* pp : {&m_pCanion, &m_pTorreta}) {
    u = *pp ? 1 : 0;
    c.U32(u);
    if (!c.Bien()) return false;
    if (!g) pp->reset(u ? new GestorGiros : nullptr);
    if (*pp && (*pp)->GrabaCarga(g ? 1 : 0, s) != 0) return false;
  }
  return true;
}

int32_t ComporInteriorVehiculo::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) Libera();
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  // An inactive or unbound behaviour has nothing after the base class's part.
  if (!m_bActivo || !m_pBicho) return 0;
  // A failure halfway would leave fields half read, so the managers are dropped and the behaviour
  // is switched off.
  auto falla = [&] {
    GLOG("ERR: ComporInteriorVehiculo: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, s);
  if (GrabaCargaPosicion(g, &m_Pos, s) != 0) return falla();
  c.U32(m_aAngulo), c.I32(m_eEstado), c.I32(m_iMaxPasajeros), c.I32(m_iModo);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pEntrando, s) != 0) return falla();
  c.I32(m_iCuenta), c.Byte(m_bEncarando), c.Byte(m_bEnChocables), c.I32(m_nOcupantes);
  c.Byte(m_Tapa.bActiva), c.F32(m_Tapa.fValor), c.F32(m_Tapa.fPasoAbrir), c.F32(m_Tapa.fPasoCerrar),
      c.I32(m_Tapa.iContador);
  for (int32_t& m : m_Tapa.aMarcas) c.I32(m);
  c.Byte(m_bSaltaTick), c.I32(m_nAliados), c.I32(m_iEscenario);
  uint32_t n = uint32_t(m_Ocupantes.size());
  c.U32(n);
  // Checked before the count sizes the list: the state must be one of the four and the count must
  // match m_nOcupantes.
  if (!c.Bien() || m_eEstado < ST_NULO || m_eEstado > ST_DESTRUIDO || !c.CuentaCabe(int32_t(n), 1) ||
      int32_t(n) != m_nOcupantes)
    return falla();
  if (!bGraba) m_Ocupantes.assign(n, nullptr);
  // A null occupant is refused because the other methods use the list's pointers without testing
  // them.
  for (CBicho*& b : m_Ocupantes)
    if (GrabaCargaBicho(g, &b, s) != 0 || !b) return falla();
  if (!GrabaCargaGestores(c, s)) return falla();
  // The scenario index is stored a second time here. It is part of the layout, and on loading this
  // later value is the one that stays.
  c.F32(m_fVelNormal), c.F32(m_fVelRapida), c.U32(m_aVelGiro), c.I32(m_iEscenario);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // The load has created new controllers and managers, so the animation manager and the
    // published record need the new addresses.
    if (m_pAnim) m_pAnim->SetGiroTorreta(m_pTorreta.get()), m_pAnim->SetGiroCanion(m_pCanion.get());
    Publica();
  }
  return 0;
}
