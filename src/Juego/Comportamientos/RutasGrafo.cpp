/*
 * Keeps a unit's named routes and drives it along one of them by giving a path tool one edge at a
 * time. Init or a loaded game fills the list and obtains the tool, and Liga then hands the tool
 * its unit. SigueRuta orders the route's second node; after that, each Run updates the tool and,
 * when it reports the edge done, orders the next node or ends the route. The selection, the next
 * node's index and the progress flags are shared by these steps and go into the saved game.
 */
#include "Juego/Comportamientos/RutasGrafo.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Gives null without a world or its graphs; the caller then treats the edge as not found.
CGrafoRuta* GrafoDeRutas(int32_t iEscenario) {
  return g_pMundo && g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(iEscenario) : nullptr;
}

}  // namespace

// Releases what was held first, so it can be called again on a used set. Liga has to come after
// it, since the tool made here has not been given a unit.
int32_t RutasGrafo::Init(const CMsb* pRutas) {
  Libera();
  if (PathToolRutas::Crea(&m_pPathTool) != 0 || !m_pPathTool || m_pPathTool->Init() != 0) {
    GLOG("ERR: RutasGrafo: no hay path tool de rutas\n");
    Libera();
    return 1;
  }
  if (LeeRutas(pRutas) != 0) {
    // Routes read before the bad one are dropped too, so a failed Init leaves no partial list.
    Libera();
    return 1;
  }
  m_bInicializado = 1;
  return 0;
}

// A null list counts as an empty one and succeeds with no routes.
int32_t RutasGrafo::LeeRutas(const CMsb* pRutas) {
  const int32_t n = pRutas ? pRutas->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pEntrada = pRutas->GetIndexed(i);
    // A null entry takes no slot, so with entry 1 null, entry 2 of the list becomes route 1.
    if (!pEntrada) continue;
    TRuta r;
    pEntrada->GetStringDef("NOMBRE", r.szNombre, TAM_NOMBRE, "");
    r.bSentidoInicial = pEntrada->GetBoolDef("ES_SENTIDO_INICIAL_DEFECTO", false) ? 1 : 0;
    char szEsc[TAM_NOMBRE] = {};
    pEntrada->GetStringDef("ESCENARIO", szEsc, sizeof szEsc, "");
    r.iEscenario = szEsc[0] && g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
    // A route whose scenario is unknown is kept without nodes. Its name can still be selected, but
    // SigueRuta refuses it for having fewer than two nodes.
    if (r.iEscenario != -1) {
      const CMsb* pNodos = pEntrada->GetTagged("NODOS_RECORRIDO");
      if (!pNodos) {
        GLOG("ERR: RutasGrafo: la ruta %s no tiene NODOS_RECORRIDO\n", r.szNombre);
        return 1;
      }
      for (int32_t k = 0; k < pNodos->GetNumIndexed(); ++k) {
        const CMsb* pNodo = pNodos->GetIndexed(k);
        TNodoRecorrido nodo;
        // A null node is still added, with edge 0 and T 0, so that later nodes keep their
        // positions.
        if (pNodo) {
          nodo.iIdArista = pNodo->GetIntDef("ID_ARISTA", 0);
          nodo.fT = pNodo->GetFloatDef("T", 0.0f);
        }
        r.nodos.push_back(nodo);
      }
    }
    m_Rutas.push_back(std::move(r));
  }
  return 0;
}

// Shared by the destructor, Init and loading. The tool is stopped before it is given back, and
// m_pBicho is left as it was.
void RutasGrafo::Libera() {
  if (m_pPathTool) {
    m_pPathTool->Para();
    PathToolRutas::Destruye(&m_pPathTool);
  }
  m_pPathTool = nullptr;
  m_Rutas.clear();
  m_bSeleccionada = m_bSiguiendo = m_bYendoAPunto = m_bUltimaArista = m_bFrenado = 0;
  m_iRuta = m_iSigArista = 0;
  m_bInicializado = 0;
}

