#pragma once
// The ladder's dialog ("IDD_CESCALA"): the parameters of a ComporEscala behaviour. The high and
// low points are picked in the game view on the two sectors the ladder joins; the ladder stands
// where the line between them crosses the side the two sectors share, and is drawn there. Each end
// may lead elsewhere (a destination, its scenario and facing, and a puddle zone of its own). A
// developer diagnostic follows the mouse: where the unit COMANDO could stand there and where it
// would leave the water.
#include <cstdint>
#include <string>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class CSector;
class CLadoSector;

class LadderDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_ACTIVADA = 1055, ID_ALTO = 1030, ID_PICK_ALTO = 1059, ID_BAJO = 1031, ID_PICK_BAJO = 1060,
    ID_CON_SUBIDA = 1422, ID_ZONA_SUBIDA = 1445, ID_POS_SUBIDA = 1424, ID_ESC_SUBIDA = 1425, ID_PICK_SUBIDA = 1430,
    ID_ANG_SUBIDA = 1426, ID_CON_BAJADA = 1423, ID_ZONA_BAJADA = 1446, ID_POS_BAJADA = 1427, ID_ESC_BAJADA = 1428,
    ID_PICK_BAJADA = 1431, ID_ANG_BAJADA = 1429,
  };
  static constexpr uint16_t VERDE = 0x07E0, AZUL = 0x001F;

  LadderDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void Run() override {}
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnChildClosed() override;
  void OnLeftDown() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  // Where the segment a-b crosses the side (in x and y); false when it does not.
  static bool CrossesSide(const TVector3& a, const TVector3& b, const CLadoSector& lado, TVector3* pCruce);
  // The side of the low point's sector that leads to the high point's sector, when the high
  // point's sector also has a side back; null otherwise.
  static const CLadoSector* SharedSide(const CSector* pAlto, const CSector* pBajo);

  // The diagnostic of the last mouse move.
  bool HasValidPosition() const { return m_bValida; }
  bool HasWaterExit() const { return m_bAgua; }

 private:
  // One connection: its check box, controls, block key and angle key.
  struct TConexion {
    int32_t iCheck, iZona, iPos, iEsc, iPick, iAngulo;
    const char* szClave;
    const char* szClaveAngulo;
  };
  static const TConexion kSubida, kBajada;
  void LoadConnection(const TConexion& c);
  void SaveConnection(const TConexion& c);
  void EnableConnection(const TConexion& c, bool bActiva);
  void OpenZone(const TConexion& c);
  // Ticking one pick box unticks the other three.
  void PickBox(int32_t iId);
  void GoToLowPoint();

  std::string m_EscAlto, m_EscBajo, m_EscEscala;
  bool m_bValida = false;
  TVector3 m_vValida{0, 0, 0};
  bool m_bAgua = false;
  int32_t m_nSalidas = 0;
  TVector3 m_avSalida[2]{};
  uint32_t m_auAngulo[2]{};
  int32_t m_iNadar = -2;  // the NADAR sequence, looked up once
};

CEditorDlg* CreaDialogoEscala(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraPlantillaEscala();
