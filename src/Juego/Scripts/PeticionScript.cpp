// The copy of a script launch request that a member keeps past the sender's call.
#include <memory>

#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/GrupoScript.h"

namespace {

struct TPeticionCopiada {
  TPeticionScript peticion;
  ContenedorDatoScript parametros;
};

}  // namespace

std::shared_ptr<const void> CopiaPeticionScript(const void* pPeticion) {
  const auto* p = static_cast<const TPeticionScript*>(pPeticion);
  if (!p) return nullptr;
  auto pCopia = std::make_shared<TPeticionCopiada>();
  pCopia->peticion = *p;
  if (p->pParametros) {
    // An empty holder copies nothing: it takes the parameters' type first.
    pCopia->parametros.CreaTipo(p->pParametros->GetTipo());
    pCopia->parametros.Copia(*p->pParametros);
    pCopia->peticion.pParametros = &pCopia->parametros;
  }
  return std::shared_ptr<const void>(pCopia, &pCopia->peticion);
}
