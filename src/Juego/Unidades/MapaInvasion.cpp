/*
 * Reads the invasion graph of nodes and edges from a configuration tree, then keeps and saves the
 * state of its edges. Lee creates and links nodes and edges; SegundaPasada, run afterwards over
 * the same tree, gives each edge its kind from the world's units, position lists or a route name.
 * The map owns both through unique_ptr, while nodes and edges refer to each other by plain
 * pointers that last until Libera. GrabaCarga stores only part of each edge, by position in the
 * list, so a load needs the same map already read.
 */
#include "Juego/Unidades/MapaInvasion.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// The string serves as a zeroed buffer of iLargo bytes for the reader, then shrinks to the text
// before the first NUL; p must not be null.
std::string TextoDe(const CMsb* p, const char* szClave, const char* szDef, int32_t iLargo = 256) {
  std::string s(size_t(iLargo), '\0');
  p->GetStringDef(szClave, s.data(), iLargo, szDef);
  s.resize(std::strlen(s.c_str()));
  return s;
}

CSector* SectorEn(const char* szEscenario, const TVector3& v) {
  CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr;
  return m ? m->GetSector(v.x, v.y, v.z) : nullptr;
}

// The last node with the id (the reading's rule for duplicates).
MI_Nodo* UltimoConId(const std::vector<std::unique_ptr<MI_Nodo>>& nodos, int32_t iId) {
  // The index is compared before it is decremented, so it runs from size - 1 down to 0 and an
  // empty list is never entered.
  for (size_t i = nodos.size(); i-- > 0;)
    if (nodos[i]->iId == iId) return nodos[i].get();
  return nullptr;
}

}  // namespace

// ---- Edges ----

bool MI_Arista::Transitable(int32_t iSentido) const {
  // Direction 0 or 1 needs its own bit (1 or 2). An unbroken fence also asks for bit 4 or 8 of the
  // same direction: with flags 0x7 such an edge can be crossed in direction 0 (bits 1 and 4), but
  // not in direction 1, where bit 8 is missing.
  if (iSentido < 0 || iSentido > 1 || !(uFlags & (1u << iSentido))) return false;
  const TInfoAlambrada* pValla = InfoAlambradaDe(pBicho);
  return !pValla || pValla->bRota || (uFlags & (4u << iSentido));
}

IBicho* MI_Arista::GetTransfer(int32_t iSentido) const {
  // Only a door crossed in direction 1 is swapped for its sister; other units, and a null one,
  // come back as they are. A door without a sister gives null, so callers must check.
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || iSentido != 1) return pBicho;
  const auto* pPuerta = static_cast<const TInfoPuerta*>(pBicho->m_pInfoEspecial);
  IBicho* pRet = pPuerta ? pPuerta->m_pHermana : nullptr;
  ASSERTGLOG(pRet);
  if (!pRet) GLOG("ERR: La puerta %s no tiene transfer hermano y es necesario para la INVASION\n", pBicho->m_szToken);
  return pRet;
}

// ---- Building ----

MI_Nodo* MI_Mapa::AnadeNodo(const char* szToken, int32_t iId) {
  auto p = std::make_unique<MI_Nodo>();
  p->sToken = szToken ? szToken : "";
  p->iId = iId;
  // The node itself stays on the heap, so the pointer returned remains good when the vector grows
  // and moves its elements.
  m_aNodos.push_back(std::move(p));
  return m_aNodos.back().get();
}

MI_Arista* MI_Mapa::AnadeArista(int32_t iId, MI_Nodo* pA, MI_Nodo* pB, uint32_t uPeso, int32_t eTipo) {
  auto p = std::make_unique<MI_Arista>();
  p->iId = iId;
  p->pNodos[0] = pA;
  p->pNodos[1] = pB;
  p->uPeso = uPeso;
  p->eTipo = eTipo;
  p->uFlags = MI_Arista::FL_IDA | MI_Arista::FL_VUELTA;
  if (pA) pA->aAristas.push_back(p.get());
  // An edge from a node to itself is listed in that node once, not twice.
  if (pB && pB != pA) pB->aAristas.push_back(p.get());
  m_aAristas.push_back(std::move(p));
  return m_aAristas.back().get();
}

// ---- The first pass ----

