// What a German script soldier does about what it hears: it turns to a noise and walks to it, only
// turns to a noise, or walks to an explosion or a shot; then it looks around or stares for a while
// with a head icon and takes up its base state again. A soldier that may not leave its spot only
// turns and stares.
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t TICKS_ICONO_ATENCION_OIDO = 25;
// Passed as the icon's duration where the states below take the icon away themselves with
// QuitaIcono.
constexpr int32_t SIN_LIMITE_OIDO = -1;
constexpr int32_t RANGO_ENCARAR_OIDO = 73;
// Counted from the moment the turn is over, not from when the noise was heard.
constexpr int32_t TICKS_ENCARADO_SONIDO = 5;
constexpr int32_t TICKS_MIRANDO_SONIDO = 125;
constexpr int32_t TICKS_MIRANDO_FIJO_OIDO = 150;
// A noise is approached at this speed; explosions and shots use the faster one below.
constexpr float VELOCIDAD_SONIDO = 3.0f;
constexpr float VELOCIDAD_ALARMA_OIDO = 5.5f;
constexpr int32_t MOVILIDAD_OIDO = 7;
constexpr int32_t FLAGS_CAMINO_OIDO = 43;
constexpr int32_t POSTURA_DE_PIE_OIDO = 1;

}  // namespace

// Refuses a point outside his scenario and then leaves the lookout alone. Callers must deal with
// false: the noise and explosion states give up, and the one that only turns goes straight to
// staring.
bool CAlemanScript::EncaraSonido(const TDescriptorPos& pos) {
  if (!EnMiEscenario(pos)) return false;
  m_pVigilador->FijaEnPunto(pos, RANGO_ENCARAR_OIDO);
  return true;
}

// ---- Walking to a noise ----

void CAlemanScript::YendoASonido_Entra(const TInfoReaccion& sonido) {
  // Stored before the state is entered, so the noise is already kept in m_Oido when
  // EntraEnReaccion returns false and the entry stops on the next line.
  m_Oido.sonido = sonido;
  if (!EntraEnReaccion(STI_ATENDIENDO_YENDO_A_SONIDO, SALE_ENFUNDANDO)) return;
  m_pGestorMovimiento->Para();
  YendoASonido_Encara();
}

// Starts the facing step from the beginning, whatever the sub-state was, and resets the count and
// both flags that YendoASonido_Run reads.
void CAlemanScript::YendoASonido_Encara() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  // Read before the sub-state changes below, because it tells whether an earlier icon has to go
  // first.
  const int32_t eSub = m_Estados.eSubIndep;
  if (eSub == SSTI_AYS_ENCARANDO || eSub == SSTI_AYS_MIRANDO_FIJO) QuitaIcono();
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_AYS_ENCARANDO);
  PonIcono(ICONO_ENEMIGO, SIN_LIMITE_OIDO);
  m_Oido.iCuentaSonido = TICKS_ENCARADO_SONIDO;
  m_Oido.bEncarado = 0;
  // Crouched under a window it stands up before it turns.
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() == EL_VENTANA_ABAJO) {
    // With this flag set the turn is put off: YendoASonido_Run does it once the posture change is
    // over.
    m_Oido.bEsperandoPostura = 1;
    m_pGestorMovimiento->CambiarPostura(POSTURA_DE_PIE_OIDO, nullptr);
    return;
  }
  m_Oido.bEsperandoPostura = 0;
  if (!EncaraSonido(m_Oido.sonido.Pos)) VuelveAEstadoBase();
}

// Goes through facing, walking, staring and looking around, one step per call. Events come first,
// and when one is taken the call ends at once, because the state may no longer be this one.
void CAlemanScript::YendoASonido_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_AYS_ENCARANDO:
      if (m_Oido.bEsperandoPostura) {
        // A posture change that fails leaves the soldier standing where it was: it turns all the same.
        if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
        m_Oido.bEsperandoPostura = 0;
        if (!EncaraSonido(m_Oido.sonido.Pos)) VuelveAEstadoBase();
        return;
      }
      // The lookout's state leaves 0 when the turn is finished. The call that notices this only
      // sets the flag; the count starts with the next one.
      if (!m_Oido.bEncarado) {
        if (m_pVigilador->GetEstado() != 0) m_Oido.bEncarado = 1;
        return;
      }
      // With the count at 5, five calls bring it down to 0 and the sixth sets him walking. One who
      // may not leave his spot goes back to his base state here, having only turned.
      if (m_Oido.iCuentaSonido <= 0) {
        if (!PuedeSalirDelSitio()) return VuelveAEstadoBase();
        m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
        QuitaIcono();
        EntraSubEstadoIndep(SSTI_AYS_YENDO_HASTA_SONIDO);
        // He leaves his post, so the cover flag goes before the walk starts; IniciaScript sets it
        // again when a script is started.
        m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
        m_pGestorMovimiento->IrAPuntoParaSiLoVes(m_Oido.sonido.Pos, VELOCIDAD_SONIDO, 0, 0, 0, MOVILIDAD_OIDO,
                                                 FLAGS_CAMINO_OIDO);
        return;
      }
      --m_Oido.iCuentaSonido;
      return;
    case SSTI_AYS_YENDO_HASTA_SONIDO:
      // Arrival and failure are not told apart: wherever the walk ends he stares, for a time taken
      // from his configuration.
      if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      QuitaIcono();
      EntraSubEstadoIndep(SSTI_AYS_MIRANDO_FIJO);
      m_pVigilador->SetCabezaLibre();
      m_Oido.iCuentaSonido = m_Config.tiempos.iTiempoGolpePared;
      PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
      return;
    case SSTI_AYS_MIRANDO_FIJO:
      // On the change the count still falls once more, from 0 to -1. MIRANDO_LADOS does not read
      // it, and the next stare sets it anew.
      if (m_Oido.iCuentaSonido < 1) {
        EntraSubEstadoIndep(SSTI_AYS_MIRANDO_LADOS);
        m_pVigilador->MiraAlrededor();
      }
      --m_Oido.iCuentaSonido;
      return;
    case SSTI_AYS_MIRANDO_LADOS:
      if (m_pVigilador->GetEstado() != 0) VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}

