// The patrol's saved record: the entity's "ENTE" part, its state block, its members and
// references, its senses, routes, event, generator and followers. A loaded count or state outside
// its range refuses the record; a refused load leaves the patrol without its records.
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Always returns false, so a check can log its reason and refuse the record in one statement.
bool Falla(const char* szToken, const char* szQue) {
  GLOG("ERR: EntePatrulla %s: registro guardado invalido (%s)\n", szToken, szQue);
  return false;
}

// The record's name in its log lines.
constexpr const char* kRegistroPatrulla = "EntePatrulla";

// A predefined position by its name in the mission's position bank (empty for none).
bool Plaza(bool bGraba, IPosicionPredefinida*& p, CStreamGrabacarga* pStream) {
  // The record holds the name, not the pointer, so loading needs the mission's bank to be in
  // place. A name the bank does not know, or no bank at all, loads as no position and is not an
  // error.
  char sz[32] = {};
  if (bGraba && p) CopiaCortada(sz, sizeof sz, p->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  p = sz[0] && pBanco ? pBanco->BuscaLista(sz) : nullptr;
  return true;
}

}  // namespace

// One sequence serves saving and loading, so the order and size of these calls are the record's
// format: adding, removing or moving one makes existing records unreadable. The range checks run
// only on loading.
bool EntePatrulla::GrabaCargaBloque(CCampoGrabacarga& c) {
  c.I32(m_eEstado);
  c.U32(m_uModo);
  c.I32(m_eEstadoBase);
  c.I32(m_iZonaDeLlamada);
  c.I32(m_nContador);
  c.Bytes(m_szNodoInvasion, 32);
  c.Bytes(m_szAnimSargento, 32);
  c.Bytes(m_szAnimSoldado, 32);
  c.Byte(m_bDetiene);
  c.Byte(m_bScriptInterrumpido);
  c.Byte(m_bSinFallos);
  c.Byte(m_bNerviosos);
  c.U32(m_uCantEventosRuta);
  c.U32(m_uReservadoPatrulla);
  c.I32(m_iAnguloReposo);
  c.U32(m_uColumnas);
  c.U32(m_uCantBichos);
  c.U32(m_uCapacidad);
  c.U32(m_uCantSenuelos);
  c.Bytes(m_szZonaDeLlamada, 32);
  c.Bytes(m_aszHistorial, int32_t(sizeof m_aszHistorial));
  c.U32(m_uIndHistorial);
  c.U32(m_uFilaReorganizar);
  if (!c.Bien()) return Falla(m_szToken, "bloque cortado");
  if (c.Graba()) return true;
  // The loaded bytes may lack a terminator; without this, later reads of the text could run past
  // the array.
  for (char* sz : {m_szNodoInvasion, m_szAnimSargento, m_szAnimSoldado, m_szZonaDeLlamada}) sz[31] = '\0';
  for (int32_t i = 0; i < NUM_HISTORIAL; ++i) m_aszHistorial[i][TAM_HISTORIAL - 1] = '\0';
  // The state indexes the table of states, the column count divides in NumFilas and the capacity
  // sizes the member list, so each is checked before anything uses it.
  if (m_eEstado < 0 || m_eEstado >= NUM_ESTADOS_PATRULLA) return Falla(m_szToken, "estado");
  if (m_uColumnas < 1 || m_uColumnas > uint32_t(MAX_COLUMNAS)) return Falla(m_szToken, "columnas");
  if (m_uCapacidad < 1 || m_uCapacidad > MAX_CAPACIDAD) return Falla(m_szToken, "capacidad");
  if (m_uCantBichos > m_uCapacidad) return Falla(m_szToken, "miembros por encima de la capacidad");
  if (m_uIndHistorial >= uint32_t(NUM_HISTORIAL)) return Falla(m_szToken, "historial");
  return true;
}

