#pragma once
// A bottle of drink (kind 18, FC_BOTELLA): its record is the swallows left, which the drinking
// action counts down; the inventory shows them and an icon for the last three.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporBotella final : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_BOTELLA;
  // NUMTRAGOS (0 by default).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  // The swallows left, always shown.
  bool GetUsos(int32_t* piUsos, bool* pb) override;
  // "CBotella", "CBote2", "CBote3" for 3, 2 and 1 swallows left; none otherwise.
  void GetNombreIcono(char* szNombre) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The swallows.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iTragos = 0;
};
