/*
 * Turns lists of ids into rows of graphics and lays them out on screen. Each derived panel looks
 * up its graphics, leaving null where it finds none, and passes the row to PanelConsola::Muestra,
 * which gives both windows the same position and cell count so that backgrounds and pictures
 * coincide. The windows keep that content until the next Muestra, and Draw reads it on each pass.
 * Init has to succeed first, since Muestra does nothing without the windows. Graphics are borrowed
 * pointers that nothing here deletes, so they must outlive the panel's use of them.
 */
#include "Interfaz/PanelesConsola.h"

#include <algorithm>
#include <new>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/Mision/Juego.h"

namespace {
constexpr uint32_t kModoCopia = 1;
// Fallback cell sizes, used only when the library has no background graphic to measure.
constexpr int32_t kCeldaAncho = 78, kCeldaAlto = 78, kCaraAlto = 74;

// Null graphics are skipped here, so callers can pass empty cells and hidden backgrounds
// unchecked.
void DibujaEn(GEContextoGrafico& ctx, int32_t x, int32_t y, const GEGrafico* g) {
  if (g) ctx.DibujaGrafico(x, y, g, 0, nullptr, kModoCopia, 32, nullptr, 0);
}

// The left (or top) edge of a row of width n centred on c, kept in 0..limite: past the limit it
// moves back by the excess of the uncorrected edge.
int32_t Borde(int32_t c, int32_t n, int32_t iLimite) {
  // With c = 630, n = 78 and a limit of 639, b is 591 and the row would end at 669; the excess of
  // 30 moves the edge back to 561.
  const int32_t b = c - (n + 1) / 2;
  int32_t r = std::max(b, 0);
  if (b + n > iLimite) r = b - (b + n - iLimite);
  return r;
}
}  // namespace

// ---- the window ----

int32_t VentanaPanelConsola::Init(int32_t iCapa, const char* szNombre, int32_t iAnchoCelda, int32_t iAltoCelda,
                                  int32_t iCapacidad, std::vector<const GEGrafico*> cursores) {
  const TRect r{0, 0, 0, 0};
  if (Ventana::Init(iCapa, szNombre, &r) != 0) return 1;
  m_iAnchoCelda = iAnchoCelda;
  m_iAltoCelda = iAltoCelda;
  // A negative capacity would become a huge size_t in SetContenido's minimum, so it is cut to 0.
  m_iCapacidad = std::max(iCapacidad, 0);
  m_Cursores = std::move(cursores);
  m_Celdas.clear();
  m_iColumnas = m_iFilas = 0;
  m_iSeleccion = -1;
  return 0;
}

void VentanaPanelConsola::Cierra() {
  m_Celdas.clear();
  m_Cursores.clear();
  Ventana::Cierra();
}

void VentanaPanelConsola::SetContenido(int32_t x, int32_t y, int32_t iSeleccion, int32_t iColumnas, int32_t iFilas,
                                        const std::vector<const GEGrafico*>& celdas) {
  m_iColumnas = std::max(iColumnas, 0);
  m_iFilas = std::max(iFilas, 0);
  m_iSeleccion = iSeleccion;
  // The smallest of the three bounds wins, so the copy below never reads past the given cells.
  const size_t n = std::min({celdas.size(), size_t(m_iCapacidad), size_t(m_iColumnas) * size_t(m_iFilas)});
  m_Celdas.assign(celdas.begin(), celdas.begin() + std::ptrdiff_t(n));
  const int32_t W = m_iAnchoCelda * m_iColumnas, H = m_iAltoCelda * m_iFilas;
  const int32_t iIzq = Borde(x, W, ANCHO_PANTALLA - 1), iArriba = Borde(y, H, ALTO_PANTALLA - 1);
  SetRect(TRect{iIzq, iArriba, W, H});
  // Draw places cells by their centres. Three cells of width 78 centred on 320 span 234 pixels
  // from 203, so the first centre is 242 and the next ones 320 and 398.
  m_iOrigenX = iIzq + m_iAnchoCelda / 2;
  m_iOrigenY = iArriba + m_iAltoCelda / 2;
}

