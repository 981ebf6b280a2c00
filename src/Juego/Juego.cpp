#include "Juego/Juego.h"

#include "Base/Log.h"

CJuego* g_pJuego = nullptr;

int32_t CJuego::ArrancaMision(const char* szCarpeta, const char* szNombre) {
  GLOG("ERR: No se puede arrancar la mision %s\\%s\n", szCarpeta ? szCarpeta : "", szNombre ? szNombre : "");
  return 1;
}

int32_t CJuego::CargaPartida(const char* szFichero) {
  GLOG("ERR: No se puede cargar la partida %s\n", szFichero ? szFichero : "");
  return 1;
}

int32_t CJuego::GrabaPartida(const char* szFichero) {
  GLOG("ERR: No se puede grabar la partida %s\n", szFichero ? szFichero : "");
  return 1;
}

void CJuego::Run(bool bPermiteTickMundo) {
  if (bPermiteTickMundo) ++m_uTicks;
}

void CJuego::Draw(GEContextoGrafico&) {}

bool CJuego::EventoInput(const TEventoInput&) { return false; }

void CJuego::EventoJVKey(const TEventoInput&) {}
