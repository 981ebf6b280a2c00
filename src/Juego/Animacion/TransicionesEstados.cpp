/*
 * Looks up how one animation blends into the next. The caller supplies the tables to search, and
 * TablaLibreALibre supplies the rows for one of them.
 */
#include "Juego/Animacion/TransicionesEstados.h"

#include "Juego/Animacion/SecuenciasGlobales.h"

TTransicion BuscaTransicion(std::span<const TTablaTransicion> aTablas, int32_t iDe, int32_t iA, int32_t iClaveDe,
                            int32_t iClaveA) {
  TTransicion t;
  for (const TTablaTransicion& tabla : aTablas) {
    if (tabla.iEstadoDe != iDe || tabla.iEstadoA != iA) continue;
    for (const TFilaTransicion& f : tabla.aFilas) {
      // The search does not stop at a match, so a later row or table overrides an earlier one.
      if (f.iDe != iClaveDe || f.iA != iClaveA) continue;
      // Set even for a row of 0 ticks, which tells "start without blending" from "no row found".
      t.bDada = true;
      t.iTicks = f.iTicks;
      t.bMezcla = f.iTicks != 0;
      t.bSincronizada = f.bSincronizada;
    }
  }
  return t;
}

namespace {

// Rows work in one direction only; a pair that blends both ways needs two.
const TFilaTransicion kLibreALibre[] = {
    {SEC_CONDUCE_WILLIS, SEC_CONDUCE_WILLIS_MA, 5, true},
    {SEC_CONDUCE_WILLIS_MA, SEC_CONDUCE_WILLIS, 5, true},
    {SEC_REMAR_ZODIAK, SEC_SENTADO_ZODIAK, 5, true},
    {SEC_SENTADO_ZODIAK, SEC_REMAR_ZODIAK, 5, true},
    {SEC_VA_APUNTAR_FUSIL, SEC_VA_A_EN_TIERRA, 5, true},
    {SEC_NADAR_A_QUIETO_NADAR, SEC_QUIETO_NADAR_A_NADAR, 5, true},
    {SEC_QUIETO_NADAR_A_NADAR, SEC_NADAR_A_QUIETO_NADAR, 5, true},
    {SEC_CORRER_FRENADA, SEC_SALTO_BARANDA_T1, 3, true},
};

}  // namespace

std::span<const TFilaTransicion> TablaLibreALibre() { return kLibreALibre; }
