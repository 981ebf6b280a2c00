/*
 * Runs the script of one group as a state machine that advances on each tick until a line waits,
 * ends or is cut off. Run first launches the queued scripts, then either checks the current wait
 * or executes lines, and finally tests the registered ON_ conditions, whose jumps take effect on
 * the next tick. Launch lines select members by a criterion and send them a request message. The
 * wait and the ON_ table hold raw pointers to conditions owned by the lines of m_ScriptDeGrupo, so
 * they are cleared with it and rebuilt from line numbers after a load.
 */
#include "Juego/Scripts/GrupoScript.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/CriterioSelBicho.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

using L = LineaScriptDeGrupo;

const char* NombreMotivo(int32_t e) {
  switch (e) {
    case GrupoScript::ESPERA_TIEMPO: return "TIEMPO";
    case GrupoScript::ESPERA_TIEMPO_INFINITO: return "TIEMPO_INFINITO";
    case GrupoScript::ESPERA_CONDICION: return "CONDICION";
    case GrupoScript::ESPERA_NINGUNA: return "NINGUNO";
    default: return "DESCONOCIDO";
  }
}

// Null without a world or when its intendencia is of another class; the users in this file check
// for it.
CIntendencia* Intendencia() { return g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr; }

// The missing-key trio of a required tag.
void FaltaTag(const char* szTag, const char* szError, const char* szGrupo) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
  // szError is used as a format string and must take one %s, the group name.
  GLOG(szError, szGrupo);
  GLOG("ERR: No Encontrado Tag: %s\n", szTag);
}

}  // namespace

GrupoScript::GrupoScript(GestorGruposScript* pGestor) : m_pGestor(pGestor), m_Miembros(this) {}
GrupoScript::~GrupoScript() { Libera(); }

void GrupoScript::Libera() {
  m_Pendientes.clear();
  m_Miembros.Libera();
  m_ScriptDeGrupo.Libera();
  m_Scripts.clear();
  m_FlagsConfigurables.clear();
  m_Variables.Libera();
  m_pGrupoAsesino = nullptr;
  // This pointer and those in m_aOn lead into the script lines freed above, so they must be
  // dropped in the same call.
  m_pCondicionEspera = nullptr;
  for (TOnPendiente& o : m_aOn) o = TOnPendiente{};
  m_bInicializado = m_bPrimeraFase = m_bIniciado = m_bEsperando = m_bTerminado = 0;
  m_bNoFuncional = m_bLineaPosicionada = m_bRefrescarEstados = 0;
  m_szNombre[0] = '\0';
  m_iLineaActual = m_nOn = m_iNumero = m_iTimer = m_iContadorDisparos = 0;
  m_uFlagsEstadoPublico = m_uFlagsPredefinidos = 0;
  m_eMotivoEspera = ESPERA_NINGUNA;
}

void GrupoScript::NoFuncional(const char* szPorque) {
  m_bNoFuncional = 1;
  // szPorque is a format string that receives the group name; a text without %s is also valid.
  if (szPorque) GLOG(szPorque, m_szNombre);
}

// ---- Reading ----

