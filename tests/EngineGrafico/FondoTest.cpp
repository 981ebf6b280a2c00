// The background scene with its stage file (written by veltatool stage): versions, view order,
// cameras, load progress, masks in every form, ids, volumes and comparables, entities, lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Foco.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/VisualFoco.h"
#include "EscenaPrueba.h"
#include "Utils/Argumentos.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Writes small stage sources as text, has the stage tool turn them into a file in a scratch root,
// and loads that file through GEFondo3D to check what the scene holds. Fuente supplies the text,
// Carga builds and loads it in one step, and Servicios records the load progress. The later tests
// skip the stage file and start from Init3D, or read a stage into such a 3D scene with Carga.
// Success is a return of 0 from Init, Init3D, Carga and MueveEntidad, so tests assert that first
// and look at views, masks or lists afterwards.
std::vector<int32_t>* g_pProgreso = nullptr;

// Installs a progress callback for its own lifetime. The callback captures nothing and finds the
// vector through g_pProgreso, so one instance at a time can record; a second alive at once would
// take the pointer over, and its destructor would clear it for both.
struct Servicios {
  std::vector<int32_t> progreso;
  Servicios() {
    g_pProgreso = &progreso;
    g_ServiciosEscena.fnInformaProgresoCarga = [](int32_t p) { g_pProgreso->push_back(p); };
  }
  ~Servicios() {
    // The service table goes back to its default value before the vector dies, so a load in a
    // later test can't push into a destroyed object.
    g_ServiciosEscena = TServiciosEscena{};
    g_pProgreso = nullptr;
  }
};

// Three views stored A, B, C with different rotations; one prism volume with masks in views 0, 1.
std::string Fuente(int version, const char* extra = "") {
  // The extra text lands between the version line and the first volume, which is where header
  // lines such as "special 0" or "encoding cell" are read. The third number of a view is its
  // rotation in degrees and the fourth its inclination, so the views are told apart later by 10,
  // 20 and -90.
  return "version " + std::to_string(version) + "\n" + extra +
         "volume prism 0 0 0  0 0 1 -10  0 0 8 0 8 8 0 8\n"
         "volume cylinder 30 0 0 4 10\n"
         "view 1 2 10 45\n  mask 0 10 20\n  0012221\n  1222222\n  end\n  mask 1 0 0\n  2\n  end\nend\n"
         "view 3 4 20 45\n  mask 0 5 5\n  *9 2*1 3*2 2*0\n  end\nend\n"
         "view 5 6 -90 45\nend\n";
}

// Member order matters: the pool, root, services and log are built before the scene and destroyed
// after it, so they are there for the whole load and for the scene's release. The constructor only
// stores Init's result in r; each test decides which value it expects.
struct Carga {
  PoolListas pool;
  RaizPrueba raiz;
  Servicios servicios;
  CapturaLog log;
  GEFondo3D escena;
  int32_t r = -1;
  explicit Carga(const std::string& fuente, const char* des = nullptr, bool mascaras = true) {
    // EXPECT and not ASSERT, since googletest's fatal assertions return from the function and
    // can't be used in a constructor. A failed build therefore still goes on to Init, and the
    // message names the tool's log.
    EXPECT_TRUE(raiz.construye("stage", fuente, "S.ESC")) << raiz.ruta("tool.log");
    r = escena.Init("S.ESC", 0, nullptr, des, nullptr, mascaras);
  }
};

