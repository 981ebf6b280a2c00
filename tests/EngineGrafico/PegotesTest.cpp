// Decals and map destructions read from .DES files written by veltatool des (over a library of
// veltatool grl) and loaded with a stage file of veltatool stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Pegotes.h"
#include "EngineGrafico/VistaFondo.h"
#include "EscenaPrueba.h"
#include "fuzz/StreamMemoria.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Two views; view 0 has four mask items of volumes 0, 1, 2, 3 (one mask per group).
const char* const kEscenario =
    "version 2\n"
    "volume cylinder 0 0 0 1 1\nvolume cylinder 5 0 0 1 1\nvolume cylinder 9 0 0 1 1\nvolume cylinder 9 9 0 1 1\n"
    "view 0 0 0 45\n"
    "  mask 0 0 0\n  22\n  end\n  mask 1 0 0\n  22\n  end\n  mask 2 0 0\n  22\n  end\n  mask 3 0 0\n  22\n  end\n"
    "end\n"
    "view 0 0 90 45\nend\n";

const char* const kLibreria = "palette P\n0 0 0\n255 0 0\nend\ngraphic A P 0 0\n1\nend\ngraphic B P 0 0\n1 1\nend\n";

// Decals 0..4 (decal 3 names graphic 9, which the library lacks); view 0 lists 0 and 1.
// "PUENTE" swaps decal 0 for 2 and hides mask 1; "TORRE" shows mask 1 again and hides mask 2;
// "PUENTE" is active from the start; mask 3 is hidden in the base state.
const char* const kDes =
    "views 2\n"
    "decal 0 10 20 0 3 4\ndecal 1 11 21 0\ndecal 0 12 22 0\ndecal 9 13 23 0\ndecal 1 14 24 0\n"
    "list 0 0 1\n"
    "destruction puente\n  0 off 0\n  0 on 2\n  0 masksoff 1\nend\n"
    "destruction TORRE\n  0 maskson 1\n  0 masksoff 2\n  0 on 2\nend\n"
    "active 0\n"
    "hidden 0 3\n";

struct Escena {
  PoolListas pool;
  RaizPrueba raiz;
  CapturaLog log;
  GEFondo3D escena;
  int32_t r = -1;
  explicit Escena(const std::string& des = kDes, const char* escenario = kEscenario) {
    EXPECT_TRUE(raiz.construye("stage", escenario, "S.ESC")) << raiz.ruta("tool.log");
    EXPECT_TRUE(raiz.construye("grl build", kLibreria, "L.GRL"));
    raiz.escribe("des.txt", des);
    EXPECT_TRUE(raiz.herramienta("des build des.txt L.GRL S.DES")) << raiz.ruta("tool.log");
    r = escena.Init("S.ESC", 0, nullptr, "S.DES", nullptr, true);
  }
  GEPegotes& pegotes() { return escena.m_Pegotes; }
  GEDestrucciones& destrucciones() { return escena.m_Destrucciones; }
  // View v's decal list as (decal index, value) pairs.
  std::vector<std::pair<int32_t, uint32_t>> lista(int32_t v) {
    std::vector<std::pair<int32_t, uint32_t>> l;
    for (int32_t i = 0; i < pegotes().NumListaCamara(v); ++i) {
      const TEntradaPegote* e = pegotes().GetEntradaCamara(v, i);
      l.push_back({pegotes().GetIndice(e->pPegote), e->uValor});
    }
    return l;
  }
  // Whether each of view 0's four masks is active.
  std::vector<bool> mascaras() {
    std::vector<bool> a;
    GEVistaFondo* v = escena.GetCamara(0);
    for (uint32_t g = 0; g < v->GetNumGrupos(); ++g) a.push_back(v->GetGrupo(g)->GetMascara(0)->EsActiva());
    return a;
  }
};

using Lista = std::vector<std::pair<int32_t, uint32_t>>;

