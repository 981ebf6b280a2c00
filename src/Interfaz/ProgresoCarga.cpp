/*
 * Turns the loaders' step reports into a weighted total and shows it as a progress screen. Inicia
 * picks the weight table of a phase, SetPaso moves the total along it, and Fin forces a full bar
 * before it closes the phase. Dibuja decides whether a report is worth a screen and passes this
 * object to the interface's drawing hook, which calls back into Pinta or, in the processor check
 * mode, PintaChequeoCPU. The spark frame is static, so its cycle runs on from one phase to the
 * next.
 */
#include "Interfaz/ProgresoCarga.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"

CProgresoCarga* g_pProgresoCarga = nullptr;

namespace {
// Draw modes of the screen: a plain copy, and the spark added to what lies under it.
constexpr uint32_t kModoCopiaProgreso = 1, kModoSuma = 5;
constexpr int32_t kFramesChispa = 9;
// A redraw only when the total moved by more than this.
constexpr int32_t kUmbral = 4;
constexpr int32_t kChispaMinima = 20;
}  // namespace

namespace {
// Phase 0 and 1 add up to 100; phase 2 to 105: a save's bar runs a little past its width before
// the phase closes.
const std::vector<std::pair<const char*, int32_t>> kFases[CProgresoCarga::NUM_FASES] = {
    {{"CARGAMSBFILE", 10}, {"VARIOS", 5}, {"SECTORES", 10}, {"ESCENARIOS", 25}, {"BICHOS", 30}, {"ENTES", 5},
     {"INTENDENCIA", 5}, {"SUPRAINTERFAZ", 10}},
    {{"CARGABINARYFILE", 5}, {"VARIOS", 5}, {"SECTORES", 10}, {"ESCENARIOS", 25}, {"BICHOS", 30},
     {"LISTASBICHOS", 2}, {"ENTES", 5}, {"LISTAENTES", 3}, {"INTENDENCIA", 5}, {"SUPRAINTERFAZ", 10}},
    {{"SISTEMAVENTANAS", 5}, {"ESCENARIOS", 10}, {"BICHOS", 40}, {"LISTASBICHOS", 5}, {"ENTES", 15},
     {"LISTAENTES", 5}, {"SUPRAINTERFAZ", 10}, {"GVENTANASVISOR", 5}, {"ESCRIBIENDODISCO", 10}},
};
}  // namespace

CProgresoCarga::CProgresoCarga() = default;
// Defined here because the unique_ptr needs the complete library type to destroy it, and the
// header only declares that type.
CProgresoCarga::~CProgresoCarga() = default;

int32_t CProgresoCarga::PesoPaso(int32_t iFase, int32_t iPaso) {
  if (iFase < 0 || iFase >= NUM_FASES || iPaso < 0 || iPaso >= int32_t(kFases[iFase].size())) return 0;
  return kFases[iFase][size_t(iPaso)].second;
}

int32_t CProgresoCarga::Init() {
  Libera();
  m_pTabla = nullptr;
  m_iPaso = m_iFase = m_iPasoPreseleccionado = -1;
  m_iAcumulado = m_iEnPaso = m_iUltimoTotal = 0;
  // If the allocation fails the pointer stays null and Init still returns 0; the other methods
  // test the library before they use it.
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  m_bInicializado = true;
  return 0;
}

void CProgresoCarga::Libera() {
  m_pLibreria.reset();
  m_bInicializado = false;
}

void CProgresoCarga::Inicia(int32_t iFase) {
  m_iFase = iFase;
  // Without a table Dibuja draws no progress screen, and EstaActivo stays false.
  m_pTabla = iFase >= 0 && iFase < NUM_FASES ? &kFases[iFase] : nullptr;
  m_iPaso = -1;
  m_iAcumulado = m_iEnPaso = m_iUltimoTotal = 0;
  m_Dibujos.clear();
  // The mode is read once per phase, so a change takes effect at the next Inicia. A missing hook
  // counts as mode 0.
  const int32_t iModo = g_ServiciosInterfaz.fnModoChequeoCPU ? g_ServiciosInterfaz.fnModoChequeoCPU() : 0;
  m_bChequeoCPU = iModo == 1 || iModo == 2;
  if (m_pLibreria) m_pLibreria->Carga(FICHERO);
  Dibuja();
}

