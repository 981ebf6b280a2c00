#pragma once
// The shown-sight selector (world member m_pSeleccionVista): which unit's field of view the sight
// display draws. A firm choice (priority 2) holds against other firm choices until a plain choice
// or the witness rotation (priority 1) replaces it. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/RefSegura.h"

class IBicho;
namespace grabacarga_mundo { class CContexto; }

class CSeleccionVista {
 public:
  CSeleccionVista() = default;
  ~CSeleccionVista() { Libera(); }
  CSeleccionVista(const CSeleccionVista&) = delete;
  CSeleccionVista& operator=(const CSeleccionVista&) = delete;

  // Initialised, nothing chosen, priority 0, on, the fallback list in use. 0.
  int32_t Init();
  // Chooses the unit unconditionally and switches the selector on.
  void Fija(IBicho* pBicho, int32_t iPrioridad);
  // As Fija, unless a unit is chosen already with a priority at least as high.
  void FijaSiPrioridad(IBicho* pBicho, int32_t iPrioridad);
  // Off: it answers no unit (the chosen one stays recorded).
  void Apaga() { m_bApagada = 1; }
  // Null when off; the chosen unit; else the fallback list's first unit when the list is in use.
  IBicho* GetBicho() const;
  void SetUsaLista(uint8_t bUsa) { m_bUsaLista = bUsa; }
  // The fallback list: a unit leaves it; a unit joins it at the back, or at the front while a
  // unit is chosen (so that it comes first once the choice is gone).
  void QuitaBicho(IBicho* pBicho);
  void AnadeBicho(IBicho* pBicho);
  void Termina() { m_bInicializado = 0; }
  // Termina, and the list emptied.
  void Libera();
  // Its body in the world's saved-game section. A load replaces the list and the choice; a
  // failed one leaves the selector released. 0 on success.
  int32_t GrabaCarga(grabacarga_mundo::CContexto& g);

  uint8_t m_bInicializado = 0;
  uint8_t m_bFijada = 0;
  uint8_t m_bUsaLista = 0;
  int32_t m_iPrioridad = 0;
  uint8_t m_bApagada = 0;
  CRefSegura<IBicho> m_pBicho;  // safe: a deleted unit is no longer chosen
  CLista<IBicho*> m_lBichosRespaldo;

 private:
  int32_t FallaCarga(const grabacarga_mundo::CContexto& g);
};
