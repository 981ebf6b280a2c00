// Four barracks rooms played as a player sees them, on a copy of the sample: the room is reached
// through its watcher's key and the arrows, then the room's case runs in view, by the pointer and
// keys where a player would act, each frame read back from the screen.
// - the door room: COMANDO, placed in its west hall for the run, is walked round the wall by a click
//   in the east hall and breaks the cell door down by the sensitive cursor held over it;
// - the fight room: from the first hit on BLANCO the shown sight is its shooter's, and its cone is
//   drawn on the floor (the frame without it differs there);
// - the courtyard: a second invader, made in the pen for the run, walks through the fence INVASOR
//   cuts, on to INV_PATIO; the fence is drawn across the courtyard, and opened where it is cut;
// - the guard room: the decoy lit twice at one spot by the bed wakes DORMILON the first time only;
//   he is drawn lying in his bed, standing at the decoy, lying again.
// With VELTA_FOTOS_X=dir, on an X display, the X server's screen is kept there at the moments that
// show each case (import -window root).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccionAliado.h"
#include "BarraMuestra.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/RenderEscena.h"
#include "GuionMuestra.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/EstadosAleman.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Puerta.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Keys.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

using barra_muestra::kAlto;
using barra_muestra::kAncho;
using barra_muestra::Tecla;
constexpr int kAltoBarra = 48;

// ---- The run: steps taken from the after-frame hook ----

struct TPaso {
  const char* szQue;
  std::function<bool()> fnListo;  // asked each frame once the step's first frames have passed
  std::function<void()> fnHaz;
  int iMaxFrames = 600;
  int iMinFrames = 0;
};

struct TSalaVentana {
  std::vector<TPaso> pasos;
  std::function<void()> fnCadaFrame;  // looks at the world each frame, from the first step on
  size_t i = 0;
  int iFrames = 0;
  int32_t iResultado = -1;
  std::function<void()> fnArranque;  // in the start hook, after the mission starts
  std::string fallo;
};
TSalaVentana g_Sala;

void Falla(const std::string& s) {
  if (g_Sala.fallo.empty()) g_Sala.fallo = s;
}

void TrasFrame(int32_t) {
  TSalaVentana& g = g_Sala;
  if (g.iResultado != 0 || !g.fallo.empty() || g.i >= g.pasos.size()) return barra_muestra::TerminaSinFoco();
  if (g.fnCadaFrame) g.fnCadaFrame();
  TPaso& p = g.pasos[g.i];
  ++g.iFrames;
  if (g.iFrames <= p.iMinFrames) return;
  if (!p.fnListo()) {
    if (g.iFrames > p.iMinFrames + p.iMaxFrames) Falla(std::string("waited too long: ") + p.szQue);
    return;
  }
  if (p.fnHaz) p.fnHaz();
  ++g.i;
  g.iFrames = 0;
}

int32_t Arranque(CJuego& juego) {
  guion_muestra::RetieneMundo();
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Sala.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  if (g_Sala.iResultado == 0 && g_pMundo && g_Sala.fnArranque) g_Sala.fnArranque();
  barra_muestra::DaFoco();
  return g_Sala.iResultado;
}

CBicho* Unidad(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }
CSector* SectorEn(const CBicho& b, float x, float y) {
  CMapaSectores* m = g_pMundo->GetMapaSectores(b.m_iEscenario);
  return m ? m->GetSector2D(x, y) : nullptr;
}
int32_t Cuartel() { return g_pMundo ? g_pMundo->GetIndiceEscenario("CUARTEL") : -1; }

// A world point of CUARTEL on the screen through the active viewer; false while it shows another
// scenario or the point falls off the view.
bool EnPantalla(const TVector3& v, TPunto2F& p) {
  VentanaVisorMundo* visor = guion_muestra::Visor();
  GERenderEscena* r = visor ? visor->GetRender() : nullptr;
  if (!r || visor->GetEscenario() != Cuartel()) return false;
  TRect rv;
  visor->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(v);
  p = {s.x + float(rv.x), s.y + float(rv.y)};
  return p.x >= 0 && p.y >= 0 && p.x < kAncho && p.y < kAlto - kAltoBarra;
}
bool EnVista(const CBicho* b) {
  TPunto2F p;
  return b && EnPantalla(b->m_Pos.vPos, p) && p.x > 120 && p.x < kAncho - 120;
}

// The X server's screen kept as dir/hwin-<nombre>.png when VELTA_FOTOS_X names a folder.
void FotoX(const std::string& nombre) {
  const char* dir = std::getenv("VELTA_FOTOS_X");
  if (!dir || !std::getenv("DISPLAY")) return;
  const std::string orden = "import -window root '" + std::string(dir) + "/hwin-" + nombre + ".png'";
  if (std::system(orden.c_str()) != 0) std::printf("[ no screenshot %s ]\n", nombre.c_str());
}

