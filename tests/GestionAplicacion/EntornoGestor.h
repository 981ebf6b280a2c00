#pragma once
// The program-lifetime services an application manager needs, over the sample data: the file
// system (on a private install folder: what the manager saves goes to an OUTPUT of its own), the
// MSB manager and the preferences (processor class known, no adaptive skipping).
// Construction points the globals at them and at the manager; Termina (or destruction) ends the
// manager, and destruction gives the globals back.
#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/GlobalScope.h"
#include "Support/RaizMuestra.h"

struct EntornoGestor {
  EntornoGestor() {
    if (!BaseIniciada()) InicializaBase();
    ficheros.Init(instalacion.Raiz().c_str());
    msb.Init();
    prefs.m_iTipoCPU = 3;
    prefs.m_bFrameadoAdaptativo = false;
    g.Ritmo().m_bLimiteFrames = false;
  }
  ~EntornoGestor() { Termina(); }
  // Ends the manager (the globals are given back when the object goes).
  void Termina() {
    if (terminado) return;
    terminado = true;
    g.Fin();
  }
  EntornoGestor(const EntornoGestor&) = delete;
  EntornoGestor& operator=(const EntornoGestor&) = delete;

  test_support::RaizMuestra instalacion;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  GestorAplicacion g;
  bool terminado = false;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  test_support::ScopedGlobal<GestorAplicacion> conGestor{g_pGestorAplicacion, &g};
};
