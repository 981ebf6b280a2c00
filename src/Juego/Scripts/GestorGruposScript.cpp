/*
 * Builds the script groups of a mission from a parsed tree, runs them every tick and saves or
 * restores them. Reading goes in two passes, first names and variables, then scripts and members,
 * because the second pass looks groups up by name. Init then post-loads the groups and subscribes
 * them to events, while a saved game builds the same groups and lets grabacarga fill in their
 * state. Raised events come in by two ways: EventoLanzado passes one to a given group, and
 * ActivaVarEventosCodigo sets the global booleans bound to its code.
 */
#include "Juego/Scripts/GestorGruposScript.h"

#include <string>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/IncludeMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// Set by InitDesdeMsb and by Run, so Actual has an answer while a manager is being read and the
// world does not point to it yet. It owns nothing.
GestorGruposScript* g_pUltimoLeido = nullptr;

}  // namespace

GestorGruposScript::GestorGruposScript() = default;

GestorGruposScript::~GestorGruposScript() {
  Libera();
  // Without this, Actual would return a destroyed manager once the world is gone.
  if (g_pUltimoLeido == this) g_pUltimoLeido = nullptr;
}

GestorGruposScript* GestorGruposScript::Actual() {
  if (g_pMundo)
    if (auto* p = dynamic_cast<GestorGruposScript*>(g_pMundo->m_pGruposScript)) return p;
  return g_pUltimoLeido;
}

void GestorGruposScript::Libera() {
  m_Grupos.clear();
  m_nGrupos = 0;
  m_Globales.Libera();
  m_Enlaces.clear();
  m_bInicializado = 0;
}

int32_t GestorGruposScript::Init(const CMsb* pRaiz) {
  const int32_t r = InitDesdeMsb(pRaiz, false);
  // InitDesdeMsb has already logged the error; the caller gets its code and finds no groups.
  if (r != 0) {
    m_bFallido = 1;
    m_Grupos.clear();
    m_nGrupos = 0;
    return r;
  }
  // The order matters: a group that fails its post-load is marked non-functional here, and
  // SuscribeEventos skips the groups with that mark.
  for (auto& g : m_Grupos) g->PostCargaBichos();
  m_Globales.PostCarga();
  for (auto& g : m_Grupos) g->SuscribeEventos();
  for (auto& g : m_Grupos) {
    std::string vivos;
    const ListaMiembrosGrupo& l = g->GetMiembros();
    for (int32_t i = 0; i < l.GetNum(); ++i)
      if (!l.GetMiembro(i)->Muerto()) vivos += std::string(vivos.empty() ? "" : " ") + l.GetMiembro(i)->m_szNombre;
    GLOG("INF: GruposScript: grupo %s leido con %d miembros, %d vivos: %s\n", g->GetNombre(), l.GetNum(),
         l.CuentaVivos(), vivos.c_str());
  }
  return 0;
}

