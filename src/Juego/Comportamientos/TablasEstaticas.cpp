/*
 * Keeps two arrays indexed by id, one from a carrier's animation sequence to the sequence of what
 * it carries, the other from a script verb to the action type that carries it out. Each fill
 * function first writes the "no entry" value everywhere and then overlays a constant list of
 * pairs, so calling it again rebuilds the table. The lookups only check the range and read the
 * array. The fills must therefore run before the first lookup.
 */
#include "Juego/Comportamientos/TablasEstaticas.h"

#include "Base/Log.h"
#include "Juego/Unidades/OrdenUsuario.h"

namespace {

// Static storage starts at zero, and 0 passes the range test as a sequence id, so until
// LlenaTablaSecuenciasLlevado has run an entry does not read as "none".
int32_t s_aSecuencias[NUM_SECUENCIAS_GLOBALES];
// Here the zero of static storage equals AS_NINGUNA, so an unfilled entry already means "no
// action".
int32_t s_aASPorVerbo[NUM_VERBOS];

// The carrier's sequence and the one its carried unit plays, in list order (a later pair with the
// same carrier wins).
struct TParSecuenciaLlevado {
  const char* szPortador;
  const char* szLlevado;
};
// Several carriers share one carried sequence: walking with a body, a crate or a drum all give
// LLEV_POR_COMANDO. The names are resolved to ids at fill time, so they must match the global
// sequence names.
constexpr TParSecuenciaLlevado kParesSecuenciaLlevado[] = {
    {"LLEVAR_MUERTO_ANDAR", "LLEV_POR_COMANDO"},
    {"LLEVAR_MUERTO_QUIETO", "LLEV_POR_COMANDO_QUIETO"},
    {"LLEVAR_MUERTO_INQUIETO", "LLEV_POR_COMANDO_QUIETO"},
    {"COMZA_ANDAR_GIRO_90_DRH_MUERTO", "LLEV_POR_COMANDO_GIRO_90_DRH"},
    {"COMZA_ANDAR_GIRO_90_IZQ_MUERTO", "LLEV_POR_COMANDO_GIRO_90_IZQ"},
    {"COMZA_ANDAR_GIRO_180_DRH_MUERTO", "LLEV_POR_COMANDO_GIRO_180_DRH"},
    {"COMZA_ANDAR_GIRO_180_IZQ_MUERTO", "LLEV_POR_COMANDO_GIRO_180_IZQ"},
    {"ARRASTRAR_MUERTO_ANDAR", "ARR_POR_COMANDO"},
    {"ARRASTRAR_MUERTO_QUIETO", "ARR_POR_COMANDO_QUIETO"},
    {"ARRASTRAR_MUERTO_INQUIETO", "ARR_POR_COMANDO_QUIETO"},
    {"COMZA_ANDAR_GIRO_90_DRH_ARRMUE", "ARR_POR_COMANDO_GIRO_90_DRH"},
    {"COMZA_ANDAR_GIRO_90_IZQ_ARRMUE", "ARR_POR_COMANDO_GIRO_90_IZQ"},
    {"COMZA_ANDAR_GIRO_180_DRH_ARRMUE", "ARR_POR_COMANDO_GIRO_180_DRH"},
    {"COMZA_ANDAR_GIRO_180_IZQ_ARRMUE", "ARR_POR_COMANDO_GIRO_180_IZQ"},
    {"LLEVAR_CAJA_ANDAR", "LLEV_POR_COMANDO"},
    {"LLEVAR_CAJA_QUIETO", "LLEV_POR_COMANDO_QUIETO"},
    {"COMZA_ANDAR_GIRO_90_DRH_CAJA", "LLEV_POR_COMANDO_GIRO_90_DRH"},
    {"COMZA_ANDAR_GIRO_90_IZQ_CAJA", "LLEV_POR_COMANDO_GIRO_90_IZQ"},
    {"COMZA_ANDAR_GIRO_180_DRH_CAJA", "LLEV_POR_COMANDO_GIRO_180_DRH"},
    {"COMZA_ANDAR_GIRO_180_IZQ_CAJA", "LLEV_POR_COMANDO_GIRO_180_IZQ"},
    {"LLEVAR_BIDON_ANDAR", "LLEV_POR_COMANDO"},
    {"LLEVAR_BIDON_QUIETO", "LLEV_POR_COMANDO_QUIETO"},
    {"COMZA_ANDAR_GIRO_90_DRH_BIDON", "LLEV_POR_COMANDO_GIRO_90_DRH"},
    {"COMZA_ANDAR_GIRO_90_IZQ_BIDON", "LLEV_POR_COMANDO_GIRO_90_IZQ"},
    {"COMZA_ANDAR_GIRO_180_DRH_BIDON", "LLEV_POR_COMANDO_GIRO_180_DRH"},
    {"COMZA_ANDAR_GIRO_180_IZQ_BIDON", "LLEV_POR_COMANDO_GIRO_180_IZQ"},
};

struct TFilaVerboScript {
  int32_t iVerbo;
  int32_t iTipoAS;
};
// Verbs not listed here keep AS_NINGUNA. Several verbs may lead to one type, as V_TUMBATE and
// V_LEVANTATE both give AS_CAMBIAR_POSTURA.
constexpr TFilaVerboScript kVerbosScript[] = {
    {V_VETE_A_PUNTO, AS_GOTO},
    {V_DEJA_DE_IR, AS_GOTO},
    {V_USA_ESCALA, AS_USAR_ESCALA},
    {V_USA_ACCESO_A_ESCALA, AS_USAR_ESCALA},
    {V_PAUSA_ESCALADA, AS_USAR_ESCALA},
    {V_USA_TRANSFER, AS_USAR_TRANSFER},
    {V_AGACHATE, AS_CAMBIAR_POSTURA},
    {V_LEVANTATE, AS_CAMBIAR_POSTURA},
    {V_AGACHA_LEVANTA, AS_CAMBIAR_POSTURA},
    {V_PONTE_DEPIE, AS_CAMBIAR_POSTURA},
    {V_TUMBATE, AS_CAMBIAR_POSTURA},
    {V_ARRODILLATE, AS_CAMBIAR_POSTURA},
    {V_PARAPETATE_ABAJO, AS_CAMBIAR_POSTURA},
    {V_PARAPETATE_DE_PIE, AS_CAMBIAR_POSTURA},
    {V_MANDA_QUE_TE_SIGA, AS_GUIA},
    {V_MANDA_QUE_ESPERE, AS_GUIA},
    {V_USA_RADIO, AS_USAR_RADIO},
    {V_ABRE_CIERRA_PUERTA_INTERIOR, AS_ABRIR_PUERTA_INTERIOR},
};

}  // namespace

