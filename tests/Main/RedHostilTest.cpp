// A hostile peer against a network game of the program: two copies (the creator and an honest
// joiner) play the sample over UDP on 127.0.0.1, and this test joins the session as a third
// player. It keeps its side of the lock step with a driver over a fake mission, and between its
// honest orders it sends, phase by phase, what an honest copy never sends: damaged, short, unknown
// and oversized messages and frames (to the server and to everyone), orders with another player's
// number, requests stamped for ticks already under way, forged check pairs, a load request for a
// tick a million ahead, connections that never join; then a request of its own, in its stream,
// that must reach both copies; then, after 500 ticks, a flood. The honest copies must stay up and
// in lock step (their per-tick records equal on every tick both played), refuse each phase with a
// few lines, keep their memory, free the slots the idle connections took, and, once the flooding
// peer is disconnected, end through the lost-session notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CopiasRed.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/MaquinasRed.h"
#include "Platform/Red.h"
#include "Platform/RedTramas.h"
#include "Platform/detail/RedEnlace.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "Utils/ParametrosGlobales.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace net = platform::net;
using copias_red::Copia;

namespace {

// The sample's buffered ticks (data/PARGLOBAL.DAT): every machine of a game must use the same.
constexpr int32_t kTicksColchon = 2;
// The connections that never join, and the slots a listening copy keeps (2 x 8 players).
constexpr int kOciosas = 14;

std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A message of the given bytes as the session layer sends them.
std::vector<uint8_t> Mensaje(std::initializer_list<std::vector<uint8_t>> partes) {
  std::vector<uint8_t> v;
  for (const auto& p : partes) v.insert(v.end(), p.begin(), p.end());
  return v;
}
std::vector<uint8_t> Peticion(int32_t iTipo, uint32_t uVuelta) {
  return Mensaje({{uint8_t(iTipo)}, U32(uVuelta), {0}});
}
std::vector<uint8_t> Cheat(int32_t iTipoCheat, uint32_t uVuelta) {
  return Mensaje({{uint8_t(CMsgRed::SWITCH_CHEAT)}, U32(uVuelta), U32(uint32_t(iTipoCheat)), {0}});
}
std::vector<uint8_t> Crc(uint32_t uVuelta, uint32_t uBajo, uint32_t uAlto, uint8_t uReenviado = 0) {
  return Mensaje({{uint8_t(CMsgRed::SEND_CRC)}, U32(uVuelta), U32(uBajo), U32(uAlto), U32(0), {uReenviado}});
}
std::vector<uint8_t> Ordenes(uint32_t uVuelta, uint32_t uJugador, uint32_t uCuenta, std::vector<uint8_t> ordenes = {}) {
  return Mensaje({{uint8_t(CMsgRed::ORDENES_USUARIO)}, U32(uVuelta), U32(uJugador), U32(uCuenta), {0}, ordenes});
}

// What a careless or hostile peer sends: every kind the decoder must refuse.
std::vector<std::vector<uint8_t>> Basura(uint32_t uVuelta, uint32_t uJugador) {
  return {
      Ordenes(uVuelta, uJugador, 1000),                                  // more orders than bytes
      Ordenes(uVuelta, uJugador, uint32_t(-5)),                          // a negative count
      Mensaje({{uint8_t(CMsgRed::CHAT)}, {'s', 'i', 'n', ' ', 'c', 'e', 'r', 'o'}}),  // no ending zero
      {uint8_t(CMsgRed::SALVAR_PARTIDA), 1, 2},                          // cut short
      {uint8_t(CMsgRed::SEND_CRC), 1},                                   // cut short
      {99, 1, 2, 3, 4},                                                  // an unknown type
      {255},                                                             // another
      Crc(uVuelta, 1, 2, 1),                                             // a relayed copy from a player
      Mensaje({{uint8_t(CMsgRed::SET_DATOS_CHEATS)}, U32(uVuelta), {1, 1, 1, 1}}),  // a server's message
      Mensaje({{uint8_t(CMsgRed::REANUDAR_DESPUES_DE_RESTART_MISION)}}),            // another
      Mensaje({Peticion(CMsgRed::SALVAR_PARTIDA, uVuelta), std::vector<uint8_t>(40, 7)}),  // too long
  };
}

// The third player: a session of its own over UDP, a driver over a fake mission once the game
// starts, and the links of connections that never join.
struct Hostil {
  CParametrosGlobales parametros;
  test_support::ScopedGlobal<CParametrosGlobales> conParametros{g_pParametrosGlobales, &parametros};
  GestorRed gestor;
  maquinas_red::MisionFalsa mision;
  GARed red;
  bool bJugando = false;
  std::vector<std::unique_ptr<net::detail::Link>> ociosas;
  int iOciosasConectadas = 0, iOciosasCortadas = 0;

