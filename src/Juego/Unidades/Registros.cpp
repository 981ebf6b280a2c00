/*
 * Holds the registries through which mission classes are made by name, one per family, and
 * prepares them in a single pass. InicializaRegistros also covers the areas and entities
 * registries, which are declared with the world, so one call readies them all.
 */
#include "Juego/Unidades/Registros.h"

#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ReglasBase.h"

// The language does not generally fix the construction order of globals across source files, so an
// initialiser elsewhere should not count on these.
TRegistroClases<COperacionIntendencia> g_RegistroOperaciones;
TRegistroClases<CCondicionIntendencia> g_RegistroCondiciones;
TRegistroClases<ZonaSeleccion> g_RegistroZonasSeleccion;
TRegistroClases<CVolumenColision> g_RegistroVolumenes;
TRegistroClases<Vista> g_RegistroVistas;
TRegistroClases<Olfato> g_RegistroOlfatos;
TRegistroClases<Oido> g_RegistroOidos;
TRegistroClases<Motor> g_RegistroMotores;
TRegistroClases<FiltroAnimador> g_RegistroFiltros;
TRegistroClases<CComportamiento> g_RegistroComportamientos;
TRegistroClases<Animador> g_RegistroAnimadores;
TRegistroClases<Accion> g_RegistroAcciones;
TRegistroClases<CAcScript> g_RegistroAccionesScript;
TRegistroClases<CAcUsuario> g_RegistroAccionesUsuario;

// A new family needs its extern declaration, its definition above and a call here; without the
// call its prototypes are not prepared by this pass.
void InicializaRegistros() {
  g_RegistroAccionesUsuario.IniciaPrototipos();
  g_RegistroAccionesScript.IniciaPrototipos();
  g_RegistroAcciones.IniciaPrototipos();
  g_RegistroAnimadores.IniciaPrototipos();
  g_RegistroAreas.IniciaPrototipos();
  g_RegistroComportamientos.IniciaPrototipos();
  g_RegistroEntes.IniciaPrototipos();
  g_RegistroFiltros.IniciaPrototipos();
  g_RegistroMotores.IniciaPrototipos();
  g_RegistroOidos.IniciaPrototipos();
  g_RegistroOlfatos.IniciaPrototipos();
  g_RegistroVistas.IniciaPrototipos();
  g_RegistroVolumenes.IniciaPrototipos();
  g_RegistroZonasSeleccion.IniciaPrototipos();
  g_RegistroCondiciones.IniciaPrototipos();
  g_RegistroOperaciones.IniciaPrototipos();
}
