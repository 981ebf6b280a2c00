/*
 * Turns a hit into lost life and carries the unit from wounded or dying to dead, one tick at a
 * time. An impact is only booked at first: the future life goes to m_iVidaTrasImpacto, the death
 * mode to m_eModo and the delay to m_iTimerImpacto. Run later copies that life into the unit and
 * calls SetEstado, whose entry step picks a sequence and loads m_iTimerAnim; that timer, the motor
 * or the movement manager then decides when the next state comes. Unit and manager have to be
 * bound after Init, because its reset drops both pointers.
 */
#include "Juego/UtilesCompor/Muerte.h"

#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// The recent and old marks exclude each other: both are written by plain assignment together with
// FV_CADAVER, so setting one removes the other.
constexpr uint32_t FV_CADAVER_RECIENTE = 1u << 20;
constexpr uint32_t FV_CADAVER_VIEJO = 1u << 21;
constexpr uint32_t FL_DUMMY_ACTIVO_MUERTE = CDummy::FL_DUMMY_VISIBLE;  // "active" for the death part
constexpr int32_t NIVEL_FACIL = 0;
constexpr float DISTANCIA_HUIDA = 150.0f;

// Without a game the level is -1, which counts as not easy and makes MultiplicadorVida answer 1.
int32_t NivelDificultad() { return g_pJuego ? g_pJuego->GetDificultad() : -1; }
bool NivelFacil() { return NivelDificultad() == NIVEL_FACIL; }

// The life multiplier of a side and level, by the global named values; each name is looked up
// once per parameter table.
int32_t MultiplicadorVida(int32_t eBando, int32_t iNivel) {
  // Rows are indexed by side and columns by level, so the order of the names must match both
  // numberings.
  static const char* const kNombres[2][3] = {
      {"MULTIPLO_VIDA_ALIADOS_FACIL", "MULTIPLO_VIDA_ALIADOS_NORMAL", "MULTIPLO_VIDA_ALIADOS_DIFICIL"},
      {"MULTIPLO_VIDA_ALEMANES_FACIL", "MULTIPLO_VIDA_ALEMANES_NORMAL", "MULTIPLO_VIDA_ALEMANES_DIFICIL"}};
  static const CParametrosGlobales* s_pTabla = nullptr;
  static int32_t s_aIndices[2][3];
  // A side or level outside the table, or a missing parameter table, leaves the life unscaled.
  if (eBando < 0 || eBando > 1 || iNivel < 0 || iNivel > 2 || !g_pParametrosGlobales) return 1;
  if (s_pTabla != g_pParametrosGlobales) {
    s_pTabla = g_pParametrosGlobales;
    for (int b = 0; b < 2; ++b)
      for (int n = 0; n < 3; ++n) s_aIndices[b][n] = s_pTabla->FindDatoPorNombre(kNombres[b][n]);
  }
  const int32_t i = s_aIndices[eBando][iNivel];
  return i >= 0 ? s_pTabla->GetDato(i).iValor : 1;  // the data always holds all six
}

// -1 means that the physical state dictates no mode, and CalculaDanio goes on to look at the
// stunned and tied flags.
int32_t ModoPorEstadoFisico(int32_t eEstado) {
  switch (eEstado) {
    case FST_ESCALANDO_MURO: case FST_CAMBIANDO_DE_FACHADA: case FST_ENFACHADA: return CMuerte::M_ESCALANDO;
    case FST_TREPANDO: return CMuerte::M_EN_POSTE;
    case FST_ESCALANDO: return CMuerte::M_EN_ESCALA;
    case FST_PASANDO_CABLE: return CMuerte::M_EN_CABLE;
    case FST_PASANDO_CANALON: return CMuerte::M_EN_CANALON;
    case FST_CAYENDO: return CMuerte::M_CAYENDO;
    case FST_SALTANDO_VALLA: return CMuerte::M_SALTANDO;
    case FST_ENHABITACULO: case FST_EN_EXTERIOR_HABITACULO: return CMuerte::M_EN_HABITACULO;
    case FST_NADANDO: return CMuerte::M_NADANDO;
    case FST_BUCEANDO: return CMuerte::M_BUCEANDO;
    default: return -1;
  }
}

