#pragma once
// Log lines, the non-fatal assertion, the fatal error and the debug console.
//
// GLOG formats a printf-style line (cut to 5000 characters) and hands it to the debug console
// when one exists, else to the debugger output (standard error here). Lines begin with
// "INF: ", "WAR: " or "ERR: " and end with "\n".
//
// Threads: GLOG and ASSERTGLOG may be called from any thread (the loading thread logs): each
// message reaches the output whole, and an assertion's lines stay together. The console is created
// and destroyed, and the debugger-output sink set, by the main thread while no other thread logs.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ConsoleChannel;
}

constexpr int TAM_BUFFER_GLOG = 5000;

void GLOG(const char* formato, ...) __attribute__((format(printf, 1, 2)));

// The record of the last failed assertion.
struct CAssertGlog {
  char m_szExpresion[1024];
  char m_szFichero[1024];
  int32_t m_iLinea;

  // Set, then Log: main thread only (ASSERTGLOG does both at once from any thread).
  bool Set(const char* expresion, const char* fichero, int32_t linea);
  // Logs the three assertion lines with the formatted message (an empty one without arguments).
  bool Log(const char* formato, ...) __attribute__((format(printf, 2, 3)));
  bool Log();
  // Set and Log under one lock, so that two threads' assertions never mix their records.
  bool Falla(const char* expresion, const char* fichero, int32_t linea);
  bool Falla(const char* expresion, const char* fichero, int32_t linea, const char* formato, ...)
      __attribute__((format(printf, 5, 6)));
};
extern CAssertGlog g_AssertGlog;

// ASSERTGLOG(expr) or ASSERTGLOG(expr, "format", args...): logs and carries on.
#define ASSERTGLOG(expr, ...)                                                   \
  do {                                                                          \
    if (!(expr)) g_AssertGlog.Falla(#expr, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__); \
  } while (0)

// Shows `texto` in a box titled "FATAL ERROR" and ends the process with exit code 3.
[[noreturn]] void FatalError(const char* texto);

// The debug console: a separate program fed over a pipe, with long lines cut into pieces.
class CConsolaDebug {
 public:
  static constexpr const char* RUTA_PROGRAMA = "\\VELTA\\UTILBIN\\CONSOLE\\CONSOLE";

  CConsolaDebug();
  ~CConsolaDebug();

  // Starts the console program (a path through host_path: the default is an install name); 0 on
  // success, 1 when it cannot be started.
  int Inicia(const char* programa = RUTA_PROGRAMA);
  // Uses an already open channel (tests feed a fake one); 0, or 1 for null.
  int IniciaCon(std::unique_ptr<platform::ConsoleChannel> canal);

  // Writes a message with the console's line protocol; nothing unless started and alive.
  void Escribe(const char* texto);

  bool EstaIniciada() const { return m_bIniciada; }
  bool EstaViva() const { return m_bViva; }

 private:
  void EnviaPieza(const char* datos, size_t n);

  bool m_bIniciada = false;
  bool m_bViva = false;
  int32_t m_iLongSinTerminar = 0;
  std::unique_ptr<platform::ConsoleChannel> m_pCanal;
};

extern CConsolaDebug* g_pConsolaDebug;

// Creates g_pConsolaDebug and starts the console program: 0 on success, 1 on failure.
// When the program cannot be started the object is dropped again, so that log lines reach
// standard error instead of being lost.
int CreaConsolaDebug(const char* programa = CConsolaDebug::RUTA_PROGRAMA);
// Sends "FINPROGRAMA\n" when alive, closes the pipe and deletes the console.
void DestruyeConsolaDebug();
