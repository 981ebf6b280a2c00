// Climbing onto ledges and vaulting fences: an optional turn on the spot, then an uninterruptible
// move as long as its sequences.
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::AbsDif;
using peaton::GRADO;

namespace {

constexpr float CAIDA_FINAL = 38.3671f;  // the vault's drop below its start at t = 1
constexpr float PASO_SALTO = 42.7f;
// Distance before the fence at which SaltaValla takes off. With a vault of 42.7, the landing is
// 42.7 - 22.14 = 20.56 beyond the line.
constexpr float ARRANQUE_SALTO = 22.14f;

uint32_t AnguloDe(float dx, float dy) { return det::angle_from_atan2(double(dy), double(dx)); }

// Gives null for no unit or for one that is not a fence, which both vault orders treat as a
// failure.
const TInfoValla* InfoValla(const IBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VALLA ? static_cast<const TInfoValla*>(p->m_pInfoEspecial)
                                                            : nullptr;
}

// The fence's normal and whether the point is on its left side.
bool LadoIzquierdo(const TInfoValla& v, const TVector3& q, TVector2* pNormal) {
  // The normal is the fence's direction given a quarter turn, and true means the side opposite to
  // it. A fence from (0, 0) to (10, 0) has normal (0, 1), so (5, -3) gives -3 and true. A point on
  // the line gives false, and so does a fence of no length, whose normal is zero.
  const float dx = v.posFin.x - v.posIni.x, dy = v.posFin.y - v.posIni.y;
  const float l = std::sqrt(dx * dx + dy * dy);
  *pNormal = l > 0 ? TVector2{-dy / l, dx / l} : TVector2{0, 0};
  return (q.x - v.posIni.x) * pNormal->x + (q.y - v.posIni.y) * pNormal->y < 0;
}

// The point of the fence line nearest to q, clamped to the fence.
TVector3 Proyeccion(const TInfoValla& v, const TVector3& q) {
  const float dx = v.posFin.x - v.posIni.x, dy = v.posFin.y - v.posIni.y;
  const float l2 = dx * dx + dy * dy;
  float t = l2 > 0 ? ((q.x - v.posIni.x) * dx + (q.y - v.posIni.y) * dy) / l2 : 0;
  // Past an end the nearest point is that end: for a fence from (0, 0) to (10, 0) and q = (14, 3),
  // t is 1.4, cut to 1, giving (10, 0). The z returned is 0, so callers find the height
  // themselves.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {v.posIni.x + t * dx, v.posIni.y + t * dy, 0};
}

}  // namespace

