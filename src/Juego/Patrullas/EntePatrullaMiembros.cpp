// The patrol's members and the services it answers: its soldiers' reports (targets, perceptions,
// their loss), arrested units joining and leaving, the queries of its senses, scripts and
// soldiers, its message entry, its history and its debug panel.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/UneCortadas.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/SigueScript.h"

namespace {

// Keeps the ordered member array and answers questions about it. Index 0 is the director and the
// array has no gaps below m_uCantBichos, so joining and leaving shift the others and may change
// who directs. Soldiers and arrested units share the array and are told apart by GetPatrullero, on
// which the counts and searches rest. Perceptions and targets reported by soldiers go into
// m_Sentidos, and the debug text gathers the state from these same queries.
const char* SiNoPatrulla(bool b) { return b ? "Si" : "No"; }

// The follower's own text takes at most 1024 characters; its variables' entries come after it.
constexpr size_t kTamTextoSigue = 1024 + 2048;

}  // namespace

// Asked many times a tick for each member: the soldier's class is final, so its exact type tells
// what a cast would, without the cast's walk of the class tree.
static_assert(std::is_final_v<CPatrullero>);
CPatrullero* EntePatrulla::GetPatrullero(uint32_t i) const {
  const CBicho* p = GetMiembro(i);
  // The behaviour must be tested for null before the next line, because typeid on a dereferenced
  // null pointer throws. The order of these tests matters.
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_SOLDADO_PATRULLA || !p->m_pComportamiento) return nullptr;
  return typeid(*p->m_pComportamiento) == typeid(CPatrullero) ? static_cast<CPatrullero*>(p->m_pComportamiento) : nullptr;
}

// A member that is not a working CPatrullero counts as arrested, so no separate mark is kept for
// prisoners.
CBicho* EntePatrulla::GetDetenido(uint32_t i) const {
  CBicho* p = GetMiembro(i);
  return p && !GetPatrullero(i) ? p : nullptr;
}

int32_t EntePatrulla::IndiceDe(const CBicho* pBicho) const {
  // Searches from the last member down and gives -1 for a unit that is not in the patrol. The
  // count is tested before it is lowered, so the unsigned index does not wrap.
  for (uint32_t i = m_uCantBichos; i-- > 0;)
    if (m_apBichos[i] == pBicho) return int32_t(i);
  return -1;
}

uint32_t EntePatrulla::CuentaSoldados() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_uCantBichos; ++i) n += GetPatrullero(i) ? 1 : 0;
  return n;
}

uint32_t EntePatrulla::CuentaDetenidos() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_uCantBichos; ++i) n += GetDetenido(i) ? 1 : 0;
  return n;
}

// Looser than GetPatrullero: it asks for the unit's kind and membership, not for its behaviour's
// class.
bool EntePatrulla::EsPatrulleroPropio(const CBicho* pBicho) const {
  return pBicho && pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_SOLDADO_PATRULLA && IndiceDe(pBicho) >= 0;
}

bool EntePatrulla::CabeEnDirector(CBicho* pObjeto) const {
  const CBicho* p = GetMiembro(0);
  return p && pObjeto && p->CabeEnInventario(pObjeto);
}

bool EntePatrulla::EsUltimoEnFilaNueva(const CBicho* pBicho) const {
  // With 3 columns and 5 members the last index is 4 and 4 % 3 = 1, so that member opens a row;
  // with 6 members 5 % 3 = 2 and it does not. m_uColumnas must not be 0.
  return m_uCantBichos > 0 && m_apBichos[m_uCantBichos - 1] == pBicho && (m_uCantBichos - 1) % m_uColumnas == 1;
}

float EntePatrulla::VelocidadFormacion(float fDistancia) const {
  // A distance of 110 with 2 rows gives 60 / 3 = 20. Distances up to 52 use the floor of 2, so the
  // result stays above zero.
  const float f = fDistancia - 50.0f;
  return (f > 2.0f ? f : 2.0f) / float(NumFilas() + 1);
}

const char* EntePatrulla::GetNombreAnim(const CBicho* pBicho) const {
  const int32_t i = IndiceDe(pBicho);
  // The director has index 0 and a stranger -1, so both get the sergeant's animation.
  return i > 0 ? m_szAnimSoldado : m_szAnimSargento;
}

