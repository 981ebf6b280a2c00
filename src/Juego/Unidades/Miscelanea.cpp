/*
 * Answers questions about units (what they see, how near they are, which scenario or door they
 * belong to) and makes a few small changes to them, such as spending a bullet or noting the last
 * door passed. The field-of-view tests funnel through one path: the wrappers reduce the other
 * unit, target or dummy to a flat point, the viewer's place and facing are picked, and a cheap
 * angle estimate decides unless it lies too near a boundary, when the exact arc tangent does.
 * Points around a unit are found by walking a line through the sectors. Nothing is kept between
 * calls; the world, the game and the unit hold all the state, and most null inputs end in a
 * neutral answer.
 */
#include "Juego/Unidades/Miscelanea.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Target.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// Turns radians into binary angles, where half a turn is 2^31. The error of AtanCorto, 1.15e-5
// radians, becomes about 7,860 units at this scale, which is what the 16,384 margin below has to
// cover.
constexpr double kEscalaAngulo = 683565256.5544953;  // 2^31 times the reciprocal of the float pi
constexpr float kDistanciaMismaPosicion2 = 25.0f;
// Added to a squared radius, so it is no fixed distance: with radius 0 the reach is about 70.7,
// with radius 100 it is about 122.5 (the root of 15000).
constexpr float kMargenRadio2 = 5000.0f;
constexpr float kTolerancia = 10.0f;

// The viewer of a unit: itself, or its dummy beyond the window it looks through.
void Observador(const CBicho* pBicho, TVector2& v, uint32_t& aFacing) {
  // Both are needed: a unit that looks through a window but has no dummy still sees from its own
  // place.
  if (pBicho->m_pVentanaMirada && pBicho->m_pDummy) {
    const CDummy* d = pBicho->m_pDummy;
    v = {d->m_Pos.vPos.x, d->m_Pos.vPos.y};
    aFacing = d->m_aAnguloBase + d->m_aAnguloPropio;
    return;
  }
  v = {pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y};
  aFacing = pBicho->m_aAngulo;
}

// atan on [0, 1], within 1.15e-5 of the true value (a fixed polynomial in plain double arithmetic).
double AtanCorto(double a) {
  const double s = a * a;
  return a * (0.9998660 + s * (-0.3302995 + s * (0.1801410 + s * (-0.0851330 + s * 0.0208351))));
}

// Whether the direction (dx, dy) lies less than the half-angle from the facing, decided without the
// exact arc tangent when a cheap one settles it: 1 or 0, or -1 when only the exact one can. The
// cheap angle is within 7,900 binary-angle units of the exact one; a margin of 16,384 around the
// boundary (and around the opposite direction) goes to the exact test, so answers never differ.
int32_t EnAnguloSinArco(float dx, float dy, uint32_t aFacing, uint32_t aSemi) {
  constexpr double kMargen = 16384.0, kPiMedios = 1.5707963267948966, kPi = 3.141592653589793;
  // A zero component goes to the exact test, which also keeps 0/0 out of the division below; from
  // here on the quotient is within [0, 1], the range AtanCorto is good for.
  if (!(dx != 0.0f && dy != 0.0f && std::isfinite(dx) && std::isfinite(dy))) return -1;
  const double ax = std::fabs(double(dx)), ay = std::fabs(double(dy));
  // The smaller component is divided by the larger, then the result is unfolded into the right
  // quadrant. For (-1, -2): pi/2 - atan(0.5) = 1.107, mirrored to 2.034 because dx is negative,
  // then negated to -2.034.
  double r = ay <= ax ? AtanCorto(ay / ax) : kPiMedios - AtanCorto(ax / ay);
  if (dx < 0.0f) r = kPi - r;
  if (dy < 0.0f) r = -r;
  // The facing runs from 0 to 2^32 and the direction from -2^31 to 2^31, so the difference can be
  // off by a whole turn. Facing 0xE0000000 with direction (1, -1), about -536870912, gives about
  // 4294967296, which one step of the loop brings back to about 0.
  double d = double(aFacing) - r * kEscalaAngulo;  // the facing minus the direction, unwrapped
  while (d >= 2147483648.0) d -= 4294967296.0;
  while (d < -2147483648.0) d += 4294967296.0;
  const double m = std::fabs(d);
  if (m > 2147483648.0 - kMargen) return -1;
  // Certain only when the whole error band falls on one side of the half-angle. With 536870912 (45
  // degrees), an estimate of 536860000 is inside by just 10912 units, less than the margin, and is
  // left to the exact test.
  if (m + kMargen < double(aSemi)) return 1;
  if (m - kMargen >= double(aSemi)) return 0;
  return -1;
}

