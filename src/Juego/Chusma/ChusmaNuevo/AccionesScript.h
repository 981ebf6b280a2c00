#pragma once
// The scripted allies' seven script actions: each turns one kind of player order (go to a point,
// use a ladder, pass a transfer, change posture, guide others, use a radio, open or close an
// interior door) into orders to the ally's movement manager and messages to other units. At most
// one runs at a time; the ally starts, feeds, runs and stops it. Main thread only.
#include <cstdint>
#include <initializer_list>

#include "Juego/Unidades/AcUsuario.h"

class CAliadoScript;

// Type ids, the registry rows' positions plus one.
enum : int32_t {
  ID_AS_GOTO = 1, ID_AS_USAR_ESCALA, ID_AS_USAR_TRANSFER, ID_AS_CAMBIAR_POSTURA, ID_AS_GUIA, ID_AS_USAR_RADIO,
  ID_AS_ABRIR_PUERTA_INTERIOR
};

// The registered class name of an action id: "" for 0, "ASGoTo" ... "ASAbrirPuertaInterior" for 1
// to 7; any other id is logged and gives null.
const char* GetNombreAS(int32_t iTipo);
// The id of a registered name, compared without case; an unknown name is logged and gives 0.
int32_t BuscaIdASPorToken(const char* szToken);

// What the seven share: the state (0 inactive) and the ally that owns them.
class CAcScriptAliado : public CAcScript {
 public:
  int32_t Init(const CMsb* pMsb) override;
  bool EstaActiva() const override { return m_iEstado != 0; }
  int32_t GetEstado() const { return m_iEstado; }

 protected:
  CAliadoScript* Aliado() const;
  int32_t EstadoMovimiento() const;
  bool EstadoLogicoNormal() const;
  // A stop order while going (state iYendo): brake into iFrenando, or end outside the normal
  // logical state; any other state ignores it.
  void FrenaSiVa(int32_t iYendo, int32_t iFrenando);
  void Iniciativa(bool b);
  // The unit's posture-dependent movement mode.
  int32_t ModoPostura() const;
  // The state's name from a table, "DESCONOCIDO" past it or for an empty entry.
  static const char* Nombre(const char* const* aszNombres, int32_t n, int32_t i);
  // One field of an action's saved body, in saved order: the mark "ACSC", the state word (a
  // state its mask allows), a unit reference, a yes/no byte (0 or 1), a 32-bit word.
  struct TCampoCuerpo {
    enum TTipo : uint8_t { MARCA, ESTADO, UNIDAD, SI_NO, PALABRA };
    TTipo eTipo;
    void* pCampo;  // ESTADO: the state; UNIDAD: a CBicho*; SI_NO: a uint8_t; PALABRA: 4 bytes
  };
  // Every action's saved body: the base part, then, once initialised, its fields. A load first
  // clears the state and the fields; a field that cannot be read, a wrong mark, a state outside
  // uEstados (bit per state) or a yes/no byte past 1 clears them again, ends the action and
  // fails. 0 or 1.
  int32_t GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p, std::initializer_list<TCampoCuerpo> campos,
                           uint32_t uEstados);
  TCampoCuerpo Estado() { return {TCampoCuerpo::ESTADO, &m_iEstado}; }

  int32_t m_iEstado = 0;
};

