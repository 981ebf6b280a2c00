/*
 * Runs a dog that stays near its owner, sits, barks, roams when it finds no way and answers
 * whistles. Run updates the path tool, then the bark countdown, then the current state, and nearly
 * every change of state goes through Entra, which also starts the move, animation or timer that
 * the new state waits for. Goals are a stored angle and radius around a unit, so following can
 * renew a goal without drawing a new place. Timers count in ticks, and the draws come from a
 * generator seeded with the unit's token and saved with the rest.
 */
#include "Juego/Comportamientos/ComporBrosko.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr uint32_t kBroVisPerro = 1u << 22;
constexpr float kBroVolumenLadrido = 0.75f;
// Compared with squared lengths to avoid roots: the dog runs beyond about 141 units, the owner is
// far beyond 100 and has moved beyond 5.
constexpr float kLongitud2Correr = 20000.0f;
constexpr float kLongitud2Lejos = 10000.0f;
constexpr float kMovido2 = 25.0f;
// Five four-byte counters and one byte; with the 12 and 8 bytes before them the saved block has 41
// bytes, the last at offset 40.
constexpr int32_t kTamContadores = 21;

enum { SECB_DE_PIE_A_SENTADO, SECB_SENTADO_A_DE_PIE, SECB_LADRAR_SENTADO };
int32_t SecuenciaBrosko(int32_t i) {
  const int32_t kIds[] = {SEC_DE_PIE_A_SENTADO, SEC_SENTADO_A_DE_PIE, SEC_LADRAR_SENTADO};
  // The index is not checked, so it must be one of the three values above.
  return kIds[i];
}

float DistanciaBrosko2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Where a move places its goal: around the reference unit at base + a random share of the span.
struct ComporBrosko::TMovimiento {
  float fBase;
  float fAmplitud;
};

namespace {
// Following aims 50 to 70 units from the owner or whistler, a stroll 75 to 350 from the owner, and
// roaming 150 to 500 from the dog itself.
constexpr float kSeguirBase = 50, kSeguirAmplitud = 20;
constexpr float kPuntoBase = 75, kPuntoAmplitud = 275;
constexpr float kVagarBase = 150, kVagarAmplitud = 350;
}  // namespace

ComporBrosko::~ComporBrosko() { Libera(); }

void ComporBrosko::Libera() {
  // The tool goes back through the same service table that made it. Clearing the pointer lets the
  // set-up, shutdown and destructor all call this without destroying it twice.
  if (m_pPathTool && g_ServiciosMovimiento.fnDestruyePathTool) g_ServiciosMovimiento.fnDestruyePathTool(m_pPathTool);
  m_pPathTool = nullptr;
}

void ComporBrosko::Desactiva() {
  // m_bActivo is read before the base call. An inactive dog can still hold a tool after a failed
  // Liga, so Init calls Libera separately.
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Clears neither the path tool nor the speeds: callers release the tool first, and the speeds come
// from Init or the saved form.
void ComporBrosko::Limpia() {
  m_eEstado = QUIETO_CON_DUENO_DEPIE;
  std::memset(m_szDueno, 0, sizeof m_szDueno);
  m_pDueno = m_pSilbador = nullptr;
  m_bCorrer = 0;
  m_pSectorSeguido = nullptr;
  m_vPosDueno = {0.0f, 0.0f, 0.0f};
  m_iTiempoDePie = m_iTiempoJuntoSilbador = m_iTiempoSentado = m_iTicksAnimacion = m_iTiempoLadrido = 0;
  m_bLadradoSentado = 0;
  m_aAnguloObjetivo = 0;
  m_fRadioObjetivo = m_fAlturaObjetivo = 0.0f;
  m_Aleatorio.Reset();
}

// ---- Set-up ----

int32_t ComporBrosko::Init(const CMsb* pMsb) {
  Desactiva();
  Libera();
  Limpia();
  if (const int32_t r = CComportamiento::Init(pMsb); r != 0) return r;
  if (pMsb) {
    pMsb->GetStringDef("DUENO", m_szDueno, sizeof m_szDueno, "");
    m_fVelAndar = pMsb->GetFloatDef("VELANDAR", 0.0f);
    m_fVelCorrer = pMsb->GetFloatDef("VELCORRER", 0.0f);
  } else {
    m_fVelAndar = m_fVelCorrer = 0.0f;
  }
  // Zero stands for "not given", so a speed of exactly 0 cannot be configured.
  if (m_fVelAndar == 0.0f) m_fVelAndar = VEL_ANDAR_DEFECTO;
  if (m_fVelCorrer == 0.0f) m_fVelCorrer = VEL_CORRER_DEFECTO;
  // Both barks are requested before either answer is looked at; the first error is the one
  // returned.
  const int32_t r1 = PrecargaSonido(SECodigo("PER1"));
  const int32_t r2 = PrecargaSonido(SECodigo("PER2"));
  return r1 != 0 ? r1 : r2;
}

int32_t ComporBrosko::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  if (r == 0) {
    m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
    if (!m_pPathTool) r = 1;
    if (r == 0) r = m_pPathTool->Init();
    if (r == 0) r = m_pPathTool->SetBicho(m_pBicho);
    // Seeding from the token gives the same unit the same series of draws each time.
    if (m_pBicho) m_Aleatorio.SeedFromString(m_pBicho->m_szToken);
  }
  // These flags are set on the unit even when the path tool could not be prepared.
  if (pBicho) {
    pBicho->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
    pBicho->m_uFlagsVisibilidad[0] |= kBroVisPerro;
  }
  return r;
}

