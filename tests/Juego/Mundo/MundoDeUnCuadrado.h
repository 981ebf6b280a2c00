#pragma once
// A published world of one 100-unit square sector at height 0, whose saved references resolve
// through it: the fixture of the world's service blocks.
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "../Unidades/StreamMemoria.h"
#include "ReferenciasMundo.h"
#include "Support/GlobalScope.h"

struct MundoDeUnCuadrado {
  mundo_prueba::EntornoMundo entorno;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  grabacarga_prueba::MundoActual referencias;
  ScopedMundoGrabacarga servicios{referencias};
  CSector* pSector = nullptr;  // the square; null when the map did not load

  MundoDeUnCuadrado() {
    w.m_pMapasSectores = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0)).release();
    pSector = w.m_pMapasSectores ? w.GetMapaSectores(0)->GetSector2D(50, 50) : nullptr;
  }
};
