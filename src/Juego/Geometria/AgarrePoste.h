#pragma once
// Where a unit grabs a pole: on the pole's cable where it meets the grab circle, else behind the
// pole against its facing; at the floor of the sector reached from the pole.
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

constexpr float RADIO_AGARRE_POSTE = 18.0f;

// False when the unit publishes no pole record, or its cable's line misses the grab circle, or
// the point lies in no sector.
bool PosAgarrePoste(const CBicho* pPoste, TDescriptorPos* pPos);
