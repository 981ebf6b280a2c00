// The dummy component: initialisation from DUMMY (default animation, hidden until placed, the
// optional volume), placing at a window and as a cylinder, animator forwarding without animator,
// the debug entry and the saved record of its animator and volume.
#include <gtest/gtest.h>

#include <string>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Base/DebugTraceList.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Each instantiation is an ordinary function returning a new T as a Base*, so its address fits the
// creator column of a registry row. The object leaves here as a raw pointer; this template keeps
// no hold on it.
template <class Base, class T>
Base* Crea() {
  return new T;
}

// The rows the dummy creates by name, and the zone set-ups of the program's wiring.
struct Registros {
  // The rows are members rather than constructor locals, so they exist for as long as the
  // registries are set to them. "Cilindro" names a collision volume in one registry and a
  // selection zone in another; separate registries keep the two apart.
  TEntradaRegistro<Animador> animadores[1] = {{"AnimadorHumano", &Crea<Animador, Animador>}};
  TEntradaRegistro<CVolumenColision> volumenes[1] = {{"Cilindro", &Crea<CVolumenColision, Cilindro>}};
  TEntradaRegistro<ZonaSeleccion> zonas[2] = {{"Mampara", &Crea<ZonaSeleccion, ZonaMampara>},
                                              {"Cilindro", &Crea<ZonaSeleccion, ZonaCilindro>}};
  // Member initialisers run in declaration order before the constructor body, so these three spans
  // hold the previous rows before SetFilas replaces them. Reading them in the body after SetFilas
  // would save the test rows instead.
  std::span<TEntradaRegistro<Animador>> a0 = g_RegistroAnimadores.GetFilas();
  std::span<TEntradaRegistro<CVolumenColision>> v0 = g_RegistroVolumenes.GetFilas();
  std::span<TEntradaRegistro<ZonaSeleccion>> z0 = g_RegistroZonasSeleccion.GetFilas();
  test_support::ScopedValue<TServiciosComponentes> servicios{g_ServiciosComponentes, [] {
    TServiciosComponentes s;
    s.fnIniciaMampara = [](ZonaSeleccion* p, const TVector3& a, const TVector3& b, float h) {
      // The static_cast makes no check, so it relies on the zone having been created through the
      // "Mampara" row. A zone of another class arriving here would be undefined behaviour.
      return static_cast<ZonaMampara*>(p)->InitMampara(a, b, h, false);
    };
    s.fnIniciaCilindro = [](ZonaSeleccion* p, float r, float h) { return static_cast<ZonaCilindro*>(p)->InitCilindro(r, h); };
    return s;
  }()};
  Registros() {
    g_RegistroAnimadores.SetFilas(animadores);
    g_RegistroVolumenes.SetFilas(volumenes);
    g_RegistroZonasSeleccion.SetFilas(zonas);
  }
  // The destructor body runs before the member arrays are destroyed, so the previous rows are back
  // in place before the test rows disappear.
  ~Registros() {
    g_RegistroAnimadores.SetFilas(a0);
    g_RegistroVolumenes.SetFilas(v0);
    g_RegistroZonasSeleccion.SetFilas(z0);
  }
};

// Members are destroyed in reverse order, so the dummy goes first, while its owner, the registries
// and the animation environment still exist. Moving d above them would break that.
struct Dummy : ::testing::Test {
  test_ani::EntornoAni ani;
  Registros registros;
  CBicho soldado;
  CDummy d;
  void SetUp() override {
    // The owner gets a position and an angle different from zero, so that inherited values can be
    // told from defaults. A full turn is 2^32, so 0x20000000 is 45 degrees.
    soldado.SetToken("SOLDADO");
    soldado.m_Pos.vPos = TVector3{5, 6, 7};
    soldado.m_aAngulo = 0x20000000;
    ani.Escribe("Morado.ANI", "", "[ .SEC QUIETO .USAR Parado ] [ .SEC MUERTO .USAR Parado ]");
    ani.Escribe("ASOMADO.ANI", "", "[ .SEC QUIETO .USAR Parado ]");
  }
  // The parsed document is destroyed on return, so the tests look at what the dummy has kept after
  // its data is gone. Several calls may be made on the same dummy, which is how the tests check a
  // repeated initialisation.
  int32_t Init(const char* szTexto) {
    Documento doc(szTexto);
    return d.Init(&soldado, doc.Raiz());
  }
};

