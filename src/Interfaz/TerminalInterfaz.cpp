/*
 * Builds the interface's controls from a layout document and runs them, grouped in tables that are
 * shown or hidden as a whole. CargaLayout reads the document and makes the fixed elements of table
 * 0; the owner adds its own through CreaElemento and ends with FinConstruccion, which places the
 * controls and applies choices read from a saved game. From then on records come in through
 * ActualizaTabla, and presses go out to the owner through BotonPulsado. In console mode the same
 * definitions fill five panels instead, and no controls are created.
 */
#include "Interfaz/TerminalInterfaz.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/PanelesConsola.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Utils/CampoGrabacarga.h"

namespace {
constexpr int32_t kLongTexto = 256;
constexpr const char* kCarpetaInterfaz = "DATA\\INTERFAZ\\";

// The elements table 0 is built with, in this order.
constexpr const char* kElementosFijos[] = {"LIBRETA",     "OJO",          "CAMARA",      "MAPA",
                                           "SCROLLCARASIZDA", "SCROLLCARASDCHA", "CARASELECCIONADA",
                                           "PLAYBATCHGLOBAL", "FONDO_CARAS", "FONDO_OJO", "FONDO_BARRA",
                                           "CUADERNO"};

std::string Texto(const CMsb* p) {
  // Starts zeroed, so a null node gives an empty string.
  char sz[kLongTexto] = {};
  if (p) p->GetString(sz, kLongTexto);
  return sz;
}

bool TablaValida(int32_t t) { return t >= 0 && t < TerminalInterfaz::NUM_TABLAS; }

// Shared by the control and the console path, so a definition without a type logs the same lines
// in both.
void FaltaTipo() {
  GLOG("WAR: No Encontrado Index numero: %ld\n", 0L);
  GLOG("ERR: No he encontrado el tipo de control\n");
  GLOG("WAR: No Encontrado Index numero: %ld\n", 0L);
}

// The element token of a definition's record (its ELEM key), "" when absent.
std::string TokenElemento(const CMsb* pDefinicion) {
  // A definition is a pair: its type at index 0 and its record at index 1, where keys such as
  // ELEM, CONTENIDOEN and BMPS are found.
  const CMsb* r = pDefinicion ? pDefinicion->GetIndexed(1) : nullptr;
  return r ? Texto(r->GetTagged("ELEM")) : "";
}

bool EsContenedorCaras(const ControlTerminal& c) { return c.m_nTipo == ELEM_GESTORCARAS; }
}  // namespace

TerminalInterfaz::TerminalInterfaz() = default;

TerminalInterfaz::~TerminalInterfaz() { LiberaTerminal(); }

// ---- building ----

void TerminalInterfaz::LiberaControles() {
  // Members go before their containers (they tell the container as they close).
  for (auto& tabla : m_aTablas) {
    // A container enters the table before its members, so going backwards destroys the members
    // first. The explicit resets are needed because clear() doesn't promise an order.
    for (auto it = tabla.rbegin(); it != tabla.rend(); ++it) it->reset();
    tabla.clear();
  }
}

// Also the way back from a load that fails halfway, so it has to work on a partly built terminal
// and on an empty one.
void TerminalInterfaz::LiberaTerminal() {
  m_pPanelCaras.reset();
  m_pPanelObjetos1.reset();
  m_pPanelElementos1.reset();
  m_pPanelObjetos2.reset();
  m_pPanelElementos2.reset();
  LiberaControles();
  Libera();
  m_bCargado = false;
}

TDatosLibreta TerminalInterfaz::DatosLibreta() const {
  TDatosLibreta d;
  if (!g_pJuego) return d;
  const CJuego::TLibreta& l = g_pJuego->GetLibreta();
  d.szGrafico = l.szBitmap;
  d.fLargo = float(l.iMundoX);
  d.x0 = l.aiP0[0], d.y0 = l.aiP0[1], d.x1 = l.aiP1[0], d.y1 = l.aiP1[1];
  return d;
}

