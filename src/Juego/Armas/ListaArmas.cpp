/*
 * Keeps entries for the weapons and magazines in a unit's container and pairs each weapon with a
 * magazine that can feed it. Each scan stamps what it finds with a new generation number, drops
 * entries with another number and reports whether the set changed. The pairs point straight into
 * the entries, so they must be rebuilt after such a change, and selection works on the pairs
 * alone. An entry's weapon kind comes from the owner's side and the object type, and decides its
 * priority and the shot object it owns. Saved pairs are unit references, resolved on load against
 * the entries read before them.
 */
#include "Juego/Armas/ListaArmas.h"

#include <algorithm>

#include "Base/GestorStr.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

struct TFilaTipoArma {
  const char* szNombre;
  int32_t iObjetoAliado, iObjetoAleman;  // 0: none for that side
  int32_t iPrioridad;
  const char* szTexto;                   // id of the name shown to the player (global texts)
};
// The row number is the weapon kind. It is written to saved games and tested as a bare number in
// DisparaALineaDeTiro, so rows must not be reordered. Row 0 stands for no weapon.
constexpr TFilaTipoArma kTipos[NUM_TIPOS_ARMA_DISPARADOR] = {
    {"", 0, 0, 0, "ANUL"},
    {"ALEMAN_Z", 57, 57, 30, "ARMZ"},
    {"ALEMAN_PISTOLA", 0, 12, 10, "APIS"},
    {"COMANDO_PISTOLAS", 0, 0, 10, "A2PI"},
    {"ALIADO_PISTOLA", 0, 0, 10, "APIS"},
    {"ALIADO_FUSIL", 14, 0, 40, "AFUS"},
    {"ALIADOSCRIPT_PISTOLA", 12, 0, 10, "APIS"},
    {"ALEMAN_FUSIL", 0, 13, 20, "AFUS"},
    {"ARMA_ALEMAN_RIFLEF", 0, 14, 40, "ARIF"},
    {"ALIADOSCRIPT_FUSIL", 13, 0, 20, "AFUS"},
    {"ALIADO_BAZOOKA", 37, 0, 30, "ABAZ"},
    {"ALEMAN_ARPON", 0, 61, 5, "AARP"},
    {"ALIADO_ARPON", 61, 0, 5, "AARP"},
    {"ALEMAN_GRANADA_GRANADERO", 0, 93, 30, "AGRA"},
    {"ALIADO_GRANADA_GRANADERO", 93, 0, 30, "AGRA"},
};
// Holds each non-zero object type of the table above. The scan skips objects that are not listed
// here, so a new object type in the table must be added here too.
constexpr int32_t kTiposObjetoArma[] = {12, 13, 14, 37, 57, 61, 93};
// Limits the weapon list and the magazine list separately, both when scanning and when accepting
// counts from a saved game.
constexpr int32_t MAX_ENTRADAS = 4096;

bool EsObjetoArma(int32_t t) { return std::find(std::begin(kTiposObjetoArma), std::end(kTiposObjetoArma), t) != std::end(kTiposObjetoArma); }

// Reads the unit's special info block as an array of 32-bit words. A missing unit or block reads
// as 0, so a magazine without one counts as empty.
int32_t PalabraInfo(const CBicho* p, int i) {
  return p && p->m_pInfoEspecial ? static_cast<const int32_t*>(p->m_pInfoEspecial)[i] : 0;
}

// GrabaCargaBicho answers 0 on success; this turns it into true so that calls can be chained with
// &&. On load, p is overwritten.
bool RefLista(bool bGraba, CBicho*& p, CStreamGrabacarga* s) { return GrabaCargaBicho(bGraba ? 1 : 0, &p, s) == 0; }

// Calls f for each unit in the owner's container. The next node is read after f returns, so f must
// not take anything out of the container.
template <class T, class F>
void RecorreContenedor(CBicho* pDueno, F f) {
  CContenedor* c = pDueno ? pDueno->m_pContenedor : nullptr;
  if (!c) return;
  for (auto* n = c->GetLista().Primero(); n; n = c->GetLista().Siguiente(n))
    if (n->m_Elemento && n->m_Elemento->pBicho) f(n->m_Elemento->pBicho);
}

}  // namespace

const char* NombreTipoArma(TTipoArmaDisparador k) {
  return k >= 0 && k < NUM_TIPOS_ARMA_DISPARADOR ? kTipos[k].szNombre : "";
}

