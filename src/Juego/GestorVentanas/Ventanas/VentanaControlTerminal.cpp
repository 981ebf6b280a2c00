/*
 * Builds, draws and handles the mouse for the picture, gauge and button controls of the interface.
 * A derived Init closes the control, looks up its graphics and only then calls the base Carga,
 * which reads size and position from the definition node or from the owner's layout and ends in
 * the base Init. Mouse events change bits in m_uFlags; Draw reads the same bits to choose a
 * graphic, and a completed click goes to the owner. Graphics are borrowed from the game's resource
 * library, while a button may own its table of state rows.
 */
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
constexpr int32_t kLongTextoTerminal = 256;
constexpr const char* kCarpetaInterfaz = "DATA\\INTERFAZ\\";

// A text that reads whole as a number.
bool EsNumero(const char* s) {
  // The empty text is refused here and any leftover character below, so "12" and "-3.5" pass while
  // "12px" and "12 " do not.
  if (!*s) return false;
  char* fin = nullptr;
  std::strtod(s, &fin);
  return fin && *fin == 0 && fin != s;
}

// One COORDS item: the word (the size), minus the word (minus the size) or a number. False for a
// missing item or any other text.
bool Coordenada(const CMsb* pItem, const char* szPalabra, int32_t iTam, int32_t& out) {
  // The result goes through out and the return value tells whether the item was usable. With
  // szPalabra "SIZEX" and iTam 64, "SIZEX" gives 64, "-SIZEX" gives -64 and a number gives itself.
  if (!pItem) return false;
  const char* s = pItem->GetStringPtr();
  // An item without a string is taken as a plain integer.
  if (!s) {
    out = pItem->GetInt();
    return true;
  }
  if (IgualesSinCaso(s, szPalabra)) {
    out = iTam;
    return true;
  }
  if (s[0] == '-' && IgualesSinCaso(s + 1, szPalabra)) {
    // The negation is done in 64 bits because the lowest int32_t has no positive counterpart in 32
    // bits.
    out = SumaSatura(0, -int64_t{iTam});
    return true;
  }
  if (!EsNumero(s)) return false;
  out = pItem->GetInt();
  return true;
}

std::string Texto(const CMsb* pNodo, const char* szKey, const char* szDef) {
  char sz[kLongTextoTerminal];
  pNodo->GetStringDef(szKey, sz, kLongTextoTerminal, szDef);
  return sz;
}

void DibujaEn(GEContextoGrafico& ctx, int32_t x, int32_t y, const GEGrafico* g, uint32_t fila = 0) {
  if (g) ctx.DibujaGrafico(x, y, g, fila, nullptr, MODO_COPIA, 32, nullptr, 0);
}
}  // namespace

// --- the base ------------------------------------------------------------------------------

VentanaControlTerminal::~VentanaControlTerminal() {
  if (m_pDueno) m_pDueno->VentanaDestruida(this);
}

bool VentanaControlTerminal::GetEstados(TEstadosBoton&) { return false; }
void VentanaControlTerminal::SetEstados(const TEstadosBoton&) {}
// With this default a control is hit only through FL_AREARECTANGULAR. The gauge bar does not
// override it, so without that flag it never receives the mouse by Contiene.
bool VentanaControlTerminal::EsOpacoEn(int32_t, int32_t) { return false; }
// Carga falls back on these two when the definition gives no size, so a derived class must have
// its graphics loaded before it calls Carga.
int32_t VentanaControlTerminal::GetAnchoPropio() { return 0; }
int32_t VentanaControlTerminal::GetAltoPropio() { return 0; }

// Rebuilds all the flags, so any bit a derived class wants to add has to be set after this call.
// The sign of x and y is recorded now because later shifts can make the coordinates positive.
int32_t VentanaControlTerminal::Init(ControlTerminal* pDueno, int32_t iPeso, int32_t x, int32_t y, int32_t iAncho,
                                     int32_t iAlto, bool bCentrado, bool bRectangular, bool bDobleClick) {
  Ventana::Init(SumaSatura(CAPA_BASE, iPeso), nullptr, nullptr);
  m_nCursor = 0;
  m_pDueno = pDueno;
  m_uFlags = (bCentrado ? FL_PINTARCENTRADO : 0) | (bRectangular ? FL_AREARECTANGULAR : 0) |
             (bDobleClick ? FL_DOBLECLICK : 0) | (x < 0 ? FL_X_NEGATIVA : 0) | (y < 0 ? FL_Y_NEGATIVA : 0);
  SetRect(TRect{x, y, iAncho, iAlto});
  return 0;
}

