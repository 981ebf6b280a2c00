/*
 * Writes and reads the fields of a saved game, with one function for both directions so that the
 * two layouts stay in step. Strings, tokens and polygons store a 32-bit count first; on reading,
 * the count is checked against what the stream still holds before the data is taken. Composite
 * records call the field functions in a fixed order, and that order is the stored format. The
 * stream carries the shared state: its position and its error flag.
 */
#include "Utils/GrabaCarga.h"

#include <cstring>
#include <vector>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Poligono2D.h"
#include "Utils/GrabaCarga_local.h"

namespace grabacarga_detail {

int32_t GrabaCargaI32(int32_t bGraba, int32_t* pValor, CStreamGrabacarga* pStream) {
  uint32_t le = U32ComoLE(static_cast<uint32_t>(*pValor));
  if (bGraba) return pStream->EscribeCampo(&le, 4);
  // A failed read leaves *pValor as it was.
  if (pStream->LeeCampo(&le, 4)) return 1;
  *pValor = static_cast<int32_t>(U32ComoLE(le));
  return 0;
}

int32_t EscribeNombre(const char* szNombre, CStreamGrabacarga* pStream) {
  char szToken[TAM_TOKEN] = {};
  // The zeroed buffer and the limit of 31 characters guarantee a terminator. A null name is stored
  // as an empty string of length 1, whereas GrabaCargaToken stores a null as length 0.
  if (szNombre) std::strncpy(szToken, szNombre, TAM_TOKEN - 1);
  return GrabaCargaString(1, szToken, TAM_TOKEN, pStream);
}

int32_t LeeNombre(char* szNombre, CStreamGrabacarga* pStream) {
  szNombre[0] = '\0';
  return GrabaCargaToken(0, szNombre, pStream);
}

}  // namespace grabacarga_detail

using namespace grabacarga_detail;

namespace {

// Reads and drops n bytes in small pieces (a long stored string past what the field keeps).
int32_t Salta(uint32_t n, CStreamGrabacarga* pStream) {
  char resto[256];
  while (n) {
    const uint32_t k = n < sizeof resto ? n : static_cast<uint32_t>(sizeof resto);
    if (pStream->LeeCampo(resto, static_cast<int32_t>(k))) return 1;
    n -= k;
  }
  return 0;
}

int32_t LeeLongitud(uint32_t* pLongitud, CStreamGrabacarga* pStream) {
  int32_t v = 0;
  if (GrabaCargaI32(0, &v, pStream)) return 1;
  *pLongitud = static_cast<uint32_t>(v);
  return 0;
}

// A stored count of `n` records of `tam` bytes must fit in what the stream still holds; otherwise
// the field is refused (logged, error flag set) before anything is allocated or read.
int32_t CompruebaRestantes(uint32_t n, uint32_t tam, const char* szQue, CStreamGrabacarga* pStream) {
  const size_t restantes = pStream->DameRestantes();
  // The product needs 64 bits: 0x20000001 records of 8 bytes would wrap to 8 in 32 bits and pass.
  if (uint64_t{n} * tam <= restantes) return 0;
  GLOG("ERR: %s de %llu bytes y solo quedan %zu\n", szQue, static_cast<unsigned long long>(uint64_t{n} * tam),
       restantes);
  pStream->MarcaError();
  return 1;
}

}  // namespace

int32_t GrabaCargaString(int32_t bGraba, char* szCadena, int32_t iCapacidad, CStreamGrabacarga* pStream) {
  if (bGraba) {
    // The scan stops one short of the capacity, so a buffer without a NUL is cut and the stored
    // length never exceeds a positive capacity. "abc" is stored as length 4, three characters and
    // the NUL.
    const size_t n = (szCadena && iCapacidad > 0) ? strnlen(szCadena, static_cast<size_t>(iCapacidad - 1)) : 0;
    int32_t longitud = szCadena ? static_cast<int32_t>(n + 1) : 0;
    if (GrabaCargaI32(1, &longitud, pStream)) return 1;
    if (!longitud) return 0;
    static const char nul = '\0';
    if (n && pStream->EscribeCampo(szCadena, static_cast<int32_t>(n))) return 1;
    return pStream->EscribeCampo(&nul, 1);
  }
  uint32_t longitud;
  if (LeeLongitud(&longitud, pStream)) return 1;
  if (longitud == 0) {
    if (szCadena && iCapacidad > 0) szCadena[0] = '\0';
    return 0;
  }
  // Unlike a token, an oversized string is not cut. Its bytes stay unread, so the stream is no
  // longer at a field boundary and the caller must stop on the failure.
  if (!szCadena || iCapacidad <= 0 || longitud > static_cast<uint32_t>(iCapacidad)) {
    GLOG("ERR: Cadena de %u bytes en un campo de %d\n", longitud, iCapacidad);
    pStream->MarcaError();
    return 1;
  }
  if (CompruebaRestantes(longitud, 1, "Cadena", pStream)) {
    szCadena[0] = '\0';
    return 1;
  }
  if (pStream->LeeCampo(szCadena, static_cast<int32_t>(longitud))) {
    szCadena[0] = '\0';
    return 1;
  }
  // Terminates the text whatever the last stored byte was.
  szCadena[longitud - 1] = '\0';
  return 0;
}

