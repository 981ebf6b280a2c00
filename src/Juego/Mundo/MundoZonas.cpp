// Floating zones (the mission's own named zones, added to the sector maps and filled with sectors)
// and exit points.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Poligono2D.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// One zone as read from its item. The vector keeps the order of the items, and LeeZonasFlotantes
// relies on that to find an item again from its zone.
struct TZonaFlotante {
  char szNombre[256] = {};
  int32_t iEscenario = -1;
  int32_t bTodoElEscenario = 0;
};

// The zone names of a map hold 31 characters: a longer name is cut before it is looked up, added
// and filled, so that all three agree.
constexpr size_t TAM_NOMBRE_ZONA = sizeof(CZonaSectores::m_szNombre);

// Reads every name and finds each scenario's index, without touching the maps. After the first
// failure the remaining items are still read but their scenarios are not looked up, so at most one
// unknown scenario is logged.
bool LeeNombres(const CMsb* pNodo, std::vector<TZonaFlotante>& zonas, IGestorEscenarios* pGestor) {
  bool bFallo = false;
  for (size_t i = 0; i < zonas.size(); ++i) {
    const CMsb* pItem = pNodo->GetIndexed(static_cast<int32_t>(i));
    TZonaFlotante& z = zonas[i];
    char szEscenario[256] = {};
    // Set to 1 beforehand so that a null item counts as lacking both values.
    int32_t iFaltaNombre = 1, iFaltaEscenario = 1;
    if (pItem) {
      pItem->GetStringReq("NOMBRE", z.szNombre, sizeof z.szNombre, &iFaltaNombre, "");
      pItem->GetStringReq("ESCENARIO", szEscenario, sizeof szEscenario, &iFaltaEscenario, "");
      z.bTodoElEscenario = pItem->GetBoolDef("TODO_EL_ESCENARIO", false) ? 1 : 0;
    }
    // A name of 40 characters keeps its first 31. Two names that differ only after that point
    // become the same zone.
    z.szNombre[TAM_NOMBRE_ZONA - 1] = '\0';
    if (iFaltaNombre || iFaltaEscenario) bFallo = true;
    if (bFallo) continue;
    z.iEscenario = pGestor ? pGestor->GetIndice(szEscenario) : -1;
    if (z.iEscenario < 0) {
      GLOG("ERR: no he encontrado el escenario en la zona flotante: %s\n", z.szNombre);
      bFallo = true;
    }
  }
  return !bFallo;
}

// The sectors inside the polygons of LISTA_POLYS. False when it is missing or empty.
bool LlenaConPoligonos(CMapaSectores& mapa, const TZonaFlotante& z, const CMsb* pPolys) {
  // A missing or empty list is the one failure; a polygon that cannot be set up is skipped and the
  // others are still marked.
  const int32_t n = pPolys ? pPolys->GetNumIndexed() : 0;
  if (n < 1) {
    GLOG("ERR: no hay par\xE1metro de LISTA_POLYS (o est\xE1 vac\xEDo) en la zona flotante: %s \n", z.szNombre);
    return false;
  }
  for (int32_t p = 0; p < n; ++p) {
    const CMsb* pPoly = pPolys->GetIndexed(p);
    const int32_t nPuntos = pPoly ? pPoly->GetNumIndexed() : 0;
    CPoligono2DAristas poligono;
    if (nPuntos < 1 || poligono.SetNumPuntos(static_cast<uint32_t>(nPuntos)) != 0) continue;
    for (int32_t k = 0; k < nPuntos; ++k) {
      const CMsb* pPunto = pPoly->GetIndexed(k);
      const CMsb* px = pPunto ? pPunto->GetIndexed(0) : nullptr;
      const CMsb* py = pPunto ? pPunto->GetIndexed(1) : nullptr;
      // A missing coordinate is read as 0, and the point still counts.
      poligono.SetPunto(static_cast<uint32_t>(k), px ? px->GetFloat() : 0.0f, py ? py->GetFloat() : 0.0f);
    }
    // Fewer than 3 distinct points leave an empty polygon, which holds no sector.
    poligono.CalculaAristas();
    if (poligono.GetNumPuntos() >= 3) mapa.MarcaZonaEnPoligono(z.szNombre, poligono);
  }
  return true;
}

}  // namespace

