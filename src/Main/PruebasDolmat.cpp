#include "Main/PruebasDolmat.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SoundDevice.h"
#include "Main/DiaNoche.h"
#include "Main/Programa_local.h"
#include "Main/PruebasEscena.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Utils/Argumentos.h"

namespace {

constexpr const char* LIBRERIA_PRUEBAS = "Data\\Temporales\\test.GRL";
constexpr float HORAS_POR_FRAME = 0.05f;  // a day in 480 frames
constexpr uint32_t MODO_COPIA = 1;

uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

TRect TodoElFrame(const GEContextoGrafico& ctx) { return TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}; }

bool Switch(const char* sz) { return g_pArgumentos && g_pArgumentos->FindSwitch(sz); }

// What the picture tests keep between frames.
struct TPruebaDibujo {
  std::unique_ptr<GELibreriaGrafica> pLibreria;
};
std::unique_ptr<TPruebaDibujo> s_pDibujo;

// The test library, its fourth graphic's palette taken through the day/night transformation (the
// default test also brightens its colours by 1.9 first).
void IniciaDibujo(bool bAclara) {
  s_pDibujo = std::make_unique<TPruebaDibujo>();
  auto pLibreria = std::make_unique<GELibreriaGrafica>();
  if (pLibreria->Carga(LIBRERIA_PRUEBAS) != 0) {
    GLOG("ERR: Pruebas: no se ha podido cargar %s\n", LIBRERIA_PRUEBAS);
    return;
  }
  pLibreria->CalculaPaletas(g_FormatoPixel565);
  const TInfoGrafico* pInfo = pLibreria->GetInfoGrafico(3);
  GEPaleta* pPaleta = pInfo ? pLibreria->GetPaletaIndice(uint32_t(pInfo->iPaleta)) : nullptr;
  if (pPaleta) {
    // The rows come from the colours through the transformation: brightening is on the colours.
    if (uint8_t* t = bAclara ? pPaleta->GetTripletes() : nullptr)
      for (uint32_t i = 0; i < pPaleta->GetNumColores() * 3; ++i) t[i] = uint8_t(std::min(255.0f, float(t[i]) * 1.9f));
    pPaleta->SetTransformacion(&g_TransformacionDiaNoche);
  }
  s_pDibujo->pLibreria = std::move(pLibreria);
}

// A picture test's frame: the hour, the background colour and the library's graphics in a row,
// the fourth (200 frames a loop) through the hour's palette.
void FrameDibujo(GEContextoGrafico& ctx, bool bAclara) {
  if (!s_pDibujo) IniciaDibujo(bAclara);
  const int32_t iFrame = g_Programa.iFrame;
  g_TransformacionDiaNoche.AjustaHora(float(iFrame) * HORAS_POR_FRAME);
  ctx.RellenaRect(TodoElFrame(ctx), Rgb565(64, 32, 0), MODO_COPIA);
  FrameEscenaPruebas(ctx, bAclara ? TipoPruebaEscena::DEFECTO : TipoPruebaEscena::ESCENA);
  GELibreriaGrafica* pLibreria = s_pDibujo->pLibreria.get();
  if (!pLibreria) return;
  int32_t x = 16;
  for (uint32_t i = 0; i < pLibreria->GetNumGraficos(); ++i) {
    const GEGrafico* pGrafico = pLibreria->GetGraficoIndice(i);
    const TInfoGrafico* pInfo = pLibreria->GetInfoGrafico(i);
    if (!pGrafico || !pInfo) continue;
    GEPaleta* pPaleta = pInfo->iPaleta >= 0 ? pLibreria->GetPaletaIndice(uint32_t(pInfo->iPaleta)) : nullptr;
    const int32_t y = i == 3 ? 16 + (iFrame % 200) : 16;
    ctx.DibujaGrafico(x, y, pGrafico, 0, pPaleta, 0, 0, nullptr, 0);
    x += int32_t(pInfo->uAncho) + 16;
  }
  MueveCursorPruebas();
}

