#pragma once
// The pad-driven interface (console mode): no mouse pointer; the pad's stick walks the selected
// ally and its buttons open short lists (the squad's faces, the actions offered on objects near
// the ally, his usable items, the inventory screen's partners). It keeps a mode number and hands
// each frame and each pad event to that mode's handler (InterfazConsolasModos.cpp); the lists
// carry out their choice as an order of the current sub-interface when the player leaves them.
// Owned by the interface root, which creates it only in console mode and runs only it.
#include <cstdint>
#include <memory>
#include <vector>

#include "Interfaz/AccionesPorDefecto.h"
#include "Interfaz/SelectorObjetivo.h"
#include "Interfaz/TablasConsola.h"
#include "Juego/Mundo/Mundo.h"

class CBicho;
class CSupraInterfaz;
class SubInterfaz;
class VentanaVisorMundo;
struct TDatosActualesJoy;
struct TEventoInput;
struct TOrdenUsuario;

class CInterfazConsolas {
 public:
  enum TModo : int32_t {
    MODO_SIN_ALIADO = 0, MODO_ALIADO = 1, MODO_CAMARA = 2, MODO_CARAS = 3, MODO_ACCIONES = 4, MODO_ITEMS = 5,
    MODO_SELECTOR = 6, MODO_INVENTARIO = 7,
  };
  static constexpr int32_t MAX_CARAS = 20;
  // Entries shown of the actions and items lists.
  static constexpr int32_t MAX_MOSTRADOS = 20;
  // A stick deflection past this is a push in the list modes.
  static constexpr float EMPUJE_LISTA = 100.0f;
  // Reach of the actions list's search round the ally, and of the inventory partners (squared).
  static constexpr float ALCANCE_ACCIONES = 100.0f;
  static constexpr float DISTANCIA_PAREJA2 = 5000.0f;
  // Camera mode: scroll per frame.
  static constexpr float PASO_SCROLL = 16.0f;
  // One action entry: the row, its target unit, or the fence or facade it was met through.
  struct TEntradaAccion {
    const TAccionPorDefecto* pFila = nullptr;
    CBicho* pObjetivo = nullptr;
    bool bValla = false, bFachada = false;
    TAproximacion registro{};
  };

  explicit CInterfazConsolas(CSupraInterfaz& supra) : m_Supra(supra), m_Selector(*this) {}
  // Faces from the ally sub-interfaces in list order; the global parameters read. 0.
  int32_t Init(const std::vector<std::unique_ptr<SubInterfaz>>& aliados);
  void Libera();
  void Run();
  void EvPad(const TEventoInput& e);
  // Leaves the current mode (carrying out what its list chose) and enters iModo.
  void SetModo(int32_t iModo, const TEventoInput* pEvento = nullptr);
  // Mode 1 with a current sub-interface, else mode 0.
  void SeleccionaAliado();
  // The inventory screen was closed: back to the ally.
  void InventarioCerrado();

  // The pad's stick: deflection and binary angle of (x, -y); both 0 without a pad.
  static void GetDireccionStick(const TDatosActualesJoy& pad, float& fRadio, uint32_t& aAngulo);
  // What a push of the stick does in a list, by its angle.
  enum TPaso : int32_t { PASO_NINGUNO = 0, PASO_SIGUIENTE = 1, PASO_ANTERIOR = 2, PASO_BORRA = 3, PASO_ELIGE = 4 };
  static int32_t PasoDeAngulo(uint32_t aAngulo, bool bCaras);
  uint32_t GetVerboSubir(const CBicho* b) const;
  uint32_t GetVerboBajar(const CBicho* b) const;
  bool PuedeAgacharse() const;
  void Agacha();
  void Para();
  void AccionCamara();