TTarget EntePatrulla::DetenidoMasCercano() const {
  TTarget t;
  const CBicho* pDirector = GetMiembro(0);
  float fMejor = 3.4028235e38f;
  for (uint32_t i = m_uCantBichos; i-- > 0;) {
    CBicho* p = GetDetenido(i);
    if (!p) continue;
    // Squared distances are enough to compare. On a tie the member with the higher index stays,
    // since the loop runs downwards and needs a strictly smaller value. Without prisoners the
    // target stays empty.
    const float d = DistanciaCuadradoBichos(pDirector, p);
    if (d < fMejor) {
      fMejor = d;
      t.SetBicho(p);
    }
  }
  return t;
}

void EntePatrulla::NotificaTarget(const TTarget& target) {
  if (target.EstaVacio()) return;
  // Set before the side is checked: a target that is a mere position, or a unit outside ALIADO,
  // still makes the patrol nervous and lets VEO_TRANSFER count again, though it is not stored.
  m_bNerviosos = 1;
  m_Sentidos.IgnoraTipo(EventoSentidos::VEO_TRANSFER, false);
  if (!target.GetBicho() || target.GetBicho()->m_eBando != ALIADO) return;
  if (std::find(m_Sentidos.m_aTargets.begin(), m_Sentidos.m_aTargets.end(), target) == m_Sentidos.m_aTargets.end())
    m_Sentidos.m_aTargets.push_back(target);
}

// In script mode the script decides which senses count.
void EntePatrulla::AnadePercepciones(const CBicho* pSoldado) {
  bool bVista = true, bOido = true;
  // The low four bits hold the mode; flags such as MODO_PATRULLAJE_JODIDO share the same word, so
  // the mask must come before the comparison.
  if ((m_uModo & 0xF) == MODO_SCRIPT && m_pSigueScript) {
    const uint32_t u = m_pSigueScript->FlagsReactividad();
    bVista = (u & REACTIVO_VER_ENEMIGOS) != 0;
    bOido = (u & REACTIVO_OIR_SONIDOS) != 0;
  }
  m_Sentidos.RecogeDeBicho(pSoldado, bVista, bOido);
}

void EntePatrulla::QuitaMiembro(CBicho* pBicho) {
  const int32_t i = IndiceDe(pBicho);
  if (i < 0) return;
  // Closes the gap and keeps the others in order. If the director leaves, the member at index 1
  // takes index 0 and directs from then on.
  for (uint32_t j = uint32_t(i); j + 1 < m_uCantBichos; ++j) m_apBichos[j] = m_apBichos[j + 1];
  m_apBichos[--m_uCantBichos] = nullptr;
}

void EntePatrulla::QuitaBicho(CBicho* pBicho) {
  if (IndiceDe(pBicho) < 0) return;
  QuitaMiembro(pBicho);
  // Counted after the removal, so the one leaving is not included. While a soldier remains the
  // patrol goes on.
  if (CuentaSoldados() > 0) return;
  // Those left are prisoners; they must be released before the patrol enters EP_MUERTA.
  OrdenATodos(TOrdenPatrulla(TOrdenPatrulla::DEJAS_DE_ESTAR_DETENIDO));
  if (m_iZonaDeLlamada != -1 && g_pMundo && g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->QuitaEnteDeZona(m_iZonaDeLlamada, this);
  Entra(EP_MUERTA);
}

bool EntePatrulla::AnadeDetenido(CBicho* pBicho) {
  if (!pBicho || IndiceDe(pBicho) >= 0) return false;
  // Two limits hold: the patrol's own capacity and the size of the array. A refusal comes before
  // the message, so the unit is not told it is arrested.
  if (m_uCantBichos >= m_uCapacidad || m_uCantBichos + 1 > m_apBichos.size()) {
    GLOG("WAR: %s: la patrulla esta llena, no puede detener a %s\n", m_szToken, pBicho->m_szToken);
    return false;
  }
  // The cast to Ente* comes before the integer one because an integer carries no type: the
  // receiver must turn it back into that same type to get a valid pointer.
  pBicho->RecibeMensaje(MSG_PATRULLA_ESTAS_DETENIDO, reinterpret_cast<intptr_t>(static_cast<Ente*>(this)));
  // A prisoner goes right behind the director: director, A, B becomes director, prisoner, A, B. In
  // an empty patrol it takes index 0.
  const uint32_t uDonde = m_uCantBichos > 0 ? 1 : 0;
  for (uint32_t j = m_uCantBichos; j > uDonde; --j) m_apBichos[j] = m_apBichos[j - 1];
  m_apBichos[uDonde] = pBicho;
  ++m_uCantBichos;
  return true;
}

// Unlike QuitaBicho, it neither checks for remaining soldiers nor ends the patrol.
void EntePatrulla::QuitaDetenido(CBicho* pBicho) { QuitaMiembro(pBicho); }

int32_t EntePatrulla::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_DAME_TU_STRUCT_ESTADO_SCRIPT) {
    // Hands out a plain pointer: the script state still belongs to the patrol and may be null.
    if (auto* pp = reinterpret_cast<CEstadoScript**>(iParam)) *pp = m_pEstadoScript.get();
    return 0;
  }
  m_Sentidos.RecibeMensaje(iMensaje, iParam);
  return 0;
}

