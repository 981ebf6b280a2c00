#pragma once
// Driving a vehicle: walking to it, boarding its cabin, turning the player's point, key and fire
// orders into pilot messages for the vehicle's own behaviour, changing into a carried suit while
// aboard, and getting off. The cabin use does the entering and leaving.
#include "Juego/Unidades/AcUsuario.h"

class AUUsarVehiculo final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 4;
  static constexpr uint32_t FLAG_HABITACULO_TECLADO = 0x400;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_MONTAR = 1, A_BORDO = 2, LEVANTANDOSE = 4, SALIENDO = 5, FRENANDO = 6
  };

  int32_t Init(const CMsb* pNodo) override;
  void Limpia() override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado != SALIENDO; }
  bool SobreviveTeletransporte() const override { return m_uEstado != YENDO_A_MONTAR; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;
  // The key order's bytes in the order the pilots read them.
  static void TeclasPiloto(const uint8_t* pOrden, uint8_t (&aTeclas)[7]);

  int32_t m_uEstado = INACTIVA;
  uint8_t m_bControlTeclado = 0;
  uint8_t m_bChocoConVehiculo = 0;
  uint8_t m_bSalioAlAgua = 0;
  uint8_t m_bTecladoAlMontar = 0;  // the boarding order asked to drive by keys at once
  CBicho* m_pVehiculo = nullptr;
  CBicho* m_pTraje = nullptr;

 private:
  void LimpiaCampos();
  bool Conductor() const;
  void Monta(const TOrdenUsuario& orden);
  void Embarca();
  void Baja();
  // Whether only the interface's current panel, when it is the member's, takes the mark.
  void EmpiezaTeclado(bool bPanelActual);
  void TerminaTeclado(bool bPanelActual);
  void PonteTraje(int32_t eTipo, int32_t eRango);
  void Piloto(int32_t iMensaje, intptr_t iParam);
};
