// The credits, the tutorial list and desktop with the hand that brings the next sheet, and the
// window-system test window.
#include <cstdio>
#include <new>

#include "AppWindow/EventoInput.h"
#include <vector>

#include "Base/Log.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/FotogramaModelo3D.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/Superficie.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Paginas_local.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/GestorPartidas.h"

using namespace paginas;

// --- credits ----------------------------------------------------------------------------------

namespace {
// "Creditos_6_1" comes before "Creditos_6".
constexpr const char* kImagenesCreditos[PaginaCreditos::NUM_IMAGENES] = {
    "Creditos_0.jpg", "Creditos_1.jpg", "Creditos_2.jpg", "Creditos_3.jpg", "Creditos_4.jpg", "Creditos_5.jpg",
    "Creditos_6_1.jpg", "Creditos_6.jpg", "Creditos_7.jpg", "Creditos_8.jpg", "Creditos_9.jpg"};
}  // namespace

// Gives null for an index outside the table. Muestra reads the table directly instead, so
// m_iIndice has to stay between 0 and NUM_IMAGENES - 1.
const char* PaginaCreditos::NombreImagen(int32_t i) {
  return i >= 0 && i < NUM_IMAGENES ? kImagenesCreditos[i] : nullptr;
}

// Loads the picture for the current index as the host's background. Under a host other than
// HOST_PRINCIPAL nothing is loaded, though the index still moves.
void PaginaCreditos::Muestra() {
  char sz[128];
  std::snprintf(sz, sizeof sz, "%s%s", "DATA\\CREDITOS\\", kImagenesCreditos[m_iIndice]);
  if (m_pHost && m_iTipoHost == HOST_PRINCIPAL) m_pHost->CargaFondoImagen(sz, "CREDITOS_0");
}

void PaginaCreditos::Entra() {
  m_iIndice = 0;
  Muestra();
  ColocaPagina();
  FocoInicial();
}

void PaginaCreditos::Sale() { SetFoco(nullptr); }

// Left and right stop at the ends instead of wrapping: at index 0 the left key keeps 0, and the
// same picture is simply loaded again.
bool PaginaCreditos::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_IZQUIERDA:
      if (m_iIndice - 1 >= 0) --m_iIndice;
      Muestra();
      return true;
    case VK_DERECHA:
      if (m_iIndice < NUM_IMAGENES - 1) ++m_iIndice;
      Muestra();
      return true;
    case VK_ESC:
      // The key counts as handled under any host, but only the main one has the menu page to go
      // back to.
      if (m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MENU_PRINCIPAL);
      return true;
    case VK_ENTER: PulsaHijoActivo(); return true;
    case VK_ARRIBA:
    case VK_ABAJO: MueveFoco(e.a); return true;
    default: return false;
  }
}

// Joystick code 1 acts like Enter, and codes 4 and 5 like the up and down keys. The pictures are
// turned only from the keyboard.
void PaginaCreditos::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 1) PulsaHijoActivo();
  if (e.a == 4) MueveFoco(VK_ARRIBA);
  if (e.a == 5) MueveFoco(VK_ABAJO);
}

// --- tutorial list ----------------------------------------------------------------------------

std::string PaginaEscritorioTutorial::Escritorio(int32_t i) { return "tutorial_" + std::to_string(i + 1) + ".GRL"; }

// Indices start at 0 and file numbers at 1, padded to two digits: index 0 gives DV01.ROL and index
// 9 gives DV10.ROL.
std::string PaginaEscritorioTutorial::Demo(int32_t i) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "DV%02d.ROL", i + 1);
  return sz;
}

std::string PaginaEscritorioTutorial::IdTitulo(int32_t i) {
  char sz[24];
  std::snprintf(sz, sizeof sz, "TU%02d", i + 1);
  return sz;
}

// Only the start button lasts as long as the page. The list is made in Entra and deleted in Sale,
// so code that runs between visits cannot count on it.
int32_t PaginaTutoriales::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBoton();
  return 0;
}

void PaginaTutoriales::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pEmpezar, 234, 442);
  Coloca(m_pLista, 173, 110, 292, 241);
}

