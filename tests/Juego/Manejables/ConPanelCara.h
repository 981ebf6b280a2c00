#pragma once
// A running mission whose interface holds one face panel, for one unit, that keeps the marks the
// unit's actions leave on it; the panel is the interface's current one while bActual is set.
#include <memory>

#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mision/SubInterfaz.h"
#include "Support/GlobalScope.h"

namespace acciones_prueba {

struct ConPanelCara {
  struct Panel final : ISubInterfaz {
    IBicho* pBicho = nullptr;
    bool bTeclado = false, bBuceo = false;
    IBicho* GetBicho() const override { return pBicho; }
    void SetMarcaConduccionTeclado(bool b) override { bTeclado = b; }
    void SetMarcaBuceo(bool b) override { bBuceo = b; }
  };
  struct Interfaz final : ISupraInterfaz {
    ConPanelCara* pDueno = nullptr;
    int32_t Construye(const CMsb*) override { return 0; }
    void Run() override {}
    bool EventoInput(const TEventoInput&) override { return false; }
    void EventoComando(const TEventoInput&) override {}
    void IrAMenu() override {}
    void Libera() override {}
    ISubInterfaz* GetSubInterfazActual() const override { return pDueno->bActual ? &pDueno->panel : nullptr; }
    ISubInterfaz* BuscaElementoDeBicho(const IBicho* b) const override {
      return b && b == pDueno->panel.pBicho ? &pDueno->panel : nullptr;
    }
  };

  Panel panel;
  bool bActual = false;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};

  explicit ConPanelCara(IBicho* pBicho) {
    panel.pBicho = pBicho;
    auto i = std::make_unique<Interfaz>();
    i->pDueno = this;
    juego.SetSupraInterfaz(std::move(i));
  }
};

}  // namespace acciones_prueba
