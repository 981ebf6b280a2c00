#pragma once
// The base of the sub-interfaces: what the player commands at a time (one ally with his backpack,
// one crowd ally, or a multiple selection). The interface root talks to the current one only
// through the forty virtual operations below, in this slot order; the base gives each its neutral
// answer. The derived classes (a squad member's backpack, the crowd ally, the multiple selection)
// put their rows in the creation table at start-up.
#include <cstdint>
#include <memory>

#include "Base/Lista.h"
#include "Juego/Mision/SubInterfaz.h"

class CColaOrdenesAliado;
class CMsb;
class CStreamGrabacarga;
class CursorLogicoItem;
class IObjetoMundo;
struct TEstadoElemento;
struct TEventoVisor;
struct TInfoPickVisor;
struct TOrdenUsuario;
struct TCamaraEscenario;

class SubInterfaz : public ISubInterfaz {
 public:
  static constexpr int32_t TAM_NOMBRE = 40;
  static constexpr int32_t TAM_GRABADO = 1 + TAM_NOMBRE + 10 + 1;  // an initialised one

  SubInterfaz() = default;
  // 0: clears the initialised flag.
  ~SubInterfaz() override { m_bInicializado = 0; }
  SubInterfaz(const SubInterfaz&) = delete;
  SubInterfaz& operator=(const SubInterfaz&) = delete;

  // 1..
  virtual void Libera() { m_bInicializado = 0; }
  virtual void Run() {}
  virtual void SetAliado(CColaOrdenesAliado* /*pAliado*/) {}
  virtual void OperacionReservada(int32_t /*iValor*/) {}
  // 5: the world viewer's mouse events in the interface's normal mode.
  virtual void EvVisor_ClickEnMundo(const TEventoVisor& /*e*/) {}
  virtual void EvVisor_MueveEnMundo(const TEventoVisor& /*e*/) {}
  // A terminal button of this sub-interface's own owner number.
  virtual void ActivaCursorPorTecla(int32_t /*iElemento*/) {}
  virtual int32_t GetCursorGrafico() { return 1; }
  virtual bool EsBichoValido(IBicho* /*pBicho*/) { return false; }
  // 10
  virtual bool EsZonaValida(const IObjetoMundo* /*pZona*/) { return false; }
  virtual bool GetOpcionA() { return false; }
  virtual bool GetOpcionB() { return false; }
  // The states of its terminal buttons this frame.
  virtual void GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) {
    n = 0;
    pEstados = nullptr;
  }
  IBicho* GetBicho() const override { return nullptr; }
  // 15
  virtual CLista<IBicho*>* GetListaBichos() { return nullptr; }
  virtual int32_t GetTipoCara() { return 0; }
  virtual CLista<CursorLogicoItem*>* GetListaItems() { return nullptr; }
  virtual void DaOrden(const TOrdenUsuario& /*orden*/, int32_t /*iDestino*/) {}
  virtual void DaOrdenDirecta(const TOrdenUsuario& /*orden*/, IBicho* /*pBicho*/) {}
  // 20: no class overrides it.
  virtual bool EstaEnControlPorTeclado() { return m_bControlTecladoPendiente || m_bSegundoControl; }
  virtual void Activa() {}
  virtual void Desactiva() {}
  virtual void MarcaSeleccion() {}
  virtual void QuitaMarcaSeleccion() {}
  // 25
  virtual void DestellaBicho() {}
  // No class overrides it.
  virtual void PideGuardarCamara() { m_bGuardarCamara = 1; }
  virtual void VaciaSeleccion() {}
  virtual void SetCursorArmas(bool bPulsada, bool /*bPorRaton*/, const TInfoPickVisor* /*pClick*/) {
    m_bCursorArmas = bPulsada;
  }
  virtual void SetCursorVista(bool bPulsada, bool /*bPorRaton*/, const TInfoPickVisor* /*pClick*/) {
    m_bCursorVista = bPulsada;
  }
  // 30
  virtual void SetCursorSensible(bool bPulsada, bool /*bPorRaton*/, const TInfoPickVisor* /*pClick*/) {
    m_bCursorSensible = bPulsada;
  }
  virtual bool ConsultaReservada(int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
  virtual void AlCambiarVista(int32_t /*iEscenario*/) {}
  virtual void ActualizaSeleccion() {}
  virtual void GuardaCamara() {}
  // 35
  // The kept rotation and inclination, in degrees; null when the class keeps none.
  virtual const TCamaraEscenario* GetCamaraGuardada() { return nullptr; }
  // Binary angles; the base answers the neutral angle.
  virtual void GetGiroCamara(uint32_t& a) { a = 0; }
  virtual void GetInclinacionCamara(uint32_t& a) { a = 0; }
  virtual void SetNivelZoom(float /*fZoom*/) {}
  // The saved form; derived classes save their own data after it. 0, or 1 for a short stream.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Clears the name, the cursor mode and all flags, copies the name (up to 39 characters) when
  // given, keeps the owner number and marks the sub-interface initialised. 0.
  int32_t Init(int32_t iDueno, const char* szNombre);
  // The same clearing without touching the initialised flag.
  void LimpiaEstado();

  bool EstaInicializada() const { return m_bInicializado != 0; }
  const char* GetNombre() const { return m_szNombre; }
  int32_t GetDueno() const { return m_iDueno; }
  // The keyboard-control order was sent (V_EMPIEZA_...) / taken back (V_TERMINA_...).
  void SetControlTecladoPendiente(bool b) { m_bControlTecladoPendiente = b; }

  // One order for one unit to the mission's user-order manager (CJuego::DaOrden); an order of
  // V_NULO, or no unit, goes nowhere.
  static void EntregaOrden(IBicho* pBicho, const TOrdenUsuario& orden);
  // Where EntregaOrden hands orders instead of the mission (tests); null: the mission.
  static inline void (*s_fnEntrega)(IBicho* pBicho, const TOrdenUsuario& orden) = nullptr;

  uint8_t m_bInicializado = 0;
  char m_szNombre[TAM_NOMBRE] = {};
  int32_t m_iModoCursor = 0;  // 0 default cursor, 1 a cursor chosen by key or button
  int32_t m_iDueno = 0;
  uint8_t m_bControlTecladoPendiente = 0;
  uint8_t m_bSegundoControl = 0;
  uint8_t m_bCursorArmas = 0, m_bCursorVista = 0, m_bCursorSensible = 0;
  uint8_t m_bGuardarCamara = 0;
};

