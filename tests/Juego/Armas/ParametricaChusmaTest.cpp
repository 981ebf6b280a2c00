// The crowd parameter tables: read from their document with defaults, cut names and the
// finite-ammunition and shot-type texts; refused when a section is missing or empty or the tables
// are loaded already; their "PRCH" block round-trips byte for byte and finds the crowd types'
// references again, and broken blocks are refused leaving no tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A document with odd entries on purpose: a view type without values, a view entry that is not a
// record, references written in another case, a weapon that is not in the file and an empty crowd
// record.
constexpr const char* kFichero = R"(
[ .TIPOS_VISTA (
    [ .NOMBRE VISTA_CORTA .RANGO_CORTO 200 .RANGO_NORMAL 500 .RANGO_LARGO 800
      .AMPLITUD_CORTA 90 .AMPLITUD_NORMAL 61 .AMPLITUD_LARGA 33 ]
    [ .NOMBRE VISTA_POR_DEFECTO ]
    NO_SOY_UN_REGISTRO )
  .TIPOS_ARMA (
    [ .NOMBRE FUSIL_MILICIA .ALCANCE_MAX 900 .CADENCIA 45 .MUNICION_FINITA no
      .BALAS_INICIALES 5 .BALAS_POR_DISPARO 2 .SHOOT FUSIL ]
    [ .NOMBRE ARMA_POR_DEFECTO ] )
  .TIPOS_CHUSMA (
    [ .NOMBRE MILICIANO .ANIM SOLDADO.ANI .VISTA vista_corta .ARMA Fusil_Milicia ]
    [ .NOMBRE SIN_ARMA .VISTA VISTA_POR_DEFECTO .ARMA NO_ESTA_EN_EL_FICHERO ]
    [ ] ) ]
)";

// Frees the program's tables around each test.
struct Tablas : ::testing::Test {
  CGestorMsb msb;
  // Documents opened by Raiz, kept open until TearDown, where they are closed after the tables
  // have been released.
  std::vector<CFicheroMsb*> docs;
  void SetUp() override {
    msb.Init();
    // The tables belong to the whole program and a second load is refused, so tables left by an
    // earlier test would make this one's first load fail.
    LiberaParametricaChusma();
  }
  void TearDown() override {
    LiberaParametricaChusma();
    for (CFicheroMsb* d : docs) msb.Close(d);
  }
  const CMsb* Raiz(const std::string& texto) {
    CFicheroMsb* d = msb.LoadText(texto.c_str());
    EXPECT_TRUE(d && d->EsValido()) << texto;
    if (!d) return nullptr;
    docs.push_back(d);
    return d->GetRaiz();
  }
  // Parses the text and loads the tables from its root. If the text could not be opened, the root
  // is null and the load answers 1.
  int32_t Carga(const std::string& texto) { return CargaParametricaChusma(Raiz(texto)); }
};

std::vector<uint8_t> Graba() {
  StreamMemoria s;
  EXPECT_EQ(GrabaCargaParametricaChusma(true, &s), 0);
  return s.datos;
}

// Hands back the result code instead of checking it, because the tests of broken blocks expect a
// 1.
int32_t Lee(const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return GrabaCargaParametricaChusma(false, &s);
}