int32_t VentanaControlTerminal::Carga(ControlTerminal* pDueno, const CMsb* n) {
  // A virtual call: it runs the derived Cierra in the middle of a derived Init. The graphics found
  // just before survive because those overrides drop them only while m_bIniciada is set, and the
  // derived Init has already closed the control once.
  Cierra();
  m_uFlags = 0;
  if (!n) return 1;
  LayoutInterfaz* pLayout = pDueno ? pDueno->m_pLayout : nullptr;
  const int32_t iPeso = n->GetIntDef("PESO", 0);
  const bool bCentrado = n->GetBoolDef("PINTARCENTRADO", false);
  const bool bRectangular = n->GetBoolDef("AREARECTANGULAR", false);
  const bool bDobleClick = n->GetBoolDef("DOBLECLICKCOMOCLICK", false);
  const std::string sTam = Texto(n, "TAM", "");
  TVectorI2 tam{0, 0};
  const CMsb* pTamElem = pLayout ? pLayout->GetTamElem(sTam.c_str()) : nullptr;
  // The size comes from the node's own SIZE, else from the layout element named by TAM, else from
  // the control's graphics. It must be settled before the coordinates, which can refer to it.
  if (const CMsb* p = n->GetTagged("SIZE")) {
    p->ToVectorI2(tam);
  } else if (const CMsb* q = pTamElem ? pTamElem->GetTagged("SIZE") : nullptr) {
    q->ToVectorI2(tam);
  } else {
    tam = TVectorI2{GetAnchoPropio(), GetAltoPropio()};
  }
  const std::string sPos = Texto(n, "POS", "");
  const CMsb* pCoords = n->GetTagged("COORDS");
  // COORDS in the node wins over the layout element named by POS. Without a layout only the node's
  // own values count.
  if (!pCoords) {
    const CMsb* pPosElem = pLayout ? pLayout->GetPosElem(sPos.c_str()) : nullptr;
    pCoords = pPosElem ? pPosElem->GetTagged("COORDS") : nullptr;
  }
  int32_t x = 0, y = 0;
  // With a size of 64 x 32, the items "-SIZEX" and 10 give x = -64 and y = 10, and Init then marks
  // x as counted from the right edge. A missing or unreadable coordinate fails the whole load.
  if (!pCoords || !Coordenada(pCoords->GetIndexed(0), "SIZEX", tam.x, x) ||
      !Coordenada(pCoords->GetIndexed(1), "SIZEY", tam.y, y)) {
    Cierra();
    return 1;
  }
  return Init(pDueno, iPeso, x, y, tam.x, tam.y, bCentrado, bRectangular, bDobleClick);
}

// Moves just the axes whose flag was set by Init. With d = {800, 600}, a control at x = -64, y =
// 10 goes to x = 736 and keeps y = 10; with iSigno -1 it returns to -64. The flag makes the way
// back possible, since 736 no longer shows that it came from a negative value.
void VentanaControlTerminal::Desplaza(const int32_t d[2], int32_t iSigno) {
  TRect r = m_rRect;
  if (m_uFlags & FL_X_NEGATIVA) r.x = SumaSatura(r.x, int64_t{iSigno} * d[0]);
  if (m_uFlags & FL_Y_NEGATIVA) r.y = SumaSatura(r.y, int64_t{iSigno} * d[1]);
  SetRect(r);
}

void VentanaControlTerminal::SumaDesplazamiento(const int32_t d[2]) { Desplaza(d, 1); }
void VentanaControlTerminal::RestaDesplazamiento(const int32_t d[2]) { Desplaza(d, -1); }

// The edge flags are left as they were, so later shifts still treat the new corner according to
// the sign of the coordinates given to Init.
void VentanaControlTerminal::SetPos(const int32_t p[2]) { SetRect(TRect{p[0], p[1], m_rRect.ancho, m_rRect.alto}); }

