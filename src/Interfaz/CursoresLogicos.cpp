#include "Interfaz/CursoresLogicos.h"

#include <array>
#include <memory>

#include "Base/Log.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"

namespace {

struct TTablaSimples {
  std::array<std::unique_ptr<CursorLogicoSimple>, NUM_CURSORES_SIMPLES> cursores;
  bool bCreada = false;
};

TTablaSimples& Simples() {
  static TTablaSimples t;
  return t;
}

template <class T>
std::unique_ptr<CursorLogicoSimple> CreaBase(int32_t& iResultado) {
  auto p = std::make_unique<T>();
  iResultado = p->Init();
  return p;
}

std::unique_ptr<CursorLogicoSimple> CreaConducir(int32_t& iResultado) {
  auto p = std::make_unique<CCursorConducirSimple>();
  iResultado = p->Init(10, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 0, 0);
  return p;
}

struct TFilaCreacion {
  int32_t iId;
  std::unique_ptr<CursorLogicoSimple> (*fnCrea)(int32_t& iResultado);
};

// In creation order; the other families add their rows in their places.
const TFilaCreacion kCreacion[] = {
    {1, CreaBase<CCursorAndarSimple>},
    {10, CreaBase<CCursorEspecialSimple>},
    {11, CreaConducir},
    {12, CreaBase<CCursorSubirBajarSimple>},
    {15, CreaBase<CCursorNadarSimple>},
    {34, CreaBase<CCursorIrSimple>},
};

}  // namespace

int32_t CreaCursoresLogicosSimples() {
  TTablaSimples& t = Simples();
  for (auto& p : t.cursores) p.reset();
  int32_t iFallo = 0;
  for (const TFilaCreacion& f : kCreacion) {
    int32_t iResultado = 0;
    // After a failure the rest are neither initialised nor kept.
    std::unique_ptr<CursorLogicoSimple> p = iFallo ? nullptr : f.fnCrea(iResultado);
    if (iFallo) continue;
    if (iResultado != 0) {
      iFallo = iResultado;
      continue;
    }
    t.cursores[static_cast<size_t>(f.iId)] = std::move(p);
  }
  if (iFallo) {
    for (auto& p : t.cursores) p.reset();
    return iFallo;
  }
  t.bCreada = true;
  return 0;
}

void LiberaCursoresLogicosSimples() {
  TTablaSimples& t = Simples();
  if (!t.bCreada) return;
  for (auto& p : t.cursores) p.reset();
}

CursorLogicoSimple* BuscaCursorLogicoSimple(int32_t iId) {
  if (iId < 0 || iId >= NUM_CURSORES_SIMPLES) {
    GLOG("ERR: Se a intentado buscar un cursor l\xF3gico simple con un Id no v\xE1lido\n");
    return nullptr;
  }
  return Simples().cursores[static_cast<size_t>(iId)].get();
}

int32_t RegistraCursorLogicoSimple(int32_t iId, CursorLogicoSimple* pCursor) {
  if (!pCursor) return 0;
  if (iId < 0 || iId >= NUM_CURSORES_SIMPLES) return 1;
  Simples().cursores[static_cast<size_t>(iId)].reset(pCursor);
  return 0;
}

int32_t CreaCursoresLogicosMulti() { return 0; }
void LiberaCursoresLogicosMulti() {}
int32_t CreaTablaItemsSimples() { return 0; }
int32_t CreaTablaItemsMulti() { return 0; }