// The unit is remembered even when there is no tool and the result is 1.
int32_t RutasGrafo::Liga(CBicho* pBicho) {
  m_pBicho = pBicho;
  return m_pPathTool ? m_pPathTool->SetBicho(pBicho) : 1;
}

void RutasGrafo::Desliga() {
  m_pBicho = nullptr;
  if (m_pPathTool) m_pPathTool->QuitaBicho();
}

void RutasGrafo::Avisa(int32_t iAviso) {
  // The message carries the address of this local copy, so the receiver must read the code during
  // the call and not keep the pointer.
  int32_t v = iAviso;
  if (m_pBicho) m_pBicho->RecibeMensaje(MSG_PILOTO_INFORMA, reinterpret_cast<intptr_t>(&v));
}

// m_iSigArista is the node to order next, so after the call it is one past the node being driven
// to. For three nodes, SigueRuta orders node 1 and leaves 2; the next call orders node 2, sets the
// last-edge flag and leaves 3.
void RutasGrafo::OrdenaSiguienteArista() {
  if (!m_bSeleccionada || m_iRuta < 0 || size_t(m_iRuta) >= m_Rutas.size()) return;
  const TRuta& r = m_Rutas[size_t(m_iRuta)];
  if (m_iSigArista < 0 || size_t(m_iSigArista) >= r.nodos.size()) return;
  const TNodoRecorrido& nodo = r.nodos[size_t(m_iSigArista)];
  // The bound unit's scenario takes precedence over the route's own, which serves only when no
  // unit is bound.
  CGrafoRuta* pGrafo = GrafoDeRutas(m_pBicho ? m_pBicho->m_iEscenario : r.iEscenario);
  TAristaRuta* pArista = pGrafo ? pGrafo->BuscaArista(nodo.iIdArista) : nullptr;
  // An edge the graph lacks fails the tool's order: the next Run ends the route.
  if (m_pPathTool) m_pPathTool->VeAArista(pArista, nodo.fT, VELOCIDAD, 1);
  // Must be tested before the increment, as it asks whether the node just ordered is the last one.
  if (size_t(m_iSigArista) + 1 == r.nodos.size()) m_bUltimaArista = 1;
  ++m_iSigArista;
}

void RutasGrafo::Run() {
  // While braked the tool is not updated and its state not read, so the route goes on from the
  // same point after Reanuda.
  if (m_bFrenado || !m_pPathTool) return;
  if (m_bSiguiendo) {
    m_pPathTool->Actualiza();
    const int32_t e = m_pPathTool->GetEstado();
    if (e == AlimentadorRuta::CUMPLIDO) {
      if (m_bUltimaArista) {
        m_bSiguiendo = 0;
        Avisa(AV_TERMINA);
      } else {
        OrdenaSiguienteArista();
      }
    } else if (e == AlimentadorRuta::FALLADO) {
      // A failed edge ends the route with the same notice as a completed one, so the unit cannot
      // tell them apart by the code.
      m_bSiguiendo = 0;
      Avisa(AV_TERMINA);
    }
  }
  // A drive to a point is a single order with nothing to follow it, so success and failure both
  // end it.
  if (m_bYendoAPunto) {
    m_pPathTool->Actualiza();
    const int32_t e = m_pPathTool->GetEstado();
    if (e == AlimentadorRuta::CUMPLIDO || e == AlimentadorRuta::FALLADO) {
      m_bYendoAPunto = 0;
      Avisa(AV_TERMINA);
    }
  }
}

int32_t RutasGrafo::SeleccionaRuta(int32_t iRuta) {
  if (iRuta < 0 || size_t(iRuta) >= m_Rutas.size()) return 1;
  m_iRuta = iRuta;
  m_bSeleccionada = 1;
  return 0;
}

// Names are compared with case, over at most TAM_NOMBRE characters, and the first match wins.
int32_t RutasGrafo::SeleccionaRuta(const char* szNombre) {
  if (!szNombre) return 1;
  for (size_t i = 0; i < m_Rutas.size(); ++i)
    if (std::strncmp(m_Rutas[i].szNombre, szNombre, TAM_NOMBRE) == 0) return SeleccionaRuta(int32_t(i));
  return 1;
}

