#pragma once
// Picking an object up: the squad member walks to it, turns to it, plays the pick-up animation
// and puts it into its inventory at the sequence's time mark; a backpack or a box hands over its
// contents, an unrolled rope ladder is rolled up first, an explosive is unhooked from its trap.
// A pick-up cut while grabbing still ends with the object in the pack.
#include "Juego/Unidades/AcUsuario.h"

class AUCoger final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 6;
  static constexpr uint32_t CLASES_COGIBLES = 0xefffe;  // every class but bodies, loads and backpacks
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_COGER, COGIENDO_BICHO, FRENANDO, ENCARANDO_A_BICHO, ESPERANDO_ESCALA
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  int32_t m_iFramesRestantes = 0;
  uint8_t m_bSecuenciaLanzada = 0;
  uint32_t m_uClasesCogibles = 0;
  uint8_t m_bEscalaEnrollada = 0;
  uint8_t m_bCogido = 0;
  CBicho* m_pObjeto = nullptr;

 private:
  void LimpiaEstado();
  bool ObjetoValido() const;
  void Coge(const TOrdenUsuario& orden);
  void Encara();
  void EmpiezaACoger();
  void Agarra();
  bool Toma();
  int32_t Secuencia() const;
  int32_t SecuenciaAlFinal() const;
};
