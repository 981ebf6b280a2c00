/*
 * Keeps a current and a next edge, each with a direction of 0 or 1, and moves over the invasion
 * map in two steps. CalculaOperacion has EligeSiguiente pick the next edge among those Usable lets
 * through and turns its kind into an operation; Avanza then makes that edge the current one. A
 * null next edge marks a first choice, which follows other rules than later ones. Loading touches
 * the members only once the whole record has passed its checks.
 */
#include "Juego/Unidades/SeguidorInvasion.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// The node at which an edge followed in a direction ends, and the direction leaving a node.
MI_Nodo* NodoFinal(const MI_Arista* p, int32_t iSentido) { return p->NodoDestino(iSentido); }
int32_t SentidoDesde(const MI_Arista* p, const MI_Nodo* pNodo) { return p->Sentido(pNodo); }

}  // namespace

int32_t CSeguidorInvasion::Init(MI_Mapa* pMapa, const char* szNodo) {
  // Cleared before the checks, so a failed Init leaves no edge and CalculaOperacion then answers
  // an empty operation.
  m_pMapa = pMapa;
  m_pArista = m_pAristaSiguiente = nullptr;
  m_iSentido = m_iSentidoSiguiente = 0;
  m_bInicializado = 0;
  if (!pMapa) return 1;
  MI_Nodo* pNodo = pMapa->BuscaNodoPorToken(szNodo);
  if (!pNodo) {
    GLOG("WAR: Invasion: No existe el nodo inicial, asumo que es el primero\n");
    pNodo = pMapa->GetPrimerNodo();
  }
  if (!pNodo || pNodo->aAristas.empty()) return 1;
  m_pArista = pNodo->aAristas.front();
  // Direction 0 ends at pNodos[1] and direction 1 at pNodos[0], so the edge is set to end at the
  // start node: with that node in pNodos[1] the direction is 0, and the first choice is made
  // there.
  m_iSentido = m_pArista->pNodos[1] == pNodo ? 0 : 1;
  m_bInicializado = 1;
  return 0;
}

bool CSeguidorInvasion::Usable(MI_Arista* p, int32_t iSentido, IPosicionPredefinida** ppPlaza) const {
  if (!p->Transitable(iSentido)) return false;
  switch (p->eTipo) {
    case ARISTA_ALAMBRADA: {
      // A fence with waiting places lets one through only while one of them is free.
      const TInfoAlambrada* pValla = InfoAlambradaDe(p->pBicho);
      // A fence unit without fence data, or one with no waiting places, does not hold anybody
      // back.
      return !pValla || pValla->nEspera == 0 || pValla->GetPosEsperaLibre();
    }
    case ARISTA_POSICIONES:
      for (IPosicionPredefinida* pPlaza : p->aPosiciones)
        if (pPlaza && !pPlaza->GetOcupante()) {
          // Written only for a free place; nothing is reserved here, so the place can still be
          // taken before the unit gets to it.
          if (ppPlaza) *ppPlaza = pPlaza;
          return true;
        }
      return false;
    default:
      return true;
  }
}

