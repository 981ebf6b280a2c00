/*
 * Draws the inventory screen's buttons, portraits and grid windows and turns their mouse events
 * into calls on InterfazInventario. The screen holds the mode, the dragged object and the console
 * cursor, and the drawing code reads them back from it. Init stores the pointer to the screen and
 * has to come before drawing or events. A grid window turns pointer pixels into cells with CeldaEn
 * before reporting them, and paints in layers from its background up to the console cursor. A
 * graphic or font that cannot be found leaves its part undrawn.
 */
#include "Interfaz/InventarioVentanas.h"

#include <algorithm>
#include <cstring>

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/InterfazInventario.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

constexpr uint32_t kModoCopiaInv = 1;
// The cell under a placed object, the four corner marks of the console cursor.
constexpr const char* kCelda = "CellCuadGrid";
// The order matters to DibujaCursorConsola: an odd index goes to the right side, an index of 2 or
// more to the bottom.
constexpr const char* kEsquinas[4] = {"EsqSupI", "EsqSupD", "EsqInfI", "EsqInfD"};

// The owner label's text id by unit kind; the dog's is its own.
struct TEtiquetaTipo {
  int32_t iTipo;
  const char* szId;
};
// Searched by Etiqueta with the owner's m_eTipoInfoEspecial; a kind without a row gets the "VINV"
// text.
constexpr TEtiquetaTipo kEtiquetas[] = {{8, "SOLD"}, {31, "SOLD"}, {21, "CAFU"}, {24, "VEHL"},
                                        {29, "ALIC"}, {44, "CAJA"}, {96, "ARIO"}};

// The portraits' kind words (the second text of the table, the dead picture, is empty in every row).
constexpr const char* kPalabrasRetrato[11] = {"COMANDO", "FRANCOTIRADOR", "LANCHERO", "CONDUCTOR", "ARTIFICIERO",
                                              "RATERO",  "ESPIA",         "TAMSIRA",  "ALEMAN",    "VEHICULO",
                                              "BROSKO"};

// Null when the service is not installed; the callers then leave their texts out.
const GEFuente* FuenteInv() { return g_ServiciosInterfaz.fnFuenteManual ? g_ServiciosInterfaz.fnFuenteManual() : nullptr; }

// Accepts a null graphic, so callers pass the result of a lookup without testing it. The hot spot
// is added to the position for every graphic drawn here.
void Dibuja(GEContextoGrafico& ctx, const GEGrafico* g, int32_t x, int32_t y) {
  if (g) ctx.DibujaGrafico(x + g->m_iHotX, y + g->m_iHotY, g, 0, nullptr, kModoCopiaInv, 32, nullptr, 0);
}

bool EsPerro(const CBicho& b) { return IgualesSinCaso(b.m_szToken, "BROSKO"); }

}  // namespace

// ---- helpers ----

std::string TextoDeId(const char* szId) {
  // The flag goes back to 1 for each table and a text counts only when the lookup clears it, so a
  // non-null return alone does not end the search. A null table is passed over.
  for (const CGestorStr* t : {g_pGestorStrMision, g_pGestorStr}) {
    int32_t iNoEncontrado = 1;
    const char* sz = t ? t->GetStrId(szId, &iNoEncontrado) : nullptr;
    if (sz && !iNoEncontrado) return sz;
  }
  return "";
}

std::string NombreObjeto(const CBicho& b) {
  // An object whose m_uHTip is 0 skips both tables and is named by its token.
  for (const CGestorStr* t : {g_pGestorStrMision, g_pGestorStr}) {
    int32_t iNoEncontrado = 1;
    const char* sz = t && b.m_uHTip ? t->GetStr(b.m_uHTip, &iNoEncontrado) : nullptr;
    if (sz && !iNoEncontrado) return sz;
  }
  return b.m_szToken;
}

// Null when the object has no grid data, its class has no name or the libraries lack the picture;
// Dibuja takes each case as nothing to draw.
const GEGrafico* GraficoObjeto(const CBicho& b, const InterfazInventario& pantalla) {
  const TInfoCuadricula* i = b.m_pInfoCuadricula;
  const char* szClase = i ? GetNombreClaseObjeto(i->iClase) : nullptr;
  return szClase ? pantalla.GetRecursos().BuscaGrafico(szClase) : nullptr;
}

bool EsAliado(const CBicho& b) { return b.m_eBandoInicial == ALIADO && b.m_pInfoAliado; }

