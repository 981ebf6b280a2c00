#pragma once
// The graph of curved paths that the rail-graph and spline-path editors draw on a scenario: nodes
// on the map, edges that are planar cubic Hermite curves between two nodes, and at every node a
// pair of control handles that set the end tangents of all the curves meeting there, so that the
// curves pass smoothly through it. The model, its editing operations, its reading from and writing
// to NODOS and ARISTAS, and its picking and drawing in the game view (through EntornoCurvas and a
// canvas, so that the same code runs in the editor and in tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EdicionFachadas.h"

class CSector;
class EditorNode;
class CCurvaHermite;
struct CAristaCurva;

// The game view and the sector map the graph lies on.
class EntornoCurvas : public EntornoFachadas {
 public:
  // The sector under (x, y) of the graph's map (null without map or sector), and the same searched
  // from a sector found at another point.
  virtual const CSector* Sector2D(float x, float y) const = 0;
  virtual const CSector* Sector2DDesde(const TVector2& desde, float x, float y, const CSector* pDesde) const = 0;
  virtual float AlturaSector(const CSector* pSector, float x, float y) const = 0;
};

// A tangent attached to a handle: an edge's R1 leaving its node 0, or its R4 entering its node 1.
struct TTangenteCurva {
  bool bEntrante = false;
  CAristaCurva* pArista = nullptr;
  TVector3& Vector() const;
  float Signo() const { return bEntrante ? -1.0f : 1.0f; }
};

struct CControlCurva {
  TVector3 vPos{0, 0, 0};
  TVector3 vH[2]{{0, 0, 0}, {0, 0, 0}};
  std::vector<TTangenteCurva> tangentes[2];
  float fEscala = 1.0f;
  bool EnUso(int32_t i) const { return !tangentes[i].empty(); }
};

struct CNodoCurva {
  int32_t iId = 0;
  TVector3 vPos{0, 0, 0};
  CControlCurva control;
  CAristaCurva* pActual = nullptr;
  std::vector<CAristaCurva*> aristas;
};

struct CAristaCurva {
  int32_t iId = 0;
  int32_t iIdOrigen = -1, iIdDestino = -1;  // reference-edge ids read from the file
  int32_t iTipo = 1;
  bool bManiobras = false;
  CNodoCurva* pNodo0 = nullptr;
  CNodoCurva* pNodo1 = nullptr;
  TVector3 vR1{0, 0, 0}, vR4{0, 0, 0};
  bool bDobleSentido = true, bInvertida = false, bCiclo = false;
  CAristaCurva* pRefOrigen = nullptr;
  CAristaCurva* pRefDestino = nullptr;
};

class GrafoCurvas {
 public:
  static constexpr float DENSIDAD = 0.3f, DIST_PICK = 10.0f, ESCALA_CONTROL = 3.0f;
  static constexpr uint16_t ROJO = 0xF800, VERDE = 0x07E0, AZUL = 0x001F, AMARILLO = 0xFFE0, BLANCO = 0xFFFF;
  static constexpr int32_t TECLA_SUPR = 46;
  // What a dialog reads or writes of an edge block beyond the model's own keys.
  using LectorArista = std::function<void(CAristaCurva&, const EditorNode&)>;
  // Called on the segment starting at sample n / 2 of each edge, when it is drawn.
  using DibujoMedio = std::function<void(const CAristaCurva&, const TVector3&, const TVector3&)>;

  GrafoCurvas() = default;
  GrafoCurvas(const GrafoCurvas&) = delete;
  GrafoCurvas& operator=(const GrafoCurvas&) = delete;

