#pragma once
// The particle effects of units, objects and cables, each a GEEfecto with its emitter definitions
// filled from a fixed preset and the caller's arguments: smoke columns, a three-point jet,
// droplet bursts, coloured puffs, the flame, sparks around a body, spark showers and impact
// debris. Smoke, flame and sparks draw graphics of the FX library or the owner's sprite table;
// the others draw the base squares.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Efecto.h"

class GEGrafico;

// A smoke column: births on a disc of radius 15, rising one unit per tick with a drift redrawn
// every tick; drawn with the "Smoke" graphic fading in and out through its palette rows, added to
// the picture, or subtracted from it for dark smoke (which also finishes once no puff lives).
class GEEfectoHumo : public GEEfecto {
 public:
  ~GEEfectoHumo() override { GEEfectoHumo::Libera(); }
  // 0, or 1 when no graphic is given and the FX library has no "Smoke", or the emitter cannot be
  // made. Finished and inactive until Activa; place it with SetPosicion.
  int32_t Crea(uint32_t n, int32_t iRecarga, const GEGrafico* pGrafico, bool bOscuro = false);
  void Libera() override;
  void Actualiza() override;
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override;
  int32_t Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista, const TRectVista& rect,
                 GEFuenteMascara* pMascara) override;

 private:
  GEDefEmisor m_Def;
  const GEGrafico* m_pGrafico = nullptr;
};

// Three emitters on one segment from the start point along the direction.
class GEEfectoChorro : public GEEfecto {
 public:
  // 0, or 1 when n < 2 (its particles would live 0 ticks) or the emitters cannot be made.
  int32_t Crea(uint32_t n, const TVector3& vInicio, const TVector3& vDireccion);
  void Actualiza() override;
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override {
    PreparaBase(iVista, visor, rect);
  }

 private:
  GEDefEmisor m_aDef[3];
};

// A single burst of droplets (presets 0 and 2).
class GEEfectoSalpicadura : public GEEfecto {
 public:
  // 0 always; a preset other than 0 and 2 leaves the effect without emitters.
  int32_t Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iPreset);
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override {
    PreparaBase(iVista, visor, rect);
  }

 private:
  GEDefEmisor m_Def;
};

// Coloured puffs (shape 0 rises, any other spreads flat).
class GEEfectoNube : public GEEfecto {
 public:
  int32_t Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iRecarga, int32_t iForma);
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override {
    PreparaBase(iVista, visor, rect);
  }
  // True when emitter 0 has a pool and its definition no ramp index table, after writing them.
  virtual bool SetColores(uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1);

 private:
  GEDefEmisor m_Def;
};

// What the flame and the sparks share: particles drawn as sprites of the owner's table.
class GEEfectoSprites : public GEEfecto {
 public:
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override;
  int32_t Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista, const TRectVista& rect,
                 GEFuenteMascara* pMascara) override;
  uint32_t GetNumSprites() const { return m_uNumSprites; }

 protected:
  // Copies the table; the count copied.
  uint32_t CopiaSprites(const GEGrafico* const* ppSprites, uint32_t n);
  void LiberaSprites();

  std::unique_ptr<const GEGrafico*[]> m_ppSprites;  // the pointers are not owned
  uint32_t m_uNumSprites = 0;
};

class GEEfectoLlama : public GEEfectoSprites {
 public:
  ~GEEfectoLlama() override { GEEfectoLlama::Libera(); }
  // The number of sprites copied; 0 when the emitter cannot be made.
  uint32_t Crea(const GEGrafico* const* ppSprites, uint32_t n, const TVector3& vPos, const TVector3& vDir);
  void Libera() override;

 private:
  GEDefEmisor m_Def;
};

// m emitters kept by their owner at m bones of a body.
class GEEfectoChispas : public GEEfectoSprites {
 public:
  ~GEEfectoChispas() override { GEEfectoChispas::Libera(); }
  // The number of sprites copied; 0 when the emitter array cannot be made. Without the
  // definitions the effect is released (no emitters) and the sprites are still copied.
  uint32_t Crea(const GEGrafico* const* ppSprites, uint32_t n, const TVector3& vDir, uint32_t m);
  void Libera() override;
  // Definition i's position; ignored without sprites, definitions or for i >= m.
  void SetPosicionEmisor(uint32_t i, const TVector3& p);

 private:
  std::unique_ptr<GEDefEmisor[]> m_pDefs;
  uint32_t m_uNumDefs = 0;
};

class GEEfectoChispazo : public GEEfecto {
 public:
  // 0, or 1 when s is too small to give its sparks a life, or the emitter cannot be made.
  int32_t Crea(uint32_t s, const TVector3& vPos, const TVector3& vDir);
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override {
    PreparaBase(iVista, visor, rect);
  }
  bool SetColores(uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1);

 private:
  GEDefEmisor m_Def;
};

class GEEfectoImpacto : public GEEfecto {
 public:
  // Variants 0..3; another variant (or one whose life would be 0) leaves no emitters.
  void Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iVariante);
  void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) override {
    PreparaBase(iVista, visor, rect);
  }

 private:
  GEDefEmisor m_Def;
};