// -1 means that the impact type dictates no mode, so the physical state gets its turn.
int32_t ModoPorTipoImpacto(int32_t iTipo) {
  switch (iTipo) {
    case 3: return CMuerte::M_DEGOLLADO;
    case 8: case 9: return CMuerte::M_GESTIONADA_POR_MOTOR;
    case 11: return CMuerte::M_CONGELADO;
    case 13: return CMuerte::M_QUEMADO;
    case 14: return CMuerte::M_DEGLUTIDO;
    default: return -1;
  }
}

CBicho* Tirador(const TMensajeImpacto* m) { return m && m->pDummy ? m->pDummy->GetDueno() : nullptr; }

// A dummy counts only while its visible flag is set; callers skip the dummy half of an animation
// change when this answers null.
CDummy* DummyActivo(const CBicho* b) {
  return b->m_pDummy && (b->m_pDummy->m_uFlags & FL_DUMMY_ACTIVO_MUERTE) ? b->m_pDummy : nullptr;
}

}  // namespace

// Unlike Resetea it clears the active flag and leaves state and timers alone; the constructor can
// rely on it because those members have their own initialisers.
void CMuerte::Limpia() {
  m_pBicho = nullptr;
  m_pGestor = nullptr;
  m_uVisibilidadGuardada[0] = m_uVisibilidadGuardada[1] = 0;
  m_bActivo = 0;
  m_bHuyendo = false;
}

int32_t CMuerte::Init(const CMsb* /*pNodo*/) {
  Resetea();
  for (uint32_t u : {SECodigo("HERI"), SECodigo("MUE1"), SECodigo("AL11"), SECodigo("AL14")}) PrecargaSonido(u);
  m_bActivo = 1;
  return 0;
}

// Leaves m_iVidaTrasImpacto and m_aGiroMientrasCae as they were: SetBicho sets the first, and
// IniciaGiro sets the second whenever it starts the turn timer.
void CMuerte::Resetea() {
  m_iTimerGiro = m_iTimerAnim = m_iTimerImpacto = m_iTimerCadaver = m_iSecActual = -1;
  m_eEstado = ST_NORMAL;
  m_eEstadoOrden = ST_SIN_HACER_NADA;
  m_eModo = M_NORMAL;
  m_pBicho = nullptr;
  m_pGestor = nullptr;
  m_uVisibilidadGuardada[0] = m_uVisibilidadGuardada[1] = 0;
  m_bHuyendo = false;
}

bool CMuerte::Desactiva() {
  const bool bAntes = m_bActivo != 0;
  m_bActivo = 0;
  return bAntes;
}

// The base life is the unit's own, else the allied table's, else 100. The scaled result is written
// back to m_iVidaInicial, so a second call for the same unit scales it again: with a multiplier of
// 2, 100 becomes 200 and then 400.
int32_t CMuerte::SetBicho(CBicho* pBicho) {
  m_pBicho = pBicho;
  if (!pBicho) return 0;
  int32_t iBase = pBicho->m_iVidaInicial;
  if (iBase <= 0 && pBicho->m_eBandoInicial == ALIADO)
    iBase = GetVidaBaseAliado(pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT ? "CHUSMA" : pBicho->m_szToken);
  if (iBase <= 0) iBase = 100;
  const int32_t iVida = iBase * MultiplicadorVida(pBicho->m_eBandoInicial, NivelDificultad());
  // The pending life has to start equal to the real one, since AplicaImpacto refuses any impact
  // while it is 0.
  pBicho->m_iVidaInicial = pBicho->m_iVida = m_iVidaTrasImpacto = iVida;
  m_eEstado = ST_NORMAL;
  return 0;
}

// ---- Impacts ----

