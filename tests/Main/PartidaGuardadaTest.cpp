// Saved games of the sample mission, in the real program on a copy of the sample data: the start
// hook starts the mission, then saves, loads and saves it again (full form), or goes through the
// short form, and looks at what came back. A loaded game then plays on for some frames without a
// single ERR line. The world checksum also shows that a demo recorded live replays the same world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "Base/BytesLE.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "AppWindow/AppWindow.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Armas/Shoot.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Manejables/AccionesLanzallamas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/GrabaCargaSencilla.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "../Juego/Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Escribe(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

using Prueba = void (*)(CJuego&);
Prueba g_pPrueba = nullptr;
std::vector<std::string> g_Fallos;
void Falla(const std::string& s) { g_Fallos.push_back(s); }
fs::path g_Dir;
test_support::LogCapture* g_pLog = nullptr;
size_t g_iTrasCarga = std::string::npos;  // where the log stood after the last good load

// A full load in the running program; after a good one every later log line is looked at.
int32_t Carga(CJuego& juego, const char* szFichero) {
  const int32_t r = juego.CargaPartida(szFichero);
  if (r == 0 && g_pLog) g_iTrasCarga = g_pLog->text.size();
  return r;
}

int32_t ArranqueReal(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  const int32_t r = juego.ArrancaMision("MUESTRA", "MUESTRA");
  if (r != 0) Falla("the sample does not start");
  else if (g_pPrueba) g_pPrueba(juego);
  // The program goes on with whatever mission the test left running.
  CJuego::s_pfnArranquePrueba = ArranqueReal;
  return juego.EnMarcha() ? 0 : 1;
}

// Where the header's sprite-library record starts, and the offset just past it.
constexpr size_t kLibrerias = 8 + 1 + 1 + 56 + 260 + 20;
size_t FinLibrerias(const std::string& a) {
  const uint32_t n = LeeU32LE(reinterpret_cast<const uint8_t*>(a.data()) + kLibrerias + 1);
  return kLibrerias + 1 + 4 + 256 * size_t(n);
}

// Each unit's 3D controller: its sequence and frame, by unit token.
std::map<std::string, std::pair<int32_t, float>> Controladores() {
  std::map<std::string, std::pair<int32_t, float>> m;
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    auto* b = dynamic_cast<CBicho*>(n->m_Elemento);
    const CCtrlAnim* c = b && b->m_pAnimador ? b->m_pAnimador->GetCtrlAnim() : nullptr;
    if (c) m[b->m_szToken] = {c->GetIndiceSecuencia(), c->GetFrame()};
  }
  return m;
}

// A unit's 3D controller when its animator saves where it plays. The vehicle and gun animators
// keep nothing in a saved game: after a load they start their idle cycle again.
const CCtrlAnim* ControladorGuardado(const CBicho* u) {
  if (!u || !u->m_pAnimador || dynamic_cast<const AnimadorReposo*>(u->m_pAnimador)) return nullptr;
  return u->m_pAnimador->GetCtrlAnim();
}

// The same state as text, unit by unit, to name what differs.
std::vector<std::string> Estado() {
  std::vector<std::string> v;
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    const IBicho& b = *n->m_Elemento;
    const auto* u = dynamic_cast<const CBicho*>(&b);
    char sz[400];
    const CCtrlAnim* c = ControladorGuardado(u);
    std::snprintf(sz, sizeof sz,
                  "%s pos %.9g %.9g %.9g ang %u vida %d fisico %d flags %x listas %x esc %d orden %d anim %d %.9g",
                  b.m_szToken, double(b.m_Pos.vPos.x), double(b.m_Pos.vPos.y), double(b.m_Pos.vPos.z),
                  unsigned(b.m_aAngulo), int(b.m_iVida), int(b.m_eEstadoFisico), unsigned(b.m_uFlagsBicho),
                  unsigned(b.m_uFlagsListas), int(b.m_iEscenario),
                  u && u->m_pMotor ? int(u->m_pMotor->GetEstadoOrden()) : -9, c ? int(c->GetIndiceSecuencia()) : -9,
                  c ? double(c->GetFrame()) : -9.0);
    v.push_back(sz);
  }
  return v;
}

// Each cable's nodes, by name.
std::map<std::string, std::vector<float>> Cables() {
  std::map<std::string, std::vector<float>> m;
  for (auto* n = g_pMundo->m_lCables.Primero(); n; n = g_pMundo->m_lCables.Siguiente(n)) {
    const auto* c = dynamic_cast<const CCable*>(n->m_Elemento);
    if (!c) continue;
    std::vector<float>& v = m[c->GetNombre()];
    for (int32_t i = 0; i < c->GetNumNodos(); ++i)
      v.insert(v.end(), {c->GetNodo(i).x, c->GetNodo(i).y, c->GetNodo(i).z, c->GetNodo(i).fAltura});
  }
  return m;
}

// Each facade's group, elements and vertices, by id.
std::map<int32_t, std::vector<float>> Fachadas() {
  std::map<int32_t, std::vector<float>> m;
  for (auto* n = g_pMundo->m_lFachadas.Primero(); n; n = g_pMundo->m_lFachadas.Siguiente(n)) {
    const auto* f = dynamic_cast<const Fachada*>(n->m_Elemento);
    if (!f) continue;
    std::vector<float>& v = m[f->GetId()];
    v = {float(f->m_iGrupo), float(f->GetNumElementos())};
    for (int32_t i = 0; i < f->GetNumVertices(); ++i)
      v.insert(v.end(), {f->GetVertice(i).x, f->GetVertice(i).y, f->GetVertice(i).z});
  }
  return m;
}

TVector3 Posicion(const char* szToken) {
  IBicho* p = g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr;
  return p ? p->m_Pos.vPos : TVector3{-1, -1, -1};
}

class PartidaGuardada : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    g_Dir = dir;
    // The frames after the start hook's saves and loads play the game it left running.
    setenv("VELTA_QUIT_AFTER_FRAMES", "40", 1);
    g_Fallos.clear();
    CJuego::s_pfnArranquePrueba = ArranqueReal;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    g_pfnTrasFrame = nullptr;
    g_pPrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  void Ejecuta(Prueba prueba) {
    test_support::LogCapture log;
    g_pLog = &log;
    g_iTrasCarga = std::string::npos;
    g_pPrueba = prueba;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    g_pLog = nullptr;
    for (const std::string& f : g_Fallos) ADD_FAILURE() << f;
    if (g_iTrasCarga == std::string::npos) return;
    const std::string tras = log.text.substr(g_iTrasCarga);
    EXPECT_EQ(tras.find("ERR"), std::string::npos) << "after the load:\n" << tras;
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
};

// Save, load, save: the same bytes; the header holds the mission's names at their places.
TEST_F(PartidaGuardada, SaveLoadSaveGivesTheSameBytes) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 10; ++t) g_pJuego->TickMundo();
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("first save");
    if (Carga(juego, "OUTPUT\\A.SAV") != 0) return Falla("load");
    if (!juego.EnMarcha() || !g_pMundo) return Falla("no mission after the load");
    // The mission's score counts the load; with that count put back the second save is the first.
    auto* pIntendencia = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
    if (!pIntendencia || !pIntendencia->GetScore()) return Falla("no mission logic with a score");
    if (pIntendencia->GetScore()->m_iCargas != 1) Falla("the load was not counted");
    pIntendencia->GetScore()->m_iCargas = 0;
    if (juego.GrabaPartida("OUTPUT\\B.SAV") != 0) return Falla("second save");
  });
  const std::string a = Lee(dir / "OUTPUT/A.SAV"), b = Lee(dir / "OUTPUT/B.SAV");
  ASSERT_GT(a.size(), 8u + 1 + 1 + 56 + 260 + 20 + 1 + 4);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.substr(0, 4), "SAVT");
  EXPECT_EQ(LeeU32LE(reinterpret_cast<const uint8_t*>(a.data()) + 4), a.size() - 8);
  EXPECT_EQ(a[8], 1) << "running";
  EXPECT_FALSE(fs::exists(dir / "OUTPUT/A.SAV.TMP"));
  // After the sprite libraries (a byte, a count, 256 bytes each): briefing and tutorial words 0,
  // the menu byte, then the names.
  const size_t iNombres = FinLibrerias(a) + 4 + 4 + 1;
  EXPECT_STREQ(a.data() + iNombres, "MUESTRA.STR");
  EXPECT_STREQ(a.data() + iNombres + 260, "MUESTRA");
  EXPECT_STREQ(a.data() + iNombres + 520, "MUESTRA");
  EXPECT_NE(a.find("GVVI"), std::string::npos) << "the viewers' section";
}

