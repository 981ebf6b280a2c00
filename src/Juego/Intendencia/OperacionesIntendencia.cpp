// The classes' own readings, tests and executions of the rule operations and of the flag and
// zone conditions.
#include "Juego/Intendencia/OperacionesIntendencia.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Goes through the active mission logic, so rules read during a load or a tick reach the flags of
// the logic being worked on. Null when there is no logic or it holds no flags part, which callers
// must test.
CFlagsIntendencia* Flags() {
  CIntendencia* p = IntendenciaActiva();
  return p ? p->GetFlags() : nullptr;
}

// The flag named under NOMBREFLAG; -1 when missing or not found (the lookup reports it).
int32_t LeeFlag(const CMsb* p) {
  char sz[32] = {};
  // Starts as missing, so a null record takes the same -1 path as an absent NOMBREFLAG.
  int32_t iFalta = 1;
  if (p) p->GetStringReq("NOMBREFLAG", sz, sizeof sz, &iFalta, "");
  CFlagsIntendencia* pFlags = Flags();
  return !iFalta && pFlags ? pFlags->BuscaFlag(sz) : -1;
}

int32_t LeeEvento(const CMsb* p) {
  char sz[8] = {};
  // The limit of 5 is four characters of event code plus the terminator; without an EVENTO the
  // code is made from the empty string.
  if (p) p->GetStringDef("EVENTO", sz, 5, "");
  return CodigoEvento(sz);
}

// The bits of a list of sector flag names (unknown names are reported and add nothing).
int32_t Bits(const CMsb* pLista) {
  // Gathered unsigned and converted once at the end, so the top bit can be used like the others.
  uint32_t u = 0;
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    if (!p) {
      GLOG("WAR: No Encontrado Index numero: %ld\n", long(i));
      // A hole in the list costs only its own entry; the names after it still add their bits.
      continue;
    }
    if (p->GetStringPtr()) u |= CSector::FlagPorNombre(p->GetStringPtr(), true);
  }
  return int32_t(u);
}

}  // namespace

// ---- Conditions ----

int32_t CondEvento::InitPropio(const CMsb* pRegistro) {
  // The arrival mark is cleared with each reading, so an event seen earlier does not count for the
  // new code.
  m_bEventoLlegado = 0;
  m_iEvento = LeeEvento(pRegistro);
  return 0;
}

int32_t CondFlagIntendencia::InitPropio(const CMsb* pRegistro) {
  m_iFlag = LeeFlag(pRegistro);
  const CMsb* pValor = pRegistro ? pRegistro->GetTagged("VALORQUEMEACTIVA") : nullptr;
  // Without VALORQUEMEACTIVA the condition waits for a set flag; otherwise 0 gives 0 and other
  // numbers, such as 5, give 1.
  m_bValorActiva = !pValor || pValor->GetInt() != 0 ? 1 : 0;
  return m_iFlag >= 0 ? 0 : 1;
}

void CondFlagIntendencia::Evalua() {
  CFlagsIntendencia* p = Flags();
  // The index is checked against the current table at each test, because a load makes the flags
  // part afresh. With m_bValorActiva at 0, a flag that is false makes the condition true.
  m_bUltimoResultado = p && m_iFlag >= 0 && m_iFlag < p->GetCantFlags() && p->GetValor(m_iFlag) == (m_bValorActiva != 0);
}

int32_t CondZonaConSoldados::InitPropio(const CMsb* pRegistro) {
  char szZona[32] = {}, szBando[32] = "ALIADOS";
  int32_t iFalta = 1;
  if (pRegistro) pRegistro->GetStringReq("ZONA", szZona, sizeof szZona, &iFalta, "");
  CIntendencia* p = IntendenciaActiva();
  // The row index is kept, not a pointer to the zone, so each test looks it up in the zones held
  // at that moment.
  m_iZona = !iFalta && p && p->GetZonas() ? p->GetZonas()->BuscaZona(szZona, false) : -1;
  if (m_iZona < 0) {
    GLOG("ERR: no se ha encontrado la zona:%s en una condici\xF3n de intendencia\n", szZona);
    return 1;
  }
  m_bBando = 0;
  // A missing BANDO leaves 0, the ALIADOS side. An unknown name is reported but also leaves 0, and
  // the reading still succeeds.
  if (pRegistro && pRegistro->GetTagged("BANDO")) {
    pRegistro->GetStringDef("BANDO", szBando, sizeof szBando, "ALIADOS");
    if (IgualesSinCaso(szBando, "ALEMANES"))
      m_bBando = 1;
    else if (!IgualesSinCaso(szBando, "ALIADOS"))
      GLOG("ERR: el par\xE1metro BANDO de una condici\xF3n de intendencia no es correcto:%s\n", szBando);
  }
  return 0;
}

void CondZonaConSoldados::Evalua() {
  CIntendencia* p = IntendenciaActiva();
  const CZonasIntendencia* z = p ? p->GetZonas() : nullptr;
  // Side 1 asks for the zone's bit 1 and side 0 for its bit 0; without zones the result is 0.
  m_bUltimoResultado = z && (m_bBando ? z->TieneZonaConBit1(m_iZona) : z->TieneZonaConBit0(m_iZona)) ? 1 : 0;
}

// ---- Operations ----

