#pragma once
// The shooting animation of a soldier: the animation file of its figure and current weapon, and
// the draw, holster, fire and aim sequences of its logical state (on its dummy too while it
// shoots out of a window).
#include <cstdint>

#include "Juego/Armas/AniIdentif.h"

class CBicho;
class CStreamGrabacarga;
class DebugTraceList;

class GestorAnimDisparador {
 public:
  enum : uint32_t { AN_NULA = 0, AN_DESENFUNDAR = 1, AN_ENFUNDAR = 2, AN_DISPARAR = 3, AN_APUNTAR = 4 };

  int32_t Liga(CBicho* pBicho, const char* szAni);
  void Lanza(uint32_t uAnimacion);
  void Para();
  void Run(bool bSeleccionada, int32_t iTipoArma);
  void Limpia();
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void DebugInfo(DebugTraceList* pTraza) const;

  uint8_t m_bOk = 0;
  CBicho* m_pBicho = nullptr;
  uint32_t m_uAnimacion = AN_NULA;
  TAniIdentif m_Identidad{0, 0, 2, 0, 0};
  uint32_t m_uTicksAvanzados = 0;
  uint32_t m_uTicksTotales = 0;
  int32_t m_iSecBicho = -1;
  int32_t m_iSecDummy = -1;

 private:
  void PonSecuencias(uint32_t uAnimacion);
};