bool MI_Mapa::LeeNodo(MI_Nodo& n, const CMsb* p) {
  if (!p) return false;
  n.sToken = TextoDe(p, "TOKEN", "");
  const std::string sEscenario = TextoDe(p, "ESC", "EXTERIOR", 32);
  p->GetVector3Def("POS", n.Pos.vPos, 0, 0, 0);
  n.iId = p->GetIntDef("ID", -1);
  n.Pos.pSector = SectorEn(sEscenario.c_str(), n.Pos.vPos);
  return n.iId != -1 && n.Pos.pSector;
}

// Needs the nodes already read, since the ends are looked up by id. The id is set last, so an edge
// that fails to link keeps -1.
bool MI_Mapa::LeeArista(MI_Arista& a, const CMsb* p) {
  a.aPosiciones.clear();
  a.iId = -1;
  a.uFlags = 0;
  if (!p) return false;
  a.sToken = TextoDe(p, "TOKEN", "");
  a.pNodos[0] = UltimoConId(m_aNodos, p->GetIntDef("NODO_A", -1));
  if (!a.pNodos[0]) return false;
  a.pNodos[1] = UltimoConId(m_aNodos, p->GetIntDef("NODO_B", -1));
  if (!a.pNodos[1]) return false;
  // An edge with equal ends is logged but does not fail by itself. It keeps flags 0, so
  // Transitable refuses both directions, and it joins no node's list; a node with no other edge is
  // then reported as isolated.
  if (a.pNodos[0] == a.pNodos[1]) {
    GLOG("ERR: Mapa invasion: Arista degenerada (origen y destino en el mismo nodo)\n");
  } else {
    a.uPeso = 0;
    a.pNodos[0]->aAristas.push_back(&a);
    a.pNodos[1]->aAristas.push_back(&a);
    a.pBicho = nullptr;
    a.szRuta[0] = '\0';
    a.uFlags |= p->GetBoolDef("IDA", true) ? MI_Arista::FL_IDA : 0;
    a.uFlags |= p->GetBoolDef("VUELTA", true) ? MI_Arista::FL_VUELTA : 0;
  }
  a.iId = p->GetIntDef("ID", -1);
  return a.iId != -1;
}

// Without a tree, or with neither list in it, the result is an empty map and a return of 0.
int32_t MI_Mapa::Lee(const CMsb* pNodo) {
  Libera();
  m_bInicializado = 1;
  const CMsb* pNodos = pNodo ? pNodo->GetTagged("NODOS") : nullptr;
  const CMsb* pAristas = pNodo ? pNodo->GetTagged("ARISTAS") : nullptr;
  const int32_t nNodos = pNodos ? pNodos->GetNumIndexed() : 0;
  const int32_t nAristas = pAristas ? pAristas->GetNumIndexed() : 0;
  try {
    // All the elements exist before any is read, so list indexes match those of the tree, a
    // pairing SegundaPasada relies on.
    for (int32_t i = 0; i < nNodos; ++i) m_aNodos.push_back(std::make_unique<MI_Nodo>());
    for (int32_t i = 0; i < nAristas; ++i) m_aAristas.push_back(std::make_unique<MI_Arista>());
  } catch (const std::bad_alloc&) {
    GLOG("ERR: Mapa invasion: sin memoria para %d nodos y %d aristas\n", nNodos, nAristas);
    Libera();
    return 1;
  }
  bool bFallo = false;
  for (int32_t i = 0; i < nNodos; ++i)
    if (!LeeNodo(*m_aNodos[size_t(i)], pNodos->GetIndexed(i))) {
      GLOG("ERR: Mapa invasion: Nodo con indice %u sin ID o fuera de los sectores de su escenario\n", unsigned(i));
      bFallo = true;
    }
  for (int32_t i = 0; i < nAristas; ++i) {
    MI_Arista& a = *m_aAristas[size_t(i)];
    if (LeeArista(a, pAristas->GetIndexed(i))) continue;
    bFallo = true;
    // Edges with a missing end are left to the loop below, which logs them as not linked.
    if (a.pNodos[0] && a.pNodos[1]) GLOG("ERR: Mapa invasion: Arista con indice %u sin ID\n", unsigned(i));
  }
  for (uint32_t i = 0; i < NumAristas(); ++i)
    if (!m_aAristas[i]->pNodos[0] || !m_aAristas[i]->pNodos[1]) GLOG("ERR: Mapa invasion: Arista con indice %u no ligada\n", i);
  for (const auto& n : m_aNodos)
    if (n->aAristas.empty()) {
      GLOG("ERR: Mapa invasion: Nodo con id %u aislado\n", unsigned(n->iId));
      bFallo = true;
    }
  // A reading error leaves the nodes and edges in place with the flag at 0; only running out of
  // memory empties the map.
  m_bInicializado = bFallo ? 0 : 1;
  return bFallo ? 1 : 0;
}

