// The world model's saved record: the 184-byte block at its offsets, the prism's points and the
// highlight word, byte-identical after a load; names that end in 0 whatever the record holds, and
// point counts past the record or a highlight record refused. Its graphic in a scene: the entity
// and its list, the shadow modes, the loop over a sequence that does not loop, the highlight, and
// the graphic rebuilt by a load.
#include <gtest/gtest.h>

#include <cstring>

#include "../Animacion/EntornoAni.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/ResaltadoModelo.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

CModelo3DMundo Hoja() {
  CModelo3DMundo m;
  EXPECT_EQ(m.Init(1, "HOJA.ABI", "Abrir", 1, true), 0);
  const TVector2 p[4] = {{0, 0}, {20, 0}, {20, 4}, {0, 4}};
  EXPECT_EQ(m.SetPoligono(4, p, 80), 0);
  m.SetPosicion(1, 2, 3);
  m.SetPosicionSombra({4, 5, 6});
  m.SetAngulo(0x40000000u);
  m.SetEstatico(true);
  m.SetFrame(2.5f);
  return m;
}

TEST(Modelo3DMundo, RegistroDelModelo) {
  CModelo3DMundo m = Hoja();
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  const std::vector<uint8_t>& d = s.datos;
  ASSERT_EQ(d.size(), 184u + 4 * 8 + 4);
  EXPECT_EQ(d[0], 1);  // initialised
  EXPECT_EQ(d[1], 1);  // preferred
  EXPECT_EQ(LeeU32(d, 4), 1u);  // shadow mode
  EXPECT_EQ(d[8], 1);           // static
  EXPECT_STREQ(reinterpret_cast<const char*>(&d[9]), "HOJA.ABI");
  EXPECT_EQ(LeeU32(d, 96), 0x40000000u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&d[100]), "Abrir");
  EXPECT_EQ(LeeU32(d, 160), 1u);
  EXPECT_EQ(d[164], 0);
  EXPECT_EQ(d[165], 1);
  EXPECT_EQ(LeeU32(d, 180), 4u);
  EXPECT_EQ(LeeU32(d, 184 + 32), 0u);  // no highlight
  CModelo3DMundo n;
  ASSERT_EQ(n.Serializa(false, &s), 0);
  EXPECT_EQ(s.cursor, d.size());
  EXPECT_FLOAT_EQ(n.GetPosicionSombra().y, 5.0f);
  EXPECT_FLOAT_EQ(n.GetFrame(), 2.5f);
  StreamMemoria otra;
  ASSERT_EQ(n.Serializa(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
}

TEST(Modelo3DMundo, CargasRechazadasYNombresTerminados) {
  CModelo3DMundo m = Hoja();
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  struct Caso {
    const char* sz;
    size_t uOffset;
    uint8_t uByte;
    bool bCarga;
  } casos[] = {{"points past the record", 183, 0x10, false},
               {"a highlight record", 184 + 32, 1, false},
               {"a shadow mode out of range", 4, 3, false},
               {"unterminated file name", 9 + 62, 'X', true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sz);
    StreamMemoria t;
    t.datos = s.datos;
    if (c.uOffset == 9 + 62)
      std::memset(t.datos.data() + 9, 'X', 63);
    else
      t.datos[c.uOffset] = c.uByte;
    CModelo3DMundo n;
    EXPECT_EQ(n.Serializa(false, &t) == 0, c.bCarga);
    if (c.bCarga) { EXPECT_EQ(std::strlen(n.GetFichero()), 62u); }
    else EXPECT_FALSE(n.EstaListo());
  }
  // Cut copies are refused.
  for (size_t k : {size_t(0), size_t(100), size_t(190), s.datos.size() - 1}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(k));
    CModelo3DMundo n;
    EXPECT_NE(n.Serializa(false, &t), 0) << k;
  }
}

