// What the viewer draws over the sample mission's house, read from the presented frame (the real
// program on a copy of the sample data, SDL's dummy driver): the rings of COMANDO's running steps
// (a thin band that ripples the picture under it and leaves the rest alone) and COMANDO himself
// inside the house (its roof cut away over him, his outline drawn where its walls hide him), the
// yard's trolley at the end of its route and the barracks' scripted soldier at his wait. Each
// compared pair of frames is drawn with the world held between them, so that only what the test
// changes differs; the world's checksum stays what it was across those frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/PintorOndas.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;

using Foto = std::vector<uint16_t>;

Foto LeeFoto() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, f) || f.size() != size_t(kAncho * kAlto)) f.clear();
  return f;
}

// With VELTA_FOTOS_DIBUJO naming a folder, a frame is also written there as a PPM picture.
void GuardaFoto(const Foto& f, const char* szNombre) {
  const char* dir = std::getenv("VELTA_FOTOS_DIBUJO");
  if (!dir || f.empty()) return;
  FILE* o = std::fopen((std::string(dir) + "/" + szNombre + ".ppm").c_str(), "wb");
  if (!o) return;
  std::fprintf(o, "P6\n%d %d\n255\n", kAncho, kAlto);
  for (uint16_t p : f) {
    const unsigned char rgb[3] = {uint8_t((p >> 11) << 3), uint8_t(((p >> 5) & 63) << 2), uint8_t((p & 31) << 3)};
    std::fwrite(rgb, 1, 3, o);
  }
  std::fclose(o);
}

VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// A world point on the presented frame.
TPunto2F EnPantalla(const TVector3& p) {
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return {-1e6f, -1e6f};
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(p);
  return {s.x + float(rv.x), s.y + float(rv.y)};
}

CBicho* Comando() { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false)) : nullptr; }

// A script of steps, one per presented frame from the mission's start: each returns true when it
// is done and the next may run on the next frame. The world is held while `bRetenido` is set.
struct TGuion {
  int32_t iArranque = -1, iResultado = -1;
  std::vector<std::function<bool()>> pasos;
  size_t iPaso = 0;
  int32_t iFramesPaso = 0;
  bool bRetenido = false;
  bool (*fnAvanzaAntes)() = nullptr;
  bool bGancho = false;  // the world's step gate is watched
};
TGuion g_Guion;

bool AvanzaMundo() {
  if (g_Guion.bRetenido) return false;
  return !g_Guion.fnAvanzaAntes || g_Guion.fnAvanzaAntes();
}

void TrasFrame(int32_t) {
  if (g_Guion.iArranque < 0) return;
  if (g_Guion.iPaso >= g_Guion.pasos.size()) {
    PideFinPrograma();
    return;
  }
  ++g_Guion.iFramesPaso;
  if (g_Guion.pasos[g_Guion.iPaso]()) ++g_Guion.iPaso, g_Guion.iFramesPaso = 0;
}

int32_t Arranque(CJuego& juego) {
  // The program has wired its services by now: the world's step gate is watched from here on.
  if (!g_Guion.bGancho) {
    g_Guion.bGancho = true;
    g_Guion.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
    g_ServiciosMision.fnPuedeAvanzarMundo = AvanzaMundo;
  }
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Guion.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = Arranque;
  g_Guion.iArranque = g_Programa.iFrame;
  return g_Guion.iResultado;
}

// The active viewer shown on COMANDO, in the house's scenario.
bool VisorEnComando() {
  CBicho* c = Comando();
  if (!c || !Visor()) return false;
  const float p[3] = {c->m_Pos.vPos.x, c->m_Pos.vPos.y, c->m_Pos.vPos.z};
  Visor()->SetVista(c->m_iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  return true;
}

// COMANDO ordered to a point of his scenario, running or walking; false when refused.
bool OrdenaIr(float x, float y, bool bCorriendo) {
  CBicho* c = Comando();
  GestorOrdenesUsuario* o = g_pJuego ? g_pJuego->GetGestorOrdenesUsuario() : nullptr;
  const CMapaSectores* m = c ? g_pMundo->GetMapaSectores(c->m_iEscenario) : nullptr;
  if (!o || !m) return false;
  TOrdenUsuario ir;
  ir.eVerbo = V_VETE_A_PUNTO;
  ir.iSubtipo = bCorriendo ? 1 : 0;
  ir.u.pos = {{x, y, 0}, m->GetSector2D(x, y)};
  return ir.u.pos.pSector && o->DaOrden(c, &ir) == 0;
}

bool Llego() {
  CBicho* c = Comando();
  return c && c->m_pMotor && c->m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO;
}

class MuestraDibujo : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "1500", 1);
    g_Guion = TGuion{};
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    if (g_Guion.bGancho) g_ServiciosMision.fnPuedeAvanzarMundo = g_Guion.fnAvanzaAntes;
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  void Corre() {
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    ASSERT_EQ(g_Guion.iResultado, 0) << "the sample mission starts";
    ASSERT_EQ(g_Guion.iPaso, g_Guion.pasos.size()) << "the script stopped at step " << g_Guion.iPaso;
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
};

