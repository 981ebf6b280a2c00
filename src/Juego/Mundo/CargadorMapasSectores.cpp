#include "Juego/Mundo/CargadorMapasSectores.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/ParedesSectores.h"

namespace {

constexpr uint32_t VERSION = 1;
constexpr uint32_t ETIQUETA_HASH = 0x48415348;  // "HASH"
constexpr uint32_t ETIQUETA_HAS2 = 0x48415332;  // "HAS2"
constexpr uint32_t MAX_ZONAS = 128;
constexpr uint32_t TAM_NOMBRE = 32;
constexpr uint32_t TAM_LADO = 20;
constexpr uint32_t TAM_SECTOR = 72;
constexpr uint32_t MIN_LADOS = 3;

// Reads the file's fields in order; every count is checked against the bytes left. A short read or
// a bad value logs the file and the field, and every later read fails.
class CLector {
 public:
  CLector(const uint8_t* p, size_t n, const char* szRuta) : m_p(p), m_n(n), m_szRuta(szRuta) {}

  bool Falla(const char* szCampo, const char* szMotivo) {
    if (!m_bError) GLOG("ERR: Mapa de sectores %s: %s, campo %s\n", m_szRuta, szMotivo, szCampo);
    m_bError = true;
    return false;
  }
  size_t Restantes() const { return m_n - m_i; }
  // Whether n more bytes (elements x size) remain.
  bool Cabe(uint64_t nElementos, uint64_t nTam, const char* szCampo) {
    if (m_bError) return false;
    if (nTam && nElementos > Restantes() / nTam) return Falla(szCampo, "fichero corto");
    return true;
  }
  bool Bytes(void* pDestino, size_t n, const char* szCampo) {
    if (!Cabe(n, 1, szCampo)) return false;
    if (pDestino) std::memcpy(pDestino, m_p + m_i, n);
    m_i += n;
    return true;
  }
  bool U32(uint32_t& v, const char* szCampo) {
    if (!Cabe(4, 1, szCampo)) return false;
    const uint8_t* b = m_p + m_i;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    m_i += 4;
    return true;
  }
  bool I32(int32_t& v, const char* szCampo) {
    uint32_t u;
    if (!U32(u, szCampo)) return false;
    v = int32_t(u);
    return true;
  }
  bool F32(float& v, const char* szCampo) {
    uint32_t u;
    if (!U32(u, szCampo)) return false;
    std::memcpy(&v, &u, 4);
    return std::isfinite(v) || Falla(szCampo, "numero no finito");
  }
  bool U8(uint8_t& v, const char* szCampo) { return Bytes(&v, 1, szCampo); }
  bool Nombre(char* szDestino, const char* szCampo) {
    char buf[TAM_NOMBRE];
    if (!Bytes(buf, TAM_NOMBRE, szCampo)) return false;
    CopiaCortada(szDestino, TAM_NOMBRE, buf);
    return true;
  }
  bool Menor(uint32_t v, uint32_t nLimite, const char* szCampo) {
    return v < nLimite || Falla(szCampo, "valor no valido");
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_i = 0;
  const char* m_szRuta;
  bool m_bError = false;
};

struct TLadoFichero {
  uint32_t uPunto;
  int32_t iVecino;
  uint32_t uFlags;
};

// The arrays of a map being read; whatever is still held here is freed on failure.
struct TPiezas {
  std::unique_ptr<CZonaSectores[]> pZonas;
  std::unique_ptr<TPuntoSector[]> pPuntos;
  std::unique_ptr<CLadoSector[]> pLados;
  std::unique_ptr<CSector[]> pSectores;
};

template <class T>
std::unique_ptr<T[]> Reserva(uint32_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n ? n : 1]);
}

