// The animation cache: buckets, folders, one load per name, invalid files kept, players, held
// buckets and release.
#include "EngineGrafico/Animacion/AnimCache.h"

#include <gtest/gtest.h>

#include "AnimacionPrueba.h"
#include "Base/Memoria.h"
#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Esqueleto.h"

namespace VELTA_UNICO {

namespace {

using prueba::RaizPrueba;

TEST(AnimCache, Cubos) {
  struct Caso {
    const char* nombre;
    uint32_t cubo;
  } casos[] = {{"ab", 3}, {"a", 7}, {"panzer3_sk.abi", 15}, {"PANZER3_SK.ABI", 5}, {"", 0}};
  for (const Caso& c : casos) EXPECT_EQ(GEAnimCache::Cubo(c.nombre), c.cubo) << c.nombre;
}

TEST(AnimCache, Carpetas) {
  GEAnimCache c;
  EXPECT_EQ(c.Init("DATA\\ANIMS\\GRL", "DATA\\ANIMS\\ABI\\"), 0);
  EXPECT_TRUE(c.EstaInicializado());
  EXPECT_EQ(c.GetCarpetaTablas(), "DATA\\ANIMS\\GRL\\");
  EXPECT_EQ(c.GetCarpetaDatos(), "DATA\\ANIMS\\ABI\\");
  c.SetCarpetaDatos("");
  EXPECT_EQ(c.GetCarpetaDatos(), "\\");
  c.Libera();
  EXPECT_FALSE(c.EstaInicializado());
}

struct Cache {
  RaizPrueba raiz;
  GEAnimCache c;
  Cache() {
    InicializaBase();
    std::filesystem::create_directories(raiz.dir / "ANIMS");
    raiz.escribe("fuente.txt", animprueba::kDosHuesos);
    EXPECT_TRUE(raiz.herramienta("abi fuente.txt ANIMS/panzer3_sk.abi"));
    c.Init("ANIMS\\", "ANIMS\\");
  }
};

TEST(AnimCache, UnaCargaPorNombre) {
  Cache x;
  GEDatosAnimacion3d* d = x.c.GetDatos("panzer3_sk.abi");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->EsValido());
  EXPECT_EQ(x.c.GetDatos("panzer3_sk.abi"), d);
  EXPECT_EQ(x.c.m_aCubos[GEAnimCache::NUM_CUBOS + 15].Num(), 1);
  // Other letter cases fall into another bucket: loaded once more, then found there.
  GEDatosAnimacion3d* mayus = x.c.GetDatos("PANZER3_SK.ABI");
  ASSERT_NE(mayus, nullptr);
  EXPECT_NE(mayus, d);
  EXPECT_TRUE(mayus->EsValido());
  EXPECT_EQ(x.c.GetDatos("PANZER3_SK.ABI"), mayus);
  EXPECT_EQ(x.c.m_aCubos[GEAnimCache::NUM_CUBOS + 5].Num(), 1);
  // A file that does not load stays as invalid data and is not tried again.
  prueba::CapturaLog log;
  GEDatosAnimacion3d* falta = x.c.GetDatos("falta.abi");
  ASSERT_NE(falta, nullptr);
  EXPECT_FALSE(falta->EsValido());
  const int lineas = log.count("falta");
  EXPECT_GT(lineas, 0);
  EXPECT_EQ(x.c.GetDatos("falta.abi"), falta);
  EXPECT_EQ(log.count("falta"), lineas);
  // Names longer than 35 characters are kept whole.
  const std::string largo(40, 'x');
  GEDatosAnimacion3d* l = x.c.GetDatos(largo.c_str());
  EXPECT_EQ(x.c.GetDatos(largo.c_str()), l);
  EXPECT_NE(x.c.GetDatos((largo + "y").c_str()), l);
}

TEST(AnimCache, Reproductores) {
  Cache x;
  std::unique_ptr<GEReproductorAnimacion> r = x.c.CreaReproductor("panzer3_sk.abi");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->EstaAsignado());
  EXPECT_EQ(r->GetDatos(), x.c.GetDatos("panzer3_sk.abi"));
  std::unique_ptr<GEReproductorAnimacion> otro = x.c.CreaReproductor("Panzer3_sk.abi");
  ASSERT_NE(otro, nullptr);
  EXPECT_NE(otro.get(), r.get());
  prueba::CapturaLog log;
  EXPECT_EQ(x.c.CreaReproductor("falta.abi"), nullptr) << "no player on data that did not load";
  r.reset(), otro.reset();
  x.c.Libera();
}

TEST(AnimCache, TablasDeSecuencias) {
  Cache x;
  std::unique_ptr<GECursorAnimacion> a = x.c.GetTabla("tabla");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->m_pTabla, nullptr);
  EXPECT_EQ(a->m_pTabla->GetNum(), GEAnimCache::SECUENCIAS_TABLA_NUEVA);
  std::unique_ptr<GECursorAnimacion> b = x.c.GetTabla("TABLA");
  std::unique_ptr<GECursorAnimacion> c = x.c.GetTabla("tabla");
  EXPECT_EQ(c->m_pTabla, a->m_pTabla);
  EXPECT_NE(b->m_pTabla, a->m_pTabla);
  x.c.LiberaTablas(GEAnimCache::Cubo("tabla"));
  EXPECT_EQ(x.c.m_aCubos[GEAnimCache::Cubo("tabla")].Num(), 0);
}

// A bucket held by an iterator refuses the entry: the data is still handed out, kept aside until
// the cache is released, and the next lookup loads the file again.
TEST(AnimCache, CuboRetenido) {
  Cache x;
  const uint32_t lista = GEAnimCache::NUM_CUBOS + GEAnimCache::Cubo("panzer3_sk.abi");
  GEDatosAnimacion3d* a;
  {
    CIteradorLista<GEAnimCache::Entrada*> it;
    it.Comienza(x.c.m_aCubos[lista]);
    a = x.c.GetDatos("panzer3_sk.abi");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->EsValido());
    EXPECT_EQ(x.c.GetNumDesbordados(), 1u);
  }
  GEDatosAnimacion3d* b = x.c.GetDatos("panzer3_sk.abi");
  EXPECT_NE(b, a);
  EXPECT_EQ(x.c.GetDatos("panzer3_sk.abi"), b);
  x.c.LiberaDatos(GEAnimCache::Cubo("panzer3_sk.abi"));
  EXPECT_EQ(x.c.m_aCubos[lista].Num(), 0);
  x.c.Libera();
  EXPECT_EQ(x.c.GetNumDesbordados(), 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
