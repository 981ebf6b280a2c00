/*
 * Draws an animated character face with its life level, and plays queued 3D sequences inside a
 * control. The face advances from Run, and its control copies the pressed and mouse state into it
 * after the base class has handled each event. The sequence element instead advances while it is
 * drawn: it owns the current request and those waiting, and moves on when the request's counter
 * falls back. In both, the last good picture stays until a new one is available. The order of
 * Carga and of creating the owned object matters, because Carga closes the control first.
 */
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/FotogramaModelo3D.h"
#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
constexpr const char* kCarpetaCaras = "DATA\\CARAANIM\\";
constexpr int32_t kLongTextoCara = 256;
// Pixel offsets inside the face: the life graphic's x, the still picture's x and the frame's y.
constexpr int32_t kVidaX = 54, kCaraX = 6, kMarcoY = 45;

GEGrafico* Grafico(const char* szNombre) {
  CResourceLibrary* r = g_ServiciosVentanas.fnRecursosJuego ? g_ServiciosVentanas.fnRecursosJuego() : nullptr;
  return r && szNombre ? r->BuscaGrafico(szNombre) : nullptr;
}

void Dibuja(GEContextoGrafico& ctx, int32_t x, int32_t y, const GEGrafico* g, uint32_t fila = 0) {
  if (g) ctx.DibujaGrafico(x, y, g, fila, nullptr, MODO_COPIA, 32, nullptr, 0);
}
}  // namespace

// --- animated face -------------------------------------------------------------------------

int32_t CaraAnimada::Init(const char* szCara, const char* szMuerto, const char* szAbi) {
  if (m_bIniciada) Cierra();
  m_bHablando = m_bPulsada = m_bRaton = 0;
  m_bVivo = 1;
  m_nVida = 100;
  m_fEscala = 1.0f;
  // The animation is optional. If the name is empty or the data cannot be loaded, the members stay
  // null and Draw uses the still picture.
  if (szAbi && szAbi[0]) {
    m_pDatosAnim = new (std::nothrow) GEDatosAnimacion3d();
    if (m_pDatosAnim && m_pDatosAnim->Carga((std::string(kCarpetaCaras) + szAbi).c_str()) == 0) {
      m_pReproductor = new (std::nothrow) GEReproductorAnimacion();
      if (m_pReproductor) {
        m_pReproductor->SetDatos(m_pDatosAnim);
        m_pReproductor->PlaySecuenciaIndice(0, 0.0f, false);
        // Forced so that a first picture exists at once, even if the step does not change the
        // frame.
        Renderiza(true);
      }
    } else {
      delete m_pDatosAnim;
      m_pDatosAnim = nullptr;
    }
  }
  m_pGraficoCara = Grafico(szCara);
  m_pGraficoMuerto = Grafico(szMuerto);
  // Row 1 is drawn while pressed or talking and row 2 under the mouse, as chosen in Draw.
  static constexpr float kFactores[] = {1.0f, 1.8f, 1.3f};
  FilasBrillo(m_pGraficoCara, kFactores, 3);
  m_bIniciada = 1;
  return 0;
}

void CaraAnimada::Cierra() {
  delete m_pFotograma;
  // The player goes before the animation data it was given with SetDatos. The still pictures
  // belong to the resource library and are not deleted.
  delete m_pReproductor;
  if (m_pDatosAnim) m_pDatosAnim->Libera();
  delete m_pDatosAnim;
  m_pFotograma = nullptr;
  m_pReproductor = nullptr;
  m_pDatosAnim = nullptr;
  m_bIniciada = 0;
}

// Each call advances the player by one step, also when forced, but the costly rendering is done
// only if the frame has changed.
void CaraAnimada::Renderiza(bool bForzar) {
  if (!m_pDatosAnim || !m_pDatosAnim->EsValido() || !m_pReproductor) return;
  const float fAntes = m_pReproductor->GetCursor().GetFrame();
  m_pReproductor->Avanza(1.0f);
  if (!bForzar && m_pReproductor->GetCursor().GetFrame() == fAntes) return;
  std::unique_ptr<GEGraficoCache> pNuevo(RenderizaFotograma3D(*m_pReproductor));
  // A failed or oversized result is dropped by the unique_ptr and the previous picture stays on
  // show.
  if (!pNuevo || pNuevo->m_uAncho > uint32_t(Secuencia3D::LADO_MAXIMO) ||
      pNuevo->m_uAlto > uint32_t(Secuencia3D::LADO_MAXIMO))
    return;
  delete m_pFotograma;
  m_pFotograma = pNuevo.release();
}

