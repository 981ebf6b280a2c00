#pragma once
// The saved-body frame of the world-object behaviours: the behaviour's fresh fields before a
// read, the base part (active byte and owner), then the class's fields only while active with
// an owner. A failing body deactivates the behaviour (logged) and answers 1; the special info a
// behaviour publishes on its unit is set after its fields, and after a failure too when the
// class says so.
#include <cstdint>

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/BloqueGrabacarga.h"

struct TPublicacion {
  int32_t iTipo = 0;        // the unit's special-info type; 0 publishes nothing
  void* pRegistro = nullptr;
  bool bTrasFallo = false;  // published even when a later field fails
  bool bTrasGrabar = false; // published after writing as well as after reading
};

// Sets the unit's special-info type and record (the behaviour's data the record starts at).
inline void PublicaInfoEspecial(CBicho* pBicho, int32_t iTipo, void* pRegistro) {
  if (!pBicho) return;
  pBicho->m_eTipoInfoEspecial = iTipo;
  pBicho->m_pInfoEspecial = pRegistro;
}

// Publishes the special info and marks the unit as one that may be picked up as `uCogible`.
inline void PublicaCogible(CBicho* pBicho, int32_t iTipo, void* pRegistro, uint32_t uCogible) {
  PublicaInfoEspecial(pBicho, iTipo, pRegistro);
  if (pBicho) pBicho->m_uFlagsCogible |= uCogible;
}

// `base` runs the base class's grabacarga; `resetea` returns the class's fields to a fresh
// object's; `cuerpo(bGraba)` moves the class's fields and answers 0 or 1.
template <class FBase, class FResetea, class FCuerpo>
int32_t GrabaCargaCompor(CComportamiento& c, bool bGraba, const char* szClase, const TPublicacion& pub,
                         FBase base, FResetea resetea, FCuerpo cuerpo) {
  if (!bGraba) resetea();
  if (base() != 0) return 1;
  CBicho* pBicho = c.GetBicho();
  if (!c.EstaActivo() || !pBicho) return 0;
  const int32_t r = cuerpo(bGraba);
  if (pub.iTipo && (!bGraba || pub.bTrasGrabar) && (r == 0 || pub.bTrasFallo))
    PublicaInfoEspecial(pBicho, pub.iTipo, pub.pRegistro);
  if (r != 0) {
    GLOG("ERR: %s: cuerpo guardado no valido (%s)\n", szClase, pBicho->m_szToken);
    c.Desactiva();
    return 1;
  }
  return 0;
}

// One little-endian 32-bit word of a body.
inline int32_t GrabaCargaI32(bool bGraba, int32_t& v, CStreamGrabacarga* pStream) {
  uint8_t img[4] = {};
  return GrabaCargaBloque(bGraba, img, pStream, [&](CBloqueCrudo& b) { b.I32(0, v); });
}
