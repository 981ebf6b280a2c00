// Drainpipes and the safe fall: a unit hanging still from a drainpipe (a cable object held like a
// cable) and letting go of it, and the fall of a unit that let go of a cable over ground, steered
// to the landing point chosen when it let go.
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr float kBajadaCanalon = 40.0f, kGravedadCanalon = 3.0f;

}  // namespace

// Ground the unit may let go over: walkable, of its size, not barbed wire.
bool MotorPeaton::PuedeSoltarCanalon() const {
  const CSector* s = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  return m_eActividad == ACTIVIDAD_PASANDO_CANALON && s && s->EsTransitable();
}

void MotorPeaton::SueltaCanalon() {
  if (!m_pBicho || !Prologo("SueltaCanalon: \t\t\t\t\t\t")) return;
  CBicho& b = *m_pBicho;
  const CSector* s = b.m_Pos.pSector;
  if (m_eActividad != ACTIVIDAD_PASANDO_CANALON || !s || !s->EsTransitable() || !SectorDeTalla(s) || s->EsAlambrada())
    return FallaOrden();
  if (m_pCable) m_pCable->Descuelga(&b);
  m_pCable = nullptr;
  m_fVelZ = -1.0f;
  PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
  b.m_Pos.vPos.z -= kBajadaCanalon;
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  PasaACayendo();
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::PasaAPasandoCanalonDetenido() {
  SetEstadoInterno(STIN_PASANDO_CANALON_DETENIDO);
  m_bPuedeApartarse = 0;
  m_pBicho->m_eEstadoFisico = FST_PASANDO_CANALON;
}

// Getting hold of the drainpipe: hanging from it once the sequence ends.
void MotorPeaton::TickColgandoseDeCanalon() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  // A motor loaded in this state without its drainpipe cannot hang from it.
  if (!m_pCable || m_pCable->GetNumNodos() < 2 || !m_ptActual.pSector) return FallaOrden();
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  m_pCable->Cuelga(&b);
  PasaAPasandoCanalonDetenido();
  CumpleOrden();
  AplicaCandidato();
}

// ---- The safe fall ----

void MotorPeaton::PasoCaidaSegura() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + m_ptActual.vVel.x, p.y + m_ptActual.vVel.y, p.z + m_fVelZ};
  m_fVelZ -= kGravedadCanalon;
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                                       m_ptActual.vPos.z, s)
                                       : nullptr;
}

void MotorPeaton::TickCayendoSafe() {
  CBicho& b = *m_pBicho;
  PasoCaidaSegura();
  m_pBichoBloqueante = nullptr;
  if (Colisiona(m_ptActual)) {
    TVector3 v;
    CSector* s = nullptr;
    if (m_pBichoBloqueante && BuscaPosJuntoABicho(&b, m_pBichoBloqueante, &v, &s, 4) && s) ColocaEn(v, s);
    m_eActividad = ACTIVIDAD_HORIZONTAL;
    PasaAPuntoAlcanzado();
    PonPoseAvance();
    CumpleOrdenHistorial();
    return;
  }
  const TPosicionMotor& l = m_posSueltaCable;
  const uint32_t uTicksAterrizaje = peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T4));
  if (l.vPos.z > m_ptActual.vPos.z) {
    m_ptActual.vPos = l.vPos;
    m_ptActual.pSector = l.pSector;
    if (l.pSector) {
      const bool bOrilla = l.pSector->EsOrilla();
      TocaSonidoCategoria(bOrilla ? SECodigo("NDR4") : SECodigo("SAHI"), l.vPos, l.pSector->GetIndiceEscenario(),
                          b.m_eBando == ALIADO ? 1 : 2, nullptr, 0.75f);
      EmiteSonidoLogico(bOrilla ? SECodigo("CAAG") : SECodigo("CAAL"), l.vPos, l.pSector, &b);
      if (!m_bCaida) PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, 0);
      m_iTicksEstado = uTicksAterrizaje;
    }
    PasaAIncorporandoseCaida();
  } else if (l.vPos.z >= m_ptActual.vPos.z + m_fVelZ) {
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, 0);
    m_iTicksEstado = uTicksAterrizaje;
    m_bCaida = 1;
  }
  m_fZAnterior = b.m_Pos.vPos.z;
  if (m_ptActual.pSector) ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
}