  // --- Editing ---
  CNodoCurva* CreaNodo(const TVector3& p);
  // a to b, when they differ and no edge joins them either way; the new edge or null.
  CAristaCurva* Une(CNodoCurva* a, CNodoCurva* b);
  // The edge from a to b with default tangents, each end continuing its node's current edge.
  CAristaCurva* HazArista(CNodoCurva* a, CNodoCurva* b);
  // The new node at p between the split edge's two ends.
  CNodoCurva* Divide(CAristaCurva* e, const TVector3& p);
  void BorraArista(CAristaCurva* e);
  void BorraNodo(CNodoCurva* n);
  void MueveNodo(CNodoCurva* n, const TVector3& p);
  // Handle i of the node to p; the other handle goes opposite, keeping its distance. A point on the
  // node itself gives no direction: nothing changes.
  void ArrastraControl(CNodoCurva* n, int32_t i, const TVector3& p);
  void Realinea(CNodoCurva* n, int32_t i) { ArrastraControl(n, i, n->control.vH[i]); }

  // --- The document ---
  // Rebuilds the model from the NODOS and ARISTAS lists (either may be null). An edge naming a node
  // the list does not have is skipped, logged.
  void Carga(const EditorNode* pNodos, const EditorNode* pAristas, const LectorArista& fnExtra = {});
  // The NODOS list: ID and POS (truncated) per node.
  std::unique_ptr<EditorNode> GuardaNodos() const;
  // The ARISTAS list, one block per edge whose keys the writer gives in its order.
  std::unique_ptr<EditorNode> GuardaAristas(const std::function<void(const CAristaCurva&, EditorNode&)>& fnBloque) const;
  // R1, R4, NODO0, NODO1 or ID of the edge into a block (the texts the model writes).
  static void EscribeClave(EditorNode& bloque, const char* szClave, const CAristaCurva& e);

  // --- The game view ---
  void Hover(const CursorFachadas& c, const EntornoCurvas& e);
  // The first edge with a sample projected within the pick distance of the mouse.
  CAristaCurva* AristaBajo(const CursorFachadas& c, const EntornoCurvas& e) const;
  void OnLeftDown(const CursorFachadas& c, const EntornoCurvas& e);
  void OnMouseMove(const CursorFachadas& c, const EntornoCurvas& e);
  void OnLeftUp();
  // The hovered node's current edge advances; false without a hovered node.
  bool OnRightDown();
  void OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoCurvas& e);
  void Dibuja(const EntornoCurvas& e, LienzoFachadas& l, bool bControles, const DibujoMedio& fnMedio = {}) const;

  // The edge's curve at the given sampling density.
  static void Curva(const CAristaCurva& a, float fDensidad, CCurvaHermite& c);

  const std::vector<std::unique_ptr<CNodoCurva>>& Nodos() const { return m_Nodos; }
  const std::vector<std::unique_ptr<CAristaCurva>>& Aristas() const { return m_Aristas; }
  CNodoCurva* Nodo(int32_t iId) const;
  CAristaCurva* Arista(int32_t iId) const;
  int32_t SiguienteNodo() const { return m_iSigNodo; }
  int32_t SiguienteArista() const { return m_iSigArista; }
  CNodoCurva* m_pSeleccionado = nullptr;
  CNodoCurva* m_pNodoHover = nullptr;
  CNodoCurva* m_pControlHover = nullptr;  // the node whose handle is hovered
  int32_t m_iControlHover = -1;           // which of its two
  CAristaCurva* m_pAristaHover = nullptr;
  // Cleared while the graph lies on no scenario: its edges are then picked nowhere.
  bool m_bAristasPickables = true;

 private:
  // Attaches the edge's end at the node by the making rule, continuing the reference edge.
  void EngancharExtremo(CNodoCurva* n, CAristaCurva* e, bool bEntrante, CAristaCurva* pRef);
  static void Engancha(CControlCurva& c, int32_t i, const TTangenteCurva& t);

  std::vector<std::unique_ptr<CNodoCurva>> m_Nodos;
  std::vector<std::unique_ptr<CAristaCurva>> m_Aristas;
  int32_t m_iSigNodo = 1, m_iSigArista = 1;
};
