/*
 * Turns hits on a unit into counted strikes or lost life, and passes them on to the people in its
 * cabin. Both receivers read their flags and armour in Init, then handle each hit in
 * RecibeImpacto: Reparte first shares it among the occupants, then the unit's own state changes,
 * and DestruyeOcupantes runs once the unit is destroyed. The exact receiver keeps its own
 * destroyed flag, while the energy one derives destruction from the unit's life. A load that fails
 * closes the receiver and returns 1.
 */
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// One weapon of the configuration: its text there, its text in the debug panel, and the pair of
// kinds a hit is matched against. The explosion kind is -1 for direct weapons and tells apart the
// rows that share weapon kind 8.
struct TNombreArma {
  const char* szNombre;
  const char* szPanel;
  int32_t iArma, iExplosion;
};
constexpr TNombreArma kArmas[] = {
    {"PISTOLA", "PISTOLA", 1, -1},
    {"RIFLE", "RIFLE", 4, -1},
    {"METRALLETA", "METRALLETA", 6, -1},
    {"CANION", "CANION", 7, -1},
    {"EXPLOSION_MINA_ANTIPERSONAL", "EXPLO_MINA_ANTIPERSONAL", 8, 0},
    {"EXPLOSION_MINA_ANTICARRO", "EXPLO_MINA_ANTICARRO", 8, 1},
    {"EXPLOSION_MINA_SUBMARINA", "EXPLO_MINA_SUBMARINA", 8, 2},
    {"EXPLOSION_BOMBA", "EXPLO_BOMBA", 8, 3},
    {"EXPLOSION_GRANADA", "EXPLO_GRANADA", 8, 4},
    {"EXPLOSION_CANION", "EXPLO_CANION", 8, 5},
    {"EXPLOSION_TANQUE", "EXPLO_TANQUE", 8, 6},
    {"EXPLOSION_BAZOOKA", "Unknown", 8, 7},
};

// The occupants' units, copied: the messages sent to them may take them off the cabin's list.
std::vector<CBicho*> Ocupantes(const CHabitaculo& h) {
  std::vector<CBicho*> v;
  const CLista<TPasajeroHabitaculo*>& l = h.GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (n->m_Elemento && n->m_Elemento->pBicho) v.push_back(n->m_Elemento->pBicho);
  return v;
}