// After a load every 3D controller plays on the sequence and frame it had at the save.
TEST_F(PartidaGuardada, LoadedControllersPlayOnWhereTheyWere) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 10; ++t) g_pJuego->TickMundo();
    const auto antes = Controladores();
    int32_t nConSecuencia = 0;
    for (const auto& [token, estado] : antes) nConSecuencia += estado.first != -1;
    if (nConSecuencia < 2) return Falla("the sample has fewer than two playing 3D controllers");
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("save");
    if (Carga(juego, "OUTPUT\\A.SAV") != 0 || !g_pMundo) return Falla("load");
    for (const auto& [token, estado] : Controladores()) {
      const auto it = antes.find(token);
      if (it == antes.end()) Falla(token + ": a controller that was not there");
      else if (it->second != estado)
        Falla(token + ": sequence " + std::to_string(estado.first) + " frame " + std::to_string(estado.second) +
              ", saved " + std::to_string(it->second.first) + " frame " + std::to_string(it->second.second));
    }
    if (Controladores().size() != antes.size()) Falla("controllers lost in the load");
  });
}

// The quick-save file of a run without profile.
std::string FicheroRapido() {
  char sz[64];
  GestorPartidas::GetNombreGrabacionRapidaSinPerfil(sz, sizeof sz);
  return std::string("OUTPUT\\") + sz;
}

// A quick save at tick 20 and a quick load bring the sample's three cables back with their nodes,
// and its two facades with their group, elements and vertices.
TEST_F(PartidaGuardada, AQuickLoadBringsTheCablesAndFacadesBackWhole) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 20; ++t) g_pJuego->TickMundo();
    const auto cables = Cables();
    if (cables.size() != 3) return Falla("the sample has " + std::to_string(cables.size()) + " cables, not 3");
    for (const auto& [nombre, nodos] : cables)
      if (nodos.size() < 8) Falla(nombre + ": fewer than two nodes");
    const auto fachadas = Fachadas();
    if (fachadas.size() != 2) return Falla("the sample has " + std::to_string(fachadas.size()) + " facades, not 2");
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    if (Cables() != cables) Falla("the cables' nodes changed in the load");
    if (Fachadas() != fachadas) Falla("the facades changed in the load");
  });
}

// A quick save at tick 20, a quick load: the next 40 ticks give the unbroken run's checksums
// (naming what differs when they do not).
TEST_F(PartidaGuardada, AQuickLoadPlaysOnAsTheUnbrokenRun) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 20; ++t) g_pJuego->TickMundo();
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<uint64_t> sumas;
    std::vector<std::vector<std::string>> estados;
    for (int t = 0; t < 40; ++t) {
      g_pJuego->TickMundo();
      sumas.push_back(SumaMundo(*g_pMundo));
      estados.push_back(Estado());
    }
    if (std::count(sumas.begin(), sumas.end(), sumas.front()) == 40) Falla("nothing changes: the checksums show nothing");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    for (int t = 0; t < 40; ++t) {
      g_pJuego->TickMundo();
      if (SumaMundo(*g_pMundo) == sumas[size_t(t)]) continue;
      const auto ahora = Estado();
      std::string s;
      for (size_t i = 0; i < ahora.size() && i < estados[size_t(t)].size(); ++i)
        if (ahora[i] != estados[size_t(t)][i]) s += "\n  " + ahora[i] + "\n  unbroken: " + estados[size_t(t)][i];
      return Falla("checksum differs at tick " + std::to_string(t) + " after the load" + s);
    }
  });
}

// The tick (from 0) after the save on which the barracks' time bomb blows up (-1 when it does not
// within 80), and the world's checksum each tick until then.
int BombaExplota(std::vector<uint64_t>& sumas) {
  IBicho* b = g_pMundo->GetBicho("BOMBA_CUARTEL", false);
  for (int t = 0; t < 80; ++t) {
    g_pJuego->TickMundo();
    sumas.push_back(SumaMundo(*g_pMundo));
    for (auto* n = g_pMundo->m_lExplosiones.Primero(); n; n = g_pMundo->m_lExplosiones.Siguiente(n))
      if (b && n->m_Elemento->m_pAutor == b) return t;
  }
  return -1;
}

// The barracks' bomb armed (40 ticks), a quick save 15 ticks later: after a quick load it blows up
// on the same tick as in the unbroken run, every tick giving the same checksum.
TEST_F(PartidaGuardada, ABombSavedTickingBlowsUpOnTheSameTickAfterALoad) {
  Ejecuta([](CJuego& juego) {
    IBicho* b = g_pMundo->GetBicho("BOMBA_CUARTEL", false);
    if (!b) return Falla("the sample has no BOMBA_CUARTEL");
    b->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
    for (int t = 0; t < 15; ++t) g_pJuego->TickMundo();
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<uint64_t> sumas, sumasCargada;
    const int t = BombaExplota(sumas);
    // The 41st tick since it was armed: 15 before the save, then the 26th (index 25).
    if (t != 25) Falla("the unbroken run's bomb blew up on tick " + std::to_string(t) + " after the save, not 25");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    const int tCargada = BombaExplota(sumasCargada);
    if (tCargada != t) Falla("after the load it blew up on tick " + std::to_string(tCargada) + ", not " + std::to_string(t));
    if (sumasCargada != sumas) Falla("the checksums differ after the load");
  });
}

// Each unit's handling radius, by token.
std::map<std::string, float> RadiosManejo() {
  std::map<std::string, float> m;
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
    if (const auto* b = dynamic_cast<const CBicho*>(n->m_Elemento)) m[b->m_szToken] = b->m_fRadioExtraManejo;
  return m;
}

// The house's visitor is saved while he walks up to the front door, before he reaches it: after a
// quick load he reaches it, crosses onto the landing in the same tick as the unbroken run and every
// tick gives its checksum; every unit keeps its handling radius (the record leaves it out).
TEST_F(PartidaGuardada, AQuickLoadMidApproachToADoorPlaysOnAsTheUnbrokenRun) {
  Ejecuta([](CJuego& juego) {
    const TVector3 inicio = Posicion("VISITANTE");
    auto enCamino = [&] {
      const TVector3 v = Posicion("VISITANTE");
      return std::hypot(v.x - inicio.x, v.y - inicio.y) > 1.0f && v.y < 58.0f;
    };
    for (int t = 0; t < 10 && !enCamino(); ++t) g_pJuego->TickMundo();
    if (!enCamino()) return Falla("the visitor is not walking to the door");
    const auto radios = RadiosManejo();
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<uint64_t> sumas;
    int iCruce = -1;
    for (int t = 0; t < 40; ++t) {
      g_pJuego->TickMundo();
      sumas.push_back(SumaMundo(*g_pMundo));
      const TVector3 v = Posicion("VISITANTE");
      if (iCruce < 0 && std::hypot(v.x - 100.0f, v.y - 75.0f) < 0.5f) iCruce = t;
    }
    if (iCruce < 1) return Falla("the unbroken run does not cross the door after the save");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    if (RadiosManejo() != radios) Falla("a handling radius changed in the load");
    for (int t = 0; t < 40; ++t) {
      g_pJuego->TickMundo();
      if (SumaMundo(*g_pMundo) == sumas[size_t(t)]) continue;
      const TVector3 v = Posicion("VISITANTE");
      return Falla("checksum differs at tick " + std::to_string(t) + " after the load (crossing at tick " +
                   std::to_string(iCruce) + "); the visitor at " + std::to_string(v.x) + " " + std::to_string(v.y));
    }
  });
}

