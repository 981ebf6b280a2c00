/*
 * Holds the table of script line types and answers lookups on it by id, by keyword and by
 * parameter types. A base table has one row per id, giving its class, flags and parameter
 * descriptor; a second table holds the overloads of the base rows flagged S, whose parameters
 * depend on the type of the first one. A reader finds the base row by keyword, then picks the
 * overload from the first parameter's type and the number given. Both tables are built once and
 * never change, so the row pointers handed out stay valid until the program ends.
 */
#include "Juego/Scripts/TiposLineaScript.h"

#include <array>
#include <vector>

#include "Base/Texto.h"

namespace {

using T = TTipoLineaScript;
constexpr uint8_t S = T::FL_SUSTITUIR, EN = T::FL_ENLAZAR, R = T::FL_REPETIR;
constexpr int32_t ET = TDS_ETIQUETA, CA = TDS_CADENA, NU = TDS_NUMERO, AN = TDS_ANGULO, PX = TDS_POSXYZESC,
                  PO = TDS_POSPREDEF, EL = TDS_ESTADOLOGICO, BO = TDS_BOOL, BI = TDS_BICHO, MI = TDS_MIEMBRO,
                  FR = TDS_FLAGSREACT;

// A parameter descriptor: the kinds, how many trailing ones are optional, their defaults, and the
// word that reads as true in one boolean parameter (iVerdad, -1 for none).
TDescParamsScript D(std::initializer_list<int32_t> tipos = {}, int32_t nOpcionales = 0,
                    const char* szDefecto = nullptr, int32_t iVerdad = -1, const char* szVerdad = nullptr) {
  // The kinds fill aiTipos in order while nParams counts them. Optional parameters are the last
  // nOpcionales ones, so a required kind can't follow an optional one, and szDefecto lists a value
  // for each optional one in the same order.
  TDescParamsScript d;
  for (int32_t t : tipos) d.aiTipos[d.nParams++] = t;
  d.nOpcionales = nOpcionales;
  d.szDefecto = szDefecto;
  // iVerdad is the parameter's index from 0: in TL_LANZAR_SCRIPT, 3 makes MANTENER_ANT the true
  // word of the fourth parameter, the BOOL.
  if (iVerdad >= 0) d.aszPalabras[iVerdad][0] = szVerdad;
  return d;
}

T Fila(int32_t iId, int32_t iClase, uint8_t uFlags, TDescParamsScript desc = {}) {
  T t;
  t.iId = iId, t.iClase = iClase, t.uFlags = uFlags, t.desc = desc;
  return t;
}

// The base rows in id order, so that an id indexes the table.
std::array<T, NUM_TIPOS_LINEA_SCRIPT> FilasBase() {
  constexpr int32_t SA = T::SALTADA, CO = T::CONTROL, CM = T::COMANDO, OR = T::ORDEN;
  // GetTipoLineaScript uses the id as the index, so a new row must stand at the position of its
  // id. One row too many fails to compile, but a missing one compiles and leaves a blank row at
  // the end, with the rows after the gap shifted. Rows flagged S carry no descriptor, since their
  // parameters come from the overload rows. As an example of defaults, TL_IRAPOS requires only its
  // position, and "( NORMAL FALSE )" fills the logical state and the boolean.
  return {
      Fila(TL_GOTO, CO, 0, D({ET})),
      Fila(TL_ETIQUETA, SA, 0, D({ET})),
      Fila(TL_COMENTARIO, SA, 0, D({CA, CA, CA, CA, CA}, 5, "( _ _ _ _ _ )")),
      Fila(TL_IF, CO, S | EN),
      Fila(TL_ELSE, CO, EN, D({NU}, 1, "( 0 )")),
      Fila(TL_ENDIF, SA, EN),
      Fila(TL_FOR, CO, EN, D({NU, NU, CA, NU, ET}, 1, "( _ETIQUETA_NULA_ )")),
      Fila(TL_NEXT, CO, EN, D({ET}, 1, "( _ETIQUETA_NULA_ )")),
      Fila(TL_WHILE_DO, CO, S | EN),
      Fila(TL_END_WHILE_DO, CO, EN, D({ET}, 1, "( _ETIQUETA_NULA_ )")),
      Fila(TL_DO, SA, EN),
      Fila(TL_WHILE, CO, S | EN),
      Fila(TL_FIN, CO, 0),
      Fila(TL_SETVAR, CM, S),
      Fila(TL_ADDVAR, CM, S),
      Fila(TL_GLOGVAR, CM, S),
      Fila(TL_GLOG, CM, 0, D({CA})),
      Fila(TL_ACTIVA_FLAGS, CM, 0, D({FR})),
      Fila(TL_DESACTIVA_FLAGS, CM, 0, D({FR})),
      Fila(TL_BREAKPOINT, CM, 0),
      Fila(TL_LANZAR_SCRIPT, CM, 0, D({NU, NU, MI, BO}, 1, "( FALSE )", 3, "MANTENER_ANT")),
      Fila(TL_LANZAR_SCRIPT_NOMBRE, CM, 0, D({CA, CA, MI, BO}, 1, "( FALSE )", 3, "MANTENER_ANT")),
      Fila(TL_SET_ETIQ_RECONTINUAR, CM, 0, D({ET})),
      Fila(TL_SET_POS_RECONTINUAR, CM, 0, D({PO})),
      Fila(TL_QUITA_POS_RECONTINUAR, CM, 0),
      Fila(TL_ACTUALIZAR_POS_RECONTINUAR, CM, 0, D({BO})),
      Fila(TL_NOTIFICA_APLICACION, CM, R, D({CA, BO}, 1, "( FALSE )", 1, "CON_GLOG")),
      Fila(TL_LANZA_EVENTO, CM, R, D({CA})),
      Fila(TL_LANZA_WAV_STREAM, CM, R, D({CA, CA, NU}, 1, "( 100 )")),
      Fila(TL_ACTIVA_FLAGS_GRUPO, CM, 0, D({CA})),
      Fila(TL_ESPERAR_TIEMPO, OR, R, D({NU})),
      Fila(TL_ESPERAR_INFINITO, OR, R),
      Fila(TL_IRAPOS, OR, R, D({PX, EL, BO}, 2, "( NORMAL FALSE )", 2, "CORRIENDO")),
      Fila(TL_IRAPOSP, OR, R, D({PO, EL, BO}, 2, "( NORMAL FALSE )", 2, "CORRIENDO")),
      Fila(TL_ENGANCHA_POSICION, OR, 0, D({PO})),
      Fila(TL_DISPARA_POS, OR, R, D({PX})),
      Fila(TL_SET_ANGULO, OR, R, D({AN})),
      Fila(TL_PARAPETARSE_ABAJO, OR, R),
      Fila(TL_SET_ESTADO_LOGICO, OR, R, D({EL})),
      Fila(TL_USA_RUTA, OR, R, D({CA})),
      Fila(TL_SE_FANTASMA, OR, R),
      Fila(TL_NOSEAS_FANTASMA, OR, R),
      Fila(TL_ASOMA_POR_TRANSFER, OR, R),
      Fila(TL_DEJA_DE_ASOMARTE, OR, R),
      Fila(TL_SET_EL_VENTANA_LATERAL, OR, R, D({BI})),
      Fila(TL_SET_EL_VENTANA_ABAJO, OR, R, D({BI})),
      Fila(TL_PARAPETARSE_LATERAL, OR, R),
      Fila(TL_PON_ANIMSECUENCIA, OR, R, D({CA, BO}, 1, "( FALSE )", 1, "MANTENER")),
      Fila(TL_DISPARA_MATA, OR, R, D({MI})),
      Fila(TL_SEGUIR_MAPA_INVASION, OR, 0, D({CA, CA})),
      Fila(TL_VIGILA_ZONAPOSACT, OR, R, D({NU}, 1, "( -1 )")),
      Fila(TL_TELEPORT, OR, R, D({PX})),
      Fila(TL_SET_INVISIBLE, OR, R, D({BO}, 1, "( TRUE )")),
      Fila(TL_PONTE_A_ESCANEAR, OR, R),
      Fila(TL_DEJA_DE_ESCANEAR, OR, R),
      Fila(TL_ESCANEA_POR_DEFECTO, OR, R, D({BO}, 1, "( TRUE )")),
      Fila(TL_PONTE_EN_MODO_ESPECIAL, OR, R, D({CA, NU}, 1, " ( 0 ) ")),
      Fila(TL_SET_PERCEPCION_INVASION, OR, R),
      Fila(TL_CORTA_ALAMBRADA, OR, R, D({BI})),
      Fila(TL_SET_MODO_HUIDA, OR, R),
      Fila(TL_ENGANCHA_POSTE, OR, R, D({CA})),
      Fila(TL_BAJA_DE_POSTE, OR, R),
      Fila(TL_SUBE_POSTE, OR, R),
  };
}

// The overload rows, in table order: SETVAR for each of the 21 data types, ADDVAR for three,
// GLOGVAR for thirteen, then IF, WHILE_DO and WHILE for the five kinds a condition may have.
std::vector<T> FilasSustitutas() {
  std::vector<T> v;
  // Relies on the type codes running without gaps from 0 to 20; both parameters have the same
  // type, the variable's and the value's.
  for (int32_t t = TDS_ETIQUETA; t <= TDS_MULTITIPO; ++t) v.push_back(Fila(TL_SETVAR, T::COMANDO, 0, D({t, t})));
  for (int32_t t : {CA, NU, PX}) v.push_back(Fila(TL_ADDVAR, T::COMANDO, 0, D({t, t})));
  for (int32_t t : {ET, CA, NU, PX, PO, BI, MI, BO, AN, EL, int32_t(TDS_LISTA_POSPREDEF), int32_t(TDS_LISTA_BICHO),
                    int32_t(TDS_LISTA_MIEMBRO)})
    v.push_back(Fila(TL_GLOGVAR, T::COMANDO, 0, D({t, CA})));
  constexpr int32_t kCondiciones[] = {BO, NU, PO, BI, MI};
  // Only the condition is required in an IF, so it takes 1 to 5 parameters; the four defaults
  // stand for no jump on either branch.
  for (int32_t t : kCondiciones)
    v.push_back(Fila(TL_IF, T::CONTROL, EN, D({t, CA, ET, CA, ET}, 4, "( NOGOTO _ETIQUETA_NULA_ NOELSE _ETIQUETA_NULA_ )")));
  for (int32_t iId : {int32_t(TL_WHILE_DO), int32_t(TL_WHILE)})
    for (int32_t t : kCondiciones) v.push_back(Fila(iId, T::CONTROL, EN, D({t, ET}, 1, "( _ETIQUETA_NULA_ )")));
  return v;
}

// The first letter's capital, as the case-blind comparison sees it.
size_t Inicial(const char* sz) {
  // Goes through unsigned char so that a letter above 127 gives an index up to 255 and not a
  // negative one.
  const auto u = static_cast<unsigned char>(sz[0]);
  // 'g' (103) gives 71, the code of 'G'. The folding has to agree with IgualesSinCaso, or a
  // keyword would be sought in the wrong bucket. An empty word gives 0.
  return u >= 'a' && u <= 'z' ? size_t(u - 32) : size_t(u);
}

// Built on first use, so that no other file's start-up depends on their order.
const std::array<T, NUM_TIPOS_LINEA_SCRIPT>& Base() {
  static const std::array<T, NUM_TIPOS_LINEA_SCRIPT> k = FilasBase();
  return k;
}
const std::vector<T>& Sustitutas() {
  // The vector is const once built and so never reallocates, which the pointers from
  // BuscaSustitutaLineaScript depend on.
  static const std::vector<T> k = FilasSustitutas();
  return k;
}

}  // namespace

