#pragma once
// Shared by the weapons' tests: a published world of one 1000-unit square sector at height 0,
// units placed by hand (side, cylinder 10 wide and 50 high) that record the impacts they receive,
// and a recorder of the shots' sounds and logical sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "../Mundo/ReferenciasMundo.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Armas/ShootSupport.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/GlobalScope.h"

namespace armas_prueba {

struct Impacto {
  int32_t iTipo, iModo, iCantidad, iOrigen;
  IBicho* pOrigen;
};

struct Unidad : CBicho {
  std::vector<Impacto> impactos;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_ERES_IMPACTADO) {
      const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
      impactos.push_back({m->pImpacto->iTipo, m->pImpacto->iModo, m->pImpacto->iCantidad, m->pImpacto->iOrigen,
                          m->pOrigen});
    }
    return 0;
  }
};

inline std::string Codigo(uint32_t u) {
  return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}

struct Grabadora : ISalidaDisparos {
  std::vector<std::string> sonidos, logicos;  // "CODE@x"
  void Sonido(uint32_t u, const TVector3& v, int32_t, int32_t, const char*) override {
    sonidos.push_back(Codigo(u) + "@" + std::to_string(int(v.x)));
  }
  void SonidoLogico(uint32_t u, const TVector3& v, CSector*, CBicho*) override {
    logicos.push_back(Codigo(u) + "@" + std::to_string(int(v.x)));
  }
};

struct MundoArmas {
  mundo_prueba::EntornoMundo entorno;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  grabacarga_prueba::MundoActual referencias;
  ScopedMundoGrabacarga servicios{referencias};
  Grabadora grabadora;
  std::vector<std::unique_ptr<Unidad>> unidades;

  MundoArmas() {
    w.m_pMapasSectores = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1000, 0)).release();
    SetSalidaDisparos(&grabadora);
  }
  ~MundoArmas() {
    SetSalidaDisparos(nullptr);
    w.DestruyeExplosiones();
    for (auto* n = w.m_lBalas.Primero(); n; n = w.m_lBalas.Siguiente(n)) delete n->m_Elemento;
    w.m_lBalas.Vacia();
  }
  CSector* Sector(float x, float y) const { return w.GetMapaSectores(0)->GetSector2D(x, y); }
  Unidad* Nueva(const char* szToken, TBando eBando, TVector3 v) {
    auto u = std::make_unique<Unidad>();
    std::snprintf(u->m_szToken, sizeof u->m_szToken, "%s", szToken);
    u->m_eBando = eBando;
    u->m_Pos = {v, Sector(v.x, v.y)};
    u->m_iEscenario = 0;
    auto* c = new Cilindro;
    c->Init(50.0f, 10.0f);
    u->m_pVolColision = c;
    unidades.push_back(std::move(u));
    return unidades.back().get();
  }
  // Hands the unit to the world (which then owns it) in its CHOC list, where explosions and
  // bullets look for units.
  void EnMundo(Unidad* p) {
    for (auto& u : unidades)
      if (u.get() == p) u.release();
    EXPECT_EQ(w.MeteBicho(p), 0);
    EXPECT_EQ(w.MeteBichoEnListas(p, FL_LISTA_CHOC), 0);
    w.AplicaListasDiferidas();
  }
};

}  // namespace armas_prueba
