#pragma once
// The German sailor who drives a patrol boat ("ComporConductorPatrullera"): the boat waits at its
// port until its start event (or its start setting) sends it on its rail patrol; told to guard a
// point it sails there, looks round once and goes back to its patrol or to port; whenever the
// driver sees a target the boat stops, turns its turret to it and fires each time the turret is on
// target and the gun has reloaded. The driver's sight sweeps from side to side while the boat
// moves. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Juego/Unidades/Comportamiento.h"

class CVigiladorTorreta;
class PathToolRutas;
class PatrullajeRail;

class ComporConductorPatrullera final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    E_NULO = 0, E_INACTIVA = 1, E_ESPERANDO = 2, E_PATRULLANDO = 3, E_VIGILA_PUNTO = 4, E_MIRANDO = 5,
    E_GOTO_PUERTO = 6, E_DISPARANDO = 7
  };
  static constexpr uint32_t B_PATRULLA = 0x1, B_VIGILA = 0x2, B_TARGET = 0x4;
  static constexpr uint32_t B_PATRULLA_EMPEZADA = 1u << 28, B_VIGILANDO = 1u << 29;
  static constexpr int32_t RECARGA = 100;  // between shots, whatever TIEMPO_RECARGA says
  static constexpr float VELOCIDAD_DEFECTO = 2.5f;
  static constexpr uint32_t VE_ALIADO = 0x2, VE_HAB_ALIADO = 0x800, VE_ALIADO_CHUSMA = 0x4000;

  ComporConductorPatrullera();
  ~ComporConductorPatrullera() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // PATRULLAJE_RAIL, TIEMPO_RECARGA, EMPIEZA_PARADA, EV_INICIO_PATRULLA_RAIL. 0, or 1.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override { Arranca(); }
  void AlTeletransportar() override {}
  void DebugInfo(DebugTraceList* pTraza) override;
  // The base part, a 44-byte block of the counters, the boat, target, destination and port, then
  // the follower, turret controller and path tool behind presence words.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t eEstado);
  PatrullajeRail* GetPatrullaje() const { return m_pPatrullaje.get(); }
  CVigiladorTorreta* GetVigilador() const { return m_pVigilador.get(); }
  PathToolRutas* GetPathTool() const { return m_pPathTool; }

  int32_t m_eEstado = E_NULO;
  uint32_t m_uPeticiones = 0;
  uint32_t m_uEventoInicio = 0;
  uint32_t m_auSinUso[3] = {};
  int32_t m_iRecarga = 0;
  float m_fVelocidad = VELOCIDAD_DEFECTO;
  uint8_t m_bSentidoBarrido = 0;
  float m_fAnguloMirada = 0.0f;
  float m_fAnguloBarrido = 0.0f;
  CBicho* m_pBarco = nullptr;
  CBicho* m_pTarget = nullptr;
  TDescriptorPos m_Puerto = {{0, 0, 0}, nullptr};
  TDescriptorPos m_Destino = {{0, 0, 0}, nullptr};

 private:
  void Limpia();
  void Libera();
  void Arranca();
  void BuscaObjetivo();
  void Barre();
  void MiraAlrededor();
  bool HaLlegado(bool bReintenta);
  void CambiaEstado(int32_t eEstado);
  // After a shooting or a look round: guard, patrol or port.
  void VuelveATarea();
  void Dispara();
  void MiraA(const CBicho* pBicho);
  void NavegaADestino();

  PathToolRutas* m_pPathTool = nullptr;  // from the tools' pool, given back on release
  std::unique_ptr<CVigiladorTorreta> m_pVigilador;
  std::unique_ptr<PatrullajeRail> m_pPatrullaje;
};
