/*
 * Runs a state machine once a tick for the boat's driver. Messages, sight and settings leave
 * requests as bits in m_uPeticiones; Run reads them and CambiaEstado does the entry work of the
 * new state. Sailing, rail following and turret turning are left to three tools owned here, which
 * Run updates after the state has given its orders. Init creates the tools, Liga notes the port
 * and Arranca ties the tools to the boat, in that order.
 */
#include "Juego/Comportamientos/ComporConductorPatrullera.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// Looked up once per table of global parameters (once per run of the program).
float VelocidadPatrulleraRailes() {
  static const CParametrosGlobales* s_pTabla = nullptr;
  static float s_fVel = ComporConductorPatrullera::VELOCIDAD_DEFECTO;
  // With no table loaded both pointers start null, so the default speed is returned without a
  // lookup.
  if (s_pTabla == g_pParametrosGlobales) return s_fVel;
  s_pTabla = g_pParametrosGlobales;
  const int32_t i = s_pTabla ? s_pTabla->FindDatoPorNombre("VELOCIDAD_PATRULLERA_RAILES") : -1;
  s_fVel = i >= 0 ? s_pTabla->GetDato(i).fValor : ComporConductorPatrullera::VELOCIDAD_DEFECTO;
  return s_fVel;
}

}  // namespace

ComporConductorPatrullera::ComporConductorPatrullera() = default;

ComporConductorPatrullera::~ComporConductorPatrullera() { Libera(); }

const char* ComporConductorPatrullera::NombreEstado(int32_t e) {
  switch (e) {
    case E_NULO: return "E_NULO";
    case E_INACTIVA: return "E_INACTIVA";
    case E_PATRULLANDO: return "E_PATRULLANDO";
    case E_VIGILA_PUNTO: return "E_VIGILA_PUNTO";
    case E_GOTO_PUERTO: return "E_GOTO_PUERTO";
    case E_DISPARANDO: return "E_DISPARANDO";
    default: return "DESCONOCIDO!!!";
  }
}

void ComporConductorPatrullera::Limpia() {
  m_eEstado = E_NULO;
  m_uPeticiones = m_uEventoInicio = 0;
  m_auSinUso[0] = m_auSinUso[1] = m_auSinUso[2] = 0;
  m_iRecarga = 0;
  m_fVelocidad = VELOCIDAD_DEFECTO;
  m_bSentidoBarrido = 0;
  m_fAnguloMirada = m_fAnguloBarrido = 0.0f;
  m_pBarco = m_pTarget = nullptr;
  m_Puerto = m_Destino = {{0, 0, 0}, nullptr};
}

// The follower goes first because it was handed the other two tools. All three pointers end null,
// so a second call does nothing.
void ComporConductorPatrullera::Libera() {
  m_pPatrullaje.reset();
  m_pVigilador.reset();
  if (m_pPathTool) {
    m_pPathTool->Para();
    PathToolRutas::Destruye(&m_pPathTool);
  }
  m_pPathTool = nullptr;
}

void ComporConductorPatrullera::Desactiva() {
  if (!m_bActivo) return;
  Libera();
  CComportamiento::Desactiva();
}

int32_t ComporConductorPatrullera::Init(const CMsb* pMsb) {
  Libera();
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  m_pPatrullaje = std::make_unique<PatrullajeRail>();
  m_pPatrullaje->Init(pMsb ? pMsb->GetTagged("PATRULLAJE_RAIL") : nullptr);
  m_iRecarga = pMsb ? pMsb->GetIntDef("TIEMPO_RECARGA", RECARGA) : RECARGA;
  // A missing EMPIEZA_PARADA counts as true, and the boat then waits for its event. An explicit
  // false requests the patrol at once, and Run starts it from E_ESPERANDO.
  if (pMsb && !pMsb->GetBoolDef("EMPIEZA_PARADA", true)) m_uPeticiones |= B_PATRULLA;
  if (pMsb && pMsb->GetTagged("EV_INICIO_PATRULLA_RAIL")) {
    char sz[256] = {};
    pMsb->GetStringDef("EV_INICIO_PATRULLA_RAIL", sz, sizeof sz, "");
    // Puts the first character in the top byte: ABCD gives 0x41424344 and AB gives 0x41420000. The
    // cast to uint8_t keeps a character above 127 from spreading its sign into the other bytes. A
    // result of 0 stands for no event.
    for (int i = 0; i < 4 && sz[i]; ++i) m_uEventoInicio |= uint32_t(uint8_t(sz[i])) << (24 - 8 * i);
  }
  if (PathToolRutas::Crea(&m_pPathTool) == 0 && m_pPathTool) m_pPathTool->Init();
  m_pVigilador = std::make_unique<CVigiladorTorreta>();
  m_pVigilador->Init();
  m_fVelocidad = VelocidadPatrulleraRailes();
  // Set directly, because CambiaEstado reads m_pBicho and Init has not checked that a unit is
  // bound.
  m_eEstado = E_ESPERANDO;
  return 0;
}