int32_t TerminalInterfaz::CargaLayout(CSupraInterfaz* pDueno, const char* szTexto) {
  // The old layout goes first, and the state below returns to its defaults, including the choices
  // remembered for multi controls. A reload therefore starts with all tables hidden.
  LiberaTerminal();
  m_abVisible.fill(false);
  m_aiMultiAbiertoCargado.fill(0);
  for (auto& t : m_aaMemoriaMulti) t.fill(0);
  m_bFlagDueno1 = true;
  m_bFlagDueno2 = false;
  SetOculto(false);
  m_pDueno = pDueno;
  // Decided once per load, before any element is made: CreaElemento branches on it, and a change
  // halfway would split the elements between controls and panels.
  m_bConsola = g_ServiciosMision.fnInterfazConsolas && g_ServiciosMision.fnInterfazConsolas();
  // Without a text the layout comes from FICHERO.
  if ((szTexto ? CargaTexto(szTexto) : Carga(FICHERO)) != 0) {
    LiberaTerminal();
    return 1;
  }
  if (m_bConsola) {
    CResourceLibrary* r = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
    Ventana* pRaiz = g_ServiciosVentanas.fnRaizJuego ? g_ServiciosVentanas.fnRaizJuego() : nullptr;
    m_pPanelCaras.reset(new (std::nothrow) PanelCarasConsola());
    m_pPanelObjetos1.reset(new (std::nothrow) PanelObjetosConsola());
    m_pPanelElementos1.reset(new (std::nothrow) PanelElementosConsola());
    m_pPanelObjetos2.reset(new (std::nothrow) PanelObjetosConsola());
    m_pPanelElementos2.reset(new (std::nothrow) PanelElementosConsola());
    // The allocations give null on failure, and the chain tests all five pointers before the first
    // Init. One failure drops the whole terminal, not just its panel.
    const bool bBien = m_pPanelCaras && m_pPanelObjetos1 && m_pPanelElementos1 && m_pPanelObjetos2 &&
                       m_pPanelElementos2 && m_pPanelCaras->Init(r, pRaiz) == 0 &&
                       m_pPanelObjetos1->Init(r, pRaiz, true) == 0 && m_pPanelElementos1->Init(r, pRaiz) == 0 &&
                       m_pPanelObjetos2->Init(r, pRaiz, false) == 0 && m_pPanelElementos2->Init(r, pRaiz) == 0;
    if (!bBien) {
      LiberaTerminal();
      return 1;
    }
  }
  const CMsb* pDuenos = GetRaiz() ? GetRaiz()->GetTagged("DUENOS") : nullptr;
  m_iEntradasDuenos = pDuenos ? pDuenos->GetNumIndexed() : 0;
  // Results are ignored: a fixed element without a definition is logged and left out, and the load
  // still succeeds.
  for (const char* sz : kElementosFijos) CreaElemento(0, 0, IdElementoDeToken(sz));
  ActualizaTabla(0, nullptr, 0);
  // Table 0 is the one table shown by the load; the others wait for their own MuestraTabla.
  MuestraTabla(0, true);
  m_bCargado = true;
  return 0;
}

// iIdTabla selects the entry of DUENOS that is searched; iTabla appears only in the error text.
// The two can differ, so a table can be filled from any entry.
const CMsb* TerminalInterfaz::BuscaDefinicion(int32_t iTabla, int32_t iIdTabla, int32_t iElemento) const {
  const CMsb* pRaiz = GetRaiz();
  const CMsb* pDuenos = pRaiz ? pRaiz->GetTagged("DUENOS") : nullptr;
  const CMsb* pEntrada = pDuenos ? pDuenos->GetIndexed(iIdTabla) : nullptr;
  if (!pDuenos) GLOG("ERR: No Puedo encontrar DUENOS %d\n", iTabla);
  else if (!pEntrada) GLOG("ERR: No Puedo encontrar IdTabla numero %d\n", iIdTabla);
  for (int32_t i = 0, n = pEntrada ? pEntrada->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* d = pEntrada->GetIndexed(i);
    const std::string sToken = TokenElemento(d);
    // A token that names no element is not this one (and is not worth an error line here).
    if (!sToken.empty() && IgualesSinCaso(sToken.c_str(), NombreElemento(iElemento)) && iElemento > 0) return d;
  }
  // Reached after the two errors above as well, so a missing entry logs two lines.
  GLOG("ERR: No puedo encontrar el Msb de %s\n", NombreElemento(iElemento));
  return nullptr;
}