void CMuerte::CalculaDanio(const TMensajeImpacto* pMensaje, int32_t& iVidaTras, int32_t& iModo) const {
  // Counting starts from the pending life, not from m_iVida, which is what lets impacts add up:
  // with 100 life and a pending hit of 30, a further 20 gives 50.
  iVidaTras = m_iVidaTrasImpacto;
  iModo = M_NORMAL;
  const TImpacto* imp = pMensaje ? pMensaje->pImpacto : nullptr;
  if (!imp || !m_pBicho) return;
  switch (imp->iModo) {
    case 0: iVidaTras = m_iVidaTrasImpacto - imp->iCantidad; break;
    // Half of the initial life, rounded down: a unit that started with 101 loses 50.
    case 1: iVidaTras = m_iVidaTrasImpacto - m_pBicho->m_iVidaInicial / 2; break;
    case 2: case 3: iVidaTras = 0; break;
    default: break;
  }
  if (iVidaTras < 0) iVidaTras = 0;
  // The impact type is asked before the physical state, so a type 3 impact on a swimmer gives
  // M_DEGOLLADO and not M_NADANDO. The cable rule below is then not reached either.
  iModo = ModoPorTipoImpacto(imp->iTipo);
  if (iModo >= 0) return;
  iModo = ModoPorEstadoFisico(m_pBicho->m_eEstadoFisico);
  if (iModo == M_EN_CABLE) iVidaTras = 0;  // a unit hit on a cable falls to its death
  if (iModo >= 0) return;
  // A unit that is both stunned and tied counts as stunned.
  if (m_pBicho->m_uFlagsVisibilidad[0] & FV_ATONTADO)
    iModo = M_ATONTADO;
  else if (m_pBicho->m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO)
    iModo = M_ATADO;
  else
    iModo = M_NORMAL;
}

int32_t CMuerte::RecibeImpacto(const TMensajeImpacto* pMensaje) {
  if (!m_pBicho || !pMensaje) return 0;
  // Going back to the current life discards a hit that is still pending: with 100 life, a pending
  // 30 and a new 20 leave 80, not 50.
  m_iVidaTrasImpacto = m_pBicho->m_iVida;
  int32_t iVida = 0, iModo = 0;
  CalculaDanio(pMensaje, iVida, iModo);
  return AplicaImpacto(pMensaje, iVida, iModo);
}

int32_t CMuerte::AplicaImpacto(const TMensajeImpacto* pMensaje, int32_t iVidaTras, int32_t iModo) {
  // A pending life of 0 means that death is already decided, and further impacts applied directly
  // change nothing.
  if (!m_pBicho || !pMensaje || m_iVidaTrasImpacto == 0) return 0;
  m_iVidaTrasImpacto = iVidaTras;
  // The killer and the dying flag are recorded at the moment of the hit, although the life reaches
  // 0 only when Run applies it.
  if (iVidaTras == 0) RegistraMuerte(pMensaje);
  m_eModo = iModo;
  if (iModo == M_QUEMADO) {
    m_pBicho->Anim_CambiaAni("QUEMADO.ANI");
    IniciaHuida(pMensaje);
    Quema(true);
  } else {
    // The delay in ticks before Run applies the life. The burning branch does not need this line,
    // because IniciaHuida sets the timer itself.
    m_iTimerImpacto = pMensaje->iUltimo;
  }
  m_eEstadoOrden = ST_EJECUTANDO;
  // Here the dummy's owner goes before pOrigen, while RegistraMuerte asks pOrigen first.
  IBicho* pAtacante = pMensaje->pDummy ? static_cast<IBicho*>(Tirador(pMensaje)) : pMensaje->pOrigen;
  if (!pAtacante || !g_pMundo || !g_pMundo->m_pIntendencia) return 0;
  return g_pMundo->m_pIntendencia->NotificaImpacto(pAtacante, m_pBicho, pMensaje->pImpacto);
}

void CMuerte::RegistraMuerte(const TMensajeImpacto* m) {
  CBicho* b = m_pBicho;
  CBicho* pAsesino = m->pOrigen ? static_cast<CBicho*>(m->pOrigen) : Tirador(m);
  const TDescriptorPos cero{{0.0f, 0.0f, 0.0f}, nullptr};
  const TDescriptorPos golpe{{m->x, m->y, m->z}, m->pSector};
  b->m_pAsesino = pAsesino;
  // At most one of the two places is filled: the hit point when there is an origin, the dummy's
  // position when there is only a dummy. The other stays at zero with a null sector.
  b->m_PosMuerte = m->pOrigen ? golpe : cero;
  b->m_PosVentanaMuerte = !m->pOrigen && m->pDummy ? m->pDummy->m_Pos : cero;
  if (pAsesino) {
    const int32_t eLogico = pAsesino->m_pGEL ? pAsesino->m_pGEL->GetEstado() : -1;
    // The first match wins, so a killer lying down beside a window is recorded as 1 and not as 2.
    if (eLogico == EL_TUMBADO || eLogico == EL_AGACHADO) {
      b->m_iAuxMuerte = 1;
    } else if (pAsesino->m_pVentanaMirada) {
      b->m_iAuxMuerte = 2;
      b->m_pBichoAux2 = pAsesino->m_pVentanaMirada;
    } else if (pAsesino->HayGrupoDeMiBando()) {
      b->m_iAuxMuerte = 4;
      b->m_pBichoAux2 = nullptr;
    }
  }
  b->m_pBichoAux7 = nullptr;
  b->m_uFlagsBicho |= FL_BICHO_MURIENDO;
}

