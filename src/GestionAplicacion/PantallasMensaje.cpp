// The message screen: the mission logic's end-of-mission messages and the score page, one page
// at a time, over the mission-logic background centred like the menus.
#include "Base/Log.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/CursoresGraficos.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Juego/Mision/GestorPartidas.h"

using namespace pantallas;

namespace {
constexpr int32_t kContextoVentanas = 2;
// Serves both as the index of the score page and as the number of message pages built before it.
constexpr size_t kPaginaPuntuacion = 3;

// Page index of a message type: the pages are made for types 1, 3 and 2; -1 for no page.
int32_t IndicePagina(int32_t iTipo) {
  // Slot 0 is padding so that the type can index directly. Type 3 gives index 1, where Crea puts
  // the page built with kTipos[1], also 3. Changing the order in one place requires changing the
  // other.
  constexpr int32_t kIndices[] = {-1, 0, 2, 1};
  return iTipo >= 1 && iTipo <= 3 ? kIndices[iTipo] : -1;
}
}  // namespace

PantallaMensajeIntendencia::PantallaMensajeIntendencia() = default;

PantallaMensajeIntendencia::~PantallaMensajeIntendencia() { PantallaMensajeIntendencia::Fin(); }

int32_t PantallaMensajeIntendencia::Crea() {
  m_pVentanas = std::make_unique<GestorVentanas>();
  // On failure no page is built, so the slots stay null and later requests show no page.
  if (m_pVentanas->Init() != 0) return 1;
  // Runs in parallel with kClases below: the same position gives a page its type and the class
  // name that MuestraPagina logs.
  constexpr int32_t kTipos[] = {1, 3, 2};
  for (size_t i = 0; i < kPaginaPuntuacion; ++i) {
    constexpr const char* kClases[] = {"PaginaIntendenciaSigue", "PaginaIntendenciaExito", "PaginaIntendenciaReintenta"};
    auto p = std::make_unique<PaginaMensaje>(kTipos[i]);
    p->ConstruyeVentana(this);
    p->SetClase(kClases[i]);
    m_apPaginas[i] = std::move(p);
  }
  auto p = std::make_unique<PaginaPuntuacion>();
  p->ConstruyeVentana(this);
  p->SetClase("PaginaPuntuacion");
  m_apPaginas[kPaginaPuntuacion] = std::move(p);
  return 0;
}

void PantallaMensajeIntendencia::Fin() {
  if (m_bInicializada) {
    // The pages are the screen's: the manager lets the one it shows go before it ends.
    if (m_pVentanas) {
      m_pVentanas->SetRaiz(nullptr);
      m_pVentanas->Fin();
    }
    // Cleared before the pages are destroyed, as it points at one of them without owning it.
    m_pPagina = nullptr;
    for (auto& p : m_apPaginas) p.reset();
    m_pVentanas.reset();
    LiberaFondo();
  }
  PantallaBase::Fin();
}

const PaginaMenu* PantallaMensajeIntendencia::GetPaginaTipo(int32_t iTipo) const {
  const int32_t i = IndicePagina(iTipo);
  return i < 0 ? nullptr : m_apPaginas[size_t(i)].get();
}

const PaginaPuntuacion* PantallaMensajeIntendencia::GetPaginaPuntuacion() const {
  // The cast holds because Crea puts nothing but a PaginaPuntuacion in this slot.
  return static_cast<const PaginaPuntuacion*>(m_apPaginas[kPaginaPuntuacion].get());
}

void PantallaMensajeIntendencia::MuestraPagina(PaginaMenu* pPagina) {
  if (m_pPagina) m_pPagina->Desactiva();
  // Showing a page drops the current background, so one set beforehand is lost and callers must
  // set it afterwards. The release comes before Activa, so a background that a page asks for while
  // being activated survives.
  LiberaFondo();
  m_pPagina = pPagina;
  if (m_pPagina) m_pPagina->Activa();
  if (m_pPagina) GLOG("INF: Pagina de menu: %s\n", m_pPagina->GetClase());
  // With no page the root becomes null, and the manager no longer refers to the previous one.
  if (m_pVentanas) m_pVentanas->SetRaiz(m_pPagina);
}

