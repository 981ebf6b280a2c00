// Falls: a ballistic flight under gravity 3 a tick with the horizontal speed damped to 0.8, that
// ends on the floor with a landing sequence and a short getting-up, in water, or where it is
// blocked; and the posture that fits the ground a unit lands on.
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Carries a falling unit from its first tick to the ground, the water or an obstacle. The falling
// ticks call PasoCaida for a candidate pose, test it, and compare its height with the floor.
// m_fVelZ holds the vertical speed between ticks and must be set by whoever starts the fall, as
// the methods that enter the falling states do not touch it. A landing on the ground goes through
// a timed getting-up, which then picks the posture; water is handed to EntraEnAgua.
constexpr float kGravedadCaida = 3.0f, kAmortiguacion = 0.8f;

}  // namespace

void MotorPeaton::PasaACayendo() {
  SetEstadoInterno(STIN_CAYENDO);
  m_eModoIninterrumpible = MI_CAYENDO;
  m_bCaida = 0;
  m_pBicho->m_eEstadoFisico = FST_CAYENDO;
  m_peticion.SetAvance(0);
}

void MotorPeaton::PasaACayendoAgua() {
  SetEstadoInterno(STIN_CAYENDO_AGUA);
  m_eModoIninterrumpible = MI_CAYENDO;
  m_pBicho->m_eEstadoFisico = FST_CAYENDO;
  m_peticion.SetAvance(0);
  // Only the horizontal speed is dropped; m_fVelZ is kept, so a dive goes on at the speed of the
  // jump before it.
  m_vVelocidad = {0, 0};
}

void MotorPeaton::PasaAIncorporandoseCaida() {
  SetEstadoInterno(STIN_INCORPORANDOSE_CAIDA);
  PonPoseQuietoAndando();
  m_fVelZ = 0;
}

// Moves with the present speed and only then adds gravity: starting at 0, the steps are 0, -3 and
// -6. Nothing is committed here.
void MotorPeaton::PasoCaida() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vVel = {kAmortiguacion * m_vVelocidad.x, kAmortiguacion * m_vVelocidad.y};
  m_ptActual.vPos = {p.x + m_ptActual.vVel.x, p.y + m_ptActual.vVel.y, p.z + m_fVelZ};
  CSector* s = b.m_Pos.pSector;
  CSector* pNuevo = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                                     m_ptActual.vPos.z, s)
                                    : nullptr;
  // Horizontal movement is given up when it leads nowhere walkable, and the unit goes on falling
  // in its own column.
  if (!pNuevo || !pNuevo->EsTransitable()) {
    m_ptActual.vPos.x = p.x;
    m_ptActual.vPos.y = p.y;
    pNuevo = s;
  }
  m_ptActual.pSector = pNuevo;
  m_fVelZ -= kGravedadCaida;
}

// The sounds of a landing: on a shore a splash and its logical sound, elsewhere a thud.
void MotorPeaton::Aterriza(bool bOrilla) {
  CBicho& b = *m_pBicho;
  TocaSonido(bOrilla ? SECodigo("NDR4") : SECodigo("SAHI"), b.m_Pos.vPos, b.m_iEscenario, nullptr, 1.0f);
  EmiteSonidoLogico(bOrilla ? SECodigo("CAAG") : SECodigo("CAAL"), b.m_Pos.vPos, b.m_Pos.pSector, &b);
}

// A blocked fall ends where the unit is, or beside the unit it hit.
static void FinCaidaBloqueada(MotorPeaton& m) {
  CBicho& b = *m.m_pBicho;
  // If no free place is found beside the other unit, this one stays at its last committed
  // position.
  if (m.m_pBichoBloqueante) {
    TVector3 v;
    CSector* s = nullptr;
    if (BuscaPosJuntoABicho(&b, m.m_pBichoBloqueante, &v, &s, 4) && s) m.ColocaEn(v, s);
  }
  m.m_eActividad = ACTIVIDAD_HORIZONTAL;
  m.PasaAPuntoAlcanzado();
  m.m_fVelZ = 0;
  m.PonPoseAvance();
  m.CumpleOrdenHistorial();
}