// An id outside the table, such as -1, gives null rather than a row.
const TTipoLineaScript* GetTipoLineaScript(int32_t iId) {
  return iId >= 0 && iId < NUM_TIPOS_LINEA_SCRIPT ? &Base()[size_t(iId)] : nullptr;
}

const TTipoLineaScript* BuscaTipoLineaScript(const char* szClave) {
  if (!szClave) return nullptr;
  // The rows by the capital of their keyword's first letter, in table order: a reader looks up
  // every line's keyword, and only the few rows of its letter can match.
  using Cubo = std::vector<const T*>;
  // The buckets point into the static base table and copy no rows.
  static const std::array<Cubo, 256> kPorInicial = [] {
    std::array<Cubo, 256> a;
    for (const T& t : Base()) a[Inicial(t.Clave())].push_back(&t);
    return a;
  }();
  for (const T* t : kPorInicial[Inicial(szClave)])
    if (IgualesSinCaso(t->Clave(), szClave)) return t;
  return nullptr;
}

// nDados counts all parameters given, the first included, and must lie between the required number
// and the full number. An IF on a BOOL with 3 given matches, as 5 - 4 <= 3 <= 5; a SETVAR needs
// exactly 2. Only the first type is compared, so the kinds of the others are not checked here.
// Null means that no overload fits, as for an ADDVAR on a BOOL.
const TTipoLineaScript* BuscaSustitutaLineaScript(int32_t iId, int32_t iTipoPrimero, int32_t nDados) {
  for (const T& t : Sustitutas()) {
    const int32_t n = t.desc.nParams, k = t.desc.nOpcionales;
    if (t.iId == iId && t.desc.aiTipos[0] == iTipoPrimero && n - k <= nDados && nDados <= n) return &t;
  }
  return nullptr;
}

// 52 with the present rows: 21 SETVAR, 3 ADDVAR, 13 GLOGVAR and 15 conditions.
int32_t NumSustitutasLineaScript() { return int32_t(Sustitutas().size()); }