// What the interface root asks of the multiple selection beyond the forty operations: its units
// enter and leave only through these (0, or 1 when refused).
class ISeleccionMultiple {
 public:
  virtual ~ISeleccionMultiple() = default;
  virtual int32_t AnadeBicho(IBicho* pBicho) = 0;
  virtual int32_t QuitaBicho(IBicho* pBicho) = 0;
  virtual bool Contiene(const IBicho* pBicho) const = 0;
};

// ... and of the crowd sub-interface: the crowd ally it stands for now.
class ISeleccionChusma {
 public:
  virtual ~ISeleccionChusma() = default;
  virtual void SetAliadoChusma(IBicho* pBicho) = 0;
};

// The kinds of sub-interface of the SUBINTERFACES list.
enum TTipoSubInterfaz : int32_t { SUBINTERFAZ_MOCHILA = 0, SUBINTERFAZ_CHUSMA = 1, SUBINTERFAZ_MULTIPLE = 2 };
inline constexpr int32_t NUM_TIPOS_SUBINTERFAZ = 3;

// The one creation table of the sub-interfaces: per kind, an empty object (a saved game loads it)
// and its set-up from its SUBINTERFACES entry (the entry's second child; the INTERFAZ record for
// the multiple selection) with its owner number. The program registers its classes at start-up;
// a row nobody registered makes a base object named after its token, "CHUSMA" or "MULTIPLE"
// (tests fill the rows they need).
struct TFabricaSubInterfaz {
  SubInterfaz* (*fnCrea)() = nullptr;
  // 0, or non-zero when the entry cannot make a sub-interface.
  int32_t (*fnInicia)(SubInterfaz& sub, const CMsb* pNodo, int32_t iDueno) = nullptr;
};
void RegistraFabricaSubInterfaz(TTipoSubInterfaz eTipo, const TFabricaSubInterfaz& fila);
// The rows back to the base objects.
void ReiniciaFabricasSubInterfaz();
// An empty sub-interface of the kind; null when it cannot be made.
std::unique_ptr<SubInterfaz> CreaSubInterfaz(TTipoSubInterfaz eTipo);
// Made and set up; null (logged by the caller) when either fails.
std::unique_ptr<SubInterfaz> CreaSubInterfaz(TTipoSubInterfaz eTipo, const CMsb* pNodo, int32_t iDueno);