// The comparison is strict on both routes, so a half-angle of 0 accepts nothing, not even a point
// straight ahead.
bool EnAngulo(const TVector2& v, uint32_t aFacing, const TVector2& p, uint32_t aSemi) {
  const float dx = p.x - v.x, dy = p.y - v.y;
  if (const int32_t i = EnAnguloSinArco(dx, dy, aFacing, aSemi); i >= 0) return i != 0;
  return DiferenciaAngular(AnguloDeVector(dx, dy), aFacing) < aSemi;
}

uint32_t SemiAngulo(float fGrados) { return det::angle_from_degrees(fGrados); }

// Walks from p towards the goal; one unit short of where the walk stopped.
TDescriptorPos Camina(const TDescriptorPos& p, const TVector3& vMeta) {
  // Without a starting sector there is nothing to trace through: the goal comes back as it is,
  // with a null sector.
  TDescriptorPos r{vMeta, p.pSector};
  if (!p.pSector) return r;
  CSector* pFin = nullptr;
  TVector3 vFin = vMeta;
  // A blocked walk is pulled back one unit towards its start, so the point does not lie on the
  // obstacle. From x = 0 to x = 100, stopped at 60, the result is 59. The length check avoids
  // dividing by zero when the walk stops where it began.
  if (!TrazaLineaTransitable(p.vPos, vMeta, p.pSector, kTolerancia, kTolerancia, &pFin, &vFin)) {
    const float dx = p.vPos.x - vFin.x, dy = p.vPos.y - vFin.y, dz = p.vPos.z - vFin.z;
    const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (l > 0.0f) vFin = {vFin.x + dx / l, vFin.y + dy / l, vFin.z + dz / l};
  }
  r.vPos = vFin;
  if (pFin) r.pSector = pFin;
  return r;
}

}  // namespace

// The unsigned subtraction wraps, so angles on both sides of zero compare correctly: 0xFFFFFFF0
// and 0x10 differ by 0x20. INT32_MIN has no positive counterpart and is answered before the
// negation.
uint32_t DiferenciaAngular(uint32_t a, uint32_t b) {
  const int32_t d = static_cast<int32_t>(b - a);
  if (d == INT32_MIN) return 0x7FFFFFFFu;
  return static_cast<uint32_t>(d < 0 ? -d : d);
}

// EnAnguloSinArco uses the same scale; changing it in one place only would make the quick and
// exact answers disagree.
uint32_t AnguloDeVector(float dx, float dy) { return det::wrap_angle(det::atan2(dy, dx) * kEscalaAngulo); }

// Only x and y count: height, distance, scenario and obstacles are for the caller to check.
bool EstaEnAnguloDeVisionPunto(const CBicho* pBicho, const TVector2& punto, float fSemiAnguloGrados) {
  return EstaEnAnguloBinario(pBicho, punto, SemiAngulo(fSemiAnguloGrados));
}

bool EstaEnAnguloDeVision(const CBicho* pBicho, const CBicho* pOtro, float fSemi) {
  return pBicho && pOtro && EstaEnAnguloDeVisionPunto(pBicho, {pOtro->m_Pos.vPos.x, pOtro->m_Pos.vPos.y}, fSemi);
}

bool EstaEnAnguloDeVisionTarget(const CBicho* pBicho, const TTarget& target, float fSemi) {
  const TDescriptorPos& p = target.GetDescriptorPos();
  return pBicho && EstaEnAnguloDeVisionPunto(pBicho, {p.vPos.x, p.vPos.y}, fSemi);
}

