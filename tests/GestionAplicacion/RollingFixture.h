/*
 * Ties the recorder and player to one fixture object through a table of plain callbacks. The
 * callbacks reach the running fixture through s_pActual, so a test sets ancho, alto, cheats or
 * ticks to choose what the services report, and reads them back to see what a demo applied. Demo
 * text goes in and out of the scratch tree as raw bytes through Escribe and Lee, and ficheros is
 * rooted at that same tree. Since s_pActual is a single static pointer, one fixture can be current
 * at a time.
 */
#pragma once
// Rolling-demo tests: a throw-away install directory holding the rolling library, the real
// recorder and player installed in the input-device manager, and the services they ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppWindow/RatonInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "InputFixture.h"
#include "Support/ScratchDir.h"

class RollingFixture : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    std::filesystem::create_directories(raiz / "DATA" / "BRIEFING");
    std::filesystem::create_directories(raiz / "OUTPUT");
    std::filesystem::copy_file(std::string(VELTA_RUN_DIR) + "/DATA/BRIEFING/Rolling.grl", raiz / "DATA" / "BRIEFING" / "Rolling.grl");
    ficheros.Init((raiz.string() + "/").c_str());
    msb.Init();
    raton.Init();
    gestor.SetRolling(&grabadorReal, &player);
    s_pActual = this;
    g_ServiciosRolling = TServiciosRolling{};
    g_ServiciosRolling.fnGetAjustes = [](TCabeceraRolling& c) {
      c.iAncho = s_pActual->ancho;
      c.iAlto = s_pActual->alto;
      for (int i = 0; i < 5; ++i) c.aCheats[i] = s_pActual->cheats[i];
    };
    g_ServiciosRolling.fnSetAjustes = [](const TCabeceraRolling& c) {
      s_pActual->ancho = c.iAncho;
      s_pActual->alto = c.iAlto;
      for (int i = 0; i < 5; ++i) s_pActual->cheats[i] = c.aCheats[i];
    };
    g_ServiciosRolling.fnTicksMision = []() -> int64_t { return s_pActual->ticks; };
  }
  void TearDown() override {
    // The order matters: both objects stop while the service table is still filled, because
    // stopping the player puts the earlier settings back through fnSetAjustes, which dereferences
    // s_pActual.
    gestor.SetRolling(nullptr, nullptr);
    player.Para();
    grabadorReal.Para();
    g_ServiciosRolling = TServiciosRolling{};
    s_pActual = nullptr;
    InputFixture::TearDown();
  }
  // Binary mode keeps the CR LF pairs that the tests compare; a file that cannot be opened reads
  // as an empty string.
  std::string Lee(const std::string& relativa) const {
    std::ifstream f(raiz / relativa, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  void Escribe(const std::string& relativa, const std::string& texto) const {
    std::ofstream f(raiz / relativa, std::ios::binary);
    f << texto;
  }
  static std::string Cabecera() { return "MISIONES\\M1\r\nM1\r\n640 480\r\n0 0 0 0 0\r\n1 1\r\n"; }

  test_support::ScratchDir scratch;
  // A reference into scratch, so scratch has to stay declared before it.
  const std::filesystem::path& raiz = scratch.path;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  RatonInput raton;
  GrabadorRolling grabadorReal;
  PlayRolling player;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  test_support::ScopedGlobal<RatonInput> conRaton{g_pRatonInput, &raton};
  test_support::ScopedGlobal<GrabadorRolling> conGrabador{g_pGrabadorRolling, &grabadorReal};
  test_support::ScopedGlobal<PlayRolling> conPlayer{g_pPlayRolling, &player};
  int32_t ancho = 640, alto = 480;
  uint8_t cheats[5] = {};
  int64_t ticks = -1;
  // The fixture of the running test, for the services (plain functions) to reach.
  static inline RollingFixture* s_pActual = nullptr;
};
