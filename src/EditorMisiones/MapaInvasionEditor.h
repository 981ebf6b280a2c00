/*
 * Splits a graph editor from its window. EdicionInvasion holds the nodes and edges and takes
 * cursor, button and key events; InvasionMapDialog owns one as a member and passes its window's
 * events to it. Carga fills the graph from the document's lists, and GuardaNodos and GuardaAristas
 * build new lists from it. Edges name their ends by node id, while the hovered and current
 * elements are raw pointers into the owning vectors. The node and edge dialogs keep references to
 * one element and to the map dialog, so both must outlive them.
 */
#pragma once
// The invasion map's editor "Mapa de invasión" on "MUNDO" "MAPA_INVASION": its nodes and edges
// (possibly through a door to another scenario) read into a graph, placed, joined, split, dragged
// and deleted in the game view, and written back whole; and the two property dialogs of a node
// and of an edge. The world comes through EntornoRutas, the marks through LienzoRutas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorMisiones/EdicionRutas.h"
#include "EditorMisiones/EditorDlg.h"

class EditorListNode;

struct EditorInvasionNode {
  int32_t iId = 0;
  int32_t iEscenario = -1;
  std::string escCargado;  // ESC as read: written back as it stands when it names no scenario
  TVector3 vPos{0, 0, 0};
  std::string token;
};

// iNodoA and iNodoB are node ids to be looked up with Nodo(), not pointers, so an edge says
// nothing by itself about whether its ends still exist. Both directions start enabled.
struct EditorInvasionEdge {
  int32_t iId = 0, iNodoA = 0, iNodoB = 0;
  std::string token, transfer, alambradaIda, alambradaVuelta;
  bool bIda = true, bVuelta = true;
  std::vector<std::string> tokensEspera;
};

class EdicionInvasion {
 public:
  static constexpr float DIST_NODO = 5, DIST_ARISTA = 5, DIST_PUERTA = 10;
  enum class Accion { ninguna, abreNodo, abreArista };

  // NODOS and ARISTAS of the block (either may be null).
  void Carga(const EditorNode* pNodos, const EditorNode* pAristas, EntornoRutas& e);
  // The caller owns the returned list. Both save methods are const, so writing back leaves the
  // graph and its selection as they were.
  std::unique_ptr<EditorListNode> GuardaNodos(const EntornoRutas& e) const;
  std::unique_ptr<EditorListNode> GuardaAristas() const;

  void OnMouseMove(const CursorRutas& c, const EntornoRutas& e);
  void OnLeftDown(const CursorRutas& c, EntornoRutas& e);
  void OnRightDown(EntornoRutas& e);
  // Ends a drag by clearing the flag alone: the current node stays selected and keeps the position
  // it has by then.
  void OnRightUp() { m_bArrastre = false; }
  void OnKeyDown(int32_t iTecla);
  Accion OnRightDouble(EditorInvasionNode*& pNodo, EditorInvasionEdge*& pArista);
  void Dibuja(const CursorRutas& c, const EntornoRutas& e, LienzoRutas& l) const;

  EditorInvasionNode* Nodo(int32_t iId);
  const EditorInvasionNode* Nodo(int32_t iId) const;
  bool EdgeExists(int32_t a, int32_t b) const;
  void AddEdge(int32_t a, int32_t b);

  std::vector<std::unique_ptr<EditorInvasionNode>>& Nodos() { return m_Nodos; }
  std::vector<std::unique_ptr<EditorInvasionEdge>>& Aristas() { return m_Aristas; }
  EditorInvasionNode* GetActual() const { return m_pActual; }
  EditorInvasionNode* GetNodoHover() const { return m_pNodoHover; }
  EditorInvasionEdge* GetAristaHover() const { return m_pAristaHover; }
  int32_t GetSiguienteNodo() const { return m_iSiguienteNodo; }
  int32_t GetSiguienteArista() const { return m_iSiguienteArista; }

 private:
  void AddNodeAtCursor(const CursorRutas& c);
  EditorInvasionNode* NuevoNodo(int32_t iEscenario, const TVector3& p);

  // Each element has its own allocation, so the raw pointers below and the references held by the
  // property dialogs survive growth of the vectors. Erasing an element does invalidate them, so a
  // deletion must also drop the hover and current pointers that name it.
  std::vector<std::unique_ptr<EditorInvasionNode>> m_Nodos;
  std::vector<std::unique_ptr<EditorInvasionEdge>> m_Aristas;
  int32_t m_iSiguienteNodo = 0, m_iSiguienteArista = 0;
  EditorInvasionNode* m_pNodoHover = nullptr;
  EditorInvasionEdge* m_pAristaHover = nullptr;
  // Held by value, unlike the node and edge hovers: an empty optional, not a null pointer, means
  // that no door is hovered.
  std::optional<PuertaRuta> m_PuertaHover;
  EditorInvasionNode* m_pActual = nullptr;
  bool m_bArrastre = false;
};

class InvasionMapDialog final : public CEditorDlg {
 public:
  InvasionMapDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t, int32_t, intptr_t) override { return 0; }
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override;
  void OnRightUp() override { m_Edicion.OnRightUp(); }
  void OnRightDouble() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override { m_Edicion.OnKeyDown(iTecla); }
  EdicionInvasion& Edicion() { return m_Edicion; }
  void DibujaEn(CEditorDlg& d);

 private:
  EdicionInvasion m_Edicion;
};

class InvasionNodeDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005 };
  InvasionNodeDialog(EditorInvasionNode& n, InvasionMapDialog& padre);
  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;

 private:
  EditorInvasionNode& m_Nodo;
  InvasionMapDialog& m_Padre;
};

class InvasionEdgeDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_TOKEN = 1005, ID_IDA = 1451, ID_VUELTA = 1452, ID_ALAMBRADA_IDA = 1449, ID_ALAMBRADA_VUELTA = 1450,
    ID_ESPERAS = 1453, ID_NUEVA = 1455, ID_ANADE = 1103, ID_QUITA = 1104, ID_OTRA = 1454, ID_TERMINAL = 1456
  };
  static constexpr const char* SIN_ALAMBRADA = "< sin alambrada >";
  InvasionEdgeDialog(EditorInvasionEdge& a, InvasionMapDialog& padre);
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;

 private:
  EditorInvasionEdge& m_Arista;
  InvasionMapDialog& m_Padre;
};

void RegistraPlantillasInvasion();
