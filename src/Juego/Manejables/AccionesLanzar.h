#pragma once
// Getting rid of a carried object at a target: a grenade, a molotov, a pack of cigarettes or dog food
// thrown at a point, fish food given to a shoal. The squad member throws from where it stands,
// turning first when the target is off its facing; the object's own behaviour does the flight and
// the effect.
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AULanzarMolotov : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 59;
  enum TEstado : int32_t { INACTIVO = 0, GIRANDO, LANZANDO, NUM_ESTADOS };
  static constexpr int32_t TICKS_LANZAMIENTO = 60;
  static constexpr int32_t BIT_MOLOTOV = 32;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado != LANZANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  int32_t m_iCuenta = 0;
  TDescriptorPos m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void EmpiezaALanzar();
  void LimpiaCampos();
};

class AUUsarComidaPeces : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 65;
  enum TEstado : int32_t { INACTIVO = 0, USANDO, NUM_ESTADOS };
  static constexpr int32_t BIT_COMIDA_PECES = 34;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado != USANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The carried fish food whose record still has uses left (not 0: a negative count is unlimited);
  // null without one.
  CBicho* ComidaConUsos() const;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pBanco = nullptr;
};

// The throws that release the object at a moment of the throw sequence and end with it: the
// grenade, the cigarettes and the dog food. While throwing a new start order is taken and ignored;
// stopping a throw that has not released its object yet brings the sequence to its end and
// releases it anyway.
class CAcLanzaObjeto : public CAcUsuario {
 public:
  enum TEstado : int32_t { INACTIVO = 0, LANZANDO = 2 };

  int32_t Init(const CMsb* pNodo) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  // State, target position, thrown byte.
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The throw sequence for the squad member's posture now; -1 when none plays.
  virtual int32_t Secuencia() const = 0;
  // The carried object of the action's kind (the first in the container); null without one.
  CBicho* Objeto() const;

  int32_t m_iEstado = INACTIVO;
  TDescriptorPos m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bLanzado = 0;

 protected:
  explicit CAcLanzaObjeto(int32_t iTipoObjeto) : m_iTipoObjeto(iTipoObjeto) {}
  // Hands the object over; false when it is no longer carried (nothing is thrown).
  virtual bool Suelta() = 0;
  // Marks the object, keeps the target, plays the sequence (on the window dummy too while the
  // squad member looks through a window), turns when the target is in its scenario and outside
  // the half-angle, and goes to LANZANDO.
  void EmpiezaLanzamiento(const TDescriptorPos& destino, bool bMarca, bool bGira);
  // The lure throws' tick: see RunSueltaUnaVez in the source.
  void RunSueltaUnaVez();
  // An order's target without a sector is refused with a warning.
  bool DestinoValido(const TDescriptorPos& destino) const;
  void LimpiaCampos();
  void Panel(DebugTraceList* pTraza, const char* szTitulo, const char* szLanzando) const;

  int32_t m_iTipoObjeto;
  bool m_bParaSecuenciaEnImpacto = true;  // whether a stop by a hit stops the sequence too
};

class AULanzarGranada : public CAcLanzaObjeto {
 public:
  static constexpr int32_t TIPO = 26;
  static constexpr int32_t BIT_GRANADA = 22;
  static constexpr float GRADOS_GIRO = 5.0f;

  AULanzarGranada() : CAcLanzaObjeto(INFO_ESPECIAL_GRANADA) { m_bParaSecuenciaEnImpacto = false; }
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // LANZA_GRANADA standing, LANZA_GRANADA_EN_TIERRA crouched, none in any other logical state.
  int32_t Secuencia() const override;

 protected:
  bool Suelta() override;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void EmpiezaPorTransfer(CBicho* pTransfer);
};

class AULanzarTabaco : public CAcLanzaObjeto {
 public:
  static constexpr int32_t TIPO = 67;
  static constexpr int32_t BIT_TABACO = 36;
  static constexpr float GRADOS_GIRO = 5.0f;

  AULanzarTabaco() : CAcLanzaObjeto(INFO_ESPECIAL_TABACO) {}
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  bool EsInterrumpible() const override { return m_iEstado != LANZANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // LANZAR_OBJETO_EN_TIERRA crouched, else LANZAR_OBJETO.
  int32_t Secuencia() const override;

 protected:
  bool Suelta() override;
};

class AUComidaPerro : public CAcLanzaObjeto {
 public:
  static constexpr int32_t TIPO = 64;
  static constexpr int32_t BIT_COMIDA_PERRO = 33;
  static constexpr float GRADOS_GIRO = 2.0f;

  AUComidaPerro() : CAcLanzaObjeto(INFO_ESPECIAL_COMIDA_PERRO) {}
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The target position only: after a load the action is idle.
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;
  // A throw saved half-way leaves the food marked in use: the idle action releases the mark.
  int32_t PostCarga() override;
  int32_t Secuencia() const override;

 protected:
  bool Suelta() override;
};
