#pragma once
// The soldier tests' script followers start from this one: it holds a script once launched, stands
// at its one line and reads every parameter as nothing; each test's follower overrides what its
// lines need.
#include <cstdint>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"

class SigueScriptPrueba : public CSigueScript {
 public:
  void SetMiembro(CBicho* p) override { pMiembro = p; }
  void QuitaMiembro() override { pMiembro = nullptr; }
  void Lanza(TPeticionScript*, CEstadoScript*) override { bTiene = true; }
  bool TieneScript() const override { return bTiene; }
  bool AlFinal() const override { return false; }
  void SiguienteOrden(CEstadoScript*) override {}
  void FinScript(CEstadoScript* p) override {
    bTiene = false;
    if (p) p->m_bSigue = 0;
  }
  void Recontinua() override {}
  void ActualizaPosMiembro() override {}
  const TDescriptorPos& PosRecontinua() const override { return posRecontinua; }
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
  // The tests' lines give the mode as its number.
  int32_t LeeParamModoEspecial(int32_t k) override { return LeeParamNumero(k); }

  bool bTiene = false;
  CBicho* pMiembro = nullptr;
  TDescriptorPos posRecontinua = {{0.0f, 0.0f, 0.0f}, nullptr};
};
