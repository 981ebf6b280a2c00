// Candidate moves of the pedestrian motor: how a move is computed, tested against the sectors and
// the units' volumes and committed, the sector rules by movement mode, and the pushes that units
// in contact give each other every tick.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

// A shore counts as water here, while the walking rule below does not ask for EsOrilla. A walkable
// sector that is only shore therefore passes both the walking and the swimming rule, and a unit
// can cross it in either mode.
bool EsAgua(const CSector* s) { return s->EsAgua() || s->EsOrilla() || s->EsSubmarino(); }
bool ReglaAndando(const CSector* s) {
  return s->EsTransitable() && !s->EsAgua() && !s->EsSubmarino() && !s->EsSoloAgachado() && !s->EsAlambrada();
}
bool ReglaNadando(const CSector* s) { return s->EsTransitable() && EsAgua(s); }
// Same as walking, except that sectors for crouched units only are let in too. The next rule goes
// one step further and also lets in barbed wire.
bool ReglaAgachado(const CSector* s) {
  return s->EsTransitable() && !s->EsAgua() && !s->EsSubmarino() && !s->EsAlambrada();
}
bool ReglaAgachadoAlambrada(const CSector* s) { return s->EsTransitable() && !s->EsAgua() && !s->EsSubmarino(); }

// The sector rule of each PFSECT kind (buceando as nadando).
constexpr bool (*kReglas[NUM_PFSECT])(const CSector*) = {ReglaAndando, ReglaNadando, ReglaAgachado,
                                                         ReglaAgachadoAlambrada, ReglaNadando};

// The angle a unit's token gives for separating it from another at its very point: (n c 13)
// degrees, n the token's length and c its first character.
uint32_t AnguloToken(const CBicho& b) {
  // A two-letter token starting with 'A' (65) gives 2 * 65 * 13 = 1690 degrees. The cast to signed
  // char makes a byte above 127 count as negative on every platform, so the angle does not depend
  // on the signedness of plain char.
  const int32_t n = int32_t(std::strlen(b.m_szToken));
  const int32_t c = static_cast<signed char>(b.m_szToken[0]);
  return det::angle_from_degrees(double(n) * double(c) * 13.0);
}

}  // namespace

// A kind out of range is stored as it comes and leaves the rule pointer null. SectorPermitido does
// not use the pointer: it checks the range again and reads the table by m_ePFSect.
void MotorPeaton::SetPFSECT(int32_t ePFSect) {
  m_ePFSect = ePFSect;
  m_fnSectorValido = ePFSect >= 0 && ePFSect < NUM_PFSECT ? kReglas[ePFSect] : nullptr;
}

bool MotorPeaton::TestSectorAndando(const CSector* pSector) { return pSector && ReglaAndando(pSector); }

// Reads pSector at once, so callers must have ruled out null. Without a unit the size is unknown
// and a sector for small units is refused.
bool MotorPeaton::SectorDeTalla(const CSector* pSector) const {
  return !pSector->EsSoloCanijos() || (m_pBicho && (m_pBicho->m_uFlagsBicho & FL_BICHO_CANIJO));
}

bool MotorPeaton::SectorPermitido(const CSector* pSector) const {
  if (!pSector) return false;
  // Only these two activities go by the movement mode, and a kind out of range refuses the sector.
  // A fall needs just walkable ground, whatever its type. In the remaining activities, such as
  // climbing, only the size test at the end applies.
  if (m_eActividad == ACTIVIDAD_HORIZONTAL || m_eActividad == ACTIVIDAD_3DFREE) {
    if (m_ePFSect < 0 || m_ePFSect >= NUM_PFSECT || !kReglas[m_ePFSect](pSector)) return false;
  } else if (m_eActividad == ACTIVIDAD_ININTERRUMPIBLE && m_eModoIninterrumpible == MI_CAYENDO) {
    if (!pSector->EsTransitable()) return false;
  }
  return SectorDeTalla(pSector);
}

bool MotorPeaton::EsPoseValida(const TPoseMotor* pPose) { return pPose && pPose->pSector && SectorPermitido(pPose->pSector); }

// ---- Collisions ----