// The sound test's own managers over the program's sound device.
struct TPruebaSonido {
  SEGestorDatosSonido datos;
  SEGestorStatic estaticos;
  SEGestorStream streams;
  int32_t iEstatico = 0, iStream = 0;
  bool bTeclaT = false;
  uint64_t uTicksAntes = 0;
};
std::unique_ptr<TPruebaSonido> s_pSonido;

void IniciaSonido() {
  s_pSonido = std::make_unique<TPruebaSonido>();
  SoundDevice* pDispositivo = g_Programa.pSoundDevice.get();
  if (s_pSonido->datos.Init("data\\Sonidos\\", "data\\Sonidos\\") != 0 ||
      s_pSonido->estaticos.Init(pDispositivo, &s_pSonido->datos, 8) != 0 ||
      s_pSonido->streams.Init(pDispositivo, &s_pSonido->datos, 6) != 0)
    GLOG("ERR: Pruebas: no se han podido iniciar los gestores de sonido\n");
  s_pSonido->uTicksAntes = platform::ticks_now();
}

// The device's line, then the stream and the static tables, each starting below the last.
void DibujaPanelesSonido(GEContextoGrafico& ctx, TPruebaSonido& s) {
  int32_t iFila = 16;
  if (SoundDevice* pDispositivo = g_Programa.pSoundDevice.get()) iFila = pDispositivo->Dump(&ctx);
  s.streams.m_iFilaDump = iFila;
  s.estaticos.m_iFilaDump = s.streams.Dump(&ctx);
  s.estaticos.Dump(&ctx);
}

// T (when released) plays the static sound "ALAR"; the positions of the sounds and the time
// since the last frame are printed. With 8 channels the undefined category has none, so ALAR goes
// to the unhandled sounds' two.
void FrameSonido(GEContextoGrafico& ctx) {
  if (!s_pSonido) IniciaSonido();
  TPruebaSonido& s = *s_pSonido;
  const bool bT = platform::key_held('T');
  if (s.bTeclaT && !bT)
    s.iEstatico = s.estaticos.Play(SECodigo("ALAR"), SE_CAT_NO_MANEJADOS, 0, 0.0f, 1.0f, nullptr, 1.0f, 0);
  s.bTeclaT = bT;
  s.estaticos.Update();
  s.streams.Update();
  ctx.RellenaRect(TodoElFrame(ctx), Rgb565(32, 32, 64), MODO_COPIA);
  DibujaPanelesSonido(ctx, s);
  const uint64_t uAhora = platform::ticks_now();
  const uint64_t uMs = (uAhora - s.uTicksAntes) * 1000 / std::max<uint64_t>(1, platform::ticks_per_second());
  s.uTicksAntes = uAhora;
  char sz[48];
  std::snprintf(sz, sizeof sz, "Pos: %d", int(s.iStream ? s.streams.GetPosicion(s.iStream) : 0));
  ctx.TextoDebug(320, 240, 0xFFFF, 0, sz);
  std::snprintf(sz, sizeof sz, "Pos: %d", int(s.iEstatico ? s.estaticos.GetPosicion(s.iEstatico) : 0));
  ctx.TextoDebug(320, 249, 0xFFFF, 0, sz);
  std::snprintf(sz, sizeof sz, "Ticks: %d", int(uMs));
  ctx.TextoDebug(320, 258, 0xFFFF, 0, sz);
}

}  // namespace

bool FramePruebas(GEContextoGrafico& ctx) {
  if (Switch("PruebasResk")) FrameDibujo(ctx, false);
  else if (Switch("PruebasTirv")) return true;
  else if (Switch("PruebasSonido")) FrameSonido(ctx);
  else FrameDibujo(ctx, true);
  return true;
}

void FinPruebas() {
  if (!s_pDibujo && !s_pSonido) GLOG("INF: Pruebas: nada que liberar\n");
  FinEscenaPruebas();
  s_pDibujo.reset();
  s_pSonido.reset();
}
