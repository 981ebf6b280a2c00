#pragma once
// Three crossings on one pattern: walk to the nearer of two approach points on either side of an
// obstacle, stand up when crouched, give the pedestrian motor one crossing order and end when it
// is done: climbing a wall, jumping a fence, climbing onto a ledge.
#include "Juego/Unidades/AcUsuario.h"

class CLadoSector;
struct TDescriptorPos;

// What the three share: the state, the approach walk and the motor's order status.
class AUCruce : public CAcUsuario {
 public:
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, CRUZANDO = 2, LEVANTANDOSE = 3, PAUSADO = 4, ACABANDO = 5 };

  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado != CRUZANDO; }

  int32_t m_uEstado = INACTIVA;

 protected:
  // Walks to the better of the two points: its index, or -1 when refused.
  int32_t VeAlMejorDeDos(const TDescriptorPos& a, const TDescriptorPos& b, bool bCorrer);
  int32_t EstadoMotor() const;
  bool Agachado() const;
  void Estado(DebugTraceList* pTraza, const char* szTitulo, const char* const* aNombres, int32_t nNombres) const;
};

class AUEscalar final : public AUCruce {
 public:
  static constexpr int32_t TIPO = 10;
  static constexpr int32_t FLAGS_INFO = 0x200;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // Exhaustion reaches the climb this way when it is not the running action.
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return m_uEstado < CRUZANDO || m_uEstado > PAUSADO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uFlagsInfo = 0;
  CLadoSector* m_pLado = nullptr;
};

class AUSaltarValla final : public AUCruce {
 public:
  static constexpr int32_t TIPO = 17;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  CBicho* m_pValla = nullptr;

 private:
  void Salta();
};

class AUEncaramarse final : public AUCruce {
 public:
  static constexpr int32_t TIPO = 20;
  static constexpr int32_t FLAGS_INFO = 0x800;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  // Takes every order while it runs; only a climb-onto order acts.
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uFlagsInfo = 0;
  CLadoSector* m_pLado = nullptr;

 private:
  void Encaramate();
};
