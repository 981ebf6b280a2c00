/*
 * Builds the mission's rules from data and runs them: when a rule's conditions hold its operations
 * are executed, otherwise its list for that case. Conditions and operations are made by class name
 * through their registries, on Init and on loading alike. Events and deaths go to the conditions
 * as they come; the decision waits for Run, which updates the conditions' latches and then counts
 * them. A rule that failed to initialise, or a once-only rule that has run, has m_bActiva at 0 and
 * is skipped.
 */
#include "Juego/Intendencia/Int_Reglas.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Unidades/Registros.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr const char* SIN_NOMBRE = "<SIN NOMBRE>";
constexpr int32_t TAM_NOMBRE_CLASE = 40;

// An entry ( class parameters ): its class name (at most 39 characters) and record.
const char* ClaseDe(const CMsb* pEntrada, char (&sz)[TAM_NOMBRE_CLASE], const CMsb** ppParametros) {
  // Both results are emptied first, so a null or empty entry gives an empty name and a null
  // record, and a class without parameters keeps the null record.
  sz[0] = '\0';
  *ppParametros = nullptr;
  if (!pEntrada || pEntrada->GetNumIndexed() < 1) return sz;
  if (const CMsb* p = pEntrada->GetIndexed(0); p && p->GetStringPtr()) CopiaCortada(sz, sizeof sz, p->GetStringPtr());
  if (pEntrada->GetNumIndexed() > 1) *ppParametros = pEntrada->GetIndexed(1);
  return sz;
}

// The common keys of a condition, then its class's own. 0, or 1.
int32_t InitCondicion(CCondicionIntendencia& c, const CMsb* p) {
  c.ResetBase();
  char sz[32] = {};
  if (p) p->GetStringDef("CUANDOCOMPROBAR", sz, sizeof sz, "SIEMPRE");
  c.m_bSoloHastaPrimerTrue = std::strcmp(sz, "SOLOHASTAPRIMERTRUE") == 0 ? 1 : 0;
  c.m_bNegada = p && p->GetBoolDef("NEGADA", false) ? 1 : 0;
  c.m_iTicksParaTrue = p ? p->GetIntDef("TICKSPARATRUE", 1) : 1;
  if (c.InitPropio(p) != 0) {
    c.m_bValido = 0;
    return 1;
  }
  c.m_bValido = 1;
  return 0;
}

// Operations of a list into v; true when each was made and read.
bool LeeOperaciones(const CMsb* pLista, std::vector<std::unique_ptr<COperacionIntendencia>>& v) {
  // Reading goes on past a bad entry. One of unknown class is left out, one whose Init fails is
  // kept in v; both give false, and CRegla::Init then disables the rule. A null list gives true
  // and adds nothing.
  bool bBien = true;
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    char szClase[TAM_NOMBRE_CLASE];
    const CMsb* pParametros;
    ClaseDe(pLista->GetIndexed(i), szClase, &pParametros);
    std::unique_ptr<COperacionIntendencia> p(g_RegistroOperaciones.CreaPorNombre(szClase));
    if (!p) {
      GLOG("ERR: la operacion de intendencia: %s no existe\n", szClase);
      bBien = false;
      continue;
    }
    if (p->Init(pParametros) != 0) bBien = false;
    v.push_back(std::move(p));
  }
  return bBien;
}

// Lets GrabaCargaElementos pick the registry from its element type, so one body serves conditions
// and operations.
template <class Base>
TRegistroClases<Base>& Registro();
template <>
TRegistroClases<CCondicionIntendencia>& Registro() {
  return g_RegistroCondiciones;
}
template <>
TRegistroClases<COperacionIntendencia>& Registro() {
  return g_RegistroOperaciones;
}

