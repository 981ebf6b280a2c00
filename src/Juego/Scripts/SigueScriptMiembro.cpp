/*
 * Takes one unit or entity through a member script, stopping at each order line and running the
 * control and command lines in between. A launch prepares the variables and resume data and looks
 * for the first stop; after that SiguienteOrden moves on when an order is done, Recontinua goes
 * back to the noted line, and the readers give the current order's parameters. Plain state lives
 * in m_d and the running variables in m_pVariables, while interrupted scripts wait in a stack of
 * frames. The member has to be set before a launch, which copies it into the script's variables.
 */
#include "Juego/Scripts/SigueScriptMiembro.h"

#include <cstring>
#include <iterator>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/TiposLineaScript.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// The order matters: LeeParamModoEspecial answers the index in this table, so MODO_TORTURADOR is
// 2. Moving an entry changes the number its callers receive.
constexpr const char* kModosEspecialesScript[] = {"MODO_VIGIA",     "MODO_FRANCOTIRADOR",           "MODO_TORTURADOR",
                                            "MODO_ARTILLERO", "MODO_CONDUCTOR_ARMA_ESTATICA", "MODO_DORMILON"};

// The holder's value as the type asked for; null for another type (a loaded variable index may
// name any variable of the set).
template <class D>
D* DatoSigue(ContenedorDatoScript* c, int32_t iTipo) {
  CDatoScript* d = c ? c->GetDato() : nullptr;
  return d && d->GetTipo() == iTipo ? static_cast<D*>(d) : nullptr;
}

}  // namespace

CSigueScriptMiembro::CSigueScriptMiembro() { Init(); }
CSigueScriptMiembro::~CSigueScriptMiembro() = default;

void CSigueScriptMiembro::Init() {
  Libera();
  m_d = TSigueScriptGrabado{};
  m_Miembro = RefMiembro{};
  m_pVariables = std::make_unique<CjtoVarScript>();
  // An empty set stands in while no script runs, so that m_pVariables is not null after Init.
  m_pVariables->InitVacio(nullptr);
  m_bAvisadoCorte = false;
}

// m_pVariables stays null afterwards, until Init or a launch makes another set.
void CSigueScriptMiembro::Libera() {
  LiberaMarcos();
  m_pVariables.reset();
  m_Miembro = RefMiembro{};
}

// A frame is held in two halves under the same index: its plain values in m_d.aMarcos and the
// variable set it owns in m_apVariablesMarco. Both have to be cleared together with the depth.
void CSigueScriptMiembro::LiberaMarcos() {
  for (auto& p : m_apVariablesMarco) p.reset();
  for (TMarcoSigueScript& m : m_d.aMarcos) m = TMarcoSigueScript{};
  m_d.iProfundidad = 0;
}

// ---- The member ----

void CSigueScriptMiembro::SetMiembro(CBicho* pMiembro) {
  if (!pMiembro) return QuitaMiembro();
  // Cleared first so that the pointer of an earlier entity does not remain beside the unit's.
  m_Miembro = RefMiembro{};
  m_Miembro.m_pBicho = pMiembro;
  m_Miembro.m_iTipo = RefMiembro::BICHO;
  CopiaCortada(m_Miembro.m_szNombre, sizeof m_Miembro.m_szNombre, pMiembro->m_szToken);
}

void CSigueScriptMiembro::SetMiembroEnte(Ente* pEnte) {
  if (!pEnte) return QuitaMiembro();
  m_Miembro = RefMiembro{};
  m_Miembro.m_pEnte = pEnte;
  m_Miembro.m_iTipo = RefMiembro::ENTE;
  CopiaCortada(m_Miembro.m_szNombre, sizeof m_Miembro.m_szNombre, pEnte->m_szToken);
}

void CSigueScriptMiembro::QuitaMiembro() { m_Miembro = RefMiembro{}; }

void CSigueScriptMiembro::ActualizaPosMiembro() {
  TVector3 v;
  // Without a position to read, the last known one is kept.
  if (!m_Miembro.Posicion(v)) return;
  m_d.posMiembro = TDescriptorPos{v, m_Miembro.Sector()};
  // An entity has no facing of its own: the angle stays as it was.
  m_Miembro.Angulo(m_d.aAnguloMiembro);
}

