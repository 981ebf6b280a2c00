#include "Juego/Mundo/Rejilla.h"

#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <new>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"

namespace {
// Moves an array into new storage of `nNueva` elements; the old storage is freed unless it is
// `pPropio`, a cell's own. Kept out of line: the refill passes rarely need it.
template <class T>
[[gnu::noinline]] bool CreceArray(T*& pDatos, int32_t n, int32_t& nCapacidad, int32_t nNueva, const T* pPropio) {
  T* p = new (std::nothrow) T[std::size_t(nNueva)];
  if (!p) return false;
  for (int32_t i = 0; i < n; ++i) p[i] = pDatos[i];
  if (pDatos != pPropio) delete[] pDatos;
  pDatos = p;
  nCapacidad = nNueva;
  return true;
}

// Room for at least `nMinima` in an array that owns its storage: twice its room, or more if asked.
template <class T>
bool ReservaArray(T*& pDatos, int32_t n, int32_t& nCapacidad, int32_t nMinima) {
  if (nCapacidad >= nMinima) return true;
  const int32_t nDoble = nCapacidad < (1 << 29) ? 2 * nCapacidad : nCapacidad;
  return CreceArray<T>(pDatos, n, nCapacidad, nDoble > nMinima ? nDoble : nMinima, nullptr);
}
}  // namespace

template <class T, int32_t INICIAL>
bool CRejilla::TArray<T, INICIAL>::Anade(const T& valor) {
  if (n == nCapacidad && !CreceArray<T>(pDatos, n, nCapacidad, nCapacidad ? nCapacidad + 4 : INICIAL, nullptr))
    return false;
  pDatos[n++] = valor;
  return true;
}

bool TamanoRejilla(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t iDesplazamiento,
                   int32_t* pColumnas, int32_t* pFilas) {
  *pColumnas = *pFilas = 0;
  const bool bFinitos = std::isfinite(fMinX) && std::isfinite(fMinY) && std::isfinite(fMaxX) && std::isfinite(fMaxY);
  if (!bFinitos || !(fMaxX - fMinX <= EXTENSION_MAXIMA_REJILLA && fMaxY - fMinY <= EXTENSION_MAXIMA_REJILLA))
    return false;
  const int32_t nColumnas = (det::to_int32(double(fMaxX + 1.0f - fMinX)) >> iDesplazamiento) + 1;
  const int32_t nFilas = (det::to_int32(double(fMaxY + 1.0f - fMinY)) >> iDesplazamiento) + 1;
  if (nColumnas <= 0 || nFilas <= 0 || int64_t(nColumnas) * nFilas > CELDAS_MAXIMAS_REJILLA) return false;
  *pColumnas = nColumnas;
  *pFilas = nFilas;
  return true;
}

int32_t CRejilla::DesplazamientoDeTamano(float fTamano) {
  int32_t n = det::to_int32(fTamano);
  if (n <= 0) return 0;
  int32_t d = 0;
  while (n > 1) {
    n >>= 1;
    ++d;
  }
  return d + 1;
}

int32_t CRejilla::Init(float fMinX, float fMinY, float fMaxX, float fMaxY, float fTamano) {
  Libera();
  m_fMinX = fMinX;
  m_fMinY = fMinY;
  m_fMaxX = fMaxX;
  m_fMaxY = fMaxY;
  m_iDesplazamiento = DesplazamientoDeTamano(fTamano);
  int32_t nColumnas, nFilas;
  if (!TamanoRejilla(fMinX, fMinY, fMaxX, fMaxY, m_iDesplazamiento, &nColumnas, &nFilas)) return 1;
  // Points are clamped to the maximum last, so a maximum below the minimum must still give an
  // offset (max - min) that truncates to cell 0; a unit or more below would give cell -1.
  if (!(fMaxX - fMinX > -1.0f && fMaxY - fMinY > -1.0f)) return 1;
  // Zeroed memory is a table of empty cells (the system maps the pages of a large grid as they
  // are first touched), aligned so that each cell is one cache line.
  m_pMemoriaCeldas = std::calloc(std::size_t(nColumnas) * std::size_t(nFilas) * sizeof(TCelda) + alignof(TCelda), 1);
  if (!m_pMemoriaCeldas) return 1;
  const auto uDir = reinterpret_cast<std::uintptr_t>(m_pMemoriaCeldas);
  m_pCeldas = reinterpret_cast<TCelda*>((uDir + alignof(TCelda) - 1) & ~std::uintptr_t(alignof(TCelda) - 1));
  m_nColumnas = nColumnas;
  m_nFilas = nFilas;
  m_Ocupadas.pDatos = new (std::nothrow) int32_t[200];
  if (!m_Ocupadas.pDatos) return 1;
  m_Ocupadas.nCapacidad = 200;
  return 0;
}

void CRejilla::Libera() {
  const std::size_t nCeldas = std::size_t(m_nColumnas) * std::size_t(m_nFilas);
  // Only cells that outgrew their own room, or took a dummy, hold memory.
  for (std::size_t i = 0; m_pCeldas && m_nCeldasConMemoria > 0 && i < nCeldas; ++i) {
    TCelda& c = m_pCeldas[i];
    if (c.bichos.pDatos != c.apBichos) c.bichos.Libera();
    c.dummies.Libera();
  }
  std::free(m_pMemoriaCeldas);
  m_pMemoriaCeldas = nullptr;
  m_pCeldas = nullptr;
  m_nCeldasConMemoria = 0;
  m_nColumnas = m_nFilas = 0;
  m_Ocupadas.Libera();
  m_nDummies = 0;
  m_Apuntes.Libera();
}