// ---- The sound rings ----

// The band of a ring frame in native pixels (the distances from the ring's centre of the quarter
// pixels with strength) and the farthest a pixel of it reads the picture from.
struct TBanda {
  float fDentro = 1e9f, fFuera = 0, fDesplazamiento = 0;
};

// A ring as the frame shows it: its centre on the screen, its native-to-screen scale, its frame
// and that frame's band.
struct TAnillo {
  TPunto2F centro{0, 0};
  float fEscala = 0;
  int32_t iFrame = 0;
  TBanda banda;
};

TBanda BandaDe(const SoundWavePainter& p, int32_t k) {
  TBanda b;
  const int32_t w = int32_t(p.GetAncho()), h = int32_t(p.GetAlto());
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      const uint16_t m = p.GetMapa(uint32_t(k), uint32_t(i * w + j));
      if (m == 0) continue;
      const float d = std::hypot(float(w - 1 - j), float(h - 1 - i));
      b.fDentro = std::min(b.fDentro, d), b.fFuera = std::max(b.fFuera, d);
      b.fDesplazamiento = std::max(b.fDesplazamiento, std::hypot(float(m % w - j), float(m / w - i)));
    }
  return b;
}

struct TVistoAnillos {
  Foto con, sin;  // the same held frame with COMANDO's rings and with them hidden
  std::vector<TAnillo> anillos;
  uint64_t uSumaAntes = 0, uSumaDespues = 0;
  int32_t nAnillos = 0;
};
TVistoAnillos g_Anillos;

// COMANDO's step events that carry a ring.
template <class F>
void ParaCadaAnillo(F f) {
  const CLista<EventoSonido*>* l = g_pMundo && g_pMundo->m_pSonidosLogicos ? g_pMundo->m_pSonidosLogicos->GetActivos() : nullptr;
  if (!l) return;
  for (auto* n = l->Primero(); n; n = l->Siguiente(n))
    if (EventoSonido* e = n->m_Elemento; e->m_pEmisor == Comando() && e->m_pEntidadOnda && e->m_pVisualOnda) f(*e);
}

