#pragma once
// The interface controls that show animated pictures: the face of a squad member (a still
// portrait or a face rendered frame by frame from a 3D animation, a health bar and a frame; a dead
// member shows another picture) and the 3D-sequence control, which plays pre-rendered sequences
// of the mission's 3D sequence manager through a queue of play requests.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"

class GEDatosAnimacion3d;
class GEReproductorAnimacion;
class GestorGeneralSecuencias3D;
struct TPeticionSecuencia3D;

class CaraAnimada {
 public:
  CaraAnimada() = default;
  ~CaraAnimada() { Cierra(); }
  CaraAnimada(const CaraAnimada&) = delete;
  CaraAnimada& operator=(const CaraAnimada&) = delete;

  // The portraits by name in the mission's graphics; with an animation name, the face is rendered
  // from "DATA\CARAANIM\" + it (still when it does not load). 0.
  int32_t Init(const char* szCara, const char* szMuerto, const char* szAbi);
  // Deletes the rendered frame, the player and the animation data.
  void Cierra();
  // Advances the animation a frame and renders it when forced or when its time changed.
  void Renderiza(bool bForzar);
  void SetHablando(bool bHablando);
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, int32_t iAncho, int32_t iAlto);

  uint8_t m_bIniciada = 0;
  uint8_t m_bHablando = 0;
  uint8_t m_bPulsada = 0;
  uint8_t m_bRaton = 0;
  uint8_t m_bVivo = 1;
  int32_t m_nVida = 100;  // percent
  GEGrafico* m_pGraficoCara = nullptr;
  GEGrafico* m_pGraficoMuerto = nullptr;
  GEGrafico* m_pFotograma = nullptr;  // owned
  GEDatosAnimacion3d* m_pDatosAnim = nullptr;  // owned
  GEReproductorAnimacion* m_pReproductor = nullptr;  // owned
  float m_fEscala = 1.0f;
};

class VentanaControlTerminalCara : public VentanaControlTerminal {
 public:
  ~VentanaControlTerminalCara() override { VentanaControlTerminalCara::Cierra(); }
  // BMPS (its first state's normal graphic is the portrait), ABI and MUERTO (required). 0, or 1.
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo, const TDefinicionBoton* pBmps);
  void SetHablando(bool b);
  void SetVida(int32_t iPorcentaje);
  void SetVivo(bool b);
  void Renderiza(bool bForzar);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void Run() override;
  void RatonEntra() override;
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void PierdeCaptura() override;

  CaraAnimada* m_pCara = nullptr;  // owned
};

// The queue of play requests of a 3D-sequence control.
class ElementoSecuencia3D {
 public:
  static constexpr int32_t BAJO_BASE = 15;

  ElementoSecuencia3D() = default;
  virtual ~ElementoSecuencia3D() { ElementoSecuencia3D::Cierra(); }
  ElementoSecuencia3D(const ElementoSecuencia3D&) = delete;
  ElementoSecuencia3D& operator=(const ElementoSecuencia3D&) = delete;

  // Nothing queued, the mission's manager, the position. 0.
  int32_t Init(int32_t x, int32_t y);
  // Frees the current request and the queue.
  virtual void Cierra();
  // A replacing request (or one with nothing playing) empties the queue and plays at once; any
  // other waits until the sequences before it have played through.
  void Encola(int32_t iSecuencia, int32_t iValor, uint8_t bFlag, int32_t iValor2, bool bReemplaza);
  // As Encola, then a second request behind it unless iValorSiguiente is -1.
  void Encola2(int32_t iSecuencia, int32_t iValor, uint8_t bFlag, int32_t iValor2, bool bReemplaza,
               int32_t iValorSiguiente, uint8_t bFlagSiguiente, int32_t iValor2Siguiente);
  // The first queued request becomes the current one.
  void Siguiente();
  void Draw(GEContextoGrafico& ctx);
  const TPeticionSecuencia3D* GetActual() const { return m_pActual; }
  int32_t NumEnCola() const { return m_pCola ? m_pCola->Num() : 0; }

  TPeticionSecuencia3D* m_pActual = nullptr;
  CLista<TPeticionSecuencia3D*>* m_pCola = nullptr;
  GEGrafico* m_pGrafico = nullptr;  // drawn this frame
  GEGrafico* m_pUltimo = nullptr;   // the last picture the manager gave
  GestorGeneralSecuencias3D* m_pGestor = nullptr;
  int32_t m_nX = 0, m_nY = 0;
  int32_t m_nX0 = 0, m_nY0 = 0;
  uint8_t m_bIniciado = 0;

 private:
  void VaciaCola();
  // Appends a request (freed when the queue refuses it).
  void Mete(const TPeticionSecuencia3D& p);
};

class VentanaControlTerminalSecuencia : public VentanaControlTerminal {
 public:
  ~VentanaControlTerminalSecuencia() override { VentanaControlTerminalSecuencia::Cierra(); }
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo);
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EsOpacoEn(int32_t x, int32_t y) override;

  ElementoSecuencia3D* m_pElemento = nullptr;  // owned
};
