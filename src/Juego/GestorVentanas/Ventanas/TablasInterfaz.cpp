/*
 * Translates between the interface's text tokens and the numbers the code uses for element kinds
 * and groups, and finds the help text of a kind. A token's position in its table is its number, so
 * both directions read the same array and the order of the strings must match the constants in the
 * header.
 */
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"

#include <climits>

#include "Base/Log.h"
#include "Base/Texto.h"

namespace {
// Inserting or removing a string shifts each later kind away from its ELEM_ constant: "MOCHILA"
// must stay at 81 and "CARACOMANDO" at 92. Should NUM_TIPOS_ELEMENTO grow without a new string,
// the last entries would be null and Busca would pass them to the comparison.
const char* const kTokensElemento[NUM_TIPOS_ELEMENTO] = {
    "", "PISTOLA", "METRALLETA", "RIFLECORTO", "TIRACHINAS", "CUCHILLO", "PORRA", "AGACHARSE",
    "LEVANTARSE_NORMAL", "LEVANTARSE_SIGILO", "AGACHARSE_LEVANTARSE", "AGACHARSEM", "LEVANTARSEM", "SALIR",
    "BOMBA", "BOMBA_ACT", "ACTIVADOR", "SENUELO", "SENUELOON", "SENUELOOFF", "ZODIAK", "RIFLE", "RIFLE_ASOMADO",
    "TECLADOON", "TECLADOOFF", "DISFRAZSOLDADO", "DISFRAZCABO", "DISFRAZOFICIAL", "DISFRAZCIVIL", "INSIGNIA",
    "PINTALABIOS", "ESPIAMIRAR", "ESPIAIRA", "SUMERGIR", "EMERGER", "EXAMINAR", "SELECCIONAR", "PEGARSE",
    "DESPEGARSE", "BOTELLA", "REPARAR", "GRANADA", "LANZARTABACO", "DETECTOR", "INT_EXT_VEHICULO", "BOTIQUIN",
    "TENAZAS", "SOPLETE", "SIGUEME", "QUEDATE", "LANZALLAMAS", "BAZOOKA", "PRISMATICOS", "SILBATO", "MINA",
    "MINACONTRACARRO", "PONER_TRAJE_BUZO", "QUITAR_TRAJE_BUZO", "PONER_VESTIDOTAMSIRA", "QUITAR_VESTIDOTAMSIRA",
    "PONER_TRAJENIEVE", "QUITAR_TRAJENIEVE", "PONER_TRAJE_PRESO", "QUITAR_TRAJE_PRESO", "GANZUA", "JERINGUILLA",
    "ENTERRARSE", "GOLPEAR", "MOLOTOV", "PEGARSE_A_BICHO", "COMIDAPERRO", "COMIDAPECES", "ARPON",
    "ESCALA_ENROLLABLE", "CEPO", "PALA", "CABLETRAMPA", "ARMAS", "ACTUAR", "SOLTAR", "ACCION", "MOCHILA",
    "MOCHILA_CHUSMA", "BARRADCHA", "OJO", "CAMARA", "MAPA", "FONDO_OJO", "FONDO_CARAS", "FONDO_BARRA",
    "CUADERNO", "GESTORCARAS", "CARACOMANDO", "CARAARTIFICIERO", "CARAFRANCOTIRADOR", "CARACONDUCTOR",
    "CARALANCHERO", "CARAESPIA", "CARATAMSIRA", "CARARATERO", "CARADUVE", "LIBRETA", "LIBERAR", "AP_DEPIE",
    "AP_TUMBADO", "AP_ARRODILLADO", "APVEN", "ATACAR", "NOATACAR", "SCROLLMOCHILA", "SCROLLVARIOS",
    "SCROLLCARAS", "FIJADORSCROLLMOCHILA", "FIJADORSCROLLVARIOS", "FIJADORSCROLLCARAS", "SCROLLCARASIZDA",
    "SCROLLCARASDCHA", "OXIGENO", "ESFUERZO", "RESISTENCIAFRIO", "PORCENTAJE_ACCION", "BARRA_VIDA",
    "CARASELECCIONADA", "CARAMULTIPLE", "CARASINDEFINIR", "MOCHILAARMAS", "MOCHILAACTUAR", "MOCHILASOLTAR",
    "MOCHILAACCION", "RECBATCH", "PLAYBATCH", "STOPBATCH", "PLAYBATCHGLOBAL", "STOPBATCHGLOBAL", "INTERROGAR",
    "MUNECO", "APVEN_ALIADO", "LATA_COMIDA", "APOSTAR_NOMAS",
};

// Has no declared size: Busca deduces it, so a new group needs only its string at the position of
// its GRUPO_ value.
const char* const kTokensGrupo[] = {"", "GRUPO_CARAS", "GRUPO_BARRA", "GRUPO_MOCHILA", "GRUPO_PRINCIPAL", "GRUPO_GLOBAL"};

struct TAyudaElemento {
  int32_t iTipo;
  const char* szTexto;
};
// Kinds with a help page; the table ends with the largest integer.
const TAyudaElemento kAyudas[] = {
    {INT32_MAX, nullptr},
};

// Linear search in which the first match wins; -1 keeps "not found" apart from index 0, the empty
// token.
template <size_t N>
int32_t Busca(const char* const (&tabla)[N], const char* szToken) {
  for (size_t i = 0; i < N; ++i)
    if (IgualesSinCaso(tabla[i], szToken)) return int32_t(i);
  return -1;
}
}  // namespace

int32_t IdElementoDeToken(const char* szToken) {
  // A null token is searched as "", which matches entry 0 and gives 0 without a log line. An
  // unknown token also gives 0, so only the log tells the two apart; "mochila" gives 81.
  const int32_t i = Busca(kTokensElemento, szToken ? szToken : "");
  if (i >= 0) return i;
  GLOG("ERR: No se ha encontrado el Id de un elemento con token %s\n", szToken);
  return 0;
}

const char* NombreElemento(int32_t iTipo) {
  // Kind 0 is left out on purpose of the range, so it yields "Desconocido" rather than the table's
  // empty string. That word is not a token: fed back to IdElementoDeToken it gives 0 and an error.
  return iTipo >= 1 && iTipo < NUM_TIPOS_ELEMENTO ? kTokensElemento[iTipo] : "Desconocido";
}

int32_t IdGrupoDeToken(const char* szToken) {
  const int32_t i = Busca(kTokensGrupo, szToken ? szToken : "");
  if (i >= 0) return i;
  GLOG("ERR: No se ha encontrado el Id de un grupo con token %s\n", szToken);
  return 0;
}

const char* TextoAyudaElemento(int32_t iTipo) {
  // The INT32_MAX row is what stops the walk, so it must stay last; rows placed after it are not
  // reached.
  for (const TAyudaElemento* a = kAyudas; a->iTipo != INT32_MAX; ++a)
    if (a->iTipo == iTipo) return a->szTexto;
  return nullptr;
}
