// The unit components' services: global sequence ids for cabins and logical states, and the
// selection-zone kinds a dummy takes at a window or as a cylinder.
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Main/Cableado_local.h"

void ConectaServiciosComponentes() {
  TServiciosComponentes& s = g_ServiciosComponentes;
  s.fnBuscaSecuencia = FindGlobalSequence;
  s.fnIniciaMampara = [](ZonaSeleccion* pZona, const TVector3& a, const TVector3& b, float fAltura) -> int32_t {
    auto* pMampara = dynamic_cast<ZonaMampara*>(pZona);
    return pMampara ? pMampara->InitMampara(a, b, fAltura, false) : 1;
  };
  s.fnIniciaCilindro = [](ZonaSeleccion* pZona, float fRadio, float fAltura) -> int32_t {
    auto* pCilindro = dynamic_cast<ZonaCilindro*>(pZona);
    return pCilindro ? pCilindro->InitCilindro(fRadio, fAltura) : 1;
  };
}