void CAlemanScript::YendoASonido_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_AYS_ENCARANDO || m_Estados.eSubIndep == SSTI_AYS_MIRANDO_FIJO) QuitaIcono();
}

// ---- Only turning to a noise ----

void CAlemanScript::EncarandoSonido_Entra(const TDescriptorPos& pos) {
  // A weapon out stays out: the soldier only turns.
  EntraEnReaccion(STI_ATENDIENDO_ENCARANDO_SONIDO, SALE_SIN_ENFUNDAR);
  m_pGestorMovimiento->Para();
  m_Oido.posEncarando = pos;
  EntraSubEstadoIndep(SSTI_AES_ENCARANDO);
  // A noise outside his scenario gives him nothing to turn to, so he skips the turn and stares the
  // way he already faces.
  if (!EncaraSonido(pos)) {
    EntraSubEstadoIndep(SSTI_AES_MIRANDO_FIJO);
    m_Oido.iCuentaEncarando = TICKS_MIRANDO_SONIDO;
  }
}

void CAlemanScript::EncarandoSonido_Run() {
  // While the trigger manager is busy the events are not even asked for, so a shot under way is
  // not cut short by a new reaction; the turn itself goes on.
  if (!aleman::DisparadorOcupado(*m_pDisparador) && ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_AES_ENCARANDO) {
    if (m_pVigilador->GetEstado() == 0) return;
    m_pGestorMovimiento->Para();
    EntraSubEstadoIndep(SSTI_AES_MIRANDO_FIJO);
    m_Oido.iCuentaEncarando = TICKS_MIRANDO_SONIDO;
    return;
  }
  // Lowered before the test, so 125 ends on the 125th staring call. The explosion and shot counts
  // are tested first: their 150 ends on the 151st.
  if (--m_Oido.iCuentaEncarando <= 0) VuelveAEstadoBase();
}

// ---- An explosion ----

void CAlemanScript::AtiendeExplosion_Entra(const TInfoReaccion& sonido) {
  // Kept before the entry can stop short on the next line, as with a noise.
  m_Oido.explosion = sonido;
  if (!EntraEnReaccion(STI_ATENDIENDO_EXPLOSION, SALE_SIN_ENFUNDAR)) return;
  m_pGestorMovimiento->Para();
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  QuitaIcono();
  // Chooses between running to the place and staring towards it. The run shows its icon for a
  // limited time, the stare until the state takes it away.
  if (PuedeSalirDelSitio()) {
    EntraSubEstadoIndep(SSTI_ATE_YENDO_HASTA_EXPLOSION);
    PonIcono(ICONO_ATENCION, TICKS_ICONO_ATENCION_OIDO);
    if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
    m_pGestorMovimiento->IrAPuntoParaSiLoVes(m_Oido.explosion.Pos, VELOCIDAD_ALARMA_OIDO, 0, 0, 0, MOVILIDAD_OIDO,
                                             FLAGS_CAMINO_OIDO);
    return;
  }
  EntraSubEstadoIndep(SSTI_ATE_MIRANDO_FIJO);
  // Without leave to move, an explosion outside his scenario leaves him nothing to do, so the
  // reaction ends before count and icon are set.
  if (!EncaraSonido(m_Oido.explosion.Pos)) return VuelveAEstadoBase();
  m_Oido.iCuentaExplosion = TICKS_MIRANDO_FIJO_OIDO;
  PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
}

