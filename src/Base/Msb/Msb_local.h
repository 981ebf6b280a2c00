#pragma once
// Limits of one document's parse, shared by the grammar, macro expansion and nested documents.
#include <cstdint>

namespace msb_detail {

// Deepest nesting of values (lists, records, expanded macros) one document may have.
constexpr int32_t PROFUNDIDAD_MAXIMA = 256;
// Deepest nesting of macro instances inside macro bodies.
constexpr int32_t PROFUNDIDAD_MAXIMA_MACRO = 32;
// Macro expansions one top-level document may make in all (bounds bodies that fan out).
constexpr int64_t EXPANSIONES_MAXIMAS = 200000;
// Largest text one expansion may produce, and all expansions of one top-level document together.
constexpr uint32_t TAM_MAXIMO_EXPANSION = 16u << 20;
constexpr int64_t TAM_MAXIMO_EXPANSIONES = int64_t(256) << 20;

// Nodes a binary document may hold once its shared nodes are unfolded into a tree.
constexpr uint64_t NODOS_DESPLEGADOS_MAXIMOS = uint64_t(1) << 24;

// Per thread, so that documents parsed inside a parse (per-difficulty arguments) share the bounds.
struct EstadoParse {
  int32_t iDocumentos = 0;
  int32_t iProfundidad = 0;
  int32_t iProfundidadMacro = 0;
  int64_t iExpansiones = 0;
  int64_t iBytesExpandidos = 0;
};
EstadoParse& GetEstadoParse();

// Counts one level of nesting for its lifetime.
class NivelParse {
 public:
  explicit NivelParse(int32_t& contador) : m_contador(contador) { ++m_contador; }
  ~NivelParse() { --m_contador; }
  NivelParse(const NivelParse&) = delete;
  NivelParse& operator=(const NivelParse&) = delete;

 private:
  int32_t& m_contador;
};

}  // namespace msb_detail

#include <cstddef>
#include <memory>

namespace msb_detail {
// The whole file through the file system, NUL-terminated; its size (without the NUL) in *pTam.
// Null when it cannot be read (the file system has logged why).
std::unique_ptr<char[]> LeeFicheroMsb(const char* szRuta, size_t* pTam);
}  // namespace msb_detail

class CArenaMsb;

namespace msb_detail {
// The arena that CGestorMsb::ParseValor builds nodes in on this thread; null: the heap.
CArenaMsb*& ArenaDelParse();

// Makes an arena (or the heap, for null) the parse's for its lifetime.
class ArenaEnUso {
 public:
  explicit ArenaEnUso(CArenaMsb* pArena) : m_pAnterior(ArenaDelParse()) { ArenaDelParse() = pArena; }
  ~ArenaEnUso() { ArenaDelParse() = m_pAnterior; }
  ArenaEnUso(const ArenaEnUso&) = delete;
  ArenaEnUso& operator=(const ArenaEnUso&) = delete;

 private:
  CArenaMsb* m_pAnterior;
};
}  // namespace msb_detail
