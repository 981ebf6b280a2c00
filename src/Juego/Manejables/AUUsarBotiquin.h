#pragma once
// First aid: the squad member walks up to a wounded unit and treats it with a kit dose, treats
// himself, heals himself at once from the inventory, or eats a food can. A dose comes off the kit;
// an empty kit and an eaten can leave the world.
#include <cstdint>

#include "Juego/Unidades/AcUsuario.h"

class AUUsarBotiquin : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 38;
  enum TEstado : int32_t {
    ST_INACTIVO = 0, ST_YENDO_HASTA_BICHO, ST_LEVANTANDOSE, ST_ACUCLILLANDOSE, ST_CURANDO, ST_INCORPORANDOSE,
    ST_VOLVIENDO_POSTURA_ANT, ST_GIRANDO_PARA_CURAR, ST_CURADO_AL_MOMENTO, NUM_ESTADOS
  };
  static constexpr int32_t BIT_BOTIQUIN = 18, BIT_LATA_COMIDA = 51;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != ST_INACTIVO; }
  bool EsInterrumpible() const override { return true; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The life a kit dose or a food can gives, from the global parameters' named values; 0, with a
  // log line, when the value is missing.
  static int32_t VidaDosis();
  static int32_t VidaLata();

  int32_t m_iEstado = ST_INACTIVO;
  CBicho* m_pPaciente = nullptr;
  int32_t m_iCuenta = 0;
  int32_t m_iPosturaAnterior = -1;
  uint8_t m_bCurado = 0;

 private:
  void CuraABicho(CBicho* pPaciente, bool bCorrer);
  void CuraDesdeInventario(CBicho* pKit);
  void Come();
  void Llega();
  // Takes a dose of the first carried kit and starts the treatment; without a kit, NEGACION.
  void TomaDosis();
  void Termina();
  void Cura(CBicho* pPaciente, int32_t iVida) const;
  bool EnSuelo() const;
  void GiraAlPaciente();
  void TrasGiro();
  void Incorporado();
  // An interrupted ground treatment still heals fully and the member goes back to his posture.
  void ParaEnSuelo();
};
