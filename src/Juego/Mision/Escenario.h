#pragma once
// One scenario of the running mission (exterior, interior; 2D with pre-drawn pictures per camera
// view, or real 3D), read from an entry of the mission's ESCENARIOS lists. The viewers see it as
// an IEscenario; the scenario manager owns it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Poligono2D.h"
#include "Base/Vectores.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "Juego/GestorVentanas/IEscenario.h"

class CBicho;
class CMapaSectores;
class CMsb;
class CSector;
class CStreamGrabacarga;
class CEfectoAtmosferico;
class GEFondo3D;
class GestorEscenarios;

class CEscenario : public IEscenario {
 public:
  static constexpr int32_t CUENTA_DESCARGA = 50;  // drawn frames a 3D scenario keeps its data unseen

  struct TZonaBuceo {
    int32_t iZona = -1, iEscenario = -1, iDestino = -1;
  };
  // SPEEDAGUA: the speed of a water mesh of a camera view.
  struct TVelocidadAgua {
    int32_t iVista = 0;
    std::string sMalla;
    float fX = 0, fY = 0;
  };

  // ADICIONALES: when another scenario's background is seen from this one.
  struct TVisibilidadAdicional {
    uint8_t bAngulos = 0;
    uint32_t uDesde = 0, uHasta = 0;  // binary angles
    uint8_t bRecta = 0;
    TVector2 p0{0, 0}, p1{0, 0};
    uint8_t bZetas = 0;
    float fZMin = 0, fZMax = 0;
    // Whether an entity at the position belongs to the other scenario's scene as seen from this
    // one: on the left of p0 -> p1 (or on the line) when the separating line is set, within
    // [fZMin, fZMax] when the height range is set; every position when neither is (the angles
    // are the renderer's own test).
    bool ContienePunto(const TVector3& pos) const;
  };
  // The background is handed the entry itself, as its rotation arc: the renderer reads the arc,
  // and asks the entry back (through the scene services) which entities to draw.
  struct TAdicional : TArcoEscenaAdicional {
    int32_t iEscenario = -1;
    std::unique_ptr<TVisibilidadAdicional> pRegistro;
    bool ContienePunto(const TVector3& pos) const { return !pRegistro || pRegistro->ContienePunto(pos); }
  };
  // An automatic-camera zone as the scenario holds it (ZONAS_CAMARA_AUTOMATICA).
  struct TZonaCamaraAutomatica {
    int32_t iZona = -1, iEscenario = -1, iTravelling = 0;
    float fGiro = 0, fInc = 40.0f, fZoom = 1.0f;
    TVector3 vPos{0, 0, 0};
    float fUno = 1.0f;
  };
  // SCROLL3D: mode 1 (ANULADO_POR_ZOOM) with its zoom steps.
  struct TScroll3D {
    int32_t iModo = 1;
    std::vector<float> aZooms;
  };

  CEscenario();
  ~CEscenario() override;
  CEscenario(const CEscenario&) = delete;
  CEscenario& operator=(const CEscenario&) = delete;

  // Reads the scenario's entry; what a bad entry lacks is logged and left out. Always 0.
  int32_t Init(GestorEscenarios& gestor, const CMsb* pNodo, const char* szCarpeta, int32_t iIndice);
  void Libera();
  void SetNombre(const char* szNombre);
  const std::string& GetNombreCompleto() const { return m_sNombre; }

  // 3D only: the background's graphic data come and go (2D: logged, nothing changes).
  void CargaGraficos();
  void DescargaGraficos();
  // A viewer is about to draw the scenario: a 3D scenario's graphic data are loaded when they are
  // not (the scenario manager unloads them once no viewer shows it).
  void PreDibuja() override;
  // Kind 1: the constant; kind 2: the sector floor under the position plus the offset; 1e8 else.
  float GetZSuperficie(float fSueloSector, bool bHaySector) const;
  // The nearest point of the river lines to a position (x, y of the point) and its distance;
  // 3.4028235e38 without river lines. A segment of no length counts as its first point.
  float GetPuntoRio(const TVector3& pos, float& x, float& y) const;
  // The background's map destruction (switchable decals) of that name; -1 when none or without
  // background.
  int32_t GetPegote(const char* szNombre) const;
  // Switches it on or off and keeps the list of those on; -1 or no background: nothing.
  void ConmutaPegote(int32_t iPegote, bool bEncendido);
  // The window and door behaviours register their units here (once each).
  void AnadeVentana(CBicho* pBicho);
  void QuitaVentana(CBicho* pBicho);
  void AnadePuerta(CBicho* pBicho);
  void QuitaPuerta(CBicho* pBicho);
  // After the world's start: resonant names become indices, then the weather is made.
  void PostInit(GestorEscenarios& gestor);
  // Each ADICIONALES entry's background joins this scenario's background.
  void EnlazaAdicionales(GestorEscenarios& gestor);
  // The first automatic-camera zone holding the sector (zones not found in the map never do).
  bool GetZonaCamara(const CSector* pSector, TZonaCamara& zona) const override;
  // The sector lies in one of the ZONAS_SOMBRA_ALTERNATIVA zones.
  bool EnZonaSombraAlternativa(const CSector* pSector) const;

  // The scenario's saved record after its initialised byte (EscenarioGraba.cpp), with the
  // manager's scenario count (indices are checked against it) and its container name for this
  // scenario. Reading rebuilds the background and the weather. 0, or 1 after logging the field.
  int32_t GrabaCargaEscenario(bool bGraba, CStreamGrabacarga* pStream, GestorEscenarios& gestor,
                              std::string& sContenedor);

