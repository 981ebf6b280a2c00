#pragma once
// The scenario shortcut window: a developer overlay over the whole mission screen with one
// thumbnail per scenario of the running mission, read from the mission's cache file
// "\VELTA\DATA\MISIONES\<mission>\<mission>.ATE"; a click on a thumbnail switches the active world
// viewer to that scenario and closes the window. A developer key makes the file once from the
// artists' source pictures. The mission root holds at most one, runs it each frame and frees it
// with the mission. Nothing here reaches the world. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Grafico.h"
#include "Juego/AtajoEscenarios/FicheroAtajo.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/DesarrolloMision.h"

class CAtajoEscenarios;
class GEContextoGrafico;

// The overlay window: layer 20000, the whole screen.
class VentanaAtajoEscenarios final : public Ventana {
 public:
  static constexpr int32_t CAPA = 20000;
  explicit VentanaAtajoEscenarios(CAtajoEscenarios& atajo) : m_Atajo(atajo) {}
  ~VentanaAtajoEscenarios() override;
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;

 private:
  CAtajoEscenarios& m_Atajo;
};

class CAtajoEscenarios final : public IAtajoEscenarios {
 public:
  struct TAtajoEscenario {
    std::string pszFile;  // the file name without extension, or "EXTERIOR"
    std::string pszName;
    TIconoAtajo Icono;
  };

  CAtajoEscenarios() = default;
  ~CAtajoEscenarios() override;
  CAtajoEscenarios(const CAtajoEscenarios&) = delete;
  CAtajoEscenarios& operator=(const CAtajoEscenarios&) = delete;

  // The file of the mission text read, matched to the running mission's scenarios, and the window
  // set up on its remembered first row. 0, or 1 (logged) with the object left unusable.
  int32_t Carga(const char* szMision);
  // The records made from the source pictures of the running mission (a missing or refused
  // picture gives a blank icon) and the file written; the object stays usable.
  void GeneraFichero();
  // Set up for a mission text and scenario count without reading a file (what generating starts
  // from; also the tests' way in): records blank, window made.
  bool Prepara(const char* szMision, uint32_t uCantEscenarios);
  // Shows the window when hidden, hides it when shown (only for a usable object).
  void Conmuta();
  void Run() override;
  void Libera() override;
  void Dibuja(GEContextoGrafico& ctx);
  // The window's input: a key down (true for the keys it takes), a mouse event.
  bool Tecla(const TEventoInput& e);
  void Raton(const TEventoInput& e);

  // The file of a mission text, and the source picture of a record.
  static std::string RutaFichero(const char* szMision);
  static std::string RutaFuente(const char* szMision, const std::string& sFichero);

  bool EsUsable() const { return m_bOk; }
  bool Mostrada() const { return m_pVentana && m_pVentana->GetPadre(); }
  uint32_t GetNumEscenarios() const { return m_uCantEscenarios; }
  const TAtajoEscenario* GetEscenario(uint32_t i) const { return i < m_paEsc.size() ? &m_paEsc[i] : nullptr; }
  const std::string& GetMision() const { return m_pszMision; }
  VentanaAtajoEscenarios* GetVentana() const { return m_pVentana.get(); }
  // The scenario index under a window point, -1 when none (past the last column or scenario).
  int32_t IndiceEnPunto(int32_t x, int32_t y) const;

  // Layout and state (read by the tests).
  int32_t m_iFilasVisibles = 0, m_iFilasTotales = 0, m_iPrimeraFila = 0, m_iColumnas = 1;
  int32_t m_iAnchoCelda = 0, m_iAltoCelda = 0;
  uint32_t m_uZoomOut = 2;
  int32_t m_iRatonX = 0, m_iRatonY = 0;
  int32_t m_iEspera = 0;
  int32_t m_iSeleccion = -1;
  // Whether ALT is held (the input mapping's tracked key; set by the developer keys that make the
  // object): the enlarged preview shows while it is.
  bool (*m_fnAltPulsado)() = nullptr;

 private:
  void Limpia();
  // Prepara with these records (one a scenario) in place of blank ones.
  bool PreparaCon(const char* szMision, std::vector<TAtajoEscenario> escenarios);
  bool CreaVentana();
  void Distribuye();
  void AjustaAPantalla();
  void GuardaFila();
  void DibujaIcono(GEContextoGrafico& ctx, uint32_t i, int32_t x, int32_t y, uint32_t uZoom);
  void Rueda(int32_t iMuescas, bool bControl);
  // The icon's pixels at a zoom-out as a 16-bit bitmap, kept until the zoom-out changes.
  const GEBitmap* Bitmap(uint32_t i, uint32_t uZoom);
  void EscribeFichero();

  bool m_bOk = false;
  uint32_t m_uCantEscenarios = 0;
  std::vector<TAtajoEscenario> m_paEsc;
  std::string m_pszMision;
  std::unique_ptr<VentanaAtajoEscenarios> m_pVentana;
  uint32_t m_uZoomCache = 0;
  std::vector<std::unique_ptr<GEBitmap>> m_Cache;
  int32_t m_iVistaPrevia = -1;
  std::unique_ptr<GEBitmap> m_pVistaPrevia;
};

// The zoom-out of the preferences, kept to 1, 2, 4 or 8 (2 otherwise).
uint32_t ZoomOutAtajoValido(int32_t iValor);