// Null both when there is no resume position and when it is another kind of predefined position.
CPosPredef* CSigueScriptMiembro::PosPredefRecontinua() const { return dynamic_cast<CPosPredef*>(m_d.pPosRecont); }

const char* CSigueScriptMiembro::GetNombreScript() const { return m_d.pScript ? m_d.pScript->GetNombre() : ""; }

// ---- Launching and ending ----

void CSigueScriptMiembro::CopiaEstado(CEstadoScript* pEstado) const {
  if (!pEstado) return;
  // m_bSigue belongs to the receiver: it is put aside because the assignment of the whole state
  // would overwrite it.
  const uint8_t bSigue = pEstado->m_bSigue;
  *pEstado = m_d.estado;
  pEstado->m_bSigue = bSigue;
}

// The old script is stacked or ended first, since both steps read m_d.pScript. The new variables
// are then filled in order: template, internal variables, parameters; a template copied later
// would wipe the others. A request without a script is ignored and not marked as accepted.
void CSigueScriptMiembro::Lanza(TPeticionScript* pPeticion, CEstadoScript* pEstado) {
  if (!pPeticion || !pPeticion->pScript) return;
  const CScriptMiembro* pScript = pPeticion->pScript;
  if (m_d.pScript && pPeticion->bMantenerAnterior) {
    // A push that cannot be made is logged and the new script takes over without ending the old.
    Apila();
  } else if (m_d.pScript) {
    // Replacing a script also drops the ones waiting beneath it, so no return to them is possible.
    LiberaMarcos();
    Termina(pEstado);
  }
  m_d.pScript = pScript;
  m_d.iIdLanzamiento = pPeticion->iIdLanzamiento;
  m_d.bAlFinal = 0;
  pPeticion->bAceptado = 1;
  m_d.uFlagsReactividad = pScript->m_uFlagsReactividad;
  m_pVariables = std::make_unique<CjtoVarScript>();
  if (const CjtoVarScript* pPlantilla = pScript->GetVariables()) {
    m_pVariables->CopiaPlantilla(*pPlantilla);
    PonVariablesInternas();
  } else {
    m_pVariables->InitVacio(nullptr);
    m_d.iVarPosRecont = m_d.iVarEtiqRecont = 0;
  }
  AsignaParametros(pPeticion->pParametros);
  // All three automatic updates start on: until the script sets its own resume data, these follow
  // the order lines it stops at.
  m_d.bActPosRecont = m_d.bActLinRecontTrasPos = m_d.bActLinRecontCadaLin = 1;
  m_d.pPosRecont = m_Miembro.PosPredef();
  m_d.iLinRecont = 0;
  m_bAvisadoCorte = false;
  AvanzaHastaParada(0, true);
  m_d.estado.m_pScriptActual = pScript;
  m_d.estado.m_iIdLanzActual = pPeticion->iIdLanzamiento;
  m_d.estado.m_eActitud = CEstadoScript::TAS_INDEFINIDO;
  CopiaEstado(pEstado);
}

// The internal variables follow the parameters directly. With two parameters, the member is
// variable 2, the script number 3, the group number 4, the resume position 5 and the resume label
// 6. The template has to keep this layout; a variable of another type is left untouched.
void CSigueScriptMiembro::PonVariablesInternas() {
  const int32_t p = m_d.pScript->m_nParametros;
  if (auto* yo = DatoSigue<CDatoMiembro>(m_pVariables->GetDato(p), TDS_MIEMBRO)) yo->SetRef(m_Miembro);
  if (auto* n = DatoSigue<CDatoNumero>(m_pVariables->GetDato(p + 1), TDS_NUMERO))
    n->m_iValor = m_d.pScript->m_iIndice;
  if (auto* n = DatoSigue<CDatoNumero>(m_pVariables->GetDato(p + 2), TDS_NUMERO))
    n->m_iValor = m_d.pScript->m_pGrupo ? m_d.pScript->m_pGrupo->m_iNumero : -1;
  m_d.iVarPosRecont = p + 3;
  m_d.iVarEtiqRecont = p + 4;
}