TEST(Fondo3D, EveryVersionLoadsItsViewsInOrder) {
  for (int version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    Carga c(Fuente(version));
    ASSERT_EQ(c.r, 0) << c.log.text;
    EXPECT_EQ(c.escena.m_uEstado, GEFondo3D::ESTADO_PREDIBUJADO);
    ASSERT_EQ(c.escena.m_uNumVistas, 3u);
    // Views A, B, C: versions 0 and 1 store C, A, B (the last view first) and read them back in order.
    const float esperado[3] = {10, 20, -90};
    // Read through the file object, the cameras come out in source order whatever the order of the
    // bytes on disk; the raw read below shows that the two orders really differ.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(c.escena.m_Fichero.GetCamara(i)->fRotacion, esperado[i]) << i;
    const std::vector<uint8_t> bytes = c.raiz.lee("S.ESC");
    float primera;
    // Rotation of the first stored camera, taken straight from the file: byte 80 in versions 0 and
    // 1, byte 81 in version 2. It is copied out because 81 isn't aligned for a float.
    std::memcpy(&primera, &bytes[version == 2 ? 73 + 8 : 72 + 8], 4);
    EXPECT_EQ(primera, version == 2 ? 10.f : -90.f);
    EXPECT_TRUE(c.escena.GetCamara(2)->m_bEspecial);
    EXPECT_FALSE(c.escena.GetCamara(1)->m_bEspecial);
    // -90 degrees is 0xC0000000.
    const GEVistaFondo* v = c.escena.GetCamara(2);
    EXPECT_EQ(v->m_uRotacion, 0xC0000000u);
    // Angles are fractions of a full turn of 2^32, so 45 degrees is an eighth: 0x20000000.
    EXPECT_EQ(v->m_uInclinacion, 0x20000000u);
    // The stage itself accounts for the first 25, and the views share the other 75: with three
    // views each adds 25.
    EXPECT_EQ(c.servicios.progreso, (std::vector<int32_t>{25, 50, 75, 100}));
    EXPECT_EQ(c.escena.m_uNumVolumenes, 2u);
    EXPECT_EQ(c.escena.m_aVolumenes[0].m_uColor, 0xFA1Fu);
    EXPECT_NE(c.escena.m_aVolumenes[0].GetComparable(0), nullptr);  // built at the view's load
    EXPECT_EQ(c.escena.GetCamara(3), nullptr);
    // The index comes from where the pointer falls, not from matching a view's start: an address 3
    // bytes inside view 1 still gives 1. One past the last view gives -1.
    EXPECT_EQ(c.escena.GetIndiceCamara(reinterpret_cast<const uint8_t*>(c.escena.GetCamara(1)) + 3), 1);
    EXPECT_EQ(c.escena.GetIndiceCamara(c.escena.GetCamara(2) + 1), -1);
  }
}

TEST(Fondo3D, MasksDecodeAlikeInEveryForm) {
  // Expected cells, row by row, the same digits as the first mask of view A in Fuente. One
  // expectation serves all the forms, so a decoder that differs in one encoding fails under that
  // form's trace.
  const std::vector<std::vector<uint8_t>> filas = {{0, 0, 1, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 2, 2}};
  for (const char* forma : {"0", "1", "2cell", "2span", "2best"}) {
    SCOPED_TRACE(forma);
    // The first character of a form is the version and the rest names an encoding: "2span" gives
    // version 2 and the line "encoding span", while "0" has nothing after it and adds no line.
    const std::string extra = forma[1] ? std::string("encoding ") + (forma + 1) + "\n" : "";
    Carga c(Fuente(forma[0] - '0', extra.c_str()));
    ASSERT_EQ(c.r, 0);
    GEVistaFondo* v = c.escena.GetCamara(0);
    ASSERT_EQ(v->GetNumGrupos(), 2u);
    GEMascaraGraficaDelta* m = v->GetGrupo(0)->GetMascara(0);
    ASSERT_TRUE(m->EsValida());
    m->Prepara(0, m->GetRect());
    for (int y = 0; y < 2; ++y) {
      uint8_t out[7];
      ASSERT_EQ(m->DibujaFila(0, y, 0, 7, out), 0);
      EXPECT_EQ(std::vector<uint8_t>(out, out + 7), filas[size_t(y)]) << y;
    }
    // The group takes its position from the "mask 0 10 20" line, and below, its volume pointer
    // leads into the scene's own array, so it is valid as long as that array is.
    EXPECT_EQ(v->GetGrupo(0)->m_Rect.x, 10);
    EXPECT_EQ(v->GetGrupo(0)->m_pVolumen, &c.escena.m_aVolumenes[0]);
  }
}

