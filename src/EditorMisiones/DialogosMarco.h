#pragma once
// A door or window frame "Marco de una puerta o ventana" (its two base points and top height, in
// the scenario EXTERIOR), a pass-through transfer's door graphics "Propiedades de transfer tipo
// \"Pasar\"" with their preview models, and a route's door-transfer waypoint "Propiedades del
// transfer".
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class CModelo3DMundo;
class RouteEditorDialog;
struct EditorWaypoint;

class FrameDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_P1 = 1282, ID_P2 = 1283, ID_PICK1 = 1284, ID_PICK2 = 1285, ID_BASE = 1302, ID_TOP = 1303,
    ID_MAS = 1305, ID_MENOS = 1306, ID_BLOQUEO = 1307, ID_RECALCULA = 1505
  };
  static constexpr const char* ESCENARIO = "EXTERIOR";
  FrameDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void OnLeftDown() override;
  // The points into their controls, once they are set.
  void WritePoints();

  const TVector3& P1() const { return m_vP1; }
  const TVector3& P2() const { return m_vP2; }
  bool PuntosPuestos() const { return m_bPuestos; }
  int32_t BaseInicial() const { return m_iBaseInicial; }

 private:
  // The horizontal unit normal of P1→P2; false (and the message) when the points coincide.
  bool Normal(TVector2& n);
  void RangoBase(float fDesde, float fHasta, float fPos);

  TVector3 m_vP1{0, 0, 0}, m_vP2{0, 0, 0};
  bool m_bPuestos = false;
  int32_t m_iBaseInicial = 0;
};

class PassThroughDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_ABI = 1300, ID_ABI_DOBLE = 1302, ID_POS = 1034, ID_POS_DOBLE = 1035, ID_PICK = 1060, ID_PICK_DOBLE = 1061,
    ID_DOBLE = 1299, ID_ALTO = 1032, ID_ANCHO = 1031, ID_GROSOR = 1033, ID_INTERIOR = 1303, ID_MARCO = 1301
  };
  PassThroughDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  ~PassThroughDialog() override;

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void OnLeftDown() override;
  void OnWorldGoing() override;

  CModelo3DMundo& Modelo(int32_t i) { return *m_pModelos[i]; }
  bool Cargado() const { return m_bCargado; }
  // The leaf's model from its combo's file at its position control, with the size polygon.
  void CargaHoja(int32_t iHoja);
  void AplicaPoligono();

 private:
  std::unique_ptr<CModelo3DMundo> m_pModelos[2];
  bool m_bCargado = false;
};

class DoorTransferDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TRANSFER = 1079, ID_ESCENARIO = 1007, ID_VUELTA = 1030, ID_ELIGE = 1180, ID_DESTINO = 1031 };
  DoorTransferDialog(EditorWaypoint& w, RouteEditorDialog* pPadre);
  ~DoorTransferDialog() override;

  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;

 private:
  EditorWaypoint& m_Escala;
  RouteEditorDialog* m_pPadre;
};

void RegistraPlantillasMarco();
