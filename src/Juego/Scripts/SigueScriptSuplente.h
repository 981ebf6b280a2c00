#pragma once
// STAND-IN(subsystem 23): the script follower until the mission logic's scripts exist. No group
// ever hands it a script, so it holds none: it stands at its end and reads empty parameters.
#include "Juego/Unidades/SigueScript.h"

class CSigueScriptSuplente final : public CSigueScript {
 public:
  void SetMiembro(CBicho* pMiembro) override { m_pMiembro = pMiembro; }
  void Lanza(const void*, CEstadoScript*) override {}
  bool TieneScript() const override { return false; }
  bool AlFinal() const override { return true; }
  void SiguienteOrden(CEstadoScript*) override {}
  void FinScript(CEstadoScript* pEstado) override {
    if (pEstado) pEstado->m_bSigue = 0;
  }
  void Recontinua() override {}
  void ActualizaPosMiembro() override {}
  const TDescriptorPos& PosRecontinua() const override { return m_PosRecontinua; }
  uint32_t AnguloRecontinua() const override { return 0; }
  CPosPredef* PosPredefRecontinua() const override { return nullptr; }
  uint32_t FlagsReactividad() const override { return 0; }
  int32_t GetTipoLineaActual() const override { return 0; }
  int32_t LeeParamNumero(int32_t) override { return 0; }
  uint32_t LeeParamAngulo(int32_t) override { return 0; }
  int32_t LeeParamEstadoLogico(int32_t) override { return 0; }
  bool LeeParamBool(int32_t) override { return false; }
  const char* LeeParamCadena(int32_t) override { return nullptr; }
  bool LeeParamPos(int32_t, TDescriptorPos&) override { return false; }
  CPosPredef* LeeParamPosPredef(int32_t, TDescriptorPos&, bool& bPos) override {
    bPos = false;
    return nullptr;
  }
  CBicho* LeeParamBicho(int32_t) override { return nullptr; }
  CBicho* LeeParamMiembro(int32_t) override { return nullptr; }

 private:
  CBicho* m_pMiembro = nullptr;
  TDescriptorPos m_PosRecontinua = {{0.0f, 0.0f, 0.0f}, nullptr};
};
