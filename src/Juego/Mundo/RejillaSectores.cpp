#include "Juego/Mundo/RejillaSectores.h"

#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Rejilla.h"
#include "Juego/Mundo/Sector.h"

namespace {
constexpr int32_t CAPACIDAD_INICIAL = 4;
constexpr int32_t CRECIMIENTO = 4;

int32_t IndiceDesde(float fValor, float fOrigen) {
  return det::to_int32(double(fValor - fOrigen)) >> CRejillaSectores::DESPLAZAMIENTO;
}
}  // namespace

void CRejillaSectores::CalculaTamano(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t* pColumnas,
                                     int32_t* pFilas) {
  TamanoRejilla(fMinX, fMinY, fMaxX, fMaxY, DESPLAZAMIENTO, pColumnas, pFilas);
}

int32_t CRejillaSectores::Crea(float fMinX, float fMinY, float fMaxX, float fMaxY) {
  Libera();
  m_fOrigenX = fMinX;
  m_fOrigenY = fMinY;
  CalculaTamano(fMinX, fMinY, fMaxX, fMaxY, &m_nColumnasCalc, &m_nFilasCalc);
  if (m_nColumnasCalc <= 0 || m_nFilasCalc <= 0) return 1;
  const size_t nCeldas = size_t(m_nColumnasCalc) * size_t(m_nFilasCalc);
  m_pCeldas = new (std::nothrow) TCelda[nCeldas];
  if (!m_pCeldas) return 1;
  m_nColumnas = m_nColumnasCalc;
  m_nFilas = m_nFilasCalc;
  m_bPropias = 1;
  for (size_t i = 0; i < nCeldas; ++i) {
    m_pCeldas[i].pSectores = new (std::nothrow) CSector*[CAPACIDAD_INICIAL];
    if (!m_pCeldas[i].pSectores) {
      Libera();
      return 1;
    }
    m_pCeldas[i].nCapacidad = CAPACIDAD_INICIAL;
  }
  m_bValida = 1;
  return 0;
}

int32_t CRejillaSectores::CreaCompartida(float fMinX, float fMinY, float fMaxX, float fMaxY, int32_t nColumnas,
                                         int32_t nFilas, CSector** pCompartido) {
  Libera();
  m_fOrigenX = fMinX;
  m_fOrigenY = fMinY;
  CalculaTamano(fMinX, fMinY, fMaxX, fMaxY, &m_nColumnasCalc, &m_nFilasCalc);
  m_pCompartido = pCompartido;
  m_bPropias = pCompartido ? 0 : 1;
  if (nColumnas <= 0 || nFilas <= 0) return 1;
  m_pCeldas = new (std::nothrow) TCelda[size_t(nColumnas) * size_t(nFilas)];
  if (!m_pCeldas) return 1;
  m_nColumnas = nColumnas;
  m_nFilas = nFilas;
  m_bValida = 1;
  return 0;
}

bool CRejillaSectores::Inserta(TCelda& celda, CSector* pSector) {
  if (celda.n == celda.nCapacidad) {
    const int32_t nNueva = celda.nCapacidad + CRECIMIENTO;
    CSector** p = new (std::nothrow) CSector*[size_t(nNueva)];
    if (!p) return false;
    for (int32_t i = 0; i < celda.n; ++i) p[i] = celda.pSectores[i];
    delete[] celda.pSectores;
    celda.pSectores = p;
    celda.nCapacidad = nNueva;
  }
  celda.pSectores[celda.n++] = pSector;
  return true;
}

