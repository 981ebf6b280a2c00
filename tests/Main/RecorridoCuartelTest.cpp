// Every room of the barracks CUARTEL reached as a player reaches it, headless on the sample: a
// watcher chosen by his key or his face in the bar brings the viewer onto CUARTEL, centred on him;
// the arrow keys held scroll it to the room beside; there the room's subject is drawn at its
// projected point (hiding it for a frame changes the frame there) and, for a subject that moves,
// the frame changes where it goes. One run visits the rooms in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "BarraMuestra.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

using barra_muestra::kAlto;
using barra_muestra::kAncho;
constexpr int kAltoBarra = 48;
// Rooms stand 1,200 apart; the held arrow scrolls a room in some 330 frames.
constexpr int kFramesPorSala = 400;

// A room of the barracks: its x range, the watcher who shows it (his key, or 0 for a click on his
// face in the bar), the rooms the arrows scroll from his (negative: left), and the unit it shows
// (none for a room with no unit drawn by itself there: its middle is looked for).
struct TSalaRecorrido {
  const char* szSala;
  float fX0, fX1;
  const char* szVigia;
  char cTecla;
  int iSalas;
  const char* szSujeto;
  bool bSeMueve;  // it walks or runs by itself in the frames looked at
};
constexpr TSalaRecorrido kSalas[] = {
    {"soldiers", 0, 400, "FRANCOTIRADOR", '2', -2, "ALEMAN_RONDA", true},
    {"fight", 1200, 1700, "FRANCOTIRADOR", 0, -1, "ALEMAN_GUARDIA", false},
    {"rails", 2400, 2900, "FRANCOTIRADOR", '2', 0, "VAGONETA", false},
    {"courtyard", 3600, 4400, "FRANCOTIRADOR", '2', 1, "PATRULLA_PATIO_S", true},
    {"explosives", 5100, 5600, "FRANCOTIRADOR", '2', 2, "CAMINANTE_CUARTEL", true},
    {"animals", 6300, 6800, "FRANCOTIRADOR", '2', 3, "DOBERMAN", true},
    {"allies", 7500, 8000, "LANCHERO", '3', -3, "MILICIANO_CUARTEL", false},
    {"squad", 8700, 9200, "LANCHERO", 0, -2, "ALEMAN_SCRIPT", true},
    {"editor", 9900, 10300, "LANCHERO", '3', -1, nullptr, false},
    {"guard", 11100, 11500, "LANCHERO", '3', 0, "FUMADOR", false},
    {"decoy", 12300, 12700, "LANCHERO", '3', 1, "ALEMAN_SENUELO", false},
    {"dog", 13500, 13900, "LANCHERO", '3', 2, "ALEMAN_PERRERA", false},
    {"truck", 14700, 15100, "LANCHERO", '3', 3, "ALEMAN_COCHERA", false},
    {"walrus", 15900, 16300, "RATERO", '8', -2, "MORSA", true},
    {"crocodile", 17100, 17500, "RATERO", 0, -1, "COCODRILO", true},
    {"rat", 18300, 18700, "RATERO", '8', 0, "ALEMAN_RATA", false},
    {"missionary", 19500, 19900, "TAMSIRA", 0, 0, "ALEMAN_MISION", false},
    {"jeep", 20700, 21100, "TAMSIRA", '7', 1, "ALEMAN_JEEP", false},
    {"doors", 21900, 22400, "TAMSIRA", '7', 2, "SOLDADO_PUERTAS", true},
    {"objects", 23100, 23600, "TAMSIRA", '7', 3, "PALANCA_OBJETOS", false},
};
constexpr int kNumSalas = int(sizeof kSalas / sizeof kSalas[0]);

// What one room's visit saw.
struct TVisita {
  bool bEnCuartel = false;      // the viewer showed CUARTEL once the watcher was chosen
  bool bCentrado = false;       // with the watcher near the viewer's middle
  int iFramesFlechas = -1;      // frames the arrow was held until the subject came into view
  bool bEnVista = false;        // the subject's projected point inside the view
  int iDibujado = 0;            // pixels that change around it when it is hidden for a frame
  int iMovido = 0;              // pixels that change around it over 25 frames
  float fDesplazado = 0;        // how far it went meanwhile
  std::vector<uint16_t> foto;   // the frame kept for the room
};

enum TFase { F_COMANDO, F_ELIGE, F_ESPERA_VISOR, F_FLECHAS, F_FOTO, F_OCULTO, F_ESPERA_MOVIMIENTO, F_HECHO };

struct TRecorrido {
  int iSala = 0;
  TFase eFase = F_COMANDO;
  int iFrames = 0;
  int iFlechasBarra = 0;  // clicks left on the faces' right arrow
  int32_t iResultado = -1;
  TVisita visitas[kNumSalas];
  TPunto2F puntoA{0, 0};
  TVector3 vA{0, 0, 0};
  std::vector<uint16_t> fotoA;
  std::string fallo;
};
TRecorrido g_Recorrido;

VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}
CBicho* Pieza(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }

// A world point on the screen through the active viewer; false off its scenario.
bool EnPantalla(int32_t iEscenario, const TVector3& vPos, TPunto2F& p) {
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r || v->GetEscenario() != iEscenario) return false;
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(vPos);
  p = {s.x + float(rv.x), s.y + float(rv.y)};
  return true;
}
// A unit's feet.
bool EnPantalla(const CBicho* b, TPunto2F& p) { return b && EnPantalla(b->m_iEscenario, b->m_Pos.vPos, p); }

// The subject's feet on the screen, or the room's middle (on the watcher's scenario) without one.
bool Objetivo(const TSalaRecorrido& k, const CBicho* pSujeto, const CBicho* pVigia, TPunto2F& p) {
  if (pSujeto) return EnPantalla(pSujeto, p);
  return EnPantalla(pVigia->m_iEscenario, TVector3{(k.fX0 + k.fX1) / 2, 150, 0}, p);
}

int DistintosEn(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, TPunto2F c, int iRadio) {
  if (a.size() != b.size() || a.empty()) return 0;
  int n = 0;
  for (int y = int(c.y) - iRadio; y <= int(c.y) + iRadio; ++y)
    for (int x = int(c.x) - iRadio; x <= int(c.x) + iRadio; ++x)
      if (x >= 0 && y >= 0 && x < kAncho && y < kAlto - kAltoBarra && a[size_t(y * kAncho + x)] != b[size_t(y * kAncho + x)])
        ++n;
  return n;
}

using barra_muestra::Cara;
using barra_muestra::Clic;
using barra_muestra::Foto;
using barra_muestra::Mostrado;
using barra_muestra::Tecla;
using barra_muestra::DaFoco;
using barra_muestra::TerminaSinFoco;
ControlTerminal* FlechaDerecha() { return barra_muestra::Control(ELEM_SCROLLCARASDCHA); }

void Siguiente(TRecorrido& g) {
  ++g.iSala;
  g.eFase = g.iSala >= kNumSalas ? F_HECHO : F_COMANDO;
  g.iFrames = 0;
}

void TrasFrame(int32_t) {
  TRecorrido& g = g_Recorrido;
  if (g.iResultado != 0 || g.eFase == F_HECHO) return TerminaSinFoco();
  const TSalaRecorrido& k = kSalas[g.iSala];
  TVisita& v = g.visitas[g.iSala];
  CBicho *pVigia = Pieza(k.szVigia), *pSujeto = k.szSujeto ? Pieza(k.szSujeto) : nullptr;
  if (!pVigia || (k.szSujeto && !pSujeto)) {
    g.fallo = std::string("no ") + k.szVigia + " or " + (k.szSujeto ? k.szSujeto : "");
    return TerminaSinFoco();
  }
  ++g.iFrames;
  switch (g.eFase) {
    case F_COMANDO:
      // Each visit starts from COMANDO in the yard, so that choosing the watcher is a new
      // selection (choosing the one already selected leaves the view where it is).
      if (g.iFrames == 3) Tecla('1', true), Tecla('1', false);
      if (g.iFrames < 30) return;
      g.eFase = F_ELIGE, g.iFrames = 0;
      return;
    case F_ELIGE:
      if (k.cTecla) {
        Tecla(k.cTecla, true), Tecla(k.cTecla, false);
      } else if (g.iFrames % 8 != 0) {
        return;  // a click every few frames, as a hand gives them
      } else if (!Mostrado(Cara(k.szVigia))) {
        // His face is further along the bar: its right arrow brings it in.
        if (Mostrado(FlechaDerecha())) Clic(FlechaDerecha());
        if (g.iFrames > 80) g.fallo = std::string(k.szVigia) + "'s face never came into the bar";
        return;
      } else {
        Clic(Cara(k.szVigia));
      }
      g.eFase = F_ESPERA_VISOR, g.iFrames = 0;
      return;
    case F_ESPERA_VISOR: {
      TPunto2F p;
      // The viewer travels to him: centred once he stays near the view's middle.
      // (Across; upwards the view stops at the barracks' front, so a man near it stays low.)
      if (EnPantalla(pVigia, p) && std::fabs(p.x - kAncho / 2) < 120 && p.y > 0 && p.y < kAlto - kAltoBarra) {
        v.bEnCuartel = Visor()->GetEscenario() == pVigia->m_iEscenario, v.bCentrado = true;
      }
      if (!v.bCentrado && g.iFrames < 120) return;
      if (k.iSalas != 0) Tecla(k.iSalas < 0 ? platform::vk::LEFT : platform::vk::RIGHT, true);
      g.eFase = F_FLECHAS, g.iFrames = 0;
      return;
    }
    case F_FLECHAS: {
      TPunto2F p;
      const bool bVisto = Objetivo(k, pSujeto, pVigia, p) && p.x > 120 && p.x < kAncho - 120;
      if (!bVisto && g.iFrames < kFramesPorSala * std::max(1, std::abs(k.iSalas))) return;
      if (k.iSalas != 0) Tecla(k.iSalas < 0 ? platform::vk::LEFT : platform::vk::RIGHT, false);
      v.iFramesFlechas = k.iSalas != 0 ? g.iFrames : 0;
      g.eFase = F_FOTO, g.iFrames = 0;
      return;
    }
    case F_FOTO:
      if (g.iFrames < 40) return;  // the scroll's glide spent
      v.bEnVista = Objetivo(k, pSujeto, pVigia, g.puntoA) && g.puntoA.x >= 0 && g.puntoA.x < kAncho &&
                   g.puntoA.y >= 0 && g.puntoA.y < kAlto - kAltoBarra;
      g.fotoA = Foto();
      if (!pSujeto) {
        v.foto = g.fotoA;
        return Siguiente(g);
      }
      g.vA = pSujeto->m_Pos.vPos;
      v.foto = g.fotoA;
      pSujeto->SetVisible(false);  // shown only: the world does not see it
      g.eFase = F_OCULTO, g.iFrames = 0;
      return;
    case F_OCULTO:
      v.iDibujado = DistintosEn(g.fotoA, Foto(), g.puntoA, 16);
      pSujeto->SetVisible(true);
      g.eFase = F_ESPERA_MOVIMIENTO, g.iFrames = 0;
      return;
    case F_ESPERA_MOVIMIENTO: {
      if (g.iFrames < 25) return;
      TPunto2F p = g.puntoA;
      EnPantalla(pSujeto, p);
      const std::vector<uint16_t> b = Foto();
      v.iMovido = DistintosEn(g.fotoA, b, g.puntoA, 16) + DistintosEn(g.fotoA, b, p, 16);
      v.fDesplazado = std::hypot(pSujeto->m_Pos.vPos.x - g.vA.x, pSujeto->m_Pos.vPos.y - g.vA.y);
      return Siguiente(g);
    }
    case F_HECHO: return;
  }
}

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Recorrido.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = Arranque;
  DaFoco();
  return g_Recorrido.iResultado;
}