int32_t GestorGruposScript::InitDesdeMsb(const CMsb* pRaiz, bool bCargando) {
  if (m_bInicializado) Libera();
  m_Grupos.clear();
  m_nGrupos = 0;
  m_Enlaces.clear();
  m_bFallido = 0;
  g_pUltimoLeido = this;
  m_Globales.InitVacio(nullptr);
  // A mission without group scripts counts as a successful read with zero groups.
  if (!pRaiz) {
    m_bInicializado = 1;
    return 0;
  }
  int32_t iError = 0;
  const CMsb* pMsbGrupos = pRaiz->GetTagged("LISTA_GRUPOS");
  // The list is required even when DESACTIVAR_GRUPOS is present: a root without it ends in the
  // error branch below.
  if (!pMsbGrupos) {
    ASSERTGLOG(pMsbGrupos, "NO HAY 'LISTA_GRUPOS' EN EL .GSC\n");
    iError = 1;
  }
  const bool bDesactivados = pRaiz->GetTagged("DESACTIVAR_GRUPOS") != nullptr;
  // With the groups switched off neither the groups nor the globals are read, yet the manager ends
  // up initialised and not failed.
  if (!bDesactivados && pMsbGrupos) {
    const int32_t n = pMsbGrupos->GetNumIndexed();
    if (m_Globales.Init(pRaiz, false, nullptr, false) != 0) iError = 1;
    for (int32_t i = 0; i < n && !iError; ++i) {
      auto g = std::make_unique<GrupoScript>(this);
      // The group is stored even when its name fails to read; the error stops the loop and the
      // branch below discards the whole vector.
      iError = g->InitNombre(pMsbGrupos->GetIndexed(i), i);
      m_Grupos.push_back(std::move(g));
    }
    // The second phase finds groups by name (killer groups, flag conditions).
    m_nGrupos = int32_t(m_Grupos.size());
    // InitResto reports its failures through the non-functional mark and not through a return
    // code, so they are collected by the EsFuncional loop further down.
    for (int32_t i = 0; i < m_nGrupos && !iError; ++i) m_Grupos[size_t(i)]->InitResto(pMsbGrupos->GetIndexed(i), bCargando);
  }
  // Switched-off groups have no global variables for the bindings to set.
  if (!iError && !bCargando && !bDesactivados) iError = LeeVarEventos(pRaiz->GetTagged("VAR_EVENTOS"));
  // m_bInicializado stays 0 on this path, so a later load in grabacarga reads the mission's groups
  // again.
  if (iError) {
    ASSERTGLOG(false, "ERR: (SCRIPTS) el gestor de grupos de script no se ha inicializado correctamente\n");
    m_bFallido = 1;
    m_Grupos.clear();
    m_nGrupos = 0;
    return iError;
  }
  // One broken group leaves the mission with none: the manager still initialises.
  for (const auto& g : m_Grupos)
    if (!g->EsFuncional()) {
      // The result is still 0, so callers tell this case by m_bFallido. The break is needed
      // because clear() has just invalidated the vector being walked.
      m_bFallido = 1;
      m_Grupos.clear();
      m_nGrupos = 0;
      break;
    }
  m_bInicializado = 1;
  return 0;
}

CDatoBool* GestorGruposScript::VariableDeEnlace(int32_t iVariable) const {
  ContenedorDatoScript* p = m_Globales.GetDato(iVariable);
  if (!CompruebaTipoContenedor(p, TDS_BOOL)) return nullptr;
  return static_cast<CDatoBool*>(p->GetDato());
}

// Each entry is a pair: event code name, then global variable name. A binding whose variable is
// missing or not a boolean is stored too, and VariableDeEnlace rejects it whenever it is used.
int32_t GestorGruposScript::LeeVarEventos(const CMsb* pLista) {
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* pEntrada = pLista->GetIndexed(i);
    TEnlaceEvento e;
    char szCodigo[256] = {};
    CopiaCortada(szCodigo, sizeof szCodigo, TextoNodo(pEntrada ? pEntrada->GetIndexed(0) : nullptr));
    e.iCodigo = CodigoEvento(szCodigo);
    e.iVariable = m_Globales.BuscaIndice(TextoNodo(pEntrada ? pEntrada->GetIndexed(1) : nullptr));
    // The bound boolean starts false whatever value the file gave it, so it turns true when the
    // event is raised.
    if (CDatoBool* b = VariableDeEnlace(e.iVariable)) b->m_bValor = 0;
    m_Enlaces.push_back(e);
  }
  return 0;
}

int32_t GestorGruposScript::PostCarga() {
  // The same post-load passes as in Init, without subscribing to events or logging the members.
  for (auto& g : m_Grupos) g->PostCargaBichos();
  return m_Globales.PostCarga();
}

void GestorGruposScript::Run() {
  g_pUltimoLeido = this;
  for (auto& g : m_Grupos)
    if (g->m_bInicializado) g->Run();
}

// The pointer is compared and not followed, so a group this manager does not hold is simply
// ignored.
void GestorGruposScript::EventoLanzado(GrupoScript* pGrupo, int32_t iCodigo) {
  for (auto& g : m_Grupos)
    if (g.get() == pGrupo) g->EventoLanzado(iCodigo);
}

