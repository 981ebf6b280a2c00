#pragma once
// A head icon over a unit for a fixed number of ticks: the owner binds its unit, shows an icon by
// its index (0 to 3) and runs the countdown once per tick, which takes the icon away when it has
// run out. The owner saves the countdown (4 bytes); the unit is given again when it binds.
#include <cstdint>

class CBicho;

class CIconoTemporal {
 public:
  static constexpr int32_t NUM_ICONOS = 4;
  static const int32_t kIconos[NUM_ICONOS];
  static const int32_t kDuraciones[NUM_ICONOS];

  void Init() {
    m_iContador = 0;
    m_pBicho = nullptr;
  }
  int32_t Liga(CBicho* pBicho) {
    m_pBicho = pBicho;
    return 0;
  }
  void Desliga() { m_pBicho = nullptr; }
  // Needs a bound unit and an index of the table (the caller keeps to both); a unit without a
  // behaviour gets nothing and the countdown is left as it was.
  void Pon(int32_t iIndice);
  // Before any Pon of the same tick: the icon goes when the countdown taken was 0.
  void Run();

  int32_t m_iContador = 0;
  CBicho* m_pBicho = nullptr;
};