void PaginaTutoriales::Entra() {
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\TUTORIALLISTA.GRL", "TUTORIAL");
  if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("start"));
  ColocaPagina();
  if (!m_pLista) return;
  m_pLista->Vacia(true);
  // A first row for the whole course opens the first tutorial.
  auto Mete = [&](const char* szTitulo, const char* szDemo, int32_t i) {
    // The list takes over the row only when MeteFila accepts it; a refused row is still ours to
    // delete. szDemo can point into a temporary string that dies after the call to Mete, so a row
    // must not hold on to the bare pointer.
    auto* f = new (std::nothrow) FilaTutorial(FuenteListas(), szTitulo, szDemo, i);
    if (f && !m_pLista->MeteFila(f)) delete f;
  };
  Mete(Texto("TUXX"), nullptr, 0);
  // The course row shifts the others down by one, so a row's position is not its tutorial number:
  // the second row carries index 0, the third index 1. Elige therefore reads m_iIndice from the
  // row.
  for (int32_t i = 0; i < PaginaEscritorioTutorial::NUM_TUTORIALES; ++i)
    Mete(Texto(PaginaEscritorioTutorial::IdTitulo(i).c_str()), PaginaEscritorioTutorial::Demo(i).c_str(), i);
}

void PaginaTutoriales::Sale() {
  BorraLista(m_pLista);
  if (m_pEmpezar) m_pEmpezar->SetGrafico(nullptr);
}

// Shared by the button, the double click, Enter and the joystick. Without a selected row or a host
// it does nothing.
void PaginaTutoriales::Elige() {
  auto* f = m_pLista ? static_cast<FilaTutorial*>(m_pLista->GetSeleccionada()) : nullptr;
  if (!f || !m_pHost) return;
  if (auto* p = dynamic_cast<PaginaEscritorioTutorial*>(m_pHost->GetPagina(PAG_ESCRITORIO_TUTORIAL))) {
    // The tutorial is set before the page changes, because the desktop's Entra picks its
    // background and decides on the hand from it.
    p->SetTutorial(f->m_iIndice);
    m_pHost->SetPagina(p);
  }
}

void PaginaTutoriales::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Elige();
}

bool PaginaTutoriales::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Elige();
    return true;
  }
  if (e.a == VK_ESC) {
    VeA(PAG_MENU_PRINCIPAL);
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

// A right click anywhere leaves the page and is not passed on to the base window.
void PaginaTutoriales::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(PAG_MENU_PRINCIPAL);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

void PaginaTutoriales::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 0) VeA(PAG_MENU_PRINCIPAL);
  if (e.a == 1) Elige();
  if (e.a == 4) TeclaLista(m_pLista, VK_ARRIBA);
  if (e.a == 5) TeclaLista(m_pLista, VK_ABAJO);
}

// --- the hand and its sheet -------------------------------------------------------------------

