#pragma once
// CSonidosAmbiente: the ambient sounds of the scenarios (SONIDOSAMBIENTE of the MUNDO section).
// Each belongs to one scenario and sounds only while the active world viewer shows it: loops run
// while it is shown, repeating sounds count their delays down only then. A world member, read by
// its Init and run by its tick step "SonidosAmbiente". Presentation: it reads the active viewer.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CMsb;
class CStreamGrabacarga;

struct TSonidoAmbiente {
  uint8_t m_bValido = 0;
  uint8_t m_bOmnipresente = 0;
  uint8_t m_bContinuo = 0;
  uint8_t m_bArrancado = 0;
  float m_fVolumen = 0.75f;
  int32_t m_iCuenta = 0;  // ticks left before the next play
  uint32_t m_uFli = 0;
  int32_t m_iEscenario = 0;
  int32_t m_nRetardos = 0;
  int32_t m_iRetardo = 0;
  uint32_t m_hContinuo = 0;  // id of the running loop
  int32_t m_nPuntos = 0;
  std::vector<TVector3> m_Puntos;
  std::vector<int32_t> m_Retardos;  // ticks

  // One SONIDOSAMBIENTE entry; iEscenario is its ESC name's index. 0, or 1 (logged) when the
  // entry is unusable.
  int32_t Lee(const CMsb* pEntrada, int32_t iEscenario);
  void Tick(bool bRearranca);
};

class CSonidosAmbiente {
 public:
  // The node may be null; scenario names and count come from the world (g_pMundo). 0 on
  // success, 1 when an entry failed (the entries before it stay).
  int32_t Init(const CMsb* pNodo);
  void Run();
  void ParaEscenario(int32_t iEscenario);
  void Libera();

  uint8_t m_bCargado = 0;
  uint8_t m_bArrancado = 0;
  int32_t m_iEscenarioActual = 0;
  uint32_t m_nEscenarios = 0;
  std::vector<std::vector<TSonidoAmbiente>> m_aPorEscenario;
  // Set by a load, not saved: the first tick after it neither stops nor restarts a loop (the
  // loops came back with the physical sounds). The started byte stays as it was saved.
  bool m_bRecienCargado = false;
};

// The record of the services block: 0 on success, 1 (logged) on a damaged record; a record read
// rebuilds the table in place, and the next tick takes the shown scenario afresh.
int32_t GrabaCargaSonidosAmbiente(bool bGraba, CStreamGrabacarga* pStream, CSonidosAmbiente& a);
