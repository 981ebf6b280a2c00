#pragma once
// A horizontal slider with a thumb and an optional label per value (menu options), and a plain
// window the user can drag. Both hold the manager's mouse capture while the button is held.
// The slider tells its parent EventoHijo (this, 5, 0) when its value changes by dragging or paging
// and when a drag ends, and (this, 6, 0) on a right press.
#include <cstdint>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class GEFuente;
class GEGrafico;

class VentanaDeslizador : public Ventana {
 public:
  ~VentanaDeslizador() override;
  // The window's size, the pixels left free at each end and the thumb's size. 0.
  int32_t Init(int32_t iAncho, int32_t iAlto, int32_t iMargen, int32_t iAnchoPomo, int32_t iAltoPomo);
  void SetPos(int32_t x, int32_t y);
  // The value clamped to [minimo, maximo]; the thumb follows.
  void SetRango(int32_t iMinimo, int32_t iMaximo, int32_t iValor);
  void SetValor(int32_t iValor);
  int32_t GetValor() const { return m_nValor; }
  // Label i is the text of id aIds[i] in the global text table (texts not owned).
  void SetTextos(const uint32_t* aIds, int32_t n, const GEFuente* pFuente, int32_t iColor);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override { m_bRaton = 1; }
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void PierdeCaptura() override { m_bArrastrando = 0; }
  void Activa() override;
  void Desactiva() override;

  uint8_t m_bRaton = 0;
  int32_t m_nAncho = 0, m_nAlto = 0, m_nMargen = 0, m_nAnchoPomo = 0, m_nAltoPomo = 0;
  int32_t m_nInicioPista = 0;
  int32_t m_nLargoPista = 0;
  int32_t m_nMinimo = 0, m_nMaximo = 0, m_nRango = 0, m_nValor = 0;
  uint8_t m_bArrastrando = 0;
  // Presses are handled only while set; a disabled slider is drawn with mode 19.
  uint8_t m_bHabilitado = 0;
  TRect m_rPomo{};  // relative to the window
  GEGrafico* m_pGraficoPomo = nullptr;
  const char** m_aszTextos = nullptr;
  int32_t m_nTextos = 0;
  int32_t m_nColorTexto = 0;
  const GEFuente* m_pFuenteTexto = nullptr;

 private:
  void ColocaPomo();
  void Avisa(int32_t iCodigo);
  void LiberaTextos();
};

class VentanaArrastrable : public Ventana {
 public:
  ~VentanaArrastrable() override { VentanaArrastrable::Cierra(); }
  int32_t Init(const char* szNombre, const TRect* pRect);
  // The cursor while dragging (11), else 0.
  virtual int32_t GetCursorArrastre();

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override {}
  void RatonSale() override { Ventana::RatonSale(); }
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  // A drag cut short puts the window back where it began.
  void PierdeCaptura() override;

  uint8_t m_bArrastrando = 0;
  int32_t m_nXInicio = 0, m_nYInicio = 0;
  int32_t m_nAgarreX = 0, m_nAgarreY = 0;
};