  // What the tests and the developer tools read.
  int32_t GetModo() const { return m_iModo; }
  const std::vector<int32_t>& GetCaras() const { return m_Caras; }
  int32_t GetCaraElegida() const { return m_iCaraElegida; }
  const std::vector<TEntradaAccion>& GetAcciones() const { return m_Acciones; }
  int32_t GetAccionElegida() const { return m_iAccionElegida; }
  const std::vector<const TItemConsola*>& GetItems() const { return m_Items; }
  int32_t GetItemElegido() const { return m_iItemElegido; }
  int32_t GetElementoItem() const { return m_iElementoItem; }
  const std::vector<int32_t>& GetParejas() const { return m_Parejas; }
  int32_t GetParejaResaltada() const { return m_iParejaResaltada; }
  // The partners' panel is shown over the inventory screen: the pad's arrows step it alone.
  bool PanelParejasVisible() const { return m_iModo == MODO_INVENTARIO && m_bPanelParejas != 0; }
  float GetUmbralMover() const { return m_fUmbralMover; }
  float GetUmbralCorrer() const { return m_fUmbralCorrer; }
  bool GetUnSoloBicho() const { return m_bUnSoloBicho != 0; }
  uint32_t GetGiro() const { return m_aGiro; }
  uint32_t GetInclinacion() const { return m_aInclinacion; }
  const CSelectorObjetivo& GetSelector() const { return m_Selector; }
  // What the target picker asks: the root, the active viewer, the pad, the order of the current
  // sub-interface, and the way back when it is done.
  CSupraInterfaz& GetSupra() const { return m_Supra; }
  VentanaVisorMundo* GetVisorActivo() const;
  TDatosActualesJoy Pad() const;
  void DaOrden(const TOrdenUsuario& orden) const;
  void FinSelector();
  // The pad state of this frame (tests put one in place of the controller's).
  static inline bool (*s_fnPadPrueba)(TDatosActualesJoy& pad) = nullptr;

  // Lists (InterfazConsolas.cpp).
  void ConstruyeAcciones();
  void AnadeAccion(const TEntradaAccion& e);
  void ConstruyeItems();
  void ConstruyeParejas();

 private:
  SubInterfaz* GetSubInterfaz() const;
  CBicho* GetBicho() const;
  void SaleDeModo();
  void EntraEnModo(int32_t iModo, const TEventoInput* pEvento);
  void EjecutaAccion();
  void EjecutaItem();
  void MuestraAcciones();
  void MuestraItems();
  void LeeParametros();
  // A step of the stick in a list: once per push (the stick back below 100 re-arms it).
  int32_t PasoStick(bool bCaras);

  // Mode handlers (InterfazConsolasModos.cpp).
  void RunAliado();
  void RunCamara();
  void RunLista();
  void EvSinAliado(const TEventoInput& e);
  void EvAliado(const TEventoInput& e);
  void EvCamara(const TEventoInput& e);
  void EvCaras(const TEventoInput& e);
  void EvLista(const TEventoInput& e);
  void EvInventario(const TEventoInput& e);
  void OrdenStick(const CBicho& b, const TDatosActualesJoy& pad);

  CSupraInterfaz& m_Supra;
  uint8_t m_bInicializado = 0;
  int32_t m_iModo = MODO_SIN_ALIADO, m_iModoAnterior = MODO_SIN_ALIADO;
  // The camera mode's sub-state (1 by a direction button, 2 while button 10 is held).
  int32_t m_aiSubestado[3] = {1, 0, 0};
  uint8_t m_bPasoStick = 0;
  float m_fUmbralMover = 0.0f, m_fUmbralCorrer = 0.0f;
  uint32_t m_aGiro = 0, m_aInclinacion = 0;
  std::vector<int32_t> m_Caras;
  int32_t m_iCaraElegida = -1, m_iCaraAnterior = -1;
  uint8_t m_bCamaraEnganchada = 0;
  std::vector<TEntradaAccion> m_Acciones;
  int32_t m_iAccionElegida = -1;
  uint8_t m_bUnSoloBicho = 0;
  int32_t m_iElementoItem = 0;
  std::vector<const TItemConsola*> m_Items;
  int32_t m_iItemElegido = -1;
  std::vector<int32_t> m_Parejas;
  int32_t m_iPeticionInventario = -1;
  int32_t m_iParejaResaltada = -1, m_iParejaMostrada = -1;
  uint8_t m_bPanelParejas = 0;
  CSelectorObjetivo m_Selector;
};
