#pragma once
// Burning with a carried flame-thrower. The flame is a unit of its own, made on first use from a
// definition written as MSB text: a collision polygon in front of the shooter, as wide, long and
// high as the item says, whose behaviour does the burning. While it burns the action moves it with
// the shooter every tick, uses the fuel up and keeps the flame's looping sound; it shuts the flame
// off when the fuel is gone, when fire is released, on holstering and when stopped.
#include <string>

#include "Juego/Unidades/AcUsuario.h"

class CBicho;
struct TOrdenUsuario;

// The flame's token for that owner: "<token>_L", the token cut to 29 characters when it would
// not fit in 32 bytes.
std::string TokenLlama(const char* szDueno);
// The flame's definition: half width w, length L and height H from the item's record.
std::string TextoLlama(const char* szToken, float fAncho, float fLargo, float fAlto, const char* szDueno);

class AULanzallamas : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 41;
  enum TEstado : int32_t {
    ST_INACTIVO = 0, ST_DESENFUNDANDO = 1, ST_PREPARADO = 2, ST_ENCARANDO = 3, ST_ENFUNDANDO = 4,
    ST_TERMINANDO_DE_DISPARAR = 5, NUM_ESTADOS
  };
  static constexpr int32_t BIT_LANZALLAMAS = 21;
  static constexpr int32_t TICKS_TRAS_SOLTAR = 15;
  static constexpr uint32_t FLAG_ACTIVA = 0x20000, FLAG_DESENFUNDANDO = 0x8000, FLAG_ENFUNDANDO = 0x10000;
  static constexpr float VOLUMEN_SONIDO = 0.75f;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  // The trigger of the in-game interface, pressed and released.
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != ST_INACTIVO; }
  bool EsInterrumpible() const override { return true; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = ST_INACTIVO;
  CBicho* m_pLanzallamas = nullptr;
  CBicho* m_pLlama = nullptr;
  uint8_t m_bEnfundarPendiente = 0;
  uint8_t m_bDispararTrasDesenfundar = 0;
  uint8_t m_bLlamaEncendida = 0;
  // The looping flame sound's id, -1 for none. Ids follow the world's requests alone, so it is
  // saved as it stands; a load brings the sound back under the same id.
  int32_t m_hSonidoLlama = -1;
  int32_t m_uTicksEncendido = 0;
  // The world's copy of the interface's trigger: pressed by a fire order, moved by the trigger
  // messages; the interface's cursor ends a burst by its own order (V_DEJA_DISPARAR_LANZALLAMAS).
  // Not saved: a loaded burning flame holds it.
  uint8_t m_bGatillo = 0;

 private:
  void LimpiaMiembros();
  void Secuencia(const char* szPlana, const char* szEnTierra, const char* szVentana);
  void Desenfunda();
  void Dispara();
  void Enfunda();
  void Enciende();
  void CreaLlama();
  void ColocaLlama();
  void Quema();
  void Apaga();
  // The flame out: its sound stopped and its unit out of the collision list.
  void QuitaLlama();
  void ArrancaSonido();
  void CuentaEncendido();
  int32_t* Combustible() const;
};