bool EstaEnAnguloDeVisionDummy(const CBicho* pBicho, const CDummy* pDummy, float fSemi) {
  return pBicho && pDummy && EstaEnAnguloDeVisionPunto(pBicho, {pDummy->m_Pos.vPos.x, pDummy->m_Pos.vPos.y}, fSemi);
}

bool EstaEnAnguloBinario(const CBicho* pBicho, const TVector2& punto, uint32_t aSemi) {
  if (!pBicho) return false;
  TVector2 v;
  uint32_t aFacing = 0;
  Observador(pBicho, v, aFacing);
  return EnAngulo(v, aFacing, punto, aSemi);
}

// The angle is taken from the unit's own place, even while it sees through its dummy. True means
// the motor was given the turn, not that the turn is finished.
bool GiraHaciaBicho(CBicho* pBicho, const CBicho* pOtro) {
  if (!pBicho || !pOtro || !pBicho->m_pMotor) return false;
  pBicho->m_pMotor->Gira(AnguloDeVector(pOtro->m_Pos.vPos.x - pBicho->m_Pos.vPos.x,
                                        pOtro->m_Pos.vPos.y - pBicho->m_Pos.vPos.y),
                         0);
  return true;
}

bool BichoEnMismoMapaQuePos(const CBicho* p, const TDescriptorPos& pos) {
  return p && MismoMapaSectores(p->m_Pos.pSector, pos.pSector);
}
bool DummyEnMismoMapaQueBicho(const CDummy* d, const CBicho* p) {
  return d && p && MismoMapaSectores(d->m_Pos.pSector, p->m_Pos.pSector);
}
bool DummyEnMismoMapaQuePos(const CDummy* d, const TDescriptorPos& pos) {
  return d && MismoMapaSectores(d->m_Pos.pSector, pos.pSector);
}

bool MismaPosicion(const TDescriptorPos& a, const TDescriptorPos& b) {
  return DistanciaCuadradoPos(a, b) <= kDistanciaMismaPosicion2;  // far places are 1e8 apart
}

float DistanciaCuadradoBichoPos(const CBicho* p, const TDescriptorPos& pos) {
  return p ? DistanciaCuadradoPos(p->m_Pos, pos) : DISTANCIA_LEJANA;
}

// The radius is the second 4-byte word of the target's record, whatever its type, so the record
// must hold a float there. With radius 100 the limit is 15000: a squared distance of 14400 is
// returned, 15000 itself becomes the far value.
float DistanciaCuadradoEnRadio(const CBicho* pBicho, const CBicho* pTarget) {
  const float d2 = DistanciaCuadradoBichos(pBicho, pTarget);
  float r = 0.0f;  // a target without record has radius 0
  if (pTarget && pTarget->m_pInfoEspecial) std::memcpy(&r, static_cast<const uint8_t*>(pTarget->m_pInfoEspecial) + 4, 4);
  return d2 < r * r + kMargenRadio2 ? d2 : DISTANCIA_LEJANA;
}

// The limit is squared and inclusive. It must stay below 1e8, or commandos whose place cannot be
// compared with the unit's would count as near.
bool HayComandoAMenosDe(const CBicho* pBicho, float fDistancia2, bool bIncluye8) {
  if (!pBicho) return false;
  for (int32_t i = 1; i <= 9; ++i) {
    if (i == 8 && !bIncluye8) continue;
    const auto* p = static_cast<const CBicho*>(GetBichoComando(i));
    if (p && p != pBicho && p->m_iEscenario == pBicho->m_iEscenario &&
        DistanciaCuadradoBichos(pBicho, p) <= fDistancia2)
      return true;
  }
  return false;
}

// Index 8 counts here. A null pIgnorado skips nobody beyond the unit itself.
bool HayOtroComandoAMenosDe(const CBicho* pBicho, float fDistancia2, const CBicho* pIgnorado) {
  if (!pBicho) return false;
  for (int32_t i = 1; i <= 9; ++i) {
    const auto* p = static_cast<const CBicho*>(GetBichoComando(i));
    if (p && p != pBicho && p != pIgnorado && p->m_iEscenario == pBicho->m_iEscenario &&
        DistanciaCuadradoBichos(pBicho, p) <= fDistancia2)
      return true;
  }
  return false;
}

