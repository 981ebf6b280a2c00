/*
 * Forwards one-shot WAV requests to the stream facade, rejecting a null name.
 */
#include "Juego/GestorSonidosFisicos.h"

#include "EngineSonido/SonidoStream.h"

int32_t PlayWav(const char* szFichero, float fVolumen) {
  if (!g_pSonidoStream || !szFichero) return 0;
  return g_pSonidoStream->Play(szFichero, fVolumen, 0);
}