// Values are matched by position. Three values for a script of two parameters log an error and the
// third is dropped; with only one value, the second parameter keeps what the template gave it.
void CSigueScriptMiembro::AsignaParametros(const ContenedorDatoScript* pParametros) {
  const DatoListaScript* l = pParametros ? pParametros->GetLista() : nullptr;
  if (!l) return;
  const CScriptMiembro& s = *m_d.pScript;
  const int32_t m = l->GetNum(), p = s.m_nParametros;
  if (m > p)
    GLOG("ERR: HAN LLEGADO M\xC1S PAR\xC1METROS QUE LOS QUE ACEPTA EL SCRIPT. Script: %s, grupo:%s Bicho:%s\n",
         s.GetNombre(), s.NombreGrupo(), m_Miembro.m_szNombre);
  for (int32_t i = 0; i < p && i < m; ++i) {
    const ContenedorDatoScript* v = l->m_Elementos[size_t(i)].get();
    const VarScript* pVar = m_pVariables->GetVar(i);
    if (!v || !pVar || !pVar->m_pDato) continue;
    if (v->GetTipo() == pVar->m_pDato->GetTipo()) {
      m_pVariables->Asigna(i, *v);
      continue;
    }
    // A value of the wrong type is skipped alone: its variable keeps the template's value and the
    // following ones are still assigned.
    GLOG("ERR: Par\xE1metro de tipo: %s no se corresponde con Var: %s en la llamada al script: %s Grupo:%s Bicho:%s\n",
         GetNombreTipoDatoScript(v->GetTipo()), pVar->m_szNombre, s.GetNombre(), s.NombreGrupo(), m_Miembro.m_szNombre);
  }
}

// Both refusals leave the current script and its variables as they were; the caller then puts the
// new script over them.
void CSigueScriptMiembro::Apila() {
  const char* szScript = m_d.pScript->GetNombre();
  if (m_d.iProfundidad >= MAX_PILA) {
    GLOG("ERR: Se Ha desbordado la pila de scripts en el siguescript. bicho: %s script: %s\n", m_Miembro.m_szNombre,
         szScript);
    return;
  }
  // A return comes back to the saved line as to an order, either repeating it or passing it, so
  // only an order line may be stacked.
  if (m_d.pScript->GetClaseLinea(m_d.iLinea) != TTipoLineaScript::ORDEN) {
    GLOG("ERR: Se ha metido un script en pila estando en una l\xEDnea no de ejecucion de compor. bicho: %s, script: %s\n",
         m_Miembro.m_szNombre, szScript);
    return;
  }
  TMarcoSigueScript& m = m_d.aMarcos[m_d.iProfundidad];
  m.bAlFinal = m_d.bAlFinal, m.iLinea = m_d.iLinea, m.iLinRecont = m_d.iLinRecont;
  m.uFlagsReactividad = m_d.uFlagsReactividad, m.pPosRecont = m_d.pPosRecont, m.pScript = m_d.pScript;
  m_apVariablesMarco[size_t(m_d.iProfundidad)] = std::move(m_pVariables);
  // The old set now belongs to the frame; an empty one takes its place so that the pointer is not
  // left null.
  m_pVariables = std::make_unique<CjtoVarScript>();
  m_pVariables->InitVacio(nullptr);
  ++m_d.iProfundidad;
}

// The depth must be above zero, which SiguienteOrden checks before calling.
void CSigueScriptMiembro::Desapila() {
  const int32_t i = --m_d.iProfundidad;
  TMarcoSigueScript& m = m_d.aMarcos[i];
  m_pVariables = std::move(m_apVariablesMarco[size_t(i)]);
  if (!m_pVariables) {
    m_pVariables = std::make_unique<CjtoVarScript>();
    m_pVariables->InitVacio(nullptr);
  }
  m_d.pScript = m.pScript, m_d.uFlagsReactividad = m.uFlagsReactividad, m_d.iLinea = m.iLinea;
  m_d.bAlFinal = m.bAlFinal, m_d.iLinRecont = m.iLinRecont, m_d.pPosRecont = m.pPosRecont;
  m = TMarcoSigueScript{};
}