void VentanaPanelConsola::Draw(GEContextoGrafico& ctx) {
  for (int32_t i = 0; i < int32_t(m_Celdas.size()); ++i) {
    // Cells run row by row: with 3 columns, cell 4 falls in column 1 of row 1.
    const int32_t x = m_iOrigenX + (i % std::max(m_iColumnas, 1)) * m_iAnchoCelda;
    const int32_t y = m_iOrigenY + (i / std::max(m_iColumnas, 1)) * m_iAltoCelda;
    // Adding the hot spot back cancels its effect on the drawing position, leaving the picture's
    // middle on the cell's centre.
    if (const GEGrafico* g = m_Celdas[size_t(i)]; g && m_bCentraCeldas)
      DibujaEn(ctx, x - int32_t(g->m_uAncho) / 2 + g->m_iHotX, y - int32_t(g->m_uAlto) / 2 + g->m_iHotY, g);
    else
      DibujaEn(ctx, x, y, g);
    if (i == m_iSeleccion && !m_Cursores.empty()) {
      const uint32_t uTicks = g_pJuego ? g_pJuego->GetTicks() : 0;
      // The tick count picks the cursor graphic: with two of them, ticks 0 to 7 show the first and
      // 8 to 15 the second. Without a game the first one stays.
      DibujaEn(ctx, x, y, m_Cursores[(uTicks / TICKS_CURSOR) % m_Cursores.size()]);
    }
  }
  Ventana::Draw(ctx);
}

// ---- the pair ----

PanelConsola::~PanelConsola() {
  for (VentanaPanelConsola* v : {m_pFrente, m_pFondo}) {
    if (!v) continue;
    // The window leaves its parent before it is deleted, or the tree would keep a dangling
    // pointer.
    if (Ventana* p = v->GetPadre()) p->SacaHijo(v);
    delete v;
  }
}

int32_t PanelConsola::Init(CResourceLibrary* pRecursos, Ventana* pRaiz, const char* szFondo, int32_t iAnchoDef,
                           int32_t iAltoDef, int32_t iCapacidad, bool bFondoVisible) {
  m_pRecursos = pRecursos;
  m_bFondoVisible = bFondoVisible;
  m_pGraficoFondo = pRecursos ? pRecursos->BuscaGrafico(szFondo) : nullptr;
  const int32_t w = m_pGraficoFondo ? int32_t(m_pGraficoFondo->m_uAncho) : iAnchoDef;
  const int32_t h = m_pGraficoFondo ? int32_t(m_pGraficoFondo->m_uAlto) : iAltoDef;
  std::vector<const GEGrafico*> cursores;
  for (const char* sz : {"CURSORCARAS1", "CURSORCARAS2"})
    if (const GEGrafico* g = pRecursos ? pRecursos->BuscaGrafico(sz) : nullptr) cursores.push_back(g);
  m_pFrente = new (std::nothrow) VentanaPanelConsola();
  m_pFondo = new (std::nothrow) VentanaPanelConsola();
  if (!m_pFrente || !m_pFondo ||
      m_pFrente->Init(VentanaPanelConsola::CAPA_FRENTE, "PANEL CONSOLA", w, h, iCapacidad, cursores) != 0 ||
      m_pFondo->Init(VentanaPanelConsola::CAPA_FONDO, "FONDO PANEL CONSOLA", w, h, iCapacidad, {}) != 0) {
    // Neither window has been hung in the tree yet, so both can be deleted without detaching them.
    delete m_pFrente;
    delete m_pFondo;
    m_pFrente = m_pFondo = nullptr;
    return 1;
  }
  if (pRaiz) {
    pRaiz->MeteHijo(m_pFondo);
    pRaiz->MeteHijo(m_pFrente);
  }
  return 0;
}

void PanelConsola::Dibuja(GEContextoGrafico& ctx) const {
  // Back window first, so that the pictures and the cursor land on top of the backgrounds.
  for (VentanaPanelConsola* v : {m_pFondo, m_pFrente})
    if (v) v->Draw(ctx);
}