int32_t ComporConductorPatrullera::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The port is where the driver is when bound, and E_GOTO_PUERTO sails back to this point.
  if (m_pBicho) m_Puerto = m_pBicho->m_Pos;
  return 0;
}

void ComporConductorPatrullera::Desliga() {
  if (m_pVigilador) m_pVigilador->Desliga();
  if (m_pPatrullaje) {
    m_pPatrullaje->SetPathTool(nullptr);
    m_pPatrullaje->SetVigiladorTorreta(nullptr);
  }
  CComportamiento::Desliga();
}

void ComporConductorPatrullera::Arranca() {
  if (!m_bActivo || !m_pBicho || !m_pPatrullaje) return;
  if (m_pBicho->m_pVista) {
    m_pBicho->m_pVista->m_auPuedeVer[0] |= VE_ALIADO | VE_ALIADO_CHUSMA | VE_HAB_ALIADO;
    // From the deck the posture of whom it sees does not shorten its ranges.
    m_pBicho->m_pVista->SetRangoFijo(true);
  }
  // The driver has to be aboard by now. Otherwise m_pBarco is null, the path tool gets no vehicle
  // and no rail position is set.
  m_pBarco = m_pBicho->m_pHabitaculoDentro;
  if (m_pPathTool && m_pBarco) m_pPathTool->SetBicho(m_pBarco);
  m_pVigilador->Liga(m_pBarco, m_pBicho);
  m_pPatrullaje->SetVehiculo(m_pBarco);
  m_pPatrullaje->SetPathTool(m_pPathTool);
  m_pPatrullaje->SetVigiladorTorreta(m_pVigilador.get());
  if (m_pBarco && m_pBarco->m_pMotor)
    m_pBarco->m_pMotor->SetPosRailesAsoc(m_pBarco->m_Pos.vPos, m_pBarco->m_Pos.pSector, m_pBarco->m_aAngulo);
  m_pVigilador->RecuerdaAngulo();
  if (m_uEventoInicio && g_pMundo && g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(m_uEventoInicio), m_pBicho);
}

// Loading builds new tool objects, so the follower has to be given their addresses again.
void ComporConductorPatrullera::PostCarga() {
  if (!m_pPatrullaje) return;
  m_pPatrullaje->SetPathTool(m_pPathTool);
  m_pPatrullaje->SetVigiladorTorreta(m_pVigilador.get());
}

void ComporConductorPatrullera::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pBicho) return;
  if (iMensaje == MSG_TRIGGER) {
    const bool bEspera = m_eEstado == E_ESPERANDO || m_eEstado == E_VIGILA_PUNTO || m_eEstado == E_GOTO_PUERTO;
    // B_PATRULLA_EMPEZADA stays set once the patrol has begun, so the event starts it a single
    // time. An event received in E_VIGILA_PUNTO waits as B_PATRULLA until the boat heads for port,
    // where Run takes it up.
    if (m_uEventoInicio && uint32_t(iParam) == m_uEventoInicio && bEspera && !(m_uPeticiones & B_PATRULLA_EMPEZADA))
      m_uPeticiones |= B_PATRULLA;
  } else if (iMensaje == MSG_VIGILA_PUNTO && iParam) {
    // A new point is refused while one is being served, since VuelveATarea needs the old m_Destino
    // after a fight.
    if (m_eEstado == E_VIGILA_PUNTO || m_eEstado == E_DISPARANDO || (m_uPeticiones & B_VIGILANDO)) return;
    m_Destino = *reinterpret_cast<const TDescriptorPos*>(iParam);
    m_uPeticiones |= B_VIGILA;
  }
}