// The route codes, the members, the jail, the distracter, the invasion step, the route position,
// the senses, the route set, the four places, the current event and the generator.
bool EntePatrulla::GrabaCargaPunteros(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, p);
  // On saving, the flag tells whether the list exists; on loading, Presencia replaces it with the
  // stored one. The other optional parts work the same way.
  bool bEventos = !m_aEventosRuta.empty();
  if (!c.Presencia(bEventos, kRegistroPatrulla, "los eventos de ruta")) return false;
  if (!bGraba) {
    // The count comes from the record, so it is checked against the stream, at 4 bytes an entry,
    // before memory is reserved for it.
    if (bEventos && !c.CuentaCabe(int32_t(m_uCantEventosRuta), 4)) return Falla(m_szToken, "eventos de ruta");
    // Beyond this limit the count would turn negative as an int32_t. A count above zero without
    // its list is refused too.
    if (m_uCantEventosRuta > 0x7FFFFFFFu || (!bEventos && m_uCantEventosRuta > 0))
      return Falla(m_szToken, "eventos de ruta");
    m_aEventosRuta.assign(bEventos ? m_uCantEventosRuta : 0, 0);
  }
  for (uint32_t& u : m_aEventosRuta) c.U32(u);
  bool bMiembros = !m_apBichos.empty();
  if (!c.Bien() || !c.Presencia(bMiembros, kRegistroPatrulla, "los miembros")) return false;
  // One entry more than the capacity; the loop below fills only the first m_uCapacidad, so the
  // last stays null.
  if (!bGraba) m_apBichos.assign(bMiembros ? m_uCapacidad + 1 : 0, nullptr);
  if (!bMiembros && m_uCantBichos > 0) return Falla(m_szToken, "miembros sin lista");
  // Every slot up to the capacity is in the record, not just the occupied ones, so its length does
  // not depend on the member count.
  for (uint32_t i = 0; bMiembros && i < m_uCapacidad; ++i)
    if (GrabaCargaBicho(g, &m_apBichos[i], p) != 0) return Falla(m_szToken, "miembro");
  // The step keeps this pointer under another type, so it passes through a local and is put back
  // once loaded.
  CBicho* pTransfer = static_cast<CBicho*>(m_PasoInvasion.pBicho);
  if (GrabaCargaBicho(g, &m_pCarcel, p) != 0 || GrabaCargaBicho(g, &m_pDistractor, p) != 0) return false;
  c.I32(m_PasoInvasion.iTipo);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PasoInvasion.Pos, p) != 0 || GrabaCargaBicho(g, &pTransfer, p) != 0 ||
      !Plaza(bGraba, m_PasoInvasion.pPlaza, p))
    return false;
  m_PasoInvasion.pBicho = pTransfer;
  c.Bytes(m_PasoInvasion.szRuta, 32);
  m_PasoInvasion.szRuta[31] = '\0';
  // Only the step and direction are stored here. The route itself comes in GrabaCargaFinal, after
  // m_RecPatrulla has been loaded, because it is resolved through that set.
  c.I32(m_PosRutaActual.iEscala);
  c.I32(m_PosRutaActual.iSentido);
  if (!c.Bien() || m_Sentidos.grabacarga(bGraba, p) != 0 || m_RecPatrulla.grabacarga(bGraba, p) != 0) return false;
  for (TDescriptorPos* pPos : {&m_PosAuxiliar, &m_PosCarcel, &m_PosReposo, &m_PosCadaver})
    if (GrabaCargaPosicion(g, pPos, p) != 0) return false;
  return m_EventoActual.grabacarga(bGraba, p) == 0 && m_Aleatorio.grabacarga(g, p) == 0;
}

