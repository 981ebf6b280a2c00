// Two reactions of a German script soldier. The sleeper goes to its bed, lies down and sleeps
// blind, hearing only; a sound wakes it: it gets up, goes where the sound came from, looks around
// and takes up its base state. The point visits walk to each point of a list in order and look
// around at each.
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr float VELOCIDAD_CAMA = 3.0f;
constexpr int32_t MANEJO_CAMA = 2;
constexpr float VELOCIDAD_PUNTO = 5.5f;
constexpr int32_t MOVILIDAD_DORMILON = 7;
constexpr int32_t FLAGS_CAMINO_DORMILON = 43;
constexpr int32_t TICKS_ICONO_DESPERTANDO = 50;
constexpr int32_t TICKS_MIRANDO_ALREDEDOR = 100;
constexpr int32_t SALIDA_CAMA = 1;

// The sounds that wake a sleeper; what it would see waits in the perception.
bool DespiertaAlDormilon(int32_t iEvento) {
  return (iEvento >= EV_OIR_DISPARO && iEvento <= EV_OIR_ALARMA) || iEvento == EV_OIR_GOLPE ||
         iEvento == EV_OIR_SENUELO;
}

}  // namespace

// ---- The sleeper ----

void CAlemanScript::Dormilon_Entra() {
  if (!EntraEnReaccion(STI_ALEMAN_DORMILON_DURMIENDO, SALE_ENFUNDANDO)) return;
  Dormilon_EntraSubEstado(SSTI_ADD_IR_A_LA_CAMA, false);
}

void CAlemanScript::Dormilon_SalSubEstado() {
  switch (m_Estados.eSubIndep) {
    case SSTI_ADD_IR_A_LA_CAMA:
    case SSTI_ADD_YENDO_ORIGEN_SONIDO: m_pGestorMovimiento->Para(); break;
    case SSTI_ADD_DURMIENDO: QuitaIcono(); break;
    case SSTI_ADD_DESPERTANDO:
      if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_uFlags |= Vista::FL_VISTA_ACTIVA;
      break;
    case SSTI_ADD_MIRANDO_ALREDEDOR: m_pVigilador->SetCabezaLibre(); break;
    default: break;
  }
}

void CAlemanScript::Dormilon_EntraSubEstado(int32_t eSubEstado, bool bSalActual) {
  if (bSalActual) Dormilon_SalSubEstado();
  EntraSubEstadoIndep(eSubEstado);
  switch (eSubEstado) {
    case SSTI_ADD_IR_A_LA_CAMA:
      if (Sentado()) return Dormilon_EntraSubEstado(SSTI_ADD_DURMIENDO, false);
      m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      m_pGestorMovimiento->VeABicho(m_Dormilon.pCama, VELOCIDAD_CAMA, 0, 0, MANEJO_CAMA, MOVILIDAD_DORMILON,
                                    FLAGS_CAMINO_DORMILON);
      return;
    case SSTI_ADD_DURMIENDO:
      if (Vista* v = m_pBicho->m_pVista) {
        v->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
        v->VaciaVistos();
      }
      PonIcono(ICONO_DORMIDO, -1);
      return;
    case SSTI_ADD_DESPERTANDO:
      PonIcono(ICONO_ATENCION, TICKS_ICONO_DESPERTANDO);
      if (Sentado()) {
        if (m_pBicho->m_pUsoHabitaculo) m_pBicho->m_pUsoHabitaculo->Salir(SALIDA_CAMA);
        return;
      }
      // Woken outside the bed (its walk there failed): the sight comes back on all the same.
      if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_uFlags |= Vista::FL_VISTA_ACTIVA;
      return Dormilon_EntraSubEstado(SSTI_ADD_YENDO_ORIGEN_SONIDO, false);
    case SSTI_ADD_YENDO_ORIGEN_SONIDO:
      m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      if (m_pGestorMovimiento->IrAPunto(m_Dormilon.posSonido, VELOCIDAD_PUNTO, 1, 0, 0, MOVILIDAD_DORMILON,
                                        FLAGS_CAMINO_DORMILON) == 1)
        VuelveAEstadoBase();
      return;
    case SSTI_ADD_MIRANDO_ALREDEDOR:
      m_pVigilador->MiraAlrededor();
      m_Dormilon.iCuenta = TICKS_MIRANDO_ALREDEDOR;
      return;
    default: return;
  }
}

// Asleep: a sound of the perception's current event wakes it, without taking the event, so that
// the reaction of the walk to the sound sees it first. A decoy he has dismissed (his decoy memory)
// leaves him asleep.
bool CAlemanScript::Dormilon_Despierta() {
  const EventoPercepcion* ev = m_pPercepcion->Cabeza();
  if (!ev || !(m_pPercepcion->m_bCabezaNueva || m_pPercepcion->m_bMasPendientes) || !DespiertaAlDormilon(ev->m_iId))
    return false;
  if (ev->m_iId == EV_OIR_SENUELO && IgnoraSenuelo(ev->m_Pos)) return false;
  m_Dormilon.posSonido = ev->m_Pos;
  Dormilon_EntraSubEstado(SSTI_ADD_DESPERTANDO, true);
  return true;
}

