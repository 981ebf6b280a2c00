// The world's saved-game section: an uninitialised world, round trips of a fixture world (byte for
// byte, at tick 0 and after play), play after a load against the unbroken run, and broken
// sections that fail naming their record and leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "../Unidades/StreamMemoria.h"
#include "GrabaCargaMundoPrueba.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace mundo_prueba;
using namespace grabacarga_prueba;

namespace {

TEST(GrabaCargaMundo, UnMundoSinIniciarEsUnByteCero) {
  EntornoMundo entorno;
  MundoPublicado m;
  EXPECT_EQ(Graba(m.mundo), std::vector<uint8_t>{0});
  StreamMemoria s;
  s.datos = {0};
  EXPECT_EQ(m.mundo.GrabaCarga(false, &s), 0);
  EXPECT_EQ(m.mundo.m_bInicializado, 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
}

TEST(GrabaCargaMundo, GrabarCargarGrabarEsIdenticoEnElTickCero) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  const std::vector<uint8_t> bytes = Graba(a.m.mundo);
  ASSERT_GT(bytes.size(), 100u);
  const uint64_t suma = SumaMundo(a.m.mundo);
  const int iVivos = Estado::s_iVivos;
  {
    MundoCargable b;
    ASSERT_EQ(b.Carga(bytes), 0);
    EXPECT_EQ(b.m.mundo.m_bInicializado, 1);
    EXPECT_EQ(Graba(b.m.mundo), bytes);
    EXPECT_EQ(SumaMundo(b.m.mundo), suma);
    EXPECT_EQ(b.m.mundo.m_lBichos.m_Lista.Num(), a.m.mundo.m_lBichos.m_Lista.Num());
    EXPECT_EQ(b.m.mundo.m_lEntes.Num(), a.m.mundo.m_lEntes.Num());
    EXPECT_EQ(b.m.mundo.GetNumEscenarios(), a.m.mundo.GetNumEscenarios());
  }
  EXPECT_EQ(Estado::s_iVivos, iVivos);
}

// A load makes the animation cache again as the set-up does: the loaded units' controllers take
// their players from it.
TEST(GrabaCargaMundo, LaCargaRehaceLaCacheDeAnimaciones) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  ASSERT_NE(a.m.mundo.m_pCacheAnimaciones, nullptr);
  const std::vector<uint8_t> bytes = Graba(a.m.mundo);
  MundoCargable b;
  ASSERT_EQ(b.Carga(bytes), 0);
  ASSERT_NE(b.m.mundo.m_pCacheAnimaciones, nullptr);
  EXPECT_TRUE(b.m.mundo.m_pCacheAnimaciones->EstaInicializado());
}

// The first two units of the world.
std::pair<IBicho*, IBicho*> DosBichos(CMundo& w) {
  auto* n = w.m_lBichos.m_Lista.Primero();
  auto* m = n ? w.m_lBichos.m_Lista.Siguiente(n) : nullptr;
  return {n ? n->m_Elemento : nullptr, m ? m->m_Elemento : nullptr};
}

size_t Busca(const std::vector<uint8_t>& d, float f) {
  uint8_t b[4];
  std::memcpy(b, &f, 4);
  for (size_t i = 0; i + 4 <= d.size(); ++i)
    if (std::memcmp(d.data() + i, b, 4) == 0) return i;
  return d.size();
}