// A list of elements: presence word, then each element's class name (a saved string) and its
// own record; reading makes each by its name (an empty name leaves the slot empty).
template <class Base>
bool GrabaCargaElementos(bool bGraba, CStreamGrabacarga* pStream, int32_t n, std::vector<std::unique_ptr<Base>>& v) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uPresente = n > 0 ? 1 : 0;
  c.U32(uPresente);
  if (!c.Bien()) return false;
  // On a load the presence word comes from the stream, and a 0 empties the list whatever n says.
  if (!bGraba) {
    v.clear();
    if (!uPresente) return true;
    // An empty slot is its name's length word alone: 4 bytes at the least, so that slots that
    // load also load again from their own save.
    if (!c.CuentaCabe(n, 4)) {
      GLOG("ERR: Seccion MUND: intendencia: %d elementos de regla no caben en el registro\n", n);
      return false;
    }
    v.resize(size_t(n));
  }
  for (std::unique_ptr<Base>& p : v) {
    char szClase[256] = {};
    if (bGraba && p) {
      const std::string_view nombre = Registro<Base>().NombreDeObjeto(*p);
      std::memcpy(szClase, nombre.data(), std::min(nombre.size(), sizeof szClase - 1));
    }
    if (GrabaCargaString(bGraba ? 1 : 0, bGraba && !szClase[0] ? nullptr : szClase, sizeof szClase, pStream) != 0)
      return false;
    if (!bGraba && szClase[0]) {
      // The object must exist before its record can be read. An unknown class ends the load, as
      // the length of its record is not known here and the next element could not be found.
      p.reset(Registro<Base>().CreaPorNombre(szClase));
      if (!p) {
        GLOG("ERR: Seccion MUND: intendencia: clase de regla desconocida: %s\n", szClase);
        return false;
      }
    }
    if (p && p->grabacarga(bGraba, pStream) != 0) return false;
  }
  return true;
}

}  // namespace

// ---- A rule ----

int32_t CRegla::Init(const CMsb* p) {
  // Without this a second Init would append to the old conditions and operations.
  Libera();
  m_bActiva = 1, m_iTipo = AND, m_bSoloUnaVez = 0, m_nCondicionesCumplidas = 0, m_nVecesEjecutada = 0;
  CopiaCortada(m_szNombre, sizeof m_szNombre, SIN_NOMBRE);
  if (p && p->GetTagged("NOMBRE"))
    p->GetStringDef("NOMBRE", m_szNombre, sizeof m_szNombre, SIN_NOMBRE);
  else
    GLOG("ERR: Hay una regla que no tiene Nombre.\n");
  if (p && p->GetTagged("TIPOANDOR")) {
    char sz[6] = {};
    p->GetStringDef("TIPOANDOR", sz, sizeof sz, "AND");
    m_iTipo = std::strcmp(sz, "OR") == 0 ? OR : AND;
  } else {
    GLOG("ERR: la regla:%s que no tiene Tipo And/Or definido\n", m_szNombre);
  }
  char szCuando[32] = {};
  if (p) p->GetStringDef("CUANDOEJECUTAR", szCuando, sizeof szCuando, "CADAVEZQUESECUMPLA");
  m_bSoloUnaVez = std::strcmp(szCuando, "SOLOLAPRIMERAVEZ") == 0 ? 1 : 0;

  bool bFallo = false;
  const CMsb* pCond = p ? p->GetTagged("CONDICIONES") : nullptr;
  // Stops at the first bad condition, which stays in the list if its class exists; the operations
  // are then not read.
  for (int32_t i = 0, n = pCond ? pCond->GetNumIndexed() : 0; i < n && !bFallo; ++i) {
    char szClase[TAM_NOMBRE_CLASE];
    const CMsb* pParametros;
    ClaseDe(pCond->GetIndexed(i), szClase, &pParametros);
    std::unique_ptr<CCondicionIntendencia> c(g_RegistroCondiciones.CreaPorNombre(szClase));
    if (!c) {
      GLOG("ERR: la condicion de intendencia: %s no existe\n", szClase);
      bFallo = true;
      break;
    }
    bFallo = InitCondicion(*c, pParametros) != 0;
    m_Condiciones.push_back(std::move(c));
  }
  if (!bFallo) {
    const bool bOper = LeeOperaciones(p ? p->GetTagged("OPERACIONES") : nullptr, m_Operaciones);
    const bool bNo = LeeOperaciones(p ? p->GetTagged("OPERACIONES_CUANDO_NO_SE_CUMPLE") : nullptr, m_OperacionesNo);
    bFallo = !bOper || !bNo;
    // An AND rule with no conditions would hold on every Run, as 0 latched equals a size of 0. The
    // list for the unmet case may be empty.
    if (m_Condiciones.empty() || m_Operaciones.empty()) {
      GLOG("ERR: la regla de intendencia: %s TIENE QUE TENER AL MENOS UNA CONDICION Y UNA OPERACION\n", m_szNombre);
      bFallo = true;
    }
  }
  // Set on failure too; what keeps a failed rule from running is m_bActiva at 0.
  m_bInicializado = 1;
  if (!bFallo) return 0;
  GLOG("ERR: ERROR EN LA INICIALIZACION DE la REGLA DE INTENDENCIA:%s\n", m_szNombre);
  m_bActiva = 0;
  return 1;
}