void CProgresoCarga::SetPaso(int32_t iFase, int32_t iPaso, int32_t iPorcentaje) {
  if (iFase != m_iFase) return;
  if (iPaso != m_iPaso) {
    // The step being left counts with its whole weight, whatever percentage it last reported. In
    // phase 0, step 0 and then step 1 at 100 give 10 + 5 = 15; step 2 at 50 then gives 15 + 5 =
    // 20. Steps that are never reported add nothing.
    if (m_iPaso >= 0) m_iAcumulado += PesoPaso(m_iFase, m_iPaso);
    m_iPaso = iPaso;
  }
  // The division drops the fraction: 33 per cent of a weight of 5 is 1.
  m_iEnPaso = int32_t(int64_t{iPorcentaje} * PesoPaso(m_iFase, iPaso) / 100);
  Dibuja();
}

void CProgresoCarga::SetPorcentaje(int32_t iPorcentaje) {
  if (m_pTabla && m_iPasoPreseleccionado >= 0) SetPaso(m_iFase, m_iPasoPreseleccionado, iPorcentaje);
}

// The full bar is always shown, also when it is within the threshold of the last screen.
void CProgresoCarga::Fin() {
  // Clearing the part within the step makes the total exactly 100, also in phase 2, whose weights
  // add up to more.
  m_iEnPaso = 0;
  m_iAcumulado = 100;
  // Drawing has to come before the phase closes: Dibuja needs the table and the loaded graphics,
  // and Pinta picks its label by the phase.
  Dibuja(true);
  m_iFase = m_iPaso = m_iPasoPreseleccionado = -1;
  m_pTabla = nullptr;
  if (m_pLibreria) m_pLibreria->Libera();
}

void CProgresoCarga::Dibuja(bool bForzado) {
  const TServiciosInterfaz& s = g_ServiciosInterfaz;
  // Returning here leaves the last drawn total as it was, so progress made meanwhile still counts
  // at the next report.
  if (g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling()) return;
  // This message ignores the threshold and the table, and is not recorded among the drawn screens.
  if (m_bChequeoCPU) {
    if (s.fnDibujaPantalla)
      s.fnDibujaPantalla([](GEContextoGrafico& c, int32_t w, int32_t h, void* p) {
        static_cast<CProgresoCarga*>(p)->PintaChequeoCPU(c, w, h);
      }, this);
    return;
  }
  if (!m_pLibreria || m_pLibreria->GetNumGraficos() == 0 || !m_pTabla) return;
  const int32_t iTotal = GetTotal();
  // After a screen at 10, a total of 14 is skipped and 15 is drawn. The last total changes only
  // with a screen, so small advances add up; while it is 0 the threshold does not apply.
  if (!bForzado && m_iUltimoTotal != 0 && iTotal - m_iUltimoTotal <= kUmbral) return;
  m_iUltimoTotal = iTotal;
  m_Dibujos.push_back(TDibujo{m_iFase, m_iPaso, iTotal});
  const bool bDibujado = s.fnDibujaPantalla && s.fnDibujaPantalla([](GEContextoGrafico& c, int32_t w, int32_t h, void* p) {
    static_cast<CProgresoCarga*>(p)->Pinta(c, w, h);
  }, this);
  // Pinta normally moves the spark on; when no screen was drawn it is done here, so the cycle runs
  // the same without a display. After 9 comes 1.
  if (!bDibujado) s_iFrameChispa = s_iFrameChispa % kFramesChispa + 1;
  if (s.fnBombeaVentana) s.fnBombeaVentana();
}