// The script and its launch number are noted as finished before the pointer is cleared, so that
// whoever reads the state can tell which launch ended.
void CSigueScriptMiembro::Termina(CEstadoScript* pEstado) {
  m_d.estado.m_pScriptActual = nullptr;
  m_d.estado.m_pScriptFinal = m_d.pScript;
  m_d.estado.m_iIdLanzFinal = m_d.iIdLanzamiento;
  m_d.estado.m_eActitud = CEstadoScript::TAS_INDEFINIDO;
  m_d.bAlFinal = 1;
  // Has to come before the pointer is cleared, as the group and the flags to raise are read from
  // the script.
  if (m_d.pScript && m_d.pScript->m_pGrupo && m_Miembro.Muerto())
    m_d.pScript->m_pGrupo->ActivaFlags(m_d.pScript->m_uFlagsGrupoAlMorir);
  if (m_pVariables) m_pVariables->InitVacio(nullptr);
  m_d.pScript = nullptr;
  CopiaEstado(pEstado);
}

void CSigueScriptMiembro::FinScript(CEstadoScript* pEstado) { Termina(pEstado); }

// ---- Running ----

bool CSigueScriptMiembro::Cortado() const {
  // The cut is not stored but deduced: a search that ended properly rests on an order or on FIN,
  // so any other line of the script means that it ran out of steps there.
  const CScriptMiembro* s = m_d.pScript;
  return s && s->GetLinea(m_d.iLinea) && !s->EsFin(m_d.iLinea) && s->GetClaseLinea(m_d.iLinea) != TTipoLineaScript::ORDEN;
}

// bDesde tells whether line a is examined itself or only those after it. One step count is shared
// by the control lines and the commands, which bounds a loop without orders: a script of 10 lines
// gets 104 steps a call.
void CSigueScriptMiembro::AvanzaHastaParada(int32_t a, bool bDesde) {
  const CScriptMiembro* s = m_d.pScript;
  if (!s) return;
  int32_t nPasos = 0;
  const int32_t nMax = s->PasosMaximos();
  for (;;) {
    a = bDesde ? s->ParadaDesde(a, m_pVariables.get(), false, &nPasos, nMax)
               : s->SiguienteParada(a, m_pVariables.get(), false, &nPasos, nMax);
    m_d.iLinea = a;
    const int32_t iClase = s->GetClaseLinea(a);
    if (s->EsFin(a) || iClase == TTipoLineaScript::ORDEN) {
      m_bAvisadoCorte = false;
      if (iClase == TTipoLineaScript::ORDEN) AnotaLineaOrden(a);
      return;
    }
    // With the steps spent, a command is not run: it stays as the current line, and the next call
    // examines it again, so it still runs just once.
    if (iClase == TTipoLineaScript::COMANDO && nPasos < nMax) {
      ++nPasos;
      EjecutaComando(a);
      // The command may have ended the script or put another in its place (an event the member
      // hears): the run goes no further.
      if (m_d.pScript != s || m_d.bAlFinal) return;
      // The command has been run, so the search goes on after it; starting at it would run it
      // again.
      bDesde = false;
      continue;
    }
    if (!m_bAvisadoCorte)
      GLOG("WAR: el script: %s del grupo: %s de %s ha dado %d pasos sin parar en una orden; sigue en el siguiente "
           "tick\n",
           s->GetNombre(), s->NombreGrupo(), m_Miembro.m_szNombre, nMax);
    // Keeps a script that is cut call after call from logging each time; reaching an order or FIN
    // allows the warning again.
    m_bAvisadoCorte = true;
    return;
  }
}

// Kept twice: in m_d for the follower, and in the script's internal variable so that its lines can
// read it. A simple script has no such variable.
void CSigueScriptMiembro::PonPosRecontinuar(IPosicionPredefinida* pPos) {
  m_d.pPosRecont = pPos;
  if (!m_d.pScript || m_d.pScript->m_bSimple) return;
  if (auto* v = DatoSigue<CDatoPosPredef>(m_pVariables->GetDato(m_d.iVarPosRecont), TDS_POSPREDEF))
    v->m_pPos = pPos;
}

void CSigueScriptMiembro::PonEtiqRecontinuar(int32_t iLinea) {
  m_d.iLinRecont = iLinea;
  if (!m_d.pScript || m_d.pScript->m_bSimple) return;
  if (auto* v = DatoSigue<CDatoEtiqueta>(m_pVariables->GetDato(m_d.iVarEtiqRecont), TDS_ETIQUETA))
    v->m_iLinea = iLinea;
}