// ---- Draws ----

int32_t ComporBrosko::Azar(int32_t a, int32_t b) { return a + m_Aleatorio.NextRandom() % (b - a + 1); }

// The draw becomes a float before the division, since dividing integers would give 0 for almost
// every value.
float ComporBrosko::Fraccion() { return float(m_Aleatorio.NextRandom()) / float(CAleatorio::GetMaxRandom()); }

// ---- Goals and moves ----

CBicho* ComporBrosko::Referencia(CBicho* p) const {
  // A unit inside another is represented by its container, so distances and goals use the
  // container's position. Null stays null.
  return p && p->m_pHabitaculoDentro ? p->m_pHabitaculoDentro : p;
}

bool ComporBrosko::ColocaObjetivo(CBicho* pUnidad, const TMovimiento& m, bool bNuevoAngulo, TDescriptorPos* pObjetivo) {
  // The owner is required even for goals around the whistler or the dog itself, because the line
  // trace below uses it.
  if (!pUnidad || !m_pDueno) return false;
  const CBicho* pRef = Referencia(pUnidad);
  if (bNuevoAngulo) {
    // A half turn is 2^31, so a fraction of 0.25 gives 90 degrees, or 1073741824. A fraction of 1
    // gives 2^32, which needs the 64-bit step and which the mask turns into 0.
    m_aAnguloObjetivo = uint32_t(int64_t(double(Fraccion()) * 360.0 * 2147483648.0 / 180.0) & 0xFFFFFFFF);
    m_fRadioObjetivo = m.fBase + Fraccion() * m.fAmplitud;
    m_fAlturaObjetivo = 0.0f;
  }
  float c, s;
  // The stored angle is relative to the unit's heading, so a kept goal turns with the unit. The
  // sum wraps round the circle by itself.
  det::cos_sin_float(pUnidad->m_aAngulo + m_aAnguloObjetivo, c, s);
  const TVector3& o = pRef->m_Pos.vPos;
  TVector3 v{o.x + c * m_fRadioObjetivo, o.y + s * m_fRadioObjetivo, o.z + m_fAlturaObjetivo};
  CSector* pSector = pRef->m_Pos.pSector;
  CSector* pFin = pSector;
  TVector3 parada = v;
  const CBicho* pMovil = Referencia(m_pDueno);
  // When something blocks the straight line, the goal becomes the place where the line stopped.
  if (pSector && !TrazaLineaMovimiento(o, v, pSector, 0, &pFin, &parada, nullptr, pMovil)) v = parada;
  *pObjetivo = {v, pFin};
  return true;
}

void ComporBrosko::DecideCorrer(const TDescriptorPos& objetivo) {
  if (!m_pPathTool) return;
  const float l = m_pPathTool->LongitudCamino(objetivo.pSector, objetivo.vPos, 0, 0, 0.0f);
  if (l >= PathTool::SIN_CAMINO) {
    GLOG("ERR: No se ha podido calcular la distancia\n");
    return;
  }
  // Only ever switches running on: a length of 150 squares to 22500 and runs, while 140 gives
  // 19600 and leaves the flag as it was. CompruebaDueno, Para and FallaSiguiendo switch it off.
  if (l * l > kLongitud2Correr) m_bCorrer = 1;
}