TEST_F(Tablas, SeLeenConSusValoresYSusDefectos) {
  ASSERT_EQ(Carga(kFichero), 0);
  ASSERT_TRUE(ParametricaChusmaValida());
  // The counts include entries that are not usable records: the bare word among the views and the
  // empty crowd record each take a place, so the indexes follow the document.
  ASSERT_EQ(GetNumTiposVista(), 3);
  ASSERT_EQ(GetNumTiposArma(), 2);
  ASSERT_EQ(GetNumTiposChusma(), 3);

  const TTipoVista* v = GetTipoVista(0);
  EXPECT_STREQ(v->szNombre, "VISTA_CORTA");
  EXPECT_EQ(v->fRangoCorto, 200.0f);
  EXPECT_EQ(v->fRangoNormal, 500.0f);
  EXPECT_EQ(v->fRangoLargo, 800.0f);
  EXPECT_EQ(v->fAmplitudCorta, 90.0f);
  EXPECT_EQ(v->fAmplitudNormal, 61.0f);
  EXPECT_EQ(v->fAmplitudLarga, 33.0f);
  // This view has a name and nothing else, so the six numbers are the defaults.
  v = GetTipoVista(1);
  EXPECT_EQ(v->fRangoCorto, 300.0f);
  EXPECT_EQ(v->fRangoNormal, 800.0f);
  EXPECT_EQ(v->fRangoLargo, 1200.0f);
  EXPECT_EQ(v->fAmplitudCorta, 80.0f);
  EXPECT_EQ(v->fAmplitudNormal, 60.0f);
  EXPECT_EQ(v->fAmplitudLarga, 30.0f);
  v = GetTipoVista(2);
  EXPECT_STREQ(v->szNombre, "") << "an entry that is not a record stays empty";
  EXPECT_EQ(v->fRangoLargo, 0.0f);

  const TTipoArma* a = GetTipoArma(0);
  EXPECT_STREQ(a->szNombre, "FUSIL_MILICIA");
  EXPECT_EQ(a->fAlcanceMax, 900.0f);
  EXPECT_EQ(a->iCadencia, 45);
  EXPECT_EQ(a->bMunicionFinita, 0);
  EXPECT_EQ(a->iBalasIniciales, 5);
  EXPECT_EQ(a->iBalasPorDisparo, 2);
  EXPECT_EQ(a->iTipoItem, 13);
  a = GetTipoArma(1);
  EXPECT_EQ(a->fAlcanceMax, 600.0f);
  EXPECT_EQ(a->iCadencia, 30);
  EXPECT_EQ(a->bMunicionFinita, 1);
  EXPECT_EQ(a->iBalasIniciales, 10);
  EXPECT_EQ(a->iBalasPorDisparo, 1);
  EXPECT_EQ(a->iTipoItem, 0) << "TIPO_SHOOT_NULO";

  // References by name without regard to case; an unknown weapon leaves a null one.
  const TTipoChusma* c = BuscaTipoChusma("miliciano");
  ASSERT_EQ(c, GetTipoChusma(0));
  EXPECT_STREQ(c->szAnim, "SOLDADO.ANI");
  EXPECT_EQ(c->pVista, GetTipoVista(0));
  EXPECT_EQ(c->pArma, GetTipoArma(0));
  c = BuscaTipoChusma("SIN_ARMA");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->pVista, GetTipoVista(1));
  EXPECT_EQ(c->pArma, nullptr);
  // An empty record is still a record and gets the placeholder names, unlike the bare word among
  // the views, which stays blank. The placeholders match no view or weapon, so both references are
  // null.
  c = GetTipoChusma(2);
  EXPECT_STREQ(c->szNombre, "TIPO_CHUSMA_ERRONEO");
  EXPECT_STREQ(c->szAnim, "ANIM_NULO");
  EXPECT_STREQ(c->szVista, "VISTA_NULA");
  EXPECT_STREQ(c->szArma, "ARMA_NULA");
  EXPECT_EQ(c->pVista, nullptr);
  EXPECT_EQ(c->pArma, nullptr);

  EXPECT_EQ(BuscaTipoChusma("NADIE"), nullptr);
  EXPECT_EQ(BuscaTipoChusma(nullptr), nullptr);
  // The indexes just outside the valid range 0 to 2 on either side.
  for (int32_t i : {-1, 3}) EXPECT_EQ(GetTipoChusma(i), nullptr) << i;
  EXPECT_EQ(GetTipoArma(2), nullptr);
}

TEST_F(Tablas, MunicionFinitaSoloEsCeroConNo) {
  const struct {
    const char* szClave;
    uint8_t bFinita;
  } casos[] = {{".MUNICION_FINITA no", 0}, {".MUNICION_FINITA No", 0}, {".MUNICION_FINITA NO", 0},
               {".MUNICION_FINITA SI", 1}, {".MUNICION_FINITA \"\"", 1}, {".MUNICION_FINITA NONE", 1}, {"", 1}};
  for (const auto& k : casos) {
    // Needed on each turn, since a load over tables that are already there is refused.
    LiberaParametricaChusma();
    ASSERT_EQ(Carga(std::string("[ .TIPOS_VISTA ( [ ] ) .TIPOS_ARMA ( [ .NOMBRE A ") + k.szClave +
                    " ] ) .TIPOS_CHUSMA ( [ ] ) ]"),
              0)
        << k.szClave;
    EXPECT_EQ(GetTipoArma(0)->bMunicionFinita, k.bFinita) << k.szClave;
  }
}

