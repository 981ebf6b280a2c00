/*
 * Keeps the units carried by an owner as a list of heap entries, each holding the unit, the world
 * lists it was in and its flags. Putting a unit in removes it from the world's lists and hides it;
 * taking it out at a position uses the saved mask to undo that. A transfer moves the same entry to
 * another container, and Run keeps the contents at the owner's place. Marked entries are passed
 * over by searches, counts and removals, yet they still weigh, move and get saved.
 */
#include "Juego/Unidades/Contenedor.h"

#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

namespace {


// InfoEspecial types the searches read.
constexpr int32_t INFO_PISTOLA = 12;
constexpr int32_t INFO_RIFLE = 13;
constexpr int32_t INFO_CARGADOR = 17;
constexpr int32_t INFO_BAZOOKA = 37;
constexpr int32_t INFO_METRALLETA = 57;
constexpr int32_t INFO_ARPON = 61;
constexpr int32_t INFO_UNIFORME = 81;
constexpr int32_t INFO_TIRACHINAS = 85;

bool Marcada(const TEntradaContenedor* e) { return (e->uFlags & CContenedor::FL_ENTRADA_MARCADA) != 0; }

// The first and second words of an InfoEspecial record (null record: 0).
uint32_t Palabra(const CBicho* pBicho, int32_t i) {
  // Reads the record as plain 32-bit words, so the caller must have checked the unit's type before
  // giving the index a meaning.
  const auto* p = static_cast<const uint32_t*>(pBicho->m_pInfoEspecial);
  return p ? p[i] : 0;
}

// The weapon kinds of the squad shooter and the InfoEspecial type each fires; 7 (bazooka) is apart.
struct TArmaTipo {
  int32_t iTipoArma;
  int32_t iInfo;
};
constexpr TArmaTipo kArmas[] = {{1, INFO_PISTOLA}, {3, INFO_RIFLE}, {4, INFO_METRALLETA}, {5, INFO_ARPON}, {8, INFO_TIRACHINAS}};

}  // namespace

CContenedor::~CContenedor() {
  if (m_bInicializado) Libera();
  m_Lista.Vacia();
}

int32_t CContenedor::Init(CBicho* pDueno) {
  m_pDueno = pDueno;
  m_bInicializado = 1;
  return 0;
}

void CContenedor::Libera() {
  // Deletes the entries only; the owner and the initialised byte stay, so the container can be
  // filled again.
  VaciaBorrando(m_Lista);
}

CLista<TEntradaContenedor*>::Nodo* CContenedor::BuscaNoMarcado(const CBicho* pBicho) const {
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (n->m_Elemento->pBicho == pBicho && !Marcada(n->m_Elemento)) return n;
  return nullptr;
}

CLista<TEntradaContenedor*>::Nodo* CContenedor::BuscaPrimera(const CBicho* pBicho) const {
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (n->m_Elemento->pBicho == pBicho) return n;
  return nullptr;
}

int32_t CContenedor::MeteBicho(CBicho* pBicho) {
  if (!pBicho) return 1;
  // The list mask has to be copied before the unit leaves the world's lists, because it is what
  // later puts the unit back in them.
  auto* pEntrada = new TEntradaContenedor{pBicho, pBicho->m_uFlagsListas, 0};
  if (g_pMundo) g_pMundo->SacaBichoDeListas(pBicho, MASCARA_LISTAS);
  pBicho->SetContenidoEn(m_pDueno);
  pBicho->SetVisible(false);
  if (m_Lista.Anade(pEntrada)) return 0;
  // Refused (an iterator holds the list, or no node): the unit goes back as it was.
  pBicho->SetContenidoEn(nullptr);
  pBicho->SetVisible(true);
  if (g_pMundo) g_pMundo->MeteBichoEnListas(pBicho, static_cast<uint8_t>(pEntrada->uMascaraListas));
  delete pEntrada;
  return 1;
}