TEST(Fondo3D, MaskIdsFollowTheGroups) {
  // Items of volumes 4, 4, 7, 4: groups 4, 7, 4 and ids 0x00000, 0x00001, 0x10000, 0x20000.
  std::string f = "version 2\n";
  // Eight volumes, so that the indices 4 and 7 used by the masks exist; an item naming a volume
  // past the count makes the load fail.
  for (int i = 0; i < 8; ++i) f += "volume cylinder 0 0 0 1 1\n";
  f += "view 0 0 0 45\n";
  for (int v : {4, 4, 7, 4}) f += "  mask " + std::to_string(v) + " 0 0\n  22\n  end\n";
  f += "end\n";
  Carga c(f, nullptr, false);
  ASSERT_EQ(c.r, 0);
  EXPECT_EQ(c.escena.GetCamara(0)->GetNumGrupos(), 0u);  // masks left for later
  uint32_t ids[4] = {};
  // Loading the masks by hand also reports an id for each item: the group's index in the high 16
  // bits and the place within the group in the low 16. Only neighbouring items of the same volume
  // share a group, so the last 4, after the 7, opens group 2 instead of rejoining group 0.
  ASSERT_EQ(c.escena.m_Fichero.CargaMascaras(0, ids), 0);
  EXPECT_EQ(std::vector<uint32_t>(ids, ids + 4), (std::vector<uint32_t>{0x00000, 0x00001, 0x10000, 0x20000}));
  EXPECT_EQ(c.escena.GetCamara(0)->GetNumGrupos(), 3u);
  EXPECT_EQ(c.escena.GetCamara(0)->GetGrupo(2)->GetNumMascaras(), 1u);
}

TEST(Fondo3D, NoPreloadCamLoadsNoViewYetReachesItsState) {
  CArgumentos args;
  args.Add("NoPreloadCam", "");
  CArgumentos* anterior = g_pArgumentos;
  // The argument list is swapped in just around the load and put back before the first ASSERT. An
  // ASSERT returns from the test, and would otherwise leave the global pointing at a dead local.
  g_pArgumentos = &args;
  Carga c(Fuente(2));
  g_pArgumentos = anterior;
  ASSERT_EQ(c.r, 0);
  // Only the stage's own 25 is reported, as no view is loaded; the scene still reaches its normal
  // state, and PreparaVista then loads a view on demand.
  EXPECT_EQ(c.servicios.progreso, (std::vector<int32_t>{25}));
  EXPECT_EQ(c.escena.m_uEstado, GEFondo3D::ESTADO_PREDIBUJADO);
  EXPECT_FALSE(c.escena.GetCamara(0)->EstaCargada());
  EXPECT_EQ(c.escena.PreparaVista(0, true), 0);
  EXPECT_TRUE(c.escena.GetCamara(0)->EstaCargada());
}

TEST(Fondo3D, SpecialFlagZeroAndViewsWithoutWater) {
  Carga c(Fuente(2, "special 0\n"));
  ASSERT_EQ(c.r, 0);
  // In the default source this same view comes out special, so the header line is what clears the
  // flag.
  EXPECT_FALSE(c.escena.GetCamara(2)->m_bEspecial);
  EXPECT_FALSE(c.escena.GetCamara(0)->m_MascaraAgua.TieneDatos());
  EXPECT_EQ(c.escena.GetCamara(0)->GetNumGrupos(), 2u);
  // A water mask is read with its rows.
  Carga agua("version 1\nview 0 0 0 45\n  water 16\n  01 02 03\n  04\n  end\nend\n");
  ASSERT_EQ(agua.r, 0);
  // Rows may differ in length: the two here hold 3 bytes and 1, which gives a height of 2 and 4
  // bytes of row data, while the width of 16 comes from the "water" line.
  const GEMascaraAgua& a = agua.escena.GetCamara(0)->m_MascaraAgua;
  ASSERT_TRUE(a.TieneDatos());
  EXPECT_EQ(a.m_uAncho, 16u);
  EXPECT_EQ(a.m_uAlto, 2u);
  EXPECT_EQ(agua.escena.GetCamara(0)->m_MascaraAgua.GetTamFilas(), 4u);
}