// Shots under way when the game is saved: the east yard's shooter is three bullets into a machine
// gun's burst at a point of the yard (its bullets lying there with their impact sprites), a rocket
// is flying at the lift and a grenade's fuse is burning on the bridge (no one is hit). The shot objects keep their own records (as their owner saves them beside the game);
// after a quick load they are made again from those records and the next 30 ticks give the
// unbroken run's checksums and shot records.
TEST_F(PartidaGuardada, AQuickLoadMidBurstAndMidFlightPlaysOnAsTheUnbrokenRun) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
    auto* pTirador = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TIRADOR_ESTE", false));
    auto* pAscensor = dynamic_cast<CBicho*>(g_pMundo->GetBicho("ASCENSOR", false));
    auto* pGranadas = dynamic_cast<CGranadasPendientes*>(g_pMundo->m_pLanzadorGranadas);
    CMapaSectores* m = g_pMundo->GetMapaSectores(0);
    if (!pTirador || !pAscensor || !pGranadas || !m) return Falla("no shooter, lift, grenade queue or yard map");
    constexpr int32_t kTipos[] = {1, 10};  // the German machine gun, the bazooka
    std::vector<std::unique_ptr<CShoot>> shoots;
    for (int32_t k : kTipos) {
      shoots.push_back(CreaShoot(k));
      if (!shoots.back() || shoots.back()->Init(pTirador) != 0) return Falla("no shot object of kind " + std::to_string(k));
    }
    shoots[0]->DisparaAPos(TVector3{560, 180, 0});
    shoots[1]->DisparaABicho(pAscensor, nullptr);
    pGranadas->Anade(TDescriptorPos{{240, 240, 30}, m->GetSector(240, 240, 30)}, 10, 1.0f, pTirador);
    auto tick = [&] {
      g_pJuego->TickMundo();
      for (auto& p : shoots) p->Run();
    };
    auto registros = [&] {
      std::vector<uint8_t> v;
      for (auto& p : shoots) {
        StreamMemoria s;
        if (p->grabacarga(true, &s) != 0) Falla("a shot object's record is not written");
        v.insert(v.end(), s.datos.begin(), s.datos.end());
      }
      return v;
    };
    for (int t = 0; t < 3; ++t) tick();
    if (g_pMundo->m_lBalas.Num() == 0) return Falla("no bullet in flight at the save");
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<StreamMemoria> guardados(shoots.size());
    for (size_t i = 0; i < shoots.size(); ++i)
      if (shoots[i]->grabacarga(true, &guardados[i]) != 0) return Falla("a shot object's record is not written");
    std::vector<uint64_t> sumas;
    std::vector<std::vector<uint8_t>> disparos;
    std::vector<std::vector<std::string>> estados;
    for (int t = 0; t < 30; ++t) {
      tick();
      sumas.push_back(SumaMundo(*g_pMundo));
      disparos.push_back(registros());
      estados.push_back(Estado());
    }
    if (std::count(disparos.begin(), disparos.end(), disparos.front()) == 30) Falla("the shot records never change");
    shoots.clear();
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    for (size_t i = 0; i < guardados.size(); ++i) {
      StreamMemoria r;
      r.datos = guardados[i].datos;
      shoots.push_back(CreaShoot(kTipos[i]));
      if (!shoots.back() || shoots.back()->grabacarga(false, &r) != 0) return Falla("a shot object does not load");
    }
    for (int t = 0; t < 30; ++t) {
      tick();
      if (registros() != disparos[size_t(t)]) return Falla("a shot record differs at tick " + std::to_string(t));
      if (SumaMundo(*g_pMundo) == sumas[size_t(t)]) continue;
      const auto ahora = Estado();
      std::string s;
      for (size_t i = 0; i < ahora.size() && i < estados[size_t(t)].size(); ++i)
        if (ahora[i] != estados[size_t(t)][i]) s += "\n  " + ahora[i] + "\n  unbroken: " + estados[size_t(t)][i];
      return Falla("checksum differs at tick " + std::to_string(t) + " after the load" + s);
    }
  });
}

// A briefing name is kept (present word, length with the terminator, bytes), no tutorial.
TEST_F(PartidaGuardada, TheHeaderKeepsABriefingAndNoTutorial) {
  std::string mis = Lee(dir / "DATA/MISIONES/MUESTRA/MUESTRA.MIS");
  const size_t p = mis.find(".BRIEFING \"\"");
  ASSERT_NE(p, std::string::npos);
  mis.replace(p, 12, ".BRIEFING \"INFORME\"");
  Escribe(dir / "DATA/MISIONES/MUESTRA/MUESTRA.MIS", mis);
  // Files are looked up in the pack first: without it the edited mission file is read.
  fs::remove(dir / "DATA.PCK");
  Ejecuta([](CJuego& juego) {
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("save");
    // The briefing it names does not exist: its player says so after the load.
    if (juego.CargaPartida("OUTPUT\\A.SAV") != 0) return Falla("load");
    if (!juego.GetBriefing() || std::strcmp(juego.GetBriefing(), "INFORME") != 0) Falla("briefing not read back");
    if (juego.GetTutorial()) Falla("a tutorial appeared");
  });
  const std::string a = Lee(dir / "OUTPUT/A.SAV");
  const auto* u = reinterpret_cast<const uint8_t*>(a.data());
  ASSERT_GT(a.size(), kLibrerias + 5);
  const size_t iBriefing = FinLibrerias(a);
  ASSERT_GT(a.size(), iBriefing + 20);
  EXPECT_NE(LeeU32LE(u + iBriefing), 0u);
  EXPECT_EQ(LeeU32LE(u + iBriefing + 4), 8u);
  EXPECT_STREQ(a.data() + iBriefing + 8, "INFORME");
  EXPECT_EQ(LeeU32LE(u + iBriefing + 16), 0u) << "no tutorial: present word 0 and no length";
}

// Files that are not whole saved games leave no mission running.
TEST_F(PartidaGuardada, BadFilesLeaveNoMission) {
  Ejecuta([](CJuego& juego) {
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("save");
    const std::string a = Lee(g_Dir / "OUTPUT/A.SAV");
    std::vector<std::string> malos = {"no es una partida", "SAVT" + std::string(4, '\0'), a.substr(0, 8) + "\x01"};
    // A payload cut inside the header, before the world's byte, inside the viewers and inside the
    // music's words (the world's byte, the interface's and the viewers' present byte precede "GVVI").
    const size_t iGvvi = a.find("GVVI");
    if (iGvvi == std::string::npos) return Falla("no GVVI");
    for (size_t n : {size_t(40), size_t(700), iGvvi - 8 - 3, iGvvi - 8 + 10, a.size() - 8 - 4}) {
      std::string corto = a.substr(0, 8 + n);
      PonU32LE(reinterpret_cast<uint8_t*>(corto.data()) + 4, uint32_t(n));
      malos.push_back(corto);
    }
    for (size_t i = 0; i < malos.size(); ++i) {
      Escribe(g_Dir / "OUTPUT/MALO.SAV", malos[i]);
      if (Carga(juego, "OUTPUT\\MALO.SAV") == 0) Falla("bad file " + std::to_string(i) + " loaded");
      if (juego.EnMarcha() || g_pMundo) Falla("bad file " + std::to_string(i) + " left a mission");
    }
    if (Carga(juego, "OUTPUT\\NOEXISTE.SAV") == 0 || juego.EnMarcha()) Falla("a missing file loaded");
    // And a good one still loads after them.
    if (Carga(juego, "OUTPUT\\A.SAV") != 0) Falla("the good file after the bad ones");
  });
}