  int32_t m_iIndice = -1;
  float m_fZoom = 1.0f;            // current zoom factor
  std::string m_sNombre;           // NOMBRE
  char m_szMusica[32] = {};        // MUSICA
  std::string m_sCarpeta, m_sFichero, m_sAgua, m_sSuperbitmaps;
  bool m_bInicializado = false;
  uint32_t m_auColorVista[6] = {};  // COLORVISTAALEMAN*, COLORVISTAALIADO* (RGB565)
  bool m_abColorVista[6] = {};
  uint32_t m_uColorFondo = 0;       // COLOR_FONDO (RGB565)
  int32_t m_iDestinoBuceo = -1, m_iSalidaBuceo = -1;
  float m_fZSuperficie = 0;
  int32_t m_iTipoZSuperficie = 1;   // 1 constant, 2 above the sector floor
  bool m_bPasosAmplios = false;     // SONIDOPASOSAMPLIO
  int32_t m_iLimite3D = 1;          // LIMITE3D: 1 CASA, 0 NINGUNO
  std::vector<TZonaBuceo> m_aZonasBuceo;
  bool m_bParedesFinMundo = false, m_bParedesGolpeables = false;
  bool m_bFrio = false, m_bNevando = false, m_bLloviendo = false;
  bool m_bPrismaticos = false;      // SEPUEDEMIRARCONPRISMATICOS
  uint8_t m_auColorBubbles[6] = {0, 128, 128, 0, 0, 0};  // COLORBUBBLES
  uint8_t m_auColorSombra[3] = {}, m_auColorSombraAlternativo[3] = {};
  // ANGULOSOMBRA and ELONGSOMBRA are the base's m_fAnguloSombra and m_fLongitudSombra (the world's
  // light lookup reads them there).
  std::vector<std::vector<TVector3>> m_aRios;  // RIVER_LINES
  std::vector<TVelocidadAgua> m_aVelocidadesAgua;
  std::vector<int32_t> m_aPegotesEncendidos;
  std::vector<CBicho*> m_apVentanas, m_apPuertas;
  std::vector<TAdicional> m_aAdicionales;
  std::vector<TZonaCamaraAutomatica> m_aZonasCamara;
  std::vector<std::unique_ptr<CPoligono2D>> m_apPoligonosContorno;  // owned outlines of m_aContornos
  int32_t m_iNumZonasSombra = 0;    // ZONAS_SOMBRA_ALTERNATIVA
  int32_t m_aiZonasSombra[2] = {-1, -1};
  std::vector<std::string> m_asResonantes;  // ESCENARIOS_RESONANTES until PostInit
  std::vector<int32_t> m_aiResonantes;
  std::unique_ptr<TScroll3D> m_pScroll3D;
  bool m_bPivotado = false;         // PIVOTADO3D given
  // Record blocks this program does not read, kept as saved.
  uint32_t m_auBloque32[8] = {};
  // Snowing or raining scenarios' weather, made after the world's start (null otherwise).
  void CreaEfectoAtmosferico();
  std::unique_ptr<CEfectoAtmosferico> m_pEfectoAtmosferico;
  // 3D graphic-data bookkeeping of the scenario manager.
  int32_t m_iCuentaDescarga = 0;
  int32_t m_iFijados = 0;
  bool m_bPuedeDescargar = false;

  // CORRIENTES of the scenario's mission entry onto its map's water sectors (EscenarioZonas.cpp): at
  // the start, and again after a load, as the sector records do not hold the currents.
  void LeeCorrientes(const CMsb& n, CMapaSectores* pMapa);

 private:
  // The keys up to the background and the background itself; false where the reading ends.
  bool LeeTipoYFondo(GestorEscenarios& gestor, const CMsb& n);
  void LeeCamaras(const CMsb& n);
  void LeeColores(const CMsb& n);
  void LeeBuceo(GestorEscenarios& gestor, const CMsb& n, const CMapaSectores* pMapa);
  void LeeDestinosBuceo(GestorEscenarios& gestor, const CMsb& n);
  // The keys naming zones of the scenario's sector map (EscenarioZonas.cpp). A zone name the map
  // does not have is logged; in ZONAS_SOMBRA_ALTERNATIVA it is the reading's error (false).
  bool LeeZonasSombra(const CMsb& n, const CMapaSectores* pMapa);
  void LeeZonasCamara(const CMsb& n, const CMapaSectores* pMapa);
  // The zone's index in the map, or -1 after logging the name.
  int32_t ZonaDelMapa(const CMapaSectores* pMapa, const char* szZona) const;
  // CONTORNOS, while no error: false when an entry has no view.
  bool LeeContornos(const CMsb& n);
  void LeeAdicionales(GestorEscenarios& gestor, const CMsb& n);
  void LeePivotado(const CMsb& n);
  void LeeSombrasYRios(const CMsb& n);
  bool LeeVelocidadesAgua(const CMsb& n);
  void LeeScroll3D(const CMsb& n);
  // The background as the reader makes it: 2D from its file, 3D with five views (its graphic
  // data loaded when bCargaGraficos); it gets the visual mode and filter. False without one.
  bool CreaFondo(GestorEscenarios& gestor, bool bCargaGraficos);
  // Field 56: footprints and weather; reading makes the background again first.
  bool GrabaCargaFinal(bool bGraba, CStreamGrabacarga* pStream, GestorEscenarios& gestor);
  // The water speeds and the background colour, given to the background.
  void DaFondoAgua();
  void DaClimaAlFondo();

  std::unique_ptr<GEFondo3D> m_pFondoPropio;
};
