#pragma once
// The program: start-up of every program-lifetime object in a fixed order, the frame loop, and
// shutdown in an order of its own; plus the few global services other parts call (quit and
// screenshot requests, rolling captures, the message pump for long loads, the pointer feed of the
// application manager, the clipboard, video-mode changes and the load-progress report).
#include <cstdint>

// The program entry: returns 0; 2 when a run with VELTA_QUIT_AFTER_FRAMES set (headless runs
// and tests) ended because a mission failed to start; 3 when another copy of the program was
// already running in the same install folder. `szLineaComandos` holds the switches ("-Name args").
int WinMain(const char* szLineaComandos);

void PideFinPrograma();
void PideCapturaPantalla();
void ActivaCapturasRolling(bool bActivas, const char* szPrefijo);
void BombeaMensajes();
void ActualizaCursorRaton();
int32_t CopiaTextoAlPortapapeles(const char* szTexto);
int32_t CambiaModoVideo(int32_t iAncho, int32_t iAlto);
void ActualizaProgresoCarga(int32_t iPorcentaje);

// Fills the services the 3D animation and model loaders call upwards (CableadoAnimacion.cpp).