// Keeps m_pTarget and B_TARGET in step. The scan stops at the current target if it is still seen,
// or at the first valid unit when there is no target; otherwise it ends with the last valid one.
// With target A gone and B and C in view, C replaces it. In E_DISPARANDO the target is just
// cleared, so Dispara ends that fight before another target is taken.
void ComporConductorPatrullera::BuscaObjetivo() {
  const Vista* v = m_pBicho->m_pVista;
  const auto* pVistos = v ? v->GetVistos() : nullptr;
  CBicho* pHallado = nullptr;
  for (int32_t i = 0; pVistos && i < pVistos->Num(); ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!p || !(p->m_uFlagsVisibilidad[0] & (VE_ALIADO | VE_ALIADO_CHUSMA | VE_HAB_ALIADO)) || p->EstaMuerto()) continue;
    pHallado = p;
    if (!m_pTarget || p == m_pTarget) break;
  }
  if (pHallado == m_pTarget) return;
  m_pTarget = nullptr;
  m_uPeticiones &= ~B_TARGET;
  if (m_eEstado != E_DISPARANDO && pHallado) {
    m_pTarget = pHallado;
    m_uPeticiones |= B_TARGET;
  }
}

// Shows the present angle, then moves it 5 degrees. Going up, 60 is not past the limit, so the
// next step gives 65 and reverses the sweep; the step after gives 60, which does not reverse it
// again. The sight thus runs from -65 to 65.
void ComporConductorPatrullera::Barre() {
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->SetAnguloCabeza(GradosABinario(m_fAnguloBarrido));
  m_fAnguloBarrido += m_bSentidoBarrido ? -5.0f : 5.0f;
  if (m_fAnguloBarrido > 60.0f || m_fAnguloBarrido < -60.0f) m_bSentidoBarrido = m_bSentidoBarrido ? 0 : 1;
}

void ComporConductorPatrullera::VuelveATarea() {
  // B_VIGILANDO outlives a fight, so an interrupted guard order resumes. It is tested first
  // because the patrol bit can be set too.
  if (m_uPeticiones & B_VIGILANDO)
    CambiaEstado(E_VIGILA_PUNTO);
  else if (m_uPeticiones & B_PATRULLA_EMPEZADA)
    CambiaEstado(E_PATRULLANDO);
  else
    CambiaEstado(E_GOTO_PUERTO);
}

void ComporConductorPatrullera::MiraAlrededor() {
  if (m_uPeticiones & B_TARGET) return CambiaEstado(E_DISPARANDO);
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->SetAnguloCabeza(GradosABinario(m_fAnguloBarrido + m_fAnguloMirada));
  m_fAnguloMirada += m_bSentidoBarrido ? -5.0f : 5.0f;
  // Counting from 0 in steps of 5, the 73rd call reaches 365 and ends the look after a full turn,
  // begun at the angle where the sweep stopped.
  if (m_fAnguloMirada > 360.0f || m_fAnguloMirada < -360.0f) VuelveATarea();
}

// A route that is neither running nor failed counts as arrival. After a failure, bReintenta sends
// the order again: a result of 0 means still under way, while an error or a missing path tool
// gives true, so the boat gives up the port and waits where it is.
bool ComporConductorPatrullera::HaLlegado(bool bReintenta) {
  const int32_t e = m_pPathTool ? m_pPathTool->GetEstado() : AlimentadorRuta::FALLADO;
  if (e == AlimentadorRuta::EJECUTANDO) return false;
  if (e != AlimentadorRuta::FALLADO) return true;
  if (!bReintenta) return false;
  return !m_pPathTool || m_pPathTool->VeAPos(m_Destino.pSector, m_Destino.vPos, m_fVelocidad, 0) != 0;
}