TEST(Fondo3D, MissingDesLogsTwiceAndLoads) {
  Carga c(Fuente(2), "NOHAY.DES");
  EXPECT_EQ(c.r, 0);
  size_t n = 0;
  // Each search starts one character past the last hit, so repeated messages are counted
  // separately.
  for (size_t p = c.log.text.find(".DES no Encontrado"); p != std::string::npos; p = c.log.text.find(".DES no Encontrado", p + 1)) ++n;
  EXPECT_EQ(n, 2u);
  EXPECT_FALSE(c.escena.m_Pegotes.m_bCargado);
  // A .DES whose view count differs from the stage's is refused.
  c.raiz.escribe("MAL.DES", std::string("FDES0100") + std::string(20, '\0') + std::string("\x07\0\0\0", 4) + std::string(8, '\0'));
  GEFondo3D otra;
  // The .DES just written carries 7 where the stage has 3 views. This is an error of its own, 6,
  // and unlike a missing .DES it leaves the scene empty.
  EXPECT_EQ(otra.Init("S.ESC", 0, nullptr, "MAL.DES", nullptr, true), 6);
  EXPECT_EQ(otra.m_uEstado, GEFondo3D::ESTADO_VACIO);
}

TEST(Fondo3D, RefusesBadStageFiles) {
  struct Caso {
    const char* nombre;
    std::string fuente;
  };
  PoolListas pool;
  RaizPrueba raiz;
  CapturaLog log;
  ASSERT_TRUE(raiz.construye("stage", Fuente(2), "S.ESC"));
  const std::vector<uint8_t> bueno = raiz.lee("S.ESC");
  // Each call takes its own copy of the bytes and a fresh scene, so one refusal can't influence
  // the next. The inputs differ from a good file in one respect, which makes that change the
  // reason for the 1.
  auto prueba = [&](std::vector<uint8_t> bytes, const char* que) {
    raiz.escribe("M.ESC", bytes);
    GEFondo3D e;
    EXPECT_EQ(e.Init("M.ESC", 0, nullptr, nullptr, nullptr, true), 1) << que;
    EXPECT_EQ(e.m_uEstado, 0u) << que;
  };
  std::vector<uint8_t> v3 = bueno;
  v3[0] = 3;
  prueba(v3, "version 3");
  prueba(std::vector<uint8_t>(bueno.begin(), bueno.begin() + 40), "short header");
  std::vector<uint8_t> nueve = bueno;
  nueve[29] = 9;  // N
  prueba(nueve, "nine views");
  std::vector<uint8_t> volumen = bueno;
  // The good file counts 2 volumes and the second mask of view A names volume 1. With the count
  // lowered to 1 the valid indices end at 0, so the item must be refused rather than index past
  // the volumes.
  volumen[33] = 1;  // V = 1: the mask items name volume 1
  prueba(volumen, "mask of a volume past V");
  GEFondo3D falta;
  EXPECT_EQ(falta.Init("NOHAY.ESC", 0, nullptr, nullptr, nullptr, true), 1);
}

