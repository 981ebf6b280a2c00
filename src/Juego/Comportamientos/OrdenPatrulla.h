#pragma once
// The order a patrol gives one of its soldiers: a plain value of its kind and the fields that
// kind's constructor sets (every constructor first clears every field). Copied, compared field by
// field and shown in the debug panel.
#include <cstdint>

#include "Juego/Unidades/Target.h"

class CBicho;
class DebugTraceList;

struct TOrdenPatrulla {
  enum TTipo : int32_t {
    NINGUNA = 0,
    HAZTE_INVISIBLE,
    HAZTE_VISIBLE,
    DISTRAETE,
    VE_A_PUNTO,
    VE_A_TARGET,
    PASA_POR_TRANSFER,
    VE_A_PUNTO_EN_FORMACION,
    VE_A_PUNTO_Y_ENCARA,
    ENFUNDA,
    MIRA_ALREDEDOR,
    ENCARA_ANGULO,
    ENCARA_POSICION,
    ATIENDE_CADAVER,
    DISPARA_FOGUEO,
    CAMBIA_POSTURA,
    DEJA_LO_QUE_HACES,
    SE_FANTASMA,
    DEJA_DE_SER_FANTASMA,
    APUNTA,
    APUNTA_QUIETO,
    APUNTA_CON_RETARDO,
    DISPARA,
    DETEN,
    ESPERA,
    BUSCA,
    PATEA,
    ECHA_BULLA,
    SAL_DE_HABITACULO,
    ESCANEA,
    DEJA_DE_ESCANEAR,
    COGE,
    ENTRA_EN_CARCEL,
    DEJAS_DE_ESTAR_DETENIDO,
  };
  static constexpr int32_t NUM_TIPOS = 34;
  static constexpr uint32_t SIN_POSTURA = 0xFFFFFFFFu;

  TOrdenPatrulla() = default;
  explicit TOrdenPatrulla(int32_t iTipo) : Tipo(iTipo) {}
  TOrdenPatrulla(int32_t iTipo, const TDescriptorPos& pos) : Tipo(iTipo), DescPos(pos) {}
  TOrdenPatrulla(int32_t iTipo, CBicho* pBicho) : Tipo(iTipo), Bicho(pBicho) {}
  TOrdenPatrulla(int32_t iTipo, uint32_t aAngulo) : Tipo(iTipo), Angulo(aAngulo) {}
  TOrdenPatrulla(int32_t iTipo, const TDescriptorPos& pos, uint32_t aAngulo)
      : Tipo(iTipo), Angulo(aAngulo), DescPos(pos) {}
  TOrdenPatrulla(int32_t iTipo, const TDescriptorPos& pos, uint32_t aAngulo, float fVel, bool bCorriendo,
                 uint32_t uPostura)
      : Tipo(iTipo), Angulo(aAngulo), Postura(uPostura), DescPos(pos), Velocidad(fVel), Corriendo(bCorriendo) {}
  TOrdenPatrulla(int32_t iTipo, const TDescriptorPos& pos, float fVel, bool bCorriendo, uint32_t uPostura)
      : Tipo(iTipo), Postura(uPostura), DescPos(pos), Velocidad(fVel), Corriendo(bCorriendo) {}
  TOrdenPatrulla(int32_t iTipo, CBicho* pBicho, float fVel, bool bCorriendo, uint32_t uPostura)
      : Tipo(iTipo), Postura(uPostura), Velocidad(fVel), Corriendo(bCorriendo), Bicho(pBicho) {}
  TOrdenPatrulla(int32_t iTipo, const TTarget& target, float fVel, bool bCorriendo, uint32_t uPostura)
      : Tipo(iTipo), Postura(uPostura), Velocidad(fVel), Corriendo(bCorriendo), Target(target) {}
  TOrdenPatrulla(int32_t iTipo, const TTarget& target, float fVel, bool bCorriendo, uint32_t uPostura,
                 const TDescriptorPos& pos)
      : Tipo(iTipo), Postura(uPostura), DescPos(pos), Velocidad(fVel), Corriendo(bCorriendo), Target(target) {}
  // The posture alone (a tag keeps it apart from the angle's form).
  struct TPostura {
    uint32_t u;
  };
  TOrdenPatrulla(int32_t iTipo, TPostura postura) : Tipo(iTipo), Postura(postura.u) {}
  TOrdenPatrulla(int32_t iTipo, const TTarget& target) : Tipo(iTipo), Target(target) {}
  TOrdenPatrulla(int32_t iTipo, const TTarget& target, uint32_t uTiempo)
      : Tipo(iTipo), Tiempo(uTiempo), Target(target) {}
  // The time alone (a tag keeps it apart from the angle's form).
  struct TTiempo {
    uint32_t u;
  };
  TOrdenPatrulla(int32_t iTipo, TTiempo tiempo) : Tipo(iTipo), Tiempo(tiempo.u) {}

  // Every field by name; targets by the unit or dummy they hold and their positions.
  bool operator==(const TOrdenPatrulla& o) const;
  bool operator!=(const TOrdenPatrulla& o) const { return !(*this == o); }

  // "DESCONOCIDO" outside the kinds.
  static const char* NombreTipo(int32_t iTipo);
  void DebugInfo(DebugTraceList* pTraza) const;
  // The panel's text, as DebugInfo adds it.
  void TextoDebug(char* sz, int32_t iLong) const;

  int32_t Tipo = NINGUNA;
  uint32_t Angulo = 0;
  uint32_t Tiempo = 0;
  uint32_t Postura = SIN_POSTURA;
  TDescriptorPos DescPos = {{0.0f, 0.0f, 0.0f}, nullptr};
  float Velocidad = 0.0f;
  uint8_t Corriendo = 0;
  CBicho* Bicho = nullptr;
  TTarget Target;
};