void CAlemanScript::Dormilon_Run() {
  switch (m_Estados.eSubIndep) {
    case SSTI_ADD_IR_A_LA_CAMA:
      if (ReaccionaAEvento(false)) return;
      if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
      // A failed walk still lies down in the bed.
      if (m_pBicho->m_pUsoHabitaculo && m_Dormilon.pCama) m_pBicho->m_pUsoHabitaculo->Entra(m_Dormilon.pCama);
      return Dormilon_EntraSubEstado(SSTI_ADD_DURMIENDO, true);
    case SSTI_ADD_DURMIENDO: Dormilon_Despierta(); return;
    case SSTI_ADD_DESPERTANDO:
      if (!Sentado()) Dormilon_EntraSubEstado(SSTI_ADD_YENDO_ORIGEN_SONIDO, true);
      return;
    case SSTI_ADD_YENDO_ORIGEN_SONIDO:
      if (ReaccionaAEvento(false)) return;
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento))
        Dormilon_EntraSubEstado(SSTI_ADD_MIRANDO_ALREDEDOR, true);
      return;
    case SSTI_ADD_MIRANDO_ALREDEDOR:
      if (ReaccionaAEvento(false)) return;
      if (m_Dormilon.iCuenta > 0) --m_Dormilon.iCuenta;
      if (m_Dormilon.iCuenta == 0) VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}

// Leaving while asleep switches the sight back on: a soldier taken out of his sleep by an order or a
// script must not stay blind.
void CAlemanScript::Dormilon_Sal() {
  if (m_Estados.eSubIndep == SSTI_ADD_DURMIENDO && m_pBicho->m_pVista)
    m_pBicho->m_pVista->m_uFlags |= Vista::FL_VISTA_ACTIVA;
  Dormilon_SalSubEstado();
}

// ---- The point visits ----

void CAlemanScript::IrPuntos_Entra() {
  if (!EntraEnReaccion(STI_ALEMAN_IR_PUNTOS, SALE_ENFUNDANDO)) return;
  IrPuntos_EntraSubEstado(SSTI_AIP_YENDO_A_PUNTO, false);
}

void CAlemanScript::IrPuntos_SalSubEstado() {
  if (m_Estados.eSubIndep == SSTI_AIP_YENDO_A_PUNTO) m_pGestorMovimiento->Para();
  if (m_Estados.eSubIndep == SSTI_AIP_YENDO_A_PUNTO || m_Estados.eSubIndep == SSTI_AIP_MIRANDO_ALREDEDOR)
    m_pVigilador->SetCabezaLibre();
}

void CAlemanScript::IrPuntos_EntraSubEstado(int32_t eSubEstado, bool bSalActual) {
  if (bSalActual) IrPuntos_SalSubEstado();
  EntraSubEstadoIndep(eSubEstado);
  if (eSubEstado == SSTI_AIP_MIRANDO_ALREDEDOR) {
    m_pVigilador->MiraAlrededor();
    m_IrPuntos.iCuenta = TICKS_MIRANDO_ALREDEDOR;
    return;
  }
  if (eSubEstado != SSTI_AIP_YENDO_A_PUNTO) return;
  m_pVigilador->EscaneaPorDefecto();
  // A point refused at once is dropped for the next; none left ends the visits.
  while (!m_IrPuntos.lPuntos.empty()) {
    m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
    if (m_pGestorMovimiento->IrAPunto(m_IrPuntos.lPuntos.front(), VELOCIDAD_PUNTO, 1, 0, 0, MOVILIDAD_DORMILON,
                                      FLAGS_CAMINO_DORMILON) != 1)
      return;
    m_IrPuntos.lPuntos.erase(m_IrPuntos.lPuntos.begin());
  }
  VuelveAEstadoBase();
}

void CAlemanScript::IrPuntos_Run() {
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_AIP_YENDO_A_PUNTO) {
    if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
    if (!m_IrPuntos.lPuntos.empty()) m_IrPuntos.lPuntos.erase(m_IrPuntos.lPuntos.begin());
    return IrPuntos_EntraSubEstado(SSTI_AIP_MIRANDO_ALREDEDOR, true);
  }
  if (m_Estados.eSubIndep != SSTI_AIP_MIRANDO_ALREDEDOR) return VuelveAEstadoBase();
  if (m_IrPuntos.iCuenta > 0) --m_IrPuntos.iCuenta;
  if (m_IrPuntos.iCuenta != 0) return;
  if (!m_IrPuntos.lPuntos.empty())
    IrPuntos_EntraSubEstado(SSTI_AIP_YENDO_A_PUNTO, true);
  else
    VuelveAEstadoBase();
}

void CAlemanScript::IrPuntos_Sal() {
  IrPuntos_SalSubEstado();
  m_IrPuntos.lPuntos.clear();
}
