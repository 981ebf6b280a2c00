// The viewer buttons, the optics frame, the help pointer and the binoculars information window.
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Utils/GrabaCarga.h"
#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

// --- BotonVisor -------------------------------------------------------------------------------------

BotonVisor::~BotonVisor() {
  // The viewer is told while the button still exists; a button that was never initialised has no
  // viewer to tell.
  if (m_pVisor) m_pVisor->OlvidaBoton(this);
}

int32_t BotonVisor::Init(VentanaVisorMundo* pVisor, int32_t iId, int32_t iCapa, const char* szNombre,
                         const char* szNombre2, const char* szNombre3) {
  // Closing first lets the same object be initialised again for another viewer or picture.
  Cierra();
  m_bActivo = m_bPulsado = m_bRatonEncima = 0;
  m_bEspejo = 0;
  Ventana::Init(iCapa, nullptr, nullptr);
  m_pVisor = pVisor;
  m_nId = iId;
  // Without the service or its library set, the three graphics stay null; the button then has an
  // empty rectangle and draws no picture.
  CResourceLibrary* lib = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
  auto busca = [&](const char* n) { return n && lib ? lib->BuscaGrafico(n) : nullptr; };
  m_pGrafico = busca(szNombre), m_pGrafico2 = busca(szNombre2), m_pGrafico3 = busca(szNombre3);
  // One factor for each row that Draw chooses: row 0 at rest, row 1 pressed or active, row 2 under
  // the pointer.
  static constexpr float kFactores[] = {1.0f, 1.4f, 1.2f};
  FilasBrillo(m_pGrafico, kFactores, 3);
  // Must follow the graphic lookups, since SetPos takes the size from them.
  SetPos(0, 0);
  return 0;
}

void BotonVisor::Cierra() {
  if (EstaIniciada()) Ventana::Cierra();
}

// The rectangle takes the largest width and the largest height separately: graphics of 20 × 10 and
// 16 × 14 give 20 × 14.
void BotonVisor::SetPos(int32_t x, int32_t y) {
  int32_t w = 0, h = 0;
  for (const GEGrafico* g : {m_pGrafico, m_pGrafico2, m_pGrafico3})
    if (g) w = std::max(w, int32_t(g->m_uAncho)), h = std::max(h, int32_t(g->m_uAlto));
  SetRect({x, y, w, h});
}

void BotonVisor::RatonSale() {
  m_bRatonEncima = 0;
  Ventana::RatonSale();
}

void BotonVisor::Draw(GEContextoGrafico& ctx) {
  GEContextoGrafico sub;
  int32_t d[2];
  if (m_pGrafico && PreparaContexto(sub, ctx, d)) {
    MedidaPerfil perfil("Interfaz");
    // Pressed or active wins over the pointer being on the button.
    const uint32_t fila = m_bPulsado || m_bActivo ? 1 : m_bRatonEncima ? 2 : 0;
    sub.DibujaGrafico(d[0], d[1], m_pGrafico, fila, nullptr,
                      m_bEspejo ? (MODO_COPIA | GEContextoGrafico::DIBUJO_ESPEJO) : MODO_COPIA, 32, nullptr, 0);
  }
  Ventana::Draw(ctx);
}

// Only the opaque pixels of the first graphic count, so a click on a transparent corner misses the
// button. Without that graphic, the whole rectangle counts.
bool BotonVisor::Contiene(int32_t x, int32_t y) {
  if (!Ventana::Contiene(x, y)) return false;
  if (!m_pGrafico) return true;
  int64_t gx = int64_t{x} - m_rRect.x;
  const int64_t gy = int64_t{y} - m_rRect.y;
  // Undoes the mirrored drawing: with a width of 20, column 0 on screen is column 19 of the
  // graphic. A point beyond the graphic, possible when another one widened the rectangle, becomes
  // negative and is rejected below.
  if (m_bEspejo) gx = int64_t(m_pGrafico->m_uAncho) - 1 - gx;
  if (gx < 0 || gy < 0) return false;
  return !m_pGrafico->EsTransparente(uint32_t(gx), uint32_t(gy));
}

