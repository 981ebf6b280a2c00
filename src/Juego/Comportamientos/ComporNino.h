#pragma once
// The child civilian ("ComporNino"). With its owner, the missionary, it plays around a play
// centre (itself, the missionary or its playmate), keeps within reach of him, follows him through
// transfers and obeys what he and the scripts tell it. Away from him it betrays: a squad member in
// sight sends it running to the nearest enemy soldier to tell him where the ally stands, and a
// corpse sends it running away in terror. Whatever it does it drops to a crouch at a shot, refuses
// to walk on near an armed explosive and flees from inside one's blast radius. It moves only
// through its own movement manager and looks through its own watcher; every draw comes from its
// own generator, seeded from its token. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class GestorMovimiento;
class Vigilador;

class CComporNino final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    ST_JUGANDO_PARADO = 0,
    ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO,
    ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO,
    ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO,
    ST_YENDO_A_PUNTO_DE_CONFINAMIENTO,
    ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA,
    ST_HUYENDO_DE_ZONA_PELIGROSA,
    ST_TIRANDOME_AL_SUELO,
    ST_ESPERANDO_TIRADO_AL_SUELO,
    ST_LEVANTANDOME_DEL_SUELO,
    ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION,
    ST_JUGANDO_JUNTO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION,
    ST_CORRIENDO_DESPAVORIDO,
    ST_CORRIENDO_A_JAPONES_MAS_PROXIMO,
    ST_DELATANDO_POSICION_DE_ALIADO,
    ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN,
    ST_SIENDO_REGANADO,
    ST_PASANDO_POR_TRANSFER,
    NUM_ESTADOS
  };
  // Whose position is the play centre; -1 only while one is being chosen.
  enum TCentroJuego : int32_t { CENTRO_JUEGO_NINO = 0, CENTRO_JUEGO_MISIONERO, CENTRO_JUEGO_COMPANERO_DE_JUEGO };
  static constexpr int32_t TAM_BLOQUE = 236;  // the saved state block
  static constexpr int32_t MAX_SORTEOS_CENTRO = 64;
  static constexpr int32_t MAX_CANDIDATOS = 50;
  static constexpr int32_t NUM_CERCANOS = 5;

  // The betrayal: the informer (the child) and the ally it saw, where it saw him.
  struct TMsgDelata {
    CBicho* pBichoDelator = nullptr;
    struct {
      CBicho* pBicho = nullptr;
      TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
    } BichoVistoADelatar;
  };

  CComporNino();
  ~CComporNino() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t eEstado);
  static const char* NombreCentro(int32_t eCentro);

  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetTipoCentro() const { return m_nTipoPuntoDeCentroDeJuego; }
  const TVector3& GetCentro() const { return m_vCentroDeJuego; }
  bool ConMisionero() const { return m_bEstoyConMisionero != 0; }
  bool QuedateDondeEstas() const { return m_bQuedateDondeEstas != 0; }
  bool Corre() const { return m_bCorre != 0; }
  CBicho* GetDueno() const { return m_pDueno; }
  CBicho* GetJapones() const { return m_pBichoJaponesAlQueVoyAChivarme; }
  CBicho* GetMuerto() const { return m_pBichoMuertoQueHeVisto; }
  const TMsgDelata& GetMsgDelata() const { return m_MsgDelata; }
  const TDescriptorPos& GetPosPeligro() const { return m_PosPeligro; }
  const TDescriptorPos& GetPosDestino() const { return m_PosDestino; }
  const TDescriptorPos& GetPosConfinamiento() const { return m_PosConfinamiento; }
  int32_t GetTiempoTirado() const { return m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO; }
  int32_t GetCuentaDueno() const { return m_nCuentaDueno; }
  int32_t NumTransfers() const { return int32_t(m_ListaTransfers.size()); }
  GestorMovimiento* Gestor() const { return m_pGestor.get(); }
  Vigilador* Vigila() const { return m_pVigilador.get(); }
  const CAleatorio& Aleatorio() const { return m_Aleatorio; }

  // The state's entry (as rule P, the tick actions and the messages use it); 1, or 0 when the
  // choice of a soldier failed and the child went to the confinement point instead.
  int32_t EntraEstado(int32_t eEstado);

 private:
  friend struct GrabaNino;
  void Libera();
  void Limpia();
  int32_t Azar() { return m_Aleatorio.NextRandom(); }
  float Azar01() { return float(Azar()) / float(CAleatorio::GetMaxRandom()); }
  float Velocidad() const;
  int32_t Ve(const TDescriptorPos& pos, float fVel, uint8_t bCorrer, int32_t iMovilidad);
  bool Termino() const;
  void Prepara();
  bool CompruebaExplosivos();
  bool CompruebaDisparo();
  bool CompruebaDueno();
  bool Mira();
  void PasoEstado();
  void ReglaP();
  void EligeCentro();
  void RefrescaCentro();
  void Vueltas();
  void PuntoCercaDueno(float fMin, float fMax);
  bool PuntoCercaDueno(float fMin, float fMax, int32_t iMovilidad);
  void Huye(const TVector3& vPeligro, float fMin, float fSpan, bool bAnotaDestino);
  void AlConfinamiento();
  bool EligeJapones();
  void OlvidaJapones();
  void ApagaVista();
  void EnciendeVista();
  void PonIgnorable();
  bool EnZona(int32_t iZona) const;
  bool LineaLibre(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad, CSector** ppSector,
                  TVector3* pPunto) const;
  CSector* SectorEnMiEscenario(float x, float y) const;

  std::unique_ptr<Vigilador> m_pVigilador;
  std::unique_ptr<GestorMovimiento> m_pGestor;
  CAleatorio m_Aleatorio;
  TVector3 m_vCentroDeJuego = {0.0f, 0.0f, 0.0f};
  uint32_t m_nAnguloVueltas = 0;
  uint32_t m_nIncAnguloVueltas = 0;
  TMsgDelata m_MsgDelata;
  TDescriptorPos m_PosConfinamiento = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosJapones = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosPeligro = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosDestino = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* m_pDueno = nullptr;
  CBicho* m_pBichoJaponesAlQueVoyAChivarme = nullptr;
  CBicho* m_pBichoMuertoQueHeVisto = nullptr;
  CBicho* m_pCompanero = nullptr;
  std::vector<CBicho*> m_ListaTransfers;  // oldest first
  uint8_t m_bEstoyConMisionero = 0;       // the published record
  // The state block, in its saved order.
  int32_t m_eEstado = ST_JUGANDO_PARADO;
  int32_t m_nTipoPuntoDeCentroDeJuego = CENTRO_JUEGO_NINO;
  char m_szMisionero[32] = {};
  char m_szCompanero[32] = {};
  uint8_t m_bEstoyJugando = 0;
  uint8_t m_bElMisioneroHaDichoQueLosAliadosSonAmigos = 0;
  uint8_t m_bQuedateDondeEstas = 0;
  int32_t m_iZonaHuida = -1;
  uint8_t m_bEstoyEnZonaDeHuida = 0;
  char m_szZonaHuida[32] = {};
  int32_t m_iZonaConfinamiento = -1;
  uint8_t m_bEstoyEnZonaDeLaQueNoPuedoSalir = 0;
  char m_szZonaConfinamiento[32] = {};
  uint8_t m_bVeoMuerto = 0;
  uint8_t m_bVeoAliado = 0;
  uint8_t m_bElJapones_AlQueVoyAChivarme_NoPuedeAtendermeAhora = 0;
  uint8_t m_bCorre = 0;
  uint8_t m_bPuntoOpuesto = 0;
  uint8_t m_bNuevaOrdenMovimiento = 0;
  int32_t m_iReservado160 = 0;
  int32_t m_iEscenarioConfinamiento = 0;
  int32_t m_nTiempo_ST_JUGANDO_PARADO = 0;
  int32_t m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO = 0;
  int32_t m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO = 0;
  int32_t m_nTiempoNegandome = 0;
  int32_t m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA = 0;
  int32_t m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN = 0;
  int32_t m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO = 0;
  int32_t m_nTiempoJuntoAMisionero = 0;  // nothing arms it
  int32_t m_nTiempo_ST_CORRIENDO_DESPAVORIDO = 0;
  int32_t m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO = 0;
  int32_t m_nCuentaDueno = 0;
  int32_t m_nCuentaMirada = 0;
  int32_t m_iReservado216 = 0;
  int32_t m_nCuentaExplosivos = 0;
  float m_fRadioVueltas = 0.0f;
  float m_fVelAndar = 0.0f;
  float m_fVelCorrer = 0.0f;
};
