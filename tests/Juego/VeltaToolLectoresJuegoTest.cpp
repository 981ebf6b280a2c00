// veltatool's reading commands of the world's formats (sectormap dump, ani dump) read through the
// game's loaders: the sample files dumped with their counts, and damaged copies refused with the
// loader's message and exit 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/LectoresHerramienta.h"

namespace VELTA_UNICO {

namespace {

using test_support::Bytes;
using test_support::Campo;
using test_support::Corta;
using test_support::Dano;
using test_support::Ejecucion;
using test_support::LectoresHerramienta;
using test_support::Pon32;

// The hash section's tag "HAS2" (its last place in the file: nothing after it spells it).
size_t EtiquetaHas2(const Bytes& b) {
  const uint8_t tag[4] = {0x32, 0x53, 0x41, 0x48};
  const auto it = std::find_end(b.begin(), b.end(), std::begin(tag), std::end(tag));
  return it == b.end() ? 0 : size_t(it - b.begin());
}
// HAS2's reference total R.
Dano Referencias(uint32_t r) {
  return [=](Bytes& b) { Pon32(b, EtiquetaHas2(b) + 4, r); };
}

TEST(VeltaToolLectoresJuego, LosMapasDeLaMuestraSeLeenConSusCuentas) {
  LectoresHerramienta h;
  h.Escribe("PATIO.SEC", h.Muestra("MISIONES/MUESTRA/PATIO.SEC"));
  h.Escribe("CASA.SEC", h.Muestra("MISIONES/MUESTRA/CASA.SEC"));
  // R larger than the cells use is only a larger shared block: the map loads.
  Bytes ancho = h.Muestra("MISIONES/MUESTRA/PATIO.SEC");
  ASSERT_NE(EtiquetaHas2(ancho), 0u);
  Referencias(0xFFFFFFF0)(ancho);
  h.Escribe("ANCHO.SEC", ancho);
  const Ejecucion e = h.Ejecuta("sectormap dump PATIO.SEC CASA.SEC ANCHO.SEC");
  EXPECT_EQ(e.codigo, 0) << e.errores;
  EXPECT_EQ(e.errores, "");
  for (const char* l : {"mapa \"PATIO\" fichero \"PATIO.SEC\"", "sectores 21 ", "mapa \"CASA\" fichero \"CASA.SEC\"",
                        "sectores 8 ", "zona 2 \"SOMBRA_OESTE\"", "referencias compartidas", "referencias propias",
                        "mapa \"PATIO\" fichero \"ANCHO.SEC\""})
    EXPECT_NE(e.salida.find(l), std::string::npos) << l << "\n" << e.salida;
  // The same decoded map whatever R says.
  const std::string patio = e.salida.substr(0, e.salida.find("mapa \"CASA\""));
  std::string ancha = e.salida.substr(e.salida.find("mapa \"PATIO\" fichero \"ANCHO.SEC\""));
  ancha.replace(ancha.find("ANCHO.SEC"), 9, "PATIO.SEC");
  EXPECT_EQ(ancha, patio);
}

TEST(VeltaToolLectoresJuego, LosMapasDanadosSeRechazanConElMensajeDelCargador) {
  const struct {
    const char* nombre;
    Dano dano;
    const char* mensaje;
  } casos[] = {
      {"version 2", Campo(4, 2), "valor no valido, campo version"},
      {"R below what the cells use", Referencias(3), "valor no valido, campo cuenta de celda hash"},
      {"unknown hash tag", [](Bytes& b) { Pon32(b, EtiquetaHas2(b), 0x48415358); },
       "valor no valido, campo etiqueta hash"},
      {"cut in the cells", [](Bytes& b) { b.resize(b.size() - 6); }, "fichero corto"},
      {"cut in the zones", Corta(20), "fichero corto, campo zonas"},
      {"empty", Corta(0), "fichero corto, campo indicador hash"},
  };
  LectoresHerramienta h;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Bytes b = h.Muestra("MISIONES/MUESTRA/PATIO.SEC");
    ASSERT_NE(EtiquetaHas2(b), 0u);
    c.dano(b);
    h.Escribe("X.SEC", b);
    LectoresHerramienta::EsRechazo(h.Ejecuta("sectormap dump X.SEC"),
                                   "ERR: Mapa de sectores X.SEC: " + std::string(c.mensaje));
  }
  LectoresHerramienta::EsRechazo(h.Ejecuta("sectormap dump NADA.SEC"), "no se puede abrir el fichero");
}

TEST(VeltaToolLectoresJuego, LaDefinicionDeAnimacionDeLaMuestraSeLeeConSusSecuencias) {
  LectoresHerramienta h;
  const Ejecucion e = h.Ejecuta("ani dump '" + std::string(VELTA_RUN_DIR) + "/DATA/ANIMS/COMANDO.ANI'");
  EXPECT_EQ(e.codigo, 0) << e.errores;
  for (const char* l : {"ani COMANDO.ANI: 3d figure COMANDO.ABI filter NINGUNO low detail 0",
                        "figure: bones 7 sequences 2", "sequences 48", "QUIETO: abi 0 \"Parado\" frames 20",
                        "ANDAR: abi 1 \"Andar\" frames 16", "BASE: abi 0 \"Parado\"", "MUERTO2: abi 0 \"Parado\"",
                        "QUIETO_DE_PIE: abi 0 \"Parado\" frames 20", "CORRER: abi 1 \"Andar\" frames 16",
                        "EXPLOSION_0: abi 0 \"Parado\" frames 20", "CORRER_FRENADA: abi 1 \"Andar\" frames 16",
                        "DERRIBAR_PUERTA: abi 0 \"Parado\" frames 20"})
    EXPECT_NE(e.salida.find(l), std::string::npos) << l << "\n" << e.salida;
}

// Definitions in an install folder of their own beside the sample figure: the ones the loader
// refuses, and the ones it takes with error lines (a representation that fails is logged and its
// sequences are read all the same).
TEST(VeltaToolLectoresJuego, LasDefinicionesDanElMensajeDelCargador) {
  LectoresHerramienta h;
  h.Escribe("DATA/ANIMS/ABI/COMANDO.ABI", h.Muestra("ANIMS/ABI/COMANDO.ABI"));
  const struct {
    const char* nombre;
    const char* fuente;  // of `veltatool ani`
    bool rechazada;
    const char* mensaje;
  } casos[] = {
      {"no representation", "norep\nsec QUIETO USAR=Parado\n", true, "No Encontrado Tag: REPRESENTACIONES"},
      {"no FILTRO", "FIGRAF COMANDO.ABI\nBAJO_DETALLE 0\nsec QUIETO USAR=Parado\n", false,
       "ERR: No Encontrado Tag: FILTRO"},
      {"a figure that is not there", "FIGRAF NADA.ABI\nFILTRO NINGUNO\nBAJO_DETALLE 0\nsec QUIETO USAR=Parado\n",
       false, "ERR: Imposible precargar NADA.ABI"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.dir.write("fuente.txt", c.fuente);
    ASSERT_EQ(h.Ejecuta("ani fuente.txt DATA/ANIMS/X.ANI").codigo, 0);
    const Ejecucion e = h.Ejecuta("ani dump DATA/ANIMS/X.ANI");
    if (c.rechazada) {
      LectoresHerramienta::EsRechazo(e, c.mensaje);
      continue;
    }
    EXPECT_EQ(e.codigo, 0) << e.errores;
    EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
    EXPECT_NE(e.salida.find("sequences 1\n  5 QUIETO: abi -1"), std::string::npos) << e.salida;
  }
  h.dir.write("DATA/ANIMS/ROTO.ANI", "[ .REPRESENTACIONES ( [ .FIGRAF ");
  LectoresHerramienta::EsRechazo(h.Ejecuta("ani dump DATA/ANIMS/ROTO.ANI"), "ROTO.ANI");
  // Outside DATA/ANIMS the figure could not be found as the game finds it.
  h.Escribe("X.ANI", h.Muestra("ANIMS/COMANDO.ANI"));
  LectoresHerramienta::EsRechazo(h.Ejecuta("ani dump X.ANI"), "DATA/ANIMS");
}

}  // namespace

}  // namespace VELTA_UNICO
