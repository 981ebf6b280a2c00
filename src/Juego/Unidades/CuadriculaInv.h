#pragma once
// The inventory grid of a unit that carries objects (squad members, the dog, vehicles, boxes): a
// board of square cells where each held object covers the rectangle of its footprint
// (BICHOENCUAD's DIMBICHOX columns by DIMBICHOY rows) from its top-left cell. The grid records
// where each object lies, finds a free place for a new one, tells whether an object fits at a
// cell (possibly by displacing exactly one other object, the inventory screen's swap) and which
// object covers a cell. Objects without a footprint take no cell. Main thread only.
#include <cstdint>

#include "Base/Lista.h"

class CBicho;
class CStreamGrabacarga;

// One placed object: its top-left cell (column and row from 0 at the grid's top-left corner),
// whether it lies rotated (no caller rotates one), the object.
struct TInfoObjeto {
  int32_t iColumna = 0;
  int32_t iFila = 0;
  uint8_t bGirado = 0;
  CBicho* pObjeto = nullptr;
};

class CCuadriculaInv {
 public:
  // The grid graphic kinds: the ordinary grid "CUADRIC", the dog's "CUADPERR", none after a reset.
  enum : int32_t { GRAFICO_CUADRIC = 0, GRAFICO_CUADPERR = 1, GRAFICO_NINGUNO = 2 };

  CCuadriculaInv() = default;
  virtual ~CCuadriculaInv() { Fin(); }
  CCuadriculaInv(const CCuadriculaInv&) = delete;
  CCuadriculaInv& operator=(const CCuadriculaInv&) = delete;

  // Stores the owner, size and graphic kind and marks the grid initialised; 0, or 1 for a negative
  // size (nothing changes).
  int32_t Init(CBicho* pDueno, int32_t iAncho, int32_t iAlto, int32_t iGrafico);
  // When initialised, every entry freed; the list emptied (the initialised flag stays).
  void Fin();
  // Every entry freed (the unit's reload path).
  void Vacia();
  // Size 0, graphic kind none, no owner.
  void Reset();

  // Records the object unrotated at the first free place; 0, or 1 when none is free (silently) or
  // the entry cannot be listed (logged).
  int32_t Anade(CBicho* pObjeto);
  // Records the object at that place without any test; 0 or 1 (logged) as Anade.
  int32_t AnadeEn(CBicho* pObjeto, int32_t iColumna, int32_t iFila, bool bGirado);
  // The object's first entry removed and freed; nothing when absent.
  void Quita(const CBicho* pObjeto);
  // The object's first entry moved there; nothing when absent.
  void Mueve(const CBicho* pObjeto, int32_t iColumna, int32_t iFila, bool bGirado);

  // The first cell, row by row, where the object fits unrotated displacing nothing; the outputs are
  // written only when found (the rotated flag never: the caller clears it).
  bool BuscaHueco(const CBicho* pObjeto, int32_t& iColumna, int32_t& iFila, bool& bGirado) const;
  // Whether the object can be put there: inside the grid (a negative cell never is) over cells
  // that are free, its own, or covered by exactly one other object (given back in pBloqueo, null
  // when the place is free).
  bool CabeEn(const CBicho* pObjeto, int32_t iColumna, int32_t iFila, bool bGirado,
              const TInfoObjeto*& pBloqueo) const;
  // The first entry (in insertion order) covering the cell; null when none.
  const TInfoObjeto* ObjetoEn(int32_t iColumna, int32_t iFila) const;
  // ... of an object other than that one.
  const TInfoObjeto* ObjetoEnExcepto(int32_t iColumna, int32_t iFila, const CBicho* pObjeto) const;
  // The entry of the object; null when it is not placed.
  const TInfoObjeto* Entrada(const CBicho* pObjeto) const;
  bool Contiene(const CBicho* pObjeto) const { return Entrada(pObjeto) != nullptr; }

  bool EstaInicializada() const { return m_bInicializado != 0; }
  int32_t GetAncho() const { return m_iAncho; }
  int32_t GetAlto() const { return m_iAlto; }
  int32_t GetGrafico() const { return m_iGrafico; }
  CBicho* GetDueno() const { return m_pDueno; }
  const CLista<TInfoObjeto*>& GetEntradas() const { return m_Entradas; }

  // The saved block inside the unit's components: valid byte, width, height, graphic kind, owner,
  // count, then per entry its column, row, rotated byte and object. 0; 1 for a short or broken
  // stream (a failed read empties the grid).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  TInfoObjeto* EntradaDe(const CBicho* pObjeto) const;
  int32_t Lista(TInfoObjeto* pEntrada);

  uint8_t m_bInicializado = 0;
  int32_t m_iAncho = 0, m_iAlto = 0;
  int32_t m_iGrafico = GRAFICO_NINGUNO;
  CBicho* m_pDueno = nullptr;
  CLista<TInfoObjeto*> m_Entradas;
};
