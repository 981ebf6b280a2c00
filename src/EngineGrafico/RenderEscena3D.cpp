// The scene renderer over a real 3D background (the geometry drawn into an off-screen colour and
// depth target, entities hidden where it is nearer), and the background services other parts ask
// of a renderer: its size, whether it is loaded, and copies of its pixels into a buffer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/RenderEscena_local.h"

using render_escena::Tramo;

namespace {

// Bits of m_uFlags read here.
constexpr uint32_t kFlagRedibuja3D = 0x100;      // draw the 3D background again every frame
constexpr uint32_t kFlagSoloVisible3D = 0x2000;  // draw it for the visible rectangle only
constexpr uint32_t kFlagColorPlanoFondo = 0x10, kFlagColorPlanoModelo = 0x20, kFlagTrazaHuesos = 0x40;
constexpr uint32_t kFiltroFondo = 0x3;  // the 3D background's filter level
// The flags the 3D background's picture depends on: its filter level and flat-colour switch, the
// visible-rectangle-only switch.
constexpr uint32_t kAjustesDibujo3D = kFiltroFondo | kFlagColorPlanoFondo | kFlagSoloVisible3D;

// Filter levels handed on for the two flag bits of each renderer.
constexpr uint32_t kFiltroGeometria[4] = {0, 3, 2, 1};
constexpr uint32_t kFiltroModelo[4] = {0, 4, 3, 2};

// Toward zero, kept far inside 64 bits (a 16.16 position of any float coordinate).
int64_t Trunca64(double v) {
  if (!(v == v)) return 0;
  return int64_t(std::clamp(std::trunc(v), -1e15, 1e15));
}

// Rows of g into a buffer of w × h pixels (pitch w) through its unscaled row routine: source row r
// from max(y, 0) up to min(y + h, height) goes to buffer row r − y, from source column max(x, 0)
// at buffer column −min(x, 0), each row cut at the source's right edge.
void CopiaFilas(const GEGrafico& g, const SpanGrafico& span, uint16_t* buf, int32_t w, int32_t h, int64_t x, int64_t y) {
  if (!span) return;
  const int64_t c0 = std::max<int64_t>(x, 0), b0 = -std::min<int64_t>(x, 0);
  const int64_t n = std::min<int64_t>(int64_t(w) - b0, int64_t(g.m_uAncho) - c0);
  if (n <= 0) return;
  const int64_t fin = std::min<int64_t>(y + h, g.m_uAlto);
  for (int64_t r = std::max<int64_t>(y, 0); r < fin; ++r)
    span(&g, uint32_t(r), buf + (r - y) * w + b0, int32_t(n), uint32_t(c0), nullptr, nullptr);
}

// The same through the zoomed row routine from the 16.16 source position (X, Y), `paso` between
// buffer pixels and between buffer rows. Pixels left of the source are skipped (the buffer moves
// on with them); the buffer moves one row down for every source row value, painted or not.
void CopiaFilasEscaladas(const GEGrafico& g, const SpanGrafico& span, uint16_t* buf, int32_t w, int32_t h, int64_t X,
                         int64_t Y, uint32_t paso) {
  if (!span || paso == 0 || w <= 0 || h <= 0) return;
  int64_t b0 = 0;
  if (X < 0) {
    b0 = std::min<int64_t>((-X + paso - 1) / paso, w);
    X += b0 * int64_t(paso);
  }
  const int64_t ancho16 = int64_t(g.m_uAncho) << 16;
  if (X >= ancho16) return;
  const int64_t n = std::min<int64_t>(int64_t(w) - b0, (ancho16 - X + paso - 1) / paso);
  if (n <= 0) return;
  const int64_t fin = std::min<int64_t>(Y + int64_t(h) * paso, int64_t(g.m_uAlto) << 16);
  int64_t fila = 0;
  for (int64_t v = Y; v < fin && fila < h; v += paso, ++fila)
    if (v >= 0) span(&g, uint32_t(v >> 16), buf + fila * w + b0, int32_t(n), uint32_t(X), paso, nullptr, nullptr);
}

// The buffer of a copy: a 16-bit bitmap of exactly w pixels per row and at least h rows.
uint16_t* PixelesBuffer(GEBitmap* b, int32_t w, int32_t h) {
  if (!b || !b->m_pPixeles || !b->m_pFilas || b->m_uTipo != 0x10 || w <= 0 || h <= 0) return nullptr;
  if (b->m_uAncho != uint32_t(w) || b->m_uAlto < uint32_t(h)) return nullptr;
  return reinterpret_cast<uint16_t*>(b->m_pPixeles + b->m_pFilas[0]);
}

// The water layer the copies paint: that of the view of the renderer being drawn, when it has one.
GEMascaraAgua* AguaEnDibujo() {
  GERenderEscena* r = GERenderEscena::GetRenderEnDibujo();
  if (!r || !r->m_pVistaCamara) return nullptr;
  GEMascaraAgua& a = r->m_pVistaCamara->m_MascaraAgua;
  if (!a.TieneDatos()) return nullptr;
  a.SeleccionaPaleta(0);
  return &a;
}

}  // namespace