TEST(Modelo3DMundo, SecuenciaYVolumen) {
  CModelo3DMundo m;
  EXPECT_EQ(m.Init(0, "", nullptr, 0, false), 1);  // no file: not ready
  ASSERT_EQ(m.Init(0, "MOLINO.ABI", nullptr, 2, false), 0);
  EXPECT_STREQ(m.GetSecuencia(), "");
  m.SetSecuencia("Girar");
  m.SetSecuencia(nullptr);  // empty or null plays sequence 0 and keeps no name
  EXPECT_STREQ(m.GetSecuencia(), "Girar");
  m.SetPosicionSombra({1, 1, 1});  // only a separate shadow has a position
  EXPECT_FLOAT_EQ(m.GetPosicionSombra().x, 0.0f);
  EXPECT_EQ(m.SetPoligono(-1, nullptr, 5), 1);
  ASSERT_EQ(m.SetCilindro(12, 40), 0);
  EXPECT_EQ(m.GetNumPuntos(), 0);
  EXPECT_FLOAT_EQ(m.GetRadio(), 12.0f);
}

// A world whose scenario 0 has a scene, with the sample box figure in its animation cache
// ("Parado" of 20 frames, "Andar" of 16, neither looping).
struct ConEscena : ::testing::Test {
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
    GEFondo3D fondo;
  };
  test_ani::EntornoAni ani;
  Escenarios escenarios;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  test_support::ScopedValue<IResaltadoModelo* (*)()> conResaltado{g_ServiciosUnidades.fnCreaResaltado,
                                                                   &CreaResaltadoModelo};
  ConEscena() {
    mundo.m_pGestorEscenarios = &escenarios;
    mundo.m_pCacheAnimaciones = &ani.cache;
  }
  ~ConEscena() override { mundo.m_pGestorEscenarios = nullptr, mundo.m_pCacheAnimaciones = nullptr; }
  GEFondo3D& f() { return escenarios.fondo; }
};

TEST_F(ConEscena, EntidadEnSuListaYSinEscenaSoloElEstado) {
  {
    CModelo3DMundo m;
    ASSERT_EQ(m.Init(0, "COMANDO.ABI", "Andar", 0, false), 0);
    GEEntidadVisual* e = m.GetEntidad();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(f().m_lBichos.Busca(e));
    EXPECT_FALSE(e->EstaOculta());
    ASSERT_EQ(e->GetNumVisuales(), 2u);  // the model and the highlight's slot
    auto* v = static_cast<GEVisualModelo3D*>(e->GetVisual(0));
    ASSERT_TRUE(v && v->GetTipo() == GEVisualModelo3D::TIPO);
    EXPECT_EQ(v->GetReproductor(), m.GetReproductor());
    EXPECT_EQ(m.GetNumFrames(), 16);
    EXPECT_EQ(m.GetNumSecuencias(), 2);
    EXPECT_EQ(m.GetSecuencia(2), nullptr);
    EXPECT_EQ(m.GetReproductor()->GetEstado().m_iObjetoSombra, 0);  // shadow drawn with the model
    m.SetPosicion(10, 20, 30);
    m.SetAngulo(0x40000000u);
    ASSERT_EQ(m.SetCilindro(12, 40), 0);
    EXPECT_FLOAT_EQ(e->m_vPosVolumen.y, 20.0f);
    EXPECT_FLOAT_EQ(e->m_vPosVisual.z, 30.0f);
    EXPECT_EQ(e->m_iAngulo, 0x40000000u);
    EXPECT_EQ(e->m_Volumen.GetTipo(), GEVolumen::TIPO_CILINDRO);
    EXPECT_FLOAT_EQ(e->m_Volumen.m_fRadio, 12.0f);
    const TVector2 p[3] = {{0, 0}, {5, 0}, {0, 5}};
    ASSERT_EQ(m.SetPoligono(3, p, 9), 0);
    EXPECT_EQ(e->m_Volumen.GetTipo(), GEVolumen::TIPO_PRISMA);
    EXPECT_FLOAT_EQ(e->m_Volumen.m_pPuntos[1].x, 5.0f);
    m.Libera();
    EXPECT_EQ(f().m_lBichos.Num(), 0);
  }
  CModelo3DMundo pref;
  ASSERT_EQ(pref.Init(0, "COMANDO.ABI", nullptr, 0, true), 0);
  EXPECT_TRUE(f().m_lPreferentes.Busca(pref.GetEntidad()));
  // A re-initialisation drops the old entity; the destructor the last.
  ASSERT_EQ(pref.Init(0, "COMANDO.ABI", nullptr, 0, true), 0);
  EXPECT_EQ(f().m_lPreferentes.Num(), 1);
  {
    CModelo3DMundo otro = std::move(pref);
    EXPECT_EQ(f().m_lPreferentes.Num(), 1);
  }
  EXPECT_EQ(f().m_lPreferentes.Num(), 0);
  // A scenario without a scene keeps the state undrawn.
  CModelo3DMundo sin;
  ASSERT_EQ(sin.Init(3, "COMANDO.ABI", nullptr, 0, false), 0);
  EXPECT_TRUE(sin.EstaListo());
  EXPECT_EQ(sin.GetEntidad(), nullptr);
  sin.Actualiza();
  EXPECT_EQ(sin.GetNumFrames(), 0);
}

