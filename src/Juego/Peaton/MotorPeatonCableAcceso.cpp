// Cable accesses: getting on an access's cable where the access stands, and climbing the
// access's post up to its cable (facing the post, grabbing it, the climb, then over onto the
// cable as from the top of a pole).
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoAccesoCable.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

using peaton::AV_SUBIR_PALO;
using peaton::kPasoPoste;

namespace {

// The slot's word as a cable access: only a unit of the world's list that publishes one (the
// word is never read as a pointer before it is found there).
CBicho* AccesoCableDePalabra(intptr_t iAcceso) {
  if (!iAcceso || !g_pMundo) return nullptr;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    IBicho* p = n->m_Elemento;
    if (reinterpret_cast<intptr_t>(p) == iAcceso && InfoAccesoCableDe(p)) return static_cast<CBicho*>(p);
  }
  return nullptr;
}

bool CableConNodos(const CCable* c) { return c && c->GetNumNodos() >= 2; }

float Dist2Nodo3D(const TVector3& p, const CCable::TNodo& n) {
  const float dx = p.x - n.x, dy = p.y - n.y, dz = p.z - n.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

bool MotorPeaton::VolumenCilindrico() const {
  const CVolumenColision* v = m_pBicho ? m_pBicho->m_pVolColision : nullptr;
  return v && v->m_eTipo == CVolumenColision::VOL_CILINDRO;
}

void MotorPeaton::PasaCablePorAcceso(intptr_t iAcceso) {
  if (!m_pBicho || !Prologo("PasaCablePorAcceso:\t\t\t\t")) return;
  CBicho* pAcceso = AccesoCableDePalabra(iAcceso);
  const TInfoAccesoCable* a = InfoAccesoCableDe(pAcceso);
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !a || !VolumenCilindrico() || !pAcceso->m_Pos.pSector ||
      !CableConNodos(a->pCable))
    return FallaOrden();
  ColocaEn(pAcceso->m_Pos.vPos, pAcceso->m_Pos.pSector);
  m_ptActual.vPos = pAcceso->m_Pos.vPos;
  m_ptActual.pSector = pAcceso->m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  EmpiezaPasarCable(a->pCable);
}

void MotorPeaton::TrepaHastaCable(intptr_t iAcceso) {
  if (!m_pBicho || !Prologo("TrepaHastaCable:\t\t\t\t\t\t")) return;
  CBicho* pAcceso = AccesoCableDePalabra(iAcceso);
  const TInfoAccesoCable* a = InfoAccesoCableDe(pAcceso);
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !a || !VolumenCilindrico() || !CableConNodos(a->pCable))
    return FallaOrden();
  CBicho& b = *m_pBicho;
  m_pCable = a->pCable;
  const TVector3& p = b.m_Pos.vPos;
  m_bCableReverse = Dist2Nodo3D(p, m_pCable->GetNodo(0)) < Dist2Nodo3D(p, m_pCable->GetNodo(m_pCable->GetNumNodos() - 1))
                        ? 1
                        : 0;
  const uint32_t h = peaton::Rumbo(p, {a->fxEncarar, a->fyEncarar, p.z});
  PonOclusorPoste(a->posOclusor, a->iRadioOclusor);
  // The motor's last committed point, on its floor.
  TVector3 v = m_ptActual.vPos;
  CSector* s = m_ptActual.pSector ? m_ptActual.pSector : b.m_Pos.pSector;
  if (s) v.z = s->GetAltura(v.x, v.y);
  if (s) ColocaEn(v, s);
  m_vDestino = {v.x, v.y, AlturaColgado(v) + PosRelGenZ(SEC_SAL_PALO_POR_ARRIBA)};
  m_eEstadoOrden = EJECUTANDO;
  if (peaton::AbsDif(h, b.m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = h;
    SetEstadoInterno(STIN_ENCARANDO_TREPAR_CABLE);
    PonPoseGiro(h);
    return;
  }
  m_iAnguloDeseado = h;
  CogePoste(STIN_COGIENDO_POSTE_PARA_TREPAR);
}

void MotorPeaton::TickEncarandoTreparCable() {
  PasoDeGiro(m_iPasoGiro);
  if (peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) <= GRADO) CogePoste(STIN_COGIENDO_POSTE_PARA_TREPAR);
  AplicaAngulo();
}

void MotorPeaton::TickCogiendoPosteParaTrepar() {
  if (!CuentaAtras()) return;
  ParaSecuenciaLibre();
  SetEstadoInterno(STIN_TREPANDO_CABLE);
  m_pBicho->m_eEstadoFisico = FST_TREPANDO;
  m_peticion.SetAvance(AV_SUBIR_PALO);
  m_fVelZ = kPasoPoste;
}

void MotorPeaton::TickTrepandoCable() {
  // A motor loaded in this state without its cable cannot go on.
  if (!CableUsable()) return FallaOrden();
  CBicho& b = *m_pBicho;
  m_ptActual.vPos = {b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z + m_fVelZ};
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (m_ptActual.vPos.z > m_vDestino.z) {
    m_ptActual.vPos.z = m_vDestino.z - PosRelGenZ(SEC_SAL_PALO_POR_ARRIBA);
    // Away from the node the unit was nearer to.
    SaltaDePosteACable(true);
  }
  AplicaCandidato();
}