TEST_F(Tablas, TiposDeDisparo) {
  const struct {
    const char* sz;
    int32_t iTipo;
  } casos[] = {{"PISTOLA", 12}, {"FUSIL", 13},  {"METRALLETA", 57}, {"RIFLE_FRANCO", 14}, {"ARPON", 61},
               {"BAZOOKA", 37}, {"granada", 38}, {"Granada", 38},   {"TIPO_SHOOT_NULO", 0}, {"LANZALLAMAS", 0},
               {"", 0},         {nullptr, 0}};
  // Names are matched without regard to case; an unknown, empty or null name gives 0, the same as
  // TIPO_SHOOT_NULO.
  for (const auto& k : casos) EXPECT_EQ(TipoItemPorNombreArma(k.sz), k.iTipo) << (k.sz ? k.sz : "(null)");
  ASSERT_EQ(Carga("[ .TIPOS_VISTA ( [ ] ) .TIPOS_ARMA ( [ .SHOOT granada ] ) .TIPOS_CHUSMA ( [ ] ) ]"), 0);
  EXPECT_EQ(GetTipoArma(0)->iTipoItem, 38);
}

TEST_F(Tablas, UnNombreDe32CaracteresSeAvisaYSeCortaA31) {
  // 31 characters and the terminator fill a name field of 32. The longer name is 31 times M and
  // then an X, so the cut loses exactly the X.
  const std::string s31(31, 'N'), s32 = std::string(31, 'M') + "X";
  test_support::LogCapture log;
  ASSERT_EQ(Carga("[ .TIPOS_VISTA ( [ .NOMBRE " + s31 + " ] ) .TIPOS_ARMA ( [ .NOMBRE " + s32 +
                  " ] ) .TIPOS_CHUSMA ( [ .NOMBRE C .ARMA " + s32 + " ] ) ]"),
            0);
  EXPECT_EQ(GetTipoVista(0)->szNombre, s31);
  EXPECT_FALSE(log.contains(s31)) << log.text;
  EXPECT_EQ(GetTipoArma(0)->szNombre, s32.substr(0, 31));
  // Two warnings: one for the weapon's own name and one for the crowd type's reference to it.
  EXPECT_EQ(log.count("ERR: Token Excede del tama\xF1o " + s32 + " \n"), 2u) << log.text;
  EXPECT_EQ(GetTipoChusma(0)->pArma, GetTipoArma(0)) << "both names were cut alike";
}

TEST_F(Tablas, UnaSeccionQueFaltaOVaciaHaceFallarLaCarga) {
  const std::string vista = ".TIPOS_VISTA ( [ .NOMBRE V ] )", arma = ".TIPOS_ARMA ( [ .NOMBRE A ] )",
                    chusma = ".TIPOS_CHUSMA ( [ .NOMBRE C .VISTA V ] )";
  // The first three texts lack one section each, and the last two have a section that is present
  // but empty.
  const std::string casos[] = {"[ " + arma + " " + chusma + " ]", "[ " + vista + " " + chusma + " ]",
                               "[ " + vista + " " + arma + " ]", "[ .TIPOS_VISTA ( ) " + arma + " " + chusma + " ]",
                               "[ " + vista + " " + arma + " .TIPOS_CHUSMA ( ) ]"};
  for (const std::string& texto : casos) {
    LiberaParametricaChusma();
    EXPECT_EQ(Carga(texto), 1) << texto;
    EXPECT_FALSE(ParametricaChusmaValida()) << texto;
    // Zero even when the views were read before the failure: the counts and the access by index
    // need a complete load.
    EXPECT_EQ(GetNumTiposVista(), 0) << texto;
    EXPECT_EQ(GetTipoVista(0), nullptr) << texto;
    EXPECT_EQ(BuscaTipoChusma("C"), nullptr) << texto;
  }
  // The tables read before the failure answer the searches that need only a load.
  EXPECT_NE(BuscaTipoVista("v"), nullptr);
  EXPECT_NE(BuscaTipoArma("a"), nullptr);
  LiberaParametricaChusma();
  EXPECT_EQ(BuscaTipoVista("v"), nullptr);
  EXPECT_EQ(CargaParametricaChusma(nullptr), 1);
}