int32_t CContenedor::SacaBichoEnPos(CBicho* pBicho, const TVector3& vPos, CSector* pSector, int32_t iEscenario) {
  auto* n = BuscaNoMarcado(pBicho);
  // A unit that is absent, or present only as a marked entry, also answers 0, so the result does
  // not tell whether anything came out.
  if (!n) return 0;
  TEntradaContenedor* pEntrada = n->m_Elemento;
  m_Lista.Borra(n);
  pBicho->SetContenidoEn(nullptr);
  // The place is set before the unit becomes visible and rejoins the lists, so it does not
  // reappear at the position it had inside.
  pBicho->SetPosicionEnEscenario(iEscenario, vPos, pSector);
  pBicho->SetVisible(true);
  if (g_pMundo) g_pMundo->MeteBichoEnListas(pBicho, static_cast<uint8_t>(pEntrada->uMascaraListas));
  delete pEntrada;
  return 0;
}

// Forgets the unit without bringing it back to the world: it stays hidden and out of the lists,
// and the saved mask is lost with the entry.
int32_t CContenedor::QuitaBicho(CBicho* pBicho) {
  auto* n = BuscaNoMarcado(pBicho);
  if (!n) return 0;
  delete n->m_Elemento;
  m_Lista.Borra(n);
  pBicho->SetContenidoEn(nullptr);
  return 0;
}

int32_t CContenedor::TransfiereBicho(CContenedor* pDestino, CBicho* pBicho) {
  auto* n = BuscaNoMarcado(pBicho);
  if (!n || !pDestino) return 1;
  TEntradaContenedor* pEntrada = n->m_Elemento;
  // Appended to the destination before it leaves this list: a refusal changes nothing.
  if (!pDestino->m_Lista.Anade(pEntrada)) return 1;
  m_Lista.Borra(n);
  pEntrada->uFlags &= ~FL_ENTRADA_MARCADA;
  // The unit is already hidden and out of the world's lists, so only its holder changes. The mask
  // travels with the entry and still serves when the destination lets the unit out.
  pBicho->SetContenidoEn(pDestino->m_pDueno);
  return 0;
}

CBicho* CContenedor::BuscaPorTipo(int32_t iTipo) const {
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (!Marcada(n->m_Elemento) && n->m_Elemento->pBicho->m_eTipoInfoEspecial == iTipo) return n->m_Elemento->pBicho;
  return nullptr;
}

int32_t CContenedor::CuentaTipo(int32_t iTipo) const {
  int32_t i = 0;
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (!Marcada(n->m_Elemento) && n->m_Elemento->pBicho->m_eTipoInfoEspecial == iTipo) ++i;
  return i;
}

CBicho* CContenedor::BuscaArma(int32_t iTipoArma) const {
  if (iTipoArma == 7) {
    // The last bazooka seen, once a clip of kind 1 has also been seen (in either order).
    CBicho* pBazooka = nullptr;
    bool bCargador = false;
    for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) {
      if (Marcada(n->m_Elemento)) continue;
      CBicho* p = n->m_Elemento->pBicho;
      if (p->m_eTipoInfoEspecial == INFO_BAZOOKA) pBazooka = p;
      if (p->m_eTipoInfoEspecial == INFO_CARGADOR && Palabra(p, 1) == 1) bCargador = true;
      // Stops as soon as both are known: bazooka A, clip, bazooka B gives A, while A, B, clip
      // gives B. A bazooka without such a clip gives null.
      if (pBazooka && bCargador) return pBazooka;
    }
    return nullptr;
  }
  int32_t iInfo = -1;
  for (const TArmaTipo& a : kArmas)
    if (a.iTipoArma == iTipoArma) iInfo = a.iInfo;
  // Kinds missing from the table, such as 2 or 6, find nothing.
  if (iInfo < 0) return nullptr;
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) {
    CBicho* p = n->m_Elemento->pBicho;
    // A weapon whose first record word is 0, or that has no record, is passed over and the search
    // goes on to the next of its type.
    if (!Marcada(n->m_Elemento) && p->m_eTipoInfoEspecial == iInfo && Palabra(p, 0) > 0) return p;
  }
  return nullptr;
}

bool CContenedor::TieneUniforme(int32_t iTipoUniforme) const {
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) {
    const CBicho* p = n->m_Elemento->pBicho;
    if (!Marcada(n->m_Elemento) && p->m_eTipoInfoEspecial == INFO_UNIFORME &&
        Palabra(p, 0) == static_cast<uint32_t>(iTipoUniforme))
      return true;
  }
  return false;
}

