#pragma once
// A bullet of the world's bullet list: placed at its impact point (it does not travel), it shows
// an impact sprite, is tested once against the units of the CHOC list on its first tick after the
// launch (CMundo::ImpactaBichosConBala), hits one unit at most and is deleted by the world once
// finished. Three classes by the shooter's side differ only in whom they may hit.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class CSector;
class CStreamGrabacarga;
class GEEfectoSprite;
class IBicho;

class CBala {
 public:
  // Ticks of life from the launch; one that shows its sprite lives as long as the sprite plays.
  static constexpr uint32_t TICKS_VIDA = 7, TICKS_VIDA_CON_SPRITE = 14;

  CBala();
  virtual ~CBala();
  CBala(const CBala&) = delete;
  CBala& operator=(const CBala&) = delete;

  // 0 on success, 1 on failure (the creator deletes the bullet). `bEnSuelo` puts the point on the
  // sector's floor; `bSprite` shows the impact sprite (a bullet that cannot show it fails).
  int32_t Init(IBicho* pTirador, const TVector3* pPunto, CSector* pSector, int32_t iFilaImpacto, bool bPorVentana,
               bool bEnSuelo, bool bSprite, bool bCantidad, int32_t iCantidad);
  void Libera();
  // Starts its life; `bSinTest` set: it tests no unit (a blank, or a shot that hits nothing on its way).
  void Lanza(bool bSinTest);
  virtual void Run();
  // Whether the bullet may hit a unit of that unit's current side.
  virtual bool PuedeImpactarA(IBicho* pBicho) = 0;
  virtual void Impacta(IBicho* pBicho);
  float GetRadio() const { return 10.0f; }
  float GetAltura() const { return 15.0f; }
  // The shooter's side: 0 allied, 1 German, 2 neutral.
  virtual int32_t GetBando() const = 0;
  // 0 on success; a failing reference clears the active flag and answers 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bActiva = 0;
  IBicho* m_pTirador = nullptr;
  TVector3 m_vPos = {0.0f, 0.0f, 0.0f};
  CSector* m_pSector = nullptr;
  uint8_t m_bVolando = 0;
  uint8_t m_bTerminada = 1;
  int32_t m_iTicksDesdeLanzamiento = 0;  // 1 on the tick the units are tested
  uint8_t m_bTestImpacto = 0;
  uint8_t m_bHaImpactado = 0;
  int32_t m_iEscenario = -1;
  uint8_t m_bPorVentana = 0;
  uint8_t m_bCantidad = 0;
  int32_t m_iCantidad = 0;
  std::unique_ptr<GEEfectoSprite> m_pSprite;  // not saved
  int32_t m_iFilaImpacto = 0;
  uint32_t m_uTicksRestantes = 0;

 private:
  void Resetea();
  void QuitaSprite();
  bool CreaSprite();
};

class BalaAliada : public CBala {
 public:
  bool PuedeImpactarA(IBicho* pBicho) override;
  int32_t GetBando() const override { return 0; }
};
class BalaAlemana : public CBala {
 public:
  bool PuedeImpactarA(IBicho* pBicho) override;
  int32_t GetBando() const override { return 1; }
};
class BalaNeutral : public CBala {
 public:
  bool PuedeImpactarA(IBicho* pBicho) override;
  int32_t GetBando() const override { return 2; }
};

// A new bullet of that side; null for another side or without memory.
CBala* CreaBalaDeBando(int32_t iBando);