TEST_F(Dummy, ADummyWithoutAnimationGetsMoradoAndStaysHiddenUntilPlaced) {
  // The record has a key but no .ANIMACION, so the default animation is chosen for a record that
  // is present, not just for an empty one.
  ASSERT_EQ(Init("[ .X 1 ]"), 0);
  EXPECT_EQ(d.m_bInicializado, 1);
  ASSERT_NE(d.m_pAnimador, nullptr);
  EXPECT_EQ(d.m_pAnimador->m_sAni, "Morado.ANI");
  EXPECT_FALSE(d.m_pAnimador->m_bVisible);
  EXPECT_EQ(d.m_uFlags & CDummy::FL_DUMMY_VISIBLE, 0u);
  EXPECT_EQ(d.m_Pos.vPos.x, 5.0f) << "it starts where its owner stands";
  EXPECT_EQ(d.m_aAnguloBase, 0x20000000u);
  EXPECT_EQ(d.m_pVolColision, nullptr);
  // QUIETO is mapped to Parado in the file written by SetUp. Getting its 20 frames shows that the
  // definition was really loaded, where the name check above would pass on the stored text alone.
  EXPECT_EQ(d.Anim_GetNumFrames(FindGlobalSequence("QUIETO", false)), 20) << "Parado";
  ASSERT_EQ(Init("[ .ANIMACION ASOMADO.ANI ]"), 0);
  EXPECT_EQ(d.m_pAnimador->m_sAni, "ASOMADO.ANI");
  EXPECT_EQ(d.Init(nullptr, nullptr), 1) << "no owner";
}

TEST_F(Dummy, TheVolumeListNeedsBothElementsAndAKnownClass) {
  test_support::LogCapture log;
  // The list holds the class name at index 0 and nothing at index 1, which is the index the
  // warning reports. The failure then climbs through two further messages, and the return value is
  // 1 although the volume is optional.
  EXPECT_EQ(Init("[ .VOLCOLISION ( Cilindro ) ]"), 1);
  EXPECT_TRUE(log.contains("WAR: No Encontrado Index numero: 1\n"));
  EXPECT_TRUE(log.contains("ERR: Init_VolColision devolvio RET_FAIL en Dummy SOLDADO\n"));
  EXPECT_TRUE(log.contains("ERR: Init_VolColision devolvio un RET_FAIL aunque no era necesario\n"));
  EXPECT_EQ(d.m_pVolColision, nullptr);
  EXPECT_EQ(d.m_bInicializado, 0);
  // The volume registry has a single row, "Cilindro", so "Esfera" finds no creator. The next case
  // gets past creation and fails inside the volume's own Init.
  EXPECT_EQ(Init("[ .VOLCOLISION ( Esfera [ .ALTURA 10 ] ) ]"), 1) << "unknown class";
  EXPECT_EQ(Init("[ .VOLCOLISION ( Cilindro [ .RADIO 4 ] ) ]"), 1) << "no ALTURA";
  EXPECT_TRUE(log.contains("ERR: pVolColision->Init devolvio un RET_FAIL\n"));
  // The same dummy accepts a complete list after three failures, so a failed Init does not block a
  // later one.
  ASSERT_EQ(Init("[ .VOLCOLISION ( Cilindro [ .RADIO 4 .ALTURA 30 ] ) ]"), 0);
  ASSERT_NE(d.m_pVolColision, nullptr);
  EXPECT_EQ(d.m_pVolColision->m_fAltura, 30.0f);
}