// Does nothing while no resource service is installed or it returns no library; the lookups in
// BuscaGrafico then give null as well.
void VentanaControlTerminal::CargaLibreria(const char* szNombre) {
  CResourceLibrary* r = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
  if (!r || !szNombre) return;
  r->AnadeLibreria((std::string(kCarpetaInterfaz) + szNombre).c_str());
}

GEGrafico* VentanaControlTerminal::BuscaGrafico(const char* szNombre) const {
  CResourceLibrary* r = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
  return r && szNombre ? r->BuscaGrafico(szNombre) : nullptr;
}

LayoutInterfaz* VentanaControlTerminal::Layout() const { return m_pDueno ? m_pDueno->m_pLayout : nullptr; }

// A control without an owner or without a layout counts as hidden.
bool VentanaControlTerminal::Visible() const {
  const LayoutInterfaz* l = Layout();
  return l && l->Visible();
}

void VentanaControlTerminal::DibujaContorno(GEContextoGrafico& ctx) const {
  const LayoutInterfaz* l = Layout();
  if (l && l->DibujaContornos()) ctx.Rectangulo(m_rRect, ctx.RGBToPixel(0, 255, 0), MODO_COPIA);
}

void VentanaControlTerminal::CopiaAyuda(int32_t iTipo, char* szBuffer, size_t uTam) {
  CopiaCortada(szBuffer, uTam, TextoAyudaElemento(iTipo));
}

void VentanaControlTerminal::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // Evaluated before the switch for every event. An origin other than 0 can still press and
  // release the control, but never reaches the owner.
  const bool bDentro = iOrigen == 0 && Contiene(e.a, e.b);
  switch (e.iTipo) {
    case EVI_LBUTTONDOWN:
    case EVI_RBUTTONDOWN:
      m_uFlags |= FL_PULSADO;
      // The capture is asked for so that the release also comes here when the mouse has left the
      // control by then.
      if (m_pGestor) m_pGestor->Captura(this);
      break;
    case EVI_LBUTTONUP:
    case EVI_RBUTTONUP: {
      // A release counts only after a press on this control. Releasing outside cancels the click:
      // the capture and the flag are dropped, but the owner is not called.
      if (!(m_uFlags & FL_PULSADO)) break;
      if (m_pGestor) m_pGestor->LiberaCaptura(this);
      m_uFlags &= ~FL_PULSADO;
      ControlTerminal* d = m_pDueno;
      // The owner is called last, when the control no longer holds the capture or shows as
      // pressed. The kind of release picks the left or the right action.
      if (bDentro && d) e.iTipo == EVI_LBUTTONUP ? d->Pulsa() : d->PulsaDerecho();
      break;
    }
    // The click is passed on at once, without waiting for a release. FL_PULSADO is not set here,
    // so the release that follows does not produce another click.
    case EVI_LBUTTONDBLCLK:
    case EVI_RBUTTONDBLCLK:
      if ((m_uFlags & FL_DOBLECLICK) && bDentro && m_pDueno)
        e.iTipo == EVI_LBUTTONDBLCLK ? m_pDueno->Pulsa() : m_pDueno->PulsaDerecho();
      break;
    default:
      break;
  }
}

void VentanaControlTerminal::PierdeCaptura() { m_uFlags &= ~FL_PULSADO; }
void VentanaControlTerminal::RatonEntra() { m_uFlags |= FL_RATON; }

void VentanaControlTerminal::RatonSale() {
  m_uFlags &= ~FL_RATON;
  Ventana::RatonSale();
}

// The pixel test works in coordinates relative to the control's corner: a mouse at x = 110 over a
// control at x = 100 asks for column 10.
bool VentanaControlTerminal::Contiene(int32_t x, int32_t y) {
  if (m_uFlags & FL_AREARECTANGULAR) return Ventana::Contiene(x, y);
  return EsOpacoEn(SumaSatura(x, -int64_t{m_rRect.x}), SumaSatura(y, -int64_t{m_rRect.y}));
}

const char* VentanaControlTerminal::GetTooltip(int32_t, int32_t) { return m_pDueno ? m_pDueno->GetTooltip() : nullptr; }