bool MotorPeaton::TocaUnidad(const TPoseMotor& c, const IBicho& otro, const TVector3& vPosOtro,
                             uint32_t aAnguloOtro) const {
  const CBicho& b = *m_pBicho;
  // Neither the unit itself nor the one it is inside can block it.
  if (&otro == &b || &otro == b.m_pHabitaculoDentro) return false;
  // Only a strictly lower type blocks. Of two units with types 3 and 5, the 5 is stopped by the 3
  // but not the reverse, and units of equal type pass through each other.
  if (otro.m_eTipoColision >= b.m_eTipoColision) return false;
  const CVolumenColision* v = otro.m_pVolColision;
  if (!v || !c.pSector || !otro.m_Pos.pSector || c.pSector->m_pMapa != otro.m_Pos.pSector->m_pMapa) return false;
  if (!PuntoEnVolumen({c.vPos.x, c.vPos.y}, *v, vPosOtro, aAnguloOtro)) return false;
  // The moving unit is a point in plan but has its full height here. Both ends count: a volume
  // from 0 to 40 still touches a unit whose feet are at 40. The unit's own volume must exist,
  // which Colisiona checks beforehand.
  return vPosOtro.z + v->m_fAltura >= c.vPos.z && vPosOtro.z <= c.vPos.z + b.m_pVolColision->m_fAltura;
}

bool MotorPeaton::ChocaCon(const TPoseMotor& c, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  return pOtro && TocaUnidad(c, *pOtro, vPosOtro, aAnguloOtro);
}

bool MotorPeaton::ChocaConBicho(const TPoseMotor& c, CBicho* pOtro) {
  return pOtro && ChocaCon(c, pOtro, pOtro->m_Pos.vPos, pOtro->m_aAngulo);
}

bool MotorPeaton::Colisiona(const TPoseMotor& c) {
  // Cleared before the early exits, so no blocker from an earlier test survives. A true result
  // with this still null means a fixed object was hit, and callers that look for a place beside
  // the blocker must test it.
  m_pBichoBloqueante = nullptr;
  if (!m_pBicho || !m_pBicho->m_pVolColision || !m_pBicho->m_Pos.pSector || !g_pMundo) return false;
  if (m_eActividad == ACTIVIDAD_EXTERIOR_HABITACULO || m_eActividad == ACTIVIDAD_HABITACULO) return false;
  // First hit in the list's order.
  const CLista<IBicho*>& l = g_pMundo->m_lBichosChoc.m_Lista;
  const int32_t eTipo = m_pBicho->m_eTipoColision;
  // The cast, dear on every candidate, is made for a unit that is hit (the test reads only what
  // every unit has); what is not a CBicho is passed over as before.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    IBicho* p = n->m_Elemento;
    if (p->m_eTipoColision >= eTipo || !TocaUnidad(c, *p, p->m_Pos.vPos, p->m_aAngulo)) continue;
    if (auto* u = dynamic_cast<CBicho*>(p)) {
      m_pBichoBloqueante = u;
      return true;
    }
  }
  if (!c.pSector) return false;
  const float h = m_pBicho->m_pVolColision->m_fAltura;
  for (auto* n = g_pMundo->m_lChocablesFijos.Primero(); n; n = g_pMundo->m_lChocablesFijos.Siguiente(n)) {
    const CChocableFijo& f = *n->m_Elemento;
    // Sector 1 wins over sector 2, and the position below is chosen by the same condition, so that
    // the two belong together.
    const CSector* s = f.m_pSector1 ? f.m_pSector1 : f.m_pSector2;
    if (!(f.m_uFlags & CChocableFijo::FL_ACTIVO) || !f.m_pVolColision || !s || s->m_pMapa != c.pSector->m_pMapa) continue;
    const TVector3& q = f.m_pSector1 ? f.m_vPos1 : f.m_vPos2;
    if (PuntoEnVolumen({c.vPos.x, c.vPos.y}, *f.m_pVolColision, q, f.m_aAngulo) &&
        q.z + f.m_pVolColision->m_fAltura >= c.vPos.z && q.z <= c.vPos.z + h)
      return true;
  }
  return false;
}

// ---- Candidates ----

void MotorPeaton::CandidatoPorPaso() {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  m_ptActual.vPos.x = p.x + m_vDireccion.x;
  m_ptActual.vPos.y = p.y + m_vDireccion.y;
  CSector* s = m_pBicho->m_Pos.pSector;
  // The search starts from the unit's present sector and height. When it finds nothing the sector
  // is null, which EsPoseValida refuses, and the z is left as it was.
  m_ptActual.pSector = s && s->m_pMapa
                           ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y, p.z, s)
                           : nullptr;
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
}

void MotorPeaton::CandidatoPorDesplazamiento() {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  m_ptActual.vPos.x = p.x + m_ptActual.vVel.x;
  m_ptActual.vPos.y = p.y + m_ptActual.vVel.y;
  CSector* s = m_pBicho->m_Pos.pSector;
  CSector* pFin = nullptr;
  // The whole line to the end point has to be walkable, not just the end. A broken line leaves a
  // null sector, so the candidate fails EsPoseValida.
  if (!s || !TrazaLineaTransitable(p, m_ptActual.vPos, s, 10.0f, 10.0f, &pFin, nullptr)) pFin = nullptr;
  m_ptActual.pSector = pFin;
  if (pFin) m_ptActual.vPos.z = pFin->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
}

