#pragma once
// The multiple selection: several squad members and crowd allies commanded at once (picked with
// a band, a modifier key or the faces). It keeps the selected units in the order they were added,
// the items of its action bar (the MULTIPLE record of the mission's INTERFAZ), the current
// multiple-selection cursor through which the world viewer's clicks become orders for the
// selected units, the keyboard control of a vehicle whose crew is selected, and the view's
// following of a selected unit that passes a door into another scenario. One per mission, kept
// for the whole mission; saved with the interface.
#include <cstdint>
#include <memory>
#include <vector>

#include "Interfaz/SubInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CursorLogicoItemMulti;
class CursorLogicoMulti;

class SubInterfazMultiple final : public SubInterfaz, public ISeleccionMultiple {
 public:
  // The most units a selection holds.
  static constexpr int32_t MAX_BICHOS = 10;
  // The items' button states: none available, the general table, the vehicle table.
  enum TTablaBotones : int32_t { TABLA_NINGUNA = 0, TABLA_GENERAL = 1, TABLA_VEHICULO = 2 };

  SubInterfazMultiple() = default;
  ~SubInterfazMultiple() override;

  // The INTERFAZ record's MULTIPLE (its ITEMS_BASICOS, then ITEMS; none without it). 0, or 1
  // with every item deleted when a name is not in the multiple-selection item tables.
  int32_t Init(int32_t iDueno, const CMsb* pInterfaz);

  // ---- The selection (ISeleccionMultiple) ----
  // Appends the unit (a crowd ally is told V_ATIENDE_USUARIO), marks it and updates the keyboard
  // control; 1 for a null unit, or a list that refuses it. A door-memory entry is kept either way.
  int32_t AnadeBicho(IBicho* pBicho) override;
  int32_t QuitaBicho(IBicho* pBicho) override;
  bool Contiene(const IBicho* pBicho) const override;

  // ---- The followed unit: the camera moves of the unit code give the view to the first
  // selected unit that asks, while it stays in the selection ----
  IBicho* GetBichoSeguido() const override;
  void SetBichoSeguido(IBicho* pBicho, int32_t iEscenario) override;

  // ---- The forty operations ----
  void Libera() override;
  void Run() override;
  void EvVisor_ClickEnMundo(const TEventoVisor& e) override;
  void EvVisor_MueveEnMundo(const TEventoVisor& e) override;
  void ActivaCursorPorTecla(int32_t iElemento) override;
  int32_t GetCursorGrafico() override { return m_iCursorGrafico; }
  bool EsBichoValido(IBicho* pBicho) override;
  bool EsZonaValida(const IObjetoMundo* pZona) override;
  bool GetOpcionA() override;
  void GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) override;
  CLista<IBicho*>* GetListaBichos() override { return &m_Seleccion; }
  void DaOrden(const TOrdenUsuario& orden, int32_t iDestino) override;
  void DaOrdenDirecta(const TOrdenUsuario& orden, IBicho* pBicho) override;
  void Activa() override;
  void Desactiva() override;
  void MarcaSeleccion() override;
  void QuitaMarcaSeleccion() override;
  void DestellaBicho() override;
  void VaciaSeleccion() override;
  void SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  void SetCursorVista(bool bPulsada, bool, const TInfoPickVisor*) override { m_bCursorVista = bPulsada; }
  void SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  void ActualizaSeleccion() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- What the interface root, the console interface and the tests read ----
  // The default cursor's id for the selection now (1 to 8), and making it current.
  int32_t IdCursorPorDefecto() const;
  void EligeCursorPorDefecto();
  int32_t GetIdCursor() const { return m_iIdCursor; }
  CursorLogicoMulti* GetCursor() const { return m_pCursor; }
  CursorLogicoItemMulti* GetItemActual() const { return m_pItemActual; }
  const std::vector<std::unique_ptr<CursorLogicoItemMulti>>& GetItems() const { return m_Items; }
  // The terminal elements of the items, in item order.
  std::vector<int32_t> ElementosTerminal() const;
  // The table the button states come from now.
  TTablaBotones TablaBotones() const;
  IBicho* GetBichoPasando() const { return m_pPasando; }

 private:
  struct TMemoriaPuerta {
    IBicho* pBicho;
    CBicho* pPuerta;
  };
  void LimpiaCampos();
  void BorraItems();
  int32_t LeeItems(const CMsb* pLista);
  void SetCursor(int32_t iId);
  void SueltaItemActual();
  void OlvidaSeguido() const;
  // The crew of one keyboard-driven vehicle: every unit aboard it with the cabin's keyboard bits,
  // its driver the last one in the driver's seat.
  void ActualizaControlPorTeclado();
  void EnviaAConductor(const TOrdenUsuario& orden, CBicho* pConductor);
  void EnviaControlTeclado(TVerbo eVerbo, CBicho* pConductor, CBicho* pVehiculo);
  void RunTeclado();
  void RunSeguirVista();
  void EstadosItems(TTablaBotones eTabla);

  CLista<IBicho*> m_Seleccion;
  std::vector<TMemoriaPuerta> m_MemoriaPuertas;
  std::vector<std::unique_ptr<CursorLogicoItemMulti>> m_Items;
  CursorLogicoItemMulti* m_pItemActual = nullptr;
  int32_t m_iCursorGrafico = 0;
  int32_t m_iIdCursor = 0;
  CursorLogicoMulti* m_pCursor = nullptr;
  // The followed unit forgets itself when it leaves the selection, on any query.
  mutable IBicho* m_pSeguido = nullptr;
  mutable int32_t m_iEscenarioSeguido = -1;
  mutable IBicho* m_pPasando = nullptr;
  mutable int32_t m_iEscenarioPasando = -1;
  // The driver and vehicle the keyboard control was started for (not saved: after a load the end
  // of the control goes to the driver found then).
  CBicho* m_pConductorTeclado = nullptr;
  CBicho* m_pVehiculoTeclado = nullptr;
  std::vector<TEstadoElemento> m_Estados;
};

// The MULTIPLE row of the sub-interface creation table.
void RegistraSubInterfazMultiple();
