#include "EngineGrafico/Fondo3D.h"

namespace {
GEFondo3D* g_pEscenaActual = nullptr;
}

GEFondo3D* GEFondo3D::GetEscenaActual() { return g_pEscenaActual; }
void GEFondo3D::SetEscenaActual(GEFondo3D* pEscena) { g_pEscenaActual = pEscena; }
