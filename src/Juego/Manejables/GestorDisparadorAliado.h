#pragma once
// The squad member's weapon handler as its behaviour sees it: drawing, holstering and firing the
// hand weapons, run once per tick, publishing what the interface shows and saved with the
// behaviour. The weapons subsystem implements it; the behaviour makes one through the slot of
// ServiciosManejables.h.
#include <cstdint>

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
struct TInfoAliado;

class IGestorDisparadorAliado {
 public:
  virtual ~IGestorDisparadorAliado() = default;
  // Reads the behaviour's node. 0 on success.
  virtual int32_t Init(const CMsb* pNodo) = 0;
  virtual int32_t SetBicho(CBicho* pBicho) = 0;
  virtual void QuitaBicho() = 0;
  virtual void Run() = 0;
  virtual bool EstaDesenfundada() const = 0;
  virtual void RellenaInfo(TInfoAliado* pInfo) const = 0;
  virtual void DebugInfo(DebugTraceList* pTraza) const = 0;
  // The fields after the behaviour's presence word: 36 bytes from the state to the current
  // sequence, the unit, target unit and target dummy references, 28 bytes of reload ticks and
  // countdown, 36 bytes of burst. 0 on success.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) = 0;
};