TEST(Fondo3D, Init3DBuildsFiveViews) {
  PoolListas pool;
  GEFondo3D e;
  ASSERT_EQ(e.Init3D(5), 0);
  EXPECT_EQ(e.m_uEstado, GEFondo3D::ESTADO_3D);
  // Views 0 and 1 share heading 0 and the others follow in quarter turns. They differ in
  // inclination: view 0 has 0x40000000, 90 degrees, and the rest 2^32 / 9 cut to an integer, 40
  // degrees.
  const uint32_t rot[5] = {0, 0, 0x40000000u, 0x80000000u, 0xC0000000u};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(e.GetVista3D(i)->m_uRotacion, rot[i]) << i;
    EXPECT_EQ(e.GetVista3D(i)->m_uInclinacion, i == 0 ? 0x40000000u : 477218588u) << i;
  }
  EXPECT_EQ(e.GetCamara(0), nullptr);
  GEBufferRender3D t;
  EXPECT_EQ(e.Dibuja3D(GECamara{}, TRect{}, true, t, 1.0f, 1.0f), 0);  // no geometry loaded: nothing drawn
  EXPECT_FALSE(t.EstaPreparado());
  e.Reset();
  e.Reset();  // twice is harmless
  EXPECT_EQ(e.m_uEstado, 0u);
}

// A stage read into a 3D scene (the developers' test scenes): its volumes and camera records come
// in, the scene stays 3D with no more views than it had; an empty scene or a broken file refuses.
TEST(Fondo3D, AStageReadIntoASceneKeepsItsKindAndViews) {
  PoolListas pool;
  RaizPrueba raiz;
  CapturaLog log;
  ASSERT_TRUE(raiz.construye("stage", Fuente(2), "S.ESC"));
  GEFondo3D vacia;
  EXPECT_EQ(vacia.Carga("S.ESC"), 1);
  // One count above and one below the three cameras in the file: 5 views shrink to 3, while 2 stay
  // 2.
  for (uint32_t vistas : {5u, 2u}) {
    SCOPED_TRACE(vistas);
    GEFondo3D e;
    ASSERT_EQ(e.Init3D(vistas), 0);
    ASSERT_EQ(e.Carga("S.ESC"), 0) << log.text;
    EXPECT_EQ(e.m_uEstado, GEFondo3D::ESTADO_3D);
    EXPECT_EQ(e.m_uNumVistas, std::min(vistas, 3u));
    ASSERT_EQ(e.m_uNumVolumenes, 2u);
    EXPECT_EQ(e.m_aVolumenes[1].m_vPos.x, 30.0f);
    // The file object keeps all three camera records even when the scene has just two views, so
    // its count must not be used as the bound for GetVista3D.
    ASSERT_EQ(e.m_Fichero.GetNumCamaras(), 3u);
    EXPECT_EQ(e.m_Fichero.GetCamara(2)->fRotacion, -90.0f);
    ASSERT_NE(e.GetCamara(1), nullptr);
    EXPECT_NE(e.GetVista3D(1), nullptr);
    EXPECT_EQ(e.GetVista3D(e.m_uNumVistas), nullptr);
  }
  std::vector<uint8_t> corto = raiz.lee("S.ESC");
  corto.resize(20);
  raiz.escribe("C.ESC", corto);
  GEFondo3D e;
  ASSERT_EQ(e.Init3D(5), 0);
  EXPECT_EQ(e.Carga("C.ESC"), 1);
  EXPECT_EQ(e.Carga("NOHAY.ESC"), 1);
  // A failed read leaves the scene in its 3D state, where a failed Init ends with an empty one.
  EXPECT_EQ(e.m_uEstado, GEFondo3D::ESTADO_3D);
  EXPECT_NE(log.text.find("ERR: Fichero de escenario"), std::string::npos);
}

