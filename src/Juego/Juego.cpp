/*
 * Hands mission starts and loads to a replaceable start function when one is set, and otherwise
 * reports failure. Run only counts ticks, while drawing and input do nothing.
 */
#include "Juego/Juego.h"

#include "Base/Log.h"
#include "EngineGrafico/Display.h"

CJuego* g_pJuego = nullptr;
CJuego::FuncArranquePrueba CJuego::s_pfnArranquePrueba = nullptr;

int32_t CJuego::ArrancaMision(const char* szCarpeta, const char* szNombre) {
  // The function's result becomes the caller's, and the names are ignored. CargaPartida takes the
  // same path.
  if (s_pfnArranquePrueba) return s_pfnArranquePrueba(*this);
  // Null names are replaced because %s needs a valid string.
  GLOG("ERR: No se puede arrancar la mision %s\\%s\n", szCarpeta ? szCarpeta : "", szNombre ? szNombre : "");
  return 1;
}

int32_t CJuego::CargaPartida(const char* szFichero) {
  if (s_pfnArranquePrueba) return s_pfnArranquePrueba(*this);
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

void CJuego::CambioModoVideo(const TModoVideo& modo) {
  m_uAnchoModo = modo.uAncho;
  m_uAltoModo = modo.uAlto;
}

void CJuego::AnadeOpcion(int32_t iOpcion, int32_t iValor) {
  // Profiling is switched on only if the list accepts the option; nothing here switches it off.
  if (m_Opciones.Anade(iOpcion, iValor) && iOpcion == OPCION_PROFILER) m_bProfiling = 1;
}
