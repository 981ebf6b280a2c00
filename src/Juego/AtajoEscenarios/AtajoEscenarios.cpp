/*
 * Shows the running mission's scenarios as a grid of icons in a window over the whole screen and
 * takes the active viewer to the one clicked. Carga fills the records from the mission's .ATE
 * file, while GeneraFichero builds them from the source bitmaps and writes that file; both go
 * through PreparaCon, which creates the window and the layout. The window only forwards drawing
 * and input. A click is stored as the selection and acted on in the next Run. Distribuye must
 * follow any change of zoom or window size, since drawing, scrolling and hit tests share its
 * figures.
 */
#include "Juego/AtajoEscenarios/AtajoEscenarios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "AppWindow/EventoInput.h"
#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"

namespace {

constexpr const char* kNombreVentana = "VENTANA ATAJO ESCENARIOS";
constexpr uint16_t kColorMarco = 0x9CD3, kColorTeclas = 0x07E0;
constexpr int32_t kTeclaEsc = 0x1B, kPgUp = 0x21, kPgDown = 0x22, kArriba = 0x26, kAbajo = 0x28;
constexpr size_t kMaxRuta = 259;

void TamPantalla(int32_t& w, int32_t& h) {
  w = 640, h = 480;
  if (g_ServiciosVisores.fnTamPantalla) g_ServiciosVisores.fnTamPantalla(w, h);
}

// Appends while the path stays within the system's limit.
void AnadeRuta(std::string& s, const std::string& parte) {
  // A part that doesn't fit is left out whole, never cut.
  if (s.size() + parte.size() <= kMaxRuta) s += parte;
}

// The whole file in one read of its size (a byte at a time through the stream took milliseconds).
bool LeeFichero(const std::string& sRuta, std::vector<uint8_t>& bytes) {
  // Opening at the end makes tellg give the file's size.
  std::ifstream f(host_path(sRuta), std::ios::binary | std::ios::ate);
  if (!f) return false;
  const std::streamoff n = f.tellg();
  if (n < 0 || !f.seekg(0)) return false;
  bytes.resize(size_t(n));
  f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(n));
  // Trims the buffer to what really arrived, so a short read yields fewer bytes, not zeros at the
  // end. An empty file is a success with no bytes.
  bytes.resize(size_t(f.gcount()));
  return !f.bad();
}

const char* TextoError(EErrorAtajo e) {
  switch (e) {
    case EErrorAtajo::cabecera: return "cabecera cortada";
    case EErrorAtajo::version: return "VER";
    case EErrorAtajo::ancho: return "TX";
    case EErrorAtajo::alto: return "TY";
    case EErrorAtajo::cuenta: return "NEscFiles";
    case EErrorAtajo::corte: return "fichero cortado";
    case EErrorAtajo::nombre_largo: return "nombre de 128 o mas";
    case EErrorAtajo::nombre_vacio: return "nombre sin terminar";
    case EErrorAtajo::faltan: return "faltan escenarios";
    // No error gives an empty text, which Carga can log when the file is sound but the mission has
    // no scenarios.
    case EErrorAtajo::ninguno: break;
  }
  return "";
}

// The running mission's scenarios (none without a world).
struct TEscenarioMision {
  std::string sNombre, sFichero;
};
std::vector<TEscenarioMision> EscenariosMision() {
  std::vector<TEscenarioMision> v;
  // A null world or a manager of another class both end in an empty list, which the callers
  // refuse.
  auto* g = g_pMundo ? dynamic_cast<GestorEscenarios*>(g_pMundo->m_pGestorEscenarios) : nullptr;
  if (!g) return v;
  for (int32_t i = 0; i < g->GetNumEscenarios(); ++i)
    if (CEscenario* e = g->Escenario(i)) v.push_back({e->m_sNombre, e->m_sFichero});
  return v;
}

}  // namespace