const char* GetTextoTipoDisparador(TTipoArmaDisparador k) {
  const char* szId = kTipos[k >= 0 && k < NUM_TIPOS_ARMA_DISPARADOR ? k : 0].szTexto;
  return g_pGestorStr ? g_pGestorStr->GetStrId(szId) : CGestorStr::TEXTO_DESCONOCIDO;
}

// The same object gives a different kind per side: object 14 is kind 5 for ALIADO and kind 8 for
// ALEMAN. The lowest matching row wins, and any other side gets 0.
TTipoArmaDisparador TipoArmaDeObjeto(int32_t iBando, int32_t iTipoObjeto) {
  if (iBando != ALIADO && iBando != ALEMAN) return 0;
  for (int32_t k = 1; k < NUM_TIPOS_ARMA_DISPARADOR; ++k)
    if ((iBando == ALIADO ? kTipos[k].iObjetoAliado : kTipos[k].iObjetoAleman) == iTipoObjeto) return k;
  return 0;
}

int32_t PrioridadTipoArma(TTipoArmaDisparador k) { return k > 0 && k < NUM_TIPOS_ARMA_DISPARADOR ? kTipos[k].iPrioridad : 0; }

// By the table, 5 and 8 are object 14 in allied and German hands, and 13 and 14 are object 93.
bool DisparaALineaDeTiro(TTipoArmaDisparador k) { return k == 5 || k == 8 || k == 13 || k == 14; }

// ---- Entries ----

void CArmaDisparador::Rellena(int32_t iTipoObjeto, CBicho* pDueno) {
  m_bInicializado = 1;
  m_pDueno = pDueno;
  m_iTipoObjeto = iTipoObjeto;
  // Without an owner the side is NEUTRAL, which gives kind 0, priority 0 and no need of a
  // magazine.
  const int32_t iBando = pDueno ? pDueno->m_eBando : NEUTRAL;
  m_iTipoArma = TipoArmaDeObjeto(iBando, iTipoObjeto);
  m_bRequiereCargador = (iBando == ALIADO || iBando == ALEMAN) && iTipoObjeto == 14;
  m_bLineaDeTiro = DisparaALineaDeTiro(m_iTipoArma);
  m_iPrioridad = PrioridadTipoArma(m_iTipoArma);
  CreaShoot(m_iTipoArma, pDueno);
}

int32_t CArmaDisparador::Init(CBicho* pArma, CBicho* pDueno) {
  m_pArma = pArma;
  Rellena(pArma ? pArma->m_eTipoInfoEspecial : 0, pDueno);
  return 0;
}

// The default weapon has no unit behind it. Its null m_pArma is also how a loaded pair is
// recognised as the default one.
int32_t CArmaDisparador::InitPorDefecto(int32_t iTipoObjeto, CBicho* pDueno) {
  m_pArma = nullptr;
  Rellena(iTipoObjeto, pDueno);
  return 0;
}

void CArmaDisparador::CreaShoot(TTipoArmaDisparador k, CBicho* pDueno) {
  if (m_pShoot) m_pShoot->Libera();
  m_pShoot = ::CreaShoot(k);
  // A shot object that fails to initialise is dropped, but the entry stays valid without one.
  // Saving records this as a 0 flag.
  if (m_pShoot && m_pShoot->Init(pDueno) != 0) {
    m_pShoot->Libera();
    m_pShoot.reset();
  }
}

void CArmaDisparador::Libera() {
  if (m_pShoot) m_pShoot->Libera();
  m_pShoot.reset();
  m_bInicializado = 0;
}

int32_t CArmaDisparador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Libera();
  c.Byte(m_bInicializado);
  if (!c.Bien() || m_bInicializado > 1) return m_bInicializado = 0, 1;
  // An entry that is not initialised takes a single byte in the stream, which is why the list
  // checks its counts with a minimum of 1 byte per entry.
  if (!m_bInicializado) return 0;
  c.I32(m_iGeneracion);
  bool bBien = c.Bien() && RefLista(bGraba, m_pDueno, pStream) && RefLista(bGraba, m_pArma, pStream);
  int32_t iShoot = m_pShoot ? 1 : 0;
  if (bBien) {
    c.I32(m_iTipoArma);
    c.I32(m_iTipoObjeto);
    c.Byte(m_bRequiereCargador);
    c.Byte(m_bLineaDeTiro);
    c.I32(m_iPrioridad);
    c.I32(iShoot);
    bBien = c.Bien() && m_iTipoArma >= 0 && m_iTipoArma < NUM_TIPOS_ARMA_DISPARADOR && m_bRequiereCargador <= 1 &&
            m_bLineaDeTiro <= 1;
  }
  if (bBien && iShoot) {
    // The shot object is only created from the loaded kind, without Init; its state comes from its
    // own block, read next. The kind's range was checked above.
    if (!bGraba) m_pShoot = ::CreaShoot(m_iTipoArma);
    bBien = m_pShoot && m_pShoot->grabacarga(bGraba, pStream) == 0;
  }
  if (bBien) return 0;
  Libera();
  return 1;
}