// An explosion going off at the save comes back with its growth, its source and the units it
// has hit, and goes on the same; broken records are refused naming the explosion.
TEST(GrabaCargaMundo, UnaExplosionEnCursoVuelveComoEstaba) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  CMundo& w = a.m.mundo;
  const auto [autor, impactado] = DosBichos(w);
  ASSERT_TRUE(autor && impactado);
  CMapaSectores* pMapa = w.GetMapaSectores(0);
  ASSERT_NE(pMapa, nullptr);
  const TVector3 pos = autor->m_Pos.vPos;
  CSector* pSector = autor->m_Pos.pSector ? autor->m_Pos.pSector : pMapa->GetSector(pos.x, pos.y, pos.z);
  auto* e = new CExplosion;
  e->Init(pos, pSector, 12.5f, 777.25f, 60, 20.0f, 9, 3, autor);
  e->Crece();
  e->Crece();
  e->m_aImpactados.push_back(impactado);
  ASSERT_TRUE(w.m_lExplosiones.Anade(e));
  const std::vector<uint8_t> bytes = Graba(w);
  {
    MundoCargable b;
    ASSERT_EQ(b.Carga(bytes), 0);
    EXPECT_EQ(Graba(b.m.mundo), bytes);
    ASSERT_EQ(b.m.mundo.m_lExplosiones.Num(), 1);
    const CExplosion& c = *b.m.mundo.m_lExplosiones.Primero()->m_Elemento;
    EXPECT_EQ(c.m_fRadio, 52.5f);
    EXPECT_EQ(c.m_iFuerza, 60);
    EXPECT_EQ(c.m_uTicks, 2u);
    EXPECT_EQ(c.m_uDuracion, 9u);
    EXPECT_EQ(c.m_iTipo, 3);
    ASSERT_NE(c.m_pAutor, nullptr);
    EXPECT_STREQ(c.m_pAutor->m_szToken, autor->m_szToken);
    ASSERT_EQ(c.m_aImpactados.size(), 1u);
    EXPECT_STREQ(c.m_aImpactados[0]->m_szToken, impactado->m_szToken);
    EXPECT_EQ(c.m_pSector != nullptr, pSector != nullptr);
  }
  const size_t iRadio = Busca(bytes, 52.5f), iMaximo = Busca(bytes, 777.25f);
  ASSERT_LT(iMaximo, bytes.size());
  const float nan = std::nanf("");
  uint32_t uNan;
  std::memcpy(&uNan, &nan, 4);
  const CasoRoto casos[] = {
      {"byte activa 2", [&](std::vector<uint8_t>& d) { d[iRadio - 1] = 2; }, "explosion (byte activa)"},
      {"fuerza no numerica", [&](std::vector<uint8_t>& d) { PonU32(d, iRadio + 4, uNan); }, "explosion (fuerza)"},
      {"ticks hechos pasados", [&](std::vector<uint8_t>& d) { PonU32(d, iMaximo + 12, 10); }, "explosion (ticks)"},
      {"ticks negativos", [&](std::vector<uint8_t>& d) { PonU32(d, iMaximo + 8, 0xFFFFFFFF); }, "explosion (ticks)"},
      {"impactados enormes", [&](std::vector<uint8_t>& d) { PonU32(d, iMaximo + 16, 0x10000000); },
       "explosion (impactados)"},
      {"cuenta de explosiones enorme", [&](std::vector<uint8_t>& d) { PonU32(d, iRadio - 5, 0x10000000); },
       "explosiones"},
  };
  CompruebaCargasRotas(bytes, casos);
}

// A unit whose insertion is still pending, one queued for destruction and one named by a record
// that comes before its own: the lists stand as saved.
TEST(GrabaCargaMundo, ListasPendientesYDestruccionSeGuardanComoQuedaran) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  CMundo& w = a.m.mundo;
  IBicho* pNuevo = g_ServiciosMundo.fnCreaBicho();
  pNuevo->m_szToken[0] = 'Z', pNuevo->m_szToken[1] = 0;
  ASSERT_EQ(w.MeteBicho(pNuevo), 0);
  ASSERT_EQ(w.MeteBichoEnListas(pNuevo, FL_LISTA_EJEC | FL_LISTA_SELE), 0);
  IBicho* pBorrado = w.GetBicho("TODOS");
  ASSERT_NE(pBorrado, nullptr);
  ASSERT_EQ(w.SacaBicho(pBorrado), 0);
  auto* pPrimero = dynamic_cast<BichoFalso*>(w.GetBicho("COMANDO"));
  ASSERT_NE(pPrimero, nullptr);
  pPrimero->pHermana = pNuevo;  // the last unit, named by the first record
  ASSERT_EQ(w.MeteExplosivo(pPrimero), 0);
  const std::vector<uint8_t> bytes = Graba(w);
  MundoCargable b;
  ASSERT_EQ(b.Carga(bytes), 0);
  CMundo& v = b.m.mundo;
  IBicho* pZ = v.GetBicho("Z");
  ASSERT_NE(pZ, nullptr);
  EXPECT_TRUE(v.m_lBichosEjec.m_Lista.Busca(pZ));
  EXPECT_TRUE(v.m_lBichosSele.m_Lista.Busca(pZ));
  EXPECT_TRUE(v.m_lBichosABorrar.Busca(v.GetBicho("TODOS")));
  EXPECT_EQ(dynamic_cast<BichoFalso*>(v.GetBicho("COMANDO"))->pHermana, pZ);
  EXPECT_TRUE(v.m_lExplosivos.Busca(v.GetBicho("COMANDO")));
  EXPECT_EQ(Graba(v), bytes);
  // The queued destruction happens at the first tick after the load.
  v.Run();
  EXPECT_EQ(v.GetBicho("TODOS", false), nullptr);
}

