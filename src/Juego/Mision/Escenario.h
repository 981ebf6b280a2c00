#pragma once
// One scenario of the running mission (exterior, interior; 2D with pre-drawn pictures per camera
// view, or real 3D), read from an entry of the mission's ESCENARIOS lists. The viewers see it as
// an IEscenario; the scenario manager owns it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IEscenario.h"

class CMsb;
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

  int32_t m_iIndice = -1;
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
  int32_t m_iModoVisual = 0;
  bool m_bParedesFinMundo = false, m_bParedesGolpeables = false;
  bool m_bFrio = false, m_bNevando = false, m_bLloviendo = false;
  bool m_bPrismaticos = false;      // SEPUEDEMIRARCONPRISMATICOS
  uint8_t m_auColorBubbles[6] = {0, 128, 128, 0, 0, 0};  // COLORBUBBLES
  uint8_t m_auColorSombra[3] = {}, m_auColorSombraAlternativo[3] = {};
  float m_fAnguloSombra = 160.0f, m_fElongSombra = 0.5f;
  std::vector<std::vector<TVector3>> m_aRios;  // RIVER_LINES
  std::vector<TVelocidadAgua> m_aVelocidadesAgua;
  std::vector<int32_t> m_aPegotesEncendidos;
  // 3D graphic-data bookkeeping of the scenario manager.
  int32_t m_iCuentaDescarga = 0;
  int32_t m_iFijados = 0;
  bool m_bPuedeDescargar = false;

 private:
  // The keys up to the background and the background itself; false where the reading ends.
  bool LeeTipoYFondo(GestorEscenarios& gestor, const CMsb& n);
  void LeeCamaras(const CMsb& n);
  void LeeColores(const CMsb& n);
  void LeeBuceo(GestorEscenarios& gestor, const CMsb& n);
  void LeePivotado(const CMsb& n);
  void LeeSombrasYRios(const CMsb& n);
  bool LeeVelocidadesAgua(const CMsb& n);
  // The water speeds and the background colour, given to the background.
  void DaFondoAgua();

  std::unique_ptr<GEFondo3D> m_pFondoPropio;
};
