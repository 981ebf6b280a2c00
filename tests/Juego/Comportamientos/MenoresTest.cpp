// The small fixtures and the cache on a small world: the safe opened once (also across a save),
// the springboard's angle, the wardrobe's and the house's marks, and the static cache asked for
// once per behaviour, as the preferences allow.
#include <gtest/gtest.h>

#include <string>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace VELTA_UNICO {

namespace {

// Objeto puts a fresh unit at (50, 50, 0) into the world before handing it, with the behaviour and
// key text, to Prepara. From then on the tests steer the behaviour from outside: messages go in
// through the unit, ticks through Run, and results are read from the unit's flags and published
// record. Prepara's result is dropped, so a failed set-up shows up in later expectations.
struct Menores : fijos_prueba::Mundo {
  template <class T>
  CBicho* Objeto(T& c, const char* szToken, const std::string& claves = "") {
    CBicho* b = Unidad(szToken, {50, 50, 0});
    Mete(b);
    Prepara(c, b, claves);
    return b;
  }
};

// An animator without graphics: its static-cache fields tell what it was asked for.
struct AnimadorCache final : Animador {};

TEST_F(Menores, ASafeOpensOnceAndPlaysItsOpeningOnTheNextTickEvenAfterALoad) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios{tabla};
  ComporCajaFuerte c;
  CBicho* s = Objeto(c, "CAJA_FUERTE");
  tabla.Anota(s);
  EXPECT_EQ(s->m_eTipoInfoEspecial, INFO_ESPECIAL_CAJA_FUERTE);
  EXPECT_EQ(InfoCajaFuerteDe(s), &c.m_Info);
  EXPECT_NE(s->m_uFlagsUsable & FU_CAJAFUERTE, 0u);
  s->RecibeMensaje(MSG_ACTUASOBRE, 0);
  EXPECT_EQ(c.m_Info.bAbierta, 1);
  EXPECT_EQ(c.m_Info.bAbriendo, 1);
  EXPECT_EQ(s->m_uFlagsUsable & FU_CAJAFUERTE, 0u);
  EXPECT_NE(s->m_uFlagsCursor & FL_CUR_EXAMINABLE, 0u);
  // The save is taken before any tick, so the image holds a safe that is open but still has its
  // opening to play.
  StreamMemoria m;
  ASSERT_EQ(c.grabacarga(true, &m), 0);
  s->RecibeMensaje(MSG_ACTUASOBRE, 0);
  EXPECT_EQ(c.m_Info.bAbriendo, 1) << "a second use changes nothing";
  ComporCajaFuerte d;
  // The unit is handed to the second behaviour before the load, which must then publish d's record
  // in place of c's.
  s->m_pComportamiento = &d;
  ASSERT_EQ(d.grabacarga(false, &m), 0);
  EXPECT_EQ(d.m_Info.bAbriendo, 1);
  EXPECT_EQ(s->m_pInfoEspecial, &d.m_Info);
  d.Run();
  EXPECT_EQ(d.m_Info.bAbriendo, 0) << "the opening is played on the first tick after the load";
}

TEST_F(Menores, TheSpringboardWardrobeAndHouseMarkTheirUnits) {
  ComporTrampolin t;
  CBicho* a = Objeto(t, "TRAMPOLIN", ".ANGULOTIRARSE 90");
  EXPECT_EQ(a->m_eTipoInfoEspecial, INFO_ESPECIAL_TRAMPOLIN);
  // The whole 32-bit range is one turn: 90 / 360 of 2^32 is 2^30, or 0x40000000.
  EXPECT_EQ(*static_cast<uint32_t*>(a->m_pInfoEspecial), 0x40000000u) << "a quarter turn";
  EXPECT_NE(a->m_uFlagsUsable & FU_TRAMPOLIN, 0u);
  t.Desliga();
  EXPECT_EQ(a->m_uFlagsUsable & FU_TRAMPOLIN, 0u);
  ComporArmario r;
  CBicho* b = Objeto(r, "ARMARIO");
  EXPECT_EQ(b->m_eTipoInfoEspecial, INFO_ESPECIAL_ARMARIO);
  EXPECT_NE(b->m_uFlagsCursor & FL_CUR_EXAMINABLE, 0u);
  ComporCasa casa;
  CBicho* c = Objeto(casa, "CASA");
  EXPECT_EQ(c->m_eTipoInfoEspecial, 0);
  // Nothing is checked afterwards; the house only has to take a use message without failing.
  c->RecibeMensaje(MSG_ACTUASOBRE, 0);
}

TEST_F(Menores, TheCacheIsAskedForOnceAsThePreferencesAllow) {
  Preferencias prefs;
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  const struct {
    const char* szCaso;
    bool bCache;
    int32_t nEntradas;
    bool bAnimador;
    bool bCacheado;
  } casos[] = {
      {"on, 60 entries", true, 60, true, true},
      {"CACHE off", false, 60, true, false},
      {"no entries", true, 0, true, false},
      {"no animator", true, 60, false, false},
  };
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    prefs.m_bCache = k.bCache;
    prefs.m_iNumEntradasCache = k.nEntradas;
    CCache c;
    CBicho* b = Objeto(c, ("CACHE" + std::to_string(++n)).c_str());
    AnimadorCache* a = k.bAnimador ? new AnimadorCache() : nullptr;
    // The animator is hung on after the set-up, so the request has to come from Run.
    b->m_pAnimador = a;
    // Set by hand so that the check after Desliga proves the flag is cleared.
    b->m_uFlagsUsable |= FU_ACCESO_CABLE;
    c.Run();
    // Done is marked even when there was no animator or no cache to ask for.
    EXPECT_EQ(c.m_bHecho, 1);
    if (a) {
      EXPECT_EQ(a->m_bCacheEstatico, k.bCacheado);
      EXPECT_EQ(a->m_iValorCacheEstatico, k.bCacheado ? 60 : 0);
      // A second request once the cache is set changes nothing.
      prefs.m_iNumEntradasCache = 90;
      // Clearing the mark forces a second request. With 60 already set it stays 60; the case that
      // began with 0 entries now takes 90; with the cache off it stays 0.
      c.m_bHecho = 0;
      c.Run();
      EXPECT_EQ(a->m_iValorCacheEstatico, k.bCacheado ? 60 : k.bCache ? 90 : 0);
    }
    c.Desliga();
    EXPECT_EQ(b->m_uFlagsUsable & FU_ACCESO_CABLE, 0u);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