void CaraAnimada::SetHablando(bool bHablando) {
  // The sequence is started again only on a real change, and from the current frame, so the face
  // does not jump and repeated calls do not disturb it.
  if (bHablando != bool(m_bHablando) && m_pDatosAnim && m_pDatosAnim->EsValido() && m_pReproductor)
    m_pReproductor->PlaySecuenciaIndice(0, m_pReproductor->GetCursor().GetFrame(), bHablando);
  m_bHablando = bHablando;
}

void CaraAnimada::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, int32_t w, int32_t h) {
  Dibuja(ctx, x, y, Grafico("CARACHAP"));
  if (m_nVida > 0) {
    // e is the empty part at the top: with h = 80 and 25 % life it is 60. The clip window starts
    // there and the graphic is drawn 60 higher inside it, so it keeps its place on screen while
    // only its lower part shows.
    const int32_t e = h - int32_t(int64_t{h} * m_nVida / 100);
    GEContextoGrafico vida;
    if (SubContexto(vida, ctx, TRect{0, e, w, h}))
      Dibuja(vida, SumaSatura(x, kVidaX), SumaSatura(y, -int64_t{e}), Grafico("VIDA"));
  }
  if (!m_bVivo) {
    Dibuja(ctx, x, y, m_pGraficoMuerto);
  } else if (m_pFotograma) {
    // Centred in the control: a width of 60 and a picture of 40 give an offset of 30 - 20 = 10.
    Dibuja(ctx, SumaSatura(x, w / 2 - int32_t(m_pFotograma->m_uAncho / 2)),
           SumaSatura(y, h / 2 - int32_t(m_pFotograma->m_uAlto / 2)), m_pFotograma);
  } else {
    const uint32_t fila = (m_bPulsada || m_bHablando) ? 1 : m_bRaton ? 2 : 0;
    Dibuja(ctx, SumaSatura(x, kCaraX), y, m_pGraficoCara, fila);
  }
  // Drawn last so that the frame lies over the face.
  Dibuja(ctx, x, SumaSatura(y, kMarcoY), Grafico("MARCOCARA"));
}

// --- face control --------------------------------------------------------------------------

int32_t VentanaControlTerminalCara::Init(ControlTerminal* pDueno, const CMsb* n, const TDefinicionBoton* pBmps) {
  Cierra();
  // The face is deleted here because Cierra does so only for an initialised control, and every
  // failure below happens before that point.
  auto falla = [this] {
    delete m_pCara;
    m_pCara = nullptr;
    Cierra();
    return 1;
  };
  if (!n || !pBmps) return falla();
  CargaLibreria(pBmps->sLibreria.c_str());
  char szAbi[kLongTextoCara], szMuerto[kLongTextoCara];
  n->GetStringDef("ABI", szAbi, kLongTextoCara, "");
  if (!LeeTextoRequerido(n, "MUERTO", szMuerto, kLongTextoCara, "Desconocido", "ERR: No he encontrado el MUERTO\n"))
    return falla();
  m_pCara = new (std::nothrow) CaraAnimada();
  if (!m_pCara) return falla();
  // The still picture is the normal graphic of the first state; a definition without states leaves
  // it null.
  const char* szCara = pBmps->aEstados.empty() ? nullptr : pBmps->aEstados[0][0].c_str();
  m_pCara->Init(szCara, szMuerto, szAbi);
  // Carga calls this class's Cierra, and the face created above survives only because m_bIniciada
  // is not set yet.
  if (Carga(pDueno, n) != 0) return falla();
  return 0;
}

void VentanaControlTerminalCara::Cierra() {
  // Dropping this condition would make Carga delete the face in the middle of Init.
  if (m_bIniciada) {
    delete m_pCara;
    m_pCara = nullptr;
  }
  VentanaControlTerminal::Cierra();
}

void VentanaControlTerminalCara::SetHablando(bool b) {
  if (m_pCara) m_pCara->SetHablando(b);
}

void VentanaControlTerminalCara::SetVida(int32_t iPorcentaje) {
  // The level alone does not switch to the dead picture; that depends on SetVivo.
  if (m_pCara) m_pCara->m_nVida = std::clamp(iPorcentaje, 0, 100);
}

void VentanaControlTerminalCara::SetVivo(bool b) {
  if (m_pCara) m_pCara->m_bVivo = b;
}

