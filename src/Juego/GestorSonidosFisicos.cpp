#include "Juego/GestorSonidosFisicos.h"

#include "EngineSonido/SonidoStream.h"

namespace {
SonidoStream* g_pFachada = nullptr;
}

void SetFachadaStream(SonidoStream* pFachada) { g_pFachada = pFachada; }

SonidoStream* GetFachadaStream() { return g_pFachada; }

int32_t PlayWav(const char* szFichero, float fVolumen) {
  if (!g_pFachada || !szFichero) return 0;
  return g_pFachada->Play(szFichero, fVolumen, 0);
}