// Works in stages over all the zones, because each stage needs the one before it complete: a map
// must have room before names are added, and a zone must have its name before sectors are marked
// under it. No node or an empty one is a success with nothing to do; any failure gives 1.
int32_t CMundo::LeeZonasFlotantes(const CMsb* pNodo) {
  const int32_t n = pNodo ? pNodo->GetNumIndexed() : 0;
  if (n < 1) return 0;
  std::vector<TZonaFlotante> zonas;
  try {
    zonas.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  // 2. Names and scenarios.
  if (!LeeNombres(pNodo, zonas, m_pGestorEscenarios)) return 1;
  // 3. Room in each map for its new names, then the names in item order.
  bool bFallo = false;
  for (int32_t e = 0, ne = GetNumEscenarios(); e < ne; ++e) {
    CMapaSectores* pMapa = GetMapaSectores(e);
    if (!pMapa) continue;
    uint32_t nNuevas = 0;
    // Names the map already has need no room. A new name listed twice for one map counts twice
    // here, as neither is in it yet.
    for (const TZonaFlotante& z : zonas)
      if (z.iEscenario == e && pMapa->BuscaZona(z.szNombre) < 0) ++nNuevas;
    if (!pMapa->AmpliaZonas(nNuevas)) {
      GLOG("ERR: demasiadas zonas flotantes en el mapa de sectores: %s\n", pMapa->m_szFichero);
      bFallo = true;
    }
  }
  // Leaves before any name is added if even one map lacked room.
  if (bFallo) return 1;
  for (const TZonaFlotante& z : zonas) {
    CMapaSectores* pMapa = GetMapaSectores(z.iEscenario);
    if (pMapa && pMapa->BuscaZona(z.szNombre) < 0) pMapa->AnadeZona(z.szNombre);
  }
  // 4. Every map has all its zones named.
  for (int32_t e = 0, ne = GetNumEscenarios(); e < ne; ++e) {
    CMapaSectores* pMapa = GetMapaSectores(e);
    if (!pMapa || (pMapa->m_nZonasLibres == 0 && pMapa->m_nZonasUsadas >= pMapa->m_nZonas)) continue;
    ASSERTGLOG(false, "ha quedado un mapa de sectores:%s con zonas sin inicializar por culpa de las flotantes\n",
               pMapa->m_szFichero);
    bFallo = true;
  }
  if (bFallo) return 1;
  // 5. Their sectors.
  for (const TZonaFlotante& z : zonas) {
    CMapaSectores* pMapa = GetMapaSectores(z.iEscenario);
    if (!pMapa) continue;
    if (z.bTodoElEscenario) {
      pMapa->MarcaZonaEnTodos(z.szNombre);
    } else {
      // The item's index is the zone's place in the vector, taken from its address. The loop must
      // therefore go by reference: with a copy the subtraction would mean nothing.
      const CMsb* pItem = pNodo->GetIndexed(static_cast<int32_t>(&z - zonas.data()));
      // A zone without its polygons makes the final result 1, but the zones after it are still
      // filled.
      if (!LlenaConPoligonos(*pMapa, z, pItem ? pItem->GetTagged("LISTA_POLYS") : nullptr)) bFallo = true;
    }
  }
  return bFallo ? 1 : 0;
}

// Replaces the exit points with those of the node. The old array goes first, so a null or empty
// node leaves none. It returns 0 in every case, even when memory runs out; the count then stays 0
// to match the null array.
int32_t CMundo::LeeExitPoints(const CMsb* pNodo) {
  delete[] m_pExitPoints;
  m_pExitPoints = nullptr;
  m_iNumExitPoints = 0;
  const int32_t n = pNodo ? pNodo->GetNumIndexed() : 0;
  if (n < 1) return 0;
  m_pExitPoints = new (std::nothrow) TDescriptorPos[static_cast<size_t>(n)];
  if (!m_pExitPoints) return 0;
  m_iNumExitPoints = n;
  for (int32_t i = 0; i < n; ++i) {
    // Each entry starts at the origin with a null sector, so it has a defined value before
    // LeePosicion is called, whose result is not checked.
    m_pExitPoints[i] = TDescriptorPos{{0, 0, 0}, nullptr};
    LeePosicion(pNodo->GetIndexed(i), &m_pExitPoints[i], true, " EXIT POINTS ", true);
  }
  return 0;
}
