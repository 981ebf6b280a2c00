#pragma once
// The crowd-ally sub-interface: one scripted ally of the mission (a freed prisoner, a partisan:
// a unit whose InfoEspecial type is 29) commanded at a time, bound to the crowd ally the player
// clicked. Like a squad member's it drives one simple logical cursor for its unit and offers an
// action bar of single-unit items (the CHUSMA entry's ITEMS_BASICOS and ITEMS); its default cursor,
// its items' availability and its life bar are its own. At most one per mission.
#include <cstdint>
#include <memory>
#include <vector>

#include "Interfaz/SubInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"

class CBicho;
class CursorLogicoSimple;

class SubInterfazChuma final : public SubInterfaz, public ISeleccionChusma {
 public:
  // The life bar of its terminal table.
  static constexpr int32_t ELEM_BARRA_VIDA = 121;
  // What the sub-interface reads of its ally's record: the state word (the InfoAliado bits) and
  // the crowd state word (2 while the ally climbs a ladder, when it cannot act).
  struct TEstadoChusma {
    uint32_t uEstado = 0;
    int32_t iEstadoChusma = 0;
  };
  // The record of a unit that a scripted ally's behaviour drives (filled in src/Main); false for
  // any other unit, whose InfoAliado state word is read instead, with crowd state 0.
  static inline bool (*s_fnEstadoChusma)(const CBicho* pBicho, TEstadoChusma& estado) = nullptr;

  SubInterfazChuma() = default;
  ~SubInterfazChuma() override;

  // The CHUSMA record: its TOKEN names the sub-interface (a record without one is refused,
  // logged), then its items. 0, or 1 with every item deleted.
  int32_t Init(int32_t iDueno, const CMsb* pChusma);
  // Binds another crowd ally (the old one's mark and item let go; its sight shown when it has one).
  void SetAliadoChusma(IBicho* pBicho) override;

  void Libera() override;
  void Run() override;
  void EvVisor_ClickEnMundo(const TEventoVisor& e) override;
  void EvVisor_MueveEnMundo(const TEventoVisor& e) override;
  void ActivaCursorPorTecla(int32_t iElemento) override;
  int32_t GetCursorGrafico() override { return m_iCursorGrafico; }
  bool EsBichoValido(IBicho* pBicho) override;
  bool EsZonaValida(const IObjetoMundo* pZona) override;
  bool GetOpcionA() override;
  bool GetOpcionB() override;
  void GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) override;
  IBicho* GetBicho() const override;
  int32_t GetTipoCara() override { return m_iTipoCara; }
  void DaOrden(const TOrdenUsuario& orden, int32_t iDestino) override;
  void Activa() override;
  void Desactiva() override;
  void MarcaSeleccion() override;
  void QuitaMarcaSeleccion() override;
  void DestellaBicho() override;
  void SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  void SetCursorVista(bool bPulsada, bool, const TInfoPickVisor*) override { m_bCursorVista = bPulsada; }
  void SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CursorLogicoItem* GetItemActual() const { return m_pItemActual; }
  const std::vector<std::unique_ptr<CursorLogicoItem>>& GetItems() const { return m_Items; }
  int32_t GetIdCursor() const { return m_iIdCursor; }
  // The default cursor's id for the ally now, and making it current.
  int32_t IdCursorPorDefecto() const;
  void EligeCursorPorDefecto();
  // Whether the ally can act now (its items are offered).
  bool PuedeActuar() const;
  // The terminal elements of this sub-interface, in creation order: the items, then the life bar
  // when its token has one.
  std::vector<int32_t> ElementosTerminal() const;

 private:
  void LimpiaCampos();
  void BorraItems();
  int32_t LeeItems(const CMsb* pLista);
  void SetCursor(int32_t iId);
  void SueltaItemActual();
  CBicho* Aliado() const;

  std::vector<std::unique_ptr<CursorLogicoItem>> m_Items;
  CursorLogicoItem* m_pItemActual = nullptr;
  IBicho* m_pAliado = nullptr;
  int32_t m_iTipoCara = 0;  // saved and answered, never set otherwise
  int32_t m_iCursorGrafico = 0;
  CursorLogicoSimple* m_pCursor = nullptr;
  int32_t m_iIdCursor = 0;
  std::vector<TEstadoElemento> m_Estados;
};

// The CHUSMA row of the sub-interface creation table.
void RegistraSubInterfazChusma();