// COMANDO runs west along the lawn in front of the house; a few frames in, while his step shows its
// ring, the world is held and the frame is taken with the ring and again with it hidden.
TEST_F(MuestraDibujo, RunningStepsRippleOnlyTheirThinRingWithPixelsFromBesideIt) {
  g_Anillos = TVistoAnillos{};
  auto& p = g_Guion.pasos;
  p.push_back([] { return VisorEnComando(); });
  p.push_back([] { return g_Guion.iFramesPaso > 20 && OrdenaIr(10, 20, true); });
  p.push_back([] {
    int32_t n = 0;
    ParaCadaAnillo([&](EventoSonido&) { ++n; });
    g_Anillos.nAnillos = n;
    if ((n < 1 || g_Guion.iFramesPaso < 4) && g_Guion.iFramesPaso < 400) return false;
    g_Guion.bRetenido = true;
    return true;
  });
  p.push_back([] {
    g_Anillos.uSumaAntes = SumaMundo(*g_pMundo);
    g_Anillos.con = LeeFoto();
    const SoundWavePainter* pintor = g_pJuego->GetPintorOndas();
    VentanaVisorMundo* v = Visor();
    const float zoom = v && v->GetRender() ? v->GetRender()->m_fZoom : 0;
    ParaCadaAnillo([&](EventoSonido& e) {
      if (pintor && pintor->IsLoaded()) {
        const int32_t k = std::clamp(e.m_pVisualOnda->m_iFrame, 0, int32_t(SoundWavePainter::NUM_FRAMES) - 1);
        g_Anillos.anillos.push_back(
            {EnPantalla(e.m_pEntidadOnda->m_vPosVisual), zoom * e.m_fRadio / float(pintor->GetAncho()), k, BandaDe(*pintor, k)});
      }
      e.m_pEntidadOnda->SetOculta(true);
    });
    return true;
  });
  p.push_back([] {
    g_Anillos.sin = LeeFoto();
    g_Anillos.uSumaDespues = SumaMundo(*g_pMundo);
    return true;
  });
  Corre();

  const TVistoAnillos& a = g_Anillos;
  ASSERT_GE(a.nAnillos, 1) << "COMANDO's running steps show rings (PINTARSONIDOS is on by default)";
  ASSERT_FALSE(a.con.empty());
  ASSERT_FALSE(a.sin.empty());
  GuardaFoto(a.con, "anillos_con");
  GuardaFoto(a.sin, "anillos_sin");
  EXPECT_EQ(a.uSumaAntes, a.uSumaDespues) << "drawing and hiding the rings leaves the world as it was";
  ASSERT_EQ(int32_t(a.anillos.size()), a.nAnillos) << "the sound-ring painter is loaded";
  for (const TAnillo& r : a.anillos) {
    const TBanda& b = r.banda;
    // A ripple, not a smear: the band is thin beside its radius, a native pixel is at most a few
    // screen pixels, and a pixel reads the picture from a few pixels away.
    EXPECT_LE(b.fFuera - b.fDentro, 0.25f * b.fFuera + 1) << "frame " << r.iFrame;
    EXPECT_LE(b.fDesplazamiento, 0.15f * b.fFuera + 1.5f) << "frame " << r.iFrame;
    EXPECT_LE(r.fEscala, 4.0f) << "native pixels drawn as blocks";
    EXPECT_LE(b.fDesplazamiento * r.fEscala, 16.0f) << "frame " << r.iFrame;
  }
  int distintos = 0, fueraDeBanda = 0, sinOrigen = 0;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) {
      const size_t i = size_t(y * kAncho + x);
      if (a.con[i] == a.sin[i]) continue;
      ++distintos;
      // Inside the band of some ring (a pixel and a native pixel of slack).
      bool enBanda = false;
      float alcance = 0;
      for (const TAnillo& r : a.anillos) {
        const float d = std::hypot(float(x) + 0.5f - r.centro.x, float(y) + 0.5f - r.centro.y);
        const float holgura = r.fEscala + 2;
        if (d >= (r.banda.fDentro - 1) * r.fEscala - holgura && d <= (r.banda.fFuera + 1) * r.fEscala + holgura) {
          enBanda = true;
          alcance = std::max(alcance, (r.banda.fDesplazamiento + 1) * r.fEscala + 2);
        }
      }
      if (!enBanda) {
        ++fueraDeBanda;
        continue;
      }
      // Its colour is the unringed picture's a few pixels away (two rings may overlap).
      const int R = int(std::ceil(2 * alcance));
      bool hallado = false;
      for (int dy = -R; dy <= R && !hallado; ++dy)
        for (int dx = -R; dx <= R && !hallado; ++dx) {
          const int xx = x + dx, yy = y + dy;
          hallado = xx >= 0 && yy >= 0 && xx < kAncho && yy < kAlto && a.sin[size_t(yy * kAncho + xx)] == a.con[i];
        }
      sinOrigen += !hallado;
    }
  std::printf("[ %zu rings, %d pixels rippled ]\n", a.anillos.size(), distintos);
  for (const TAnillo& r : a.anillos)
    std::printf("[ ring frame %d at (%.1f, %.1f), scale %.2f, band %.1f to %.1f, shift %.1f ]\n", r.iFrame, r.centro.x,
                r.centro.y, r.fEscala, r.banda.fDentro, r.banda.fFuera, r.banda.fDesplazamiento);
  EXPECT_GT(distintos, 50) << "the rings show";
  EXPECT_EQ(fueraDeBanda, 0) << "pixels outside every ring's band changed";
  // What is blended later over a rippled pixel (a unit's shadow) gives it a colour of its own: a few.
  EXPECT_LE(sinOrigen, distintos / 100) << "rippled pixels whose colour is not the picture's beside them";
}

// ---- COMANDO in the house ----

struct TVistoCasa {
  Foto con, sin;        // the held frame inside, with COMANDO and with his figure hidden
  TPunto2F pie{0, 0};   // his feet on the screen
  int32_t iTejado = -1;  // the roof's block
  uint64_t uCortadosDentro = 0, uCortadosFuera = ~uint64_t(0);
  bool bDentro = false, bFuera = false, bContorno = false;
  uint64_t uSumaAntes = 0, uSumaDespues = 0;
};
TVistoCasa g_Casa;

GEFondo3D* FondoDeComando() {
  CBicho* c = Comando();
  return c && g_pMundo ? g_pMundo->GetFondo(c->m_iEscenario) : nullptr;
}

GEEntidadVisual* EntidadDeComando() {
  CBicho* c = Comando();
  return c && c->m_pAnimador ? c->m_pAnimador->GetEntidad() : nullptr;
}