bool CSeguidorInvasion::EligeSiguiente(IPosicionPredefinida** ppPlaza) {
  MI_Nodo* pNodo = NodoFinal(m_pArista, m_iSentido);
  const bool bPrimeraEleccion = m_pAristaSiguiente == nullptr;
  MI_Arista* pMejor = nullptr;
  int32_t iSentidoMejor = 0;
  IPosicionPredefinida* pPlazaMejor = nullptr;
  // A null end node gives an empty list, which leaves turning back as the one option.
  for (MI_Arista* p : pNodo ? pNodo->aAristas : std::vector<MI_Arista*>{}) {
    // After Avanza both members hold the edge just walked, so this keeps the follower from going
    // straight back. A second call without Avanza also passes over the edge chosen before. On a
    // first choice nothing has been walked yet, so the current edge competes too.
    if (!bPrimeraEleccion && (p == m_pArista || p == m_pAristaSiguiente)) continue;
    const int32_t iSentido = SentidoDesde(p, pNodo);
    IPosicionPredefinida* pPlaza = nullptr;
    if (!Usable(p, iSentido, &pPlaza)) continue;
    // The strict comparison keeps the first of equal weights: with 5, 3 and 3 in list order the
    // second edge wins.
    if (pMejor && !(p->uPeso < pMejor->uPeso)) continue;
    pMejor = p;
    iSentidoMejor = iSentido;
    pPlazaMejor = pPlaza;
  }
  // Turning back is tried only when no other edge will do, whatever its weight.
  if (!pMejor && Usable(m_pArista, 1 - m_iSentido, &pPlazaMejor)) {
    pMejor = m_pArista;
    iSentidoMejor = 1 - m_iSentido;
  }
  if (!pMejor) return false;
  pMejor->MarcaUsada();
  m_pAristaSiguiente = pMejor;
  m_iSentidoSiguiente = iSentidoMejor;
  if (ppPlaza) *ppPlaza = pPlazaMejor;
  return true;
}

void CSeguidorInvasion::CalculaOperacion(TOperacionInvasion& op) {
  op = TOperacionInvasion{};
  // After Reset, or never initialised: nothing to follow.
  if (!m_pArista) return;
  IPosicionPredefinida* pPlaza = nullptr;
  if (!EligeSiguiente(&pPlaza)) {
    GLOG("ERR: Invasion: He encontrado un callejon sin salida en la arista %d\n", static_cast<int>(m_pArista->iId));
    if (!m_pArista->Transitable(1 - m_iSentido)) {
      m_pAristaSiguiente = m_pArista;
      m_iSentidoSiguiente = 1 - m_iSentido;
    } else {
      // The way back is passable here, so Usable refused it for want of a free place. With no next
      // edge Avanza does nothing, and the next call is a first choice that weighs the node's edges
      // afresh.
      m_pAristaSiguiente = nullptr;
    }
    return;
  }
  const MI_Arista* p = m_pAristaSiguiente;
  const int32_t iExtremo = m_iSentidoSiguiente == 0 ? 1 : 0;
  if (const MI_Nodo* pNodo = p->pNodos[iExtremo]) op.Pos = pNodo->Pos;
  switch (p->eTipo) {
    case ARISTA_NORMAL:
      op.iTipo = 1;
      break;
    case ARISTA_TRANSFER:
      op.iTipo = 2;
      op.pBicho = p->GetTransfer(m_iSentidoSiguiente);
      break;
    case ARISTA_ALAMBRADA:
      op.iTipo = 3;
      op.pBicho = p->GetTransfer(m_iSentidoSiguiente);
      break;
    case ARISTA_POSICIONES:
      op.iTipo = 4;
      op.pPlaza = pPlaza;
      break;
    case ARISTA_RUTA:
      op.iTipo = 5;
      CopiaCortada(op.szRuta, sizeof op.szRuta, p->szRuta);
      break;
    default:
      break;
  }
}

// The next edge is left set, equal to the current one; EligeSiguiente relies on that to tell that
// an edge has been walked.
void CSeguidorInvasion::Avanza() {
  if (!m_pAristaSiguiente) return;
  m_pArista = m_pAristaSiguiente;
  m_iSentido = m_iSentidoSiguiente;
}

void CSeguidorInvasion::SiguienteOperacion(TOperacionInvasion& op) {
  GLOG("WAR: Invasion: SiguienteOperacion() es una funcion obsoleta\n");
  CalculaOperacion(op);
  Avanza();
}

void CSeguidorInvasion::Reset() {
  m_pMapa = nullptr;
  m_pArista = m_pAristaSiguiente = nullptr;
  m_iSentido = m_iSentidoSiguiente = 0;
}