uint32_t ZoomOutAtajoValido(int32_t iValor) {
  // Cell and icon sizes are divided by this value, so a stored 0, or something like 3, becomes 2.
  return iValor == 1 || iValor == 2 || iValor == 4 || iValor == 8 ? uint32_t(iValor) : 2u;
}

// The qualified call names this class's version explicitly, as virtual dispatch in a destructor
// goes no further down anyway.
VentanaAtajoEscenarios::~VentanaAtajoEscenarios() { VentanaAtajoEscenarios::Cierra(); }

void VentanaAtajoEscenarios::Cierra() {
  // The parent was handed a bare pointer by Conmuta while CAtajoEscenarios owns the window, so it
  // has to leave the parent before it is destroyed.
  if (Ventana* p = GetPadre()) p->SacaHijo(this);
  Ventana::Cierra();
}

void VentanaAtajoEscenarios::Draw(GEContextoGrafico& ctx) { m_Atajo.Dibuja(ctx); }

bool VentanaAtajoEscenarios::EventoTeclado(int32_t, const TEventoInput& e) { return m_Atajo.Tecla(e); }

void VentanaAtajoEscenarios::EventoRaton(int32_t, const TEventoInput& e) { m_Atajo.Raton(e); }

CAtajoEscenarios::~CAtajoEscenarios() { Limpia(); }

void CAtajoEscenarios::Limpia() {
  // Destroying the window also detaches it if it is on screen.
  m_pVentana.reset();
  m_paEsc.clear();
  m_Cache.clear();
  m_pVistaPrevia.reset();
  // Without this, the same index in the next mission would pass for an already built preview.
  m_iVistaPrevia = -1;
  m_uZoomCache = 0;
  m_uCantEscenarios = 0;
  m_pszMision.clear();
  m_bOk = false;
  m_iSeleccion = -1;
}

void CAtajoEscenarios::Libera() { Limpia(); }

std::string CAtajoEscenarios::RutaFichero(const char* szMision) {
  const std::string m = szMision ? szMision : "";
  std::string s = "\\VELTA\\";
  // For a mission "M1" this gives \VELTA\DATA\MISIONES\M1\M1.ATE.
  for (const std::string& p : {std::string("DATA\\MISIONES\\"), m, std::string("\\"), m, std::string(".ATE")}) AnadeRuta(s, p);
  return s;
}

std::string CAtajoEscenarios::RutaFuente(const char* szMision, const std::string& sFichero) {
  const std::string m = szMision ? szMision : "";
  std::string s = "\\VELTA\\GRAFISTAS\\MISIONES\\";
  for (const std::string& p : {m, std::string("\\"), sFichero, std::string("\\Vista_1\\")}) AnadeRuta(s, p);
  // The exterior has its own file name: for "M1", ...\M1\EXTERIOR\Vista_1\RenderM1_000.bmp,
  // against ...\M1\CASA\Vista_1\Vista_1.bmp for a scenario "CASA". The comparison is case
  // sensitive, which is why GeneraFichero normalises the name.
  AnadeRuta(s, sFichero == "EXTERIOR" ? "Render" + m + "_000.bmp" : std::string("Vista_1.bmp"));
  return s;
}

bool CAtajoEscenarios::CreaVentana() {
  m_pVentana = std::make_unique<VentanaAtajoEscenarios>(*this);
  int32_t w = 0, h = 0;
  TamPantalla(w, h);
  const TRect r{0, 0, w, h};
  // Init returns 0 on success. The window isn't shown yet: Conmuta gives it a parent.
  return m_pVentana->Init(VentanaAtajoEscenarios::CAPA, kNombreVentana, &r) == 0;
}

bool CAtajoEscenarios::Prepara(const char* szMision, uint32_t uCantEscenarios) {
  // Passes an empty list on so that PreparaCon does the clearing, the logging and the refusal in
  // one place.
  if (uCantEscenarios == 0 || !szMision) return PreparaCon(szMision, {});
  return PreparaCon(szMision, std::vector<TAtajoEscenario>(uCantEscenarios));
}