void GERenderEscena::PasaAjustesGeometria() const {
  TAjustesGeometria& a = GEGeometriaFondo::Ajustes();
  a.uNivelFiltro = kFiltroGeometria[m_uFlags & kFiltroFondo];
  a.bColorPlano = (m_uFlags & kFlagColorPlanoFondo) != 0;
}

void GERenderEscena::PasaAjustesModelo() const {
  TAjustesModelo3D& a = GEModelo3D::Ajustes();
  a.uNivelFiltro = kFiltroModelo[(m_uFlags >> 2) & 3];
  a.bColorPlano = (m_uFlags & kFlagColorPlanoModelo) != 0;
  a.bTrazaEsqueleto = (m_uFlags & kFlagTrazaHuesos) != 0;
}

GEBufferRender3D* GERenderEscena::Calcula3D(const TRectVista& rVisor) {
  // A 3D view's target is only shown: whoever shows the view draws into it.
  if (m_pCamara3D) {
    if (m_pCamara3D->m_bCambiado) m_pCamara3D->Cambiado(false);
    return &m_pCamara3D->m_Buffer;
  }
  const bool visible = (m_uFlags & kFlagSoloVisible3D) != 0;
  const bool forzado = (m_uFlags & kFlagRedibuja3D) && !MismoDibujo3D(ClaveDibujo3D(!visible));
  if (forzado || !m_Buffer3D.EstaPreparado() || m_uSelloGeometria != m_pEscena->GetSelloGeometria() ||
      FueraDeLoDibujado(rVisor)) {
    DibujaGeometria3D(visible ? TRect{rVisor.x, rVisor.y, rVisor.w, rVisor.h} : AlrededorDe(rVisor), !visible);
  }
  return &m_Buffer3D;
}

// The visible rectangle and as much again on every side: scrolling within it draws nothing anew.
TRect GERenderEscena::AlrededorDe(const TRectVista& r) {
  const auto acota = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  const int64_t w = std::max(r.w, 1), h = std::max(r.h, 1);
  return TRect{acota(int64_t(r.x) - w), acota(int64_t(r.y) - h), acota(3 * w), acota(3 * h)};
}

bool GERenderEscena::FueraDeLoDibujado(const TRectVista& r) const {
  const TRect& d = m_rDibujado3D;
  if (d.ancho == 0 || d.alto == 0) return false;
  return int64_t(r.x) < d.x || int64_t(r.y) < d.y || int64_t(r.x) + r.w > int64_t(d.x) + d.ancho ||
         int64_t(r.y) + r.h > int64_t(d.y) + d.alto;
}

GERenderEscena::TClaveDibujo3D GERenderEscena::ClaveDibujo3D(bool bSegundo) const {
  return {m_Camara, m_fEscala3D, m_fInvEscala3D, m_uFlags & kAjustesDibujo3D, m_pEscena->m_uColorFondo,
          m_pEscena->m_pFiltro != nullptr, bSegundo};
}

bool GERenderEscena::MismoDibujo3D(const TClaveDibujo3D& k) const {
  const TClaveDibujo3D& d = m_ClaveDibujo3D;
  return m_Buffer3D.EstaPreparado() && std::memcmp(&k.camara, &d.camara, sizeof k.camara) == 0 &&
         k.fEscala == d.fEscala && k.fInvEscala == d.fInvEscala && k.uAjustes == d.uAjustes &&
         k.uColorFondo == d.uColorFondo && k.bFiltro == d.bFiltro && k.bSegundo == d.bSegundo;
}

void GERenderEscena::DibujaGeometria3D(const TRect& clip, bool bSegundo) {
  m_pEscena->Dibuja3D(m_Camara, clip, bSegundo, m_Buffer3D, m_fEscala3D, m_fInvEscala3D);
  m_ClaveDibujo3D = ClaveDibujo3D(bSegundo);
  m_uSelloGeometria = m_pEscena->GetSelloGeometria();
  m_rDibujado3D = m_pEscena->UltimoDibujoRecortado() ? clip : TRect{};
}

