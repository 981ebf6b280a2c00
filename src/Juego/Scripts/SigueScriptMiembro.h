#pragma once
// The script follower of a scripted unit or patrol entity (its member): it runs the member scripts
// its group launches on the member. It runs control and command lines itself and stops at each
// order line, which the member's behaviour carries out before asking for the next one. It keeps a
// call stack of ten for scripts launched on top of the running one, the running script's own
// variables, where to come back to after the behaviour acted on its own, and the member's script
// state. Owned by the behaviour; made through g_ServiciosUnidades.fnCreaSigueScript. Main thread.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/RefMiembro.h"
#include "Juego/Unidades/SigueScript.h"

class CScriptMiembro;
class Ente;

// The volume of a script's WAV line: the briefing volume of the preferences for VOL_BRIEFING, the
// allies' for any other word, times the percentage (1 without preferences).
float VolumenWavScript(const char* szVolumen, int32_t iPorcentaje);

class CSigueScriptMiembro final : public CSigueScript, private IVariablesSigueScript {
 public:
  static constexpr int32_t MAX_PILA = TSigueScriptGrabado::MAX_MARCOS;

  CSigueScriptMiembro();
  ~CSigueScriptMiembro() override;
  CSigueScriptMiembro(const CSigueScriptMiembro&) = delete;
  CSigueScriptMiembro& operator=(const CSigueScriptMiembro&) = delete;

  // Every field to its start value: no script, line -1, the three update flags set.
  void Init();
  void Libera();
  void SetMiembroEnte(Ente* pEnte) override;

  // ---- CSigueScript ----
  void SetMiembro(CBicho* pMiembro) override;
  void QuitaMiembro() override;
  void Lanza(TPeticionScript* pPeticion, CEstadoScript* pEstado) override;
  bool TieneScript() const override { return m_d.pScript != nullptr; }
  bool AlFinal() const override { return m_d.bAlFinal != 0; }
  void SiguienteOrden(CEstadoScript* pEstado) override;
  void FinScript(CEstadoScript* pEstado) override;
  void Recontinua() override;
  void ActualizaPosMiembro() override;
  const TDescriptorPos& PosRecontinua() const override { return m_d.posMiembro; }
  uint32_t AnguloRecontinua() const override { return m_d.aAnguloMiembro; }
  CPosPredef* PosPredefRecontinua() const override;
  uint32_t FlagsReactividad() const override { return m_d.uFlagsReactividad; }
  int32_t GetTipoLineaActual() const override;
  int32_t LeeParamNumero(int32_t iParam) override;
  uint32_t LeeParamAngulo(int32_t iParam) override;
  int32_t LeeParamEstadoLogico(int32_t iParam) override;
  bool LeeParamBool(int32_t iParam) override;
  const char* LeeParamCadena(int32_t iParam) override;
  bool LeeParamPos(int32_t iParam, TDescriptorPos& pos) override;
  CPosPredef* LeeParamPosPredef(int32_t iParam, TDescriptorPos& pos, bool& bPos) override;
  CBicho* LeeParamBicho(int32_t iParam) override;
  CBicho* LeeParamMiembro(int32_t iParam) override;
  int32_t LeeParamModoEspecial(int32_t iParam) override;
  const char* GetNombreScript() const override;
  void DebugInfo(char* szTexto, size_t uTam) const override;
  void PostCarga() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- What tests and the debug tools read ----
  const CScriptMiembro* GetScript() const { return m_d.pScript; }
  int32_t GetLinea() const { return m_d.iLinea; }
  int32_t GetLinRecont() const { return m_d.iLinRecont; }
  int32_t GetProfundidad() const { return m_d.iProfundidad; }
  int32_t GetIdLanzamiento() const { return m_d.iIdLanzamiento; }
  const TSigueScriptGrabado& Campos() const { return m_d; }
  const CEstadoScript& Estado() const { return m_d.estado; }
  const RefMiembro& Miembro() const { return m_Miembro; }
  CjtoVarScript* Variables() const { return m_pVariables.get(); }
  const CjtoVarScript* VariablesMarco(int32_t i) const {
    return i >= 0 && i < MAX_PILA ? m_apVariablesMarco[size_t(i)].get() : nullptr;
  }
  // The search of the last run to a stop was cut by the step limit: the follower stands at a line
  // that is no stop, reads as a wait of no ticks and goes on from that line.
  bool Cortado() const;

 private:
  // Runs to the next stop from the line (at it with bDesde, else after it): commands run, an order
  // line takes its bookkeeping, FIN stops; the tick's step limit cuts the run with a WAR line.
  void AvanzaHastaParada(int32_t iLinea, bool bDesde);
  void AnotaLineaOrden(int32_t iLinea);
  void EjecutaComando(int32_t iLinea);
  void Apila();
  void Desapila();
  void LiberaMarcos();
  void Termina(CEstadoScript* pEstado);
  void AsignaParametros(const ContenedorDatoScript* pParametros);
  void PonVariablesInternas();
  void PonPosRecontinuar(IPosicionPredefinida* pPos);
  void PonEtiqRecontinuar(int32_t iLinea);
  void CopiaEstado(CEstadoScript* pEstado) const;
  // The current line's parameter, with the kind checked (the readers' message otherwise).
  ContenedorDatoScript* Parametro(int32_t iParam, int32_t iTipo);
  ContenedorDatoScript* ParametroLinea(int32_t iLinea, int32_t iParam);
  int32_t GrabaCargaVariables(bool bGraba, CStreamGrabacarga* pStream, int32_t iMarco,
                              const CScriptMiembro* pScript) override;

  TSigueScriptGrabado m_d;
  RefMiembro m_Miembro;
  std::unique_ptr<CjtoVarScript> m_pVariables;
  std::unique_ptr<CjtoVarScript> m_apVariablesMarco[MAX_PILA];
  // The step limit's warning is given once for a run of cut searches.
  bool m_bAvisadoCorte = false;
};