void CProgresoCarga::PintaChequeoCPU(GEContextoGrafico& ctx, int32_t w, int32_t h) {
  ctx.RellenaRect(TRect{0, 0, w, h}, ctx.RGBToPixel(0, 0, 0), kModoCopiaProgreso);
  const GEFuente* f = g_ServiciosVentanas.fnFuente ? g_ServiciosVentanas.fnFuente(14) : nullptr;
  // Without a text table the text is the table's own answer for a missing id.
  const char* sz = g_pGestorStr ? g_pGestorStr->GetStrId("MPER") : "CADENA DESCONOCIDA";
  if (!f || !sz) return;
  ctx.DibujaTexto(f, w / 2 - f->GetAnchoTexto(sz) / 2, h / 2, ctx.RGBToPixel(255, 255, 255), sz, kModoCopiaProgreso);
}

void CProgresoCarga::Pinta(GEContextoGrafico& ctx, int32_t W, int32_t H) {
  const GEGrafico* pDibujo = m_pLibreria ? m_pLibreria->GetGrafico("DIBUJO") : nullptr;
  const int32_t k = s_iFrameChispa;
  // Advanced before the early return, so a missing picture does not stop the cycle; k keeps the
  // frame for this screen.
  s_iFrameChispa = s_iFrameChispa % kFramesChispa + 1;
  if (!pDibujo) return;
  const int32_t w = int32_t(pDibujo->m_uAncho), h = int32_t(pDibujo->m_uAlto);
  const int32_t x0 = W / 2 - w / 2, y0 = H / 2 - h / 2;
  if (w / 2 != W / 2 || h / 2 != H / 2) ctx.RellenaFuera(TRect{x0, y0, w, h}, ctx.RGBToPixel(0, 0, 0), kModoCopiaProgreso);
  ctx.DibujaGrafico(x0, y0, pDibujo, 0, nullptr, kModoCopiaProgreso, 32, nullptr, 0);
  if (const GEGrafico* pBarra = m_pLibreria->GetGrafico("BARRA")) {
    // A bar 300 wide at a total of 40 shows 120 pixels.
    const int32_t m = int32_t(int64_t{pBarra->m_uAncho} * GetTotal() / 100);
    const int32_t xb = x0 + BARRA_X, yb = y0 + BARRA_Y, hb = int32_t(pBarra->m_uAlto);
    GEContextoGrafico recorte;
    // The bar is not scaled: the whole graphic is drawn into a sub-context only m pixels wide,
    // which cuts off the rest. A negative width becomes 0.
    recorte.InitSubContexto(ctx, TRect{xb, yb, std::max(m, 0), hb});
    // Positions in the sub-context count from its own origin, so the distance between both origins
    // is taken off to keep the bar at its place on the screen.
    recorte.DibujaGrafico(xb - (recorte.GetOrigenX() - ctx.GetOrigenX()), yb - (recorte.GetOrigenY() - ctx.GetOrigenY()),
                          pBarra, 0, nullptr, kModoCopiaProgreso, 32, nullptr, 0);
    char szChispa[16];
    std::snprintf(szChispa, sizeof szChispa, "Chispa%02d", k);
    // The name for frame 3 is "Chispa03"; a frame the library lacks is left out. The spark stays
    // at least 20 pixels from the bar's left end, so m = 12 still puts it at 20.
    if (const GEGrafico* pChispa = m_pLibreria->GetGrafico(szChispa))
      ctx.DibujaGrafico(xb + std::max(m, kChispaMinima), yb + hb / 2, pChispa, 0, nullptr, kModoSuma, 32, nullptr, 0);
  }
  if (const GEGrafico* pEtiqueta = m_pLibreria->GetGrafico(m_iFase == 2 ? "SAVE" : "LOAD"))
    ctx.DibujaGrafico(x0 + ETIQUETA_X, y0 + ETIQUETA_Y, pEtiqueta, 0, nullptr, kModoCopiaProgreso, 32, nullptr, 0);
}
