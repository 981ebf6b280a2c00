/*
 * Formats log lines and failed assertions into fixed stack buffers and sends them to the debug
 * console if one exists, otherwise to the debugger output. Assertions fill a shared record and
 * then go out through GLOG, so they take g_mutexAssert first and g_mutexSalida second; keep that
 * order. The console splits long messages into pieces and stops sending once its child has ended
 * or a write fails. Creating and destroying it swaps g_pConsolaDebug under the output lock.
 */
#include "Base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "Base/HostPath.h"
#include "Base/Texto.h"
#include "Platform/ConsoleChild.h"
#include "Platform/DebugOutput.h"
#include "Platform/System.h"

CAssertGlog g_AssertGlog;
CConsolaDebug* g_pConsolaDebug = nullptr;

namespace {

// A 134-character piece plus its line feed also makes 135.
constexpr size_t LONG_MAX_ENTERA = 135;  // longest message written in one piece
constexpr size_t LONG_PIEZA = 134;       // longest piece before its line feed
constexpr int32_t LIMITE_SIN_TERMINAR = 150;

// One message at a time reaches the console (whose piece state it changes) or the debugger
// output. Formatting happens before, on the caller's stack.
std::mutex g_mutexSalida;
// An assertion's record and its lines go together.
std::mutex g_mutexAssert;

void EmiteTexto(const char* texto) {
  std::lock_guard<std::mutex> bloqueo(g_mutexSalida);
  if (g_pConsolaDebug)
    g_pConsolaDebug->Escribe(texto);
  else
    platform::debug_output(texto);
}

}  // namespace

void GLOG(const char* formato, ...) {
  char buffer[TAM_BUFFER_GLOG];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(buffer, sizeof buffer, formato, args);  // cuts, never overflows
  va_end(args);
  EmiteTexto(buffer);
}

bool CAssertGlog::Set(const char* expresion, const char* fichero, int32_t linea) {
  CopiaCortada(m_szExpresion, sizeof m_szExpresion, expresion);
  CopiaCortada(m_szFichero, sizeof m_szFichero, fichero);
  m_iLinea = linea;
  return false;
}

bool CAssertGlog::Log(const char* formato, ...) {
  char mensaje[TAM_BUFFER_GLOG];
  va_list args;
  mensaje[0] = '\0';
  va_start(args, formato);
  if (formato) std::vsnprintf(mensaje, sizeof mensaje, formato, args);
  va_end(args);
  GLOG("ERR: ASSERTGLOG Exp: %s\nERR:    (cont)  Msg: %s\nERR:    (cont)  File: %s, Line: %d\n",
       m_szExpresion, mensaje, m_szFichero, m_iLinea);
  return false;
}

bool CAssertGlog::Log() { return Log("%s", ""); }

bool CAssertGlog::Falla(const char* expresion, const char* fichero, int32_t linea) {
  std::lock_guard<std::mutex> bloqueo(g_mutexAssert);
  Set(expresion, fichero, linea);
  return Log();
}

// Formats before locking, so the lock covers just the record and its output. The finished text
// then goes through "%s", so a percent sign in it is not read as a format again.
bool CAssertGlog::Falla(const char* expresion, const char* fichero, int32_t linea, const char* formato, ...) {
  char mensaje[TAM_BUFFER_GLOG];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(mensaje, sizeof mensaje, formato, args);
  va_end(args);
  std::lock_guard<std::mutex> bloqueo(g_mutexAssert);
  Set(expresion, fichero, linea);
  return Log("%s", mensaje);
}

void FatalError(const char* texto) {
  platform::message_box("FATAL ERROR", texto ? texto : "");
  platform::exit_process(3);
}

CConsolaDebug::CConsolaDebug() = default;
CConsolaDebug::~CConsolaDebug() = default;

int CConsolaDebug::Inicia(const char* programa) {
  return IniciaCon(platform::start_console_child(host_path(programa ? programa : "")));
}

