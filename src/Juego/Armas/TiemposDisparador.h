#pragma once
// The timing of one shot of a soldier: aiming while the weapon reloads, the pre-shot pause, the
// firing and the reload afterwards, counted in ticks and chosen by weapon kind. A phase whose timer
// reads n lasts n + 1 ticks.
#include <cstdint>

class CStreamGrabacarga;
class DebugTraceList;

class TiemposDisparador {
 public:
  enum : uint32_t { ST_PREPARADO = 0, ST_APUNTANDO = 1, ST_PREDISPARO = 2, ST_DISPARANDO = 3 };
  enum : uint32_t { TM_NULO = 0, TM_CORTO = 1, TM_MEDIO = 2, TM_LARGO = 3 };

  virtual ~TiemposDisparador() = default;
  void Init() { m_bOk = 1; }
  void Limpia() { m_bOk = 0; }
  void Resetea();
  void Empieza(int32_t iTipoArma);
  // One tick; a soldier ready to shoot (most ticks) only counts his reload down, inline.
  void Run() {
    if (m_uTemporizadorRecargando != 0) --m_uTemporizadorRecargando;
    if (m_uEstado != ST_PREPARADO) RunFase();
  }
  // The pre-shot ticks of the sub-machine gun's row (5, 20, 35).
  static uint32_t GetTicksPredisparo(uint32_t uTiempo);
  // P, F and R by weapon kind; the global parameters read below 0 count as 0.
  static uint32_t TicksPredisparo(int32_t iTipoArma, uint32_t uTiempo);
  static uint32_t TicksDisparo(int32_t iTipoArma);
  static uint32_t TicksRecarga(int32_t iTipoArma);
  // 0 on success; a load refuses a state or pre-shot length off its range (1).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void DebugInfo(DebugTraceList* pTraza) const;

  uint32_t m_bOk = 0;
  uint32_t m_uEstado = ST_PREPARADO;
  int32_t m_iTipoArma = 0;
  uint32_t m_uTiempoPredisparo = TM_MEDIO;
  uint32_t m_uTemporizadorRecargando = 0;
  uint32_t m_uTemporizadorDisparando = 0;
  uint32_t m_uTemporizadorApuntando = 0;
  uint32_t m_uTemporizadorPredisparo = 0;

 private:
  void RunFase();
  void PasaAPredisparo();
};