// Returns 1 only when no document is loaded. An element that has no definition or can't be made
// still gives 0, so success doesn't prove that the control exists; BuscaControl tells.
int32_t TerminalInterfaz::CreaElemento(int32_t iTabla, int32_t iIdTabla, int32_t iElemento) {
  if (!EstaCargado()) return 1;
  const CMsb* d = BuscaDefinicion(iTabla, iIdTabla, iElemento);
  if (!d) return 0;
  if (m_bConsola)
    CreaElementoConsola(d);
  else
    CreaControl(iTabla, iIdTabla, d);
  return 0;
}

ControlTerminal* TerminalInterfaz::CreaControl(int32_t iTabla, int32_t iIdTabla, const CMsb* pDefinicion) {
  m_EnCurso.clear();
  // CreaControlProfundo sets this flag but never clears it. Without the reset, one broken chain
  // would fail later controls that have to make their container.
  m_bCadenaRota = false;
  return CreaControlProfundo(iTabla, iIdTabla, pDefinicion, 0);
}

// The container first (created from the same DUENOS entry when missing). A container chain that
// comes back to an element being made, or runs deeper than 13, fails every element of the chain
// with a logged line.
ControlTerminal* TerminalInterfaz::CreaControlProfundo(int32_t iTabla, int32_t iIdTabla, const CMsb* pDef,
                                                       int32_t iProfundidad) {
  if (!TablaValida(iTabla) || !pDef) return nullptr;
  const CMsb* r = pDef->GetIndexed(1);
  ControlTerminal* pContenedor = nullptr;
  if (const CMsb* c = r ? r->GetTagged("CONTENIDOEN") : nullptr) {
    const int32_t iContenedor = IdElementoDeToken(Texto(c).c_str());
    pContenedor = BuscaControl(iTabla, iContenedor);
    if (!pContenedor && iContenedor) {
      // The list holds the containers being made, not the starting element, so a loop is noticed
      // one step later. With A inside B and B inside A, making A pushes B, making B pushes A, and
      // the second A finds B in the list. The flag then makes each level return null as the calls
      // unwind.
      if (iProfundidad >= MAX_PROFUNDIDAD ||
          std::find(m_EnCurso.begin(), m_EnCurso.end(), iContenedor) != m_EnCurso.end()) {
        GLOG("ERR: Cadena de CONTENIDOEN circular o demasiado honda en %s\n", NombreElemento(iContenedor));
        m_bCadenaRota = true;
      } else {
        m_EnCurso.push_back(iContenedor);
        if (const CMsb* dc = BuscaDefinicion(iTabla, iIdTabla, iContenedor))
          CreaControlProfundo(iTabla, iIdTabla, dc, iProfundidad + 1);
        m_EnCurso.pop_back();
      }
      if (m_bCadenaRota) {
        GLOG("ERR: Al Inicializar el control\n");
        return nullptr;
      }
      // Looked up again because the container may have failed without breaking the chain, for
      // instance for an unknown type. The pointer is then null and the element is made without a
      // container.
      pContenedor = BuscaControl(iTabla, iContenedor);
    }
  }
  // An element already in the table is returned as it is, so one that was first made as another's
  // container isn't made twice when its own turn comes.
  if (r && r->GetTagged("ELEM"))
    if (ControlTerminal* ya = BuscaControl(iTabla, IdElementoDeToken(Texto(r->GetTagged("ELEM")).c_str()))) return ya;
  const CMsb* pTipo = pDef->GetIndexed(0);
  if (!pTipo) {
    FaltaTipo();
    return nullptr;
  }
  const std::string sTipo = Texto(pTipo);
  bool bConocido = false;
  std::unique_ptr<ControlTerminal> p =
      CreaControlTerminal(sTipo.c_str(), this, iTabla, r, pContenedor, DatosLibreta(), &bConocido);
  // The flag separates a type the factory doesn't know from a known type whose control could not
  // be made.
  if (!bConocido) {
    GLOG("ERR: Tipo de control desconocido: %s  \n", sTipo.c_str());
    return nullptr;
  }
  if (!p) {
    GLOG("ERR: Al Inicializar el control\n");
    return nullptr;
  }
  p->SetActivo(true);
  // The container gets a plain pointer; the table remains the owner. Moving the unique_ptr into
  // the vector below doesn't move the control, so that pointer and the one returned stay good as
  // the table grows.
  if (pContenedor) pContenedor->RegistraMiembro(p.get());
  m_aTablas[size_t(iTabla)].push_back(std::move(p));
  return m_aTablas[size_t(iTabla)].back().get();
}