class ASGoTo : public CAcScriptAliado {
 public:
  enum : int32_t { ST_NULO = 0, ST_YENDO = 2, ST_FRENANDO = 3 };
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Comienza(const TOrdenUsuario& orden) override { AceptaOrdenEnCurso(orden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_GOTO; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;

 protected:
  // Resolves the order's position and sends the ally there; false when there is nowhere to go.
  bool VeAPunto(const TOrdenUsuario& orden);
  void DejaDeIr();
};

class ASUsarEscala final : public CAcScriptAliado {
 public:
  enum : int32_t {
    INACTIVA = 0, YENDO_A_ESCALA, LEVANTANDOSE_PARA_USAR_ESCALA, SUBIENDOSE, ESCALANDO, FRENANDO
  };
  int32_t Init(const CMsb* pMsb) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Comienza(const TOrdenUsuario& orden) override { AceptaOrdenEnCurso(orden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return m_iEstado != ESCALANDO; }
  int32_t GetTipo() const override { return ID_AS_USAR_ESCALA; }
  void MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  CBicho* GetEscala() const { return m_pEscala; }
  // The camera angles last seen while climbing: view state, read by no game logic.
  uint32_t GetRotacionCamara() const { return m_aRotacionCamara; }

 private:
  void Limpia();
  bool EscalaUsable() const;
  bool SigueHabiendoEscala() const { return EscalaUsable() || m_pAcceso != nullptr; }
  void SigueConCamara();

  CBicho* m_pEscala = nullptr;
  CBicho* m_pAcceso = nullptr;
  uint8_t m_bPorAcceso = 0;
  int32_t m_iEscenario = 0;
  uint32_t m_aRotacionCamara = 0, m_aInclinacionCamara = 0;
};

class ASUsarTransfer final : public CAcScriptAliado {
 public:
  enum : int32_t {
    INACTIVA = 0, YENDO_A_TRANSFERIRSE, AGACHANDOSE_PARA_ENTRAR, LEVANTANDOSE_AL_FINAL, FRENANDO
  };
  int32_t Init(const CMsb* pMsb) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Comienza(const TOrdenUsuario& orden) override { AceptaOrdenEnCurso(orden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_USAR_TRANSFER; }
  void MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) override { marcas.uOrdenes |= 0x10; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;

 private:
  bool TransferUsable() const;
  bool Agachado() const;
  void Pasa();

  CBicho* m_pTransfer = nullptr;
};

class ASCambiarPostura final : public CAcScriptAliado {
 public:
  enum : int32_t { ST_NULO = 0, ST_CAMBIANDO_POSTURA = 1 };
  void Run() override;
  // Never takes an order while running: the ally keeps it, since the verb names this action.
  bool AceptaOrdenEnCurso(const TOrdenUsuario& /*orden*/) override { return false; }
  void Comienza(const TOrdenUsuario& orden) override;
  void Para(int32_t iModo) override;
  bool EsInterrumpibleCorriendo() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_CAMBIAR_POSTURA; }
  void MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;
};

class ASGuia final : public ASGoTo {
 public:
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Run() override;
  bool SigueAlTeletransportar() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_GUIA; }
  void DebugInfo(DebugTraceList* pTraza) override;
};

class ASUsarRadio final : public CAcScriptAliado {
 public:
  enum : int32_t { INACTIVA = 0, YENDO_A_USAR_RADIO, GIRANDO, FRENANDO };
  int32_t Init(const CMsb* pMsb) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Comienza(const TOrdenUsuario& orden) override { AceptaOrdenEnCurso(orden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_USAR_RADIO; }
  void MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) override { marcas.uOrdenes |= 0x2000000; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;

 private:
  void Usa();

  CBicho* m_pRadio = nullptr;
};

class ASAbrirPuertaInterior final : public CAcScriptAliado {
 public:
  enum : int32_t { INACTIVO = 0, YENDO, GIRANDO };
  int32_t Init(const CMsb* pMsb) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario& orden) override;
  void Comienza(const TOrdenUsuario& orden) override { AceptaOrdenEnCurso(orden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return ID_AS_ABRIR_PUERTA_INTERIOR; }
  void MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) override { marcas.uOrdenes |= 0x1000000; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override;
  void DebugInfo(DebugTraceList* pTraza) override;

 private:
  // Whether the door's record still shows the state to be changed.
  bool FaltaCambio() const;

  CBicho* m_pPuerta = nullptr;
  uint8_t m_bAbrir = 0;
};