int32_t ComporBrosko::Mueve(const TDescriptorPos& objetivo, float fFlotante) {
  if (!m_pPathTool) return 1;
  // The speed follows m_bCorrer, so the decision to run has to come before this call.
  return m_pPathTool->Mueve(objetivo.pSector, objetivo.vPos, m_bCorrer ? m_fVelCorrer : m_fVelAndar, 0, m_bCorrer, 1,
                            fFlotante, 0);
}

int32_t ComporBrosko::CompruebaDueno() {
  // Besides answering, this resets and decides m_bCorrer. SIGUIENDO_DUENO is entered without a
  // decision of its own and relies on this one.
  m_bCorrer = 0;
  if (!m_pDueno || !m_pPathTool) return CERCA;
  const CBicho* pRef = Referencia(m_pDueno);
  const float l = m_pPathTool->LongitudCamino(pRef->m_Pos.pSector, pRef->m_Pos.vPos, 0, 0, 0.0f);
  if (l >= PathTool::SIN_CAMINO) return INALCANZABLE;
  const float l2 = l * l;
  if (l2 > kLongitud2Correr) m_bCorrer = 1;
  // A path of 100 is still near, 120 is far at a walk, and 150 is far at a run.
  return l2 > kLongitud2Lejos ? LEJOS : CERCA;
}

bool ComporBrosko::DuenoMovido() const {
  // Measured from the position noted when the dog last stood still or last renewed its following
  // move, so slow drift adds up until it passes 5 units.
  return m_pDueno && DistanciaBrosko2(m_vPosDueno, Referencia(m_pDueno)->m_Pos.vPos) > kMovido2;
}

void ComporBrosko::Para() {
  if (m_pPathTool) m_pPathTool->Para();
  m_bCorrer = 0;
}

void ComporBrosko::IniciaSecuencia(int32_t i) {
  const int32_t id = SecuenciaBrosko(i);
  m_pBicho->Anim_PonSecuencia(id, -1.0f, 1.0f);
  // The frame count serves as the countdown, one frame per tick, and the states that wait for the
  // animation use it up.
  m_iTicksAnimacion = m_pBicho->Anim_GetNumFrames(id);
}

void ComporBrosko::DecideEncaramiento() {
  const CBicho* pRef = Referencia(m_pDueno);
  // No turn is needed when the owner is already in view or within 20 units, 400 being the square
  // of that.
  if (!pRef || EstaEnAnguloDeVision(m_pBicho, pRef, 5.0f) ||
      DistanciaBrosko2(m_pBicho->m_Pos.vPos, pRef->m_Pos.vPos) <= 400.0f)
    return Entra(QUIETO_CON_DUENO_DEPIE);
  Entra(ENCARANDOSE);
}

void ComporBrosko::EntraEncarandose() {
  m_eEstado = ENCARANDOSE;
  const CBicho* pRef = Referencia(m_pDueno);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector3& d = pRef->m_Pos.vPos;
  const float dx = d.x - p.x, dy = d.y - p.y, dz = d.z - p.z;
  const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Facing is done by a short walk of 15 units towards the owner: from x = 0 with the owner at x =
  // 60, the goal is x = 15. At zero distance the dog's own position is used, which avoids dividing
  // by zero.
  const TVector3 v = l > 0.0f ? TVector3{p.x + dx / l * 15.0f, p.y + dy / l * 15.0f, p.z + dz / l * 15.0f} : p;
  CSector* s = pRef->m_Pos.pSector;
  // The sector of the step is searched starting from the owner's. If none is found, it does not
  // suit the dog or the move is refused, the dog simply stands.
  CSector* pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(d, v.x, v.y, v.z, s) : nullptr;
  if (pSector && SectorValidoParaBicho(pSector, m_pBicho) && m_pPathTool &&
      m_pPathTool->Mueve(pSector, v, m_fVelAndar, 0, 0, 1, 1.0f, 0) == 0)
    return;
  Entra(QUIETO_CON_DUENO_DEPIE);
}

