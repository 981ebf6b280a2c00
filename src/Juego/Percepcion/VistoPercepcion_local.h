#pragma once
// The visibility kinds the perception tests, as bits of the two visibility words, and the tests
// on units both perceptions share.
#include <cstdint>
#include <vector>

#include "Juego/Percepcion/SonidoOido.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ParametrosGlobales.h"

namespace percepcion {

// First word.
constexpr uint32_t V_ALIADO = 1u << 1;
constexpr uint32_t V_CADAVER = 1u << 2;
constexpr uint32_t V_DETENIDO = 1u << 5;
constexpr uint32_t V_TRANSFER = 1u << 6;
constexpr uint32_t V_PISADA = 1u << 7;
constexpr uint32_t V_ALEMAN_INTERES = 1u << 10;
constexpr uint32_t V_HAB_ALIADO = 1u << 11;
constexpr uint32_t V_HAB_ALIADO_VACIO = 1u << 12;
constexpr uint32_t V_ALIADO_CHUSMA = 1u << 14;
constexpr uint32_t V_NINO = 1u << 15;
constexpr uint32_t V_MISIONERO = 1u << 17;
constexpr uint32_t V_PISTA = 1u << 18;
constexpr uint32_t V_ATONTADO = 1u << 19;
constexpr uint32_t V_CADAVER_RECIENTE = 1u << 20;
constexpr uint32_t V_CADAVER_VIEJO = 1u << 21;
constexpr uint32_t V_PERRO = 1u << 22;
constexpr uint32_t V_TABACO = 1u << 24;
constexpr uint32_t V_RATERO_PEGADO = 1u << 25;
constexpr uint32_t V_TIBURON = 1u << 26;
constexpr uint32_t V_ATADO_Y_AMORDAZADO = 1u << 27;
constexpr uint32_t V_MORSA_AGRESIVA = 1u << 29;
// Second word.
constexpr uint32_t V2_ESCONDITE = 1u << 0;
constexpr uint32_t V2_CAIDO_EN_TRAMPA_CABLE = 1u << 1;
constexpr uint32_t V2_VENTANA_GRANADERO = 1u << 4;
constexpr uint32_t V2_TIO_EN_PELOTAS = 1u << 5;

inline bool Teatrillo() { return g_pParametrosGlobales && g_pParametrosGlobales->m_bTeatrillo; }

// Behind cover while the stage rule is on: not seen.
inline bool Oculto(const CBicho* pBicho) {
  return pBicho && (pBicho->m_uFlagsBicho & FL_BICHO_A_CUBIERTO) && Teatrillo();
}

// The unit's hearing's heard list this tick. The events carry no shooter of their own: the
// rules take the emitter as the shooter.
std::vector<TSonidoOido> OidosDe(const CBicho* pBicho);

}  // namespace percepcion
