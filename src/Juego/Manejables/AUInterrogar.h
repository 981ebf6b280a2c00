#pragma once
// Interrogation: the squad member walks up to a unit, faces it and holds it under questioning;
// the player may ask the configured question, whose positive answer raises a mission event.
#include "Juego/Unidades/AcUsuario.h"

class IBicho;

// MSG_PREGUNTA_DE_BICHO's record: the asked unit's behaviour sets the answer (1: yes).
struct TPreguntaBicho {
  IBicho* pPreguntador;
  int32_t iPregunta;
  uint8_t bRespuesta;
};

class AUInterrogar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 80;
  enum TEstado : int32_t {
    NUEVA = 0, INACTIVA = 1, YENDO_A_INTERROGAR = 2, GIRANDO_PARA_INTERROGAR = 3, INTERROGANDO = 4, FRENANDO = 6,
  };
  static constexpr uint32_t FLAG_INTERROGANDO = 0x10000000;
  static constexpr uint32_t FLAG2_SIN_RESPUESTA = 0x2000;

  // PREGUNTA: up to four characters, the first in the most significant byte.
  int32_t Init(const CMsb* pNodo) override;
  // Subscribes the squad member to the question's event, so that the answer mark can be set.
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVA && m_iEstado != NUEVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = NUEVA;
  CBicho* m_pBlanco = nullptr;
  int32_t m_iPregunta = 0;
  uint8_t m_bRespondida = 0;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void Pregunta();
  bool BlancoValido(uint32_t uFlagCursor) const;
};