TEST(Pegotes, LoadsDecalsListsAndTheInitiallyActiveDestruction) {
  Escena e;
  ASSERT_EQ(e.r, 0) << e.log.text;
  GEPegotes& p = e.pegotes();
  ASSERT_TRUE(p.m_bCargado);
  ASSERT_EQ(p.GetNumPegotes(), 5);
  EXPECT_EQ(p.GetPegote(0)->m_afPos[0], 10.f);
  EXPECT_EQ(p.GetPegote(0)->m_afExtra[1], 4.f);
  EXPECT_EQ(p.GetPegote(2)->GetGrafico(), p.GetPegote(0)->GetGrafico());
  EXPECT_NE(p.GetPegote(1)->GetGrafico(), nullptr);
  // A decal without its graphic is not valid; the reading goes on.
  EXPECT_FALSE(p.GetPegote(3)->EsValido());
  EXPECT_NE(e.log.text.find("el pegote 3 no tiene grafico"), std::string::npos);
  // "puente" was applied when view 0 loaded: decal 0 off, 2 on, mask 1 off; mask 3 hidden.
  EXPECT_EQ(e.lista(0), (Lista{{1, 0}, {2, 1}}));
  EXPECT_EQ(e.lista(1), Lista{});
  EXPECT_EQ(e.mascaras(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(e.destrucciones().GetNumActivas(), 1);
  EXPECT_NE(e.log.text.find("Apagando Pegote 0 en camara 0\n"), std::string::npos);
  EXPECT_NE(e.log.text.find("Encendiendo Pegote 2 en camara 0\n"), std::string::npos);
  EXPECT_NE(e.log.text.find("Desactivando Vol: 1 Mascara: 0\n"), std::string::npos);
  EXPECT_EQ(e.destrucciones().Busca("PUENTE"), 0);
  EXPECT_EQ(e.destrucciones().Busca("torre"), 1);
  EXPECT_EQ(e.destrucciones().Busca("otra"), -1);
}

TEST(Pegotes, SwitchingOnAndOffKeepsOrderAndFileEntries) {
  Escena e;
  ASSERT_EQ(e.r, 0);
  GEPegotes& p = e.pegotes();
  // A decal the file lists keeps its value 0 when switched on again.
  EXPECT_TRUE(p.EnciendePegote(1, 0, 1));
  EXPECT_EQ(e.lista(0), (Lista{{1, 0}, {2, 1}}));
  EXPECT_TRUE(p.EnciendePegote(3, 0, 1));  // not valid: never listed
  EXPECT_TRUE(p.EnciendePegote(4, 0, 1));
  EXPECT_TRUE(p.EnciendeEnCamara(p.GetPegote(2), 0, 0));  // already listed: unchanged
  EXPECT_TRUE(p.EnciendePegote(0, 0, 0));
  EXPECT_EQ(e.lista(0), (Lista{{1, 0}, {2, 1}, {4, 1}, {0, 0}}));
  // {a:0, b:1, c:1, d:0} -> {a:0, d:0}
  EXPECT_TRUE(p.QuitaEncendidos(0));
  EXPECT_EQ(e.lista(0), (Lista{{1, 0}, {0, 0}}));
  EXPECT_TRUE(p.ApagaPegote(1, 0));
  EXPECT_EQ(e.lista(0), (Lista{{0, 0}}));
  // Indices outside the decals are refused with a warning.
  for (int32_t i : {-1, 5, 1000}) EXPECT_FALSE(p.EnciendePegote(i, 0, 1)) << i;
  EXPECT_NE(e.log.text.find("WAR: Pegote -1 inexistente"), std::string::npos);
  EXPECT_FALSE(p.EnciendePegote(0, 2, 0));  // no view 2
}

TEST(Destrucciones, SwitchingRestoresTheExactViewStateAndTheLaterWins) {
  Escena e;
  ASSERT_EQ(e.r, 0);
  GEDestrucciones& d = e.destrucciones();
  const Lista base = e.lista(0);
  const std::vector<bool> mascarasBase = e.mascaras();
  // TORRE after PUENTE: mask 1 on again (the later wins), mask 2 off; decal 2 already on.
  EXPECT_TRUE(d.Activa(1));
  EXPECT_TRUE(d.Activa(1));  // twice: nothing more
  EXPECT_EQ(d.GetNumActivas(), 2);
  EXPECT_EQ(e.mascaras(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(e.lista(0), base);
  // Off again: exactly the state before.
  d.Desactiva(1);
  EXPECT_EQ(e.mascaras(), mascarasBase);
  EXPECT_EQ(e.lista(0), base);
  // PUENTE off: decal 0 back on, decal 2 gone, only the hidden mask 3 off.
  d.Desactiva(0);
  EXPECT_EQ(d.GetNumActivas(), 0);
  EXPECT_EQ(e.lista(0), (Lista{{0, 0}, {1, 0}}));
  EXPECT_EQ(e.mascaras(), (std::vector<bool>{true, true, true, false}));
  // Indices out of range are refused.
  for (int32_t i : {-1, 2}) {
    EXPECT_FALSE(d.Activa(i));
    d.Desactiva(i);
  }
  EXPECT_NE(e.log.text.find("WAR: Destruccion de mapa -1 inexistente"), std::string::npos);
}

TEST(Destrucciones, RemovalKeepsActivationOrder) {
  Escena e("views 2\ndestruction A\nend\ndestruction B\nend\ndestruction C\nend\nactive 0 1 2\n");
  ASSERT_EQ(e.r, 0) << e.log.text;
  GEDestrucciones& d = e.destrucciones();
  ASSERT_EQ(d.GetNumActivas(), 3);
  d.Desactiva(0);
  ASSERT_EQ(d.GetNumActivas(), 2);
  EXPECT_EQ(d.GetActiva(0), 1u);
  EXPECT_EQ(d.GetActiva(1), 2u);
  // Nothing listed for the decals: D = 0 loads an empty store.
  EXPECT_TRUE(e.pegotes().m_bCargado);
  EXPECT_EQ(e.pegotes().GetNumPegotes(), 0);
}

TEST(Destrucciones, BadReferencesAreRefusedWithWarnings) {
  // Mask item 7 does not exist in view 0; destruction 5 of the active list does not exist; list
  // entries past the decals are skipped.
  Escena e("views 2\ndecal 0 0 0 0\nlist 0 0 9 -1\ndestruction X\n  0 masksoff 7\nend\nactive 5 0\n");
  ASSERT_EQ(e.r, 0) << e.log.text;
  EXPECT_EQ(e.lista(0), (Lista{{0, 0}}));
  EXPECT_NE(e.log.text.find("WAR: .DES: la destruccion activa 5 no existe"), std::string::npos);
  EXPECT_NE(e.log.text.find("la mascara 7 no existe en la camara 0"), std::string::npos);
  EXPECT_EQ(e.destrucciones().GetNumActivas(), 1);
  EXPECT_EQ(e.mascaras(), (std::vector<bool>{true, true, true, true}));
}

TEST(LectorDES, BrokenFilesLeaveTheStoresNotLoaded) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", kLibreria, "L.GRL"));
  raiz.escribe("des.txt", std::string(kDes));
  ASSERT_TRUE(raiz.herramienta("des build des.txt L.GRL S.DES"));
  const std::vector<uint8_t> bien = raiz.lee("S.DES");
  CapturaLog log;
  auto lee = [&](std::vector<uint8_t> bytes, int32_t& rPegotes, int32_t& rDestrucciones) {
    GEPegotes p;
    GEDestrucciones d;
    GEFondo3D escena;
    for (int paso = 0; paso < 2; ++paso) {
      StreamMemoria sm(bytes.data(), bytes.size());
      CStream* s = &sm;
      GELectorDES l;
      if (paso == 0) {
        l.Init(s, &p, 2);
        rPegotes = l.CargaPegotes();
        if (rPegotes != 0) {
          EXPECT_FALSE(p.m_bCargado);
        }
      } else {
        l.Init(s, &d, 2);
        rDestrucciones = l.CargaDestrucciones(&escena);
        if (rDestrucciones != 0) {
          EXPECT_FALSE(d.EstaCargado());
        }
      }
    }
  };
  int32_t a = -1, b = -1;
  lee(bien, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Wrong magic, wrong version, short start, short header, wrong view count.
  auto cambia = [&](size_t at, uint8_t v) {
    auto x = bien;
    x[at] = v;
    return x;
  };
  lee(cambia(0, 'X'), a, b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
  lee(cambia(5, '2'), a, b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
  lee(std::vector<uint8_t>(bien.begin(), bien.begin() + 6), a, b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
  lee(std::vector<uint8_t>(bien.begin(), bien.begin() + 20), a, b);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 4);
  lee(cambia(28, 3), a, b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
  // Decal and destruction counts past the file.
  lee(cambia(35, 0x40), a, b);
  EXPECT_EQ(a, 9);
  lee(cambia(39, 0x40), a, b);
  EXPECT_EQ(b, 8);
  // Cut before the hidden lists: the destructions fail at the end, the decals still load.
  lee(std::vector<uint8_t>(bien.begin(), bien.end() - 8), a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 12);
}

}  // namespace

}  // namespace VELTA_UNICO