namespace {
constexpr const char* kTexturaHoja = "HOJA.BMP";
// Where the desk puts the hand model's origin, below the window: the model places the hand on it.
constexpr int32_t kManoX = 77, kManoY = 762;
// Side of the sheet texture in texels. It is also the row stride of the copy that Carga edits, so
// a texture of another size can take neither the miniature nor the new palette.
constexpr int32_t kLadoHoja = 256;

// The sepia tone curves at the inputs 0, 64, 128, 192, 255: channel mask and outputs.
struct TCurvaSepia {
  // Bits 1, 2 and 4 each choose one colour channel; 7 chooses all three.
  uint32_t uCanales;
  uint8_t aY[5];
};
// The first three curves pull the channels apart to make the tint: at input 128 they give 138, 106
// and 67. The fourth then has one shape for all the channels.
constexpr TCurvaSepia kCurvasSepia[4] = {
    {1, {36, 86, 138, 186, 238}}, {2, {0, 49, 106, 178, 255}}, {4, {0, 23, 67, 144, 244}}, {7, {6, 73, 144, 202, 244}}};

// The grey ramp through the sepia curves, as 768 palette bytes.
void PaletaSepia(uint8_t aPaleta[768]) {
  GEFiltroColor filtro;
  filtro.InitCurvas(4, GEFiltroColor::TIPO_CURVAS);
  for (int32_t i = 0; i < 4; ++i) {
    TCurvaFiltro* c = filtro.GetCurva(i);
    if (!c) continue;
    c->uCanales = kCurvasSepia[i].uCanales;
    c->nPuntos = 5;
    constexpr uint8_t kX[5] = {0, 64, 128, 192, 255};
    for (int32_t k = 0; k < 5; ++k) {
      c->aX[k] = kX[k];
      c->aY[k] = kCurvasSepia[i].aY[k];
    }
  }
  // Equal r, g and b go in for each level, so entry i is the tinted version of grey i; level 200
  // fills bytes 600 to 602. A texel can thus be a plain brightness, which is what PegaMiniatura
  // writes.
  for (int32_t i = 0; i < 256; ++i) {
    int32_t r = i, g = i, b = i;
    filtro.Aplica(r, g, b, 1.0f);
    aPaleta[3 * i] = uint8_t(r);
    aPaleta[3 * i + 1] = uint8_t(g);
    aPaleta[3 * i + 2] = uint8_t(b);
  }
}

// The file material whose texture is the sheet, or -1.
int32_t MaterialHoja(GEModelo3D& modelo) {
  // BuscaMaterial answers with an index into the container, while CambiaTextura wants the model's
  // own material index. The remap table leads from the second to the first, so it is searched
  // backwards: if the container index is 5 and remap entry 2 holds 5, the result is 2.
  GEContenedorMateriales* c = modelo.GetMateriales();
  const int32_t iContenedor = c ? c->BuscaMaterial(kTexturaHoja) : -1;
  if (iContenedor < 0) return -1;
  for (uint32_t i = 0; i < modelo.GetNumRemapeo(); ++i)
    if (modelo.GetRemapeo(i) == iContenedor) return int32_t(i);
  return -1;
}
}  // namespace

HojaTutorial::HojaTutorial() = default;
HojaTutorial::~HojaTutorial() { Libera(); }

// The sprite is not part of the test, since it is made from these two by Avanza.
bool HojaTutorial::Cargada() const { return m_pDatos && m_pReproductor; }

void HojaTutorial::Libera() {
  // The player works on a bare pointer to m_pDatos, so it is reset and destroyed before the data.
  if (m_pReproductor) m_pReproductor->Reset();
  m_pReproductor.reset();
  m_pDatos.reset();
  m_pSprite.reset();
  // No real frame is -1, so the next animation cannot be taken for one already rendered.
  m_iUltimoFrame = -1;
}

// Each byte is the sum of the 3 x 2 source pixels' channels widened to 8 bits, over 18.
bool HojaTutorial::PegaMiniatura(const uint16_t* pFrame, int32_t iAncho, int32_t iAlto, int32_t iPaso,
                                 uint8_t* pTextura, int32_t iLadoTextura, int32_t iAltoTextura) {
  // Each texel covers 3 screen pixels across and 2 down, so 640x480 becomes 213x240. The division
  // drops up to two columns and one row that do not fill a whole block.
  const int32_t w = iAncho / 3, h = iAlto / 2;
  if (iLadoTextura != kLadoHoja || iAltoTextura != kLadoHoja) {
    GLOG("ERR: La textura %s mide %dx%d y no %dx%d: la hoja no lleva miniatura\n", kTexturaHoja, iLadoTextura,
         iAltoTextura, kLadoHoja, kLadoHoja);
    return false;
  }
  // The width limit is 255 and not 256 because x0 below has an extra 1: with w = 256 the last
  // column would land in the next row. A height of 256 still fits, with y0 = 0.
  if (w > 255 || h > 256 || w <= 0 || h <= 0) {
    GLOG("WAR: La pantalla de %dx%d no cabe en la hoja del tutorial\n", iAncho, iAlto);
    return false;
  }
  // Centres the miniature, one texel to the right. For 213x240, y0 is 8 and x0 is 21 + 1 = 22, so
  // it fills rows 8 to 247 and columns 22 to 234.
  const int32_t y0 = (kLadoHoja - h) / 2, x0 = (kLadoHoja - w) / 2 + 1;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t suma = 0;
      for (int32_t dy = 0; dy < 2; ++dy)
        for (int32_t dx = 0; dx < 3; ++dx) {
          // iPaso counts 16-bit pixels, not bytes; Carga halves the pitch for this.
          const uint16_t p = pFrame[(2 * y + dy) * iPaso + 3 * x + dx];
          // The pixels are 5-6-5. The shifts leave the low bits at zero, so a white pixel adds 248
          // + 252 + 248 = 748; six of them make 4488, and divided by 18 (6 pixels of 3 channels)
          // that is 249, always within a byte.
          suma += uint32_t((p >> 11) & 31) << 3;
          suma += uint32_t((p >> 5) & 63) << 2;
          suma += uint32_t(p & 31) << 3;
        }
      pTextura[(y0 + y) * kLadoHoja + x0 + x] = uint8_t(suma / 18u);
    }
  }
  return true;
}

