#pragma once
// The command terminal of the in-game interface: every control of the interface, built from
// "DATA\INTERFAZ\INTERFAZ.MSB" on demand and kept in 13 tables (table 0 the interface root's own
// controls, 1..12 those of the sub-interfaces in the order the root builds them). It shows and
// hides whole tables, switches groups across all tables, routes hot keys, passes the per-frame
// state records to the controls, forwards the controls' presses to the interface root, remembers
// which child each multiple-choice control shows (also across a saved game), and in console mode
// fills the console item panels instead of building control windows.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"

class CSupraInterfaz;
class CStreamGrabacarga;
class PanelCarasConsola;
class PanelElementosConsola;
class PanelObjetosConsola;
struct TEventoInput;

class TerminalInterfaz : public LayoutInterfaz {
 public:
  static constexpr int32_t NUM_TABLAS = NUM_DUENOS;
  // The state records a table takes per frame; more are logged and dropped.
  static constexpr int32_t MAX_REGISTROS = NUM_TIPOS_ELEMENTO - 1;
  // A container chain (CONTENIDOEN) deeper than this fails the control.
  static constexpr int32_t MAX_PROFUNDIDAD = 13;
  // The saved body: the open multiple-choice ids, then the choices remembered.
  static constexpr int32_t TAM_GRABADO = NUM_TABLAS * 4 + NUM_TABLAS * NUM_TIPOS_ELEMENTO * 4;

  TerminalInterfaz();
  ~TerminalInterfaz() override;

  // ---- Building (the layout file) ----
  // Frees a loaded terminal, loads the document (the file, or an MSB text the caller keeps),
  // makes the console panels in console mode, reads the buttons, creates the fixed elements of
  // table 0 and shows table 0. 0, or 1 when the document cannot be had or a panel fails.
  int32_t CargaLayout(CSupraInterfaz* pDueno, const char* szTexto = nullptr);
  // 1 when no document is loaded; else 0, also when the element is missing or fails (logged).
  int32_t CreaElemento(int32_t iTabla, int32_t iIdTabla, int32_t iElemento);
  // The definition of an element id in DUENOS entry iIdTabla; null (logged) when none.
  const CMsb* BuscaDefinicion(int32_t iTabla, int32_t iIdTabla, int32_t iElemento) const;
  ControlTerminal* CreaControl(int32_t iTabla, int32_t iIdTabla, const CMsb* pDefinicion);
  // Called once the root has created its elements: the screen size, the document closed, the
  // remembered multiple-choice children shown again.
  void FinConstruccion();
  bool EstaConstruido() const { return m_bCargado; }
  bool EsConsola() const { return m_bConsola; }
  void LiberaTerminal();

  // ---- The running terminal ----
  // Tables above 12 are ignored.
  void MuestraTabla(int32_t iTabla, bool bVisible);
  bool TablaVisible(int32_t iTabla) const { return iTabla >= 0 && iTabla < NUM_TABLAS && m_abVisible[size_t(iTabla)]; }
  int32_t ActivaGrupo(int32_t iGrupo, bool bActivo);
  // Each control but the faces container gets the records of its element id, in order.
  void ActualizaTabla(int32_t iTabla, const TEstadoElemento* pRegistros, int32_t n);
  void EnviaAElemento(int32_t iTabla, int32_t iElemento, int32_t iCodigo, const void* pDatos);
  // The hot keys of an input message.
  void TeclaPulsada(const TEventoInput& e);
  void CambiaTamPantalla(int32_t iAncho, int32_t iAlto);
  // Runs the controls (faces re-laid out, multiple-choice countdowns) and shows what changed.
  void Run();
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, CSupraInterfaz* pDueno);

  ControlTerminal* BuscaControl(int32_t iTabla, int32_t iElemento) const;
  int32_t NumControles(int32_t iTabla) const;
  // The tables that hold controls; the owner entries (DUENOS) the layout file had.
  int32_t NumTablasUsadas() const;
  int32_t NumEntradasDuenos() const { return m_iEntradasDuenos; }
  int32_t GetEleccionMulti(int32_t iTabla, int32_t iElemento) const;
  // The owner's two flags (the developer tools read and set them): the terminal drawn, and its
  // controls' outlines drawn.
  bool m_bFlagDueno1 = true, m_bFlagDueno2 = false;
  bool DibujaContornos() const override { return m_bFlagDueno2; }

  // ---- Console panels ----
  void MuestraPanelCaras(const std::vector<int32_t>& elementos, int32_t iSeleccion);
  void MuestraPanelObjetos(const std::vector<int32_t>& graficos, int32_t iSeleccion, int32_t x, int32_t y);
  void MuestraPanelElementos(const std::vector<int32_t>& elementos, int32_t iSeleccion, int32_t x, int32_t y);
  void MuestraPanelObjetos2(int32_t iGrafico, int32_t x, int32_t y);
  void OcultaPanelObjetos2();
  void MuestraPanelElementos2(int32_t iElemento);
  void OcultaPanelElementos2();
  PanelCarasConsola* GetPanelCaras() const { return m_pPanelCaras.get(); }
  PanelElementosConsola* GetPanelElementos(int32_t i) const { return (i ? m_pPanelElementos2 : m_pPanelElementos1).get(); }

  // ---- What the controls call (LayoutInterfaz) ----
  void NotificaPulsado(int32_t iDueno, int32_t iTipo) override;
  void NotificaPulsadoAlt(int32_t iDueno, int32_t iTipo) override;
  void EligeMulti(int32_t iDueno, ControlTerminalMulti* pMulti, int32_t iTipo) override;

 private:
  ControlTerminal* CreaControlProfundo(int32_t iTabla, int32_t iIdTabla, const CMsb* pDefinicion, int32_t iProfundidad);
  int32_t CreaElementoConsola(const CMsb* pDefinicion);
  const GEGrafico* GraficoBoton(const CMsb* pRegistro, bool bCargaLibreria);
  void Refresca(ControlTerminal& c, int32_t iTabla);
  void LiberaControles();
  TDatosLibreta DatosLibreta() const;

  bool m_bCargado = false;
  // The application's console switch when the layout was loaded: panels instead of windows.
  bool m_bConsola = false;
  CSupraInterfaz* m_pDueno = nullptr;
  std::array<std::vector<std::unique_ptr<ControlTerminal>>, NUM_TABLAS> m_aTablas;
  std::array<bool, NUM_TABLAS> m_abVisible{};
  // The open multiple-choice ids a saved game gave, applied when building ends.
  std::array<int32_t, NUM_TABLAS> m_aiMultiAbiertoCargado{};
  std::array<std::array<int32_t, NUM_TIPOS_ELEMENTO>, NUM_TABLAS> m_aaMemoriaMulti{};
  int32_t m_iAnchoPantalla = 0, m_iAltoPantalla = 0;
  // Elements whose container is being created (a CONTENIDOEN cycle).
  std::vector<int32_t> m_EnCurso;
  bool m_bCadenaRota = false;
  int32_t m_iEntradasDuenos = 0;
  std::unique_ptr<PanelCarasConsola> m_pPanelCaras;
  std::unique_ptr<PanelObjetosConsola> m_pPanelObjetos1, m_pPanelObjetos2;
  std::unique_ptr<PanelElementosConsola> m_pPanelElementos1, m_pPanelElementos2;
};
