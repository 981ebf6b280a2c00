/*
 * Builds the info and sequence lists from a CMsb record, changes the infos when a sequence runs,
 * and saves or loads both lists. Init reads the infos first because each sequence action keeps an
 * index into m_Infos, found by name while the sequence is read. At run time Evento and
 * EjecutaSecuenciaPorNombre both end in EjecutaSecuencia, which touches only the visible and
 * achieved bytes of the infos. Texts are left out of the save, so a successful load ends by
 * fetching them again from their ids.
 */
#include "Juego/Intendencia/Int_InfoJug.h"

#include <cstring>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Utils/CampoGrabacarga.h"

namespace {
// The position of a name is the value of its TI_ or TA_ constant, because BuscaNombre returns the
// index itself. Table and enum must keep the same order.
constexpr const char* kTiposInfo[] = {"PISTA", "OBJETIVO"};
constexpr const char* kTiposAccion[] = {"OCULTAR_TODO", "CONSEGUIDO", "NO_CONSEGUIDO", "VISUALIZAR", "OCULTAR"};

// Takes the first match without regard to case: "objetivo" gives 1 in kTiposInfo. A null sz skips
// the loop and gives -1, as an unknown name does; that equals TI_DESCONOCIDA and TA_DESCONOCIDA,
// which the callers test for.
template <size_t N>
int32_t BuscaNombre(const char* const (&tabla)[N], const char* sz) {
  for (size_t i = 0; sz && i < N; ++i)
    if (IgualesSinCaso(tabla[i], sz)) return int32_t(i);
  return -1;
}

const char* TextoMision(uint32_t uId) {
  return g_pGestorStrMision ? g_pGestorStrMision->GetStr(uId) : CGestorStr::TEXTO_DESCONOCIDO;
}
}  // namespace

// The range test matters because iTipo can be -1 after a failed read, and DebugTexto passes it
// here unchecked.
const char* CIntInfoJug::NombreTipoInfo(int32_t i) {
  return i >= 0 && i < 2 ? kTiposInfo[i] : "TIPO INFO DESCONOCIDA";
}
const char* CIntInfoJug::NombreTipoAccion(int32_t i) {
  return i >= 0 && i <= 4 ? kTiposAccion[i] : "TIPO ACCION DESCONOCIDA";
}

void CIntInfoJug::Libera() {
  m_Infos.clear(), m_Secuencias.clear();
  m_bInicializado = 0;
}

// Starts from empty lists, so it can be called again. A missing INFOS or SECUENCIAS tag leaves
// that list empty and is not a failure in itself.
int32_t CIntInfoJug::Init(const CMsb* p) {
  Libera();
  const CMsb* pInfos = p ? p->GetTagged("INFOS") : nullptr;
  const CMsb* pSecs = p ? p->GetTagged("SECUENCIAS") : nullptr;
  int32_t r = 0;
  const int32_t nInfos = pInfos ? pInfos->GetNumIndexed() : 0;
  // Sized before reading because LeeInfo fills the element in place; an info that fails to read
  // still keeps its slot and its index.
  m_Infos.resize(size_t(nInfos));
  for (int32_t i = 0; i < nInfos; ++i) r = LeeInfo(pInfos->GetIndexed(i), uint32_t(i));
  if (r == 0) {
    const int32_t nSecs = pSecs ? pSecs->GetNumIndexed() : 0;
    m_Secuencias.resize(size_t(nSecs));
    for (int32_t i = 0; i < nSecs; ++i) r = LeeSecuencia(pSecs->GetIndexed(i), uint32_t(i));
  }
  m_bInicializado = 1;
  return r;
}

int32_t CIntInfoJug::LeeInfo(const CMsb* p, uint32_t i) {
  TInfo& info = m_Infos[i];
  // f is put back to 1 before each key and gathered into iFalta, so a key that is never read, as
  // with a null p, counts as missing. Reading goes on after a failure to fill in whatever else is
  // there.
  int32_t iFalta = 0, f = 1;
  char szTipo[32] = {}, szId[8] = {};
  if (p) p->GetStringReq("TIPO", szTipo, sizeof szTipo, &f, "");
  iFalta |= f, f = 1;
  info.iTipo = BuscaNombre(kTiposInfo, szTipo);
  ASSERTGLOG(info.iTipo != TI_DESCONOCIDA, "no se ha encontrado el tipo de info: %s\n", szTipo);
  if (info.iTipo == TI_DESCONOCIDA) iFalta = 1;
  if (p) p->GetStringReq("NOMBRE", info.szNombre, sizeof info.szNombre, &f, "");
  iFalta |= f, f = 1;
  // The limit of 5 leaves room for four characters and the terminator, the text id that
  // EmpaquetaId turns into a number.
  if (p) p->GetStringReq("FLITXT", szId, 5, &f, "");
  iFalta |= f;
  info.uIdTexto = CGestorStr::EmpaquetaId(szId);
  // Starts as not found, so that having no mission text table at all is reported like an id the
  // table lacks.
  int32_t iNoEncontrado = 1;
  info.sTexto = g_pGestorStrMision ? g_pGestorStrMision->GetStr(info.uIdTexto, &iNoEncontrado) : "";
  ASSERTGLOG(iNoEncontrado == 0,
             "No encontrado FLI: %s en el .str de mision al buscarlo desde una INFOJUG de INTENDENCIA\n", szId);
  if (iNoEncontrado) iFalta = 1;
  info.bVisible = p && p->GetBoolDef("VISINI", false) ? 1 : 0;
  info.bConseguido = 0;
  ASSERTGLOG(iFalta == 0, "Ha habido algun error en la inicializacion de la INFOJUG: %d de INTENDENCIA\n", int(i));
  return iFalta;
}

