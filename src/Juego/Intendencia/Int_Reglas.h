#pragma once
// The mission's rules: conditions joined by AND or OR, operations run when they are met and
// else-operations run when they are not. Conditions and operations are made by class name
// through the registries (Registros.h). A faulty rule stays in the list, inactive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Unidades/ReglasBase.h"

class CBicho;
class CCampoGrabacarga;
class CMsb;
class CStreamGrabacarga;

class CRegla {
 public:
  static constexpr int32_t AND = 1, OR = 0;

  // Reads the rule record; 0, or 1 when the rule is faulty (it is then inactive).
  int32_t Init(const CMsb* pRegistro);
  void Libera();
  // One tick of an active rule: every condition is evaluated, then the rule decides.
  void Run();
  void Evento(int32_t iCodigo);
  void MuerteBicho(CBicho* pBicho);
  void PrimerTick();
  void PostCarga();
  std::string DebugTexto() const;
  // The 60-byte block, then conditions, operations and else-operations behind presence words,
  // each element as its class name and its own record. 0, or 1 for a broken record.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // A condition's evaluation: a frozen true stays; else the class test, negation and the count of
  // true evaluations (reset only by initialisation) decide its truth.
  static void EvaluaCondicion(CCondicionIntendencia& c);
  // Counts the met conditions; met: operations (and a once-only rule goes inactive), else the
  // else-operations.
  void Evalua();

  uint8_t m_bInicializado = 0;
  uint8_t m_bSoloUnaVez = 0;
  uint8_t m_bActiva = 0;
  int32_t m_iTipo = AND;
  int32_t m_nCondicionesCumplidas = 0;
  int32_t m_nVecesEjecutada = 0;
  char m_szNombre[32] = {};
  std::vector<std::unique_ptr<CCondicionIntendencia>> m_Condiciones;
  std::vector<std::unique_ptr<COperacionIntendencia>> m_Operaciones;
  std::vector<std::unique_ptr<COperacionIntendencia>> m_OperacionesNo;
};

class CListaReglas {
 public:
  // One rule per record, faulty ones kept inactive. Never fails.
  int32_t Init(const CMsb* pLista);
  void Libera() { m_Reglas.clear(), m_bInicializado = 0; }
  void Evento(int32_t iCodigo);
  void MuerteBicho(CBicho* pBicho);
  void PrimerTick();
  void Run();
  void PostCarga();
  std::string DebugTexto() const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  std::vector<std::unique_ptr<CRegla>> m_Reglas;
};