bool CAtajoEscenarios::PreparaCon(const char* szMision, std::vector<TAtajoEscenario> escenarios) {
  // Clears before anything is checked, so even a refused call drops the previous mission. szMision
  // must not point into m_pszMision, which is emptied here.
  Limpia();
  if (escenarios.empty() || !szMision) {
    GLOG("ERR: uCantEscenarios>0 && pszMision\n");
    return false;
  }
  m_uCantEscenarios = uint32_t(escenarios.size());
  m_pszMision = szMision;
  m_paEsc = std::move(escenarios);
  if (!CreaVentana()) return false;
  m_uZoomOut = ZoomOutAtajoValido(g_pPreferencias ? g_pPreferencias->m_iZoomOutAtajoEscenarios : 2);
  // Needs the window's size, the zoom and the scenario count, all set above.
  Distribuye();
  m_iPrimeraFila = 0;
  // Set last: until then drawing, input, Run and Conmuta do nothing.
  m_bOk = true;
  return true;
}

void CAtajoEscenarios::Distribuye() {
  m_iAnchoCelda = TAMX_ICONITOS_ESC / int32_t(m_uZoomOut) + 24;
  m_iAltoCelda = TAMY_ICONITOS_ESC / int32_t(m_uZoomOut) + 16;
  const TRect& r = m_pVentana ? m_pVentana->GetRect() : TRect{};
  // At least one column: a window narrower than a cell still lists the scenarios.
  m_iColumnas = std::max(1, r.ancho / m_iAnchoCelda);
  // Rounds up so that a part-filled last row counts: 10 scenarios in 4 columns give 13 / 4 = 3
  // rows.
  m_iFilasTotales = int32_t((m_uCantEscenarios + uint32_t(m_iColumnas) - 1) / uint32_t(m_iColumnas));
  // Only rows that fit whole are counted; a remainder at the bottom stays empty.
  m_iFilasVisibles = r.alto / m_iAltoCelda;
}

void CAtajoEscenarios::GuardaFila() {
  // The row is kept under the mission's name, so each mission reopens where it was left. Without
  // preferences it lasts only in memory.
  if (g_pPreferencias) g_pPreferencias->SetAtajoEscenariosMision(m_pszMision.c_str(), m_iPrimeraFila);
}

void CAtajoEscenarios::AjustaAPantalla() {
  int32_t w = 0, h = 0;
  TamPantalla(w, h);
  // A different width is what triggers a new layout; otherwise this returns early, which keeps the
  // call in every Run cheap.
  if (!m_pVentana || m_pVentana->GetRect().ancho == w) return;
  m_pVentana->SetRect({0, 0, w, h});
  Distribuye();
  // The old row would point at other scenarios under a new column count, so the list goes back to
  // the top.
  m_iPrimeraFila = 0;
  GuardaFila();
}