// COMANDO walks from the lawn through the door into the middle of the house: its roof is cut away
// over him and he is seen there (his figure changes the frame around his feet); he walks out again
// and the roof is back.
TEST_F(MuestraDibujo, SquadMemberInTheHouseIsSeenThroughItsCutRoof) {
  g_Casa = TVistoCasa{};
  auto& p = g_Guion.pasos;
  p.push_back([] { return VisorEnComando(); });
  p.push_back([] { return g_Guion.iFramesPaso > 20 && OrdenaIr(100, 100, false); });
  p.push_back([] {
    if (!Llego() && g_Guion.iFramesPaso < 900) return false;
    const CBicho* c = Comando();
    g_Casa.bDentro = c && std::fabs(c->m_Pos.vPos.x - 100) < 30 && std::fabs(c->m_Pos.vPos.y - 100) < 30;
    g_Guion.bRetenido = true;
    return VisorEnComando();
  });
  p.push_back([] { return g_Guion.iFramesPaso > 3; });
  p.push_back([] {
    GEFondo3D* f = FondoDeComando();
    GEEntidadVisual* e = EntidadDeComando();
    if (!f || !e) return true;
    g_Casa.uSumaAntes = SumaMundo(*g_pMundo);
    g_Casa.iTejado = f->m_Geometria.BuscaBloque("Tejado");
    g_Casa.uCortadosDentro = f->GetBloquesCortados();
    const CBicho* c = Comando();
    g_Casa.pie = EnPantalla(c->m_Pos.vPos);
    const GEVisualModelo3D* m = c->m_pAnimador->GetVisualModelo();
    g_Casa.bContorno = m && m->GetContornoOculto();
    g_Casa.con = LeeFoto();
    e->SetOculta(true);
    return true;
  });
  p.push_back([] {
    g_Casa.sin = LeeFoto();
    if (GEEntidadVisual* e = EntidadDeComando()) e->SetOculta(false);
    g_Casa.uSumaDespues = SumaMundo(*g_pMundo);
    g_Guion.bRetenido = false;
    return OrdenaIr(190, 20, false);
  });
  p.push_back([] {
    if (!Llego() && g_Guion.iFramesPaso < 900) return false;
    const CBicho* c = Comando();
    g_Casa.bFuera = c && c->m_Pos.vPos.y < 58;
    return g_Guion.iFramesPaso > 3;  // a frame drawn with him outside
  });
  p.push_back([] {
    if (GEFondo3D* f = FondoDeComando()) g_Casa.uCortadosFuera = f->GetBloquesCortados();
    return true;
  });
  Corre();

  const TVistoCasa& a = g_Casa;
  ASSERT_TRUE(a.bDentro) << "COMANDO walked into the house";
  ASSERT_GE(a.iTejado, 0) << "the house has its roof block";
  ASSERT_FALSE(a.con.empty());
  ASSERT_FALSE(a.sin.empty());
  GuardaFoto(a.con, "casa_con");
  GuardaFoto(a.sin, "casa_sin");
  EXPECT_EQ(a.uSumaAntes, a.uSumaDespues) << "cutting the roof and hiding the figure leave the world as it was";
  EXPECT_TRUE(a.uCortadosDentro >> a.iTejado & 1) << "the roof over him is cut away";
  EXPECT_TRUE(a.bContorno) << "a squad member's figure carries its hidden outline";
  // His figure shows around his feet.
  int suyos = 0;
  for (int y = std::max(0, int(a.pie.y) - 80); y < std::min(kAlto, int(a.pie.y) + 10); ++y)
    for (int x = std::max(0, int(a.pie.x) - 40); x < std::min(kAncho, int(a.pie.x) + 40); ++x)
      suyos += a.con[size_t(y * kAncho + x)] != a.sin[size_t(y * kAncho + x)];
  std::printf("[ COMANDO at (%.0f, %.0f) on the screen, %d pixels of him shown ]\n", a.pie.x, a.pie.y, suyos);
  EXPECT_GT(suyos, 40) << "COMANDO is seen inside the house";
  ASSERT_TRUE(a.bFuera) << "COMANDO walked out again";
  EXPECT_EQ(a.uCortadosFuera, 0u) << "with nobody inside the roof is drawn again";
}

// ---- The trolley on the yard's rail line ----

struct TVistoTren {
  Foto antes, despues;  // the same held view of the middle of edge 2, before and after the trip
  TPunto2F destino{0, 0};  // (280 417.5) on the screen
  int32_t eEstado = -1;  // the route path tool's status at the end
  uint64_t uSumaAntes = 0, uSumaDespues = 0;
};
TVistoTren g_TrenVisto;

CBicho* Tren() { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("TREN", false)) : nullptr; }