// The pixels of a screen box that differ between two frames, and the box they fill.
struct TCambios {
  int n = 0;
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  int Ancho() const { return n ? x1 - x0 + 1 : 0; }
  int Alto() const { return n ? y1 - y0 + 1 : 0; }
};
TCambios Cambios(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int x0, int y0, int x1, int y1) {
  TCambios c;
  if (a.size() != b.size() || a.empty()) return c;
  for (int y = std::max(0, y0); y <= std::min(kAlto - kAltoBarra - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(kAncho - 1, x1); ++x) {
      if (a[size_t(y * kAncho + x)] == b[size_t(y * kAncho + x)]) continue;
      ++c.n;
      c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
    }
  return c;
}

int Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int x0, int y0, int x1, int y1) {
  return Cambios(a, b, x0, y0, x1, y1).n;
}

// A unit's drawing switched off, or back to what its own visibility says; the unit's logic never
// sees it.
void DibujoOculto(CBicho* b, bool bOculto) {
  const bool bVisible = !bOculto && b->m_bVisibleEfectivo;
  if (b->m_pAnimador) b->m_pAnimador->SetVisible(bVisible);
  if (b->m_pAnimador2d) b->m_pAnimador2d->SetVisible(bVisible);
}

// Three steps that read what szSujeto alone draws: the units of szQuitados not drawn, a frame with
// it drawn, the next without it too; fnMide gets both frames, then all are drawn again.
using FnMide = std::function<void(const std::vector<uint16_t>& con, const std::vector<uint16_t>& sin)>;
void PasosConYSin(std::vector<TPaso>& pasos, const char* szQue, const char* szSujeto,
                  std::vector<const char*> szQuitados, FnMide fnMide) {
  auto con = std::make_shared<std::vector<uint16_t>>();
  pasos.push_back({szQue, [] { return true; }, [szQuitados] {
                     for (const char* sz : szQuitados)
                       if (CBicho* b = Unidad(sz)) DibujoOculto(b, true);
                   }, 1});
  pasos.push_back({szQue, [] { return true; }, [con, szSujeto] {
                     *con = barra_muestra::Foto();
                     if (CBicho* b = Unidad(szSujeto)) DibujoOculto(b, true);
                   }, 1});
  pasos.push_back({szQue, [] { return true; }, [con, szSujeto, szQuitados, fnMide] {
                     fnMide(*con, barra_muestra::Foto());
                     for (const char* sz : szQuitados)
                       if (CBicho* b = Unidad(sz)) DibujoOculto(b, false);
                     if (CBicho* b = Unidad(szSujeto)) DibujoOculto(b, false);
                   }, 1});
}

// The screen box of a world box of CUARTEL seen through the active viewer (x0 <= x1, y0 <= y1).
struct TCaja {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
TCaja CajaEnPantalla(const TVector3& a, const TVector3& b) {
  TCaja c{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (float x : {a.x, b.x})
    for (float y : {a.y, b.y})
      for (float z : {a.z, b.z}) {
        TPunto2F p;
        EnPantalla({x, y, z}, p);
        c.x0 = std::min(c.x0, int(std::floor(p.x))), c.y0 = std::min(c.y0, int(std::floor(p.y)));
        c.x1 = std::max(c.x1, int(std::ceil(p.x))), c.y1 = std::max(c.y1, int(std::ceil(p.y)));
      }
  return c;
}

// The steps that bring a room into view as a player does: the watcher's key selects him and the
// viewer goes to him; the arrow held scrolls iSalas rooms over (negative: left) until pSujeto's
// place is well inside the view. The world stays held meanwhile and runs from the last step on.
void PasosHastaLaSala(std::vector<TPaso>& pasos, const char* szVigia, char cTecla, int iSalas, const char* szSujeto) {
  pasos.push_back({"the mission shows", [] {
                     VentanaVisorMundo* v = guion_muestra::Visor();
                     return v && v->GetRender() && v->GetRender()->FondoListo();
                   }, [cTecla] { Tecla(cTecla, true), Tecla(cTecla, false); }, 600, 20});
  const int iFlecha = iSalas < 0 ? platform::vk::LEFT : platform::vk::RIGHT;
  pasos.push_back({"the viewer comes onto the watcher", [szVigia] {
                     TPunto2F p;
                     const CBicho* b = Unidad(szVigia);
                     return b && EnPantalla(b->m_Pos.vPos, p) && std::fabs(p.x - kAncho / 2) < 120;
                   }, [iSalas, iFlecha] { if (iSalas != 0) Tecla(iFlecha, true); }, 300, 5});
  pasos.push_back({"the arrow scrolls to the room", [szSujeto] { return EnVista(Unidad(szSujeto)); },
                   [iSalas, iFlecha] { if (iSalas != 0) Tecla(iFlecha, false); }, 400 * std::max(1, std::abs(iSalas))});
  pasos.push_back({"the scroll's glide spent", [] { return true; }, [] { guion_muestra::g_bMundoSuelto = true; }, 1, 40});
}

class SalasVentana : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "9000", 1);
    g_Sala = TSalaVentana{};
    guion_muestra::g_bMundoSuelto = false;
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    if (guion_muestra::g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = guion_muestra::g_fnAvanzaAntes;
    guion_muestra::g_fnAvanzaAntes = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    platform::reset_input_state();
    g_Sala = TSalaVentana{};
    fs::current_path(antes);
  }
  // Plays the steps; every step ran, no failure and no ERR line.
  void Juega() {
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    ASSERT_EQ(g_Sala.iResultado, 0);
    EXPECT_EQ(g_Sala.fallo, "");
    EXPECT_EQ(g_Sala.i, g_Sala.pasos.size()) << "stopped before: "
                                             << (g_Sala.i < g_Sala.pasos.size() ? g_Sala.pasos[g_Sala.i].szQue : "");
    EXPECT_EQ(log.lines_starting("ERR"), "");
    sLog = log.text;
  }
  test_support::ScratchDir scratch;
  fs::path antes;
  std::string sLog;
};