  Hostil() {
    parametros.m_iTicksColchonRedLocal = kTicksColchon;
    gestor.Init();
    gestor.UseConnection(0);
    red.Init();
    red.SetGestorRed(&gestor);
    red.SetMision(&mision);
    red.SetOpciones({});
  }
  SesionRed* Sesion() const { return gestor.GetSesion(); }
  bool Une(const std::string& puerto) {
    gestor.SetDireccion(net::Address{"127.0.0.1", uint16_t(std::stoi(puerto))});
    for (int i = 0; i < 40 && gestor.GetNumSesiones() == 0; ++i) gestor.EnumerateSessions();
    return gestor.GetNumSesiones() > 0 && red.ConectaASesion(false, 0, 0) == 0;
  }
  // One frame: the pages' reading until the start, then the driver; the idle links served.
  void Frame() {
    if (!bJugando && Sesion()) {
      gestor.ReceiveMessages();
      while (auto p = Sesion()->PopMensajePagina()) {
      }
      if (Sesion()->PartidaEmpezada()) {
        red.PreparaMision();
        bJugando = true;
      }
    } else if (bJugando) {
      red.Run();
    }
    for (auto& l : ociosas) {
      net::detail::LinkEvent e;
      while (l->service(e, 0)) {
        iOciosasConectadas += e.kind == net::detail::LinkEventKind::connected;
        iOciosasCortadas += e.kind == net::detail::LinkEventKind::disconnected;
      }
    }
  }
  bool EnJuego() const { return bJugando && red.GetSesion() && !red.GetSesion()->EstaLost(); }
  void Envia(const std::vector<uint8_t>& bytes, bool bATodos = false) {
    if (!EnJuego()) return;
    CMsgRed m;
    if (m.InicializaDesdeDatos(bytes.data(), uint32_t(bytes.size()), 0, 0)) return;
    if (bATodos)
      gestor.SendToAll(m);
    else
      gestor.SendToServer(m);
  }
  // The tick its next orders carry.
  uint32_t Siguiente() const { return mision.uVuelta + uint32_t(kTicksColchon); }
  int32_t IdCreador() const { return Sesion() ? Sesion()->GetIdServidor() : 0; }
};

// Frames of the hostile peer, every few milliseconds, until the condition holds or the deadline.
template <class F>
bool Juega(Hostil& h, F&& condicion, std::chrono::seconds plazo) {
  const auto fin = std::chrono::steady_clock::now() + plazo;
  while (std::chrono::steady_clock::now() < fin) {
    h.Frame();
    if (condicion()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  return condicion();
}

// The resident memory of a process, in KiB (0 when it cannot be read).
long Residente(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string l; std::getline(in, l);)
    if (l.rfind("VmRSS:", 0) == 0) return std::atol(l.c_str() + 6);
  return 0;
}

size_t CuentaLineas(const std::string& log, const std::regex& patron) {
  size_t n = 0;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);) n += std::regex_search(l, patron);
  return n;
}