int32_t CCargadorDisparador::GetBalas() const { return PalabraInfo(m_pCargador, 0); }
int32_t CCargadorDisparador::GetAlimenta() const { return PalabraInfo(m_pCargador, 1); }

// Answers true only when there was no round to spend. Going from 1 round to 0 still answers false,
// and also takes the magazine out of its carrier and the world.
bool CCargadorDisparador::GastaBala() {
  if (GetBalas() <= 0) return true;
  int32_t& n = static_cast<int32_t*>(m_pCargador->m_pInfoEspecial)[0];
  if (--n > 0) return false;
  CBicho* pCargador = m_pCargador;
  if (IBicho* pPortador = pCargador->m_pContenidoEn) static_cast<CBicho*>(pPortador)->SacaDeContenedor(pCargador);
  pCargador->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBicho(pCargador);
  // The entry remains in the list with no magazine and reads as 0 rounds, so pairs that point to
  // it stay valid. The next magazine scan finds no match for it and removes it.
  m_pCargador = nullptr;
  return false;
}

// ---- The list ----

bool CListaArmas::Liga(CBicho* pBicho) {
  m_bInicializado = 1;
  m_pBicho = pBicho;
  m_iTicks = 0;
  m_iUltimoRefresco = 0xFFFF;
  LiberaEntradas();
  bool bCambio = false;
  // True means failure here and in the return value. If the weapon scan fails, the magazine scan
  // is not run.
  const bool bFallo = !EscaneaArmas(bCambio) || !EscaneaCargadores(bCambio);
  RehacePares();
  m_iUltimoRefresco = m_iTicks;
  m_bInicializado = bFallo ? 0 : 1;
  return bFallo;
}

void CListaArmas::SetArmaPorDefecto(int32_t iTipoObjeto, CBicho* pBicho) {
  // Must come before RehacePares, which adds the default weapon only when its kind is not 0. The
  // scans below use the linked m_pBicho, not the pBicho given here.
  m_PorDefecto.InitPorDefecto(iTipoObjeto, pBicho);
  bool bCambio = false;
  EscaneaArmas(bCambio);
  EscaneaCargadores(bCambio);
  RehacePares();
}

bool CListaArmas::Refresca(bool bForzado) {
  // Limits unforced refreshes to one per tick count; a second call in the same tick answers false
  // without scanning.
  if (!bForzado && m_iUltimoRefresco == m_iTicks) return false;
  bool bCambio = false;
  const bool bFallo = !EscaneaArmas(bCambio) || !EscaneaCargadores(bCambio);
  // Without a change the old pairs still point to live entries and can stay. Any added or removed
  // entry makes a rebuild necessary.
  if (bForzado || bCambio) RehacePares();
  m_iUltimoRefresco = m_iTicks;
  return bFallo;
}

CArmaDisparador* CListaArmas::BuscaArma(const CBicho* pArma, const CBicho* pDueno) {
  for (auto& a : m_Armas)
    if (a->m_pArma == pArma && a->m_pDueno == pDueno) return a.get();
  return nullptr;
}

CCargadorDisparador* CListaArmas::BuscaCargador(const CBicho* pCargador, const CBicho* pDueno) {
  for (auto& c : m_Cargadores)
    if (c->m_pCargador == pCargador && c->m_pDueno == pDueno) return c.get();
  return nullptr;
}

bool CListaArmas::EscaneaArmas(bool& bCambio) {
  // Both scans draw from one counter, for example 7 for weapons and 8 for magazines, but each
  // compares only its own entries with its own number.
  const int32_t g = ++m_iGeneracion;
  bool bBien = true;
  RecorreContenedor<CArmaDisparador>(m_pBicho, [&](CBicho* p) {
    if (!bBien || !EsObjetoArma(p->m_eTipoInfoEspecial)) return;
    if (CArmaDisparador* a = BuscaArma(p, m_pBicho)) {
      // A weapon still carried keeps its entry, and with it the shot object and its state; only
      // the stamp is renewed.
      a->m_iGeneracion = g;
      return;
    }
    if (int32_t(m_Armas.size()) >= MAX_ENTRADAS) {
      bBien = false;
      return;
    }
    auto a = std::make_unique<CArmaDisparador>();
    a->Init(p, m_pBicho);
    a->m_iGeneracion = g;
    m_Armas.push_back(std::move(a));
    bCambio = true;
  });
  // Counted after the additions, which have already set bCambio, so a different size below can
  // only mean removals.
  const size_t n = m_Armas.size();
  for (auto& a : m_Armas)
    if (a->m_iGeneracion != g) a->Libera();
  std::erase_if(m_Armas, [g](const auto& a) { return a->m_iGeneracion != g; });
  bCambio = bCambio || m_Armas.size() != n;
  return bBien;
}

