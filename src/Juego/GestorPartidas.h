#pragma once
// The front end's current profile and mission.
// STAND-IN(subsystem 9): the front end's least profile and mission state.
#include <cstdint>
#include <string>

class GestorPartidas {
 public:
  int32_t Init();
  void Libera() {}
  void SetMision(const char* szCarpeta, const char* szNombre);
  // Asks the application manager to start the current mission (after recording it in the profile).
  void ArrancaMision();
  void ReiniciaMision();
  // With a current profile, records the current mission's result in it; nothing without one.
  void RegistraResultado(int32_t iResultado);
  void ArrancaRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal, bool bCursor,
                      bool bTraza, bool bRutaTalCual);

  int32_t m_iPerfil = -1;
  const std::string& Carpeta() const { return m_szCarpeta; }
  const std::string& Nombre() const { return m_szNombre; }

 private:
  std::string m_szCarpeta;
  std::string m_szNombre;
};

extern GestorPartidas* g_pGestorPartidas;

// What the front end asks of the application manager (its deferred requests). src/Main fills the
// slots at start-up; a null slot drops the request.
struct TServiciosAplicacion {
  void (*fnArrancarMision)(const char* szCarpeta, const char* szNombre) = nullptr;
  void (*fnReproducirRolling)(const char* szFichero, const char* szPrefijo, bool bNoTerminal, bool bCursor,
                              bool bTraza, bool bRutaTalCual) = nullptr;

  bool Completo() const { return fnArrancarMision && fnReproducirRolling; }
};
extern TServiciosAplicacion g_ServiciosAplicacion;