bool LeeSector(CLector& l, CMapaSectores& mapa, CSector& s, uint32_t j, const TLadoFichero* pFichero, uint32_t nLados,
               uint32_t& nLadosUsados, TPiezas& piezas) {
  uint32_t n, uFlags;
  uint8_t uTipo, uMaterial;
  float a, b, c, x0, y0, x1, y1;
  uint32_t aZonas[4];
  if (!l.U32(n, "lados del sector") || !l.U8(uTipo, "tipo") || !l.U8(uMaterial, "material") ||
      !l.Bytes(nullptr, 2, "sector") || !l.U32(uFlags, "flags del sector") || !l.F32(a, "suelo a") ||
      !l.F32(b, "suelo b") || !l.F32(c, "suelo c") || !l.Bytes(nullptr, 8, "sector"))
    return false;
  for (uint32_t& z : aZonas)
    if (!l.U32(z, "zonas del sector")) return false;
  if (!l.F32(x0, "x minima") || !l.F32(y0, "y minima") || !l.Bytes(nullptr, 4, "sector") ||
      !l.F32(x1, "x maxima") || !l.F32(y1, "y maxima") || !l.Bytes(nullptr, 4, "sector"))
    return false;
  if (n < MIN_LADOS || n > nLados - nLadosUsados) return l.Falla("lados del sector", "valor no valido");
  if (!l.Cabe(n, 4, "lados del sector")) return false;
  s.m_nIndice = j;
  s.m_pMapa = &mapa;
  s.m_nLados = n;
  s.m_pLados = &piezas.pLados[nLadosUsados];
  s.m_uTipo = uTipo;
  s.m_uMaterial = uMaterial;
  s.m_uFlags = uFlags;
  // Flat floors snap to whole units.
  if (a == 0.0f && b == 0.0f) {
    const float r = std::floor(c + 0.5f);
    if (std::fabs(r - c) < 0.05f) c = r;
  }
  s.m_fA = a;
  s.m_fB = b;
  s.m_fC = c;
  std::memcpy(s.m_uZonas, aZonas, sizeof(aZonas));
  s.m_fXMin = x0;
  s.m_fYMin = y0;
  s.m_fXMax = x1;
  s.m_fYMax = y1;
  CSector* pSectores = piezas.pSectores.get();
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t uLado;
    if (!l.U32(uLado, "lado del sector") || !l.Menor(uLado, nLados, "lado del sector")) return false;
    const TLadoFichero& f = pFichero[uLado];
    CLadoSector& lado = s.m_pLados[i];
    lado.m_pPunto1 = &piezas.pPuntos[f.uPunto];
    lado.m_pVecino = f.iVecino < 0 ? nullptr : &pSectores[f.iVecino];
    lado.m_pSector = &s;
    lado.m_uFlags = f.uFlags;
    lado.m_fAltura1 = s.GetAltura(lado.m_pPunto1->x, lado.m_pPunto1->y);
    if (i > 0) {
      s.m_pLados[i - 1].m_pPunto2 = lado.m_pPunto1;
      s.m_pLados[i - 1].m_fAltura2 = lado.m_fAltura1;
    }
  }
  s.m_pLados[n - 1].m_pPunto2 = s.m_pLados[0].m_pPunto1;
  s.m_pLados[n - 1].m_fAltura2 = s.m_pLados[0].m_fAltura1;
  s.RecalculaCentro();
  for (uint32_t i = 0; i < n; ++i) {
    CLadoSector& lado = s.m_pLados[i];
    lado.m_fDx = lado.m_pPunto2->x - lado.m_pPunto1->x;
    lado.m_fDy = lado.m_pPunto2->y - lado.m_pPunto1->y;
  }
  s.m_uCorriente = 0;
  nLadosUsados += n;
  return true;
}