int32_t GrupoScript::InitNombre(const CMsb* pNodo, int32_t iNumero) {
  // First phase: name, public flags and variables. A result of 1 makes the manager discard every
  // group, unlike the errors of the second phase, which are kept in m_bNoFuncional.
  Libera();
  m_iNumero = iNumero;
  CjtoVarScript* pGlobales = m_pGestor ? &m_pGestor->GetVariablesGlobales() : nullptr;
  m_Variables.InitVacio(pGlobales);
  const CMsb* pNombre = pNodo ? pNodo->GetTagged("NOMBRE") : nullptr;
  if (!pNombre) {
    CopiaCortada(m_szNombre, sizeof m_szNombre, " ");
    GLOG("WAR: No Encontrado Tag: %s\n", "NOMBRE");
    GLOG("ERR: No hay nombre en un GrupoScript\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "NOMBRE");
    m_bNoFuncional = 1;
    return 1;
  }
  LeeNombreNodo(pNombre, m_szNombre);
  const CMsb* pFlags = pNodo->GetTagged("FLAGS_CONFIGURABLES_EP");
  const int32_t nFlags = pFlags ? pFlags->GetNumIndexed() : 0;
  // The limit exists because each configurable flag takes one bit of a 32-bit mask, as
  // GetMascaraFlagConfigurable shows.
  if (nFlags > MAX_FLAGS_CONFIGURABLES) {
    GLOG("ERR: demasiados flags publicos configurados: %d en el GrupoScript: %s\n", nFlags, m_szNombre);
    m_bNoFuncional = 1;
    return 1;
  }
  for (int32_t i = 0; i < nFlags; ++i) {
    char sz[32] = {};
    LeeNombreNodo(pFlags->GetIndexed(i), sz);
    m_FlagsConfigurables.emplace_back(sz);
  }
  // The globals are passed as the enclosing set, so the manager must have read them before its
  // groups.
  if (m_Variables.Init(pNodo, false, pGlobales, false) != 0) {
    m_bNoFuncional = 1;
    return 1;
  }
  m_bPrimeraFase = 1;
  return 0;
}

int32_t GrupoScript::InitResto(const CMsb* pNodo, bool bCargando) {
  if (!m_bPrimeraFase) return 0;
  const CMsb* pAsesino = pNodo->GetTagged("GRUPO_ASESINO");
  // Any group can be named here, even one later in the file, because the first phase has finished
  // for all of them. A missing tag or an unknown name gives null.
  m_pGrupoAsesino = pAsesino && m_pGestor ? m_pGestor->BuscaGrupo(TextoNodo(pAsesino), nullptr) : nullptr;
  m_Miembros.Libera();
  m_Miembros.m_bInicializado = 1;
  // When a saved game is being restored the list stays empty here, and the members come from its
  // record in grabacarga.
  if (!bCargando) m_Miembros.Init(pNodo->GetTagged("MIEMBROS"));
  const CMsb* pScripts = pNodo->GetTagged("SCRIPTS");
  const CMsb* pGrupo = pNodo->GetTagged("SCRIPT_DE_GRUPO");
  m_Scripts.clear();
  // The members' scripts are read before the group's own script, whose launch lines refer to them
  // by index in m_Scripts.
  for (int32_t i = 0, n = pScripts ? pScripts->GetNumIndexed() : 0; i < n; ++i) {
    auto pScript = std::make_unique<CScriptMiembro>();
    const int32_t r = pScript->Init(pScripts->GetIndexed(i), this, i);
    // Added before the result is looked at; AnadeScript gives it the same index i that Init
    // received.
    AnadeScript(std::move(pScript));
    if (r != 0) {
      NoFuncional("ERR: Init_Scripts devolvio un RET_FAIL aunque no era necesario\n");
      break;
    }
  }
  if (m_bNoFuncional) {
    // A script that failed to read leaves the group's own script unread.
  } else if (!pGrupo) {
    FaltaTag("SCRIPT_DE_GRUPO", "ERR: en la inicializaci\xF3n del Script de grupo del GrupoScript: %s\n", m_szNombre);
    m_bNoFuncional = 1;
  } else if (m_ScriptDeGrupo.Init(this, pGrupo) != 0) {
    GLOG("ERR: Init_ScriptDeGrupo->Init devolvio un RET_FAIL\n");
    NoFuncional("ERR: en la inicializaci\xF3n del Script de grupo del GrupoScript: %s\n");
  }
  if (!m_bNoFuncional) {
    const CMsb* pPredef = pNodo->GetTagged("FLAGS_ESTADO_PUBLICO");
    for (int32_t i = 0, n = pPredef ? pPredef->GetNumIndexed() : 0; i < n; ++i) {
      const char* sz = TextoNodo(pPredef->GetIndexed(i));
      uint32_t uBit = 0;
      // Only the built-in flags, the bits below BIT_PRIMER_FLAG_CONFIGURABLE, can be predefined.
      // The search stops at the first name that matches.
      for (uint32_t b = 0; b < uint32_t(BIT_PRIMER_FLAG_CONFIGURABLE) && !uBit; ++b)
        if (IgualesSinCaso(GetNombreFlagEstadoPublico(1u << b), sz)) uBit = 1u << b;
      if (uBit) {
        m_uFlagsPredefinidos |= uBit;
        continue;
      }
      // The loop goes on after a bad name, so every unknown flag of the group is logged in one
      // reading.
      GLOG("ERR: flag de estado publico predefinido de tipo no reconocido. flag: %s  Grupo:%s\n", sz, m_szNombre);
      m_bNoFuncional = 1;
    }
  }
  if (m_bNoFuncional) GLOG("ERR: el grupo: %s no est\xE1 funcional por un error de inicializaci\xF3n\n", m_szNombre);
  // Set even for a non-functional group: it means that the reading has finished, and the manager
  // asks EsFuncional for the outcome.
  m_bInicializado = 1;
  return 0;
}

void GrupoScript::PostCargaBichos() {
  if (!m_bInicializado || m_bNoFuncional) return;
  bool bBien = true;
  // The && chain stops at the first failure: after it no later script, member or variable is
  // post-loaded, and the group is marked non-functional.
  for (auto& p : m_Scripts) bBien = bBien && p->PostCarga() == 0;
  bBien = bBien && m_ScriptDeGrupo.PostCarga() == 0;
  bBien = bBien && m_Miembros.ResuelveMiembros() == 0;
  bBien = bBien && m_Variables.PostCarga() == 0;
  if (!bBien) NoFuncional("ERR: el grupo: %s no est\xE1 funcional por un error en el postcargabichos\n");
}

void GrupoScript::SuscribeEventos() {
  CIntendencia* pInt = Intendencia();
  if (!m_bInicializado || m_bNoFuncional || !pInt) return;
  for (int32_t i = 0; i < m_ScriptDeGrupo.m_nLineas; ++i) {
    const L* p = m_ScriptDeGrupo.GetLinea(i);
    // Only the lines that can wait for an event matter. An event is found when it is the line's
    // whole condition; one nested inside another condition is not looked for.
    if (!p || !(p->m_iTipo == L::ESPERAR_CONDICION || p->m_iTipo == L::ON_GOTO || p->m_iTipo == L::ON_GOSUB)) continue;
    const auto* c = dynamic_cast<const CCondEvento*>(p->m_pCondicion.get());
    // Several lines may name the same event, and the check keeps the group to one subscription per
    // code.
    if (c && !pInt->GrupoSuscritoAEvento(c->m_iCodigo, this)) pInt->SuscribeGrupoAEvento(c->m_iCodigo, this, m_szNombre);
  }
}

// ---- The tick ----

void GrupoScript::LanzaPendientes() {
  if (m_Pendientes.empty()) return;
  // While this counter is above 0 EncolaLanzamiento refuses new launches: a message sent from the
  // loop could queue another one, and growing the vector would invalidate the iteration.
  ++m_nRecorriendoPendientes;
  for (TLanzamientoPendiente& l : m_Pendientes) {
    // A launch loaded from a saved game names its member: found again here.
    if (!l.miembro.Objeto()) l.miembro.Resuelve();
    LanzaScriptEnMiembro(l.iScript, &l.miembro, -1, l.bMantenerAnterior != 0, std::move(l.pParametros));
  }
  --m_nRecorriendoPendientes;
  // Each launch is tried once; one that no member accepted is dropped too.
  m_Pendientes.clear();
}

bool GrupoScript::EjecutaLinea() {
  bool bCortado = false;
  // m_bLineaPosicionada tells what the current line means. When 1, the line has been dealt with
  // and Avanza looks for the next; when 0, it is still to be executed, as at the start, after a
  // jump or after a cut, and EjecutaControl begins at the line itself.
  m_iLineaActual = m_bLineaPosicionada ? m_ScriptDeGrupo.Avanza(m_iLineaActual, bCortado)
                                       : m_ScriptDeGrupo.EjecutaControl(m_iLineaActual, bCortado);
  if (bCortado) {
    m_bLineaPosicionada = 0;
    return false;
  }
  m_bLineaPosicionada = 1;
  // The line found has not been executed when the step is refused. Clearing the flag makes the
  // next tick begin at it instead of moving past it.
  if (!m_ScriptDeGrupo.CuentaPaso()) {
    m_bLineaPosicionada = 0;
    return false;
  }
  const L* p = m_ScriptDeGrupo.GetLinea(m_iLineaActual);
  // Running past the last line ends the script just as FIN does.
  if (!p) {
    m_bTerminado = 1;
    return false;
  }
  switch (p->m_iTipo) {
    case L::ESPERAR_TIEMPO:
      // A wait of fewer than 0 ticks is one of 0: it ends at the next tick either way, and the
      // timer of a waiting group is never negative.
      m_bEsperando = 1, m_eMotivoEspera = ESPERA_TIEMPO, m_iTimer = p->m_iTicks > 0 ? p->m_iTicks : 0;
      return false;
    case L::ESPERAR_INFINITO:
      m_bEsperando = 1, m_eMotivoEspera = ESPERA_TIEMPO_INFINITO;
      return false;
    case L::ESPERAR_CONDICION:
      // Borrowed from the line, which keeps ownership. The flag set above stays 1, so once the
      // wait is over execution goes on with the line after this one.
      m_bEsperando = 1, m_eMotivoEspera = ESPERA_CONDICION, m_pCondicionEspera = p->m_pCondicion.get();
      return false;
    case L::ON_GOTO:
    case L::ON_GOSUB:
      // With the table full the ON_ line is logged and skipped, and the script continues.
      if (m_nOn >= MAX_ON) {
        GLOG("ERR: el grupo: %s ya tiene %d ON_ pendientes; no se registra la l\xEDnea %d\n", m_szNombre, MAX_ON,
             m_iLineaActual);
        break;
      }
      // The line registers its condition and does not wait for it. EvaluaOn tests it at the end of
      // every tick, and a line executed twice takes two entries.
      m_aOn[m_nOn++] = TOnPendiente{m_iLineaActual, p->m_pCondicion.get()};
      break;
    case L::FIN: m_bTerminado = 1; return false;
    case L::LANZAR_EVENTO:
      if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(p->m_iEvento);
      break;
    case L::GLOG: GLOG("INF: GLOG del GrupoScript:%s : %s\n", m_szNombre, p->m_szTexto); break;
    case L::ACTIVA_FLAGS: ActivaFlags(p->m_uFlags); break;
    case L::DESACTIVA_FLAGS: DesactivaFlags(p->m_uFlags); break;
    case L::SET_FLAG_INTENDENCIA:
      if (CIntendencia* pInt = Intendencia(); pInt && pInt->GetFlags()) pInt->GetFlags()->SetFlag(p->m_szTexto, true);
      break;
    // The line number travels as the launch id, by which LanzaScriptEnMiembro finds the line again
    // and reads its m_bATodaCosta.
    case L::LANZAR_SCRIPT: LanzaDeLinea(*p, m_iLineaActual); break;
    case L::FINALIZAR_SCRIPT: FinalizaDeLinea(*p); break;
    case L::NOTIFICA_APLICACION:
      if (g_ServiciosMision.fnNotificaMensaje) g_ServiciosMision.fnNotificaMensaje(p->m_szTexto);
      break;
    default: break;
  }
  // True asks Run for another line within the same tick.
  return true;
}

// The members the criterion selects each get the script; true when one took it.
bool GrupoScript::LanzaEnSeleccion(const CriterioSelBicho& c, int32_t iScript, int32_t iLinea) {
  std::vector<RefMiembro*> seleccion;
  // The result tells whether the selected references are temporary ones. LiberaSeleccion needs it,
  // so the function must not return between the two calls.
  const bool bTemporales = m_Miembros.Selecciona(c, seleccion, nullptr);
  bool bAceptado = false;
  const CScriptMiembro* pScript = GetScript(iScript);
  for (RefMiembro* r : seleccion) {
    if (!LanzaScriptEnMiembro(iScript, r, iLinea, false, nullptr)) continue;
    bAceptado = true;
    GLOG("INF: GrupoScript: %s lanza el script %s en %s (linea %d)\n", m_szNombre, NombreScriptONinguno(pScript),
         r->m_szNombre, iLinea);
  }
  ListaMiembrosGrupo::LiberaSeleccion(seleccion, bTemporales);
  return bAceptado;
}

void GrupoScript::LanzaDeLinea(const LineaScriptDeGrupo& l, int32_t iLinea) {
  // The line's criterion comes first, then the script's own, then the default one.
  const CScriptMiembro* pScript = GetScript(l.m_iScript);
  const CriterioSelBicho* pPropio = pScript ? pScript->GetCriterio() : nullptr;
  const CriterioSelBicho& propio = pPropio ? *pPropio : CriterioSelBicho::PorDefecto();
  const bool bAceptado = LanzaEnSeleccion(l.m_pCriterio ? *l.m_pCriterio : propio, l.m_iScript, iLinea);
  // Second attempt, when the line has its own criterion and asks for the fallback. If that
  // criterion selects two members and both refuse, the script's criterion is tried; if one
  // accepts, it is not.
  if (l.m_pCriterio && !bAceptado && l.m_bCriterioScriptSiNo) LanzaEnSeleccion(propio, l.m_iScript, iLinea);
}

void GrupoScript::FinalizaDeLinea(const LineaScriptDeGrupo& l) {
  // Unlike a launch, a line without a criterion has no default here and finishes nothing.
  if (!l.m_pCriterio) return;
  std::vector<RefMiembro*> seleccion;
  const bool bTemporales = m_Miembros.Selecciona(*l.m_pCriterio, seleccion, nullptr);
  for (RefMiembro* r : seleccion) {
    if (!r->Objeto()) continue;
    // The message goes first, so that m_pScriptFinal is read after the member has handled it.
    r->EnviaMensaje(MSG_FINALIZA_SCRIPT, 0);
    // The member's record in the list remembers the script it has just finished.
    RefMiembro* pRegistro = m_Miembros.GetMiembro(m_Miembros.IndiceDeObjeto(r->Objeto()));
    // Written to the list's own entry and not to r, which may be a temporary reference freed
    // below.
    if (pRegistro && pRegistro->m_pEstado) pRegistro->m_pUltScriptFin = pRegistro->m_pEstado->m_pScriptFinal;
  }
  ListaMiembrosGrupo::LiberaSeleccion(seleccion, bTemporales);
}

void GrupoScript::EvaluaOn() {
  // An entry that fires is replaced by the last one, so i does not advance. With entries A, B, C
  // and A met, slot 0 becomes C, m_nOn drops to 2 and C is tested next. The order of the table is
  // therefore not kept.
  for (int32_t i = 0; i < m_nOn;) {
    const TOnPendiente& o = m_aOn[i];
    if (!o.pCondicion || !CondicionCumplida(*o.pCondicion)) {
      ++i;
      continue;
    }
    // Several entries may fire in one tick, each jumping from the line the previous one left. o
    // refers to the slot itself, so its line is used before the slot is overwritten.
    m_iLineaActual = m_ScriptDeGrupo.Salta(o.iLinea, m_iLineaActual);
    // The target line has not been executed yet, and any wait in progress is abandoned. The next
    // Run starts there.
    m_bLineaPosicionada = 0;
    AcabaEspera();
    m_aOn[i] = m_aOn[--m_nOn];
    m_aOn[m_nOn] = TOnPendiente{};
  }
}

void GrupoScript::Run() {
  // Requested by a load and done before any launch or script line uses the members.
  if (m_bRefrescarEstados) {
    m_Miembros.RefrescaEstados();
    m_bRefrescarEstados = 0;
  }
  if (!m_Pendientes.empty()) LanzaPendientes();
  // A non-functional group executes no lines, but the steps before and after this block still take
  // place.
  if (!m_bNoFuncional && m_ScriptDeGrupo.m_bInicializado) {
    m_ScriptDeGrupo.EmpiezaTick();
    // Done once, on the first tick and not while reading, so the members' states are taken when
    // the group really starts. A loaded game restores m_bIniciado and skips it.
    if (!m_bIniciado) {
      m_iLineaActual = 0;
      m_iContadorDisparos = m_ScriptDeGrupo.m_iContadorDisparosMata;
      m_bLineaPosicionada = 0;
      m_Miembros.RefrescaEstados();
      m_bIniciado = 1;
    }
    if (m_bEsperando) {
      switch (m_eMotivoEspera) {
        case ESPERA_TIEMPO: {
          // A wait of 3 ticks goes 3, 2, 1 and ends on the third tick after the line. Lines are
          // executed again on the fourth, because the tick that ends a wait does not enter the
          // loop below. Waits of 0 and 1 last the same.
          const int32_t t = m_iTimer;
          m_iTimer = t - 1;
          if (t <= 1) AcabaEspera();
          break;
        }
        case ESPERA_CONDICION:
          if (m_pCondicionEspera && CondicionCumplida(*m_pCondicionEspera)) AcabaEspera();
          break;
        // An infinite wait comes here: time does not end it, but an ON_ jump does.
        default: break;
      }
    } else {
      // EjecutaLinea returns false on a wait, on the end of the script and on a cut, which leaves
      // the rest for a later tick.
      while (!m_bTerminado && EjecutaLinea()) {
      }
    }
  }
  // This flag is kept up to date only in groups that list it in FLAGS_ESTADO_PUBLICO. It is
  // recomputed each tick, so it goes back to 0 if a living member joins.
  if (m_uFlagsPredefinidos & FL_EP_TODOS_MIEMBROS_MUERTOS) {
    if (m_Miembros.TodosMuertos())
      m_uFlagsEstadoPublico |= FL_EP_TODOS_MIEMBROS_MUERTOS;
    else
      m_uFlagsEstadoPublico &= ~FL_EP_TODOS_MIEMBROS_MUERTOS;
  }
  // Evaluated last, so the ON_ lines registered in this tick are already tested and see the flag
  // just updated.
  EvaluaOn();
}

void GrupoScript::EventoLanzado(int32_t iCodigo) {
  const auto* pEspera = dynamic_cast<const CCondEvento*>(m_pCondicionEspera);
  // A wait for this event ends at once. An event raised when the group neither waits for it nor
  // has an ON_ registered for it leaves no trace here.
  if (m_bEsperando && m_eMotivoEspera == ESPERA_CONDICION && pEspera && pEspera->m_iCodigo == iCodigo) AcabaEspera();
  for (int32_t i = 0; i < m_nOn; ++i) {
    const L* p = m_ScriptDeGrupo.GetLinea(m_aOn[i].iLinea);
    auto* c = p ? dynamic_cast<CCondEvento*>(p->m_pCondicion.get()) : nullptr;
    // For an ON_ the event is only marked in the line's condition; the jump is made later by
    // EvaluaOn.
    if (c && c->m_iCodigo == iCodigo) c->m_bOcurrido = 1;
  }
}

// ---- Launches ----

int32_t GrupoScript::EncolaLanzamiento(TLanzamientoPendiente&& l) {
  // Returns the number of queued launches, or -1 when refused. The launch waits for the group's
  // next Run.
  if (m_bNoFuncional || m_nRecorriendoPendientes > 0) return -1;
  m_Pendientes.push_back(std::move(l));
  return int32_t(m_Pendientes.size());
}

bool GrupoScript::LanzaScriptEnMiembro(int32_t iScript, const RefMiembro* pMiembro, int32_t iIdLanzamiento,
                                       bool bMantener, std::unique_ptr<ContenedorDatoScript> pParametros) {
  const CScriptMiembro* pScript = GetScript(iScript);
  if (!pMiembro || !pMiembro->Objeto() || !pScript) return false;
  TPeticionScript peticion;
  peticion.pScript = pScript;
  peticion.pGrupo = this;
  // The parameters are lent: pParametros still owns them and frees them on return, so a receiver
  // that needs them longer must keep its own copy.
  peticion.pParametros = pParametros.get();
  peticion.iIdLanzamiento = iIdLanzamiento;
  peticion.bMantenerAnterior = bMantener ? 1 : 0;
  // Only the group's LANZAR_SCRIPT lines launch at any cost; a member's queued launch (-1) never.
  const L* pLinea = m_ScriptDeGrupo.GetLinea(iIdLanzamiento);
  peticion.bATodaCosta = pLinea && pLinea->m_iTipo == L::LANZAR_SCRIPT ? pLinea->m_bATodaCosta : 0;
  // The request lives on this stack and its answer is read on the next line, so the message has to
  // be handled before EnviaMensaje returns.
  pMiembro->EnviaMensaje(MSG_EJECUTA_SCRIPT, reinterpret_cast<intptr_t>(&peticion));
  return peticion.bAceptado != 0;
}

// ---- Lookups ----

void GrupoScript::AnadeScript(std::unique_ptr<CScriptMiembro> pScript) {
  if (!pScript) return;
  // The index is the position in the vector, which is what GetScript, the launch lines and the
  // saved launches use.
  pScript->m_iIndice = int32_t(m_Scripts.size());
  pScript->m_pGrupo = this;
  m_Scripts.push_back(std::move(pScript));
}

int32_t GrupoScript::BuscaIndiceScript(const char* szNombre) const {
  // The first script with the name wins; a null or unknown name gives -1, which GetScript turns
  // into null.
  for (size_t i = 0; i < m_Scripts.size(); ++i)
    if (szNombre && IgualesSinCaso(m_Scripts[i]->GetNombre(), szNombre)) return int32_t(i);
  return -1;
}

const CScriptMiembro* GrupoScript::BuscaScript(const char* szNombre) const { return GetScript(BuscaIndiceScript(szNombre)); }

const CScriptMiembro* GrupoScript::GetScript(int32_t i) const {
  return i >= 0 && i < int32_t(m_Scripts.size()) ? m_Scripts[size_t(i)].get() : nullptr;
}

int32_t GrupoScript::GetIndiceDeScript(const CScriptMiembro* p) const {
  for (size_t i = 0; p && i < m_Scripts.size(); ++i)
    if (m_Scripts[i].get() == p) return int32_t(i);
  return -1;
}

uint32_t GrupoScript::GetMascaraFlagConfigurable(const char* szNombre) const {
  // Configurable flags start at bit 12, above the built-in ones: the first gives 4096, the fourth
  // 4096 << 3 = 32768. An unknown name gives 0, a mask with no bits.
  for (size_t i = 0; i < m_FlagsConfigurables.size(); ++i)
    if (szNombre && IgualesSinCaso(m_FlagsConfigurables[i].c_str(), szNombre)) return 4096u << i;
  return 0;
}

RefMiembro* GrupoScript::MiembroMasCercanoAMiembro(const RefMiembro& ref) const {
  TVector3 v;
  return ref.Posicion(v) ? m_Miembros.MasCercanoAPos(v) : nullptr;
}

// ---- Debug ----

std::string GrupoScript::DebugTexto() const {
  std::string s;
  constexpr size_t kMax = 3072;
  AnadeDebug(s, kMax,
             "Nombre: %s  Scripts: %d\nLineaAct: %d  Timer: %d  Esperando: %s ContDispMapa: %d\nMotivoEspera: %s\n"
             "CantOCP: %d\n",
             m_szNombre, int32_t(m_Scripts.size()), m_iLineaActual, m_iTimer, SiNo(m_bEsperando != 0),
             m_iContadorDisparos, NombreMotivo(m_eMotivoEspera), m_nOn);
  AnadeDebug(s, kMax, "%s", m_Miembros.DebugInfo().c_str());
  return s;
}

void GrupoScript::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  char szTitulo[64];
  // The prefix has 14 characters and the name at most 31, so the title fits in the 64 bytes uncut.
  std::snprintf(szTitulo, sizeof szTitulo, "GRUPO SCRIPT: %s", m_szNombre);
  pLista->AddEntry(szTitulo, "", DebugTexto().c_str());
}

