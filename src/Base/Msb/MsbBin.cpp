/*
 * Loads a binary image of nodes into a document and answers queries on those nodes straight from
 * the image's tables. Loading runs in a fixed order: the tables are located, their counts and
 * indices checked, the node objects built, and the graph they form measured, before node 0 becomes
 * the root. A node holds a 32-bit value and its document's address, and hands its queries back to
 * the document, which reads that value as an index, an offset or the bits of a number. Tag lookups
 * compare precomputed eight-byte keys first, and a table of tags can be looked up in one walk of a
 * record. Pointers to nodes and texts last until the document is released or loaded again.
 */
#include "Base/Msb/MsbBin.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/NivelDificultad.h"

using namespace msb_detail;

// CreaNodos builds these classes in place inside slots of sizeof(CMsbBin) bytes, and GetNodo
// indexes those slots as an array. A derived class with a data member of its own would overrun its
// slot, so new per-node state has to go in the base or in the document's tables.
static_assert(sizeof(CMsbCadenaBin) == sizeof(CMsbBin) && sizeof(CMsbListaBin) == sizeof(CMsbBin) &&
              sizeof(CMsbTagsBin) == sizeof(CMsbBin) && sizeof(CMsbNumeroBin) == sizeof(CMsbBin) &&
              sizeof(CMsbDificultadBin) == sizeof(CMsbBin));

namespace {
// A node of a kind the reader does not know: it answers with the base results.
class CMsbDesconocidoBin : public CMsbBin {};
static_assert(sizeof(CMsbDesconocidoBin) == sizeof(CMsbBin));

// Copies the bits instead of casting the pointer, which would break the aliasing rules. For
// example, 0x3F800000 becomes 1.0f.
float FloatDeBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Truncates towards zero and clamps at both ends, because converting an out-of-range float to an
// integer is undefined. So -1.9 gives -1 and 3e9 gives INT32_MAX.
int32_t TruncaAEntero(float f) {
  // NaN fails both comparisons below and would reach the cast, so it is answered first.
  if (std::isnan(f)) return 0;
  // The bound is 2^31 because INT32_MAX itself has no exact float; the largest float below 2^31
  // still fits.
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(f);
}
}  // namespace

int CMsbBin::Load(uint32_t uValor) {
  Clear();
  Clear();
  m_uValor = uValor;
  return 0;
}

// --- String ---

const char* CMsbCadenaBin::Texto() const { return m_pDocumento->GetTextoCadena(m_uValor); }
float CMsbCadenaBin::GetFloat() const { return static_cast<float>(std::atof(Texto())); }
int32_t CMsbCadenaBin::GetInt() const { return AtoiMsb(Texto()); }
void CMsbCadenaBin::GetString(char* pBuffer, int32_t iLong) const { GetStringDeTexto(Texto(), pBuffer, iLong); }
void CMsbCadenaBin::GetToken(char* szToken) const { GetTokenDeTexto(Texto(), szToken); }
void CMsbCadenaBin::GetStringAlloc(char** ppszSlot) const { GetStringAllocDeTexto(Texto(), ppszSlot); }
void CMsbCadenaBin::Print(int32_t iIndent, bool bEnLista) const { PrintTexto(Texto(), iIndent, bEnLista); }

// --- List ---

CMsb* CMsbListaBin::GetIndexed(int32_t iIndice) const {
  // Refused before the cast, which would turn -1 into 4294967295.
  if (iIndice < 0) return nullptr;
  return m_pDocumento->GetElementoLista(m_uValor, static_cast<uint32_t>(iIndice));
}