// Returns 0 on success and 1 on failure. The old animation goes first, so after a failure nothing
// is loaded. A model without the sheet material is not a failure: the hand plays with the textures
// it has.
int32_t HojaTutorial::Carga(const char* szFichero, bool bPegaMiniatura) {
  Libera();
  if (!szFichero || !*szFichero) return 1;
  m_pDatos = std::make_unique<GEDatosAnimacion3d>();
  if (m_pDatos->Carga(szFichero) != 0 || !m_pDatos->EsValido()) {
    GLOG("ERR: No se ha podido cargar la mano del tutorial %s\n", szFichero);
    m_pDatos.reset();
    return 1;
  }
  GEModelo3D* pModelo = m_pDatos->GetModelo();
  const int32_t iMaterial = pModelo ? MaterialHoja(*pModelo) : -1;
  const GEContenedorMateriales* c = pModelo ? pModelo->GetMateriales() : nullptr;
  // iMaterial is the model's index, so it goes through the remap table again to reach the
  // container's material.
  const GEMaterial* m = c && iMaterial >= 0 ? c->GetMaterial(uint32_t(pModelo->GetRemapeo(uint32_t(iMaterial)))) : nullptr;
  if (m) {
    // Works on a copy that starts at zero and takes only what fits in 256x256. The miniature
    // overwrites its own rectangle, and the margin keeps the sheet's texels.
    std::vector<uint8_t> texels(size_t(kLadoHoja) * kLadoHoja, 0);
    for (uint32_t y = 0; m->m_pTexels && y < m->m_uAlto && y < uint32_t(kLadoHoja); ++y)
      for (uint32_t x = 0; x < m->m_uAncho && x < uint32_t(kLadoHoja); ++x)
        texels[y * kLadoHoja + x] = m->Texel(m->m_pTexels, x, y);
    uint8_t aPaleta[768];
    PaletaSepia(aPaleta);
    bool bPegada = false;
    if (bPegaMiniatura) {
      GEDisplay* d = g_ServiciosVentana.fnGetDisplay ? g_ServiciosVentana.fnGetDisplay() : nullptr;
      TInfoSuperficie* pInfo = nullptr;
      // The miniature shows whatever the back buffer holds at this moment. The pixels are read
      // only between a successful lock and its unlock.
      if (d && d->LockBackBuffer(&pInfo) == 0 && pInfo) {
        bPegada = PegaMiniatura(reinterpret_cast<const uint16_t*>(pInfo->pixels), int32_t(pInfo->uAncho),
                                int32_t(pInfo->uAlto), pInfo->pitch / 2, texels.data(), int32_t(m->m_uAncho),
                                int32_t(m->m_uAlto));
        d->UnlockBackBuffer(&pInfo);
      }
    }
    // Runs whether or not a miniature was pasted, so the sheet gets the sepia palette in both
    // cases.
    if (m->m_uAncho == uint32_t(kLadoHoja) && m->m_uAlto == uint32_t(kLadoHoja))
      pModelo->CambiaTextura(uint32_t(iMaterial), texels.data(), kLadoHoja, kLadoHoja, aPaleta);
    (void)bPegada;
  }
  m_pReproductor = std::make_unique<GEReproductorAnimacion>();
  m_pReproductor->SetDatos(m_pDatos.get());
  m_pReproductor->PlaySecuenciaIndice(0, 0.0f, false);
  // Forced, so that a sprite exists before the first Run and Dibuja has something to draw.
  Avanza(true, 1.0f);
  return 0;
}