int32_t CSeguidorInvasion::grabacarga(bool bGraba, CStreamGrabacarga* pStream, MI_Mapa* pMapaMundo) {
  CCampoGrabacarga c(bGraba, pStream);
  // The same calls serve both ways: saving writes these locals, loading overwrites them, and the
  // members stay untouched until the end.
  int32_t aIds[2] = {m_pArista ? m_pArista->iId : -1, m_pAristaSiguiente ? m_pAristaSiguiente->iId : -1};
  // A turn back takes the current edge again the other way, and a follower that has not chosen yet
  // stands at either end: the edges alone do not give the directions, so they are kept.
  uint8_t aSentidos[2] = {uint8_t(m_iSentido), uint8_t(m_iSentidoSiguiente)};
  uint8_t bInicializado = m_bInicializado;
  c.I32(aIds[0]), c.I32(aIds[1]), c.Byte(aSentidos[0]), c.Byte(aSentidos[1]), c.Byte(bInicializado);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  if (aSentidos[0] > 1 || aSentidos[1] > 1 || bInicializado > 1) {
    GLOG("ERR: Invasion: sentidos %u y %u o marca %u fuera de 0..1 en el seguidor grabado\n", unsigned(aSentidos[0]),
         unsigned(aSentidos[1]), unsigned(bInicializado));
    return 1;
  }
  MI_Arista* pActual = aIds[0] >= 0 && pMapaMundo ? pMapaMundo->BuscaAristaPorId(aIds[0]) : nullptr;
  MI_Arista* pSiguiente = aIds[1] >= 0 && pMapaMundo ? pMapaMundo->BuscaAristaPorId(aIds[1]) : nullptr;
  // A negative id stands for no edge and is accepted; an id from 0 up must be found, so a null map
  // refuses it.
  if ((aIds[0] >= 0 && !pActual) || (aIds[1] >= 0 && !pSiguiente)) {
    GLOG("ERR: Invasion: el seguidor grabado esta en la arista %d o va a la %d, que el mapa no tiene\n",
         static_cast<int>(aIds[0]), static_cast<int>(aIds[1]));
    return 1;
  }
  m_pMapa = pMapaMundo;
  m_pArista = pActual;
  m_pAristaSiguiente = pSiguiente;
  m_iSentido = aSentidos[0];
  m_iSentidoSiguiente = aSentidos[1];
  m_bInicializado = bInicializado;
  return 0;
}

void CSeguidorInvasion::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  if (!m_bInicializado) {
    pTraza->AddEntry("Invasion:", "", "No esta inicializado");
    return;
  }
  auto nombre = [](const MI_Arista* p) { return p ? p->sToken.c_str() : "No hay"; };
  auto id = [](const MI_Arista* p) { return p ? static_cast<int>(p->iId) : -1; };
  auto destino = [](const MI_Arista* p, int32_t s) { return p ? NodoFinal(p, s) : nullptr; };
  const MI_Nodo* d1 = destino(m_pArista, m_iSentido);
  const MI_Nodo* d2 = destino(m_pAristaSiguiente, m_iSentidoSiguiente);
  char szBody[512];
  std::snprintf(szBody, sizeof szBody,
                "Arista actual: %s (%d)\nNodo destino: %s (%d)\nSentido: %s\nArista potencial: %s (%d)\nNodo "
                "destino: %s (%d)\nSentido: %s\n",
                nombre(m_pArista), id(m_pArista), d1 ? d1->sToken.c_str() : "No hay", d1 ? static_cast<int>(d1->iId) : -1,
                m_iSentido == 0 ? "Normal" : "Inverso", nombre(m_pAristaSiguiente), id(m_pAristaSiguiente),
                d2 ? d2->sToken.c_str() : "No hay", d2 ? static_cast<int>(d2->iId) : -1,
                m_iSentidoSiguiente == 0 ? "Normal" : "Inverso");
  pTraza->AddEntry("Invasion:", "", szBody);
  if (m_pMapa) m_pMapa->DebugInfo(pTraza);
}