// ---- The door room ----

struct TPuertasVentana {
  TPunto2F pEste{}, pPuerta{};  // where the pointer goes: the east hall's floor, the cell door
  bool bFotoHueco = false;
  bool bPorElSur = false, bPorElNorte = false, bLlega = false;
  int iQuietoMax = 0, iQuieto = 0;
  TVector3 vAntes{};
  bool bPuertaEnVista = false;
  int32_t iGraficoSuelo = -1, iGraficoPuerta = -1;  // the cursor's picture over the floor, over the door
  bool bPuertaBajoPuntero = false;                  // the pick under the pointer names the cell door
  bool bDerribando = false;                         // his motor in the break-down states
  int iDibujadoEnCelda = 0;  // pixels round him in the cell that change when he is hidden a frame
  TVector3 vFin{};
  bool bEnCelda = false, bFuera = false, bDentro = false, bActuando = true;
  uint32_t aFin = 1;
  std::vector<uint16_t> foto;
};
TPuertasVentana g_Puertas;

int32_t GraficoCursor() {
  auto* s = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  return s ? s->GetCursorGrafico() : -1;
}
void ClicEn(TPunto2F p) {
  platform::Window* w = barra_muestra::VentanaJugador();
  platform::inject::button(*w, 0, true, int(p.x), int(p.y));
  platform::inject::button(*w, 0, false, int(p.x), int(p.y));
}

