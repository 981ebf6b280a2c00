#pragma once
// A member script of a script group: a named program the group starts on one of its members,
// which the member's follower runs. Read once from its record of the group's SCRIPTS into typed
// lines whose jumps are resolved; it does not change afterwards, so that many units run it at
// once, each with its own variables. Held by its group in the order of SCRIPTS; its index there
// is its script number, which saved script references name.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/FuncionesScript.h"
#include "Juego/Scripts/Script.h"
#include "Juego/Scripts/TiposLineaScript.h"

class CMsb;
class CriterioSelBicho;
class GrupoScript;

// One line: its row of the line-type table (an overload row after substitution) and its
// parameters, a parameter block in a normal script, one constant per parameter in a simple one.
struct TLineaScript {
  TLineaScript();
  ~TLineaScript();
  TLineaScript(TLineaScript&&) noexcept;
  TLineaScript& operator=(TLineaScript&&) noexcept;

  const TTipoLineaScript* pTipo = nullptr;
  std::unique_ptr<CBloqueParScript> pBloque;
  std::vector<std::unique_ptr<ContenedorDatoScript>> constantes;
};

class CScriptMiembro {
 public:
  // The name of a label that names nothing.
  static constexpr const char* ETIQUETA_NULA = "_ETIQUETA_NULA_";

  CScriptMiembro();
  ~CScriptMiembro();
  CScriptMiembro(const CScriptMiembro&) = delete;
  CScriptMiembro& operator=(const CScriptMiembro&) = delete;

  // Reads the script from its record for the group, as script number iIndice. 0, or non-zero
  // after logging every error it met (a failed script is not used).
  int32_t Init(const CMsb* pNodo, GrupoScript* pGrupo, int32_t iIndice);
  void Libera();
  // Completes what the lines' values name in the world, then the criterion; the first failure.
  int32_t PostCarga();
  // The line that defines the label (names compared without regard to case); -1 (logged) when none.
  int32_t BuscaEtiqueta(const char* szNombre) const;

  // ---- Running (the follower's variables are handed in; the script itself never changes) ----

  int32_t GetNumLineas() const { return m_nLineas; }
  const TLineaScript* GetLinea(int32_t i) const {
    return i >= 0 && i < int32_t(m_Lineas.size()) ? &m_Lineas[size_t(i)] : nullptr;
  }
  // The base line id of a line (-1 outside the script), and its class. The followers ask these
  // at every step: they are kept inline.
  int32_t GetTipoLinea(int32_t i) const {
    const TLineaScript* l = GetLinea(i);
    return l && l->pTipo ? l->pTipo->iId : -1;
  }
  int32_t GetClaseLinea(int32_t i) const {
    const TLineaScript* l = GetLinea(i);
    return l && l->pTipo ? l->pTipo->iClase : TTipoLineaScript::SALTADA;
  }
  // The holder of parameter iParam of the line now: the constant of a simple script, the value
  // evaluated with the variables in a normal one; null when there is none.
  ContenedorDatoScript* GetParametro(int32_t iLinea, int32_t iParam, CjtoVarScript* pVars) const {
    const TLineaScript* l = GetLinea(iLinea);
    return l ? ParametroDe(*l, iParam, pVars) : nullptr;
  }
  static ContenedorDatoScript* ParametroDe(const TLineaScript& l, int32_t iParam, CjtoVarScript* pVars) {
    if (iParam < 0) return nullptr;
    if (l.pBloque) return l.pBloque->GetParam(iParam, pVars);
    return size_t(iParam) < l.constantes.size() ? l.constantes[size_t(iParam)].get() : nullptr;
  }
  // The next stop after the line (ParadaDesde: at the line itself): control lines run, skipped
  // lines are passed, a command or order line or FIN ends it. Past nPasosMax steps (when it is not
  // negative) the search stops at the line it reached. bSimula runs FOR and NEXT without changing
  // their variables (a look-ahead).
  int32_t SiguienteParada(int32_t iLinea, CjtoVarScript* pVars, bool bSimula = false, int32_t* pnPasos = nullptr,
                          int32_t nPasosMax = -1) const;
  int32_t ParadaDesde(int32_t iLinea, CjtoVarScript* pVars, bool bSimula = false, int32_t* pnPasos = nullptr,
                      int32_t nPasosMax = -1) const;
  // Runs a control line and answers the line to continue at.
  int32_t EjecutaControl(int32_t iLinea, CjtoVarScript* pVars, bool bSimula = false) const;
  int32_t EjecutaControlLinea(int32_t iLinea, const TLineaScript& l, CjtoVarScript* pVars, bool bSimula) const;
  bool EsFin(int32_t iLinea) const { return GetTipoLinea(iLinea) == TL_FIN; }
  // The line's row carries the resume flag: a script called from it runs it again on return.
  bool RepiteTrasLlamada(int32_t iLinea) const;
  // The steps a search may take in one tick: four a line and 64 more.
  int32_t PasosMaximos() const { return 4 * m_nLineas + 64; }

  const char* GetNombre() const { return m_szNombre; }
  // The template of every run's variables (null in a simple script).
  const CjtoVarScript* GetVariables() const { return m_pVariables.get(); }
  const CriterioSelBicho* GetCriterio() const { return m_pCriterio.get(); }
  const char* NombreGrupo() const;

  uint8_t m_bInicializado = 0;
  uint8_t m_bSimple = 0;
  char m_szNombre[32] = {};
  int32_t m_nLineas = 0;
  int32_t m_iIndice = -1;
  int32_t m_nParametros = 0;
  // How the member reacts while the script runs (REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS
  // without the key).
  uint32_t m_uFlagsReactividad = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS;
  // The group's public flags raised when the script ends with its member dead.
  uint32_t m_uFlagsGrupoAlMorir = 0;
  GrupoScript* m_pGrupo = nullptr;
  // The script's own selection criterion (CRISELBI), or null.
  std::unique_ptr<CriterioSelBicho> m_pCriterio;

 private:
  friend class CLectorOrdenesScript;
  std::vector<TLineaScript> m_Lineas;
  std::unique_ptr<CjtoVarScript> m_pVariables;
};

// The script's name, "NINGUNO" for none (state texts).
inline const char* NombreScriptONinguno(const CScriptMiembro* p, const char* szNinguno = "NINGUNO") {
  return p ? p->GetNombre() : szNinguno;
}