// VELTA_FOTOS_PANTALLA=dir keeps each room's frame there as a PPM picture, to look at.
void GuardaPpm(const std::vector<uint16_t>& px, const std::string& nombre) {
  const char* dir = std::getenv("VELTA_FOTOS_PANTALLA");
  if (!dir || px.size() != size_t(kAncho * kAlto)) return;
  FILE* o = std::fopen((std::string(dir) + "/" + nombre + ".ppm").c_str(), "wb");
  if (!o) return;
  std::fprintf(o, "P6\n%d %d\n255\n", kAncho, kAlto);
  for (uint16_t p : px) {
    const unsigned char rgb[3] = {uint8_t((p >> 11) << 3), uint8_t(((p >> 5) & 63) << 2), uint8_t((p & 31) << 3)};
    std::fwrite(rgb, 1, 3, o);
  }
  std::fclose(o);
}

class RecorridoCuartel : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "20000", 1);
    g_Recorrido = TRecorrido{};
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

TEST_F(RecorridoCuartel, EveryRoomIsReachedThroughAWatchersFaceOrKeyAndTheArrows) {
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  const TRecorrido& g = g_Recorrido;
  ASSERT_EQ(g.iResultado, 0);
  EXPECT_EQ(g.fallo, "");
  ASSERT_EQ(g.iSala, kNumSalas) << "every room visited";
  for (int i = 0; i < kNumSalas; ++i) {
    const TSalaRecorrido& k = kSalas[i];
    const TVisita& v = g.visitas[i];
    SCOPED_TRACE(k.szSala);
    GuardaPpm(v.foto, std::string("cuartel_") + k.szSala);
    EXPECT_TRUE(v.bCentrado) << k.szVigia << " brings the viewer onto him";
    EXPECT_TRUE(v.bEnCuartel) << "the viewer stays on the barracks";
    if (k.iSalas != 0) { EXPECT_LT(v.iFramesFlechas, kFramesPorSala * std::abs(k.iSalas)) << "the arrows reach the room"; }
    EXPECT_TRUE(v.bEnVista) << (k.szSujeto ? k.szSujeto : "the room's middle") << " in the view";
    if (!k.szSujeto) continue;
    EXPECT_GT(v.iDibujado, 20) << k.szSujeto << " drawn at its projected point";
    if (k.bSeMueve) { EXPECT_GT(v.iMovido, 30) << k.szSujeto << " moves on the screen (" << v.fDesplazado << " in the world)"; }
  }
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
