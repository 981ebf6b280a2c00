// The unit utilities on nearness: touching and near units with a clear movement line, commandos
// near a crowd ally, crowd units near a unit or a place; and placing a unit's dummy at a window.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// Squared: about 223.6 units.
constexpr float kDistanciaComandoCerca2 = 50000.0f;
constexpr float kMargenTocar = 7.0f;
constexpr float kMargenImpacto = 100.0f;
constexpr uint32_t FL_CHUSMA_MARCADO = 0x2;

// A unit without a collision volume counts as a point.
float Radio(const IBicho* p) { return p->m_pVolColision ? RadioVolumen(*p->m_pVolColision) : 0.0f; }

// The float radius of an InfoEspecial record (its second word).
float RadioInfo(const CBicho* p) {
  // Without a record the radius is 0, which leaves ImpactoConChusmaCerca with its margin of 100
  // alone.
  float f = 0.0f;
  if (p->m_pInfoEspecial) std::memcpy(&f, static_cast<const uint8_t*>(p->m_pInfoEspecial) + 4, 4);
  return f;
}

// A unit outside any sector has no free line, so the two functions below report it as blocked.
bool LineaMovimientoLibre(const CBicho* pBicho, const TVector3& vHasta, int32_t iFlags) {
  if (!pBicho->m_Pos.pSector) return false;
  return TrazaLineaMovimiento(pBicho->m_Pos.vPos, vHasta, pBicho->m_Pos.pSector, iFlags, nullptr, nullptr, nullptr,
                              pBicho);
}

}  // namespace

// A null unit gives false, so false alone does not prove that the way is clear.
bool LineaMovimientoBloqueada(const CBicho* pBicho, const TVector3& vPunto, int32_t iFlags) {
  return pBicho && !LineaMovimientoLibre(pBicho, vPunto, iFlags);
}
bool LineaMovimientoBloqueadaABicho(const CBicho* pBicho, const CBicho* pOtro, int32_t iFlags) {
  return pBicho && pOtro && !LineaMovimientoLibre(pBicho, pOtro->m_Pos.vPos, iFlags);
}

// With radii of 20 and 20 the reach is 47: units 46 apart touch (2116 < 2209), units exactly 47
// apart do not. The distance comes first so that the line is traced only for near pairs, and it
// runs from a, so swapping the units may change the answer.
bool SeTocanYConLinea(const CBicho* a, const CBicho* b, int32_t iFlags) {
  if (!a || !b) return false;
  const float r = Radio(a) + Radio(b) + kMargenTocar;
  return DistanciaCuadradoBichos(a, b) < r * r && LineaMovimientoLibre(a, b->m_Pos.vPos, iFlags);
}
bool EstaCercaYConLinea(const CBicho* a, const CBicho* b, int32_t iFlags, float fLimite2) {
  return a && b && DistanciaCuadradoBichos(a, b) < fLimite2 && LineaMovimientoLibre(a, b->m_Pos.vPos, iFlags);
}
bool EstaCercaDePosYConLinea(const CBicho* a, const TDescriptorPos& pos, int32_t iFlags, float fLimite2) {
  return a && DistanciaCuadradoBichoPos(a, pos) < fLimite2 && LineaMovimientoLibre(a, pos.vPos, iFlags);
}

// The order of the tests matters. In a network game a unit of another side is refused before any
// exemption is looked at; only then can the developer switch, the versus mode or the unit's own
// flag waive the distance.
bool HayComandoCerca(const CBicho* pBicho) {
  if (!pBicho) return false;
  int32_t iBandoLocal = -1;
  bool bVersus = false;
  // The hook may be unset, which counts as no network game. It fills in the local side and the
  // versus mode through its arguments.
  const bool bRed = g_ServiciosUnidades.fnPartidaRed && g_ServiciosUnidades.fnPartidaRed(iBandoLocal, bVersus);
  if (bRed && iBandoLocal != pBicho->m_eBando) return false;
  if (g_pJuego && g_pJuego->GetSinChequeoDistancia()) return true;
  if (bRed && bVersus) return true;
  if (pBicho->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA) return true;
  return HayComandoAMenosDe(pBicho, kDistanciaComandoCerca2, false);
}