void GERenderEscena::Prepara3D(const TOpcionesRender*) {
  if (!m_pEscena) return;
  PasaAjustesGeometria();
  if (m_pCamara3D) {
    if (m_pCamara3D->m_bCambiado) m_pCamara3D->Cambiado(false);
    return;
  }
  const TRectVista rVisor = GetRectVisor();
  if (m_pEscena->GetTipo() == 2 && (!m_Buffer3D.EstaPreparado() ||
                                    m_uSelloGeometria != m_pEscena->GetSelloGeometria() || FueraDeLoDibujado(rVisor)))
    DibujaGeometria3D(AlrededorDe(rVisor), true);
}

void GERenderEscena::Draw3D(GEContextoGrafico* pContexto, const TOpcionesRender& opc) {
  const int32_t detalle = NivelDetalle();
  GEContextoGrafico sub;
  sub.InitSubContexto(*pContexto, TRect{0, 0, m_iAncho, m_iAlto});
  PasaAjustesGeometria();
  PasaAjustesModelo();
  const TRectVista rVisor = GetRectVisor();
  const bool sinFondo = (opc.uFlags & TOpcionesRender::SIN_FONDO) != 0;
  GEBufferRender3D* t = nullptr;
  if (!sinFondo) {
    Tramo s("Calc 3D");
    t = Calcula3D(rVisor);
  }
  {
    Tramo s("Fondo 3D");
    if (t && t->EstaPreparado())
      DibujaFondo(sub, &t->GetColor(), t->m_fOrigenX, t->m_fOrigenY);
    else
      sub.RellenaRect(TRect{0, 0, m_iAncho, m_iAlto}, uint16_t(m_pEscena->m_uColorFondo), 1);
  }
  if (opc.uFlags & TOpcionesRender::SIN_ENTIDADES) return;
  Tramo s("Dinamicos Fondo3D");
  Listas l;
  FundeListas(l);  // background objects are not drawn over 3D geometry
  const TRegistroVisor visor = GetRegistroVisor();
  const bool mascaras = !(opc.uFlags & TOpcionesRender::SIN_MASCARAS);
  const bool ordenadas = !(opc.uFlags & TOpcionesRender::LISTA_SIN_ORDEN);
  if (m_bFocos) DibujaLista(sub, visor, rVisor, *l.pFocos, false, mascaras, detalle, t);
  DibujaPegotes(sub);
  DibujaLista(sub, visor, rVisor, *l.pQuesitos, false, mascaras, detalle, t);
  DibujaLista(sub, visor, rVisor, *l.pPreferentes, ordenadas, mascaras, detalle, t);
  DibujaLista(sub, visor, rVisor, *l.pBichos, ordenadas, mascaras, detalle, t);
}

void GERenderEscena::DibujaEntidad3D(GEContextoGrafico& ctx, GEBufferRender3D& t, const TRegistroVisor& visor,
                                     bool bMascaras, GEEntidadVisual& e, int32_t iDetalle) {
  const TParametrosVista vista = GetParametrosVista();
  e.PreparaDibujo(&ctx, m_iVista, visor, vista, iDetalle, false);
  if (!bMascaras) {
    e.Dibuja(&ctx, m_iVista, visor, vista, nullptr);
    return;
  }
  GEFuenteMascara* mascara = nullptr;
  TRectVista r;
  if (t.EstaPreparado() && e.GetRect(r, m_iVista)) {
    // The entity's point 4 units above its position: its row and its depth at the draw's zoom.
    const GECamara& c = m_Camara;
    const TVector3& p = e.m_vPosVisual;
    const float z = p.z + 4.0f;
    const float yP = (c.m6 * p.x + c.m7 * p.y + c.m8 * z + c.ty) * m_fEscala3D;
    const float dP = (c.m5 * z - c.m4 * p.y - c.m3 * p.x + c.tz) * m_fEscala3D;
    const int64_t base = int64_t(TruncaPixel(yP)) - r.y;
    mascara = t.GetGrafico(r, int32_t(std::clamp<int64_t>(base, INT32_MIN, INT32_MAX)), t.ProfundidadDe(dP));
  }
  e.Dibuja(&ctx, m_iVista, visor, vista, mascara);
}

bool GERenderEscena::FondoCargado() const {
  if (!m_pEscena) return false;
  if (m_pEscena->GetTipo() == 1) return m_pCache && m_pCache->EstaInicializado();
  if (m_pEscena->GetTipo() == 2) return m_Buffer3D.EstaPreparado() && m_Buffer3D.TieneSegundo();
  return false;
}

