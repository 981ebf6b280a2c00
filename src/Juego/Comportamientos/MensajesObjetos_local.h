#pragma once
// Small readers of the message records the world objects take, and the sending of a message to a
// unit that may be missing.
#include <cstdint>

#include "Juego/Mundo/Explosion.h"
#include "Juego/Unidades/Bicho.h"

namespace objetos {

// A message to the unit, when there is one.
inline void Manda(IBicho* pDestino, int32_t iMensaje, intptr_t iParam = 0) {
  if (pDestino) pDestino->RecibeMensaje(iMensaje, iParam);
}
inline void MandaBicho(IBicho* pDestino, int32_t iMensaje, const IBicho* pBicho) {
  Manda(pDestino, iMensaje, reinterpret_cast<intptr_t>(pBicho));
}

// The other unit of a MSG_COLISION_DINAMICA record, which begins with it.
inline IBicho* OtroDeColision(intptr_t iParam) {
  return iParam ? *reinterpret_cast<IBicho* const*>(iParam) : nullptr;
}

// The impact of a MSG_ERES_IMPACTADO record; null for a record without one.
inline const TImpacto* ImpactoDe(intptr_t iParam) {
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  return m ? m->pImpacto : nullptr;
}

}  // namespace objetos