bool CListaArmas::EscaneaCargadores(bool& bCambio) {
  const int32_t g = ++m_iGeneracion;
  bool bBien = true;
  RecorreContenedor<CCargadorDisparador>(m_pBicho, [&](CBicho* p) {
    // Empty magazines are not stamped either, so a listed one whose rounds have run out is removed
    // by this scan.
    if (!bBien || p->m_eTipoInfoEspecial != TIPO_OBJETO_CARGADOR || PalabraInfo(p, 0) == 0) return;
    if (CCargadorDisparador* c = BuscaCargador(p, m_pBicho)) {
      c->m_iGeneracion = g;
      return;
    }
    if (int32_t(m_Cargadores.size()) >= MAX_ENTRADAS) {
      bBien = false;
      return;
    }
    auto c = std::make_unique<CCargadorDisparador>();
    *c = {1, g, m_pBicho, p};
    m_Cargadores.push_back(std::move(c));
    bCambio = true;
  });
  const size_t n = m_Cargadores.size();
  std::erase_if(m_Cargadores, [g](const auto& c) { return c->m_iGeneracion != g; });
  bCambio = bCambio || m_Cargadores.size() != n;
  return bBien;
}

void CListaArmas::RehacePares() {
  m_Pares.clear();
  for (auto& a : m_Armas) {
    CCargadorDisparador* pCargador = nullptr;
    if (a->RequiereCargador()) {
      const int32_t iAlimenta = a->m_iTipoObjeto == 14 ? 0 : a->m_iTipoObjeto == 37 ? 1 : -1;
      // Takes the first loaded magazine of the right feed in list order. Nothing marks it as
      // taken, so two weapons may share one.
      for (auto& c : m_Cargadores)
        if (c->GetAlimenta() == iAlimenta && c->GetBalas() > 0) {
          pCargador = c.get();
          break;
        }
    }
    m_Pares.push_back({a.get(), pCargador});
  }
  // The default weapon goes last, so on equal priority a carried weapon before it is preferred.
  if (m_PorDefecto.m_iTipoArma != 0) m_Pares.push_back({&m_PorDefecto, nullptr});
}

bool CListaArmas::ParConMunicion(const TParArma& par) {
  if (!par.pArma) return false;
  if (!par.pArma->RequiereCargador()) return true;
  return par.pCargador && par.pCargador->GetBalas() > 0;
}

// A later pair wins on its effective priority against the candidate's stated one.
bool CListaArmas::SeleccionaMejor(TParArma& par) const {
  par = {};
  if (m_Pares.empty()) return false;
  TParArma c = m_Pares[0];
  for (size_t i = 1; i < m_Pares.size(); ++i) {
    // A pair without rounds competes with 0. After a first pair of priority 10, an empty one of 40
    // loses (0 against 10) and a loaded one of 30 wins. Equal priority keeps the earlier pair.
    const int32_t iEfectiva = ParConMunicion(m_Pares[i]) ? m_Pares[i].pArma->m_iPrioridad : 0;
    if (iEfectiva > c.pArma->m_iPrioridad) c = m_Pares[i];
  }
  // The first pair became the candidate without an ammunition check, so the winner is checked
  // here. On failure par stays empty.
  if (!ParConMunicion(c)) return false;
  par = c;
  return true;
}

// Takes the first pair of that kind whether or not it has rounds; ParConMunicion answers that
// separately.
bool CListaArmas::BuscaPorTipo(TTipoArmaDisparador k, TParArma& par) const {
  for (const TParArma& p : m_Pares)
    if (p.pArma && p.pArma->m_iTipoArma == k) {
      par = p;
      return true;
    }
  par = {};
  return false;
}

bool CListaArmas::ContienePar(const TParArma& par) const {
  return std::find(m_Pares.begin(), m_Pares.end(), par) != m_Pares.end();
}

