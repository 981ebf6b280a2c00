#pragma once
// The door behaviour ("ComporPuerta"): a unit that is a door between two places. It moves nobody
// itself: it publishes a TInfoPuerta record (InfoEspecial type 2) that motors, path finders, user
// actions and the interface read; it swings its one or two leaves when a unit declares it comes to
// pass, closes them again, keeps the units that recently used it, and answers lock, blowtorch,
// padlock, forcing and breaking messages. Most changes go to the sister door (the same door seen
// from the other scenario) too. Main thread only, inside the world tick.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class IBicho;
class CSector;
class CVolumenColision;
class CZonaPuerta;
struct EventoSonido;

// The published record. Blocking acts on both sides of the pair.
struct TInfoPuerta {
  uint8_t m_bTieneDestino = 0;
  CSector* m_pSectorDestino = nullptr;
  TVector3 m_vDestino{0, 0, 0};
  int32_t m_iEscenarioDestino = 0;
  int32_t m_iAnguloDestino = 0;
  uint8_t m_bBloqueada = 0;
  uint8_t m_bSellada = 0;
  uint8_t m_bCandada = 0;
  uint8_t m_bCerrada = 1;
  uint8_t m_bCerradaConLlave = 0;
  uint8_t m_bForzable = 0;
  uint8_t m_bSoloAgachado = 0;
  uint8_t m_bSoloCanijos = 0;
  int32_t m_iModoAlEntrar = 0;  // 0 none, 1 ANDAR, 2 BUCEAR, 3 AGACHARSE
  int32_t m_iTipo = 0;          // door kind 0..5
  int32_t m_iAnimAntes = 2;     // 0 TIRARSE_POR_TRAMPILLA, 1 ABRIR_ESCOTILLA, 2 none
  int32_t m_iAnimDespues = 1;   // 0 BAJADA_TOBOGAN, 1 none
  uint8_t m_bTieneMejorAngulo = 0;
  uint8_t m_bSePuedeMirar = 0;
  uint8_t m_bDerribada = 0;
  uint8_t m_bBuscadorNoEncuentra = 0;
  uint8_t m_bAlarmarAlForzar = 0;
  int32_t m_iMejorAngulo = 0;
  CBicho* m_pHermana = nullptr;
  CBicho* m_pPropia = nullptr;
  std::vector<CBicho*> m_UsuariosRecientes;
  TDescriptorPos m_PuntoParaForzar{{0, 0, 0}, nullptr};
  TDescriptorPos m_PuntoParaAbrir{{0, 0, 0}, nullptr};

  // Nothing when either side is blocked, sealed or padlocked; else both sides blocked and out of
  // the SELE list.
  void Bloquea();
  // Nothing when neither side is blocked, sealed or padlocked; else the blocked byte cleared on
  // both sides (sealed and padlocked stay) and both back into SELE.
  void Desbloquea();
  bool EstaBloqueada() const;
  // One crouch mark: a passage only crouching, or crouching on entering.
  bool PideAgacharse() const { return m_bSoloAgachado || m_iModoAlEntrar == 3; }
  // The sister's record, or null.
  TInfoPuerta* Hermana() const;
};

// Door kinds (TIPO_PUERTA).
enum : int32_t {
  PUERTA_NORMAL = 0,
  PUERTA_TRAMPILLA_SUBMARINA = 1,
  PUERTA_PASO_ENTRE_INTERIORES = 2,
  PUERTA_AGUJERO = 3,
  PUERTA_AVION = 4,
  PUERTA_SUBMARINA_AGACHADO = 5,
};

class C_Puerta : public CComportamiento {
 public:
  // m_iEstado values.
  enum : int32_t { CERRADA = 0, ABIERTA = 1, MOVIENDOSE = 2, FORZANDOSE = 3, DERRIBADA = 4 };
  static constexpr int32_t TICKS_ABIERTA = 30;
  static constexpr int32_t EDAD_MAXIMA_USUARIO = 50;
  static constexpr int32_t TAM_BLOQUE = 360;

  C_Puerta() = default;
  ~C_Puerta() override;

  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Starts a leaf movement, opening or closing.
  void Mueve(bool bAbrir);
  // The unit's flash shows on the leaves' highlights: colour then mode; the stop asks their end.
  void FlasheaHojas(uint8_t r, uint8_t g, uint8_t b, int32_t iModo);
  void DejaDeFlashearHojas();
  void FuerzaCerradura();
  void Derriba();

