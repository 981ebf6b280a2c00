// The unit's animator forwarders: every model filter operation reaches the filter through unit,
// animator and controller with its arguments unchanged, and is dropped without a fuss at any
// missing link; the other forwarders reach the animator's drawing overrides, nodes, geometry,
// volume, reference settings, shadow and highlight.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/Volumen.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace {

// Writes each call it gets as "Name(arguments)".
std::string g_sLlamadas;

// The overload is picked by the exact argument type of the operation, so a type change in a
// forwarder shows in the text. The pointer overload below matters here: without it a pointer would
// convert to bool and be written as "1".
void Texto(std::string& s, bool b) { s += b ? "1" : "0"; }
void Texto(std::string& s, int32_t i) { s += std::to_string(i); }
// The "u" suffix keeps unsigned apart from signed: 0xFFFFFFFF is written as "4294967295u", where
// an int32_t would give "-1".
void Texto(std::string& s, uint32_t u) { s += std::to_string(u) + "u"; }
// %g keeps six significant digits and drops trailing zeros, so 0.1f reads "0.1", 2e3f reads "2000"
// and -2 reads "-2". Expected texts must be written in that form, and a difference beyond the
// sixth digit goes unseen.
void Texto(std::string& s, float f) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%g", double(f));
  s += sz;
}
// Writes the pointed-to values and not the address, so a row compares the content of the point,
// and a null argument stays visible as "null".
void Texto(std::string& s, const TVector3* p) {
  if (!p) {
    s += "null";
    return;
  }
  s += "{";
  // The comma operator runs these strictly left to right, which fixes the order x, y, z.
  Texto(s, p->x), s += " ", Texto(s, p->y), s += " ", Texto(s, p->z);
  s += "}";
}

// Built with the operation's name and then called with its arguments. The deduced pack A keeps
// each argument's own type, which is what selects the Texto overload.
struct Anota {
  const char* szNombre;
  template <class... A>
  void operator()(A... a) const {
    std::string s = std::string(szNombre) + "(";
    // The fold below also goes left to right: the first argument gets no comma and clears the
    // flag, the later ones get one. With an empty pack nothing is added, which leaves
    // "QuitaPivote()".
    bool bPrimero = true;
    ((s += bPrimero ? "" : ",", bPrimero = false, Texto(s, a)), ...);
    // Appends instead of assigning, so an operation that arrives twice leaves two texts in a row
    // and fails the comparison.
    g_sLlamadas += s + ")";
  }
};