// The two angles add with wrap-around: 0xC0000000 plus 0x80000000 gives 0x40000000, a quarter
// turn, towards +y. The goal keeps the height of p.
TDescriptorPos PuntoEnDireccion(const TDescriptorPos& p, uint32_t a, float d, uint32_t b) {
  const double r = det::radians_from_angle(a + b);
  const TVector3 vMeta{p.vPos.x + d * float(det::cos(r)), p.vPos.y + d * float(det::sin(r)), p.vPos.z};
  return Camina(p, vMeta);
}

// The direction includes height. With q at the origin, p at (30, 40, 0) and d = 10, the length is
// 50 and the goal is (36, 48, 0).
TDescriptorPos PuntoAlejado(const TVector3& q, const TDescriptorPos& p, float d) {
  const float dx = p.vPos.x - q.x, dy = p.vPos.y - q.y, dz = p.vPos.z - q.z;
  const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Zero distance: no direction, the walk starts and ends at p.
  if (l == 0.0f) return p;
  return Camina(p, {p.vPos.x + d * dx / l, p.vPos.y + d * dy / l, p.vPos.z + d * dz / l});
}

IEscenario* GetDescriptorEscenario(int32_t iEscenario) {
  IEscenario* p = g_pMundo ? g_pMundo->GetEscenario(iEscenario) : nullptr;
  if (!p) GLOG("WAR: Se ha pedido el descriptor de escenario asociado a un indice de escenario inexistente\n");
  return p;
}

// A scenario that exists but is not 2D gives null without a warning.
IEscenario* GetDescriptorEscenario2D(int32_t iEscenario) {
  IEscenario* p = GetDescriptorEscenario(iEscenario);
  return p && p->m_iTipo == IEscenario::TIPO_2D ? p : nullptr;
}

std::vector<CBicho*>* GetPuertasEscenario(int32_t iEscenario) {
  IGestorEscenarios* g = g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr;
  if (!g) return nullptr;
  std::vector<CBicho*>* p = g->GetPuertas(iEscenario);
  if (!p) GLOG("WAR: Se ha pedido el descriptor de escenario asociado a un indice de escenario inexistente\n");
  return p;
}

namespace {
IGestorEscenarios* GestorDeTransfer(const CBicho* pBicho) {
  return pBicho && g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr;
}
}  // namespace

void ApuntaTransferEnEscenario(CBicho* pBicho, bool bPuerta) {
  if (IGestorEscenarios* g = GestorDeTransfer(pBicho)) g->ApuntaTransfer(pBicho->m_iEscenario, pBicho, bPuerta);
}

// The scenario index is read at the time of the call, so a unit must be taken off its list before
// that index changes, and with the same bPuerta it was listed with.
void BorraTransferDeEscenario(CBicho* pBicho, bool bPuerta) {
  if (IGestorEscenarios* g = GestorDeTransfer(pBicho)) g->BorraTransfer(pBicho->m_iEscenario, pBicho, bPuerta);
}

// The type tag decides which record the untyped pointer is cast to, so tag and record must always
// be set together.
int32_t GetEscenarioDestinoTransfer(const CBicho* p) {
  if (!p || !p->m_pInfoEspecial) return -1;
  if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA)
    return static_cast<const TInfoVentana*>(p->m_pInfoEspecial)->m_iEscenarioDestino;
  if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA)
    return static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)->m_iEscenarioDestino;
  return -1;
}

namespace {
// The caller must have checked that the record is not null.
uint32_t PrimeraPalabra(const CBicho* p) {
  uint32_t u = 0;
  std::memcpy(&u, p->m_pInfoEspecial, 4);
  return u;
}
}  // namespace

bool EsMinaArmada(const CBicho* p) {
  if (!p || !p->m_pInfoEspecial || (p->m_eTipoInfoEspecial != INFO_ESPECIAL_MINA && p->m_eTipoInfoEspecial != INFO_ESPECIAL_MINA_CONTRA_CARRO)) return false;
  const uint32_t u = PrimeraPalabra(p);
  // Bit 0 must be clear and bits 2 and 4 both set: 0x14 passes, 0x15 and 0x04 do not.
  return !(u & 0x1) && (u & 0x4) && (u & 0x10);
}