namespace {
bool OpacoEn(const GEGrafico* g, int32_t x, int32_t y) {
  // Negative values are rejected before the casts, where -1 would turn into 4294967295. The upper
  // limits are left to EsTransparente.
  return g && x >= 0 && y >= 0 && !g->EsTransparente(uint32_t(x), uint32_t(y));
}
// Capped before the cast so that a huge unsigned width cannot become negative; a null graphic
// measures 0.
int32_t Ancho(const GEGrafico* g) { return g ? int32_t(std::min<uint32_t>(g->m_uAncho, INT32_MAX)) : 0; }
int32_t Alto(const GEGrafico* g) { return g ? int32_t(std::min<uint32_t>(g->m_uAlto, INT32_MAX)) : 0; }
}  // namespace

// --- still picture -------------------------------------------------------------------------

int32_t VentanaControlTerminalStatic::Init(ControlTerminal* pDueno, const CMsb* n) {
  Cierra();
  char szLibreria[kLongTextoTerminal], szBmp[kLongTextoTerminal];
  if (!LeeTextoRequerido(n, "LIBRERIA", szLibreria, kLongTextoTerminal, "Desconocida",
                         "ERR: VentanaControlTerminalStatic: Libreria no encontrada\n"))
    return 1;
  CargaLibreria(szLibreria);
  if (!LeeTextoRequerido(n, "BMP", szBmp, kLongTextoTerminal, "", "ERR: VentanaControlTerminalStatic: No he encontrado el BMP\n"))
    return 1;
  // The picture has to be in place before Carga, which may take the control's size from it. A name
  // that is not found fails the Init.
  m_pGrafico = BuscaGrafico(szBmp);
  if (!m_pGrafico) return 1;
  return Carga(pDueno, n);
}

void VentanaControlTerminalStatic::Cierra() {
  // The condition keeps the picture alive when Carga closes the control during Init, before it is
  // initialised.
  if (m_bIniciada) m_pGrafico = nullptr;
  VentanaControlTerminal::Cierra();
}

