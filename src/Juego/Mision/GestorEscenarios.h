#pragma once
// The mission's scenarios: read from the ESCENARIOS lists (the mission's first, then the base
// document's), looked up by index and name, their 2D pictures streamed through the block source
// chosen by CARGADINAMICA, their backgrounds ticked, and their 3D graphic data loaded while shown
// or pinned by a unit and unloaded 50 drawn frames after. Owned by the world; main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CMapaSectores;
class CMapasSectores;
class FuenteBloques;
class GEFiltroColor;
class IBicho;

class GestorEscenarios final : public IGestorEscenarios {
 public:
  static constexpr int32_t CAPACIDAD_ANILLO = 300;
  static constexpr int32_t LONG_NOMBRE_CARGA = 15;

  GestorEscenarios();
  ~GestorEscenarios() override;

  int32_t Init(const CMsb* pEscenarios, const CMsb* pEscenariosBase, const char* szCarpeta, int32_t iModoLuz) override;
  void Libera();
  void SetMapasSectores(CMapasSectores* pMapas) override { m_pMapas = pMapas; }
  // Scenario i's sector map; null without maps or for a scenario without one.
  CMapaSectores* GetMapaSectores(int32_t i) const;
  bool EnZonaSombraAlternativa(int32_t i, const CSector* pSector) const override;
  int32_t GetNumEscenarios() const override { return static_cast<int32_t>(m_apEscenarios.size()); }
  IEscenario* GetEscenario(int32_t i) override { return Escenario(i); }
  CEscenario* Escenario(int32_t i) const;
  int32_t GetIndice(const char* szNombre) override;
  CEscenario* GetEscenarioPorNombre(const char* szNombre) { return Escenario(GetIndice(szNombre)); }
  const char* GetNombre(int32_t i) const override;
  GEFondo3D* GetFondo(int32_t i) override;
  bool GetParedesSolidas(int32_t i, bool& bFinMundo, bool& bGolpeables) const override;
  void Run() override;
  void PreDibujado() override;
  void PostDibujado() override;
  void SetRefrescoFondos(uint8_t bRefresco) override { m_bRefresco = bRefresco; }
  void PostInitEscenarios() override;
  int32_t GetDestinoBuceo(int32_t i) const override;
  int32_t GetSalidaBuceo(int32_t i) const override;
  int32_t GetNumZonasBuceo(int32_t i) const override;
  int32_t GetZonaBuceo(int32_t i, int32_t k) const override;
  int32_t GetDestinoZonaBuceo(int32_t i, int32_t k) const override;
  bool GetColorVista(int32_t i, int32_t k, uint32_t& uColor) const override;
  void* GetDatosEscenarios() override { return nullptr; }
  std::vector<CBicho*>* GetPuertas(int32_t i) override;
  std::vector<CBicho*>* GetVentanas(int32_t i) override;
  void ApuntaTransfer(int32_t i, CBicho* pBicho, bool bPuerta) override;
  void BorraTransfer(int32_t i, CBicho* pBicho, bool bPuerta) override;
  int32_t GetCambioMapa(int32_t i, const char* szNombre) const override;
  void ConmutaCambioMapa(int32_t i, int32_t iCambio, bool bActiva) override;
  int32_t BuscaElementoFondo(int32_t, const char*) override { return -1; }
  void SetEstadoElementoFondo(int32_t, int32_t, int32_t) override {}
  // The manager's record in the world's saved-game services block (GestorEscenariosGraba.cpp).
  // 0 on success; 1 (logged, naming the record) on failure, which releases the manager.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The mission entry's water file of the named scenario, for a load (empty without one).
  std::string AguaDeMision(const std::string& sNombre) const;
  const CMsb* EntradaDeMision(const std::string& sNombre) const;

  // A unit that keeps the 3D data of the scenario it stands in loaded (once per unit).
  void FijaBicho(IBicho* pBicho);
  FuenteBloques* GetFuenteBloques() const { return m_pFuente.get(); }
  bool EstaIniciado() const { return m_bInicializado; }
  int32_t GetModoVisual() const override { return m_iModoVisual; }
  // The scenario filter when the mission has a visual mode, else null.
  const GEFiltroColor* GetFiltro() const override;
  // The scenarios a viewer shows, filled each pre-draw (tests fill it themselves).
  using FnMostrados = int32_t (*)(IEscenario** salida);
  static FnMostrados s_pfnMostrados;

 private:
  struct TFijado {
    IBicho* pBicho = nullptr;
    int32_t iEscenario = -1, iVehiculo = -1;
  };
  void CreaFuente();
  void RegistraContenedor(int32_t i, const CMsb* pNodo);
  void GestionGraficos3D();
  void Fija(int32_t& iActual, int32_t iNuevo);
  int32_t GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaEscenario(int32_t i, bool bGraba, CStreamGrabacarga* pStream);
  void PreparaCargaContenedores();
  void PostCarga();

  std::vector<std::unique_ptr<CEscenario>> m_apEscenarios;
  std::unique_ptr<FuenteBloques> m_pFuente;
  CMapasSectores* m_pMapas = nullptr;  // the world's
  std::vector<IEscenario*> m_apMostrados;
  int32_t m_iNumMostrados = 0;
  std::vector<std::string> m_aNombresCarga;
  bool m_bPrimerFrame = true;
  std::string m_sCarpeta;
  std::vector<TFijado> m_aFijados;
  int32_t m_iModoVisual = 0;
  bool m_bInicializado = false;
  uint8_t m_bRefresco = 0;
};