// The hand seen from above (rotation 0, inclination a quarter turn: 2^31 x (1 / 180) x 90,
// truncated) at 27 times its size; a new sprite only when the frame moved.
void HojaTutorial::Avanza(bool bForzado, float fPaso) {
  if (!Cargada()) return;
  m_pReproductor->Avanza(fPaso);
  const int32_t iFrame = int32_t(m_pReproductor->GetCursor().GetFrame());
  // The player has already moved; only the costly rendering is skipped. Going from 4.2 to 4.9
  // stays on frame 4 and keeps the sprite, while reaching 5.0 makes a new one.
  if (!bForzado && iFrame == m_iUltimoFrame) return;
  m_iUltimoFrame = iFrame;
  // On this scale 2^31 is half a turn, so a quarter turn is about 2^30.
  constexpr double kCuartoVuelta = 2147483648.0 * (1.0 / 180.0) * 90.0;
  m_pReproductor->GetEstado().m_fEscala = 27.0f;
  m_pSprite.reset(RenderizaFotograma3D(*m_pReproductor, 0, uint32_t(kCuartoVuelta), true));
}

// (x, y) is where the model's origin falls: the sprite's hot spot, the origin's place in it, is
// drawn there.
void HojaTutorial::Dibuja(GEContextoGrafico& ctx, int32_t x, int32_t y) {
  if (m_pSprite) ctx.DibujaGrafico(x, y, m_pSprite.get(), 0, nullptr, 1, 32, nullptr, 0);
}

// Only the sprite is scaled here; the caller has to scale x and y itself, as Zoom does.
void HojaTutorial::DibujaEscalado(GEContextoGrafico& ctx, float x, float y, float s) {
  if (m_pSprite) ctx.DibujaGraficoF(x, y, s, m_pSprite.get(), 0, nullptr, 1, 32, nullptr, 0);
}

// Starts from the frame the cursor is on, so the hand goes on from where it is instead of jumping.
void HojaTutorial::Relanza(int32_t iSecuencia, bool bAdelante) {
  if (Cargada()) m_pReproductor->PlaySecuenciaIndice(iSecuencia, m_pReproductor->GetCursor().GetFrame(), bAdelante);
}

// With 30 frames it is true from frame 29 on, and an empty sequence is over at once. A hand that
// is not loaded never counts as finished, which keeps Run from starting the demo because of it.
bool HojaTutorial::Terminada() const {
  if (!Cargada()) return false;
  const GECursorAnimacion& c = m_pReproductor->GetCursor();
  const uint32_t n = c.GetNumFrames();
  return n == 0 || int32_t(c.GetFrame()) >= int32_t(n) - 1;
}

// --- tutorial desktop -------------------------------------------------------------------------

namespace {
// The desk's zoom: n frames of the picture (the background at (0, 0), the hand over it when
// given) scaled by s0, s0 + paso, ..., each drawn into the back buffer and presented at once.
void Zoom(const GEGrafico* pFondo, HojaTutorial* pHoja, float s0, float paso, int32_t n) {
  // Holds the caller until all n frames have been shown, so no input or Run of the page happens
  // meanwhile. Without a ready display or a background, or with drawing switched off, it returns
  // at once.
  GEDisplay* d = g_ServiciosVentana.fnGetDisplay ? g_ServiciosVentana.fnGetDisplay() : nullptr;
  if (!d || !d->EstaInicializado() || !pFondo || (g_pGestorAplicacion && !g_pGestorAplicacion->m_bDibujoActivo)) return;
  TModoVideo modo;
  d->GetModoVideo(modo);
  if (modo.uBpp == 0) return;
  GEContextoGrafico ctx;
  ctx.Init(&d->GetBackBuffer());
  const float w = float(ctx.GetAncho()), h = float(ctx.GetAlto());
  for (int32_t i = 0; i < n; ++i) {
    const float s = s0 + paso * float(i);
    // Keeps the zoom centred but moves it down by 18 pixels per unit of scale. At 640x480 and s =
    // 1.5, x = -(960 - 640) / 2 = -160 and y = 9 - 120 = -111; at s = 1 both are 0, where the
    // normal Draw puts the desk. The casts keep whole pixels.
    const float x = float(int32_t(-(s * w - w) / 2)), y = float(int32_t((s - 1.0f) * 18.0f - (s * h - h) / 2));
    TInfoSuperficie* pInfo = nullptr;
    d->LockBackBuffer(&pInfo);
    ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, 0, 1);
    // The call takes the place of the hot spot, so the scaled hot spot is added to bring the
    // picture's corner to (x, y).
    ctx.DibujaGraficoF(x + float(pFondo->m_iHotX) * s, y + float(pFondo->m_iHotY) * s, s, pFondo, 0, nullptr, 1, 32,
                       nullptr, 0);
    // The hand's place is scaled like the desk, so it stays fixed to it: at s = 1.5 its horizontal
    // offset from the desk's corner is 115.5 instead of 77.
    if (pHoja) pHoja->DibujaEscalado(ctx, x + float(kManoX) * s, y + float(kManoY) * s, s);
    d->UnlockBackBuffer(&pInfo);
    d->Flip(0);
  }
}

