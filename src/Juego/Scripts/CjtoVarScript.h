#pragma once
// Script data holders and variable sets. A ContenedorDatoScript holds one datum, simple or a
// list (DatoListaScript); a CjtoVarScript holds named variables and sees those of its enclosing
// set: the global set of the group-script manager, each group's set within it, each member
// script's within its group's. A variable's global index counts the set's own variables first,
// then those of the enclosing sets outwards. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/DatoScript.h"
#include "Juego/Scripts/PoolScript.h"

class CMsb;
class CStreamGrabacarga;
class DatoListaScript;

class ContenedorDatoScript : public CConPoolScript {
 public:
  // Lists nest at most this deep, when read and when loaded.
  static constexpr int32_t MAX_ANIDAMIENTO = 8;

  ContenedorDatoScript();
  ~ContenedorDatoScript();
  ContenedorDatoScript(const ContenedorDatoScript&) = delete;
  ContenedorDatoScript& operator=(const ContenedorDatoScript&) = delete;

  // An empty datum of the type: above 20 none (0), a list for 11 to 20, a value for 0 to 10.
  // 1 (logged) when it cannot be made.
  int32_t CreaTipo(int32_t iTipo);
  int32_t CreaTipoPorNombre(const char* szNombre);
  int32_t GetTipo() const {
    if (m_pDato) return m_pDato->GetTipo();
    return m_pLista ? GetTipoLista() : TDS_INDEFINIDO;
  }
  bool EsValido() const { return m_pDato || m_pLista; }
  // Creates a datum of the type and reads it from a node; ( TYPE value ) reads its value.
  int32_t Lee(const CMsb* pNodo, int32_t iTipo, const TContextoScript& ctx, const char* szVerdad = nullptr,
              const char* szFalso = nullptr);
  // A copy of the other's value (a list copies its elements).
  void Copia(const ContenedorDatoScript& otro);
  // List elements: index = count appends, above it nothing, else replaced.
  void SetElemento(const ContenedorDatoScript& otro, int32_t iIndice);
  // With wrap modulo the count, else limited to the last; null for an empty list or a value.
  ContenedorDatoScript* GetElemento(int32_t iIndice, bool bCiclico) const;
  bool EsVerdadero() const { return m_pDato && m_pDato->EsCierto(); }
  bool EsIgual(const ContenedorDatoScript& otro) const { return m_pDato && m_pDato->EsIgual(otro.m_pDato.get()); }
  bool EsMenor(const ContenedorDatoScript& otro) const { return m_pDato && m_pDato->EsMenor(otro.m_pDato.get()); }
  // This holder's value becomes a op b (b may be null for one operand).
  void AplicaOperador(const ContenedorDatoScript* a, int32_t iOperador, const ContenedorDatoScript* b);
  void Suma(const ContenedorDatoScript& otro);
  void Incrementa(int32_t n);
  int32_t PostCarga();
  void Texto(char* szTexto, size_t uTam) const;
  void GLOG(const char* szTexto) const;
  // The value part, then a list word, the list's type, count and elements. 0, or 1 (logged).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void Libera();

  CDatoScript* GetDato() const { return m_pDato.get(); }
  DatoListaScript* GetLista() const { return m_pLista.get(); }

 private:
  int32_t GetTipoLista() const;
  std::unique_ptr<CDatoScript> m_pDato;
  std::unique_ptr<DatoListaScript> m_pLista;
};

class DatoListaScript : public CConPoolScript {
 public:
  // Frees the elements; 1 (logged) for a type that is not a list type.
  int32_t SetTipo(int32_t iTipo);
  int32_t GetTipo() const { return m_iTipo; }
  int32_t Lee(const CMsb* pLista, const TContextoScript& ctx);
  void Copia(const DatoListaScript& otro);
  void SetElemento(const ContenedorDatoScript& otro, int32_t iIndice);
  ContenedorDatoScript* GetElemento(int32_t iIndice, bool bCiclico) const;
  int32_t GetNum() const { return int32_t(m_Elementos.size()); }
  // Appends a new element of the type; null when it cannot be made.
  ContenedorDatoScript* Anade(int32_t iTipo);
  void GLOG(const char* szTexto) const;