int32_t CIntInfoJug::LeeSecuencia(const CMsb* p, uint32_t i) {
  TSecuencia& sec = m_Secuencias[i];
  // Starts at 1 so that a null record fails; afterwards it holds only whether NOMBRE was found,
  // since the action errors below return at once.
  int32_t iFalta = 1;
  if (p) p->GetStringReq("NOMBRE", sec.szNombre, sizeof sec.szNombre, &iFalta, "");
  char szEvento[8] = {};
  if (p) p->GetStringDef("EVENTO", szEvento, 5, "");
  // Without EVENTO the code stays -1, so the sequence is left to be run by name or index unless
  // Evento is itself called with -1.
  sec.iEvento = szEvento[0] ? CodigoEvento(szEvento) : -1;
  sec.bSoloUnaVez = !p || p->GetBoolDef("SOLO_UNA_VEZ", true) ? 1 : 0;
  sec.bEjecutada = 0;
  const CMsb* pAcciones = p ? p->GetTagged("ACCIONES") : nullptr;
  const bool bHay = pAcciones && pAcciones->GetNumIndexed() > 0;
  ASSERTGLOG(bHay, "no hay tag: %s (o est\xE1 vac\xEDo) en la secuencia: %d de INFOJUG de INTENDENCIA\n", "ACCIONES", int(i));
  if (!bHay) return 1;
  // Each action is a list of a type name and an info name. The first bad one ends the reading with
  // 1, and the actions already stored before it stay in the sequence.
  for (int32_t k = 0, n = pAcciones->GetNumIndexed(); k < n; ++k) {
    const CMsb* pA = pAcciones->GetIndexed(k);
    const int32_t nParam = pA ? pA->GetNumIndexed() : 0;
    ASSERTGLOG(nParam <= 2,
               "ACCION: %d INCORRECTA POR NUMERO DE PARAMETROS EN LA LISTA DE ACCIONES DE LA SECUENCIA: %s DE "
               "INFOJUG de INTENDENCIA\n",
               int(k), sec.szNombre);
    if (nParam > 2) return 1;
    TAccion a;
    const CMsb* pTipo = nParam > 0 ? pA->GetIndexed(0) : nullptr;
    const char* szTipo = pTipo && pTipo->GetStringPtr() ? pTipo->GetStringPtr() : "";
    a.iTipo = BuscaNombre(kTiposAccion, szTipo);
    ASSERTGLOG(a.iTipo != TA_DESCONOCIDA, "no se ha encontrado el tipo de accion: %s\n", szTipo);
    if (a.iTipo == TA_DESCONOCIDA) return 1;
    const CMsb* pInfo = nParam > 1 ? pA->GetIndexed(1) : nullptr;
    const char* szInfo = pInfo && pInfo->GetStringPtr() ? pInfo->GetStringPtr() : "";
    // The search stops at the first info with the name, so with duplicates the earlier one is
    // used. An action without a second parameter keeps IND_INVALIDO and is refused below, whatever
    // its type.
    for (size_t j = 0; j < m_Infos.size() && a.uIndInfo == IND_INVALIDO; ++j)
      if (pInfo && IgualesSinCaso(m_Infos[j].szNombre, szInfo)) a.uIndInfo = uint32_t(j);
    ASSERTGLOG(a.uIndInfo != IND_INVALIDO, "no se ha encontrado la info :%s en INFOJUG de INTENDENCIA\n", szInfo);
    if (a.uIndInfo == IND_INVALIDO) return 1;
    sec.acciones.push_back(a);
  }
  return iFalta;
}

// Several sequences may share a code; all of them run, in list order.
void CIntInfoJug::Evento(int32_t iCodigo) {
  for (size_t i = 0; i < m_Secuencias.size(); ++i)
    if (m_Secuencias[i].iEvento == iCodigo) EjecutaSecuencia(uint32_t(i));
}

// With repeated names only the first sequence can be reached. A null name gives -1.
int32_t CIntInfoJug::BuscaSecuencia(const char* szNombre) const {
  for (size_t i = 0; szNombre && i < m_Secuencias.size(); ++i)
    if (IgualesSinCaso(m_Secuencias[i].szNombre, szNombre)) return int32_t(i);
  return -1;
}

void CIntInfoJug::EjecutaSecuenciaPorNombre(const char* szNombre) {
  const int32_t i = BuscaSecuencia(szNombre);
  if (i >= 0) EjecutaSecuencia(uint32_t(i));
}