void CRegla::Libera() {
  m_Condiciones.clear(), m_Operaciones.clear(), m_OperacionesNo.clear();
  m_bInicializado = 0;
}

// Turns one evaluation into the latch that CRegla::Evalua counts. Negation comes first, so
// m_iTicksTrue counts the negated results. With m_iTicksParaTrue at 3, starting from 0, two true
// results leave the latch open and the third sets it. A false result clears the latch here but not
// the count. Once latched, a condition with m_bSoloHastaPrimerTrue is no longer evaluated.
void CRegla::EvaluaCondicion(CCondicionIntendencia& c) {
  if (c.m_bEnganchada && c.m_bSoloHastaPrimerTrue) return;
  c.m_bUltimoResultado = 0;
  c.Evalua();
  if (c.m_bNegada) c.m_bUltimoResultado = c.m_bUltimoResultado ? 0 : 1;
  if (!c.m_bUltimoResultado) {
    c.m_bEnganchada = 0;
    return;
  }
  if (c.m_iTicksTrue < INT32_MAX) ++c.m_iTicksTrue;
  c.m_bEnganchada = c.m_iTicksTrue >= c.m_iTicksParaTrue ? 1 : 0;
}

void CRegla::Evalua() {
  m_nCondicionesCumplidas = 0;
  for (const auto& c : m_Condiciones) m_nCondicionesCumplidas += c && c->m_bEnganchada ? 1 : 0;
  // With 2 of 3 conditions latched an OR rule runs m_Operaciones and an AND rule m_OperacionesNo.
  // An empty slot counts in the size but not among the latched, so it keeps an AND rule from
  // holding.
  const bool bCumple = m_iTipo == OR ? m_nCondicionesCumplidas >= 1
                                     : m_nCondicionesCumplidas == int32_t(m_Condiciones.size());
  if (bCumple) {
    ++m_nVecesEjecutada;
    for (const auto& o : m_Operaciones)
      if (o) o->Ejecuta();
    if (m_bSoloUnaVez) m_bActiva = 0;
  } else {
    for (const auto& o : m_OperacionesNo)
      if (o) o->Ejecuta();
  }
}

void CRegla::Run() {
  if (!m_bActiva) return;
  // Evaluation does not stop at the first true condition, so the tick counts of an OR rule advance
  // together.
  for (const auto& c : m_Condiciones)
    if (c) EvaluaCondicion(*c);
  Evalua();
}

void CRegla::Evento(int32_t iCodigo) {
  if (!m_bActiva) return;
  for (const auto& c : m_Condiciones)
    if (c) c->EntregaEvento(iCodigo, 0);
}

void CRegla::MuerteBicho(CBicho* pBicho) {
  if (!m_bActiva) return;
  for (const auto& c : m_Condiciones)
    if (c) c->BichoMuerto(pBicho);
}

void CRegla::PrimerTick() {
  if (!m_bActiva) return;
  for (const auto& c : m_Condiciones)
    if (c) c->ResuelveReferencias();
}

void CRegla::PostCarga() {
  if (!m_bActiva) return;
  for (const auto& c : m_Condiciones)
    if (c) c->ResuelveReferenciasPostCarga();
}

std::string CRegla::DebugTexto() const {
  std::string s;
  AnadeDebug(s, 255, "Regla: %s Activa: %s  Veces Ej.: %d\n CantCond.: %d  CondCumplidas:%d\n", m_szNombre,
             SiNo(m_bActiva), m_nVecesEjecutada, int(m_Condiciones.size()), m_nCondicionesCumplidas);
  AnadeDebug(s, 255, "TicksCond: ");
  for (const auto& c : m_Condiciones) AnadeDebug(s, 255, "%d ", c ? c->m_iTicksTrue : 0);
  AnadeDebug(s, 255, "\n");
  return s;
}