// The door room reached through TAMSIRA; COMANDO, placed in the west hall for the run and chosen
// by his key, is walked by a click on the east hall's floor beyond the wall; the right arrow
// brings the cell door into view and the pointer goes onto it with the sensitive key held. With
// bDerriba the break-down cursor is waited for and clicked, and he breaks the door down.
void PasosSalaPuertas(bool bDerriba) {
  TPuertasVentana& v = g_Puertas;
  v = TPuertasVentana{};
  std::vector<TPaso>& pasos = g_Sala.pasos;
  PasosHastaLaSala(pasos, "TAMSIRA", '7', 2, "SOLDADO_PUERTAS");
  static constexpr TVector3 vOeste{21960, 110, 0}, vEste{22220, 150, 0};
  pasos.push_back({"COMANDO placed in the west hall and chosen by his key", [] { return true; }, [] {
                     CBicho* c = Unidad("COMANDO");
                     CBicho* f = Unidad("PUERTA_CELDA_FUERA");
                     if (!c || !f || !c->m_pMotor) return Falla("no COMANDO or cell door");
                     c->SetPosicionEnEscenario(f->m_iEscenario, vOeste, SectorEn(*f, vOeste.x, vOeste.y));
                     if (!c->m_pMotor->Teleport(SectorEn(*f, vOeste.x, vOeste.y), vOeste, 0, false))
                       return Falla("COMANDO could not be placed in the door room");
                     Tecla('1', true), Tecla('1', false);
                   }});
  pasos.push_back({"the view on him, the east hall's floor beyond the wall in view", [] {
                     TPunto2F p;
                     const CBicho* c = Unidad("COMANDO");
                     if (!c || !EnPantalla(c->m_Pos.vPos, p) || std::fabs(p.x - kAncho / 2) > 120) return false;
                     if (!EnPantalla(vEste, v.pEste)) return false;
                     TInfoPickVisor pick;
                     return guion_muestra::Visor()->Pick(&pick, int(v.pEste.x), int(v.pEste.y)) && pick.pSector &&
                            !pick.pBicho && pick.pSector == SectorEn(*c, vEste.x, vEste.y);
                   }, [] {
                     platform::inject::motion(*barra_muestra::VentanaJugador(), int(v.pEste.x), int(v.pEste.y));
                   }, 300, 30});
  pasos.push_back({"a click there", [] { return true; }, [] {
                     v.iGraficoSuelo = GraficoCursor();
                     ClicEn(v.pEste);
                   }, 1, 3});
  g_Sala.fnCadaFrame = [] {
    const CBicho* c = Unidad("COMANDO");
    if (!c || c->m_iEscenario != Cuartel()) return;
    const bool bSur = c->m_Pos.pSector == SectorEn(*c, 22100, 70);
    v.bPorElSur |= bSur;
    v.bPorElNorte |= c->m_Pos.pSector == SectorEn(*c, 22100, 230);
    if (bSur && !v.bFotoHueco) v.bFotoHueco = true, FotoX("126-hueco-sur");
    if (const auto* m = dynamic_cast<const MotorPeaton*>(c->m_pMotor))
      v.bDerribando |= m->m_eEstadoInterno >= STIN_ENCARANDO_DERRIBAR_PUERTA &&
                       m->m_eEstadoInterno <= STIN_DERRIBANDO_PUERTA_DE_SECTOR;
  };
  pasos.push_back({"he walks round by the south gap into the east hall", [] {
                     CBicho* c = Unidad("COMANDO");
                     const TVector3& p = c->m_Pos.vPos;
                     v.iQuieto = (p.x == v.vAntes.x && p.y == v.vAntes.y) ? v.iQuieto + 1 : 0;
                     v.iQuietoMax = std::max(v.iQuietoMax, v.iQuieto);
                     v.vAntes = p;
                     return v.bLlega = std::hypot(p.x - vEste.x, p.y - vEste.y) < 6.0f && !AliadoActuando(c);
                   }, [] { FotoX("126-en-el-este"); }, 2000, 10});
  // The view stays where it was when he set out: the arrow brings the cell door in.
  pasos.push_back({"the right arrow held", [] { return true; }, [] { Tecla(platform::vk::RIGHT, true); }});
  pasos.push_back({"until the cell door is well in view", [] {
                     const CBicho* f = Unidad("PUERTA_CELDA_FUERA");
                     return v.bPuertaEnVista = f && EnPantalla({f->m_Pos.vPos.x, f->m_Pos.vPos.y, 30}, v.pPuerta) &&
                                               v.pPuerta.x < kAncho - 160;
                   }, [] {
                     Tecla(platform::vk::RIGHT, false);
                     Tecla(platform::vk::TAB, true);
                   }, 400});
  pasos.push_back({"the pointer onto the cell door, the sensitive key held", [] { return true; }, [] {
                     platform::inject::motion(*barra_muestra::VentanaJugador(), int(v.pPuerta.x), int(v.pPuerta.y));
                   }, 1, 20});
  pasos.push_back({"the cursor over the door", [] { return true; }, [] {
                     v.iGraficoPuerta = GraficoCursor();
                     TInfoPickVisor pick;
                     guion_muestra::Visor()->Pick(&pick, int(v.pPuerta.x), int(v.pPuerta.y));
                     v.bPuertaBajoPuntero = pick.pBicho == Unidad("PUERTA_CELDA_FUERA");
                     FotoX("126-cursor-sobre-la-puerta");
                   }, 1, 5});
  if (!bDerriba) {
    pasos.push_back({"the key let go", [] { return true; }, [] { Tecla(platform::vk::TAB, false); }, 1});
    return;
  }
  pasos.push_back({"the break-down cursor shows over it", [] { return (v.iGraficoPuerta = GraficoCursor()) == 56; },
                   // A double click: only a run breaks a door down (a walk knocks).
                   [] { ClicEn(v.pPuerta), ClicEn(v.pPuerta); }, 100});
  pasos.push_back({"the click breaks the door; the key let go", [] { return v.bDerribando; },
                   [] { Tecla(platform::vk::TAB, false); }, 1200});
  pasos.push_back({"he stands in the cell, both doors down, his action ended", [] {
                     CBicho* c = Unidad("COMANDO");
                     const auto* info = static_cast<const TInfoPuerta*>(Unidad("PUERTA_CELDA_FUERA")->m_pInfoEspecial);
                     return info && info->m_bDerribada && !AliadoActuando(c) &&
                            c->m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO;
                   }, [] {
                     CBicho* c = Unidad("COMANDO");
                     v.vFin = c->m_Pos.vPos;
                     v.aFin = c->m_aAngulo;
                     v.bEnCelda = c->m_Pos.pSector == SectorEn(*c, 22360, 150);
                     v.bFuera = static_cast<const TInfoPuerta*>(Unidad("PUERTA_CELDA_FUERA")->m_pInfoEspecial)->m_bDerribada;
                     v.bDentro = static_cast<const TInfoPuerta*>(Unidad("PUERTA_CELDA_DENTRO")->m_pInfoEspecial)->m_bDerribada;
                     v.bActuando = AliadoActuando(c);
                     v.foto = barra_muestra::Foto();
                     FotoX("126-en-la-celda");
                     c->SetVisible(false);
                   }, 600});
  pasos.push_back({"drawn in the cell", [] { return true; }, [] {
                     CBicho* c = Unidad("COMANDO");
                     TPunto2F p;
                     if (EnPantalla(c->m_Pos.vPos, p))
                       v.iDibujadoEnCelda = Distintos(v.foto, barra_muestra::Foto(), int(p.x) - 16, int(p.y) - 40,
                                                      int(p.x) + 16, int(p.y) + 4);
                     c->SetVisible(true);
                   }, 1});
}

TEST_F(SalasVentana, TheDoorRoomComandoIsWalkedRoundTheWallByAClickBeyondIt) {
  PasosSalaPuertas(false);
  Juega();
  const TPuertasVentana& v = g_Puertas;
  EXPECT_TRUE(v.bLlega) << "the click beyond the wall walks him to it";
  EXPECT_TRUE(v.bPorElSur) << "round by the south gap";
  EXPECT_FALSE(v.bPorElNorte) << "never into the gap the crate closes";
  EXPECT_LT(v.iQuietoMax, 25) << "no stall on the way";
  EXPECT_TRUE(v.bPuertaEnVista) << "the arrow brings the cell door into view";
}

