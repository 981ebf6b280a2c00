/*
 * Plays the background sounds of whichever scenario is on view. Init turns the mission's node into
 * one list of sounds per scenario, and Run, called once a tick, ticks only the list of the shown
 * one. When the shown scenario changes, Run first stops the old scenario's loops, then tells the
 * new one's sounds to start theirs again. Delay counters of hidden scenarios stand still and go on
 * from the same value later.
 */
#include "Juego/Mundo/SonidosAmbiente.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// Packs four characters with the first in the highest byte: "ABCD" gives 0x41424344. It reads
// exactly four, so Lee checks the length first.
uint32_t CodigoFli(const char* s) {
  uint32_t c = 0;
  for (int i = 0; i < 4; ++i) c = (c << 8) | uint32_t(uint8_t(s[i]));
  return c;
}

int32_t IndiceEscenario(const char* szNombre) { return g_pMundo ? g_pMundo->GetIndiceEscenario(szNombre) : -1; }

}  // namespace

// Starts from a default sound, so an entry that fails midway keeps m_bValido at 0.
int32_t TSonidoAmbiente::Lee(const CMsb* e, int32_t iEscenario) {
  *this = TSonidoAmbiente{};
  if (!e) return 1;
  m_iEscenario = iEscenario;
  if (const CMsb* xyz = e->GetTagged("XYZ")) {
    const int32_t n = xyz->GetNumIndexed();
    for (int32_t i = 0; i < n; ++i) {
      TVector3 v{0, 0, 0};
      // An unreadable point stays as the origin instead of being skipped, so m_nPuntos matches the
      // node's count.
      if (const CMsb* p = xyz->GetIndexed(i)) p->ToVector3(v);
      m_Puntos.push_back(v);
    }
  }
  m_nPuntos = int32_t(m_Puntos.size());
  m_bOmnipresente = e->GetBoolDef("OMNIPRESENTE", false) ? 1 : 0;
  char fli[8] = {};
  e->GetStringDef("FLISONIDO", fli, sizeof fli, "");
  if (fli[0]) {
    if (std::strlen(fli) != 4) {
      GLOG("ERR: SONIDOSAMBIENTE: FLISONIDO \"%s\" no tiene cuatro caracteres\n", fli);
      return 1;
    }
    m_uFli = CodigoFli(fli);
    PrecargaSonido(m_uFli);
  }
  m_bContinuo = e->GetBoolDef("CONTINUO", false) ? 1 : 0;
  if (const CMsb* r = e->GetTagged("RETARDOS")) {
    const int32_t n = r->GetNumIndexed();
    for (int32_t i = 0; i < n; ++i)
      if (const CMsb* d = r->GetIndexed(i)) m_Retardos.push_back(d->GetInt());
  }
  m_nRetardos = int32_t(m_Retardos.size());
  m_iCuenta = m_nRetardos > 0 ? m_Retardos[0] : 0;
  m_fVolumen = e->GetFloatDef("VOL", 0.75f);
  m_bValido = 1;
  return 0;
}

void TSonidoAmbiente::Tick(bool bRearranca) {
  // The first tick starts a loop; later ones do so only on bRearranca, because ParaEscenario stops
  // a loop without clearing m_bArrancado. A repeating sound just gets marked and goes on to its
  // countdown.
  if (!m_bArrancado || (bRearranca && m_bContinuo)) {
    m_bArrancado = 1;
    if (m_bContinuo) {
      m_hContinuo = m_bOmnipresente ? TocaSonidoContinuoSinPosCategoria(m_uFli, CATEGORIA_SONIDO_AMBIENTE, m_fVolumen, 0)
                                    : TocaSonidoContinuoEnLinea(m_uFli, m_Puntos.data(), m_nPuntos, m_iEscenario,
                                                                CATEGORIA_SONIDO_AMBIENTE, m_fVolumen);
      return;
    }
  }
  // A sound without delays has nothing to wait for: it never plays.
  if (m_bContinuo || m_nRetardos <= 0) return;
  const int32_t antes = m_iCuenta--;
  // The test uses the value before the decrement, so a delay of 3 plays on the third tick (3, 2,
  // then 1). Delays of 1 or less play on the next tick.
  if (antes >= 2) return;
  if (m_bOmnipresente)
    TocaSonidoSinPos(m_uFli, CATEGORIA_SONIDO_AMBIENTE, m_fVolumen, 0);
  else if (m_nPuntos > 0)
    TocaSonidoCategoria(m_uFli, m_Puntos[0], m_iEscenario, CATEGORIA_SONIDO_AMBIENTE, nullptr, m_fVolumen);
  // The delays are used in a circle: with 10 and 20 the sound plays on ticks 10, 30, 40 and 60.
  m_iRetardo = (m_iRetardo + 1) % m_nRetardos;
  m_iCuenta = m_Retardos[size_t(m_iRetardo)];
}

int32_t CSonidosAmbiente::Init(const CMsb* pNodo) {
  Libera();
  m_nEscenarios = g_pMundo && g_pMundo->GetNumEscenarios() > 0 ? uint32_t(g_pMundo->GetNumEscenarios()) : 0;
  m_aPorEscenario.assign(m_nEscenarios, {});
  m_bArrancado = 0;
  m_bRecienCargado = false;
  m_iEscenarioActual = -1;
  if (!pNodo) return 0;
  const int32_t n = pNodo->GetNumIndexed();
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* e = pNodo->GetIndexed(i);
    char esc[64] = {};
    if (e) e->GetStringDef("ESC", esc, sizeof esc, "");
    // An unknown name, or no world, gives -1 and the entry is skipped without failing the whole
    // read.
    const int32_t iEsc = IndiceEscenario(esc);
    // Entries of a scenario the mission does not have are not read.
    if (iEsc < 0 || uint32_t(iEsc) >= m_nEscenarios) continue;
    TSonidoAmbiente s;
    if (s.Lee(e, iEsc) != 0) return 1;
    m_aPorEscenario[size_t(iEsc)].push_back(std::move(s));
  }
  m_bCargado = 1;
  return 0;
}

void CSonidosAmbiente::ParaEscenario(int32_t iEscenario) {
  if (iEscenario < 0 || size_t(iEscenario) >= m_aPorEscenario.size()) return;
  for (TSonidoAmbiente& s : m_aPorEscenario[size_t(iEscenario)])
    if (s.m_bContinuo && s.m_hContinuo) ParaSonido(s.m_hContinuo), s.m_hContinuo = 0;
}

void CSonidosAmbiente::Run() {
  const int32_t s = EscenarioActivoSonidos();
  bool cambio = false;
  // The very first run has no earlier scenario to stop, and the first after a load must leave the
  // restored loops alone.
  if (m_bArrancado && !m_bRecienCargado && s != m_iEscenarioActual) {
    ParaEscenario(m_iEscenarioActual);
    cambio = true;
  }
  // With no active viewer no scenario's sounds run.
  if (s >= 0 && size_t(s) < m_aPorEscenario.size())
    for (TSonidoAmbiente& a : m_aPorEscenario[size_t(s)]) a.Tick(cambio && a.m_bArrancado);
  m_bArrancado = 1;
  m_bRecienCargado = false;
  m_iEscenarioActual = s;
}

void CSonidosAmbiente::Libera() {
  m_aPorEscenario.clear();
  m_bCargado = 0;
}