// Enters a moving state: a refused move (or none placed) ends in NO_PUEDO_LLEGAR, which a dog
// without owner enters at most once per call and without moving.
bool ComporBrosko::EntraConMovimiento(int32_t e, CBicho* pRef, const TMovimiento& m, bool bDecide) {
  m_eEstado = e;
  TDescriptorPos objetivo;
  if (!ColocaObjetivo(pRef, m, true, &objetivo)) {
    m_eEstado = NO_PUEDO_LLEGAR;
    return false;
  }
  if (bDecide) DecideCorrer(objetivo);
  // A refused move leaves the state at e, while a goal that could not be placed has already
  // changed it; callers tell the two apart by m_eEstado.
  return Mueve(objetivo, 0.0f) == 0;
}

// An entry that fails can pass on to another state, so callers must not assume that m_eEstado
// equals e afterwards.
void ComporBrosko::Entra(int32_t e) {
  switch (e) {
    case SIGUIENDO_DUENO:
      if (!EntraConMovimiento(e, m_pDueno, {kSeguirBase, kSeguirAmplitud}, false)) {
        if (m_pDueno) GLOG("ERR: Brosko no supo encontrar el camino a su dueno\n");
        if (m_pDueno) Entra(NO_PUEDO_LLEGAR);
        return;
      }
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetBichoNoEmpujadoPorMi(m_pDueno);
      return;
    case QUIETO_CON_DUENO_DEPIE:
      m_eEstado = e;
      m_iTiempoDePie = Azar(30, 100);
      // DuenoMovido measures from here, so this must be renewed each time the dog settles.
      if (m_pDueno) m_vPosDueno = Referencia(m_pDueno)->m_Pos.vPos;
      // Forgetting the sector makes the next following plan a fresh path as soon as the owner is
      // in another sector than the dog.
      m_pSectorSeguido = nullptr;
      Para();
      return;
    case QUIETO_CON_DUENO_SENTANDOSE:
    case SENTANDOSE_PARA_SIEMPRE:
      m_eEstado = e;
      Para();
      IniciaSecuencia(SECB_DE_PIE_A_SENTADO);
      return;
    case QUIETO_CON_DUENO_SENTADO: {
      m_eEstado = e;
      m_iTiempoSentado = Azar(50, 300);
      // The bark falls inside the sitting; a sitting too short for it barks after 30 ticks.
      const int32_t iDivisor = m_iTiempoSentado - m_pBicho->Anim_GetNumFrames(SecuenciaBrosko(SECB_LADRAR_SENTADO)) - 31;
      // With 200 ticks of sitting and a bark of 40 frames the divisor is 129, so the bark starts
      // after 30 to 158 ticks and fits before the end. The test also keeps the remainder from
      // dividing by zero.
      m_iTiempoLadrido = iDivisor > 0 ? 30 + m_Aleatorio.NextRandom() % iDivisor : 30;
      m_bLadradoSentado = 0;
      return;
    }
    case QUIETO_CON_DUENO_LEVANTANDOSE:
      m_eEstado = e;
      IniciaSecuencia(SECB_SENTADO_A_DE_PIE);
      // The countdown last served the sitting bark, so it gets a normal wait again.
      m_iTiempoLadrido = Azar(300, 1000);
      return;
    case NO_PUEDO_LLEGAR:
      // The answer is ignored on purpose of the flow: entering this state again from here on a
      // refused move could recurse without end.
      EntraConMovimiento(e, m_pBicho, {kVagarBase, kVagarAmplitud}, true);
      m_eEstado = NO_PUEDO_LLEGAR;
      return;
    case ENCARANDOSE:
      return EntraEncarandose();
    case QUIETO_CON_DUENO_YENDO_A_PUNTO:
      // A state still equal to e means the move was refused, so roaming starts here. If no goal
      // could be placed, the state is already NO_PUEDO_LLEGAR and is not entered again.
      if (!EntraConMovimiento(e, m_pDueno, {kPuntoBase, kPuntoAmplitud}, true) && m_eEstado == e)
        Entra(NO_PUEDO_LLEGAR);
      return;
    case MUERTO:
      m_eEstado = e;
      Para();
      return;
    case YENDO_A_BICHO_QUE_ME_SILBO:
      if (!EntraConMovimiento(e, m_pSilbador, {kSeguirBase, kSeguirAmplitud}, true) && m_eEstado == e)
        Entra(NO_PUEDO_LLEGAR);
      return;
    case ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO:
      m_eEstado = e;
      m_iTiempoJuntoSilbador = TICKS_JUNTO_A_SILBADOR;
      return;
    default:
      // SENTADO_PARA_SIEMPRE arrives here: it has no timer and waits for a click or a whistle.
      m_eEstado = e;
      return;
  }
}

