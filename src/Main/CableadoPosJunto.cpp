// STAND-IN(subsystem 24): the free spots beside a unit, until the interface brings its own
// searches. Each approach kind tries 36 points on the circle of the given radius around the unit,
// from its facing outwards by 10 degrees to each side (facing, +10, -10, ... , +170, -170, +180):
// a point counts when a walk from the unit reaches it over passable ground, every sector under
// the placed unit's volume there passes the kind's test, and no other unit stands in the way.
// Kind 0 also keeps within 25 of the unit's height. Kinds 2 and 3 keep the first point found but
// take a later one on water (2) or on land or snow (3); kind 5, for a craft, prefers a point on
// shore or water.
#include <cmath>
#include <cstdint>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Main/Cableado_local.h"

namespace {

constexpr uint32_t kDiezGrados = 119304647u;
constexpr int32_t kCandidatos = 36;
constexpr float kMargenVolumen = 0.2f;
constexpr float kDesnivelMaximo = 25.0f;
constexpr int32_t kCategoriaIgnorada = 7;

bool Acuatico(const CSector* s) { return s->EsTransitable() && s->EsAcuatico(); }
bool Terrestre(const CSector* s) { return s->EsTransitable() && s->EsPisable() && s->EsTierraONieve(); }
bool Transitable(const CSector* s) { return s->EsTransitable(); }
bool Pisable(const CSector* s) { return s->EsTransitable() && s->EsPisable(); }

constexpr TPredicadoSectorVolumen kAceptacion[NUM_APROXIMACIONES] = {Acuatico, Terrestre, Transitable,
                                                                     Pisable,  Pisable,   Transitable};

// The k-th candidate's angle: the facing, then alternately 10 degrees more to each side.
uint32_t AnguloCandidato(uint32_t aFrente, int32_t k) {
  const uint32_t uPasos = uint32_t((k + 1) / 2);
  return (k % 2 == 1) ? aFrente + uPasos * kDiezGrados : aFrente - uPasos * kDiezGrados;
}

// No other unit of the map is where the placed one would stand.
bool NadieEnPosicion(const IBicho* pColocado, const TVector3& v, uint32_t aAngulo, const CMapaSectores* pMapa) {
  if (!g_pMundo || !pColocado->m_pVolColision) return true;
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* p = n->m_Elemento;
    if (p == pColocado || p->m_pContenidoEn || !p->m_pVolColision || !p->m_Pos.pSector ||
        p->m_Pos.pSector->m_pMapa != pMapa)
      continue;
    if (p->m_eTipoColision > pColocado->m_eTipoColision || p->m_eTipoColision == kCategoriaIgnorada) continue;
    if (VolumenesSolapan(*pColocado->m_pVolColision, v, aAngulo, *p->m_pVolColision, p->m_Pos.vPos, p->m_aAngulo))
      return false;
  }
  return true;
}

// Whether the candidate is acceptable for the kind; its floor point and sector on success.
bool Candidato(int32_t iTipo, const IBicho* pColocado, const IBicho* pJunto, uint32_t aDireccion, float fRadio,
               uint32_t aAngulo, TVector3& v, CSector*& pSector) {
  float c = 0, s = 0;
  det::cos_sin_float(aDireccion, c, s);
  const TVector3& u = pJunto->m_Pos.vPos;
  v = {u.x + fRadio * c, u.y + fRadio * s, u.z};
  pSector = nullptr;
  if (!TrazaLineaTransitable(u, v, pJunto->m_Pos.pSector, 10.0f, 10.0f, &pSector, nullptr) || !pSector) return false;
  v.z = pSector->GetAltura(v.x, v.y);
  if (iTipo == 0 && std::fabs(v.z - u.z) > kDesnivelMaximo) return false;
  const bool bSectores = pColocado->m_pVolColision
                             ? VolumenSobreSectoresValidos(*pColocado->m_pVolColision, v, pSector, aAngulo,
                                                           kAceptacion[iTipo], kMargenVolumen)
                             : kAceptacion[iTipo](pSector);
  return bSectores && NadieEnPosicion(pColocado, v, aAngulo, pSector->m_pMapa);
}

// A later candidate whose own sector has this quality replaces the first one found and ends the
// search (kinds 2, 3 and 5).
bool Preferido(int32_t iTipo, const CSector* s) {
  switch (iTipo) {
    case 2: return s->EsAcuatico();
    case 3: return s->EsTierraONieve();
    case 5: return s->EsOrilla() || s->EsAguaProfunda();
    default: return true;
  }
}

template <int32_t iTipo>
bool BuscaPosLibreCircular(IBicho* pColocado, IBicho* pJunto, float fRadio, uint32_t aAngulo, TVector3* pPos,
                           CSector** ppSector) {
  if (!pColocado || !pJunto || !pJunto->m_Pos.pSector) return false;
  bool bHallado = false;
  for (int32_t k = 0; k < kCandidatos; ++k) {
    TVector3 v{};
    CSector* pSector = nullptr;
    if (!Candidato(iTipo, pColocado, pJunto, AnguloCandidato(pJunto->m_aAngulo, k), fRadio, aAngulo, v, pSector))
      continue;
    const bool bPreferido = Preferido(iTipo, pSector);
    if (!bHallado || bPreferido) {
      if (pPos) *pPos = v;
      if (ppSector) *ppSector = pSector;
      bHallado = true;
    }
    if (bPreferido) break;
  }
  return bHallado;
}

}  // namespace

void ConectaServiciosPosJunto() {
  g_ServiciosPosJunto.afnBusca[0] = BuscaPosLibreCircular<0>;
  g_ServiciosPosJunto.afnBusca[1] = BuscaPosLibreCircular<1>;
  g_ServiciosPosJunto.afnBusca[2] = BuscaPosLibreCircular<2>;
  g_ServiciosPosJunto.afnBusca[3] = BuscaPosLibreCircular<3>;
  g_ServiciosPosJunto.afnBusca[4] = BuscaPosLibreCircular<4>;
  g_ServiciosPosJunto.afnBusca[5] = BuscaPosLibreCircular<5>;
}