// The hash section: cells of exactly their counts (HASH: each its own array; HAS2: consecutive
// places of one block of R references), sorted by height.
bool LeeHash(CLector& l, CMapaSectores& mapa) {
  uint32_t uEtiqueta, nReferencias = 0, uNada, nColumnas, nFilas;
  if (!l.U32(uEtiqueta, "etiqueta hash")) return false;
  if (uEtiqueta != ETIQUETA_HASH && uEtiqueta != ETIQUETA_HAS2) return l.Falla("etiqueta hash", "valor no valido");
  const bool bCompartida = uEtiqueta == ETIQUETA_HAS2;
  if (bCompartida && !l.U32(nReferencias, "referencias hash")) return false;
  if (!l.U32(uNada, "hash") || !l.U32(nColumnas, "columnas hash") || !l.U32(nFilas, "filas hash")) return false;
  int32_t nColumnasCalc, nFilasCalc;
  CRejillaSectores::CalculaTamano(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax, &nColumnasCalc, &nFilasCalc);
  if (int64_t(nColumnas) != nColumnasCalc || int64_t(nFilas) != nFilasCalc)
    return l.Falla("columnas y filas hash", "valor no valido");
  const uint64_t nCeldas = uint64_t(nColumnas) * nFilas;
  if (!l.Cabe(nCeldas, 4, "celdas hash")) return false;
  if (bCompartida && !l.Cabe(nReferencias, 4, "referencias hash")) return false;
  CSector** pCompartido = nullptr;
  if (bCompartida) {
    pCompartido = new (std::nothrow) CSector*[nReferencias ? nReferencias : 1];
    if (!pCompartido) return l.Falla("referencias hash", "sin memoria");
  }
  CRejillaSectores& hash = mapa.m_HashSectores;
  if (hash.CreaCompartida(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax, int32_t(nColumnas),
                          int32_t(nFilas), pCompartido))
    return l.Falla("celdas hash", "sin memoria");
  const uint32_t nSectores = mapa.GetNumSectores();
  uint64_t nUsadas = 0;
  for (uint32_t f = 0; f < nFilas; ++f) {
    for (uint32_t c = 0; c < nColumnas; ++c) {
      CRejillaSectores::TCelda* pCelda = hash.Celda(int32_t(c), int32_t(f));
      uint32_t k;
      if (!l.U32(k, "cuenta de celda hash") || !l.Cabe(k, 4, "cuenta de celda hash")) return false;
      if (bCompartida && k > nReferencias - nUsadas) return l.Falla("cuenta de celda hash", "valor no valido");
      if (k) {
        pCelda->pSectores = bCompartida ? pCompartido + nUsadas : new (std::nothrow) CSector*[k];
        if (!pCelda->pSectores) return l.Falla("celda hash", "sin memoria");
        pCelda->nCapacidad = int32_t(k);
      }
      for (uint32_t i = 0; i < k; ++i) {
        uint32_t n;
        if (!l.U32(n, "sector de celda hash") || !l.Menor(n, nSectores, "sector de celda hash")) return false;
        pCelda->pSectores[pCelda->n++] = mapa.GetSectorPorIndice(n);
      }
      nUsadas += k;
    }
  }
  if (bCompartida && nUsadas != nReferencias) return l.Falla("referencias hash", "valor no valido");
  hash.Ordena();
  return true;
}

}  // namespace

int32_t CCargadorMapasSectores::Prepara(uint32_t n) {
  Libera();
  m_bFallo = false;
  m_bEntregado = false;
  m_nLeidos = 0;
  m_pConjunto = new (std::nothrow) CMapasSectores;
  m_pMapas = new (std::nothrow) CMapaSectores[n ? n : 1];
  if (!m_pConjunto || !m_pMapas) {
    Libera();
    return 1;
  }
  m_nMapas = n;
  return 0;
}

int32_t CCargadorMapasSectores::Falla() {
  Libera();
  m_bFallo = true;
  return 1;
}