TEST_F(Tablas, UnaSegundaCargaSeRechazaHastaLiberar) {
  ASSERT_EQ(Carga(kFichero), 0);
  const TTipoChusma* c = GetTipoChusma(0);
  EXPECT_EQ(Carga("[ .TIPOS_VISTA ( [ ] ) .TIPOS_ARMA ( [ ] ) .TIPOS_CHUSMA ( [ .NOMBRE OTRO ] ) ]"), 1);
  // The refused load leaves the first tables where they were, so pointers taken earlier stay good.
  EXPECT_EQ(GetTipoChusma(0), c);
  EXPECT_EQ(GetNumTiposChusma(), 3);
  LiberaParametricaChusma();
  EXPECT_FALSE(ParametricaChusmaValida());
  EXPECT_EQ(GetNumTiposChusma(), 0);
  // The same text that was refused above is accepted now, which shows that the loaded tables, and
  // not the text, were the reason.
  EXPECT_EQ(Carga("[ .TIPOS_VISTA ( [ ] ) .TIPOS_ARMA ( [ ] ) .TIPOS_CHUSMA ( [ .NOMBRE OTRO ] ) ]"), 0);
  EXPECT_NE(BuscaTipoChusma("OTRO"), nullptr);
}

// ---- The "PRCH" block ----

TEST_F(Tablas, SinTablasElBloqueSonSusEtiquetasYCeros) {
  const std::vector<uint8_t> bytes = Graba();
  std::vector<uint8_t> esperado = {'P', 'R', 'C', 'H', 0, 0};
  // Three sections of 8 bytes, each a count and a presence word, both 0. With the tags and the two
  // leading bytes the block has 4 + 2 + 24 + 4 = 34 bytes.
  esperado.resize(esperado.size() + 24, 0);
  for (char ch : std::string("PRCH")) esperado.push_back(uint8_t(ch));
  EXPECT_EQ(bytes, esperado);
  EXPECT_EQ(Lee(bytes), 0);
  EXPECT_EQ(Graba(), bytes);
}

TEST_F(Tablas, ElBloqueVuelveByteAByteYRecuperaLasReferencias) {
  ASSERT_EQ(Carga(kFichero), 0);
  std::vector<uint8_t> bytes = Graba();
  // Two weapons and three views of 56 bytes each and three crowd types of 128: 6 + 120 + 176 + 392
  // + 4 = 698. The sizes are fixed by the saved format, so a changed record breaks old blocks.
  ASSERT_EQ(bytes.size(), 4 + 2 + (8 + 2 * 56) + (8 + 3 * 56) + (8 + 3 * 128) + 4u);
  EXPECT_EQ(std::memcmp(bytes.data(), "PRCH", 4), 0);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(LeeU32(bytes, 6), 2u) << "the weapons come first";
  EXPECT_EQ(LeeU32(bytes, 10), 1u) << "a presence word is 1";
  // The 14 bytes are the 13 letters and the terminator. The first record begins at 14, after the
  // tag, two bytes, the count and the presence word.
  EXPECT_EQ(std::memcmp(bytes.data() + 14, "FUSIL_MILICIA", 14), 0);
  EXPECT_EQ(LeeU32(bytes, 14 + 44), 5u) << "initial bullets at offset 44";
  EXPECT_EQ(LeeU32(bytes, 14 + 52), 13u) << "item type at offset 52";
  // The padding after the finite-ammunition byte travels as found.
  bytes[14 + 41] = 0xAB;
  bytes[14 + 43] = 0xCD;
  LiberaParametricaChusma();
  ASSERT_EQ(Lee(bytes), 0);
  ASSERT_TRUE(ParametricaChusmaValida());
  EXPECT_EQ(Graba(), bytes);
  const TTipoChusma* c = BuscaTipoChusma("MILICIANO");
  ASSERT_NE(c, nullptr);
  // The references are compared with the addresses of the newly read tables, since pointers from
  // the earlier load would be of no use after the release.
  EXPECT_EQ(c->pVista, BuscaTipoVista("VISTA_CORTA"));
  EXPECT_EQ(c->pArma, BuscaTipoArma("FUSIL_MILICIA"));
  // Without this check the equality above would also hold if both sides were null.
  EXPECT_NE(c->pArma, nullptr);
  EXPECT_EQ(BuscaTipoChusma("SIN_ARMA")->pArma, nullptr);
  EXPECT_EQ(GetTipoArma(0)->abRelleno[0], 0xAB);
  // A block read over loaded tables replaces them.
  ASSERT_EQ(Lee(bytes), 0);
  EXPECT_EQ(Graba(), bytes);
}