int32_t CAtajoEscenarios::Carga(const char* szMision) {
  Limpia();
  if (!szMision) {
    GLOG("ERR: pszMision\n");
    return 1;
  }
  std::vector<uint8_t> bytes;
  const std::string sRuta = RutaFichero(szMision);
  if (!LeeFichero(sRuta, bytes)) {
    GLOG("ERR: No hay fichero .ATE para esta mision (%s)\n", sRuta.c_str());
    return 1;
  }
  const std::vector<TEscenarioMision> esc = EscenariosMision();
  std::vector<std::string> nombres;
  for (const TEscenarioMision& e : esc) nombres.push_back(e.sNombre);
  // The mission's scenario names go in as well, for the file to be checked against them.
  TLecturaAtajo r = LeeAtajo(bytes.data(), bytes.size(), &nombres);
  // Without a running mission the name list is empty and the file is refused even if it reads
  // well.
  if (r.error != EErrorAtajo::ninguno || nombres.empty()) {
    GLOG("ERR: El fichero .ATE %s no es el apropiado (%s:%d, escenarios de la mision %d)\n", sRuta.c_str(),
         TextoError(r.error), r.iValor, int32_t(nombres.size()));
    return 1;
  }
  // One record a scenario, in order: their icons move in (no blank icon is made first).
  std::vector<TAtajoEscenario> escenarios;
  escenarios.reserve(r.registros.size());
  for (TRegistroAtajo& g : r.registros) escenarios.push_back({std::move(g.sFichero), std::move(g.sNombre), std::move(g.icono)});
  // PreparaCon can fail after storing the records, so they are cleared again to leave the object
  // empty.
  if (!PreparaCon(szMision, std::move(escenarios))) {
    Limpia();
    return 1;
  }
  m_iPrimeraFila = g_pPreferencias ? g_pPreferencias->GetAtajoEscenariosMision(szMision) : 0;
  // The stored row may date from another zoom or screen size. With 10 scenarios in 4 columns, row
  // 2 starts at 8 and is kept, while row 3 would start at 12 and goes back to 0. The product is
  // 64-bit because a large stored row could overflow 32.
  if (m_iPrimeraFila < 0 || int64_t(m_iPrimeraFila) * m_iColumnas >= int64_t(m_uCantEscenarios)) {
    m_iPrimeraFila = 0;
    GuardaFila();
  }
  return 0;
}

void CAtajoEscenarios::GeneraFichero() {
  const char* szNombre = g_pJuego ? g_pJuego->GetNombreMision() : nullptr;
  // Only a warning: a longer name still produces its file, while a null one is refused by Prepara
  // below.
  if (!szNombre || std::strlen(szNombre) != 2)
    GLOG("WAR: LO DEL ATAJO DE ESCENARIOS SOLO SE DEBE USAR PARA EL .MIS PRINCIPAL DE CADA MISION\n");
  const std::vector<TEscenarioMision> esc = EscenariosMision();
  // Replaces whatever was loaded with one empty record per scenario, filled in by the loop.
  if (!Prepara(szNombre, uint32_t(esc.size()))) return;
  GLOG("INF: leyendo fondos para fichero .ATE...\n");
  for (size_t i = 0; i < esc.size(); ++i) {
    TAtajoEscenario& a = m_paEsc[i];
    GLOG("INF:    %s\n", esc[i].sFichero.c_str());
    // Keeps what precedes the first dot; without a dot, find returns npos and the whole name
    // stays.
    a.pszFile = esc[i].sFichero.substr(0, esc[i].sFichero.find('.'));
    // Sets the exact spelling that RutaFuente compares with, whatever case the scenario's name
    // uses.
    if (IgualesSinCaso(esc[i].sNombre.c_str(), "EXTERIOR")) a.pszFile = "EXTERIOR";
    a.pszName = esc[i].sNombre;
    const std::string sFuente = RutaFuente(m_pszMision.c_str(), a.pszFile);
    std::vector<uint8_t> bytes;
    TImagenAtajo imagen;
    std::string sError;
    if (!LeeFichero(sFuente, bytes)) {
      GLOG("ERR: No encontrado el fichero:%s\n", sFuente.c_str());
      // A missing or unusable bitmap gets a blank icon, so the file still holds one record per
      // scenario, in order.
      imagen = ImagenAtajoEnBlanco();
    } else if (!LeeBmpAtajo(bytes.data(), bytes.size(), imagen, sError)) {
      GLOG("ERR: El fichero %s no vale para el atajo de escenarios: %s\n", sFuente.c_str(), sError.c_str());
      imagen = ImagenAtajoEnBlanco();
    }
    a.Icono = HazIconoAtajo(imagen);
  }
  EscribeFichero();
}