// The first graphic of the first state of the record's BMPS button (its library loaded first
// when asked).
const GEGrafico* TerminalInterfaz::GraficoBoton(const CMsb* r, bool bCargaLibreria) {
  const TDefinicionBoton* b = r ? BuscaBoton(Texto(r->GetTagged("BMPS")).c_str()) : nullptr;
  CResourceLibrary* pRecursos = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
  if (!b || b->aEstados.empty() || !pRecursos) return nullptr;
  if (bCargaLibreria && !b->sLibreria.empty()) pRecursos->AnadeLibreria((kCarpetaInterfaz + b->sLibreria).c_str());
  return pRecursos->BuscaGrafico(b->aEstados[0][0].c_str());
}

// Faces go to the face panel and buttons to both element panels; other types count as done without
// making anything. Its result only reports: CreaElemento ignores it.
int32_t TerminalInterfaz::CreaElementoConsola(const CMsb* pDef) {
  const CMsb* pTipo = pDef ? pDef->GetIndexed(0) : nullptr;
  if (!pTipo) {
    FaltaTipo();
    return 1;
  }
  const std::string sTipo = Texto(pTipo);
  const bool bCara = IgualesSinCaso(sTipo.c_str(), "CARA"), bBoton = IgualesSinCaso(sTipo.c_str(), "BOTON");
  if (!bCara && !bBoton) return 0;
  const CMsb* r = pDef->GetIndexed(1);
  const int32_t iElemento = r ? IdElementoDeToken(Texto(r->GetTagged("ELEM")).c_str()) : 0;
  if (iElemento == 0) return 1;
  const GEGrafico* g = GraficoBoton(r, bBoton);
  if (bCara) return !g || !m_pPanelCaras || m_pPanelCaras->AnadeCara(iElemento, g) != 0 ? 1 : 0;
  if (!g) return 1;
  // Both panels get the graphic, so either one can show the element later.
  if (m_pPanelElementos1) m_pPanelElementos1->SetCelda(iElemento, g);
  if (m_pPanelElementos2) m_pPanelElementos2->SetCelda(iElemento, g);
  return 0;
}

// Must run once per layout, after the last element: it adds the screen size to the position of
// each control, and a second call would add it again. Elements made afterwards would miss it.
void TerminalInterfaz::FinConstruccion() {
  const int32_t w = g_pPreferencias ? g_pPreferencias->GetAnchoPantalla() : 640;
  const int32_t h = g_pPreferencias ? g_pPreferencias->GetAltoPantalla() : 480;
  const int32_t d[2] = {w, h};
  for (auto& tabla : m_aTablas)
    for (auto& c : tabla) c->SumaDesplazamiento(d);
  // Kept because CambiaTamPantalla has to take off exactly what was added here.
  m_iAnchoPantalla = w, m_iAltoPantalla = h;
  // What follows reads only controls and remembered ids, not the document.
  CierraDocumento();
  for (int32_t t = NUM_TABLAS - 1; t >= 0; --t) {
    for (int32_t id = NUM_TIPOS_ELEMENTO - 1; id >= 0; --id) {
      const int32_t iHijo = m_aaMemoriaMulti[size_t(t)][size_t(id)];
      // A remembered choice is applied only if the element exists in this table and is a multi
      // control. The chosen child must exist too; its type, help text and key are then copied to
      // the multi.
      auto* pMulti = iHijo ? dynamic_cast<ControlTerminalMulti*>(BuscaControl(t, id)) : nullptr;
      const ControlTerminal* pHijo = pMulti ? BuscaControl(t, iHijo) : nullptr;
      if (!pHijo) continue;
      pMulti->m_nTipoElegido = pHijo->m_nTipo;
      pMulti->m_nAyudaElegida = pHijo->m_nTextoAyuda;
      pMulti->m_nJVKeyElegida = pHijo->m_nJVKey;
    }
    // Zero means that no multi was open. Reopening comes after the choices of the table have been
    // restored.
    const int32_t iAbierto = m_aiMultiAbiertoCargado[size_t(t)];
    if (auto* pMulti = iAbierto ? dynamic_cast<ControlTerminalMulti*>(BuscaControl(t, iAbierto)) : nullptr)
      SetMultiAbierto(t, pMulti);
  }
}