bool EsMinaSubmarinaActiva(const CBicho* p) {
  if (!p || !p->m_pInfoEspecial || p->m_eTipoInfoEspecial != INFO_ESPECIAL_MINA_SUBMARINA) return false;
  // Either bit alone is enough to refuse: 0x6 passes, 0x1 and 0x8 do not.
  return (PrimeraPalabra(p) & (0x1 | 0x8)) == 0;
}

// The whole record is replaced, so it holds a door or a sector but not both; after a sector,
// GetUltimaPuertaPasada gives null. A null sector leaves the record alone, whereas a null door in
// SetUltimaPuertaPasada empties it.
void SetUltimoSectorPasado(CBicho* p, CSector* pSector) {
  if (p && pSector && p->m_pUltimoPaso) *p->m_pUltimoPaso = {nullptr, pSector};
}
void SetUltimaPuertaPasada(CBicho* p, CBicho* pPuerta) {
  if (p && p->m_pUltimoPaso) *p->m_pUltimoPaso = {pPuerta, nullptr};
}
CBicho* GetUltimaPuertaPasada(const CBicho* p) { return p && p->m_pUltimoPaso ? p->m_pUltimoPaso->pTransfer : nullptr; }

CLadoSector* BuscaLadoHaciaSector(const CSector* pSector, const CSector* pOtro) {
  return pSector ? pSector->GetLadoHacia(pOtro) : nullptr;
}

// ---- Containers, clips and speeds ----

CBicho* MarcaContenidoPorTipo(CBicho* pBicho, int32_t iTipo, bool bMarca) {
  CBicho* p = pBicho && pBicho->m_pContenedor ? pBicho->m_pContenedor->BuscaPorTipo(iTipo) : nullptr;
  if (p) p->m_bEnUso = bMarca ? 1 : 0;
  return p;
}

void GastaCargador(CBicho* pBicho) {
  if (g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas())) return;
  CBicho* pCargador = pBicho ? pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_CARGADOR) : nullptr;
  if (!pCargador || !pCargador->m_pInfoEspecial) return;
  auto* pInfo = static_cast<TInfoCargador*>(pCargador->m_pInfoEspecial);
  // Compares the count before the decrement: 3 becomes 2 and the clip stays, 1 becomes 0 and the
  // code goes on to remove it.
  if (pInfo->iBalas-- != 1) return;
  // The clip leaves the container first, so the unit no longer carries it when the world lets it
  // go. It is still used after this call, and no longer touched after SacaBicho.
  pBicho->SacaDeContenedor(pCargador);
  pCargador->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBicho(pCargador);
}

float GetVelocidadSegunEstado(const CBicho* pBicho, bool bRapido) {
  struct TFila {
    int32_t eEstado, iLenta, iRapida;
  };
  // States missing from this table walk or run. For crouching, lying and carrying both columns are
  // equal, so bRapido changes nothing there.
  static constexpr TFila kFilas[] = {{FST_NADANDO, VEL_NADAR, VEL_NADAR_RAPIDO},
                                     {FST_BUCEANDO, VEL_BUCEAR, VEL_BUCEAR_RAPIDO},
                                     {FST_AGACHADO, VEL_AGACHADO, VEL_AGACHADO},
                                     {FST_TUMBADO, VEL_AGACHADO, VEL_AGACHADO},
                                     {FST_LLEVANDO_ALGO, VEL_ANDAR, VEL_ANDAR}};
  if (!pBicho) return 0.0f;
  const int32_t e = pBicho->m_eEstadoFisico;
  if (e < 1 || e > 40) {
    GLOG("ERR: estado no contemplado en Miscelanea para encontrar la velocidad del bicho %s\n", pBicho->m_szToken);
    return 0.0f;
  }
  // This is an index into the speed table, not a speed; GetVelocidadAliado turns it into one at
  // the end.
  int32_t iVelocidad = bRapido ? VEL_CORRER : VEL_ANDAR;
  for (const TFila& f : kFilas)
    if (f.eEstado == e) iVelocidad = bRapido ? f.iRapida : f.iLenta;
  return GetVelocidadAliado(pBicho, iVelocidad);
}
