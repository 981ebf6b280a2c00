/*
 * Finds a spot on a circle around one unit where another can stand, and re-checks a spot found
 * earlier. Each candidate direction is traced over passable ground to a floor point and sector,
 * then the ground under the placed unit's volume is tested, and last the world's unit list is
 * scanned for an overlap. Kinds 0 to 4 share one loop that may hold a first valid spot while it
 * looks for a preferred one; kind 5 ranks its spots instead. A search writes its outputs only when
 * it takes a candidate, so on false the caller's variables are unchanged.
 */
#include "Interfaz/PosicionLibre.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/ArraySectores.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"

namespace {

constexpr float kMargenVolumen = 0.2f;
constexpr float kDesnivelMaximo = 25.0f;
constexpr float kLimiteTraza = 10.0f;
constexpr int32_t kCategoriaIgnorada = 7;
constexpr uint32_t kSectoresCubiertos = 10;  // the kind-5 array's first room

bool Acuatico(const CSector* s) { return s->EsTransitable() && s->EsAcuatico(); }
bool Terrestre(const CSector* s) { return s->EsTransitable() && s->EsPisable() && s->EsTierraONieve(); }
bool Transitable(const CSector* s) { return s->EsTransitable(); }
bool Pisable(const CSector* s) { return s->EsTransitable() && s->EsPisable(); }

// The acceptance of every sector under the placed unit's volume, by kind.
constexpr TPredicadoSectorVolumen kAceptacion[] = {Acuatico, Terrestre, Transitable, Pisable, Pisable, Transitable};
// Counted from the table, so the range check of PosicionLibreJuntoABicho follows when a row is
// added. A row's index is its kind, so the order of the rows matters.
constexpr int32_t kNumTipos = static_cast<int32_t>(sizeof kAceptacion / sizeof kAceptacion[0]);

// A unit without a volume is judged by the one sector under its point. The kind indexes the table
// unchecked, so callers must pass 0 to 5.
bool VolumenAceptado(int32_t iTipo, const IBicho& colocado, const TVector3& v, CSector* pSector, uint32_t aAngulo) {
  if (!colocado.m_pVolColision) return kAceptacion[iTipo](pSector);
  return VolumenSobreSectoresValidos(*colocado.m_pVolColision, v, pSector, aAngulo, kAceptacion[iTipo], kMargenVolumen);
}

// The candidate's floor point and sector: reached over passable ground from the unit beside.
bool Alcanza(const IBicho& junto, uint32_t aDireccion, float fRadio, TVector3& v, CSector*& pSector) {
  float c = 0, s = 0;
  det::cos_sin_float(aDireccion, c, s);
  const TVector3& u = junto.m_Pos.vPos;
  // The trace aims at the height of the unit beside; the real floor height replaces it once the
  // end sector is known.
  v = {u.x + fRadio * c, u.y + fRadio * s, u.z};
  pSector = nullptr;
  // The trace starts in the other unit's sector, which callers must have found non-null. A trace
  // that ends without a sector counts as unreachable, because callers read the sector's map.
  if (!TrazaLineaTransitable(u, v, junto.m_Pos.pSector, kLimiteTraza, kLimiteTraza, &pSector, nullptr) || !pSector)
    return false;
  v.z = pSector->GetAltura(v.x, v.y);
  return true;
}

// Kinds 0 to 4: the kind's tests at the candidate; kind 2 then prefers water, 3 land or snow.
bool CandidatoValido(int32_t iTipo, const IBicho& colocado, const IBicho& junto, const TVector3& v, CSector* pSector,
                     uint32_t aAngulo) {
  // Among the searches only kind 0 limits the height difference, and exactly 25 still passes; the
  // re-check applies the limit to every kind.
  if (iTipo == 0 && std::fabs(v.z - junto.m_Pos.vPos.z) > kDesnivelMaximo) return false;
  // The ground goes first, so the walk over the whole unit list is spent only on spots whose
  // sectors pass.
  return VolumenAceptado(iTipo, colocado, v, pSector, aAngulo) && NadieEnPosicion(&colocado, v, aAngulo, pSector->m_pMapa);
}

bool Preferido(int32_t iTipo, const CSector* s) {
  if (iTipo == 2) return s->EsAcuatico();
  if (iTipo == 3) return s->EsTierraONieve();
  return true;  // kinds 0, 1 and 4 take the first valid candidate
}

// Kind 5's rank of a candidate's covered sectors (higher is better; -1 refused): 4 a shore of the
// unit's own or a connected sector, water and no dry ground (taken at once); 3 such a shore and
// no dry ground; 2 such a shore; 1 any other.
int32_t RangoBarca(const CArraySectores& cubiertos, const CSector* pPropio) {
  // One impassable sector refuses the spot whatever the others are. A connected shore sector plus
  // a deep water one gives 4; add a land sector and bSeco lowers it to 2. An empty array gives 1,
  // and without an own sector no shore counts.
  bool bOrilla = false, bSeco = false, bAgua = false;
  for (uint32_t i = 0; i < cubiertos.Num(); ++i) {
    const CSector* s = cubiertos[i];
    if (!s->EsTransitable()) return -1;
    if (s->EsOrilla() && pPropio && (s == pPropio || pPropio->EsVecino(s))) bOrilla = true;
    if (s->EsTierraONieve()) bSeco = true;
    if (s->EsAguaProfunda()) bAgua = true;
  }
  if (bOrilla && !bSeco && bAgua) return 4;
  if (bOrilla && !bSeco) return 3;
  return bOrilla ? 2 : 1;
}

bool BuscaBarca(IBicho& colocado, IBicho& junto, float fRadio, uint32_t aAngulo, TVector3* pPos, CSector** ppSector) {
  CArraySectores cubiertos(kSectoresCubiertos);
  int32_t iMejor = 0;
  for (int32_t k = 0; k < NUM_CANDIDATOS_POS_LIBRE && iMejor < 4; ++k) {
    TVector3 v{};
    CSector* pSector = nullptr;
    if (!Alcanza(junto, AnguloCandidatoPosLibre(junto.m_aAngulo, k), fRadio, v, pSector)) continue;
    // One array serves all candidates; left unemptied, sectors of earlier spots would count in
    // this one's rank.
    cubiertos.Vacia();
    if (colocado.m_pVolColision)
      SectoresBajoVolumen(*colocado.m_pVolColision, v, pSector, aAngulo, cubiertos);
    else
      cubiertos.Anade(pSector);
    const int32_t iRango = RangoBarca(cubiertos, junto.m_Pos.pSector);
    // Only a strictly better rank replaces the held spot, so ties keep the earlier direction:
    // ranks 1, 3, 3 end with the second. Starting from 0 also drops the refused -1, and comparing
    // first spares the unit scan for spots that could not win.
    if (iRango <= iMejor || !NadieEnPosicion(&colocado, v, aAngulo, pSector->m_pMapa)) continue;
    iMejor = iRango;
    if (pPos) *pPos = v;
    if (ppSector) *ppSector = pSector;
  }
  return iMejor > 0;
}

}  // namespace

