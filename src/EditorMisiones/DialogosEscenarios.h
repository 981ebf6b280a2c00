#pragma once
// The mission's scenarios: their list ("MUNDO"/"ESCENARIOS"), one scenario's description (type,
// name, files, cameras, water height, base zoom, and the doors to its river lines, currents and
// map contours), and a reference to one sector by name or by a point inside it, the form in which
// the mission logic names sectors.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class CMapaSectores;
class CSector;

class ScenariosDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1188, ID_MAS = 1103, ID_MENOS = 1104, ID_EDITA = 1105 };
  static constexpr const char* SIN_NOMBRE = "<Escenario_Sin_Nombre>";
  ScenariosDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildClosed() override { LoadFromNode(); }

 private:
  void OpenScenario(int32_t iIndice);
  int32_t m_iSeleccion = 0;
};

class ScenarioDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_2D = 1265, ID_3D = 1266, ID_NOMBRE = 1025, ID_SECTORES = 1026, ID_FICHERO = 1027,
                   ID_EXTENSION = 1268, ID_CAMARAS = 1028, ID_INCLINACION = 1031, ID_RIOS = 1527,
                   ID_CORRIENTES = 1528, ID_CONTORNOS = 1529, ID_ZABSOLUTA = 1267, ID_ZBARRA = 1532,
                   ID_ZRELATIVA = 1269, ID_ZSOBRESECTOR = 1533, ID_ZOOM = 1559 };
  ScenarioDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;

 private:
  void SetType(bool b2D);
  void SetWaterMode(bool bAbsoluta);
  // The running world's sector map of the scenario named in the name control; null when none.
  CMapaSectores* NamedMap();
  void OpenChild(const char* szClave, bool bLista, const char* szPlantilla);
  void OpenCurrents();
};

class SectorDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_POR_POSICION = 1163, ID_POSICION = 1006, ID_PICK = 1016, ID_POR_NOMBRE = 1025,
                   ID_NOMBRE = 1030, ID_ESCENARIO = 1063 };
  SectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  void EnableMode();
  // The referenced sector in the running world; null when it cannot be found.
  CSector* FindSector();
};

// The identifier by which the rule lists show a sector: its index in its scenario's map; -1 when
// the map does not hold it.
int32_t SectorIdentifier(const CMapaSectores* pMapa, const CSector* pSector);

void RegistraPlantillasEscenarios();