void BotonVisor::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_LBUTTONDOWN || e.iTipo == EVI_RBUTTONDOWN) {
    m_bPulsado = 1;
    // The capture brings the release here even when the pointer has left the button, so the
    // pressed state does not stick.
    if (GestorVentanas* g = BuscaGestor()) g->Captura(this);
    return;
  }
  // A release without an earlier press on this button is ignored, as is one after PierdeCaptura
  // has cleared the press.
  if ((e.iTipo == EVI_LBUTTONUP || e.iTipo == EVI_RBUTTONUP) && m_bPulsado) {
    m_bPulsado = 0;
    if (GestorVentanas* g = BuscaGestor()) g->LiberaCaptura(this);
    // The press counts only from the running mission and with the pointer still on the button.
    if (iOrigen == 0 && Contiene(e.a, e.b) && m_pVisor) m_pVisor->BotonPulsado(m_nId);
  }
}

// --- MarcoVisor ---------------------------------------------------------------------------------------

MarcoVisor::MarcoVisor() = default;
MarcoVisor::~MarcoVisor() { Libera(); }

int32_t MarcoVisor::Init() {
  Libera();
  m_eTipo = MARCO_NINGUNO;
  m_bIniciado = 1;
  return 0;
}

void MarcoVisor::Libera() {
  // The graphic comes from this library, so its pointer must be cleared whenever the library is
  // released.
  m_pLibreria.reset();
  m_pGrafico = nullptr;
  m_bIniciado = 0;
}

void MarcoVisor::SetTipo(int32_t iTipo) {
  // The type is recorded before loading and stays set when the load fails; Draw then leaves out
  // the frame because the graphic is null.
  m_eTipo = iTipo;
  m_pLibreria.reset();
  m_pGrafico = nullptr;
  if (iTipo != MARCO_PRISMATICOS && iTipo != MARCO_MIRILLA) return;
  // The same name serves for the file and for the graphic inside it.
  const char* nombre = iTipo == MARCO_PRISMATICOS ? "PRISMATICOS" : "MIRILLA";
  char ruta[64];
  std::snprintf(ruta, sizeof(ruta), "%s%s.GRL", "DATA\\INTERFAZ\\", nombre);
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  if (m_pLibreria && m_pLibreria->Carga(ruta) == 0) m_pGrafico = m_pLibreria->GetGrafico(nombre);
}

int32_t MarcoVisor::Draw(GEContextoGrafico& ctx) {
  // The magnifier is drawn first, at the centre of the context, so that the frame goes over it. It
  // does not depend on the frame graphic having loaded.
  if (m_eTipo == MARCO_PRISMATICOS && g_ServiciosVisores.fnDibujaLupa)
    g_ServiciosVisores.fnDibujaLupa(ctx, ctx.GetAncho() / 2, ctx.GetAlto() / 2);
  if ((m_eTipo == MARCO_PRISMATICOS || m_eTipo == MARCO_MIRILLA) && m_pGrafico)
    ctx.DibujaGrafico(0, 0, m_pGrafico, 0, nullptr, MODO_COPIA, 32, nullptr, 0);
  return 0;
}

int32_t MarcoVisor::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The flag and the type pass through locals, so a failed read or a type out of range leaves the
  // current frame as it was.
  uint8_t iniciado = m_bIniciado;
  if (GrabaCargaCampo(p, bGraba, &iniciado, 1)) return 1;
  if (!iniciado) {
    if (!bGraba) Libera();
    return 0;
  }
  int32_t tipo = m_eTipo;
  if (GrabaCargaCampo(p, bGraba, &tipo, 4)) return 1;
  if (!bGraba) {
    if (tipo < MARCO_NINGUNO || tipo > MARCO_MIRILLA) {
      GLOG("ERR: GVVI: tipo de optica %d\n", tipo);
      return 1;
    }
    m_bIniciado = 1;
    // The record holds only the type, so the library and graphic are loaded again from it.
    SetTipo(tipo);
  }
  return 0;
}

// --- help pointer --------------------------------------------------------------------------------------

