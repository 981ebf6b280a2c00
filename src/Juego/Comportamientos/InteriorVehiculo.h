#pragma once
// A vehicle worked from inside ("ComporInteriorVehiculo"): units climb in through its hatch and
// appear in the interior, another scenario where its driver's seat, gunner's seat and hatch stand
// as units of their own. It counts its occupants and allies, tells the world through its flags and
// side whether the player's side holds it, forgets occupants that left the interior or died, takes
// hits on its life and kills everybody inside when destroyed. It owns its engine, tank animation
// manager and turret and cannon controllers and publishes them to the seats. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/GestorAnimTanque.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Mundo/InfoInteriorVehiculo.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/ServiciosGrabacarga.h"

class CCampoGrabacarga;
class CSector;
struct TMensajeImpacto;

// The hatch lid's opening and closing, timed by three marks of a unit's climbing sequence: it opens
// from 0 to -1 up to the first mark, stays open up to the second and closes back by the third.
struct TTapaInterior {
  uint8_t bActiva = 0;
  float fValor = 0, fPasoAbrir = 0, fPasoCerrar = 0;
  int32_t iContador = 0;
  int32_t aMarcas[3] = {};

  // Started from a sequence of the unit; nothing more for an unknown sequence. A missing mark (0
  // or none) comes one frame after the one before it.
  void Inicia(const CBicho& b, int32_t iSecuencia);
  // One step; the value goes to the vehicle's model.
  void Paso(CBicho* pVehiculo);
  void Para(CBicho* pVehiculo);
};

class ComporInteriorVehiculo final : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_NULO = 0, ST_INICIO = 1, ST_ENTRANDO_OCUPANTE = 2, ST_DESTRUIDO = 3 };
  static constexpr int32_t MODO_LISTO = 3;

  ~ComporInteriorVehiculo() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetEstado() const { return m_eEstado; }
  int32_t Ocupantes() const { return m_nOcupantes; }
  int32_t Aliados() const { return m_nAliados; }
  const std::vector<CBicho*>& ListaOcupantes() const { return m_Ocupantes; }
  const TInfoInteriorVehiculo& Info() const { return m_Info; }
  CGestorAnimTanque* Animacion() const { return m_pAnim.get(); }
  GestorEstadosVehiculo* Estados() const { return m_pEstados.get(); }
  GestorGiros* Torreta() const { return m_pTorreta.get(); }
  int32_t EscenarioInterior() const { return m_iEscenario; }
  const TDescriptorPos& PosInterior() const { return m_Pos; }
  const TTapaInterior& Tapa() const { return m_Tapa; }
  CBicho* Entrando() const { return m_pEntrando; }

 private:
  void Libera();
  void Publica();
  void Pide(TPeticionInterior* p);
  void PasoEntrada();
  void Mete(CBicho* b);
  void RevisaOcupantes();
  void Impacto(const TMensajeImpacto* pAviso);
  bool GrabaCargaGestores(CCampoGrabacarga& c, CStreamGrabacarga* s);

  TDescriptorPos m_Pos{{0, 0, 0}, nullptr};
  uint32_t m_aAngulo = 0;
  int32_t m_iEscenario = 0;
  int32_t m_eEstado = ST_DESTRUIDO;
  int32_t m_iMaxPasajeros = 0;
  int32_t m_iModo = 0;
  CBicho* m_pEntrando = nullptr;
  int32_t m_iCuenta = 0;
  uint8_t m_bEncarando = 0, m_bEnChocables = 0, m_bSaltaTick = 0;
  int32_t m_nOcupantes = 0;
  std::vector<CBicho*> m_Ocupantes;
  int32_t m_nAliados = 0;
  std::unique_ptr<GestorEstadosVehiculo> m_pEstados;
  std::unique_ptr<CGestorAnimTanque> m_pAnim;
  TInfoInteriorVehiculo m_Info;
  std::unique_ptr<GestorGiros> m_pTorreta, m_pCanion;
  TTapaInterior m_Tapa;
  float m_fVelNormal = 2.5f, m_fVelRapida = 5.0f;
  uint32_t m_aVelGiro = 0;
};