// The user-order manager lives from a start or a load to the teardown: a mission that runs takes
// orders for its units, a failed load leaves none to take them.
TEST_F(PartidaGuardada, TheUserOrderManagerLivesWithTheRunningMission) {
  Ejecuta([](CJuego& juego) {
    TOrdenUsuario orden;
    orden.eVerbo = V_AGACHATE;
    IBicho* pSoldado = g_pMundo ? g_pMundo->GetBicho("SOLDADO1", false) : nullptr;
    if (!pSoldado) return Falla("no SOLDADO1");
    const GestorOrdenesUsuario* pGestor = juego.GetGestorOrdenesUsuario();
    if (!pGestor || !pGestor->EstaIniciado() || pGestor->EsPartidaRed()) return Falla("no single-play manager at the start");
    if (juego.DaOrden(pSoldado, &orden) != 0) Falla("the order was not given");
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("save");
    Escribe(g_Dir / "OUTPUT/MALO.SAV", "no es una partida");
    if (Carga(juego, "OUTPUT\\MALO.SAV") == 0) return Falla("a bad file loaded");
    if (juego.GetGestorOrdenesUsuario()) Falla("the manager outlived the teardown");
    if (juego.DaOrden(pSoldado, &orden) == 0) Falla("an order given without a mission");
    if (Carga(juego, "OUTPUT\\A.SAV") != 0) return Falla("load");
    pGestor = juego.GetGestorOrdenesUsuario();
    if (!pGestor || !pGestor->EstaIniciado()) return Falla("no manager after the load");
    pSoldado = g_pMundo->GetBicho("SOLDADO1", false);
    if (!pSoldado || juego.DaOrden(pSoldado, &orden) != 0) Falla("no order after the load");
  });
}

// A bullet of no side the load could make again.
struct BalaSinBando : CBala {
  bool PuedeImpactarA(IBicho*) override { return false; }
  int32_t GetBando() const override { return 3; }
};

// A world part that cannot be saved (a bullet of no known side) refuses the full save: nothing is
// written, no temporary file stays behind and the mission runs on.
TEST_F(PartidaGuardada, AnUnsavedWorldPartRefusesTheSaveAndTheMissionRunsOn) {
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
    // Finished already: the next tick's bullet step removes it.
    if (!g_pMundo->m_lBalas.Anade(new BalaSinBando)) return Falla("no bullet");
    if (juego.GrabaPartida("OUTPUT\\A.SAV") == 0) return Falla("the save was taken");
    if (!juego.EnMarcha() || !g_pMundo) return Falla("the mission stopped");
    for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
  });
  EXPECT_FALSE(fs::exists(dir / "OUTPUT/A.SAV"));
  EXPECT_FALSE(fs::exists(dir / "OUTPUT/A.SAV.TMP"));
}

// The short form: units' places come back after a restart of the mission, a unit without motor
// placed directly and a walking one through its motor's teleport: in the yard's south-west sector,
// which starts the automatic transfer to the house, it lands at the transfer's destination;
// elsewhere at its saved place.
TEST_F(PartidaGuardada, TheShortFormRestartsTheMissionAndPutsUnitsBack) {
  Ejecuta([](CJuego& juego) {
    IBicho* caja = g_pMundo->GetBicho("CAJA_MUNICION", false);
    IBicho* soldado = g_pMundo->GetBicho("SOLDADO1", false);
    if (!caja || !soldado) return Falla("no box or soldier");
    caja->m_Pos.vPos.x = 90.0f;
    const TVector3 v = caja->m_Pos.vPos;
    const int32_t iPatio = soldado->m_iEscenario;
    // The patrol walks off in the south-west sector while the mission runs.
    for (int t = 0; t < 30; ++t) g_pJuego->TickMundo();
    if (soldado->m_Pos.vPos.x == 60.0f) Falla("the soldier never left its start");
    GrabaCargaSencilla sencilla(juego);
    if (sencilla.Graba("OUTPUT\\S.SAV") != 0) return Falla("short save");
    if (sencilla.Carga("OUTPUT\\S.SAV") != 0) return Falla("short load");
    const TVector3 w = Posicion("CAJA_MUNICION");
    if (w.x != v.x || w.y != v.y || w.z != v.z)
      Falla("the box at " + std::to_string(w.x) + " instead of " + std::to_string(v.x));
    soldado = g_pMundo->GetBicho("SOLDADO1", false);
    if (!soldado) return Falla("no soldier after the load");
    const TVector3 t = soldado->m_Pos.vPos;
    if (t.x != 20.0f || t.y != 20.0f || soldado->m_iEscenario == iPatio)
      Falla("the soldier not at the automatic transfer's destination: " + std::to_string(t.x) + "," +
            std::to_string(t.y));
    // Placed in the yard's south sector before the save.
    CMapaSectores* pMapa = g_pMundo->GetMapaSectores(iPatio);
    CSector* pSur = pMapa ? pMapa->GetSector(300.0f, 80.0f, 0.0f) : nullptr;
    if (!pSur) return Falla("no south sector");
    soldado->m_Pos = {{300.0f, 80.0f, 0.0f}, pSur};
    soldado->m_iEscenario = iPatio;
    soldado->m_aAngulo = 0x40000000u;
    if (sencilla.Graba("OUTPUT\\S2.SAV") != 0 || sencilla.Carga("OUTPUT\\S2.SAV") != 0)
      return Falla("second short save or load");
    soldado = g_pMundo->GetBicho("SOLDADO1", false);
    if (!soldado) return Falla("no soldier after the second load");
    const TVector3 x = soldado->m_Pos.vPos;
    if (x.x != 300.0f || x.y != 80.0f || soldado->m_aAngulo != 0x40000000u || soldado->m_Pos.pSector == nullptr)
      Falla("the soldier at " + std::to_string(x.x) + "," + std::to_string(x.y) + " instead of 300,80");
    // The game's file decodes to the plain data its reader applies.
    const std::string f = Lee(g_Dir / "OUTPUT/S.SAV");
    const auto plano = GrabaCargaSencilla::Descomprime(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(f.data()), f.size()));
    if (plano.size() < 522 || std::strcmp(reinterpret_cast<const char*>(&plano[1]), "MUESTRA") != 0)
      Falla("short file's plain data");
  });
}

// Files compressed by zlib (tools/fixtures/make_partida_sencilla.py).
TEST_F(PartidaGuardada, TheShortFormReadsZlibFiles) {
  const fs::path fixtures = fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/partida_sencilla";
  for (const char* szCaso : {"BUENA", "CRC_MALO", "SIN_MISION", "SIN_FIN"})
    fs::copy(fixtures / (std::string(szCaso) + ".SAV"), dir / "OUTPUT" / (std::string(szCaso) + ".SAV"));
  Ejecuta([](CJuego& juego) {
    const fs::path fixtures = fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/partida_sencilla";
    for (const char* szCaso : {"BUENA", "SIN_MISION", "SIN_FIN"}) {
      const std::string f = Lee(fixtures / (std::string(szCaso) + ".SAV"));
      const auto plano = GrabaCargaSencilla::Descomprime(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(f.data()), f.size()));
      if (std::string(plano.begin(), plano.end()) != Lee(fixtures / (std::string(szCaso) + ".PLANO")))
        Falla(std::string(szCaso) + ": plain data differs from zlib's");
    }
    GrabaCargaSencilla sencilla(juego);
    // A bad CRC is refused before anything starts: the running mission stays.
    if (sencilla.Carga("OUTPUT\\CRC_MALO.SAV") == 0) Falla("bad CRC accepted");
    if (!juego.EnMarcha()) Falla("a bad CRC stopped the mission");
    if (sencilla.Carga("OUTPUT\\BUENA.SAV") != 0) return Falla("good file");
    const TVector3 v = Posicion("CAJA_MUNICION");
    if (v.x != 120.0f || v.y != 140.0f) Falla("the box not placed: " + std::to_string(v.x));
    IBicho* caja = g_pMundo->GetBicho("CAJA_MUNICION", false);
    if (caja && caja->m_aAngulo != 0x40000000u) Falla("the box's angle");
    if (sencilla.Carga("OUTPUT\\SIN_FIN.SAV") != 0) Falla("a file without its end byte");
    if (sencilla.Carga("OUTPUT\\SIN_MISION.SAV") == 0) Falla("a missing mission started");
    if (juego.EnMarcha()) Falla("a failed start left a mission");
    // Leave the sample running for the rest of the program.
    juego.ArrancaMision("MUESTRA", "MUESTRA");
  });
}

