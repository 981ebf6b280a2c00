#pragma once
// The state vocabulary of a German script soldier: its global state (STG) with the sub-machines'
// states and sub-states (independent STI/SSTI, script STS/SSTS, invasion STV/SSTV, post or patrol
// STP), their names as the debug panel and the history show them, the cursor bits each global
// state gives the unit, and the short history of the states it went through.
#include <cstdint>

enum TEstadoGlobalAleman : int32_t {
  STG_NULO = 0, STG_INICIO, STG_INDEPENDIENTE, STG_SCRIPT, STG_MUERTO, STG_INVASION, STG_INUTIL, STG_ENFUNDAR,
  STG_PATRULLANDO, STG_ATONTADO, STG_CAE_TRAMPA_CABLE, STG_ATADO_Y_AMORDAZADO, STG_HUYENDO_SIN_ROPA_O_SIN_ARMA,
  STG_EMPUJADO, STG_HUYENDO_DE_ZONA_DE_ATROPELLO, STG_CAMBIANDO_ARMA, STG_EN_TRAMPA_FOSO
};
enum TEstadoPatrullaAleman : int32_t {
  STP_VOLVIENDO_A_ORIGEN = 0, STP_EN_PUNTO_PATRULLA, STP_EN_PATRULLAJE, STP_QUIETO_EN_SITIO
};
enum TEstadoScriptAleman : int32_t {
  STS_NULO = 0, STS_YENDO_A_POSICION, STS_ESPERANDO, STS_VIGIA_MIRANDO_POR_PRISMATICOS, STS_DISPARANDO_POS,
  STS_ASOMANDOSE, STS_DEJANDO_DE_ASOMARSE, STS_SIGUIENDO_RUTA, STS_CAMBIANDO_ESTADO_LOGICO, STS_FANTASMEANDO,
  STS_ENCARANDO, STS_APOSTANDOSE, STS_LANZANDO_ANIMACION, STS_ENGANCHANDO_A_POSICION, STS_VIGILANDO_ZONA,
  STS_TORTURADOR, STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT, STS_CORTANDO_ALAMBRADA
};
enum TSubEstadoScriptAleman : int32_t {
  SSTS_NULO = 0, SSTS_DIP_ENCARANDO, SSTS_DIP_DISPARADOR, SSTS_DIP_ENFUNDANDO, SSTS_DIP_ASOMANDOSE,
  SSTS_APO_YENDO_A_VENTANA, SSTS_APO_ENCARANDO, SSTS_APO_ANIMACION, SSTS_VIZ_VIGILANDO, SSTS_VIZ_ESPERANDO_ENTRE_DISP,
  SSTS_VIZ_ENFUNDANDO, SSTS_VIZ_DISPARANDO, SSTS_VIZ_DESENFUNDANDO, SSTS_CAL_CORTANDO, SSTS_CAL_ENGANCHADO_ESPERANDO
};
enum TEstadoInvasionAleman : int32_t { STV_NULO = 0, STV_ESPERANDO_COMIENZO, STV_INVADIENDO };
enum TSubEstadoInvasionAleman : int32_t {
  SSTV_NULO = 0, SSTV_INV_YENDO_A_PUNTO, SSTV_INV_YENDO_A_TRANSFER, SSTV_INV_CORTANDO_ALAMBRADA,
  SSTV_INV_ENGANCHANDO_A_ALAMBRADA, SSTV_INV_ESPERANDO_GMOV_FALLADO
};

// Which state word a name is asked for.
enum class TMaquinaAleman { STG, STI, SSTI, STS, SSTS, STV, SSTV, STP };

// The name of a value; "DESCONOCIDO" outside the machine's table.
const char* NombreEstadoAleman(TMaquinaAleman eMaquina, int32_t iValor);
// The FL_CUR bits that entering the global state ORs into the unit's cursor word.
uint32_t MascaraCursorEstadoGlobal(int32_t eEstadoGlobal);

// The state words, as the history compares them.
struct TEstadosAleman {
  int32_t eGlobal = STG_NULO, eIndep = 0, eScript = 0, eInvasion = STV_NULO, ePatrulla = 0;
  int32_t eSubIndep = 0, eSubScript = 0, eSubInvasion = 0;
};

// The last 15 state combinations, each with the world tick it began and a short text.
class CHistorialAleman {
 public:
  static constexpr int32_t NUM_ENTRADAS = 15;
  struct TEntrada {
    int32_t eGlobal = 0, eIndep = 0, eScript = 0, ePatrulla = 0, eSubIndep = 0, eSubScript = 0;
    int32_t iTick = -1;  // -1: empty
    char szTexto[200] = {};
  };

  CHistorialAleman() { Vacia(); }
  void Vacia();
  // Writes an entry when STG, STI, STS, STP, SSTI or SSTS differ from the last one written (the
  // invasion's words alone never do); whether it wrote.
  bool Anota(const TEstadosAleman& e, int32_t iTick);
  // After the entries or the indices were written from outside (a load): the last entry's words
  // taken again.
  void RetomaUltima();
  // Whether Anota would write: the words it compares differ from the last entry's. Inline and
  // without a branch a word, for the tick that writes nothing.
  bool Cambia(const TEstadosAleman& e) const {
    const int32_t* u = m_aUltima;
    return ((u[0] ^ e.eGlobal) | (u[1] ^ e.eIndep) | (u[2] ^ e.eScript) | (u[3] ^ e.ePatrulla) |
            (u[4] ^ e.eSubIndep) | (u[5] ^ e.eSubScript)) != 0;
  }

  // Ahead of the entries, so that a tick that writes nothing reads one line: the indices and the
  // words of entry m_iUltimo.
  int32_t m_iEscribe = 0;
  int32_t m_iUltimo = NUM_ENTRADAS - 1;
  int32_t m_aUltima[6] = {};
  TEntrada m_Entradas[NUM_ENTRADAS];
};