// Checks the side and stores the start, the destination and the direction. The move then runs
// through TickEncarandoEncaramarse if a turn is needed, ComienzaEncaramarse and TickEncaramandose.
// The two node arguments are not used.
void MotorPeaton::Encaramate(CLadoSector* pLado, const TVector3& vDestino, int32_t /*iNodoA*/, int32_t /*iNodoB*/) {
  char sz[96];
  if (pLado && pLado->m_pVecino)
    std::snprintf(sz, sizeof sz, "Encaramate: Par:%i->%i \t\t\t\t", peaton::IdSector(pLado->m_pSector),
                  peaton::IdSector(pLado->m_pVecino));
  else
    std::snprintf(sz, sizeof sz, "Encaramate: Par: NULA \t\t\t\t");
  if (!Prologo(sz)) return;
  CBicho& b = *m_pBicho;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pLado || !pLado->m_pGemelo || !b.m_Pos.pSector) return FallaOrden();
  // The climb starts at the side, square to it, where the unit stands nearest.
  TVector2 q;
  ProyectaPuntoEnLado({b.m_Pos.vPos.x, b.m_Pos.vPos.y}, *pLado, &q);
  CSector* s = b.m_Pos.pSector->m_pMapa ? b.m_Pos.pSector->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, q.x, q.y,
                                                                                      b.m_Pos.vPos.z, b.m_Pos.pSector)
                                        : nullptr;
  if (!s) return FallaOrden();
  m_bSubiendo = pLado->EsBajada() ? 0 : 1;
  // Going down, the twin is stored instead of the side given. TickEncaramandose relies on this: it
  // takes the stored side's neighbour when going up and its own sector when going down.
  m_pLadoPared = m_bSubiendo ? pLado : pLado->m_pGemelo;
  m_vDestino = vDestino;
  // Square to the side: one running along (10, 0) gives the direction (0, -10).
  m_iAnguloDeseado = AnguloDe(pLado->m_fDy, -pLado->m_fDx);
  m_ptActual.vPos = {q.x, q.y, s->GetAltura(q.x, q.y)};
  m_ptActual.pSector = s;
  m_ptActual.vVel = {0, 0};
  m_ptActual.aAngulo = b.m_aAngulo;
  if (m_bSubiendo) {
    m_ptActual.vPos.z += 45.0f;
  } else {
    const TVector2 u = det::heading_vector(m_iAnguloDeseado);
    const float x = q.x + 24.7757f * u.x, y = q.y + 24.7757f * u.y;
    // Going down, the start is moved out past the side at the same height. If no sector is found
    // there, it stays on the side itself.
    if (CSector* t = s->m_pMapa->BuscaSectorDesde(m_ptActual.vPos, x, y, m_ptActual.vPos.z, s)) {
      m_ptActual.vPos = {x, y, m_ptActual.vPos.z};
      m_ptActual.pSector = t;
    }
  }
  // Kept in a field because ComienzaEncaramarse overwrites m_eEstadoFisico, while the choice of
  // sequence and the final posture still depend on it.
  m_fValorValla = b.m_eEstadoFisico == FST_AGACHADO ? 1.0f : 0.0f;  // the crouched start
  m_eEstadoOrden = EJECUTANDO;
  if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > GRADO) {
    // A maximum of zero leaves the turning step as it was.
    if (m_iVelAngularMax) m_iPasoGiro = m_iVelAngularMax;
    SetEstadoInterno(STIN_ENCARANDO_ENCARAMARSE);
    PonPoseGiro(m_iAnguloDeseado);
    return;
  }
  ComienzaEncaramarse();
}

void MotorPeaton::ComienzaEncaramarse() {
  CBicho& b = *m_pBicho;
  b.m_eEstadoFisico = FST_ENCARAMANDOSE;
  SetEstadoInterno(STIN_ENCARAMANDOSE);
  m_eModoIninterrumpible = MI_ENCARAMANDOSE;
  m_ptActual.aAngulo = m_iAnguloDeseado;
  // The unit is put at the start point only now, after any turn, and stays there until the count
  // ends.
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  const bool bAgachado = m_fValorValla != 0.0f;
  const int32_t iSec = m_bSubiendo ? (bAgachado ? SEC_ENCARAMARSE_EN_TIERRA : SEC_ENCARAMARSE)
                                   : (bAgachado ? SEC_SALTITO_EN_TIERRA : SEC_SALTITO);
  const int32_t n = b.Anim_GetNumFrames(iSec);
  m_iTicksEstado = peaton::TicksDeFrames(n);
  // A sequence without frames still gets one tick, so the move ends through TickEncaramandose.
  if (m_iTicksEstado == 0) m_iTicksEstado = 1;
  // A dying unit is not given the climbing sequence, though the count runs all the same.
  if (!m_bPalmando) PonSecuenciaLibre(iSec, 0);
  m_iTickMitad = 0;
}

void MotorPeaton::TickEncarandoEncaramarse() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  m_pBicho->m_aAngulo = m_ptActual.aAngulo;
  if (AbsDif(m_iAnguloDeseado, m_ptActual.aAngulo) <= GRADO) {
    QuitaPoseGiro();
    ComienzaEncaramarse();
  }
}