int32_t CCargadorMapasSectores::LeeFichero(const char* szRuta, uint32_t k, bool bParedesFinMundo,
                                           bool bParedesGolpeables) {
  if (m_bFallo || !m_pMapas) return 1;
  CStream* pStream = g_pGestorFicheros ? g_pGestorFicheros->Open(szRuta, CStream::MODO_LECTURA, false) : nullptr;
  if (!pStream) {
    GLOG("ERR: Mapa de sectores %s: no se puede abrir el fichero\n", szRuta);
    return Falla();
  }
  const int32_t nTam = pStream->DameTamano();
  std::unique_ptr<uint8_t[]> pDatos(new (std::nothrow) uint8_t[nTam > 0 ? size_t(nTam) : 1]);
  const bool bLeido = pDatos && nTam >= 0 && pStream->Lee(pDatos.get(), nTam) == nTam;
  CGestorFicheros::Close(pStream);
  if (!bLeido) {
    GLOG("ERR: Mapa de sectores %s: no se puede leer el fichero\n", szRuta);
    return Falla();
  }
  return LeeMemoria(pDatos.get(), size_t(nTam), szRuta, k, bParedesFinMundo, bParedesGolpeables);
}

int32_t CCargadorMapasSectores::LeeMemoria(const uint8_t* pDatos, size_t nTam, const char* szRuta, uint32_t k,
                                           bool bParedesFinMundo, bool bParedesGolpeables) {
  if (m_bFallo || !m_pMapas) return 1;
  if (k >= m_nMapas || m_pMapas[k].m_bCargado) {
    GLOG("ERR: Mapa de sectores %s: el escenario %u no admite mapa\n", szRuta, k);
    return Falla();
  }
  CMapaSectores& mapa = m_pMapas[k];
  CopiaCortada(mapa.m_szFichero, sizeof(mapa.m_szFichero), szRuta);
  if (!LeeMapa(pDatos, nTam, szRuta, mapa)) return Falla();
  mapa.m_bParedesFinMundo = bParedesFinMundo;
  mapa.m_bParedesGolpeables = bParedesGolpeables;
  if (++m_nLeidos == m_nMapas) {
    if (m_pConjunto->Init(m_nMapas, m_pMapas)) return Falla();
    m_pMapas = nullptr;
    m_bEntregado = true;
  }
  return 0;
}