void ComporConductorPatrullera::NavegaADestino() {
  if (m_pPathTool && m_Destino.pSector) m_pPathTool->VeAPos(m_Destino.pSector, m_Destino.vPos, m_fVelocidad, 0);
}

void ComporConductorPatrullera::MiraA(const CBicho* p) {
  if (!p || !m_pBicho->m_pVista) return;
  const TVector3& a = m_pBicho->m_Pos.vPos;
  const uint32_t aHacia = det::angle_from_atan2(double(p->m_Pos.vPos.y) - double(a.y), double(p->m_Pos.vPos.x) - double(a.x));
  // Binary angles wrap at 2^32, so the unsigned difference is right across zero: a target at 10
  // degrees and a body facing 350 give a head angle of 20.
  m_pBicho->m_pVista->SetAnguloCabeza(aHacia - m_pBicho->m_aAngulo);
}

void ComporConductorPatrullera::CambiaEstado(int32_t e) {
  // Read before the switch changes the bits. During a guard the patrol is already stopped, so a
  // fight then does not stop it again.
  const bool bPatrullaEnCurso = (m_uPeticiones & B_PATRULLA_EMPEZADA) && !(m_uPeticiones & B_VIGILANDO);
  switch (e) {
    case E_ESPERANDO:
      m_fAnguloBarrido = 0.0f;
      if (m_pBicho->m_pVista) m_pBicho->m_pVista->SetAnguloCabeza(0);
      break;
    case E_PATRULLANDO:
      m_uPeticiones = (m_uPeticiones & ~B_PATRULLA) | B_PATRULLA_EMPEZADA;
      m_pPatrullaje->Continua();
      break;
    case E_VIGILA_PUNTO:
      m_uPeticiones &= ~B_VIGILA;
      if (bPatrullaEnCurso) m_pPatrullaje->Para();
      m_uPeticiones |= B_VIGILANDO;
      NavegaADestino();
      break;
    case E_MIRANDO: m_fAnguloMirada = 0.0f; break;
    case E_GOTO_PUERTO:
      m_Destino = m_Puerto;
      NavegaADestino();
      break;
    case E_DISPARANDO:
      // Without a target the state is still entered, and the next Dispara leaves it.
      if (!m_pTarget) break;
      if (m_pPathTool) m_pPathTool->Pausa();
      MiraA(m_pTarget);
      if (bPatrullaEnCurso) m_pPatrullaje->Para();
      m_pVigilador->ApuntaABicho(m_pTarget, false);
      break;
    default: break;
  }
  m_eEstado = e;
}

void ComporConductorPatrullera::Dispara() {
  if (!m_pTarget || m_pTarget->EstaMuerto()) {
    m_pVigilador->GiraLocal(0, false);
    return VuelveATarea();
  }
  MiraA(m_pTarget);
  if (m_pVigilador->EstaApuntando(m_pTarget)) {
    if (VehiculoDisparando(m_pBarco) || m_iRecarga > 0) return;
    TVector3 v = m_pTarget->m_Pos.vPos;
    if (m_pBarco) m_pBarco->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&v));
    // Run takes one off in this same tick, so the next shot comes 100 ticks later at the earliest.
    // TIEMPO_RECARGA counts down from the first Run, target or not, and affects just the first
    // shot.
    m_iRecarga = RECARGA;
  } else if (m_pVigilador->GetEstado() != CVigiladorTorreta::ST_EJECUTANDO) {
    // A turn under way is left to finish; the order is repeated once the turret has stopped off
    // target.
    m_pVigilador->ApuntaABicho(m_pTarget, false);
  }
}