void MotorPeaton::TickEncaramandose() {
  if (m_iTicksEstado > 0) --m_iTicksEstado;
  // There is no movement in between: the sequence shows the climb, and the unit is placed at the
  // destination in one go when the count reaches zero.
  if (m_iTicksEstado > 0) return;
  CSector* s = m_bSubiendo ? m_pLadoPared->m_pVecino : m_pLadoPared->m_pSector;
  TPoseMotor c = m_ptActual;
  c.vPos = m_vDestino;
  // The stored side's sector is used if it contains the destination; otherwise the map is searched
  // from the unit's position.
  c.pSector = s && s->ContienePunto2D({m_vDestino.x, m_vDestino.y})
                  ? s
                  : (s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(m_pBicho->m_Pos.vPos, m_vDestino.x, m_vDestino.y,
                                                                     m_vDestino.z, s)
                                     : nullptr);
  // The ground height replaces the z that came with the order.
  if (c.pSector) c.vPos.z = c.pSector->GetAltura(c.vPos.x, c.vPos.y);
  if (!EsPoseValida(&c) || Colisiona(c)) return FallaOrden();
  ColocaEn(c.vPos, c.pSector);
  ParaSecuenciaLibre();
  const bool bAgachado = m_fValorValla != 0.0f;
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_eModoIninterrumpible = MI_NINGUNO;
  // A unit that started crouched ends crouched; from other postures it ends walking.
  m_eModoHorizontal = bAgachado ? MH_AGACHADO : MH_ANDANDO;
  m_pBicho->m_eEstadoFisico = bAgachado ? FST_AGACHADO : FST_ANDANDO;
  PasaAPuntoAlcanzado();
  CumpleOrdenHistorial();
  PonPoseQuieto();
}

void MotorPeaton::SaltaValla(CBicho* pValla) {
  if (!Prologo("SaltaValla:\t\t\t\t\t\t")) return;
  const TInfoValla* v = InfoValla(pValla);
  CBicho& b = *m_pBicho;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !v) return FallaOrden();
  TVector2 n;
  const bool bIzq = LadoIzquierdo(*v, b.m_Pos.vPos, &n);
  TVector3 h = Proyeccion(*v, b.m_Pos.vPos);
  const float s = bIzq ? -1.0f : 1.0f;
  // The take-off point lies on the unit's own side. For a fence from (0, 0) to (100, 0) and a unit
  // at (50, -40), bIzq is true, s is -1 and the point is (50, -22.14).
  const TVector3 m{h.x + s * ARRANQUE_SALTO * n.x, h.y + s * ARRANQUE_SALTO * n.y, b.m_Pos.vPos.z};
  EmpiezaSalto(*v, bIzq, m, false);
}

// The integers carry pointers to the fence, the take-off point and the end point. Both points are
// read during the call and not kept by address.
void MotorPeaton::SaltaVallaBuscador(intptr_t iValla, intptr_t iInicio, intptr_t iFin) {
  if (!Prologo("SaltaVallaBuscador:\t\t\t\t")) return;
  const TInfoValla* v = InfoValla(reinterpret_cast<IBicho*>(iValla));
  const auto* pInicio = reinterpret_cast<const TVector3*>(iInicio);
  const auto* pFin = reinterpret_cast<const TVector3*>(iFin);
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !v || !pInicio || !pFin) return FallaOrden();
  TVector2 n;
  const bool bIzq = LadoIzquierdo(*v, *pInicio, &n);
  // The arc does not use this point: EmpiezaSalto works out the landing from the take-off and
  // PASO_SALTO.
  m_vDestino = *pFin;
  EmpiezaSalto(*v, bIzq, *pInicio, true);
}

