#pragma once
// The in-game interface of one running mission: the command terminal drawn over the game, the
// sub-interfaces through which the player commands one ally, a crowd ally or several units, the
// interface modes (normal, camera, map, look, notebook) with their cursor graphics, the routing of
// the world viewers' mouse events, the logical keys and the terminal's buttons, the voice replies
// of the squad and the saved section "SUPR". The mission root creates it, builds it from the
// mission's INTERFAZ record and runs it once per frame after the world tick; nothing it does
// feeds the world (its "POR_EJEMPLO" generator only times the faces' fidgets).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/RefSegura.h"
#include "Interfaz/SonidosESA.h"
#include "Interfaz/SubInterfaz.h"
#include "Interfaz/TerminalInterfaz.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Utils/Aleatorio.h"

class CColaOrdenesAliado;
class CInterfazConsolas;
class ManejadorModoRaton;
class IObjetoMundo;
class VentanaVisorMundo;
struct TEventoVisor;

class CSupraInterfaz final : public ISupraInterfaz {
 public:
  enum TModo : int32_t { MODO_NORMAL = 0, MODO_CAMARA = 1, MODO_MAPA = 2, MODO_MIRAR = 3, MODO_CUADERNO = 4 };
  enum TTipoActual : int32_t { TIPO_NINGUNO = 0, TIPO_ALIADO = 1, TIPO_CHUSMA = 2, TIPO_MULTIPLE = 3 };
  // The eight cursor graphics and the four developer click modes.
  enum : int32_t {
    GC_NORMAL, GC_INSPECCION, GC_MATAR, GC_ALIADO, GC_CHUSMA, GC_CAMARA, GC_TECLAS_MIRAR, GC_MIRAR, NUM_GRAFICOS
  };
  enum : int32_t { DES_INSPECCION, DES_CURSOR, DES_MATAR, DES_TECLAS_MIRAR, NUM_MODOS_DESARROLLO };
  // Face animations of the face table.
  enum : int32_t { CARA_QUIETO, CARA_HABLAR, CARA_INQUIETO, NUM_ANIMACIONES_CARA };
  static constexpr int32_t MAX_MULTIPLE = 10;
  static constexpr int32_t TAM_NOMBRE_ACTUAL = 40;
  // Frames between two fidgets of the selected face: this plus 0..200.
  static constexpr int32_t FRAMES_INQUIETO = 200;
  // One degree of turn per pixel of pointer movement, in binary-angle units.
  static constexpr double GIRO_POR_PIXEL = 11930464.7;
  // Message code that starts a face animation.
  static constexpr int32_t MENSAJE_ANIMACION_CARA = 212;

  CSupraInterfaz();
  ~CSupraInterfaz() override;

  // ---- The mission root's calls ----
  int32_t Construye(const CMsb* pInterfaz) override { return Init(pInterfaz); }
  // Builds everything from the INTERFAZ record; 0, or 1 with everything released.
  int32_t Init(const CMsb* pNodo);
  void Run() override;
  bool EventoInput(const TEventoInput& e) override;
  void EventoComando(const TEventoInput& e) override { EvTeclas(e); }
  void IrAMenu() override;
  void Libera() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void TocaSonidoESA(IBicho* pBicho, int32_t iTipo) override;
  void QuitaDeSeleccion(IBicho* pBicho) override;
  ISubInterfaz* GetSubInterfazActual() const override { return m_pActual; }
  ISubInterfaz* GetSubInterfazMultiple() const override { return m_pMultiple.get(); }
  ISubInterfaz* BuscaElementoDeBicho(const IBicho* pBicho) const override { return GetSubInterfazDeBicho(pBicho); }
  void QuitaBicho(IBicho* pBicho) override;
  // The inventory screen (the mission's host, g_pInventario): a unit's grid, the portraits, the
  // partner's grid, and the switch: the terminal groups hidden, the selection's flashes ended.
  int32_t Abre(IBicho* pBicho, bool bIntercambio, bool bBotones) override;
  void CreaRetratos(IBicho* const* apBichos, int32_t nBichos, int32_t iIndice) override;
  void AbrePareja(IBicho* pBicho) override;
  void PasaAInventario() override;
  // A face's inventory: the ally's grid with the squad members near him as partners, then the
  // switch; nothing for a member another machine commands or one without a backpack and grid.
  void AbreInventario(IBicho* pBicho);
  // The inventory screen closed: the terminal's groups show again.
  void InventarioCerrado();

