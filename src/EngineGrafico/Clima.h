#pragma once
// The weather layers a renderer owns: falling snow (GENieve) and rain (GELluvia), drawn as
// screen-space particles in viewer pixels over a world viewer's picture. They scroll with the
// camera and wrap around the viewer's edges. Each draws from its own generator, seeded from a
// fixed text, so the same pattern comes back every run. Rain drops that land start a splash
// decoration on the ground through the world (local visuals: never saved, sent or checksummed).
// Main thread only.
#include <cstdint>
#include <memory>

#include "Utils/Aleatorio.h"

class CClima;
class GEContextoGrafico;
class GERenderEscena;

class GENieve {
 public:
  struct TCopo {
    int16_t x = 0, y = 0;
    uint16_t uFase = 0;
    uint8_t bPequeno = 0;
    uint8_t uLibre = 0;
  };

  GENieve() = default;
  ~GENieve() { Libera(); }
  GENieve(const GENieve&) = delete;
  GENieve& operator=(const GENieve&) = delete;

  void Crea(CClima* pClima, uint32_t uDensidad);
  void Libera();
  void SetArea(uint32_t uAncho, uint32_t uAlto);
  void SetCamara(float x, float y, float fZoom);
  void Actualiza(int32_t iVista);
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista);

  bool EstaInicializado() const { return m_bInicializado != 0; }
  uint32_t GetNumCopos() const { return m_uNum; }
  const TCopo* GetCopos() const { return m_pCopos.get(); }
  static const int32_t* TablaA();
  static const int32_t* TablaB();

 private:
  void Genera();

  uint8_t m_bInicializado = 0;
  float m_fUltimoX = 0, m_fUltimoY = 0;
  float m_fDeltaX = 0, m_fDeltaY = 0;
  uint32_t m_uAncho = 0, m_uAlto = 0;
  uint32_t m_uDensidad = 0;
  uint32_t m_uNum = 0;
  std::unique_ptr<TCopo[]> m_pCopos;
  std::unique_ptr<CAleatorio> m_pAleatorio;
  CClima* m_pClima = nullptr;  // not read by snow
};

class GELluvia {
 public:
  struct TGota {
    uint8_t uColores = 0;
    int8_t iVelX = 0;
    uint8_t uVelY = 0;
    uint8_t uLibre = 0;
    int16_t iInclinacion = 48;
    int16_t x = 0, y = 0;
  };
  static constexpr int32_t MIN_GOTAS_SALPICADURA = 6;

  GELluvia() = default;
  ~GELluvia() { Libera(); }
  GELluvia(const GELluvia&) = delete;
  GELluvia& operator=(const GELluvia&) = delete;

  void Crea(CClima* pClima, GERenderEscena* pRender, int32_t iEscenario, uint32_t uDensidad);
  void Libera();
  void SetArea(uint32_t uAncho, uint32_t uAlto);
  void SetCamara(float x, float y, float fZoom);
  void Actualiza(int32_t iVista);
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista);

  bool EstaInicializado() const { return m_bInicializado != 0; }
  uint32_t GetNumGotas() const { return m_uNum; }
  uint32_t GetNumActivas() const { return m_uActivas; }
  const TGota* GetGotas() const { return m_pGotas.get(); }
  int32_t GetInclinacionObjetivo() const { return m_iObjetivo; }
  // Entry j (0..7) of colour set c (0..11).
  static uint16_t Color(uint32_t c, uint32_t j);

 private:
  void Genera();
  int32_t IndiceInclinacion(const TGota& g, int32_t iVista) const;

  uint8_t m_bInicializado = 0;
  int32_t m_iEscenario = 0;
  float m_fUltimoX = 0, m_fUltimoY = 0;
  float m_fDeltaX = 0, m_fDeltaY = 0;
  uint32_t m_uAncho = 0, m_uAlto = 0;
  uint32_t m_uDensidad = 0;
  uint32_t m_uNum = 0;
  uint32_t m_uActivas = 0;
  std::unique_ptr<TGota[]> m_pGotas;
  float m_fIntensidad = 0;
  int32_t m_iObjetivo = 48;
  float m_fAcumulador = 0.2f;
  std::unique_ptr<CAleatorio> m_pAleatorio;
  GERenderEscena* m_pRender = nullptr;  // not owned
  CClima* m_pClima = nullptr;           // not owned
};