bool CCargadorMapasSectores::LeeMapa(const uint8_t* pDatos, size_t nTam, const char* szRuta, CMapaSectores& mapa) {
  CLector l(pDatos, nTam, szRuta);
  uint32_t uHash, uVersion, nZonas, nPuntos, nLados, nSectores, nSectores2;
  if (!l.U32(uHash, "indicador hash") || !l.U32(uVersion, "version")) return false;
  if (uVersion != VERSION) return l.Falla("version", "valor no valido");
  if (!l.U32(nZonas, "zonas")) return false;
  if (nZonas > MAX_ZONAS) return l.Falla("zonas", "valor no valido");
  if (!l.Cabe(nZonas, TAM_NOMBRE, "zonas")) return false;
  TPiezas piezas;
  piezas.pZonas = Reserva<CZonaSectores>(nZonas);
  if (!piezas.pZonas) return l.Falla("zonas", "sin memoria");
  for (uint32_t i = 0; i < nZonas; ++i) {
    if (!l.Nombre(piezas.pZonas[i].m_szNombre, "nombre de zona")) return false;
    piezas.pZonas[i].m_bUsada = 1;
  }
  char szNombre[TAM_NOMBRE];
  if (!l.Nombre(szNombre, "nombre del mapa") || !l.U32(nPuntos, "puntos") || !l.U32(nLados, "lados") ||
      !l.U32(nSectores, "sectores") || !l.U32(nSectores2, "sectores del segundo grupo"))
    return false;
  if (nSectores2 > nSectores) return l.Falla("sectores del segundo grupo", "valor no valido");
  if (nSectores2 == nSectores) return l.Falla("sectores", "sin sectores del primer grupo");
  if (nPuntos == 0) return l.Falla("puntos", "sin puntos");
  if (!l.Cabe(nPuntos, 8, "puntos") || !l.Cabe(nLados, TAM_LADO, "lados")) return false;
  piezas.pPuntos = Reserva<TPuntoSector>(nPuntos);
  if (!piezas.pPuntos) return l.Falla("puntos", "sin memoria");
  for (uint32_t i = 0; i < nPuntos; ++i)
    if (!l.F32(piezas.pPuntos[i].x, "punto") || !l.F32(piezas.pPuntos[i].y, "punto")) return false;
  std::unique_ptr<TLadoFichero[]> pFichero = Reserva<TLadoFichero>(nLados);
  if (!pFichero) return l.Falla("lados", "sin memoria");
  for (uint32_t i = 0; i < nLados; ++i) {
    TLadoFichero& f = pFichero[i];
    if (!l.U32(f.uPunto, "punto del lado") || !l.Menor(f.uPunto, nPuntos, "punto del lado") ||
        !l.Bytes(nullptr, 8, "lado") || !l.I32(f.iVecino, "vecino del lado") || !l.U32(f.uFlags, "flags del lado"))
      return false;
    if (f.iVecino < -1 || (f.iVecino >= 0 && uint32_t(f.iVecino) >= nSectores))
      return l.Falla("vecino del lado", "valor no valido");
  }
  if (!l.Cabe(nSectores, TAM_SECTOR + MIN_LADOS * 4, "sectores")) return false;
  piezas.pLados = Reserva<CLadoSector>(nLados);
  piezas.pSectores = Reserva<CSector>(nSectores);
  if (!piezas.pLados || !piezas.pSectores) return l.Falla("sectores", "sin memoria");
  uint32_t nLadosUsados = 0;
  for (uint32_t j = 0; j < nSectores; ++j)
    if (!LeeSector(l, mapa, piezas.pSectores[j], j, pFichero.get(), nLados, nLadosUsados, piezas))
      return false;
  CopiaCortada(mapa.m_szNombre, sizeof(mapa.m_szNombre), szNombre);
  const bool bMontado = mapa.Monta(piezas.pSectores.release(), nSectores - nSectores2, nSectores2,
                                   piezas.pPuntos.release(), nPuntos, piezas.pLados.release(), nLados,
                                   piezas.pZonas.release(), nZonas);
  if (!bMontado) return l.Falla("caja del mapa", "valor no valido");
  if (uHash == 1 && !LeeHash(l, mapa)) return false;
  if (!mapa.m_HashSectores.EsValida()) {
    if (mapa.m_HashSectores.Crea(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax) ||
        !mapa.m_HashSectores.InsertaSectores(mapa.m_pSectores2, mapa.m_nSectores2) ||
        !mapa.m_HashSectores.InsertaSectores(mapa.m_pSectores1, mapa.m_nSectores1))
      return l.Falla("tabla hash", "sin memoria");
  }
  mapa.m_HashSectores.LogEstadisticas(mapa.m_szFichero, mapa.m_szNombre);
  CompruebaParedesGemelas(mapa.m_pSectores1, mapa.m_nSectores1);
  CompruebaParedesGemelas(mapa.m_pSectores2, mapa.m_nSectores2);
  CalculaParedesEscalaDesplegable(mapa.m_pSectores1, mapa.m_nSectores1);
  return true;
}

CMapasSectores* CCargadorMapasSectores::GetMapas() const {
  return m_bEntregado && !m_bFallo ? m_pConjunto : nullptr;
}

void CCargadorMapasSectores::PreparaMapas() {
  CMapasSectores* pConjunto = GetMapas();
  if (!pConjunto) return;
  for (uint32_t i = 0; i < pConjunto->m_nMapas; ++i) MarcaSectoresDeAreas(&pConjunto->m_pMapas[i]);
}

void CCargadorMapasSectores::Libera() {
  if (!m_bEntregado) {
    delete[] m_pMapas;
    delete m_pConjunto;
  }
  m_pMapas = nullptr;
  m_pConjunto = nullptr;
  m_nMapas = 0;
  m_nLeidos = 0;
  m_bEntregado = false;
}
