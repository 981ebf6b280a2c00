#pragma once
// The second German in a vehicle, who does not drive ("ComporCopilotoAleman"): while watching it
// sweeps with its head and, on a rhythm shared by every co-pilot of the mission, has its vehicle
// let it lean out and hide again; a sighted soldier of the player's is faced and fired at with its
// own weapon for as long as it is seen, then it looks round and watches again. It can start as a
// ghost woken by a four-character event (its vehicle stays in the world) and dies from hits. Main
// thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Target.h"

class CPercepcion;
class GestorDisparador;
class GestorMovimiento;
class Vigilador;
struct EventoPercepcion;

class ComporCopilotoAleman final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    ST_NULO = 0, ST_VIGILANDO = 1, ST_DISPARANDO = 2, ST_MIRANDO_ALREDEDOR = 3, ST_INICIO = 4, ST_INUTIL = 5,
    ST_FANTASMA = 6, ST_MUERTO = 7
  };
  enum TSubEstado : int32_t { SST_NULO = 0, SST_DIS_ENCARANDO = 1, SST_DIS_DISPARANDO = 2 };
  static constexpr int32_t TAM_ANIMACION = 32;
  static constexpr int32_t CUENTA_ASOMA = 50, CUENTA_ESCONDE = 100;
  static constexpr uint32_t VE_ALIADO = 0x2, VE_ALIADO_CHUSMA = 0x4000;
  static constexpr uint32_t FV_TANKE_ALEMAN = 0x10000;

  ComporCopilotoAleman();
  ~ComporCopilotoAleman() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // EMPIEZA_FANTASMA, EVENTO_REACCION, DISPARADOR, GESTOR_MOVIMIENTO, ANIMACION. 0, or the base's
  // error (ST_INUTIL).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The base part, states, ghost fields, figure, vehicle and target, the four managers behind
  // presence words, and the mission's lean-out counter at the end (the last one read wins).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t e);
  static const char* NombreSubEstado(int32_t e);
  Vigilador* GetVigilador() const { return m_pVigilador.get(); }
  GestorDisparador* GetDisparador() const { return m_pDisparador.get(); }
  CPercepcion* GetPercepcion() const { return m_pPercepcion.get(); }

  int32_t m_eEstado = ST_NULO;
  int32_t m_eSubEstado = SST_NULO;
  uint8_t m_bFantasma = 0;
  uint32_t m_uEventoReaccion = 0;
  char m_szAnimacion[TAM_ANIMACION] = {};
  CBicho* m_pVehiculo = nullptr;
  TTarget m_Target;

 private:
  void Libera();
  void Arranca();
  void SaleDeFantasma();
  void DisparaA(const EventoPercepcion& e);
  void FijaEnTarget();
  void Asoma();
  void Impacto(intptr_t iParam);
  void LigaArma();

  std::unique_ptr<GestorMovimiento> m_pGestorMovimiento;
  std::unique_ptr<Vigilador> m_pVigilador;
  std::unique_ptr<GestorDisparador> m_pDisparador;
  std::unique_ptr<CPercepcion> m_pPercepcion;
};
