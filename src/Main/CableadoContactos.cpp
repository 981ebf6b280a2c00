// The contacts' services: the world reaches a unit's motor contact lists and gives the pedestrian
// motor its door order through these slots, since the motors live above the world; the allies'
// target sharing, kept with the units, is run by the world's tick through its own.
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/ServiciosPendientes.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Main/Cableado_local.h"

void ConectaServiciosContactos() {
  g_ServiciosMundo.fnContactosMotor = [](IBicho* pBicho) -> CContactosMotor* {
    return pBicho ? pBicho->m_pMotor : nullptr;
  };
  g_ServiciosMundo.fnSalteDeSectorPuerta = [](IBicho* pBicho, CSector* pSalida) {
    if (pBicho && pBicho->m_pMotor) pBicho->m_pMotor->SalteDeSectorPuerta(pSalida);
  };
  g_ServiciosReparto.fnInit = [] { g_RepartoObjetivos.Init(); };
  g_ServiciosReparto.fnLibera = [] { g_RepartoObjetivos.Libera(); };
  g_ServiciosReparto.fnFaseUno = [] { g_RepartoObjetivos.FaseUno(); };
  g_ServiciosReparto.fnFaseDos = [] { g_RepartoObjetivos.FaseDos(); };
  g_ServiciosReparto.fnQuitaBicho = [](const IBicho* pBicho) { g_RepartoObjetivos.QuitaBicho(pBicho); };
}