TEST_F(Dummy, PlacingAtAWindowMovesTheAnimatorToItsScenario) {
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
  CSector* pSector = mapas->GetMapa(0)->GetSectorPorIndice(0);
  ASSERT_EQ(Init("[ ]"), 0);
  // The owner was given coordinates but no sector, and the dummy reports scenario -1 until it is
  // placed.
  ASSERT_EQ(d.GetIndiceEscenario(), -1);
  CBicho ventana;
  ventana.m_Pos = {TVector3{50, 50, 40}, pSector};
  ventana.m_aAngulo = 0x40000000;
  TInfoVentana info;
  info.m_pPropia = &ventana;
  info.m_bTieneMarco = 1;
  // The frame runs from x 40 to x 60, so it is 20 wide and the expected radius is 20 / 2 = 10. The
  // expected height stays 22 although the frame is 30 high.
  info.m_vMarcoP1 = TVector3{40, 50, 40};
  info.m_vMarcoP2 = TVector3{60, 50, 40};
  info.m_fAlturaMarco = 30.0f;
  d.ColocaEnVentana(&info);
  EXPECT_EQ(d.GetIndiceEscenario(), 0);
  EXPECT_EQ(d.m_pAnimador->m_iEscenario, 0);
  // Its volume: half the window's width, 22 high; its model clipped to the window's frame.
  EXPECT_EQ(d.m_pAnimador->m_Volumen.iTipo, 1);
  EXPECT_EQ(d.m_pAnimador->m_Volumen.fRadio, 10.0f);
  EXPECT_EQ(d.m_pAnimador->m_Volumen.fAltura, 22.0f);
  ASSERT_NE(d.m_pAnimador->GetCtrlAnim(), nullptr);
  EXPECT_NE(d.m_pAnimador->GetCtrlAnim()->GetMascaraSet() & CCtrlAnim::SET_CUADRO, 0u);
  EXPECT_TRUE(d.m_pAnimador->m_bVisible);
  EXPECT_TRUE(d.m_uFlags & CDummy::FL_DUMMY_VISIBLE);
  // Placing replaces the 0x20000000 taken from the owner with the window's angle, and the dummy's
  // own turn relative to it is zero.
  EXPECT_EQ(d.m_aAnguloBase, 0x40000000u);
  EXPECT_EQ(d.m_aAnguloPropio, 0u);
  ASSERT_NE(d.m_pZonaSeleccion, nullptr);
  EXPECT_EQ(d.m_iTipoZona, CDummy::ZONA_MAMPARA);
  // The zone type field and the real class are checked separately, because the wiring casts the
  // zone without a check and depends on the two agreeing.
  EXPECT_NE(dynamic_cast<ZonaMampara*>(d.m_pZonaSeleccion), nullptr);
  // Hidden again, then placed as a cylinder: that needs a volume.
  d.Oculta();
  EXPECT_FALSE(d.m_pAnimador->m_bVisible);
  // This dummy was initialised from an empty record and so has no volume. Its x stays at the
  // window's 50 instead of becoming 1.
  d.ColocaCilindro(TDescriptorPos{{1, 2, 3}, pSector}, 7);
  EXPECT_EQ(d.m_Pos.vPos.x, 50.0f) << "without a volume nothing happens";
}

TEST_F(Dummy, PlacingAsACylinderStandsInForTheUnit) {
  ASSERT_EQ(Init("[ .VOLCOLISION ( Cilindro [ .RADIO 4 .ALTURA 30 ] ) ]"), 0);
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
  CSector* pSector = mapas->GetMapa(0)->GetSectorPorIndice(0);
  d.ColocaCilindro(TDescriptorPos{{10, 20, 0}, pSector}, 9);
  EXPECT_EQ(d.m_aAnguloBase, 9u);
  EXPECT_TRUE(d.m_uFlags & CDummy::FL_DUMMY_SUSTITUTO);
  EXPECT_TRUE(d.m_uFlags & CDummy::FL_DUMMY_VISIBLE);
  // The radius 4 and height 30 come from the dummy's own collision volume, unlike the window case,
  // where the sizes are worked out from the frame.
  EXPECT_EQ(d.m_pAnimador->m_Volumen.fRadio, 4.0f);
  EXPECT_EQ(d.m_pAnimador->m_Volumen.fAltura, 30.0f);
  ASSERT_NE(dynamic_cast<ZonaCilindro*>(d.m_pZonaSeleccion), nullptr);
  EXPECT_EQ(d.m_pZonaSeleccion->m_iEscenario, 0);
  // A position without a sector is accepted too, and the new angle replaces the 9 given before.
  d.Coloca(TDescriptorPos{{1, 1, 1}, nullptr}, 3);
  EXPECT_EQ(d.m_aAnguloBase, 3u);
}

TEST_F(Dummy, WithoutAnimatorEveryAnimatorCallIsIgnored) {
  // This dummy has not been initialised, so it has no animator. The arguments below are arbitrary,
  // since no call should get as far as using them.
  CDummy vacio;
  vacio.Anim_PonSecuencia(1, 0.0f);
  vacio.Anim_Para();
  vacio.Anim_Retiene(true, 1);
  vacio.Anim_Quemar(true);
  vacio.Anim_Marca(1);
  vacio.Anim_ModoFlash(1);
  vacio.Anim_ColorFlash(1, 2, 3);
  vacio.Anim_CambiaDefinicion("X.ANI");
  vacio.Anim_Controlador(1);
  vacio.Anim_Cabeza(1, 2);
  vacio.Anim_PonSecGiro(1, 2);
  vacio.Anim_PonSecAvance(1);
  vacio.Anim_PonSecQuieto(1);
  vacio.Anim_Reengancha();
  vacio.Muestra();
  vacio.Run();
  vacio.ActualizaVisual();
  // The answers differ without an animator: the frame count gives -1, while both cache calls give
  // 0.
  EXPECT_EQ(vacio.Anim_GetNumFrames(1), -1);
  EXPECT_EQ(vacio.Anim_SetCacheEstatico(), 0);
  EXPECT_EQ(vacio.Anim_AnulaCache(), 0);
  // Muestra was called above, so a zero here also shows that the visible flag is not raised when
  // there is nothing to show.
  EXPECT_EQ(vacio.m_uFlags, 0u);
  // With one, the calls reach it.
  ASSERT_EQ(Init("[ ]"), 0);
  // The return value is 0 with and without an animator, so the animator's own flag is what proves
  // that the call arrived.
  EXPECT_EQ(d.Anim_SetCacheEstatico(), 0);
  EXPECT_TRUE(d.m_pAnimador->m_bCacheEstatico);
  EXPECT_EQ(d.Anim_AnulaCache(), 0);
  EXPECT_FALSE(d.m_pAnimador->m_bCacheEstatico);
  d.Anim_Marca(1);
  EXPECT_EQ(d.m_pAnimador->GetMarcaSeleccion(), 1);
}