void GestorGruposScript::ActivaVarEventosCodigo(int32_t iCodigo) {
  // The search goes on after a match: one event may set several variables.
  for (const TEnlaceEvento& e : m_Enlaces) {
    if (e.iCodigo != iCodigo) continue;
    if (CDatoBool* b = VariableDeEnlace(e.iVariable)) {
      // The message appears on the change from false to true; raising the event again logs
      // nothing.
      if (!b->m_bValor)
        GLOG("INF: GruposScript: el evento %s pone a cierto la variable global %s\n", TextoCodigo(iCodigo).c_str(),
             m_Globales.GetVar(e.iVariable)->m_szNombre);
      b->m_bValor = 1;
    }
  }
}

GrupoScript* GestorGruposScript::GetGrupo(int32_t iNumero) const {
  if (iNumero >= 0 && iNumero < m_nGrupos) return m_Grupos[size_t(iNumero)].get();
  GLOG("ERR: se ha intentado acceder al grupo: %d y solo hay: %d\n", iNumero, m_nGrupos);
  return nullptr;
}

// Names compare without case and the first match in file order wins. A null name finds nothing,
// and piIndice, when given, receives -1.
GrupoScript* GestorGruposScript::BuscaGrupo(const char* szNombre, int32_t* piIndice) const {
  for (int32_t i = 0; i < m_nGrupos; ++i)
    if (szNombre && IgualesSinCaso(m_Grupos[size_t(i)]->GetNombre(), szNombre)) {
      if (piIndice) *piIndice = i;
      return m_Grupos[size_t(i)].get();
    }
  if (piIndice) *piIndice = -1;
  return nullptr;
}

GrupoScript* GestorGruposScript::BuscaGrupoDeMiembro(const RefMiembro& miembro, int32_t* piIndice) const {
  for (int32_t i = 0; i < m_nGrupos; ++i)
    if (m_Grupos[size_t(i)]->EsMiembro(miembro)) {
      if (piIndice) *piIndice = i;
      return m_Grupos[size_t(i)].get();
    }
  if (piIndice) *piIndice = -1;
  return nullptr;
}

GrupoScript* GestorGruposScript::BuscaGrupoDeBicho(const CBicho* pBicho, int32_t* piIndice) const {
  for (int32_t i = 0; i < m_nGrupos; ++i)
    if (m_Grupos[size_t(i)]->EsMiembroBicho(pBicho)) {
      if (piIndice) *piIndice = i;
      return m_Grupos[size_t(i)].get();
    }
  if (piIndice) *piIndice = -1;
  return nullptr;
}

void GestorGruposScript::PasaBichoAGrupo(CBicho* pBicho, const char* szGrupo) {
  if (!pBicho) return;
  // The old group is left first, so a bicho moved to its own group is taken out and added again.
  if (GrupoScript* pViejo = BuscaGrupoDeBicho(pBicho, nullptr)) pViejo->QuitaBicho(pBicho);
  GrupoScript* pNuevo = BuscaGrupo(szGrupo, nullptr);
  if (!pNuevo) {
    GLOG("ERR: se ha intentado pasar el bicho: %s a un grupo inexistente:%s \n", pBicho->m_szToken,
         szGrupo ? szGrupo : "");
    return;
  }
  pNuevo->AnadeBicho(pBicho);
}

void GestorGruposScript::PasaVivosDeGrupo(const char* szDestino, const char* szOrigen) {
  GrupoScript* pDestino = BuscaGrupo(szDestino, nullptr);
  GrupoScript* pOrigen = BuscaGrupo(szOrigen, nullptr);
  if (!pDestino || !pOrigen) {
    GLOG("ERR: no existe el grupo de origen: %s o el de destino: %s al mover los vivos de uno a otro\n",
         szOrigen ? szOrigen : "", szDestino ? szDestino : "");
    return;
  }
  ListaMiembrosGrupo& origen = pOrigen->GetMiembros();
  // Walking down from the last member keeps the indices still to visit valid while QuitaBicho
  // shortens the list: removing number 2 of 0..2 leaves 0 and 1 where they were.
  for (int32_t i = origen.GetNum() - 1; i >= 0; --i) {
    RefMiembro* r = origen.GetMiembro(i);
    if (!r || !r->VivoYApto() || r->m_iTipo != RefMiembro::BICHO) continue;
    // The pointer is copied out because r refers to a list entry that the next call removes.
    CBicho* pBicho = r->m_pBicho;
    origen.QuitaBicho(pBicho);
    pDestino->AnadeBicho(pBicho);
  }
}

