#pragma once
// The inventory screen's host of the running mission (one per mission, g_pInventario; the manual
// is Interfaz/Manual.h): it owns the screen's logic and the graphic libraries the screen draws
// from (its own INVENTARIO.GRL, the grids' backgrounds and the picture library of every object the
// mission's units can carry), and passes the application screens' and the interface's calls on to
// the screen. Main thread only.
#include <cstdint>
#include <memory>

class CResourceLibrary;
class GEContextoGrafico;
class IBicho;
class InterfazInventario;
struct TEventoInput;
struct TModoVideo;

class Inventario {
 public:
  static constexpr const char* FICHERO_GRL = "DATA\\INTERFAZ\\INVENTARIO.GRL";
  static constexpr const char* CARPETA_GRL = "DATA\\INTERFAZ\\";

  Inventario();
  ~Inventario();
  Inventario(const Inventario&) = delete;
  Inventario& operator=(const Inventario&) = delete;

  // The library set (INVENTARIO.GRL, then each unit's grid and picture libraries, each once; a
  // missing one is skipped) and the screen. 0, or 1 with both released when the set or the
  // screen cannot be made.
  int32_t Init();
  bool EstaInicializado() const { return m_bInicializado != 0; }
  // When initialised: the screen and the set released (the flag stays).
  void Libera();

  void Run();
  void Draw(GEContextoGrafico& ctx);
  void EventoInput(const TEventoInput& e);
  void CambioModoVideo(const TModoVideo& modo);
  int32_t GetCursor() const;
  int32_t Abre(const char* szToken, bool bIntercambio);
  int32_t Abre(IBicho* pBicho, bool bIntercambio, bool bBotones);
  int32_t AbrePareja(const char* szToken);
  int32_t AbrePareja(IBicho* pBicho);
  void CreaRetratos(IBicho* const* apBichos, int32_t n, int32_t iIndiceSeleccionado);
  void Cierra();

  InterfazInventario* GetInterfaz() const { return m_pInterfazInventario.get(); }
  CResourceLibrary* GetLibrerias() const { return m_pResourceLibraryInventario.get(); }

 private:
  std::unique_ptr<CResourceLibrary> m_pResourceLibraryInventario;
  std::unique_ptr<InterfazInventario> m_pInterfazInventario;
  uint8_t m_bInicializado = 0;
};

extern Inventario* g_pInventario;