void PanelConsola::Muestra(const std::vector<const GEGrafico*>& celdas, int32_t iSeleccion, int32_t x, int32_t y) {
  if (!m_pFrente || !m_pFondo) return;
  const int32_t n = int32_t(celdas.size());
  m_pFrente->SetContenido(x, y, iSeleccion, n, n ? 1 : 0, celdas);
  // A hidden background still gets one null cell per picture, which keeps both windows the same
  // size.
  const std::vector<const GEGrafico*> fondos(celdas.size(), m_bFondoVisible ? m_pGraficoFondo : nullptr);
  m_pFondo->SetContenido(x, y, -1, n, n ? 1 : 0, fondos);
}

// ---- faces ----

int32_t PanelCarasConsola::Init(CResourceLibrary* pRecursos, Ventana* pRaiz) {
  if (PanelConsola::Init(pRecursos, pRaiz, "FONDOCARA", kCeldaAncho, kCaraAlto, MAX_CARAS, true) != 0) return 1;
  // Set after the base Init because the front window does not exist before it.
  m_pFrente->m_bCentraCeldas = true;
  return 0;
}

// A repeated id takes another slot instead of replacing its earlier entry, so it counts towards
// the limit.
int32_t PanelCarasConsola::AnadeCara(int32_t iElemento, const GEGrafico* pGrafico) {
  if (int32_t(m_Caras.size()) >= MAX_CARAS) return 1;
  m_Caras.emplace_back(iElemento, pGrafico);
  return 0;
}

void PanelCarasConsola::Muestra(const std::vector<int32_t>& elementos, int32_t iSeleccion, int32_t x, int32_t y) {
  std::vector<const GEGrafico*> celdas;
  for (int32_t id : elementos) {
    const GEGrafico* g = nullptr;
    // The search runs on after a match, so the last entry for an id wins. An unknown id stays null
    // but keeps its place, so iSeleccion still points at the right cell.
    for (const auto& [e, p] : m_Caras)
      if (e == id) g = p;
    celdas.push_back(g);
  }
  PanelConsola::Muestra(celdas, iSeleccion, x, y);
}

// ---- objects ----

int32_t PanelObjetosConsola::Init(CResourceLibrary* pRecursos, Ventana* pRaiz, bool bConFondo) {
  return PanelConsola::Init(pRecursos, pRaiz, "FONDOITEMS", kCeldaAncho, kCeldaAlto, CAPACIDAD, bConFondo);
}

void PanelObjetosConsola::Muestra(const std::vector<int32_t>& graficos, int32_t iSeleccion, int32_t x, int32_t y) {
  std::vector<const GEGrafico*> celdas;
  const auto fn = g_ServiciosInterfaz.fnGraficoCursor;
  // Without the lookup function the row keeps its length with null cells, and the cursor can still
  // be drawn.
  for (int32_t n : graficos) celdas.push_back(fn ? fn(n) : nullptr);
  PanelConsola::Muestra(celdas, iSeleccion, x, y);
}

// ---- elements ----

int32_t PanelElementosConsola::Init(CResourceLibrary* pRecursos, Ventana* pRaiz) {
  return PanelConsola::Init(pRecursos, pRaiz, "FONDOITEMS", kCeldaAncho, kCeldaAlto, CAPACIDAD, true);
}

void PanelElementosConsola::SetCelda(int32_t iElemento, const GEGrafico* pGrafico) {
  // Ids outside the table are ignored, and GetCelda answers null for them.
  if (iElemento >= 0 && iElemento < CAPACIDAD) m_Celdas[size_t(iElemento)] = pGrafico;
}

const GEGrafico* PanelElementosConsola::GetCelda(int32_t iElemento) const {
  return iElemento >= 0 && iElemento < CAPACIDAD ? m_Celdas[size_t(iElemento)] : nullptr;
}

void PanelElementosConsola::Muestra(const std::vector<int32_t>& elementos, int32_t iSeleccion, int32_t x, int32_t y) {
  std::vector<const GEGrafico*> celdas;
  for (int32_t id : elementos) celdas.push_back(GetCelda(id));
  PanelConsola::Muestra(celdas, iSeleccion, x, y);
}