int32_t CRejilla::Limpia() {
  if (!m_pCeldas) return 1;
  for (int32_t i = 0; i < m_Ocupadas.n; ++i) {
    TCelda* c = &m_pCeldas[m_Ocupadas.pDatos[i]];
    c->bichos.n = 0;
    c->dummies.n = 0;
  }
  m_Ocupadas.n = 0;
  m_nDummies = 0;
  m_Apuntes.n = 0;
  return 0;
}

int32_t CRejilla::GetNumBichos() const {
  int32_t n = 0;
  for (int32_t i = 0; i < m_Ocupadas.n; ++i)
    n += m_pCeldas[m_Ocupadas.pDatos[i]].bichos.n;
  return n;
}

const CRejilla::TCelda* CRejilla::GetCelda(int32_t iColumna, int32_t iFila) const {
  if (!m_pCeldas || iColumna < 0 || iFila < 0 || iColumna >= m_nColumnas || iFila >= m_nFilas) return nullptr;
  return &m_pCeldas[iFila * m_nColumnas + iColumna];
}

CRejilla::TCelda* CRejilla::Ocupa(int32_t iCelda) {
  if (!m_pCeldas) return nullptr;
  TCelda* c = &m_pCeldas[iCelda];
  if (c->bichos.n == 0 && c->dummies.n == 0 && !m_Ocupadas.Anade(iCelda)) return nullptr;
  return c;
}

bool CRejilla::AseguraCapacidad(TCelda* c, int32_t nNecesaria) {
  TArray<IBicho*, 8>& a = c->bichos;
  if (!a.pDatos) {
    // A cell's first units live in the cell itself.
    a.pDatos = c->apBichos;
    a.nCapacidad = BICHOS_PROPIOS_CELDA;
  }
  if (nNecesaria <= a.nCapacidad) return true;
  const bool bPropios = a.pDatos == c->apBichos;
  const int32_t nNueva = a.nCapacidad + (nNecesaria - a.nCapacidad + 3) / 4 * 4;
  if (!CreceArray<IBicho*>(a.pDatos, a.n, a.nCapacidad, nNueva, c->apBichos)) return false;
  m_nCeldasConMemoria += bPropios;
  return true;
}

bool CRejilla::InsertaBichoLento(IBicho* pBicho, int32_t iCelda) {
  TCelda* c = Ocupa(iCelda);
  if (!c || !AseguraCapacidad(c, c->bichos.n + 1)) return false;
  c->bichos.pDatos[c->bichos.n++] = pBicho;
  return true;
}

bool CRejilla::ApuntaBichoLento(IBicho* pBicho) {
  if (!m_pCeldas) return false;
  const int32_t nMinima = m_Apuntes.n < 128 ? 256 : m_Apuntes.n + 1;
  if (!ReservaArray(m_Apuntes.pDatos, m_Apuntes.n, m_Apuntes.nCapacidad, nMinima)) return false;
  m_Apuntes.pDatos[m_Apuntes.n++] = {pBicho, Indice(CeldaConExtension(pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y))};
  return true;
}

bool CRejilla::ColocaApuntados() {
  const int32_t nApuntes = m_Apuntes.n;
  m_Apuntes.n = 0;
  // Room in the list for every note's cell at once: each is written past the end and counted
  // only for a cell still empty, as in InsertaBicho.
  if (nApuntes == 0) return true;
  if (!ReservaArray(m_Ocupadas.pDatos, m_Ocupadas.n, m_Ocupadas.nCapacidad, m_Ocupadas.n + nApuntes)) return false;
  // The members in locals: the cells' counts are integers that could alias them.
  TCelda* const pCeldas = m_pCeldas;
  const TApunte* const pApuntes = m_Apuntes.pDatos;
  int32_t* const pOcupadas = m_Ocupadas.pDatos;
  int32_t nOcupadas = m_Ocupadas.n;
  bool bCaben = true;
  for (int32_t k = 0; k < nApuntes; ++k) {
    const int32_t i = int32_t(pApuntes[k].iCelda);
    TCelda* c = &pCeldas[i];
    const int32_t n = c->bichos.n;
    pOcupadas[nOcupadas] = i;
    nOcupadas += (n | c->dummies.n) == 0;
    if (n == c->bichos.nCapacidad && !AseguraCapacidad(c, n + 1)) {
      bCaben = false;
      continue;
    }
    c->bichos.pDatos[n] = pApuntes[k].pBicho;
    c->bichos.n = n + 1;
  }
  m_Ocupadas.n = nOcupadas;
  return bCaben;
}

bool CRejilla::InsertaDummy(CDummy* pDummy, float x, float y) {
  TCelda* c = Ocupa(Indice(CeldaDePunto(x, y)));
  if (!c) return false;
  const bool bSinMemoria = c->dummies.pDatos == nullptr;
  if (!c->dummies.Anade(pDummy)) return false;
  m_nCeldasConMemoria += bSinMemoria;
  ++m_nDummies;
  return true;
}
