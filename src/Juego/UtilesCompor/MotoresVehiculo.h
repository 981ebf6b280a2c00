#pragma once
// The motors under their registry names: the tracked, wheeled, boat, lift, object, rail, mine, bounce,
// shark and animal motors have their own headers (included here for the registry).
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/MotorAnimal.h"
#include "Juego/UtilesCompor/MotorMina.h"
#include "Juego/UtilesCompor/MotorObjeto.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Juego/UtilesCompor/MotorPuntos.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Juego/UtilesCompor/MotorRebote.h"
#include "Juego/UtilesCompor/MotorRuedas.h"
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "Juego/UtilesCompor/MotorZodiac.h"