// ---- Messages ----

void ComporBrosko::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  const int32_t e = m_eEstado;
  if (iMensaje == MSG_TE_SILBO) {
    // Before its owner is found the dog cannot place a goal: the whistle is not heard.
    if (!m_pDueno) return;
    m_pSilbador = reinterpret_cast<CBicho*>(iParam);
    if (e == QUIETO_CON_DUENO_SENTANDOSE || e == QUIETO_CON_DUENO_SENTADO || e == SENTANDOSE_PARA_SIEMPRE ||
        e == SENTADO_PARA_SIEMPRE) {
      // A sitting dog first plays the whole stand-up sequence and sets off only when its ticks run
      // out.
      IniciaSecuencia(SECB_SENTADO_A_DE_PIE);
      m_eEstado = LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO;
    } else if (e == QUIETO_CON_DUENO_LEVANTANDOSE) {
      // Already getting up, so only the destination changes; the animation and its remaining ticks
      // carry on.
      m_eEstado = LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO;
    } else if (e != MUERTO) {
      Entra(YENDO_A_BICHO_QUE_ME_SILBO);
    }
    return;
  }
  if (iMensaje != MSG_ESPECIAL_LEFTCLICK) return;
  // One click sits the dog down for good and another, once it is seated, gets it up. Clicks during
  // the sitting, rising and whistle states have no effect.
  if (e == SIGUIENDO_DUENO || e == QUIETO_CON_DUENO_DEPIE || e == QUIETO_CON_DUENO_SENTADO || e == NO_PUEDO_LLEGAR ||
      e == ENCARANDOSE || e == QUIETO_CON_DUENO_YENDO_A_PUNTO)
    Entra(SENTANDOSE_PARA_SIEMPRE);
  else if (e == SENTADO_PARA_SIEMPRE)
    Entra(QUIETO_CON_DUENO_LEVANTANDOSE);
}

// ---- One tick ----

void ComporBrosko::Run() {
  if (!m_bActivo || !m_pBicho) return;
  if (m_pPathTool) m_pPathTool->Actualiza();
  // Taken once, before the state step, so a move started in this tick is not judged until the
  // next.
  const int32_t iPath = m_pPathTool ? m_pPathTool->GetEstado() : PathTool::PARADO;
  // The owner is looked up by name each tick until found, and nothing else of the dog's behaviour
  // runs before that.
  if (!m_pDueno) {
    m_pDueno = g_pMundo ? static_cast<CBicho*>(g_pMundo->GetBicho(m_szDueno, true)) : nullptr;
    m_iTiempoLadrido = Azar(300, 1000);
    m_bLadradoSentado = 0;
    if (!m_pDueno) GLOG("ERR: A Brosko no se le ha asignado un dueno v\xe1lido.\n");
    return;
  }
  PasoLadrido();
  PasoEstado(iPath);
}

void ComporBrosko::Ladra() {
  const uint32_t uLadrido = (m_Aleatorio.NextRandom() & 1) ? SECodigo("PER2") : SECodigo("PER1");
  TocaSonido(uLadrido, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken,
             kBroVolumenLadrido);
  // After a sitting bark this wait is not counted, since m_bLadradoSentado stops the countdown and
  // getting up draws another.
  m_iTiempoLadrido = Azar(300, 1000);
}

