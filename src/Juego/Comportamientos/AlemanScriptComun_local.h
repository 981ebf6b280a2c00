#pragma once
// Small questions the German script soldier's reactions all ask: of its shooter, of its walk, of its
// perception, of a unit's life and of distances; and the shooter's weapon kinds it asks for by number.
#include <cstdint>

#include "Base/Distancias.h"
#include "Base/Vectores.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"

namespace aleman {

constexpr int32_t ARMA_PISTOLA = 2, ARMA_FUSIL = 7, ARMA_RIFLE_FRANCO = 8, ARMA_GRANADA = 13;

// Half-angle, in degrees, within which the soldier already faces what he turns to.
constexpr float ANGULO_DE_FRENTE = 5.0f;

// Whether other units' walks may push the unit aside.
inline void Apartable(CBicho& b, bool bApartable) {
  if (b.m_pMotor) b.m_pMotor->SetApartable(bApartable);
}

// Executing, holstering or drawing.
inline bool DisparadorOcupado(const GestorDisparador& d) {
  const uint32_t e = d.GetEstado();
  return e == GestorDisparador::ST_EJECUTANDO || e == GestorDisparador::ST_EJEC_ENFUNDA ||
         e == GestorDisparador::ST_EJEC_DESENFUNDA;
}

// The walk ordered last has ended, reached or failed.
inline bool MovimientoAcabado(const GestorMovimiento& g) {
  const int32_t e = g.GetEstado();
  return e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO;
}

// A head of the perception's queue the reactions have not taken: the new head, or the next one
// left when the last reaction dropped its head. Inline, for the states that ask every tick.
inline bool EventoPorTomar(const CPercepcion& p) {
  return p.Cabeza() && (p.m_bCabezaNueva || p.m_bMasPendientes);
}

inline bool MuertoOMuriendo(const CBicho* p) {
  return p && (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0;
}

using ::Distancia2;

}  // namespace aleman
