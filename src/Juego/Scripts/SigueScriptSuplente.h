#pragma once
// STAND-IN(subsystem 23): the script follower until the mission logic's scripts exist. No group
// ever hands it a script, so it holds none: it stands at its end and reads empty parameters. It
// keeps the fields a follower saves (a fresh follower's, its member and the member's place) and
// saves them in the follower's form.
#include <cstdio>

#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"

class CSigueScriptSuplente final : public CSigueScript {
 public:
  void SetMiembro(CBicho* pMiembro) override {
    m_pMiembro = pMiembro;
    std::snprintf(m_Grabado.szMiembro, sizeof m_Grabado.szMiembro, "%s", pMiembro ? pMiembro->m_szToken : "");
    m_Grabado.iTipoMiembro = pMiembro ? 1 : 0;
  }
  void SetMiembroEnte(Ente* pEnte) override {
    m_pMiembro = nullptr;
    std::snprintf(m_Grabado.szMiembro, sizeof m_Grabado.szMiembro, "%s", pEnte ? pEnte->m_szToken : "");
    m_Grabado.iTipoMiembro = pEnte ? 2 : 0;
  }
  void Lanza(const void*, CEstadoScript*) override {}
  bool TieneScript() const override { return false; }
  bool AlFinal() const override { return true; }
  void SiguienteOrden(CEstadoScript*) override {}
  void FinScript(CEstadoScript* pEstado) override {
    if (pEstado) pEstado->m_bSigue = 0;
  }
  void Recontinua() override {}
  void ActualizaPosMiembro() override {
    if (!m_pMiembro) return;
    m_Grabado.posMiembro = m_pMiembro->m_Pos;
    m_Grabado.aAnguloMiembro = m_pMiembro->m_aAngulo;
  }
  const TDescriptorPos& PosRecontinua() const override { return m_Grabado.posMiembro; }
  uint32_t AnguloRecontinua() const override { return m_Grabado.aAnguloMiembro; }
  CPosPredef* PosPredefRecontinua() const override { return dynamic_cast<CPosPredef*>(m_Grabado.pPosRecont); }
  uint32_t FlagsReactividad() const override { return m_Grabado.uFlagsReactividad; }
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
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override {
    if (!bGraba) m_Grabado = TSigueScriptGrabado{};
    return GrabaCargaSigueScript(bGraba, pStream, m_Grabado);
  }
  const TSigueScriptGrabado& Grabado() const { return m_Grabado; }

 private:
  CBicho* m_pMiembro = nullptr;
  TSigueScriptGrabado m_Grabado;
};