// The followers and the script record (a failure skips what remains of them), the route of the
// route position, the closing tag.
bool EntePatrulla::GrabaCargaFinal(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  // A follower that fails does not return at once: the flag skips the remaining followers, while
  // the route and the closing tag are still processed. A failed presence mark does end the method.
  bool bBien = true;
  bool bInvasion = m_pInvasion != nullptr;
  if (!c.Presencia(bInvasion, kRegistroPatrulla, "el seguidor de invasion")) return false;
  if (!bGraba) m_pInvasion = bInvasion ? std::make_unique<CSeguidorInvasion>() : nullptr;
  auto* pMapa = g_pMundo ? dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion) : nullptr;
  if (bInvasion && m_pInvasion->grabacarga(bGraba, p, pMapa) != 0) bBien = Falla(m_szToken, "seguidor de invasion");
  bool bScript = m_pSigueScript != nullptr;
  if (bBien && !c.Presencia(bScript, kRegistroPatrulla, "el seguidor de script")) return false;
  if (bBien && !bGraba) {
    // The follower is built by a registered service. If the record has one and the service is
    // absent or returns null, the load is refused rather than going on without it.
    m_pSigueScript.reset(bScript && g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript()
                                                                          : nullptr);
    if (bScript && !m_pSigueScript) bBien = Falla(m_szToken, "seguidor de script sin crear");
  }
  if (bBien && bScript && m_pSigueScript->grabacarga(bGraba, p) != 0) bBien = Falla(m_szToken, "seguidor de script");
  bool bEstado = m_pEstadoScript != nullptr;
  if (bBien && !c.Presencia(bEstado, kRegistroPatrulla, "el estado de script")) return false;
  if (bBien && !bGraba) m_pEstadoScript = bEstado ? std::make_unique<CEstadoScript>() : nullptr;
  if (bBien && bEstado && m_pEstadoScript->grabacargaCompleto(bGraba, p) != 0) bBien = Falla(m_szToken, "estado de script");
  if (m_RecPatrulla.GrabaCargaRuta(bGraba, p, m_PosRutaActual.pRuta) != 0) return false;
  // The tag stands first in the condition so that it is written or read even when a follower has
  // failed.
  return c.Etiqueta("ENTE", false) && bBien;
}

// Rebuilds what the record does not hold: the current route step, found from route, index and
// direction, and the pointers back to this patrol. It needs everything loaded, so it runs only
// after a complete load.
void EntePatrulla::TrasCarga() {
  m_pAccionEscala = m_PosRutaActual.pRuta ? m_PosRutaActual.pRuta->GetEscala(m_PosRutaActual.iEscala, m_PosRutaActual.iSentido)
                                          : nullptr;
  for (uint32_t i = 0; i < m_uCantBichos; ++i)
    if (CPatrullero* p = GetPatrullero(i)) p->SetPatrulla(this);
  m_Sentidos.SetPatrulla(this);
  if (m_pSigueScript) m_pSigueScript->SetMiembroEnte(this);
}

// Returns 0 when all went well and 1 on failure. The parts are joined by &&, so the first to fail
// stops those after it.
int32_t EntePatrulla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    // Limpia runs before loading so that nothing of the previous patrol remains. The name is
    // carried across it because the error lines print it.
    char szToken[32];
    std::memcpy(szToken, m_szToken, sizeof szToken);
    Limpia();
    std::memcpy(m_szToken, szToken, sizeof szToken);
  }
  if (Ente::grabacarga(bGraba, p) != 0) return 1;
  // An uninitialised patrol has only the base part, in both directions, and that counts as
  // success.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  const bool bBien = c.Etiqueta("ENTE", false) && GrabaCargaBloque(c) && GrabaCargaPunteros(bGraba, p) &&
                     GrabaCargaFinal(bGraba, p) && !p->HayError();
  // A failed save has changed nothing that needs undoing; the cleanup below is for loading.
  if (bGraba) return bBien ? 0 : 1;
  if (bBien) {
    TrasCarga();
    return 0;
  }
  GLOG("ERR: EntePatrulla %s: no se ha podido cargar\n", m_szToken);
  if (m_pSigueScript) m_pSigueScript.reset();
  // A half-loaded patrol must not be used: its records are released and it is marked
  // uninitialised, so saving it later would write just the base part.
  LiberaRegistros();
  m_uCapacidad = 0;
  m_bInicializado = 0;
  return 1;
}
