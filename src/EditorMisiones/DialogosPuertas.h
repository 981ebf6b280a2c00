#pragma once
// The door and window dialogs: macro instances of PUERTA_FUERA ("IDD_CPUERTAEXTERIOR"),
// PUERTA_DENTRO and PUERTA_ENTRE_INTERIORES ("IDD_CPUERTAINTERIOR"), PUERTA_SECTOR
// ("IDD_PUERTASECTOR") and VENTANA_DENTRO ("IDD_VENTANAINTERIOR"), edited through a macro handle:
// parameter names are read without regard to case and written as these dialogs spell them. Each
// previews its door or window in the game view.
#include <cstdint>
#include <string>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class DoorDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_TOKEN = 1005, ID_POS = 1510, ID_ESC = 1511, ID_PICK_POS = 1018, ID_ANGULO = 1310, ID_DOBLE = 1503,
    ID_GRAFICO = 1316, ID_PICK_GRAFICO = 1019, ID_GRAFICO_DOBLE = 1317, ID_PICK_DOBLE = 1020, ID_USA_ABI = 1488,
    ID_ABI = 1512, ID_USA_ABI_DOBLE = 1489, ID_ABI_DOBLE = 1274, ID_ANCHO = 1031, ID_ALTO = 1032, ID_GROSOR = 1033,
    ID_DESPLAZA = 1034, ID_DEST = 1513, ID_ESC_DEST = 1514, ID_PICK_DEST = 1017, ID_ANG_DEST = 1315, ID_TIPO = 1276,
    ID_MODO = 1275, ID_CON_ANIM_ENTRAR = 1528, ID_ANIM_ENTRAR = 1277, ID_CON_ANIM_DESPUES = 1530,
    ID_ANIM_DESPUES = 1278, ID_CON_CAMARA = 1344, ID_CAMARA = 1345, ID_SOPLETE = 1506, ID_LLAVE = 1507,
    ID_FORZABLE = 1508, ID_AGACHADO = 1509, ID_CANIJOS = 1487, ID_MIRAR = 1516, ID_BUSCADOR = 1490,
    ID_CANDADO = 1491, ID_ALARMA = 1493, ID_ANIMAR = 1492, ID_CHARCO = 1561, ID_PICK_CHARCO = 1021,
    ID_RADIO_CHARCO = 1318, ID_CAMBIO_MAPA = 1519,
    // The exterior door's puddle centre and frame button; the interior door's puddle centre.
    ID_CENTRO_EXTERIOR = 1319, ID_MARCO = 1515, ID_CENTRO_INTERIOR = 1515,
  };
  DoorDialog(bool bExterior, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  // Keeps the best camera angle equal to the game view's rotation while its box is ticked; the
  // DEL key is not forwarded.
  void Run() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  // The shift bar released: both leaves move across the door and the bar returns to 0. CTRL+E is
  // not handled here.
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

  int32_t PuddleCentre() const { return m_bExterior ? ID_CENTRO_EXTERIOR : ID_CENTRO_INTERIOR; }
  // The map destructions of the scenario's 3D background into the map-change list (kept as it was
  // when the scenario has none).
  void FillMapChanges(const char* szEscenario);

 private:
  void DrawLeaf(const TVector3& p, float fAngulo, bool bSegunda);
  int32_t m_iObjetivo = 0;
  int32_t m_iEscObjetivo = 0;
  bool m_bExterior;
  TVector3 m_vDesplazada[2]{};
};

class SectorDoorDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_TOKEN = 1005, ID_POS = 1006, ID_ESC = 1063, ID_PICK_POS = 1018, ID_ANGULO = 1310, ID_ABI = 1273,
                   ID_P0 = 1007, ID_PICK_P0 = 1020, ID_P1 = 1008, ID_PICK_P1 = 1284, ID_ALTO = 1031, ID_GROSOR = 1501,
                   ID_ABIERTA = 1502, ID_DOBLE = 1503, ID_OCLUSOR = 1504, ID_BLOQUEADA = 1505, ID_FORZABLE = 1508 };
  static constexpr uint16_t VERDE = 0x07E0;
  SectorDoorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;

 private:
  int32_t m_iObjetivo = 0;
};

class WindowDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_TOKEN = 1005, ID_POS = 1311, ID_ESC = 1330, ID_PICK_POS = 1018, ID_ANGULO = 1310, ID_ANCHURA = 1337,
    ID_ALTURA = 1339, ID_BASE = 1338, ID_DESPLAZA = 1340, ID_MAS = 1341, ID_MENOS = 1342, ID_MARCO = 1316,
    ID_DEST = 1313, ID_ESC_DEST = 1314, ID_PICK_DEST = 1017, ID_Z_DEST = 1333, ID_CALCULA_DEST = 1329,
    ID_ANG_DEST = 1315, ID_CON_MEJOR = 1344, ID_MEJOR = 1345, ID_RECALCULA = 1335, ID_DUMMY = 1322,
    ID_PICK_DUMMY = 1323, ID_CALCULA_DUMMY = 1328, ID_MIRA = 1485, ID_PASA = 1486, ID_ESCALA = 1557,
    ID_SIN_DUMMY = 1488, ID_COLARSE = 1492, ID_SALTA = 1491, ID_CANIJOS = 1487, ID_ETQ_SALTO = 1325,
    ID_SALTO = 1312, ID_PICK_SALTO = 1317, ID_CALCULA_SALTO = 1327, ID_CALLE = 1408, ID_ETQ_CALLE = 1326,
    ID_DEST_SALTO = 1318, ID_PICK_DEST_SALTO = 1319, ID_CALCULA_CALLE = 1324, ID_CANALON = 1409,
    ID_ETQ_CANALON = 1331, ID_POS_CANALON = 1320, ID_PICK_CANALON = 1321, ID_Z_CANALON = 1332, ID_ETQ_CABLE_C = 1343,
    ID_CABLE_CANALON = 1411, ID_CABLE = 1410, ID_ETQ_CABLE = 1351, ID_COMBO_CABLE = 1071, ID_CLONAR = 1405,
    ID_MIRAR_CLON = 1349, ID_COLARSE_CLON = 1350, ID_CON_MEJOR_CLON = 1347, ID_MEJOR_CLON = 1348,
    ID_RECALCULA_CLON = 1336, ID_ETIQUETAS = 1346,
  };
  static constexpr uint16_t VERDE = 0x07E0;
  WindowDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  bool OnOK() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnClosing() override;

  bool IsComplete();
  void EnableJumpGroup(bool bActiva);
  // The height slider a "Z" box opened (null when none is open).
  CEditorDlg* GetZSlider() const { return m_pSlider; }

 private:
  struct TMarco {
    bool bHay = false;
    TVector3 p1{0, 0, 0}, p2{0, 0, 0};
    float fAltura = 0;
  };
  TMarco ReadFrame();
  void StartPick(int32_t iBoton, int32_t iPos, int32_t iEsc);
  void FloorLine(const TVector3& p, const char* szEscenario);
  void Label(const TVector3& p, const char* szTexto);
  void OpenZSlider(int32_t iBoton, int32_t iPos, int32_t iEsc);
  void CloseZSlider();
  int32_t m_iBotonActivo = 0, m_iObjetivo = 0, m_iEscObjetivo = 0;
  // The open height slider, its "Z" box and the position control whose z it edits.
  CEditorDlg* m_pSlider = nullptr;
  int32_t m_iBotonZ = 0, m_iPosZ = 0;
};

CEditorDlg* CreaDialogoPuerta(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillasPuertas();
