#pragma once
// What the unit components (cabin, logical state, dummy) ask of the layers above them: global
// sequence ids by name (unit animation) and the set-up of the selection-zone kinds a dummy takes
// (world geometry). Filled by src/Main (CableadoComponentes.cpp); every caller tests its slot.
#include <cstdint>

#include "Base/Vectores.h"

class ZonaSeleccion;

struct TServiciosComponentes {
  // The global sequence id of a name, or -1; with bReporta an unknown name is reported.
  int32_t (*fnBuscaSecuencia)(const char* szNombre, bool bReporta) = nullptr;
  // A "Mampara" zone (created by name) spanning two points with a height; 0 on success.
  int32_t (*fnIniciaMampara)(ZonaSeleccion* pZona, const TVector3& a, const TVector3& b, float fAltura) = nullptr;
  // A "Cilindro" zone (created by name) with a radius and a height; 0 on success.
  int32_t (*fnIniciaCilindro)(ZonaSeleccion* pZona, float fRadio, float fAltura) = nullptr;

  bool Completo() const { return fnBuscaSecuencia && fnIniciaMampara && fnIniciaCilindro; }
};

extern TServiciosComponentes g_ServiciosComponentes;

// The slot's answer, -1 while it is empty or for an empty name.
int32_t BuscaSecuenciaGlobal(const char* szNombre, bool bReporta);
