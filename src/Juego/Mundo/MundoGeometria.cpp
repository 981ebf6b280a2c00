// The mission geometry readers: one sector map per scenario, the cables, the facades with their
// areas, the hittable walls, the rail route graphs and the pairing of sister doors.
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ServiciosMundo.h"

namespace {

// A missing node counts as empty, so the loops below need no null test of their own.
int32_t NumEntradas(const CMsb* pNodo) { return pNodo ? pNodo->GetNumIndexed() : 0; }

// Appends an object the world owns from now on; one the list refuses is deleted. True when kept.
template <class T>
bool Lista(CLista<T*>& lista, T* pObjeto) {
  if (lista.Anade(pObjeto)) return true;
  delete pObjeto;
  return false;
}

}  // namespace

// ---- Sector maps ----

bool CMundo::LeeEscenariosMapas(const CMsb* pNodo, CCargadorMapasSectores& cargador, uint32_t& uMapa,
                                const char* szPrefijo) {
  // uMapa is the caller's and runs on through both calls of CargaMapasSectores: with three mission
  // scenarios on maps 0 to 2, the first base scenario gets map 3. It moves only after a good read.
  for (int32_t i = 0, n = NumEntradas(pNodo); i < n; ++i) {
    const CMsb* pEntrada = pNodo->GetIndexed(i);
    if (!pEntrada) {
      GLOG("WAR: No Encontrado Index numero: %ld\n", static_cast<long>(i));
      return false;
    }
    const bool bFinMundo = pEntrada->GetBoolDef("PAREDESSOLIDAS_FINALMUNDO", false);
    const bool bGolpeables = pEntrada->GetBoolDef("PAREDESSOLIDAS_GOLPEABLES", false);
    char szSectores[256];
    pEntrada->GetStringDef("SECTORES", szSectores, sizeof szSectores, "");
    if (szSectores[0] == '\0') {
      // Every scenario has its map: the map index is the scenario index.
      char szNombre[256];
      pEntrada->GetStringDef("NOMBRE", szNombre, sizeof szNombre, "Desconocido");
      GLOG("ERR: El escenario %s no tiene mapa de sectores (SECTORES)\n", szNombre);
      return false;
    }
    // A sector name takes at most 255 characters, so 520 bytes leave 264 for the prefix and one
    // for the terminator; a longer path is cut, not overrun.
    char szRuta[520];
    std::snprintf(szRuta, sizeof szRuta, "%s%s", szPrefijo ? szPrefijo : "", szSectores);
    if (cargador.LeeFichero(szRuta, uMapa, bFinMundo, bGolpeables) != 0) return false;
    ++uMapa;
  }
  return true;
}

// The loader is told the total of both nodes before it reads a file, 3 + 2 = 5 maps for instance,
// and a mission with none is an error. Reading the mission's own scenarios before the base ones
// fixes their map indexes.
int32_t CMundo::CargaMapasSectores(const CMsb* pEscenarios, const CMsb* pEscenariosBase, const char* szPrefijo) {
  const int32_t n = NumEntradas(pEscenarios) + NumEntradas(pEscenariosBase);
  if (n < 1) {
    GLOG("ERR: No hay escenarios en la mision\n");
    return 1;
  }
  CCargadorMapasSectores cargador;
  // Failure is the starting value and only the innermost step clears it, so every failed step
  // still reaches Libera.
  int32_t iResultado = 1;
  uint32_t uMapa = 0;
  if (cargador.Prepara(static_cast<uint32_t>(n)) == 0 && LeeEscenariosMapas(pEscenarios, cargador, uMapa, szPrefijo) &&
      LeeEscenariosMapas(pEscenariosBase, cargador, uMapa, szPrefijo)) {
    m_pMapasSectores = cargador.GetMapas();
    if (m_pMapasSectores) {
      cargador.PreparaMapas();
      iResultado = 0;
    }
  }
  cargador.Libera();
  return iResultado;
}

// ---- Cables, facades, hittable walls, rails ----

bool CMundo::LeeCables(const CMsb* pNodo) {
  // True means failure here, the opposite of LeeEscenariosMapas.
  for (int32_t i = 0, n = NumEntradas(pNodo); i < n; ++i) {
    ICable* pCable = g_ServiciosMundo.fnCreaCable ? g_ServiciosMundo.fnCreaCable() : nullptr;
    if (!pCable) return true;
    // Lista has already deleted a refused cable, so Init must not touch it.
    if (!Lista(m_lCables, pCable)) continue;
    pCable->Init(pNodo->GetIndexed(i));  // its own errors do not stop the reading
  }
  return false;
}