// ---- Saves with the sound engine and without ----

// COMANDO carries a flame-thrower in this case's runs only: the action joins his list and the
// item his pack in the scratch copy's mission file, read from disk without the pack.
void DaLanzallamasAComando(const fs::path& dir) {
  const fs::path f = dir / "DATA/MISIONES/MUESTRA/MUESTRA.MIS";
  std::string m = Lee(f);
  const size_t iAccion = m.find("( AUUsarTenazas [ ] )");
  const size_t iObjeto = m.find("[ .TOKEN SENUELO_COMANDO");
  ASSERT_NE(iAccion, std::string::npos);
  ASSERT_NE(iObjeto, std::string::npos);
  m.insert(iObjeto,
           "[ .TOKEN LANZALLAMAS_COMANDO .BANDO NEUTRAL .HTIP LANZ .PESOENGRAMOS 5000\n"
           "          .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CSENUELO ] .COMPORTAMIENTO ( ComporLanzallamas [ ] )"
           " .LISTAS ( SELE EJEC ) ]\n        ");
  m.insert(iAccion, "( AULanzallamas [ ] ) ");
  Escribe(f, m);
  fs::remove(dir / "DATA.PCK");
}

CBicho* Unidad(const char* szToken) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)) : nullptr; }

// What a run of the burning case saw.
struct TPartidaSonido {
  std::vector<uint64_t> sumas;  // the world's checksum at each tick
  std::vector<uint8_t> bloque;  // the physical sounds' block as the save wrote it
  int32_t iLlama = -1;          // the flame's sound id
  uint32_t uSenuelo = 0;        // the decoy's sound id
  bool bEncontrados = false;    // with sound: the other run's save loaded, both sounds found by their ids
};
TPartidaSonido g_Sonido;
bool g_bSinSonido = false;

AULanzallamas* AccionLlamas(CBicho* p) {
  auto* c = p ? dynamic_cast<CComporUsuario*>(p->m_pComportamiento) : nullptr;
  return c ? dynamic_cast<AULanzallamas*>(c->BuscaAUPorTipo(AULanzallamas::TIPO)) : nullptr;
}
uint32_t IdSenuelo(CBicho* p) {
  auto* c = p ? dynamic_cast<ComporSenuelo*>(p->m_pComportamiento) : nullptr;
  uint32_t u = 0;
  if (c) std::memcpy(&u, c->m_abyReservado + 4, 4);
  return u;
}
const TSonidoContinuo* Continuo(uint32_t uId) {
  for (const auto& s : g_pMundo->m_GestorSonidosFisicos.Continuos())
    if (s->m_uId == uId) return s.get();
  return nullptr;
}

// COMANDO lays his decoy on the lawn and switches it on, then fires the flame-thrower; the game
// is saved while both sound. Without sound the engine's managers are gone for the whole run of
// the world. With sound the other run's save is loaded afterwards: the flame and the decoy find
// their looping sounds under the ids they saved.
void GuardaQuemando(CJuego& juego) {
  std::optional<test_support::ScopedGlobal<SEGestorStatic>> sinStatic;
  std::optional<test_support::ScopedGlobal<SonidoStream>> sinStream;
  std::optional<test_support::ScopedGlobal<SEGestorDatosSonido>> sinDatos;
  if (g_bSinSonido) sinStatic.emplace(g_pGestorStatic, nullptr), sinStream.emplace(g_pSonidoStream, nullptr),
                    sinDatos.emplace(g_pGestorDatosSonido, nullptr);
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pSenuelo = Unidad("SENUELO_COMANDO");
  AULanzallamas* pLlamas = AccionLlamas(pComando);
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  const CMapaSectores* pMapa = pComando ? g_pMundo->GetMapaSectores(pComando->m_iEscenario) : nullptr;
  if (!pLlamas) return Falla("COMANDO has no flame-thrower action");
  if (!pSenuelo || !pOrdenes || !pMapa) return Falla("no decoy, order manager or map");
  auto tick = [] {
    g_pJuego->TickMundo();
    g_Sonido.sumas.push_back(SumaMundo(*g_pMundo));
  };
  auto ordena = [&](TOrdenUsuario o) {
    if (pOrdenes->DaOrden(pComando, &o) != 0) Falla("an order of COMANDO's was refused");
  };
  // A looping sound that the repeat gate plays one at a time, started twice a tick apart: with
  // sound the first still plays and the second is kept silent, without sound both start.
  TocaSonidoContinuoPlano(SECodigo("AL04"), 0.5f, 0);
  tick();
  TocaSonidoContinuoPlano(SECodigo("AL04"), 0.5f, 0);
  TOrdenUsuario pon;
  pon.eVerbo = V_PON_SENUELO;
  pon.u.pos = {{90, 30, 0}, pMapa->GetSector2D(90, 30)};
  ordena(pon);
  for (int t = 0; t < 300 && pSenuelo->m_pContenidoEn; ++t) tick();
  for (int t = 0; t < 30; ++t) tick();
  TOrdenUsuario o;
  o.eVerbo = V_ACTIVA_SENUELO;
  ordena(o);
  o.eVerbo = V_DISPARA_LANZALLAMAS;
  ordena(o);
  for (int t = 0; t < 100 && !pLlamas->m_bLlamaEncendida; ++t) tick();
  for (int t = 0; t < 10; ++t) tick();
  if (!pLlamas->m_bLlamaEncendida) return Falla("the flame does not burn");
  g_Sonido.iLlama = pLlamas->m_hSonidoLlama;
  g_Sonido.uSenuelo = IdSenuelo(pSenuelo);
  if (juego.GrabaPartida(g_bSinSonido ? "OUTPUT\\SIN.SAV" : "OUTPUT\\CON.SAV") != 0) return Falla("save");
  StreamMemoria bloque;
  if (g_pMundo->m_GestorSonidosFisicos.GrabaCarga(1, &bloque) != 0) return Falla("the sounds' block");
  g_Sonido.bloque = bloque.datos;
  if (g_bSinSonido) return;
  if (Carga(juego, "OUTPUT\\SIN.SAV") != 0 || !g_pMundo) return Falla("the save made without sound does not load");
  pLlamas = AccionLlamas(Unidad("COMANDO"));
  const int32_t iLlama = pLlamas ? pLlamas->m_hSonidoLlama : -1;
  const uint32_t uSenuelo = IdSenuelo(Unidad("SENUELO_COMANDO"));
  for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
  const TSonidoContinuo* pLlama = Continuo(uint32_t(iLlama));
  const TSonidoContinuo* pDeco = Continuo(uSenuelo);
  size_t nLlamas = 0;
  for (const auto& s : g_pMundo->m_GestorSonidosFisicos.Continuos()) nLlamas += s->m_uFli == SECodigo("LLA1");
  // The sample's sound list has a decoy's sound, not a flame's: only the decoy's channel plays.
  g_Sonido.bEncontrados = pLlama && pLlama->m_uFli == SECodigo("LLA1") && nLlamas == 1 && pDeco &&
                          pDeco->m_uFli == SECodigo("DECO") && g_pGestorStatic &&
                          g_pGestorStatic->Existe(pDeco->m_iHandle);
}

