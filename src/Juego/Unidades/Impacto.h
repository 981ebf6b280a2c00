#pragma once
// The impact descriptor lives with the world, which fills it for its explosions and contacts.
#include "Juego/Mundo/Impacto.h"