int32_t OperCambiaFlagsSectores::Init(const CMsb* pRegistro) {
  m_Sectores.clear();
  // Stays 0 until the whole record has proved good, so each early failure leaves the operation
  // marked not valid.
  m_bValido = 0;
  m_iFlagsParaActivar = Bits(pRegistro ? pRegistro->GetTagged("FLAGSPARAACTIVAR") : nullptr);
  m_iFlagsParaBorrar = Bits(pRegistro ? pRegistro->GetTagged("FLAGSPARABORRAR") : nullptr);
  const CMsb* pSectores = pRegistro ? pRegistro->GetTagged("SECTORES") : nullptr;
  // Failures are gathered instead of returning at once, so one reading reports each bad sector and
  // missing list.
  bool bFallo = false;
  for (int32_t i = 0, n = pSectores ? pSectores->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* p = pSectores->GetIndexed(i);
    if (!p) {
      GLOG("WAR: No Encontrado Index numero: %ld\n", long(i));
      bFallo = true;
      continue;
    }
    CSector* pSector = nullptr;
    if (LeeSectorIntendencia(p, &pSector) != 0) {
      GLOG("ERR: ERROR, SECTOR NO ENCONTRADO EN UNA OPERACION DE CAMBIO DE SECTORES\n");
      bFallo = true;
      continue;
    }
    m_Sectores.push_back(pSector);
  }
  // One of the two masks is enough; only a record with both at 0 is refused.
  if (!m_iFlagsParaActivar && !m_iFlagsParaBorrar) {
    GLOG("ERR: NO HAY FLAGS DE ACTIVAR NI DE BORRAR EN UNA OPERACION DE CAMBIO DE FLAGS DE UNA REGLA DE "
         "INTENTENCIA\n");
    bFallo = true;
  }
  if (m_Sectores.empty()) {
    GLOG("ERR: NO HAY SECTORES EN UNA OPERACION DE CAMBIO DE FLAGS DE SECTORES\n");
    bFallo = true;
  }
  if (bFallo) return 1;
  m_bValido = 1;
  return 0;
}

int32_t OperCambiaFlagsSectores::Ejecuta() {
  if (!g_pMundo) return 0;
  for (CSector* s : m_Sectores) {
    // An empty mask makes no call. The order matters for a bit in both lists: with 6 to set and 2
    // to clear, bit 2 is asked to be set and then cleared, so the clearing comes last.
    if (m_iFlagsParaActivar) g_pMundo->m_CambiosSectores.PonFlags(s, uint32_t(m_iFlagsParaActivar));
    if (m_iFlagsParaBorrar) g_pMundo->m_CambiosSectores.QuitaFlags(s, uint32_t(m_iFlagsParaBorrar));
  }
  return 0;
}

int32_t OperCambiaFlagIntendencia::Init(const CMsb* pRegistro) {
  m_iFlag = LeeFlag(pRegistro);
  if (m_iFlag < 0) GLOG("ERR: FLAG DE INTENDENCIA NO ENCONTRADO EN UNA OPERACION\n");
  const CMsb* pValor = pRegistro ? pRegistro->GetTagged("SETALVALOR") : nullptr;
  // Without SETALVALOR the operation sets the flag; an explicit 0 makes it clear the flag.
  m_bValor = !pValor || pValor->GetInt() != 0 ? 1 : 0;
  m_bValido = 1;
  return 0;
}

int32_t OperCambiaFlagIntendencia::Ejecuta() {
  // The flags are fetched at execution and only the index is stored, since a load replaces the
  // flags object and a kept pointer would dangle.
  if (CFlagsIntendencia* p = Flags()) p->SetValor(m_iFlag, m_bValor != 0);
  return 0;
}

// Only the name is read here; the unit itself is looked up when the operation first runs, so a
// name with no unit does not fail the reading.
int32_t OperMataBicho::Init(const CMsb* pRegistro) {
  m_pBicho = nullptr;
  int32_t iFalta = 1;
  m_szBicho[0] = '\0';
  if (pRegistro) pRegistro->GetStringReq("BICHO", m_szBicho, sizeof m_szBicho, &iFalta, "");
  m_bValido = iFalta ? 0 : 1;
  return iFalta ? 1 : 0;
}

int32_t OperMataBicho::Ejecuta() {
  // A found unit is remembered for later runs; one not found is searched for again next time, and
  // the operation still returns 0.
  if (!m_pBicho && g_pMundo) m_pBicho = g_pMundo->GetBicho(m_szBicho, true);
  if (!m_pBicho) return 0;
  // A deadly impact from nobody: the unit's death handling takes its life at once.
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  // The message points to the impact on this stack frame, so both last only until this call
  // returns and the receiver must not keep their addresses.
  TMensajeImpacto mensaje{nullptr, nullptr, &impacto, 0.0f, 0.0f, 0.0f, nullptr, 0};
  m_pBicho->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&mensaje));
  return 0;
}

int32_t OperLanzaEvento::Init(const CMsb* pRegistro) {
  m_iEvento = LeeEvento(pRegistro);
  m_bValido = 1;
  return 0;
}

int32_t OperLanzaEvento::Ejecuta() {
  // The rules are among the receivers of a raised event, so an operation of one rule can feed the
  // event conditions of others, or of its own rule.
  if (CIntendencia* p = IntendenciaActiva()) p->LanzaEvento(m_iEvento);
  return 0;
}