uint32_t AnguloCandidatoPosLibre(uint32_t aFrente, int32_t k) {
  // Steps of 10 degrees of the full turn, rounded once so that 18 steps are exactly half a turn.
  const uint64_t uPasos = uint64_t((k + 1) / 2);
  // The full turn is 2^32, so the product needs 64 bits. For k = 35 it is 18 steps, 2^31 exactly;
  // 18 times a rounded single step of 119304647 would fall 2 short. The sum or difference with the
  // facing wraps round the turn by itself.
  const uint32_t aGiro = uint32_t((uPasos << 32) / 36u);
  return (k % 2 == 1) ? aFrente + aGiro : aFrente - aGiro;
}

bool NadieEnPosicion(const IBicho* pColocado, const TVector3& v, uint32_t aAngulo, const CMapaSectores* pMapa) {
  // Without a world, or for a unit without a volume, nothing can be in the way.
  if (!g_pMundo || !pColocado || !pColocado->m_pVolColision) return true;
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* p = n->m_Elemento;
    // The overlap first: nearly every unit lies apart, and that test is the cheap one.
    if (!p || !p->m_pVolColision ||
        !VolumenesSolapan(*pColocado->m_pVolColision, v, aAngulo, *p->m_pVolColision, p->m_Pos.vPos, p->m_aAngulo))
      continue;
    // The placed unit is skipped because its present place may overlap the new one. Units held
    // inside another, without a sector or on another map do not block either.
    if (p == pColocado || p->m_pContenidoEn || !p->m_Pos.pSector || p->m_Pos.pSector->m_pMapa != pMapa) continue;
    // A higher category number than the placed unit's does not block: for a placed 3, units of 2
    // or 3 stand in the way and one of 5 does not.
    if (p->m_eTipoColision > pColocado->m_eTipoColision || p->m_eTipoColision == kCategoriaIgnorada) continue;
    return false;
  }
  return true;
}