// m_pInfoAliado is enough here whatever the side, so a unit that passes EsAliado passes this too.
bool EsPersona(const CBicho& b) {
  return b.m_pInfoAliado || b.m_eTipoInfoEspecial == INFO_ESPECIAL_SOLDADO_PATRULLA ||
         b.m_eTipoInfoEspecial == INFO_ESPECIAL_ALEMAN_SCRIPT || b.m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT;
}

// ---- the mode button ----

int32_t VentanaBotonInv::Init(InterfazInventario& pantalla, const char* szNombre, const char* szPlano,
                              const char* szActivo, const char* szIluminado, int32_t iId) {
  Ventana::Init(InterfazInventario::CAPA_BOTONES, szNombre, nullptr);
  m_pPantalla = &pantalla;
  m_iId = iId;
  const char* nombres[3] = {szPlano, szActivo, szIluminado};
  int32_t w = 0, h = 0;
  // Width and height are maximised separately: graphics of 30x20 and 34x18 give a 34x20 button. A
  // graphic not found is skipped, and with none found the button still gets 40x40 to be clicked
  // on.
  for (int32_t k = 0; k < 3; ++k) {
    m_apGraficos[k] = pantalla.GetRecursos().BuscaGrafico(nombres[k]);
    if (!m_apGraficos[k]) continue;
    w = std::max(w, int32_t(m_apGraficos[k]->m_uAncho));
    h = std::max(h, int32_t(m_apGraficos[k]->m_uAlto));
  }
  SetRect(TRect{0, 0, w ? w : 40, h ? h : 40});
  return 0;
}

// Pressed or selected wins over the pointer: a selected button under the pointer shows look 1, not
// 2.
int32_t VentanaBotonInv::Aspecto() const {
  if (m_bPulsado || m_bSeleccionado) return 1;
  return m_bRaton ? 2 : 0;
}

void VentanaBotonInv::Draw(GEContextoGrafico& ctx) {
  // A look without its graphic falls back to the plain one.
  const GEGrafico* g = m_apGraficos[Aspecto()] ? m_apGraficos[Aspecto()] : m_apGraficos[0];
  Dibuja(ctx, g, m_rRect.x, m_rRect.y);
}

void VentanaBotonInv::RatonSale() {
  m_bRaton = 0;
  Ventana::RatonSale();
}

// The press takes the capture so that the release arrives here even when the pointer has left the
// button.
void VentanaBotonInv::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  GestorVentanas* g = BuscaGestor();
  switch (e.iTipo) {
    case EVI_LBUTTONDOWN:
    case EVI_LBUTTONDBLCLK:
      m_bPulsado = true;
      if (g) g->Captura(this);
      return;
    case EVI_LBUTTONUP: {
      // The action needs a press that began on this button and a release inside it; dragging off
      // before releasing drops it. The flag is copied before it is cleared, and the capture is
      // given up before AccionBoton runs.
      const bool bDentro = Contiene(e.a, e.b);
      const bool bEra = m_bPulsado;
      m_bPulsado = false;
      if (g) g->LiberaCaptura(this);
      if (bEra && bDentro && m_pPantalla) m_pPantalla->AccionBoton(m_iId);
      return;
    }
    case EVI_RBUTTONDOWN:
      // Cancelling happens on the press; the capture is held until the matching release, so that
      // event does not go to another window.
      if (g) g->Captura(this);
      if (m_pPantalla) m_pPantalla->Cancela();
      return;
    case EVI_RBUTTONUP:
      if (g) g->LiberaCaptura(this);
      return;
    default: Ventana::EventoRaton(iOrigen, e);
  }
}

// ---- the portrait ----

std::string VentanaRetratoInv::Palabra(const CBicho& b) {
  // The order of the tests decides: a vehicle is one whatever else it carries, and the dog is
  // recognised before the ally and person tests could claim it.
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_VEHICULO || b.m_pHabitaculo) return "VEHICULO";
  if (EsPerro(b)) return "BROSKO";
  // An ally whose token has no index above 0 falls to the next test and, having m_pInfoAliado,
  // comes out as "ALEMAN".
  if (EsAliado(b) && GetIndiceComandoPorNombre(b.m_szToken) > 0) return b.m_szToken;
  if (EsPersona(b)) return "ALEMAN";
  return b.m_szToken;
}

