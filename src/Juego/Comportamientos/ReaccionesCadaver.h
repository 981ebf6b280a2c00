#pragma once
// What a German script soldier keeps while it deals with a unit lying on the ground: a body it came
// across (it looks at it, looks for the killer and raises the alarm), the enemy it has just killed,
// and a stunned or tied comrade it walks up to and wakes.
#include <cstdint>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

struct TCadaver {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;          // the wait counter
  uint8_t bMirandoLados = 0;    // looking sideways short of the body
  uint8_t bVigilaAsesino = 0;   // the eyes are on the killer's place
  uint8_t bAsesinoOculto = 0;   // the killer's place was out of sight when the run began
  uint8_t bAndaAAsesino = 0;    // running on after facing the killer's place
  int32_t iCuentaEncarar = 0;   // ticks spent facing the killer's place
};

struct TVictima {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};

struct TAtontado {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;  // ticks left next to the comrade
  uint8_t bAndando = 0;
};

// The sub-states of the three reactions.
enum : int32_t {
  SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO = 22, SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO,
  SSTI_ATV_YENDO_HASTA_CADAVER, SSTI_ATV_MIRANDO_MUERTO, SSTI_ATV_MIRANDO_ALREDEDOR,
  SSTI_ATC_YENDO_HASTA_PX, SSTI_ATC_YENDO_HASTA_CADAVER, SSTI_ATC_MIRANDO_CADAVER, SSTI_ATC_MIRANDO_ALREDEDOR,
  SSTI_ATC_DANDO_ALARMA, SSTI_ATC_YENDO_HASTA_ASESINO
};