void ComporBrosko::PasoLadrido() {
  const int32_t e = m_eEstado;
  if (e == SIGUIENDO_DUENO || e == QUIETO_CON_DUENO_DEPIE || e == NO_PUEDO_LLEGAR || e == ENCARANDOSE ||
      e == QUIETO_CON_DUENO_YENDO_A_PUNTO) {
    if (m_iTiempoLadrido > 0)
      --m_iTiempoLadrido;
    else
      Ladra();
    return;
  }
  // One bark per sitting; the flag is cleared when the dog next sits down.
  if (e != QUIETO_CON_DUENO_SENTADO || m_bLadradoSentado) return;
  if (m_iTiempoLadrido > 0) {
    --m_iTiempoLadrido;
    return;
  }
  m_pBicho->Anim_PonSecuencia(SecuenciaBrosko(SECB_LADRAR_SENTADO), -1.0f, 1.0f);
  Ladra();
  m_bLadradoSentado = 1;
}

void ComporBrosko::FallaSiguiendo() {
  GLOG("ERR: Brosko no encontr\xf3 el camino a su dueno\n");
  // The old move and its sector are dropped before roaming begins, so a later return to following
  // does not take them for current.
  m_pSectorSeguido = nullptr;
  if (m_pPathTool) m_pPathTool->Para();
  m_bCorrer = 0;
  Entra(NO_PUEDO_LLEGAR);
}

void ComporBrosko::PasoSiguiendo() {
  if (!m_pDueno) {
    GLOG("ERR: Brosko se ha quedado sin dueno\n");
    return FallaSiguiendo();
  }
  const CBicho* pRef = Referencia(m_pDueno);
  const TDescriptorPos destino = pRef->m_Pos;
  // Decides whether the running move is still good. In the dog's own sector it is renewed once the
  // owner has moved over 5 units; elsewhere only when the owner's sector differs from the one last
  // planned for, which saves a path search on most ticks.
  if (destino.pSector == m_pBicho->m_Pos.pSector) {
    if (DistanciaBrosko2(destino.vPos, m_vPosDueno) <= kMovido2) return;
  } else if (destino.pSector == m_pSectorSeguido) {
    return;
  }
  TDescriptorPos objetivo;
  // Passing false keeps the angle and radius drawn on entry, so the dog holds its place beside the
  // owner.
  if (!ColocaObjetivo(m_pDueno, {kSeguirBase, kSeguirAmplitud}, false, &objetivo)) return FallaSiguiendo();
  DecideCorrer(objetivo);
  if (Mueve(objetivo, 1.0f) != 0) {
    GLOG("ERR: Brosko no ha encontrado camino a su dueno\n");
    return FallaSiguiendo();
  }
  // Noted only after the move was accepted, so these values describe the path being walked.
  m_vPosDueno = destino.vPos;
  m_pSectorSeguido = destino.pSector;
}

// Unreachable roams, far follows; near goes to the given state.
void ComporBrosko::TrasMoverseDueno(int32_t eCerca) {
  const int32_t a = CompruebaDueno();
  if (a == INALCANZABLE) return Entra(NO_PUEDO_LLEGAR);
  if (a == LEJOS) return Entra(SIGUIENDO_DUENO);
  // A negative state means that a near owner changes nothing.
  if (eCerca >= 0) Entra(eCerca);
}

