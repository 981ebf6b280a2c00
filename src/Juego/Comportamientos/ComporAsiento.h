#pragma once
// The fixed seat ("ComporAsiento"): a unit with a cabin whose occupants sit visible at their
// seat's point and angle, hooked to the seat's graphic, with sight and hearing on. The seat
// animation manager seats arriving occupants, takes leaving ones off and keeps the seated on their
// seats each tick; a single-use seat cannot be boarded again once somebody sat on it. It publishes
// nothing, does not move and never freezes its animation. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Comportamientos/GestorPasajeros.h"
#include "Juego/Unidades/Comportamiento.h"

struct TPasajeroHabitaculo;
struct TPlazaHabitaculo;

class CGestorAnimAsiento {
 public:
  virtual ~CGestorAnimAsiento() = default;
  int32_t Init() {
    m_bInicializado = 0;
    m_pAsiento = nullptr;
    m_bInicializado = 1;
    return 0;
  }
  // The seat unit, when it has an animator. 0.
  int32_t Liga(CBicho* pBicho);
  void Sienta(const TPasajeroHabitaculo* pPasajero);
  void Levanta(CBicho* pBicho, int32_t iAsiento, bool bMantieneSentidos);
  void Run();
  virtual void DebugInfo(DebugTraceList* pTraza) const;
  // 0, or 1 (not initialised) on a short field or a seat unit that is not found.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CBicho* m_pAsiento = nullptr;

 private:
  void Coloca(CBicho* b, const TPlazaHabitaculo* pPlaza) const;
};

class CComporAsiento final : public CComportamiento {
 public:
  ~CComporAsiento() override { Libera(); }
  void Desactiva() override;
  // Nobody entering or leaving.
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  bool Configurado() const { return m_bConfigurado != 0; }
  bool SoloUnaVez() const { return m_bSoloUnaVez != 0; }
  CGestorPasajeros* Pasajeros() const { return m_pPasajeros.get(); }
  CGestorAnimAsiento* Animacion() const { return m_pAnim.get(); }

 private:
  void Libera();

  uint8_t m_bConfigurado = 0;
  uint8_t m_bSoloUnaVez = 0;
  std::unique_ptr<CGestorAnimAsiento> m_pAnim;
  std::unique_ptr<CGestorPasajeros> m_pPasajeros;
};