// ---- History and panel ----

void EntePatrulla::ApuntaHistorial() {
  // Zeroed past the text: the saved ring holds the whole line.
  char sz[TAM_HISTORIAL] = {};
  UneCortadas(sz, sizeof sz, {"Estado: ", NombreEstado(m_eEstado), "\n"});  // every tick: joined, not formatted
  // A line equal to the newest one is dropped, so the ring records changes of state and not ticks.
  if (std::strcmp(sz, m_aszHistorial[m_uIndHistorial % NUM_HISTORIAL]) == 0) return;
  m_uIndHistorial = (m_uIndHistorial + 1) % NUM_HISTORIAL;
  std::memcpy(m_aszHistorial[m_uIndHistorial], sz, sizeof sz);
}

std::string EntePatrulla::TextoHistorial() const {
  std::string s;
  // Starts one past the newest entry, which is the oldest, and ends on the newest, so the text
  // reads in order of time.
  for (uint32_t i = 1; i <= uint32_t(NUM_HISTORIAL); ++i) s += m_aszHistorial[(m_uIndHistorial + i) % NUM_HISTORIAL];
  return s;
}

std::string EntePatrulla::TextoDebug() const {
  static const char* const kModos[] = {"Desconocido", "Independiente", "Invadiendo", "Siguiendo script"};
  const uint32_t uModo = m_uModo & 0xF;
  const uint32_t uPresos = CuentaDetenidos(), uSoldados = m_uCantBichos - uPresos;
  uint32_t uLibres = 0;
  // Prisoners give a null soldier and are skipped, so free and busy add up to the soldier count.
  for (uint32_t i = 0; i < m_uCantBichos; ++i)
    if (const CPatrullero* p = GetPatrullero(i); p && p->HaTerminado()) ++uLibres;
  const CPatrullero* pDirector = GetPatrullero(0);
  const TDescriptorPos& d = GetPosDirector();
  const uint32_t uFilas = NumFilas();
  char sz[1024];
  // Modes outside 1 to 3 show the first name. The row number wraps: with 2 rows a stored 2 gives 3
  // % 3 = 0. Text beyond the buffer is cut by snprintf.
  std::snprintf(sz, sizeof sz,
                "Estado general: %s\nEstado: %s\nNerviosos: %s\nPatrulleros: %u\nDetenidos: %u\nHa terminado director: "
                "%s\nPatrulleros ocupados: %u\nPatrulleros libres: %u\nPosicion director: (%f, %f, %f/%d)\nFilas/Columnas: "
                "%u/%u\nFila a reorganizar: %u\nPatrullaje jodido: %s\n",
                uModo >= 1 && uModo <= 3 ? kModos[uModo] : kModos[0], NombreEstado(m_eEstado), SiNoPatrulla(m_bNerviosos),
                uSoldados, uPresos, SiNoPatrulla(pDirector && pDirector->HaTerminado()), uSoldados - uLibres, uLibres,
                double(d.vPos.x), double(d.vPos.y), double(d.vPos.z), d.pSector ? int32_t(d.pSector->m_nIndice) : -1,
                uFilas, m_uColumnas, (m_uFilaReorganizar + 1) % (uFilas + 1), SiNoPatrulla(m_uModo & MODO_PATRULLAJE_JODIDO));
  return sz;
}

void EntePatrulla::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = TextoDebug();
  if (m_pInvasion) m_pInvasion->DebugInfo(pTraza);
  // The follower's text (with its variables), then the script state's.
  if (m_pSigueScript) {
    char sz[kTamTextoSigue];
    m_pSigueScript->DebugInfo(sz, sizeof sz);
    s += sz;
  }
  if (m_pEstadoScript) {
    char sz[1024];
    m_pEstadoScript->DebugInfo(sz, sizeof sz);
    s += sz;
  }
  // The follower and script texts must be joined to s before this call, since they share its
  // single entry.
  pTraza->AddEntry("Ente: ", "EntePatrulla", s.c_str());
  m_Sentidos.DebugInfo(pTraza);
  m_EventoActual.DebugInfo(pTraza);
  pTraza->AddEntry("Historial EntePatrulla: ", "", TextoHistorial().c_str());
}
