// The patrol's configuration, the creation of its sergeant and soldiers, its start-up and its tick.
#include "Juego/Patrullas/EntePatrulla.h"

#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NombreMsb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"

namespace {

// The watcher's lengths and amplitudes every member is made with.
constexpr float kVigilador[6] = {350.0f, 500.0f, 750.0f, 80.0f, 40.0f, 40.0f};

// "PATRULLANDO", "EN_CASA", "FANTASMA" (exact), or -1.
int32_t EstadoBaseDe(const char* sz) {
  // PATRULLANDO maps to the regrouping state, not to a walking one: Arranca has no case of its own
  // for it and lets it fall into the default, which calls Reagrupa, so the patrol forms up before
  // it walks.
  if (!std::strcmp(sz, "PATRULLANDO")) return EP_REAGRUPANDO;
  if (!std::strcmp(sz, "EN_CASA")) return EP_EN_CASA;
  if (!std::strcmp(sz, "FANTASMA")) return EP_FANTASMA;
  return -1;
}

// The first four characters packed, the first in the top byte; fewer leave zero bytes below.
uint32_t Codigo4(const char* sz) {
  // "ABCD" gives 0x41424344 and "AB" gives 0x41420000. An empty string gives 0, and characters
  // past the fourth are ignored.
  uint32_t u = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const uint8_t c = sz[0] ? uint8_t(*sz++) : 0;
    u |= uint32_t(c) << (24 - 8 * i);
    // Leaving at the terminator keeps the lower bytes at zero; the pointer is not moved past the
    // end of the string.
    if (!c) break;
  }
  return u;
}

}  // namespace

EntePatrulla::EntePatrulla() { Limpia(); }

EntePatrulla::~EntePatrulla() {
  // The call is qualified because virtual dispatch no longer reaches derived classes inside a
  // destructor. Fin and LiberaRutas run outside the test, so they also cover a patrol whose Init
  // never succeeded.
  if (m_bInicializado) EntePatrulla::Termina();
  m_Sentidos.Fin();
  m_RecPatrulla.LiberaRutas();
}

// Puts the plain fields back to their starting values for the constructor and for Init. The
// senses, the route record and the random generator are not touched here; Termina handles those.
void EntePatrulla::Limpia() {
  m_apBichos.clear();
  m_pAccionEscala = nullptr;
  m_PasoInvasion = TOperacionInvasion{};
  m_aEventosRuta.clear();
  m_pCarcel = m_pDistractor = nullptr;
  m_PosAuxiliar = m_PosCarcel = m_PosReposo = m_PosCadaver = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pInvasion.reset();
  m_pSigueScript.reset();
  m_pEstadoScript.reset();
  m_PosRutaActual = TPosRuta{};
  m_EventoActual.Reset();
  m_eEstado = EP_INICIO;
  m_uModo = MODO_NINGUNO;
  m_eEstadoBase = EP_FANTASMA;
  m_iZonaDeLlamada = -1;
  m_nContador = 0;
  std::memset(m_szNodoInvasion, 0, sizeof m_szNodoInvasion);
  std::memset(m_szAnimSargento, 0, sizeof m_szAnimSargento);
  std::memset(m_szAnimSoldado, 0, sizeof m_szAnimSoldado);
  m_bDetiene = m_bScriptInterrumpido = m_bSinFallos = m_bNerviosos = 0;
  m_uCantEventosRuta = m_uReservadoPatrulla = 0;
  m_iAnguloReposo = 0;
  m_uColumnas = 1;
  m_uCantBichos = m_uCapacidad = m_uCantSenuelos = 0;
  std::memset(m_szZonaDeLlamada, 0, sizeof m_szZonaDeLlamada);
  std::memset(m_aszHistorial, 0, sizeof m_aszHistorial);
  m_uIndHistorial = m_uFilaReorganizar = 0;
}