void CAtajoEscenarios::EscribeFichero() {
  GLOG("INF: grabando fichero .ATE...\n");
  std::vector<TRegistroAtajo> regs;
  for (const TAtajoEscenario& a : m_paEsc) regs.push_back({a.pszFile, a.pszName, a.Icono});
  const std::vector<uint8_t> bytes = EscribeAtajo(regs);
  const std::string sRuta = host_path(RutaFichero(m_pszMision.c_str()));
  std::ofstream f(sRuta, std::ios::binary | std::ios::trunc);
  // The stream buffers its output, so a full disk may show only at flush; testing it here keeps
  // the success message from being logged too early.
  if (!f || !f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())) || !f.flush()) {
    GLOG("ERR: No se ha podido grabar el fichero .ATE %s\n", sRuta.c_str());
    return;
  }
  GLOG("INF: fin de la creacion del fichero .ATE\n");
}

void CAtajoEscenarios::Conmuta() {
  if (!m_bOk || !m_pVentana) return;
  // Having a parent is what marks the window as shown, so no separate flag has to be kept in step.
  if (Ventana* p = m_pVentana->GetPadre()) {
    p->SacaHijo(m_pVentana.get());
  } else if (Ventana* pRaiz = g_pJuego ? g_pJuego->GetRaizVentanas() : nullptr) {
    pRaiz->MeteHijo(m_pVentana.get());
    // Fits the window to the current screen before its first draw.
    AjustaAPantalla();
  }
  // Holds back the Alt preview after each switch. Dibuja counts down before testing, so the
  // preview can appear from the fifth draw on.
  m_iEspera = 5;
}

void CAtajoEscenarios::Run() {
  if (!m_bOk) return;
  AjustaAPantalla();
  if (m_iSeleccion == -1) return;
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  // Without an active viewer the jump is skipped, yet the selection is still used up and the
  // window still closes.
  if (VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr) v->VeAEscenario(m_iSeleccion);
  // Cleared so that one click causes one jump and one Conmuta.
  m_iSeleccion = -1;
  Conmuta();
}

int32_t CAtajoEscenarios::IndiceEnPunto(int32_t x, int32_t y) const {
  // Negative coordinates must go first, since division rounds towards zero and -5 would land in
  // cell 0. Cell sizes are tested in case no layout has been made.
  if (m_iAnchoCelda <= 0 || m_iAltoCelda <= 0 || x < 0 || y < 0) return -1;
  const int32_t iColumna = x / m_iAnchoCelda;
  // Otherwise a click in the margin on the right would count as the first icons of the next row.
  if (iColumna >= m_iColumnas) return -1;  // past the last column
  // With 4 columns and row 2 at the top, a point in column 1 of the second visible row gives 1 +
  // (2 + 1) * 4 = 13.
  const int64_t i = int64_t(iColumna) + (int64_t(m_iPrimeraFila) + y / m_iAltoCelda) * m_iColumnas;
  return i < int64_t(m_uCantEscenarios) ? int32_t(i) : -1;
}

const GEBitmap* CAtajoEscenarios::Bitmap(uint32_t i, uint32_t uZoom) {
  auto hazBitmap = [this](uint32_t k, uint32_t z) -> std::unique_ptr<GEBitmap> {
    const uint32_t w = TAMX_ICONITOS_ESC / z, h = TAMY_ICONITOS_ESC / z;
    auto b = std::make_unique<GEBitmap>();
    if (b->Crea(w, h, 16) != 0) return nullptr;
    IconoARgb565(m_paEsc[k].Icono, z, reinterpret_cast<uint16_t*>(b->m_pPixeles));
    return b;
  };
  if (i >= m_paEsc.size()) return nullptr;
  // The full-size preview has its own single slot, so showing it doesn't throw away the grid's
  // bitmaps. When the grid itself is at zoom 1, both use the cache below.
  if (uZoom == 1 && m_uZoomOut != 1) {
    if (m_iVistaPrevia != int32_t(i)) m_pVistaPrevia = hazBitmap(i, 1), m_iVistaPrevia = int32_t(i);
    return m_pVistaPrevia.get();
  }
  // The cache holds one zoom at a time. Returned pointers belong to this object and last until the
  // zoom changes, the preview moves to another icon or Limpia runs.
  if (m_uZoomCache != uZoom) m_Cache.clear(), m_uZoomCache = uZoom;
  if (m_Cache.size() != m_paEsc.size()) m_Cache.resize(m_paEsc.size());
  // Bitmaps are made when first drawn, so scenarios never scrolled to cost nothing. An entry whose
  // creation failed stays null and is tried again on the next draw.
  if (!m_Cache[i]) m_Cache[i] = hazBitmap(i, uZoom);
  return m_Cache[i].get();
}

