#pragma once
// What both script languages share: the context their messages name, the reactivity flags of a
// member script, the public state flags of a script group, the two conditions of the group-level
// script, and the readers of positions, predefined-position lists and names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Unidades/SigueScript.h"

class CMsb;
class GrupoScript;
class GestorGruposScript;
class IPosicionPredefinida;

// Where a script text stands, for the messages of its readers.
struct TContextoScript {
  const char* szScript = "";
  const char* szGrupo = "";
  int32_t iLinea = 0;
};

// ---- Reactivity flags (bits 0 to 3 named; REACTIVO_* of SigueScript.h) ----

// The name of one bit value (1, 2, 4, 8); "DESCONOCIDO" otherwise.
const char* GetNombreFlagReactividad(uint32_t uBit);
// The bit of a flag name, without regard to case; 0 when none.
uint32_t BuscaFlagReactividad(const char* szNombre);
// The names of the set bits in bit order, each followed by a newline (bSaltos) or a blank;
// "NINGUN FLAG\n" when none is set. Always terminated within uTam.
void TextoFlagsReactividad(uint32_t uFlags, char* szTexto, size_t uTam, bool bSaltos);
// A flag set from a list of names; 1 when a word names no flag (the rest are still read).
int32_t LeeFlagsReactividad(const CMsb* pLista, uint32_t& uFlags, const TContextoScript& ctx);

// ---- Public state flags of a group: bit 0 TODOS_MIEMBROS_MUERTOS, 12 + i configurable ----

constexpr uint32_t FL_EP_TODOS_MIEMBROS_MUERTOS = 1u;
constexpr int32_t BIT_PRIMER_FLAG_CONFIGURABLE = 12;
// "TODOS_MIEMBROS_MUERTOS" for 1, "DESCONOCIDO" otherwise.
const char* GetNombreFlagEstadoPublico(uint32_t uBit);
// Ors into uFlags the bits the list's words name (predefined names first, then the configurable
// flags of pGrupoFlags). A word found nowhere is logged and makes the result 1; a missing or
// empty list adds nothing.
int32_t LeeFlagsEstadoPublico(const CMsb* pLista, uint32_t& uFlags, const char* szScript, const char* szGrupoPide,
                              const GrupoScript* pGrupoFlags);

// ---- Conditions of the group-level script ----

class CCondicionScript {
 public:
  enum : int32_t { EVENTO = 0, FLAGS_GRUPO = 1 };
  explicit CCondicionScript(int32_t iTipo) : m_iTipo(iTipo) {}
  virtual ~CCondicionScript() = default;
  virtual bool SeCumple() const = 0;
  int32_t GetTipo() const { return m_iTipo; }

 private:
  int32_t m_iTipo;
};

// Met once its event was raised (the group marks it).
class CCondEvento final : public CCondicionScript {
 public:
  CCondEvento() : CCondicionScript(EVENTO) {}
  bool SeCumple() const override { return m_bOcurrido != 0; }
  int32_t m_iCodigo = 0;
  uint8_t m_bOcurrido = 0;
};

// Met while every required bit is set in the group's public state flags.
class CCondFlagsGrupo final : public CCondicionScript {
 public:
  CCondFlagsGrupo() : CCondicionScript(FLAGS_GRUPO) {}
  bool SeCumple() const override;
  uint32_t m_uFlags = 0;
  const GrupoScript* m_pGrupo = nullptr;
};

// Whether the condition is met; an event's mark is read without a call (the groups test their
// pending reactions every tick).
inline bool CondicionCumplida(const CCondicionScript& c) {
  return c.GetTipo() == CCondicionScript::EVENTO ? static_cast<const CCondEvento&>(c).m_bOcurrido != 0 : c.SeCumple();
}

// Reads ( EVENTO name ) or ( FLAGS_GRUPO group ( flags ) ): the node itself, or its CONDICION
// entry. Groups are found in pGestor. 0 with the condition, else 1 and none.
int32_t LeeCondicionScript(const CMsb* pNodo, bool bEsCondicion, std::unique_ptr<CCondicionScript>& pCondicion,
                           const char* szScript, const char* szGrupo, const GestorGruposScript* pGestor);

// ---- Positions ----

// ( x y z scenario ): the node itself, or its POS entry. Without a node the position is the
// origin with no sector (an error when required); a short list leaves it untouched. 0 or 1.
int32_t LeePosicionScript(const CMsb* pNodo, bool bEsValor, TDescriptorPos& pos, const TContextoScript& ctx,
                          bool bRequerida);
// Predefined positions by name: the node itself or its POSICIONES entry, a list or one name.
// 0 with every position found, else 1 and an empty list.
int32_t LeeListaPosPredef(const CMsb* pNodo, bool bEsValor, std::vector<IPosicionPredefinida*>& posiciones,
                          const char* szScript, const char* szGrupo, bool bRequerida);
// The text of a value node; "" for a list, a record or no node.
const char* TextoNodo(const CMsb* pNodo);
// The node's text into a 32-character name (31 kept, always terminated); nothing without a node.
void LeeNombreNodo(const CMsb* pNodo, char* szNombre);
// The list has an element i whose text is the word, without regard to case.
bool NodoElementoEs(const CMsb* pLista, int32_t i, const char* szPalabra);
// The world's predefined position of that name, without regard to case; null when none.
IPosicionPredefinida* BuscaPosPredef(const char* szNombre);
