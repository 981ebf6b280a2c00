#pragma once
// The German escape and invasion mission's logic (code DV). The squad obtains the radio codes and
// tends the wounded DUVE; his radio call makes the garrison flee north and south in two script
// groups; once both have reached their escape zones and the allied radio has spoken, waves of
// soldiers and tanks attack one after another; after the last the remaining Germans must fall to
// a number, and the mission-accomplished flag is set. A share of the allied crowd must survive
// throughout. Results go to mission flags, sequences and events; rules end the mission.
#include <cstdint>
#include <vector>

#include "Juego/Intendencia/Int_IntendenciaLocal.h"

class CIntendenciaLocalDV final : public CIntendenciaLocal {
 public:
  enum : int32_t {
    ESPERANDO_ACTIVAR_HUIDA = 0, ESPERANDO_FINALIZAR_HUIDA, ESPERANDO_ACTIVAR_OLEADAS, ESPERANDO_FIN_OLEADAS,
    ESPERANDO_ANIQUILACION, MISION_CUMPLIDA
  };
  enum : int32_t { FL_CHUSMA_MUERTOS = 0, FL_CHUSMA_EN_ZONA, FL_VIPS_EN_ZONA, FL_MISION_CUMPLIDA, NUM_FLAGS };
  enum : int32_t { EV_HUIDA = 0, EV_BRIEFING, EV_RADIO_DUVE, EV_RADIO_ALIADO, NUM_EVENTOS };
  enum : int32_t { Z_SALVACION = 0, Z_NORTE, Z_HUIDA_NORTE, Z_HUIDA_SUR, Z_RESERVA, NUM_ZONAS };

  struct TTanque {
    char szToken[32] = {};
    int32_t iEvento = 0;
    int32_t iTicks = 0;
    IBicho* pBicho = nullptr;
  };
  struct TOleada {
    int32_t iTiempo = -1;      // ticks; -1 without limit
    int32_t iPorcentaje = 0;   // share of dead to end it
    int32_t iUmbralVivos = 0;  // computed when it starts
    int32_t iEvento = 0;
    char szGrupo[32] = {};
    int32_t iGrupo = -1;
    std::vector<TTanque> tanques;
  };

  int32_t Init(const CMsb* pLocal) override;
  void PostCarga() override;
  void Evento(int32_t iCodigo) override;
  void MuerteBicho(IBicho* pBicho) override;
  void Tick() override;
  void PrimerTick() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pLista) const override;
  static const char* NombreEstado(int32_t iEstado);
  // The crowd that must live: the share of its count rounded up, in integers.
  static int32_t ChusmaRequerida(int32_t iPorcentaje, int32_t nChusma) { return (iPorcentaje * nChusma + 99) / 100; }

  uint8_t m_bHuidoNorte = 0, m_bHuidoSur = 0, m_bBriefingLanzado = 0, m_bRadioAliado = 0;
  uint8_t m_bCodigos = 0, m_bDuveCurado = 0;
  int32_t m_iPorcentajeChusma = 0;
  int32_t m_aiFlags[NUM_FLAGS] = {-1, -1, -1, -1};
  int32_t m_aiEventos[NUM_EVENTOS] = {};
  int32_t m_iGrupoNorte = -1, m_iGrupoSur = -1;
  int32_t m_iOleadaActual = 0;
  int32_t m_iMaxAlemanesFinal = 0;
  int32_t m_iEstado = ESPERANDO_ACTIVAR_HUIDA;
  int32_t m_aiZonas[NUM_ZONAS] = {-1, -1, -1, -1, -1};
  int32_t m_iSecuenciaDuve = -1;
  int32_t m_iEscNoHuyen = -1, m_iEscHuyenNorte = -1;
  int32_t m_iTicksOleada = 0;
  char m_szGrupoNorte[32] = {}, m_szGrupoSur[32] = {}, m_szDuve[32] = {};
  uint8_t m_bActivarHuida = 0, m_bActivarHuidaConTeclas = 0;
  CListaBichosIntendencia m_Chusma, m_Restantes;
  std::vector<TOleada> m_Oleadas;

 private:
  void Resetea();
  bool LeeOleadas(const CMsb* pLista);
  void ActivaHuida();
  void EmpiezaOleada();
  void TickOleadas();
  void PonFlag(int32_t iFlag);
  void Secuencia(const char* szNombre);
  bool EnZona(const IBicho* pBicho, int32_t iZona) const;
};