void ComporConductorPatrullera::Run() {
  if (!m_bActivo || !m_pBicho || !m_pPatrullaje || !m_pVigilador) return;
  // Has to come first: a target no longer seen is then null before Dispara reads it, and p holds
  // the present B_TARGET.
  BuscaObjetivo();
  const uint32_t p = m_uPeticiones;
  switch (m_eEstado) {
    case E_ESPERANDO:
      if (p & B_TARGET) CambiaEstado(E_DISPARANDO);
      else if (p & B_VIGILA) CambiaEstado(E_VIGILA_PUNTO);
      else if (p & B_PATRULLA) CambiaEstado(E_PATRULLANDO);
      break;
    case E_PATRULLANDO:
      if (!(p & (B_VIGILA | B_TARGET))) Barre();
      else CambiaEstado(p & B_TARGET ? E_DISPARANDO : E_VIGILA_PUNTO);
      break;
    case E_VIGILA_PUNTO:
      if (p & B_TARGET) {
        CambiaEstado(E_DISPARANDO);
      } else {
        Barre();
        if (HaLlegado(false)) {
          // Cleared before the look round, so that VuelveATarea then picks the patrol or the port.
          m_uPeticiones &= ~B_VIGILANDO;
          CambiaEstado(E_MIRANDO);
        }
      }
      break;
    case E_MIRANDO: MiraAlrededor(); break;
    case E_GOTO_PUERTO:
      if (p & (B_PATRULLA | B_VIGILA | B_TARGET)) {
        if (m_pPathTool) m_pPathTool->Para();
        CambiaEstado(p & B_TARGET ? E_DISPARANDO : p & B_VIGILA ? E_VIGILA_PUNTO : E_PATRULLANDO);
      } else {
        Barre();
        if (HaLlegado(true)) CambiaEstado(E_ESPERANDO);
      }
      break;
    case E_DISPARANDO: Dispara(); break;
    default: break;
  }
  // The tools run after the state logic, so they work on orders given in this same tick.
  if (m_pPathTool) m_pPathTool->Actualiza();
  m_pPatrullaje->Run();
  m_pVigilador->Run();
  if (m_iRecarga > 0) --m_iRecarga;
}

void ComporConductorPatrullera::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado: %s", NombreEstado(m_eEstado));
  pTraza->AddEntry("Compor:", "ConductorPatrullera", sz);
}

int32_t ComporConductorPatrullera::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_pPatrullaje.reset();
    m_pVigilador.reset();
    m_pPathTool = nullptr;
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  const int32_t g = bGraba ? 1 : 0;
  // A failure in saving or loading leaves the behaviour inactive with its tools released, not half
  // restored.
  const auto falla = [&] {
    GLOG("ERR: ComporConductorPatrullera: registro guardado no valido\n");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  uint8_t img[44] = {};
  if (GrabaCargaBloque(bGraba, img, pStream, [&](CBloqueCrudo& b) {
        b.I32(0, m_eEstado), b.U32(4, m_uPeticiones), b.U32(8, m_uEventoInicio);
        b.U32(12, m_auSinUso[0]), b.U32(16, m_auSinUso[1]), b.U32(20, m_auSinUso[2]);
        b.I32(24, m_iRecarga), b.F32(28, m_fVelocidad), b.Byte(32, m_bSentidoBarrido);
        b.F32(36, m_fAnguloMirada), b.F32(40, m_fAnguloBarrido);
      }) != 0)
    return falla();
  // The number may come from the stream, so a state outside 0 to 7 refuses the record.
  if (m_eEstado < E_NULO || m_eEstado > E_DISPARANDO) return falla();
  if (GrabaCargaBicho(g, &m_pBarco, pStream) != 0 || GrabaCargaBicho(g, &m_pTarget, pStream) != 0 ||
      GrabaCargaPosicion(g, &m_Destino, pStream) != 0 || GrabaCargaPosicion(g, &m_Puerto, pStream) != 0)
    return falla();
  CCampoGrabacarga c(bGraba, pStream);
  // A word of 1 or 0 precedes each tool. On loading, the word read replaces uHay and decides
  // whether the tool is built before its own data is read, so the order of the three must stay the
  // same.
  uint32_t uHay = m_pPatrullaje ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay) m_pPatrullaje = std::make_unique<PatrullajeRail>();
  if (m_pPatrullaje && m_pPatrullaje->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pVigilador ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay) m_pVigilador = std::make_unique<CVigiladorTorreta>();
  if (m_pVigilador && m_pVigilador->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pPathTool ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay && PathToolRutas::Crea(&m_pPathTool) != 0) return falla();
  if (m_pPathTool && m_pPathTool->grabacarga(bGraba, pStream) != 0) return falla();
  return 0;
}
