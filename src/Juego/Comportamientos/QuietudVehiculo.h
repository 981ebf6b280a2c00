#pragma once
// The still-animation rule of vehicles, lifts and mounts: the first still tick starts a countdown
// of 6, the eighth consecutive still tick caches, the first tick that is not still releases it.
#include <cstdint>

struct TQuietudVehiculo {
  // The tick's result, also kept as the cached flag.
  static bool Paso(bool bQuieto, uint8_t& bContadorActivo, int32_t& iContador, uint8_t& bCacheado) {
    bool bCachea = false;
    if (!bQuieto) {
      bContadorActivo = 0;
    } else if (bContadorActivo) {
      if (iContador <= 0)
        bContadorActivo = 0, bCachea = true;
      else
        --iContador;
    } else if (!bCacheado) {
      bContadorActivo = 1;
      iContador = 6;
    } else {
      bCachea = true;
    }
    bCacheado = bCachea ? 1 : 0;
    return bCachea;
  }
};