void CAtajoEscenarios::DibujaIcono(GEContextoGrafico& ctx, uint32_t i, int32_t x, int32_t y, uint32_t uZoom) {
  const int32_t w = TAMX_ICONITOS_ESC / int32_t(uZoom), h = TAMY_ICONITOS_ESC / int32_t(uZoom);
  // If the bitmap can't be made, the frame and the name are still drawn, so the scenario can be
  // recognised and clicked.
  if (const GEBitmap* b = Bitmap(i, uZoom)) ctx.DibujaGrafico(x, y, b, 0, nullptr, 1, 32, nullptr, 0);
  ctx.Rectangulo({x - 1, y - 1, w + 2, h + 2}, kColorMarco, 1);
  // Shortens the name to the icon's width: 32 characters at zoom 1, 16 at 2 and 8 at 4. Zoom 8
  // would give 4 and is raised to 5.
  const size_t n = std::min<size_t>(std::max(256 / (8 * int32_t(uZoom)), 5), 33);
  const std::string sNombre = m_paEsc[i].pszFile.substr(0, n);
  GEContextoGrafico::Printf(&ctx, x, y + h, ctx.RGBToPixel(255, 255, 255), 0, "%s", sNombre.c_str());
}

void CAtajoEscenarios::Dibuja(GEContextoGrafico& ctx) {
  if (!m_bOk || m_uCantEscenarios == 0 || !m_pVentana) return;
  const TRect& r = m_pVentana->GetRect();
  // Index of the first scenario shown; it runs on across rows, so both loops also stop at the last
  // scenario.
  uint32_t e = uint32_t(std::max(0, m_iPrimeraFila)) * uint32_t(m_iColumnas);
  for (int32_t fila = 0; fila < m_iFilasVisibles && e < m_uCantEscenarios; ++fila)
    for (int32_t c = 0; c < m_iColumnas && e < m_uCantEscenarios; ++c, ++e)
      DibujaIcono(ctx, e, c * m_iAnchoCelda, fila * m_iAltoCelda, m_uZoomOut);
  const uint16_t rojo = ctx.RGBToPixel(255, 0, 0);
  if (m_iPrimeraFila > 0) GEContextoGrafico::Printf(&ctx, r.ancho - 48, 0, rojo, 0, "mas...");
  // The upper mark means rows hidden above, this one rows hidden below.
  if (m_iPrimeraFila + m_iFilasVisibles < m_iFilasTotales)
    GEContextoGrafico::Printf(&ctx, r.ancho - 48, r.alto - 20, rojo, 0, "mas...");
  GEContextoGrafico::Printf(&ctx, 0, r.alto - 20, kColorTeclas, 0, "Teclas: LEFTCLICK, RUEDARATON, ALT, CTRL+RUEDA");
  if (m_iEspera > 0) --m_iEspera;
  // At zoom 1 the grid already shows the icons at full size, so there is no preview. The key test
  // is an optional callback; without it the preview never appears.
  if (m_fnAltPulsado && m_fnAltPulsado() && m_uZoomOut != 1 && m_iEspera == 0) {
    const int32_t i = IndiceEnPunto(m_iRatonX, m_iRatonY);
    // Drawn last so that it lies over the grid.
    if (i >= 0) DibujaIcono(ctx, uint32_t(i), r.ancho / 2 - 128, r.alto - 192, 1);
  }
}

