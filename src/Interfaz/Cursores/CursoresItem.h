#pragma once
// The interface items: what the player picks in a squad member's backpack or action bar, or in a
// multiple selection's. An immediate item issues its verb and lets itself go; a cursor item keeps
// its cursor current while chosen and may send a verb when let go; a weapon item sends a draw verb
// when chosen and a holster verb when let go. The sub-interfaces own the objects; the factories
// make them from the rows of TablasItems.h.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CStreamGrabacarga;
class SubInterfaz;

// ---- Items of one unit ----
class CursorLogicoItem {
 public:
  static constexpr int32_t TAM_NOMBRE = 100;

  CursorLogicoItem() = default;
  virtual ~CursorLogicoItem() { m_bInicializado = 0; }
  CursorLogicoItem(const CursorLogicoItem&) = delete;
  CursorLogicoItem& operator=(const CursorLogicoItem&) = delete;

  // Clears the initialised flag; its previous value.
  virtual bool Desactiva();
  virtual void Selecciona(CBicho* /*pBicho*/) {}
  virtual void Suelta(CBicho* /*pBicho*/) {}
  // The simple cursor made current while the item is chosen.
  virtual int32_t GetIdCursor() const { return 1; }
  // The initialised byte; while set, the selected byte, the name (100), 2 reserved bytes, the
  // item id and the graphic (111 bytes), then a class's own fields. 0, or 1 for a short stream.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Clears the fields; with a non-zero id and graphic stores them and the name and marks the item
  // initialised (0); else 1.
  int32_t Init(const char* szNombre, int32_t iId, int32_t iGrafico);

  bool EstaInicializado() const { return m_bInicializado != 0; }
  bool EstaSeleccionado() const { return m_bSeleccionado != 0; }
  const char* GetNombre() const { return m_szNombre; }
  int32_t GetId() const { return m_iId; }
  int32_t GetGrafico() const { return m_iGrafico; }

 protected:
  // Hands a built order to the interface's current sub-interface, for its unit.
  static void DaOrden(TVerbo eVerbo);

  uint8_t m_bInicializado = 0;
  uint8_t m_bSeleccionado = 0;
  char m_szNombre[TAM_NOMBRE] = {};
  int32_t m_iId = 0;
  int32_t m_iGrafico = 0;
};

class CItemInmediatoSimple final : public CursorLogicoItem {
 public:
  int32_t Init(const char* szNombre, TVerbo eVerbo, int32_t iId, int32_t iGrafico);
  void Selecciona(CBicho* pBicho) override;
  void Suelta(CBicho*) override { m_bSeleccionado = 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iVerbo = 0;
};

class CItemCursorSimple final : public CursorLogicoItem {
 public:
  int32_t Init(const char* szNombre, int32_t iCursor, TVerbo eSoltar, int32_t iId, int32_t iGrafico);
  void Selecciona(CBicho*) override { m_bSeleccionado = 1; }
  void Suelta(CBicho* pBicho) override;
  int32_t GetIdCursor() const override { return m_iCursor; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iCursor = 0;
  int32_t m_iVerboSoltar = 0;
};

class CItemArmaSimple final : public CursorLogicoItem {
 public:
  int32_t Init(const char* szNombre, TVerbo eDesenfunda, TVerbo eEnfunda, int32_t iCursor, int32_t iId,
               int32_t iGrafico);
  void Selecciona(CBicho* pBicho) override;
  void Suelta(CBicho* pBicho) override;
  int32_t GetIdCursor() const override { return m_iCursor; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iVerboDesenfunda = 0;
  int32_t m_iVerboEnfunda = 0;
  int32_t m_iCursor = 0;
};

// ---- Items of a multiple selection ----
class CursorLogicoItemMulti {
 public:
  static constexpr int32_t TAM_NOMBRE = 100;

  CursorLogicoItemMulti() = default;
  virtual ~CursorLogicoItemMulti() { m_bInicializado = 0; }
  CursorLogicoItemMulti(const CursorLogicoItemMulti&) = delete;
  CursorLogicoItemMulti& operator=(const CursorLogicoItemMulti&) = delete;

  virtual bool Desactiva();
  virtual void Selecciona() {}
  virtual void Suelta() {}
  // The multiple-selection cursor made current while the item is chosen.
  virtual int32_t GetIdCursor() const { return 1; }
  // The initialised byte; while set, the selected byte and the name (101), the item id and the
  // graphic (8), then a class's own fields. The owner is not saved: the loader binds it.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t Init(SubInterfaz* pDueno, const char* szNombre, int32_t iId, int32_t iGrafico);
  void SetDueno(SubInterfaz* pDueno) { m_pDueno = pDueno; }

  bool EstaInicializado() const { return m_bInicializado != 0; }
  bool EstaSeleccionado() const { return m_bSeleccionado != 0; }
  const char* GetNombre() const { return m_szNombre; }
  int32_t GetId() const { return m_iId; }
  int32_t GetGrafico() const { return m_iGrafico; }

 protected:
  // Hands an order of the verb to the owner, for every selected unit; nothing without an owner.
  void DaOrdenADueno(TVerbo eVerbo) const;

  uint8_t m_bInicializado = 0;
  uint8_t m_bSeleccionado = 0;
  char m_szNombre[TAM_NOMBRE] = {};
  SubInterfaz* m_pDueno = nullptr;  // not owned
  int32_t m_iId = 0;
  int32_t m_iGrafico = 0;
};

class CItemInmediatoMulti final : public CursorLogicoItemMulti {
 public:
  int32_t Init(SubInterfaz* pDueno, const char* szNombre, TVerbo eVerbo, int32_t iId, int32_t iGrafico);
  void Selecciona() override;
  void Suelta() override { m_bSeleccionado = 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iVerbo = 0;
};

class CItemCursorMulti final : public CursorLogicoItemMulti {
 public:
  int32_t Init(SubInterfaz* pDueno, const char* szNombre, int32_t iCursor, TVerbo eSoltar, int32_t iId,
               int32_t iGrafico);
  void Selecciona() override { m_bSeleccionado = 1; }
  void Suelta() override;
  int32_t GetIdCursor() const override { return m_iCursor; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iCursor = 0;
  int32_t m_iVerboSoltar = 0;
};

class CItemArmaMulti final : public CursorLogicoItemMulti {
 public:
  int32_t Init(SubInterfaz* pDueno, const char* szNombre, TVerbo eDesenfunda, TVerbo eEnfunda, int32_t iCursor,
               int32_t iId, int32_t iGrafico);
  void Selecciona() override;
  void Suelta() override;
  int32_t GetIdCursor() const override { return m_iCursor; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iVerboDesenfunda = 0;
  int32_t m_iVerboEnfunda = 0;
  int32_t m_iCursor = 0;
};

// ---- Factories over the item tables ----
// Made from the row of that name (weapon, cursor, then immediate rows; any case) and initialised;
// null when no row matches or the item does not initialise.
std::unique_ptr<CursorLogicoItem> CreaItemSimple(const char* szNombre);
// Made, not initialised, from the row of that item id: a saved game fills it.
std::unique_ptr<CursorLogicoItem> CreaItemSimplePorId(int32_t iId);
std::unique_ptr<CursorLogicoItemMulti> CreaItemMulti(const char* szNombre, SubInterfaz* pDueno);
std::unique_ptr<CursorLogicoItemMulti> CreaItemMultiPorId(int32_t iId);
