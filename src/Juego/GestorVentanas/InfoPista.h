#pragma once
// A trail's record (InfoEspecial type 51): its track, two sets of inspection points, and the
// player's units that crossed it lately with the side they were heading to, which picks the set
// a soldier following the trail goes to look at. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "Base/Vectores.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

class CSector;
class IBicho;


struct TPuntoInspeccion {
  float x, y, z;
  CSector* pSector;  // null until the trail finds it
};

struct TBichoReciente {
  CRefSegura<IBicho> bicho;  // empty once the unit is gone
  int32_t iEdad = 0;         // ticks since recorded or refreshed
  int32_t iLado = 0;         // 0 front points, 1 behind points
};

struct TInfoPista {
  static constexpr int32_t EDAD_MAXIMA = 75;

  TInfoPista() = default;
  ~TInfoPista() { VaciaRecientes(); }
  TInfoPista(const TInfoPista&) = delete;
  TInfoPista& operator=(const TInfoPista&) = delete;

  // Records or refreshes the unit with the side of its heading; a side without points drops it.
  void RegistraBicho(IBicho* pBicho);
  // Every entry one tick older; one found at 75, or whose unit is gone, is dropped.
  void EnvejeceRecientes();
  uint32_t GetNumPuntos(int32_t iLado) const;
  TPuntoInspeccion* GetPunto(int32_t iLado, uint32_t i) const;
  // The side (0 or 1) a facing angle heads to across the track.
  int32_t LadoDeRumbo(uint32_t aAngulo) const;
  // The entry of a unit, or null.
  TBichoReciente* BuscaReciente(const IBicho* pBicho) const;
  void VaciaRecientes();

  TVector2 m_vInicial = {0.0f, 0.0f};
  TVector2 m_vFinal = {0.0f, 0.0f};
  uint32_t m_nPuntosDelante = 0;
  uint32_t m_nPuntosDetras = 0;
  TPuntoInspeccion* m_pPuntosDelante = nullptr;  // owned by the trail behaviour
  TPuntoInspeccion* m_pPuntosDetras = nullptr;
  CLista<TBichoReciente*> m_lBichosRecientes{EOrigenNodos::Heap};
};