int32_t VentanaRetratoInv::Init(InterfazInventario& pantalla, IBicho* pBicho, int32_t x) {
  Ventana::Init(InterfazInventario::CAPA_RETRATOS, pBicho ? pBicho->m_szToken : "", nullptr);
  m_pPantalla = &pantalla;
  m_pBicho = pBicho;
  SetRect(TRect{x, 0, InterfazInventario::ANCHO_RETRATO, InterfazInventario::ALTO_RETRATO});
  // A null unit, or one that is not a CBicho, gives an empty word. That matches nothing in the
  // table, so the window has no face but still takes its place and its clicks. The word "ESPIA"
  // looks up "RetratoESPIA".
  const auto* b = dynamic_cast<const CBicho*>(pBicho);
  const std::string p = b ? Palabra(*b) : "";
  // Only the table's kind words have a portrait; a token of anything else shows none.
  if (std::any_of(std::begin(kPalabrasRetrato), std::end(kPalabrasRetrato), [&](const char* s) { return p == s; }))
    m_pCara = pantalla.GetRecursos().BuscaGrafico(("Retrato" + p).c_str());
  return 0;
}

void VentanaRetratoInv::Draw(GEContextoGrafico& ctx) {
  Dibuja(ctx, m_pCara, m_rRect.x, m_rRect.y);
  if (!m_bResaltado) return;
  // The highlight: a yellow frame round the portrait.
  const uint16_t c = ctx.RGBToPixel(248, 184, 0);
  const TRect& r = m_rRect;
  // The bars are 2 pixels thick; the lower and right ones start 2 pixels before the edge, so the
  // frame stays inside the window.
  for (const TRect& lado : {TRect{r.x, r.y, r.ancho, 2}, TRect{r.x, r.y + r.alto - 2, r.ancho, 2},
                            TRect{r.x, r.y, 2, r.alto}, TRect{r.x + r.ancho - 2, r.y, 2, r.alto}})
    ctx.RellenaRect(lado, c, kModoCopiaInv);
}

void VentanaRetratoInv::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // The choice is made on the release, and no earlier press on this portrait is required.
  if (e.iTipo == EVI_LBUTTONUP && Contiene(e.a, e.b) && m_pPantalla) return m_pPantalla->RetratoElegido(m_pBicho);
  if (e.iTipo == EVI_RBUTTONDOWN && m_pPantalla) return m_pPantalla->Cancela();
  Ventana::EventoRaton(iOrigen, e);
}

// ---- the grid ----

int32_t VentanaCuadriculaInv::Init(InterfazInventario& pantalla, CBicho* pDueno, int32_t x, int32_t y, int32_t iCapa) {
  // Checked before the base Init, so on a result of 1 the window has no owner, screen or
  // rectangle.
  if (!pDueno || !pDueno->m_pCuadricula) return 1;
  Ventana::Init(iCapa, pDueno->m_szToken, nullptr);
  m_pPantalla = &pantalla;
  m_pDueno = pDueno;
  const char* szFondo = GetNombreGraficoCuadricula(pDueno->m_pCuadricula->GetGrafico());
  m_pFondo = szFondo ? pantalla.GetRecursos().BuscaGrafico(szFondo) : nullptr;
  const CCuadriculaInv& q = *pDueno->m_pCuadricula;
  // Without its background the window still covers its cells.
  const int32_t w = m_pFondo ? int32_t(m_pFondo->m_uAncho) : 2 * 15 + q.GetAncho() * InterfazInventario::TAM_CELDA;
  // The margins are the 15 and 18 pixels of OrigenX and OrigenY, counted on both sides: a grid 4
  // cells high gets 36 pixels plus 4 cells.
  const int32_t h = m_pFondo ? int32_t(m_pFondo->m_uAlto) : 2 * 18 + q.GetAlto() * InterfazInventario::TAM_CELDA;
  SetRect(TRect{x, y, w, h});
  return 0;
}

CCuadriculaInv* VentanaCuadriculaInv::GetCuadricula() const { return m_pDueno ? m_pDueno->m_pCuadricula : nullptr; }

// The negative branch rounds away from zero: an offset of -1 gives -(50 / 50) = -1, -50 gives -(99
// / 50) = -1 and -51 gives -(100 / 50) = -2. Plain division would put -1 in cell 0.
void VentanaCuadriculaInv::CeldaEn(int32_t x, int32_t y, int32_t& c, int32_t& r) const {
  // Floor division: a pointer left of or above the first cell is in column or row -1.
  auto div = [](int32_t a) { return a >= 0 ? a / InterfazInventario::TAM_CELDA : -((-a + 49) / 50); };
  c = div(x - OrigenX());
  r = div(y - OrigenY());
}