void GERenderEscena::GetTamanoFondo(TRect& r) const {
  r = TRect{};
  if (!m_pEscena) return;
  if (m_pEscena->GetTipo() == 2) {
    if (m_Buffer3D.EstaPreparado()) r = m_Buffer3D.m_Rect;
    return;
  }
  if (m_pEscena->GetTipo() != 1 || !m_pVistaCamara || !m_pVistaCamara->EstaInicializada()) return;
  if (m_bUsaCache && m_pCache) {
    uint32_t w = 0, h = 0;
    const float s = m_pCache->GetEscala();
    if (!m_pCache->GetTamanoNivel(w, h, m_pEscena->m_iEscenario, m_pEscena->GetIndiceCamara(m_pVistaCamara), m_fZoom) ||
        !(s > 0.0f))
      return;
    r = TRect{0, 0, SueloPixel(float(w) / s), SueloPixel(float(h) / s)};
    return;
  }
  const GEBitmapAgua& imagen = m_pVistaCamara->m_BitmapAgua;
  if (m_pVistaCamara->EstaCargada() && imagen.m_uAncho != 0)
    r = TRect{0, 0, int32_t(imagen.m_uAncho), int32_t(imagen.m_uAlto)};
}

void GERenderEscena::CopiaFondo(GEBitmap* pBuffer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t filtro) {
  if (!m_pEscena) return;
  uint16_t* buf = PixelesBuffer(pBuffer, w, h);
  if (!buf) return;
  const uint32_t tipo = m_pEscena->GetTipo();
  if (tipo == 1) {
    if (!m_pCache || !m_pCache->EstaInicializado()) return;
    const float aumento = m_pCache->GetAumento();
    if (aumento == 1.0f && !m_pCache->VuelcaNormal(buf, w, float(x), float(y), w, h, filtro != 0)) return;
    if (aumento > 1.0f && !m_pCache->VuelcaAmpliado(buf, w, float(x), float(y), w, h, filtro != 0)) return;
  } else if (tipo == 2) {
    if (!m_Buffer3D.EstaPreparado()) return;
    if (GEBitmap* segundo = m_Buffer3D.GetSegundo()) {
      const int64_t ox = TruncaPixel(m_Buffer3D.m_fOrigenX), oy = TruncaPixel(m_Buffer3D.m_fOrigenY);
      CopiaFilas(*segundo, segundo->GetFuncionSpan(1, 32, false, false), buf, w, h, x + ox, y + oy);
    }
  } else {
    return;
  }
  if (!m_pVistaCamara) return;
  if (GEMascaraAgua* agua = AguaEnDibujo()) CopiaFilas(*agua, agua->GetFuncionSpan(1, 32, false, false), buf, w, h, x, y);
}

void GERenderEscena::CopiaFondoEscalado(GEBitmap* pBuffer, float x, float y, int32_t w, int32_t h, uint32_t paso) {
  if (!m_pEscena) return;
  uint16_t* buf = PixelesBuffer(pBuffer, w, h);
  if (!buf) return;
  const uint32_t tipo = m_pEscena->GetTipo();
  if (tipo == 1) {
    if (!m_pCache || !m_pCache->EstaInicializado()) return;
    const float aumento = m_pCache->GetAumento();
    if (aumento == 1.0f && !m_pCache->VuelcaNormal(buf, w, x - m_fInvZoom, y - m_fInvZoom, w, h, false)) return;
    if (aumento > 1.0f && !m_pCache->VuelcaAmpliado(buf, w, x, y, w, h, false)) return;
  } else if (tipo == 2) {
    if (!m_Buffer3D.EstaPreparado()) return;
    if (GEBitmap* segundo = m_Buffer3D.GetSegundo()) {
      const float sx = x + m_Buffer3D.m_fOrigenX, sy = y + m_Buffer3D.m_fOrigenY;
      CopiaFilasEscaladas(*segundo, segundo->GetFuncionSpan(1, 32, true, false), buf, w, h, Trunca64(double(sx) * 65536.0),
                          Trunca64(double(sy) * 65536.0), paso);
    }
  } else {
    return;
  }
  if (!m_pVistaCamara) return;
  if (GEMascaraAgua* agua = AguaEnDibujo())
    CopiaFilasEscaladas(*agua, agua->GetFuncionSpan(1, 32, true, false), buf, w, h, Trunca64(double(x) * 65536.0),
                        Trunca64(double(y) * 65536.0), paso);
}