// Node 0 is not ordered; driving begins with node 1, hence the minimum of two nodes. The result 0
// does not mean that the edge was found, which shows only in the next Run.
int32_t RutasGrafo::SigueRuta(int32_t iRuta) {
  if (iRuta < 0 || size_t(iRuta) >= m_Rutas.size() || m_Rutas[size_t(iRuta)].nodos.size() < 2) return 1;
  SeleccionaRuta(iRuta);
  m_iSigArista = 1;
  m_bSiguiendo = 1;
  // Clears a flag left by an earlier route, and sets it at once for a two-node route, whose node 1
  // is also its last.
  m_bUltimaArista = m_Rutas[size_t(iRuta)].nodos.size() == 2 ? 1 : 0;
  OrdenaSiguienteArista();
  Avisa(AV_EMPIEZA);
  return 0;
}

int32_t RutasGrafo::SigueRuta(const char* szNombre) {
  if (!szNombre) return 1;
  for (size_t i = 0; i < m_Rutas.size(); ++i)
    if (std::strncmp(m_Rutas[i].szNombre, szNombre, TAM_NOMBRE) == 0) return SigueRuta(int32_t(i));
  return 1;
}

int32_t RutasGrafo::ReanudaRuta() { return m_bSeleccionada ? SigueRuta(m_iRuta) : 1; }

// The current order is stopped before the new one is tried, so a refusal by the tool does not
// bring the old route back. The end notice goes out even if no route was being followed.
int32_t RutasGrafo::VeAPos(const TVector3* pPos, CSector* pSector) {
  if (!pPos || !pSector || !m_pPathTool) return 1;
  m_pPathTool->Para();
  m_bSiguiendo = 0;
  Avisa(AV_TERMINA);
  if (m_pPathTool->VeAPos(pSector, *pPos, VELOCIDAD, 1) != 0) return 1;
  m_bYendoAPunto = 1;
  Avisa(AV_EMPIEZA);
  return 0;
}

void RutasGrafo::Frena() {
  // Repeated calls send no second notice and do not pause the tool twice.
  if (m_bFrenado) return;
  m_bFrenado = 1;
  if (m_pPathTool) m_pPathTool->Pausa();
  Avisa(AV_FRENA);
}

void RutasGrafo::Reanuda() {
  if (!m_bFrenado) return;
  m_bFrenado = 0;
  if (m_pPathTool) m_pPathTool->Reanuda();
  Avisa(AV_REANUDA);
}

// The selection survives, so ReanudaRuta can start the same route again.
void RutasGrafo::Para() {
  if (m_pPathTool) m_pPathTool->Para();
  m_bSiguiendo = 0;
  Avisa(AV_TERMINA);
}

uint8_t RutasGrafo::GetSentidoInicial(int32_t iRuta) const {
  return iRuta >= 0 && size_t(iRuta) < m_Rutas.size() ? m_Rutas[size_t(iRuta)].bSentidoInicial : 0;
}

// The pointer refers to the stored node and is valid only until the routes are released or read
// again.
const RutasGrafo::TNodoRecorrido* RutasGrafo::GetNodo(int32_t iRuta, int32_t iNodo) const {
  if (iRuta < 0 || size_t(iRuta) >= m_Rutas.size()) return nullptr;
  const TRuta& r = m_Rutas[size_t(iRuta)];
  return iNodo >= 0 && size_t(iNodo) < r.nodos.size() ? &r.nodos[size_t(iNodo)] : nullptr;
}

// ---- Saved game ----

int32_t RutasGrafo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Loading starts from a released set, so nothing of the previous routes or tool mixes with what
  // is read.
  if (!bGraba) Libera();
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised set is saved as this one byte, and loading it ends here too.
  if (!m_bInicializado) return 0;
  if (GrabaCargaCuerpo(bGraba, pStream) != 0) {
    GLOG("ERR: RutasGrafo: registro guardado no valido\n");
    // Only a failed load releases the set; a failed save leaves the running one untouched.
    if (!bGraba) Libera();
    return 1;
  }
  return 0;
}