// The patrol's own records go; its members stay world units.
void EntePatrulla::LiberaRegistros() {
  // The vector and m_uCantBichos must go to empty together: GetMiembro checks its index against
  // the count alone, so a stale count would index past the end of the cleared vector.
  m_apBichos.clear();
  m_uCantBichos = 0;
  m_pSigueScript.reset();
  m_pEstadoScript.reset();
  m_aEventosRuta.clear();
  m_uCantEventosRuta = 0;
  m_pInvasion.reset();
}

// Does nothing on a patrol that is not initialised, which lets Init call it without checking. The
// patrol's own parts are released before the base class ends the entity.
void EntePatrulla::Termina() {
  if (!m_bInicializado) return;
  m_Aleatorio.Reset();
  m_RecPatrulla.Libera();
  m_Sentidos.Fin();
  LiberaRegistros();
  m_pAccionEscala = nullptr;
  m_pCarcel = m_pDistractor = nullptr;
  Ente::Termina();
}

// Returns 0 on success and 1 on failure. A failure does not stop the reading: bFallo is carried
// along, the later steps that create something are skipped, and the remaining plain fields are
// still read from the definition.
int32_t EntePatrulla::Init(const CMsb* pDef) {
  Limpia();
  Termina();
  bool bFallo = Ente::Init(pDef) != 0;
  // The seed comes from the patrol's own token, so its random sequence depends on its name and not
  // on the order in which entities are created.
  if (!bFallo) m_Aleatorio.SeedFromString(m_szToken);
  char sz[256];
  pDef->GetStringDef("EMPIEZA", sz, sizeof sz, "PATRULLANDO");
  m_eEstadoBase = EstadoBaseDe(sz);
  if (m_eEstadoBase < 0) {
    GLOG("ERR: %s: Estado inicial desconocido, asumo FANTASMA\n", m_szToken);
    m_eEstadoBase = EP_FANTASMA;
  }
  if (!bFallo) {
    m_Sentidos.Init();
    m_Sentidos.SetPatrulla(this);
    m_EventoActual.Reset();
  }
  LeeEventosRuta(pDef->GetTagged("EVENTOSRUTA"));
  // Both default to 1, which gives a sergeant and one soldier. Zero rows is valid and leaves the
  // sergeant alone, but zero columns is an error.
  const int32_t iFilas = pDef->GetIntDef("NSOLDADOSCOLUMNA", 1), iColumnas = pDef->GetIntDef("NCOLUMNAS", 1);
  if (iColumnas < 1 || iColumnas > MAX_COLUMNAS) {
    GLOG("ERR: %s: NCOLUMNAS %d fuera de 1..%d\n", m_szToken, iColumnas, MAX_COLUMNAS);
    bFallo = true;
  }
  if (iFilas < 0 || iFilas > MAX_SOLDADOS_COLUMNA) {
    GLOG("ERR: %s: NSOLDADOSCOLUMNA %d fuera de 0..%d\n", m_szToken, iFilas, MAX_SOLDADOS_COLUMNA);
    bFallo = true;
  }
  if (!bFallo) {
    m_uColumnas = uint32_t(iColumnas);
    m_uCantBichos = 0;
    // One sergeant plus twice the soldiers, which leaves room for as many additional members as
    // there are soldiers. With 3 rows and 2 columns that is 2 * 3 * 2 + 1 = 13, and the vector
    // gets 14 entries. The range checks above keep the product at 513 or less.
    m_uCapacidad = 2 * uint32_t(iFilas) * uint32_t(iColumnas) + 1;
    m_apBichos.assign(m_uCapacidad + 1, nullptr);
  }
  TVector3 vPos;
  pDef->GetVector3Def("XYZ", vPos, 0.0f, 0.0f, 0.0f);
  const float fAngulo = pDef->GetFloatDef("ANGULO", 0.0f);
  pDef->GetStringDef("ESC", sz, sizeof sz, "EXTERIOR");
  // Without a world the index is -1; CreaPatrullero then returns null and Init fails.
  const int32_t iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(sz) : -1;
  pDef->GetStringDef("ANIMSARGENTO", m_szAnimSargento, sizeof m_szAnimSargento, "ALECABO.ANI");
  // The sergeant has to be the first unit made: slot 0 is the director, and CreaSoldados places
  // the rows from that member's position and angle.
  if (!bFallo) {
    char szToken[64];
    std::snprintf(szToken, sizeof szToken, "%s_S", m_szToken);
    bFallo = !CreaPatrullero(szToken, iEscenario, {vPos, nullptr}, fAngulo, m_szAnimSargento);
  }
  pDef->GetStringDef("ANIMSOLDADO", m_szAnimSoldado, sizeof m_szAnimSoldado, "ALEMET.ANI");
  if (!bFallo) bFallo = !CreaSoldados(uint32_t(iFilas), iEscenario, fAngulo);
  pDef->GetStringDef("NODOINVASION", m_szNodoInvasion, sizeof m_szNodoInvasion, "NO_ESPECIFICADO");
  // The follower is only allocated here. Arranca ties it to the invasion map on the first tick,
  // using the node name read above.
  if (!bFallo) m_pInvasion = std::make_unique<CSeguidorInvasion>();
  m_bDetiene = pDef->GetIntDef("DETIENE", 0) != 0 ? 1 : 0;
  if (m_bDetiene) LeeCarcel(pDef);
  if (!bFallo) bFallo = !CreaScript();
  m_eEstado = EP_INICIO;
  // A patrol without a PATRULLAJE block has no route to walk, so whatever EMPIEZA asked for is
  // replaced by the ghost state. This is a warning and does not make Init fail.
  if (const CMsb* pPatrullaje = pDef->GetTagged("PATRULLAJE"); pPatrullaje && !bFallo) {
    m_RecPatrulla.Init(pPatrullaje->GetTagged("RECPATRULLA"));
    m_PosRutaActual = m_RecPatrulla.GetPosRutaPorDefecto();
  } else if (!pPatrullaje) {
    GLOG("WAR: %s: No se ha definido patrullaje. Empezaran en modo FANTASMA. Si se ponen a patrullar cascaran\n",
         m_szToken);
    if (!bFallo) m_RecPatrulla.Reset();
    m_eEstadoBase = EP_FANTASMA;
  }
  pDef->GetStringDef("ZONADELLAMADA", sz, sizeof sz, "");
  // A call zone is accepted only together with DETIENE. Otherwise the name is reported and not
  // stored, m_szZonaDeLlamada stays empty and Arranca skips the zone registration.
  if (sz[0] && !m_bDetiene) {
    ASSERTGLOG(m_bDetiene,
               "Tenemos una patrulla que tiene zona de llamada %s pero no tiene carcel! Las patrullas sin carcel no "
               "pueden tener zona de llamada!",
               sz);
  } else if (sz[0]) {
    CopiaCortada(m_szZonaDeLlamada, sizeof m_szZonaDeLlamada, sz);
  }
  // This comes last so that a failure overrides every base state chosen above, including the ghost
  // fallback.
  if (bFallo) m_eEstadoBase = EP_MUERTA;
  return bFallo ? 1 : 0;
}