// The save without the physical sounds' block (what the sound engine played: channel positions,
// the repeat table's clock, the sounds it kept silent), found by its bytes, and with the file's
// length word told so; empty when the block is not there.
std::string SinBloqueSonidos(std::string partida, const std::vector<uint8_t>& bloque) {
  const size_t i = partida.find(std::string(bloque.begin(), bloque.end()));
  if (bloque.empty() || i == std::string::npos || i < 8) return "";
  partida.erase(i, bloque.size());
  PonU32LE(reinterpret_cast<uint8_t*>(partida.data()) + 4, uint32_t(partida.size() - 8));
  return partida;
}

// The same orders with the sound engine and without: the world's checksum at every tick, the
// flame's and the decoy's sound ids and the saved game but for the sound engine's own block are
// the same; the save made without sound, loaded with it, finds both looping sounds again.
TEST_F(PartidaGuardada, ASaveWhileTheFlameBurnsIsTheSameWithSoundOrWithout) {
  DaLanzallamasAComando(dir);
  TPartidaSonido vistas[2];
  for (bool bSin : {true, false}) {
    g_bSinSonido = bSin;
    g_Sonido = TPartidaSonido{};
    Ejecuta(GuardaQuemando);
    vistas[bSin ? 0 : 1] = g_Sonido;
  }
  g_bSinSonido = false;
  const TPartidaSonido &sin = vistas[0], &con = vistas[1];
  ASSERT_FALSE(sin.sumas.empty());
  ASSERT_EQ(con.sumas.size(), sin.sumas.size());
  for (size_t t = 0; t < sin.sumas.size(); ++t)
    ASSERT_EQ(con.sumas[t], sin.sumas[t]) << "the world differs at tick " << t + 1;
  EXPECT_NE(sin.iLlama, -1);
  EXPECT_EQ(con.iLlama, sin.iLlama);
  EXPECT_NE(sin.uSenuelo, 0u);
  EXPECT_EQ(con.uSenuelo, sin.uSenuelo);
  const std::string a = SinBloqueSonidos(Lee(dir / "OUTPUT/CON.SAV"), con.bloque);
  const std::string b = SinBloqueSonidos(Lee(dir / "OUTPUT/SIN.SAV"), sin.bloque);
  ASSERT_FALSE(a.empty()) << "the sounds' block is in the save made with sound";
  ASSERT_FALSE(b.empty()) << "the sounds' block is in the save made without";
  EXPECT_NE(con.bloque, sin.bloque) << "the sound engine's own block tells the runs apart";
  ASSERT_EQ(a.size(), b.size());
  std::string difieren;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) difieren += " " + std::to_string(i);
  EXPECT_EQ(difieren, "") << "bytes where the saves differ";
  EXPECT_TRUE(con.bEncontrados);
}

// Each world tick of a run: its checksum and where the active viewer looked.
struct TTick {
  uint64_t uSuma;
  float fOrigenX, fOrigenY;
  bool operator==(const TTick&) const = default;
};
std::map<uint32_t, TTick> g_Ticks;
bool g_bGrabando = false;

// After every frame: the tick's state; while recording, the arrow key held from tick 5 to 15, and
// the recording stopped at tick 30.
void AnotaTick(int32_t iFrame) {
  if (g_bGrabando && iFrame == 2 && g_pGestorAplicacion && g_pAppWindow && g_pAppWindow->GetVentana()) {
    // The player's window has the keyboard.
    platform::inject::window_event(*g_pAppWindow->GetVentana(), platform::inject::WindowEvent::focus_gained);
    if (!g_pGestorAplicacion->GrabaRolling("MUESTRA", "MUESTRA", "OUTPUT\\D.ROL", false, false))
      Falla("the recording did not start");
  }
  if (!g_pJuego || !g_pMundo || !g_pJuego->EnMarcha()) return;
  const uint32_t t = g_pJuego->GetTicks();
  GVentanasVisor* g = g_pJuego->GetGVentanasVisor();
  VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  const TPunto2F o = v && v->GetRender() ? v->GetOrigen() : TPunto2F{-1, -1};
  g_Ticks.emplace(t, TTick{SumaMundo(*g_pMundo), o.x, o.y});
  if (!g_bGrabando || !g_pAppWindow || !g_pAppWindow->GetVentana()) return;
  if (t == 5) platform::inject::key(*g_pAppWindow->GetVentana(), platform::vk::RIGHT, true);
  if (t == 15) platform::inject::key(*g_pAppWindow->GetVentana(), platform::vk::RIGHT, false);
  if (t == 30) {
    if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->ParaGrabacion();
    PideFinPrograma();
  }
}

// A demo recorded live with an arrow key held, then played back: every tick gives the same world
// checksum, and the viewer looks where it looked while recording (the held key moved it).
TEST_F(PartidaGuardada, ADemoRecordedLiveReplaysTheSameWorldAndView) {
  g_pfnTrasFrame = AnotaTick;
  g_bGrabando = true;
  g_Ticks.clear();
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps"), 0);
  const std::map<uint32_t, TTick> grabados = g_Ticks;
  g_bGrabando = false;
  g_Ticks.clear();
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Rolling D.ROL"), 0);
  g_pfnTrasFrame = nullptr;
  for (const std::string& f : g_Fallos) ADD_FAILURE() << f;
  ASSERT_TRUE(grabados.count(30)) << "the recording reached tick 30";
  ASSERT_TRUE(grabados.count(1));
  EXPECT_GT(grabados.at(30).fOrigenX, grabados.at(1).fOrigenX) << "the held arrow scrolled the view live";
  EXPECT_NE(grabados.at(30).uSuma, grabados.at(1).uSuma) << "the world moved: the checksums show something";
  // A replay's first frame runs its first tick.
  for (uint32_t t = 1; t <= 30; ++t) {
    ASSERT_TRUE(g_Ticks.count(t)) << "the replay reached tick " << t;
    EXPECT_EQ(g_Ticks.at(t).uSuma, grabados.at(t).uSuma) << "world checksum at tick " << t;
  }
  // The replayed keys scroll the view as far as the live ones did.
  EXPECT_EQ(g_Ticks.at(30).fOrigenX, grabados.at(30).fOrigenX);
  EXPECT_EQ(g_Ticks.at(30).fOrigenY, grabados.at(30).fOrigenY);
}

}  // namespace

namespace {

// The courtyard's patrol, once PRISIONERO_PATIO has been shown to it and it aims at him (null, and
// a failure noted, when it never does within its march and 200 ticks).
EntePatrulla* PatrullaEnConflicto() {
  auto* pPatrulla = dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_PATIO", false));
  auto* pPreso = dynamic_cast<CBicho*>(g_pMundo->GetBicho("PRISIONERO_PATIO", false));
  if (!pPatrulla || !pPreso) return Falla("no courtyard patrol or prisoner"), nullptr;
  for (int t = 0; t < 1500; ++t) g_pJuego->TickMundo();
  g_pMundo->MeteBichoEnListas(pPreso, FL_LISTA_VISI);
  for (int t = 0; t < 200 && pPatrulla->GetEstado() != EP_CONFLICTO_APUNTANDO; ++t) g_pJuego->TickMundo();
  if (pPatrulla->GetEstado() != EP_CONFLICTO_APUNTANDO) return Falla("the patrol never aims at the prisoner"), nullptr;
  return pPatrulla;
}

std::vector<uint8_t> Graba(Ente& e) {
  StreamMemoria m;
  if (e.grabacarga(true, &m) != 0) Falla(std::string("saving ") + e.m_szToken);
  return m.datos;
}

// Where the patrol's state word lies in its record: after the entity's closing tag and the
// patrol's opening one, the third "ENTE" of the record.
size_t InicioBloque(const std::vector<uint8_t>& d) {
  size_t n = 0;
  for (size_t i = 0; i + 4 <= d.size(); ++i)
    if (std::memcmp(d.data() + i, "ENTE", 4) == 0 && ++n == 3) return i + 4;
  return std::string::npos;
}

}  // namespace