// Stands in for a real filter and does nothing but record. The tests read what arrived from
// g_sLlamadas, not from the object.
class FiltroGrabador : public FiltroAnimador {
 public:
// Both parametros and argumentos come with their own parentheses, so the body reads as
// Anota{"SetElevacion"} followed directly by its argument list, which is the call. The override
// keyword makes compilation fail if a row stops matching a virtual of FiltroAnimador.
#define VELTA_GRABA(nombre, parametros, argumentos) \
  void nombre parametros override { Anota{#nombre} argumentos; }
  // One override per row of the operation list, so an operation added there is recorded without
  // touching this class; its row in Reenvios() has to be written by hand.
  VELTA_OPERACIONES_FILTRO(VELTA_GRABA)
#undef VELTA_GRABA
};

// The single row answers to "GRABADOR". "NINGUNO" is left out on purpose of the tests below: a
// definition naming it ends up with a controller that has no filter.
TEntradaRegistro<FiltroAnimador> g_FilasPrueba[] = {
    {"GRABADOR", []() -> FiltroAnimador* { return new FiltroGrabador; }},
};

// Member order matters: mundo exists before conMundo publishes its address in g_pMundo, and ani is
// built after that and destroyed before it. filasAntes is read while the members are initialised,
// so it holds the registry rows from before the constructor body replaces them.
struct ReenviosAnimador : ::testing::Test {
  // A world with exactly one scenario: index 0 gives the members below, any other index gives
  // null, in step with GetNumEscenarios().
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
    IEscenario* GetEscenario(int32_t i) override { return i == 0 ? &registro : nullptr; }
    int32_t GetNumEscenarios() const override { return 1; }
    GEFondo3D fondo;
    CEscenario registro;
  };
  Escenarios escenarios;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  test_ani::EntornoAni ani;
  std::span<TEntradaRegistro<FiltroAnimador>> filasAntes = g_RegistroFiltros.GetFilas();

  ReenviosAnimador() {
    mundo.m_pGestorEscenarios = &escenarios;
    g_RegistroFiltros.SetFilas(g_FilasPrueba);
    // Writes two definitions that differ only in their .FILTRO name. The tests open them by bare
    // file name, as "GRABADOR.ANI" and "NINGUNO.ANI".
    for (const char* szFiltro : {"GRABADOR", "NINGUNO"})
      ani.dir.write(std::string("DATA/ANIMS/") + szFiltro + ".ANI",
                    std::string("[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO ") + szFiltro +
                        " .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS ( "
                        "[ .SEC QUIETO .USAR Parado .CICLICA 1 ] ) ] ) ] ) ]");
    // The record is a global that outlives each test; the test for missing links relies on finding
    // it empty and never clears it itself.
    g_sLlamadas.clear();
  }
  ~ReenviosAnimador() override {
    // The registry is global too, so the earlier rows go back for whatever test runs next.
    g_RegistroFiltros.SetFilas(filasAntes);
    mundo.m_pGestorEscenarios = nullptr;
  }
};

// A unit holding an animator of that definition (the unit lets it go before both die).
struct UnidadAnimada {
  explicit UnidadAnimada(const char* szAni) {
    EXPECT_EQ(a.InitAni(0, szAni, 5, 20, false), 0);
    u.m_pAnimador = &a;
  }
  // Members die in reverse order, a before u, so without this the unit would reach its own
  // destructor with a pointer to a dead animator.
  ~UnidadAnimada() { u.m_pAnimador = nullptr; }
  CBicho u;
  AnimadorSimple a;
};

// One call of every filter operation through the unit, and what the filter must see.
struct TReenvio {
  std::function<void(CBicho&)> fnLlama;
  const char* szVisto;
};
// At namespace scope the lambdas can use it without a capture, and its address stays valid for as
// long as the static table that refers to it.
const TVector3 kPunto{1.5f, -2, 3};
// Built once, on the first call, and shared by two tests. Arguments of one call differ where
// possible, as in SetGiroRuedas(1,-2,3,-4), so that a swapped pair changes the text. Anim_Cabeza
// has no operation of its own and must arrive as MiraAngulo.
const std::vector<TReenvio>& Reenvios() {
  static const std::vector<TReenvio> v = {
      {[](CBicho& b) { b.Anim_SetSuspension(-7, 9); }, "SetSuspension(-7,9)"},
      {[](CBicho& b) { b.Anim_SetElevacion(2.5f); }, "SetElevacion(2.5)"},
      {[](CBicho& b) { b.Anim_SetMiradaBloqueada(true); }, "SetMiradaBloqueada(1)"},
      {[](CBicho& b) { b.Anim_MiraPunto(true, &kPunto); }, "MiraPunto(1,{1.5 -2 3})"},
      {[](CBicho& b) { b.Anim_MiraPunto(false, nullptr); }, "MiraPunto(0,null)"},
      {[](CBicho& b) { b.Anim_MiraAngulo(true, -(1 << 30)); }, "MiraAngulo(1,-1073741824)"},
      {[](CBicho& b) { b.Anim_Cabeza(1, 12345); }, "MiraAngulo(1,12345)"},
      {[](CBicho& b) { b.Anim_SetInclinacion(0.25f); }, "SetInclinacion(0.25)"},
      {[](CBicho& b) { b.Anim_SetInclinacionFoco(-0.5f); }, "SetInclinacionFoco(-0.5)"},
      {[](CBicho& b) { b.Anim_SetCabeceoTiburon(0.125f); }, "SetCabeceoTiburon(0.125)"},
      {[](CBicho& b) { b.Anim_SetSuspensionCuerpo(0.1f, 0.2f); }, "SetSuspensionCuerpo(0.1,0.2)"},
      {[](CBicho& b) { b.Anim_SetInclinacionTramos(-0.3f, 0.4f); }, "SetInclinacionTramos(-0.3,0.4)"},
      {[](CBicho& b) { b.Anim_SetPivoteCuerpo(&kPunto); }, "SetPivoteCuerpo({1.5 -2 3})"},
      {[](CBicho& b) { b.Anim_SetAnguloPivoteCuerpo(1 << 29); }, "SetAnguloPivoteCuerpo(536870912)"},
      {[](CBicho& b) { b.Anim_QuitaPivoteCuerpo(); }, "QuitaPivoteCuerpo()"},
      {[](CBicho& b) { b.Anim_Reservado(0xFFFFFFFFu); }, "Reservado(4294967295u)"},
      {[](CBicho& b) { b.Anim_Reservado2(); }, "Reservado2()"},
      {[](CBicho& b) { b.Anim_SetPivote(&kPunto); }, "SetPivote({1.5 -2 3})"},
      {[](CBicho& b) { b.Anim_SetAnguloPivote(-3); }, "SetAnguloPivote(-3)"},
      {[](CBicho& b) { b.Anim_QuitaPivote(); }, "QuitaPivote()"},
      {[](CBicho& b) { b.Anim_SetDireccion(100); }, "SetDireccion(100)"},
      {[](CBicho& b) { b.Anim_SetDireccion2(-100); }, "SetDireccion2(-100)"},
      {[](CBicho& b) { b.Anim_SetGiroRuedas(1, -2, 3, -4); }, "SetGiroRuedas(1,-2,3,-4)"},
      {[](CBicho& b) { b.Anim_SetGiroTodasRuedas(INT32_MIN); }, "SetGiroTodasRuedas(-2147483648)"},
      {[](CBicho& b) { b.Anim_SetAlturaRuedas(true, false, false, true, 1, 2.5f, -3, 4); },
       "SetAlturaRuedas(1,0,0,1,1,2.5,-3,4)"},
      {[](CBicho& b) { b.Anim_SetAvanceOrugaIzq(0.75f); }, "SetAvanceOrugaIzq(0.75)"},
      {[](CBicho& b) { b.Anim_SetAvanceOrugaDer(-0.75f); }, "SetAvanceOrugaDer(-0.75)"},
      {[](CBicho& b) { b.Anim_SetElevacionCanon(0.3f); }, "SetElevacionCanon(0.3)"},
      {[](CBicho& b) { b.Anim_SetGiroTorreta(3.14159f); }, "SetGiroTorreta(3.14159)"},
      {[](CBicho& b) { b.Anim_SetRetrocesoCanon(6); }, "SetRetrocesoCanon(6)"},
      {[](CBicho& b) { b.Anim_SetAperturaTrampilla(0.5f); }, "SetAperturaTrampilla(0.5)"},
      {[](CBicho& b) { b.Anim_SetAperturaEscotillaTorreta(0.6f); }, "SetAperturaEscotillaTorreta(0.6)"},
      {[](CBicho& b) { b.Anim_SetAperturaEscotillasTraseras(0.7f); }, "SetAperturaEscotillasTraseras(0.7)"},
      {[](CBicho& b) { b.Anim_SetAlturaRuedaIzq(3, -1.25f); }, "SetAlturaRuedaIzq(3,-1.25)"},
      {[](CBicho& b) { b.Anim_SetAlturaRuedaDer(-1, 1.25f); }, "SetAlturaRuedaDer(-1,1.25)"},
      {[](CBicho& b) { b.Anim_SetGiroDummy(1e-3f, 2e3f, -7); }, "SetGiroDummy(0.001,2000,-7)"},
  };
  return v;
}

TEST_F(ReenviosAnimador, CadaOperacionDelFiltroLlegaConSusArgumentos) {
  UnidadAnimada ua("GRABADOR.ANI");
  // Checked first because with any other filter every row would compare against an empty record
  // and hide the real cause.
  ASSERT_NE(dynamic_cast<FiltroGrabador*>(ua.a.GetCtrlAnim()->GetFiltro()), nullptr);
  for (const TReenvio& r : Reenvios()) {
    g_sLlamadas.clear();
    r.fnLlama(ua.u);
    // Comparing the whole record checks name, argument order and number of calls at once.
    EXPECT_EQ(g_sLlamadas, r.szVisto);
  }
}

// Unit without animator, animator without controller, controller without filter: nothing.
TEST_F(ReenviosAnimador, SinAnimadorControladorOFiltroNadaOcurre) {
  AnimadorSimple sinControlador, sinFiltro;
  ASSERT_EQ(sinFiltro.InitAni(0, "NINGUNO.ANI", 5, 20, false), 0);
  ASSERT_NE(sinFiltro.GetCtrlAnim(), nullptr);
  // Without this the third case below could pass for the wrong reason.
  ASSERT_EQ(sinFiltro.GetCtrlAnim()->GetFiltro(), nullptr);
  // The casts give the braced list one element type, Animador*, which the loop needs to deduce it.
  for (Animador* p : {static_cast<Animador*>(nullptr), static_cast<Animador*>(&sinControlador),
                      static_cast<Animador*>(&sinFiltro)}) {
    CBicho u;
    u.m_pAnimador = p;
    for (const TReenvio& r : Reenvios()) r.fnLlama(u);
    // Nothing is cleared between rows, so one comparison covers every operation of the pass.
    EXPECT_EQ(g_sLlamadas, "");
    u.m_pAnimador = nullptr;
  }
}

TEST_F(ReenviosAnimador, PosicionAnguloYOrdenFijados) {
  UnidadAnimada ua("NINGUNO.ANI");
  CBicho& u = ua.u;
  AnimadorSimple& a = ua.a;
  u.Anim_FijaPosicionVisual(1, 2, 3);
  u.Anim_FijaAnguloVisual(77);
  u.Anim_FijaPosicionOrden(kPunto);
  EXPECT_TRUE(a.m_bPosicionVisualFija && a.m_bAnguloVisualFijo && a.m_bOrdenForzado);
  EXPECT_EQ(a.m_vPosicionVisual.y, 2.0f);
  EXPECT_EQ(a.m_aAnguloVisual, 77);
  EXPECT_EQ(a.m_vPosOrdForzada.x, 1.5f);
  u.Anim_LiberaPosicionVisual();
  EXPECT_FALSE(a.m_bPosicionVisualFija);
  EXPECT_TRUE(a.m_bAnguloVisualFijo) << "each override is released on its own";
  u.Anim_LiberaAnguloVisual();
  EXPECT_FALSE(a.m_bAnguloVisualFijo);
  // The forced order has its own flag and survives the release of both position and angle.
  EXPECT_TRUE(a.m_bOrdenForzado);
  u.Anim_QuitaPosicionOrden();
  EXPECT_FALSE(a.m_bOrdenForzado);
}

TEST_F(ReenviosAnimador, NodosGeometriaYAspecto) {
  UnidadAnimada ua("NINGUNO.ANI");
  CBicho& u = ua.u;
  AnimadorSimple& a = ua.a;
  CCtrlAnim* c = a.GetCtrlAnim();
  const int32_t iCabeza = a.GetFicheroAni()->GetNodo("Cabeza", false);
  ASSERT_GE(iCabeza, 0);
  u.Anim_OcultaNodo("Cabeza");
  // Bit n of the mask stands for node n. The shift is done on uint64_t because node indices can go
  // past the width of an int.
  EXPECT_NE(c->GetMallasOcultas() & (uint64_t(1) << iCabeza), 0u);
  u.Anim_MuestraNodo("Cabeza");
  EXPECT_EQ(c->GetMallasOcultas(), 0u);
  // A failed lookup must not count as forcing: the valid name on the next line still succeeds.
  EXPECT_FALSE(u.Anim_ForzarGeometriaPorNombre("NoExiste"));
  EXPECT_TRUE(u.Anim_ForzarGeometriaPorNombre("Comando"));
  EXPECT_FALSE(u.Anim_ForzarGeometria(0)) << "already forced";
  u.Anim_QuitaAspecto();
  EXPECT_TRUE(u.Anim_ForzarGeometria(0)) << "clearing the aspect releases the forced geometry";
  // From here on there is no animator: calls with a result give false, and the others only have to
  // return.
  u.m_pAnimador = nullptr;
  EXPECT_FALSE(u.Anim_ForzarGeometria(0));
  EXPECT_FALSE(u.Anim_ForzarGeometriaPorNombre("Comando"));
  u.Anim_OcultaNodo("Cabeza");
  u.Anim_PonAspecto(1);
}

TEST_F(ReenviosAnimador, VolumenDelDibujo) {
  UnidadAnimada ua("NINGUNO.ANI");
  CBicho& u = ua.u;
  AnimadorSimple& a = ua.a;
  // A reference to the entity's own volume, so each check sees what the last setter wrote there.
  const GEVolumen& v = a.GetEntidad()->m_Volumen;
  float r = 0;
  ASSERT_TRUE(u.Anim_GetRadioCilindro(&r));
  // 5 and 20 are the radius and height that UnidadAnimada passes to InitAni.
  EXPECT_EQ(r, 5.0f);
  EXPECT_TRUE(u.Anim_SetRadioCilindro(8));
  EXPECT_EQ(v.m_fRadio, 8.0f);
  EXPECT_EQ(v.m_fAltura, 20.0f);
  EXPECT_FALSE(u.Anim_SetRadioCilindro(0));
  EXPECT_FALSE(u.Anim_SetRadioCilindro(-1));
  EXPECT_EQ(v.m_fRadio, 8.0f);
  u.Anim_SetAltura(33);
  EXPECT_EQ(v.m_fAltura, 33.0f);
  EXPECT_EQ(a.m_Volumen.fAltura, 33.0f) << "kept for the saved game";
  u.Anim_SetVolumenRectangulo(0, -1, 1, 2, -2);
  EXPECT_EQ(v.GetTipo(), GEVolumen::TIPO_CILINDRO) << "height 0 changes nothing";
  // The second pair is given as 2, -2, yet the outline starts at (-1, -2) and goes round through
  // (1, -2) and (1, 2) to (-1, 2).
  u.Anim_SetVolumenRectangulo(12, -1, 1, 2, -2);
  ASSERT_EQ(v.GetTipo(), GEVolumen::TIPO_PRISMA);
  ASSERT_EQ(v.m_uNumPuntos, 4u);
  const TVector2 esperados[4] = {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.m_pPuntos[i].x, esperados[i].x) << i;
    EXPECT_EQ(v.m_pPuntos[i].y, esperados[i].y) << i;
  }
  EXPECT_EQ(a.m_Volumen.iTipo, 2);
  EXPECT_FALSE(u.Anim_GetRadioCilindro(&r));
  EXPECT_FALSE(u.Anim_SetRadioCilindro(4)) << "not a cylinder";
  // Turns the prism back into a cylinder, so the radius query succeeds again; it accepts a null
  // pointer when only the yes or no is wanted.
  u.Anim_SetCilindro(3, 9);
  EXPECT_TRUE(u.Anim_GetRadioCilindro(nullptr));
  EXPECT_EQ(v.m_fRadio, 3.0f);
  u.m_pAnimador = nullptr;
  EXPECT_FALSE(u.Anim_GetRadioCilindro(&r));
  EXPECT_FALSE(u.Anim_SetRadioCilindro(4));
  u.Anim_SetVolumenRectangulo(12, -1, 1, 2, -2);
}

