// The sub-interface base: its neutral answers, its saved form, and the creation table that makes
// base objects until the derived classes fill it.
#include <gtest/gtest.h>

#include <cstring>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/SubInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

// Exercises the sub-interface base class through its public calls, its raw saved bytes and the
// factory table that creates it. The first test sets an object up, reads its default answers, then
// changes its key, camera and keyboard state and releases it. The second saves an object to a byte
// stream and loads those bytes, whole, cut or altered, into other objects. The last swaps rows of
// the factory table, which is shared state, so it has to restore the table before it ends.
TEST(SubInterfaz, TheBaseAnswersNeutrallyAndKeepsTheKeysItIsGiven) {
  SubInterfaz s;
  EXPECT_EQ(s.Init(3, "COMANDO"), 0);
  EXPECT_TRUE(s.EstaInicializada());
  EXPECT_STREQ(s.GetNombre(), "COMANDO");
  EXPECT_EQ(s.GetDueno(), 3);
  EXPECT_EQ(s.GetCursorGrafico(), 1);
  EXPECT_FALSE(s.EsBichoValido(nullptr));
  EXPECT_FALSE(s.EsZonaValida(nullptr));
  EXPECT_FALSE(s.GetOpcionA());
  EXPECT_FALSE(s.GetOpcionB());
  // Both outputs start at values the call must overwrite, a count of 7 and a non-null pointer, so
  // an implementation that left them alone would fail.
  int32_t n = 7;
  const TEstadoElemento* p = reinterpret_cast<const TEstadoElemento*>(&n);
  s.GetEstadoBotones(n, p);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(s.GetBicho(), nullptr);
  EXPECT_EQ(s.GetListaBichos(), nullptr);
  EXPECT_EQ(s.GetTipoCara(), 0);
  EXPECT_EQ(s.GetListaItems(), nullptr);
  EXPECT_FALSE(s.ConsultaReservada(1, 2, 3, 4, 5));
  EXPECT_EQ(s.GetCamaraGuardada(), nullptr);
  uint32_t a = 99;
  s.GetGiroCamara(a);
  EXPECT_EQ(a, 0u);
  // The assignment yields `a` itself, so it is set back to 99 and then passed by reference; the
  // zero from the previous call cannot satisfy the next check.
  s.GetInclinacionCamara(a = 99);
  EXPECT_EQ(a, 0u);
  // The keys' states, the keep-camera request and the keyboard control.
  TInfoPickVisor click;
  // The stored state follows the first argument: the second and third vary across these calls, yet
  // the fields end as 1, 1 and 0.
  s.SetCursorArmas(true, true, &click);
  s.SetCursorVista(true, false, nullptr);
  s.SetCursorSensible(false, true, &click);
  EXPECT_EQ(s.m_bCursorArmas, 1);
  EXPECT_EQ(s.m_bCursorVista, 1);
  EXPECT_EQ(s.m_bCursorSensible, 0);
  s.PideGuardarCamara();
  EXPECT_EQ(s.m_bGuardarCamara, 1);
  EXPECT_FALSE(s.EstaEnControlPorTeclado());
  s.SetControlTecladoPendiente(true);
  EXPECT_TRUE(s.EstaEnControlPorTeclado()) << "from the sending of the start order";
  s.SetControlTecladoPendiente(false);
  EXPECT_FALSE(s.EstaEnControlPorTeclado()) << "to the sending of the end order";
  s.Libera();
  EXPECT_FALSE(s.EstaInicializada());
  // A name is cut to 39 characters.
  s.Init(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGH");
  // The input has 44 characters (26 + 10 + 8); 39 plus the terminator fill the 40 bytes a name
  // takes in the saved form.
  EXPECT_EQ(std::strlen(s.GetNombre()), 39u);
}

TEST(SubInterfaz, TheSavedFormHoldsFlagNameModeOwnerControlAndCamera) {
  SubInterfaz s;
  s.Init(2, "MULTIPLE");
  // Non-zero values make the fields visible at their offsets below.
  s.m_iModoCursor = 1;
  s.m_bSegundoControl = 1;
  s.PideGuardarCamara();
  StreamBytes a;
  ASSERT_EQ(s.grabacarga(true, &a), 0);
  ASSERT_EQ(a.datos.size(), size_t(SubInterfaz::TAM_GRABADO));
  EXPECT_EQ(a.datos[0], 1);
  // The name occupies bytes 1 to 40, which is why the cursor mode starts at 41.
  EXPECT_STREQ(reinterpret_cast<const char*>(a.datos.data() + 1), "MULTIPLE");
  EXPECT_EQ(a.datos[41], 1) << "cursor mode";
  EXPECT_EQ(a.datos[45], 2) << "owner";
  EXPECT_EQ(a.datos[50], 1) << "second control";
  EXPECT_EQ(a.datos[51], 1) << "keep camera";
  SubInterfaz b;
  ASSERT_EQ(b.grabacarga(false, &a), 0);
  StreamBytes c;
  b.grabacarga(true, &c);
  EXPECT_EQ(c.datos, a.datos);
  // Not initialised: one byte, and loading it leaves an empty name and no owner.
  SubInterfaz vacia;
  StreamBytes d;
  vacia.grabacarga(true, &d);
  EXPECT_EQ(d.datos, std::vector<uint8_t>{0});
  // `b` still holds MULTIPLE and owner 2 from the earlier load, so this shows that loading the
  // short form clears old values.
  ASSERT_EQ(b.grabacarga(false, &d), 0);
  EXPECT_STREQ(b.GetNombre(), "");
  EXPECT_EQ(b.GetDueno(), 0);
  EXPECT_FALSE(b.EstaInicializada());
  // Every cut fails; a name without its end is ended at 40 bytes.
  for (size_t k = 1; k < a.datos.size(); ++k) {
    StreamBytes e;
    e.datos.assign(a.datos.begin(), a.datos.begin() + std::ptrdiff_t(k));
    EXPECT_EQ(SubInterfaz().grabacarga(false, &e), 1) << k;
  }
  StreamBytes sinFin;
  sinFin.datos = a.datos;
  // Overwrites the whole name field, terminator included, and stops just before the cursor mode at
  // byte 41.
  std::memset(sinFin.datos.data() + 1, 'N', 40);
  ASSERT_EQ(b.grabacarga(false, &sinFin), 0);
  EXPECT_EQ(std::strlen(b.GetNombre()), 39u);
}

// A class a later issue would register: it keeps the node's KEY.
struct Registrada : SubInterfaz {
  // The base answers 0, so a 5 shows which class the table created.
  int32_t GetTipoCara() override { return 5; }
};

TEST(SubInterfaz, TheCreationTableMakesBaseObjectsUntilARowIsFilled) {
  CGestorMsb msb;
  msb.Init();
  CFicheroMsb* d = msb.LoadText("[ .TOKEN COMANDO ]");
  ASSERT_TRUE(d && d->EsValido());
  auto m = CreaSubInterfaz(SUBINTERFAZ_MOCHILA, d->GetRaiz(), 1);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->GetNombre(), "COMANDO");
  EXPECT_EQ(m->GetDueno(), 1);
  const SubInterfaz& creada = *m;
  // `typeid` on a reference to a polymorphic object gives its dynamic type, so a derived object
  // would fail here.
  EXPECT_EQ(typeid(creada), typeid(SubInterfaz));
  EXPECT_STREQ(CreaSubInterfaz(SUBINTERFAZ_CHUSMA, d->GetRaiz(), 2)->GetNombre(), "CHUSMA");
  EXPECT_STREQ(CreaSubInterfaz(SUBINTERFAZ_MULTIPLE, nullptr, 3)->GetNombre(), "MULTIPLE");
  EXPECT_STREQ(CreaSubInterfaz(SUBINTERFAZ_MOCHILA, nullptr, 1)->GetNombre(), "") << "no TOKEN";
  EXPECT_EQ(CreaSubInterfaz(TTipoSubInterfaz(7), nullptr, 1), nullptr);
  // A row pairs a function that allocates the object with one that initialises it and returns 0 on
  // success.
  RegistraFabricaSubInterfaz(SUBINTERFAZ_CHUSMA,
                             {[]() -> SubInterfaz* { return new Registrada(); },
                              [](SubInterfaz& s, const CMsb*, int32_t d) { return s.Init(d, "CHUSMA"); }});
  EXPECT_EQ(CreaSubInterfaz(SUBINTERFAZ_CHUSMA, nullptr, 4)->GetTipoCara(), 5);
  RegistraFabricaSubInterfaz(SUBINTERFAZ_MULTIPLE, {});
  EXPECT_NE(CreaSubInterfaz(SUBINTERFAZ_MULTIPLE), nullptr) << "an empty row is refused";
  RegistraFabricaSubInterfaz(SUBINTERFAZ_MOCHILA,
                             {[]() -> SubInterfaz* { return new SubInterfaz(); },
                              [](SubInterfaz&, const CMsb*, int32_t) { return 1; }});
  EXPECT_EQ(CreaSubInterfaz(SUBINTERFAZ_MOCHILA, d->GetRaiz(), 1), nullptr) << "a failed set-up";
  // Without this the replaced rows would outlive the test and affect later ones in the same
  // process.
  ReiniciaFabricasSubInterfaz();
  EXPECT_EQ(CreaSubInterfaz(SUBINTERFAZ_CHUSMA, nullptr, 4)->GetTipoCara(), 0);
  msb.Close(d);
}

}  // namespace

}  // namespace VELTA_UNICO
