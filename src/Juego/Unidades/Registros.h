#pragma once
// The create-by-name class registries of every family that mission data and saved games name.
// The world's two (entities, areas) are declared at its rank (Mundo/RegistroClases.h); the
// other fourteen are here. The program installs the row tables at start-up
// (src/Main/TablasRegistros.cpp), then InicializaRegistros learns every row's class.
#include "Juego/Mundo/RegistroClases.h"

class Accion;
class Animador;
class CAcScript;
class CAcUsuario;
class CComportamiento;
class CCondicionIntendencia;
class COperacionIntendencia;
class CVolumenColision;
class FiltroAnimador;
class Motor;
class Oido;
class Olfato;
class Vista;
class ZonaSeleccion;

extern TRegistroClases<COperacionIntendencia> g_RegistroOperaciones;
extern TRegistroClases<CCondicionIntendencia> g_RegistroCondiciones;
extern TRegistroClases<ZonaSeleccion> g_RegistroZonasSeleccion;
extern TRegistroClases<CVolumenColision> g_RegistroVolumenes;
extern TRegistroClases<Vista> g_RegistroVistas;
extern TRegistroClases<Olfato> g_RegistroOlfatos;
extern TRegistroClases<Oido> g_RegistroOidos;
extern TRegistroClases<Motor> g_RegistroMotores;
extern TRegistroClases<FiltroAnimador> g_RegistroFiltros;
extern TRegistroClases<CComportamiento> g_RegistroComportamientos;
extern TRegistroClases<Animador> g_RegistroAnimadores;
extern TRegistroClases<Accion> g_RegistroAcciones;
extern TRegistroClases<CAcScript> g_RegistroAccionesScript;
extern TRegistroClases<CAcUsuario> g_RegistroAccionesUsuario;

// Learns the class of every row of the sixteen registries (each row's class is made and
// destroyed once, with no mission, world or unit present); right after the MSB document manager
// exists, before the preferences.
void InicializaRegistros();