// The hit's share among the occupants: the passengers alive get it, each one it kills counts out;
// the driver gets it when he is the last counted or his life exceeds it. Nothing without occupants.
void Reparte(const CHabitaculo& h, const TMensajeImpacto& aviso, double fShare, int32_t n) {
  if (n <= 0) return;
  TImpacto nuevo;
  nuevo.InitDeTabla(aviso.pImpacto->iTipo);
  nuevo.SetCantidad(det::to_int32(fShare + 0.5));
  TMensajeImpacto m{aviso.pOrigen, nullptr, &nuevo, 0.0f, 0.0f, 0.0f, nullptr, 0};
  // The driver is picked out before any message goes, because his turn comes last and depends on
  // how many of the others the hit killed.
  const TPasajeroHabitaculo* pCond = h.GetConductor();
  CBicho* pConductor = pCond ? pCond->pBicho : nullptr;
  for (CBicho* b : Ocupantes(h)) {
    if (b == pConductor || b->m_iVida <= 0) continue;
    b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
    if (b->m_iVida <= 0) --n;
  }
  // With three occupants, a share of 10 and a driver with 8 life, he is spared while another
  // counted occupant remains; if both passengers die, n falls from 3 to 1 and he is hit too.
  if (pConductor && pConductor->m_iVida > 0 && (n == 1 || double(pConductor->m_iVida) > fShare))
    pConductor->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void DestruyeOcupantes(const CHabitaculo& h, const TMensajeImpacto& aviso) {
  const std::vector<CBicho*> v = Ocupantes(h);
  for (CBicho* b : v) b->RecibeMensaje(MSG_HABITACULO_DESTRUIDO, 0);
  // The occupants are listed again after the first round, since the destruction message may have
  // taken some out of the cabin; those still inside and alive get the mortal hit.
  TImpacto mortal;
  mortal.InitDeTabla(TImpacto::TIPO_MORTAL);
  TMensajeImpacto m{aviso.pOrigen, nullptr, &mortal, 0.0f, 0.0f, 0.0f, nullptr, 0};
  for (CBicho* b : Ocupantes(h))
    if (b->m_iVida > 0) b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

// Returns false just when the FLAGS node is missing; unknown flag texts are ignored. Flags are set
// but never cleared here, so the caller has to zero them first. A null pbAtenua skips that flag.
bool LeeFlags(const CMsb* pNodo, uint8_t& bReparte, uint8_t* pbAtenua) {
  const CMsb* f = pNodo ? pNodo->GetTagged("FLAGS") : nullptr;
  if (!f) return false;
  for (int32_t i = 0; i < f->GetNumIndexed(); ++i) {
    char sz[100] = {};
    if (const CMsb* e = f->GetIndexed(i)) e->GetString(sz, int32_t(sizeof sz));
    if (std::strcmp(sz, "REPARTE_IMPACTO") == 0) bReparte = 1;
    if (pbAtenua && std::strcmp(sz, "ATENUA_IMPACTO") == 0) *pbAtenua = 1;
  }
  return true;
}

}  // namespace

// The caller owns the new receiver.
CGestorImpactos* CreaGestorImpactos(const char* sz) {
  if (!sz) return nullptr;
  if (std::strcmp(sz, "ENERGIA") == 0) return new CGestorImpactosEnergia;
  if (std::strcmp(sz, "EXACTO") == 0) return new CGestorImpactosExacto;
  return nullptr;
}

CGestorImpactos* CreaGestorImpactos(int32_t iTipo) {
  if (iTipo == CGestorImpactos::TIPO_ENERGIA) return new CGestorImpactosEnergia;
  if (iTipo == CGestorImpactos::TIPO_EXACTO) return new CGestorImpactosExacto;
  return nullptr;
}

// ---- Exact ----

CGestorImpactosExacto::TEntrada CGestorImpactosExacto::EntradaDeNombre(const char* sz) {
  // A name outside the table keeps its entry, with both kinds at -1, so the entries stay in step
  // with CONFIGURACION.
  for (const TNombreArma& a : kArmas)
    if (sz && std::strcmp(sz, a.szNombre) == 0) return {a.iArma, a.iExplosion, 0, 0};
  return {};
}

const char* CGestorImpactosExacto::NombreEntrada(const TEntrada& e) {
  for (const TNombreArma& a : kArmas)
    if (a.iArma == e.iTipoArma && (a.iArma != 8 || a.iExplosion == e.iTipoExplosion)) return a.szPanel;
  return "Unknown";
}

uint8_t CGestorImpactosExacto::Cierra() {
  m_Entradas.clear();
  return CGestorImpactos::Cierra();
}

int32_t CGestorImpactosExacto::Init(const CMsb* pNodo) {
  Cierra();
  m_bReparte = m_bAtenua = 0;
  m_iBlindaje = 0;
  m_bDestruido = 0;
  CGestorImpactos::Init(pNodo);
  SetTipoRecepcion(TIPO_EXACTO);
  const CMsb* pConf = pNodo ? pNodo->GetTagged("CONFIGURACION") : nullptr;
  // Both FLAGS and CONFIGURACION are required, and a true result from LeeFlags also proves that
  // pNodo is not null for the armour read below.
  if (!LeeFlags(pNodo, m_bReparte, &m_bAtenua) || !pConf) {
    Cierra();
    return 1;
  }
  m_iBlindaje = pNodo->GetIntDef("BLINDAJE", 0);
  for (int32_t i = 0; i < pConf->GetNumIndexed(); ++i) {
    const CMsb* e = pConf->GetIndexed(i);
    char sz[100] = {};
    const CMsb* pNombre = e ? e->GetIndexed(0) : nullptr;
    if (pNombre) pNombre->GetString(sz, int32_t(sizeof sz));
    TEntrada t = EntradaDeNombre(sz);
    const CMsb* pCuenta = e ? e->GetIndexed(1) : nullptr;
    // A missing count becomes 0, which the first matching hit already satisfies; a count of 3
    // destroys the unit on the third.
    t.iNecesarios = pCuenta ? pCuenta->GetInt() : 0;
    m_Entradas.push_back(t);
  }
  return 0;
}

void CGestorImpactosExacto::RecibeImpacto(const TMensajeImpacto& aviso) {
  const TImpacto* p = aviso.pImpacto;
  // Once destroyed, further hits are ignored, so the occupants are not struck down twice.
  if (!p || m_bDestruido || !m_pBicho) return;
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (h && m_bReparte && p->iModo == 0 && h->GetNumPasajeros() > 0) {
    // The armour lessens the occupants' share but not the count below. An amount of 30 against
    // armour 10 gives four occupants 5 each; a hit the armour absorbs is still sent, with a share
    // of 0.
    const int32_t d = p->iCantidad - m_iBlindaje;
    Reparte(*h, aviso, d <= 0 ? 0.0 : double(d) / h->GetNumPasajeros(), h->GetNumPasajeros());
  }
  for (TEntrada& e : m_Entradas) {
    // Explosions must also match by origin. The first matching entry takes the hit and ends the
    // search, so a later duplicate entry would not count it.
    if (e.iTipoArma != p->iTipo || (p->iTipo == TImpacto::TIPO_EXPLOSION && e.iTipoExplosion != p->iOrigen)) continue;
    if (++e.iRecibidos >= e.iNecesarios) m_bDestruido = 1;
    break;
  }
  if (!m_bDestruido) return;
  m_pBicho->m_iVida = 0;
  if (h) DestruyeOcupantes(*h, aviso);
}

int32_t CGestorImpactosExacto::GrabaCarga(int32_t bGraba, CStreamGrabacarga* s) {
  if (!bGraba) m_Entradas.clear(), m_bDestruido = 0;
  if (CGestorImpactos::GrabaCarga(bGraba, s) != 0) return Cierra(), 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba != 0, s);
  c.Byte(m_bReparte), c.Byte(m_bAtenua);
  c.I32(m_iBlindaje);
  int32_t n = int32_t(m_Entradas.size());
  c.I32(n);
  // A separate word says whether a table follows; on a load without one the count is dropped to 0.
  uint32_t uTabla = m_Entradas.empty() ? 0 : 1;
  c.U32(uTabla);
  // The count is checked at 16 bytes per entry, four 32-bit words, before resize, so a corrupt
  // save cannot ask for a huge table.
  if (!c.Bien() || n < 0 || (uTabla && !c.CuentaCabe(n, 16))) return Cierra(), 1;
  if (!uTabla) n = 0;
  if (!bGraba) m_Entradas.resize(size_t(n));
  for (TEntrada& e : m_Entradas) c.I32(e.iTipoArma), c.I32(e.iTipoExplosion), c.I32(e.iNecesarios), c.I32(e.iRecibidos);
  c.Byte(m_bDestruido);
  if (!c.Bien()) return Cierra(), 1;
  return 0;
}

