#pragma once
// The mission-specific part of the mission logic: one class per mission code of LOCAL's MISION,
// created and driven by the mission logic beside its rules. Seven codes have no logic of their
// own; VERSUS ends a versus network game when a side has lost all its soldiers; IS sends a boat
// pilot to watch places soldiers could not reach; HL and DV run whole mission state machines
// (Int_Intendencia_HL.h, Int_Intendencia_DV.h). Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Intendencia/Int_Utils.h"

class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class IBicho;

class CIntendenciaLocal {
 public:
  CIntendenciaLocal() = default;
  virtual ~CIntendenciaLocal() = default;
  CIntendenciaLocal(const CIntendenciaLocal&) = delete;
  CIntendenciaLocal& operator=(const CIntendenciaLocal&) = delete;

  // The whole LOCAL record; 0, or non-zero (the variant runs all the same with what it read).
  // The base reads nothing and stays uninitialised.
  virtual int32_t Init(const CMsb* /*pLocal*/) { return 0; }
  virtual void PostCarga() {}
  virtual void Evento(int32_t /*iCodigo*/) {}
  virtual void MuerteBicho(IBicho* /*pBicho*/) {}
  // A unit reports a place it could not reach (a TDescriptorPos*).
  virtual void PosicionBicho(IBicho* /*pBicho*/, intptr_t /*iInforme*/) {}
  virtual void Tick() {}
  virtual void PrimerTick() {}
  // The initialised byte and, when set, the same byte again; then the class's own fields.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual void DebugInfo(DebugTraceList* /*pLista*/) const {}
  // A slot no step calls: it logs and answers false in every class.
  bool Reservado() const;

  uint8_t m_bInicializado = 0;

 protected:
  // The two flag bytes every saved variant starts with; false when they cannot be read.
  bool GrabaCargaCabecera(CCampoGrabacarga& c, bool bGraba);
};

// The variant of a mission code (compared without regard to case with the two-letter codes and
// VERSUS), not initialised; null for a code that names none.
std::unique_ptr<CIntendenciaLocal> CreaIntendenciaLocal(const char* szCodigo);

// The codes without logic of their own: reading marks them initialised.
class CIntendenciaLocalSimple final : public CIntendenciaLocal {
 public:
  int32_t Init(const CMsb*) override {
    m_bInicializado = 1;
    return 0;
  }
};

// A versus network game ends when one side has lost every soldier it had at the start: each
// machine shows its own side's page.
class CIntendenciaLocalVersus final : public CIntendenciaLocal {
 public:
  int32_t Init(const CMsb* pLocal) override;
  void PostCarga() override;
  void MuerteBicho(IBicho* pBicho) override;
  void Tick() override;
  void PrimerTick() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pLista) const override;

  uint8_t m_abReservado[8] = {};
  CListaBichosIntendencia m_Alemanes;
  CListaBichosIntendencia m_Aliados;
};

// The boat pilot is sent to watch the places soldiers report in his zone.
class CIntendenciaLocalIS final : public CIntendenciaLocal {
 public:
  int32_t Init(const CMsb* pLocal) override;
  void PostCarga() override { BuscaPiloto(); }
  void PrimerTick() override { BuscaPiloto(); }
  void PosicionBicho(IBicho* pBicho, intptr_t iInforme) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pLista) const override;

  IBicho* m_pPiloto = nullptr;
  char m_szPiloto[32] = {};
  int32_t m_iZona = -1;

 private:
  void BuscaPiloto();
};

// The missing-key trio of a variant's required key: the warning, the error of its own, the tag.
void FaltaClaveLocal(const char* szClave, const char* szError);
