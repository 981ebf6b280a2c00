/*
 * Defines one small class per request, each holding its arguments from construction until Ejecuta
 * receives the application manager. Texts are kept in TextoComando, so a command does not depend
 * on the caller's buffers. Callers work through the ComandoDiferido base: Ejecuta does the work
 * and Nombre identifies the command. A new command needs a constructor that stores its arguments,
 * both overrides and the body of Ejecuta in the source file.
 */
#pragma once
// Deferred commands: requests that would tear down or replace what is running (a mission, a
// screen, a rolling demo) are kept as one pending command of the application manager and carried
// out at the top of its next run, before the current screen runs. Each command owns copies of its
// text arguments; a null argument stays null.
#include <cstdint>
#include <string>

class GestorAplicacion;

// A copied text argument that remembers whether it was null.
class TextoComando {
 public:
  // A default-built text counts as null, not as empty.
  TextoComando() = default;
  // Null is replaced by "" for the string because building a std::string from a null pointer is
  // undefined; m_bNulo keeps the difference. So null gives back null, while "" gives back an empty
  // string.
  explicit TextoComando(const char* sz) : m_bNulo(sz == nullptr), m_Texto(sz ? sz : "") {}
  // The pointer belongs to this object and dies with it, so whoever receives it must copy the text
  // to keep it beyond the command's life.
  const char* c_str() const { return m_bNulo ? nullptr : m_Texto.c_str(); }

 private:
  bool m_bNulo = true;
  std::string m_Texto;
};

class ComandoDiferido {
 public:
  // Virtual so that deleting a command through a base pointer also frees the texts of the derived
  // class.
  virtual ~ComandoDiferido() = default;
  // Does nothing by default, whereas Nombre is pure, so a command that forgets its name does not
  // compile but one that forgets Ejecuta does. The override keyword in the derived classes guards
  // against a mistyped signature.
  virtual void Ejecuta(GestorAplicacion& /*gestor*/) {}
  // The command's class name (logs and tests).
  virtual const char* Nombre() const = 0;
};

class ComandoArrancaMision : public ComandoDiferido {
 public:
  ComandoArrancaMision(const char* szCarpeta, const char* szNombre, bool bRed = false)
      : m_Carpeta(szCarpeta), m_Nombre(szNombre), m_bRed(bRed) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  // The name follows the flag, which lets the network variant report its own name without
  // overriding anything.
  const char* Nombre() const override { return m_bRed ? "ComandoArrancaMisionRed" : "ComandoArrancaMision"; }

 private:
  TextoComando m_Carpeta, m_Nombre;
  bool m_bRed;
};

// Adds nothing but the fixed true for bRed. Ejecuta is inherited and passes that flag on to
// ArrancaMision, so a change to the base command affects network missions too.
class ComandoArrancaMisionRed : public ComandoArrancaMision {
 public:
  ComandoArrancaMisionRed(const char* szCarpeta, const char* szNombre) : ComandoArrancaMision(szCarpeta, szNombre, true) {}
};

class ComandoGrabaRolling : public ComandoDiferido {
 public:
  // The two flags at the end are both bool, so swapping them at a call compiles without complaint;
  // the same order is used again in the call to GrabaRolling.
  ComandoGrabaRolling(const char* szCarpeta, const char* szNombre, const char* szFichero, bool bControlInterfaz,
                      bool bTraza)
      : m_Carpeta(szCarpeta), m_Nombre(szNombre), m_Fichero(szFichero), m_bControlInterfaz(bControlInterfaz),
        m_bTraza(bTraza) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoGrabaRolling"; }

 private:
  TextoComando m_Carpeta, m_Nombre, m_Fichero;
  bool m_bControlInterfaz, m_bTraza;
};

class ComandoReproduceRolling : public ComandoDiferido {
 public:
  // Four bool arguments in a row: the compiler cannot notice a swapped pair, so check calls
  // against this order, which Ejecuta repeats for ReproduceRolling.
  ComandoReproduceRolling(const char* szFichero, const char* szPrefijo, bool bNoTerminal, bool bCursor, bool bTraza,
                          bool bRutaTalCual)
      : m_Fichero(szFichero), m_Prefijo(szPrefijo), m_bNoTerminal(bNoTerminal), m_bCursor(bCursor),
        m_bTraza(bTraza), m_bRutaTalCual(bRutaTalCual) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoReproduceRolling"; }
  // Lets a holder of the pending command see what it will play without running it. Null if the
  // command was built with null.
  const char* Fichero() const { return m_Fichero.c_str(); }
  const char* Prefijo() const { return m_Prefijo.c_str(); }

