#pragma once
// Machines of a network game in one process, each with its network manager on one loopback hub,
// its driver and a fake mission: a tick counter and a world word that every tick and every
// executed order mix in order, so that two machines agree only if they ran the same orders in the
// same ticks in the same order. The fake's orders are four-byte words; its record is its world.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Base/BufferBytes.h"
#include "GestionAplicacion/GARed.h"
#include "Platform/Red.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"
#include "Utils/ParametrosGlobales.h"

namespace maquinas_red {

inline uint64_t Mezcla(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

class MisionFalsa final : public IMisionRed {
 public:
  bool HayMision() const override { return bEnMarcha; }
  uint32_t GetVuelta() const override { return uVuelta; }
  void Run(bool bPermiteTick) override {
    ++iFrames;
    if (!bPermiteTick) return;
    ++uVuelta;
    uMundo = Mezcla(uMundo, uVuelta);
  }
  int32_t GetNumOrdenesPendientes() const override { return int32_t(pendientes.size()); }
  int32_t GetBytesOrdenesPendientes() const override { return int32_t(4 * pendientes.size()); }
  // The oldest that fit; the rest wait.
  int32_t VuelcaOrdenes(CBufferBytes& m) override {
    const size_t n = std::min<size_t>(pendientes.size(), (m.GetTam() - m.GetPosicion()) / 4);
    for (size_t i = 0; i < n; ++i) m.Escribe(&pendientes[i], 4);
    pendientes.erase(pendientes.begin(), pendientes.begin() + std::ptrdiff_t(n));
    return int32_t(n);
  }
  bool RecibeOrden(CBufferBytes& m, IInfoDebugRed* pInfo) override {
    uint32_t v = 0;
    m.Lee(&v, 4);
    if (m.HayError()) return false;
    uMundo = Mezcla(uMundo, v);
    ejecutadas.push_back({uVuelta, v});
    if (pInfo) pInfo->AnadeInfoDebug("-----ORDEN: V_FALSA -----\n");
    return true;
  }
  bool PuedeAvanzarPaso() override {
    if (!bModoPaso) return true;
    if (iPasos <= 0) return false;
    --iPasos;
    return true;
  }
  bool GrabaPartida(const char* szFichero) override {
    guardadas[szFichero] = {uVuelta, uMundo};
    return true;
  }
  bool CargaPartida(const char* szFichero) override {
    const auto it = guardadas.find(szFichero);
    ++iCargas;
    if (it == guardadas.end() || bFallaCarga) return false;
    uVuelta = it->second.first;
    uMundo = it->second.second;
    return true;
  }
  bool ReiniciaMision() override {
    ++iReinicios;
    uVuelta = 0;
    uMundo = 0;
    return true;
  }
  void SalirDeBriefing() override { ++iSalidasBriefing; }
  void TerminaPartida() override {
    bEnMarcha = false;
    ++iTerminadas;
  }
  bool GetSwitch(int32_t i) const override { return i >= 0 && i < 4 && abSwitches[i]; }
  void SetSwitch(int32_t i, bool b) override {
    if (i >= 0 && i < 4) abSwitches[i] = b;
  }
  void RegistraMundo(GARed& red, bool bSacarToda) override {
    char sz[64];
    std::snprintf(sz, sizeof sz, "MUNDO %016llx%s\n", static_cast<unsigned long long>(uMundo), bSacarToda ? " TODO" : "");
    red.AnadeTexto(sz);
  }

  bool bEnMarcha = true;
  uint32_t uVuelta = 0;
  uint64_t uMundo = 0;
  int32_t iFrames = 0;
  std::vector<uint32_t> pendientes;
  std::vector<std::pair<uint32_t, uint32_t>> ejecutadas;  // (tick before the world tick, order)
  bool bModoPaso = false;
  int32_t iPasos = 0;
  std::map<std::string, std::pair<uint32_t, uint64_t>> guardadas;
  int32_t iCargas = 0, iReinicios = 0, iSalidasBriefing = 0, iTerminadas = 0;
  bool bFallaCarga = false;
  bool abSwitches[4] = {};
};

struct Maquina {
  std::unique_ptr<GestorRed> gestor;
  MisionFalsa mision;
  GARed red;
  // The check pair of each tick's record, by the tick the world reached.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> pares;

  void Frame() {
    const uint32_t antes = mision.uVuelta;
    red.Run();
    if (mision.uVuelta != antes) pares[mision.uVuelta] = {red.GetCRCLow(), red.GetCRCHigh()};
  }
};

// A session of n machines on one hub, formed as the pages form one (the server creates it, the
// others find and join it, the server starts the game), then every driver prepared. Without
// bEmpezar only formed: the caller scripts the start.
class RedEnProceso {
 public:
  RedEnProceso(int n, int32_t iTicksColchon, const TOpcionesInfoRed& opciones, bool bEmpezar = true) {
    parametros.m_iTicksColchonRedLocal = iTicksColchon;
    parametrosAntes = g_pParametrosGlobales;
    g_pParametrosGlobales = &parametros;
    for (int i = 0; i < n; ++i) {
      auto m = std::make_unique<Maquina>();
      m->gestor = std::make_unique<GestorRed>([this] { return platform::net::make_loopback_session(hub); });
      m->gestor->Init();
      m->gestor->UseConnection(0);
      m->red.Init();
      m->red.SetGestorRed(m->gestor.get());
      m->red.SetMision(&m->mision);
      m->red.SetOpciones(opciones);
      if (i == 0) {
        m->gestor->SetDireccion(platform::net::Address{"red", 0});
        m->red.ConectaASesion(true, 0, 0);
      } else {
        m->gestor->SetDireccion(platform::net::Address{"red", maquinas[0]->gestor->GetPuerto()});
        m->gestor->EnumerateSessions();
        m->red.ConectaASesion(false, 0, 0);
      }
      maquinas.push_back(std::move(m));
    }
    Recibe();
    if (!bEmpezar) return;
    maquinas[0]->red.EmpezarPartida();
    Recibe();
    for (size_t i = 0; i < maquinas.size(); ++i) Empieza(i);
  }
  // Machine i as its pages leave it at the start: they read all they are given (everything up to
  // EMPEZAR_PARTIDA), then its driver is prepared. Whether EMPEZAR_PARTIDA was among it.
  bool Empieza(size_t i) {
    bool bEmpieza = false;
    while (auto p = maquinas[i]->red.GetSesion()->PopMensajePagina()) bEmpieza |= p->GetTipo() == CMsgRed::EMPEZAR_PARTIDA;
    maquinas[i]->red.PreparaMision();
    return bEmpieza;
  }
  ~RedEnProceso() {
    maquinas.clear();
    g_pParametrosGlobales = parametrosAntes;
  }
  void Recibe() {
    for (int k = 0; k < 2; ++k)
      for (auto& m : maquinas) m->gestor->ReceiveMessages();
  }
  Maquina& operator[](size_t i) { return *maquinas[i]; }
  size_t size() const { return maquinas.size(); }

  std::shared_ptr<platform::net::LoopbackHub> hub = platform::net::make_loopback_hub();
  CParametrosGlobales parametros;
  CParametrosGlobales* parametrosAntes = nullptr;
  std::vector<std::unique_ptr<Maquina>> maquinas;
};

inline TOpcionesInfoRed ConCrc() {
  TOpcionesInfoRed o;
  o.bVolcado = o.bComprobarCRC = true;
  return o;
}

}  // namespace maquinas_red
