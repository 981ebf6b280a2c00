#pragma once
// The mini-map: a picture of the mission's exterior scenario in the top right corner, a rectangle
// for the area the active world viewer shows and a dot for every unit outside; dragging on it
// with a button held moves the active viewer there. It reads the viewers and the world through
// g_ServiciosMiniMapa.
#include <cstdint>
#include <memory>

#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"

// World point <-> picture point: a rotation, a scale and the picture point of the world origin.
struct TransformacionMapa {
  int32_t m_nX0 = 0, m_nY0 = 0;
  float m_fEscala = 1.0f;
  float m_fCos = 1.0f, m_fSin = 0.0f, m_fSin2 = 0.0f, m_fMenosCos = -1.0f;

  // (x0, y0) is the picture point of the world origin and (x1, y1) that of the world point
  // (largo, 0). False (nothing changed) when largo or the picture distance is 0.
  bool Init(float fLargo, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void AMapa(float x, float y, int32_t out[2]) const;
  // The same without the origin (for sizes).
  void AMapaSinOrigen(float x, float y, int32_t out[2]) const;
  void AMundo(int32_t x, int32_t y, float out[3]) const;
};

class VentanaControlTerminalMapa : public VentanaControlTerminal {
 public:
  // The grey level of blinking dots, shared by all mini-maps; +30 on every drawing.
  static uint8_t s_nParpadeo;

  VentanaControlTerminalMapa();
  ~VentanaControlTerminalMapa() override;
  // The picture (by name in the mission's graphics) flush with the right edge at y = 80. 0, or 1.
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo, const char* szGrafico, float fLargo, int32_t x0,
               int32_t y0, int32_t x1, int32_t y1);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  bool EsOpacoEn(int32_t x, int32_t y) override;
  int32_t GetAnchoPropio() override;
  int32_t GetAltoPropio() override;

  GEGrafico* m_pGrafico = nullptr;
  TransformacionMapa m_tTransformacion;
  int32_t m_nEscenarioExterior = -1;

 private:
  struct Cache;
  // The picture to draw this frame: its kept 16-bit copy when it is opaque, else itself.
  const GEGrafico* ImagenADibujar();
  void DibujaPuntos(GEContextoGrafico& sub, const int32_t o[2]);

  std::unique_ptr<Cache> m_pCache;  // drawing aids, made at the first drawing
};