bool CRejillaSectores::InsertaSectores(CSector* pSectores, uint32_t n) {
  TVector2 aPuntos[64];
  for (uint32_t s = 0; s < n; ++s) {
    CSector* pSector = &pSectores[s];
    int32_t c0 = IndiceDesde(pSector->m_fXMin, m_fOrigenX), c1 = IndiceDesde(pSector->m_fXMax + 1.0f, m_fOrigenX);
    int32_t f0 = IndiceDesde(pSector->m_fYMin, m_fOrigenY), f1 = IndiceDesde(pSector->m_fYMax + 1.0f, m_fOrigenY);
    if (c1 < 0 || f1 < 0 || c0 >= m_nColumnas || f0 >= m_nFilas) continue;
    if (c0 < 0) c0 = 0;
    if (f0 < 0) f0 = 0;
    if (c1 >= m_nColumnas) c1 = m_nColumnas - 1;
    if (f1 >= m_nFilas) f1 = m_nFilas - 1;
    // Outlines have at most 20 points; a longer one is tested by its first 64.
    const uint32_t nPuntos = pSector->m_nLados < 64 ? pSector->m_nLados : 64;
    for (uint32_t i = 0; i < nPuntos; ++i) aPuntos[i] = *pSector->m_pLados[i].m_pPunto1;
    for (int32_t f = f0; f <= f1; ++f) {
      for (int32_t c = c0; c <= c1; ++c) {
        const TVector2 vMin{EsquinaX(c), EsquinaY(f)};
        const TVector2 vMax{vMin.x + LADO, vMin.y + LADO};
        if (RectanguloTocaPoligono(vMin, vMax, aPuntos, nPuntos) && !Inserta(m_pCeldas[f * m_nColumnas + c], pSector))
          return false;
      }
    }
  }
  return true;
}

void CRejillaSectores::OrdenaCelda(TCelda& celda) {
  // Insertion sort on a copy of the heights: stable, and each sector is read once.
  constexpr int32_t MAX_LOCAL = 64;
  if (celda.n < 2) return;
  if (celda.n > MAX_LOCAL) {
    for (int32_t j = 1; j < celda.n; ++j) {
      CSector* s = celda.pSectores[j];
      int32_t k = j;
      for (; k > 0 && celda.pSectores[k - 1]->m_vCentro.z < s->m_vCentro.z; --k) celda.pSectores[k] = celda.pSectores[k - 1];
      celda.pSectores[k] = s;
    }
    return;
  }
  float z[MAX_LOCAL];
  for (int32_t j = 0; j < celda.n; ++j) z[j] = celda.pSectores[j]->m_vCentro.z;
  for (int32_t j = 1; j < celda.n; ++j) {
    CSector* s = celda.pSectores[j];
    const float zs = z[j];
    int32_t k = j;
    for (; k > 0 && z[k - 1] < zs; --k) {
      z[k] = z[k - 1];
      celda.pSectores[k] = celda.pSectores[k - 1];
    }
    z[k] = zs;
    celda.pSectores[k] = s;
  }
}

void CRejillaSectores::Ordena() {
  const size_t nCeldas = size_t(m_nColumnas) * size_t(m_nFilas);
  for (size_t i = 0; i < nCeldas; ++i) OrdenaCelda(m_pCeldas[i]);
}

bool CRejillaSectores::CeldaDePunto(float x, float y, int32_t* pColumna, int32_t* pFila) const {
  const int32_t c = IndiceDesde(x, m_fOrigenX), f = IndiceDesde(y, m_fOrigenY);
  if (pColumna) *pColumna = c;
  if (pFila) *pFila = f;
  return x >= m_fOrigenX && y >= m_fOrigenY && c < m_nColumnas && f < m_nFilas;
}

const CRejillaSectores::TCelda* CRejillaSectores::CeldaPunto(float x, float y) const {
  const float fx = x - m_fOrigenX, fy = y - m_fOrigenY;
  if (!(fx >= 0.0f && fy >= 0.0f && fx < float(m_nColumnas) * LADO && fy < float(m_nFilas) * LADO)) return nullptr;
  const int32_t c = int32_t(fx) >> DESPLAZAMIENTO;
  const int32_t f = int32_t(fy) >> DESPLAZAMIENTO;
  if (c >= m_nColumnas || f >= m_nFilas) return nullptr;
  return &m_pCeldas[f * m_nColumnas + c];
}

const CRejillaSectores::TCelda* CRejillaSectores::Celda(int32_t iColumna, int32_t iFila) const {
  if (iColumna < 0 || iFila < 0 || iColumna >= m_nColumnas || iFila >= m_nFilas) return nullptr;
  return &m_pCeldas[iFila * m_nColumnas + iColumna];
}