// The sectors' flag words the mission changed come back with a quick load: the fences still
// bar the way, and the one cut before the save stays open.
TEST_F(PartidaGuardada, AQuickLoadKeepsTheFencesAsTheyWere) {
  Ejecuta([](CJuego& juego) {
    auto valla = [](const char* sz) { return dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)); };
    auto cerrada = [&](const char* sz) {
      const CBicho* b = valla(sz);
      return b && b->m_Pos.pSector && b->m_Pos.pSector->EsAlambrada();
    };
    const char* const kCerradas[] = {"ALAMBRADA_CUARTEL", "ALAMBRADA_COBERTIZO"};
    if (!valla("ALAMBRADA_CASA") || !cerrada("ALAMBRADA_CASA")) return Falla("no closed fence on the lawn");
    valla("ALAMBRADA_CASA")->RecibeMensaje(MSG_ACTUASOBRE, 0);
    if (cerrada("ALAMBRADA_CASA")) return Falla("the lawn's fence is not cut");
    g_pJuego->TickMundo();
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    for (const char* sz : kCerradas)
      if (!cerrada(sz)) Falla(std::string(sz) + " no longer bars the way after the load");
    if (cerrada("ALAMBRADA_CASA")) Falla("the cut fence closed again after the load");
  });
}

// A quick save while the patrol aims at the prisoner: after the quick load the world plays on as
// the unbroken run did, tick by tick, through the aim and the arrest.
TEST_F(PartidaGuardada, AQuickLoadInThePatrolsConflictPlaysOnAsTheUnbrokenRun) {
  Ejecuta([](CJuego& juego) {
    if (!PatrullaEnConflicto()) return;
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<uint64_t> sumas;
    std::vector<int32_t> estados;
    for (int t = 0; t < 150; ++t) {
      g_pJuego->TickMundo();
      sumas.push_back(SumaMundo(*g_pMundo));
      estados.push_back(dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_PATIO", false))->GetEstado());
    }
    if (std::find(estados.begin(), estados.end(), int32_t(EP_CONFLICTO_DETENIENDO)) == estados.end())
      Falla("the run saved over never reaches the arrest");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    for (int t = 0; t < 150; ++t) {
      g_pJuego->TickMundo();
      if (SumaMundo(*g_pMundo) != sumas[size_t(t)]) return Falla("checksum differs at tick " + std::to_string(t));
    }
  });
}

// The patrol's record and its soldiers' records, saved in conflict, load back into their objects
// and save again to the same bytes. A record whose state, column count, capacity or member count
// is out of range is refused with an error line, as is a cut one; a fresh patrol takes it.
TEST_F(PartidaGuardada, ThePatrolAndItsSoldiersRecordsRoundTripAndBadOnesAreRefused) {
  Ejecuta([](CJuego&) {
    EntePatrulla* pPatrulla = PatrullaEnConflicto();
    if (!pPatrulla) return;
    const std::vector<uint8_t> antes = Graba(*pPatrulla);
    // The soldiers first: a loaded soldier has no patrol until his patrol's record binds him.
    for (uint32_t i = 0; i < pPatrulla->GetCantBichos(); ++i) {
      CPatrullero* p = pPatrulla->GetPatrullero(i);
      if (!p) continue;
      StreamMemoria a;
      if (p->grabacarga(true, &a) != 0) return Falla("a soldier saves");
      StreamMemoria b;
      b.datos = a.datos;
      StreamMemoria c;
      if (p->grabacarga(false, &b) != 0 || p->grabacarga(true, &c) != 0 || c.datos != a.datos)
        Falla(std::string("the CPAT record of ") + pPatrulla->GetMiembro(i)->m_szToken + " round trips");
    }
    auto recarga = [&] {
      StreamMemoria m;
      m.datos = antes;
      return pPatrulla->grabacarga(false, &m) == 0 && m.cursor == antes.size();
    };
    if (!recarga()) return Falla("the patrol's record reloads");
    if (Graba(*pPatrulla) != antes) Falla("the patrol's record saves again to other bytes");
    const size_t e = InicioBloque(antes);
    if (e == std::string::npos || e + 144 > antes.size()) return Falla("no patrol block in the record");
    if (LeeU32(antes, e) != uint32_t(EP_CONFLICTO_APUNTANDO) || LeeU32(antes, e + 132) != 2 ||
        LeeU32(antes, e + 140) != pPatrulla->GetCapacidad())
      return Falla("the block's state, columns and capacity are not where they are looked for");
    struct Caso {
      const char* szQue;
      size_t iCampo;  // offset from the state word
      uint32_t uValor;
    };
    const Caso casos[] = {{"state 74", 0, NUM_ESTADOS_PATRULLA},   {"state -1", 0, 0xFFFFFFFFu},
                          {"no columns", 132, 0},                    {"17 columns", 132, 17},
                          {"capacity 514", 140, EntePatrulla::MAX_CAPACIDAD + 1},
                          {"members over capacity", 136, pPatrulla->GetCapacidad() + 1},
                          {"route events 0x7FFFFFFF", 120, 0x7FFFFFFFu}};
    for (const Caso& k : casos) {
      std::vector<uint8_t> d = antes;
      for (int b = 0; b < 4; ++b) d[e + k.iCampo + size_t(b)] = uint8_t(k.uValor >> (8 * b));
      EntePatrulla nueva;
      std::snprintf(nueva.m_szToken, sizeof nueva.m_szToken, "%s", "PATRULLA_PRUEBA");
      StreamMemoria s;
      s.datos = d;
      const size_t antesLog = g_pLog ? g_pLog->text.size() : 0;
      if (nueva.grabacarga(false, &s) == 0) Falla(std::string("a record with ") + k.szQue + " loads");
      if (g_pLog && g_pLog->text.find("ERR: EntePatrulla", antesLog) == std::string::npos)
        Falla(std::string("no error line for ") + k.szQue);
    }
    for (size_t n : {size_t(1), size_t(40), e + 60, antes.size() / 2, antes.size() - 1}) {
      EntePatrulla nueva;
      StreamMemoria s;
      s.datos.assign(antes.begin(), antes.begin() + long(n));
      if (nueva.grabacarga(false, &s) == 0) Falla("a record cut at " + std::to_string(n) + " loads");
    }
    // Whatever a case did to the soldiers' binding, the patrol's own record binds them again.
    if (!recarga()) Falla("the patrol's record reloads after the bad ones");
    // The refused loads logged their errors: what follows in the log is the run's own.
    g_iTrasCarga = g_pLog ? g_pLog->text.size() : std::string::npos;
  });
}

// COMANDO given a sub-machine gun in the copy's mission file fires a burst; a quick save in the
// middle of it, once loaded, finishes the burst with the unbroken run's checksum on every tick.
TEST_F(PartidaGuardada, AQuickLoadMidSquadBurstFinishesItAsTheUnbrokenRun) {
  fs::remove(dir / "DATA.PCK");  // it holds the whole tree and is read first
  const fs::path mundo = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";  // the world the game reads
  std::ifstream in(mundo, std::ios::binary);
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t i = texto.find("[ .TOKEN PISTOLA_COMANDO ");
  ASSERT_NE(i, std::string::npos);
  texto.insert(i, "[ .TOKEN METRALLETA_COMANDO .BANDO NEUTRAL .HTIP METR .PESOENGRAMOS 900 "
                  ".BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CPISTOLA ] "
                  ".COMPORTAMIENTO ( ComporMetralleta [ ] ) .LISTAS ( SELE EJEC ) ]\n        ");
  std::ofstream(mundo, std::ios::binary) << texto;
  Ejecuta([](CJuego& juego) {
    for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
    auto* pComando = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false));
    auto* c = pComando ? dynamic_cast<CComporUsuario*>(pComando->m_pComportamiento) : nullptr;
    IGestorDisparadorAliado* d = c ? c->GetDisparador() : nullptr;
    if (!d) return Falla("COMANDO has no weapon handler");
    if (d->SeleccionaArma(IGestorDisparadorAliado::ARMA_METRALLETA) != 0) return Falla("no sub-machine gun in his pack");
    if (d->Desenfunda() != 0) return Falla("the draw was refused");
    for (int t = 0; t < 60 && !d->EstaDesenfundada(); ++t) g_pJuego->TickMundo();
    if (!d->EstaDesenfundada()) return Falla("the sub-machine gun is never drawn");
    // The first point round him, near to far, that the shot support lets him fire at.
    bool bDispara = false;
    for (float fDistancia : {60.0f, 120.0f, 200.0f})
      for (int i = 0; i < 8 && !bDispara; ++i) {
        const TVector3& o = pComando->m_Pos.vPos;
        const TVector3 v = {o.x + fDistancia * float(std::cos(i * 0.785398)), o.y + fDistancia * float(std::sin(i * 0.785398)), o.z};
        bDispara = d->DisparaAPosicion(v, pComando->m_Pos.pSector) == 0;
      }
    if (!bDispara) return Falla("every burst was refused");
    for (int t = 0; t < 3; ++t) g_pJuego->TickMundo();
    auto* h = dynamic_cast<const CGestorDisparadorAliado*>(d);
    if (!h || !h->m_bRafaga || h->m_iDisparosRestantes != 5) return Falla("no burst under way at the save");
    if (juego.GrabaPartida(FicheroRapido().c_str()) != 0) return Falla("quick save");
    std::vector<uint64_t> sumas;
    for (int t = 0; t < 10; ++t) {
      g_pJuego->TickMundo();
      sumas.push_back(SumaMundo(*g_pMundo));
    }
    if (h->m_bRafaga) return Falla("the burst does not end in the unbroken run");
    if (Carga(juego, FicheroRapido().c_str()) != 0 || !g_pMundo) return Falla("quick load");
    pComando = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false));
    c = pComando ? dynamic_cast<CComporUsuario*>(pComando->m_pComportamiento) : nullptr;
    h = c ? dynamic_cast<const CGestorDisparadorAliado*>(c->GetDisparador()) : nullptr;
    if (!h || !h->m_bRafaga || h->m_iDisparosRestantes != 5) return Falla("the loaded handler lost its burst");
    for (int t = 0; t < 10; ++t) {
      g_pJuego->TickMundo();
      if (SumaMundo(*g_pMundo) != sumas[size_t(t)]) return Falla("checksum differs at tick " + std::to_string(t));
    }
    if (h->m_bRafaga) Falla("the loaded burst does not end");
    // The copy has no pack, so the yard's music stream is missing: every other line after the
    // load is checked here, and the run's general check is left out.
    const std::string tras = g_pLog ? g_pLog->text.substr(g_iTrasCarga) : std::string();
    for (size_t i = tras.find("ERR"); i != std::string::npos; i = tras.find("ERR", i + 1)) {
      const std::string linea = tras.substr(i, tras.find('\n', i) - i);
      if (linea.find("wav") == std::string::npos && linea.find("sica") == std::string::npos)
        Falla("after the load: " + linea);
    }
    g_iTrasCarga = std::string::npos;
  });
}

