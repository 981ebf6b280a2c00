// Two searches of a German script soldier. A shooter lying low or crouching gave himself away: the
// soldier calls the nearest sniper, runs past the place, looks to both sides for 200 ticks and gives
// up. Footprints: it walks a little way where they point, looks round, turns their way and plays
// the search animation.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Runs two reactions that share one pattern: an _Entra method stores its data, asks
// EntraEnReaccion and orders a walk, and a _Run method is then called to move through the
// sub-states. Both _Run methods offer the tick to ReaccionaAEvento first and stop there if it was
// taken. They advance by polling the movement manager, the vigilador, a tick count or the sequence
// player, and end in VuelveAEstadoBase. The sub-state exits read m_Estados.eSubIndep, so they must
// run before the next sub-state is set.
constexpr int32_t TICKS_ICONO_AGACHADO = 50;
constexpr int32_t TICKS_ICONO_PISADAS = 15;
constexpr int32_t SIN_LIMITE_PISADAS = -1;
constexpr float DISTANCIA_MAS_ALLA = 40.0f;
constexpr float VELOCIDAD_AGACHADO = 3.0f;
constexpr int32_t POSTURA_AGACHADO = 5;
constexpr int32_t RANGO_AGACHADO = 73;
constexpr int32_t VECES_LADOS_AGACHADO = 2;
constexpr int32_t TICKS_LADOS_AGACHADO = 200;
constexpr float PASO_PISADAS = 10.0f;
constexpr float LIMITE_ALTURA_PISADAS = 10.0f;
constexpr float VELOCIDAD_PISADAS = 5.5f;
constexpr int32_t MOVILIDAD_BUSQUEDA = 7;
constexpr int32_t FLAGS_CAMINO_BUSQUEDA = 43;

}  // namespace

// ---- The hidden shooter ----

void CAlemanScript::EnemigoAgachado_Entra(CBicho* pBicho, const TDescriptorPos& pos, CBicho* pLlamada) {
  // Stored before EntraEnReaccion is asked, so the data stays in m_Agachado even when the entry is
  // refused.
  m_Agachado.pBicho = pBicho;
  m_Agachado.pos = pos;
  m_Agachado.pLlamada = pLlamada;
  if (!EntraEnReaccion(STI_ATENDIENDO_ENEMIGO_AGACHADO, SALE_SIN_ENFUNDAR)) return;
  m_pGestorMovimiento->Para();
  if (!PuedeSalirDelSitio()) {
    // A corpse he may not go to is not raised again.
    if (aleman::MuertoOMuriendo(pBicho)) m_pPercepcion->MarcaCadaverAtendido(pBicho);
    VuelveAEstadoBase();
    return;
  }
  if (pBicho) {
    // Without pLlamada the sniper is called to the shooter's place. llamada lives only until the
    // end of this block, and the message carries its address.
    TDescriptorPos llamada = pLlamada ? pLlamada->m_Pos : pos;
    if (CBicho* pFranco = FrancotiradorMasCercano(llamada.vPos))
      pFranco->RecibeMensaje(MSG_FRANCOTIRADOR_ACUDE_A_POS, reinterpret_cast<intptr_t>(&llamada));
  }
  PonIcono(ICONO_ATENCION, TICKS_ICONO_AGACHADO);
  EntraSubEstadoIndep(SSTI_AEA_YENDO);
  // With no shooter no walk is ordered; the sub-state is already set, and EnemigoAgachado_Run goes
  // on to the look round once the movement counts as finished.
  if (!pBicho) return;
  const TDescriptorPos destino = PuntoAlejado(m_pBicho->m_Pos.vPos, pos, DISTANCIA_MAS_ALLA);
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPunto(destino, VELOCIDAD_AGACHADO, 1, POSTURA_AGACHADO, 0, MOVILIDAD_BUSQUEDA, FLAGS_CAMINO_BUSQUEDA);
  // The gaze is drawn to the shooter only inside the soldier's own scenario; elsewhere the head is
  // freed and scans as usual.
  if (EnMiEscenario(pBicho->m_Pos)) {
    m_pVigilador->AproximaAPunto(pBicho->m_Pos, RANGO_AGACHADO);
  } else {
    m_pVigilador->SetCabezaLibre();
    m_pVigilador->EscaneaPorDefecto();
  }
}

void CAlemanScript::EnemigoAgachado_Run() {
  // A true answer means the reaction may have changed, so the sub-state must not be touched
  // afterwards.
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_AEA_YENDO) {
    if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
    EntraSubEstadoIndep(SSTI_AEA_MIRANDO_ALREDEDOR);
    m_pVigilador->MiraALosLados(VECES_LADOS_AGACHADO);
    // The count starts falling on the next tick: 200 becomes 199 there, and the 200th tick after
    // this one reaches 0 and ends the search.
    m_Agachado.iCuenta = TICKS_LADOS_AGACHADO;
    return;
  }
  // The test for zero keeps the count from going negative.
  if (m_Agachado.iCuenta != 0) --m_Agachado.iCuenta;
  if (m_Agachado.iCuenta == 0) VuelveAEstadoBase();
}