TEST_F(ConEscena, ModosDeSombra) {
  CModelo3DMundo ninguna;
  ASSERT_EQ(ninguna.Init(0, "COMANDO.ABI", nullptr, 2, false), 0);
  EXPECT_EQ(ninguna.GetReproductor()->GetEstado().m_iObjetoSombra, -1);
  EXPECT_EQ(ninguna.GetEntidadSombra(), nullptr);

  CModelo3DMundo separada;
  ASSERT_EQ(separada.Init(0, "COMANDO.ABI", "Andar", 1, false), 0);
  EXPECT_EQ(separada.GetReproductor()->GetEstado().m_iObjetoSombra, -1);  // the model casts none itself
  GEEntidadVisual* s = separada.GetEntidadSombra();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(f().m_lBichos.Busca(s));
  EXPECT_EQ(s->GetNumVisuales(), 1u);
  EXPECT_FLOAT_EQ(s->m_Volumen.m_fRadio, CModelo3DMundo::RADIO_SOMBRA);
  separada.SetPosicionSombra({5, 6, 7});
  separada.SetPosicion(100, 100, 0);  // the model moves; the shadow stays
  EXPECT_FLOAT_EQ(s->m_vPosVisual.x, 5.0f);
  EXPECT_FLOAT_EQ(separada.GetEntidad()->m_vPosVisual.x, 100.0f);
  separada.SetAngulo(77);
  EXPECT_EQ(s->m_iAngulo, 77u);
  for (int i = 0; i < 3; ++i) separada.Actualiza();
  auto* vs = static_cast<GEVisualModelo3D*>(s->GetVisual(0));
  ASSERT_NE(vs->GetReproductor(), nullptr);
  const GEEstadoModelo3D& es = vs->GetReproductor()->GetEstado();
  EXPECT_EQ(es.m_iObjeto, -1);  // no meshes, only the shadow
  EXPECT_EQ(es.m_iObjetoSombra, 0);
  EXPECT_EQ(vs->GetReproductor()->GetModelo(), separada.GetReproductor()->GetModelo());
  EXPECT_FLOAT_EQ(es.m_fFrameActual, 2.0f);  // the pose of the last update
  separada.Libera();
  EXPECT_EQ(f().m_lBichos.Num(), 1);  // the other model's entity alone
}

// "Andar" does not loop: the update that finds the cursor on frame 15 puts it back on 0.
TEST_F(ConEscena, SecuenciaSinBucleVuelveAlPrincipio) {
  CModelo3DMundo m;
  ASSERT_EQ(m.Init(0, "COMANDO.ABI", "Andar", 0, false), 0);
  std::vector<float> frames;
  for (int i = 0; i < 32; ++i) {
    m.Actualiza();
    frames.push_back(m.GetFrame());
  }
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(frames[size_t(i)], float(i % 15)) << i;
  // An unknown name plays the first sequence.
  m.SetSecuencia("NoExiste");
  EXPECT_EQ(m.GetNumFrames(), 20);
}

