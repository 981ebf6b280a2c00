// The squad's command keys: each key's face type, name and face element, and the key order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Interfaz/TablaComandos.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

// Key order and type order differ: '3' is type 6 and '5' is type 3. Each row is therefore followed
// both ways, from key to type, name and element, and from element or name back to type and key.
TEST(TablaComandos, EachKeyNamesItsSquadMemberFaceAndElement) {
  struct Fila {
    char c;
    int32_t iTipo;
    const char* szNombre;
    const char* szCara;
  } filas[] = {{'1', 1, "COMANDO", "CARACOMANDO"},     {'2', 2, "FRANCOTIRADOR", "CARAFRANCOTIRADOR"},
               {'3', 6, "LANCHERO", "CARALANCHERO"},   {'4', 4, "ARTIFICIERO", "CARAARTIFICIERO"},
               {'5', 3, "CONDUCTOR", "CARACONDUCTOR"}, {'6', 5, "ESPIA", "CARAESPIA"},
               {'7', 7, "TAMSIRA", "CARATAMSIRA"},     {'8', 8, "RATERO", "CARARATERO"}};
  for (const Fila& f : filas) {
    EXPECT_EQ(TipoCaraDeTecla(f.c), f.iTipo) << f.c;
    EXPECT_STREQ(NombreDeTecla(f.c), f.szNombre);
    EXPECT_STREQ(NombreDeTipoCara(f.iTipo), f.szNombre);
    EXPECT_EQ(ElementoDeTipoCara(f.iTipo), IdElementoDeToken(f.szCara)) << f.szCara;
    EXPECT_EQ(TipoCaraDeElemento(IdElementoDeToken(f.szCara)), f.iTipo);
    EXPECT_EQ(TipoCaraDeNombre(f.szNombre), f.iTipo);
    EXPECT_EQ(TeclaDeNombre(f.szNombre), f.c);
  }
  // '0' and '9' lie just outside the range of keys. Type 0 stands for no face, while a missing
  // name is a null pointer and not an empty string. The key is printed as a number because '\0'
  // would not show.
  for (char c : {'0', '9', 'A', '\0'}) {
    EXPECT_EQ(TipoCaraDeTecla(c), 0) << int(c);
    EXPECT_EQ(NombreDeTecla(c), nullptr);
  }
  EXPECT_EQ(NombreDeTipoCara(9), nullptr);
  EXPECT_EQ(ElementoDeTipoCara(0), 0);
  // This element's name also begins with CARA, but it belongs to no squad member, so it gives type
  // 0.
  EXPECT_EQ(TipoCaraDeElemento(ELEM_CARASELECCIONADA), 0);
  EXPECT_EQ(TipoCaraDeNombre("comando"), 1) << "names compare without regard to case";
  EXPECT_EQ(TipoCaraDeNombre(nullptr), 0);
}

TEST(TablaComandos, NamesSortByTheirKeysAndAnUnknownOneGoesLastWithAnError) {
  test_support::LogCapture log;
  std::vector<std::string> v = {"RATERO", "CONDUCTOR", "NADIE", "COMANDO", "LANCHERO"};
  std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return VaAntesPorTecla(a.c_str(), b.c_str()); });
  // The keys are 1, 3, 5 and 8, so LANCHERO comes before CONDUCTOR, against the alphabet. NADIE
  // has no key and goes last.
  EXPECT_EQ(v, (std::vector<std::string>{"COMANDO", "LANCHERO", "CONDUCTOR", "RATERO", "NADIE"}));
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado tecla para el comando: NADIE"));
}

}  // namespace VELTA_UNICO
