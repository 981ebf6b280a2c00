#include "Base/Msb/MsbBin.h"

#include <algorithm>
#include <atomic>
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

static_assert(sizeof(CMsbCadenaBin) == sizeof(CMsbBin) && sizeof(CMsbListaBin) == sizeof(CMsbBin) &&
              sizeof(CMsbTagsBin) == sizeof(CMsbBin) && sizeof(CMsbNumeroBin) == sizeof(CMsbBin) &&
              sizeof(CMsbDificultadBin) == sizeof(CMsbBin));

namespace {
// A node of a kind the reader does not know: it answers with the base results.
class CMsbDesconocidoBin : public CMsbBin {};
static_assert(sizeof(CMsbDesconocidoBin) == sizeof(CMsbBin));

float FloatDeBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

int32_t TruncaAEntero(float f) {
  if (std::isnan(f)) return 0;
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
  if (iIndice < 0) return nullptr;
  return m_pDocumento->GetElementoLista(m_uValor, static_cast<uint32_t>(iIndice));
}

int32_t CMsbListaBin::GetNumIndexed() const {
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
int32_t CMsbNumeroBin::GetInt() const { return TruncaAEntero(GetFloat()); }

void CMsbNumeroBin::GetString(char* pBuffer, int32_t iLong) const {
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
    if (m_n - m_pos < 4) return false;
    v = LeeU32LE(m_p + m_pos);
    m_pos += 4;
    return true;
  }
  // True when `cuenta` items of `tam` bytes remain.
  bool Quedan(uint64_t cuenta, uint64_t tam) const { return cuenta * tam <= m_n - m_pos; }
  bool Bytes(std::vector<char>& destino, uint32_t n) {
    if (!Quedan(n, 1)) return false;
    destino.assign(reinterpret_cast<const char*>(m_p + m_pos), reinterpret_cast<const char*>(m_p + m_pos + n));
    m_pos += n;
    return true;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_pos = 0;
};

bool LeeRangos(Lector& lector, std::vector<CFicheroMsbBin::TRango>& tabla) {
  uint32_t n;
  if (!lector.U32(n) || !lector.Quedan(n, 8)) return false;
  tabla.resize(n);
  for (auto& r : tabla)
    if (!lector.U32(r.uCuenta) || !lector.U32(r.uPrimero)) return false;
  return true;
}

}  // namespace

bool CFicheroMsbBin::LeeTablas(const uint8_t* pDatos, size_t n) {
  Lector lector(pDatos, n);
  uint32_t uMagia, uNodos;
  if (!lector.U32(uMagia) || !lector.U32(uNodos) || !lector.Quedan(uNodos, 8)) return false;
  m_Tipos.resize(uNodos);
  m_Valores.resize(uNodos);
  for (uint32_t i = 0; i < uNodos; ++i)
    if (!lector.U32(m_Tipos[i]) || !lector.U32(m_Valores[i])) return false;
  if (!LeeRangos(lector, m_Registros)) return false;
  uint32_t uEntradas;
  if (!lector.U32(uEntradas) || !lector.Quedan(uEntradas, 8)) return false;
  m_Entradas.resize(uEntradas);
  for (auto& e : m_Entradas)
    if (!lector.U32(e.uOffsetTag) || !lector.U32(e.uNodo)) return false;
  if (!LeeRangos(lector, m_Listas)) return false;
  uint32_t uElementos;
  if (!lector.U32(uElementos) || !lector.Quedan(uElementos, 4)) return false;
  m_Elementos.resize(uElementos);
  for (auto& e : m_Elementos)
    if (!lector.U32(e)) return false;
  uint32_t uTags, uCadenas;
  if (!lector.U32(uTags) || !lector.U32(uCadenas)) return false;
  return lector.Bytes(m_TextoTags, uTags) && lector.Bytes(m_TextoCadenas, uCadenas);
}

bool CFicheroMsbBin::Valida() const {
  const uint64_t N = m_Tipos.size(), E = m_Entradas.size(), C = m_Elementos.size();
  if (N == 0) return false;
  if (!m_TextoTags.empty() && m_TextoTags.back() != '\0') return false;
  if (!m_TextoCadenas.empty() && m_TextoCadenas.back() != '\0') return false;
  for (const TRango& r : m_Registros)
    if (uint64_t(r.uPrimero) + r.uCuenta > E) return false;
  for (const TRango& l : m_Listas)
    if (uint64_t(l.uPrimero) + l.uCuenta > C) return false;
  for (const TEntradaMsbBin& e : m_Entradas)
    if (e.uOffsetTag >= m_TextoTags.size() || e.uNodo >= N) return false;
  for (uint32_t e : m_Elementos)
    if (e >= N) return false;
  for (size_t i = 0; i < N; ++i) {
    uint32_t v = m_Valores[i];
    switch (m_Tipos[i]) {
      case MSB_BIN_CADENA: if (v >= m_TextoCadenas.size()) return false; break;
      case MSB_BIN_LISTA:
      case MSB_BIN_DIFICULTAD: if (v >= m_Listas.size()) return false; break;
      case MSB_BIN_TAGS: if (v >= m_Registros.size()) return false; break;
      default: break;
    }
  }
  return true;
}

// Nodes, lists and records form one graph; it must be acyclic, no deeper than a text document may
// nest and, unfolded into a tree, of bounded size, so that forwarding queries and printing stay bounded
// (shared nodes are allowed).
bool CFicheroMsbBin::ValidaProfundidad() const {
  const size_t N = m_Tipos.size(), L = m_Listas.size(), R = m_Registros.size();
  const size_t total = N + L + R;
  constexpr int32_t SIN_VISITAR = -1, EN_CAMINO = -2;
  std::vector<int32_t> profundidad(total, SIN_VISITAR);
  std::vector<uint64_t> tamano(total, 0);
  auto hijos = [&](size_t v, std::vector<size_t>& out) {
    out.clear();
    if (v < N) {
      uint32_t t = m_Tipos[v], val = m_Valores[v];
      if (t == MSB_BIN_LISTA || t == MSB_BIN_DIFICULTAD) out.push_back(N + val);
      else if (t == MSB_BIN_TAGS) out.push_back(N + L + val);
    } else if (v < N + L) {
      const TRango& l = m_Listas[v - N];
      for (uint32_t i = 0; i < l.uCuenta; ++i) out.push_back(m_Elementos[l.uPrimero + i]);
    } else {
      const TRango& r = m_Registros[v - N - L];
      for (uint32_t i = 0; i < r.uCuenta; ++i) out.push_back(m_Entradas[r.uPrimero + i].uNodo);
    }
  };
  struct Marco {
    size_t v;
    std::vector<size_t> hijos;
    size_t siguiente;
    int32_t maximo;
    uint64_t tamano;
  };
  std::vector<Marco> pila;
  auto entra = [&](size_t v) {
    profundidad[v] = EN_CAMINO;
    pila.push_back({v, {}, 0, 0, 0});
    hijos(v, pila.back().hijos);
  };
  for (size_t inicio = 0; inicio < total; ++inicio) {
    if (profundidad[inicio] != SIN_VISITAR) continue;
    entra(inicio);
    while (!pila.empty()) {
      Marco& m = pila.back();
      if (m.siguiente < m.hijos.size()) {
        size_t h = m.hijos[m.siguiente++];
        if (profundidad[h] == EN_CAMINO) {
          GLOG("ERR: MSB binario: el nodo %zu se contiene a si mismo\n", h < N ? h : m.v);
          return false;
        }
        if (profundidad[h] == SIN_VISITAR) {
          entra(h);
          continue;
        }
        m.maximo = std::max(m.maximo, profundidad[h]);
        m.tamano = std::min(m.tamano + tamano[h], NODOS_DESPLEGADOS_MAXIMOS + 1);
        continue;
      }
      const bool bNodo = m.v < N;
      int32_t p = m.maximo + (bNodo ? 1 : 0);
      uint64_t t = std::min(m.tamano + (bNodo ? 1 : 0), NODOS_DESPLEGADOS_MAXIMOS + 1);
      if (p > PROFUNDIDAD_MAXIMA) {
        GLOG("ERR: MSB binario anidado en mas de %d niveles\n", PROFUNDIDAD_MAXIMA);
        return false;
      }
      if (t > NODOS_DESPLEGADOS_MAXIMOS) {
        GLOG("ERR: MSB binario que desplegado pasa de %llu nodos\n",
             static_cast<unsigned long long>(NODOS_DESPLEGADOS_MAXIMOS));
        return false;
      }
      profundidad[m.v] = p;
      tamano[m.v] = t;
      pila.pop_back();
      if (!pila.empty()) {
        pila.back().maximo = std::max(pila.back().maximo, p);
        pila.back().tamano = std::min(pila.back().tamano + t, NODOS_DESPLEGADOS_MAXIMOS + 1);
      }
    }
  }
  return true;
}

// Tags are usually stored once and shared by many entries: each text's key is worked out once.
void CFicheroMsbBin::CalculaClavesTags() {
  std::vector<uint64_t> porOffset(m_TextoTags.size(), 0);
  std::vector<uint8_t> hecho(m_TextoTags.size(), 0);
  m_ClavesEntradas.resize(m_Entradas.size());
  for (size_t e = 0; e < m_Entradas.size(); ++e) {
    const uint32_t o = m_Entradas[e].uOffsetTag;
    if (!hecho[o]) porOffset[o] = ClaveTag(&m_TextoTags[o]), hecho[o] = 1;
    m_ClavesEntradas[e] = porOffset[o];
  }
}

void CFicheroMsbBin::CreaNodos(const std::vector<uint32_t>& tipos) {
  m_uNumNodos = static_cast<uint32_t>(tipos.size());
  m_pNodos.reset(new TSlotNodo[m_uNumNodos]);
  for (uint32_t i = 0; i < m_uNumNodos; ++i) {
    void* p = &m_pNodos[i];
    CMsbBin* pNodo;
    switch (tipos[i]) {
      case MSB_BIN_CADENA: pNodo = new (p) CMsbCadenaBin; break;
      case MSB_BIN_LISTA: pNodo = new (p) CMsbListaBin; break;
      case MSB_BIN_DIFICULTAD: pNodo = new (p) CMsbDificultadBin; break;
      case MSB_BIN_NUMERO: pNodo = new (p) CMsbNumeroBin; break;
      case MSB_BIN_TAGS: pNodo = new (p) CMsbTagsBin; break;
      default: pNodo = new (p) CMsbDesconocidoBin; break;
    }
    pNodo->m_pDocumento = this;
    pNodo->Load(m_Valores[i]);
  }
}

void CFicheroMsbBin::Carga(const uint8_t* pDatos, size_t n) {
  Libera();
  if (!pDatos || n < 4 || std::memcmp(pDatos, "BSMB", 4) != 0) {
    GLOG("ERR: MSB binario sin la marca BSMB\n");
    return;
  }
  if (!LeeTablas(pDatos, n)) {
    GLOG("ERR: MSB binario truncado: una tabla pasa del final del fichero\n");
    Libera();
    return;
  }
  if (!Valida()) {
    GLOG("ERR: MSB binario con cuentas, indices u offsets fuera de sus tablas\n");
    Libera();
    return;
  }
  if (!ValidaProfundidad()) {
    Libera();
    return;
  }
  CalculaClavesTags();
  CreaNodos(m_Tipos);
  m_pRaiz = GetNodo(0);
  m_bValido = true;
}

void CFicheroMsbBin::Libera() {
  for (uint32_t i = 0; i < m_uNumNodos; ++i) reinterpret_cast<CMsbBin*>(&m_pNodos[i])->~CMsbBin();
  m_pNodos.reset();
  m_uNumNodos = 0;
  m_Tipos.clear();
  m_Valores.clear();
  m_Registros.clear();
  m_Entradas.clear();
  m_ClavesEntradas.clear();
  m_Listas.clear();
  m_Elementos.clear();
  m_TextoTags.clear();
  m_TextoCadenas.clear();
  m_IndicesTablas.clear();
  CFicheroMsb::Libera();
}

CMsb* CFicheroMsbBin::GetNodo(uint32_t uIndice) const {
  if (uIndice >= m_uNumNodos) return nullptr;
  return std::launder(reinterpret_cast<CMsbBin*>(&m_pNodos[uIndice]));
}

bool CFicheroMsbBin::Contiene(const CMsb* pNodo) const {
  if (!m_pNodos || !pNodo) return false;
  auto p = reinterpret_cast<uintptr_t>(pNodo);
  auto inicio = reinterpret_cast<uintptr_t>(m_pNodos.get());
  return p >= inicio && p < inicio + uintptr_t(m_uNumNodos) * sizeof(TSlotNodo);
}

uint32_t CFicheroMsbBin::GetNumLista(uint32_t uLista) const {
  return uLista < m_Listas.size() ? m_Listas[uLista].uCuenta : 0;
}

CMsb* CFicheroMsbBin::GetElementoLista(uint32_t uLista, uint32_t i) const {
  if (uLista >= m_Listas.size()) return nullptr;
  const TRango& l = m_Listas[uLista];
  uint64_t e = uint64_t(l.uPrimero) + i;
  if (i >= l.uCuenta || e >= m_Elementos.size()) return nullptr;
  return GetNodo(m_Elementos[e]);
}

uint32_t CFicheroMsbBin::GetNumTags(uint32_t uRegistro) const {
  return uRegistro < m_Registros.size() ? m_Registros[uRegistro].uCuenta : 0;
}

const TEntradaMsbBin* CFicheroMsbBin::GetEntrada(uint32_t uRegistro, uint32_t i) const {
  if (uRegistro >= m_Registros.size()) return nullptr;
  const TRango& r = m_Registros[uRegistro];
  uint64_t e = uint64_t(r.uPrimero) + i;
  // An index past the record's own count would hand out the next record's entry.
  if (i >= r.uCuenta || e >= m_Entradas.size()) return nullptr;
  return &m_Entradas[e];
}

CMsb* CFicheroMsbBin::BuscaTag(uint32_t uRegistro, const char* szTag) const {
  if (!szTag || uRegistro >= m_Registros.size()) return nullptr;
  const TRango& r = m_Registros[uRegistro];
  const uint64_t uClave = ClaveTag(szTag);
  const bool bLarga = ClaveTagLarga(uClave);
  const uint64_t uFin = std::min<uint64_t>(uint64_t(r.uPrimero) + r.uCuenta, m_ClavesEntradas.size());
  for (uint64_t e = r.uPrimero; e < uFin; ++e) {
    if (m_ClavesEntradas[e] != uClave) continue;
    if (!bLarga || !std::strcmp(&m_TextoTags[m_Entradas[e].uOffsetTag] + LONG_CLAVE_TAG, szTag + LONG_CLAVE_TAG))
      return GetNodo(m_Entradas[e].uNodo);
  }
  return nullptr;
}

const char* CFicheroMsbBin::GetTextoTag(uint32_t uOffset) const {
  return uOffset < m_TextoTags.size() ? &m_TextoTags[uOffset] : "";
}

const char* CFicheroMsbBin::GetTextoCadena(uint32_t uOffset) const {
  return uOffset < m_TextoCadenas.size() ? &m_TextoCadenas[uOffset] : "";
}

void CFicheroMsbBin::BuscaTags(uint32_t uRegistro, const CTablaTagsMsb& tabla, const CMsb** apNodos) const {
  for (int32_t i = 0; i < tabla.GetNum(); ++i) apNodos[i] = nullptr;
  if (uRegistro >= m_Registros.size()) return;
  const TRango& r = m_Registros[uRegistro];
  const uint64_t uFin = std::min<uint64_t>(uint64_t(r.uPrimero) + r.uCuenta, m_ClavesEntradas.size());
  TIndicesTabla* pIndices = nullptr;
  for (TIndicesTabla& t : m_IndicesTablas)
    if (t.uIdTabla == tabla.GetId()) pIndices = &t;
  if (!pIndices) {
    m_IndicesTablas.push_back({tabla.GetId(), std::vector<int8_t>(m_TextoTags.size(), -2)});
    pIndices = &m_IndicesTablas.back();
  }
  uint64_t uVistos = 0;
  for (uint64_t e = r.uPrimero; e < uFin; ++e) {
    const uint32_t o = m_Entradas[e].uOffsetTag;
    int8_t& iMemo = pIndices->indices[o];
    if (iMemo == -2) iMemo = int8_t(tabla.Busca(m_ClavesEntradas[e], &m_TextoTags[o]));
    const int32_t i = iMemo;
    if (i < 0 || (uVistos >> i & 1)) continue;
    uVistos |= uint64_t{1} << i;
    apNodos[i] = GetNodo(m_Entradas[e].uNodo);
  }
}

// --- Tag tables ---

CTablaTagsMsb::CTablaTagsMsb(std::initializer_list<const char*> nombres) : m_Nombres(nombres) {
  static std::atomic<uint32_t> s_uSiguienteId{0};
  m_uId = s_uSiguienteId.fetch_add(1, std::memory_order_relaxed);
  if (m_Nombres.size() > size_t(MAX_TAGS)) {
    GLOG("ERR: tabla de tags MSB con %zu tags (maximo %d)\n", m_Nombres.size(), MAX_TAGS);
    m_Nombres.resize(size_t(MAX_TAGS));
  }
  // At most a quarter full.
  uint32_t uBits = 2;
  while ((size_t{1} << uBits) < 4 * m_Nombres.size()) ++uBits;
  m_uDesplazamiento = 64 - uBits;
  m_Huecos.assign(size_t{1} << uBits, -1);
  for (size_t i = 0; i < m_Nombres.size(); ++i) {
    m_Claves.push_back(ClaveTag(m_Nombres[i]));
    if (Busca(m_Claves[i], m_Nombres[i]) >= 0) {
      GLOG("ERR: tag MSB repetido en una tabla: %s\n", m_Nombres[i]);
      continue;
    }
    size_t h = size_t((m_Claves[i] * 0x9E3779B97F4A7C15ull) >> m_uDesplazamiento);
    while (m_Huecos[h] >= 0) h = (h + 1) & (m_Huecos.size() - 1);
    m_Huecos[h] = int8_t(i);
  }
}

int32_t CTablaTagsMsb::Busca(uint64_t uClave, const char* szTag) const {
  const size_t uMascara = m_Huecos.size() - 1;
  for (size_t h = size_t((uClave * 0x9E3779B97F4A7C15ull) >> m_uDesplazamiento);; h = (h + 1) & uMascara) {
    const int32_t i = m_Huecos[h];
    if (i < 0) return -1;
    if (m_Claves[size_t(i)] == uClave &&
        (!ClaveTagLarga(uClave) || !std::strcmp(m_Nombres[size_t(i)] + LONG_CLAVE_TAG, szTag + LONG_CLAVE_TAG)))
      return i;
  }
}

void BuscaTags(const CMsb* pMsb, const CTablaTagsMsb& tabla, const CMsb** apNodos) {
  if (pMsb && typeid(*pMsb) == typeid(CMsbTagsBin)) {
    const CMsbTagsBin* pTags = static_cast<const CMsbTagsBin*>(pMsb);
    pTags->GetDocumento()->BuscaTags(pTags->GetValor(), tabla, apNodos);
    return;
  }
  for (int32_t i = 0; i < tabla.GetNum(); ++i) apNodos[i] = pMsb ? pMsb->GetTagged(tabla.GetNombre(i)) : nullptr;
}