int32_t GrabaCargaToken(int32_t bGraba, char* szToken, CStreamGrabacarga* pStream) {
  if (bGraba) {
    if (!szToken) return GrabaCargaString(1, nullptr, 0, pStream);
    char szCopia[TAM_TOKEN] = {};
    std::strncpy(szCopia, szToken, TAM_TOKEN - 1);
    return GrabaCargaString(1, szCopia, TAM_TOKEN, pStream);
  }
  uint32_t longitud;
  szToken[0] = '\0';
  if (LeeLongitud(&longitud, pStream)) return 1;
  if (longitud == 0) return 0;
  if (CompruebaRestantes(longitud, 1, "Token", pStream)) return 1;
  // With a stored length of 40, 32 bytes are read, the last of them is replaced by the NUL, and
  // Salta drops the other 8 so that the next field starts in the right place.
  const uint32_t guardados = longitud < TAM_TOKEN ? longitud : TAM_TOKEN;
  if (pStream->LeeCampo(szToken, static_cast<int32_t>(guardados))) {
    szToken[0] = '\0';
    return 1;
  }
  szToken[guardados - 1] = '\0';
  if (longitud > TAM_TOKEN) {
    GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
    return Salta(longitud - TAM_TOKEN, pStream);
  }
  return 0;
}

// ---------------------------------------------------------------- composite records

int32_t GrabaCargaPuntoCamino(int32_t bGraba, TPuntoCamino* p, CStreamGrabacarga* pStream) {
  // Results are OR-ed without an early exit, so later fields are still attempted after a failure.
  // Changing the order or the sizes changes the saved format.
  int32_t r = GrabaCargaCampo(pStream, bGraba, &p->uCampo0, 4);
  r |= GrabaCargaSector(bGraba, &p->pSector, pStream);
  r |= GrabaCargaCampo(pStream, bGraba, &p->uCampo1, 4);
  r |= GrabaCargaCampo(pStream, bGraba, &p->uCampo2, 4);
  r |= GrabaCargaCampo(pStream, bGraba, &p->byCampo3, 1);
  r |= GrabaCargaCampo(pStream, bGraba, &p->uCampo4, 4);
  r |= GrabaCargaCampo(pStream, bGraba, p->afCampo5, 12);
  return r ? 1 : 0;
}

int32_t GrabaCargaPuntoCaminoLado(int32_t bGraba, TPuntoCaminoLado* p, CStreamGrabacarga* pStream) {
  // The base record comes first, so this layout is a stored TPuntoCamino followed by the side's
  // own fields.
  int32_t r = GrabaCargaPuntoCamino(bGraba, p, pStream);
  r |= GrabaCargaLadoSectorRef(bGraba, &p->pLado, pStream);
  r |= GrabaCargaCampo(pStream, bGraba, &p->uCampo6, 4);
  r |= GrabaCargaCampo(pStream, bGraba, p->afCampo7, 12);
  return r ? 1 : 0;
}

int32_t GrabaCargaPoligono2D(int32_t bGraba, CPoligono2D* pPoligono, CStreamGrabacarga* pStream) {
  static_assert(sizeof(TVector2) == 8, "a saved point is two floats");
  if (bGraba) {
    int32_t n = static_cast<int32_t>(pPoligono->GetNumPuntos());
    // The upper limit keeps n * 8 within int32_t: 0x0FFFFFFF * 8 = 0x7FFFFFF8.
    if (n <= 0 || pPoligono->GetNumPuntos() > 0x0FFFFFFFu) return 1;
    if (GrabaCargaI32(1, &n, pStream)) return 1;
    return pStream->EscribeCampo(pPoligono->GetPuntos(), n * 8);
  }
  if (pPoligono->GetNumPuntos() != 0) return 1;
  uint32_t n;
  if (LeeLongitud(&n, pStream)) return 1;
  if (n == 0) {
    GLOG("ERR: Poligono grabado sin puntos\n");
    pStream->MarcaError();
    return 1;
  }
  if (CompruebaRestantes(n, 8, "Poligono", pStream)) return 1;
  // Read in pieces (each read takes at most INT32_MAX bytes), before sizing the polygon.
  std::vector<TVector2> puntos;
  constexpr uint32_t PIEZA = 4096;
  for (uint32_t leidos = 0; leidos < n;) {
    // For n = 10000 the pieces are 4096, 4096 and 1808 points.
    const uint32_t k = n - leidos < PIEZA ? n - leidos : PIEZA;
    puntos.resize(leidos + k);
    if (pStream->LeeCampo(puntos.data() + leidos, static_cast<int32_t>(k * 8))) return 1;
    leidos += k;
  }
  // The polygon is sized only after all points have arrived, so a short read leaves it without
  // points.
  if (pPoligono->SetNumPuntos(n) != 0) {
    pStream->MarcaError();
    return 1;
  }
  std::memcpy(pPoligono->GetPuntos(), puntos.data(), size_t{n} * 8);
  return 0;
}