CRejillaSectores::TCelda* CRejillaSectores::Celda(int32_t iColumna, int32_t iFila) {
  return const_cast<TCelda*>(static_cast<const CRejillaSectores*>(this)->Celda(iColumna, iFila));
}

CSector* CRejillaSectores::BuscaSector2D(float x, float y) const {
  const TCelda* pCelda = CeldaPunto(x, y);
  if (!pCelda) return nullptr;
  const TVector2 p{x, y};
  for (int32_t i = 0; i < pCelda->n; ++i)
    if (pCelda->pSectores[i]->ContienePunto2D(p)) return pCelda->pSectores[i];
  return nullptr;
}

CSector* CRejillaSectores::BuscaSector2DCon(float x, float y, bool (*fnPredicado)(const CSector*)) const {
  const TCelda* pCelda = CeldaPunto(x, y);
  if (!pCelda) return nullptr;
  const TVector2 p{x, y};
  for (int32_t i = 0; i < pCelda->n; ++i) {
    CSector* s = pCelda->pSectores[i];
    if (s->ContienePunto2D(p) && (!fnPredicado || fnPredicado(s))) return s;
  }
  return nullptr;
}

CSector* CRejillaSectores::BuscaSector2DInferior(float x, float y) const {
  const TCelda* pCelda = CeldaPunto(x, y);
  if (!pCelda) return nullptr;
  const TVector2 p{x, y};
  for (int32_t i = 0; i < pCelda->n; ++i) {
    CSector* s = pCelda->pSectores[i];
    if (!s->EsDoble() && s->ContienePunto2D(p)) return s;
  }
  return nullptr;
}

CSector* CRejillaSectores::BuscaSector(float x, float y, float z) const {
  const TCelda* pCelda = CeldaPunto(x, y);
  if (!pCelda) return nullptr;
  const TVector2 p{x, y};
  for (int32_t i = 0; i < pCelda->n; ++i) {
    CSector* s = pCelda->pSectores[i];
    if (s->ContienePunto2D(p) && s->GetAltura(x, y) <= z + 0.1f) return s;
  }
  return nullptr;
}

void CRejillaSectores::Libera() {
  const size_t nCeldas = size_t(m_nColumnas) * size_t(m_nFilas);
  if (m_pCeldas && m_bPropias)
    for (size_t i = 0; i < nCeldas; ++i) delete[] m_pCeldas[i].pSectores;
  delete[] m_pCeldas;
  delete[] m_pCompartido;
  m_pCeldas = nullptr;
  m_pCompartido = nullptr;
  m_nColumnas = m_nFilas = m_nColumnasCalc = m_nFilasCalc = 0;
  m_bValida = 0;
  m_bPropias = 1;
  m_fOrigenX = m_fOrigenY = 0.0f;
}

void CRejillaSectores::LogEstadisticas(const char* szFichero, const char* szNombre) const {
  const int64_t nCeldas = int64_t(m_nColumnas) * m_nFilas;
  int64_t nTotal = 0, nCapacidad = 0, nNoVacias = 0;
  int32_t nMaximo = 0;
  for (int64_t i = 0; i < nCeldas; ++i) {
    const TCelda& c = m_pCeldas[i];
    nTotal += c.n;
    nCapacidad += m_bPropias ? c.nCapacidad : c.n;
    if (c.n > 0) ++nNoVacias;
    if (c.n > nMaximo) nMaximo = c.n;
  }
  GLOG("INF: ******** TABLA HASH SECTORES:%s (%s)********\n", szFichero, szNombre);
  GLOG("INF: Memoria consumida aprox (bytes) : %i\n", int32_t(4 * (3 * nCeldas + nCapacidad)));
  GLOG("INF: Maximo de Punteros Llenos por celda : %i\n", nMaximo);
  GLOG("INF: Media de Punteros Llenos por celda : %f\n", nCeldas ? double(nTotal) / double(nCeldas) : 0.0);
  GLOG("INF: Media de Punteros Llenos por celda (Sin celdas vacias) : %f\n",
       nNoVacias ? double(nTotal) / double(nNoVacias) : 0.0);
}