TEST_F(SalasVentana, TheDoorRoomComandoBreaksTheCellDoorByTheBreakDownCursor) {
  PasosSalaPuertas(true);
  Juega();
  const TPuertasVentana& v = g_Puertas;
  EXPECT_TRUE(v.bPuertaBajoPuntero) << "the pointer's pick names the cell door";
  EXPECT_EQ(v.iGraficoPuerta, 56) << "the break-down cursor over the locked door";
  EXPECT_NE(v.iGraficoPuerta, v.iGraficoSuelo) << "a cursor of its own, not the floor's";
  EXPECT_TRUE(v.bDerribando);
  EXPECT_NEAR(v.vFin.x, 22360.0f, 0.01f);
  EXPECT_NEAR(v.vFin.y, 135.0f, 0.01f);
  EXPECT_TRUE(v.bEnCelda);
  EXPECT_EQ(v.aFin, 0x40000000u) << "facing north";
  EXPECT_TRUE(v.bFuera);
  EXPECT_TRUE(v.bDentro);
  EXPECT_FALSE(v.bActuando);
  EXPECT_GT(v.iDibujadoEnCelda, 20) << "drawn where he stands in the cell";
}

// ---- The fight room ----

struct TCombateVentana {
  int32_t iVidaInicial = 0;
  uint32_t uTickImpacto = 0;  // the game's tick of the first hit
  std::string sTirador;       // the shown sight's unit then
  std::vector<std::string> vistasTras;
  int iPoligonos = 0;          // the cone's non-empty polygons on the floor, a few frames on
  int iConoDibujado = 0;       // pixels in the cone's box that change when the sight is off a frame
  int iConoPantalla = 0;       // the box's pixels
  std::vector<uint16_t> foto;
  int x0 = kAncho, y0 = kAlto, x1 = -1, y1 = -1;
};
TCombateVentana g_Combate;

std::string Nombre(const IBicho* p) { return p ? p->m_szToken : "-"; }

TEST_F(SalasVentana, TheFightRoomTheFirstHitOnBlancoShowsItsShootersSightConeDrawnInTheWindow) {
  TCombateVentana& v = g_Combate;
  v = TCombateVentana{};
  std::vector<TPaso>& pasos = g_Sala.pasos;
  PasosHastaLaSala(pasos, "FRANCOTIRADOR", '2', -1, "BLANCO");
  pasos.push_back({"BLANCO steps into view", [] { return true; }, [] {
                     CBicho* b = Unidad("BLANCO");
                     if (!b) return Falla("no BLANCO");
                     v.iVidaInicial = b->m_iVida;
                     g_pMundo->MeteBichoEnListas(b, FL_LISTA_VISI);
                   }});
  pasos.push_back({"the first hit on him", [] {
                     const CBicho* b = Unidad("BLANCO");
                     if (b->m_iVida >= v.iVidaInicial) return false;
                     v.uTickImpacto = g_pJuego->GetTicks();
                     v.sTirador = Nombre(g_pMundo->m_pSeleccionVista->GetBicho());
                     // Once hurt the squad stays unhurt, so that the others' shots come too.
                     if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, true);
                     return true;
                   }, nullptr, 1500});
  g_Sala.fnCadaFrame = [] {
    if (!v.sTirador.empty()) v.vistasTras.push_back(Nombre(g_pMundo->m_pSeleccionVista->GetBicho()));
  };
  pasos.push_back({"the cone on the floor", [] {
                     const auto* i = dynamic_cast<const CIndicadorVista*>(g_pMundo->m_pVistaMostrada);
                     if (!i) return false;
                     const auto& pol = i->GetArea().GetPoligonos();
                     v.iPoligonos = 0;
                     v.x0 = kAncho, v.y0 = kAlto, v.x1 = v.y1 = -1;
                     for (int32_t k = 0; k < pol.Num(); ++k) {
                       if (pol[k].EsVacio()) continue;
                       ++v.iPoligonos;
                       for (uint32_t j = 0; j < pol[k].nVertices; ++j) {
                         TPunto2F p;
                         EnPantalla(pol[k].av[j], p);
                         v.x0 = std::min(v.x0, int(p.x)), v.y0 = std::min(v.y0, int(p.y));
                         v.x1 = std::max(v.x1, int(p.x)), v.y1 = std::max(v.y1, int(p.y));
                       }
                     }
                     return v.iPoligonos > 0;
                   }, [] {
                     v.foto = barra_muestra::Foto();
                     FotoX("127-cono-del-tirador");
                     g_pMundo->m_pSeleccionVista->Apaga();  // a frame without the shown sight
                   }, 100, 3});
  pasos.push_back({"the frame without it", [] { return true; }, [] {
                     const std::vector<uint16_t> sin = barra_muestra::Foto();
                     v.iConoDibujado = Distintos(v.foto, sin, v.x0, v.y0, v.x1, v.y1);
                     v.iConoPantalla = std::max(0, std::min(v.x1, kAncho - 1) - std::max(v.x0, 0) + 1) *
                                       std::max(0, std::min(v.y1, kAlto - kAltoBarra - 1) - std::max(v.y0, 0) + 1);
                     g_pMundo->m_pSeleccionVista->m_bApagada = 0;
                   }, 1});
  pasos.push_back({"later hits", [] { return true; }, [] {
                     if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, false);
                   }, 1, 300});
  Juega();
  std::printf("[ fight room: first hit at tick %u, shown sight %s, cone %d pixels of %d changed ]\n", v.uTickImpacto,
              v.sTirador.c_str(), v.iConoDibujado, v.iConoPantalla);
  EXPECT_EQ(v.sTirador, "ALEMAN_GUARDIA");
  EXPECT_GT(v.iPoligonos, 0);
  EXPECT_GT(v.iConoDibujado, 200) << "the cone is drawn in the window";
  // The frame without the sight stood one frame; after it the shooter's again, each frame.
  ASSERT_GT(v.vistasTras.size(), 250u);
  int nSin = 0;
  for (size_t t = 0; t < v.vistasTras.size(); ++t) {
    if (v.vistasTras[t] == "-" && ++nSin <= 2) continue;
    ASSERT_EQ(v.vistasTras[t], v.sTirador) << "frame " << t << " after the hit";
  }
}