TEST_F(Tablas, BloquesRotosSeRechazanSinDejarTablas) {
  ASSERT_EQ(Carga(kFichero), 0);
  const std::vector<uint8_t> bytes = Graba();
  // Offsets of the count words: 6 + 8 + 112 = 126 for the views and 126 + 8 + 168 = 302 for the
  // crowd types. The presence word lies 4 bytes after each.
  const size_t iVista = 6 + 8 + 2 * 56, iChusma = iVista + 8 + 3 * 56;
  struct Caso {
    const char* szNombre;
    size_t i;
    uint32_t u;
    const char* szLog;
  };
  // Each row overwrites one word. A crowd count of 4 would need 512 bytes where 384 and the
  // closing tag remain; a presence word of 0 contradicts the count of 3; adding 1 to the closing
  // tag changes its first letter.
  const Caso casos[] = {
      {"cuenta de armas enorme", 6, 0x7FFFFFFF, "mas alla de los bytes que quedan"},
      {"cuenta de vistas negativa", iVista, 0xFFFFFFFF, "mas alla de los bytes que quedan"},
      {"cuenta de chusma de mas", iChusma, 4, "mas alla de los bytes que quedan"},
      {"cuenta sin tabla", iChusma + 4, 0, "cuenta de tipos sin tabla"},
      {"etiqueta final", bytes.size() - 4, 0x48435250u + 1, "sin su etiqueta final"},
  };
  for (const Caso& k : casos) {
    std::vector<uint8_t> roto = bytes;
    // Written low byte first, as the block stores its words.
    for (int b = 0; b < 4; ++b) roto[k.i + size_t(b)] = uint8_t(k.u >> (8 * b));
    test_support::LogCapture log;
    EXPECT_EQ(Lee(roto), 1) << k.szNombre;
    EXPECT_TRUE(log.contains(k.szLog)) << k.szNombre << "\n" << log.text;
    // Tables were loaded when the first broken block was read, so a refused read also drops what
    // was there before.
    EXPECT_FALSE(ParametricaChusmaValida()) << k.szNombre;
    EXPECT_EQ(BuscaTipoVista("VISTA_CORTA"), nullptr) << k.szNombre;
  }
  // The two bytes after the tag must agree and be 0 or 1: the pair 2, 1 has a value out of range,
  // and 0, 1 disagrees.
  for (const auto& [b4, b5] : {std::pair{2, 1}, std::pair{0, 1}}) {
    std::vector<uint8_t> roto = bytes;
    roto[4] = uint8_t(b4), roto[5] = uint8_t(b5);
    EXPECT_EQ(Lee(roto), 1) << b4 << " " << b5;
  }
  // Cut anywhere: refused, nothing left.
  for (size_t n = 0; n < bytes.size(); ++n) {
    test_support::LogCapture log;
    EXPECT_EQ(Lee({bytes.begin(), bytes.begin() + std::ptrdiff_t(n)}), 1) << n;
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: PRCH")) << n;
    EXPECT_EQ(BuscaTipoArma("FUSIL_MILICIA"), nullptr) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