// The burning unit runs 150 units away from where the impact came from, in the first direction
// (behind it first, then fanning out) whose movement line is clear, else as far as one gets.
void CMuerte::IniciaHuida(const TMensajeImpacto* m) {
  CBicho* b = m_pBicho;
  m_iTimerImpacto = m->iUltimo;  // when there is no run the burn takes effect like any impact
  m_bHuyendo = false;
  const bool bDesdeGolpe = m->pOrigen != nullptr;
  if (!m_pGestor || (!bDesdeGolpe && !m->pDummy)) return;
  const TVector3 vDesde = bDesdeGolpe ? TVector3{m->x, m->y, m->z} : m->pDummy->m_Pos.vPos;
  const double dx = double(vDesde.x) - b->m_Pos.vPos.x, dy = double(vDesde.y) - b->m_Pos.vPos.y;
  const double dLong = std::sqrt(dx * dx + dy * dy);
  // With the source exactly on the unit there is no direction to divide out; the burn then takes
  // effect through the timer set above.
  if (dLong == 0.0) return;
  // This vector points towards the source and is turned by the angles below, so 180 is straight
  // away from it. With the source on the +x side it is (150, 0): 180 gives (-150, 0) and 150 gives
  // about (-130, 75).
  const double ux = dx / dLong * DISTANCIA_HUIDA, uy = dy / dLong * DISTANCIA_HUIDA;
  const bool bAliado = b->m_eBandoInicial == ALIADO;
  if (!bAliado && b->m_eBandoInicial != ALEMAN)
    GLOG("WAR: Muerte: Hay un bicho que no es aleman ni aliado asandose cual cerdo\n");
  // The same value goes to the line test and to the movement order, so the run is tested with the
  // mobility it is made with.
  const int32_t iMovilidad = bAliado ? 0 : 7;
  static constexpr int kGrados[] = {180, 150, 210, 120, 240, 90, 270, 60, 300, 30, 330};
  TDescriptorPos destino{b->m_Pos.vPos, b->m_Pos.pSector};
  // Below any squared distance, so the first blocked line is accepted even if the unit cannot move
  // at all. Equal distances keep the earlier angle, the one closer to straight away.
  float fMejor = -1.0f;
  for (int g : kGrados) {
    const double r = det::radians_from_angle(det::angle_from_degrees(g));
    const double c = det::cos(r), s = det::sin(r);
    const TVector3 p{float(b->m_Pos.vPos.x + ux * c - uy * s), float(b->m_Pos.vPos.y + ux * s + uy * c),
                     b->m_Pos.vPos.z};
    CSector* pSector = nullptr;
    TVector3 vParada = b->m_Pos.vPos;
    if (TrazaLineaMovimiento(b->m_Pos.vPos, p, b->m_Pos.pSector, iMovilidad, &pSector, &vParada, nullptr, b)) {
      destino = {p, pSector};
      break;
    }
    const float ddx = vParada.x - b->m_Pos.vPos.x, ddy = vParada.y - b->m_Pos.vPos.y,
                ddz = vParada.z - b->m_Pos.vPos.z;
    const float d2 = ddx * ddx + ddy * ddy + ddz * ddz;
    if (d2 > fMejor) fMejor = d2, destino = {vParada, pSector ? pSector : b->m_Pos.pSector};
  }
  m_pGestor->IrAPunto(destino, 5.5f, 1, 0, 0, iMovilidad, 0);
  // From here the end of the run decides when the burn takes effect; a timer left running would
  // apply it halfway.
  m_iTimerImpacto = -1;
  m_bHuyendo = true;
}

// ---- Tick ----