void GestorGruposScript::DebugInfo(DebugTraceList* pLista) const {
  for (const auto& g : m_Grupos) g->DebugInfo(pLista);
}

int32_t GestorGruposScript::InitDesdeMision() {
  const CMsb* pMision = g_pMundo ? g_pMundo->m_pNodoMisionCarga : nullptr;
  CMsb* pSeccion = nullptr;
  CFicheroMsb* pFichero = nullptr;
  if (pMision)
    BuscaTagOFichero(pMision, "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", g_pMundo->m_szMision, &pSeccion, &pFichero);
  // Without a world or a mission node the section stays null, which reads as a mission with no
  // groups. Passing true leaves the event bindings and the members to the saved record.
  const int32_t r = InitDesdeMsb(pSeccion, true);
  // Closed after the reading, since the section may lie inside this file.
  if (pFichero && g_pGestorMsb) g_pGestorMsb->Close(pFichero);
  return r;
}

int32_t GestorGruposScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba && !m_bInicializado && InitDesdeMision() != 0) {
    GLOG("ERR: Seccion MUND: grupos de script: el fichero de grupos no se lee\n");
    return 1;
  }
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[2] = {0, 0};
  uint8_t bIni = m_bInicializado, bFallido = m_bFallido;
  // The binding count is followed by a word that repeats whether there are bindings. With 3
  // bindings the part up to the globals takes 12 + 4 + 3 * 8 = 40 bytes.
  int32_t nEnlaces = int32_t(m_Enlaces.size()), nGrupos = m_nGrupos;
  uint32_t uEnlaces = nEnlaces > 0 ? 1u : 0u;
  c.Byte(bIni);
  c.Byte(bFallido);
  c.Bytes(relleno, 2);
  c.I32(nEnlaces);
  c.I32(nGrupos);
  c.U32(uEnlaces);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    if (bIni > 1 || bFallido > 1) {
      GLOG("ERR: Seccion MUND: grupos de script: inicializado %u o fallido %u fuera de rango\n", bIni, bFallido);
      return 1;
    }
    // The count is checked against the bytes left before the vector is sized with it. The group
    // count must equal the one built from the file, since the groups are read back by position.
    if (nEnlaces < 0 || (uEnlaces != 0) != (nEnlaces > 0) || !c.CuentaCabe(nEnlaces, 8) || nGrupos != m_nGrupos) {
      GLOG("ERR: Seccion MUND: grupos de script: %d enlaces de eventos (palabra %u, quedan %zu bytes) y %d grupos; el "
           "fichero tiene %d grupos\n",
           nEnlaces, uEnlaces, c.Restantes(), nGrupos, m_nGrupos);
      return 1;
    }
    m_Enlaces.assign(size_t(nEnlaces), TEnlaceEvento{});
  }
  for (TEnlaceEvento& e : m_Enlaces) {
    c.I32(e.iCodigo);
    c.I32(e.iVariable);
    if (!c.Bien()) return 1;
    // NUM_INVALIDO_VAR_SCRIPT is accepted because an unresolved binding is stored and saved like
    // the others. The upper limit comes from the globals built from the file; their own record is
    // read afterwards.
    if (!bGraba && (e.iVariable < NUM_INVALIDO_VAR_SCRIPT || e.iVariable >= m_Globales.GetNum())) {
      GLOG("ERR: Seccion MUND: grupos de script: un enlace de evento nombra la variable %d de %d\n", e.iVariable,
           m_Globales.GetNum());
      return 1;
    }
  }
  // The globals are in the record only when there are groups, and saving and loading decide it by
  // the same count.
  if (nGrupos != 0 && m_Globales.grabacarga(bGraba, pStream) != 0) return 1;
  for (auto& g : m_Grupos)
    if (g->grabacarga(bGraba, pStream) != 0) return 1;
  if (!bGraba) {
    // Taken from the record last, so a load that fails halfway leaves both flags as they were.
    m_bInicializado = bIni;
    m_bFallido = bFallido;
  }
  return 0;
}