void CursorVisible(bool b) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(b);
}
}  // namespace

int32_t PaginaEscritorioTutorial::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                            const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pHoja = std::make_unique<HojaTutorial>();
  return 0;
}

void PaginaEscritorioTutorial::Cierra() {
  m_pHoja.reset();
  PaginaMenu::Cierra();
}

void PaginaEscritorioTutorial::Entra() {
  // m_iObjetivo grows with each exit and is not bounded; the remainder brings it back to the first
  // tutorial after the last.
  const int32_t t = m_iObjetivo % NUM_TUTORIALES;
  Fondo(("DATA\\TUTORIAL\\" + Escritorio(t)).c_str(), "ESCRITORIO");
  // The hand is needed only when the target differs from m_iActual, and the first target gets no
  // miniature. Loading has to come before the zoom, which draws over the back buffer the miniature
  // is taken from.
  if (m_iObjetivo != m_iActual && m_pHoja) m_pHoja->Carga("DATA\\TUTORIAL\\MANOTUTO.ABI", m_iObjetivo != 0);
  ColocaPagina();
  FocoInicial();
  if (m_iObjetivo == m_iActual) return;
  // The zoom-in on the new sheet: from 1.5 down by 0.01, 50 frames.
  CursorVisible(false);
  if (m_pHoja) m_pHoja->Avanza(true, 1.0f);
  // The last frame, i = 49, is at 1.01, so the normal drawing at 1.0 follows without a visible
  // jump.
  Zoom(m_pHost ? m_pHost->GetGraficoFondo() : nullptr, m_pHoja.get(), 1.5f, -0.01f, 50);
  CursorVisible(true);
}

void PaginaEscritorioTutorial::Sale() {
  // The zoom-out of the desk, unless the player went back to the list: from 1.0 up, 60 frames.
  if (!s_bSaltaZoom && m_pHost && m_pHost->GetGraficoFondo()) {
    CursorVisible(false);
    // Ends at 1.59. No hand is passed, so the desk zooms alone.
    Zoom(m_pHost->GetGraficoFondo(), nullptr, 1.0f, 0.01f, 60);
  }
  // The request holds for a single exit; the next one zooms again unless Escape or the right
  // button asks otherwise.
  s_bSaltaZoom = false;
  SetFoco(nullptr);
  if (m_pHoja) m_pHoja->Libera();
  // Moves on to the next tutorial at every exit, so a return after the demo finds the following
  // desk. A choice from the list sets the target afresh.
  ++m_iObjetivo;
}

void PaginaEscritorioTutorial::ArrancaDemo() {
  auto* pHost = dynamic_cast<PantallaMenusPrincipal*>(m_pHost);
  const int32_t t = m_iObjetivo % NUM_TUTORIALES;
  if (pHost) {
    // The page to return to is noted before the demo starts: the desktop, or the list after the
    // last tutorial. Without the main menus as host no return is requested, but the demo still
    // starts.
    if (t < NUM_TUTORIALES - 1)
      pHost->VuelveAEscritorioTutorial();
    else
      pHost->VuelveAListaTutoriales();
  }
  // The demo lies in the install's OUTPUT folder, where the player reads it.
  const std::string sDemo = Demo(t);
  GLOG("INF: Tutorial %d: demo %s\n", t + 1, sDemo.c_str());
  if (g_pGestorPartidas) g_pGestorPartidas->ArrancaRolling(sDemo.c_str(), "OUTPUT\\CAPTURAS\\", false, true, false, false);
}

