#pragma once
// What the interface elements and their control windows use of the in-game interface's layout
// holder: the document "DATA\INTERFAZ\INTERFAZ.MSB" with its named LAYOUT, POSELEM, TAMELEM and
// POSLETRA entries, the button definitions of BOTONES, the visible and hidden flags, the holder's
// own graphic library (FONDOITEMS.GRL) and, per owner index, the open multiple-choice element.
// The in-game interface's terminal (src/Interfaz) derives from this class and gives the element
// actions and the multiple-choice memory their meaning; here they do nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFicheroMsb;
class CMsb;
class ControlTerminalMulti;
class GEGrafico;
class GELibreriaGrafica;

// One BOTONES entry: its name, per state the names of the normal, mouse-over and pressed graphics
// (empty: none) and the library (under DATA\INTERFAZ\) that holds them.
struct TDefinicionBoton {
  std::string sNombre;
  std::vector<std::array<std::string, 3>> aEstados;
  std::string sLibreria;
};

class LayoutInterfaz {
 public:
  static constexpr const char* FICHERO = "DATA\\INTERFAZ\\INTERFAZ.MSB";
  static constexpr const char* FICHERO_FONDOS = "DATA\\INTERFAZ\\FONDOITEMS.GRL";
  // Owner indices (the interface's tables) 0..12.
  static constexpr int32_t NUM_DUENOS = 13;

  LayoutInterfaz();
  virtual ~LayoutInterfaz();
  LayoutInterfaz(const LayoutInterfaz&) = delete;
  LayoutInterfaz& operator=(const LayoutInterfaz&) = delete;

  // Loads the document (a file, or an MSB text the caller keeps), reads BOTONES and the holder's
  // library, and makes the layout visible. 0, or 1 when the document cannot be had.
  int32_t Carga(const char* szFichero = FICHERO);
  int32_t CargaTexto(const char* szTexto);
  void Libera();
  // Closes the document and keeps the rest (buttons, library, flags): no element can be read
  // from it afterwards.
  void CierraDocumento();
  bool EstaCargado() const { return m_pDocumento != nullptr; }
  CMsb* GetRaiz() const;

  // The named entry of a section, null when absent (or without a document).
  CMsb* GetLayout(const char* szNombre) const;
  CMsb* GetPosElem(const char* szNombre) const;
  CMsb* GetTamElem(const char* szNombre) const;
  CMsb* GetPosLetra(const char* szNombre) const;
  // Reads BOTONES: 0, or 1 when an entry lacked its name or a state its normal graphic.
  int32_t CargaBotones();
  // By name without regard to case; null and a logged error when unknown.
  const TDefinicionBoton* BuscaBoton(const char* szNombre) const;
  int32_t NumBotones() const { return int32_t(m_Botones.size()); }

  // Controls draw only while the layout is visible and not hidden.
  void SetVisible(bool b) { m_bVisible = b; }
  void SetOculto(bool b) { m_bOculto = b; }
  bool Visible() const { return m_bVisible && !m_bOculto; }
  // Whether the controls draw their outlines over themselves (a developer aid).
  virtual bool DibujaContornos() const { return false; }
  // A graphic of the holder's own library, or null.
  GEGrafico* BuscaGraficoPropio(const char* szNombre) const;

  // The multiple-choice element open for an owner (null: none; owners outside 0..12 have none).
  ControlTerminalMulti* GetMultiAbierto(int32_t iDueno) const;
  void SetMultiAbierto(int32_t iDueno, ControlTerminalMulti* pMulti);
  // The multiple-choice elements of an owner.
  void RegistraMulti(int32_t iDueno, ControlTerminalMulti* pMulti);
  void QuitaMulti(int32_t iDueno, ControlTerminalMulti* pMulti);
  const std::vector<ControlTerminalMulti*>& GetMultis(int32_t iDueno) const;

  // The element's action (left and right click) of an owner's element kind.
  virtual void NotificaPulsado(int32_t /*iDueno*/, int32_t /*iTipo*/) {}
  virtual void NotificaPulsadoAlt(int32_t /*iDueno*/, int32_t /*iTipo*/) {}
  // Formats an element's tooltip into the buffer; false when the holder does not (the element
  // then writes its help text and key name itself).
  virtual bool FormateaTooltip(int32_t /*iDueno*/, int32_t /*iTipo*/, int32_t /*iTextoAyuda*/, int32_t /*iJVKey*/,
                               char* /*szBuffer*/, size_t /*uTam*/) {
    return false;
  }
  // The member an owner chose in a multiple-choice element.
  virtual void EligeMulti(int32_t /*iDueno*/, ControlTerminalMulti* /*pMulti*/, int32_t /*iTipo*/) {}

 private:
  int32_t TrasCargar();
  CMsb* Entrada(const char* szSeccion, const char* szNombre) const;

  CFicheroMsb* m_pDocumento = nullptr;
  std::vector<TDefinicionBoton> m_Botones;
  std::unique_ptr<GELibreriaGrafica> m_pFondos;
  bool m_bVisible = false;
  bool m_bOculto = false;
  std::array<ControlTerminalMulti*, NUM_DUENOS> m_apMultiAbierto{};
  std::array<std::vector<ControlTerminalMulti*>, NUM_DUENOS> m_aMultis;
};
