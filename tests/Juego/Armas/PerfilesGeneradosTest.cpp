// The shot profiles, the range table and the machine gun's sweep against the tables that
// tools/fixtures/make_perfiles_disparo.py writes apart from the game from the same rules.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ArmasPrueba.h"
#include "Juego/Armas/Shoot.h"
#include "Juego/Armas/ShootSupport.h"

namespace VELTA_UNICO {

namespace {

using armas_prueba::MundoArmas;

// A file that can't be opened gives an empty vector, not an error, so callers check the row count
// before they rely on the loop. Blank lines are dropped and don't count as rows.
std::vector<std::string> Lineas(const char* szNombre) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/disparos/" + szNombre);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) v.push_back(l);
  return v;
}

// Spells a packed code with its top byte first: 0x50495354 becomes "PIST". Zero becomes "-", so
// the field still has a value after its '='.
std::string Codigo(uint32_t u) {
  if (u == 0) return "-";
  return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}

// The default stream format drops trailing zeros, so 110.0f gives "110" where std::to_string would
// give "110.000000". Values are compared as text, so this form must match the table's.
std::string Num(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

// The game's row in the fixture's words.
std::map<std::string, std::string> Campos(const TDescriptorDisparo& d) {
  // Flags are ints in the descriptor; any nonzero value becomes "1".
  auto b = [](int v) { return std::to_string(v != 0); };
  return {{"clase", std::to_string(d.iClaseArma)},
          {"fila", std::to_string(d.iFilaImpacto)},
          {"rango_test", b(d.bRangoTest)},
          {"rango_disparo", b(d.bRangoDisparo)},
          {"linea", b(d.bLineaFuego)},
          {"metodo", std::to_string(d.iMetodoLinea)},
          {"arco_test", b(d.bTestArco)},
          {"arco", Num(d.fArco)},
          {"por_altura", b(d.bRangoPorAltura)},
          {"factor", Num(d.fFactorAltura)},
          {"minima", Num(d.fDistanciaMinima)},
          {"sonido", Codigo(d.uSonido)},
          {"logico", Codigo(d.uSonidoLogico)},
          {"toca", b(d.bTocaSonido)},
          {"emite", b(d.bEmiteSonidoLogico)},
          {"sonido_impacto", Codigo(d.uSonidoImpacto)},
          {"logico_impacto", Codigo(d.uSonidoLogicoImpacto)},
          {"toca_impacto", b(d.bTocaSonidoImpacto)},
          {"emite_impacto", b(d.bEmiteSonidoLogicoImpacto)},
          {"fogueo", b(d.bFogueo)},
          {"bala", b(d.bBala)},
          {"ventana", b(d.bPorVentana)},
          {"dummy", b(d.bDummy)},
          {"en_camino", b(d.bImpactaEnCamino)},
          {"explosion", b(d.bExplosion)},
          {"efectos", b(d.bEfectos)},
          {"tipo_explosion", std::to_string(d.iTipoExplosion)},
          {"tipo_efecto", std::to_string(d.iTipoEfecto)},
          {"sin_tests", b(d.bSinTests)}};
}

TEST(PerfilesGenerados, EveryShotKindsRowMatchesTheRules) {
  const std::vector<std::string> filas = Lineas("perfiles.txt");
  ASSERT_EQ(filas.size(), size_t(NUM_TIPOS_DISPARO));
  for (const std::string& l : filas) {
    std::istringstream s(l);
    int32_t iTipo = -1;
    std::string nombre, par;
    s >> iTipo >> nombre;
    SCOPED_TRACE(nombre);
    const TDescriptorDisparo* d = GetPerfilDisparo(iTipo);
    // Must stop the test here, since the lines below dereference the row.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->iTipo, iTipo);
    EXPECT_STREQ(GetNombreTipoDisparo(iTipo), nombre.c_str());
    // These three values are the same for every kind, so they are checked as constants and not
    // read from the row.
    EXPECT_EQ(d->bCantidad, 0);
    EXPECT_EQ(d->iCantidad, -1);
    EXPECT_EQ(d->iCategoriaSonido, 1);
    const std::map<std::string, std::string> juego = Campos(*d);
    // The rest of the row is a run of pairs such as "arco=110", split at the '='. Only the fields
    // a row names are compared. An unknown name stops the test before at() could throw.
    while (s >> par) {
      const size_t igual = par.find('=');
      const std::string campo = par.substr(0, igual);
      ASSERT_TRUE(juego.count(campo)) << campo;
      EXPECT_EQ(juego.at(campo), par.substr(igual + 1)) << campo;
    }
  }
}

TEST(PerfilesGenerados, RangeTableMatchesByClassTargetAndDifficulty) {
  const std::vector<std::string> filas = Lineas("rangos.txt");
  // Fourteen weapon classes by nine target classes, 126 rows, each holding one range per
  // difficulty.
  ASSERT_EQ(filas.size(), 14u * 9u);
  for (const std::string& l : filas) {
    std::istringstream s(l);
    int32_t iClase = -1, iBlanco = -1;
    s >> iClase >> iBlanco;
    for (int32_t iDificultad = 0; iDificultad < 3; ++iDificultad) {
      // Starting at -1 makes a row that is short of values fail, because 0 is a real range in this
      // table.
      float f = -1;
      s >> f;
      EXPECT_FLOAT_EQ(GetRangoDisparo(iClase, iBlanco, iDificultad), f) << l;
    }
  }
}

// Each bullet of a burst goes to its swept point: within a hundredth of a degree of the sweep at
// the burst point's distance, as binary angles allow.
TEST(PerfilesGenerados, MachineGunBurstsSweepAsComputedApart) {
  const std::vector<std::string> filas = Lineas("rafagas.txt");
  ASSERT_FALSE(filas.empty());
  for (const std::string& l : filas) {
    SCOPED_TRACE(l);
    std::istringstream s(l);
    float tx, ty, px, py, pz;
    s >> tx >> ty >> px >> py >> pz;
    MundoArmas m;
    CShootMetralleta ametralladora;
    ASSERT_EQ(ametralladora.Init(m.Nueva("TIRADOR", ALEMAN, {tx, ty, 0})), 0);
    ametralladora.DisparaAPos({px, py, pz});
    // A hundredth of a degree is about 0.000175 radians, rounded up to 0.0002 and multiplied by
    // the distance to give a sideways error. At 500 units that is 0.1, plus the fixed 0.01 for
    // rounding near the gun.
    const float fTolerancia = std::hypot(px - tx, py - ty) * 0.0002f + 0.01f;
    for (int i = 0; i < 7; ++i) {
      float x, y;
      s >> x >> y;
      // The point has to be read before Run, which fires this bullet and moves the sweep on to the
      // next one.
      const TVector3 v = ametralladora.PuntoRafaga();
      EXPECT_NEAR(v.x, x, fTolerancia) << "bullet " << i;
      EXPECT_NEAR(v.y, y, fTolerancia) << "bullet " << i;
      EXPECT_FLOAT_EQ(v.z, pz);
      ametralladora.Run();
    }
    // The seventh Run fires the last bullet but leaves the burst open. This eighth one closes it
    // without firing, so the count stays at 7.
    ametralladora.Run();
    EXPECT_EQ(ametralladora.m_iDisparadas, 7);
    EXPECT_EQ(ametralladora.m_bRafaga, 0) << "a burst is seven bullets";
  }
}

}  // namespace

}  // namespace VELTA_UNICO