int32_t CContenedor::CuentaNoMarcados() const {
  int32_t i = 0;
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (!Marcada(n->m_Elemento)) ++i;
  return i;
}

CBicho* CContenedor::PrimeroNoMarcado() const {
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (!Marcada(n->m_Elemento)) return n->m_Elemento->pBicho;
  return nullptr;
}

void CContenedor::Marca(CBicho* pBicho, bool bMarca) {
  // Looks at marked entries too, as clearing a mark would otherwise never find its entry. If a
  // unit has several entries, only the first one changes.
  auto* n = BuscaPrimera(pBicho);
  if (!n) return;
  if (bMarca)
    n->m_Elemento->uFlags |= FL_ENTRADA_MARCADA;
  else
    n->m_Elemento->uFlags &= ~FL_ENTRADA_MARCADA;
}

bool CContenedor::EstaMarcado(CBicho* pBicho) const {
  auto* n = BuscaPrimera(pBicho);
  return n && Marcada(n->m_Elemento);
}

int32_t CContenedor::PesoTotal() const {
  int32_t iPeso = 0;
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) iPeso += n->m_Elemento->pBicho->m_iPesoGramos;
  return iPeso;
}

void CContenedor::Run() {
  if (!m_pDueno) return;
  // Marked entries follow the owner as well.
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    n->m_Elemento->pBicho->SetPosicionEnEscenario(m_pDueno->m_iEscenario, m_pDueno->m_Pos.vPos, m_pDueno->m_Pos.pSector);
}

void CContenedor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char szTexto[DebugTraceList::TAM_TEXTO];
  std::snprintf(szTexto, sizeof(szTexto), "%d bichos contenidos", m_Lista.Num());
  std::string sCuerpo = "Bichos contenidos: \n";
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) {
    sCuerpo += n->m_Elemento->pBicho->m_szToken;
    sCuerpo += '\n';
  }
  pTraza->AddEntry("CONTENEDOR: ", szTexto, sCuerpo.c_str());
}

int32_t CContenedor::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  // Loading replaces the contents, so the old entries go before anything is read, and a failed
  // load does not bring them back.
  if (!bGraba) Libera();
  uint8_t bValido = m_bInicializado;
  if (GrabaCargaCampo(pStream, g, &bValido, 1)) return 1;
  m_bInicializado = bValido;
  if (!bValido) return 0;
  int32_t n = m_Lista.Num();
  if (GrabaCargaBicho(g, &m_pDueno, pStream) || GrabaCargaCampo(pStream, g, &n, 4)) return 1;
  if (bGraba) {
    for (auto* p = m_Lista.Primero(); p; p = m_Lista.Siguiente(p)) {
      TEntradaContenedor* e = p->m_Elemento;
      // Field order and widths must match the loading loop below: unit, two bytes of mask, four of
      // flags.
      if (GrabaCargaBicho(1, &e->pBicho, pStream) || GrabaCargaCampo(pStream, 1, &e->uMascaraListas, 2) ||
          GrabaCargaCampo(pStream, 1, &e->uFlags, 4))
        return 1;
    }
    return 0;
  }
  // Each entry takes at least an empty reference, a mask and a flag word.
  if (n < 0 || static_cast<uint64_t>(n) * 10u > pStream->DameRestantes()) {
    // At 10 bytes an entry, a count of 3 with 29 bytes left is refused before anything is
    // allocated. The 64-bit product keeps a huge count from wrapping past the test.
    m_bInicializado = 0;
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    auto* e = new TEntradaContenedor;
    // An entry whose unit cannot be found fails the whole load, since the searches, the weight and
    // Run use pBicho without a null test.
    if (GrabaCargaBicho(0, &e->pBicho, pStream) || !e->pBicho || GrabaCargaCampo(pStream, 0, &e->uMascaraListas, 2) ||
        GrabaCargaCampo(pStream, 0, &e->uFlags, 4) || !m_Lista.Anade(e)) {
      // The failed entry is not in the list, as Anade is the last condition, so it is deleted on
      // its own and Libera takes those read before it.
      delete e;
      Libera();
      m_bInicializado = 0;
      return 1;
    }
  }
  return 0;
}