  // ---- Selection ----
  void SeleccionaAliadoPorTecla(char cTecla, bool bAnadir);
  void SeleccionaCara(int32_t iTipoCara);
  // A band of the viewer: the units this machine commands.
  void SeleccionaBichos(IBicho* const* apBichos, int32_t n);
  void SeleccionaAliado(IBicho* pBicho);
  void SeleccionaAliadoChusma(IBicho* pBicho);
  void AnadeAMultiple(IBicho* const* apBichos, int32_t n);
  void Deselecciona();
  void DeseleccionaChusma();
  void TocaSonidoSeleccion(IBicho* pBicho);
  void AlCambiarVista(int32_t iEscenario);
  SubInterfaz* GetSubInterfazDeBicho(const IBicho* pBicho) const;
  SubInterfaz* GetSubInterfazDeTipoCara(int32_t iTipoCara) const;
  SubInterfaz* GetSubInterfazPorNombre(const char* szNombre) const;
  // Whether this machine commands the unit's squad member.
  bool ControlaBicho(const IBicho* pBicho) const override;
  void CambiaTamPantalla(int32_t iAncho, int32_t iAlto) { m_Terminal.CambiaTamPantalla(iAncho, iAlto); }
  // Developer aid: a test impact on the ally of a command key (kind 13 while ENTER is held, else 15).
  void GolpeaAliado(char cTecla);
  // The last world click record (from the viewers' pick).
  void GuardaClick(const TInfoPickVisor& registro);
  // The last world click record (null before the first pick).
  const TInfoPickVisor* GetUltimoClick() const { return m_pUltimoClick.get(); }
  // Where a cursor's order goes: the current sub-interface.
  void DaOrdenActual(const TOrdenUsuario& orden, int32_t iDestino = 0);
  // Developer aid: the current sub-interface is told to jump to the last clicked point.
  void TeletransportaSeleccion();
  // Developer aids (developer mode only): every German of the list that no player commands dies
  // at once through the world's death path; a single such unit, as the kill click does.
  void MataAlemanes(const std::vector<IBicho*>& lista);
  bool MataAleman(IBicho& b);
  // The outline drawing of the terminal's controls, and the drawing of the terminal itself (which
  // reads on while no terminal is built).
  void ConmutaContornos();
  bool GetContornos() const { return m_Terminal.m_bFlagDueno2; }
  void ConmutaDibujaTerminal();
  bool GetDibujaTerminal() const { return !m_Terminal.EstaConstruido() || m_Terminal.m_bFlagDueno1; }

  // ---- Modes and routing ----
  void EvVisor_Click(const TEventoVisor& e);
  void EvVisor_Mueve(const TEventoVisor& e);
  int32_t GetCursorGrafico();
  bool EsBichoValido(IBicho* pBicho);
  bool EsZonaValida(const IObjetoMundo* pZona);
  void EvTeclas(const TEventoInput& e);
  void BotonPulsado(int32_t iDueno, int32_t iElemento);
  // Does nothing when its first argument (the owner of the pressed button) is set.
  void BotonPulsadoAlt(int32_t bIgnorar, int32_t iElemento);
  bool EsAliadoSeleccionable(IBicho* pBicho);
  bool EsChusmaSeleccionable(IBicho* pBicho);
  void RatonFueraVisores() { m_bRatonEnVisor = 0; }
  // The notebook's handler, given the window manager's input while the notebook mode lasts. The
  // notebook comes with the manual and objectives book; until then there is none, the CUADERNO
  // button is not offered and its press enters no mode (a mode that would only swallow the clicks).
  void SetCuaderno(std::unique_ptr<ManejadorModoRaton> pCuaderno);
  bool HayCuaderno() const { return m_pCuaderno != nullptr; }

  // ---- What others read ----
  bool EstaIniciada() const { return m_bInicializado != 0; }
  bool EsConsola() const { return m_bConsola != 0; }
  // The pad-driven interface (console mode only; null otherwise).
  CInterfazConsolas* GetConsolas() const { return m_pConsolas.get(); }
  int32_t GetModo() const { return m_iModo; }
  int32_t GetModoAnterior() const { return m_iModoAnterior; }
  int32_t GetTipoActual() const { return m_iTipoActual; }
  SubInterfaz* GetActual() const { return m_pActual; }
  SubInterfaz* GetMultiple() const { return m_pMultiple.get(); }
  SubInterfaz* GetChusma() const { return m_pChusma.get(); }
  const std::vector<std::unique_ptr<SubInterfaz>>& GetAliados() const { return m_Aliados; }
  const std::vector<std::unique_ptr<CColaOrdenesAliado>>& GetColas() const { return m_Colas; }
  // PLAYBATCHGLOBAL: every record starts when one holding orders is idle, else every one stops.
  void ConmutaColas();
  TerminalInterfaz& GetTerminal() { return m_Terminal; }
  CSonidosESA& GetSonidosESA() { return m_SonidosESA; }
  // The terminal's two flags the developer tools read and set.
  bool GetTerminalVisible() const { return m_abTerminal[0] != 0; }
  // The face animation's 3D sequence (-1 when the face has none).
  int32_t GetSecuenciaCara(int32_t iTipoCara, int32_t iAnimacion) const;
  int32_t GetGraficoCursor(int32_t i) const { return i >= 0 && i < NUM_GRAFICOS ? m_aiGraficos[size_t(i)] : 0; }
  int32_t GetCuentaInquieto() const { return m_iCuentaInquieto; }
  // The unit a sub-interface commands: its own, or for an ally sub-interface the roster unit of
  // its squad member.
  IBicho* BichoDe(SubInterfaz* pSub) const;

