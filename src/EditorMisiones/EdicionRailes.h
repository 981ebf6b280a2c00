#pragma once
// The rail editors' work on their models, apart from their dialogs: a scenario's rail graph (a
// curve graph whose edges are one-way, inverted, manoeuvre edges and continue reference edges)
// read from and written to its RAILES_NUEVOS block, and what the game view's events and drawing
// do to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EditorMisiones/GrafoCurvas.h"

class CCurvaHermite;
class EditorNode;

class GrafoRailes {
 public:
  static constexpr int32_t TECLA_MAS = 187;
  static constexpr const char* TEXTO_MANIOBRAS = "Aristas para maniobrar: seleccionar una y pulsar CTRL + '*'";

  // The model from the block's NODOS and ARISTAS with the rail keys of every edge.
  void Carga(const EditorNode& bloque);
  // The fresh NODOS and ARISTAS lists, each edge's keys in the order the file keeps them.
  std::unique_ptr<EditorNode> GuardaNodos() const { return m_Grafo.GuardaNodos(); }
  std::unique_ptr<EditorNode> GuardaAristas() const;
  // two-way -> one-way -> one-way inverted -> two-way.
  static void AvanzaSentido(CAristaCurva& e);

  // A right press: on a hovered node the graph's own; elsewhere, without CTRL, the direction of the
  // edge under the mouse advances.
  void OnRightDown(const CursorFachadas& c, const EntornoCurvas& e);
  // CTRL + "+" toggles the manoeuvre flag of the edge under the mouse; DEL deletes.
  void OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e);
  // The help text, the edges with their arrows and manoeuvre labels, the nodes, the handles while
  // shown and the node ids while asked.
  void Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bControles, bool bIds) const;

  GrafoCurvas& Grafo() { return m_Grafo; }
  const GrafoCurvas& Grafo() const { return m_Grafo; }

 private:
  GrafoCurvas m_Grafo;
};

// The green arrow of a direction: tip 10 pixels along a→b from a, corners 5 pixels either side.
void DibujaFlechaVisor(LienzoFachadas& l, const TPunto2F& a, const TPunto2F& b, uint16_t uColor);

// The edges of a scenario's rail graph as the route editor keeps them, and the route's search.
struct TAristaRuta3 {
  int32_t iId = 0;
  bool bNodos = false;  // both end nodes exist
  int32_t iNodo0 = 0, iNodo1 = 0;
  TVector3 vNodo0{0, 0, 0}, vNodo1{0, 0, 0};
  TVector2 vR1{0, 0}, vR4{0, 0};
  bool bEnRuta = false;
  int32_t iUsos = 0;
};

class EntornoRuta : public EntornoCurvas {
 public:
  // Whether the running mission's route graph of the route's scenario joins edge A at tA, left in
  // the direction given (true: towards its node 1), to edge B at tB; the edges passed on the way,
  // from A's to B's, into the list. False (the list empty) when no way is found, or when the graph
  // or one of the edges is missing.
  virtual bool BuscaCamino(int32_t iAristaA, float tA, bool bSentido, const TVector3& pA, int32_t iAristaB, float tB,
                           const TVector3& pB, std::vector<int32_t>& aristas) const = 0;
};

struct CNodoRecorrido {
  const TAristaRuta3* pArista = nullptr;
  TVector3 vPos{0, 0, 0};
  float fT = 0;
  float fAngulo = 0;
  int32_t iEspera = 0;
};

class RutaRailes {
 public:
  static constexpr float DENSIDAD = 0.2f, DIST_PICK = 10.0f, PASO_T = 0.01f;
  static constexpr const char* TEXTO_INVALIDO = "El path actual no es valido";

  // The copy of the scenario's rail graph (null: no graph, nothing to lay the route on).
  void CargaGrafo(const EditorNode* pGrafo);
  // The path nodes of NODOS_RECORRIDO (null: none). A node on an edge the graph copy lacks is
  // skipped, logged.
  void CargaRecorrido(const EditorNode* pLista, const EntornoCurvas& e);
  std::unique_ptr<EditorNode> GuardaRecorrido() const;
  void Valida(bool bSentido, const EntornoRuta& e);

  void OnLeftDown(const CursorFachadas& c, const EntornoRuta& e, bool bSentido);
  void OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e);
  void OnKeyDown(int32_t iTecla, const EntornoRuta& e, bool bSentido);
  // bAviso: the invalid route's text is in its visible half of the blink.
  void Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bSentido, bool bAviso) const;

  // The first edge with a sample projected within the pick distance of the mouse.
  const TAristaRuta3* AristaBajo(const CursorFachadas& c, const EntornoCurvas& e) const;
  static void Curva(const TAristaRuta3& a, CCurvaHermite& c);

  const std::vector<TAristaRuta3>& Aristas() const { return m_Aristas; }
  const std::vector<std::unique_ptr<CNodoRecorrido>>& Recorrido() const { return m_Recorrido; }
  bool EsInvalida() const { return m_bInvalida; }
  CNodoRecorrido* m_pHover = nullptr;
  CNodoRecorrido* m_pMarca1 = nullptr;
  CNodoRecorrido* m_pMarca2 = nullptr;

 private:
  const TAristaRuta3* Arista(int32_t iId) const;
  TVector3 Punto(const TAristaRuta3& a, float t, const EntornoCurvas& e) const;
  // The colour of segment i of an edge of n samples.
  uint16_t Color(const TAristaRuta3& a, uint32_t i, uint32_t n, bool bSentido) const;
  // The travel direction on the last path node's edge (true: towards its node 1).
  bool SentidoFinal(bool bSentido) const;

  std::vector<TAristaRuta3> m_Aristas;
  std::vector<TVector3> m_NodosGrafo;
  std::vector<std::unique_ptr<CNodoRecorrido>> m_Recorrido;
  std::vector<int32_t> m_Camino;  // the path found for the last pair
  bool m_bInvalida = false;
};

// A spline path: a curve graph on the scenario of its first click, always drawn with its handles,
// and only while the game view shows that scenario.
class CaminoSpline {
 public:
  // The model from the value's ESCENARIO, NODOS and ARISTAS; an empty ESCENARIO loads nothing, an
  // unknown one loads the graph on no scenario.
  void Carga(const EditorNode& valor, const std::function<int32_t(const char*)>& fnIndice);
  // ID, R1, R4, NODO0 and NODO1 of each edge.
  std::unique_ptr<EditorNode> GuardaAristas() const;

  void OnLeftDown(const CursorFachadas& c, const EntornoCurvas& e);
  void OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e);
  void OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e);
  void Dibuja(const EntornoCurvas& e, LienzoFachadas& l, int32_t iEscenarioVista) const;

  GrafoCurvas& Grafo() { return m_Grafo; }
  int32_t Escenario() const { return m_iEscenario; }
  void SetEscenario(int32_t i);

 private:
  GrafoCurvas m_Grafo;
  int32_t m_iEscenario = -1;
};
