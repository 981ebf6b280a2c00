/*
 * Turns the bytes of sector-map files into linked sector maps and hands them over as one set when
 * the last is read. Prepara allocates the maps, then LeeFichero or LeeMemoria fills each slot
 * once, in any order; a failure while reading frees everything and blocks further reads until
 * Prepara runs again. LeeMapa reads zones, points, sides and sectors through a CLector that checks
 * each length, gathers the arrays in TPiezas, mounts them in the map and then reads or builds its
 * hash grid. GetMapas answers null until the set is complete, and PreparaMapas works on that set.
 */
#include "Juego/Mundo/CargadorMapasSectores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "Base/BytesLE.h"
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
constexpr uint32_t TAM_NOMBRE = 32;
constexpr uint32_t TAM_LADO = 20;
// Fixed part of a sector record: side count at 0, type and material at 4 and 5, flags at 8, floor
// plane at 12, four zone words at 32, box corners at 48 and 60. The list of side numbers, 4 bytes
// each, follows it.
constexpr uint32_t TAM_SECTOR = 72;
constexpr uint32_t MIN_LADOS = 3;

// Reads the file's fields in order; every count is checked against the bytes left. A short read or
// a bad value logs the file and the field, and every later read fails.
inline float LeeFloat(const uint8_t* b) {
  const uint32_t u = LeeU32LE(b);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

class CLector {
 public:
  CLector(const uint8_t* p, size_t n, const char* szRuta) : m_p(p), m_n(n), m_szRuta(szRuta) {}

  [[gnu::cold, gnu::noinline]] bool Falla(const char* szCampo, const char* szMotivo) {
    // Only the first failure is logged, since later ones follow from it; the false result lets
    // callers return this call directly.
    if (!m_bError) GLOG("ERR: Mapa de sectores %s: %s, campo %s\n", m_szRuta, szMotivo, szCampo);
    m_bError = true;
    return false;
  }
  size_t Restantes() const { return m_n - m_i; }
  // Whether n more bytes (elements x size) remain.
  bool Cabe(uint64_t nElementos, uint64_t nTam, const char* szCampo) {
    if (m_bError) return false;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow: with 10 bytes
    // left and a size of 4, 2 elements fit and 3 do not.
    if (nTam && nElementos > Restantes() / nTam) return Falla(szCampo, "fichero corto");
    return true;
  }
  // The next n bytes (null when short), then past them.
  const uint8_t* Toma(size_t n, const char* szCampo) {
    // The position moves only on success. Taking 0 bytes works even at the end of the buffer and
    // gives a pointer that is not null, which LeeHash needs for its empty cells.
    if (m_bError || n > Restantes()) {
      Falla(szCampo, "fichero corto");
      return nullptr;
    }
    const uint8_t* p = m_p + m_i;
    m_i += n;
    return p;
  }
  bool Bytes(void* pDestino, size_t n, const char* szCampo) {
    const uint8_t* p = Toma(n, szCampo);
    if (p && pDestino) std::memcpy(pDestino, p, n);
    return p != nullptr;
  }
  bool U32(uint32_t& v, const char* szCampo) {
    const uint8_t* p = Toma(4, szCampo);
    if (p) v = LeeU32LE(p);
    return p != nullptr;
  }
  bool I32(int32_t& v, const char* szCampo) {
    uint32_t u;
    if (!U32(u, szCampo)) return false;
    v = int32_t(u);
    return true;
  }
  bool Finito(float v, const char* szCampo) { return std::isfinite(v) || Falla(szCampo, "numero no finito"); }
  bool Nombre(char* szDestino, const char* szCampo) {
    const uint8_t* p = Toma(TAM_NOMBRE, szCampo);
    if (p) CopiaCortada(szDestino, TAM_NOMBRE, reinterpret_cast<const char*>(p));
    return p != nullptr;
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

// The arrays of a map being read; whatever is still held here is freed on failure.
struct TPiezas {
  std::unique_ptr<CZonaSectores[]> pZonas;
  std::unique_ptr<TPuntoSector[]> pPuntos;
  std::unique_ptr<CLadoSector[]> pLados;
  std::unique_ptr<CSector[]> pSectores;
  std::unique_ptr<TPuntoSector[]> pVertices;
  // Order: x min, y min, x max, y max, z min, z max. The box starts inside out so that the
  // sectors' own values replace it as LeeSector widens it.
  float caja[6] = {1e8f, 1e8f, -10000.0f, -10000.0f, 1e8f, -10000.0f};
};

template <class T>
std::unique_ptr<T[]> Reserva(uint32_t n) {
  // Asks for one element when n is 0, so that null can only mean no memory. Floats come
  // uninitialised: LeeSector writes a height for each sector before the hash is sorted by them.
  return std::unique_ptr<T[]>(new (std::nothrow) T[n ? n : 1]);
}

// Side records are read where a sector names them: start point, two unused words, neighbour
// sector (-1: none), flags.
[[gnu::noinline]] bool LeeSector(CLector& l, CMapaSectores& mapa, CSector& s, uint32_t j, const uint8_t* pRegistros, uint32_t nLados,
               uint32_t nPuntos, uint32_t nSectores, uint32_t& nLadosUsados, TPiezas& piezas, float* pAlturas) {
  const uint8_t* r = l.Toma(TAM_SECTOR, "sector");
  if (!r) return false;
  const uint32_t n = LeeU32LE(r);
  const uint8_t uTipo = r[4], uMaterial = r[5];
  const uint32_t uFlags = LeeU32LE(r + 8);
  float c = LeeFloat(r + 20);
  const float a = LeeFloat(r + 12), b = LeeFloat(r + 16);
  const float x0 = LeeFloat(r + 48), y0 = LeeFloat(r + 52), x1 = LeeFloat(r + 60), y1 = LeeFloat(r + 64);
  if (!l.Finito(a, "suelo a") || !l.Finito(b, "suelo b") || !l.Finito(c, "suelo c") || !l.Finito(x0, "x minima") ||
      !l.Finito(y0, "y minima") || !l.Finito(x1, "x maxima") || !l.Finito(y1, "y maxima"))
    return false;
  // Each sector gets its own run of side slots, and the runs share nLados slots: with 10 slots and
  // 7 used, a sector of 4 sides is refused. This check also keeps nLadosUsados from passing
  // nLados, so the subtraction cannot wrap.
  if (n < MIN_LADOS || n > nLados - nLadosUsados) return l.Falla("lados del sector", "valor no valido");
  const uint8_t* pNumeros = l.Toma(size_t(n) * 4, "lados del sector");
  if (!pNumeros) return false;
  s.m_nIndice = j;
  s.m_pMapa = &mapa;
  s.m_nLados = n;
  s.m_pLados = &piezas.pLados[nLadosUsados];
  s.m_pVertices = &piezas.pVertices[nLadosUsados];
  s.m_uTipo = uTipo;
  s.m_uMaterial = uMaterial;
  s.m_uFlags = uFlags;
  // Flat floors snap to whole units.
  if (a == 0.0f && b == 0.0f) {
    // A height of 12.03 becomes 12, while 12.1 is left alone. It must come before the side loop,
    // which computes the corner heights from c.
    const float fEntero = std::floor(c + 0.5f);
    if (std::fabs(fEntero - c) < 0.05f) c = fEntero;
  }
  s.m_fA = a;
  s.m_fB = b;
  s.m_fC = c;
  for (int k = 0; k < 4; ++k) s.m_uZonas[k] = LeeU32LE(r + 32 + 4 * k);
  s.m_fXMin = x0;
  s.m_fYMin = y0;
  s.m_fXMax = x1;
  s.m_fYMax = y1;
  if (x0 < piezas.caja[0]) piezas.caja[0] = x0;
  if (y0 < piezas.caja[1]) piezas.caja[1] = y0;
  if (x1 > piezas.caja[2]) piezas.caja[2] = x1;
  if (y1 > piezas.caja[3]) piezas.caja[3] = y1;
  // The loop keeps what it reads and sums in locals: its stores into the sides could otherwise
  // alias the box and the sector's plane, which would be read back every side.
  CSector* pSectores = piezas.pSectores.get();
  TPuntoSector* pPuntos = piezas.pPuntos.get();
  CLadoSector* pLados = s.m_pLados;
  TPuntoSector* pVertices = &piezas.pVertices[nLadosUsados];  // s.m_pVertices
  // With this flag the floor is c everywhere and the slopes are ignored: for a = 0.5, b = 0 and c
  // = 10, a corner at x = 4 lies at 12 without it and at 10 with it.
  const bool bPlano = (uFlags & SECTOR_PLANO) != 0;
  float zMin = piezas.caja[4], zMax = piezas.caja[5];
  float sx = 0, sy = 0, sz = 0;
  TPuntoSector qPrevio{};
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t uLado = LeeU32LE(pNumeros + 4 * i);
    if (!l.Menor(uLado, nLados, "lado del sector")) return false;
    const uint8_t* f = pRegistros + size_t(uLado) * TAM_LADO;
    const uint32_t uPunto = LeeU32LE(f);
    const int32_t iVecino = int32_t(LeeU32LE(f + 12));
    if (!l.Menor(uPunto, nPuntos, "punto del lado")) return false;
    if (iVecino < -1 || (iVecino >= 0 && uint32_t(iVecino) >= nSectores))
      return l.Falla("vecino del lado", "valor no valido");
    TPuntoSector* pPunto = &pPuntos[uPunto];
    const TPuntoSector q = *pPunto;
    const float fAltura = bPlano ? c : a * q.x + b * q.y + c;  // s.GetAltura(q.x, q.y)
    CLadoSector& lado = pLados[i];
    lado.m_pPunto1 = pPunto;
    // The neighbour may be a sector not read yet; its address is already final because the whole
    // array was allocated beforehand.
    lado.m_pVecino = iVecino < 0 ? nullptr : &pSectores[iVecino];
    lado.m_pSector = &s;
    lado.m_pGemelo = nullptr;
    lado.m_pEscala = nullptr;
    lado.m_fSalto = SIN_SALTO;
    lado.m_uFlags = LeeU32LE(f + 16);
    lado.m_uMarcaPasada = 0;
    lado.m_nGrupo = -1;
    lado.m_pTramos = nullptr;
    lado.m_fAltura1 = fAltura;
    pVertices[i] = q;
    if (fAltura < zMin) zMin = fAltura;
    if (fAltura > zMax) zMax = fAltura;
    sx += q.x;
    sy += q.y;
    sz += fAltura;
    // A side ends where the next one starts, so each turn completes the side before it: in a
    // triangle A, B, C the turn of B closes A-B and that of C closes B-C.
    if (i > 0) {
      CLadoSector& previo = pLados[i - 1];
      previo.m_pPunto2 = pPunto;
      previo.m_fAltura2 = fAltura;
      previo.m_fDx = q.x - qPrevio.x;
      previo.m_fDy = q.y - qPrevio.y;
    }
    qPrevio = q;
  }
  piezas.caja[4] = zMin;
  piezas.caja[5] = zMax;
  // The last side returns to the first point, C-A in a triangle A, B, C, which closes the outline.
  CLadoSector& ultimo = pLados[n - 1];
  ultimo.m_pPunto2 = pLados[0].m_pPunto1;
  ultimo.m_fAltura2 = pLados[0].m_fAltura1;
  ultimo.m_fDx = ultimo.m_pPunto2->x - ultimo.m_pPunto1->x;
  ultimo.m_fDy = ultimo.m_pPunto2->y - ultimo.m_pPunto1->y;
  const float fN = float(n);
  // The centre is the mean of the corners, not of the area; at least 3 sides are certain here, so
  // the division is defined. Its z is the reference height copied to pAlturas for sorting the hash
  // cells.
  s.m_vCentro = {sx / fN, sy / fN, sz / fN};
  pAlturas[j] = s.m_vCentro.z;
  s.m_uCorriente = 0;
  nLadosUsados += n;
  return true;
}

// A cell's k <= 32 sector numbers into p, highest reference height first and equal heights in
// file order: each goes straight to its place, the count of those that go before it, which takes
// no branch on the heights. A height that is not a number has no such place; those cells are
// sorted by insertion, as comparisons with it order them. False for a number past the sectors.
bool OrdenaPorAltura(const uint8_t* pNumeros, uint32_t k, uint32_t nSectores, const float* pAlturas,
                     CSector* pSectores, CSector** p) {
  // These arrays bound k: LeeHash must not call this for a cell of more than 32 sectors.
  float z[32];
  uint32_t numeros[32];
  bool bNumeros = true;
  for (uint32_t i = 0; i < k; ++i) {
    const uint32_t n = LeeU32LE(pNumeros + 4 * i);
    if (n >= nSectores) return false;
    numeros[i] = n;
    z[i] = pAlturas[n];
    // Only a NaN differs from itself. The plane's values are finite, but their products or sums
    // can overflow to infinities of opposite sign that add up to NaN.
    bNumeros &= z[i] == z[i];
  }
  if (bNumeros && k <= 8) {
    // Most cells: eight places counted in full, the empty ones not a number, which no comparison
    // counts, so that no loop ends on the cell's count.
    for (uint32_t i = k; i < 8; ++i) z[i] = std::numeric_limits<float>::quiet_NaN();
    uint32_t puestos[8];
    for (uint32_t i = 0; i < 8; ++i) {
      uint32_t uPuesto = 0;
      // Earlier equals count and later equals do not, which keeps ties in file order: heights 5,
      // 9, 5 get places 1, 0, 2. A height is not greater than itself, so j == i adds nothing.
      for (uint32_t j = 0; j < 8; ++j) uPuesto += j < i ? z[j] >= z[i] : z[j] > z[i];
      puestos[i] = uPuesto;
    }
    for (uint32_t i = 0; i < k; ++i) p[puestos[i]] = &pSectores[numeros[i]];
    return true;
  }
  if (bNumeros) {
    for (uint32_t i = 0; i < k; ++i) {
      uint32_t uPuesto = 0;
      for (uint32_t j = 0; j < i; ++j) uPuesto += z[j] >= z[i];
      for (uint32_t j = i + 1; j < k; ++j) uPuesto += z[j] > z[i];
      p[uPuesto] = &pSectores[numeros[i]];
    }
    return true;
  }
  for (uint32_t i = 0; i < k; ++i) {
    const float zn = z[i];
    uint32_t j = i;
    // A NaN compares false both ways, so it stays where it came and nothing moves past it: 3, NaN,
    // 7 keeps its order although 7 is higher.
    for (; j > 0 && z[j - 1] < zn; --j) {
      z[j] = z[j - 1];
      p[j] = p[j - 1];
    }
    z[j] = zn;
    p[j] = &pSectores[numeros[i]];
  }
  return true;
}

// The hash section: cells of exactly their counts (HASH: each its own array; HAS2: consecutive
// places of one block of at most R references), sorted by height.
[[gnu::noinline]] bool LeeHash(CLector& l, CMapaSectores& mapa, const float* pAlturas) {
  uint32_t uEtiqueta, nReferencias = 0, uNada, nColumnas, nFilas;
  if (!l.U32(uEtiqueta, "etiqueta hash")) return false;
  if (uEtiqueta != ETIQUETA_HASH && uEtiqueta != ETIQUETA_HAS2) return l.Falla("etiqueta hash", "valor no valido");
  const bool bCompartida = uEtiqueta == ETIQUETA_HAS2;
  if (bCompartida && !l.U32(nReferencias, "referencias hash")) return false;
  if (!l.U32(uNada, "hash") || !l.U32(nColumnas, "columnas hash") || !l.U32(nFilas, "filas hash")) return false;
  int32_t nColumnasCalc, nFilasCalc;
  CRejillaSectores::CalculaTamano(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax, &nColumnasCalc, &nFilasCalc);
  // The grid's size follows from the map's box; a file whose counts differ would put its lists in
  // the wrong cells.
  if (int64_t(nColumnas) != nColumnasCalc || int64_t(nFilas) != nFilasCalc)
    return l.Falla("columnas y filas hash", "valor no valido");
  const uint64_t nCeldas = uint64_t(nColumnas) * nFilas;
  // Even an empty cell takes 4 bytes for its count, so a grid too large for the file is refused
  // before anything is allocated.
  if (!l.Cabe(nCeldas, 4, "celdas hash")) return false;
  // R is only the size of the shared block: the cells may use less of it, never more. Each
  // reference they use takes 4 bytes of the file, so the block needs no more places than that.
  const uint64_t nPlazas = std::min<uint64_t>(nReferencias, l.Restantes() / 4);
  CSector** pCompartido = nullptr;
  if (bCompartida) {
    pCompartido = new (std::nothrow) CSector*[nPlazas ? nPlazas : 1];
    if (!pCompartido) return l.Falla("referencias hash", "sin memoria");
  }
  CRejillaSectores& hash = mapa.m_HashSectores;
  if (hash.CreaCompartida(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax, int32_t(nColumnas),
                          int32_t(nFilas), pCompartido))
    return l.Falla("celdas hash", "sin memoria");
  const uint32_t nSectores = mapa.GetNumSectores();
  uint64_t nUsadas = 0;
  for (uint32_t f = 0; f < nFilas; ++f) {
    // A row's cells lie one after another.
    CRejillaSectores::TCelda* pFila = hash.Celda(0, int32_t(f));
    for (uint32_t c = 0; c < nColumnas; ++c) {
      CRejillaSectores::TCelda* pCelda = pFila + c;
      uint32_t k;
      if (!l.U32(k, "cuenta de celda hash") || !l.Cabe(k, 4, "cuenta de celda hash")) return false;
      // The cells together may use at most R: with R = 100 and 90 used, 11 more are refused. The
      // block may hold fewer than R places; there the Cabe test on the bytes left keeps the cell
      // inside it.
      if (bCompartida && k > nReferencias - nUsadas) return l.Falla("cuenta de celda hash", "valor no valido");
      if (k) {
        pCelda->pSectores = bCompartida ? pCompartido + nUsadas : new (std::nothrow) CSector*[k];
        if (!pCelda->pSectores) return l.Falla("celda hash", "sin memoria");
        pCelda->nCapacidad = int32_t(k);
      }
      const uint8_t* pNumeros = l.Toma(size_t(k) * 4, "sector de celda hash");
      if (!pNumeros) return false;
      // Sorted by their reference heights, highest first (stable), from a compact copy of the
      // heights rather than from the sectors themselves; a cell of more than 32 is sorted whole
      // afterwards.
      CSector** p = pCelda->pSectores;
      if (k > 32) {
        for (uint32_t i = 0; i < k; ++i) {
          const uint32_t n = LeeU32LE(pNumeros + 4 * i);
          if (n >= nSectores) return l.Falla("sector de celda hash", "valor no valido");
          p[i] = mapa.GetSectorPorIndice(n);
        }
      } else if (!OrdenaPorAltura(pNumeros, k, nSectores, pAlturas, mapa.m_pSectores1, p)) {
        return l.Falla("sector de celda hash", "valor no valido");
      }
      pCelda->n = int32_t(k);
      if (k > 32) hash.OrdenaCelda(*pCelda);
      nUsadas += k;
    }
  }
  return true;
}

}  // namespace

int32_t CCargadorMapasSectores::Prepara(uint32_t n) {
  // Libera reads m_bEntregado to decide what to delete, so it runs before the flag is cleared;
  // otherwise a set already handed over would be deleted.
  Libera();
  m_bFallo = false;
  m_bEntregado = false;
  m_nLeidos = 0;
  if (n == 0) return 1;
  m_pConjunto = new (std::nothrow) CMapasSectores;
  m_pMapas = new (std::nothrow) CMapaSectores[n];
  if (!m_pConjunto || !m_pMapas) {
    Libera();
    return 1;
  }
  m_nMapas = n;
  return 0;
}

// Drops the maps already read too: a set is complete or absent. m_bFallo is set after Libera and
// stays until Prepara.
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
  // A negative size fails before Lee is called, and fewer bytes than the size count as a failure.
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
  // After the last map m_pMapas is null, so an extra call fails here without Falla and the
  // finished set survives.
  if (m_bFallo || !m_pMapas) return 1;
  // Refusing a slot twice is what lets m_nLeidos reach m_nMapas only when each slot is filled.
  if (k >= m_nMapas || m_pMapas[k].m_bCargado) {
    GLOG("ERR: Mapa de sectores %s: el escenario %u no admite mapa\n", szRuta, k);
    return Falla();
  }
  CMapaSectores& mapa = m_pMapas[k];
  // Stored before LeeMapa, whose grid statistics are logged with this path.
  CopiaCortada(mapa.m_szFichero, sizeof(mapa.m_szFichero), szRuta);
  if (!LeeMapa(pDatos, nTam, szRuta, mapa)) return Falla();
  mapa.m_bParedesFinMundo = bParedesFinMundo;
  mapa.m_bParedesGolpeables = bParedesGolpeables;
  // The set takes over the array with the last map. Clearing m_pMapas ends further reads, and
  // m_bEntregado stops Libera from deleting what the caller now uses.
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
  if (nZonas > uint32_t(CSector::MAX_ZONAS)) return l.Falla("zonas", "valor no valido");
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
  // nSectores counts both groups: 10 with 4 in the second leaves 6 in the first. The first group
  // may not be empty, the second may.
  if (nSectores2 > nSectores) return l.Falla("sectores del segundo grupo", "valor no valido");
  if (nSectores2 == nSectores) return l.Falla("sectores", "sin sectores del primer grupo");
  if (nPuntos == 0) return l.Falla("puntos", "sin puntos");
  if (!l.Cabe(nPuntos, 8, "puntos") || !l.Cabe(nLados, TAM_LADO, "lados")) return false;
  piezas.pPuntos = Reserva<TPuntoSector>(nPuntos);
  if (!piezas.pPuntos) return l.Falla("puntos", "sin memoria");
  const uint8_t* pPuntos = l.Toma(size_t(nPuntos) * 8, "puntos");
  if (!pPuntos) return false;
  for (uint32_t i = 0; i < nPuntos; ++i) {
    TPuntoSector& p = piezas.pPuntos[i];
    p = {LeeFloat(pPuntos + 8 * i), LeeFloat(pPuntos + 8 * i + 4)};
    if (!l.Finito(p.x, "punto") || !l.Finito(p.y, "punto")) return false;
  }
  const uint8_t* pRegistros = l.Toma(size_t(nLados) * TAM_LADO, "lados");
  if (!pRegistros) return false;
  // A sector takes at least 84 bytes, its 72 and 3 side numbers, so a huge count is refused before
  // the arrays are allocated.
  if (!l.Cabe(nSectores, TAM_SECTOR + MIN_LADOS * 4, "sectores")) return false;
  piezas.pLados.reset(new (std::nothrow) CLadoSector[nLados ? nLados : 1]);
  piezas.pSectores = Reserva<CSector>(nSectores);
  piezas.pVertices = Reserva<TPuntoSector>(nLados);
  // The reference heights the hash cells sort by, kept as the sectors are read.
  std::unique_ptr<float[]> alturas = Reserva<float>(nSectores);
  if (!piezas.pLados || !piezas.pSectores || !piezas.pVertices || !alturas) return l.Falla("sectores", "sin memoria");
  uint32_t nLadosUsados = 0;
  for (uint32_t j = 0; j < nSectores; ++j) {
    if (!LeeSector(l, mapa, piezas.pSectores[j], j, pRegistros, nLados, nPuntos, nSectores, nLadosUsados, piezas,
                   alturas.get()))
      return false;
  }
  // Side records that no sector names leave their slots empty.
  for (uint32_t i = nLadosUsados; i < nLados; ++i) {
    piezas.pLados[i] = CLadoSector{};
    piezas.pLados[i].m_nGrupo = -1;
  }
  CopiaCortada(mapa.m_szNombre, sizeof(mapa.m_szNombre), szNombre);
  // Both groups lie in one array, the first ahead of the second. Each release gives up an array,
  // so piezas frees none of them after this. The hash steps below need the box and sector counts
  // that the map has from here on.
  const bool bMontado = mapa.Monta(piezas.pSectores.release(), nSectores - nSectores2, nSectores2,
                                   piezas.pPuntos.release(), nPuntos, piezas.pLados.release(), nLados,
                                   piezas.pZonas.release(), nZonas, piezas.pVertices.release(), piezas.caja);
  if (!bMontado) return l.Falla("caja del mapa", "valor no valido");
  if (uHash == 1 && !LeeHash(l, mapa, alturas.get())) return false;
  if (!mapa.m_HashSectores.EsValida()) {
    if (mapa.m_HashSectores.Crea(mapa.m_fXMin, mapa.m_fYMin, mapa.m_fXMax, mapa.m_fYMax) ||
        !mapa.m_HashSectores.InsertaSectores(mapa.m_pSectores2, mapa.m_nSectores2) ||
        !mapa.m_HashSectores.InsertaSectores(mapa.m_pSectores1, mapa.m_nSectores1))
      return l.Falla("tabla hash", "sin memoria");
  }
  mapa.m_HashSectores.LogEstadisticas(mapa.m_szFichero, mapa.m_szNombre);
  std::vector<CLadoSector*> escalones;
  // The two checks are given escalones to fill and the last call reads it, so they come first.
  CompruebaParedesGemelas(mapa.m_pSectores1, mapa.m_nSectores1, &escalones);
  CompruebaParedesGemelas(mapa.m_pSectores2, mapa.m_nSectores2, &escalones);
  CalculaParedesEscalaDesplegable(mapa.m_pSectores1, mapa.m_nSectores1, escalones);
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
  // After the hand-over the pointers are only forgotten, and the set lives on for whoever took it
  // from GetMapas. m_bFallo is left as it is.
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
