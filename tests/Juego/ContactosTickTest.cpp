// A 500-tick world of fake units walking in circles among vehicles, explosions, alarm zones,
// trails and reaction groups: two runs give the same checksum every tick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "ContactosGrabados.h"
#include "PruebaSectores.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Xor, then multiply, wrapping at 64 bits. The result depends on the order of the values, so the
// same events in a different order give a different checksum.
uint64_t Mezcla(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
// Takes the float's exact bits, so that even a difference in the last place shows. Copying through
// memcpy avoids reading the float through a pointer of another type.
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A unit that answers no message but folds each one into a checksum shared by all units, so the
// order of delivery between units counts too. pSuma must be set before the first message, since it
// is used without a check.
struct Caminante : IBicho {
  ContactosGrabados contactos;
  uint64_t* pSuma = nullptr;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    uint64_t h = Mezcla(*pSuma, static_cast<uint64_t>(iMensaje));
    if (iMensaje == MSG_COLISION_DINAMICA) {
      const auto* c = reinterpret_cast<const TChoque*>(iParam);
      // The other unit enters by its token, never by its address, because addresses may differ
      // between the two runs. std::hash is only sure to repeat within one execution of the
      // program, so these sums can't be stored and compared later.
      h = Mezcla(Mezcla(h, Bits(c->m_fX)), std::hash<std::string>{}(c->m_pBicho->m_szToken));
    }
    *pSuma = Mezcla(h, std::hash<std::string>{}(m_szToken));
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
};

// The explosions below are created with type 1, the second row.
constexpr TFilaExplosion kTabla[] = {{0, 0, 0, 0, 0}, {10.0f, 120.0f, 5, 20.0f, 8}};

std::vector<uint64_t> Ejecuta() {
  test_support::ScopedValue<TServiciosMundo> s{g_ServiciosMundo, TServiciosMundo{}};
  test_support::ScopedValue<std::span<const TFilaExplosion>> t{g_TablaExplosiones, std::span(kTabla)};
  // The cast is unchecked, so every unit put in this world must be a Caminante.
  g_ServiciosMundo.fnContactosMotor = [](IBicho* b) -> CContactosMotor* {
    return &static_cast<Caminante*>(b)->contactos;
  };
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  std::string texto;
  // Sixteen squares of 100 side by side, a flat floor from 0 to 400 on both axes.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) texto += Cuadrado(100.0f * i, 100.0f * j, 100, 0);
  w.m_pMapasSectores = CargaTexto(texto).release();
  w.m_pDetectorColisiones = new CDetectorColisiones;
  w.m_pDetectorColisiones->Init();
  w.m_pGestorReacciones = new CGestorReacciones;
  w.m_pGestorReacciones->Init();
  w.m_pGeneradorTokens = new CRegistroTokens;
  w.m_pGeneradorTokens->Init();
  w.m_Rastros.Init();
  // These cylinders are shared by all units and, being declared after the world, are destroyed
  // before it.
  Cilindro peaton, vehiculo;
  peaton.Init(20, 8);
  vehiculo.Init(30, 25);
  uint64_t suma = 1469598103934665603ull;
  std::vector<Caminante*> us;
  for (int i = 0; i < 60; ++i) {
    auto* u = new Caminante;
    std::snprintf(u->m_szToken, sizeof u->m_szToken, "U%02d", i);
    u->pSuma = &suma;
    u->m_eTipoColision = i < 50 ? TIPO_COLISION_PEATON : TIPO_COLISION_VEHICULO;
    u->m_eBando = i % 2 ? ALEMAN : ALIADO;
    u->m_pVolColision = i < 50 ? &peaton : &vehiculo;
    // Not a real motor: the address of the contact lists stands in to make the pointer non-null.
    // Nothing may use it as a Motor; the lists are reached through fnContactosMotor.
    u->m_pMotor = reinterpret_cast<Motor*>(&u->contactos);
    w.MeteBicho(u);
    w.MeteBichoEnListas(u, FL_LISTA_CHOC);
    us.push_back(u);
  }
  std::vector<uint64_t> sumas;
  for (uint32_t tick = 0; tick < 500; ++tick) {
    // Each unit walks its own circle.
    for (size_t i = 0; i < us.size(); ++i) {
      // The cast keeps the low 32 bits, so the angle wraps round. Each tick adds 37 * 1000003 =
      // 37000111 angle units, and i * 911 spreads the units out.
      const double a = det::radians_from_angle(static_cast<uint32_t>((tick * 37u + i * 911u) * 1000003u));
      const float r = 40.0f + static_cast<float>(i % 5) * 20.0f;
      // Centres lie on a grid of six columns, with radii from 40 to 120, so some circles leave the
      // floor: unit 6 has its centre at x = 50 and a radius of 60, and reaches x = -10.
      const TVector3 c{50.0f + static_cast<float>(i % 6) * 60.0f, 50.0f + static_cast<float>(i / 6 % 6) * 55.0f, 0};
      const TVector3 p{c.x + r * static_cast<float>(det::cos(a)), c.y + r * static_cast<float>(det::sin(a)), 0};
      us[i]->m_Pos = {p, w.GetMapaSectores(0)->GetSector2D(p.x, p.y)};
      us[i]->m_aAngulo = static_cast<uint32_t>(tick * 1234567u + i);
      us[i]->m_uFlagsBicho |= FL_BICHO_MOVIDO;
      // Emptied each tick, so the sizes added to the checksum below are this tick's contacts only.
      us[i]->contactos.Vacia();
    }
    if (tick % 50 == 7)
      w.CreaExplosion(us[tick % 60]->m_Pos.vPos, us[tick % 60]->m_Pos.pSector, 1, us[(tick + 1) % 60]);
    if (tick % 30 == 3) w.m_Rastros.Crea(us[tick % 60], us[tick % 60]->m_Pos.vPos, nullptr, nullptr, 40);
    if (tick % 20 == 5) {
      TReaccion r;
      r.m_iTipo = 1;
      r.m_uTick = tick;
      r.m_Pos = us[0]->m_Pos;
      for (int k = 1; k < 6; ++k) w.m_pGestorReacciones->Registra(us[static_cast<size_t>(k * 7)], 0, r, 2);
    }
    // Queued insertions must reach the lists before the passes that follow, or the units added
    // above would be absent from the first tick.
    w.AplicaListasDiferidas();
    w.m_Rastros.Run();
    w.RevisaZonasConBichos();
    w.m_pGestorReacciones->Run();
    w.m_pDetectorColisiones->Run();
    w.ActualizaExplosiones();
    w.m_MensajesDiferidos.Run(nullptr, nullptr);
    // `suma` carries the messages of all ticks so far; the counts and group states go into this
    // copy and don't feed the next tick.
    uint64_t h = suma;
    for (Caminante* u : us) h = Mezcla(Mezcla(h, u->contactos.choques.size()), u->contactos.choquesRef.size());
    h = Mezcla(h, static_cast<uint64_t>(w.m_Rastros.m_lVivos.Num()));
    for (const auto& g : w.m_pGestorReacciones->m_aGrupos)
      for (const TSlotReaccion& sl : g->m_aUnidades) h = Mezcla(h, sl.uEstado);
    sumas.push_back(h);
  }
  // The world still holds the units when the function returns, while the cylinders are gone by
  // then and the motor pointers are not real, so both are cleared first.
  for (Caminante* u : us) u->m_pVolColision = nullptr, u->m_pMotor = nullptr;
  return sumas;
}

TEST(ContactosTick, FiveHundredTicksTwiceGiveTheSameChecksums) {
  const std::vector<uint64_t> a = Ejecuta(), b = Ejecuta();
  ASSERT_EQ(a.size(), 500u);
  EXPECT_EQ(a, b);
  // The run is not trivially constant: contacts come and go.
  int nCambios = 0;
  for (size_t i = 1; i < a.size(); ++i) nCambios += a[i] != a[i - 1];
  // 500 ticks give 499 comparisons, and more than 400 must differ; two runs in which nothing
  // happened would otherwise agree just as well.
  EXPECT_GT(nCambios, 400);
}

}  // namespace

}  // namespace VELTA_UNICO