// What a record says of a switch: "INVISIBLES: 1" and the like.
bool RegistroDice(const std::string& registro, const char* szQue) { return registro.find(szQue) != std::string::npos; }

}  // namespace

TEST(RedHostil, TheHonestCopiesStayInLockStepWhateverAThirdPeerSends) {
  test_support::ScratchDir dirCrea("velta_hostil_crea_"), dirUne("velta_hostil_une_");
  copias_red::CopiaMuestra(dirCrea.path);
  copias_red::CopiaMuestra(dirUne.path);
  Copia crea{dirCrea.path}, une{dirUne.path};
  // A short quarantine, so that the sanitizer's kept blocks do not pass for growth.
  const std::vector<std::string> asan{"ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8"};
  auto Con = [&](std::vector<std::string> v) {
    v.insert(v.end(), asan.begin(), asan.end());
    return v;
  };
  crea.Arranca(Con({"VELTA_RED=127.0.0.1:0", "VELTA_RED_PRUEBA=crea:3"}), "40000");
  const std::string puerto = copias_red::Puerto(crea);
  ASSERT_FALSE(puerto.empty()) << crea.Log();
  une.Arranca(Con({"VELTA_RED_PRUEBA=une:127.0.0.1:" + puerto}), "40000");
  struct Fin {
    Copia &a, &b;
    ~Fin() {
      a.Mata();
      b.Mata();
    }
  } fin{crea, une};

  Hostil h;
  ASSERT_TRUE(h.Une(puerto)) << crea.Log();
  ASSERT_TRUE(Juega(h, [&] { return h.EnJuego() && h.mision.uVuelta >= 40; }, std::chrono::seconds(240)))
      << "the game never started or never reached tick 40\n"
      << crea.Log();
  const long iMemoriaAntes = Residente(crea.pid);
  long iMemoriaMax = iMemoriaAntes;
  auto HastaVuelta = [&](uint32_t v) {
    const bool b = Juega(h, [&] { return !h.EnJuego() || h.mision.uVuelta >= v; }, std::chrono::seconds(120));
    iMemoriaMax = std::max(iMemoriaMax, Residente(crea.pid));
    return b && h.EnJuego();
  };
  const uint32_t uIdHostil = uint32_t(h.gestor.GetIdMaquina()), uIdCreador = uint32_t(h.IdCreador());

  // 1. Garbage, to the server and to everyone, a round of every kind in each of 20 ticks (fewer
  // messages a tick than eight honest copies send); then frames from a connection outside the
  // session.
  {
    for (uint32_t v = h.mision.uVuelta; v < 60; ++v) {
      ASSERT_TRUE(HastaVuelta(v));
      for (const auto& m : Basura(h.Siguiente(), uIdHostil)) {
        h.Envia(m);
        h.Envia(m, true);
      }
    }
    auto fuera = net::detail::make_enet_link();
    ASSERT_TRUE(fuera);
    const net::detail::LinkId id = fuera->connect(net::Address{"127.0.0.1", uint16_t(std::stoi(puerto))});
    net::detail::LinkEvent e;
    auto Espera = [&](net::detail::LinkEventKind k) {
      return Juega(h, [&] { return fuera->service(e, 0) && e.kind == k; }, std::chrono::seconds(10));
    };
    ASSERT_TRUE(Espera(net::detail::LinkEventKind::connected));
    const std::vector<uint8_t> grande(net::kMaxMessage + 10, 9);
    for (int k = 0; k < 30; ++k) {
      fuera->send(id, std::vector<uint8_t>{42, 1, 2, 3});  // no frame kind
      fuera->send(id, net::frames::encode_to_relay(net::kToAll, Peticion(CMsgRed::RESTART_MISION, h.Siguiente())));
      fuera->send(id, Mensaje({{uint8_t(net::frames::Kind::to_relay)}, U32(net::kToAll), grande}));  // oversized
    }
    fuera->flush();
    Juega(h, [] { return false; }, std::chrono::seconds(1));
    // Its slot is given back before the idle connections come.
    fuera->disconnect(id);
    fuera->flush();
    Espera(net::detail::LinkEventKind::disconnected);
    ASSERT_TRUE(HastaVuelta(70));
  }

  // 2. Orders with the creator's player number.
  for (int k = 0; k < 20; ++k) h.Envia(Ordenes(h.Siguiente(), uIdCreador, 0));
  ASSERT_TRUE(HastaVuelta(90));

  // 3. Requests stamped for ticks already under way: the "invulnerable" switch, in bursts.
  for (uint32_t v = 95; v < 200; v += 15) {
    ASSERT_TRUE(HastaVuelta(v));
    for (uint32_t t = h.mision.uVuelta - 1; t <= h.mision.uVuelta + 1; ++t) h.Envia(Cheat(0, t));
  }

  // 4. Check pairs forged for ticks that are not this peer's to report.
  ASSERT_TRUE(HastaVuelta(210));
  for (uint32_t t = h.mision.uVuelta; t <= h.mision.uVuelta + 4; ++t)
    if (t != h.Siguiente()) h.Envia(Crc(t, 0x12345678, 0x9ABCDEF0));

  // 5. A load request for a tick a million ahead.
  ASSERT_TRUE(HastaVuelta(230));
  h.Envia(Peticion(CMsgRed::CARGAR_PARTIDA, h.Siguiente() + 1000000));
  ASSERT_TRUE(HastaVuelta(240));

  // 6. Connections that never join, held past the time a machine has to join; then a machine
  // asking what the session is still gets an answer.
  for (int k = 0; k < kOciosas; ++k) {
    h.ociosas.push_back(net::detail::make_enet_link());
    ASSERT_TRUE(h.ociosas.back()->connect(net::Address{"127.0.0.1", uint16_t(std::stoi(puerto))}));
  }
  Juega(h, [&] { return h.iOciosasConectadas == kOciosas; }, std::chrono::seconds(10));
  EXPECT_EQ(h.iOciosasConectadas, kOciosas) << "the connections reached the creator";
  Juega(h, [&] { return h.iOciosasCortadas == kOciosas; }, std::chrono::seconds(13));
  EXPECT_EQ(h.iOciosasCortadas, kOciosas) << "the creator drops connections that do not join within 10 s";
  {
    auto otra = net::make_enet_session();
    ASSERT_TRUE(otra);
    EXPECT_EQ(otra->enumerate(net::Address{"127.0.0.1", uint16_t(std::stoi(puerto))}, 3000).size(), 1u)
        << "a slot is free for a machine that asks";
  }
  h.ociosas.clear();

  // 7. A request of this peer's own, in its stream: the "invisible" switch reaches both copies.
  ASSERT_TRUE(HastaVuelta(h.mision.uVuelta + 5));
  h.red.PideSwitchCheat(2);
  const uint32_t uVueltaSwitch = h.mision.uVuelta;
  ASSERT_TRUE(HastaVuelta(uVueltaSwitch + 10));
  EXPECT_TRUE(h.mision.abSwitches[2]) << "the server relayed this peer's request";

  // 8. Five hundred ticks of honest play.
  ASSERT_TRUE(HastaVuelta(uVueltaSwitch + 520));
  const long iMemoriaAtaque = iMemoriaMax;

  // 9. A flood of messages that are all refused: the creator cuts this peer off. What was sent is
  // given time to arrive before this peer leaves.
  size_t nEnviados = 0;
  const auto basura = Basura(h.Siguiente(), uIdHostil);
  Juega(h, [&] {
    for (int k = 0; k < 200 && h.EnJuego() && nEnviados < 20000; ++k, ++nEnviados) h.Envia(basura[nEnviados % basura.size()]);
    return !h.EnJuego();
  }, std::chrono::seconds(30));
  const bool bCortado = !h.EnJuego();
  h.gestor.Shutdown();

  const bool bCreaTermina = crea.Espera(120), bUneTermina = une.Espera(120);
  const std::string logCrea = crea.Log(), logUne = une.Log();
  ASSERT_TRUE(bCreaTermina) << logCrea;
  ASSERT_TRUE(bUneTermina) << logUne;
  EXPECT_EQ(crea.iEstado, 0);
  EXPECT_EQ(une.iEstado, 0);
  EXPECT_TRUE(bCortado) << "the flooding peer was disconnected after " << nEnviados << " messages";
  EXPECT_EQ(CuentaLineas(logCrea, std::regex("se desconecta")), 1u) << "one line for the disconnection";
  // Both went on to the lost-session notice.
  EXPECT_NE(logCrea.find("INF: SESION U PLAYER LOST\n"), std::string::npos);
  EXPECT_NE(logUne.find("INF: SESION U PLAYER LOST\n"), std::string::npos);

  // Lock step: every tick both recorded is the same on both; the "invisible" switch is on in the
  // records after the request, and "invulnerable" never went on.
  const auto regCrea = copias_red::Registros(copias_red::Lee(dirCrea.path / "OUTPUT" / "INFDBR.TXT"));
  const auto regUne = copias_red::Registros(copias_red::Lee(dirUne.path / "OUTPUT" / "INFDBR.TXT"));
  int iTrasAtaque = 0, iParten = -1, iInvulnerable = -1;
  bool bInvisible = false;
  for (const auto& [t, texto] : regUne) {
    const auto it = regCrea.find(t);
    if (it == regCrea.end()) continue;
    if (it->second != texto && iParten < 0) iParten = t;
    iTrasAtaque += iParten < 0 && uint32_t(t) > uVueltaSwitch;
    bInvisible |= RegistroDice(texto, "INVISIBLES: 1");
    if (iInvulnerable < 0 && (RegistroDice(texto, "INVULNERABLES: 1") || RegistroDice(it->second, "INVULNERABLES: 1")))
      iInvulnerable = t;
  }
  EXPECT_EQ(iParten, -1) << "the records part at tick " << iParten << ":\n"
                         << (iParten >= 0 ? regCrea.at(iParten) + "\n" + regUne.at(iParten) : "");
  EXPECT_EQ(iInvulnerable, -1) << "a stale request ran at tick " << iInvulnerable;
  EXPECT_GE(iTrasAtaque, 500) << "ticks in lock step after the attack";
  EXPECT_TRUE(bInvisible) << "the peer's own request reached both copies";
  for (const std::string* l : {&logCrea, &logUne}) {
    const size_t p = l->find("DES-SINCRONIZACION");
    EXPECT_EQ(p, std::string::npos) << l->substr(p == std::string::npos ? 0 : p, 200);
  }

  // A few lines for each kind of refusal, not one a message; the joiner never saw the attack.
  const size_t nLineasCrea = CuentaLineas(logCrea, std::regex("^(ERR|WAR):"));
  std::printf("[ the creator: %zu ERR/WAR lines, %ld to %ld KiB; the flood cut after %zu messages; %d ticks after the "
              "attack ]\n",
              nLineasCrea, iMemoriaAntes, iMemoriaAtaque, nEnviados, iTrasAtaque);
  if (std::getenv("VELTA_HOSTIL_LOG")) std::printf("%s\n", logCrea.c_str());
  EXPECT_LT(nLineasCrea, 200u) << "the creator's lines about " << nEnviados << " flooded messages and the phases";
  EXPECT_EQ(CuentaLineas(logUne, std::regex("^(ERR|WAR): -(red|MsgRed)-")), 0u) << logUne;
  // The creator's memory stays where it was.
  EXPECT_LT(iMemoriaAtaque - iMemoriaAntes, 48 * 1024) << "KiB grown: " << iMemoriaAntes << " to " << iMemoriaAtaque;
}

}  // namespace VELTA_UNICO