TEST_F(ConEscena, ResaltadoYCargaQueReconstruye) {
  CModelo3DMundo m;
  ASSERT_EQ(m.Init(0, "COMANDO.ABI", "Andar", 1, false), 0);
  ASSERT_NE(m.GetResaltado(), nullptr);
  m.SetColorResaltado(10, 20, 30);
  m.IniciaResaltado(4, 0);
  EXPECT_NE(m.GetEntidad()->GetVisual(1), nullptr);  // the silhouette in the highlight slot
  m.SetPosicion(1, 2, 3);
  m.SetPosicionSombra({4, 5, 6});
  m.SetAngulo(0x20000000u);
  ASSERT_EQ(m.SetCilindro(8, 16), 0);
  m.SetFrame(4.0f);
  m.Actualiza();
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  EXPECT_EQ(LeeU32(s.datos, 184), 1u);  // highlight present, its record follows
  m.Libera();

  CModelo3DMundo n;
  ASSERT_EQ(n.Serializa(false, &s), 0);
  EXPECT_EQ(s.cursor, s.datos.size());
  ASSERT_NE(n.GetEntidad(), nullptr);
  EXPECT_FLOAT_EQ(n.GetEntidad()->m_vPosVisual.y, 2.0f);
  EXPECT_EQ(n.GetEntidad()->m_iAngulo, 0x20000000u);
  EXPECT_FLOAT_EQ(n.GetEntidad()->m_Volumen.m_fRadio, 8.0f);
  EXPECT_FLOAT_EQ(n.GetEntidadSombra()->m_vPosVisual.z, 6.0f);
  // Frame 4 was drawn and the player moved on: the loaded model goes on from where it stood.
  EXPECT_FLOAT_EQ(n.GetReproductor()->GetCursor().GetFrame(), 5.0f);
  EXPECT_EQ(n.GetNumFrames(), 16);
  EXPECT_NE(n.GetEntidad()->GetVisual(1), nullptr);
  StreamMemoria t;
  ASSERT_EQ(n.Serializa(true, &t), 0);
  EXPECT_EQ(t.datos, s.datos);

  // Without a highlight service a record with one is refused.
  test_support::ScopedValue<IResaltadoModelo* (*)()> sin{g_ServiciosUnidades.fnCreaResaltado, nullptr};
  s.cursor = 0;
  CModelo3DMundo r;
  EXPECT_NE(r.Serializa(false, &s), 0);
  EXPECT_FALSE(r.EstaListo());
  EXPECT_EQ(r.GetEntidad(), nullptr);
}

// The static byte is the entity's static-drawing state: the scene's steps before and after a drawn
// frame take a set one to 1 and then 2; it comes back with a load.
TEST_F(ConEscena, EstaticoEsElEstadoDeDibujoDeLaEntidad) {
  CModelo3DMundo m;
  ASSERT_EQ(m.Init(0, "COMANDO.ABI", nullptr, 0, false), 0);
  GEEntidadVisual* e = m.GetEntidad();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_iClase, 0);
  m.SetEstatico(true);
  EXPECT_TRUE(m.EsEstatico());
  EXPECT_EQ(e->m_iClase, 1);
  f().AvanzaClases();
  EXPECT_EQ(e->m_iClase, 2);
  f().ReiniciaClases();
  EXPECT_EQ(e->m_iClase, 1);
  m.SetEstatico(false);
  EXPECT_EQ(e->m_iClase, 0);
  f().ReiniciaClases();
  EXPECT_EQ(e->m_iClase, 0) << "an ordinary entity stays so";

  m.SetEstatico(true);
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  EXPECT_EQ(s.datos[8], 1);
  m.Libera();
  CModelo3DMundo n;
  ASSERT_EQ(n.Serializa(false, &s), 0);
  ASSERT_NE(n.GetEntidad(), nullptr);
  EXPECT_TRUE(n.EsEstatico());
  EXPECT_EQ(n.GetEntidad()->m_iClase, 1);
  // Without a graphic only the byte is kept.
  CModelo3DMundo sin;
  ASSERT_EQ(sin.Init(3, "COMANDO.ABI", nullptr, 0, false), 0);
  sin.SetEstatico(true);
  EXPECT_TRUE(sin.EsEstatico());
}

}  // namespace

}  // namespace VELTA_UNICO