// ---- The courtyard ----

constexpr const char* kInvasor2 =
    "[ .TOKEN INVASOR_2 .POS [ .ESC CUARTEL .XYZ ( 3780 370 0 ) ] .ANGULO 270 .BANDO ALEMAN .VIDA 100 "
    ".VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .TIPOCOLISION PEATON "
    ".ZONASELECCION ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) .HTIP SOLD .CONTENEDOR 1 "
    ".ANIMADOR ( AnimadorHumano [ .ANIM ALEMET.ANI .VOL ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) ] ) "
    ".MOTOR ( MotorPeaton [ ] ) .GEL [ ] "
    ".COMPORTAMIENTO ( ComporAlemanScript [ .DISPARADOR [ ] .NO_ESCUCHA_SONIDOS 1 .ANIMACION alemet.ani "
    ".INVASION [ .NODO_INICIAL INV_CORRAL ] ] ) ]";

struct TInvasoresVentana {
  bool bRotaAntesDeCruzar = false, bEnCorralMientras = true, bCruza = false;
  float fANodo = 1e9f;
  int iDibujadoCruzando = 0;
  std::vector<uint16_t> foto;
  // What the fence alone draws (the invaders hidden), over its whole strip and over the stretch
  // the cut opens, whole and then cut.
  TCambios entera, enteraBahia, rota, rotaBahia;
};

// The fence's strip (x 3600 to 3998 at y 335, up to its top) and the stretch the cut opens, round
// the cutting place and the invaders' way through (x 3630 to 3750, inside its end posts), on the
// screen.
TCaja CajaAlambrada() { return CajaEnPantalla({3600, 335, 0}, {3998, 335, 26}); }
TCaja CajaBahia() { return CajaEnPantalla({3633, 335, 0}, {3749, 335, 26}); }
FnMide MideAlambrada(TCambios& toda, TCambios& bahia) {
  return [&toda, &bahia](const std::vector<uint16_t>& con, const std::vector<uint16_t>& sin) {
    const TCaja c = CajaAlambrada(), b = CajaBahia();
    toda = Cambios(con, sin, c.x0 - 1, c.y0 - 1, c.x1 + 1, c.y1 + 1);
    bahia = Cambios(con, sin, b.x0, b.y0 - 1, b.x1, b.y1 + 1);
  };
}
TInvasoresVentana g_Invasores;

