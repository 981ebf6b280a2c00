// The human animator's fixed tables: sequences of each mode and the transition tables.
#include "Juego/Animacion/AnimadorHumano_local.h"
#include "Juego/Animacion/SecuenciasGlobales.h"

namespace humano {

namespace {

using H = AnimadorHumano;

// Rows {from, to, ticks, synchronised}.
const TFilaTransicion kAvanceALibre[] = {
    {26, SEC_CORRER_FRENADA, 5, false}, {27, SEC_CORRER_FRENADA, 5, false},
    {22, SEC_CORRER_FRENADA, 5, false}, {29, SEC_CORRER_FRENADA, 5, false},
    {22, SEC_SALTITO, 0, false}, {1, SEC_SALTITO, 0, false}, {1, SEC_INC_ESCALA_DESDE_ABAJO, 5, false},
    {21, SEC_SALTITO, 0, false}, {21, SEC_INC_ESCALA_DESDE_ABAJO, 5, false},
    {22, SEC_INC_ESCALA_DESDE_ABAJO, 5, false}, {1, SEC_EMPIEZA_SUBIR_PALO, 5, false},
    {21, SEC_EMPIEZA_SUBIR_PALO, 5, false}, {22, SEC_EMPIEZA_SUBIR_PALO, 5, false},
    {30, SEC_NADAR_A_QUIETO_NADAR, 10, false}, {39, SEC_NADAR_A_QUIETO_NADAR, 5, false},
    {40, SEC_NADAR_A_QUIETO_NADAR, 5, false}, {39, SEC_NADAR_A_DE_PIE, 5, false}, {40, SEC_NADAR_A_DE_PIE, 5, false},
    {32, SEC_SAL_MURO_POR_VALLA, 5, false}, {32, SEC_SAL_MURO_POR_ARRIBA, 5, false},
    {1, SEC_DE_CABEZA, 3, false}, {21, SEC_DE_CABEZA, 3, false}, {22, SEC_DE_CABEZA, 3, false},
    {41, SEC_BUCEANDO_PARAR, 7, false}, {42, SEC_BUCEANDO_PARAR, 7, false},
    {37, SEC_SAL_PALO_POR_ARRIBA, 8, false}, {36, SEC_SAL_DE_BARRA_A_POSTE, 5, false},
};

// The left key is a still mode and the right one a sequence, because a free state is identified by
// its sequence and not by a mode. Modes 1 and 7 both play SEC_QUIETO_DE_PIE, and their two sets of
// three rows hold the same targets and ticks. The SEC_SALTITO rows take 0 ticks, against 3 to 10
// for the rest.
const TFilaTransicion kQuietoALibre[] = {
    {1, SEC_SALTITO, 0, false}, {1, SEC_EMPIEZA_SUBIR_PALO, 5, false}, {5, SEC_NADAR_A_QUIETO_NADAR, 10, false},
    {1, SEC_DE_CABEZA, 3, false}, {7, SEC_SALTITO, 0, false}, {7, SEC_EMPIEZA_SUBIR_PALO, 5, false},
    {7, SEC_DE_CABEZA, 3, false},
};

// Here the sequence is on the left and the turn mode on the right. Modes 5 and 6 are the quarter
// and the half turn of the same family, so braking from a run can lead into either.
const TFilaTransicion kLibreAGiro[] = {{SEC_CORRER_FRENADA, 5, 3, false}, {SEC_CORRER_FRENADA, 6, 3, false}};

// Both keys are modes, numbered as in SecuenciaAvance and Giro. Each load keeps its own pair of
// turns, a quarter and a half: advance 16 goes to 12 and 13, 17 to 14 and 15, 18 to 16 and 17, 19
// to 18 and 19. Advance 36, on the bar, has turn 11 alone, as Giro lists no quarter turn for the
// bar.
const TFilaTransicion kAvanceAGiro[] = {
    {1, 1, 3, false},   {1, 2, 3, false},   {1, 5, 3, false},   {1, 6, 3, false},   {21, 1, 3, false},
    {21, 2, 3, false},  {21, 5, 3, false},  {21, 6, 3, false},  {16, 12, 3, false}, {16, 13, 3, false},
    {18, 16, 3, false}, {18, 17, 3, false}, {19, 18, 3, false}, {19, 19, 3, false}, {17, 14, 3, false},
    {17, 15, 3, false}, {36, 11, 3, false},
};

// Still modes 12 and 13 share SEC_QUIETO_EN_BARRA, but the key is the mode, so each needs its own
// row to reach the bar's half turn.
const TFilaTransicion kQuietoAGiro[] = {{12, 11, 3, false}, {13, 11, 3, false}};

// A row names one target mode, not a group, so SEC_CORRER_FRENADA is repeated for 22, 1 and 21.
const TFilaTransicion kLibreAAvance[] = {
    {SEC_EMPIEZA_SUBIR_PALO, 37, 5, false}, {SEC_CORRER_FRENADA, 22, 5, false}, {SEC_CORRER_FRENADA, 1, 5, false},
    {SEC_CORRER_FRENADA, 21, 5, false},     {SEC_BUCEANDO_PARAR, 41, 5, false}, {SEC_SAL_PALO_POR_ARRIBA, 36, 5, false},
};

// Every row here is synchronised. A row holds one direction and the two ways may differ: 22 to 26
// takes 5 ticks, 26 back to 22 takes 10. Modes 41 and 42 have rows between them although both play
// SEC_BUCEAR, since they are separate modes with different steps, 52 and 80.
const TFilaTransicion kAvanceAAvance[] = {
    {1, 22, 3, true},  {1, 21, 5, true},  {1, 20, 5, true},  {1, 29, 5, true},  {1, 13, 3, true},  {1, 12, 3, true},
    {21, 1, 5, true},  {21, 22, 3, true}, {21, 20, 5, true}, {21, 29, 5, true}, {21, 13, 3, true}, {21, 12, 3, true},
    {41, 42, 3, true}, {42, 41, 3, true}, {13, 1, 3, true},  {13, 21, 3, true}, {13, 15, 3, true}, {12, 21, 3, true},
    {12, 14, 3, true}, {15, 22, 3, true}, {15, 13, 3, true}, {14, 22, 3, true}, {14, 12, 3, true}, {29, 22, 5, true},
    {29, 20, 5, true}, {20, 1, 5, true},  {20, 21, 5, true}, {20, 29, 5, true}, {22, 26, 5, true}, {22, 27, 5, true},
    {22, 29, 5, true}, {22, 1, 5, true},  {22, 21, 5, true}, {22, 15, 3, true}, {22, 14, 3, true}, {39, 30, 5, true},
    {40, 30, 5, true}, {39, 40, 5, true}, {40, 39, 5, true}, {37, 38, 3, true}, {38, 37, 3, true}, {26, 22, 10, true},
    {27, 22, 10, true}, {26, 27, 10, true}, {27, 26, 10, true}, {26, 29, 5, true}, {27, 29, 5, true},
};

// Modes 1 and 7 lead to the same seven advances in 5 ticks, so a new gait from standing needs a
// row for each. Loads keep to themselves: 23 goes to 16, 24 to 17, 25 to 18 and 26 to 19, in 3
// ticks. Leaving mode 9 is the slowest change, at 10.
const TFilaTransicion kQuietoAAvance[] = {
    {9, 41, 10, false}, {9, 42, 10, false}, {8, 39, 5, false},  {8, 40, 5, false},  {10, 31, 5, false},
    {10, 33, 5, false}, {11, 32, 5, false}, {11, 34, 5, false}, {1, 1, 5, false},   {1, 21, 5, false},
    {1, 20, 5, false},  {1, 22, 5, false},  {1, 29, 5, false},  {1, 26, 5, false},  {1, 27, 5, false},
    {7, 1, 5, false},   {7, 21, 5, false},  {7, 20, 5, false},  {7, 22, 5, false},  {7, 29, 5, false},
    {7, 26, 5, false},  {7, 27, 5, false},  {5, 30, 5, false},  {12, 36, 5, false}, {13, 36, 5, false},
    {23, 16, 3, false}, {25, 18, 3, false}, {26, 19, 3, false}, {24, 17, 3, false}, {29, 37, 3, false},
    {29, 38, 3, false},
};

// SEC_DE_PIE_A_EN_TIERRA can end in posture 19 or 5, hence its two rows. The last row takes 0
// ticks while the others take 5.
const TFilaTransicion kLibreAQuieto[] = {
    {SEC_CORRER_FRENADA, 1, 5, false},      {SEC_NADAR_A_QUIETO_NADAR, 8, 5, false},
    {SEC_BUCEANDO_PARAR, 9, 5, false},      {SEC_DE_PIE_A_EN_TIERRA, 19, 5, false},
    {SEC_DE_PIE_A_EN_TIERRA, 5, 5, false},  {SEC_FACHADA_PEGAR_POR_VALLA, 28, 0, false},
};

// The stair modes 12 to 15 hold the only synchronised rows into a still posture. The times need
// not mirror kQuietoAAvance: 41 or 42 to 9 takes 7 ticks, while the way out takes 10. Advance 38
// has two ends, 29 on the pole and 1 standing.
const TFilaTransicion kAvanceAQuieto[] = {
    {1, 1, 5, false},   {21, 1, 5, false},  {20, 1, 5, false},  {1, 7, 5, false},   {21, 7, 5, false},
    {20, 7, 5, false},  {31, 10, 5, false}, {33, 10, 5, false}, {32, 11, 5, false}, {34, 11, 5, false},
    {22, 1, 5, false},  {29, 1, 5, false},  {26, 1, 5, false},  {27, 1, 5, false},  {39, 8, 5, false},
    {40, 8, 5, false},  {30, 5, 5, false},  {36, 12, 5, false}, {39, 5, 5, false},  {40, 5, 5, false},
    {41, 9, 7, false},  {42, 9, 7, false},  {16, 23, 3, false}, {18, 25, 3, false}, {19, 26, 3, false},
    {17, 24, 3, false}, {37, 29, 3, false}, {38, 29, 3, false}, {38, 1, 5, false},  {13, 1, 5, true},
    {12, 1, 5, true},   {15, 1, 5, true},   {14, 1, 5, true},
};

// Both directions are written out, because each row holds only one.
const TFilaTransicion kQuietoAQuieto[] = {{19, 5, 5, false}, {5, 19, 5, false}};

}  // namespace

// Lists the tables by pair of states, as {from state, to state, rows}. LIBRE, AVANCE and QUIETO
// can be left, and those three and GIRO can be entered, which makes twelve entries. HERIDO is on
// neither side and GIRO only a target, so a change out of a turn, or into or out of a wound, has
// no table here.
std::span<const TTablaTransicion> Transiciones() {
  // Being a local static, the array is filled once, at the first call, and TablaLibreALibre() runs
  // then.
  static const TTablaTransicion kTablas[] = {
      {H::LIBRE, H::LIBRE, TablaLibreALibre()}, {H::AVANCE, H::LIBRE, kAvanceALibre},
      {H::QUIETO, H::LIBRE, kQuietoALibre},     {H::LIBRE, H::GIRO, kLibreAGiro},
      {H::AVANCE, H::GIRO, kAvanceAGiro},       {H::QUIETO, H::GIRO, kQuietoAGiro},
      {H::LIBRE, H::AVANCE, kLibreAAvance},     {H::AVANCE, H::AVANCE, kAvanceAAvance},
      {H::QUIETO, H::AVANCE, kQuietoAAvance},   {H::LIBRE, H::QUIETO, kLibreAQuieto},
      {H::AVANCE, H::QUIETO, kAvanceAQuieto},   {H::QUIETO, H::QUIETO, kQuietoAQuieto},
  };
  // The span points into static storage, so callers may keep it.
  return kTablas;
}

// The reference is valid for whatever number is given, so callers need no null test; a mode
// without a turn shows as -1 in both sequences.
const TGiro& Giro(int32_t iModo) {
  // The index is the turn mode used in the transition rows, so entries cannot be reordered alone.
  // From 1 to 10 odd modes are quarter turns and even ones half turns; 11 is a lone half turn that
  // flips the parity, so 12 is a quarter and 13 a half. Modes 9, 10 and 11 use one sequence for
  // both sides.
  static const TGiro kGiros[H::NUM_MODOS_GIRO] = {
      {-1, -1, false},
      {SEC_QUIETO_GIRO_90_DRH, SEC_QUIETO_GIRO_90_IZQ, false},
      {SEC_QUIETO_GIRO_180_DRH, SEC_QUIETO_GIRO_180_IZQ, true},
      {SEC_ARRASTRARSE_GIRO_90_DRH, SEC_ARRASTRARSE_GIRO_90_IZQ, false},
      {SEC_ARRASTRARSE_GIRO_180_DRH, SEC_ARRASTRARSE_GIRO_180_IZQ, true},
      {SEC_COMIENZA_ANDAR_GIRO_90_DRH, SEC_COMIENZA_ANDAR_GIRO_90_IZQ, false},
      {SEC_COMIENZA_ANDAR_GIRO_180_DRH, SEC_COMIENZA_ANDAR_GIRO_180_IZQ, true},
      {SEC_COMZA_ANDAR_GIRO_90_DRH_DETEC, SEC_COMZA_ANDAR_GIRO_90_IZQ_DETEC, false},
      {SEC_COMZA_ANDAR_GIRO_180_DRH_DETEC, SEC_COMZA_ANDAR_GIRO_180_IZQ_DETEC, true},
      {SEC_ANDAR_AMENAZANTE, SEC_ANDAR_AMENAZANTE, false},
      {SEC_ANDAR_AMENAZANTE, SEC_ANDAR_AMENAZANTE, true},
      {SEC_GIRAR_180_BARRA, SEC_GIRAR_180_BARRA, true},
      {SEC_COMZA_ANDAR_GIRO_90_DRH_MUERTO, SEC_COMZA_ANDAR_GIRO_90_IZQ_MUERTO, false},
      {SEC_COMZA_ANDAR_GIRO_180_DRH_MUERTO, SEC_COMZA_ANDAR_GIRO_180_IZQ_MUERTO, true},
      {SEC_COMZA_ANDAR_GIRO_90_DRH_ARRMUE, SEC_COMZA_ANDAR_GIRO_90_IZQ_ARRMUE, false},
      {SEC_COMZA_ANDAR_GIRO_180_DRH_ARRMUE, SEC_COMZA_ANDAR_GIRO_180_IZQ_ARRMUE, true},
      {SEC_COMZA_ANDAR_GIRO_90_DRH_CAJA, SEC_COMZA_ANDAR_GIRO_90_IZQ_CAJA, false},
      {SEC_COMZA_ANDAR_GIRO_180_DRH_CAJA, SEC_COMZA_ANDAR_GIRO_180_IZQ_CAJA, true},
      {SEC_COMZA_ANDAR_GIRO_90_DRH_BIDON, SEC_COMZA_ANDAR_GIRO_90_IZQ_BIDON, false},
      {SEC_COMZA_ANDAR_GIRO_180_DRH_BIDON, SEC_COMZA_ANDAR_GIRO_180_IZQ_BIDON, true},
  };
  // A mode of 20 or -1 falls back to entry 0.
  return kGiros[iModo >= 0 && iModo < H::NUM_MODOS_GIRO ? iModo : 0];
}

// Several modes may share a sequence, as 22 and 24 share SEC_CORRER, so a sequence does not
// identify its mode.
int32_t SecuenciaAvance(int32_t iModo) {
  // The order must match kPasos in the local header, which is indexed by the same mode: the
  // entries with -1 here (0, 28 and 45) are those without a step there. The size is fixed, so an
  // entry left out at the end would silently become 0, not -1.
  static const int32_t kSecuencias[H::NUM_MODOS_AVANCE] = {
      -1,
      SEC_ANDAR, SEC_ANDAR_SUBIR_ESCALON, SEC_ANDAR_CON_LINTERNA, SEC_ANDAR_CON_DETECTOR, SEC_ANDAR_AMENAZANTE,
      SEC_ANDAR_HACIA_IZQ, SEC_ANDAR_HACIA_DER, SEC_ANDAR_HACIA_IZQ, SEC_ANDAR_HACIA_DER, SEC_ANDAR_LADO_PARED_DRH,
      SEC_ANDAR_LADO_PARED_IZQ, SEC_BAJAR_ESCALERAS, SEC_SUBIR_ESCALERAS, SEC_CORRER_BAJAR_ESCALERAS,
      SEC_CORRER_SUBIR_ESCALERAS, SEC_LLEVAR_MUERTO_ANDAR, SEC_ARRASTRAR_MUERTO_ANDAR, SEC_LLEVAR_CAJA_ANDAR,
      SEC_LLEVAR_BIDON_ANDAR, SEC_ANDAR_AGUA, SEC_ANDAR_SIGILO, SEC_CORRER, SEC_CORRER_CON_LINTERNA, SEC_CORRER,
      SEC_ANDAR_AMENAZANTE, SEC_CORRER_GIRO_IZQ, SEC_CORRER_GIRO_DRH, -1, SEC_CORRER_AGUA,
      SEC_ARRASTRARSE, SEC_SUBIR_ESCALA, SEC_SUBIR_MURO, SEC_BAJAR_ESCALA, SEC_BAJAR_MURO,
      SEC_ESCALAR, SEC_PASAR_BARRA, SEC_SUBIR_PALO, SEC_BAJAR_PALO, SEC_NADAR_LENTO,
      SEC_NADAR, SEC_BUCEAR, SEC_BUCEAR, SEC_MA_ANDAR, SEC_MA_CORRER,
      -1, SEC_FACHADA_MUEVE_ARRIBA, SEC_FACHADA_MUEVE_ABAJO, SEC_FACHADA_MUEVE_LATERAL_DERECHA,
      SEC_FACHADA_MUEVE_LATERAL_IZQUIERDA,
  };
  // The range is tested before indexing: 50 or -3 gives -1, the same answer as a mode without a
  // sequence.
  return iModo >= 0 && iModo < H::NUM_MODOS_AVANCE ? kSecuencias[iModo] : -1;
}

// The same lookup for still postures. Modes 1 and 7, 12 and 13, 14 and 27, and 16 and 22 share
// sequences in pairs.
int32_t SecuenciaQuieto(int32_t iModo) {
  // Positions are the still keys of the transition tables. An entry inserted before 23 would shift
  // the load postures and leave their rows pointing at others.
  static const int32_t kSecuencias[H::NUM_MODOS_QUIETO] = {
      -1,
      SEC_QUIETO_DE_PIE, SEC_QUIETO_DE_PIE_CON_LINTERNA, SEC_QUIETO_CON_DETECTOR, SEC_ANDAR_AMENAZANTE,
      SEC_QUIETO_EN_TIERRA, SEC_PEGADO_PARED, SEC_QUIETO_DE_PIE, SEC_QUIETO_NADAR, SEC_QUIETO_BUCEANDO,
      SEC_QUIETO_EN_ESCALA, SEC_QUIETO_EN_MURO, SEC_QUIETO_EN_BARRA, SEC_QUIETO_EN_BARRA, SEC_MA_QUIETO,
      SEC_ARROD_QUIETO, SEC_VENTANA_LATERAL, SEC_VENTANA_ABAJO, SEC_VIGILAR_VENTANA, SEC_TUMBADO_ABAJO,
      SEC_PARAPETADO_ABAJO, SEC_APO_ALT_QUIETO, SEC_VENTANA_LATERAL, SEC_LLEVAR_MUERTO_QUIETO,
      SEC_ARRASTRAR_MUERTO_QUIETO, SEC_LLEVAR_CAJA_QUIETO, SEC_LLEVAR_BIDON_QUIETO, SEC_MA_QUIETO,
      SEC_FACHADA_QUIETO_EN_FACHADA, SEC_QUIETO_EN_PALO,
  };
  return iModo >= 0 && iModo < H::NUM_MODOS_QUIETO ? kSecuencias[iModo] : -1;
}

}  // namespace humano