void CAlemanScript::EnemigoAgachado_Sal() {
  // Only the walk is still moving him; in the look round there is just the head to free.
  if (m_Estados.eSubIndep == SSTI_AEA_YENDO) m_pGestorMovimiento->Para();
  if (m_Estados.eSubIndep == SSTI_AEA_YENDO || m_Estados.eSubIndep == SSTI_AEA_MIRANDO_ALREDEDOR)
    m_pVigilador->SetCabezaLibre();
}

// ---- Footprints ----

TDescriptorPos CAlemanScript::DestinoPisadas(const TPisadaEvento& pisada) {
  const TDescriptorPos& p = pisada.Pos;
  // The footprint's angle is in degrees and passes through the engine's angle unit to radians. The
  // det functions are used here instead of the standard cosine and sine.
  const double r = det::radians_from_angle(det::angle_from_degrees(double(pisada.fAngulo)));
  const float c = float(det::cos(r)), s = float(det::sin(r));
  // Ten units along the print at its own height: a print at x 100, y 50 with angle 0 gives x 110,
  // y 50.
  TDescriptorPos destino{{p.vPos.x + PASO_PISADAS * c, p.vPos.y + PASO_PISADAS * s, p.vPos.z}, nullptr};
  CSector* pSector = nullptr;
  TVector3 vParada = p.vPos;
  // Walks the line from the print's sector and reports the sector and point where it stopped; both
  // are used below when the line is blocked.
  const bool bLlega = TrazaLineaTransitable(p.vPos, destino.vPos, p.pSector, LIMITE_ALTURA_PISADAS,
                                            LIMITE_ALTURA_PISADAS, &pSector, &vParada);
  destino.pSector = pSector;
  if (!bLlega) {
    // One unit past the stop, along the line from the footprint.
    const float dx = destino.vPos.x - p.vPos.x, dy = destino.vPos.y - p.vPos.y, dz = destino.vPos.z - p.vPos.z;
    // The length turns the line into a unit step. With the print at x 100, angle 0 and a stop at x
    // 104, the length is 10 and the destination becomes x 105.
    const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
    destino.vPos = vParada;
    // Guards the division; with no length the stop itself is the destination.
    if (l > 0.0f) destino.vPos = {vParada.x + dx / l, vParada.y + dy / l, vParada.z + dz / l};
  }
  return destino;
}

void CAlemanScript::Pisadas_SalSubEstado() {
  // Dropped on leaving whichever sub-state is current, while the icon and the animation are undone
  // only for the search itself.
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep != SSTI_ATP_BUSCANDO) return;
  QuitaIcono();
  m_pReproductor->Para();
}

void CAlemanScript::Pisadas_Entra(const TPisadaEvento& pisada) {
  // The copy is needed later: Pisadas_Run turns to its angle after the look round, when the
  // caller's event may be gone.
  m_Pisada = pisada;
  if (!EntraEnReaccion(STI_ATENDIENDO_PISADAS, SALE_ENFUNDANDO)) return;
  PonIcono(ICONO_ATENCION, TICKS_ICONO_PISADAS);
  Pisadas_SalSubEstado();
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_ATP_YENDO_HASTA_PISADA);
  const TDescriptorPos destino = DestinoPisadas(m_Pisada);
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPunto(destino, VELOCIDAD_PISADAS, 1, 0, 0, MOVILIDAD_BUSQUEDA, FLAGS_CAMINO_BUSQUEDA);
}

void CAlemanScript::Pisadas_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATP_YENDO_HASTA_PISADA: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      // A walk that fails ends the whole search, while one still under way just waits.
      if (e == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
      if (e != GestorMovimiento::CUMPLIDO) return;
      m_pGestorMovimiento->Para();
      Pisadas_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ATP_MIRANDO_LADOS);
      m_pVigilador->MiraAlrededor();
      return;
    }
    case SSTI_ATP_MIRANDO_LADOS:
      // State 0 keeps him looking; any other value ends the look.
      if (m_pVigilador->GetEstado() == 0) return;
      QuitaIcono();
      m_pGestorMovimiento->Para();
      Pisadas_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ATP_ENCARANDO);
      // Faces the way the print points, which need not be the way he was walking.
      m_pGestorMovimiento->Girar(det::angle_from_degrees(double(m_Pisada.fAngulo)), 0);
      return;
    case SSTI_ATP_ENCARANDO:
      if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
      Pisadas_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ATP_BUSCANDO);
      // Put without a time limit, so it is Pisadas_SalSubEstado that takes it off, together with
      // the animation.
      PonIcono(ICONO_BUSCANDO, SIN_LIMITE_PISADAS);
      m_pReproductor->Lanza(SEC_BUSCAR);
      return;
    case SSTI_ATP_BUSCANDO: {
      // Stopped from outside counts as ended: the soldier never waits on a player gone quiet.
      const int32_t e = m_pReproductor->GetEstado();
      if (e == CReproductorSecuencia::TERMINADA || e == CReproductorSecuencia::PARADA) VuelveAEstadoBase();
      return;
    }
    // A sub-state that is none of these has no way forward, so the reaction ends.
    default: VuelveAEstadoBase(); return;
  }
}

void CAlemanScript::Pisadas_Sal() { Pisadas_SalSubEstado(); }