  TInfoPuerta& GetInfo() { return m_Info; }
  const TInfoPuerta& GetInfo() const { return m_Info; }
  int32_t GetEstado() const { return m_iEstado; }
  int32_t GetNumHojas() const { return m_iNumHojas; }
  const CModelo3DMundo& GetHoja(int32_t i) const { return m_Hojas[i & 1]; }
  uint32_t GetAnguloHoja(int32_t i) const { return static_cast<uint32_t>(i == 0 ? m_iAnguloHoja1 : m_iAnguloHoja2); }
  uint32_t GetAnguloAbierta() const { return static_cast<uint32_t>(m_iAnguloAbierta); }
  bool AlarmaSonando() const { return m_bAlarmaSonando != 0; }
  CZonaPuerta* GetZona() const { return m_pZona; }
  int32_t GetNumRecientes() const { return static_cast<int32_t>(m_Recientes.size()); }
  C_Puerta* GetComporHermana() const { return m_pComporHermana; }

 private:
  struct TReciente {
    int32_t iEdad;
    CBicho* pBicho;
  };

  void ReiniciaMiembros();
  void LeeParametrosAlarma();
  void CalculaPuntoAcceso(const TVector3& vPunto, TDescriptorPos& pos, const char* szAviso);
  void CreaHojas();
  // The unit's selection zone: a puddle at POS_CHARCO or a panel across the doorway.
  void InstalaZonaSeleccion();
  void CreaVolumenesHojas();
  void LiberaVolumenesHojas();
  void LiberaRecientes();
  void ColocaHojas();
  bool HojasListas() const;
  void RecortaHojas(bool bRecorta);
  void MuestraHojas(bool bVisible);
  void GiraHojas(uint32_t aPaso1);
  CBicho* BuscaBichoEnZona(bool bSoloDerribo) const;
  static bool HayAlguienEnZona(const C_Puerta* p);
  void EnvejeceRecientes();
  void AnotaUsuario(CBicho* pBicho);
  void RunEstado();
  void RunMovimiento();
  void ParaAlarma();
  void TocaEnPuerta(const char (&szCodigo)[5]);
  int32_t GrabaBloque(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaInfo(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaListas(bool bGraba, CStreamGrabacarga* pStream);
  int32_t FallaCarga();

  uint8_t m_bTieneMarco = 0;
  uint8_t m_bDerribando = 0;
  uint8_t m_bGolpeRecibido = 0;
  uint8_t m_bAnimar = 1;
  int32_t m_iRadioCharco = 0;
  TVector3 m_vPosCharco{0, 0, 0};
  int32_t m_iEstado = CERRADA;
  int32_t m_iIdZona = -1;
  int32_t m_iTicks = 0;
  uint8_t m_bEnInterior = 0;
  char m_szAbi[70] = {};
  char m_szAbiDoble[70] = {};
  char m_szCambioMapa[60] = {};
  int32_t m_iCambioMapa = -1;
  int32_t m_iAnguloHoja1 = 0;
  int32_t m_iAnguloHoja2 = 0;
  int32_t m_iAnguloAbierta = 0;
  int32_t m_iAncho = 0, m_iAlto = 0, m_iGrosor = 0;
  TVector3 m_vPosGrafico{0, 0, 0};
  TVector3 m_vPosGraficoDoble{0, 0, 0};
  TVector3 m_Marco[4]{};
  uint8_t m_bDoble = 0;
  uint8_t m_bCerraduraForzada = 0;
  uint8_t m_bAbriendo = 0;
  uint8_t m_bAlarmaSonando = 0;
  int32_t m_iFliAlarma = 0;
  int32_t m_iTicksAlarma = 0;
  int32_t m_iSonidoAlarma = 0;
  int32_t m_iTicksAbierta = 0;
  int32_t m_iNumHojas = 1;
  TInfoPuerta m_Info;
  std::vector<TReciente> m_Recientes;
  std::vector<CBicho*> m_Otros;
  CModelo3DMundo m_Hojas[2];
  C_Puerta* m_pComporHermana = nullptr;
  CZonaPuerta* m_pZona = nullptr;
  CVolumenColision* m_pVolumenHoja[2] = {nullptr, nullptr};
  // The leaves as the world's fixed obstacles (interior doors): clear lines test them.
  CChocableFijo m_ChocableHoja[2];
  EventoSonido* m_pSonido = nullptr;
  int32_t m_ParametrosAntiguos[5] = {0, 0, 0, 0, 0};
};

// Whether a door unit's record names its sister door (the world's check of sister pairs).
bool PuertaTieneHermana(const IBicho* pPuerta);