 private:
  TextoComando m_Fichero, m_Prefijo;
  bool m_bNoTerminal, m_bCursor, m_bTraza, m_bRutaTalCual;
};

class ComandoBriefing : public ComandoDiferido {
 public:
  // The state number is stored unchecked and handed to MuestraBriefing along with the file.
  ComandoBriefing(const char* szFichero, int32_t iEstadoVuelta) : m_Fichero(szFichero), m_iEstadoVuelta(iEstadoVuelta) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoBriefing"; }

 private:
  TextoComando m_Fichero;
  int32_t m_iEstadoVuelta;
};

class ComandoMensajeIntendencia : public ComandoDiferido {
 public:
  ComandoMensajeIntendencia(int32_t iTipo, const char* szTexto) : m_iTipo(iTipo), m_Texto(szTexto) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoMensajeIntendencia"; }

 private:
  int32_t m_iTipo;
  TextoComando m_Texto;
};

class ComandoResultadoIntendencia : public ComandoDiferido {
 public:
  ComandoResultadoIntendencia(int32_t iTipo, const char* szTexto, int32_t iResultado)
      : m_iTipo(iTipo), m_Texto(szTexto), m_iResultado(iResultado) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoResultadoIntendencia"; }

 private:
  int32_t m_iTipo;
  TextoComando m_Texto;
  int32_t m_iResultado;
};

// The input mode is read when the command runs, not when it is created, so a recording begun or
// ended in between decides what happens.
class ComandoCargaPartida : public ComandoDiferido {
 public:
  explicit ComandoCargaPartida(const char* szFichero) : m_Fichero(szFichero) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoCargaPartida"; }

 private:
  TextoComando m_Fichero;
};

// Goes through the network object instead of the input mode, so unlike ComandoCargaPartida it
// behaves the same whether or not a demo is being recorded.
class ComandoCargaPartidaRed : public ComandoDiferido {
 public:
  explicit ComandoCargaPartidaRed(const char* szFichero) : m_Fichero(szFichero) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoCargaPartidaRed"; }

 private:
  TextoComando m_Fichero;
};

// Ends with a report to the saved-games manager, if there is one, which the load command does not
// have.
class ComandoGrabaPartida : public ComandoDiferido {
 public:
  explicit ComandoGrabaPartida(const char* szFichero) : m_Fichero(szFichero) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoGrabaPartida"; }

 private:
  TextoComando m_Fichero;
};

class ComandoGrabaPartidaRed : public ComandoDiferido {
 public:
  explicit ComandoGrabaPartidaRed(const char* szFichero) : m_Fichero(szFichero) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoGrabaPartidaRed"; }

 private:
  TextoComando m_Fichero;
};

class ComandoCambiaEstado : public ComandoDiferido {
 public:
  explicit ComandoCambiaEstado(int32_t iEstado) : m_iEstado(iEstado) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoCambiaEstado"; }
  // Allows the target state of a pending change to be read before the command runs.
  int32_t Estado() const { return m_iEstado; }

 private:
  int32_t m_iEstado;
};

// Stores nothing: what gets paused is whatever the manager is running when the command is carried
// out.
class ComandoPausa : public ComandoDiferido {
 public:
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoPausa"; }
};

class ComandoInterludio : public ComandoDiferido {
 public:
  // The position is kept as given and passed with the name to MuestraInterludio.
  ComandoInterludio(const char* szNombre, int32_t iX, int32_t iY) : m_Nombre(szNombre), m_iX(iX), m_iY(iY) {}
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoInterludio"; }

 private:
  TextoComando m_Nombre;
  int32_t m_iX, m_iY;
};

class ComandoCheckCPU : public ComandoDiferido {
 public:
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoCheckCPU"; }
};

// The mission is torn down and the main menu shown.
class ComandoVuelveAlMenu : public ComandoDiferido {
 public:
  void Ejecuta(GestorAplicacion& gestor) override;
  const char* Nombre() const override { return "ComandoVuelveAlMenu"; }
};
