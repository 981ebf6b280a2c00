#include "Juego/Unidades/FamiliasBase.h"

#include "Base/MatematicaDet.h"

void Motor::SetVelocidadGiro(float fGrados) { SetVelocidadGiro(det::angle_from_degrees(fGrados)); }