// The active viewer on the middle of edge 2, in the yard seen from the south (its picture ends
// short of the rail line, which lies on the yard's dark ground).
bool VisorEnDestinoTren() {
  if (!Visor()) return false;
  const float p[3] = {280.0f, 417.5f, 0.0f};
  Visor()->SetVista(0, p, 0, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  return true;
}

// TREN set on node 1 and sent there by a route path tool, the world ticked until it arrives.
void MueveTren() {
  CBicho* b = Tren();
  auto* m = b ? dynamic_cast<MotorRailes*>(b->m_pMotor) : nullptr;
  CGrafoRuta* g = g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(0) : nullptr;
  PathToolRutas* t = nullptr;
  if (!m || !g || PathToolRutas::Crea(&t) != 0) return;
  m->SetPosRailes(reinterpret_cast<intptr_t>(g->BuscaArista(1)), 0.0f, 1);
  if (t->Init() == 0 && t->SetBicho(b) == 0 && t->VeAArista(g->BuscaArista(2), 0.5f, 2.0f, 0) == 0)
    for (int i = 0; i < 400 && t->GetEstado() == AlimentadorRuta::EJECUTANDO; ++i) {
      g_pJuego->TickMundo();
      t->Actualiza();
    }
  g_TrenVisto.eEstado = t->GetEstado();
  PathToolRutas::Destruye(&t);
}

// A box of the frame around a screen point as text: a row of the box a line, each pixel its RGB565
// word in four hexadecimal digits (outside the screen "----").
std::string Recorte(const Foto& f, TPunto2F c, int iMedioAncho, int iArriba, int iAbajo) {
  std::string s;
  for (int y = int(c.y) - iArriba; y <= int(c.y) + iAbajo; ++y) {
    for (int x = int(c.x) - iMedioAncho; x <= int(c.x) + iMedioAncho; ++x) {
      char sz[8] = "----";
      if (x >= 0 && y >= 0 && x < kAncho && y < kAlto) std::snprintf(sz, sizeof sz, "%04x", f[size_t(y * kAncho + x)]);
      s += sz;
    }
    s += '\n';
  }
  return s;
}

// The trolley's trip as the player sees it: the viewer held on the middle of edge 2, first empty,
// then with TREN standing there after its route path tool took it along edges 1 and 2.
void GuionTren() {
  g_TrenVisto = TVistoTren{};
  auto& p = g_Guion.pasos;
  p.push_back([] {
    g_Guion.bRetenido = true;
    return VisorEnDestinoTren();
  });
  p.push_back([] { return g_Guion.iFramesPaso > 3; });
  p.push_back([] {
    g_TrenVisto.antes = LeeFoto();
    g_TrenVisto.destino = EnPantalla({280.0f, 417.5f, 0.0f});
    MueveTren();
    return VisorEnDestinoTren();
  });
  p.push_back([] {
    if (g_Guion.iFramesPaso == 1) g_TrenVisto.uSumaAntes = SumaMundo(*g_pMundo);
    return g_Guion.iFramesPaso > 3;
  });
  p.push_back([] {
    g_TrenVisto.despues = LeeFoto();
    g_TrenVisto.uSumaDespues = SumaMundo(*g_pMundo);
    return true;
  });
}

// The box around the trolley is a golden frame (written again with VELTA_ESCRIBE_DORADOS=1); the
// view of the held world changes nothing in it.
void CompruebaTren() {
  const TVistoTren& v = g_TrenVisto;
  std::printf("[ the middle of edge 2 at (%.0f, %.0f) on the screen ]\n", v.destino.x, v.destino.y);
  ASSERT_EQ(v.eEstado, AlimentadorRuta::CUMPLIDO) << "the trolley arrived";
  ASSERT_FALSE(v.antes.empty());
  ASSERT_FALSE(v.despues.empty());
  GuardaFoto(v.antes, "tren_antes");
  GuardaFoto(v.despues, "tren_despues");
  EXPECT_EQ(v.uSumaAntes, v.uSumaDespues) << "the held world";
  const std::string antes = Recorte(v.antes, v.destino, 26, 20, 16);
  const std::string despues = Recorte(v.despues, v.destino, 26, 20, 16);
  EXPECT_NE(antes, despues) << "the trolley shows where it stopped";
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "visores" / "tren_patio.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << despues;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(despues, esperado) << "the trolley at (280 417.5), 53 by 37 pixels around it";
}

TEST_F(MuestraDibujo, TheTrolleyStandsAtTheEndOfItsRoute) {
  GuionTren();
  Corre();
  CompruebaTren();
}

// A player who saw the house's 3D scene in one mission and starts another sees the trolley as a
// fresh program draws it: nothing the house's viewer set survives into the yard's frames.
TEST_F(MuestraDibujo, AfterAMissionThatShowedTheHouseTheTrolleyIsDrawnAsInAFreshProgram) {
  // Each mission started as the first was.
  auto siguiente = [] {
    if (g_Guion.bGancho) g_ServiciosMision.fnPuedeAvanzarMundo = g_Guion.fnAvanzaAntes;
    g_Guion = TGuion{};
  };
  GuionTren();
  Corre();
  const Foto antes = g_TrenVisto.despues;
  const TPunto2F destino = g_TrenVisto.destino;

  siguiente();
  static bool bEnCasa = false;
  bEnCasa = false;
  g_Guion.pasos.push_back([] { return VisorEnComando(); });
  g_Guion.pasos.push_back([] {
    GERenderEscena* r = Visor() ? Visor()->GetRender() : nullptr;
    bEnCasa = bEnCasa || (r && r->m_pEscena && r->m_pEscena->GetTipo() == 2);
    return g_Guion.iFramesPaso > 5;
  });
  Corre();
  ASSERT_TRUE(bEnCasa) << "the second mission's viewer drew the house's 3D scene";

  siguiente();
  GuionTren();
  Corre();
  ASSERT_FALSE(antes.empty());
  ASSERT_FALSE(g_TrenVisto.despues.empty());
  EXPECT_EQ(Recorte(g_TrenVisto.despues, g_TrenVisto.destino, 26, 20, 16), Recorte(antes, destino, 26, 20, 16))
      << "the trolley as the mission before the house's drew it";
  CompruebaTren();
}

// ---- The squad's scripted soldier in the barracks ----

struct TVistoEscuadra {
  Foto con, sin;  // the held view of him at his wait, with his figure and with it hidden
  TPunto2F pie{0, 0};
  TVector3 pos{0, 0, 0};
  int32_t iFrames = -1;  // frames from the start until he stood at his wait
  uint64_t uSumaAntes = 0, uSumaDespues = 0;
};
TVistoEscuadra g_EscuadraVista;

CBicho* SoldadoEscuadra() {
  return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("ALEMAN_SCRIPT", false)) : nullptr;
}

