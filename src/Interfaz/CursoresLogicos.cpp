#include "Interfaz/CursoresLogicos.h"

#include <array>
#include <memory>

#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Interfaz/Cursores/CursorSensible.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/Cursores/CursoresMulti.h"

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

std::unique_ptr<CursorLogicoSimple> CreaSensible(int32_t& iResultado) {
  auto p = std::make_unique<CCursorSensibleSimple>();
  iResultado = p->Init(1, 1, V_VETE_A_PUNTO, V_DEJA_DE_IR, FL_CUR_MANEJABLE, 0);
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
    {2, CreaSensible},
    {10, CreaBase<CCursorEspecialSimple>},
    {11, CreaConducir},
    {12, CreaBase<CCursorSubirBajarSimple>},
    {15, CreaBase<CCursorNadarSimple>},
    {34, CreaBase<CCursorIrSimple>},
};

struct TTablaMulti {
  std::array<std::unique_ptr<CursorLogicoMulti>, NUM_CURSORES_MULTI> cursores;
  bool bCreada = false;
};

TTablaMulti& Multi() {
  static TTablaMulti t;
  return t;
}

template <class T>
std::unique_ptr<CursorLogicoMulti> CreaBaseMulti(int32_t& iResultado) {
  auto p = std::make_unique<T>();
  iResultado = p->Init();
  return p;
}

std::unique_ptr<CursorLogicoMulti> CreaConducirMulti(int32_t& iResultado) {
  auto p = std::make_unique<CCursorConducirMulti>();
  iResultado = p->Init(10, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 1, 0);
  return p;
}

std::unique_ptr<CursorLogicoMulti> CreaSensibleMulti(int32_t& iResultado) {
  auto p = std::make_unique<CCursorSensibleMulti>();
  iResultado = p->Init(1, 1, FL_CUR_MANEJABLE, V_VETE_A_PUNTO, V_DEJA_DE_IR, 1);
  return p;
}

struct TFilaCreacionMulti {
  int32_t iId;
  std::unique_ptr<CursorLogicoMulti> (*fnCrea)(int32_t& iResultado);
};

// In id order; id 0 stays empty.
const TFilaCreacionMulti kCreacionMulti[] = {
    {1, CreaBaseMulti<CCursorMoverMulti>},
    {2, CreaSensibleMulti},
    {3, CreaBaseMulti<CCursorPistolaMulti>},
    {4, CreaConducirMulti},
    {5, CreaBaseMulti<CCursorSubirBajarMulti>},
    {6, CreaBaseMulti<CCursorVehiculoMulti>},
    {7, CreaBaseMulti<CCursorArtilleroMulti>},
    {8, CreaBaseMulti<CCursorAliadosMulti>},
};

// Creates the rows of a table in order; after a failure the rest are not kept and every slot is
// cleared. 0, or the failing Init's result.
template <class TTabla, class TFila, size_t N>
int32_t CreaTabla(TTabla& t, const TFila (&filas)[N]) {
  for (auto& p : t.cursores) p.reset();
  for (const TFila& f : filas) {
    int32_t iResultado = 0;
    auto p = f.fnCrea(iResultado);
    if (iResultado != 0) {
      for (auto& q : t.cursores) q.reset();
      return iResultado;
    }
    t.cursores[static_cast<size_t>(f.iId)] = std::move(p);
  }
  t.bCreada = true;
  return 0;
}

}  // namespace

int32_t CreaCursoresLogicosSimples() { return CreaTabla(Simples(), kCreacion); }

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

int32_t CreaCursoresLogicosMulti() { return CreaTabla(Multi(), kCreacionMulti); }

void LiberaCursoresLogicosMulti() {
  TTablaMulti& t = Multi();
  if (!t.bCreada) return;
  for (auto& p : t.cursores) p.reset();
}

CursorLogicoMulti* BuscaCursorLogicoMulti(int32_t iId) {
  if (iId < 0 || iId >= NUM_CURSORES_MULTI) {
    GLOG("ERR: Se a intentado buscar un cursor l\xF3gico multi con un Id no v\xE1lido\n");
    return nullptr;
  }
  return Multi().cursores[static_cast<size_t>(iId)].get();
}

int32_t RegistraCursorLogicoMulti(int32_t iId, CursorLogicoMulti* pCursor) {
  if (!pCursor) return 0;
  if (iId < 0 || iId >= NUM_CURSORES_MULTI) return 1;
  Multi().cursores[static_cast<size_t>(iId)].reset(pCursor);
  return 0;
}