void VentanaControlTerminalStatic::Draw(GEContextoGrafico& ctx) {
  if (!Visible()) return;
  {
    MedidaPerfil perfil("Interfaz");
    GEContextoGrafico sub;
    int32_t d[2];
    PreparaContexto(sub, ctx, d);
    DibujaEn(sub, d[0], d[1], m_pGrafico);
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}

void VentanaControlTerminalStatic::GetTextoAyuda(char* szBuffer, size_t uTam) {
  CopiaAyuda(m_pDueno ? m_pDueno->m_nTipo : 0, szBuffer, uTam);
}

bool VentanaControlTerminalStatic::EsOpacoEn(int32_t x, int32_t y) { return OpacoEn(m_pGrafico, x, y); }
int32_t VentanaControlTerminalStatic::GetAnchoPropio() { return Ancho(m_pGrafico); }
int32_t VentanaControlTerminalStatic::GetAltoPropio() { return Alto(m_pGrafico); }

// --- gauge bar -----------------------------------------------------------------------------

int32_t VentanaControlTerminalBarra::Init(ControlTerminal* pDueno, const CMsb* n) {
  Cierra();
  // A gauge starts full until SetPorcentaje is called.
  m_nPorcentaje = 100;
  if (!n) return 1;
  TVectorI2 d;
  n->GetVectorI2Def("OFFSET", d, 0, 0);
  m_nDesplX = d.x;
  m_nDesplY = d.y;
  const std::string sLibreria = Texto(n, "LIBRERIA", "");
  // LIBRERIA is optional here, unlike in the still picture: the graphics may be in a library that
  // is already loaded. Both the plate and the bar must be found.
  if (!sLibreria.empty()) CargaLibreria(sLibreria.c_str());
  m_pChapa = BuscaGrafico(Texto(n, "NOMBRECHAPA", "").c_str());
  m_pBarra = BuscaGrafico(Texto(n, "NOMBREBARRA", "").c_str());
  if (!m_pChapa || !m_pBarra) return 1;
  return Carga(pDueno, n);
}

void VentanaControlTerminalBarra::Cierra() {
  if (m_bIniciada) m_pChapa = m_pBarra = nullptr;
  VentanaControlTerminal::Cierra();
}

// The clamp keeps the filled height in Draw between 0 and the height of the bar.
void VentanaControlTerminalBarra::SetPorcentaje(int32_t iPorcentaje) { m_nPorcentaje = std::clamp(iPorcentaje, 0, 100); }

void VentanaControlTerminalBarra::Draw(GEContextoGrafico& ctx) {
  if (!Visible()) return;
  {
    MedidaPerfil perfil("Interfaz");
    GEContextoGrafico sub;
    int32_t d[2];
    PreparaContexto(sub, ctx, d);
    DibujaEn(sub, d[0], d[1], m_pChapa);
    if (m_pBarra) {
      const int32_t h = Alto(m_pBarra);
      // The product is made in 64 bits so that a tall graphic cannot overflow. A bar 40 high at 25
      // % gives f = 10.
      const int32_t f = int32_t(int64_t{h} * m_nPorcentaje / 100);
      GEContextoGrafico barra;
      // The clip window covers the lowest f rows of the bar's place. With h = 40 and f = 10 it
      // starts 30 rows down, and the bar is drawn at -30 inside it, so the graphic stays still and
      // just its bottom 10 rows show.
      const TRect r{SumaSatura(d[0], m_nDesplX), SumaSatura(SumaSatura(d[1], m_nDesplY), h - f), Ancho(m_pBarra), f};
      if (SubContexto(barra, sub, r)) DibujaEn(barra, 0, f - h, m_pBarra);
    }
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}

void VentanaControlTerminalBarra::GetTextoAyuda(char* szBuffer, size_t uTam) {
  CopiaAyuda(m_nTextoAyuda, szBuffer, uTam);
}

int32_t VentanaControlTerminalBarra::GetAnchoPropio() { return Ancho(m_pChapa); }
int32_t VentanaControlTerminalBarra::GetAltoPropio() { return Alto(m_pChapa); }

// --- button --------------------------------------------------------------------------------

VentanaControlTerminalBoton::~VentanaControlTerminalBoton() {
  VentanaControlTerminalBoton::Cierra();
  // Cierra frees the rows only of an initialised button, so they are released here for the other
  // case too. A second call finds nothing to free.
  LiberaFilas();
}

void VentanaControlTerminalBoton::LiberaFilas() {
  // Borrowed rows are forgotten without being deleted; they belong to the button that allocated
  // them.
  if (m_bFilasPropias) delete[] m_Estados.pFilas;
  m_Estados.pFilas = nullptr;
  m_Estados.nFilas = 0;
  m_bFilasPropias = false;
}

void VentanaControlTerminalBoton::Cierra() {
  if (m_bIniciada) LiberaFilas();
  VentanaControlTerminal::Cierra();
}

int32_t VentanaControlTerminalBoton::Init(ControlTerminal* pDueno, const CMsb* n, const TDefinicionBoton* pBmps,
                                         bool bPrincipal) {
  Cierra();
  // Must come before m_Estados is reset, or the pointer to rows still owned would be lost.
  LiberaFilas();
  m_Estados = TEstadosBoton{};
  m_nLetraX = m_nLetraY = 0;
  m_bMarca = 0;
  m_bPrincipal = bPrincipal;
  if (pBmps) {
    CargaLibreria(pBmps->sLibreria.c_str());
    const size_t nFilas = std::min<size_t>(pBmps->aEstados.size(), INT32_MAX);
    // A failed allocation is not an error: the button goes on with an empty table and draws no
    // state.
    m_Estados.pFilas = nFilas ? new (std::nothrow) TFilaEstado[nFilas] : nullptr;
    if (m_Estados.pFilas) {
      m_bFilasPropias = true;
      m_Estados.nFilas = int32_t(nFilas);
      // The positions match the brightness row that Draw asks for: 0 plain, 1 pressed, 2 under the
      // mouse. This is not the order of apGraficos, where 1 is under the mouse and 2 is pressed.
      static constexpr float kFactores[] = {1.0f, 1.4f, 1.2f};
      for (size_t i = 0; i < nFilas; ++i) {
        for (size_t j = 0; j < 3; ++j) {
          const std::string& s = pBmps->aEstados[i][j];
          m_Estados.pFilas[i].apGraficos[j] = s.empty() ? nullptr : BuscaGrafico(s.c_str());
        }
        GEGrafico* pNormal = m_Estados.pFilas[i].apGraficos[0];
        // A missing normal graphic is only logged and the row stays in the table, so the state
        // numbers still match the definition.
        if (pNormal)
          FilasBrillo(pNormal, kFactores, 3);
        else
          GLOG("ERR:El Boton no pudo cargar el grafico %s\r\n", pBmps->aEstados[i][0].c_str());
      }
    }
  }
  LayoutInterfaz* pLayout = pDueno ? pDueno->m_pLayout : nullptr;
  if (n && pLayout) {
    // The offset of the key letter comes from the layout element named by TLE and stays at 0, 0
    // when there is none.
    if (const CMsb* p = pLayout->GetPosLetra(Texto(n, "TLE", "").c_str())) {
      TVectorI2 v;
      p->ToVectorI2(v);
      m_nLetraX = v.x;
      m_nLetraY = v.y;
    }
  }
  if (Carga(pDueno, n) != 0) {
    // Carga has failed before the button was initialised, when Cierra leaves the rows alone, so
    // they are freed explicitly.
    LiberaFilas();
    return 1;
  }
  return 0;
}

bool VentanaControlTerminalBoton::GetEstados(TEstadosBoton& destino) {
  // Copies the pointer to the rows, not the rows. The copy is valid only as long as this button
  // keeps its table.
  destino = m_Estados;
  return true;
}

void VentanaControlTerminalBoton::SetEstados(const TEstadosBoton& origen) {
  // A button may be handed back its own table, for instance with a new state or count. Freeing it
  // first would leave the incoming pointer dangling, so the rows and their ownership are kept. Any
  // other table replaces the own one and is borrowed, so its owner must outlive that use.
  const bool bPropias = m_bFilasPropias && origen.pFilas == m_Estados.pFilas;
  if (!bPropias) LiberaFilas();
  m_Estados = origen;
  m_bFilasPropias = bPropias;
}

const TFilaEstado* VentanaControlTerminalBoton::FilaActual() const {
  const int32_t e = m_Estados.nEstado;
  // nEstado can come from outside through SetEstados, so it is checked against the table. Out of
  // range gives null: nothing is opaque and Draw leaves out graphic, count and key.
  return m_Estados.pFilas && e >= 0 && e < m_Estados.nFilas ? &m_Estados.pFilas[e] : nullptr;
}

bool VentanaControlTerminalBoton::EsOpacoEn(int32_t x, int32_t y) {
  const TFilaEstado* f = FilaActual();
  return f && OpacoEn(f->apGraficos[0], x, y);
}

int32_t VentanaControlTerminalBoton::GetAnchoPropio() {
  // The largest width over all graphics of all states, so that the rectangle fits whichever is
  // shown: 30, 34 and 32 give 34.
  int32_t w = 0;
  for (int32_t i = 0; m_Estados.pFilas && i < m_Estados.nFilas; ++i)
    for (const GEGrafico* g : m_Estados.pFilas[i].apGraficos) w = std::max(w, Ancho(g));
  return w;
}

int32_t VentanaControlTerminalBoton::GetAltoPropio() {
  int32_t h = 0;
  for (int32_t i = 0; m_Estados.pFilas && i < m_Estados.nFilas; ++i)
    for (const GEGrafico* g : m_Estados.pFilas[i].apGraficos) h = std::max(h, Alto(g));
  return h;
}

void VentanaControlTerminalBoton::GetTextoAyuda(char* szBuffer, size_t uTam) {
  // The kind stored with the state takes precedence over the owner's own kind; 0 means that none
  // was stored.
  const int32_t iTipo = m_Estados.nTipoAyuda != 0 ? m_Estados.nTipoAyuda : (m_pDueno ? m_pDueno->m_nTipo : 0);
  CopiaAyuda(iTipo, szBuffer, uTam);
}

void VentanaControlTerminalBoton::Draw(GEContextoGrafico& ctx) {
  if (!Visible()) return;
  const TFilaEstado* f = FilaActual();
  if (f) {
    MedidaPerfil perfil("Interfaz");
    const bool bPulsado = m_uFlags & (FL_PULSADO | FL_RESALTADO);
    const GEGrafico* g = f->apGraficos[0];
    uint32_t fila = 0;
    // Pressed or highlighted wins over the mouse being on top. If the state has no graphic of its
    // own for the case, the normal one is drawn with its brighter row.
    if (bPulsado) {
      if (f->apGraficos[2]) g = f->apGraficos[2]; else fila = 1;
    } else if (m_uFlags & FL_RATON) {
      if (f->apGraficos[1]) g = f->apGraficos[1]; else fila = 2;
    }
    int32_t x = m_rRect.x, y = m_rRect.y;
    // Moves the drawing point to the middle of the rectangle: a corner at 100, 50 with size 40 x
    // 20 gives 120, 60.
    if (m_uFlags & FL_PINTARCENTRADO) {
      x = SumaSatura(x, m_rRect.ancho / 2);
      y = SumaSatura(y, m_rRect.alto / 2);
    }
    const int32_t iGrupo = m_pDueno ? m_pDueno->m_nGrupo : GRUPO_NINGUNO;
    bool bAspectoPulsado = false;
    if (iGrupo == GRUPO_MOCHILA) {
      // The background follows only a real press; FL_RESALTADO, which bPulsado includes, does not
      // change it.
      const bool bPresionado = m_uFlags & FL_PULSADO;
      bAspectoPulsado = m_bPrincipal && bPresionado;
      const char* szFondo = m_bPrincipal ? (bPresionado ? "BotonPrincipalPresionado" : "BotonPrincipalNormal")
                                         : ((m_uFlags & FL_RATON) ? "BotonMultiIluminado" : "BotonMultiDisponible");
      // The background is drawn before the state graphic so that it lies beneath it.
      if (const LayoutInterfaz* l = Layout()) DibujaEn(ctx, x, y, l->BuscaGraficoPropio(szFondo));
    } else if (iGrupo == GRUPO_GLOBAL) {
      bAspectoPulsado = bPulsado;
    }
    DibujaEn(ctx, x, y, g, fila);
    // Added in 64 bits, as corner plus size may exceed int32_t.
    const int64_t dcha = int64_t{m_rRect.x} + m_rRect.ancho, abajo = int64_t{m_rRect.y} + m_rRect.alto;
    if (m_Estados.nCuenta > 0) {
      char sz[16];
      std::snprintf(sz, sizeof(sz), "%d", m_Estados.nCuenta);
      const GEFuente* f6 = Fuente(6);
      const int32_t w = f6 ? f6->GetAnchoTexto(sz) : 0;
      const uint16_t color = m_Estados.bColorCuenta ? ctx.RGBToPixel(255, 0, 0) : ctx.RGBToPixel(0, 0, 0);
      // Placed back from the right edge by the text width: with the edge at 140 and a width of 12,
      // the principal button starts at 126 and the others at 125.
      const int32_t cx = m_bPrincipal ? SumaSatura(dcha, -int64_t{w} - 2) : SumaSatura(dcha, -int64_t{w} - 3);
      const int32_t cy = m_bPrincipal ? SumaSatura(abajo, -6) : SumaSatura(abajo, -5);
      ctx.DibujaTexto(Fuente(8), cx, cy, color, sz, MODO_COPIA);
    }
    if (m_Estados.nTecla != ControlTerminal::SIN_JVKEY && (iGrupo == GRUPO_MOCHILA || iGrupo == GRUPO_GLOBAL) &&
        g_ServiciosVentanas.fnNombreJVKey) {
      char szTecla[64] = {};
      g_ServiciosVentanas.fnNombreJVKey(m_Estados.nTecla, szTecla, sizeof(szTecla));
      // Cuts the key name to its first character. The buffer starts zeroed, so a name that is not
      // filled in draws as empty text.
      szTecla[1] = 0;
      int32_t lx = SumaSatura(x, m_nLetraX), ly = SumaSatura(y, m_nLetraY);
      // The letter moves along with a button that looks pressed, by 1, 2 in one group and 2, 2 in
      // the other.
      if (iGrupo == GRUPO_MOCHILA && bAspectoPulsado) {
        lx = SumaSatura(lx, 1);
        ly = SumaSatura(ly, 2);
      } else if (iGrupo == GRUPO_GLOBAL && bAspectoPulsado) {
        lx = SumaSatura(lx, 2);
        ly = SumaSatura(ly, 2);
      }
      ctx.DibujaTexto(Fuente(6), lx, ly, 0xFFFF, szTecla, MODO_COPIA);
    }
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}