std::string VentanaCuadriculaInv::Etiqueta() const {
  if (!m_pDueno) return "";
  if (m_pDueno->m_pInfoAliado || m_pDueno->m_uHTip) {
    const std::string s = NombreObjeto(*m_pDueno);
    // When the name is just the token, it is kept for a unit with m_pInfoAliado; other owners go
    // on to the label of their kind.
    if (s != m_pDueno->m_szToken || m_pDueno->m_pInfoAliado) return s;
  }
  if (EsPerro(*m_pDueno)) return TextoDeId("BROS");
  for (const TEtiquetaTipo& t : kEtiquetas)
    if (t.iTipo == m_pDueno->m_eTipoInfoEspecial) return TextoDeId(t.szId);
  return TextoDeId("VINV");
}

void VentanaCuadriculaInv::Draw(GEContextoGrafico& ctx) {
  Dibuja(ctx, m_pFondo, m_rRect.x, m_rRect.y);
  if (const GEFuente* f = FuenteInv()) {
    const std::string s = Etiqueta();
    ctx.DibujaTexto(f, m_rRect.x + (m_rRect.ancho - f->GetAnchoTexto(s.c_str())) / 2, m_rRect.y + 3,
                    ctx.RGBToPixel(255, 255, 255), s.c_str(), kModoCopiaInv);
  }
  // The preview comes after the objects, so its colour covers those already lying in the target
  // cells.
  const int32_t x0 = OrigenX(), y0 = OrigenY();
  DibujaObjetos(ctx, x0, y0);
  DibujaPrevisualizacion(ctx, x0, y0);
  DibujaCursorConsola(ctx, x0, y0);
}

void VentanaCuadriculaInv::DibujaObjetos(GEContextoGrafico& ctx, int32_t x0, int32_t y0) {
  const CCuadriculaInv* q = GetCuadricula();
  if (!q) return;
  const GEGrafico* pCelda = m_pPantalla->GetRecursos().BuscaGrafico(kCelda);
  const CBicho* pArrastrado = m_pPantalla->GetArrastrado();
  constexpr int32_t T = InterfazInventario::TAM_CELDA;
  // The dragged object and those marked in the container are left out of both passes.
  auto visible = [&](const TInfoObjeto& e) {
    return e.pObjeto && e.pObjeto != pArrastrado && !e.pObjeto->EstaMarcadoEnContenedor();
  };
  const auto& l = q->GetEntradas();
  // All cells are drawn in a first pass of their own; in a single pass, the cells of a later
  // object could cover a picture that reaches beyond its own footprint.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TInfoObjeto& e = *n->m_Elemento;
    const TInfoCuadricula* h = e.pObjeto ? e.pObjeto->m_pInfoCuadricula : nullptr;
    if (!visible(e) || !h) continue;
    for (int32_t j = 0; j < h->iAlto; ++j)
      for (int32_t i = 0; i < h->iAncho; ++i) Dibuja(ctx, pCelda, x0 + (e.iColumna + i) * T, y0 + (e.iFila + j) * T);
  }
  const GEFuente* f = FuenteInv();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TInfoObjeto& e = *n->m_Elemento;
    const TInfoCuadricula* h = e.pObjeto ? e.pObjeto->m_pInfoCuadricula : nullptr;
    if (!visible(e) || !h) continue;
    const int32_t x = x0 + e.iColumna * T, y = y0 + e.iFila * T;
    Dibuja(ctx, GraficoObjeto(*e.pObjeto, *m_pPantalla), x, y);
    // The count an object reports: the rounds of a clip (red when empty).
    const auto* pCargador =
        e.pObjeto->m_eTipoInfoEspecial == INFO_ESPECIAL_CARGADOR ? static_cast<const TInfoCargador*>(e.pObjeto->m_pInfoEspecial) : nullptr;
    // The kind is tested before the cast because m_pInfoEspecial is read as a TInfoCargador for
    // that kind alone; a null pointer just leaves the count out.
    if (!f || !pCargador) continue;
    const std::string s = std::to_string(pCargador->iBalas);
    const uint16_t c = pCargador->iBalas == 0 ? ctx.RGBToPixel(255, 0, 0) : ctx.RGBToPixel(255, 255, 255);
    // Right-aligned: the text ends 3 pixels before the footprint's right edge, however many digits
    // it has.
    ctx.DibujaTexto(f, x + h->iAncho * T - f->GetAnchoTexto(s.c_str()) - 3, y + h->iAlto * T - 12, c, s.c_str(),
                    kModoCopiaInv);
  }
}

