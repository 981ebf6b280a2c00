#pragma once
// What a squad member's behaviour is doing, for the sample's cases. Apart from the cases' file:
// the behaviour's headers and the interface's name the voice replies alike.
#include <cstdint>

class IBicho;

// The running action's type; -1 when none runs or the unit has no squad behaviour.
int32_t TipoAccionActiva(IBicho* pBicho);
// The behaviour is busy with an order (an action runs or has not yet let go).
bool AliadoActuando(IBicho* pBicho);
// The squad member is inside a hiding place (its hiding action holds it there).
bool AliadoEscondido(IBicho* pBicho);
// The squad member's weapon handler has a weapon drawn.
bool AliadoConArmaDesenfundada(IBicho* pBicho);

extern const int32_t kTipoAccionSaltarValla;
extern const int32_t kTipoAccionCoger;
extern const int32_t kTipoAccionAcuchillar;
