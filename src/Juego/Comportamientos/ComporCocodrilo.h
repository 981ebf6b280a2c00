#pragma once
// The crocodile ("ComporCocodrilo"): it follows its patrol route; it takes as victim a German
// soldier standing still or a squad member whose motor gives no alarm, stalks him while he is far
// or out of the water, devours him on reaching him (200 life) and plays its feeding sequence. A
// moving soldier or an alarmed squad member in sight makes it give up its prey; a mount in sight
// makes it flee; a hit makes it wait. It owns the polar animals' four parts. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"

class CMuerte;
class CReproductorSecuencia;
class GestorMovimiento;
class Vigilador;

class ComporCocodrilo final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    INICIO = 0, SIGUIENDO_RUTA, ACECHANDO, ATACANDO, ZAMPANDO, HUYENDO, ESPERANDO, PERDIENDO_ALMUERZO, MUERTO,
    NUM_ESTADOS
  };
  static constexpr int32_t IMPACTO_ZAMPAR = 19;  // takes 200 life
  static constexpr int32_t TICKS_ESPERA = 20;
  static constexpr float VELOCIDAD = 6.0f, DISTANCIA_HUIDA = 250.0f;

  ComporCocodrilo();
  ~ComporCocodrilo() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostCarga() override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t e);
  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetEspera() const { return m_iEspera; }
  CBicho* GetVictima() const { return m_pVictima; }
  CBicho* GetAgresor() const { return m_pAgresor; }
  Vigilador* GetVigilador() const { return m_pVigilador.get(); }

 private:
  void Libera();
  void Limpia();
  void VuelveARuta();
  void Percibe();
  void Ataca();
  void Zampa();
  void Huye();
  void Espera();

  std::unique_ptr<GestorMovimiento> m_pGestor;
  std::unique_ptr<CReproductorSecuencia> m_pReproductor;
  std::unique_ptr<Vigilador> m_pVigilador;
  std::unique_ptr<CMuerte> m_pMuerte;
  int32_t m_eEstado = SIGUIENDO_RUTA;
  int32_t m_iEspera = -1;
  CBicho* m_pVictima = nullptr;
  CBicho* m_pAgresor = nullptr;
};
