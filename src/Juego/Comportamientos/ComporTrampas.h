#pragma once
// The squad's traps for German soldiers (recognised by their published kind 31, or 8 for a soldier
// a patrol took): the bear trap (kind 72), the pit (74), the coil of trip wire in the backpack
// (77) and the trip wire laid from it (78), which may hold an explosive it sets off when touched
// or shot.
#include <cstdint>

#include "Juego/Mundo/InfoTrampas.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporCepo final : public CComportamiento {
 public:
  // FC_GENERICO.
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The armed byte.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bActivado = 0;
};

// The pit's record, in its order.
struct TInfoTrampaFoso {
  uint8_t bAbierta = 1;    // until it catches someone
  uint8_t bEnvenenada = 0;
  uint8_t bCaido = 0;      // someone fell in and lived
};

class ComporTrampaFoso final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The three bytes of the record.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoTrampaFoso m_Info;
};

class ComporCableTrampa final : public CComportamiento {
 public:
  static constexpr int32_t USOS_ILIMITADOS = 32000;
  // NUMUSOS (32000, unlimited, by default and for any value under 1).
  int32_t Init(const CMsb* pMsb) override;
  // FC_GENERICO; the record is the uses left.
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The uses.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iUsos = USOS_ILIMITADOS;
};

class ComporTrampaCable final : public CComportamiento {
 public:
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The explosive and the reserving unit.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoTrampaCable m_Info;

 private:
  bool Quitada() const;
  void Quita();
  void DetonaExplosivo();
};
