#pragma once
// GECursorRaton: the program's own mouse cursor. Each frame it is drawn into the back buffer last;
// between frames a mouse move patches the primary surface directly (the pixels under the old
// cursor restored, those under the new one saved) so that the cursor follows the mouse even
// when frames are slow.
#include <cstdint>

#include "EngineGrafico/Rect.h"
#include "EngineGrafico/Superficie.h"

class GEDisplay;
class GEGrafico;

class GECursorRaton {
 public:
  static constexpr uint32_t FLAG_INICIALIZADO = 0x1;
  static constexpr uint32_t FLAG_VISIBLE = 0x2;
  static constexpr uint32_t FLAG_FONDO = 0x100;  // the saved surface holds the pixels under the cursor
  static constexpr int32_t POSICION_FUERA = 1000000;

  // Releases a previous state; no graphic, far away, invisible. 0.
  int Init(GEDisplay* pDisplay);
  int Libera();
  bool EsVisible() const;
  // The application manager's cursor switch.
  void SetVisible(bool bVisible);
  // Stores a new position and graphic and, when anything changed, moves the cursor on the primary.
  void SetPosicion(int32_t x, int32_t y, const GEGrafico* pGrafico);
  // The saved pixels no longer match the screen (mode or window change): the next draw saves anew
  // instead of restoring them.
  void OlvidaFondo() { m_uFlags &= ~FLAG_FONDO; }
  // Draws the cursor into the back buffer (the last thing of a frame's drawing).
  void DibujaEnBackBuffer();
  // Draws it again on the primary, unchanged.
  void RepintaPrimaria();

  uint32_t GetFlags() const { return m_uFlags; }
  const TRect& GetRectGuardado() const { return m_RectGuardado; }

 private:
  void Actualiza(GESuperficieDD& destino, const TRect& rectDestino, bool bPrimaria);
  void DibujoSimple(GESuperficieDD& destino, const TRect& rectDestino, bool bPrimaria, const TRect& nuevo);
  void MovimientoSolapado(GESuperficieDD& destino, const TRect& rectDestino, const TRect& nuevo);
  bool PreparaFondo(int32_t ancho, int32_t alto);
  bool HayModo() const;
  TRect RectObjetivo() const;

  uint32_t m_uFlags = 0;
  GEDisplay* m_pDisplay = nullptr;         // not owned
  const GEGrafico* m_pGrafico = nullptr;   // not owned
  int32_t m_iX = POSICION_FUERA, m_iY = POSICION_FUERA;
  GESuperficieDD m_Fondo;
  TRect m_RectGuardado;
};
