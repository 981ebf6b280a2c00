/*
 * Turns the numeric states of a soldier's state machines into names and cursor bits, and keeps a
 * ring of his recent state changes. Each machine has a table indexed by state value, and Tabla
 * picks the one NombreEstadoAleman reads. CHistorialAleman::Anota compares the new states with a
 * copy of the last entry, writes an entry with a readable text when they differ, and then
 * refreshes that copy through RetomaUltima. Vacia puts the ring in its starting position, with the
 * last index one place behind the writing index.
 */
#include "Juego/Comportamientos/EstadosAleman.h"

#include <array>
#include <cstdio>
#include <span>

namespace {

// Indexed by global state, as kMascaras is, so a new global state needs a name here and a mask
// there at the same position.
constexpr std::array<const char*, 17> kSTG = {
    "STG_NULO", "STG_INICIO", "STG_INDEPENDIENTE", "STG_SCRIPT", "STG_MUERTO", "STG_INVASION", "STG_INUTIL",
    "STG_ENFUNDAR", "STG_PATRULLANDO", "STG_ATONTADO", "STG_CAE_TRAMPA_CABLE", "STG_ATADO_Y_AMORDAZADO",
    "STG_HUYENDO_SIN_ROPA_O_SIN_ARMA", "STG_EMPUJADO", "STG_HUYENDO_DE_ZONA_DE_ATROPELLO",
    "STG_CAMBIANDO_ARMA", "STG_EN_TRAMPA_FOSO"
};
// Names of the independent states, which Anota shows while the global state is STG_INDEPENDIENTE.
constexpr std::array<const char*, 33> kSTI = {
    "STI_NULO", "STI_DISPARANDO", "STI_DISPARANDO_MATA", "STI_DISTRAIDO", "STI_ATENDIENDO_ALEMAN_ATONTADO",
    "STI_ATENDIENDO_VICTIMA", "STI_ATENDIENDO_CADAVER", "STI_ATENDIENDO_ENEMIGO_AGACHADO",
    "STI_FRANCOTIRADOR_GOTO_POS", "STI_GRANADERO_ATACA_ENEMIGO_VENTANA", "STI_GRANADERO_ATACA_GRUPO",
    "STI_DISPARANDO_QUIETO", "STI_ATENDIENDO_HAB", "STI_ATENDIENDO_HAB_VACIO", "STI_ATENDIENDO_PISADAS",
    "STI_ATENDIENDO_YENDO_A_SONIDO", "STI_ATENDIENDO_ENCARANDO_SONIDO", "STI_ATENDIENDO_SENUELO",
    "STI_ATENDIENDO_NINO", "STI_ATENDIENDO_NINO_VISTO", "STI_ATENDIENDO_MISIONERO", "STI_ATENDIENDO_EXPLOSION",
    "STI_ATENDIENDO_DISPARO", "STI_DISPARANDO_VIGIA", "STI_DISPARANDO_FRANCOTIRADOR", "STI_ATENDIENDO_PERRO",
    "STI_ATENDIENDO_TABACO", "STI_ARTILLERO_ESTANDO_EN_CANON", "STI_ARTILLERO_VOLVIENDO_A_CANON",
    "STI_CONDUCTOR_ARMA_ESTATICA", "STI_ALEMAN_IR_PUNTOS", "STI_ALEMAN_DORMILON_DURMIENDO",
    "STI_ATENDIENDO_ENEMIGO_FACIL"
};
// Substates of the independent machine in one flat numbering shared by all its states. An entry
// added in the middle shifts the names of those after it. Growing the size without adding a name
// leaves a null pointer at the end, which would then be handed out as a name.
constexpr std::array<const char*, 108> kSSTI = {
    "SSTI_NULO", "SSTI_DIS_ENCARANDO", "SSTI_DIS_BUSCANDO", "SSTI_DIS_MIRANDO_ALREDEDOR",
    "SSTI_DIS_SIGUIENDO_PISTA", "SSTI_DIS_DISPARANDO", "SSTI_DIS_YENDO_A_TRANSFER", "SSTI_DIS_APUNTANDO_FIJO",
    "SSTI_DIS_BUSCANDOFALLADO_ENCARANDO", "SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA", "SSTI_DIQ_ENCARANDO",
    "SSTI_DIQ_MIRANDO_FIJO", "SSTI_DIQ_DISPARANDO", "SSTI_DIQ_SALIENDO_DE_VENTANA",
    "SSTI_DIQ_MIRANDO_ALREDEDOR", "SSTI_DIF_ENCARANDO", "SSTI_DIF_MIRANDO_FIJO", "SSTI_DIF_DISPARANDO",
    "SSTI_DIF_SALIENDO_DE_VENTANA", "SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA", "SSTI_DIM_ENCARANDO",
    "SSTI_DIM_DISPARADOR", "SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO", "SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO",
    "SSTI_ATV_YENDO_HASTA_CADAVER", "SSTI_ATV_MIRANDO_MUERTO", "SSTI_ATV_MIRANDO_ALREDEDOR",
    "SSTI_ATC_YENDO_HASTA_PX", "SSTI_ATC_YENDO_HASTA_CADAVER", "SSTI_ATC_MIRANDO_CADAVER",
    "SSTI_ATC_MIRANDO_ALREDEDOR", "SSTI_ATC_DANDO_ALARMA", "SSTI_ATC_YENDO_HASTA_ASESINO", "SSTI_AEA_YENDO",
    "SSTI_AEA_MIRANDO_ALREDEDOR", "SSTI_FGP_YENDO", "SSTI_FGP_MIRANDO_ALREDEDOR", "SSTI_GAV_YENDO",
    "SSTI_GAV_LANZANDO", "SSTI_GAV_ESPERA_TRAS_LANZAR", "SSTI_GAV_MIRANDO_ALREDEDOR", "SSTI_GAV_REMATA_FAENA",
    "SSTI_GAG_YENDO", "SSTI_GAG_LANZANDO", "SSTI_GAG_ESPERA_TRAS_LANZAR", "SSTI_GAG_MIRANDO_ALREDEDOR",
    "SSTI_ATH_ENCARANDO", "SSTI_ATH_DISPARANDO", "SSTI_ATH_BUSCANDO", "SSTI_ATH_MIRANDO_ALREDEDOR",
    "SSTI_AHV_YENDO_HASTA_HAB", "SSTI_AHV_EXAMINANDO", "SSTI_AHV_MIRANDO_ALREDEDOR_HAB",
    "SSTI_ATP_YENDO_HASTA_PISADA", "SSTI_ATP_MIRANDO_LADOS", "SSTI_ATP_ENCARANDO", "SSTI_ATP_BUSCANDO",
    "SSTI_AYS_ENCARANDO", "SSTI_AYS_YENDO_HASTA_SONIDO", "SSTI_AYS_MIRANDO_FIJO", "SSTI_AYS_MIRANDO_LADOS",
    "SSTI_AES_ENCARANDO", "SSTI_AES_MIRANDO_FIJO", "SSTI_ASE_ENCARANDO", "SSTI_ASE_YENDO_HASTA_SENUELO",
    "SSTI_ASE_MIRANDO_FIJAMENTE", "SSTI_ASE_BUSCANDO_SENUELO", "SSTI_ASE_ROMPIENDO_SENUELO",
    "SSTI_ANI_ENCARANDO", "SSTI_ANI_ESCUCHANDO_CHIVATAZO_DE_NINO", "SSTI_ANV_YENDO_HASTA_NINO",
    "SSTI_ANV_ECHANDO_CHARLA", "SSTI_ATM_YENDO_HASTA_MISIONERO", "SSTI_ATM_ECHANDO_CHARLA",
    "SSTI_ATE_YENDO_HASTA_EXPLOSION", "SSTI_ATE_MIRANDO_ALREDEDOR", "SSTI_ATE_MIRANDO_FIJO",
    "SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO", "SSTI_ATD_MIRANDO_ALREDEDOR", "SSTI_ATD_MIRANDO_FIJO",
    "SSTI_DIV_ENCARANDO", "SSTI_DIV_MIRANDO_FIJO", "SSTI_DIV_DISPARANDO", "SSTI_ATD_FIJANDO_VISTA_EN_PERRO",
    "SSTI_ATT_YENDO_HASTA_TABACO", "SSTI_ATT_MIRANDO_FIJO", "SSTI_ATT_COGIENDO_TABACO",
    "SSTI_ATT_FUMA_PITILLO", "SSTI_AVC_ARTILLERO_YENDO_A_CANON", "SSTI_AVC_ARTILLERO_GIRANDO_CANON",
    "SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON", "SSTI_CAE_YENDO_A_ARMA", "SSTI_CAE_HACIENDO_NADA",
    "SSTI_CAE_ENCARANDO_ENEMIGO", "SSTI_CAE_DISPARANDO", "SSTI_CAE_ESPERANDO_TRAS_DISPARO",
    "SSTI_CAE_BUSCANDO_ENEMIGO", "SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL", "SSTI_CAE_GIRANDO_HACIA_SONIDO",
    "SSTI_AIP_YENDO_A_PUNTO", "SSTI_AIP_MIRANDO_ALREDEDOR", "SSTI_ADD_IR_A_LA_CAMA", "SSTI_ADD_DURMIENDO",
    "SSTI_ADD_DESPERTANDO", "SSTI_ADD_YENDO_ORIGEN_SONIDO", "SSTI_ADD_MIRANDO_ALREDEDOR",
    "SSTI_AEF_FIJA_VISTA", "SSTI_AEF_MIRAR_ALREDEDOR"
};
// Names of the script states, shown by Anota together with a kSSTS substate.
constexpr std::array<const char*, 18> kSTS = {
    "STS_NULO", "STS_YENDO_A_POSICION", "STS_ESPERANDO", "STS_VIGIA_MIRANDO_POR_PRISMATICOS",
    "STS_DISPARANDO_POS", "STS_ASOMANDOSE", "STS_DEJANDO_DE_ASOMARSE", "STS_SIGUIENDO_RUTA",
    "STS_CAMBIANDO_ESTADO_LOGICO", "STS_FANTASMEANDO", "STS_ENCARANDO", "STS_APOSTANDOSE",
    "STS_LANZANDO_ANIMACION", "STS_ENGANCHANDO_A_POSICION", "STS_VIGILANDO_ZONA", "STS_TORTURADOR",
    "STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT", "STS_CORTANDO_ALAMBRADA"
};
// One numbering for the substates of all script states, as in kSSTI.
constexpr std::array<const char*, 15> kSSTS = {
    "SSTS_NULO", "SSTS_DIP_ENCARANDO", "SSTS_DIP_DISPARADOR", "SSTS_DIP_ENFUNDANDO", "SSTS_DIP_ASOMANDOSE",
    "SSTS_APO_YENDO_A_VENTANA", "SSTS_APO_ENCARANDO", "SSTS_APO_ANIMACION", "SSTS_VIZ_VIGILANDO",
    "SSTS_VIZ_ESPERANDO_ENTRE_DISP", "SSTS_VIZ_ENFUNDANDO", "SSTS_VIZ_DISPARANDO", "SSTS_VIZ_DESENFUNDANDO",
    "SSTS_CAL_CORTANDO", "SSTS_CAL_ENGANCHADO_ESPERANDO"
};
constexpr std::array<const char*, 3> kSTV = {
    "STV_NULO", "STV_ESPERANDO_COMIENZO", "STV_INVADIENDO"
};
// Substates of the invasion machine; Anota prints them after the kSTV name.
constexpr std::array<const char*, 6> kSSTV = {
    "SSTV_NULO", "SSTV_INV_YENDO_A_PUNTO", "SSTV_INV_YENDO_A_TRANSFER", "SSTV_INV_CORTANDO_ALAMBRADA",
    "SSTV_INV_ENGANCHANDO_A_ALAMBRADA", "SSTV_INV_ESPERANDO_GMOV_FALLADO"
};
// Unlike the other tables this one has no NULO entry: patrol state 0 is already
// STP_VOLVIENDO_A_ORIGEN.
constexpr std::array<const char*, 4> kSTP = {
    "STP_VOLVIENDO_A_ORIGEN", "STP_EN_PUNTO_PATRULLA", "STP_EN_PATRULLAJE", "STP_QUIETO_EN_SITIO"
};

// The cursor bits of each global state (shootable 2, knifeable 4, distractable 8, examinable 16).
constexpr std::array<uint32_t, 17> kMascaras = {0, 0, 6, 14, 16, 14, 0, 6, 14, 22, 22, 22, 6, 22, 6, 6, 0};

// The spans point at constants with static storage, so they stay valid after the return. A machine
// outside the enum gets an empty span, for which NombreEstadoAleman finds no valid index.
std::span<const char* const> Tabla(TMaquinaAleman e) {
  switch (e) {
    case TMaquinaAleman::STG: return kSTG;
    case TMaquinaAleman::STI: return kSTI;
    case TMaquinaAleman::SSTI: return kSSTI;
    case TMaquinaAleman::STS: return kSTS;
    case TMaquinaAleman::SSTS: return kSSTS;
    case TMaquinaAleman::STV: return kSTV;
    case TMaquinaAleman::SSTV: return kSSTV;
    case TMaquinaAleman::STP: return kSTP;
  }
  return {};
}

}  // namespace

