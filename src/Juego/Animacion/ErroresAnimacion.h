#pragma once
// The animation problem log: problems met while resolving sequence names, skeleton nodes and
// animation files, each printed once per mission (the log lives from mission start to mission
// end; without it every report is printed). Main thread only.
#include <cstdint>

#include "Base/Lista.h"

enum : uint32_t {
  ERRANIM_NODO_NO_ENCONTRADO = 0,
  ERRANIM_IMPOSIBLE_CICLICA = 1,
  ERRANIM_SEC_NO_ENCONTRADA_ABI = 2,
  ERRANIM_ERROR_AL_PONER_SEC = 3,
  ERRANIM_SEC_DESCONOCIDA = 4,
  ERRANIM_SEC_REPETIDA = 5,
  ERRANIM_SEC_GLOBAL_DESCONOCIDA = 6,
  ERRANIM_SEC_DESCONOCIDA_EN_ANI = 7,
};

struct TErrorAnimacion {
  uint32_t uTipo = 0;
  char* szAni = nullptr;  // heap copies, null when given null
  char* szAbi = nullptr;
  int32_t iNumero = 0;
  char* szNombre = nullptr;
};

// Null while no mission runs.
extern CLista<TErrorAnimacion*>* g_pErroresAnimacion;

// Creates the empty log (a log already there is released first).
void IniciaErroresAnimacion();
// Frees every record and the log; the pointer becomes null.
void LiberaErroresAnimacion();

// Prints the problem unless the log already holds one equal in kind, number and the three texts
// (exact compare); a new problem is recorded (when the list can take it) and printed.
void AnotaErrorAnimacion(uint32_t uTipo, const char* szAni, const char* szAbi, const char* szNombre, int32_t iNumero);
// Prints one problem line, touching no log.
void MuestraErrorAnimacion(uint32_t uTipo, const char* szAni, const char* szAbi, const char* szNombre, int32_t iNumero);