namespace {
struct FilaAyuda {
  int32_t iTipo;
  const char* szPagina;
};
// Several types may share a page: 21, 44, 63 and 80 all give "CAJAS". The last row marks the end,
// and its number is not a type that can be looked up.
constexpr FilaAyuda kAyuda[] = {
    {33, "CIZALLAS"}, {30, "BOTIQUIN"}, {96, "ARMARIOS"}, {21, "CAJAS"}, {44, "CAJAS"}, {63, "CAJAS"},
    {80, "CAJAS"}, {39, "DETECTOR_DE_MINAS"}, {70, "ESCALA_PORTATIL"}, {49, "GANZUA"}, {43, "PRISMATICOS"},
    {58, "RADIO"}, {87, "RATA"}, {5, "SENYUELO"}, {35, "SOPLETE"}, {20, "TABACO"}, {16, "UNIFORME_ALEMAN"},
    {24, "VEHICULO"}, {25, "VEHICULO"}, {12, "PISTOLA"}, {37, "BAZOOKA"}, {7, "BOMBA_ACTIVABLE"}, {15, "CUCHILLO"},
    {38, "GRANADA"}, {13, "RIFLE_CORTO"}, {14, "RIFLE_FRANCOTIRADOR"}, {40, "MINA_ANTIPERSONAL "},
    {41, "MINA_ANTITANQUE"}, {54, "POSTE"}, {31, "ALEMANES"}, {8, "ALEMANES"}, {3, "ESCALA"}, {55, "ESCALA"},
    {2, "PUERTA"}, {53, "PUERTA"}, {1, "VENTANA"}, {57, "METRALLETA"}, {52, "ESCONDITE"}, {65, "ESCONDITE"},
    {2147483647, nullptr}};
}  // namespace

const char* GetNombrePaginaManualPorTipo(int32_t iTipo) {
  for (const FilaAyuda& f : kAyuda) {
    if (f.iTipo == 2147483647) break;
    if (f.iTipo == iTipo) return f.szPagina;
  }
  return nullptr;
}

// The right button leaves the help mode; the left button asks for the page of whatever lies under
// the pointer. Other events do nothing.
void ModoRatonAyuda::EventoRaton(int32_t, Ventana* pRaiz, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    // Returns straight after this call, without using the mode object once it has been replaced.
    if (pRaiz && pRaiz->GetGestor()) pRaiz->GetGestor()->SetModoRaton(nullptr);
    return;
  }
  if (e.iTipo != EVI_LBUTTONDOWN || !pRaiz) return;
  Ventana* h = pRaiz->GetHijoEnPunto(e.a, e.b);
  if (!h) return;
  const TObjetoEnPunto o = h->GetObjetoEnPunto(e.a, e.b);
  char pagina[64] = {};
  if (o.pBicho) {
    const char* sz = GetNombrePaginaManualPorTipo(o.pBicho->m_eTipoInfoEspecial);
    // A unit whose type is not in the table gives an empty page name, which is still passed on;
    // the window's own help text is not used instead.
    std::snprintf(pagina, sizeof(pagina), "%s", sz ? sz : "");
  } else {
    h->GetTextoAyuda(pagina, sizeof(pagina));
  }
  if (g_ServiciosMundoVisores.fnMuestraManual) g_ServiciosMundoVisores.fnMuestraManual(pagina);
}

// --- rank text ----------------------------------------------------------------------------------------

const char* TextoDeRango(int32_t iRango) {
  static const char* const kClaves[4] = {"RNIN", "RSOL", "RCAB", "ROFI"};
  if (iRango < 0 || iRango > 3 || !g_pGestorStr) return "";
  return g_pGestorStr->GetStr(CGestorStr::EmpaquetaId(kClaves[iRango]));
}

// --- binoculars information window -------------------------------------------------------------------

VentanaInfoPrismaticos::VentanaInfoPrismaticos() = default;
VentanaInfoPrismaticos::~VentanaInfoPrismaticos() { m_refBicho.Suelta(); }

int32_t VentanaInfoPrismaticos::Init(int32_t iCapa) {
  Cierra();
  Ventana::Init(iCapa, "VENTANA INFO PRISMATICOS", nullptr);
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  // The window is already initialised when this fails, but its graphics are null, so SetPos and
  // the panel part of Draw do nothing.
  if (!m_pLibreria || m_pLibreria->Carga("DATA\\INTERFAZ\\InfoPrismaticos.grl") != 0) return 1;
  m_pFondo = m_pLibreria->GetGrafico("FondoInfoPrismaticos");
  m_pBarraVida = m_pLibreria->GetGrafico("BarraVidaInfoPrismaticos");
  return m_pFondo && m_pBarraVida ? 0 : 1;
}

void VentanaInfoPrismaticos::Cierra() {
  // The graphics come from the library released next, so their pointers are cleared with it. The
  // watched unit is kept, and closing the window does not forget it.
  m_pFondo = m_pBarraVida = nullptr;
  m_pLibreria.reset();
  Ventana::Cierra();
}

