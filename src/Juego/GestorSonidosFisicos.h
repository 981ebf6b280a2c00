#pragma once
// The world's sounds. Only the free one-shot WAV player exists yet, over the program's stream
// facade g_pSonidoStream.
// STAND-IN(subsystem 8): only the free one-shot WAV player.
#include <cstdint>

// Plays the WAV file (relative to the stream folder, with or without ".WAV") once from its start
// at volume 0..1. The facade's stream id; 0 when it refused or there is no facade.
int32_t PlayWav(const char* szFichero, float fVolumen);