void CIntInfoJug::EjecutaSecuencia(uint32_t uSec) {
  ASSERTGLOG(uSec < m_Secuencias.size(),
             "SE HA INTENTANDO EJECUTAR LA SECUENCIA: %d que no existe en INFOJUG de INTENDENCIA\n", int(uSec));
  if (uSec >= m_Secuencias.size()) return;
  TSecuencia& sec = m_Secuencias[uSec];
  // A repeatable sequence always passes; a once-only one passes until bEjecutada is set. That byte
  // is saved, so a loaded game does not run it again.
  if (!sec.bSoloUnaVez || !sec.bEjecutada) {
    for (const TAccion& a : sec.acciones) {
      // LeeSecuencia stores only indexes it has found, but a loaded action brings its index
      // straight from the stream, so it is checked before use.
      if (a.uIndInfo >= m_Infos.size()) continue;
      TInfo& info = m_Infos[a.uIndInfo];
      switch (a.iTipo) {
        case TA_CONSEGUIDO: info.bConseguido = 1; break;
        case TA_NO_CONSEGUIDO: info.bConseguido = 0; break;
        case TA_VISUALIZAR: info.bVisible = 1; break;
        case TA_OCULTAR: info.bVisible = 0; break;
        default: ASSERTGLOG(false, "ESTO NO ESTA CONTEMPLADO\n"); break;
      }
    }
  }
  sec.bEjecutada = 1;
}

// Also replaces the texts set by LeeInfo; without a mission table each info gets TEXTO_DESCONOCIDO
// instead of the empty string used there.
void CIntInfoJug::RecuperaTextos() {
  for (TInfo& info : m_Infos) info.sTexto = TextoMision(info.uIdTexto);
}

std::string CIntInfoJug::DebugTexto() const {
  std::string visibles = "VISIBLES\n", ocultas = "\nNOVISIBLES\n";
  for (const TInfo& i : m_Infos)
    AnadeDebug(i.bVisible ? visibles : ocultas, 2047, "%s %s %s %s\n", SiNo(i.bConseguido), NombreTipoInfo(i.iTipo),
               i.szNombre, i.sTexto.c_str());
  return visibles + ocultas;
}

// One body serves both directions, with c.Graba() telling them apart, so the order of the calls is
// the saved layout. On false, a load may have replaced part of the lists already.
bool CIntInfoJug::GrabaCarga(CCampoGrabacarga& c) {
  uint8_t relleno[3] = {0, 0, 0};
  int32_t nInfos = int32_t(m_Infos.size()), nSecs = int32_t(m_Secuencias.size());
  c.Byte(m_bInicializado), c.Bytes(relleno, 3), c.I32(nInfos), c.I32(nSecs);
  uint32_t uPresente = nInfos > 0 ? 1 : 0;
  c.U32(uPresente);
  // 44 is the saved size of an info: 4 for the type, 2 flag bytes, 32 of name, 2 of padding and 4
  // of text id. The count is checked before the list is sized from it.
  if (!c.Bien() || !c.CuentaCabe(uPresente ? nInfos : 0, 44)) return false;
  if (!c.Graba()) m_Infos.assign(uPresente ? size_t(nInfos) : 0, TInfo{});
  for (TInfo& i : m_Infos) {
    uint8_t relleno2[2] = {0, 0};
    c.I32(i.iTipo), c.Byte(i.bVisible), c.Byte(i.bConseguido), c.Bytes(i.szNombre, 32), c.Bytes(relleno2, 2);
    c.U32(i.uIdTexto);
    // A loaded name may fill all 32 bytes; the terminator keeps later comparisons inside the
    // array.
    i.szNombre[31] = '\0';
  }
  uPresente = nSecs > 0 ? 1 : 0;
  c.U32(uPresente);
  // 46 is the fixed part of a sequence: 32 of name, 4 for the action count, 4 for the event, 2
  // flag bytes and the 4-byte presence word. Its actions follow at 8 bytes each.
  if (!c.Bien() || !c.CuentaCabe(uPresente ? nSecs : 0, 46)) return false;
  if (!c.Graba()) m_Secuencias.assign(uPresente ? size_t(nSecs) : 0, TSecuencia{});
  for (TSecuencia& s : m_Secuencias) {
    int32_t nAcciones = int32_t(s.acciones.size());
    c.Bytes(s.szNombre, 32), c.I32(nAcciones), c.I32(s.iEvento), c.Byte(s.bSoloUnaVez), c.Byte(s.bEjecutada);
    s.szNombre[31] = '\0';
    uint32_t uAcciones = nAcciones > 0 ? 1 : 0;
    c.U32(uAcciones);
    if (!c.Bien() || !c.CuentaCabe(uAcciones ? nAcciones : 0, 8)) return false;
    if (!c.Graba()) s.acciones.assign(uAcciones ? size_t(nAcciones) : 0, TAccion{});
    for (TAccion& a : s.acciones) c.I32(a.iTipo), c.U32(a.uIndInfo);
  }
  // Only after a complete load: the ids are in place by then and sTexto is still empty.
  if (!c.Graba() && c.Bien()) RecuperaTextos();
  return c.Bien();
}