void EntePatrulla::LeeEventosRuta(const CMsb* pLista) {
  // A missing list counts as zero events, so pLista is not dereferenced in the loop below.
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  m_uCantEventosRuta = uint32_t(n > 0 ? n : 0);
  m_aEventosRuta.assign(m_uCantEventosRuta, 0);
  char sz[32];
  for (uint32_t i = 0; i < m_uCantEventosRuta; ++i) {
    // The buffer is cleared on each pass, so an entry that cannot be fetched becomes code 0 and
    // does not repeat the previous entry's code.
    sz[0] = '\0';
    if (const CMsb* p = pLista->GetIndexed(int32_t(i))) p->GetString(sz, sizeof sz);
    m_aEventosRuta[i] = Codigo4(sz);
  }
}

// The jail and the point 50 in front of it where prisoners are handed over.
void EntePatrulla::LeeCarcel(const CMsb* pDef) {
  char sz[64];
  pDef->GetStringDef("CARCEL", sz, sizeof sz, "");
  // The jail is looked up by name while the patrol is being set up. If it is not found, or is not
  // a CBicho, m_pCarcel stays null and m_PosCarcel keeps its zero position with no sector.
  m_pCarcel = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, true)) : nullptr;
  if (!m_pCarcel) {
    GLOG("WAR: %s: Detiene pero no tiene carcel declarada.\n", m_szToken);
    return;
  }
  float c = 0.0f, s = 0.0f;
  det::cos_sin_float(m_pCarcel->m_aAngulo, c, s);
  TDescriptorPos p = m_pCarcel->m_Pos;
  // The offset follows the jail's facing: at angle 0 a jail at (100, 200) gives (150, 200). The
  // result is then adjusted with the jail's own position as the reference.
  p.vPos.x += 50.0f * c;
  p.vPos.y += 50.0f * s;
  m_PosCarcel = AjustaPuntoAlcanzable(p, m_pCarcel->m_Pos);
}