void LlenaTablaSecuenciasLlevado() {
  for (int32_t& s : s_aSecuencias) s = -1;
  for (const TParSecuenciaLlevado& p : kParesSecuenciaLlevado) {
    const int32_t iPortador = FindGlobalSequence(p.szPortador, true);
    // The id is about to index the array, so a carrier name that resolves to nothing, or beyond
    // the table, is skipped and the other pairs are still filled.
    if (iPortador < 0 || iPortador >= NUM_SECUENCIAS_GLOBALES) continue;
    s_aSecuencias[iPortador] = FindGlobalSequence(p.szLlevado, true);
  }
}

void InicializaTablaVerbosScript() {
  for (int32_t& t : s_aASPorVerbo) t = AS_NINGUNA;
  // The verb indexes the array directly, so each row of the list must hold a verb from 0 to
  // NUM_VERBOS - 1.
  for (const TFilaVerboScript& f : kVerbosScript) s_aASPorVerbo[f.iVerbo] = f.iTipoAS;
}

int32_t GetSecuenciaLlevado(int32_t iSecuenciaGlobal) {
  if (iSecuenciaGlobal < 0 || iSecuenciaGlobal >= NUM_SECUENCIAS_GLOBALES) return -1;
  return s_aSecuencias[iSecuenciaGlobal];
}

int32_t BuscaASPorVerbo(int32_t iVerbo) {
  // An invalid verb and a valid verb without a row both give AS_NINGUNA; only the log line tells
  // them apart.
  if (iVerbo < 0 || iVerbo >= NUM_VERBOS) {
    GLOG("ERR: En BuscaASPorVerbo () se ha pasado un TVerbo no v\xE1lido\n");
    return AS_NINGUNA;
  }
  return s_aASPorVerbo[iVerbo];
}
