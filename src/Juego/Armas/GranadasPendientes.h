#pragma once
// The pending grenade queue: grenades thrown with a fuse of some ticks, counted down by the world
// every tick until each explodes. The world owns one for the whole mission. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

struct TGranadaPendiente {
  TDescriptorPos Pos;       // where the grenade lies
  int32_t iEspoleta;        // ticks left
  float fValor;             // from the thrower, handed on to the explosion
  CBicho* pLanzador;        // may be null
};

class CGranadasPendientes final : public IGranadasPendientes {
 public:
  CGranadasPendientes() = default;
  ~CGranadasPendientes() override;
  CGranadasPendientes(const CGranadasPendientes&) = delete;
  CGranadasPendientes& operator=(const CGranadasPendientes&) = delete;

  // 1 when initialised already; else empties the list, marks it initialised and answers 0.
  int32_t Init() override;
  // Queues a grenade. While the list is walked, or without a list node, it is dropped.
  void Anade(const TDescriptorPos& pos, int32_t iEspoleta, float fValor, CBicho* pLanzador);
  // One tick: each fuse above 0 goes down by one; a grenade whose fuse is 0 explodes and leaves.
  void Run() override;
  // Releases every record (the world's release); when initialised.
  void Libera();
  // Before a load: releases every record and clears initialised.
  void Vacia();
  // After a failed load: releases every record.
  void LiberaRegistros();
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  bool Inicializado() const { return m_bInicializado != 0; }
  const CLista<TGranadaPendiente*>& Granadas() const { return m_lGranadas; }

 private:
  bool GrabaCargaGranada(bool bGraba, TGranadaPendiente& g, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CLista<TGranadaPendiente*> m_lGranadas;
};

// The explosion of a grenade whose fuse ran out: false without a sector, else the world's grenade
// explosion at its place, the blast's debris and scorch mark when the scenario has a scene, its
// smoke and its sounds.
bool ExplotaGranada(const TDescriptorPos& pos, float fValor, CBicho* pLanzador);