void CSigueScriptMiembro::AnotaLineaOrden(int32_t a) {
  const CScriptMiembro& s = *m_d.pScript;
  const int32_t iTipo = s.GetTipoLinea(a);
  if (iTipo != TL_IRAPOSP && iTipo != TL_ENGANCHA_POSICION) {
    if (m_d.bActLinRecontCadaLin) PonEtiqRecontinuar(a);
    return;
  }
  ContenedorDatoScript* c = ParametroLinea(a, 0);
  const CDatoPosPredef* pDatoPos = DatoSigue<CDatoPosPredef>(c, TDS_POSPREDEF);
  // A target that is not a predefined position gives null, and that null replaces the resume
  // position while its update is on.
  IPosicionPredefinida* pPos = pDatoPos ? pDatoPos->m_pPos : nullptr;
  m_d.bActLinRecontCadaLin = 0;
  if (m_d.bActPosRecont) PonPosRecontinuar(pPos);
  if (m_d.bActLinRecontTrasPos) {
    // A look-ahead: the loops it passes do not count.
    int32_t nPasos = 0;
    PonEtiqRecontinuar(s.SiguienteParada(a, m_pVariables.get(), true, &nPasos, s.PasosMaximos()));
  }
}

void CSigueScriptMiembro::SiguienteOrden(CEstadoScript*) {
  if (!m_d.pScript) return;
  // After a cut the line itself is still pending and must be examined; after an order, that order
  // is done and the search starts beyond it.
  bool bDesde = Cortado();
  for (;;) {
    AvanzaHastaParada(m_d.iLinea, bDesde);
    const CScriptMiembro* s = m_d.pScript;
    if (!s || m_d.bAlFinal || !s->EsFin(m_d.iLinea)) return;
    if (m_d.iProfundidad == 0) {
      // The end is only marked: the script stays in place until FinScript or a new launch ends it.
      m_d.bAlFinal = 1;
      return;
    }
    Desapila();
    // The caller is back on the order it was interrupted in. With the resume flag that order is
    // carried out again; otherwise the search goes past it, and if it meets FIN the next frame is
    // taken.
    if (!m_d.pScript || m_d.pScript->RepiteTrasLlamada(m_d.iLinea)) return;
    bDesde = false;
  }
}

void CSigueScriptMiembro::Recontinua() {
  const CScriptMiembro* s = m_d.pScript;
  if (!s || m_d.iLinRecont == -1) return;
  if (!s->GetLinea(m_d.iLinRecont)) {
    // The line is not the script's: the follower stays where it is.
    GLOG("ERR: Error al recontinuar un script, l\xEDnea m\xE1s all\xE1 del final. B: %s Sc: %s nl: %d\n",
         m_Miembro.m_szNombre, s->GetNombre(), m_d.iLinRecont);
    return;
  }
  m_d.iLinea = m_d.iLinRecont;
  m_bAvisadoCorte = false;
  // Starts at the resume line itself, because that is the line still to be done; it need not be an
  // order, and the commands met on the way run again.
  AvanzaHastaParada(m_d.iLinea, true);
}

int32_t CSigueScriptMiembro::GetTipoLineaActual() const {
  if (!m_d.pScript) return -1;
  // A cut search waits a tick where it stopped.
  return Cortado() ? int32_t(TL_ESPERAR_TIEMPO) : m_d.pScript->GetTipoLinea(m_d.iLinea);
}

// ---- Readers of the current line ----

ContenedorDatoScript* CSigueScriptMiembro::ParametroLinea(int32_t iLinea, int32_t iParam) {
  // Takes any line and checks no type, which the command lines and the look at position orders
  // need.
  return m_d.pScript ? m_d.pScript->GetParametro(iLinea, iParam, m_pVariables.get()) : nullptr;
}

ContenedorDatoScript* CSigueScriptMiembro::Parametro(int32_t iParam, int32_t iTipo) {
  // A line where the search was cut is not an order, so its parameters must not be read as one's.
  if (!m_d.pScript || Cortado()) return nullptr;
  ContenedorDatoScript* c = ParametroLinea(m_d.iLinea, iParam);
  return CompruebaTipoContenedor(c, iTipo) ? c : nullptr;
}