void MotorPeaton::EmpiezaSalto(const TInfoValla& v, bool bIzq, const TVector3& m, bool bBuscador) {
  CBicho& b = *m_pBicho;
  // A fence may be vaulted in one direction and not the other; the side the unit starts from picks
  // the flag.
  if (!(bIzq ? v.bHaciaIzquierda : v.bHaciaDerecha)) return FallaOrden();
  TVector2 n;
  LadoIzquierdo(v, m, &n);
  // The sign is the reverse of the one in SaltaValla: there it leads back from the fence, here
  // across it.
  const float s = bIzq ? 1.0f : -1.0f;
  const TVector2 d{s * PASO_SALTO * n.x, s * PASO_SALTO * n.y};
  const TVector3 fin{m.x + d.x, m.y + d.y, m.z};
  CSector* pSec = b.m_Pos.pSector;
  CMapaSectores* pMapa = pSec ? pSec->m_pMapa : nullptr;
  CSector* pFin = pMapa ? pMapa->BuscaSectorDesde2D({b.m_Pos.vPos.x, b.m_Pos.vPos.y}, fin.x, fin.y, pSec) : nullptr;
  if (!pFin || !pFin->EsTransitable()) {
    if (pFin)
      GLOG("ERR: salto valla fallado por no haber sector destino o ser intransitable. PosFin: (%4.2f, %4.2f)  Sec: %d\n",
           double(bBuscador ? m_vDestino.x : fin.x), double(bBuscador ? m_vDestino.y : fin.y), peaton::IdSector(pFin));
    return FallaOrden();
  }
  CSector* pInicio = nullptr;
  TVector3 vPunto;
  if (!bBuscador) {
    // An order without a given start must have a walkable line from the unit to the take-off. With
    // a given start, finding the sector is enough.
    if (!TrazaLineaTransitable(b.m_Pos.vPos, m, pSec, 10, 10, &pInicio, &vPunto) || !pInicio) return FallaOrden();
  } else {
    pInicio = pMapa->BuscaSectorDesde(b.m_Pos.vPos, m.x, m.y, m.z, pSec);
    if (!pInicio) return FallaOrden();
  }
  const float z0 = bBuscador ? m.z : pInicio->GetAltura(m.x, m.y);
  // The unit is put at the take-off before it turns, so a later failure in the turn leaves it
  // there.
  ColocaEn({m.x, m.y, z0}, pInicio);
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  const TVector3 h = Proyeccion(v, m);
  CSector* pH = pMapa->BuscaSectorDesde2D({m.x, m.y}, h.x, h.y, pInicio);
  // The fence's height counts from the ground at its foot, which may differ from the start ground;
  // with no sector there, z0 is used.
  const float fSuelo = pH ? pH->GetAltura(h.x, h.y) : z0;
  // A fence whose top is not above the start ground is vaulted as a fence 1 high.
  float fAltura = fSuelo - z0 + v.fAltura;
  if (fAltura < 1.0f) fAltura = 1.0f;
  m_fZ0Salto = z0;
  // The height follows z0 + B*t + A*t*t. This B makes the peak exactly fAltura, and A then makes
  // the curve end CAIDA_FINAL below the start. For fAltura = 12.789 the root is 2, B is 76.73 and
  // A is -115.10; the peak comes at t = 1/3, where 25.578 - 12.789 = 12.789.
  m_fBSalto = 2 * fAltura * (1 + std::sqrt((fAltura + CAIDA_FINAL) / fAltura));
  m_fASalto = -CAIDA_FINAL - m_fBSalto;
  const int32_t nFrames = b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T1) + b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T2);
  // At least 1, since the step per tick and t are both divided by it.
  m_iTicksSalto = nFrames > 0 ? nFrames : 1;
  // Over 20 ticks, a vault of 42.7 advances 2.135 a tick.
  m_vDireccion = {d.x / float(m_iTicksSalto), d.y / float(m_iTicksSalto)};
  m_iAnguloDeseado = AnguloDe(d.x, d.y);
  m_eEstadoOrden = EJECUTANDO;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.aAngulo = b.m_aAngulo;
  if (AbsDif(m_iAnguloDeseado, b.m_aAngulo) > GRADO) {
    if (m_iVelAngularMax) m_iPasoGiro = m_iVelAngularMax;
    SetEstadoInterno(STIN_ENCARANDO_VALLA);
    PonPoseGiro(m_iAnguloDeseado);
    return;
  }
  ComienzaSalto();
}