// The pairs hold raw pointers to both kinds of entry, so they must be cleared along with them. The
// default weapon is left alone.
void CListaArmas::LiberaEntradas() {
  for (auto& a : m_Armas) a->Libera();
  m_Armas.clear();
  m_Cargadores.clear();
  m_Pares.clear();
}

void CListaArmas::Limpia() {
  LiberaEntradas();
  m_PorDefecto.Libera();
  m_bInicializado = 0;
}

// Unlike Limpia, this keeps the default weapon for a later Liga.
void CListaArmas::Desliga() {
  LiberaEntradas();
  m_bInicializado = 0;
}

int32_t CListaArmas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    LiberaEntradas();
    m_iUltimoRefresco = 0xFFFF;
    m_pBicho = nullptr;
    m_bInicializado = 0;
  }
  c.Byte(m_bInicializado);
  if (!c.Bien() || m_bInicializado > 1) return m_bInicializado = 0, 1;
  if (!m_bInicializado) return 0;
  bool bBien = RefLista(bGraba, m_pBicho, pStream);
  c.I32(m_iTicks);
  c.I32(m_iUltimoRefresco);
  c.I32(m_iGeneracion);
  bBien = bBien && c.Bien() && m_PorDefecto.grabacarga(bGraba, pStream) == 0;
  int32_t n = int32_t(m_Armas.size());
  c.I32(n);
  // The count is checked against the bytes left and the limit before any entry is created, so a
  // damaged count cannot drive the loop.
  bBien = bBien && c.Bien() && c.CuentaCabe(n, 1) && n <= MAX_ENTRADAS;
  for (int32_t i = 0; bBien && i < n; ++i) {
    if (!bGraba) m_Armas.push_back(std::make_unique<CArmaDisparador>());
    bBien = m_Armas[size_t(i)]->grabacarga(bGraba, pStream) == 0;
  }
  int32_t m = int32_t(m_Cargadores.size());
  if (bBien) c.I32(m);
  bBien = bBien && c.Bien() && c.CuentaCabe(m, 1) && m <= MAX_ENTRADAS;
  for (int32_t i = 0; bBien && i < m; ++i) {
    if (!bGraba) m_Cargadores.push_back(std::make_unique<CCargadorDisparador>());
    CCargadorDisparador& e = *m_Cargadores[size_t(i)];
    c.Byte(e.m_bInicializado);
    bBien = c.Bien() && e.m_bInicializado <= 1;
    if (bBien && e.m_bInicializado) {
      bBien = RefLista(bGraba, e.m_pDueno, pStream) && RefLista(bGraba, e.m_pCargador, pStream);
      c.I32(e.m_iGeneracion);
      bBien = bBien && c.Bien();
    }
  }
  if (bBien && bGraba && m_iTicks != m_iUltimoRefresco) {
    bool bCambio = false;
    EscaneaArmas(bCambio);
    EscaneaCargadores(bCambio);
    RehacePares();
  }
  int32_t p = int32_t(m_Pares.size());
  if (bBien) c.I32(p);
  // The limit is twice that of one list because there is a pair for each weapon plus the default
  // one.
  bBien = bBien && c.Bien() && c.CuentaCabe(p, 16) && p <= 2 * MAX_ENTRADAS;
  if (bBien && !bGraba) m_Pares.clear();
  for (int32_t i = 0; bBien && i < p; ++i) {
    TParArma par = bGraba ? m_Pares[size_t(i)] : TParArma{};
    CBicho* pDuenoArma = par.pArma ? par.pArma->m_pDueno : nullptr;
    CBicho* pArma = par.pArma ? par.pArma->m_pArma : nullptr;
    CBicho* pCargador = par.pCargador ? par.pCargador->m_pCargador : nullptr;
    CBicho* pDuenoCargador = par.pCargador ? par.pCargador->m_pDueno : nullptr;
    bBien = RefLista(bGraba, pDuenoArma, pStream) && RefLista(bGraba, pArma, pStream) && RefLista(bGraba, pCargador, pStream) &&
            RefLista(bGraba, pDuenoCargador, pStream);
    if (!bBien || bGraba) continue;
    // A null weapon reference stands for the default weapon. The others are looked up by weapon
    // and owner, so the entries must be loaded by now; a pair whose weapon is not found is left
    // out.
    par.pArma = pArma ? BuscaArma(pArma, pDuenoArma) : &m_PorDefecto;
    par.pCargador = pCargador ? BuscaCargador(pCargador, pDuenoCargador) : nullptr;
    if (par.pArma) m_Pares.push_back(par);
  }
  if (bBien) return 0;
  LiberaEntradas();
  m_bInicializado = 0;
  return 1;
}