void MotorPeaton::TickCayendo() {
  CBicho& b = *m_pBicho;
  PasoCaida();
  // Cleared before the collision test, so that a unit met on an earlier tick is not taken for the
  // obstacle.
  m_pBichoBloqueante = nullptr;
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FinCaidaBloqueada(*this);
  CSector* s = m_ptActual.pSector;
  const float F = s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  if (s->EsAgua() || s->EsSubmarino()) {
    const bool bLlega = F > m_ptActual.vPos.z;
    if (bLlega) m_ptActual.vPos.z = F;
    // The unit is committed at the surface before EntraEnAgua runs.
    AplicaCandidato();
    if (bLlega) EntraEnAgua(true);
    return;
  }
  if (F > m_ptActual.vPos.z) {
    Aterriza(s->EsOrilla());
    m_ptActual.vPos.z = F;
    // Skipped when the landing sequence was already started a tick ahead by the branch below.
    if (!m_bCaida) PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, 0);
    m_iTicksEstado = peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T4));
    PasaAIncorporandoseCaida();
  } else if (m_ptActual.vPos.z + m_fVelZ <= F) {
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, -1);
    m_bCaida = 1;
  }
  AplicaCandidato();
}

void MotorPeaton::TickCayendoAgua() {
  PasoCaida();
  m_pBichoBloqueante = nullptr;
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FinCaidaBloqueada(*this);
  CSector* s = m_ptActual.pSector;
  const float F = s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  const bool bLlega = F > m_ptActual.vPos.z;
  if (bLlega) m_ptActual.vPos.z = F;
  AplicaCandidato();
  // Passes on the choice stored by SueltaCable, whereas TickCayendo passes true.
  if (bLlega) EntraEnAgua(m_bPuedesBucear != 0);
}

// A timed state entered at 0 ends on its next tick.
void MotorPeaton::TickIncorporandoseCaida() {
  // A count of 3 waits on two calls, going to 2 and 1, and ends on the third.
  if (m_iTicksEstado > 1) {
    --m_iTicksEstado;
    return;
  }
  m_iTicksEstado = 0;
  ParaSecuenciaLibre();
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
  // Set before the posture is chosen, because PonPosturaDeSuelo reads the activity.
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  PonPosturaDeSuelo();
  PonPoseQuieto();
}

// Chooses the posture by the sector, testing water first, then ground that demands crouching, then
// the cases left untouched. A unit carrying something therefore keeps its posture on open ground
// but crouches on wire. Without a sector nothing changes.
void MotorPeaton::PonPosturaDeSuelo() {
  CBicho& b = *m_pBicho;
  const CSector* s = b.m_Pos.pSector;
  if (!s) return;
  int32_t eObjetivo;
  if (s->EsAgua() || s->EsSubmarino()) {
    if (m_eActividad == ACTIVIDAD_3DFREE && m_eModo3D == M3D_BUCEANDO) {
      b.m_eEstadoFisico = FST_BUCEANDO;
      m_iAcelAngularTeclas = 5965232;
      SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
      PonPoseAvance3D();
      SetPFSECT(PFSECT_BUCEANDO);
      m_peticion.SetAvance(41);
      m_peticion.SetQuieto(9);
      m_bPuedeApartarse = 0;
      m_peticion.Aplica();
      return;
    }
    eObjetivo = FST_NADANDO;
  } else if (b.m_eEstadoFisico == FST_AGACHADO || (b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) || s->EsAlambrada() ||
             s->EsSoloAgachado()) {
    eObjetivo = FST_AGACHADO;
  } else if (b.m_eEstadoFisico == FST_LLEVANDO_ALGO || m_eActividad == ACTIVIDAD_HORIZONTAL_DE_LADO ||
             m_eActividad == ACTIVIDAD_ESTATICA) {
    return;
  } else {
    eObjetivo = FST_ANDANDO;
  }
  m_eModoEstadoFisico = eObjetivo;
  // Begun and ended in the same call, so the new posture holds at once; both come after the target
  // mode is stored.
  ComienzaCambioModo();
  TerminaCambioModo();
}
