#pragma once
// What the filters of a body riding a suspension share (half-track, tank, patrol boat): the
// controller they own, the settings mask, the suspension angles and the elevation. TControlador has
// m_fLongitudinal, m_fTransversal and m_fElevacion.
#include <cstdint>
#include <memory>

#include "Juego/Animacion/FiltrosModelo_local.h"
#include "Juego/Unidades/FamiliasBase.h"

template <class TControlador>
class CFiltroAnimadorSuspension : public FiltroAnimador {
 public:
  // The first two bits of every such filter's settings mask.
  static constexpr uint32_t SUSPENSION = 1, ELEVACION = 2;

  ~CFiltroAnimadorSuspension() override { CFiltroAnimadorSuspension::Libera(); }
  bool Libera() override {
    const bool b = m_bInicializado;
    if (m_bInicializado) m_pControlador.reset();
    m_bInicializado = false;
    return b;
  }
  GEControladorHuesos* GetControladorHuesos() override { return m_pControlador.get(); }
  void SetSuspension(int32_t aLongitudinal, int32_t aTransversal) override {
    if (m_pControlador) {
      m_pControlador->m_fLongitudinal = filtros_modelo::Radianes(aLongitudinal);
      m_pControlador->m_fTransversal = filtros_modelo::Radianes(aTransversal);
    }
    m_aLongitudinal = aLongitudinal, m_aTransversal = aTransversal;
    m_uMascara |= SUSPENSION;
  }
  void SetElevacion(float fAltura) override {
    if (m_pControlador) m_pControlador->m_fElevacion = fAltura;
    m_fElevacion = fAltura;
    m_uMascara |= ELEVACION;
  }

  std::unique_ptr<TControlador> m_pControlador;
  uint32_t m_uMascara = 0;
  int32_t m_aLongitudinal = 0, m_aTransversal = 0;
  float m_fElevacion = 0;

 protected:
  // After a load: hands the new controller the suspension and elevation the mask says were set.
  void AplicaSuspension() {
    if (m_uMascara & SUSPENSION) {
      m_pControlador->m_fLongitudinal = filtros_modelo::Radianes(m_aLongitudinal);
      m_pControlador->m_fTransversal = filtros_modelo::Radianes(m_aTransversal);
    }
    if (m_uMascara & ELEVACION) m_pControlador->m_fElevacion = m_fElevacion;
  }
};
