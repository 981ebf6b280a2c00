#pragma once
// The explosion detectors ("MUNDO"/"DETECTORES_EXPlOSION") and the hittable walls
// ("MUNDO"/"PAREDES_GOLPEABLES"): their list dialogs and the dialog of one entry, each placed by
// clicks in the game view. The detector's shrapnel kinds go into its ACCION block and its map
// destructions beside it, where the game's detector reads them.
#include <cstdint>
#include <string>

#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/ListaSeccion.h"

class ExplosionDetectorDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_ESC = 1063, ID_POS = 1006, ID_INTENSIDAD = 1394, ID_METRALLAS = 1395,
                   ID_MAS_METRALLA = 1396, ID_METRALLA = 1398, ID_MENOS_METRALLA = 1397, ID_DESTRUCCIONES = 1403,
                   ID_MAS_DESTRUCCION = 1404, ID_DESTRUCCION = 1405, ID_MENOS_DESTRUCCION = 1406, ID_RADIO = 1030,
                   ID_ALTURA = 1031 };
  static constexpr uint16_t VERDE = 0x07E0;

  ExplosionDetectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  // The map destructions of the detector's scenario's background into their combo.
  void FillDestructions();
  std::string State();
  std::string m_sCargado;
};

class HittableWallDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NOMBRE = 1025, ID_ESCENARIO = 1007, ID_BASE_IZ = 1026, ID_PICK_IZ = 1417, ID_BASE_DER = 1027,
                   ID_PICK_DER = 1418, ID_ALTURA = 1031 };
  static constexpr int32_t kAlturaMaxima = 250;

  HittableWallDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  bool Validate() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  // The base control game-view clicks write into (0: none yet).
  int32_t GetTarget() const { return m_iDestino; }
  // The outline's colour: red when the left base point shows right of the right one.
  uint16_t OutlineColour();

 private:
  std::string State();
  int32_t m_iDestino = 0;
  std::string m_sCargado;
};

extern const SectionListDialog::TTipo kListaDetectores;
extern const SectionListDialog::TTipo kListaParedes;

void RegistraPlantillasDetectoresParedes();
