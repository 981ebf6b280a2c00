/*
 * Names the soldier-order lines of member scripts from a table indexed by line id.
 */
#include "Juego/Unidades/SigueScript.h"

#include <array>
#include <cstddef>

namespace {

// Entries follow the enum from TL_ESPERAR_TIEMPO (30) to TL_SUBE_POSTE (62); one out of order
// would misname lines, and one too few would leave a null at the end.
constexpr std::array<const char*, 33> kLineas = {
    "ESPERAR_TIEMPO", "ESPERAR_INFINITO", "IRAPOS", "IRAPOSP", "ENGANCHA_POSICION", "DISPARA_POS", "SET_ANGULO",
    "PARAPETARSE_ABAJO", "SET_ESTADO_LOGICO", "USA_RUTA", "SE_FANTASMA", "NOSEAS_FANTASMA", "ASOMA_POR_TRANSFER",
    "DEJA_DE_ASOMARTE", "SET_EL_VENTANA_LATERAL", "SET_EL_VENTANA_ABAJO", "PARAPETARSE_LATERAL",
    "PON_ANIMSECUENCIA", "DISPARA_MATA", "SEGUIR_MAPA_INVASION", "VIGILA_ZONAPOSACT", "TELEPORT", "SET_INVISIBLE",
    "PONTE_A_ESCANEAR", "DEJA_DE_ESCANEAR", "ESCANEA_POR_DEFECTO", "PONTE_EN_MODO_ESPECIAL",
    "SET_PERCEPCION_INVASION", "CORTA_ALAMBRADA", "SET_MODO_HUIDA", "ENGANCHA_POSTE", "BAJA_DE_POSTE", "SUBE_POSTE"};

}  // namespace

const char* NombreLineaScript(int32_t iTipo) {
  // Id 32 gives index 2, "IRAPOS"; the sign is tested before the cast, which would make a negative
  // index huge.
  const int32_t i = iTipo - TL_ESPERAR_TIEMPO;
  return i >= 0 && size_t(i) < kLineas.size() ? kLineas[size_t(i)] : "DESCONOCIDA";
}