void CAtajoEscenarios::Rueda(int32_t iMuescas, bool bControl) {
  if (bControl) {
    uint32_t z = m_uZoomOut;
    // Shifts of 32 or more would be undefined: three notches already reach either end.
    const int32_t n = std::clamp(iMuescas, -8, 8);
    // Positive notches halve the divisor and so enlarge the icons. From 2, one notch gives 1 and
    // two give 0, which the clamp below brings back to 1; powers of two thus stay powers of two.
    z = n > 0 ? z >> n : z << -n;
    z = std::clamp<uint32_t>(z, 1, 8);
    if (g_pPreferencias) g_pPreferencias->SetZoomOutAtajoEscenarios(int32_t(z));
    // Both must be read before Distribuye changes the column count.
    const int32_t iColumnasAntes = m_iColumnas, iFilaAntes = m_iPrimeraFila;
    m_uZoomOut = ZoomOutAtajoValido(int32_t(z));
    Distribuye();
    // Keeps about the same scenario at the top: row 6 of 4 columns starts at 24, which is row 3
    // with 8 columns. Rounding down means the new start never lies beyond the old one, so it stays
    // within the list.
    m_iPrimeraFila = iFilaAntes * iColumnasAntes / std::max(1, m_iColumnas);
    GuardaFila();
    return;
  }
  // The sign of iMuescas decides which of the two loops runs; positive notches scroll up a row at
  // a time.
  for (int32_t k = 0; k < iMuescas; ++k) {
    if (m_iPrimeraFila > 0) --m_iPrimeraFila;
    GuardaFila();
  }
  for (int32_t k = 0; k < -iMuescas; ++k) {
    // Stops as soon as the last row is visible, so the list can't scroll off into empty space.
    if (m_iPrimeraFila + m_iFilasVisibles < m_iFilasTotales) ++m_iPrimeraFila;
    GuardaFila();
  }
}

void CAtajoEscenarios::Raton(const TEventoInput& e) {
  if (!m_bOk) return;
  if (e.iTipo == EVI_MOUSEMOVE) {
    // Remembered because Dibuja needs the pointer's position for the preview, and drawing receives
    // no events.
    m_iRatonX = e.a, m_iRatonY = e.b;
  } else if (e.iTipo == EVI_LBUTTONDOWN) {
    // A click outside the icons stores -1, which Run takes as no selection.
    m_iSeleccion = IndiceEnPunto(e.a, e.b);
  } else if (e.iTipo == EVI_MOUSEWHEEL) {
    // A wheel notch is 120 units, so 240 gives two notches; the division drops any fraction.
    Rueda(e.c / 120, (e.uModificadores & MOD_CONTROL) != 0);
  }
}

bool CAtajoEscenarios::Tecla(const TEventoInput& e) {
  if (!m_bOk || e.iTipo != EVI_KEYDOWN) return false;
  const int32_t iFila = m_iPrimeraFila;
  switch (e.a) {
    // Returns before GuardaFila, since closing doesn't move the list.
    case kTeclaEsc: Conmuta(); return true;
    case kPgUp: m_iPrimeraFila = std::max(0, iFila - m_iFilasVisibles); break;
    case kPgDown:
      m_iPrimeraFila = iFila + m_iFilasVisibles;
      // Keeps the last page full: with 10 rows, 4 of them visible, row 3 goes to 6 and not 7. When
      // everything fits, the difference is zero or negative and the row becomes 0.
      if (iFila + 2 * m_iFilasVisibles > m_iFilasTotales) m_iPrimeraFila = std::max(0, m_iFilasTotales - m_iFilasVisibles);
      break;
    case kArriba: m_iPrimeraFila = std::max(0, iFila - 1); break;
    case kAbajo:
      if (iFila + m_iFilasVisibles < m_iFilasTotales) ++m_iPrimeraFila;
      break;
    // Keys not used here return false and leave the stored row untouched.
    default: return false;
  }
  GuardaFila();
  return true;
}