// ---- Saved form ----

bool GrupoScript::GrabaCargaPendientes(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  int32_t n = int32_t(m_Pendientes.size());
  c.I32(n);
  if (!c.Bien()) return false;
  // The two parts of a record: 4 + 8 + 32 + 4 + 1 = 49 bytes, then a second copy of the member's
  // name and type, 32 + 4 = 36. The count is checked against 85 bytes per launch before anything
  // is cleared.
  constexpr size_t kBytes = 49 + 36;
  if (!bGraba) {
    if (!c.CuentaCabe(n, kBytes)) {
      GLOG("ERR: grupo %s: %d lanzamientos pendientes y quedan %zu bytes\n", m_szNombre, n, c.Restantes());
      return false;
    }
    m_Pendientes.clear();
  }
  for (int32_t i = 0; i < n; ++i) {
    TLanzamientoPendiente leido;
    // Saving works on the queued launch itself, loading on a local one that joins the queue after
    // its checks. The parameters are not in the record, so a loaded launch has none.
    TLanzamientoPendiente& l = bGraba ? m_Pendientes[size_t(i)] : leido;
    // The two pointer words are meaningless in a saved game: written 0.
    uint32_t auPunteros[2] = {0, 0};
    c.I32(l.iScript);
    c.U32(auPunteros[0]);
    c.U32(auPunteros[1]);
    c.Bytes(l.miembro.m_szNombre, 32);
    c.I32(l.miembro.m_iTipo);
    c.Byte(l.bMantenerAnterior);
    char szOtra[32];
    int32_t iTipoOtra = l.miembro.m_iTipo;
    // The repeated name and type are written from the first copy; on loading they are read to keep
    // the position in the stream and then ignored.
    std::memcpy(szOtra, l.miembro.m_szNombre, sizeof szOtra);
    c.Bytes(szOtra, 32);
    c.I32(iTipoOtra);
    if (!c.Bien()) return false;
    if (bGraba) continue;
    // The name comes from outside, so its end is forced before it is printed or looked up.
    l.miembro.m_szNombre[31] = '\0';
    l.bMantenerAnterior = l.bMantenerAnterior ? 1 : 0;
    // The script index must be valid for the scripts read from the file. The member itself is
    // resolved later, in LanzaPendientes.
    if (l.iScript < 0 || l.iScript >= int32_t(m_Scripts.size()) || l.miembro.m_iTipo < RefMiembro::SIN_RESOLVER ||
        l.miembro.m_iTipo > RefMiembro::ENTE) {
      GLOG("ERR: grupo %s: lanzamiento pendiente del script %d (hay %d) para %s de tipo %d\n", m_szNombre, l.iScript,
           int32_t(m_Scripts.size()), l.miembro.m_szNombre, l.miembro.m_iTipo);
      return false;
    }
    m_Pendientes.push_back(std::move(leido));
  }
  return true;
}

