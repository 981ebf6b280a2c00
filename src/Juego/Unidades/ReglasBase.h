#pragma once
// The bases of the mission logic's rule operations and conditions, made by class name. Their
// defaults are the contract: an operation a class does not implement does nothing, a condition
// that does not listen to events never hears one. The classes come with the mission logic.
#include <cstdint>

class CBicho;
class CMsb;
class CStreamGrabacarga;

class COperacionIntendencia {
 public:
  COperacionIntendencia() = default;
  virtual ~COperacionIntendencia() { m_bValido = 0; }
  COperacionIntendencia(const COperacionIntendencia&) = delete;
  COperacionIntendencia& operator=(const COperacionIntendencia&) = delete;

  virtual void Libera() { m_bValido = 0; }
  // Reads the operation's record; the base only marks it valid.
  virtual int32_t Init(const CMsb* /*pRegistro*/) {
    m_bValido = 1;
    return 0;
  }
  virtual int32_t Ejecuta() { return 0; }
  // The valid byte, twice (the class's own data follows in derived classes).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bValido = 0;
};

class CCondicionIntendencia {
 public:
  CCondicionIntendencia() = default;
  virtual ~CCondicionIntendencia() { m_bValido = 0; }
  CCondicionIntendencia(const CCondicionIntendencia&) = delete;
  CCondicionIntendencia& operator=(const CCondicionIntendencia&) = delete;

  virtual void Libera() { m_bValido = 0; }
  // A unit died (the mission logic was told).
  virtual void BichoMuerto(CBicho* /*pBicho*/) {}
  // Resolve the units named by token: at the mission logic's first run, and after a load.
  virtual int32_t ResuelveReferencias() { return 0; }
  virtual int32_t ResuelveReferenciasPostCarga() { return 0; }
  // The valid byte and, while set, the base part (the valid byte again, the check mode, negation,
  // latch, the true evaluations needed and counted, the last result); reading resets the base
  // part first. Derived classes save their own fields after it while the valid byte is still set.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // The class's own initialisation, after the common keys. 0 on success.
  virtual int32_t InitPropio(const CMsb* /*pRegistro*/) { return 0; }
  // Evaluates into m_bUltimoResultado.
  virtual void Evalua() {}
  // An event arrived; only called while EscuchaEventos answers true.
  virtual void EventoRecibido(int32_t /*iCodigo*/, intptr_t /*iParam*/) {}
  virtual bool EscuchaEventos() const { return false; }

  // Hands a raised event to the condition while it listens, unless it has latched and is checked
  // only until it first comes true.
  void EntregaEvento(int32_t iCodigo, intptr_t iParam) {
    if (EscuchaEventos() && !(m_bEnganchada && m_bSoloHastaPrimerTrue)) EventoRecibido(iCodigo, iParam);
  }
  // Not latched, not negated, checked always, nothing counted, one true evaluation needed.
  void ResetBase();

  uint8_t m_bValido = 0;
  uint8_t m_bSoloHastaPrimerTrue = 0;
  uint8_t m_bNegada = 0;
  uint8_t m_bEnganchada = 0;
  int32_t m_iTicksParaTrue = 1;
  int32_t m_iTicksTrue = 0;
  uint8_t m_bUltimoResultado = 0;
};