// A missing or mistyped parameter reads as 0, which the caller cannot tell from a written 0.
int32_t CSigueScriptMiembro::LeeParamNumero(int32_t i) {
  const auto* d = DatoSigue<CDatoNumero>(Parametro(i, TDS_NUMERO), TDS_NUMERO);
  return d ? d->m_iValor : 0;
}

uint32_t CSigueScriptMiembro::LeeParamAngulo(int32_t i) {
  const auto* d = DatoSigue<CDatoAngulo>(Parametro(i, TDS_ANGULO), TDS_ANGULO);
  return d ? d->m_aAngulo : 0;
}

int32_t CSigueScriptMiembro::LeeParamEstadoLogico(int32_t i) {
  const auto* d = DatoSigue<CDatoEstadoLogico>(Parametro(i, TDS_ESTADOLOGICO), TDS_ESTADOLOGICO);
  return d ? d->m_iEstado : -1;
}

bool CSigueScriptMiembro::LeeParamBool(int32_t i) {
  const auto* d = DatoSigue<CDatoBool>(Parametro(i, TDS_BOOL), TDS_BOOL);
  return d && d->m_bValor != 0;
}

const char* CSigueScriptMiembro::LeeParamCadena(int32_t i) {
  const auto* d = DatoSigue<CDatoCadena>(Parametro(i, TDS_CADENA), TDS_CADENA);
  return d ? d->m_szTexto : nullptr;
}

// pos may have been written even when the answer is false: coordinates without a sector are copied
// but do not count as a position.
bool CSigueScriptMiembro::LeeParamPos(int32_t i, TDescriptorPos& pos) {
  const auto* d = DatoSigue<CDatoPosXYZEsc>(Parametro(i, TDS_POSXYZESC), TDS_POSXYZESC);
  if (!d) return false;
  pos = d->m_Pos;
  return pos.pSector != nullptr;
}

// The parameter may take two forms. Coordinates fill pos and answer null, with bPos telling
// whether they have a sector; a predefined position is returned and leaves pos alone and bPos
// false. On null the caller must look at bPos before using pos.
CPosPredef* CSigueScriptMiembro::LeeParamPosPredef(int32_t i, TDescriptorPos& pos, bool& bPos) {
  bPos = false;
  ContenedorDatoScript* c = Cortado() ? nullptr : ParametroLinea(m_d.iLinea, i);
  if (const auto* x = DatoSigue<CDatoPosXYZEsc>(c, TDS_POSXYZESC)) {
    pos = x->m_Pos;
    bPos = pos.pSector != nullptr;
    return nullptr;
  }
  const auto* d = CompruebaTipoContenedor(c, TDS_POSPREDEF) ? DatoSigue<CDatoPosPredef>(c, TDS_POSPREDEF) : nullptr;
  return d ? dynamic_cast<CPosPredef*>(d->m_pPos) : nullptr;
}

CBicho* CSigueScriptMiembro::LeeParamBicho(int32_t i) {
  const auto* d = DatoSigue<CDatoBicho>(Parametro(i, TDS_BICHO), TDS_BICHO);
  return d ? d->m_pBicho : nullptr;
}

CBicho* CSigueScriptMiembro::LeeParamMiembro(int32_t i) {
  const auto* d = DatoSigue<CDatoMiembro>(Parametro(i, TDS_MIEMBRO), TDS_MIEMBRO);
  // A member that is an entity gives null, as does a missing parameter.
  return d && d->m_Ref.m_iTipo == RefMiembro::BICHO ? d->m_Ref.m_pBicho : nullptr;
}

// Answers the index in kModosEspecialesScript, and -1 for a missing text or an unlisted name.
int32_t CSigueScriptMiembro::LeeParamModoEspecial(int32_t i) {
  const char* sz = LeeParamCadena(i);
  for (int32_t k = 0; sz && k < int32_t(std::size(kModosEspecialesScript)); ++k)
    if (IgualesSinCaso(sz, kModosEspecialesScript[k])) return k;
  return -1;
}