TEST_F(ReenviosAnimador, AjustesDelControladorSombraYValorDelModelo) {
  UnidadAnimada ua("NINGUNO.ANI");
  CBicho& u = ua.u;
  AnimadorSimple& a = ua.a;
  CCtrlAnim* c = a.GetCtrlAnim();
  u.Anim_SetCuadroReferencia(0, 0, 0, 10, 0, 0, 5);
  EXPECT_NE(c->GetMascaraSet() & CCtrlAnim::SET_CUADRO, 0u);
  u.Anim_QuitaCuadroReferencia();
  // Masked with SET_CUADRO because only that bit is under test.
  EXPECT_EQ(c->GetMascaraSet() & CCtrlAnim::SET_CUADRO, 0u);
  u.Anim_SetPuntoReferencia(kPunto, 7);
  EXPECT_NE(c->GetMascaraSet() & CCtrlAnim::SET_PUNTO, 0u);
  u.Anim_SetParametroProfundidad(8000);
  EXPECT_NE(c->GetMascaraSet() & CCtrlAnim::SET_PROFUNDIDAD, 0u);
  u.Anim_SetEscala(1.5f);
  EXPECT_EQ(c->GetEscala(), 1.5f);
  u.Anim_SetSombra(45, 2, true);
  EXPECT_NE(c->GetMascaraSet() & CCtrlAnim::SET_SOMBRA, 0u);
  GEModelo3D* m = c->GetReproductor()->GetModelo();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(u.Anim_GetValorModelo(), m->m_vPivoteRaiz[2]);
  u.m_pAnimador = nullptr;
  EXPECT_EQ(u.Anim_GetValorModelo(), 0.0f);
  u.Anim_SetSombra(45, 2, true);
  u.Anim_SetPuntoReferencia(kPunto, 7);
}