template <int32_t iTipo>
bool BuscaPosLibreCircular(IBicho* pColocado, IBicho* pJunto, float fRadio, uint32_t aAngulo, TVector3* pPos,
                           CSector** ppSector) {
  if (!pColocado || !pJunto || !pJunto->m_Pos.pSector) return false;
  if constexpr (iTipo == 5) return BuscaBarca(*pColocado, *pJunto, fRadio, aAngulo, pPos, ppSector);
  bool bHallado = false;
  for (int32_t k = 0; k < NUM_CANDIDATOS_POS_LIBRE; ++k) {
    TVector3 v{};
    CSector* pSector = nullptr;
    if (!Alcanza(*pJunto, AnguloCandidatoPosLibre(pJunto->m_aAngulo, k), fRadio, v, pSector) ||
        !CandidatoValido(iTipo, *pColocado, *pJunto, v, pSector, aAngulo))
      continue;
    const bool bPreferido = Preferido(iTipo, pSector);
    // The first valid spot is kept as a fallback and only a preferred one overwrites it. For kind
    // 2 with dry ground at k = 0 and water at k = 3 the result is k = 3; with no water at all, k =
    // 0 after all 36 are tried.
    if (!bHallado || bPreferido) {
      if (pPos) *pPos = v;
      if (ppSector) *ppSector = pSector;
      bHallado = true;
    }
    if (bPreferido) break;
  }
  return bHallado;
}

// The template's body is in this source file, so other files can link only to the kinds
// instantiated here.
template bool BuscaPosLibreCircular<0>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);
template bool BuscaPosLibreCircular<1>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);
template bool BuscaPosLibreCircular<2>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);
template bool BuscaPosLibreCircular<3>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);
template bool BuscaPosLibreCircular<4>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);
template bool BuscaPosLibreCircular<5>(IBicho*, IBicho*, float, uint32_t, TVector3*, CSector**);

bool PosicionLibreJuntoABicho(const IBicho* pJunto, const IBicho* pColocado, const TVector3& vPos,
                              const CSector* pSector, uint32_t aAngulo, int32_t iTipo) {
  // Here the kind is a run-time value and has to be checked before it indexes the table. Unlike
  // the searches, this test refuses a placed unit without a volume.
  if (!pJunto || !pColocado || !pColocado->m_pVolColision || !pSector || iTipo < 0 || iTipo >= kNumTipos) return false;
  if (std::fabs(vPos.z - pJunto->m_Pos.vPos.z) > kDesnivelMaximo) return false;
  auto* s = const_cast<CSector*>(pSector);
  return VolumenAceptado(iTipo, *pColocado, vPos, s, aAngulo) && NadieEnPosicion(pColocado, vPos, aAngulo, s->m_pMapa);
}