TEST_F(SalasVentana, TheCourtyardTheSecondInvaderWalksThroughTheCutFence) {
  TInvasoresVentana& v = g_Invasores;
  v = TInvasoresVentana{};
  // Made in the pen before the first tick, as the courtyard's own case makes him.
  g_Sala.fnArranque = [] {
    CBicho* b = CreaBichoDeTexto("INVASOR_2", kInvasor2, "el segundo invasor");
    if (!b) return Falla("the second invader is not made");
    g_pMundo->MeteBichoEnListas(b, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
    b->PostInit();
  };
  std::vector<TPaso>& pasos = g_Sala.pasos;
  PasosHastaLaSala(pasos, "FRANCOTIRADOR", '2', 1, "INVASOR_2");
  const auto rota = [] {
    const CBicho* a = Unidad("ALAMBRADA_CUARTEL");
    const auto* c = a ? dynamic_cast<const ComporAlambrada*>(a->m_pComportamiento) : nullptr;
    return c && c->m_Info.bRota;
  };
  const std::vector<const char*> invasores = {"INVASOR", "INVASOR_2"};
  PasosConYSin(pasos, "the fence stands whole", "ALAMBRADA_CUARTEL", invasores, MideAlambrada(v.entera, v.enteraBahia));
  pasos.push_back({"the fence is cut", rota, [] { FotoX("128-alambrada-cortada"); }, 1500});
  PasosConYSin(pasos, "the fence stands cut", "ALAMBRADA_CUARTEL", invasores, MideAlambrada(v.rota, v.rotaBahia));
  bool bFotoCorte = false, bFotoJunto = false;
  g_Sala.fnCadaFrame = [rota, &bFotoCorte, &bFotoJunto] {
    const CBicho* b = Unidad("INVASOR_2");
    const CBicho* a = Unidad("INVASOR");
    if (!b || !a || !guion_muestra::g_bMundoSuelto) return;
    const auto* s = dynamic_cast<const CAlemanScript*>(a->m_pComportamiento);
    if (!bFotoCorte && s && s->Estados().eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA) bFotoCorte = true, FotoX("128-corta-alambrada");
    // At the wire, behind it: the strands drawn over him.
    if (!bFotoJunto && s && s->Estados().eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA && a->m_Pos.vPos.y < 352.0f)
      bFotoJunto = true, FotoX("128-cortando-la-alambrada");
    if (!rota()) v.bEnCorralMientras &= b->m_Pos.vPos.y > 340.0f;
    v.fANodo = std::min(v.fANodo, std::hypot(b->m_Pos.vPos.x - 3760.0f, b->m_Pos.vPos.y - 290.0f));
  };
  pasos.push_back({"the second invader past the fence's line", [rota] {
                     CBicho* b = Unidad("INVASOR_2");
                     if (b->m_Pos.vPos.y >= 330.0f) return false;
                     v.bCruza = true;
                     v.bRotaAntesDeCruzar = rota();
                     return true;
                   }, [] {
                     v.foto = barra_muestra::Foto();
                     FotoX("128-cruza-alambrada");
                     Unidad("INVASOR_2")->SetVisible(false);
                   }, 1500});
  pasos.push_back({"drawn as he crosses", [] { return true; }, [] {
                     CBicho* b = Unidad("INVASOR_2");
                     TPunto2F p;
                     if (EnPantalla(b->m_Pos.vPos, p))
                       v.iDibujadoCruzando = Distintos(v.foto, barra_muestra::Foto(), int(p.x) - 16, int(p.y) - 40, int(p.x) + 16, int(p.y) + 4);
                     b->SetVisible(true);
                   }, 1});
  pasos.push_back({"on to INV_PATIO", [] { return v.fANodo < 4.0f; }, [] { FotoX("128-en-inv-patio"); }, 1500});
  Juega();
  EXPECT_TRUE(v.bEnCorralMientras) << "in the pen while the fence stood";
  EXPECT_TRUE(v.bCruza);
  EXPECT_TRUE(v.bRotaAntesDeCruzar) << "through the cut fence";
  EXPECT_GT(v.iDibujadoCruzando, 20) << "drawn as he crosses";
  EXPECT_LT(v.fANodo, 4.0f);
  EXPECT_EQ(sLog.find("INF: INVASOR ha fallado"), std::string::npos);
  // The fence is drawn across the courtyard's floor, strands and posts, before the cut; after it the
  // stretch where it was cut is opened and the rest still stands.
  EXPECT_GT(v.entera.n, 1000) << "the whole fence drawn";
  EXPECT_GT(v.entera.Ancho(), 250) << "along its strip";
  EXPECT_GT(v.enteraBahia.n, 300) << "strands across the stretch before the cut";
  EXPECT_LT(v.rotaBahia.n * 3, v.enteraBahia.n) << "the stretch opened by the cut: " << v.rotaBahia.n << " of "
                                                << v.enteraBahia.n << " pixels left";
  EXPECT_GT(v.rota.n, v.entera.n - v.enteraBahia.n - 200) << "the rest still stands: " << v.rota.n << " of " << v.entera.n;
}

// ---- The guard room ----

struct TDormilonVentana {
  int iFrameDespierta = -1;
  bool bAtendido = false, bDeVuelta = false, bDormidoSegunda = true;
  int iFramesSegunda = 0;
  std::vector<uint16_t> foto;  // at the first decoy, out of his bed
  int iDibujadoEnCama = 0;      // pixels of the bed's spot that differ with him back in it
  // What he alone draws: asleep in his bed at the start, up at the decoy, back in his bed.
  TCambios enCama, dePie, enCamaOtraVez;
};
TDormilonVentana g_Dormilon;

// What DORMILON alone draws round where he is (the decoy, lit 40 west of the bed, left out).
FnMide MideDormilon(TCambios& c) {
  return [&c](const std::vector<uint16_t>& con, const std::vector<uint16_t>& sin) {
    TPunto2F p;
    const CBicho* d = Unidad("DORMILON");
    if (d && EnPantalla(d->m_Pos.vPos, p)) c = Cambios(con, sin, int(p.x) - 30, int(p.y) - 45, int(p.x) + 30, int(p.y) + 8);
  };
}

bool Durmiendo(const CBicho* b) {
  const auto* a = b ? dynamic_cast<const CAlemanScript*>(b->m_pComportamiento) : nullptr;
  if (!a) return false;
  const TEstadosAleman& e = a->Estados();
  return e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ALEMAN_DORMILON_DURMIENDO && e.eSubIndep == SSTI_ADD_DURMIENDO;
}
bool EnCama(const CBicho* b) { return Durmiendo(b) && !b->m_pVista->EstaActiva() && b->m_pHabitaculoDentro; }

TEST_F(SalasVentana, TheGuardRoomTheSleeperStaysInBedAtTheSecondDecoyAtOneSpot) {
  TDormilonVentana& v = g_Dormilon;
  v = TDormilonVentana{};
  std::vector<TPaso>& pasos = g_Sala.pasos;
  PasosHastaLaSala(pasos, "LANCHERO", '3', 0, "FUMADOR");
  PasosConYSin(pasos, "he lies asleep in his bed", "DORMILON", {}, MideDormilon(v.enCama));
  const TVector3 vLugar{11380, 220, 0};
  pasos.push_back({"the decoy lit by the bed", [] { return true; }, [vLugar] {
                     CBicho* s = Unidad("SENUELO_CUARTEL");
                     CBicho* d = Unidad("DORMILON");
                     if (!s || !d || !d->m_pVista) return Falla("no decoy or sleeper");
                     FotoX("128-dormilon-en-cama");
                     s->Teleporta(vLugar, 0, s->m_iEscenario, SectorEn(*s, vLugar.x, vLugar.y));
                     s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
                   }});
  int iFrames = 0;
  pasos.push_back({"he wakes", [&iFrames] {
                     ++iFrames;
                     if (Durmiendo(Unidad("DORMILON"))) return false;
                     v.iFrameDespierta = iFrames;
                     return true;
                   }, nullptr, 30});
  pasos.push_back({"he goes to the decoy", [] {
                     const CBicho* d = Unidad("DORMILON");
                     const auto* a = dynamic_cast<const CAlemanScript*>(d->m_pComportamiento);
                     v.bAtendido = a->Estados().eGlobal == STG_INDEPENDIENTE && a->Estados().eIndep == STI_ATENDIENDO_SENUELO;
                     return v.bAtendido && !d->m_pHabitaculoDentro &&
                            std::hypot(d->m_Pos.vPos.x - 11420, d->m_Pos.vPos.y - 250) > 30;
                   }, [] {
                     v.foto = barra_muestra::Foto();
                     FotoX("128-dormilon-despierto");
                   }, 3000});
  PasosConYSin(pasos, "he stands up at the decoy", "DORMILON", {}, MideDormilon(v.dePie));
  pasos.push_back({"he goes back to bed", [] { return v.bDeVuelta = EnCama(Unidad("DORMILON")); }, [] {
                     CBicho* s = Unidad("SENUELO_CUARTEL");
                     s->RecibeMensaje(MSG_APAGA_SENUELO, 0);
                     s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
                   }, 3000});
  g_Sala.fnCadaFrame = [] {
    if (!v.bDeVuelta) return;
    v.bDormidoSegunda &= EnCama(Unidad("DORMILON"));
    ++v.iFramesSegunda;
  };
  pasos.push_back({"the second lighting: he sleeps on", [] { return true; }, [] {
                     // His bed's spot, drawn with him away at the first decoy and with him in it now.
                     TPunto2F p;
                     if (EnPantalla({11420, 250, 0}, p))
                       g_Dormilon.iDibujadoEnCama = Distintos(g_Dormilon.foto, barra_muestra::Foto(), int(p.x) - 16,
                                                              int(p.y) - 40, int(p.x) + 16, int(p.y) + 4);
                     FotoX("128-dormilon-segundo-senuelo");
                   }, 1, 300});
  PasosConYSin(pasos, "he lies in his bed again", "DORMILON", {}, MideDormilon(v.enCamaOtraVez));
  pasos.push_back({"still asleep", [] { return true; }, [] { Unidad("SENUELO_CUARTEL")->RecibeMensaje(MSG_APAGA_SENUELO, 0); },
                   1, 300});
  Juega();
  EXPECT_GE(v.iFrameDespierta, 0) << "the first lighting wakes him";
  EXPECT_TRUE(v.bAtendido);
  EXPECT_TRUE(v.bDeVuelta);
  EXPECT_GT(v.iFramesSegunda, 550);
  EXPECT_TRUE(v.bDormidoSegunda) << "the second lighting at that spot leaves him asleep";
  EXPECT_GT(v.iDibujadoEnCama, 20) << "drawn in his bed, which he had left at the first";
  // Lying in his bed (his figure wider than tall), standing at the decoy, lying again.
  const auto caja = [](const TCambios& c) { return std::to_string(c.Ancho()) + " x " + std::to_string(c.Alto()); };
  EXPECT_GT(v.enCama.n, 100) << "drawn in his bed";
  EXPECT_GT(v.enCama.Ancho(), v.enCama.Alto() + 10) << "lying in his bed: " << caja(v.enCama);
  EXPECT_GT(v.dePie.n, 100) << "drawn at the decoy";
  EXPECT_GT(v.dePie.Alto(), v.enCama.Alto() + 10) << "standing at the decoy: " << caja(v.dePie);
  EXPECT_GT(v.enCamaOtraVez.Ancho(), v.enCamaOtraVez.Alto() + 10) << "lying in his bed again: " << caja(v.enCamaOtraVez);
}

}  // namespace

}  // namespace VELTA_UNICO