void CMuerte::Run() {
  CBicho* b = m_pBicho;
  if (!b) return;
  // 1. The death turn.
  if (m_iTimerGiro >= 0 && m_iTimerGiro-- > 0) {
    b->m_aAngulo += m_aGiroMientrasCae;
    b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  // 2. A pending impact takes effect.
  if (b->m_iVida != 0) {
    // -1 is off. A delay of 0 takes effect on the next Run, a delay of 3 on the fourth.
    bool bAplica = m_iTimerImpacto >= 0 && m_iTimerImpacto-- == 0;
    // A failed run counts like a finished one, otherwise a burning unit that got stuck would stay
    // alive.
    if (m_bHuyendo && m_pGestor) {
      const int32_t e = m_pGestor->GetEstado();
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) bAplica = true, m_bHuyendo = false;
    }
    if (bAplica) {
      b->m_iVida = m_iVidaTrasImpacto;
      SetEstado(b->m_iVida == 0 ? ST_MURIENDO : ST_HERIDO);
    }
  }
  // 3. to 5. by state.
  if (m_eEstado == ST_HERIDO && m_iTimerAnim >= 0 && m_iTimerAnim-- == 0) SetEstado(ST_NORMAL);
  // These are separate tests on purpose of order: a state set by one is seen by the next. A cabin
  // death passes through dying, dead and the first corpse step within a single Run.
  if (m_eEstado == ST_MURIENDO) RunMuriendo();
  if (m_eEstado == ST_MUERTO) RunCadaver();
  // 6. A carried body faces as its carrier.
  if (b->m_pPortador) {
    b->m_aAngulo = b->m_pPortador->m_aAngulo;
    b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

void CMuerte::RunMuriendo() {
  Motor* pMotor = m_pBicho->m_pMotor;
  switch (m_eModo) {
    // In these modes the motor brings the body down, so death waits for its order to end, well or
    // badly. A missing motor counts as done, or the unit would stay dying.
    case M_ESCALANDO: case M_EN_POSTE: case M_EN_ESCALA: case M_EN_CABLE: case M_EN_CANALON: case M_CAYENDO:
    case M_SALTANDO: {
      const int32_t e = pMotor ? pMotor->GetEstadoOrden() : Motor::CUMPLIDO;
      if (e == Motor::CUMPLIDO || e == Motor::FALLADO) SetEstado(ST_MUERTO);
      break;
    }
    case M_EN_HABITACULO: SetEstado(ST_MUERTO); break;
    case M_GESTIONADA_POR_MOTOR:
      if (!pMotor || pMotor->HaTerminadoDePalmar()) SetEstado(ST_MUERTO);
      break;
    default:
      if (m_iTimerAnim >= 0 && m_iTimerAnim-- == 0) SetEstado(ST_MUERTO);
      break;
  }
}

void CMuerte::RunCadaver() {
  CBicho* b = m_pBicho;
  if (m_iTimerAnim >= 0 && m_iTimerAnim-- == 0) {
    if (m_eModo == M_QUEMADO) Quema(false);
    // m_iSecActual still holds the dying sequence here, so the slide must come before
    // PonSecuenciaEstado replaces it. A carried body is left where its carrier has it.
    if (!b->m_pPortador && m_iSecActual != -1) DesplazaCadaver();
    PonSecuenciaEstado();
    // PonSecuenciaEstado has just reloaded the timer; without this the block would run again and
    // move the body once more.
    m_iTimerAnim = -1;
  }
  if (m_iTimerCadaver >= 0 && m_iTimerCadaver-- == 0 && (b->m_eBando == ALIADO || b->m_eBando == ALEMAN)) {
    b->m_uFlagsVisibilidad[0] = FV_CADAVER | FV_CADAVER_VIEJO;
    b->m_uFlagsVisibilidad[1] = 0;
  }
}

// The body slides to where the dying animation leaves it, when that place suits the unit.
void CMuerte::DesplazaCadaver() {
  CBicho* b = m_pBicho;
  int32_t aDesp = 0;
  float fDist = 0.0f, fAltura = 0.0f;
  b->Anim_GetPosRelGen(m_iSecActual, aDesp, fDist, fAltura);
  // The offset is added as an unsigned angle, where a full turn is the whole 32-bit range, so a
  // negative offset wraps to the right direction.
  const double r = det::radians_from_angle(b->m_aAngulo + static_cast<uint32_t>(aDesp));
  const TVector3 p{float(b->m_Pos.vPos.x + fDist * det::cos(r)), float(b->m_Pos.vPos.y + fDist * det::sin(r)),
                   b->m_Pos.vPos.z + fAltura};
  CSector* pSector = nullptr;
  TVector3 vParada = p;
  // The body moves only if the line is clear, ends in a sector and that sector suits the unit.
  // Otherwise it stays, and the -1 tells PonSecuenciaEstado that no dying sequence went before.
  if (TrazaLineaMovimiento(b->m_Pos.vPos, p, b->m_Pos.pSector, 5, &pSector, &vParada, nullptr, b) && pSector &&
      SectorValidoParaBicho(pSector, b))
    b->Teleporta(p, b->m_aAngulo, b->m_iEscenario, pSector);
  else
    m_iSecActual = -1;
}

// ---- States ----

void CMuerte::SetEstado(int32_t eEstado) {
  // A new wound is let through while already wounded, so its animation and timer start again.
  if (eEstado == m_eEstado && eEstado != ST_HERIDO) return;
  if (m_eEstado == ST_MUERTO) Revive();
  // Has to be set before the entry steps, because PonSecuenciaEstado chooses by m_eEstado.
  m_eEstado = eEstado;
  switch (eEstado) {
    case ST_NORMAL: EntraNormal(); break;
    case ST_HERIDO: EntraHerido(); break;
    case ST_MURIENDO: EntraMuriendo(); break;
    case ST_MUERTO: EntraMuerto(); break;
    default: break;
  }
}

void CMuerte::Retiene(bool bRetiene) {
  m_pBicho->Anim_Retiene(bRetiene, m_iSecActual);
  if (CDummy* d = DummyActivo(m_pBicho)) d->Anim_Retiene(bRetiene, m_iSecActual);
}

void CMuerte::Quema(bool bQuemar) {
  m_pBicho->Anim_Quemar(bQuemar);
  if (CDummy* d = DummyActivo(m_pBicho)) d->Anim_Quemar(bQuemar);
}

// Asks whether something is paused before resuming, because EntraNormal also follows wounds that
// paused nothing, such as those of allies.
void CMuerte::Reanuda() {
  Motor* pMotor = m_pBicho->m_pMotor;
  if (m_pGestor) {
    if (m_pGestor->GetEstado() == GestorMovimiento::PAUSADO) m_pGestor->Reanuda();
  } else if (pMotor && pMotor->EstaPausado()) {
    pMotor->ReanudaOrdenAnterior();
  }
}

void CMuerte::Suelta() {
  Motor* pMotor = m_pBicho->m_pMotor;
  if (!pMotor) return;
  if (m_eModo == M_EN_CABLE) pMotor->SueltaCable(true);
  if (m_eModo == M_EN_CANALON) pMotor->SueltaCanalon();
}

void CMuerte::EntraNormal() {
  m_eEstadoOrden = ST_CUMPLIDO;
  Retiene(false);
  Reanuda();
}

void CMuerte::EntraHerido() {
  m_eEstadoOrden = ST_EJECUTANDO;
  Motor* pMotor = m_pBicho->m_pMotor;
  // A unit on a cable or drainpipe lets go instead of pausing. Otherwise only non-allies pause,
  // and not in the modes from M_CAYENDO to M_BUCEANDO, whose movement goes on.
  if (m_eModo == M_EN_CABLE || m_eModo == M_EN_CANALON) {
    Suelta();
  } else if ((m_eModo < M_CAYENDO || m_eModo > M_BUCEANDO) && m_pBicho->m_eBandoInicial != ALIADO) {
    const bool bPausaGestor = m_pGestor && m_pGestor->GetEstado() != GestorMovimiento::PAUSADO && pMotor &&
                              pMotor->DebePausarseSiHerido();
    if (bPausaGestor)
      m_pGestor->Pausa();
    else if (pMotor)
      pMotor->Pausa();
  }
  TocaSonidos(false);
  PonSecuenciaEstado();
}

void CMuerte::EntraMuriendo() {
  CBicho* b = m_pBicho;
  m_eEstadoOrden = ST_EJECUTANDO;
  if (b->m_eBando == ALIADO || b->m_eBando == ALEMAN) {
    b->m_uFlagsCursor = FL_CUR_EXAMINABLE;
    b->m_uFlagsCogible |= FC_CADAVER;
    // The words must be saved before the assignment below wipes them; Revive puts them back, and
    // healing a dead unit is accepted only on the easy level.
    if (NivelFacil())
      m_uVisibilidadGuardada[0] = b->m_uFlagsVisibilidad[0], m_uVisibilidadGuardada[1] = b->m_uFlagsVisibilidad[1];
    b->m_uFlagsVisibilidad[0] = FV_CADAVER | FV_CADAVER_RECIENTE;
    b->m_uFlagsVisibilidad[1] = 0;
  }
  // A unit in a cabin stays in the list; Revive makes the same exception, and the two must agree.
  if (m_eModo != M_EN_HABITACULO && g_pMundo) g_pMundo->SacaBichoDeListas(b, FL_LISTA_CHOC);
  Motor* pMotor = b->m_pMotor;
  if (m_pGestor)
    m_pGestor->Para();
  else if (pMotor)
    pMotor->Para();
  if (m_eModo != M_GESTIONADA_POR_MOTOR && pMotor) pMotor->Muerete();
  Suelta();
  if (m_eModo == M_NADANDO || m_eModo == M_BUCEANDO || m_eModo == M_DEGLUTIDO)
    GLOG("ERR: Muerte: A\xFAn no est\xE1 contemplado c\xF3mo morir nadando, buceando o por tiburon\n");
  TocaSonidos(true);
  PonSecuenciaEstado();
  // Comes last because it reads the end mark of the sequence that PonSecuenciaEstado has just
  // chosen.
  IniciaGiro();
}

void CMuerte::EntraMuerto() {
  CBicho* b = m_pBicho;
  m_eEstadoOrden = ST_CUMPLIDO;
  if (b->TienePosPredef()) b->Desenganchar();
  if (b->m_pDummy && ((b->m_pGEL && b->m_pGEL->EnVentana()) || b->m_pVentanaMirada)) {
    QuitaDummy(b);
    b->DejaDeMirarPorTransfer();
  }
  b->m_uFlagsBicho &= ~FL_BICHO_MURIENDO;
  // An ally's death on the easy level is not reported, since RecibeMensaje can still bring that
  // unit back.
  if (!(b->m_eBandoInicial == ALIADO && NivelFacil()) && g_pMundo && g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->NotificaMuerteBicho(b);
  b->m_iTipoTraza = 1;
  b->m_uFlagsBicho |= FL_BICHO_MUERTO;
  if (b->m_pGEL) b->m_pGEL->CreaZonaCharco();
  if (b->m_pVolColision) b->m_pVolColision->m_fAltura = 10.0f;
  // The dead pose is set by RunCadaver when this runs out: in the same tick for 0, or after 30
  // more ticks of burning.
  m_iTimerAnim = m_eModo == M_QUEMADO ? 30 : 0;
  m_iTimerCadaver = TICKS_CADAVER_RECIENTE;
}

void CMuerte::Revive() {
  CBicho* b = m_pBicho;
  m_eEstadoOrden = ST_EJECUTANDO;
  // For other sides leaving ST_MUERTO changes nothing but the order state.
  if (b->m_eBando != ALIADO) return;
  b->m_uFlagsCursor &= ~FL_CUR_EXAMINABLE;
  b->m_uFlagsCogible &= ~FC_CADAVER;
  const int32_t iComando = GetIndiceComando(b);
  // A command index from 1 to 8 gives 4, anything else 5: index 3 gives 4, index 0 gives 5.
  b->m_iTipoTraza = iComando >= 1 && iComando <= 8 ? 4 : 5;
  b->m_uFlagsBicho &= ~FL_BICHO_MUERTO;
  Motor* pMotor = b->m_pMotor;
  if (pMotor) pMotor->AjustaModoAEstadoFisicoActual();
  b->m_uFlagsVisibilidad[0] = m_uVisibilidadGuardada[0];
  b->m_uFlagsVisibilidad[1] = m_uVisibilidadGuardada[1];
  if (pMotor) pMotor->Resucita();
  b->m_uFlagsCursor |= FL_CUR_MANEJABLE;
  if (g_pMundo) {
    if (m_eModo != M_EN_HABITACULO) g_pMundo->MeteBichoEnListas(b, FL_LISTA_CHOC);
    g_pMundo->MeteBichoEnListas(b, FL_LISTA_SELE);
  }
  b->m_uFlagsBicho &= ~(FL_BICHO_MUERTO | FL_BICHO_MURIENDO);
}
