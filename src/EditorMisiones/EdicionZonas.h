#pragma once
// The zone editors' point records apart from their dialogs: a selection zone drawn as one polygon
// per camera view in the camera's picture coordinates, and a collision volume's polygon kept in
// world points while it is edited and stored in the frame of its element.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EdicionFachadas.h"

class EditorNode;

class PoligonosVista {
 public:
  static constexpr int32_t VISTAS = 5;
  static constexpr float DIST_PICK = 10.0f;
  static constexpr uint32_t MODO_MEZCLA = 3;
  // A picture point in the viewer's pixels.
  using AVisor = std::function<TPunto2F(const TPunto2F&)>;

  // POLIGONOS' blocks into the views' lists; a VISTA outside 0 to 4 is skipped, logged.
  void Carga(const EditorNode& bloque);
  // A block per view of three or more points, in view order.
  std::unique_ptr<EditorNode> GuardaPoligonos() const;

  void OnMouseMove(const CursorFachadas& c, int32_t iVista, const AVisor& aVisor);
  void OnLeftDown(const CursorFachadas& c, int32_t iVista);
  void OnRightDown() { m_bRelleno = !m_bRelleno; }
  void OnKeyDown(int32_t iTecla, int32_t iVista);
  void Dibuja(LienzoFachadas& l, int32_t iVista, const AVisor& aVisor) const;

  std::vector<TPunto2F>& Vista(int32_t i) { return m_Vistas[i]; }
  int32_t Elegido() const { return m_iElegido; }
  int32_t Insercion() const { return m_iInsercion; }
  bool Relleno() const { return m_bRelleno; }

 private:
  static bool Valida(int32_t i) { return i >= 0 && i < VISTAS; }
  std::vector<TPunto2F> m_Vistas[VISTAS];
  int32_t m_iElegido = -1, m_iInsercion = -1;
  bool m_bRelleno = false;
};

// A polygon of world points around an element of reference position P turned by an angle.
class PoligonoColision {
 public:
  static constexpr float DIST_PICK = 10.0f;
  void SetMarco(const TVector3& p, float fGrados);
  // VERTICES' offsets in the element's frame into world points at the element's height.
  void Carga(const EditorNode* pVertices);
  // The offsets of the points, turned back into the element's frame, printed "%f".
  std::unique_ptr<EditorNode> GuardaVertices() const;

  void OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e);
  void OnLeftDown(const CursorFachadas& c, const EntornoFachadas& e);
  void OnKeyDown(int32_t iTecla);
  void Dibuja(LienzoFachadas& l, float fAltura) const;

  std::vector<TVector3>& Puntos() { return m_Puntos; }
  int32_t Elegido() const { return m_iElegido; }

 private:
  std::vector<TVector3> m_Puntos;
  int32_t m_iElegido = -1;
  TVector3 m_vP{0, 0, 0};
  float m_fCos = 1, m_fSin = 0;
};
