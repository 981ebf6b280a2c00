#pragma once
// One sequence of an animation definition (.ANI): which .ABI sequence plays and how (flags,
// chaining, start frame, displacement and turn per cycle, time marks with sounds, footsteps, foot
// anchors, blending rules, node and texture changes). Read by FicheroAni::LeeSecuencia, shared
// read-only by every unit of the definition. Its arrays lie in blocks of the FicheroAni that read
// it (one allocation for many records, freed with the file).
#include <cstdint>
#include <span>

#include "Base/Vectores.h"

// Flag bits of TSecuenciaAni::m_uFlags.
enum : uint32_t {
  SECANI_AVANCE_MANUAL = 0x1,
  SECANI_FIJARPOSREF = 0x2,
  SECANI_FIJARPOSORD = 0x4,
  SECANI_ACTUALIZAPOSORDWITHPOSRELGEN = 0x8,
  SECANI_ORG = 0x10,
  SECANI_BAZOOKA = 0x20,
  SECANI_LANZALLAMAS = 0x40,
  SECANI_SOPLETE = 0x80,
  SECANI_AVANZARCONANIMACIONENGANCHE = 0x100,
  SECANI_BUBBLES = 0x200,
  SECANI_BUBBLES_SUPERFICIE = 0x400,
  SECANI_SOMBRASEPARADA = 0x800,
  SECANI_FIJARANGULOVISUALDINAMICO = 0x1000,
  SECANI_PONERYOLVIDAR = 0x2000,
  SECANI_CICLICA = 0x4000,
  SECANI_APAGASOMBRA = 0x8000,
  SECANI_CHAPOTEO = 0x10000,
  SECANI_ALIASTOTAL = 0x20000,
};

struct TMarcaTiempo {
  char szNombre[32] = {};
  int32_t iFrame = 0;
};

struct TSonidoSecuencia {
  uint32_t uFli = 0;     // four-character code, first character in the top byte; 0 when empty
  int32_t iFrame = -1;   // frame of the named time mark, -1 when not found
  uint8_t bLogico = 0;   // also emitted as a logical sound units can hear
  float fVolumen = 0.75f;
};

struct TPasoSecuencia {
  int32_t iFrame = 0;
  int32_t iPie = 0;  // one of the ground's four footstep sounds
  float fVolumen = 1.0f;
  uint8_t bCorriendo = 0;
};

struct TTransicionParticular {
  int32_t iSecuencia = -1;  // global id of the target
  int32_t iTicks = -1;
  uint8_t bSincronizada = 0;
};

struct TTransicionesAni {
  int32_t iTicksATodas = -1;
  int32_t iTicksDeTodas = -1;
  uint8_t bDeNinguno = 0;
  std::span<const TTransicionParticular> aParticulares;
};

struct TAnclaje {
  float a = 0, b = 0;
  uint8_t bCambio = 0;
  float fAvance = 0;  // (bCambio ? b : a) of this frame minus a of the next (0 past the last)
};

struct TEventoNodos {
  uint64_t uEnciende = 0;
  uint64_t uApaga = 0;
  int32_t iTick = -1;
};

struct TCambioTextura {
  int32_t iDe = -1, iA = -1;  // material indices, both -1 unless both names were found
};

struct TSecuenciaAni {
  // true, with both written, when the first and last representative frames differ.
  bool GetFramesRepresentativos(int32_t& iPrimero, int32_t& iUltimo) const;

  uint32_t m_uFlags = 0;
  int32_t m_iFrames = 1;
  TVector3 m_vOrigen{0, 0, 0};
  int32_t m_iRadioSoplete = 10;
  int32_t m_iSangre = -1;  // -1 none, 0 BLOOD, 1 BLOOD_WATER, 2 BLOOD_UNDERWATER
  int32_t m_iSecuenciaAbi = -1;
  int32_t m_iSecuenciaEncadenada = -1;
  int32_t m_aAnguloDesplazamiento = 0;  // binary angle
  float m_fDistanciaDesplazamiento = 0;
  float m_fAlturaDesplazamiento = 0;
  int32_t m_aAnguloGiro = 0;  // binary angle
  uint64_t m_uNodosVisibles = 0;
  int32_t m_iGeometria = -1;
  float m_fPasoAvance = -1.0f;   // -1: not given
  float m_fFrameInicial = -1.0f;  // -1: not given
  int32_t m_iAspecto = 0;
  int32_t m_iFrameRepresentativoInicial = 0;
  int32_t m_iFrameRepresentativoFinal = 0;
  std::span<const TMarcaTiempo> m_aMarcas;
  std::span<const TPasoSecuencia> m_aPasos;
  std::span<const TSonidoSecuencia> m_aSonidos;
  std::span<const TEventoNodos> m_aEventosNodos;
  std::span<const TCambioTextura> m_aCambiosTextura;
  std::span<const TAnclaje> m_aAnclajes;
  bool m_bHayTransiciones = false;
  TTransicionesAni m_Transiciones;
};