void CGestorImpactosExacto::DebugInfo(DebugTraceList* pPanel) {
  if (!pPanel) return;
  std::string s = "Configuraci\xf3n armas...\n";
  for (const TEntrada& e : m_Entradas) {
    char sz[200];
    std::snprintf(sz, sizeof sz, "Arma: %s\n      N\xfamero necesario: %d\n      N\xfamero actual:    %d\n",
                  NombreEntrada(e), e.iNecesarios, e.iRecibidos);
    s += sz;
  }
  pPanel->AddEntry("GESTOR IMPACTOS EXACTO: ", "GENERAL", s.c_str());
}

// ---- Energy ----

int32_t CGestorImpactosEnergia::Init(const CMsb* pNodo) {
  Cierra();
  m_bReparte = 0;
  m_iBlindaje = 0;
  CGestorImpactos::Init(pNodo);
  SetTipoRecepcion(TIPO_ENERGIA);
  // The result is ignored because FLAGS is optional here; without it the hit is simply not shared.
  LeeFlags(pNodo, m_bReparte, nullptr);
  m_iBlindaje = pNodo ? pNodo->GetIntDef("BLINDAJE", 0) : 0;
  return 0;
}

void CGestorImpactosEnergia::RecibeImpacto(const TMensajeImpacto& aviso) {
  const TImpacto* p = aviso.pImpacto;
  // Armour equal to or above the amount stops the hit completely, so the occupants feel nothing
  // either and d below is at least 1.
  if (!p || !m_pBicho || m_iBlindaje >= p->iCantidad) return;
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  const int32_t d = p->iCantidad - m_iBlindaje;
  // The divisor falls back to 1 for an empty cabin, where Reparte then does nothing.
  if (h && m_bReparte) Reparte(*h, aviso, double(d) / (h->GetNumPasajeros() ? h->GetNumPasajeros() : 1), h->GetNumPasajeros());
  // A unit already at zero life still passes the share on, but loses no more life and does not
  // destroy its occupants again. With armour 20, a hit of 50 takes 30, so a life of 25 ends at -5.
  if (m_pBicho->m_iVida <= 0) return;
  m_pBicho->m_iVida -= d;
  if (h && m_pBicho->m_iVida <= 0) DestruyeOcupantes(*h, aviso);
}

// Nothing is latched: a unit whose life is raised again counts as intact.
uint8_t CGestorImpactosEnergia::EstaDestruido() { return m_pBicho && m_pBicho->m_iVida <= 0 ? 1 : 0; }

int32_t CGestorImpactosEnergia::GrabaCarga(int32_t bGraba, CStreamGrabacarga* s) {
  if (CGestorImpactos::GrabaCarga(bGraba, s) != 0) return Cierra(), 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba != 0, s);
  c.Byte(m_bReparte);
  c.I32(m_iBlindaje);
  if (!c.Bien()) return Cierra(), 1;
  return 0;
}

void CGestorImpactosEnergia::DebugInfo(DebugTraceList* pPanel) {
  if (pPanel) pPanel->AddEntry("GESTOR IMPACTOS ENERGIA: ", "GENERAL", "");
}