  std::vector<std::unique_ptr<ContenedorDatoScript>> m_Elementos;

 private:
  int32_t m_iTipo = TDS_INDEFINIDO;
};

struct VarScript {
  char m_szNombre[32] = {};
  std::unique_ptr<ContenedorDatoScript> m_pDato;
};

class CjtoVarScript {
 public:
  CjtoVarScript() = default;
  CjtoVarScript(const CjtoVarScript&) = delete;
  CjtoVarScript& operator=(const CjtoVarScript&) = delete;

  // Reads the node's VARIABLES (or the node itself, bEsLista) into a fresh set chained to
  // pEnvolvente. Without declarations: success, or an error when required.
  int32_t Init(const CMsb* pNodo, bool bEsLista, CjtoVarScript* pEnvolvente, bool bRequerido);
  void InitVacio(CjtoVarScript* pEnvolvente);
  // Appends the pairs of type and name; an odd count is an error, its whole pairs still read.
  int32_t LeeDeclaraciones(const CMsb* pLista);
  int32_t LeeDeTexto(const char* szTexto);
  // The template's names and types with fresh values, in the template's enclosing set.
  int32_t CopiaPlantilla(const CjtoVarScript& plantilla);

  // The global index of the first variable of that name (without regard to case) here or
  // outwards, plus iBase; -1 (asserted) when none.
  int32_t BuscaIndice(const char* szNombre, int32_t iBase = 0) const;
  VarScript* GetVar(int32_t iIndice) const;
  // A variable of the set itself is found at once; the enclosing sets are walked otherwise.
  ContenedorDatoScript* GetDato(int32_t iIndice) const {
    if (iIndice >= 0 && iIndice < GetNum()) return m_Vars[size_t(iIndice)].m_pDato.get();
    const VarScript* v = GetVar(iIndice);
    return v ? v->m_pDato.get() : nullptr;
  }
  int32_t GetTipoVar(int32_t iIndice) const;
  int32_t GetTipoVarPorNombre(const char* szNombre) const;
  ContenedorDatoScript* GetElemento(int32_t iIndice, int32_t iElemento, bool bCiclico) const;
  void Asigna(int32_t iIndice, const ContenedorDatoScript& desde) {
    if (ContenedorDatoScript* p = GetDato(iIndice)) p->Copia(desde);
  }
  void AsignaElemento(int32_t iIndice, const ContenedorDatoScript& desde, int32_t iElemento);
  void Suma(int32_t iIndice, const ContenedorDatoScript& desde);
  void Incrementa(int32_t iIndice, int32_t n);
  // Logs the variable after a text datum (which must be a simple TDS_CADENA).
  void GLOGVar(int32_t iIndice, const ContenedorDatoScript* pTexto) const;
  // Every variable completes; the first non-zero result.
  int32_t PostCarga();
  void DebugInfo(char* szTexto, size_t uTam) const;
  // 8 bytes (initialised byte, 3 padding bytes, count), then each variable: a presence word and
  // its datum. On load the count and each datum's type must be those the file declared.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void Libera();

  int32_t GetNum() const { return int32_t(m_Vars.size()); }
  CjtoVarScript* GetEnvolvente() const { return m_pEnvolvente; }
  void SetEnvolvente(CjtoVarScript* p) { m_pEnvolvente = p; }

  uint8_t m_bInicializado = 0;

 private:
  std::vector<VarScript> m_Vars;
  CjtoVarScript* m_pEnvolvente = nullptr;  // not owned
};

// The holder exists, is a simple value and has the type; otherwise the type message.
inline bool CompruebaTipoContenedor(const ContenedorDatoScript* p, int32_t iTipo) {
  return CompruebaTipoDato(p ? p->GetDato() : nullptr, iTipo);
}