 private:
  // Building and release (SupraInterfaz.cpp).
  void ReiniciaMiembros();
  void LiberaTodo();
  int32_t CreaEntrada(const CMsb* pEntrada, int32_t iDueno);
  void CreaElementosAliado(const SubInterfaz& sub);
  void CreaElementosGrupo(const SubInterfaz& sub, int32_t iIdTabla, int32_t iBoton);
  void CreaElementosCaras();
  void CreaTablaCaras();
  void MuestraGrupos();
  void OrdenaAliados();
  void Progreso(int32_t iPorcentaje) const;
  int32_t FinInit();
  // Faces.
  void AnimaCara(int32_t iTipoCara, int32_t iAnimacion, bool bTrasQuieto);
  void ReiniciaInquieto();
  void RunInquieto();
  void EstadoBotones();
  // Selection (SupraInterfazSeleccion.cpp).
  void SeleccionaSubInterfaz(SubInterfaz* pSub, bool bCentrar);
  void HazActual(SubInterfaz* pSub);
  void DejaActual();
  void SeleccionaConTecla(SubInterfaz* pSub, bool bAnadir);
  int32_t NumMultiple() const;
  ISeleccionMultiple* Multiple() const;
  void ActualizaMultiple();
  // Modes (SupraInterfazModos.cpp).
  void LeeTeclas();
  void SetModo(int32_t iModo);
  void SaleDeModo();
  void ConmutaCuaderno();
  void DevuelveEntrada();
  // The help command (INTERROGACION) hands the window manager's input to the help pointer, whose
  // click opens the book at the page of what it points at; any other command takes it back.
  void PonPunteroAyuda();
  bool QuitaPunteroAyuda();
  VentanaVisorMundo* VisorActivo() const;
  IBicho* BichoBajoPuntero() const;
  void AplicaGiroYArrastre();
  void UsaCursorActivo();

  uint8_t m_bInicializado = 0;
  // Terminal shown; faces, backpack and global groups; one more saved with them.
  std::array<uint8_t, 5> m_abTerminal{};
  CSonidosESA m_SonidosESA;
  int32_t m_iSilenciosESA = 0;
  int32_t m_bConsola = 0;
  int32_t m_iModo = MODO_NORMAL, m_iModoAnterior = MODO_NORMAL;
  int32_t m_iTipoActual = TIPO_NINGUNO;
  TerminalInterfaz m_Terminal;
  std::array<int32_t, NUM_GRAFICOS> m_aiGraficos{};
  std::array<uint8_t, NUM_MODOS_DESARROLLO> m_abDesarrollo{};
  uint8_t m_bMantenInspeccion = 0;
  std::vector<std::unique_ptr<SubInterfaz>> m_Aliados;
  std::vector<std::unique_ptr<CColaOrdenesAliado>> m_Colas;
  std::unique_ptr<SubInterfaz> m_pMultiple, m_pChusma;
  SubInterfaz* m_pActual = nullptr;
  CRefSegura<IBicho> m_refAliadoAnterior;
  // Held logical commands of this frame.
  bool m_bSensible = false, m_bArmas = false, m_bVista = false, m_bCamara = false, m_bGiraInterior = false;
  bool m_bFlashObjetos = false, m_bFlashEnemigos = false;
  uint8_t m_bCamaraPorBoton = 0, m_bMirarPorBoton = 0, m_bApagaChivato = 0;
  int32_t m_iCuentaInquieto = 0;
  CAleatorio m_Aleatorio;  // "POR_EJEMPLO"
  uint8_t m_bUltimoPorRaton = 1, m_bCamaraSigueBicho = 0;
  int32_t m_iRatonX = 0, m_iRatonY = 0;
  uint32_t m_uGiro = 0;
  int32_t m_iArrastreX = 0, m_iArrastreY = 0;
  std::unique_ptr<TInfoPickVisor> m_pUltimoClick;
  CRefSegura<IBicho> m_refResaltado;
  uint8_t m_bRatonEnVisor = 0;
  // Per face type 1..9 the QUIETO, HABLAR and INQUIETO sequences.
  std::array<std::array<int32_t, NUM_ANIMACIONES_CARA>, 10> m_aaSecuenciasCara{};
  int32_t m_iContadorVoz = 0;
  std::vector<TEstadoElemento> m_Estados;
  std::unique_ptr<ManejadorModoRaton> m_pCuaderno;
  std::unique_ptr<ManejadorModoRaton> m_pPunteroAyuda;
  std::unique_ptr<CInterfazConsolas> m_pConsolas;
};