// ---- The second pass ----

bool MI_Mapa::LeePosiciones(MI_Arista& a, const CMsb* pLista) {
  const int32_t n = pLista->GetNumIndexed();
  if (n <= 0) {
    GLOG("ERR: Mapa Invasion: El campo de POSICIONES de la arista %d esta vacio.\n", a.iId);
    return false;
  }
  try {
    // One slot per entry, so indexes match the configuration and a name not found leaves a null in
    // its place. With three names and the second unknown, the result is list, null, list, and the
    // edge still counts as configured.
    a.aPosiciones.assign(size_t(n), nullptr);
  } catch (const std::bad_alloc&) {
    GLOG("ERR: Mapa Invasion: No he podido reservar memoria para %d posiciones de la arista %d.\n", n, a.iId);
    return false;
  }
  const CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  bool bAlguna = false;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* e = pLista->GetIndexed(i);
    char szNombre[32] = "";
    if (e) e->GetString(szNombre, sizeof szNombre);
    a.aPosiciones[size_t(i)] = pBanco ? pBanco->BuscaLista(szNombre) : nullptr;
    if (!a.aPosiciones[size_t(i)])
      GLOG("ERR: Mapa Invasion: La arista %d no encuentra la POSICION %d.\n", a.iId, i);
    else
      bAlguna = true;
  }
  if (!bAlguna)
    GLOG("ERR: Mapa Invasion: A la arita %d no se le ha podido configurar ninguna posicion.\n", a.iId);
  return bAlguna;
}

// The keys are tried in a fixed order (TRANSFER, the two fences, POSICIONES, RUTA) and the first
// one present decides. It needs the world's units and position bank loaded, as names are resolved
// here.
void MI_Mapa::LeeTipo(MI_Arista& a, const CMsb* p) {
  a.eTipo = ARISTA_NORMAL;
  a.pBicho = nullptr;
  a.aPosiciones.clear();
  if (!p) return;
  // The unit of a key; szNombre is how the log names the key.
  const auto unidad = [&](const char* szClave, const char* szNombre, uint32_t uFlag, int32_t eTipo) {
    const std::string s = TextoDe(p, szClave, "", 32);
    if (s.empty()) return false;
    a.pBicho = g_pMundo ? g_pMundo->GetBicho(s.c_str(), false) : nullptr;
    if (a.pBicho) {
      a.eTipo = eTipo;
      a.uFlags |= uFlag;
    } else {
      GLOG("ERR: Mapa Invasion: La arista con id %d no encuentra %s %s, la convierto en NORMAL\n", a.iId, szNombre,
           s.c_str());
    }
    // True means the key was present, not that its unit was found. An edge whose TRANSFER names an
    // unknown unit therefore stays NORMAL, and its RUTA, if it has one, is not looked at.
    return true;
  };
  if (unidad("TRANSFER", "el TRANSFER", 0, ARISTA_TRANSFER) ||
      unidad("ALAMBRADA_IDA", "la ALAMBRADA_IDA", MI_Arista::FL_ALAMBRADA_IDA, ARISTA_ALAMBRADA) ||
      unidad("ALAMBRADA_VUELTA", "la ALAMBRADA_VUELTA", MI_Arista::FL_ALAMBRADA_VUELTA, ARISTA_ALAMBRADA))
    return;
  if (const CMsb* pLista = p->GetTagged("POSICIONES")) {
    if (LeePosiciones(a, pLista)) {
      a.eTipo = ARISTA_POSICIONES;
    } else {
      a.aPosiciones.clear();
      GLOG("ERR: Mapa Invasion: No se pueden incializar las POSICIONES de la arista %d, la convierto en NORMAL\n", a.iId);
    }
    return;
  }
  const std::string sRuta = TextoDe(p, "RUTA", "", 32);
  if (sRuta.empty()) return;
  CopiaCortada(a.szRuta, sizeof a.szRuta, sRuta.c_str());
  a.eTipo = ARISTA_RUTA;
}