TEST_F(ReenviosAnimador, ResaltadoYAvisosDePisadas) {
  CFicheroMsb* doc = ani.msb.LoadText("[ .VOL ( Cilindro [ .ALTURA 20 .RADIO 5 ] ) .ANIM NINGUNO.ANI ]");
  ASSERT_NE(doc, nullptr);
  AnimadorSimple a;
  ASSERT_EQ(a.Init("UNIDAD", doc->GetRaiz(), 0, false), 0);
  // The document is closed right after Init, and the highlight calls below work without it.
  ani.msb.Close(doc);
  ASSERT_NE(a.GetResaltado(), nullptr);
  CBicho u;
  u.m_pAnimador = &a;
  u.Anim_SetColorResaltado(10, 20, 30);
  EXPECT_EQ(a.GetResaltado()->m_uRojo, 10);
  EXPECT_EQ(a.GetResaltado()->m_iAzul, 30);
  u.Anim_IniciaResaltado(CResaltado::MODO_DESVANECE, 1);
  EXPECT_EQ(a.GetResaltado()->m_iModo, CResaltado::MODO_DESVANECE);
  // 0 comes back both here, with a highlight started, and further down without an animator, so the
  // result does not tell the two apart.
  EXPECT_EQ(u.Anim_TerminaResaltado(), 0);
  {
    test_support::LogCapture log;
    u.Anim_ActivaSonidoPisadas();
    u.Anim_QuitaSonidoPisadas();
    EXPECT_EQ(log.count("WAR: Anim_ActivaSonidoPisadas esta Obsoleta."), 1u) << log.text;
    EXPECT_EQ(log.count("WAR: Anim_QuitaSonidoPisadas esta Obsoleta."), 1u) << log.text;
  }
  u.m_pAnimador = nullptr;
  EXPECT_EQ(u.Anim_TerminaResaltado(), 0);
  u.Anim_IniciaResaltado(3, 1);
}

}  // namespace