// ---- the running terminal ----

ControlTerminal* TerminalInterfaz::BuscaControl(int32_t iTabla, int32_t iElemento) const {
  // 0 is the id of an unresolved token in this code, so it finds nothing.
  if (!TablaValida(iTabla) || iElemento <= 0) return nullptr;
  for (const auto& c : m_aTablas[size_t(iTabla)])
    if (c->m_nTipo == iElemento) return c.get();
  return nullptr;
}

int32_t TerminalInterfaz::NumControles(int32_t iTabla) const {
  return TablaValida(iTabla) ? int32_t(m_aTablas[size_t(iTabla)].size()) : 0;
}

int32_t TerminalInterfaz::NumTablasUsadas() const {
  // Counts tables that hold controls, whether shown or not.
  return int32_t(std::count_if(m_aTablas.begin(), m_aTablas.end(), [](const auto& t) { return !t.empty(); }));
}

int32_t TerminalInterfaz::GetEleccionMulti(int32_t iTabla, int32_t iElemento) const {
  return TablaValida(iTabla) && iElemento >= 0 && iElemento < NUM_TIPOS_ELEMENTO
             ? m_aaMemoriaMulti[size_t(iTabla)][size_t(iElemento)]
             : 0;
}

// A visible table leaves the decision to the control, which may still stay hidden for its own
// reasons; a hidden table overrides it.
void TerminalInterfaz::Refresca(ControlTerminal& c, int32_t iTabla) {
  if (TablaVisible(iTabla))
    c.ActualizaVisibilidad();
  else
    c.Oculta();
}

void TerminalInterfaz::MuestraTabla(int32_t iTabla, bool bVisible) {
  if (!TablaValida(iTabla)) return;
  // Stored before the loop because Refresca decides by TablaVisible.
  m_abVisible[size_t(iTabla)] = bVisible;
  for (auto& c : m_aTablas[size_t(iTabla)]) Refresca(*c, iTabla);
}

int32_t TerminalInterfaz::ActivaGrupo(int32_t iGrupo, bool bActivo) {
  for (int32_t t = 0; t < NUM_TABLAS; ++t)
    for (auto& c : m_aTablas[size_t(t)]) {
      if (c->m_nGrupo != iGrupo) continue;
      // The state changes in hidden tables too; those controls are refreshed when their table is
      // next shown.
      c->SetActivo(bActivo);
      if (TablaVisible(t)) c->ActualizaVisibilidad();
    }
  return 0;
}