void VentanaCuadriculaInv::DibujaPrevisualizacion(GEContextoGrafico& ctx, int32_t x0, int32_t y0) {
  const CBicho* p = m_pPantalla->GetArrastrado();
  const TInfoCuadricula* h = p ? p->m_pInfoCuadricula : nullptr;
  int32_t c = 0, r = 0;
  bool bValida = false;
  // Previsualiza fills the cell and the validity for this grid and is asked last, once there is a
  // footprint and a drag in progress. When it returns false this window shows no preview.
  if (!h || m_pPantalla->GetModo() != InterfazInventario::MODO_ARRASTRANDO || !m_pPantalla->Previsualiza(*this, c, r, bValida))
    return;
  const uint16_t color = bValida ? ctx.RGBToPixel(28, 58, 52) : ctx.RGBToPixel(255, 0, 0);
  constexpr int32_t T = InterfazInventario::TAM_CELDA;
  // Each cell is filled 1 pixel short on all sides, which leaves a 2-pixel gap between neighbours.
  for (int32_t j = 0; j < h->iAlto; ++j)
    for (int32_t i = 0; i < h->iAncho; ++i)
      ctx.RellenaRect(TRect{x0 + (c + i) * T + 1, y0 + (r + j) * T + 1, T - 2, T - 2}, color, kModoCopiaInv);
}

void VentanaCuadriculaInv::DibujaCursorConsola(GEContextoGrafico& ctx, int32_t x0, int32_t y0) {
  if (!m_pPantalla->EsConsola() || m_pPantalla->GetCuadriculaConsola() != this) return;
  // The cursor is one cell, or the whole footprint of the selected object; in MODO_LLEVANDO it
  // stays at one cell.
  int32_t w = 1, h = 1;
  const CBicho* s = m_pPantalla->GetSeleccionadoConsola();
  if (m_pPantalla->GetModo() != InterfazInventario::MODO_LLEVANDO && s && s->m_pInfoCuadricula)
    w = s->m_pInfoCuadricula->iAncho, h = s->m_pInfoCuadricula->iAlto;
  constexpr int32_t T = InterfazInventario::TAM_CELDA;
  const int32_t x = x0 + m_pPantalla->GetColumnaConsola() * T, y = y0 + m_pPantalla->GetFilaConsola() * T;
  for (int32_t k = 0; k < 4; ++k) {
    const GEGrafico* g = m_pPantalla->GetRecursos().BuscaGrafico(kEsquinas[k]);
    // Each mark lies inside the footprint at its corner.
    const int32_t gw = g ? int32_t(g->m_uAncho) : 0, gh = g ? int32_t(g->m_uAlto) : 0;
    // With k = 2 the mark goes to x and y + h * T - gh, the lower left corner; subtracting the
    // mark's own size keeps it inside.
    Dibuja(ctx, g, k % 2 ? x + w * T - gw : x, k / 2 ? y + h * T - gh : y);
  }
}

void VentanaCuadriculaInv::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  int32_t c = 0, r = 0;
  // The cell is passed on unchecked and may be -1 or beyond the last column or row, so the screen
  // has to test it.
  CeldaEn(e.a, e.b, c, r);
  switch (e.iTipo) {
    case EVI_LBUTTONDOWN:
    // A quick second press arrives as a double click and counts as another click in the cell.
    case EVI_LBUTTONDBLCLK: return m_pPantalla->ClickEnCelda(*this, c, r);
    case EVI_RBUTTONDOWN: return m_pPantalla->Cancela();
    case EVI_MOUSEMOVE: return m_pPantalla->SobreCelda(*this, c, r);
    default: Ventana::EventoRaton(iOrigen, e);
  }
}

const char* VentanaCuadriculaInv::GetTooltip(int32_t x, int32_t y) {
  int32_t c = 0, r = 0;
  CeldaEn(x, y, c, r);
  const CCuadriculaInv* q = GetCuadricula();
  const TInfoObjeto* e = q ? q->ObjetoEn(c, r) : nullptr;
  // Kept in a member because the caller receives a bare pointer; the next call replaces the text.
  // An empty cell shows the "VINV" text.
  m_sTooltip = e && e->pObjeto ? NombreObjeto(*e->pObjeto) : TextoDeId("VINV");
  return m_sTooltip.c_str();
}

int32_t VentanaCuadriculaInv::GetCursor() { return m_pPantalla ? m_pPantalla->GetCursor() : 0; }