void ComporBrosko::PasoEstado(int32_t iPath) {
  const bool bHecho = iPath == PathTool::CUMPLIDO, bFallo = iPath == PathTool::FALLADO;
  switch (m_eEstado) {
    case SIGUIENDO_DUENO:
      if (iPath == PathTool::EJECUTANDO) return PasoSiguiendo();
      if (bHecho) return DecideEncaramiento();
      if (bFallo) {
        GLOG("ERR: El PathTool fall\xf3 mientras brosko segu\xed" "a su dueno\n");
        Entra(NO_PUEDO_LLEGAR);
      }
      return;
    case QUIETO_CON_DUENO_DEPIE:
      // With a dead owner the dog stays standing here: neither the timer nor the distance check is
      // reached.
      if (m_pDueno->m_uFlagsBicho & FL_BICHO_MUERTO) {
        GLOG("ERR: Brosko se ha quedado sin dueno\n");
        return;
      }
      if (DuenoMovido()) {
        const int32_t a = CompruebaDueno();
        if (a == INALCANZABLE) return Entra(NO_PUEDO_LLEGAR);
        // An owner who moved but is still near does not interrupt the standing time.
        if (a == LEJOS) return Entra(SIGUIENDO_DUENO);
      }
      if (m_iTiempoDePie > 0) {
        --m_iTiempoDePie;
        return;
      }
      // An even chance between a stroll and sitting down, taken from the lowest bit of a draw.
      return Entra((m_Aleatorio.NextRandom() & 1) ? QUIETO_CON_DUENO_YENDO_A_PUNTO : QUIETO_CON_DUENO_SENTANDOSE);
    case QUIETO_CON_DUENO_SENTANDOSE:
    case SENTANDOSE_PARA_SIEMPRE:
      if (m_iTicksAnimacion > 0) {
        --m_iTicksAnimacion;
        return;
      }
      // Both ways of sitting down share the countdown and part only here.
      return Entra(m_eEstado == SENTANDOSE_PARA_SIEMPRE ? SENTADO_PARA_SIEMPRE : QUIETO_CON_DUENO_SENTADO);
    case QUIETO_CON_DUENO_SENTADO:
      // The path is measured only after the owner has moved, and a far or unreachable owner makes
      // the dog rise first, as it cannot walk while seated.
      if (DuenoMovido() && CompruebaDueno() != CERCA) return Entra(QUIETO_CON_DUENO_LEVANTANDOSE);
      if (m_iTiempoSentado > 0) {
        --m_iTiempoSentado;
        return;
      }
      return Entra(QUIETO_CON_DUENO_LEVANTANDOSE);
    case QUIETO_CON_DUENO_LEVANTANDOSE:
      if (m_iTicksAnimacion > 0) {
        --m_iTicksAnimacion;
        return;
      }
      // The stand-up sequence is stopped before any walking state begins.
      m_pBicho->Anim_Para();
      if (DuenoMovido()) return TrasMoverseDueno(QUIETO_CON_DUENO_YENDO_A_PUNTO);
      return Entra(QUIETO_CON_DUENO_YENDO_A_PUNTO);
    case NO_PUEDO_LLEGAR:
      if (bHecho) {
        // Each completed roam tries the owner again; if there is still no path, another random
        // goal is drawn.
        const int32_t a = CompruebaDueno();
        if (a == LEJOS) return Entra(SIGUIENDO_DUENO);
        if (a == CERCA) return Entra(QUIETO_CON_DUENO_DEPIE);
        return Entra(NO_PUEDO_LLEGAR);
      }
      if (bFallo) Entra(NO_PUEDO_LLEGAR);
      return;
    case ENCARANDOSE:
      // Turning is optional, so a failed step ends in standing just like a finished one.
      if (bHecho || bFallo) Entra(QUIETO_CON_DUENO_DEPIE);
      return;
    case QUIETO_CON_DUENO_YENDO_A_PUNTO:
      if (!bHecho && !bFallo) return;
      if (DuenoMovido()) {
        const int32_t a = CompruebaDueno();
        if (a == INALCANZABLE) return Entra(NO_PUEDO_LLEGAR);
        if (a == LEJOS) return Entra(SIGUIENDO_DUENO);
      }
      return DecideEncaramiento();
    case YENDO_A_BICHO_QUE_ME_SILBO:
      if (bHecho) return Entra(ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO);
      // A failed walk to the whistler goes back to the owner instead of roaming.
      if (bFallo) Entra(SIGUIENDO_DUENO);
      return;
    case ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO:
      if (--m_iTiempoJuntoSilbador <= 0) Entra(SIGUIENDO_DUENO);
      return;
    case LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO:
      if (m_iTicksAnimacion > 0) {
        --m_iTicksAnimacion;
        return;
      }
      m_pBicho->Anim_Para();
      return Entra(YENDO_A_BICHO_QUE_ME_SILBO);
    default:
      return;
  }
}

// ---- Panel ----

const char* ComporBrosko::NombreEstado(int32_t e) {
  // The names are indexed by state, so their order must match the enumeration.
  static const char* const kNombres[NUM_ESTADOS] = {"SIGUIENDO_DUENO",
                                                    "QUIETO_CON_DUENO_DEPIE",
                                                    "QUIETO_CON_DUENO_SENTANDOSE",
                                                    "QUIETO_CON_DUENO_SENTADO",
                                                    "QUIETO_CON_DUENO_LEVANTANDOSE",
                                                    "NO_PUEDO_LLEGAR",
                                                    "ENCARANDOSE",
                                                    "QUIETO_CON_DUENO_YENDO_A_PUNTO",
                                                    "MUERTO",
                                                    "SENTANDOSE_PARA_SIEMPRE",
                                                    "SENTADO_PARA_SIEMPRE",
                                                    "YENDO_A_BICHO_QUE_ME_SILBO",
                                                    "ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO",
                                                    "LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO"};
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : "DESCONOCIDO";
}