namespace {

// The yard's climbable wall under the terrace: the north sector's side towards the terrace.
CLadoSector* MuroDelPatio() {
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  CSector* pNorte = mapa ? mapa->GetSector2D(380, 400) : nullptr;
  CSector* pTerraza = mapa ? mapa->GetSector2D(460, 400) : nullptr;
  for (uint32_t i = 0; pNorte && i < pNorte->m_nLados; ++i)
    if (pNorte->m_pLados[i].EsEscalable() && pNorte->m_pLados[i].m_pVecino == pTerraza) return &pNorte->m_pLados[i];
  return nullptr;
}

}  // namespace

// A whole saved game whose side reference names a side its sector lacks (the yard's climber on
// his wall, the side's index set to its sector's side count) is refused with the reference's
// error line, and nothing of it is left: no mission runs, no world stands and none of the loops
// the saved world held sounds. The good file loads after it.
TEST_F(PartidaGuardada, ASavedSideItsSectorLacksRefusesTheWholeGameAndLeavesNothingPlaying) {
  Ejecuta([](CJuego& juego) {
    CLadoSector* pMuro = MuroDelPatio();
    CBicho* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TREPADOR", false));
    auto* m = b ? dynamic_cast<MotorPeaton*>(b->m_pMotor) : nullptr;
    if (!m || !pMuro) return Falla("no climber or no wall");
    m->EscalaPared(pMuro);
    for (int t = 0; t < 10; ++t) g_pJuego->TickMundo();
    // The side he climbs, from below or from above.
    CLadoSector* pLado = m->m_pLadoPared;
    if (!pLado || !pLado->m_pSector) return Falla("the climber holds no wall");
    const uint32_t nLados = pLado->m_pSector->m_nLados;
    std::vector<uint32_t> bucles;
    for (const auto& c : g_pMundo->m_GestorSonidosFisicos.Continuos()) bucles.push_back(c->m_uFli);
    if (juego.GrabaPartida("OUTPUT\\A.SAV") != 0) return Falla("save");
    const std::string a = Lee(g_Dir / "OUTPUT/A.SAV");
    // The wall's reference as the climber's record holds it: sector, map, side.
    StreamMemoria ref;
    if (GrabaCargaLadoSectorRef(1, &pLado, &ref) != 0 || ref.datos.size() != 12) return Falla("the reference");
    const std::string sRef(ref.datos.begin(), ref.datos.end());
    const std::string sBicho = std::string("BICH") + std::string("\x09\0\0\0", 4) + "TREPADOR";
    const size_t iBicho = a.find(sBicho);
    const size_t iFin = iBicho == std::string::npos ? iBicho : a.find("BICH", iBicho + 4);
    const size_t iRef = iBicho == std::string::npos ? iBicho : a.find(sRef, iBicho);
    if (iRef == std::string::npos || iRef >= iFin) return Falla("no wall reference in the climber's record");
    std::string malo = a;
    PonU32LE(reinterpret_cast<uint8_t*>(malo.data()) + iRef + 8, nLados);
    Escribe(g_Dir / "OUTPUT/MALO.SAV", malo);
    const size_t antesLog = g_pLog ? g_pLog->text.size() : 0;
    if (Carga(juego, "OUTPUT\\MALO.SAV") == 0) return Falla("the damaged game loaded");
    const std::string log = g_pLog ? g_pLog->text.substr(antesLog) : std::string();
    char szLinea[96];
    std::snprintf(szLinea, sizeof szLinea, "ERR: GrabaCargaLadoSectorRef: el sector guardado no tiene el lado %u\n",
                  unsigned(nLados));
    if (log.find(szLinea) == std::string::npos) Falla("no error line for the side: " + log);
    if (juego.EnMarcha() || g_pMundo) Falla("the refused game left a mission or a world");
    for (uint32_t f : bucles)
      if (g_pGestorStatic && g_pGestorStatic->SuenaFli(f)) Falla("a loop of the refused game sounds");
    if (Carga(juego, "OUTPUT\\A.SAV") != 0 || !g_pMundo) return Falla("the good file after the damaged one");
    b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TREPADOR", false));
    m = b ? dynamic_cast<MotorPeaton*>(b->m_pMotor) : nullptr;
    if (!m || !m->m_pLadoPared) Falla("the good file's climber is not on his wall");
  });
}

}  // namespace VELTA_UNICO