// ALEMAN_SCRIPT standing at his script's wait (ESPERAR_TIEMPO, after his second IRAPOS).
bool EscuadraEsperando() {
  CBicho* b = SoldadoEscuadra();
  auto* a = b ? dynamic_cast<CAlemanScript*>(b->m_pComportamiento) : nullptr;
  const CSigueScript* f = a ? a->SigueScript() : nullptr;
  return f && f->TieneScript() && f->GetTipoLineaActual() == TL_ESPERAR_TIEMPO;
}

bool VisorEnEscuadra() {
  CBicho* b = SoldadoEscuadra();
  if (!b || !Visor()) return false;
  const float p[3] = {b->m_Pos.vPos.x, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
  Visor()->SetVista(b->m_iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  return true;
}

// The developer's mode, in which a viewer may stay on a scenario where no squad member is (no
// squad member enters the barracks).
bool (*g_pfnModoDesarrolloAntes)() = nullptr;
bool g_bModoDesarrolloCambiado = false;

void EntraEnModoDesarrollo() {
  if (g_bModoDesarrolloCambiado) return;
  g_bModoDesarrolloCambiado = true;
  g_pfnModoDesarrolloAntes = g_ServiciosVisores.fnModoDesarrollo;
  g_ServiciosVisores.fnModoDesarrollo = [] { return true; };
}

void SaleDeModoDesarrollo() {
  if (!g_bModoDesarrolloCambiado) return;
  g_ServiciosVisores.fnModoDesarrollo = g_pfnModoDesarrolloAntes;
  g_bModoDesarrolloCambiado = false;
}

// The barracks' squad room as a developer's viewer shows it: the world runs until ALEMAN_SCRIPT,
// walked by the script his group launched, stands at its wait at (9000, 200); held there, a
// viewer on him shows his figure (hiding it changes the frame around his feet). The box around
// him is a golden frame (written again with VELTA_ESCRIBE_DORADOS=1).
TEST_F(MuestraDibujo, TheSquadsScriptedSoldierStandsAtHisWaitInTheBarracks) {
  g_EscuadraVista = TVistoEscuadra{};
  auto& p = g_Guion.pasos;
  p.push_back([] {
    if (!EscuadraEsperando() && g_Guion.iFramesPaso < 1200) return false;
    g_EscuadraVista.iFrames = g_Guion.iFramesPaso;
    g_Guion.bRetenido = true;
    EntraEnModoDesarrollo();
    return VisorEnEscuadra();
  });
  p.push_back([] { return g_Guion.iFramesPaso > 3; });
  p.push_back([] {
    CBicho* b = SoldadoEscuadra();
    GEEntidadVisual* e = b && b->m_pAnimador ? b->m_pAnimador->GetEntidad() : nullptr;
    if (!e) return true;
    g_EscuadraVista.uSumaAntes = SumaMundo(*g_pMundo);
    g_EscuadraVista.pos = b->m_Pos.vPos;
    g_EscuadraVista.pie = EnPantalla(b->m_Pos.vPos);
    g_EscuadraVista.con = LeeFoto();
    e->SetOculta(true);
    return true;
  });
  p.push_back([] {
    g_EscuadraVista.sin = LeeFoto();
    CBicho* b = SoldadoEscuadra();
    if (GEEntidadVisual* e = b && b->m_pAnimador ? b->m_pAnimador->GetEntidad() : nullptr) e->SetOculta(false);
    g_EscuadraVista.uSumaDespues = SumaMundo(*g_pMundo);
    return true;
  });
  Corre();
  SaleDeModoDesarrollo();

  const TVistoEscuadra& v = g_EscuadraVista;
  std::printf("[ ALEMAN_SCRIPT at (%.1f, %.1f) after %d frames, his feet at (%.0f, %.0f) on the screen ]\n", v.pos.x,
              v.pos.y, v.iFrames, v.pie.x, v.pie.y);
  ASSERT_FALSE(v.con.empty()) << "he stood at his wait, with a figure";
  ASSERT_FALSE(v.sin.empty());
  GuardaFoto(v.con, "escuadra_con");
  GuardaFoto(v.sin, "escuadra_sin");
  EXPECT_LT(std::hypot(v.pos.x - 9000.0f, v.pos.y - 200.0f), 8.0f) << "at (9000, 200)";
  EXPECT_EQ(v.uSumaAntes, v.uSumaDespues) << "the held world";
  const std::string con = Recorte(v.con, v.pie, 20, 60, 8);
  EXPECT_NE(con, Recorte(v.sin, v.pie, 20, 60, 8)) << "his figure shows";
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "visores" / "escuadra_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << con;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(con, esperado) << "ALEMAN_SCRIPT at (9000, 200), 41 by 69 pixels around his feet";
}

// The barracks' allies' room as a developer's viewer shows it: MILICIANO_CUARTEL, told to take
// cover standing, stands behind his parapet (removing it changes the frame in front of him). The
// box around him and his parapet is a golden frame (written again with VELTA_ESCRIBE_DORADOS=1).
struct TVistoAliado {
  Foto con, sin;  // the held view with his parapet and with it removed
  TPunto2F pie{0, 0};
  bool bParapeto = false;
};
TVistoAliado g_AliadoVista;

CAliadoScript* Miliciano() {
  auto* b = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("MILICIANO_CUARTEL", false)) : nullptr;
  return b ? dynamic_cast<CAliadoScript*>(b->m_pComportamiento) : nullptr;
}

TEST_F(MuestraDibujo, TheCrowdMemberStandsAtHisParapetInTheBarracks) {
  g_AliadoVista = TVistoAliado{};
  auto& p = g_Guion.pasos;
  p.push_back([] {
    CAliadoScript* a = Miliciano();
    if (!a || a->GetModo() != CAliadoScript::MOD_INDEPENDIENTE || !Visor()) return g_Guion.iFramesPaso > 600;
    TOrdenUsuario o;
    o.eVerbo = V_SET_AP_DEPIE;
    a->GetBicho()->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
    EntraEnModoDesarrollo();
    CBicho* b = a->GetBicho();
    const float q[3] = {b->m_Pos.vPos.x + 15.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
    Visor()->SetVista(b->m_iEscenario, q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
    return true;
  });
  p.push_back([] { return g_Guion.iFramesPaso > 20; });
  p.push_back([] {
    g_Guion.bRetenido = true;
    CAliadoScript* a = Miliciano();
    if (!a) return true;
    g_AliadoVista.bParapeto = a->HayObjetoParapeto();
    g_AliadoVista.pie = EnPantalla(a->GetBicho()->m_Pos.vPos);
    g_AliadoVista.con = LeeFoto();
    a->QuitaParapeto();
    return true;
  });
  p.push_back([] { return g_Guion.iFramesPaso > 1; });
  p.push_back([] {
    g_AliadoVista.sin = LeeFoto();
    return true;
  });
  Corre();
  SaleDeModoDesarrollo();

  const TVistoAliado& v = g_AliadoVista;
  ASSERT_TRUE(v.bParapeto);
  ASSERT_FALSE(v.con.empty());
  ASSERT_FALSE(v.sin.empty());
  GuardaFoto(v.con, "aliado_con");
  GuardaFoto(v.sin, "aliado_sin");
  const TPunto2F c{v.pie.x + 20.0f, v.pie.y};
  const std::string con = Recorte(v.con, c, 40, 60, 12);
  EXPECT_NE(con, Recorte(v.sin, c, 40, 60, 12)) << "his parapet shows";
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "visores" / "aliado_parapeto_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << con;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(con, esperado) << "MILICIANO_CUARTEL at his parapet, 81 by 73 pixels";
}

// The barracks' allies' room with MILICIANO_CUARTEL on a ladder: a fixed ladder placed in the
// room's east wall, up to its ledge, and the order to use it given through the user-order manager;
// the held view once he is halfway up. The box around him is a golden frame (written again with
// VELTA_ESCRIBE_DORADOS=1).
struct TVistoEscalaAliado {
  Foto foto;
  TPunto2F pie{0, 0};
  int32_t iFisico = -1, iEstado = -1;
  float z = 0.0f;
};
TVistoEscalaAliado g_EscalaAliadoVista;

TEST_F(MuestraDibujo, TheCrowdMemberClimbsALadderInTheBarracksAlliesRoom) {
  g_EscalaAliadoVista = TVistoEscalaAliado{};
  auto& p = g_Guion.pasos;
  p.push_back([] {
    CAliadoScript* a = Miliciano();
    if (!a || a->GetModo() != CAliadoScript::MOD_INDEPENDIENTE || !Visor() || !g_pJuego)
      return g_Guion.iFramesPaso > 600;
    CBicho* e = CreaBichoDeTexto(
        "ESCALA_ALIADOS",
        "[ .TOKEN ESCALA_ALIADOS .POS [ .ESC CUARTEL .XYZ ( 7950 150 0 ) ] .ANGULO 0 .BANDO NEUTRAL "
        ".VOLCOLISION ( Cilindro [ .ALTURA 65 .RADIO 8 ] ) .ZONASELECCION ( Escala [ .SEMI_ANCHURA 10 ] ) .HTIP ESCA "
        ".COMPORTAMIENTO ( ComporEscala [ .PUNTOBAJO ( 7930 150 0 ) .PUNTOALTO ( 7970 150 60 ) ] ) ]",
        "la escala de prueba");
    if (!e) return true;
    e->PostInit();
    TOrdenUsuario o;
    o.eVerbo = V_USA_ESCALA;
    o.u.pBicho = e;
    g_pJuego->DaOrden(a->GetBicho(), &o);
    return true;
  });
  p.push_back([] {
    CAliadoScript* a = Miliciano();
    const auto* accion = a ? dynamic_cast<const CAcScriptAliado*>(a->GetAccionActual()) : nullptr;
    const bool bArriba = accion && accion->GetTipo() == ID_AS_USAR_ESCALA && accion->GetEstado() == ASUsarEscala::ESCALANDO &&
                         a->GetBicho()->m_Pos.vPos.z >= 30.0f;
    if (!bArriba) return g_Guion.iFramesPaso > 1500;
    g_Guion.bRetenido = true;
    EntraEnModoDesarrollo();
    CBicho* b = a->GetBicho();
    const float q[3] = {b->m_Pos.vPos.x - 15.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
    Visor()->SetVista(b->m_iEscenario, q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
    g_EscalaAliadoVista.iFisico = b->m_eEstadoFisico;
    g_EscalaAliadoVista.iEstado = accion->GetEstado();
    g_EscalaAliadoVista.z = b->m_Pos.vPos.z;
    return true;
  });
  p.push_back([] { return g_Guion.iFramesPaso > 20; });
  p.push_back([] {
    CAliadoScript* a = Miliciano();
    if (!a) return true;
    g_EscalaAliadoVista.pie = EnPantalla(a->GetBicho()->m_Pos.vPos);
    g_EscalaAliadoVista.foto = LeeFoto();
    return true;
  });
  Corre();
  SaleDeModoDesarrollo();

  const TVistoEscalaAliado& v = g_EscalaAliadoVista;
  ASSERT_EQ(v.iEstado, ASUsarEscala::ESCALANDO) << "he reached the ladder and climbs";
  EXPECT_EQ(v.iFisico, FST_ESCALANDO);
  EXPECT_GE(v.z, 30.0f);
  ASSERT_FALSE(v.foto.empty());
  GuardaFoto(v.foto, "aliado_escala");
  const std::string con = Recorte(v.foto, v.pie, 30, 70, 12);
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "visores" / "aliado_escala_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << con;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(con, esperado) << "MILICIANO_CUARTEL on the ladder, 61 by 83 pixels around his feet";
}

}  // namespace

}  // namespace VELTA_UNICO
