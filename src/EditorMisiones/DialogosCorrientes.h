#pragma once
// "Corrientes de ríos y mares" over a scenario's CORRIENTES block, and the point current of one
// sector zone, which it opens on its own record.
#include <cstdint>

#include "EditorMisiones/EdicionCorrientes.h"
#include "EditorMisiones/EditorDlg.h"

class CurrentsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_ZONAS = 1534, ID_TIPO = 1535, ID_EDITA = 1538 };
  CurrentsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);

  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnMouseMove() override;
  void OnWheel(int32_t iMuescas) override { m_Edicion.OnWheel(iMuescas); }
  void OnKeyDown(int32_t iTecla) override { m_Edicion.OnKeyDown(iTecla); }
  // The zone list from the scenario's sector map, and the type of its first zone.
  void SetEscenario(int32_t iEscenario);

  EdicionCorrientes& Edicion() { return m_Edicion; }

 private:
  std::string ZonaElegida();
  void MuestraTipo();

  EdicionCorrientes m_Edicion;
};

class ZonePointCurrentDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_VELOCIDAD = 1031, ID_PUNTO = 1536 };
  ZonePointCurrentDialog(ZonaCorriente& zona, CurrentsDialog& padre);

  void LoadFromNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  bool Validate() override;
  bool OnCancel() override;
  int32_t DrawOverlay() override { return m_Padre.DrawOverlay(); }
  void OnLeftDown() override;

 private:
  ZonaCorriente& m_Zona;
  CurrentsDialog& m_Padre;
  TVector3 m_vPuntoInicial;
  float m_fVelInicial;
};

// The scenario dialog's "?" of the currents: CORRIENTES of the scenario block (made empty when it
// is missing) in its editor, over the parent.
CurrentsDialog* AbreCorrientes(CEditorDlg* pPadre, EditorDocument& documento, EditorNode& escenario, int32_t iEscenario);

void RegistraPlantillasCorrientes();