// Values outside the table give DESCONOCIDO, so a raw number can be passed: for STP, 3 is
// STP_QUIETO_EN_SITIO and 4 is DESCONOCIDO. The text is a constant that the caller must not free.
const char* NombreEstadoAleman(TMaquinaAleman eMaquina, int32_t iValor) {
  const std::span<const char* const> t = Tabla(eMaquina);
  return iValor >= 0 && size_t(iValor) < t.size() ? t[size_t(iValor)] : "DESCONOCIDO";
}

// The bits are added together: state 9, STG_ATONTADO, gives 22 = 2 + 4 + 16, so he can be shot,
// knifed and examined but not distracted. A value outside the table gives 0, no cursor action at
// all.
uint32_t MascaraCursorEstadoGlobal(int32_t eEstadoGlobal) {
  return eEstadoGlobal >= 0 && size_t(eEstadoGlobal) < kMascaras.size() ? kMascaras[size_t(eEstadoGlobal)] : 0;
}

void CHistorialAleman::Vacia() {
  for (TEntrada& e : m_Entradas) e = TEntrada{};
  m_iEscribe = 0;
  // One place behind m_iEscribe, counting round the ring. Anota advances both by one, so after its
  // first entry m_iUltimo is 0 and m_iEscribe is 1.
  m_iUltimo = NUM_ENTRADAS - 1;
  // Without this the copy would still hold the states from before the clearing, and Anota could
  // take a new first entry for a repeat.
  RetomaUltima();
}