// The shown-sight selector comes back with its fallback list in order, its choice and its state;
// a unit named by neither is not listed.
TEST(GrabaCargaMundo, LaSeleccionDeVistaVuelveConSuListaYSuEleccion) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  CMundo& w = a.m.mundo;
  ASSERT_NE(w.m_pSeleccionVista, nullptr);
  IBicho* pComando = w.GetBicho("COMANDO");
  IBicho* pTodos = w.GetBicho("TODOS");
  ASSERT_TRUE(pComando && pTodos);
  w.m_pSeleccionVista->AnadeBicho(pTodos);
  w.m_pSeleccionVista->AnadeBicho(pComando);
  w.m_pSeleccionVista->FijaSiPrioridad(pComando, 2);
  w.m_pSeleccionVista->Apaga();
  const std::vector<uint8_t> bytes = Graba(w);
  MundoCargable b;
  ASSERT_EQ(b.Carga(bytes), 0);
  const CSeleccionVista* s = b.m.mundo.m_pSeleccionVista;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_bInicializado, 1);
  EXPECT_EQ(s->m_bFijada, 1);
  EXPECT_EQ(s->m_bUsaLista, 1);
  EXPECT_EQ(s->m_iPrioridad, 2);
  EXPECT_EQ(s->m_bApagada, 1);
  EXPECT_EQ(s->m_pBicho.Get(), b.m.mundo.GetBicho("COMANDO"));
  ASSERT_EQ(s->m_lBichosRespaldo.Num(), 2);
  EXPECT_EQ(s->m_lBichosRespaldo.Primero()->m_Elemento, b.m.mundo.GetBicho("TODOS"));
  EXPECT_EQ(s->GetBicho(), nullptr) << "off";
  EXPECT_EQ(Graba(b.m.mundo), bytes);
}

// Saved at tick t and loaded, the world goes on with the unbroken run's checksums.
TEST(GrabaCargaMundo, ElJuegoTrasCargarSigueComoSinInterrumpir) {
  EntornoMundo entorno;
  MundoCargable a;
  ASSERT_TRUE(a.Inicia());
  for (int t = 0; t < 200; ++t) a.m.mundo.Run();
  const std::vector<uint8_t> bytes = Graba(a.m.mundo);
  std::vector<uint64_t> sumas;
  for (int t = 0; t < 50; ++t) {
    a.m.mundo.Run();
    sumas.push_back(SumaMundo(a.m.mundo));
  }
  MundoCargable b;
  ASSERT_EQ(b.Carga(bytes), 0);
  EXPECT_EQ(Graba(b.m.mundo), bytes);
  for (int t = 0; t < 50; ++t) {
    b.m.mundo.Run();
    ASSERT_EQ(SumaMundo(b.m.mundo), sumas[size_t(t)]) << "tick " << t;
  }
}

