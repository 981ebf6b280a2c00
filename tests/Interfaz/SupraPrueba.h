#pragma once
// The in-game interface over the sample DATA tree (its INTERFAZ.MSB and libraries) with fake
// services: the logical commands an input message carries and those held, whose squad members
// this machine commands, and stream sounds that only count. No mission root runs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/EscritorioPrueba.h"
#include "Juego/VentanasPrueba.h"

namespace supra {

// What the fake services answer and count (one at a time).
struct Estado {
  std::vector<std::set<int32_t>> mensajes;  // the JV keys of message a (TEventoInput::a)
  std::set<int32_t> pulsadas;               // held JV keys
  std::set<std::string> ajenos;             // squad members another machine commands
  std::vector<std::string> tocados;         // streams started
  int32_t nParados = 0;
  bool bSonando = false;
  bool bConsola = false;
};
inline Estado* g_pEstado = nullptr;

// The services pointed at an Estado for its lifetime.
struct Servicios {
  Estado e;
  TServiciosInterfaz antesI = g_ServiciosInterfaz;
  TServiciosVisores antesV = g_ServiciosVisores;
  TServiciosMision antesM = g_ServiciosMision;
  Servicios() {
    g_pEstado = &e;
    TServiciosInterfaz& s = g_ServiciosInterfaz;
    s = TServiciosInterfaz{};
    s.fnMensajeTieneJVKey = [](int32_t k, const TEventoInput& m) {
      return m.iTipo == EVI_MENSAJE_JVKEYS && m.a >= 0 && size_t(m.a) < g_pEstado->mensajes.size() &&
             g_pEstado->mensajes[size_t(m.a)].count(k) > 0;
    };
    s.fnControloAliado = [](const char* sz) { return !sz || g_pEstado->ajenos.count(sz) == 0; };
    s.fnTocaStream = [](const char* sz, float) {
      g_pEstado->tocados.emplace_back(sz);
      g_pEstado->bSonando = true;
      return int32_t(g_pEstado->tocados.size());
    };
    s.fnParaStream = [](int32_t) { ++g_pEstado->nParados; };
    s.fnStreamSonando = [](int32_t) { return g_pEstado->bSonando; };
    g_ServiciosVisores.fnJVKeyActiva = [](int32_t k) { return g_pEstado->pulsadas.count(k) > 0; };
    g_ServiciosMision.fnInterfazConsolas = [] { return g_pEstado->bConsola; };
    g_ServiciosMision.fnModoDesarrollo = [] { return false; };
  }
  ~Servicios() {
    g_ServiciosInterfaz = antesI;
    g_ServiciosVisores = antesV;
    g_ServiciosMision = antesM;
    g_pEstado = nullptr;
  }
  // An input message carrying these logical commands.
  TEventoInput Mensaje(std::set<int32_t> jv) {
    e.mensajes.push_back(std::move(jv));
    TEventoInput m;
    m.iTipo = EVI_MENSAJE_JVKEYS;
    m.a = int32_t(e.mensajes.size()) - 1;
    return m;
  }
};

// The sample DATA tree, the mission's root window, terminal graphics and sequences behind the
// window services, and an MSB document made from a text.
struct Entorno : prueba::EscritorioPrueba {
  prueba::ServiciosFalsos ventanas;
  Servicios servicios;
  std::vector<CFicheroMsb*> documentos;

  Entorno() : EscritorioPrueba(640, 480) { Enlaza(ventanas); }
  ~Entorno() {
    for (CFicheroMsb* d : documentos) msb.Close(d);
    g.Fin();
  }
  const CMsb* Nodo(const std::string& texto) {
    CFicheroMsb* d = msb.LoadText(texto.c_str());
    EXPECT_TRUE(d && d->EsValido()) << texto;
    documentos.push_back(d);
    return d ? d->GetRaiz() : nullptr;
  }
};

}  // namespace supra
