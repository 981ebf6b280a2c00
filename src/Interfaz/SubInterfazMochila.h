#pragma once
// One squad member's sub-interface: his backpack's items, the simple logical cursor through which
// the player's clicks become his orders (the default one by what he is doing, or the current
// item's), the free look, the keyboard control of the vehicle he drives and the batch buttons of
// his ally record. One per MOCHILA entry, kept for the whole mission.
#include <cstdint>
#include <memory>
#include <vector>

#include "Interfaz/SubInterfaz.h"
#include "Juego/GestorVentanas/IEscenario.h"

class CBicho;
class CursorLogicoSimple;

class SubInterfazMochila final : public SubInterfaz {
 public:
  enum TModoBatch : int32_t { BATCH_NO = 0, BATCH_GRABANDO = 1, BATCH_REPRODUCIENDO = 2 };
  // Free-look limits, in pointer pixels.
  static constexpr int32_t MAX_MIRADA_X = 224, MAX_MIRADA_ARRIBA = 79, MAX_MIRADA_ABAJO = 39;
  static constexpr int32_t NUM_FILAS_ARMAS = 14;
  // The terminal elements of the bars and batch buttons.
  enum : int32_t {
    ELEM_OXIGENO = 117, ELEM_ESFUERZO = 118, ELEM_RESISTENCIAFRIO = 119, ELEM_PORCENTAJE_ACCION = 120,
    ELEM_BARRA_VIDA_MOCHILA = 121, ELEM_RECBATCH_MOCHILA = 129, ELEM_PLAYBATCH_MOCHILA = 130,
  };

  SubInterfazMochila() = default;
  ~SubInterfazMochila() override;

  // The MOCHILA record (its TOKEN, ITEMS_BASICOS and ITEMS); 0, or 1 with every item deleted.
  int32_t Init(int32_t iDueno, const CMsb* pMochila);

  void Libera() override;
  void Run() override;
  void SetAliado(CColaOrdenesAliado* pAliado) override { m_pAliado = pAliado; }
  void EvVisor_ClickEnMundo(const TEventoVisor& e) override;
  void EvVisor_MueveEnMundo(const TEventoVisor& e) override;
  void ActivaCursorPorTecla(int32_t iElemento) override;
  int32_t GetCursorGrafico() override;
  bool EsBichoValido(IBicho* pBicho) override;
  bool EsZonaValida(const IObjetoMundo* pZona) override;
  bool GetOpcionA() override;
  bool GetOpcionB() override;
  void GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) override;
  IBicho* GetBicho() const override;
  // The member's actions mark his panel while he drives by keys or dives: the frame's keys then
  // become his driving or diving orders.
  void SetMarcaConduccionTeclado(bool bMarca) override { m_bControlTecladoPendiente = bMarca ? 1 : 0; }
  void SetMarcaBuceo(bool bMarca) override { m_bSegundoControl = bMarca ? 1 : 0; }
  int32_t GetTipoCara() override { return m_iTipoCara; }
  void DaOrden(const TOrdenUsuario& orden, int32_t iDestino) override;
  void Activa() override;
  void Desactiva() override;
  void MarcaSeleccion() override;
  void QuitaMarcaSeleccion() override;
  // The selection flash, on the cabin unit he is aboard, else on him (drawn only).
  void DestellaBicho() override;
  void SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  void SetCursorVista(bool bPulsada, bool, const TInfoPickVisor*) override { m_bCursorVista = bPulsada; }
  void SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) override;
  // Keeps the active viewer's rotation and inclination (degrees).
  void GuardaCamara() override;
  const TCamaraEscenario* GetCamaraGuardada() override { return &m_CamaraGuardada; }
  // The kept pair is the member's preferred view when a viewer is centred on him (rotation,
  // inclination in degrees); null while none is kept.
  const float* GetAngulosVista() const override;
  void GetGiroCamara(uint32_t& a) override;
  void GetInclinacionCamara(uint32_t& a) override;
  void SetNivelZoom(float fZoom) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CursorLogicoItem* GetItemActual() const { return m_pItemActual; }
  const std::vector<std::unique_ptr<CursorLogicoItem>>& GetItems() const { return m_Items; }
  CColaOrdenesAliado* GetAliado() const { return m_pAliado; }
  int32_t GetModoBatch() const { return m_iModoBatch; }
  int32_t GetIdCursor() const { return m_iIdCursor; }
  int32_t GetFilaArma() const { return m_iFilaArma; }
  int32_t GetFilaPistola() const { return m_iFilaPistola; }
  int32_t GetMiradaX() const { return m_iMiradaX; }
  int32_t GetMiradaY() const { return m_iMiradaY; }
  // Adds pointer movement to the free-look offsets (clamped; held at 0 when bBloqueada).
  void MueveMirada(int32_t dx, int32_t dy, bool bBloqueada);
  uint8_t GetSeguirVista() const { return m_bSeguirVista; }
  int32_t GetUltimoEscenario() const { return m_iUltimoEscenario; }

  // The default cursor's id for the member now (SubInterfazMochilaCursor.cpp), and the weapon
  // cursor's.
  int32_t IdCursorPorDefecto() const;
  int32_t IdCursorArma() const;
  // Chooses the default cursor and makes it current when its id changed.
  void EligeCursorPorDefecto();
  // The member's situation class 0..17 that picks the backpack's rules.
  int32_t ClaseSituacion() const;
  // The terminal elements of this backpack, in creation order: the bars the squad table gives the
  // member, the batch buttons, then each item's button.
  std::vector<int32_t> ElementosTerminal() const;

 private:
  void LimpiaCampos();
  void BorraItems();
  int32_t LeeItems(const CMsb* pLista);
  void SetCursor(int32_t iId);
  // The current item let go (Suelta with the member while selected) and forgotten.
  void SueltaItemActual();
  bool CursorDisponible(const CursorLogicoItem& item) const;
  void HazItemActual(CursorLogicoItem* pItem);
  CBicho* Miembro() const;
  void RunMirada();
  // Turns the active viewer after the member when he has passed a door into another scenario.
  void RunSeguirVista();
  void RunTeclado();
  // The items' button states by the member's situation (SubInterfazMochilaBotones.cpp).
  void EstadosItems(int32_t iClase);
  void EstadosBarras(int32_t iClase);

  int32_t m_iModoBatch = BATCH_NO;
  std::vector<std::unique_ptr<CursorLogicoItem>> m_Items;
  CursorLogicoItem* m_pItemActual = nullptr;
  CColaOrdenesAliado* m_pAliado = nullptr;
  int32_t m_iFilaArma = -1, m_iFilaPistola = -1;
  int32_t m_iTipoCara = 0;
  int32_t m_iCursorGrafico = 0;
  CursorLogicoSimple* m_pCursor = nullptr;
  int32_t m_iIdCursor = 0;
  int32_t m_iMiradaX = 0, m_iMiradaY = 0;
  TCamaraEscenario m_CamaraGuardada{-1.0f, -1.0f};  // degrees; -1 for none
  mutable float m_afAngulosVista[2] = {0.0f, 0.0f};  // GetAngulosVista's copy of the kept pair
  int32_t m_iUltimoEscenario = 0;
  uint8_t m_bSeguirVista = 1;
  std::vector<TEstadoElemento> m_Estados;
};

// The weapon table's rows: item id, simple cursor id and equipment bit.
struct TFilaArmaMochila {
  const char* szItem;
  int32_t iCursor;
  int32_t iBit;
};
const TFilaArmaMochila& GetFilaArmaMochila(int32_t iFila);

// The MOCHILA row of the sub-interface creation table.
void RegistraSubInterfazMochila();
