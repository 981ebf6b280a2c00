/*
 * Looks up a difficulty level's name and text id in one table, with a fallback for levels outside
 * it, and copies the profile's level to the current one.
 */
#include "Juego/Dificultad.h"

#include "Base/GestorStr.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Perfiles.h"

namespace {
struct TNivel {
  const char* szNombre;
  const char* szIdTexto;
};
// The row's position is the level number, so the order matters; a missing row would leave null
// strings.
constexpr TNivel kNiveles[CANT_NIVELES_DIFICULTAD] = {{"FACIL", "DIFF"}, {"NORMAL", "DIFN"}, {"DIFICIL", "DIFD"}};
}  // namespace

const char* GetNombreNivelDificultad(uint32_t uNivel) {
  return uNivel < CANT_NIVELES_DIFICULTAD ? kNiveles[uNivel].szNombre : "DESCONOCIDO";
}

const char* GetTextoNivelDificultad(uint32_t uNivel) {
  if (uNivel >= CANT_NIVELES_DIFICULTAD || !g_pGestorStr) return nullptr;
  return g_pGestorStr->GetStrId(kNiveles[uNivel].szIdTexto);
}

uint32_t GetIdTextoNivelDificultad(uint32_t uNivel) {
  return uNivel < CANT_NIVELES_DIFICULTAD ? CGestorStr::EmpaquetaId(kNiveles[uNivel].szIdTexto) : 0;
}

void SincronizaNivelDificultad() {
  const CPerfil* pPerfil = g_pGestorPartidas ? g_pGestorPartidas->GetPerfil() : nullptr;
  if (pPerfil) SetNivelDificultad(pPerfil->m_uDificultad);
}
