#include "Juego/Mundo/Rejilla.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"

namespace {
// Grows a full array (kept out of line: the refill passes rarely need it).
template <class T>
[[gnu::noinline]] bool CreceArray(T*& pDatos, int32_t n, int32_t& nCapacidad, int32_t nInicial) {
  const int32_t nNueva = nCapacidad ? nCapacidad + 4 : nInicial;
  T* p = new (std::nothrow) T[std::size_t(nNueva)];
  if (!p) return false;
  for (int32_t i = 0; i < n; ++i) p[i] = pDatos[i];
  delete[] pDatos;
  pDatos = p;
  nCapacidad = nNueva;
  return true;
}
}  // namespace

template <class T, int32_t INICIAL>
bool CRejilla::TArray<T, INICIAL>::Anade(const T& valor) {
  if (n == nCapacidad && !CreceArray(pDatos, n, nCapacidad, INICIAL)) return false;
  pDatos[n++] = valor;
  return true;
}

const CRejilla::TCelda CRejilla::s_CeldaVacia;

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
  m_ppCeldas = new (std::nothrow) TCelda*[std::size_t(nColumnas) * std::size_t(nFilas)]();
  if (!m_ppCeldas) return 1;
  m_nColumnas = nColumnas;
  m_nFilas = nFilas;
  m_Ocupadas.pDatos = new (std::nothrow) TPosCelda[200];
  if (!m_Ocupadas.pDatos) return 1;
  m_Ocupadas.nCapacidad = 200;
  return 0;
}

void CRejilla::Libera() {
  const std::size_t nCeldas = std::size_t(m_nColumnas) * std::size_t(m_nFilas);
  for (std::size_t i = 0; m_ppCeldas && i < nCeldas; ++i) {
    if (!m_ppCeldas[i]) continue;
    m_ppCeldas[i]->bichos.Libera();
    m_ppCeldas[i]->dummies.Libera();
    delete m_ppCeldas[i];
  }
  delete[] m_ppCeldas;
  m_ppCeldas = nullptr;
  m_nColumnas = m_nFilas = 0;
  m_Ocupadas.Libera();
  m_nBichos = m_nDummies = 0;
}

int32_t CRejilla::Limpia() {
  if (!m_ppCeldas) return 1;
  for (int32_t i = 0; i < m_Ocupadas.n; ++i) {
    TCelda* c = m_ppCeldas[m_Ocupadas.pDatos[i].iFila * m_nColumnas + m_Ocupadas.pDatos[i].iColumna];
    c->bichos.n = 0;
    c->dummies.n = 0;
  }
  m_Ocupadas.n = 0;
  m_nBichos = m_nDummies = 0;
  return 0;
}

CRejilla::TPosCelda CRejilla::CeldaDePunto(float x, float y) const {
  if (!(x >= m_fMinX)) x = m_fMinX;
  if (!(x <= m_fMaxX)) x = m_fMaxX;
  if (!(y >= m_fMinY)) y = m_fMinY;
  if (!(y <= m_fMaxY)) y = m_fMaxY;
  const float dx = x - m_fMinX, dy = y - m_fMinY;
  // A grid with cells has a bounded extent (Init), so the offsets convert directly; otherwise
  // the bounds may be anything and the conversion clamps.
  TPosCelda pos = m_ppCeldas ? TPosCelda{int32_t(dx), int32_t(dy)} : TPosCelda{det::to_int32(dx), det::to_int32(dy)};
  pos.iColumna >>= m_iDesplazamiento;
  pos.iFila >>= m_iDesplazamiento;
  if (pos.iColumna >= m_nColumnas) pos.iColumna = m_nColumnas - 1;
  if (pos.iFila >= m_nFilas) pos.iFila = m_nFilas - 1;
  return pos;
}

const CRejilla::TCelda* CRejilla::GetCelda(int32_t iColumna, int32_t iFila) const {
  if (!m_ppCeldas || iColumna < 0 || iFila < 0 || iColumna >= m_nColumnas || iFila >= m_nFilas) return nullptr;
  const TCelda* c = m_ppCeldas[iFila * m_nColumnas + iColumna];
  return c ? c : &s_CeldaVacia;
}

inline CRejilla::TCelda* CRejilla::Ocupa(TPosCelda pos) {
  if (!m_ppCeldas) return nullptr;
  TCelda*& c = m_ppCeldas[pos.iFila * m_nColumnas + pos.iColumna];
  if (!c && !(c = new (std::nothrow) TCelda)) return nullptr;
  if (c->bichos.n == 0 && c->dummies.n == 0 && !m_Ocupadas.Anade(pos)) return nullptr;
  return c;
}

bool CRejilla::InsertaBicho(IBicho* pBicho) {
  TCelda* c = Ocupa(CeldaDePunto(pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y));
  if (!c || !c->bichos.Anade(pBicho)) return false;
  ++m_nBichos;
  return true;
}

bool CRejilla::InsertaDummy(CDummy* pDummy, float x, float y) {
  TCelda* c = Ocupa(CeldaDePunto(x, y));
  if (!c || !c->dummies.Anade(pDummy)) return false;
  ++m_nDummies;
  return true;
}
