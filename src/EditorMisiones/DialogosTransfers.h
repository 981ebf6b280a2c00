#pragma once
// The transfers' links: brother transfers ("MUNDO"/"TRANSFERS_HERMANOS", pairs of a door or window
// transfer and its counterpart, chosen by a click on the counterpart in the game view) and the
// automatic transfers ("MUNDO"/"AUTOTRANSFERS": an origin sector whose entry sends a unit to a
// destination point facing an angle), made, edited and deleted in the game view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"

class CSector;

class BrotherTransfersDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_DESHACER = 1218, ID_IZQUIERDA = 1219, ID_DERECHA = 1132 };
  static constexpr int32_t kTipoVentana = 1, kTipoPuerta = 2;

  BrotherTransfersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  // Makes the token the brother of the selected row (the game view's click on a transfer).
  void ChooseBrother(const char* szToken);

 private:
  void AddRow(const char* szIzquierda, const char* szDerecha);
  void RemoveRow(int32_t iFila);
  void SelectRow(int32_t iFila);
  std::string m_sCargado;
};

class AutoTransfersDialog final : public CEditorDlg {
 public:
  static constexpr int32_t kParpadeo = 20, kMitadParpadeo = 10;
  static constexpr uint16_t ROJO_OSCURO = 0x8000, AZUL = 0x001F;

  struct TTransferAutomatico {
    TVector3 vOrigen{0, 0, 0};
    int32_t iEscOrigen = -1;
    TVector3 vDestino{0, 0, 0};
    int32_t iEscDestino = -1;
    int32_t iAngulo = 0;
    bool bEditado = false;
    CSector* pOrigen = nullptr;
    CSector* pDestino = nullptr;
    // An origin without a sector map in the running world: the block as it was read, written back
    // as it is, never validated.
    std::shared_ptr<const EditorNode> pSinMapa;
  };

  AutoTransfersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  bool Validate() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnChildOK() override {}
  void OnRightDown() override;
  void OnLeftDouble() override;
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  const std::vector<TTransferAutomatico>& Transfers() const { return m_Transfers; }
  int32_t EditedTransfer() const { return m_iEditado; }
  // The facing, in whole degrees (-180 to 180), from one point toward another in x and y.
  static int32_t AngleTowards(const TVector3& desde, const TVector3& hacia);

 private:
  int32_t TransferAtOrigin(const CSector* pSector) const;
  void ShowOrigin(const TTransferAutomatico& t);
  std::vector<TTransferAutomatico> m_Transfers;
  int32_t m_iEditado = -1;
  bool m_bCambiado = false;
  static inline int32_t s_iParpadeo = 0;
};

void RegistraPlantillasTransfers();