int CConsolaDebug::IniciaCon(std::unique_ptr<platform::ConsoleChannel> canal) {
  m_iLongSinTerminar = 0;
  // A null channel leaves the started and alive flags as they were, so on a new object Escribe
  // stays silent.
  if (!canal) return 1;
  m_pCanal = std::move(canal);
  m_bIniciada = true;
  m_bViva = true;
  return 0;
}

// A failed status query drops this piece but leaves the console alive for the next one. An ended
// child or a failed write clears m_bViva, and later pieces are dropped until IniciaCon sets it
// again.
void CConsolaDebug::EnviaPieza(const char* datos, size_t n) {
  if (!m_bViva) return;
  switch (m_pCanal->status()) {
    case platform::ConsoleChannel::ChildState::QueryFailed:
      return;
    case platform::ConsoleChannel::ChildState::Ended:
      m_bViva = false;
      return;
    case platform::ConsoleChannel::ChildState::Running:
      if (!m_pCanal->write(datos, n)) m_bViva = false;
      return;
  }
}

void CConsolaDebug::Escribe(const char* texto) {
  if (!m_bIniciada || !m_bViva || !texto) return;
  const size_t longitud = std::strlen(texto);

  if (longitud <= LONG_MAX_ENTERA) {
    EnviaPieza(texto, longitud);
  } else {
    char prefijo[16];
    // The first four characters carry the severity onto each continuation: "ERR: ..." gives
    // "ERR:<CONT>", 10 characters, leaving 124 per piece. A 300-character message goes out as 134,
    // 124 and 42 characters of text.
    std::snprintf(prefijo, sizeof prefijo, "%.4s<CONT>", texto);
    const size_t longPrefijo = std::strlen(prefijo);
    const size_t porPieza = LONG_PIEZA - longPrefijo;
    EnviaPieza(texto, LONG_PIEZA);
    EnviaPieza("\n", 1);
    char pieza[LONG_PIEZA + 1];
    for (size_t pos = LONG_PIEZA; pos < longitud; pos += porPieza) {
      size_t n = std::min(porPieza, longitud - pos);
      std::memcpy(pieza, prefijo, longPrefijo);
      std::memcpy(pieza + longPrefijo, texto + pos, n);
      EnviaPieza(pieza, longPrefijo + n);
      EnviaPieza("\n", 1);
    }
  }

  // An empty message has no last character to read.
  if (longitud == 0) return;
  const char ultimo = texto[longitud - 1];
  if (ultimo == '\n' || ultimo == '\r') {
    m_iLongSinTerminar = 0;
    return;
  }
  // Unterminated lengths add up across messages: 100 and then 60 make 160, over the limit, so the
  // warning is sent and the count restarts.
  m_iLongSinTerminar += static_cast<int32_t>(longitud);
  if (m_iLongSinTerminar > LIMITE_SIN_TERMINAR) {
    static const char aviso[] = "\nERR:ALGUN CAPULLO SE HA OLVIDADO DE METER UN \\n AL FINAL DE UN GLOG)\n";
    EnviaPieza(aviso, sizeof aviso - 1);
    m_iLongSinTerminar = 0;
  }
}

int CreaConsolaDebug(const char* programa) {
  // Must run before the lock below, because it takes the same non-recursive mutex.
  DestruyeConsolaDebug();
  auto pConsola = std::make_unique<CConsolaDebug>();
  if (pConsola->Inicia(programa) != 0) return 1;
  std::lock_guard<std::mutex> bloqueo(g_mutexSalida);
  g_pConsolaDebug = pConsola.release();
  return 0;
}

void DestruyeConsolaDebug() {
  std::lock_guard<std::mutex> bloqueo(g_mutexSalida);
  if (!g_pConsolaDebug) return;
  // Calls Escribe directly because GLOG would lock g_mutexSalida again and deadlock.
  if (g_pConsolaDebug->EstaIniciada() && g_pConsolaDebug->EstaViva())
    g_pConsolaDebug->Escribe("FINPROGRAMA\n");
  delete g_pConsolaDebug;
  g_pConsolaDebug = nullptr;
}