// Rebuilds the comparison copy from the ring itself, so it has to run whenever the entries or
// m_iUltimo change by another route than Anota.
void CHistorialAleman::RetomaUltima() {
  // An index outside the ring falls back to entry 0 instead of reading beyond the array.
  const TEntrada& u = m_Entradas[m_iUltimo >= 0 && m_iUltimo < NUM_ENTRADAS ? m_iUltimo : 0];
  int32_t* a = m_aUltima;
  // The slot order is the one Anota compares against: global, independent, script, patrol, then
  // the independent and script substates. A change here needs the same change there.
  a[0] = u.eGlobal, a[1] = u.eIndep, a[2] = u.eScript, a[3] = u.ePatrulla, a[4] = u.eSubIndep, a[5] = u.eSubScript;
}

// Returns true only when an entry was written. Called with unchanged states it does nothing, so
// the tick stored in an entry is that of the first call that saw the change.
bool CHistorialAleman::Anota(const TEstadosAleman& e, int32_t iTick) {
  const int32_t* u = m_aUltima;
  if (u[0] == e.eGlobal && u[1] == e.eIndep && u[2] == e.eScript && u[3] == e.ePatrulla && u[4] == e.eSubIndep &&
      u[5] == e.eSubScript)
    return false;
  // Once the ring is full this is the oldest entry, and it is overwritten.
  TEntrada& n = m_Entradas[m_iEscribe];
  n = {e.eGlobal, e.eIndep, e.eScript, e.ePatrulla, e.eSubIndep, e.eSubScript, iTick, {}};
  // The global name serves for states without a machine of their own, such as STG_MUERTO; the
  // cases below replace it with the more telling name of the inner machine.
  const char* szPrimero = NombreEstadoAleman(TMaquinaAleman::STG, e.eGlobal);
  const char* szSegundo = "";
  switch (e.eGlobal) {
    case STG_INDEPENDIENTE:
      // With eIndep 3 and eSubIndep 2 the text becomes "STI_DISTRAIDO:  SSTI_DIS_BUSCANDO" and a
      // line end.
      szPrimero = NombreEstadoAleman(TMaquinaAleman::STI, e.eIndep);
      szSegundo = NombreEstadoAleman(TMaquinaAleman::SSTI, e.eSubIndep);
      break;
    case STG_SCRIPT:
      szPrimero = NombreEstadoAleman(TMaquinaAleman::STS, e.eScript);
      szSegundo = NombreEstadoAleman(TMaquinaAleman::SSTS, e.eSubScript);
      break;
    case STG_INVASION:
      szPrimero = NombreEstadoAleman(TMaquinaAleman::STV, e.eInvasion);
      szSegundo = NombreEstadoAleman(TMaquinaAleman::SSTV, e.eSubInvasion);
      break;
    // Patrolling has no substate table, so the second name stays empty.
    case STG_PATRULLANDO: szPrimero = NombreEstadoAleman(TMaquinaAleman::STP, e.ePatrulla); break;
    default: break;
  }
  // A text longer than szTexto is cut and still ends in a zero.
  std::snprintf(n.szTexto, sizeof n.szTexto, "%s:  %s \n", szPrimero, szSegundo);
  m_iEscribe = (m_iEscribe + 1) % NUM_ENTRADAS;
  m_iUltimo = (m_iUltimo + 1) % NUM_ENTRADAS;
  // After m_iUltimo has moved on to the entry just written, so that the next call compares with
  // it.
  RetomaUltima();
  return true;
}