void VentanaInfoPrismaticos::SetBicho(IBicho* pBicho) {
  // The reference empties itself when the unit goes, and Draw then shows the background alone.
  if (pBicho) m_refBicho.Set(pBicho, pBicho->m_ListaRefs);
  else m_refBicho.Suelta();
}

void VentanaInfoPrismaticos::SetPos(int32_t x, int32_t y) {
  // The size comes from the background graphic, so a position set before a successful Init has no
  // effect.
  if (!EstaIniciada() || !m_pFondo) return;
  SetRect({x, y, int32_t(m_pFondo->m_uAncho), int32_t(m_pFondo->m_uAlto)});
}

void VentanaInfoPrismaticos::Draw(GEContextoGrafico& ctx) {
  GEContextoGrafico sub;
  int32_t d[2];
  if (m_pFondo && PreparaContexto(sub, ctx, d)) {
    const int32_t ox = d[0], oy = d[1];
    sub.DibujaGrafico(ox, oy, m_pFondo, 0, nullptr, MODO_COPIA, 32, nullptr, 0);
    IBicho* b = m_refBicho.Get();
    const GEFuente* f = Fuente(8);
    if (b && f) {
      const uint16_t negro = sub.RGBToPixel(0, 0, 0);
      // The first three lines are one line height plus 3 pixels apart: with a height of 12, they
      // start 26, 41 and 56 pixels down. The life line is fixed at 75.
      const int32_t alto = f->GetAltoLinea();
      char linea[160];
      std::snprintf(linea, sizeof(linea), "Rank: %s", TextoDeRango(b->m_eRango));
      sub.DibujaTexto(f, ox + 5, oy + 26, negro, linea, 1);
      uint8_t flags = 0;
      int32_t arma = 0;
      const bool soldado = g_ServiciosMundoVisores.fnInfoSoldado && g_ServiciosMundoVisores.fnInfoSoldado(b, flags, arma);
      // Without soldier information or without bit 0x2, the name is asked for weapon 0.
      if (!soldado || !(flags & 0x2)) arma = 0;
      const char* nombreArma = g_ServiciosMundoVisores.fnNombreArma ? g_ServiciosMundoVisores.fnNombreArma(arma) : "";
      std::snprintf(linea, sizeof(linea), "Weapon: %s", nombreArma ? nombreArma : "");
      sub.DibujaTexto(f, ox + 5, oy + alto + 29, negro, linea, 1);
      const char* sasi = g_pGestorStr ? g_pGestorStr->GetStrId("SASI") : "";
      const char* valor = g_pGestorStr ? g_pGestorStr->GetStrId(flags & 0x1 ? "SSEL" : "NSEL") : "";
      std::snprintf(linea, sizeof(linea), "%s: %s", sasi, valor);
      sub.DibujaTexto(f, ox + 5, oy + 2 * alto + 32, negro, linea, 1);
      sub.DibujaTexto(f, ox + 5, oy + 75, negro, "Life: ", 1);
      if (m_pBarraVida && b->m_iVidaInicial > 0) {
        // Life is held within [0, initial]; an initial life of 0 draws no bar.
        const int32_t vida = std::clamp(b->m_iVida, 0, b->m_iVidaInicial);
        // The product is made in 64 bits so that it cannot overflow before the division. A life of
        // 45 out of 60 with a bar of 80 pixels gives 60.
        const int32_t ancho = int32_t(int64_t(vida) * int32_t(m_pBarraVida->m_uAncho) / b->m_iVidaInicial);
        // The bar starts right after its label and is centred on height 75: a bar 10 pixels high
        // starts at 70.
        const int32_t x = ox + f->GetAnchoTexto("Life: ") + 5, y = oy - int32_t(m_pBarraVida->m_uAlto) / 2 + 75;
        // The sub-context cuts the full graphic at the computed width instead of squeezing it. The
        // drawing offset is 0 unless the bar starts outside the context: at x = -4 it is -4, so
        // the hidden columns are skipped.
        GEContextoGrafico barra;
        if (ancho > 0 && SubContexto(barra, sub, {x, y, ancho, int32_t(m_pBarraVida->m_uAlto)}))
          barra.DibujaGrafico(x - std::max(x, 0), y - std::max(y, 0), m_pBarraVida, 0, nullptr, MODO_COPIA, 32, nullptr, 0);
      }
    }
  }
  Ventana::Draw(ctx);
}
