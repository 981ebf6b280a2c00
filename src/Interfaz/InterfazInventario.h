#pragma once
// The inventory screen: a squad member's inventory grid shown full screen, over the game's frame,
// where the player picks objects up and puts them down with the mouse (or a pad's cursor in
// console mode), hands them to the unit whose grid is shown beside it, drops them on the ground,
// examines them and uses medical kits and food. Every change of an inventory leaves as a user
// order through the sub-interface of the squad member concerned, so that it takes the user-order
// manager's road (and the network's in a network game). Its windows hang from a window manager of
// its own; its graphics come from the host's library set. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CControlConsolaInventario;
class CCuadriculaInv;
class CResourceLibrary;
class GEContextoGrafico;
class GEGrafico;
class GestorVentanas;
class IBicho;
class Ventana;
class VentanaBotonInv;
class VentanaCuadriculaInv;
class VentanaRetratoInv;
struct TEventoInput;
struct TInfoObjeto;

class InterfazInventario {
 public:
  enum TModo : int32_t {
    MODO_NINGUNO = 0, MODO_EXAMINAR = 1, MODO_INTERCAMBIAR = 2, MODO_USAR = 3, MODO_ARRASTRANDO = 4, MODO_LLEVANDO = 5
  };
  // One grid of an ally or of a unit that is not a person; one of a person who is no ally; two
  // grids, the second of an ally or not a person; two, the second of a person who is no ally.
  enum TDisposicion : int32_t {
    DISP_NINGUNA = 0, DISP_UNA_ALIADO = 1, DISP_UNA_PERSONA = 2, DISP_DOS_ALIADO = 3, DISP_DOS_PERSONA = 4
  };
  // The mode buttons' action ids.
  enum : int32_t { BOTON_INTERCAMBIAR = 1, BOTON_EXAMINAR = 2, BOTON_SALIR = 3, BOTON_USAR = 4, NUM_BOTONES = 4 };
  // Cells are this many pixels square; a grid's first cell lies this far from its window's corner.
  static constexpr int32_t TAM_CELDA = 50, ORIGEN_X = 15, ORIGEN_Y = 18;
  static constexpr int32_t CAPA_PRINCIPAL = 300, CAPA_PAREJA = 200, CAPA_BOTONES = 310, CAPA_RETRATOS = 300;
  static constexpr int32_t X_PRINCIPAL = 2, X_PAREJA = 302, Y_CUADRICULAS = 145, Y_BOTONES = 100;
  static constexpr int32_t ANCHO_RETRATO = 70, ALTO_RETRATO = 100;
  // The kinds of object that can be used from the grid: the medical kit and food.
  static constexpr int32_t TIPO_BOTIQUIN = 30, TIPO_COMIDA = 95;

  explicit InterfazInventario(CResourceLibrary& recursos);
  ~InterfazInventario();
  InterfazInventario(const InterfazInventario&) = delete;
  InterfazInventario& operator=(const InterfazInventario&) = delete;

  // The window manager, the four buttons, the console key handler in console mode and the
  // screen's sounds preloaded; 0, or 1 when any of them fails.
  int32_t Init();
  bool EstaInicializada() const { return m_bInicializado != 0; }
  // The unit's grid as the main grid, with its buttons (the exchange and examine ones when asked);
  // 0, or 1 when the unit has no grid or the window cannot be made.
  int32_t Abre(IBicho* pBicho, bool bIntercambio, bool bBotones);
  int32_t Abre(const char* szToken, bool bIntercambio);
  // The unit's grid beside the main one (a previous partner's closed); 0 or 1.
  int32_t AbrePareja(IBicho* pBicho);
  int32_t AbrePareja(const char* szToken);
  // One portrait per unit, in order; the one of that squad index (not 0) highlighted.
  void CreaRetratos(IBicho* const* apBichos, int32_t n, int32_t iIndiceSeleccionado);
  void Evento(const TEventoInput& e);
  void Draw(GEContextoGrafico& ctx);
  void Run();
  // Everything removed and destroyed, the interface told, the game screen back.
  void Cierra();
  void CambiaTamPantalla(int32_t iAncho, int32_t iAlto);
  // The mouse-cursor number shown over the grids (0 the plain arrow).
  int32_t GetCursor() const { return m_iCursor; }

  // ---- What the windows call ----
  void AccionBoton(int32_t iId);
  void Cancela();
  void RetratoElegido(IBicho* pBicho);
  void ClickEnCelda(VentanaCuadriculaInv& v, int32_t iColumna, int32_t iFila);
  void SobreCelda(VentanaCuadriculaInv& v, int32_t iColumna, int32_t iFila);

  // ---- The console key handler's operations ----
  void SeleccionaOtraCuadricula();
  // Direction 0 right, 1 left, 2 up, 3 down.
  void MueveSeleccion(int32_t iDireccion);
  bool CogeSeleccionado();
  void MueveCursor(int32_t iDireccion);
  void DejaLlevado();
  void SueltaLlevadoAlSuelo();
  void DejaYCierra();