void MotorPeaton::ComienzaSalto() {
  m_pBicho->m_eEstadoFisico = FST_SALTANDO_VALLA;
  SetEstadoInterno(STIN_SALTANDO_VALLA);
  m_eModoIninterrumpible = MI_SALTANDO_VALLA;
  m_iTicksEstado = uint32_t(m_iTicksSalto);
  if (!m_bPalmando) PonSecuenciaLibre(SEC_SALTO_BARANDA_T1, 0);
}

void MotorPeaton::TickEncarandoValla() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  m_pBicho->m_aAngulo = m_ptActual.aAngulo;
  if (AbsDif(m_iAnguloDeseado, m_ptActual.aAngulo) <= GRADO) {
    QuitaPoseGiro();
    ComienzaSalto();
  }
}

void MotorPeaton::TickSaltandoValla() {
  CBicho& b = *m_pBicho;
  const float n = float(m_iTicksSalto);
  // With n = 20, the first tick has 20 left and t = 0.05; the last has 1 left and t = 1, the end
  // of the curve.
  const float t = (n - float(m_iTicksEstado) + 1) / n;
  const TVector3& p = b.m_Pos.vPos;
  TPoseMotor c = m_ptActual;
  c.aAngulo = m_iAnguloDeseado;
  // x and y add up step by step from the body's position, while z is worked out afresh from t, so
  // height errors do not build up.
  c.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, m_fZ0Salto + m_fBSalto * t + m_fASalto * t * t};
  c.pSector = b.m_Pos.pSector && b.m_Pos.pSector->m_pMapa
                  ? b.m_Pos.pSector->m_pMapa->BuscaSectorDesde2D({p.x, p.y}, c.vPos.x, c.vPos.y, b.m_Pos.pSector)
                  : nullptr;
  m_fVelZ = c.vPos.z - p.z;
  if (!EsPoseValida(&c) || Colisiona(c)) return FallaOrden();
  // The count before the decrement tells the last tick, the one with t = 1.
  const uint32_t uAntes = m_iTicksEstado;
  if (m_iTicksEstado > 0) --m_iTicksEstado;
  const float fSuelo = c.pSector->GetAltura(c.vPos.x, c.vPos.y);
  auto aterriza = [&]() {
    c.vPos.z = fSuelo;
    ColocaEn(c.vPos, c.pSector);
    m_fVelZ = 0;
    m_eModoIninterrumpible = MI_NINGUNO;
    m_eActividad = ACTIVIDAD_HORIZONTAL;
    b.m_eEstadoFisico = FST_ANDANDO;
    Aterriza(c.pSector->EsOrilla());
    m_iTicksEstado = peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T4));
    if (!m_bPalmando) PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, 0);
    PasaAIncorporandoseCaida();
  };
  if (uAntes <= 1) {
    // Ground within 3 of the curve's end counts as a landing. From z0 = 100 the curve ends at
    // 61.63: ground at 60 is landed on, ground at 20 starts a fall with the speeds set below.
    if (std::fabs(fSuelo - c.vPos.z) > 3.0f) {
      ColocaEn(c.vPos, c.pSector);
      const TVector2 u = det::heading_vector(b.m_aAngulo);
      m_vVelocidad = {2.0333f * u.x, 2.0333f * u.y};
      m_fVelZ = -14.3671f;
      m_eActividad = ACTIVIDAD_HORIZONTAL;
      return PasaACayendo();
    }
    return aterriza();
  }
  // The second sequence starts when the ticks left equal its length, so that it ends with the
  // vault.
  if (m_iTicksEstado == peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_SALTO_BARANDA_T2)) && !m_bPalmando)
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T2, 0);
  // Walkable ground that rises above the curve ends the vault early.
  if (fSuelo > c.vPos.z && c.pSector->EsTransitable()) return aterriza();
  m_vVelocidad = {m_vDireccion.x, m_vDireccion.y};
  ColocaEn(c.vPos, c.pSector);
}