int32_t MI_Mapa::SegundaPasada(const CMsb* pNodo) {
  const CMsb* pAristas = pNodo ? pNodo->GetTagged("ARISTAS") : nullptr;
  // Edge i takes entry i, so this must get the tree given to Lee, with no edges added or removed
  // in between. Failures here are only logged and leave the edge NORMAL.
  for (uint32_t i = 0; i < NumAristas(); ++i)
    LeeTipo(*m_aAristas[i], pAristas ? pAristas->GetIndexed(int32_t(i)) : nullptr);
  return 0;
}

// ---- Tick, save, panel ----

void MI_Mapa::Run() {
  for (size_t i = m_aAristas.size(); i-- > 0;) m_aAristas[i]->GastaPeso();
}

int32_t MI_Mapa::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Saving and loading both go from the last edge to the first; changing one direction alone would
  // give the records to the wrong edges.
  for (size_t i = m_aAristas.size(); i-- > 0;) {
    MI_Arista& a = *m_aAristas[i];
    // The fields pass through local copies, so a short or refused record leaves its edge
    // untouched. The number of positions is read back but not applied: the lists, like the unit,
    // come from SegundaPasada.
    uint32_t uPeso = a.uPeso, uFlags = a.uFlags, uPosiciones = uint32_t(a.aPosiciones.size());
    int32_t eTipo = a.eTipo;
    char szRuta[32];
    std::memcpy(szRuta, a.szRuta, sizeof szRuta);
    c.Bytes(szRuta, sizeof szRuta);
    c.U32(uPeso);
    c.U32(uFlags);
    c.I32(eTipo);
    c.U32(uPosiciones);
    if (!c.Bien()) return 1;
    if (bGraba) continue;
    // Checked before anything is copied into this edge; the edges handled earlier in the loop keep
    // their loaded values even though the call returns 1.
    if (uPeso > MI_Arista::PESO_MAXIMO || uFlags > 0xF || eTipo < ARISTA_NORMAL || eTipo > ARISTA_RUTA) {
      GLOG("ERR: Mapa invasion: la arista con indice %zu lee peso %u, flags %u y tipo %d\n", i, uPeso, uFlags, eTipo);
      return 1;
    }
    // The 32 bytes come straight from the stream and may hold no terminator, so the last one is
    // forced to NUL.
    szRuta[sizeof szRuta - 1] = '\0';
    std::memcpy(a.szRuta, szRuta, sizeof szRuta);
    a.uPeso = uPeso;
    a.uFlags = uFlags;
    a.eTipo = eTipo;
  }
  return 0;
}

void MI_Mapa::Libera() {
  // Both lists go together because they point into each other; node and edge pointers obtained
  // earlier are invalid from here on.
  m_aNodos.clear();
  m_aAristas.clear();
  m_bInicializado = 0;
}

void MI_Mapa::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  if (!m_bInicializado) {
    pTraza->AddEntry("Mapa Invasion:", "", "No esta inicializado");
    return;
  }
  std::string s = "Indice de la arista: Peso\n";
  for (size_t i = m_aAristas.size(); i-- > 0;) {
    char sz[32];
    // The longest line, two ten-digit numbers with the separator and newline, takes 23 characters
    // and fits in the 32 bytes.
    std::snprintf(sz, sizeof sz, "%u: %u\n", unsigned(i), m_aAristas[i]->uPeso);
    s += sz;
  }
  pTraza->AddEntry("Mapa Invasion:", "", s.c_str());
}

// ---- Look-ups ----

MI_Nodo* MI_Mapa::BuscaNodoPorToken(const char* szToken) const {
  if (!szToken) return nullptr;
  // Searching from the end makes the last of several nodes with the same token win.
  for (size_t i = m_aNodos.size(); i-- > 0;)
    if (m_aNodos[i]->sToken == szToken) return m_aNodos[i].get();
  return nullptr;
}

// With repeated ids the last edge wins, as with nodes; null when none matches.
MI_Arista* MI_Mapa::BuscaAristaPorId(int32_t iId) const {
  for (size_t i = m_aAristas.size(); i-- > 0;)
    if (m_aAristas[i]->iId == iId) return m_aAristas[i].get();
  return nullptr;
}