bool EntePatrulla::CreaScript() {
  // The follower comes from a factory in the services table. An absent factory and one that
  // returns null end the same way: Init fails.
  m_pSigueScript.reset(g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript() : nullptr);
  if (!m_pSigueScript) {
    GLOG("ERR: %s: no se ha podido crear el seguidor de script\n", m_szToken);
    return false;
  }
  m_pSigueScript->SetMiembroEnte(this);
  m_pEstadoScript = std::make_unique<CEstadoScript>();
  m_bScriptInterrumpido = 0;
  return true;
}

TDescriptorPos EntePatrulla::PuntoRelativo(const TDescriptorPos& o, uint32_t aAngulo, float fLateral, float fAtras) {
  float c = 0.0f, s = 0.0f;
  det::cos_sin_float(aAngulo, c, s);
  TDescriptorPos p = o;
  // Forward is (c, s) and positive lateral is (-s, c). At angle 0, 45 back and 16 sideways give x
  // - 45 and y + 16. Height and sector are copied from the origin, so a caller that needs a
  // reachable point must adjust the result, as CreaSoldados does.
  p.vPos.x = o.vPos.x - fAtras * c - fLateral * s;
  p.vPos.y = o.vPos.y - fAtras * s + fLateral * c;
  return p;
}

// One member from the PATRULLE macro: a unit of the world, with the patrol's InfoEspecial. Null
// (the unit deleted) when it cannot be made.
CBicho* EntePatrulla::CreaPatrullero(const char* szToken, int32_t iEscenario, const TDescriptorPos& pos,
                                     float fAngulo, const char* szAnim) {
  // A missing animation is logged and replaced, so it does not stop the member from being created.
  if (!szAnim || !szAnim[0]) {
    GLOG("ERR: %s: Patrullero sin animacion\n", m_szToken);
    szAnim = "MORADO.ANI";
  }
  const char* szEscenario = g_pMundo ? g_pMundo->GetNombreEscenario(iEscenario) : nullptr;
  // The three names are pasted unquoted into the macro text below, so they are checked first.
  // Leaving here is harmless to the document manager because nothing has been loaded yet.
  if (!g_pGestorMsb || !g_pMundo || !CompruebaNombreMsb(szToken, "token de patrullero") ||
      !CompruebaNombreMsb(szEscenario, "escenario de patrullero") || !CompruebaNombreMsb(szAnim, "animacion de patrullero"))
    return nullptr;
  char szTexto[768];
  std::snprintf(szTexto, sizeof szTexto,
                " MACRO PATRULLE Token %s PosMundo [ .XYZ ( %f %f %f ) .ESC %s ] Angulo %f Anima %s Vigilador [ "
                ".LONG_CORTA %f .LONG_NORMAL %f .LONG_LARGA %f .AMPL_CORTA %f .AMPL_NORMAL %f .AMPL_LARGA %f] ENDMACRO",
                szToken, double(pos.vPos.x), double(pos.vPos.y), double(pos.vPos.z), szEscenario, double(fAngulo), szAnim,
                double(kVigilador[0]), double(kVigilador[1]), double(kVigilador[2]), double(kVigilador[3]),
                double(kVigilador[4]), double(kVigilador[5]));
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText(szTexto);
  CBicho* pNuevo = nullptr;
  // The free-slot test comes before the allocation, so a unit that could not be recorded is not
  // created at all.
  if (pDoc && pDoc->EsValido() && pDoc->GetRaiz() && m_uCantBichos < m_apBichos.size()) {
    pNuevo = new (std::nothrow) CBicho;
    // Init must succeed before the world is asked to take the unit. When either step fails the
    // unit is still this method's to delete.
    if (pNuevo && (pNuevo->Init(pDoc->GetRaiz(), nullptr) != 0 || g_pMundo->MeteBicho(pNuevo) != 0)) {
      GLOG("ERR: %s: no se ha podido crear el patrullero %s\n", m_szToken, szToken);
      delete pNuevo;
      pNuevo = nullptr;
    }
  }
  if (pNuevo) {
    // The unit has to be in the array before IndiceDe is asked for its index a few lines down. The
    // special-info type is also set before the CPatrullero is fetched and bound to this patrol.
    m_apBichos[m_uCantBichos++] = pNuevo;
    g_pMundo->MeteBichoEnListas(pNuevo, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
    pNuevo->m_eTipoInfoEspecial = INFO_ESPECIAL_SOLDADO_PATRULLA;
    pNuevo->m_pInfoEspecial = nullptr;
    if (CPatrullero* p = GetPatrullero(uint32_t(IndiceDe(pNuevo)))) p->IniciaEnPatrulla(this);
  }
  // The document is closed on success and on failure alike, and only after the unit's Init has
  // finished reading from its root.
  if (pDoc) g_pGestorMsb->Close(pDoc);
  return pNuevo;
}

// Rows trail 45 apart behind the sergeant, columns 32 apart centred on him.
bool EntePatrulla::CreaSoldados(uint32_t uFilas, int32_t iEscenario, float fAngulo) {
  const CBicho* pSargento = GetMiembro(0);
  // With no sergeant there is nothing to place rows against, so this succeeds only if no rows were
  // asked for.
  if (!pSargento) return uFilas == 0;
  bool bBien = true;
  for (uint32_t r = 0; r < uFilas; ++r)
    for (uint32_t c = 0; c < m_uColumnas; ++c) {
      char szToken[64];
      std::snprintf(szToken, sizeof szToken, "%s_%u_%u", m_szToken, r, c);
      const float fAtras = SEPARACION_FILAS * float(r + 1);
      // Half the total width minus the column's offset keeps the row centred: two columns fall at
      // 16 and -16, three at 32, 0 and -32.
      const float fLateral = 16.0f * float(m_uColumnas - 1) - SEPARACION_COLUMNAS * float(c);
      const TDescriptorPos p = PuntoRelativo(pSargento->m_Pos, pSargento->m_aAngulo, fLateral, fAtras);
      // One failed soldier makes the result false, but the loop goes on and tries the rest.
      if (!CreaPatrullero(szToken, iEscenario, AjustaPuntoAlcanzable(p, pSargento->m_Pos), fAngulo, m_szAnimSoldado))
        bBien = false;
    }
  return bBien;
}

// ---- The tick ----

void EntePatrulla::Run() {
  if (!m_bInicializado) return;
  // The order matters: the queue is sorted before the state handlers take events from it through
  // TrataEvento, and emptied only once they are done.
  ApuntaHistorial();
  m_Sentidos.Ordena();
  RunEstado();
  m_Sentidos.Vacia();
}

void EntePatrulla::RunEstado() {
  // The state is read once, so a change made by a handler takes effect in the next tick's
  // dispatch. The range tests below rely on the order of TEstadoPatrulla; a state inserted in the
  // enum joins whichever range surrounds it.
  const int32_t e = m_eEstado;
  if (e == EP_INICIO) return Arranca();
  // This test must stay ahead of the ranges: EP_SCRIPT_ESPERANDO_INFINITO lies inside the script
  // range and EP_SIN_PATRULLAJE_ESPERANDO inside the last one, and both would otherwise reach
  // those handlers.
  if (e == EP_EN_CASA || e == EP_FANTASMA || e == EP_SCRIPT_ESPERANDO_INFINITO || e == EP_SIN_PATRULLAJE_ESPERANDO) {
    TrataEvento();
    return;
  }
  if (e == EP_MUERTA) return;
  if (e >= EP_CONFLICTO_APUNTANDO && e <= EP_CONFLICTO_DETENIENDO) return RunConflicto();
  if (e == EP_REAGRUPANDO) {
    // An event that was taken may already have changed the state, so the step after regrouping is
    // tried only when none was.
    if (!TrataEvento() && HanTerminadoTodos()) TrasReagrupar();
    return;
  }
  if (e == EP_REAGRUPANDO_ENFUNDANDO) {
    // Events are not dispatched in this state; the patrol waits until every member has finished
    // and then regroups.
    if (HanTerminadoTodos()) Reagrupa();
    return;
  }
  if (e >= EP_DISTRAIDO && e <= EP_TABACO_COGIENDO) return RunInvestigacion();
  if ((e >= EP_PATRULLANDO_YENDO_A_PUNTO && e <= EP_PATRULLANDO_ENLAZANDO) ||
      (e >= EP_SCRIPT_RUTA_YENDO && e <= EP_SCRIPT_RUTA_ENLAZANDO))
    return RunRuta();
  if (e == EP_ENCARCELANDO_YENDO) return RunEncarcelandoYendo();
  if (e == EP_ENCARCELANDO_ESPERANDO) return RunEncarcelandoEsperando();
  // EP_SCRIPT_INVASION is picked out here because it also falls inside the script range tested
  // next.
  if ((e >= EP_INVASION_DEJANDO_FANTASMA && e <= EP_INVASION_TRANSFER_RESTO) || e == EP_SCRIPT_INVASION)
    return RunInvasion();
  if (e >= EP_SCRIPT_YENDO && e <= EP_SCRIPT_VISIBILIDAD) return RunScript();
  if (e >= EP_SIN_PATRULLAJE_YENDO) return RunSinPatrullaje();
}

void EntePatrulla::SetModo(uint32_t uModo) {
  static constexpr int32_t kModoBicho[4] = {MODO_COMPORTAMIENTO_FUERA_DE_JUEGO, MODO_COMPORTAMIENTO_REACCION,
                                            MODO_COMPORTAMIENTO_INVASION, MODO_COMPORTAMIENTO_SCRIPT};
  // Only the low four bits choose the members' mode, while m_uModo stores the whole value.
  // MODO_PATRULLAJE_JODIDO | MODO_INDEPENDIENTE still gives the reaction mode, and a later call
  // with a plain mode drops the high bit.
  const uint32_t uBajo = uModo & 0xF;
  const int32_t iModoBicho = uBajo < 4 ? kModoBicho[uBajo] : 0;
  // The test happens before the decrement, so the body sees the last index down to 0 and does not
  // run for an empty patrol. Members for which GetPatrullero gives null keep their own mode.
  for (uint32_t i = m_uCantBichos; i-- > 0;)
    if (GetPatrullero(i)) m_apBichos[i]->m_iModoComportamiento = iModoBicho;
  m_uModo = uModo;
  // Bodies are ignored only in script mode, and only if the script does not ask to attend to them.
  // Each change of mode sets this again for all four event types, so leaving the script restores
  // them.
  const bool bCadaveres =
      uBajo == MODO_SCRIPT && !(m_pSigueScript && (m_pSigueScript->FlagsReactividad() & ATENDER_CADAVERES));
  for (int32_t t : {EventoSentidos::VEO_MUERTO_DESCONOCIDO, EventoSentidos::VEO_ALIADO_MUERTO_DESCONOCIDO,
                    EventoSentidos::VEO_MUERTO_CONOCIDO, EventoSentidos::VEO_ALIADO_MUERTO_CONOCIDO})
    m_Sentidos.IgnoraTipo(t, bCadaveres);
}

// The first tick: the invasion follower, the call zone, the route events, then the start state.
void EntePatrulla::Arranca() {
  if (auto* pMapa = g_pMundo ? dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion) : nullptr)
    if (!m_pInvasion || m_pInvasion->Init(pMapa, m_szNodoInvasion) != 0)
      GLOG("ERR: EntePatrulla: La invasion esta jodida (mapa erroneo?)\n");
  IIntendencia* pIntendencia = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  if (m_szZonaDeLlamada[0]) {
    // A zone that is not found leaves -1, and the patrol is then not added to any zone.
    m_iZonaDeLlamada = pIntendencia ? pIntendencia->BuscaZona(m_szZonaDeLlamada) : -1;
    ASSERTGLOG(m_iZonaDeLlamada != -1, "Un ente patrulla tiene asociada la zona %s, y esta zona no existe.",
               m_szZonaDeLlamada);
    if (m_iZonaDeLlamada != -1 && pIntendencia) pIntendencia->AnadeEnteAZona(m_iZonaDeLlamada, this);
  }
  if (pIntendencia)
    for (uint32_t uCodigo : m_aEventosRuta) pIntendencia->SuscribeEnteAEvento(int32_t(uCodigo), this);
  SetModo(MODO_INDEPENDIENTE);
  // The first phase starts here: a patrol at home or a ghost has not regrouped, and its first
  // investigation must not give up on a failure nobody reported.
  m_bSinFallos = 1;
  const TOrdenPatrulla fantasma(TOrdenPatrulla::SE_FANTASMA);
  switch (m_eEstadoBase) {
    case EP_EN_CASA: Entra(EP_EN_CASA); break;
    case EP_FANTASMA:
      // A ghost patrol must still be able to hear the order to start the invasion, so that message
      // type is taken off the ignored ones before the ghost state is entered.
      m_Sentidos.IgnoraTipo(EventoSentidos::MSG_COMENZAD_INVASION, false);
      for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenABicho(i, fantasma);
      Entra(EP_FANTASMA);
      break;
    case EP_MUERTA: SetModo(MODO_NINGUNO); break;
    default: Reagrupa(); break;
  }
  const CBicho* pDirector = GetMiembro(0);
  // This check follows the switch on purpose: an invalid sector under the director overrides the
  // start state just chosen, and the whole patrol becomes ghosts.
  if (pDirector && !SectorValidoParaBicho(pDirector->m_Pos.pSector, pDirector)) {
    GLOG("ERR: %s: La patrulla empieza en un sector invalido, se quedan fantasmas.\n", m_szToken);
    m_Sentidos.IgnoraTipo(EventoSentidos::MSG_COMENZAD_INVASION, false);
    for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenABicho(i, fantasma);
    Entra(EP_FANTASMA);
  }
}

// After the mission's set-up and after every load: the script follower's variables find again
// the units and entities they name.
void EntePatrulla::PostInit() {
  if (m_pSigueScript) m_pSigueScript->PostCarga();
}

IBicho* EntePatrulla::GetPrimerBicho() const { return GetMiembro(0); }
