#pragma once
// A cable (CABLES entry of the world): a rope or wire through two or more nodes that units hang
// from and move along. A two-node cable may be elastic: it sags in the middle, more while units
// hang on it. An electrified cable kills every unit hanging on it and throws sparks at random
// points. The world reads, ticks, saves and finds cables by token. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/RefSegura.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/Aleatorio.h"

class CBicho;
class CSector;
class GEEfectoChispazo;
class GEEntidadVisual;
class GEFondo3D;
class CStreamGrabacarga;

class CCable final : public ICable {
 public:
  struct TNodo {
    CSector* pSector = nullptr;
    float x = 0, y = 0, z = 0;
    float fAltura = 0;        // height of the cable above the node
    float fLongitudTramo = 0;  // horizontal length to the next node; 0 for the last
    float fDist2Inicio = 0;    // squared horizontal distance from the first node
  };
  // A spark slot: a hidden entity of the scenario's scene (one visual slot, a cylinder of radius
  // 20 and height 15) that shows the spark's effect while it lives. Without a scene the slot has
  // no entity and its sparks run unseen.
  struct TChispa {
    TChispa();
    ~TChispa();
    TChispa(TChispa&&) noexcept;
    TChispa& operator=(TChispa&&) noexcept;
    GEEntidadVisual* pEntidad = nullptr;  // the scene's
    std::unique_ptr<GEEfectoChispazo> pEfecto;
    uint8_t bMuriendo = 0;
    int32_t iTicks = 0;
  };
  static constexpr int32_t NUM_ENLACES = 6;
  static constexpr float ALTURA_COLGADO = 50.0f;
  static constexpr float RADIO_CHISPA = 20.0f, ALTURA_CHISPA = 15.0f;
  static constexpr uint32_t TAM_CHISPAZO = 10;  // the spark effect's size

  CCable();
  ~CCable() override;

  // ICable.
  int32_t Init(const CMsb* pEntrada) override;
  void Run() override;
  void PostInit() override;
  void PostCarga() override;
  const char* GetNombre() const override { return m_szToken; }

  // Hangs a unit whose motor allows it; an electrified cable gives it the killing impact. True
  // when it was added.
  bool Cuelga(CBicho* pBicho);
  // Takes the unit off (null entries met on the way are dropped); true when it was there.
  bool Descuelga(CBicho* pBicho);
  void Electrifica();
  // Dead again: a switch turned off (the units hanging from it are left alone).
  void QuitaElectricidad() { m_bElectrificado = 0; }
  // The cable's height over the point's (x, y) into its z; 50 lower for a hanging unit.
  void AlturaEnPunto(TVector3& vPunto, bool bColgado) const;
  int32_t TramoDePunto(const TVector3& vPunto) const;
  bool PuntoAgarre(const CBicho* pBicho, TVector3& vPos, CSector*& pSector, const TVector3& vReferencia) const;
  bool PuntoExtremo(const CBicho* pBicho, TVector3& vPos, CSector*& pSector) const;
  static bool ComparaColgados(const CBicho* pA, const CBicho* pB);
  // The whole record the world saves: a load rebuilds the cable in place; PostCarga then resolves
  // its names and makes its spark slots again.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void Libera();

  bool EsValido() const { return m_bValido != 0; }
  int32_t GetNumNodos() const { return static_cast<int32_t>(m_Nodos.size()); }
  const TNodo& GetNodo(int32_t i) const { return m_Nodos[static_cast<size_t>(i)]; }
  float GetLongitud() const { return m_fLongitud; }
  float GetFlechaExtra() const { return m_fFlechaExtra; }
  int32_t GetNumChispas() const { return static_cast<int32_t>(m_Chispas.size()); }
  const TChispa& GetChispa(int32_t i) const { return m_Chispas[static_cast<size_t>(i)]; }
  int32_t GetChispasActivas() const { return m_iChispasActivas; }
  bool EstaElectrificado() const { return m_bElectrificado != 0; }
  int32_t GetNumColgados() const;
  // Each hanging unit in the cable's order, the destroyed ones left out.
  template <class Fn>
  void CadaColgado(Fn&& fn) const {
    for (const auto& r : m_Colgados)
      if (CBicho* b = r->Get()) fn(*b);
  }
  int32_t GetEscenario() const { return m_iEscenario; }
  CCable* GetCableInicio() const { return m_pCableInicio; }
  CCable* GetCableFin() const { return m_pCableFin; }
  // Whether the cable linked at the first (last) node is entered at its own first node.
  bool InicioEntraPorInicio() const { return m_bInicioConInicio != 0; }
  bool FinEntraPorInicio() const { return m_bFinConInicio != 0; }
  CBicho* GetVentanaInicio() const { return m_pVentanaInicio; }
  CBicho* GetVentanaFinal() const { return m_pVentanaFinal; }

 private:
  bool LeeNodos(const CMsb* pNodos);
  // The spark slots with their hidden entities, then the generator seeded from the token.
  void CreaChispas();
  // The spark slots alone; the generator keeps its state (after a load).
  void CreaHuecosChispas();
  // Parts of the saved record; each 0 on success. A failed load releases the cable.
  int32_t FallaCarga();
  int32_t GrabaCargaAjustes(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaCargaNodos(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaColgados(CStreamGrabacarga* pStream);
  int32_t CargaColgados(CStreamGrabacarga* pStream);
  void LiberaChispas();
  // The scene of the cable's scenario; null without one.
  GEFondo3D* Escena() const;
  // Ends and deletes the slot's effect and empties its entity's visual.
  void QuitaEfecto(TChispa& c);
  void ResuelveNombres();
  void RunChispas();
  void NuevaChispa();
  void Impacta(CBicho* pBicho);
  bool MotorPermite(const CBicho* pBicho) const;
  float DistanciaHorizontal2(const TVector3& p, const TNodo& n) const;

  uint8_t m_bValido = 0;
  std::vector<std::unique_ptr<CRefSegura<CBicho>>> m_Colgados;  // a destroyed unit reads null
  std::vector<std::string> m_Pendientes;  // hanging units' tokens, then the six link names
  int32_t m_iNumColgadosLeidos = 0;
  CBicho* m_pVentanaInicio = nullptr;
  CBicho* m_pVentanaFinal = nullptr;
  CCable* m_pCableInicio = nullptr;
  CCable* m_pCableFin = nullptr;
  CBicho* m_pPosteInicio = nullptr;
  CBicho* m_pPosteFin = nullptr;
  char m_szToken[32] = {};
  uint8_t m_bElectrificable = 0;
  uint8_t m_bElectrificado = 0;
  uint8_t m_bInicioConInicio = 0;
  uint8_t m_bFinConInicio = 0;
  int32_t m_iEscenario = -1;
  uint8_t m_bPintadoDinamico = 0;
  float m_fLongitud = 0;
  float m_fFlechaExtra = 0;
  float m_fElasticidad = 0;
  std::vector<TNodo> m_Nodos;
  std::vector<TChispa> m_Chispas;
  int32_t m_iChispasActivas = 0;
  int32_t m_iSiguienteChispa = 0;
  CAleatorio m_Aleatorio;
  int32_t m_iCuentaAtras = 0;
};
