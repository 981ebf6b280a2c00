#pragma once
// Smell trails: scent marks units leave for the noses of dogs and other animals. The world keeps
// the live trails and the new ones waiting to enter; its tick moves the new ones in, ages the
// live ones and deletes those whose life ran out. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "Base/Vectores.h"

class CSector;
class CStreamGrabacarga;
class IBicho;

class CRastro {
 public:
  static constexpr int32_t VIDA_ETERNA = -1;
  static constexpr int32_t TAM_TOKEN = 35;

  virtual ~CRastro() = default;
  // Always 0.
  int32_t Init(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida);
  virtual void Fin() { m_bActivo = 0; }
  // Life neither 0 nor eternal loses one tick.
  virtual void Envejece();

  uint8_t m_bActivo = 0;
  char m_szToken[TAM_TOKEN] = {};  // always zero-terminated
  int32_t m_iVida = 0;             // -1 for ever, 0 run out
  int32_t m_aiOlor[2] = {};        // the emitter's scent data
  TVector3 m_vPos = {0.0f, 0.0f, 0.0f};
  CSector* m_pSector = nullptr;
  IBicho* m_pBicho = nullptr;  // null once the unit left the world
  CListaRefs m_Refs;           // the noses that smell it
};

class CRastros {
 public:
  CRastros() = default;
  ~CRastros();
  CRastros(const CRastros&) = delete;
  CRastros& operator=(const CRastros&) = delete;

  int32_t Init() {
    m_bInicializado = 1;
    return 0;
  }
  void Fin();
  // Deletes every trail of both lists (before a load).
  void Vacia();
  // A new trail in the new list; false (logged) when it cannot be made.
  bool Crea(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida);
  // With the unit's own position, sector and scent; false for a null unit or one without a motor.
  bool CreaDeBicho(IBicho* pBicho, int32_t iVida);
  void Run();
  // The first live trail with that token, ignoring case.
  CRastro* Busca(const char* szToken) const;
  // A unit leaving the world: its trails keep their place without it.
  void QuitaBicho(const IBicho* pBicho);
  // The saved block (RastrosGraba.cpp): the live trails, then the new ones. True on failure;
  // a refused load leaves both lists empty.
  bool GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CLista<CRastro*> m_lVivos{EOrigenNodos::Heap};
  CLista<CRastro*> m_lNuevos{EOrigenNodos::Heap};
};

// A trail not listed anywhere, or null (logged).
CRastro* CreaRastro(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida);