int32_t CMsbListaBin::GetNumIndexed() const {
  // The stored count is unsigned; it is clamped so that a huge one cannot come out negative and
  // end the caller's loop at once.
  uint32_t n = m_pDocumento->GetNumLista(m_uValor);
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void CMsbListaBin::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s (\n", 2 * iIndent, " ");
  for (int32_t i = 0, n = GetNumIndexed(); i < n; ++i)
    if (const CMsb* pHijo = GetIndexed(i)) pHijo->Print(iIndent + 1, true);
  GLOG("\n%*s )\n", 2 * iIndent, " ");
}

// --- Record ---

CMsb* CMsbTagsBin::GetTagged(const char* szTag) const {
  // The qualified name makes this a direct call, with no virtual dispatch on each tag lookup.
  return m_pDocumento->CFicheroMsbBin::BuscaTag(m_uValor, szTag);
}

void CMsbTagsBin::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s [\n", 2 * iIndent, " ");
  for (uint32_t i = 0, n = m_pDocumento->GetNumTags(m_uValor); i < n; ++i) {
    const TEntradaMsbBin* pEntrada = m_pDocumento->GetEntrada(m_uValor, i);
    if (!pEntrada) break;
    GLOG("%*s .%s ", 2 * iIndent + 2, " ", m_pDocumento->GetTextoTag(pEntrada->uOffsetTag));
    if (const CMsb* pHijo = m_pDocumento->GetNodo(pEntrada->uNodo)) pHijo->Print(iIndent + 1, false);
  }
  GLOG("\n%*s ]\n", 2 * iIndent, " ");
}

// --- Number ---

float CMsbNumeroBin::GetFloat() const { return FloatDeBits(m_uValor); }
// Truncates, so a stored 2.9 reads as 2, while GetFloat keeps the fraction.
int32_t CMsbNumeroBin::GetInt() const { return TruncaAEntero(GetFloat()); }

void CMsbNumeroBin::GetString(char* pBuffer, int32_t iLong) const {
  // The longest finite float in "%f" form has a sign, 39 digits, a point and 6 decimals, so the
  // text is not cut here; iLong is left to GetStringDeTexto. For example, 1.5 gives "1.500000".
  char sz[512];
  std::snprintf(sz, sizeof sz, "%f", double(GetFloat()));
  GetStringDeTexto(sz, pBuffer, iLong);
}

void CMsbNumeroBin::Print(int32_t iIndent, bool bEnLista) const {
  if (bEnLista) GLOG("%*s %5.2f\n", 2 * iIndent, " ", double(GetFloat()));
  else GLOG("%5.2f\n", double(GetFloat()));
}

// --- Per-difficulty choice ---

const CMsb* CMsbDificultadBin::Elemento() const {
  return m_pDocumento->GetElementoLista(m_uValor, GetNivelDificultad());
}

CMsb* CMsbDificultadBin::GetTagged(const char* szTag) const {
  const CMsb* p = Elemento();
  return p ? p->GetTagged(szTag) : nullptr;
}
CMsb* CMsbDificultadBin::GetIndexed(int32_t iIndice) const {
  const CMsb* p = Elemento();
  return p ? p->GetIndexed(iIndice) : nullptr;
}
int32_t CMsbDificultadBin::GetNumIndexed() const {
  const CMsb* p = Elemento();
  return p ? p->GetNumIndexed() : 0;
}
float CMsbDificultadBin::GetFloat() const {
  const CMsb* p = Elemento();
  return p ? p->GetFloat() : 0.0f;
}
int32_t CMsbDificultadBin::GetInt() const {
  const CMsb* p = Elemento();
  return p ? p->GetInt() : 0;
}
const char* CMsbDificultadBin::GetStringPtr() const {
  const CMsb* p = Elemento();
  return p ? p->GetStringPtr() : nullptr;
}
// With no element the base class answers, whereas GetToken and GetStringAlloc then leave the
// caller's memory as it was.
void CMsbDificultadBin::GetString(char* pBuffer, int32_t iLong) const {
  if (const CMsb* p = Elemento()) p->GetString(pBuffer, iLong);
  else CMsb::GetString(pBuffer, iLong);
}
void CMsbDificultadBin::GetToken(char* szToken) const {
  if (const CMsb* p = Elemento()) p->GetToken(szToken);
}
void CMsbDificultadBin::GetStringAlloc(char** ppszSlot) const {
  if (const CMsb* p = Elemento()) p->GetStringAlloc(ppszSlot);
}
bool CMsbDificultadBin::GetBool() const {
  const CMsb* p = Elemento();
  return p ? p->GetBool() : false;
}
void CMsbDificultadBin::Print(int32_t iIndent, bool bEnLista) const {
  if (const CMsb* p = Elemento()) p->Print(iIndent, bEnLista);
}

// --- Document ---

namespace {

// Reads the file image front to back; every read is checked against the end.
class Lector {
 public:
  Lector(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
  bool U32(uint32_t& v) {
    // m_pos never passes m_n, so this subtraction cannot wrap; testing m_pos + 4 against m_n would
    // lose that guarantee near the top of the range.
    if (m_n - m_pos < 4) return false;
    v = LeeU32LE(m_p + m_pos);
    m_pos += 4;
    return true;
  }
  // True when `cuenta` items of `tam` bytes remain.
  bool Quedan(uint64_t cuenta, uint64_t tam) const { return cuenta * tam <= m_n - m_pos; }
  // The next `cuenta` items of `tam` bytes, skipped; null when they pass the end.
  const uint8_t* Salta(uint64_t cuenta, uint64_t tam) {
    // The callers pass 32-bit counts and sizes of at most 8, so the product fits in 64 bits.
    if (!Quedan(cuenta, tam)) return nullptr;
    const uint8_t* p = m_p + m_pos;
    m_pos += size_t(cuenta * tam);
    return p;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_pos = 0;
};

// The tag key of the text at p, `quedan` bytes of which are readable (the text ends with a NUL
// within them): one 8-byte read cut at the first NUL where 8 bytes remain.
uint64_t ClaveEnTexto(const char* p, size_t quedan) {
  // A wide read here would run past the text block, so the byte loop, which stops at the NUL, does
  // the work.
  if (quedan < LONG_CLAVE_TAG) return ClaveTag(p);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
  const uint64_t u = uint64_t(LeeU32LE(b)) | uint64_t(LeeU32LE(b + 4)) << 32;
  // The lowest flagged byte is the first NUL (flags above it may be false).
  const uint64_t ceros = (u - 0x0101010101010101ull) & ~u & 0x8080808080808080ull;
  if (!ceros) return u;
  // For "ab" followed by a NUL the lowest flag is bit 23, which rounds down to 16. The mask then
  // keeps two bytes, giving 0x6261, and drops the bytes of whatever text comes next.
  const int iBits = std::countr_zero(ceros) & ~7;  // bits before the first NUL
  // An empty text has iBits 0 and would need a shift by 64, which is undefined, so it is answered
  // apart.
  return iBits ? u & (~uint64_t{0} >> (64 - iBits)) : 0;
}

}  // namespace

// Walks the image in its stored order: the mark, five tables each preceded by its count, the two
// text sizes, then the two text blocks. It finds where things are and that they fit; what the
// tables contain is left to Valida.
bool CFicheroMsbBin::LeeTablas() {
  Lector lector(reinterpret_cast<const uint8_t*>(m_pImagen.get()), m_nImagen);
  uint32_t uMagia, n;
  auto tabla = [&](TTabla& t, uint32_t uTam) {
    if (!lector.U32(n)) return false;
    t = {lector.Salta(n, uTam), n, uTam};
    return t.p != nullptr || n == 0;
  };
  // The mark is read just to step past it, as CargaImagen has already compared it. The calls must
  // stay in this order because each one starts where the previous one stopped.
  if (!lector.U32(uMagia) || !tabla(m_Nodos, 8) || !tabla(m_Registros, 8) || !tabla(m_EntradasImagen, 8) ||
      !tabla(m_Listas, 8) || !tabla(m_Elementos, 4))
    return false;
  if (!lector.U32(m_nTextoTags) || !lector.U32(m_nTextoCadenas)) return false;
  m_pTextoTags = reinterpret_cast<const char*>(lector.Salta(m_nTextoTags, 1));
  m_pTextoCadenas = reinterpret_cast<const char*>(lector.Salta(m_nTextoCadenas, 1));
  // A null block is accepted when its size is zero, and GetTextoTag and GetTextoCadena then answer
  // "" for any offset.
  return (m_pTextoTags || !m_nTextoTags) && (m_pTextoCadenas || !m_nTextoCadenas);
}

// Every index and offset inside its table. The entries are decoded on the way, with the key of
// each tag text they name.
bool CFicheroMsbBin::Valida() {
  const uint64_t N = m_Nodos.n, E = m_EntradasImagen.n, C = m_Elementos.n;
  // Node 0 is the root, so an image without nodes has nothing to offer.
  if (N == 0) return false;
  // With a NUL as the last byte, any offset inside the block starts a text that ends inside it, so
  // checking the offset is enough.
  if (m_nTextoTags && m_pTextoTags[m_nTextoTags - 1] != '\0') return false;
  if (m_nTextoCadenas && m_pTextoCadenas[m_nTextoCadenas - 1] != '\0') return false;
  // Field 0 is the count and field 1 the first entry: count 3 from entry 5 needs at least 8
  // entries. The sum is made in 64 bits, since first 0xFFFFFFFF plus count 2 would wrap to 1 and
  // pass.
  for (uint32_t i = 0; i < m_Registros.n; ++i)
    if (uint64_t(m_Registros.U32(i, 1)) + m_Registros.U32(i, 0) > E) return false;
  for (uint32_t i = 0; i < m_Listas.n; ++i)
    if (uint64_t(m_Listas.U32(i, 1)) + m_Listas.U32(i, 0) > C) return false;
  for (uint32_t i = 0; i < m_Elementos.n; ++i)
    if (m_Elementos.U32(i, 0) >= N) return false;
  m_Entradas.resize(E);
  // One key per byte of tag text, so a lookup can index by offset directly. Offsets that no entry
  // names keep 0.
  m_ClavesTags.assign(m_nTextoTags, 0);
  for (uint32_t i = 0; i < E; ++i) {
    TEntradaMsbBin& e = m_Entradas[i];
    e = {m_EntradasImagen.U32(i, 0), m_EntradasImagen.U32(i, 1)};
    // Has to come before the key is worked out, which reads at that offset.
    if (e.uOffsetTag >= m_nTextoTags || e.uNodo >= N) return false;
    m_ClavesTags[e.uOffsetTag] = ClaveEnTexto(m_pTextoTags + e.uOffsetTag, m_nTextoTags - e.uOffsetTag);
  }
  return true;
}

namespace {

// The depth and unfolded size of a node, list or record, checked against the limits.
struct TMedida {
  uint32_t uTam = 0;   // at most NODOS_DESPLEGADOS_MAXIMOS + 1
  int32_t iProf = -1;  // < 0: not measured yet
};
static_assert(NODOS_DESPLEGADOS_MAXIMOS < (uint64_t(1) << 30), "two sizes add within 32 bits");

// Limits are inclusive. Sizes stop growing at one past the maximum, which is enough for this test
// to see that they went over.
bool MedidaAdmitida(const TMedida& m) {
  if (m.iProf > PROFUNDIDAD_MAXIMA) {
    GLOG("ERR: MSB binario anidado en mas de %d niveles\n", PROFUNDIDAD_MAXIMA);
    return false;
  }
  if (m.uTam > NODOS_DESPLEGADOS_MAXIMOS) {
    GLOG("ERR: MSB binario que desplegado pasa de %llu nodos\n",
         static_cast<unsigned long long>(NODOS_DESPLEGADOS_MAXIMOS));
    return false;
  }
  return true;
}

// Saturates instead of wrapping. Shared nodes count once for each place that holds them, so 40
// nested lists that each hold the next one twice would unfold to about 2^40 nodes from a tiny
// image.
uint32_t SumaTam(uint32_t a, uint32_t b) { return uint32_t(std::min<uint64_t>(uint64_t(a) + b, NODOS_DESPLEGADOS_MAXIMOS + 1)); }

}  // namespace

bool CFicheroMsbBin::ValidaProfundidad() const {
  // -1 means that the order was not the expected one, not that the image is bad, so the slower
  // walk decides; 0 is a refusal and 1 an acceptance.
  const int32_t r = ValidaEnOrden();
  return r < 0 ? ValidaGrafo() : r == 1;
}

// The writer stores the nodes in pre-order: a node's list or record holds only later nodes. Such
// a graph has no cycle, and one pass from the last node back measures every list and record
// before any node that holds it (shared ones once). Lists and records are numbered together:
// lists first, then records.
int32_t CFicheroMsbBin::ValidaEnOrden() const {
  // List c keeps its own number and record r becomes L + r, so one vector holds both.
  const uint32_t L = m_Listas.n;
  std::vector<TMedida> medidas(size_t(L) + m_Registros.n);
  // The list or record a node holds; false for a leaf (depth 1, size 1: always admitted).
  auto contenedor = [&](uint32_t v, uint32_t& c) {
    const uint32_t t = Tipo(v);
    if (t == MSB_BIN_LISTA || t == MSB_BIN_DIFICULTAD) return c = Valor(v), true;
    if (t == MSB_BIN_TAGS) return c = L + Valor(v), true;
    return false;
  };
  // A node adds one to the size and depth of what it holds, while lists and records add nothing. A
  // list of three leaves measures size 3 and depth 1, and the node holding it size 4 and depth 2.
  auto medidaNodo = [&](uint32_t v) {
    uint32_t c;
    if (!contenedor(v, c)) return TMedida{1, 1};
    return TMedida{SumaTam(medidas[c].uTam, 1), medidas[c].iProf + 1};
  };
  // Measures list or record c from its nodes, each of which must come after `uDespuesDe`.
  auto mide = [&](uint32_t c, uint64_t uDespuesDe, TMedida& m) {
    // Depth 0 also marks the list or record as measured, which keeps an empty one from being
    // measured again; a node holding an empty one has size 1 and depth 1.
    m = {0, 0};
    const bool bLista = c < L;
    const TRango r = bLista ? Rango(m_Listas, c) : Rango(m_Registros, c - L);
    for (uint32_t i = 0; i < r.uCuenta; ++i) {
      const uint32_t e = bLista ? m_Elementos.U32(uint64_t(r.uPrimero) + i, 0) : m_Entradas[r.uPrimero + i].uNodo;
      // A child at or before the holder has not been measured yet and might lead back to it, so
      // this pass gives up.
      if (e <= uDespuesDe && uDespuesDe != UINT64_MAX) return false;
      const TMedida h = medidaNodo(e);
      m.iProf = std::max(m.iProf, h.iProf);
      m.uTam = SumaTam(m.uTam, h.uTam);
    }
    return true;
  };
  for (uint32_t v = m_Nodos.n; v-- > 0;) {
    uint32_t c;
    if (!contenedor(v, c)) continue;
    TMedida& m = medidas[c];
    // Going backwards, the first holder met is the one with the highest index. Children that come
    // after it also come after every other holder, so the measure can be reused without repeating
    // the order test.
    if (m.iProf < 0) {
      if (!mide(c, v, m)) return -1;
      if (!MedidaAdmitida(m)) return 0;
    }
    // A list exactly at a limit is admitted, but the node that holds it is one over.
    if (!MedidaAdmitida({SumaTam(m.uTam, 1), m.iProf + 1})) return 0;
  }
  // Lists and records that no node holds: every node is measured by now.
  for (uint32_t c = 0; c < medidas.size(); ++c) {
    if (medidas[c].iProf >= 0) continue;
    // UINT64_MAX switches the order test off: with no holder there is no order to keep.
    mide(c, UINT64_MAX, medidas[c]);
    if (!MedidaAdmitida(medidas[c])) return 0;
  }
  return 1;
}

// Any order: a depth-first walk over nodes, lists and records (numbered in that order) that meets
// a node still on its path when there is a cycle.
bool CFicheroMsbBin::ValidaGrafo() const {
  const uint64_t N = m_Nodos.n, L = m_Listas.n, total = N + L + m_Registros.n;
  // Zero or more is a finished depth. The path mark is what tells a cycle from a node that is
  // merely shared.
  constexpr int32_t SIN_VISITAR = -1, EN_CAMINO = -2;
  std::vector<int32_t> profundidad(total, SIN_VISITAR);
  std::vector<uint32_t> tamano(total, 0);
  auto numHijos = [&](uint64_t v) -> uint32_t {
    if (v < N) {
      const uint32_t t = Tipo(uint32_t(v));
      return t == MSB_BIN_LISTA || t == MSB_BIN_DIFICULTAD || t == MSB_BIN_TAGS ? 1 : 0;
    }
    return v < N + L ? m_Listas.U32(v - N, 0) : m_Registros.U32(v - N - L, 0);
  };
  auto hijo = [&](uint64_t v, uint32_t i) -> uint64_t {
    if (v < N) return Tipo(uint32_t(v)) == MSB_BIN_TAGS ? N + L + Valor(uint32_t(v)) : N + Valor(uint32_t(v));
    if (v < N + L) return m_Elementos.U32(uint64_t(m_Listas.U32(v - N, 1)) + i, 0);
    return m_Entradas[uint64_t(m_Registros.U32(v - N - L, 1)) + i].uNodo;
  };
  struct Marco {
    uint64_t v;
    uint32_t siguiente, hijos;
    TMedida m;
  };
  // An explicit stack, because depth is judged when an item is finished: a very long chain is
  // walked to its end before it is refused, which recursion would pay for in call stack.
  std::vector<Marco> pila;
  auto entra = [&](uint64_t v) {
    profundidad[v] = EN_CAMINO;
    pila.push_back({v, 0, numHijos(v), {0, 0}});
  };
  for (uint64_t inicio = 0; inicio < total; ++inicio) {
    if (profundidad[inicio] != SIN_VISITAR) continue;
    entra(inicio);
    while (!pila.empty()) {
      Marco& m = pila.back();
      if (m.siguiente < m.hijos) {
        const uint64_t h = hijo(m.v, m.siguiente++);
        if (profundidad[h] == EN_CAMINO) {
          // A list or record is entered from a node, so when h is not a node m.v is, and the
          // message names a node either way.
          GLOG("ERR: MSB binario: el nodo %llu se contiene a si mismo\n",
               static_cast<unsigned long long>(h < N ? h : m.v));
          return false;
        }
        if (profundidad[h] == SIN_VISITAR) {
          // The push may move the stack and leave m dangling, so nothing may use m after this. The
          // child's index was advanced beforehand, and the child adds its measure to its parent
          // when it is popped.
          entra(h);
          continue;
        }
        // Already finished through another holder: its measure is added again without walking it
        // again, which keeps the walk proportional to the links.
        m.m.iProf = std::max(m.m.iProf, profundidad[h]);
        m.m.uTam = SumaTam(m.m.uTam, tamano[h]);
        continue;
      }
      const bool bNodo = m.v < N;
      const TMedida medida{SumaTam(m.m.uTam, bNodo ? 1 : 0), m.m.iProf + (bNodo ? 1 : 0)};
      if (!MedidaAdmitida(medida)) return false;
      profundidad[m.v] = medida.iProf;
      tamano[m.v] = medida.uTam;
      pila.pop_back();
      if (!pila.empty()) {
        pila.back().m.iProf = std::max(pila.back().m.iProf, medida.iProf);
        pila.back().m.uTam = SumaTam(pila.back().m.uTam, medida.uTam);
      }
    }
  }
  return true;
}

// Must run before ValidaProfundidad, which uses the values of list, record and difficulty nodes as
// indices without checking them.
bool CFicheroMsbBin::CreaNodos() {
  m_pNodos.reset(new (std::nothrow) TSlotNodo[m_Nodos.n]);
  if (!m_pNodos) {
    GLOG("ERR: MSB binario: sin memoria para %u nodos\n", m_Nodos.n);
    return false;
  }
  for (uint32_t i = 0; i < m_Nodos.n; ++i) {
    void* p = &m_pNodos[i];
    const uint32_t v = Valor(i);
    CMsbBin* pNodo;
    switch (Tipo(i)) {
      case MSB_BIN_CADENA:
        if (v >= m_nTextoCadenas) return false;
        pNodo = new (p) CMsbCadenaBin;
        break;
      case MSB_BIN_LISTA:
        if (v >= m_Listas.n) return false;
        pNodo = new (p) CMsbListaBin;
        break;
      case MSB_BIN_DIFICULTAD:
        if (v >= m_Listas.n) return false;
        pNodo = new (p) CMsbDificultadBin;
        break;
      case MSB_BIN_TAGS:
        if (v >= m_Registros.n) return false;
        pNodo = new (p) CMsbTagsBin;
        break;
      case MSB_BIN_NUMERO: pNodo = new (p) CMsbNumeroBin; break;
      // An unknown kind does not refuse the image; the depth checks count it as a leaf.
      default: pNodo = new (p) CMsbDesconocidoBin; break;
    }
    // Nodes keep the document's address, so the document must stay where it is; its copy
    // operations are deleted.
    pNodo->m_pDocumento = this;
    pNodo->m_uValor = v;
  }
  // Set last: until then GetNodo answers null, so a half-built array is not handed out.
  m_uNumNodos = m_Nodos.n;
  return true;
}

void CFicheroMsbBin::Carga(const uint8_t* pDatos, size_t n) {
  Libera();
  if (!pDatos) n = 0;
  // At least one byte is requested, so empty input still gets a buffer and is refused by the mark
  // test like any other short image.
  std::unique_ptr<char[]> pImagen(new (std::nothrow) char[n ? n : 1]);
  if (!pImagen) {
    GLOG("ERR: MSB binario: sin memoria para %zu bytes\n", n);
    return;
  }
  if (n) std::memcpy(pImagen.get(), pDatos, n);
  Carga(std::move(pImagen), n);
}

void CFicheroMsbBin::Carga(std::unique_ptr<char[]> pImagen, size_t n) {
  Libera();
  m_pImagen = std::move(pImagen);
  // A null image counts as empty whatever size came with it.
  m_nImagen = m_pImagen ? n : 0;
  CargaImagen();
}

void CFicheroMsbBin::CargaImagen() {
  if (m_nImagen < 4 || std::memcmp(m_pImagen.get(), "BSMB", 4) != 0) {
    GLOG("ERR: MSB binario sin la marca BSMB\n");
    Libera();
    return;
  }
  if (!LeeTablas()) {
    GLOG("ERR: MSB binario truncado: una tabla pasa del final del fichero\n");
    Libera();
    return;
  }
  // The nodes check their values as they are made; the graph walk needs them checked.
  if (!Valida() || !CreaNodos()) {
    GLOG("ERR: MSB binario con cuentas, indices u offsets fuera de sus tablas\n");
    Libera();
    return;
  }
  if (!ValidaProfundidad()) {
    // No message here, because the check that failed has already logged its own.
    Libera();
    return;
  }
  m_pRaiz = GetNodo(0);
  m_bValido = true;
}

// Also the way back from a failed load at any stage, so it must cope with partly filled state. The
// remembered tag indices have to go too, since they are filed by offsets into the old tag text.
void CFicheroMsbBin::Libera() {
  // The nodes own nothing (a value and the document's address): their storage goes without a
  // walk through their empty destructors.
  m_pNodos.reset();
  m_uNumNodos = 0;
  m_pImagen.reset();
  m_nImagen = 0;
  m_Nodos = m_Registros = m_EntradasImagen = m_Listas = m_Elementos = TTabla{};
  m_pTextoTags = m_pTextoCadenas = nullptr;
  m_nTextoTags = m_nTextoCadenas = 0;
  m_Entradas.clear();
  m_ClavesTags.clear();
  m_IndicesTablas.clear();
  CFicheroMsb::Libera();
}

CMsb* CFicheroMsbBin::GetNodo(uint32_t uIndice) const {
  if (uIndice >= m_uNumNodos) return nullptr;
  // The slots are declared as byte arrays, so launder is needed to reach the objects later built
  // in them.
  return std::launder(reinterpret_cast<CMsbBin*>(&m_pNodos[uIndice]));
}

bool CFicheroMsbBin::Contiene(const CMsb* pNodo) const {
  if (!m_pNodos || !pNodo) return false;
  // Compared as integers because ordering pointers to unrelated objects is unspecified, and pNodo
  // may belong to another document.
  auto p = reinterpret_cast<uintptr_t>(pNodo);
  auto inicio = reinterpret_cast<uintptr_t>(m_pNodos.get());
  return p >= inicio && p < inicio + uintptr_t(m_uNumNodos) * sizeof(TSlotNodo);
}

uint32_t CFicheroMsbBin::GetNumLista(uint32_t uLista) const {
  return uLista < m_Listas.n ? m_Listas.U32(uLista, 0) : 0;
}

CMsb* CFicheroMsbBin::GetElementoLista(uint32_t uLista, uint32_t i) const {
  if (uLista >= m_Listas.n) return nullptr;
  const TRango l = Rango(m_Listas, uLista);
  const uint64_t e = uint64_t(l.uPrimero) + i;
  // The list's own count is tested as well as the table's end; otherwise an index past one list
  // would return an item of the next.
  if (i >= l.uCuenta || e >= m_Elementos.n) return nullptr;
  return GetNodo(m_Elementos.U32(e, 0));
}

uint32_t CFicheroMsbBin::GetNumTags(uint32_t uRegistro) const {
  return uRegistro < m_Registros.n ? m_Registros.U32(uRegistro, 0) : 0;
}

const TEntradaMsbBin* CFicheroMsbBin::GetEntrada(uint32_t uRegistro, uint32_t i) const {
  if (uRegistro >= m_Registros.n) return nullptr;
  const TRango r = Rango(m_Registros, uRegistro);
  const uint64_t e = uint64_t(r.uPrimero) + i;
  // An index past the record's own count would hand out the next record's entry.
  if (i >= r.uCuenta || e >= m_Entradas.size()) return nullptr;
  return &m_Entradas[e];
}

// Walks the entries in stored order and the first match wins. A szTag that is null or not in the
// record gives null.
CMsb* CFicheroMsbBin::BuscaTag(uint32_t uRegistro, const char* szTag) const {
  if (!szTag || uRegistro >= m_Registros.n) return nullptr;
  const TRango r = Rango(m_Registros, uRegistro);
  const uint64_t uClave = ClaveTag(szTag);
  const bool bLarga = ClaveTagLarga(uClave);
  const uint64_t uFin = std::min<uint64_t>(uint64_t(r.uPrimero) + r.uCuenta, m_Entradas.size());
  for (uint64_t e = r.uPrimero; e < uFin; ++e) {
    const uint32_t o = m_Entradas[e].uOffsetTag;
    if (m_ClavesTags[o] != uClave) continue;
    // Equal keys without a zero byte mean that both texts have at least eight characters, so
    // skipping eight stays inside each. For a tag of exactly eight letters this compares from its
    // NUL.
    if (!bLarga || !std::strcmp(m_pTextoTags + o + LONG_CLAVE_TAG, szTag + LONG_CLAVE_TAG))
      return GetNodo(m_Entradas[e].uNodo);
  }
  return nullptr;
}

const char* CFicheroMsbBin::GetTextoTag(uint32_t uOffset) const {
  return uOffset < m_nTextoTags ? m_pTextoTags + uOffset : "";
}

// The pointer leads into the image itself, so callers must not keep it past Libera.
const char* CFicheroMsbBin::GetTextoCadena(uint32_t uOffset) const {
  return uOffset < m_nTextoCadenas ? m_pTextoCadenas + uOffset : "";
}

// apNodos needs room for tabla.GetNum() pointers. Although const, this fills m_IndicesTablas, so
// calls on one document from several threads need a lock outside.
void CFicheroMsbBin::BuscaTags(uint32_t uRegistro, const CTablaTagsMsb& tabla, const CMsb** apNodos) const {
  // Cleared first, so tags that are absent and records out of range both read as null.
  for (int32_t i = 0; i < tabla.GetNum(); ++i) apNodos[i] = nullptr;
  if (uRegistro >= m_Registros.n) return;
  const TRango r = Rango(m_Registros, uRegistro);
  const uint64_t uFin = std::min<uint64_t>(uint64_t(r.uPrimero) + r.uCuenta, m_Entradas.size());
  TIndicesTabla* pIndices = nullptr;
  for (TIndicesTabla& t : m_IndicesTablas)
    if (t.uIdTabla == tabla.GetId()) pIndices = &t;
  if (!pIndices) {
    // One memo per tag table, with a byte for each byte of tag text. Indices stay below 64, so
    // int8_t holds them, with -1 for a text that is not in the table and -2 for one not looked up
    // yet.
    m_IndicesTablas.push_back({tabla.GetId(), std::vector<int8_t>(m_nTextoTags, -2)});
    pIndices = &m_IndicesTablas.back();
  }
  uint64_t uVistos = 0;
  for (uint64_t e = r.uPrimero; e < uFin; ++e) {
    const uint32_t o = m_Entradas[e].uOffsetTag;
    int8_t& iMemo = pIndices->indices[o];
    if (iMemo == -2) iMemo = int8_t(tabla.Busca(m_ClavesTags[o], m_pTextoTags + o));
    const int32_t i = iMemo;
    // One bit per tag of the table keeps the first of repeated entries, as BuscaTag does; a null
    // in apNodos could not serve as that mark if GetNodo had answered null.
    if (i < 0 || (uVistos >> i & 1)) continue;
    uVistos |= uint64_t{1} << i;
    apNodos[i] = GetNodo(m_Entradas[e].uNodo);
  }
}

// --- Tag tables ---

CTablaTagsMsb::CTablaTagsMsb(std::initializer_list<const char*> nombres) : m_Nombres(nombres) {
  static std::atomic<uint32_t> s_uSiguienteId{0};
  // Relaxed order is enough because the numbers just have to differ. A counter, unlike the table's
  // address, is not reused when a table is destroyed, so a document cannot mistake a new table for
  // an old one.
  m_uId = s_uSiguienteId.fetch_add(1, std::memory_order_relaxed);
  if (m_Nombres.size() > size_t(MAX_TAGS)) {
    GLOG("ERR: tabla de tags MSB con %zu tags (maximo %d)\n", m_Nombres.size(), MAX_TAGS);
    // The limit comes from BuscaTags, which marks the tags found in a 64-bit word.
    m_Nombres.resize(size_t(MAX_TAGS));
  }
  // At most a quarter full.
  uint32_t uBits = 2;
  while ((size_t{1} << uBits) < 4 * m_Nombres.size()) ++uBits;
  // Keeps the top uBits bits of the hash product: 5 names need 20 slots, which rounds up to 32, so
  // uBits is 5 and the shift 59. With no names uBits stays 2, which avoids an undefined shift by
  // 64.
  m_uDesplazamiento = 64 - uBits;
  m_Huecos.assign(size_t{1} << uBits, -1);
  for (size_t i = 0; i < m_Nombres.size(); ++i) {
    // Stored even for a repeated name, so that m_Claves stays in step with m_Nombres. The repeat
    // gets no slot, and Busca keeps answering the first index.
    m_Claves.push_back(ClaveTag(m_Nombres[i]));
    if (Busca(m_Claves[i], m_Nombres[i]) >= 0) {
      GLOG("ERR: tag MSB repetido en una tabla: %s\n", m_Nombres[i]);
      continue;
    }
    // Busca must start from the same multiplier and shift, or it would probe from another slot and
    // miss the name.
    size_t h = size_t((m_Claves[i] * 0x9E3779B97F4A7C15ull) >> m_uDesplazamiento);
    while (m_Huecos[h] >= 0) h = (h + 1) & (m_Huecos.size() - 1);
    m_Huecos[h] = int8_t(i);
  }
}

int32_t CTablaTagsMsb::Busca(uint64_t uClave, const char* szTag) const {
  const size_t uMascara = m_Huecos.size() - 1;
  // There is no end condition because the table has free slots by construction, and reaching one
  // ends the probe.
  for (size_t h = size_t((uClave * 0x9E3779B97F4A7C15ull) >> m_uDesplazamiento);; h = (h + 1) & uMascara) {
    const int32_t i = m_Huecos[h];
    if (i < 0) return -1;
    if (m_Claves[size_t(i)] == uClave &&
        (!ClaveTagLarga(uClave) || !std::strcmp(m_Nombres[size_t(i)] + LONG_CLAVE_TAG, szTag + LONG_CLAVE_TAG)))
      return i;
  }
}

void BuscaTags(const CMsb* pMsb, const CTablaTagsMsb& tabla, const CMsb** apNodos) {
  // Asks for the exact class, since the static_cast and the direct walk suit records alone. A
  // per-difficulty node takes the loop below, where GetTagged first chooses its element.
  if (pMsb && typeid(*pMsb) == typeid(CMsbTagsBin)) {
    const CMsbTagsBin* pTags = static_cast<const CMsbTagsBin*>(pMsb);
    pTags->GetDocumento()->BuscaTags(pTags->GetValor(), tabla, apNodos);
    return;
  }
  for (int32_t i = 0; i < tabla.GetNum(); ++i) apNodos[i] = pMsb ? pMsb->GetTagged(tabla.GetNombre(i)) : nullptr;
}
