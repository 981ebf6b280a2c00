#pragma once
// The standard end of a mission: VIP units that must survive and, some, escape (into the escape
// zone, or aboard the escape vehicle once it lies there), targets to destroy, a flag of special
// objectives achieved and flags of objectives aborted. Every tick the state words are computed
// again and at most one of twelve messages is prepared; its end screen follows at once or after
// its delay. The demo mode replaces the moment of victory by an event.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CCampoGrabacarga;
class CMsb;
class IBicho;
class CFlagsIntendencia;
class CZonasIntendencia;

struct TMensajeIntendencia {
  enum : int32_t { FALLADA = 0, MENSAJE = 1, CUMPLIDA = 2, CUMPLIDA_3 = 3 };
  int32_t iId;
  uint32_t uIdTexto;
  int32_t iPrioridad;
  int32_t iTipo;
  int32_t iRetardo;
  uint8_t bAcumulable;
  uint8_t bSoloUnaVez;
  uint8_t bTextoMision;
  uint8_t bPreparado;
};

class CModoDemo {
 public:
  int32_t Init(const CMsb* pRegistro);
  // Raises its event (when given), marks itself running and sets its ticks.
  void Inicia();
  void GrabaCarga(CCampoGrabacarga& c);

  uint8_t m_bInicializado = 0;
  uint8_t m_bEnMarcha = 0;
  uint8_t m_bTerminado = 0;
  uint8_t m_bHayModoDemo = 0;
  uint8_t m_bHayEvento = 0;
  int32_t m_iTiempoDemo = 0;
  int32_t m_iTicksRestantes = 0;
  int32_t m_iEvento = 0;
};

class CFinalMision {
 public:
  static constexpr int32_t MAX_ABORTADOS = 10;
  static constexpr int32_t MAX_ACUMULADOS = 12;
  static constexpr int32_t NUM_MENSAJES = 12;
  static const std::array<TMensajeIntendencia, NUM_MENSAJES> s_aMensajes;

  struct TBichoFinal {
    IBicho* pBicho = nullptr;
    char szToken[40] = {};
    uint8_t bTieneQueHuir = 0;  // VIPs only
  };

  // Never fails; the flags and zones named are looked up in the parts given.
  int32_t Init(const CMsb* pRegistro, const CFlagsIntendencia& flags, const CZonasIntendencia& zonas);
  void Libera();
  void PrimerTick();
  // One tick: the state words, the decision (unless the demo runs), the pending message's count.
  void Run(const CFlagsIntendencia& flags, const CZonasIntendencia& zonas, CModoDemo& demo);
  void MuerteBicho(const IBicho* pBicho);
  void PostCarga();
  void Evalua(const CFlagsIntendencia& flags, const CZonasIntendencia& zonas);
  void Decide(CModoDemo& demo);
  void PreparaMensaje(int32_t iId);
  std::string DebugTexto() const;
  // The 155-byte block, targets, VIPs, accumulated list, message rows, escape vehicle. False for
  // a broken record (counts past their limits or the bytes left).
  bool GrabaCarga(CCampoGrabacarga& c);

  uint8_t m_bInicializado = 0;
  uint8_t m_bHayVehiculoHuida = 0;
  uint8_t m_bObjetivosCumplidos = 0;
  uint8_t m_bHayMsgRetardado = 0;
  uint8_t m_bActivo = 0;
  int32_t m_iPrioridadRetardo = 0;
  int32_t m_iTiempoRetardo = 0;
  int32_t m_iZonaHuida = -1;
  int32_t m_nMsgRetardado = 0;
  int32_t m_nTargetsDestruidos = 0;
  int32_t m_iCapacidadAcumulados = MAX_ACUMULADOS;  // as saved
  int32_t m_iFlagConseguido = -1;
  std::array<int32_t, MAX_ABORTADOS> m_aiFlagsAbortados{};
  std::array<uint32_t, MAX_ABORTADOS> m_auTextosAbortados{};
  int32_t m_nAbortados = 0;
  // The fifteen state bytes, in saved order.
  uint8_t m_bAvisadoVehiculoDestruido = 0;
  uint8_t m_bAvisadoVipMuerto = 0;
  uint8_t m_bPuedoAvisarOlvidados = 1;
  uint8_t m_bTodosVipMuertos = 0;
  uint8_t m_bAlgunVipMuerto = 0;
  uint8_t m_bVehiculoDestruido = 0;
  uint8_t m_bAlgunVipEnLugarHuida = 0;
  uint8_t m_bTodosVipsEnLugarHuida = 0;
  uint8_t m_bAlgunVipEnVehiculo = 0;
  uint8_t m_bTodosVipsEnVehiculo = 0;
  uint8_t m_bVehiculoEnLugarHuida = 0;
  uint8_t m_bTodosVipsEnZonaHuida = 0;
  uint8_t m_bDespreocupadoOBES = 0;
  uint8_t m_bOBESAbortados = 0;
  uint8_t m_bOBESConseguidos = 0;
  std::vector<TBichoFinal> m_Targets;
  std::vector<TBichoFinal> m_Vips;
  TBichoFinal m_Vehiculo;
  std::vector<int32_t> m_Acumulados;
  std::array<TMensajeIntendencia, NUM_MENSAJES> m_aMensajes = s_aMensajes;

 private:
  void Acumula(int32_t iFila);
  void Envia(int32_t iFila);
  const char* TextoFila(int32_t iFila) const;
  bool ResuelveTodos(bool bApaga);
};
