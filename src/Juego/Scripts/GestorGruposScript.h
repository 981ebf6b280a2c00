#pragma once
// The script groups of the running world, read from the group-script file (FILE_GRUPOS_SCRIPT,
// or GRUPOS_SCRIPT inline): the groups in file order (a group's index is its number), the global
// script variables every group's variables see, and the bindings of mission events to global
// booleans. The world runs it in its tick step "GruposScript", hands it the raised events, and
// saves and loads it. A broken group leaves the mission with no accessible group. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Scripts/CjtoVarScript.h"

class CBicho;
class DebugTraceList;
class GrupoScript;
struct RefMiembro;

class GestorGruposScript final : public IGruposScript {
 public:
  // An event code and the global TDS_BOOL variable it sets.
  struct TEnlaceEvento {
    int32_t iCodigo = 0;
    int32_t iVariable = NUM_INVALIDO_VAR_SCRIPT;
  };

  GestorGruposScript();
  ~GestorGruposScript() override;
  GestorGruposScript(const GestorGruposScript&) = delete;
  GestorGruposScript& operator=(const GestorGruposScript&) = delete;

  // The manager the script functions work with: the running world's, else the last one read.
  static GestorGruposScript* Actual();

  // Reads the root (null: a mission without group scripts), then post-loads and subscribes the
  // groups. 0, or 1 with the failed flag and no groups.
  int32_t Init(const CMsb* pRaiz);
  // Builds the groups from the root; bCargando (a saved game being restored) skips VAR_EVENTOS.
  int32_t InitDesdeMsb(const CMsb* pRaiz, bool bCargando);
  int32_t PostCarga();
  void ActivaVarEventosCodigo(int32_t iCodigo);
  GrupoScript* GetGrupo(int32_t iNumero) const;
  GrupoScript* BuscaGrupo(const char* szNombre, int32_t* piIndice) const;
  GrupoScript* BuscaGrupoDeMiembro(const RefMiembro& miembro, int32_t* piIndice) const;
  GrupoScript* BuscaGrupoDeBicho(const CBicho* pBicho, int32_t* piIndice) const;
  void PasaBichoAGrupo(CBicho* pBicho, const char* szGrupo);
  void PasaVivosDeGrupo(const char* szDestino, const char* szOrigen);
  void DebugInfo(DebugTraceList* pLista) const;
  // 12 bytes (initialised and failed bytes, 2 padding bytes, binding and group counts), the
  // bindings word and bindings, the global variables (with groups), each group. A load needs the
  // groups the file built (read again from the world's mission when not yet read).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void Libera();

  // ---- IGruposScript ----
  int32_t Lee(const CMsb* pSeccion) override { return Init(pSeccion); }
  void SegundaPasada() override { PostCarga(); }
  void Run() override;
  GrupoScript* BuscaGrupo(const char* szNombre) override { return BuscaGrupo(szNombre, nullptr); }
  void EventoLanzado(GrupoScript* pGrupo, int32_t iCodigo) override;
  void ActivaVarEventos(int32_t iCodigo) override { ActivaVarEventosCodigo(iCodigo); }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override { return grabacarga(bGraba, pStream); }

  int32_t GetNumGrupos() const { return m_nGrupos; }
  CjtoVarScript& GetVariablesGlobales() { return m_Globales; }
  const std::vector<TEnlaceEvento>& GetEnlaces() const { return m_Enlaces; }

  uint8_t m_bInicializado = 0;
  uint8_t m_bFallido = 0;

 private:
  int32_t LeeVarEventos(const CMsb* pLista);
  // The binding's variable when it is a simple TDS_BOOL, else the type message and null.
  CDatoBool* VariableDeEnlace(int32_t iVariable) const;
  int32_t InitDesdeMision();

  int32_t m_nGrupos = 0;
  std::vector<std::unique_ptr<GrupoScript>> m_Grupos;
  CjtoVarScript m_Globales;
  std::vector<TEnlaceEvento> m_Enlaces;
};