// One sequence serves both directions, so the order of the fields is the saved format and a change
// here makes earlier saves unreadable.
int32_t RutasGrafo::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  if (GrabaCargaBicho(g, &m_pBicho, pStream) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uTool = m_pPathTool ? 1 : 0;
  c.U32(uTool);
  if (!c.Bien()) return 1;
  // When loading, uTool now holds the saved word, and a tool must be obtained before its record
  // can be read into it.
  if (!bGraba && uTool && PathToolRutas::Crea(&m_pPathTool) != 0) return 1;
  if (m_pPathTool && m_pPathTool->grabacarga(bGraba, pStream) != 0) return 1;
  if (GrabaCargaRutas(bGraba, pStream) != 0) return 1;
  uint8_t img[16] = {};
  if (GrabaCargaBloque(bGraba, img, pStream, [&](CBloqueCrudo& b) {
        // Flags lie at bytes 0 to 3, the two indices at 4 and 8, and the brake at 12; bytes 13 to
        // 15 are written as zero.
        b.Byte(0, m_bSeleccionada), b.Byte(1, m_bSiguiendo), b.Byte(2, m_bYendoAPunto), b.Byte(3, m_bUltimaArista);
        b.I32(4, m_iRuta), b.I32(8, m_iSigArista), b.Byte(12, m_bFrenado);
      }) != 0)
    return 1;
  if (!bGraba) {
    // A selected route must exist among those just read. m_iSigArista is not tested here because
    // OrdenaSiguienteArista checks it before use.
    if (m_bSeleccionada && (m_iRuta < 0 || size_t(m_iRuta) >= m_Rutas.size())) {
      GLOG("ERR: RutasGrafo: ruta seleccionada %d fuera de 0..%zu\n", m_iRuta, m_Rutas.size());
      return 1;
    }
  }
  return 0;
}

int32_t RutasGrafo::GrabaCargaRutas(bool bGraba, CStreamGrabacarga* pStream) {
  // The size of a route without nodes: 32 + 4 + 1 + 4 + 4 = 45 bytes.
  constexpr size_t TAM_MIN_RUTA = TAM_NOMBRE + 4 + 1 + 4 + 4;
  CCampoGrabacarga c(bGraba, pStream);
  int32_t nRutas = int32_t(m_Rutas.size());
  c.I32(nRutas);
  uint32_t uHay = m_Rutas.empty() ? 0 : 1;
  c.U32(uHay);
  if (!c.Bien()) return 1;
  // The count is checked before the resize, so a damaged number is refused instead of being used
  // as a size. The presence word must agree with it: 3 routes with a word of 0 are rejected.
  if (!c.CuentaCabe(nRutas, TAM_MIN_RUTA) || (nRutas > 0) != (uHay != 0)) {
    GLOG("ERR: RutasGrafo: %d rutas no caben en lo guardado\n", nRutas);
    return 1;
  }
  if (!bGraba) m_Rutas.resize(size_t(nRutas));
  for (TRuta& r : m_Rutas) {
    c.Bytes(r.szNombre, TAM_NOMBRE);
    // Forces an end on the name read, since the messages print it as a C string.
    r.szNombre[TAM_NOMBRE - 1] = '\0';
    c.I32(r.iEscenario), c.Byte(r.bSentidoInicial);
    int32_t nNodos = int32_t(r.nodos.size());
    c.I32(nNodos);
    uint32_t uNodos = r.nodos.empty() ? 0 : 1;
    c.U32(uNodos);
    if (!c.Bien()) return 1;
    // A node takes 8 bytes, four for the edge id and four for T.
    if (!c.CuentaCabe(nNodos, 8) || (nNodos > 0) != (uNodos != 0)) {
      GLOG("ERR: RutasGrafo: %d nodos no caben en lo guardado\n", nNodos);
      return 1;
    }
    if (!bGraba) r.nodos.resize(size_t(nNodos));
    for (TNodoRecorrido& n : r.nodos) c.I32(n.iIdArista), c.F32(n.fT);
    if (!c.Bien()) return 1;
  }
  return 0;
}