int32_t CMundo::LeeFachadas(const CMsb* pNodo) {
  // Facades of an earlier read go first, so a repeated call replaces them instead of adding to
  // them.
  VaciaBorrando(m_lFachadas);
  for (int32_t i = 0, n = NumEntradas(pNodo); i < n; ++i) {
    IFachada* pFachada = g_ServiciosMundo.fnCreaFachada ? g_ServiciosMundo.fnCreaFachada() : nullptr;
    if (!pFachada) return 1;
    if (pFachada->Init(pNodo->GetIndexed(i)) != 0) {
      delete pFachada;
      return 1;
    }
    if (!Lista(m_lFachadas, pFachada)) return 1;
    // The area is an extra: if it cannot be made or initialised, or the list refuses it, the
    // facade stays without one and the reading goes on.
    IObjetoMundo* pArea = g_RegistroAreas.CreaPorNombre("Fachada");
    if (!pArea) continue;
    if (pArea->InitConFachada(pFachada) != 0) {
      delete pArea;
      continue;
    }
    GeneraTokenUnico(m_pGeneradorTokens, pArea->m_szToken, "Fachada");
    Lista(m_lObjetosMundo, pArea);
  }
  m_iPasadaFachadas = 1;
  return 0;
}

bool CMundo::LeeParedesGolpeables(const CMsb* pNodo) {
  // Unlike the other readers of this group, a missing node is a failure here; a node with no
  // entries is not.
  if (!pNodo) return true;
  for (int32_t i = 0, n = NumEntradas(pNodo); i < n; ++i) {
    IParedGolpeable* pPared =
        g_ServiciosMundo.fnCreaParedGolpeable ? g_ServiciosMundo.fnCreaParedGolpeable() : nullptr;
    if (!pPared) return true;
    if (pPared->Init(pNodo->GetIndexed(i)) != 0) {
      delete pPared;
      return true;
    }
    if (!Lista(m_lParedesGolpeables, pPared)) return true;
    IObjetoMundo* pArea = g_RegistroAreas.CreaPorNombre("ParedGolpeable");
    if (!pArea) continue;
    if (pArea->InitConPared(pPared) != 0) {
      delete pArea;
      continue;
    }
    // The area answers to the wall's own name, where a facade's area gets a generated token.
    AsignaToken(pArea->m_szToken, pPared->GetNombre());
    Lista(m_lObjetosMundo, pArea);
  }
  return false;
}

int32_t CMundo::LeeGrafosRutas(const CMsb* pNodo) {
  if (NumEntradas(pNodo) == 0) return 0;
  m_pGrafosRutas = g_ServiciosMundo.fnCreaGrafosRutas ? g_ServiciosMundo.fnCreaGrafosRutas() : nullptr;
  // The order matters: Init, then Lee, then Prepara once both have returned 0. On failure the
  // object stays in the member and is not deleted here.
  if (!m_pGrafosRutas || m_pGrafosRutas->Init() != 0 || m_pGrafosRutas->Lee(pNodo) != 0) return 1;
  m_pGrafosRutas->Prepara();
  return 0;
}

// ---- Sister doors ----

namespace {
// Every unit of the world, queued insertions included (the lists are applied only at the end of
// the initialisation).
template <class F>
void ParaCadaBichoDelMundo(CListaDiferida<IBicho*>& lista, F fn) {
  // First the units already in the list, less those with a queued removal: Contendra answers for
  // the list as it will be once its queue is applied.
  for (auto* n = lista.m_Lista.Primero(); n; n = lista.m_Lista.Siguiente(n))
    if (lista.Contendra(n->m_Elemento)) fn(n->m_Elemento);
  // Then the units that are only queued, each once. With the queue put A, put B, put A, the first
  // A is passed over because A comes up again, and fn gets B and then A.
  for (auto* p = lista.Primera(); p; p = lista.Siguiente(p))
    if (p->iOperacion == OP_METER && p->pElemento && !lista.m_Lista.Busca(p->pElemento)) {
      // Only the last queued put-in of a unit counts.
      bool bUltima = true;
      for (auto* q = lista.Siguiente(p); q; q = lista.Siguiente(q))
        if (q->pElemento == p->pElemento) bUltima = false;
      if (bUltima && lista.Contendra(p->pElemento)) fn(p->pElemento);
    }
}
}  // namespace

int32_t CMundo::LeeTransfersHermanos(const CMsb* pNodo) {
  for (int32_t i = 0, n = NumEntradas(pNodo); i < n; ++i) {
    const CMsb* pPar = pNodo->GetIndexed(i);
    if (!pPar) continue;
    char szA[32] = {}, szB[32] = {};
    if (const CMsb* p = pPar->GetIndexed(0)) p->GetString(szA, sizeof szA);
    if (const CMsb* p = pPar->GetIndexed(1)) p->GetString(szB, sizeof szB);
    IBicho* pA = GetBicho(szA, true);
    IBicho* pB = GetBicho(szB, true);
    // A pair with an unknown door is skipped without failing the mission.
    if (!pA || !pB) continue;
    pA->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(pB));
    pB->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(pA));
  }
  // Runs after all the pairs are set, since a door's sister may come in the last one. It only
  // logs; without the service function every door is logged.
  ParaCadaBichoDelMundo(m_lBichos, [](IBicho* pBicho) {
    if (pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA) return;
    if (!g_ServiciosMundo.fnPuertaTieneHermana || !g_ServiciosMundo.fnPuertaTieneHermana(pBicho))
      GLOG("ERR: La puerta %s no tiene hermana asociada\n", pBicho->m_szToken);
  });
  return 0;
}
