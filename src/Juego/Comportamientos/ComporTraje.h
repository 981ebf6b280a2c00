#pragma once
// A suit (kind 81): an inventory object a squad member puts on, which tells the dressing code what
// it is (type and rank), how its wearer looks, where he passes unseen as a prisoner and how long
// it lasts (TICKSDESGASTETRAJES of the global parameters, unless SEGASTA is false).
#include <cstdint>

#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoTraje.h"

class ComporTraje final : public CComportamiento {
 public:
  ComporTraje() { Resetea(); }
  void Desactiva() override;
  // TIPOTRAJE, RANGO, ASPECTO, ESDENIEVE, ZONAPRESO, SEGASTA.
  int32_t Init(const CMsb* pMsb) override;
  // FC_GENERICO.
  int32_t Liga(CBicho* pBicho) override;
  // The prisoner zone found by name once the mission's zones exist.
  void PostInit() override;
  // The percentage of wear left; none for a suit that never wears out (or lasts no tick).
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  // The 28 bytes of the record.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoTraje m_Info{};
  char m_szZonaPreso[40] = {};

 private:
  void Resetea();
};