void PantallaMensajeIntendencia::MuestraMensaje(int32_t iTipo, const char* szTexto) {
  m_iTipo = iTipo;
  // Type and text are stored before the page is activated, so GetTipo and GetTexto already give
  // the new message by then. A null text becomes an empty one.
  m_szTexto = szTexto ? szTexto : "";
  const int32_t i = IndicePagina(iTipo);
  MuestraPagina(i < 0 ? nullptr : m_apPaginas[size_t(i)].get());
}

void PantallaMensajeIntendencia::MuestraMensaje(int32_t iTipo, const char* szTexto, int32_t iResultado) {
  MuestraMensaje(iTipo, szTexto);
  // The result is recorded whatever the type, even when that type has no page.
  if (g_pGestorPartidas) g_pGestorPartidas->CompletaMision(iResultado);
}

int32_t PantallaMensajeIntendencia::MuestraPuntuacion(int32_t iTipo, const PuntuacionMision* pPuntuacion) {
  if (iTipo != 4) return iTipo;
  // For kind 4 the result is 0 whether or not the page was shown, so callers can't tell the two
  // apart by it.
  if (!pPuntuacion || !m_apPaginas[kPaginaPuntuacion]) return 0;
  auto* pPagina = static_cast<PaginaPuntuacion*>(m_apPaginas[kPaginaPuntuacion].get());
  // The score goes in before MuestraPagina activates the page.
  pPagina->SetPuntuacion(*pPuntuacion);
  MuestraPagina(pPagina);
  return 0;
}

void PantallaMensajeIntendencia::LiberaFondo() {
  // The graphic may come from m_pFondo or from the application manager's library. Only the first
  // is released here; the other is just forgotten.
  m_pGraficoFondo = nullptr;
  m_pFondo.reset();
  m_bFondo = false;
}

void PantallaMensajeIntendencia::FondoIntendencia(const char* szNombre) {
  LiberaFondo();
  GestorGraficosIntendencia* pGraficos = g_pGestorAplicacion ? g_pGestorAplicacion->GetGraficosIntendencia() : nullptr;
  GELibreriaGrafica* pLibreria = pGraficos ? pGraficos->GetLibreria() : nullptr;
  if (pLibreria && szNombre) m_pGraficoFondo = pLibreria->GetGrafico(szNombre);
  // Set even when the graphic was not found. Draw tests both the flag and the pointer, and falls
  // back to the plain fill.
  m_bFondo = true;
}

void PantallaMensajeIntendencia::CargaFondo(const char* szGrl, const char* szGrafico) {
  LiberaFondo();
  m_pFondo = std::make_unique<GELibreriaGrafica>();
  // Looked up only after a successful load; m_pFondo must stay alive as long as the graphic is
  // drawn.
  if (szGrl && m_pFondo->Carga(szGrl) == 0 && szGrafico) m_pGraficoFondo = m_pFondo->GetGrafico(szGrafico);
  m_bFondo = true;
}

void PantallaMensajeIntendencia::Entra() { ModoMenus(); }

// The page objects stay in m_apPaginas for the next message. Only the active page, its background
// and the manager's root are let go.
void PantallaMensajeIntendencia::Sale() {
  LiberaFondo();
  if (m_pPagina) m_pPagina->Desactiva();
  m_pPagina = nullptr;
  if (m_pVentanas) m_pVentanas->SetRaiz(nullptr);
}

void PantallaMensajeIntendencia::Run() {
  if (m_pVentanas) m_pVentanas->Run();
}

void PantallaMensajeIntendencia::Draw(GEContextoGrafico& ctx) {
  int32_t x = 0, y = 0;
  // Marco receives x and y to set the corner at which the background is then drawn.
  Marco(ctx, x, y);
  if (m_bFondo && m_pGraficoFondo)
    DibujaFondoMenu(ctx, x, y, *m_pGraficoFondo);
  else
    Rellena(ctx, 64);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

void PantallaMensajeIntendencia::EventoInput(const TEventoInput& e) {
  // The base goes first so that Alt+Enter works here too, then the windows get the same event.
  PantallaBase::EventoInput(e);
  if (m_pVentanas) EventoVentanas(*m_pVentanas, kContextoVentanas, e);
}

void PantallaMensajeIntendencia::RatonFuera() {
  if (m_pVentanas) m_pVentanas->RatonFuera();
}

void PantallaMensajeIntendencia::CapturaCambiada() {
  if (m_pVentanas) m_pVentanas->AnulaCaptura();
}

int32_t PantallaMensajeIntendencia::GetCursor() { return m_pVentanas ? m_pVentanas->GetCursor() : 0; }
