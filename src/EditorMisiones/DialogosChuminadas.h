#pragma once
// One decorative animated prop: a 3D animation ("ANIM_SIMPLE", an ".ABI" file) or a 2D sprite
// animation ("ANIM_2D", an ".AN2" file) at a point of a scenario, with a live preview in the game
// view that follows the controls. The preview is the dialog's own: it is never stored.
#include <cstdint>
#include <memory>

#include "EditorMisiones/EditorDlg.h"

class Animador2d;
class CModelo3DMundo;

class AnimatedPropDialog : public CEditorDlg {
 public:
  enum : int32_t { ID_POSICION = 1006, ID_ESCENARIO = 1063, ID_FICHERO = 1273, ID_SECUENCIA = 1274, ID_ANGULO = 1425,
                   ID_RADIO = 1030, ID_ALTURA = 1031, ID_FRAME = 1032, ID_SOMBRA = 1531 };
  AnimatedPropDialog(const char* szPlantilla, bool b3D, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  ~AnimatedPropDialog() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  // The preview goes with the dialog's window, or with the world whose scene shows it.
  void OnClose() override;
  void OnWorldGoing() override { ReleasePreview(); }

  bool PreviewLoaded() const;
  // The frame count of the preview's sequence; 0 without a preview.
  int32_t PreviewFrames() const;

  // A random start frame: the next value of the preview's own generator, seeded from the clock's
  // milliseconds, modulo n (0 for n 0): a frame of the sequence. Never the world's generator.
  static int32_t RandomStartFrame(uint32_t uMilisegundos, int32_t n);

 protected:
  // Builds the preview from the controls; with bAleatorio it starts at a random frame.
  void BuildPreview(bool bAleatorio);
  void FillSequences();

 private:
  void ShowFrame(int32_t iFrame);
  void ReleasePreview();
  const char* FileKey() const { return m_b3D ? "ABI" : "AN2"; }
  bool m_b3D;
  std::unique_ptr<CModelo3DMundo> m_pModelo;
  std::unique_ptr<Animador2d> m_pAnimador;
  bool m_bCargado = false;
};

class AnimSimplePropDialog final : public AnimatedPropDialog {
 public:
  AnimSimplePropDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
};

class Anim2DPropDialog final : public AnimatedPropDialog {
 public:
  Anim2DPropDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
};

void RegistraPlantillasChuminadas();