void PaginaEscritorioTutorial::Run() {
  Ventana::Run();
  if (m_iObjetivo == m_iActual || !m_pHoja) return;
  // One step per call, so the hand's speed follows the rate at which Run is called. When it
  // reaches the last frame the demo starts without any input.
  m_pHoja->Avanza(false, 1.0f);
  if (m_pHoja->Terminada()) ArrancaDemo();
}

void PaginaEscritorioTutorial::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  // Drawn after the base window so that the hand lies over whatever that draws.
  if (m_iObjetivo != m_iActual && m_pHoja) m_pHoja->Dibuja(ctx, kManoX, kManoY);
}

bool PaginaEscritorioTutorial::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_ENTER:
      PulsaHijoActivo();
      // With no sheet on its way Enter starts the demo directly; otherwise it sends the hand on,
      // and Run starts the demo when the hand finishes.
      if (m_iObjetivo == m_iActual)
        ArrancaDemo();
      else if (m_pHoja)
        m_pHoja->Relanza(0, true);
      return true;
    case VK_ESC:
      // Set before the page change, because Sale reads it to leave out the zoom.
      s_bSaltaZoom = true;
      VeA(PAG_TUTORIALES);
      return true;
    case VK_ARRIBA:
    case VK_ABAJO: MueveFoco(e.a); return true;
    default: return false;
  }
}

void PaginaEscritorioTutorial::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // Works like Enter wherever the click falls, and the event is not passed to the base window.
  if (e.iTipo == EVI_LBUTTONDOWN) {
    if (m_iObjetivo == m_iActual)
      ArrancaDemo();
    else if (m_pHoja)
      m_pHoja->Relanza(0, true);
    return;
  }
  if (e.iTipo == EVI_RBUTTONDOWN) {
    s_bSaltaZoom = true;
    VeA(PAG_TUTORIALES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

void PaginaEscritorioTutorial::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 1) PulsaHijoActivo();
  if (e.a == 4) MueveFoco(VK_ARRIBA);
  if (e.a == 5) MueveFoco(VK_ABAJO);
}

// --- window-system test window ------------------------------------------------------------------

int32_t VentanaPrueba::Init(const char* szNombre, const TRect& rect) {
  if (Ventana::Init(0, szNombre, &rect) != 0) return 1;
  constexpr const char* kTextos[3] = {"Boton 1", "Boton 2", "Boton 3"};
  for (size_t i = 0; i < 3; ++i) {
    auto* b = new (std::nothrow) VentanaBotonTexto();
    if (!b) continue;
    // The three rows start at 100, 130 and 160; with a height of 20 that leaves gaps of 10.
    const TRect r{100, 100 + 30 * int32_t(i), 100, 20};
    b->Init(g_pFuente14, 0, 0, kTextos[i], -1, &r);
    // An accepted child belongs to the window, and m_apBotones only points to it for EventoHijo. A
    // refused one is deleted here and its slot is not filled.
    if (!MeteHijo(b)) {
      delete b;
      continue;
    }
    m_apBotones[i] = b;
  }
  auto* a = new (std::nothrow) VentanaArrastrable();
  if (a) {
    const TRect r{200, 200, 40, 40};
    a->Init("ARRASTRABLE", &r);
    if (!MeteHijo(a)) delete a;
  }
  m_szMensaje = nullptr;
  return 0;
}

void VentanaPrueba::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  constexpr const char* kMensajes[3] = {"BOTON 1", "BOTON 2", "BOTON 3"};
  if (iCodigo != AVISO_PULSADO) return;
  // Tells the buttons apart by pointer. The message stays until another button is pressed.
  for (size_t i = 0; i < 3; ++i)
    if (pHijo == m_apBotones[i]) m_szMensaje = kMensajes[i];
}

void VentanaPrueba::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  // Shows the window's name until the first button press.
  const char* sz = m_szMensaje ? m_szMensaje : GetNombre();
  if (sz) ctx.TextoDebug(0, 0, 0xFFFF, 0, sz);
}
