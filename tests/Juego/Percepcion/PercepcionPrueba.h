#pragma once
// Test support for the perceptions: units made by token with their visibility kinds, a behaviour
// that answers what a German is doing and records what it is told, and a sight whose seen lists
// a test fills.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace percepcion_prueba {

// Visibility kinds of the first word, by bit.
enum : uint32_t {
  V_ALIADO = 1u << 1, V_CADAVER = 1u << 2, V_DETENIDO = 1u << 5, V_TRANSFER = 1u << 6, V_PISADA = 1u << 7,
  V_ALEMAN_INTERES = 1u << 10, V_HAB_ALIADO = 1u << 11, V_ALIADO_CHUSMA = 1u << 14, V_MISIONERO = 1u << 17,
  V_ATONTADO = 1u << 19, V_CADAVER_RECIENTE = 1u << 20, V_CADAVER_VIEJO = 1u << 21, V_PERRO = 1u << 22,
  V_TABACO = 1u << 24,
};

struct ComporRespondon : CComportamiento {
  TRespuestaQueHaces respuesta;
  TDescriptorPos muerto = {{0.0f, 0.0f, 0.0f}, nullptr};
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  void RecibeMensaje(int32_t i, intptr_t p) override {
    mensajes.push_back({i, p});
    if (i == MSG_DIME_LO_QUE_HACES) *reinterpret_cast<TRespuestaQueHaces*>(p) = respuesta;
    if (i == MSG_DIME_QUE_MUERTO_VES) *reinterpret_cast<TDescriptorPos*>(p) = muerto;
  }
  bool Recibio(int32_t i) const {
    for (const auto& m : mensajes)
      if (m.first == i) return true;
    return false;
  }
};

// A sight whose current lists the test fills.
struct VistaFija : Vista {
  void Ve(CBicho* p) { AnadeVisto(*m_pVistos, p, 1, p->m_Pos); }
  void VeDummy(CDummy* d) { AnadeVisto(*m_pDummiesVistos, d, 1, d->m_Pos); }
  void Olvida() { VaciaListas(); }
};

// A unit of the test: a token, a side, a place in one shared sector, a behaviour that answers.
struct Unidad {
  std::unique_ptr<CBicho> b = std::make_unique<CBicho>();
  ComporRespondon compor;
  Unidad(const char* szToken, const char* szBando, uint32_t uVisto, CSector* pSector, float x = 0.0f,
         float y = 0.0f) {
    b->InitConToken(szToken, szBando, "", nullptr);
    b->m_uFlagsVisibilidad[0] = uVisto;
    b->m_Pos = {{x, y, 0.0f}, pSector};
    b->m_pComportamiento = &compor;
  }
  ~Unidad() {
    b->m_pComportamiento = nullptr;
    b->m_pVista = nullptr;
    b->Libera();
  }
  Unidad(const Unidad&) = delete;
  Unidad& operator=(const Unidad&) = delete;
  CBicho* operator->() const { return b.get(); }
  CBicho* get() const { return b.get(); }
};

}  // namespace percepcion_prueba