// Records are found by element id through a chain per id built once per call, so that each
// control takes its own records in their order without a walk over all of them.
void TerminalInterfaz::ActualizaTabla(int32_t iTabla, const TEstadoElemento* pRegistros, int32_t n) {
  if (!TablaValida(iTabla)) return;
  // The cut keeps the index within siguiente, which has MAX_REGISTROS places.
  if (n > MAX_REGISTROS) {
    GLOG("ERR: %d registros de estado para la tabla %d del terminal; se toman %d\n", n, iTabla, MAX_REGISTROS);
    n = MAX_REGISTROS;
  }
  if (!pRegistros) n = 0;
  std::array<int16_t, NUM_TIPOS_ELEMENTO> primero;
  std::array<int16_t, MAX_REGISTROS> siguiente;
  primero.fill(-1);
  // Going backwards puts the chains in forward order. For types 5, 7, 5 record 2 becomes the head
  // of 5, then record 0 takes its place and links to 2, so the control receives 0 and then 2.
  // Records with an id out of range are left out, and their unset entry in siguiente is never
  // read.
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t id = pRegistros[i].iTipo;
    if (id < 0 || id >= NUM_TIPOS_ELEMENTO) continue;
    siguiente[size_t(i)] = primero[size_t(id)];
    primero[size_t(id)] = int16_t(i);
  }
  const bool bVisible = TablaVisible(iTabla);
  for (auto& c : m_aTablas[size_t(iTabla)]) {
    // A face container takes no records here, but its visibility is still refreshed below.
    if (!EsContenedorCaras(*c) && c->m_nTipo > 0 && c->m_nTipo < NUM_TIPOS_ELEMENTO)
      for (int32_t i = primero[size_t(c->m_nTipo)]; i >= 0; i = siguiente[size_t(i)]) c->Actualiza(pRegistros[i]);
    if (bVisible) c->ActualizaVisibilidad();
  }
}

// Reaches all controls with the id, whereas BuscaControl stops at the first.
void TerminalInterfaz::EnviaAElemento(int32_t iTabla, int32_t iElemento, int32_t iCodigo, const void* pDatos) {
  if (!TablaValida(iTabla)) return;
  for (auto& c : m_aTablas[size_t(iTabla)])
    if (c->m_nTipo == iElemento) c->Mensaje(iCodigo, pDatos);
}

void TerminalInterfaz::TeclaPulsada(const TEventoInput& e) {
  const auto fn = g_ServiciosInterfaz.fnMensajeTieneJVKey;
  if (!fn) return;
  for (int32_t t = 0; t < NUM_TABLAS; ++t) {
    // By index: a press may show or hide tables, never add or remove controls.
    for (size_t i = 0; i < m_aTablas[size_t(t)].size(); ++i) {
      // Asked again for each control because the press just reported may have hidden the table;
      // its remaining controls must then not react to the same key.
      if (!TablaVisible(t)) break;
      ControlTerminal* c = m_aTablas[size_t(t)][i].get();
      if (!c->m_bDisponible || c->m_nJVKey == ControlTerminal::SIN_JVKEY || !fn(c->m_nJVKey, e)) continue;
      // The owner hears of the press before the multi controls that contain the button. The loop
      // goes on afterwards, so another control with the same key is reported too.
      if (m_pDueno) m_pDueno->BotonPulsado(t, c->m_nTipo);
      for (ControlTerminalMulti* m : GetMultis(t))
        if (m->m_lMiembros.Busca(c)) m->MiembroPulsado(c);
    }
  }
}

void TerminalInterfaz::CambiaTamPantalla(int32_t iAncho, int32_t iAlto) {
  const int32_t antes[2] = {m_iAnchoPantalla, m_iAltoPantalla}, ahora[2] = {iAncho, iAlto};
  for (auto& tabla : m_aTablas)
    for (auto& c : tabla) c->RestaDesplazamiento(antes);
  for (auto& tabla : m_aTablas)
    for (auto& c : tabla) c->SumaDesplazamiento(ahora);
  m_iAnchoPantalla = iAncho, m_iAltoPantalla = iAlto;
}

void TerminalInterfaz::Run() {
  for (int32_t t = 0; t < NUM_TABLAS; ++t) {
    bool bCambio = false;
    // The operator |= doesn't short-circuit, so each control runs even after one has reported a
    // change. A single change refreshes the whole table, and only if it is visible.
    for (auto& c : m_aTablas[size_t(t)]) bCambio |= c->Run();
    if (bCambio && TablaVisible(t))
      for (auto& c : m_aTablas[size_t(t)]) c->ActualizaVisibilidad();
  }
}

