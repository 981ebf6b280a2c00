#include "Juego/Scripts/TiposDatoScript.h"

#include "Base/Texto.h"

namespace {

struct TFilaTipo {
  int32_t iCodigo;
  const char* szNombre;
};
// The table's rows in their fixed order (simple types, list types, no type).
constexpr TFilaTipo kFilasTipoDato[] = {
    {TDS_ETIQUETA, "TDS_ETIQUETA"},         {TDS_CADENA, "TDS_CADENA"},
    {TDS_NUMERO, "TDS_NUMERO"},             {TDS_ANGULO, "TDS_ANGULO"},
    {TDS_POSXYZESC, "TDS_POSXYZESC"},       {TDS_POSPREDEF, "TDS_POSPREDEF"},
    {TDS_BICHO, "TDS_BICHO"},               {TDS_MIEMBRO, "TDS_MIEMBRO"},
    {TDS_ESTADOLOGICO, "TDS_ESTADOLOGICO"}, {TDS_BOOL, "TDS_BOOL"},
    {TDS_FLAGSREACT, "TDS_FLAGSREACT"},     {TDS_LISTA_POSPREDEF, "TDS_POSPREDEF{}"},
    {TDS_LISTA_BICHO, "TDS_BICHO{}"},       {TDS_LISTA_MIEMBRO, "TDS_MIEMBRO{}"},
    {TDS_LISTA_BOOL, "TDS_BOOL{}"},         {TDS_LISTA_NUMERO, "TDS_NUMERO{}"},
    {TDS_LISTA_CADENA, "TDS_CADENA{}"},     {TDS_LISTA_POSXYZESC, "TDS_POSXYZESC{}"},
    {TDS_LISTA_ESTADOLOGICO, "TDS_ESTADOLOGICO{}"}, {TDS_LISTA_FLAGSREACT, "TDS_FLAGSREACT{}"},
    {TDS_MULTITIPO, "TDS_MULTITIPO{}"},     {TDS_INDEFINIDO, "TDS_INDEFINIDO"},
};
// Element types of the list types 11 to 20, in order.
constexpr int32_t kElementos[] = {TDS_POSPREDEF, TDS_BICHO,        TDS_MIEMBRO, TDS_BOOL,       TDS_NUMERO,
                                  TDS_CADENA,    TDS_POSXYZESC,    TDS_ESTADOLOGICO, TDS_FLAGSREACT, TDS_INDEFINIDO};

}  // namespace

int32_t BuscaTipoDatoScript(const char* szNombre) {
  // Every name starts with the same four letters: a word without them names no type, and the
  // rows are told apart from the fifth letter on.
  if (!szNombre || !IgualesSinCasoN(szNombre, "TDS_", 4)) return TDS_INDEFINIDO;
  const char* szResto = szNombre + 4;
  for (const TFilaTipo& f : kFilasTipoDato)
    if (IgualesSinCaso(f.szNombre + 4, szResto)) return f.iCodigo;
  return TDS_INDEFINIDO;
}

const char* GetNombreTipoDatoScript(int32_t iTipo) {
  for (const TFilaTipo& f : kFilasTipoDato)
    if (f.iCodigo == iTipo) return f.szNombre;
  return "DESCONOCIDO";
}

int32_t GetTipoElementoLista(int32_t iTipoLista) {
  return EsTipoLista(iTipoLista) ? kElementos[iTipoLista - TDS_LISTA_POSPREDEF] : TDS_INDEFINIDO;
}
