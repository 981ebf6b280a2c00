#pragma once
// Three lists of the world: the decorative props ("CHUMINADAS"), the street lamps ("FAROLAS")
// with one lamp's dialog, which draws the lamp's light cone over the game view, and the shadow
// colour ("SOMBRAS").
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class PropsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TIPOS = 1356, ID_MAS = 1103, ID_LISTA = 1357, ID_MENOS = 1104, ID_EDITA = 1105 };
  PropsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;

 private:
  void EditEntry(int32_t iIndice);
};

class LampsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1246, ID_MAS = 1103, ID_MENOS = 1104, ID_EDITA = 1105 };
  static constexpr const char* SIN_NOMBRE = "<Farola_Sin_Nombre>";
  LampsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildOK() override { LoadFromNode(); }

 private:
  void OpenLamp(int32_t iIndice);
  // Takes the game view to the lamp's world position, when it has one.
  void ShowLamp(int32_t iIndice);
};

class LampDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_POSICION = 1006, ID_ESCENARIO = 1007, ID_PICK = 1016, ID_RADIO = 1030,
                   ID_ALTURA = 1031, ID_ABI = 1251, ID_INICIO = 1560, ID_ABERTURA = 1561 };
  LampDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  // The light, flat at the lamp's height: the start of the arc, the lamp, the end, and one point
  // a degree back to the start.
  void BuildCone();
  const std::vector<TVector3>& Cone() const { return m_Cono; }

 private:
  std::vector<TVector3> m_Cono;
};

// The cone's points for a lamp at p, its arc starting at iInicio degrees and iAbertura wide.
std::vector<TVector3> LampCone(const TVector3& p, int32_t iInicio, int32_t iAbertura);

class ShadowsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_R = 1333, ID_G = 1334, ID_B = 1335 };
  ShadowsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
};

void RegistraPlantillasFarolas();