void MotorPeaton::CandidatoDesdeImpulso() {
  m_ptActual.vVel = m_vImpulso;
  CandidatoPorDesplazamiento();
}

// ---- Commits ----

void MotorPeaton::ColocaEn(const TVector3& v, CSector* pSector) {
  if (m_pBicho->m_pAnimador && pSector) m_pBicho->m_pAnimador->ActualizaEscenario(pSector);
  // SetPosicion gets the angle the unit has now, so a caller that also turns it must write
  // m_aAngulo first.
  m_pBicho->SetPosicion(v, pSector, m_pBicho->m_aAngulo);
}

// Commits without testing: validity and collisions are the caller's business. The old z is saved
// before ColocaEn overwrites it.
void MotorPeaton::AplicaCandidato() {
  m_vVelocidad = m_ptActual.vVel;
  m_fZAnterior = m_pBicho->m_Pos.vPos.z;
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
}

void MotorPeaton::AplicaAngulo() {
  m_iVelAngular = m_ptActual.aVelAngular;
  m_pBicho->m_aAngulo = m_ptActual.aAngulo;
  // ColocaEn is not called for a turn alone, so the moved flag is set by hand.
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// ---- Pushes ----

void MotorPeaton::AplicaImpulso(const TImpulsoMotor* p) {
  if (!p || !m_pBicho) return;
  const TVector2 f = det::heading_vector(m_pBicho->m_aAngulo);
  const float ff = f.x * f.x + f.y * f.y;
  if (ff > 0.0f) {
    // Projects the push on the unit's heading, so only the part along it counts. Facing (1, 0), a
    // push of (3, 4) adds (3, 0).
    const float k = (p->vImpulso.x * f.x + p->vImpulso.y * f.y) / ff;
    m_vImpulso.x += f.x * k;
    m_vImpulso.y += f.y * k;
  }
  ++m_iNumImpulsos;
}

void MotorPeaton::ReseteaEmpujes() {
  m_iNumImpulsos = 0;
  m_vImpulso = {0, 0};
}

void MotorPeaton::PasoEmpujes() {
  if (m_eEstadoInterno == STIN_MUERTO || m_eActividad == ACTIVIDAD_EXTERIOR_HABITACULO ||
      m_eActividad == ACTIVIDAD_HABITACULO)
    return;
  CBicho& b = *m_pBicho;
  ReseteaEmpujes();
  bool bAtropello = false;
  const uint32_t aToken = AnguloToken(b);
  // Units on the very point of this one separate first along its token angle.
  auto separa = [&](const TVector3& q) {
    const TVector3& p = b.m_Pos.vPos;
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    // 1e-6 is a squared distance, so this acts only within 0.001 of the other unit, where no
    // direction between the two can be told. An empty token gives no angle and leaves the unit in
    // place.
    if (dx * dx + dy * dy + dz * dz > 1e-6f || !b.m_szToken[0]) return;
    const TVector2 u = det::heading_vector(aToken);
    const TVector3 n{p.x + u.x, p.y + u.y, p.z};
    CSector* s = b.m_Pos.pSector && b.m_Pos.pSector->m_pMapa
                     ? b.m_Pos.pSector->m_pMapa->BuscaSectorDesde(p, n.x, n.y, n.z, b.m_Pos.pSector)
                     : nullptr;
    if (s) ColocaEn({n.x, n.y, s->GetAltura(n.x, n.y)}, s);
  };
  auto acumula = [&](const TVector2& P, const TVector3& q) {
    const float rx = b.m_Pos.vPos.x - q.x, ry = b.m_Pos.vPos.y - q.y;
    // A push counts only if it takes the unit farther from the other's centre. From (2, 0), a push
    // of (3, 0) raises the squared distance from 4 to 25 and is added; (-1, 0) would lower it to 1
    // and is dropped.
    if (rx * rx + ry * ry < (rx + P.x) * (rx + P.x) + (ry + P.y) * (ry + P.y)) {
      m_vImpulso.x += P.x;
      m_vImpulso.y += P.y;
      ++m_iNumImpulsos;
    }
  };
  // Units of a lower collision type in contact: the run-over contacts, then the touching units.
  std::vector<CBicho*> otros;
  for (const TAtropelloMotor& a : m_Atropellos)
    if (a.bPresente && a.pBicho) otros.push_back(a.pBicho);
  // A unit already taken from the run-over contacts is not added again, or it would push twice and
  // weigh double in the average.
  for (CBicho* p : m_Contactos)
    if (p && std::find(otros.begin(), otros.end(), p) == otros.end()) otros.push_back(p);
  for (CBicho* o : otros) {
    if (!o->m_pMotor || o->m_pHabitaculoDentro || o->m_eTipoColision >= b.m_eTipoColision || !o->m_pVolColision) continue;
    separa(o->m_Pos.vPos);
    const TVector2 P =
        EmpujeFueraDeVolumen({b.m_Pos.vPos.x, b.m_Pos.vPos.y}, 0.1f, *o->m_pVolColision, o->m_Pos.vPos, o->m_aAngulo, 0.0f);
    if (P.x * P.x + P.y * P.y <= 0.0f) continue;
    const float fVelOtro = std::fabs(o->m_pMotor->GetVelocidadDeseada());
    // 20.25 is 4.5 squared: a run-over needs a push of at least 4.5 from a unit wanting to go
    // faster than 4. The unit that already ran this one over counts again without those limits.
    if (!m_bPalmando && ((P.x * P.x + P.y * P.y >= 20.25f && fVelOtro > 4.0f) || o == m_pAtropellador)) {
      b.m_aAngulo = det::angle_from_atan2(double(P.y), double(P.x));
      b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
      TImpacto impacto;
      impacto.InitDeTabla(TImpacto::TIPO_ATROPELLO);
      // The message and the impact live on this stack frame, so the pointer sent below is good
      // only during the call.
      TMensajeImpacto m{o, nullptr, &impacto, o->m_Pos.vPos.x, o->m_Pos.vPos.y, o->m_Pos.vPos.z, o->m_Pos.pSector, 0};
      b.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
      m_pAtropellador = o;
      bAtropello = true;
    }
    acumula(P, o->m_Pos.vPos);
  }
  // Blasts: pushed away from their centre, turned towards it.
  const float rVol = b.m_pVolColision && b.m_pVolColision->m_eTipo == CVolumenColision::VOL_CILINDRO
                         ? static_cast<const Cilindro*>(b.m_pVolColision)->m_fRadio
                         : 0.0f;
  // The division is signed and a full turn is the whole 32-bit range, so the token angle, read as
  // -180 to 180 degrees, becomes a turn of at most 10 degrees either way. 90 degrees gives 5.
  const uint32_t aDieciochoavo = uint32_t(int32_t(aToken) / 18);
  for (const TImpactoMotor& r : m_Impactos) {
    // Counted before the dummy test: a dummy blast adds no push of its own, yet it still triggers
    // the flight and divides the average.
    ++m_iNumImpulsos;
    bAtropello = true;
    if (r.bPorDummy) continue;
    const float dx = b.m_Pos.vPos.x - r.vCentro.x, dy = b.m_Pos.vPos.y - r.vCentro.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d >= 0.1f) {
      // Sized to take the unit to both radii plus 0.1 from the centre. With radii 8 and 30 at
      // distance 20, k is 18.1 / 20 = 0.905, a push of 18.1 that ends at 38.1, before averaging.
      const float k = (rVol + r.fRadio + 0.1f - d) / d;
      m_vImpulso.x += k * dx;
      m_vImpulso.y += k * dy;
      b.m_aAngulo = det::angle_from_atan2(double(-dy), double(-dx)) + aDieciochoavo;
    } else {
      const TVector2 u = det::heading_vector(aToken);
      m_vImpulso.x += (r.fRadio + 0.1f) * u.x;
      m_vImpulso.y += (r.fRadio + 0.1f) * u.y;
      // Half a turn from the push direction, so that the unit faces the centre here as well.
      b.m_aAngulo = 0x80000000u + aToken + aDieciochoavo;
    }
    b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  if (m_iNumImpulsos > 0) {
    // The pushes are averaged, not added: (4, 0) and (0, 4) move the unit by (2, 2).
    m_vImpulso.x /= float(m_iNumImpulsos);
    m_vImpulso.y /= float(m_iNumImpulsos);
  }
  if (bAtropello && !m_bPalmando && !(m_uFlags & 0x4)) {
    const bool bInvulnerable = b.m_eBandoInicial == ALIADO && g_pJuego && g_pJuego->GetInvulnerable();
    if (!bInvulnerable) EmpiezaVuelo();
  }
  if (m_iNumImpulsos == 0) return;
  m_ptActual.aAngulo = b.m_aAngulo;
  CandidatoDesdeImpulso();
  // A push into a forbidden sector or another volume is dropped whole, and the current order goes
  // on undisturbed.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return;
  m_vVelocidad = m_vImpulso;
  m_fZAnterior = b.m_Pos.vPos.z;
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  m_bEmpujadoEsteTick = 1;
  // Once moved off its path, a unit fails its order unless it was idle, stepping aside, dead,
  // dying from the blast or flying.
  switch (m_eEstadoInterno) {
    case STIN_SIN_HACER_NADA:
    case STIN_APARTANDOSE:
    case STIN_MUERTO:
    case STIN_MURIENDO_EXPLOS_ATROPELLO:
    case STIN_VOLANDO_POR_LOS_AIRES: break;
    default: FallaOrden();
  }
}
