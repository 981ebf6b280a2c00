/*
 * Holds one message and a frame countdown that decides whether Get still shows it.
 */
#include "Base/MensajeMomentaneo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"

CMensajeMomentaneo* g_pMensajeMomentaneo = nullptr;

void CMensajeMomentaneo::Init() {
  m_szTexto[0] = '\0';
  m_iFrames = 0;
  m_bInicializado = true;
}

void CMensajeMomentaneo::Set(const char* szTexto) {
  if (!szTexto) szTexto = "";
  size_t n = std::strlen(szTexto);
  // Leaves room for the terminator: a 300-character text is cut to 255 plus the NUL, filling the
  // 256-byte array.
  if (n > MAX_LONGITUD) n = MAX_LONGITUD;
  std::memcpy(m_szTexto, szTexto, n);
  m_szTexto[n] = '\0';
  // A new message restarts the full count even if the previous one was still showing.
  m_iFrames = FRAMES_VISIBLE;
}

void CMensajeMomentaneo::CuentaAtras() {
  if (m_iFrames > 0) --m_iFrames;
}

const char* CMensajeMomentaneo::Get() const { return m_iFrames > 0 ? m_szTexto : nullptr; }

void MensajeMomentaneo(const char* szFormato, ...) {
  if (!g_pMensajeMomentaneo) return;
  char texto[TAM_BUFFER_GLOG];
  va_list args;
  va_start(args, szFormato);
  std::vsnprintf(texto, sizeof texto, szFormato, args);
  va_end(args);
  g_pMensajeMomentaneo->Set(texto);
}
