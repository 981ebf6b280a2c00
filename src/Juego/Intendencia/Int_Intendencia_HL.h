#pragma once
// The submarine mission's logic (code HL): it watches the officers, the crowd of prisoners and the
// squad, publishes their state in fixed-named mission flags for the rules, and once everybody is
// in the escape zone hands the officers and part of the crowd to scripts, raises the events of
// the submarine's activation and the invasion, waits the activation time and sets the
// objectives-achieved flag. Debug keys start the activation at once or advance it by events.
#include <cstdint>

#include "Juego/Intendencia/Int_IntendenciaLocal.h"

class CIntendenciaLocalHL final : public CIntendenciaLocal {
 public:
  enum : int32_t { ESPERANDO_INICIAR_ACTIVACION = 0, ESPERANDO_ACTIVAR = 1, MISION_CUMPLIDA = 2 };
  enum : int32_t { FL_OBES = 0, FL_OFICIAL_MUERTO, FL_CHUSMA_MUERTOS, FL_CHUSMA_EN_ZONA, FL_OFICIALES_EN_ZONA, FL_VIPS_EN_ZONA,
                   NUM_FLAGS };

  int32_t Init(const CMsb* pLocal) override;
  void PostCarga() override;
  void Evento(int32_t iCodigo) override;
  void MuerteBicho(IBicho* pBicho) override;
  void Tick() override;
  void PrimerTick() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pLista) const override;
  // "ESPERANDO_INICIAR_ACTIVACION_SUBMARINO" ..., "ESTADO_DESCONOCIDO" for any other value.
  static const char* NombreEstado(int32_t iEstado);

  CListaBichosIntendencia m_Oficiales, m_Chusma, m_Escuadra;
  int32_t m_iChusmaPuedenMorir = 0;
  int32_t m_iZonaHuida = -1;
  int32_t m_aiFlags[NUM_FLAGS] = {-1, -1, -1, -1, -1, -1};
  int32_t m_iEventoActivar = 0, m_iEventoInvasion = 0;  // "ACSU", "INVA"
  int32_t m_iChusmaConScript = 0;
  int32_t m_iEstado = ESPERANDO_INICIAR_ACTIVACION;
  int32_t m_iTiempoActivar = 0;
  int32_t m_iTicksActivar = 0;
  uint8_t m_bIniciarAlPrincipio = 0;
  uint8_t m_bAvancePedido = 0;
  int32_t m_iEventoAvanzar = 0, m_iEventoLiberar = 0;
  uint8_t m_bAvanzarPorEvu = 0;

 private:
  void Resetea();
  void Activa();
  void PonFlag(int32_t iFlag, bool b);
};