void ComporBrosko::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[512];
  int n = std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado", NombreEstado(m_eEstado), "");
  auto Anade = [&](const char* szFormato, auto... args) {
    // snprintf answers the length it wanted, which can exceed the buffer. Once n reaches 512 this
    // test stops further text, and the remaining size cannot wrap.
    if (n >= 0 && size_t(n) < sizeof sz) n += std::snprintf(sz + n, sizeof sz - size_t(n), szFormato, args...);
  };
  if (m_eEstado == QUIETO_CON_DUENO_DEPIE) Anade("\nTiempo De Pie: %d\n", m_iTiempoDePie);
  if (m_eEstado == QUIETO_CON_DUENO_SENTADO) Anade("\nTiempo Sentado: %d\n", m_iTiempoSentado);
  if (m_eEstado == ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO)
    Anade("\nTiempo que me queda junto a bicho %d\n", m_iTiempoJuntoSilbador);
  if (m_pDueno) Anade("\nDueno: %s\n", m_pDueno->m_szToken);
  Anade("Tiempo para ladrido: %d\n", m_iTiempoLadrido);
  pTraza->AddEntry("ComporBrosko: ", "GENERAL", sz);
}

// ---- Saved form ----

int32_t ComporBrosko::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // Loading over a live dog first releases its path tool, because Limpia would not.
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  // An inactive or unbound dog has only the base part in the stream, in both directions.
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: ComporBrosko: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  bool b = GrabaCargaCampo(p, bGraba, &m_eEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, m_szDueno, 32) == 0;
  // Forces an end to a loaded name, which leaves room for 31 characters.
  m_szDueno[31] = '\0';
  // The state is checked before anything more is read, and each later step is skipped once one has
  // failed.
  b = b && m_eEstado >= 0 && m_eEstado < NUM_ESTADOS && GrabaCargaBicho(bGraba, &m_pDueno, p) == 0 &&
      GrabaCargaBicho(bGraba, &m_pSilbador, p) == 0 && GrabaCargaCampo(p, bGraba, &m_bCorrer, 1) == 0 &&
      GrabaCargaSector(bGraba, &m_pSectorSeguido, p) == 0;
  if (b) {
    uint8_t img[12 + 8 + kTamContadores] = {};
    b = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& k) {
          k.F32(0, m_vPosDueno.x), k.F32(4, m_vPosDueno.y), k.F32(8, m_vPosDueno.z);
          k.F32(12, m_fVelAndar), k.F32(16, m_fVelCorrer);
          k.I32(20, m_iTiempoDePie), k.I32(24, m_iTiempoJuntoSilbador), k.I32(28, m_iTiempoSentado);
          k.I32(32, m_iTicksAnimacion), k.I32(36, m_iTiempoLadrido), k.Byte(40, m_bLadradoSentado);
        }) == 0;
  }
  // Saving the generator lets a loaded dog continue the same series of draws.
  b = b && m_Aleatorio.grabacarga(bGraba, p) == 0;
  if (b) {
    uint8_t img[12] = {};
    b = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& k) {
          k.U32(0, m_aAnguloObjetivo), k.F32(4, m_fRadioObjetivo), k.F32(8, m_fAlturaObjetivo);
        }) == 0;
  }
  if (!b) return falla();
  // Tells the reader whether a path tool's data follows, so the stream stays aligned for a dog
  // without one.
  uint32_t uHay = m_pPathTool ? 1 : 0;
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return falla();
  if (!uHay) return 0;
  if (!bGraba) {
    m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
    if (!m_pPathTool) return falla();
    // A new tool is cleared, then filled from the stream, and given its unit only after that.
    m_pPathTool->Limpia();
  }
  if (m_pPathTool->grabacarga(bGraba, p) != 0) return falla();
  if (!bGraba) m_pPathTool->SetBicho(m_pBicho);
  return 0;
}