// ---- what the controls call ----

void TerminalInterfaz::NotificaPulsado(int32_t iDueno, int32_t iTipo) {
  if (m_pDueno) m_pDueno->BotonPulsado(iDueno, iTipo);
}

// The root ignores the other press on a sub-interface's button (its first argument set).
void TerminalInterfaz::NotificaPulsadoAlt(int32_t iDueno, int32_t iTipo) {
  if (m_pDueno) m_pDueno->BotonPulsadoAlt(iDueno, iTipo);
}

void TerminalInterfaz::EligeMulti(int32_t iDueno, ControlTerminalMulti* pMulti, int32_t iTipo) {
  // Remembers the chosen child by table and by the multi's id. This array is what grabacarga
  // writes and FinConstruccion applies.
  if (TablaValida(iDueno) && pMulti && pMulti->m_nTipo >= 0 && pMulti->m_nTipo < NUM_TIPOS_ELEMENTO)
    m_aaMemoriaMulti[size_t(iDueno)][size_t(pMulti->m_nTipo)] = iTipo;
}

// ---- the saved form ----

// Loading first rebuilds the layout; the owner then makes its elements and calls FinConstruccion,
// which applies what was read.
int32_t TerminalInterfaz::grabacarga(bool bGraba, CStreamGrabacarga* pStream, CSupraInterfaz* pDueno) {
  // Comes before the reading because CargaLayout zeroes the arrays that are read into.
  if (!bGraba && CargaLayout(pDueno) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t t = 0; t < NUM_TABLAS; ++t) {
    int32_t id = 0;
    if (bGraba) {
      const ControlTerminalMulti* m = GetMultiAbierto(t);
      id = m ? m->m_nTipo : 0;
    }
    // The same call writes or reads, so both directions share one order: an open multi id per
    // table, then the remembered choices. More tables or element types would change the length of
    // the saved form.
    c.I32(id);
    // Only stored for now, since the owner's controls don't exist yet.
    if (!bGraba) m_aiMultiAbiertoCargado[size_t(t)] = id;
  }
  for (auto& t : m_aaMemoriaMulti)
    for (int32_t& id : t) c.I32(id);
  return c.Bien() ? 0 : 1;
}

// ---- console panels ----

void TerminalInterfaz::MuestraPanelCaras(const std::vector<int32_t>& elementos, int32_t iSeleccion) {
  // Outside console mode the panels are null, so this and the calls below do nothing.
  if (m_pPanelCaras) m_pPanelCaras->Muestra(elementos, iSeleccion, 320, 0);
}
void TerminalInterfaz::MuestraPanelObjetos(const std::vector<int32_t>& g, int32_t iSeleccion, int32_t x, int32_t y) {
  if (m_pPanelObjetos1) m_pPanelObjetos1->Muestra(g, iSeleccion, x, y);
}
void TerminalInterfaz::MuestraPanelElementos(const std::vector<int32_t>& e, int32_t iSeleccion, int32_t x, int32_t y) {
  if (m_pPanelElementos1) m_pPanelElementos1->Muestra(e, iSeleccion, x, y);
}
void TerminalInterfaz::MuestraPanelObjetos2(int32_t iGrafico, int32_t x, int32_t y) {
  if (m_pPanelObjetos2) m_pPanelObjetos2->Muestra({iGrafico}, -1, x, y);
}
void TerminalInterfaz::OcultaPanelObjetos2() {
  // Hiding is done by showing an empty list.
  if (m_pPanelObjetos2) m_pPanelObjetos2->Muestra(std::vector<int32_t>{}, -1, 0, 0);
}
// The top right corner: (10000, -10000) is pulled inside the screen.
void TerminalInterfaz::MuestraPanelElementos2(int32_t iElemento) {
  if (m_pPanelElementos2) m_pPanelElementos2->Muestra({iElemento}, -1, 10000, -10000);
}
void TerminalInterfaz::OcultaPanelElementos2() {
  if (m_pPanelElementos2) m_pPanelElementos2->Muestra(std::vector<int32_t>{}, -1, 0, 0);
}