void VentanaControlTerminalCara::Renderiza(bool bForzar) {
  if (m_pCara) m_pCara->Renderiza(bForzar);
}

void VentanaControlTerminalCara::Run() {
  // One animation step per Run, whether or not the control is visible.
  Renderiza(false);
  Ventana::Run();
}

void VentanaControlTerminalCara::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // The base goes first because it updates FL_PULSADO, which is then copied to the face.
  VentanaControlTerminal::EventoRaton(iOrigen, e);
  if (m_pCara) m_pCara->m_bPulsada = (m_uFlags & FL_PULSADO) != 0;
}

void VentanaControlTerminalCara::PierdeCaptura() {
  VentanaControlTerminal::PierdeCaptura();
  if (m_pCara) m_pCara->m_bPulsada = 0;
}

void VentanaControlTerminalCara::RatonEntra() {
  VentanaControlTerminal::RatonEntra();
  if (m_pCara) m_pCara->m_bRaton = 1;
}

void VentanaControlTerminalCara::RatonSale() {
  VentanaControlTerminal::RatonSale();
  if (m_pCara) m_pCara->m_bRaton = 0;
}

void VentanaControlTerminalCara::Draw(GEContextoGrafico& ctx) {
  if (!Visible()) return;
  {
    GEContextoGrafico sub;
    int32_t d[2];
    PreparaContexto(sub, ctx, d);
    MedidaPerfil perfil("Interfaz");
    if (m_pCara) m_pCara->Draw(sub, d[0], d[1], m_rRect.ancho, m_rRect.alto);
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}

// --- 3D sequence requests ------------------------------------------------------------------

int32_t ElementoSecuencia3D::Init(int32_t x, int32_t y) {
  Cierra();
  m_pCola = new (std::nothrow) CLista<TPeticionSecuencia3D*>();
  m_pGestor = g_ServiciosVentanas.fnSecuencias3D ? g_ServiciosVentanas.fnSecuencias3D() : nullptr;
  m_nX = m_nX0 = x;
  m_nY = m_nY0 = y;
  m_bIniciado = 1;
  return 0;
}

void ElementoSecuencia3D::VaciaCola() {
  if (!m_pCola) return;
  // The list holds plain pointers, so each request is deleted before its node is removed.
  while (CLista<TPeticionSecuencia3D*>::Nodo* n = m_pCola->Primero()) {
    delete n->m_Elemento;
    m_pCola->Borra(n);
  }
}

void ElementoSecuencia3D::Cierra() {
  delete m_pActual;
  m_pActual = nullptr;
  // These pictures are not owned by the element and are only forgotten.
  m_pGrafico = m_pUltimo = nullptr;
  // Must come before the list is deleted, since the waiting requests are freed here.
  VaciaCola();
  delete m_pCola;
  m_pCola = nullptr;
  m_bIniciado = 0;
}

void ElementoSecuencia3D::Mete(const TPeticionSecuencia3D& p) {
  TPeticionSecuencia3D* n = new (std::nothrow) TPeticionSecuencia3D(p);
  // If there is no queue or it does not accept the copy, the request is freed and silently lost.
  if (n && !(m_pCola && m_pCola->Anade(n))) delete n;
}

void ElementoSecuencia3D::Siguiente() {
  CLista<TPeticionSecuencia3D*>::Nodo* n = m_pCola ? m_pCola->Primero() : nullptr;
  if (!n) return;
  delete m_pActual;
  // Ownership passes from the queue to m_pActual, so only the node is removed. With an empty queue
  // the current request is left untouched.
  m_pActual = n->m_Elemento;
  m_pCola->Borra(n);
  m_pActual->uContador = 0;
}

void ElementoSecuencia3D::Encola(int32_t iSecuencia, int32_t iValor, uint8_t bFlag, int32_t iValor2, bool bReemplaza) {
  // Starts at once when replacing or when nothing is playing, otherwise waits its turn. With A
  // playing, adding B without replacing leaves B waiting; adding C with bReemplaza then discards B
  // and A and starts C.
  const bool bVacia = bReemplaza || !m_pActual;
  if (bVacia) VaciaCola();
  TPeticionSecuencia3D p;
  p.iSecuencia = iSecuencia;
  p.iValor = iValor;
  p.bFlag = bFlag;
  p.iValor2 = iValor2;
  p.bReemplaza = bReemplaza;
  Mete(p);
  if (bVacia) Siguiente();
}

void ElementoSecuencia3D::Encola2(int32_t iSecuencia, int32_t iValor, uint8_t bFlag, int32_t iValor2, bool bReemplaza,
                                  int32_t iValorSiguiente, uint8_t bFlagSiguiente, int32_t iValor2Siguiente) {
  Encola(iSecuencia, iValor, bFlag, iValor2, bReemplaza);
  // -1 means that there is no follow-up. Otherwise the second request is queued behind the first,
  // with the same sequence number.
  if (iValorSiguiente == -1) return;
  TPeticionSecuencia3D p;
  p.iSecuencia = iSecuencia;
  p.iValor = iValorSiguiente;
  p.bFlag = bFlagSiguiente;
  p.iValor2 = iValor2Siguiente;
  Mete(p);
  // Nothing is current here only if the first request could not be stored; the second then starts
  // directly.
  if (!m_pActual) Siguiente();
}

void ElementoSecuencia3D::Draw(GEContextoGrafico& ctx) {
  if (!m_pActual) return;
  // Kept from before GetFrame, which receives the request itself. A counter lower than this
  // afterwards, say 0 after 11, marks the end of the sequence. Without a manager the counter does
  // not move and the queue does not advance.
  const uint32_t c = m_pActual->uContador;
  // Without a new picture the last one stays on screen.
  GEGrafico* g = m_pGestor ? m_pGestor->GetFrame(*m_pActual) : nullptr;
  if (g) m_pUltimo = g;
  m_pGrafico = m_pUltimo;
  if (m_pActual->uContador < c) {
    // Played through: the next queued request, or this one again.
    if (m_pCola && m_pCola->Num() > 0) Siguiente();
    m_pActual->uContador = 0;
  }
  if (m_pGrafico) ctx.DibujaGrafico(m_nX, m_nY, m_pGrafico, 0, nullptr, MODO_COPIA, 32, nullptr, 0);
}

// --- 3D-sequence control -------------------------------------------------------------------

int32_t VentanaControlTerminalSecuencia::Init(ControlTerminal* pDueno, const CMsb* n) {
  Cierra();
  if (Carga(pDueno, n) != 0) return 1;
  // Created after Carga because this Cierra deletes the element unconditionally, and Carga calls
  // it.
  m_pElemento = new (std::nothrow) ElementoSecuencia3D();
  if (!m_pElemento) {
    Cierra();
    return 1;
  }
  m_pElemento->Init(m_rRect.x, m_rRect.y);
  // Set after Carga, which rewrites all the flags; the mouse test then uses the rectangle whatever
  // the definition says.
  m_uFlags |= FL_AREARECTANGULAR;
  return 0;
}

void VentanaControlTerminalSecuencia::Cierra() {
  delete m_pElemento;
  m_pElemento = nullptr;
  VentanaControlTerminal::Cierra();
}

bool VentanaControlTerminalSecuencia::EsOpacoEn(int32_t x, int32_t y) {
  // The picture is set by the element's Draw, so nothing is opaque before the first drawing.
  const GEGrafico* g = m_pElemento ? m_pElemento->m_pGrafico : nullptr;
  return g && x >= 0 && y >= 0 && !g->EsTransparente(uint32_t(x), uint32_t(y));
}

void VentanaControlTerminalSecuencia::Draw(GEContextoGrafico& ctx) {
  // Leaving here also pauses the sequence, because requests advance only in the element's Draw.
  if (!Visible()) return;
  if (m_pElemento) {
    GEContextoGrafico sub;
    int32_t d[2];
    PreparaContexto(sub, ctx, d);
    MedidaPerfil perfil("Interfaz");
    const GestorGeneralSecuencias3D* g = m_pElemento->m_pGestor;
    // The position is taken from the rectangle on every drawing, so the element follows a moved
    // control. In 3D mode it is the middle of the bottom edge raised by BAJO_BASE: a rectangle at
    // 100, 50 of 40 x 60 gives x = 120 and y = 110 - BAJO_BASE. Otherwise it is the corner.
    if (g && g->m_b3D) {
      m_pElemento->m_nX = SumaSatura(m_rRect.x, m_rRect.ancho / 2);
      m_pElemento->m_nY = SumaSatura(SumaSatura(m_rRect.y, m_rRect.alto), -ElementoSecuencia3D::BAJO_BASE);
    } else {
      m_pElemento->m_nX = m_rRect.x;
      m_pElemento->m_nY = m_rRect.y;
    }
    m_pElemento->Draw(ctx);
  }
  DibujaContorno(ctx);
  Ventana::Draw(ctx);
}