int32_t CRegla::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno = 0;
  int32_t nCond = int32_t(m_Condiciones.size()), nOper = int32_t(m_Operaciones.size()),
          nNo = int32_t(m_OperacionesNo.size());
  c.Byte(m_bInicializado), c.Byte(m_bSoloUnaVez), c.Byte(m_bActiva), c.Byte(relleno), c.I32(m_iTipo);
  c.I32(nCond), c.I32(nOper), c.I32(nNo), c.I32(m_nCondicionesCumplidas), c.I32(m_nVecesEjecutada);
  c.Bytes(m_szNombre, 32);
  // Loaded bytes may lack the terminator, and the name is printed as a C string.
  m_szNombre[31] = '\0';
  if (!c.Bien()) return 1;
  // The lists use the counts just written or read, so they must follow them in this order. A
  // failed load frees what was built.
  if (!GrabaCargaElementos(bGraba, pStream, nCond, m_Condiciones) ||
      !GrabaCargaElementos(bGraba, pStream, nOper, m_Operaciones) ||
      !GrabaCargaElementos(bGraba, pStream, nNo, m_OperacionesNo)) {
    if (!bGraba) Libera();
    return 1;
  }
  return 0;
}

// ---- The list ----

int32_t CListaReglas::Init(const CMsb* pLista) {
  m_Reglas.clear();
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    auto r = std::make_unique<CRegla>();
    // A failed rule stays in the list, inactive, and the list's Init still returns 0, so one bad
    // rule does not stop the others.
    r->Init(pLista->GetIndexed(i));
    m_Reglas.push_back(std::move(r));
  }
  m_bInicializado = 1;
  return 0;
}

void CListaReglas::Evento(int32_t iCodigo) {
  for (size_t i = 0; i < m_Reglas.size(); ++i) m_Reglas[i]->Evento(iCodigo);
}
void CListaReglas::MuerteBicho(CBicho* pBicho) {
  for (size_t i = 0; i < m_Reglas.size(); ++i) m_Reglas[i]->MuerteBicho(pBicho);
}
void CListaReglas::PrimerTick() {
  for (size_t i = 0; i < m_Reglas.size(); ++i) m_Reglas[i]->PrimerTick();
}
// Rules run in list order: the operations of one are executed before the conditions of the next
// are evaluated.
void CListaReglas::Run() {
  for (size_t i = 0; i < m_Reglas.size(); ++i) m_Reglas[i]->Run();
}
void CListaReglas::PostCarga() {
  for (size_t i = 0; i < m_Reglas.size(); ++i) m_Reglas[i]->PostCarga();
}

std::string CListaReglas::DebugTexto() const {
  std::string s;
  AnadeDebug(s, 4095, "CantReglas: %d\n", int(m_Reglas.size()));
  for (const auto& r : m_Reglas) AnadeDebug(s, 4095, "%s", r->DebugTexto().c_str());
  AnadeDebug(s, 4095, "<<<<<FIN INFODEBUG>>>>>>\n");
  return s;
}

int32_t CListaReglas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[3] = {0, 0, 0};
  int32_t n = int32_t(m_Reglas.size());
  uint32_t uPresente = n > 0 ? 1 : 0;
  c.Byte(m_bInicializado), c.Bytes(relleno, 3), c.I32(n), c.U32(uPresente);
  // 72 is the least a rule takes: 4 single bytes, 6 integers of 4, the 32 of the name and 3
  // presence words of 4, so 4+24+32+12. A count that cannot fit is refused before any rule is made
  // for it.
  if (!c.Bien() || !c.CuentaCabe(uPresente ? n : 0, 72)) return 1;
  if (!bGraba) {
    m_Reglas.clear();
    for (int32_t i = 0; uPresente && i < n; ++i) m_Reglas.push_back(std::make_unique<CRegla>());
  }
  for (const auto& r : m_Reglas)
    if (r->grabacarga(bGraba, pStream) != 0) {
      if (!bGraba) m_Reglas.clear();
      return 1;
    }
  return 0;
}