TEST_F(Dummy, DebugEntry) {
  ASSERT_EQ(Init("[ ]"), 0);
  // 0x40000000 is a quarter of 2^32 and must print as 90.000000. The flags are set by hand because
  // the entry prints the stored fields, whether or not the dummy was placed.
  d.m_aAnguloBase = 0x40000000;
  d.m_uFlagsVisibilidad[0] = 1u << 1;
  d.m_uFlagsVisibilidad[1] = 1u << 5;
  d.m_uFlags |= CDummy::FL_DUMMY_LISTADO;
  DebugTraceList traza;
  traza.Init();
  d.DebugInfo(&traza);
  ASSERT_GE(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "DUMMY: ");
  EXPECT_STREQ(traza.GetTexto(0), " Pos: 5.000 6.000 7.000");
  EXPECT_STREQ(traza.GetBody(0), " AnguloBase: 90.000000\n AnguloRelativo: 0.000000\n Insertado en mundo: SI\n Como me ven: ALIADO TIO_EN_PELOTAS \n");
}

TEST_F(Dummy, SavedRecordKeepsAnimatorAndVolumeByName) {
  ASSERT_EQ(Init("[ .VOLCOLISION ( Cilindro [ .RADIO 4 .ALTURA 30 ] ) ]"), 0);
  StreamMemoria st;
  ASSERT_EQ(d.grabacarga(true, &st), 0);
  // The animator's class name comes first, as a saved string.
  ASSERT_GE(st.datos.size(), 4u + 15u);
  // The length counts the closing zero: "AnimadorHumano" has 14 letters, so 15 is stored. The size
  // check before it keeps the read at byte 4 inside the buffer.
  EXPECT_EQ(LeeU32(st.datos, 0), 15u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&st.datos[4])), "AnimadorHumano");
  CDummy leido;
  // This dummy does not go through Init, so its owner is set by hand before the record is loaded.
  leido.m_pBicho = &soldado;
  ASSERT_EQ(leido.grabacarga(false, &st), 0);
  // The cursor at the end shows that loading consumed exactly what saving wrote. Whatever follows
  // the record in a larger stream would be misread otherwise.
  EXPECT_EQ(st.cursor, st.datos.size());
  ASSERT_NE(leido.m_pAnimador, nullptr);
  ASSERT_NE(leido.m_pVolColision, nullptr);
  EXPECT_EQ(leido.m_pVolColision->m_fAltura, 30.0f);
  EXPECT_EQ(static_cast<Cilindro*>(leido.m_pVolColision)->m_fRadio, 4.0f);
  // A dummy without components writes two empty names.
  CDummy vacio;
  StreamMemoria st2;
  ASSERT_EQ(vacio.grabacarga(true, &st2), 0);
  // An empty name is a four-byte length of 1, low byte first, followed by its closing zero. That
  // makes five bytes for each component, ten in all.
  EXPECT_EQ(st2.datos, (std::vector<uint8_t>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0})) << "two empty names";
  CDummy x;
  ASSERT_EQ(x.grabacarga(false, &st2), 0);
  EXPECT_EQ(x.m_pAnimador, nullptr);
  // Cut copies fail without leaving a half-read component.
  for (size_t n = 0; n < st.datos.size(); ++n) {
    StreamMemoria corto;
    // The copy holds the first n bytes, from none up to one short of the full record, so a cut
    // inside a length, a name or a component's own data is covered.
    corto.datos.assign(st.datos.begin(), st.datos.begin() + static_cast<std::ptrdiff_t>(n));
    CDummy y;
    EXPECT_NE(y.grabacarga(false, &corto), 0) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
