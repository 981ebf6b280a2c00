/*
 * Saves or loads the four optional parts of an animal, each behind a 4-byte word that tells
 * whether it is there.
 */
#include "Juego/Comportamientos/PartesAnimal.h"

#include <cstdint>

#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/GrabaCarga.h"

namespace {

// One part behind its presence word; `graba` saves or loads the part that is there.
template <class T, class Fn>
bool Parte(bool bGraba, CStreamGrabacarga* pStream, std::unique_ptr<T>& pParte, Fn graba) {
  // On loading, the stored word replaces this value, and anything but 0 or 1 is refused as damaged
  // data.
  uint32_t u = pParte ? 1 : 0;
  if (GrabaCargaCampo(pStream, bGraba, &u, 4) != 0 || u > 1) return false;
  // The pointer should come in empty on loading: a 0 creates nothing, but does not remove a part
  // already there.
  if (!bGraba && u) pParte = std::make_unique<T>();
  return !pParte || graba(*pParte) == 0;
}

}  // namespace

bool GrabaCargaPartesAnimal(bool g, CStreamGrabacarga* p, std::unique_ptr<GestorMovimiento>& pGestor,
                            std::unique_ptr<CReproductorSecuencia>& pReproductor, std::unique_ptr<Vigilador>& pVigilador,
                            std::unique_ptr<CMuerte>& pMuerte) {
  // The order is the stored format. The first failure stops the chain and leaves the later parts
  // untouched.
  return Parte(g, p, pGestor, [&](GestorMovimiento& x) { return x.grabacarga(p, g); }) &&
         Parte(g, p, pReproductor, [&](CReproductorSecuencia& x) { return x.grabacarga(g, p); }) &&
         Parte(g, p, pVigilador, [&](Vigilador& x) { return x.grabacarga(g, p); }) &&
         Parte(g, p, pMuerte, [&](CMuerte& x) { return x.grabacarga(g, p); });
}
