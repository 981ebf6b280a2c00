#pragma once
// The polar animals: the walrus ("ComporMorsa") approaches the nearest person or penguin it sees
// and bites him, goes to look where a blow came from and walks back home when it loses interest;
// the penguin ("ComporPinguino") squawks and runs from people and walruses, waits in safety facing
// back, and walks home or to its route. Both stand still or walk a patrol route, watch with a
// head-turning watcher and die through their death handler; the shared frame owns the four parts.
// Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/ServiciosGrabacarga.h"

class CMuerte;
class CReproductorSecuencia;
class GestorMovimiento;
class Vigilador;
struct TMensajeImpacto;

class CComporPolar : public CComportamiento {
 public:
  static constexpr uint32_t FL_NUEVO = 0x1;               // a new target or threat appeared
  static constexpr uint32_t FL_CON_RUTA = 1u << 28;       // the animal has a patrol route
  static constexpr int32_t E_NULO = 0, E_INACTIVA = 1;

  CComporPolar();
  ~CComporPolar() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  void PostCarga() override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetEstado() const { return m_eEstado; }
  uint32_t GetFlags() const { return m_uFlags; }
  int32_t GetTimer() const { return m_iTimer; }
  CBicho* GetObjetivo() const { return m_pObjetivo; }
  GestorMovimiento* Gestor() const { return m_pGestor.get(); }
  CMuerte* Muerte() const { return m_pMuerte.get(); }

 protected:
  // The class's own parts of the frame.
  virtual int32_t TipoInfo() const = 0;
  virtual uint32_t VisPropia() const = 0;   // its own visibility kind
  virtual uint32_t VisPresa() const = 0;    // the other polar animal, among the kinds it reacts to
  virtual uint32_t Sonido() const = 0;
  virtual uint32_t FlagGolpe() const = 0;
  virtual const char* Seccion() const = 0;
  virtual const char* NombreEstado(int32_t e) const = 0;
  virtual void ActualizaObjetivo() = 0;
  virtual void PasoEstado() = 0;
  virtual void AlGolpe(const TMensajeImpacto& m) = 0;
  // The class's fields between the timer and the target, in saved order.
  virtual bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) = 0;

  bool LibreParaReaccionar() const;
  bool Vivo(const CBicho* p) const;
  bool DeInteres(const CBicho* p) const;
  void Suena();
  bool Corriendo() const;
  int32_t IrA(const TDescriptorPos& pos, float fVel);
  void Limpia();

  int32_t m_eEstado = E_NULO;
  uint32_t m_uFlags = 0;
  int32_t m_iTimer = 0;
  TDescriptorPos m_PosObjetivo = {{0, 0, 0}, nullptr};
  TDescriptorPos m_PosCasa = {{0, 0, 0}, nullptr};
  uint32_t m_aAnguloCasa = 0;
  CBicho* m_pObjetivo = nullptr;
  std::unique_ptr<GestorMovimiento> m_pGestor;
  std::unique_ptr<CReproductorSecuencia> m_pReproductor;
  std::unique_ptr<Vigilador> m_pVigilador;
  std::unique_ptr<CMuerte> m_pMuerte;

 private:
  void Libera();
};

class ComporMorsa final : public CComporPolar {
 public:
  enum TEstado : int32_t {
    E_REPOSO = 2, E_SIGUE_RUTA = 3, E_APROXIMACION_TARGET = 4, E_BUSCANDO_TARGET_PERDIDO = 5, E_ATACA = 6,
    E_ATACADO_DESDE_POS = 7, E_VUELVE_POS_INICIAL = 8, NUM_ESTADOS = 9
  };
  static constexpr uint32_t FL_MOVIDO = 0x2, FL_GOLPEADO = 0x4;
  static constexpr int32_t IMPACTO_MORDISCO = 18;  // takes 15 life
  static constexpr int32_t TICKS_ATAQUE = 40, TICK_MORDISCO = 25, TICKS_BUSCANDO = 50;

 private:
  int32_t TipoInfo() const override;
  uint32_t VisPropia() const override { return 1u << 28; }
  uint32_t VisPresa() const override { return 1u << 30; }
  uint32_t Sonido() const override;
  uint32_t FlagGolpe() const override { return FL_GOLPEADO; }
  const char* Seccion() const override { return "Morsa"; }
  const char* NombreEstado(int32_t e) const override;
  void ActualizaObjetivo() override;
  void PasoEstado() override;
  void AlGolpe(const TMensajeImpacto& m) override;
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) override;
  void Entra(int32_t e);
  void EntraSigueRuta();
  void MiraObjetivo();
  void PasoAproximacion();
  void PasoAtaque();
  bool Reacciona();

  TDescriptorPos m_PosGolpe = {{0, 0, 0}, nullptr};
};

class ComporPinguino final : public CComporPolar {
 public:
  enum TEstado : int32_t {
    E_ESPERA_SENTADO = 2, E_SIGUE_RUTA = 3, E_SAL_CORRIENDO = 4, E_ESPERA_A_SALVO = 5, E_VUELVE_A_POS_INICIAL = 6,
    NUM_ESTADOS = 7
  };
  static constexpr uint32_t FL_GOLPEADO = 0x2;
  static constexpr float DISTANCIA_HUIDA = 400.0f, VEL_HUIDA = 5.0f, VEL_VUELTA = 2.5f;
  static constexpr int32_t TICKS_A_SALVO = 40;

  int32_t GetIndiceHuida() const { return m_iIndiceHuida; }

 private:
  int32_t TipoInfo() const override;
  uint32_t VisPropia() const override { return 1u << 30; }
  uint32_t VisPresa() const override { return 1u << 28; }
  uint32_t Sonido() const override;
  uint32_t FlagGolpe() const override { return FL_GOLPEADO; }
  const char* Seccion() const override { return "Ping\xfcino"; }
  const char* NombreEstado(int32_t e) const override;
  void ActualizaObjetivo() override;
  void PasoEstado() override;
  void AlGolpe(const TMensajeImpacto& m) override;
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) override;
  void Entra(int32_t e);
  bool Amenazado();
  TDescriptorPos PuntoHuida();

  int32_t m_iIndiceHuida = 0;
};
