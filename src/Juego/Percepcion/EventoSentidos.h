#pragma once
// One perception of a patrol, classified into one of 39 types whose priority is 38 minus the
// type. A plain record copied by value.
#include <cstdint>
#include <memory>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CDummy;
class CStreamGrabacarga;
class DebugTraceList;

struct EventoSentidos {
  // The types; the names clash with unit messages, so they live in the record.
  enum TTipoEventoSentidos : int32_t {
    MSG_COMENZAD_INVASION = 0,
    MSG_CAMION_EN_DESTINO = 1,
    MSG_SAL_DE_CASA = 2,
    MSG_COLISION = 3,
    MSG_FINALIZA_SCRIPT = 4,
    MSG_CAMBIA_RUTA = 5,
    MSG_EJECUTA_SCRIPT = 6,
    VEO_ALIADO = 7,
    VEO_ALIADO_CHUSMA = 8,
    VDU_ALIADO = 9,
    VDU_ALIADO_CHUSMA = 10,
    VEO_VEHICULO_ALIADO = 11,
    VEO_VEHICULO_ALIADO_VACIO = 12,
    VEO_ESPOSADO = 13,
    VEO_TRANSFER = 14,
    VEO_ATONTADO = 15,
    VEO_ALEMAN_INTERESANTE = 16,
    VDU_ALEMAN_INTERESANTE = 17,
    OIGO_DISPARO_ALEMAN = 18,
    VEO_MUERTO_DESCONOCIDO = 19,
    VEO_ALIADO_MUERTO_DESCONOCIDO = 20,
    OIGO_NO_IGNORABLE = 21,
    MSG_CHIVATAZO = 22,
    OIGO_DISPARO_ALIADO = 23,
    OIGO_EXPLOSION = 24,
    OIGO_CAER_CUERPO = 25,
    OIGO_MOVIMIENTO_PERSONA = 26,
    OIGO_GOLPE_PARED = 27,
    OIGO_VOZ_ALARMA = 28,
    OIGO_VOZ_ALTO = 29,
    OIGO_VER_MUERTO = 30,
    VEO_MISIONERO = 31,
    VEO_MUERTO_CONOCIDO = 32,
    VEO_ALIADO_MUERTO_CONOCIDO = 33,
    VEO_PISADAS = 34,
    VEO_TABACO = 35,
    OIGO_SENUELO = 36,
    MSG_TE_DISTRAIGO = 37,
    NINGUNO = 38,
  };

  static constexpr int32_t NUM_TIPOS = 39;
  static constexpr int32_t SIN_PONER = 40;

  // An unset event (type 40, not valid).
  EventoSentidos() = default;

  // A cleared NINGUNO event, marked valid.
  void Reset();
  int32_t GetPrioridad() const { return NINGUNO - m_iTipo; }
  bool IgualA(const EventoSentidos& otro) const;
  // The debug panel's name of a type; "EVENTO ERRONEO!!" for any other value.
  static const char* GetNombre(int32_t iTipo);
  void DebugInfo(DebugTraceList* pTraza) const;
  // Its saved form: the valid byte, then (when set) angle, type, parameter and valid, the unit, the
  // dummy by its owner, the position. A type outside 0..38 is refused. 0, or 1 on failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  CBicho* m_pBicho = nullptr;
  CDummy* m_pDummy = nullptr;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_aAngulo = 0;  // only footprints turn it
  int32_t m_iTipo = SIN_PONER;
  int32_t m_iParametro = 0;  // the message types' parameter
  uint8_t m_bValido = 0;
  // A script start's copy of the launch request (its sender's record lives only for the call);
  // shared by the event's copies, never saved (a loaded start carries none).
  std::shared_ptr<const void> m_pPeticion;
};
