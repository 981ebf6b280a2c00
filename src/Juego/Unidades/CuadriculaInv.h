#pragma once
// STAND-IN(subsystem 24): the inventory grid of a container, the least its unit asks: a board of
// cells where each held object covers its footprint (width by height cells from its top-left
// cell). Objects without a footprint take no cell. Main thread only.
#include <cstdint>
#include <vector>

class CBicho;
class CStreamGrabacarga;

class CCuadriculaInv {
 public:
  virtual ~CCuadriculaInv() = default;

  // 0, or 1 for a negative size.
  int32_t Init(CBicho* pDueno, int32_t iAncho, int32_t iAlto, int32_t iGrafico);
  // The first free top-left cell (row by row) where the object fits; false when none.
  bool BuscaHueco(const CBicho* pObjeto, int32_t& x, int32_t& y) const;
  bool Cabe(const CBicho* pObjeto) const {
    int32_t x = 0, y = 0;
    return BuscaHueco(pObjeto, x, y);
  }
  // Places the object at the first free place; false when none.
  bool Inserta(CBicho* pObjeto);
  // Places the object at a given cell; false when it does not fit there, and then an object
  // already placed keeps its place. The slot is the interface's and is kept with the object.
  bool ColocaEn(CBicho* pObjeto, int32_t x, int32_t y, int32_t iSlot);
  // Whether the object's footprint at that cell lies on the board clear of every other object.
  bool CabeEn(const CBicho* pObjeto, int32_t x, int32_t y) const;
  // Frees the object's cells; nothing when it is not placed.
  void Quita(const CBicho* pObjeto);
  bool Contiene(const CBicho* pObjeto) const;

  int32_t GetAncho() const { return m_iAncho; }
  int32_t GetAlto() const { return m_iAlto; }
  int32_t GetGrafico() const { return m_iGrafico; }
  CBicho* GetDueno() const { return m_pDueno; }
  // The object whose footprint covers the cell, or null.
  const CBicho* EnCelda(int32_t x, int32_t y) const;

  // The saved block inside the unit's components: valid byte, width, height, graphic, owner,
  // count, then per object its cell (x, y), slot byte and unit. Objects take their size from
  // their own footprint after the load (AjustaTrasCarga). 0 on success; a failed read empties
  // the grid.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void AjustaTrasCarga();

 private:
  struct TColocado {
    CBicho* pObjeto;
    int32_t x, y, iAncho, iAlto, iSlot;
  };
  bool Libre(int32_t x, int32_t y, int32_t iAncho, int32_t iAlto) const;

  CBicho* m_pDueno = nullptr;
  int32_t m_iAncho = 0, m_iAlto = 0, m_iGrafico = 0;
  std::vector<TColocado> m_Colocados;
};