TEST(Fondo3D, EntitiesRenderersAndLights) {
  PoolListas pool;
  GEFondo3D a, b;
  ASSERT_EQ(a.Init3D(5), 0);
  ASSERT_EQ(b.Init3D(5), 0);
  // Different light indices per scene, so that m_iLuz shows which scene last took the entity in.
  a.m_iLuz = 1;
  b.m_iLuz = 2;
  GEEntidadVisual* e = a.CreaEntidad(&a.m_lBichos);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_iLuz, 1);
  GEEntidadVisual* otra = a.CreaEntidad(&a.m_lBichos);
  EXPECT_EQ(a.MueveEntidad(&a, e), 0);  // to the same scene: to the end of its list
  EXPECT_EQ(a.m_lBichos.Ultimo()->m_Elemento, e);
  EXPECT_EQ(a.MueveEntidad(&b, e), 0);
  EXPECT_EQ(e->m_iLuz, 2);
  EXPECT_EQ(b.m_lBichos.Num(), 1);
  EXPECT_EQ(a.MueveEntidad(&b, e), 1);  // no longer in a
  {
    // The iterator lives in its own block: leaving it ends the hold on b's list before the steps
    // that follow.
    CIteradorLista<GEEntidadVisual*> it;
    it.Comienza(b.m_lBichos);  // b's list held: the move is refused and the entity stays
    EXPECT_EQ(a.MueveEntidad(&b, otra), 1);
    EXPECT_EQ(a.m_lBichos.Num(), 1);
  }
  EXPECT_EQ(a.PasaEntidadAPreferentes(otra), 0);
  EXPECT_EQ(a.m_lPreferentes.Num(), 1);
  GERenderEscena* r = a.CreaRender();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(a.TieneRenderActivo());
  r->m_uFlags |= GERenderEscena::FLAG_DESACTIVADO;
  EXPECT_FALSE(a.TieneRenderActivo());
  a.DestruyeRender(r);
  EXPECT_EQ(a.m_lRenders.Num(), 0);
  // Additional scenes: a second add of the same scene keeps the first record.
  TArcoEscenaAdicional uno{1, 0, 5}, dos{0, 0, 0};
  EXPECT_TRUE(a.AnadeEscenaAdicional(&b, &uno));
  EXPECT_TRUE(a.AnadeEscenaAdicional(&b, &dos));
  ASSERT_EQ(a.m_lEscenasAdicionales.Num(), 1);
  // The record is kept by address, so the one passed in must outlive its use by the scene. The
  // second add also answers true, though its record is ignored.
  EXPECT_EQ(a.m_lEscenasAdicionales.Primero()->m_Elemento->pRegistro, &uno);
}

TEST(Foco, PatchFollowsOriginAndTarget) {
  PoolListas pool;
  GEFondo3D e;
  ASSERT_EQ(e.Init3D(5), 0);
  GEFoco* f = e.CreaFoco();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->SetDestino({1, 1, 0}));  // before Crea
  EXPECT_EQ(f->GetEntidad(), nullptr);
  ASSERT_TRUE(f->Crea({0, 0, 0}, {0, 0, 0}, 3));
  EXPECT_FLOAT_EQ(f->GetLargo(), 4);  // origin and target together: L = 4, heading 0
  EXPECT_EQ(f->GetEntidad()->m_iAngulo, 0u);
  ASSERT_EQ(e.m_lEntidadesFocos.Num(), 1);
  ASSERT_TRUE(f->SetOrigen({0, 0, 9}));  // straight above: L = 4 (1 - 9/10)
  EXPECT_NEAR(f->GetLargo(), 0.4f, 1e-6);
  // Target due +y of an origin over (0, 0): the heading becomes a quarter turn, and the entity
  // moves to the target, not to the origin.
  ASSERT_TRUE(f->SetDestino({0, 10, 0}));
  EXPECT_EQ(f->GetEntidad()->m_iAngulo, 0x40000000u);
  EXPECT_EQ(f->GetEntidad()->m_vPosVolumen.y, 10);
  const GEVolumen& v = f->GetEntidad()->m_Volumen;
  ASSERT_EQ(v.m_uNumPuntos, 4u);
  EXPECT_FLOAT_EQ(v.m_pPuntos[1].x, 3 + f->GetLargo() * 3);
  EXPECT_FLOAT_EQ(v.m_afPlano[3], -2);
  // Switching off only deactivates the visual; the entity stays in the scene's list until
  // DestruyeFoco takes it out.
  f->SetEncendido(0);
  EXPECT_FALSE(static_cast<GEVisualFoco*>(f->GetEntidad()->GetVisual(0))->EsActivo());
  e.DestruyeFoco(f);
  EXPECT_EQ(e.m_lEntidadesFocos.Num(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