void CAlemanScript::AtiendeExplosion_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATE_YENDO_HASTA_EXPLOSION:
      // A run that fails is treated like one that arrives: he looks around where he stands.
      // AtiendeDisparo_Run does tell the two apart.
      if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      QuitaIcono();
      EntraSubEstadoIndep(SSTI_ATE_MIRANDO_ALREDEDOR);
      m_pVigilador->MiraAlrededor();
      PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
      return;
    case SSTI_ATE_MIRANDO_ALREDEDOR:
      if (m_pVigilador->GetEstado() == 0) return;
      QuitaIcono();
      return VuelveAEstadoBase();
    case SSTI_ATE_MIRANDO_FIJO:
      if (m_Oido.iCuentaExplosion <= 0) return VuelveAEstadoBase();
      --m_Oido.iCuentaExplosion;
      return;
    default: VuelveAEstadoBase(); return;
  }
}

void CAlemanScript::AtiendeExplosion_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  const int32_t e = m_Estados.eSubIndep;
  // Covers 0, when no sub-state has been set yet, and the whole range between the two names. It
  // relies on their numeric order, so a new sub-state with an icon has to be placed between them.
  if (e == 0 || (e >= SSTI_ATE_YENDO_HASTA_EXPLOSION && e <= SSTI_ATE_MIRANDO_FIJO)) QuitaIcono();
}

// ---- A shot ----

void CAlemanScript::AtiendeDisparo_Entra(const TDescriptorPos& pos) {
  // Further shots do not restart the reaction: he keeps heading for the first position he was
  // given.
  if (m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_ATENDIENDO_DISPARO) return;
  m_Oido.posDisparo = pos;
  // At a window it holsters only for a shot in its own scenario.
  const bool bVentana = m_pBicho->m_pVentanaMirada != nullptr;
  // At a window, a shot in his scenario holsters the weapon; a shot elsewhere, or no window,
  // leaves it as it is.
  const int32_t iModo = bVentana && EnMiEscenario(pos) ? SALE_ENFUNDANDO : SALE_SIN_ENFUNDAR;
  if (!EntraEnReaccion(STI_ATENDIENDO_DISPARO, iModo)) return;
  m_pGestorMovimiento->Para();
  if (PuedeSalirDelSitio()) {
    QuitaIcono();
    EntraSubEstadoIndep(SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO);
    PonIcono(ICONO_ATENCION, TICKS_ICONO_ATENCION_OIDO);
    m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
    m_pGestorMovimiento->IrAPuntoParaSiLoVes(m_Oido.posDisparo, VELOCIDAD_ALARMA_OIDO, 1, 0, 0, MOVILIDAD_OIDO, FLAGS_CAMINO_OIDO);
    return;
  }
  // The scenario is tested here, which is why the result of EncaraSonido below is not looked at.
  if (!EnMiEscenario(pos)) return VuelveAEstadoBase();
  QuitaIcono();
  EntraSubEstadoIndep(SSTI_ATD_MIRANDO_FIJO);
  EncaraSonido(m_Oido.posDisparo);
  m_Oido.iCuentaDisparo = TICKS_MIRANDO_FIJO_OIDO;
  PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
}

void CAlemanScript::AtiendeDisparo_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO: {
      // Two outcomes matter and other states mean he is still on his way. On arrival he looks
      // around; if the way fails he turns to the shot and stares, provided it is in his scenario.
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::CUMPLIDO) {
        m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
        QuitaIcono();
        m_pGestorMovimiento->Para();
        EntraSubEstadoIndep(SSTI_ATD_MIRANDO_ALREDEDOR);
        m_pVigilador->MiraAlrededor();
        PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
      } else if (e == GestorMovimiento::FALLADO) {
        if (!EnMiEscenario(m_Oido.posDisparo)) return VuelveAEstadoBase();
        m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
        QuitaIcono();
        m_pGestorMovimiento->Para();
        EntraSubEstadoIndep(SSTI_ATD_MIRANDO_FIJO);
        EncaraSonido(m_Oido.posDisparo);
        m_Oido.iCuentaDisparo = TICKS_MIRANDO_FIJO_OIDO;
        PonIcono(ICONO_BUSCANDO, SIN_LIMITE_OIDO);
      }
      return;
    }
    case SSTI_ATD_MIRANDO_ALREDEDOR:
      if (m_pVigilador->GetEstado() == 0) return;
      QuitaIcono();
      return VuelveAEstadoBase();
    case SSTI_ATD_MIRANDO_FIJO:
      // Tested before it is lowered, so the call that finds 0 is the one that ends the reaction.
      if (m_Oido.iCuentaDisparo <= 0) return VuelveAEstadoBase();
      --m_Oido.iCuentaDisparo;
      return;
    default: VuelveAEstadoBase(); return;
  }
}

// Takes down the interest flag and the icon however the reaction ends, also when an event cuts it
// short. The range test again depends on the order of the sub-states.
void CAlemanScript::AtiendeDisparo_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  const int32_t e = m_Estados.eSubIndep;
  if (e == 0 || (e >= SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO && e <= SSTI_ATD_MIRANDO_FIJO)) QuitaIcono();
}