  // ---- What the windows, the tests and the traces read ----
  int32_t GetModo() const { return m_iModo; }
  int32_t GetDisposicion() const { return m_iDisposicion; }
  VentanaCuadriculaInv* GetPrincipal() const { return m_pPrincipal; }
  VentanaCuadriculaInv* GetPareja() const { return m_pPareja; }
  VentanaCuadriculaInv* GetCuadriculaConsola() const { return m_pCuadriculaConsola; }
  int32_t GetColumnaConsola() const { return m_iColumnaConsola; }
  int32_t GetFilaConsola() const { return m_iFilaConsola; }
  const CBicho* GetArrastrado() const;
  const CBicho* GetSeleccionadoConsola() const { return m_pSeleccionConsola; }
  const std::vector<VentanaRetratoInv*>& GetRetratos() const { return m_Retratos; }
  VentanaBotonInv* GetBoton(int32_t iId) const;
  CControlConsolaInventario* GetControlConsola() const { return m_pControlConsola.get(); }
  GestorVentanas* GetGestor() const { return m_pGestor.get(); }
  CResourceLibrary& GetRecursos() const { return m_Recursos; }
  bool EsConsola() const { return m_pControlConsola != nullptr; }
  // The drop cell of the dragged object's top-left pixel in a grid, and whether it lies inside.
  static bool CeldaDeSoltar(const VentanaCuadriculaInv& v, int32_t x, int32_t y, int32_t& c, int32_t& r);
  // Whether the receiving unit takes the object.
  static bool Acepta(const CBicho* pReceptor, const CBicho* pObjeto);
  // Whether the main grid's owner can use the object now (a kit or food while hurt).
  bool Usable(const CBicho* pObjeto) const;
  // The drop preview: the dragged object's footprint at the drop cell of that grid.
  bool Previsualiza(const VentanaCuadriculaInv& v, int32_t& c, int32_t& r, bool& bValida) const;
  // A sound of the screen (BOTO, MOCH, ENGN, DEEN, SOLL).
  static void Suena(const char* szCodigo);
  // The sounds as they are played (tests listen here).
  static inline void (*s_fnSuena)(const char* szCodigo) = nullptr;

 private:
  VentanaCuadriculaInv* CreaCuadricula(CBicho* pBicho, int32_t x, int32_t iCapa);
  void QuitaVentana(Ventana* p);
  template <class T>
  void QuitaVentana(T*& p) {
    QuitaVentana(static_cast<Ventana*>(p));
    p = nullptr;
  }
  // Every window of an open inventory removed and destroyed, the drag and the modes ended.
  void Vacia();
  void CierraPareja();
  void DeseleccionaModo();
  void SetModo(int32_t iModo, int32_t iCursor);
  VentanaCuadriculaInv* Otra(const VentanaCuadriculaInv* v) const;
  // A user order for the squad member whose grid it is, or the other grid's owner.
  void DaOrden(const TOrdenUsuario& o, const CBicho* pDueno);
  void Empieza(VentanaCuadriculaInv& v, const TInfoObjeto& e);
  void Suelta();
  bool SueltaEn(VentanaCuadriculaInv& destino, int32_t c, int32_t r, bool bConsola);
  bool AlSuelo(CBicho* pDueno, CBicho* pObjeto);
  void EligeCursorConsola(VentanaCuadriculaInv* v, const CBicho* pObjeto);
  void PrimerObjetoConsola();
  bool PartidaRed() const;
  bool Controla(const CBicho* pBicho) const;

  CResourceLibrary& m_Recursos;
  uint8_t m_bInicializado = 0;
  int32_t m_iModo = MODO_NINGUNO;
  int32_t m_iDisposicion = DISP_NINGUNA;
  std::unique_ptr<CControlConsolaInventario> m_pControlConsola;
  std::unique_ptr<GestorVentanas> m_pGestor;
  VentanaBotonInv* m_apBotones[NUM_BOTONES] = {};  // by id - 1; the tree owns them while attached
  bool m_abBotonEnArbol[NUM_BOTONES] = {};
  VentanaBotonInv* m_pBotonModo = nullptr;
  VentanaCuadriculaInv* m_pPrincipal = nullptr;
  VentanaCuadriculaInv* m_pPareja = nullptr;
  std::vector<VentanaRetratoInv*> m_Retratos;
  VentanaRetratoInv* m_pRetratoResaltado = nullptr;
  // The dragged or carried object and the grid it came from.
  CBicho* m_pArrastrado = nullptr;
  VentanaCuadriculaInv* m_pOrigen = nullptr;
  int32_t m_iArrastreX = 0, m_iArrastreY = 0;        // the dragged object's top-left pixel
  int32_t m_iMitadX = 0, m_iMitadY = 0;              // half its size in pixels
  int32_t m_iRatonX = 0, m_iRatonY = 0;
  VentanaCuadriculaInv* m_pCuadriculaConsola = nullptr;
  int32_t m_iColumnaConsola = 0, m_iFilaConsola = 0;
  const CBicho* m_pSeleccionConsola = nullptr;
  int32_t m_iCursor = 0;
};