namespace {

// An entry of the world's protected list in the same map within the distance that the filter
// lets count.
template <class Filtro>
bool HayProtegidoCercaDePos(const TDescriptorPos& pos, float fDistancia, Filtro cuenta) {
  // Scans the list until the first match. The distance is a plain one, squared below, unlike the
  // fLimite2 arguments above, which arrive squared.
  if (!g_pMundo || !pos.pSector) return false;
  const CLista<IBicho*>& l = g_pMundo->m_lAliadosScript;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    // The list stores the base type; whatever enters it must really be a CBicho for this cast to
    // hold.
    const auto* p = static_cast<const CBicho*>(n->m_Elemento);
    if (!cuenta(*p) || !MismoMapaSectores(p->m_Pos.pSector, pos.pSector)) continue;
    if (DistanciaCuadradoBichoPos(p, pos) < fDistancia * fDistancia) return true;
  }
  return false;
}

}  // namespace

// Each switch only leaves entries out; with both off every entry in reach counts.
bool HayChusmaCercaDePos(const TDescriptorPos& pos, float fDistancia, bool bSinNinos, bool bSinMarcados) {
  return HayProtegidoCercaDePos(pos, fDistancia, [&](const CBicho& p) {
    return !(bSinNinos && p.m_eTipoInfoEspecial == INFO_ESPECIAL_NINO) &&
           !(bSinMarcados && (p.m_uFlagsChusma & FL_CHUSMA_MARCADO));
  });
}
// The unit itself is not skipped: if it is in the list and passes the filter, it finds itself at
// distance 0.
bool HayChusmaCerca(const CBicho* pBicho, float fDistancia, bool bSinNinos, bool bSinMarcados) {
  return pBicho && HayChusmaCercaDePos(pBicho->m_Pos, fDistancia, bSinNinos, bSinMarcados);
}

bool HayNinoCerca(const CBicho* pBicho, float fDistancia) {
  return pBicho && HayProtegidoCercaDePos(pBicho->m_Pos, fDistancia, [](const CBicho& p) {
           return p.m_eTipoInfoEspecial == INFO_ESPECIAL_NINO && !(p.m_uFlagsChusma & FL_CHUSMA_MARCADO);
         });
}

// The child test comes before the impact kind, so it holds for every kind. A radius of 200 gives a
// reach of 300.
bool ImpactoConChusmaCerca(const CBicho* pBicho, const TImpacto& impacto) {
  // An unmarked child within the blast's reach keeps the explosive from going off.
  if (!pBicho || HayNinoCerca(pBicho, RadioInfo(pBicho) + kMargenImpacto)) return false;
  switch (impacto.iTipo) {
    case 1: case 4: case 6: case 7: case 8: return true;
    default: return false;
  }
}

int32_t PonDummy(CBicho* pBicho, const CBicho* pVentana) {
  CDummy* pDummy = pBicho ? pBicho->m_pDummy : nullptr;
  const auto* pInfo = pVentana && pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                          ? static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)
                          : nullptr;
  // All the conditions are checked before anything changes, so a result of 1 leaves the dummy and
  // the world as they were.
  if (!pDummy || !pInfo || !pInfo->m_pSectorDestino) return 1;
  // The dummy gets its place before the world lists it. Seeing through it also needs
  // m_pVentanaMirada, which is not set here.
  pDummy->ColocaEnVentana(pInfo);
  if (g_pMundo) {
    g_pMundo->MeteDummy(pDummy);  // listed already when the unit was built
    g_pMundo->MeteDummyActivo(pDummy);
  }
  // A failure here is only logged: the dummy stays placed and the result is still 0.
  if (pDummy->Anim_SetCacheEstatico() != 0)
    GLOG("WAR: %s: Ha fallado AnimSetCacheEstatico() al poner el dummy\n", pBicho->m_szToken);
  // QuitaDummy clears this flag under the same type test; the two must stay in step, or the flag
  // would outlive the dummy.
  if (pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_ALEMAN_SCRIPT) pBicho->m_uFlagsCursor |= FL_CUR_DUMMY_DISPARABLE;
  return 0;
}

int32_t QuitaDummy(CBicho* pBicho) {
  CDummy* pDummy = pBicho ? pBicho->m_pDummy : nullptr;
  if (!pDummy) return 1;
  // A failure does not stop the removal, so the dummy still leaves the world and the flag is still
  // cleared.
  if (pDummy->Anim_AnulaCache() != 0)
    GLOG("WAR: %s: Ha fallado Anim_AnulaCache() al quitar el dummy\n", pBicho->m_szToken);
  if (g_pMundo) g_pMundo->SacaDummy(pDummy);
  if (pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_ALEMAN_SCRIPT) pBicho->m_uFlagsCursor &= ~FL_CUR_DUMMY_DISPARABLE;
  return 0;
}