// Cut anywhere, the section fails with a log line and nothing stays alive.
TEST(GrabaCargaMundo, UnaSeccionCortadaFallaSinDejarNada) {
  EntornoMundo entorno;
  std::vector<uint8_t> bytes;
  {
    MundoCargable a;
    ASSERT_TRUE(a.Inicia());
    bytes = Graba(a.m.mundo);
  }
  const int iVivos = Estado::s_iVivos;
  const size_t paso = bytes.size() / 97 + 1;
  for (size_t n = 1; n < bytes.size(); n += paso) {
    test_support::LogCapture log;
    {
      MundoCargable b;
      std::vector<uint8_t> corto(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
      ASSERT_EQ(b.Carga(corto), 1) << n;
      EXPECT_EQ(b.m.mundo.m_bInicializado, 0) << n;
      EXPECT_EQ(b.m.mundo.m_lBichos.m_Lista.Num(), 0) << n;
    }
    EXPECT_TRUE(log.contains("ERR: Seccion MUND")) << n << "\n" << log.text;
    EXPECT_EQ(Estado::s_iVivos, iVivos) << n;
  }
}

// Broken fields, each refused with its record named.
TEST(GrabaCargaMundo, CamposRotosFallanNombrandoSuRegistro) {
  EntornoMundo entorno;
  std::vector<uint8_t> bytes;
  {
    MundoCargable a;
    ASSERT_TRUE(a.Inicia());
    bytes = Graba(a.m.mundo);
  }
  const CasoRoto casos[] = {
      {"numero de bichos enorme", [](std::vector<uint8_t>& d) { PonU32(d, 5, 0x7FFFFFFF); }, "numero de bichos"},
      {"numero de bichos negativo", [](std::vector<uint8_t>& d) { PonU32(d, 5, 0xFFFFFFFF); }, "numero de bichos"},
      {"mas nombres que la tabla", [](std::vector<uint8_t>& d) { PonU32(d, 5, 1); }, "nombres de bichos"},
      {"etiqueta MUND", [](std::vector<uint8_t>& d) { d[1] = 'X'; }, "etiqueta MUND"},
      {"ruta de mision con ..",
       [](std::vector<uint8_t>& d) {
         Reemplaza(d, "DATA\\MISIONES\\MUESTRA\\", FueraDeInstalacion("DATA\\MISIONES\\MUESTRA\\"));
       },
       "ruta de la mision"},
      {"mapa fuera de la instalacion", [](std::vector<uint8_t>& d) { Reemplaza(d, "PATIO.SEC", FueraDeInstalacion("PATIO.SEC")); },
       "mapa de sectores"},
      {"clase de ente desconocida", [](std::vector<uint8_t>& d) { Reemplaza(d, "EnteFalso", "EnteFalsX"); },
       "clase de ente desconocida"},
      {"clase de objeto desconocida", [](std::vector<uint8_t>& d) { Reemplaza(d, "MuroEscalable", "MuroEscalablX"); },
       "objeto del mundo"},
      {"etiqueta LIST", [](std::vector<uint8_t>& d) { Reemplaza(d, "LIST", "LYST"); }, "LISTABICHOS"},
  };
  CompruebaCargasRotas(bytes, casos);
}

// Alarm zones come back with their centre, key, radius and age, in order; a damaged count or zone
// record is refused naming the zones and leaves no world.
TEST(GrabaCargaMundo, LasZonasDeAlarmaVuelvenYUnaCuentaRotaSeRechaza) {
  EntornoMundo entorno;
  std::vector<uint8_t> bytes;
  uint64_t suma = 0;
  {
    MundoCargable a;
    ASSERT_TRUE(a.Inicia());
    CGestorZonasAlarma* z = a.m.mundo.m_pGestorZonasAlarma;
    ASSERT_NE(z, nullptr);
    z->m_uTicksDuracion = 50;
    ASSERT_TRUE(z->AnadeZona({100.5f, 200.25f, -3.0f}, 2, 400.0f));
    ASSERT_TRUE(z->AnadeZona({-7.0f, 8.0f, 9.0f}, 0, 12.5f));
    for (int t = 0; t < 3; ++t) z->Run();
    ASSERT_TRUE(z->AnadeZona({1.0f, 2.0f, 3.0f}, 1, 400.0f));
    bytes = Graba(a.m.mundo);
    suma = SumaMundo(a.m.mundo);
  }
  {
    MundoCargable b;
    ASSERT_EQ(b.Carga(bytes), 0);
    const CGestorZonasAlarma* z = b.m.mundo.m_pGestorZonasAlarma;
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_bInicializado, 1);
    EXPECT_EQ(z->m_uTicksDuracion, 50u);
    const TZonaAlarma esperadas[] = {
        {100.5f, 200.25f, -3.0f, 2, 400.0f, 3}, {-7.0f, 8.0f, 9.0f, 0, 12.5f, 3}, {1.0f, 2.0f, 3.0f, 1, 400.0f, 0}};
    ASSERT_EQ(z->m_lZonas.Num(), 3);
    auto* n = z->m_lZonas.Primero();
    for (const TZonaAlarma& e : esperadas) {
      EXPECT_EQ(std::memcmp(n->m_Elemento, &e, sizeof e), 0) << "zone with key " << e.m_iClave;
      n = z->m_lZonas.Siguiente(n);
    }
    EXPECT_TRUE(z->EstaEnZona({100.0f, 500.0f, 0.0f}, 2));
    EXPECT_EQ(Graba(b.m.mundo), bytes);
    EXPECT_EQ(SumaMundo(b.m.mundo), suma);
  }
  // The zone count stands just before the first zone's record.
  const TZonaAlarma primera{100.5f, 200.25f, -3.0f, 2, 400.0f, 3};
  const auto* pPrimera = reinterpret_cast<const uint8_t*>(&primera);
  const auto it = std::search(bytes.begin(), bytes.end(), pPrimera, pPrimera + sizeof primera);
  ASSERT_NE(it, bytes.end()) << "the first zone's record";
  const size_t iCuenta = size_t(it - bytes.begin()) - 4;
  uint32_t n = 0;
  std::memcpy(&n, bytes.data() + iCuenta, 4);
  ASSERT_EQ(n, 3u) << "the zone count's place";
  const CasoRoto casos[] = {
      {"cuenta de zonas enorme", [iCuenta](std::vector<uint8_t>& d) { PonU32(d, iCuenta, 0x7FFFFFFF); }, "zonas de alarma"},
      {"cuenta de zonas negativa", [iCuenta](std::vector<uint8_t>& d) { PonU32(d, iCuenta, 0xFFFFFFFF); }, "zonas de alarma"},
      // One more zone than written reads the block's closing tag as a zone.
      {"una zona de mas", [iCuenta](std::vector<uint8_t>& d) { PonU32(d, iCuenta, 4); }, "sin su etiqueta MISA"},
      {"zona cortada", [iCuenta](std::vector<uint8_t>& d) { d.resize(iCuenta + 4 + 2 * 24 + 10); }, "zonas de alarma"},
  };
  CompruebaCargasRotas(bytes, casos);
}

}  // namespace

}  // namespace VELTA_UNICO
