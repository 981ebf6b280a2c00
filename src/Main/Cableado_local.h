#pragma once
#include <cstdint>
// The wiring functions of the areas that fill their services in a file of their own,
// src/Main/Cableado<Area>.cpp; ConectaServicios() (Cableado.cpp) calls each of them.

// ---- Declare each area's `void ConectaServicios<Area>();` here. ----
void ConectaServiciosEscena();
void ConectaServiciosVentanas();
void ConectaServiciosAnimacion();
void ConectaServiciosMundo();
void ConectaServiciosEfectos();
void ConectaServiciosVisores();
void ConectaServiciosMision();
void ConectaServiciosSonidosFisicos();
void ConectaServiciosInterfazVisores();
void ConectaServiciosInterfaz();
void ConectaServiciosUnidades();
void ConectaServiciosAnimacionUnidades();
void ConectaServiciosPickVisor();
void ConectaServiciosComponentes();
void ConectaServiciosZonas();
void ConectaServiciosContactos();
void ConectaServiciosMovimiento();
void ConectaServiciosManejables();
void ConectaServiciosRed();
void ConectaServiciosEditor();
void ConectaServiciosPosJunto();
void ConectaServiciosDesarrollo();

// The index of a scenario by name without the world's error line (-1 when none): for the probes
// of an optional scenario such as EXTERIOR.
int32_t IndiceEscenarioSinAviso(const char* szNombre);