int32_t GrupoScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The fixed part is 8 flag bytes, 32 of name and 10 fields of 4 bytes, 80 in all. The pending
  // launches, ON_ lines, variables, members and group script follow, and both directions must keep
  // this order.
  CCampoGrabacarga c(bGraba, pStream);
  // The last byte, ask the members for their states again, is written 0: a load sets it whatever
  // the record says, and a loaded game saves to the bytes it was loaded from.
  uint8_t abFlags[8] = {m_bInicializado, m_bPrimeraFase, m_bIniciado, m_bEsperando, m_bTerminado, m_bNoFuncional,
                        m_bLineaPosicionada, 0};
  char szNombre[32];
  std::memcpy(szNombre, m_szNombre, sizeof szNombre);
  int32_t aiCampos[10] = {m_iLineaActual, int32_t(m_Scripts.size()), m_nOn, int32_t(m_FlagsConfigurables.size()),
                          m_iNumero, m_iTimer, m_iContadorDisparos, int32_t(m_uFlagsEstadoPublico),
                          int32_t(m_uFlagsPredefinidos), m_eMotivoEspera};
  c.Bytes(abFlags, 8);
  c.Bytes(szNombre, 32);
  for (int32_t& i : aiCampos) c.I32(i);
  if (!c.Bien()) return 1;
  int32_t aiOn[MAX_ON] = {};
  if (!bGraba) {
    szNombre[31] = '\0';
    const int32_t iLinea = aiCampos[0], nOn = aiCampos[2], eMotivo = aiCampos[9];
    const bool bLineaBien = iLinea >= 0 && iLinea < m_ScriptDeGrupo.m_nLineas;
    // The record is accepted only for the same group: name, number and the counts of scripts and
    // flags must match what the file built, because the rest of the record refers to them by
    // index. The current line must exist unless the script has no lines.
    if (!IgualesSinCaso(szNombre, m_szNombre) || aiCampos[1] != int32_t(m_Scripts.size()) ||
        aiCampos[3] != int32_t(m_FlagsConfigurables.size()) || aiCampos[4] != m_iNumero || nOn < 0 || nOn > MAX_ON ||
        eMotivo < ESPERA_NINGUNA || eMotivo > ESPERA_CONDICION || !(bLineaBien || m_ScriptDeGrupo.m_nLineas == 0)) {
      GLOG("ERR: grupo de script %s: el registro guardado (%s, linea %d, %d scripts, %d ON_, %d flags, numero %d, "
           "espera %d) no es el del fichero\n",
           m_szNombre, szNombre, iLinea, aiCampos[1], nOn, aiCampos[3], aiCampos[4], eMotivo);
      return 1;
    }
    // The timer counts down only while the group waits on it, from 0 or more; the tick that ends
    // a wait of 0 leaves it at -1.
    const int32_t iTimer = aiCampos[5];
    // A timer of -1 is valid for a group that is not waiting on time and invalid for one that is.
    if (iTimer < (abFlags[3] && eMotivo == ESPERA_TIEMPO ? 0 : -1)) {
      GLOG("ERR: grupo de script %s: el registro guardado tiene el temporizador en %d%s\n", m_szNombre, iTimer,
           abFlags[3] && eMotivo == ESPERA_TIEMPO ? " mientras espera" : "");
      return 1;
    }
    // The awaited condition is not saved. It is taken again from the current line, which must
    // therefore be one that waits for a condition.
    if (eMotivo == ESPERA_CONDICION && abFlags[3] && m_ScriptDeGrupo.GetTipoLinea(iLinea) != L::ESPERAR_CONDICION) {
      GLOG("ERR: grupo de script %s: espera una condicion en la linea %d, que no es ESPERAR_CONDICION\n", m_szNombre,
           iLinea);
      return 1;
    }
  } else {
    // Only the line numbers of the ON_ entries are saved, as their condition pointers mean nothing
    // in another run.
    for (int32_t i = 0; i < m_nOn; ++i) aiOn[i] = m_aOn[i].iLinea;
  }
  if (!GrabaCargaPendientes(bGraba, pStream)) return 1;
  const int32_t nOn = aiCampos[2];
  for (int32_t i = 0; i < nOn; ++i) {
    c.I32(aiOn[i]);
    if (!c.Bien()) return 1;
    const int32_t t = m_ScriptDeGrupo.GetTipoLinea(aiOn[i]);
    // The type is checked because the condition is later taken from this line and EvaluaOn jumps
    // by it.
    if (!bGraba && t != L::ON_GOTO && t != L::ON_GOSUB) {
      GLOG("ERR: grupo de script %s: el ON_ guardado nombra la linea %d, que no es ON_GOTO ni ON_GOSUB\n", m_szNombre,
           aiOn[i]);
      return 1;
    }
  }
  if (m_Variables.grabacarga(bGraba, pStream) != 0 || m_Miembros.grabacarga(bGraba, pStream) != 0 ||
      m_ScriptDeGrupo.grabacarga(bGraba, pStream) != 0)
    return 1;
  if (bGraba) return 0;
  // The link to the globals is a pointer, so it is set again here and not read from the record.
  m_Variables.SetEnvolvente(m_pGestor ? &m_pGestor->GetVariablesGlobales() : nullptr);
  m_bInicializado = abFlags[0] ? 1 : 0, m_bPrimeraFase = abFlags[1] ? 1 : 0, m_bIniciado = abFlags[2] ? 1 : 0;
  m_bEsperando = abFlags[3] ? 1 : 0, m_bTerminado = abFlags[4] ? 1 : 0, m_bNoFuncional = abFlags[5] ? 1 : 0;
  m_bLineaPosicionada = abFlags[6] ? 1 : 0;
  // The group's own fields are assigned after every part has been read and accepted; the queue,
  // variables, members and group script have by then been loaded in place.
  m_iLineaActual = aiCampos[0], m_nOn = nOn, m_iTimer = aiCampos[5], m_iContadorDisparos = aiCampos[6];
  m_uFlagsEstadoPublico = uint32_t(aiCampos[7]), m_uFlagsPredefinidos = uint32_t(aiCampos[8]);
  m_eMotivoEspera = aiCampos[9];
  // Rebuilds each entry with the condition of the line it names and empties the slots from nOn on.
  for (int32_t i = 0; i < MAX_ON; ++i) {
    const L* p = i < nOn ? m_ScriptDeGrupo.GetLinea(aiOn[i]) : nullptr;
    m_aOn[i] = p ? TOnPendiente{aiOn[i], p->m_pCondicion.get()} : TOnPendiente{};
  }
  const L* pActual = m_ScriptDeGrupo.GetLinea(m_iLineaActual);
  // Null unless the group was waiting for a condition, the one case in which Run and EventoLanzado
  // use it.
  m_pCondicionEspera = m_bEsperando && m_eMotivoEspera == ESPERA_CONDICION && pActual ? pActual->m_pCondicion.get() : nullptr;
  m_bRefrescarEstados = 1;
  return 0;
}
