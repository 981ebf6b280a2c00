#pragma once
// Test support for the squad actions: each action made through Crea<T> records its voice replies
// as "type:kind" in g_Voces, and AUQuieta is a stand-by action (type 83) that is never active.
#include <string>
#include <vector>

#include "Juego/Unidades/AcUsuario.h"

namespace acciones_prueba {

inline std::vector<std::string> g_Voces;

template <class T>
struct ConVoz final : T {
  void TocaSonidoESA(IBicho*, int32_t iTipo) override {
    g_Voces.push_back(std::to_string(this->GetTipo()) + ":" + std::to_string(iTipo));
  }
};
template <class T>
CAcUsuario* Crea() {
  return new ConVoz<T>();
}

struct AUQuieta final : CAcUsuario {
  int32_t GetTipo() const override { return 83; }
  bool EstaActiva() const override { return false; }
};
inline CAcUsuario* CreaQuieta() { return new AUQuieta(); }

}  // namespace acciones_prueba
