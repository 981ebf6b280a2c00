#pragma once
// The program-lifetime services an application manager needs, over the sample data: the file
// system, the MSB manager and the preferences (processor class known, no adaptive skipping).
// Construction points the globals at them and at the manager; Termina (or destruction) ends the
// manager and clears the globals again.
#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Preferencias.h"

struct EntornoGestor {
  EntornoGestor() {
    if (!BaseIniciada()) InicializaBase();
    ficheros.Init(VELTA_RUN_DIR "/");
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    prefs.m_iTipoCPU = 3;
    prefs.m_bFrameadoAdaptativo = false;
    g_pPreferencias = &prefs;
    g_pGestorAplicacion = &g;
    g.Ritmo().m_bLimiteFrames = false;
  }
  ~EntornoGestor() { Termina(); }
  void Termina() {
    if (terminado) return;
    terminado = true;
    g.Fin();
    g_pGestorAplicacion = nullptr;
    g_pPreferencias = nullptr;
    g_pGestorMsb = nullptr;
    g_pGestorFicheros = nullptr;
  }
  EntornoGestor(const EntornoGestor&) = delete;
  EntornoGestor& operator=(const EntornoGestor&) = delete;

  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  GestorAplicacion g;
  bool terminado = false;
};
