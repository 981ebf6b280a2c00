// veltatool's reading commands of the engine's formats (fcde list, abi, mbi and stage dump, grl
// list and render) read through the game's loaders: the sample files dumped with their counts,
// and damaged copies refused with the loader's message and exit 1.
#include <gtest/gtest.h>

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
using test_support::Lee32;
using test_support::LectoresHerramienta;
using test_support::Pon32;

// File names are appended directly, so the final slash is needed.
const std::string kMision = "MISIONES/MUESTRA/";

// The damages that need the file's own offsets.
Dano EnTablaDeVistas(uint32_t delta, bool corta) {  // FCDE: the view table's offset is word 9
  // Captures by value because the returned damage runs later, in the case loop, after this
  // function's parameters are gone.
  return [=](Bytes& b) {
    const uint32_t t = Lee32(b, 44);
    // delta has two meanings: when cutting, the bytes of the table to keep, so 4 leaves just the
    // view count; otherwise the new value of that count, so 9 claims nine views.
    corta ? b.resize(t + delta) : Pon32(b, t, delta);
  };
}
Dano DentroDeLaPrimeraImagen(uint32_t delta) {  // FCDE: cut inside picture 0 of view 0
  // The word 8 bytes into the view table gives the picture's offset, read before the resize. A
  // delta of 8 stops inside the picture's 16-byte record, and 16 + 1 stops one byte into the cell
  // table after it.
  return [=](Bytes& b) { b.resize(Lee32(b, Lee32(b, 44) + 8) + delta); };
}

// Each command must succeed silently on an intact sample and print the listed fragments. These are
// looked up separately, so their order in the output is not checked.
TEST(VeltaToolLectores, LasMuestrasSeLeenConSusCuentas) {
  LectoresHerramienta h;
  for (const char* f : {"PATIO.FCDE", "PATIO.ESC", "PATIO.DES", "CASA.MBI"}) h.Escribe(f, h.Muestra(kMision + f));
  h.Escribe("COMANDO.ABI", h.Muestra("ANIMS/ABI/COMANDO.ABI"));
  h.Escribe("BANDERA.GRL", h.Muestra("ANIMS/GRL/BANDERA.GRL"));
  // Fragments are plain substrings, hence the closing space in "zoom 2 ", which keeps a longer
  // number from matching. Block ranges exclude their end: 0-1, 1-8 and 8-10 hold 1 + 7 + 2 = 10
  // polygons, the total on the first line.
  const struct {
    const char* orden;
    std::vector<std::string> lineas;
  } casos[] = {
      {"fcde list PATIO.FCDE",
       {"format 0x10000 kind 1 views 5 pictures 2", "view 0 picture 0: zoom 0 ", "view 4 picture 1: zoom 2 "}},
      {"abi dump COMANDO.ABI",
       {"tracks 8 sequences 2", "materials 3", "\"Uniforme\"", "bones 7", "objects 1", "\"Comando\"",
        "sequence 0 \"Parado\" frames 20", "sequence 1 \"Andar\" frames 16"}},
      {"mbi dump CASA.MBI",
       {"vertices 18 polygons 10 materials 4 blocks 3", "block 0 \"Suelo\" polygons 0-1",
        "block 1 \"Casa\" polygons 1-8", "block 2 \"Tejado\" polygons 8-10"}},
      {"stage dump PATIO.ESC",
       {"version 2 views 5 volumes 3 special last view 1", "volume 2 at 60 300 0: cylinder radius 6 height 40",
        "view 0: offset 16 300 rotation 0 inclination 40", "view 4: ", " special"}},
      {"grl list BANDERA.GRL",
       {"4 graphics, 1 palettes", "palette Bandera 4 colours", "graphic Bandera0 12x16 hot 0,15"}},
      {"stage dump PATIO.ESC --des PATIO.DES",
       {"views 5", "decals 2", "destructions 3, active 1", "destruction 0 \"PUENTE\"", "\"VALLA\"", "\"PORTON\""}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    const Ejecucion e = h.Ejecuta(c.orden);
    EXPECT_EQ(e.codigo, 0) << e.errores;
    // A warning on the error stream fails the case even when the exit code is 0.
    EXPECT_EQ(e.errores, "");
    for (const std::string& l : c.lineas) EXPECT_NE(e.salida.find(l), std::string::npos) << l << "\n" << e.salida;
  }
}

TEST(VeltaToolLectores, LasCopiasDanadasSeRechazanConElMensajeDelCargador) {
  // One damage and the refusal it must cause. Offsets follow each format's layout: in CASA.MBI, 12
  // bytes of header and 18 vertices of 12 bytes end at 228, so Corta(12 + 18 * 12 + 1) leaves one
  // byte of the first polygon. In PATIO.ESC the camera count lies at 4 + 24 + 1 = 29 and the
  // volume count 4 bytes later. Version 1060 is text, so 0x30363031 is stored as the characters 1,
  // 0, 6, 0.
  struct Caso {
    const char* nombre;
    const char* muestra;  // under DATA
    // Edits the sample's bytes in place, either overwriting a field or changing the length.
    Dano dano;
    const char* orden;  // the damaged copy is X
    // Text that tells this refusal from the others, so that a copy rejected for a different reason
    // does not pass; for .ABI files only the result code is available.
    const char* mensaje;
  } const casos[] = {
      // The containers the game refuses (and the old listing took).
      {"format 0", "MISIONES/MUESTRA/PATIO.FCDE", Campo(4, 0), "fcde list X", "formato no valido"},
      {"format 0x10001", "MISIONES/MUESTRA/PATIO.FCDE", Campo(4, 0x10001), "fcde list X", "formato no valido"},
      {"kind 0", "MISIONES/MUESTRA/PATIO.FCDE", Campo(8, 0), "fcde list X", "tipo no valido"},
      {"cut after the colour description", "MISIONES/MUESTRA/PATIO.FCDE", Corta(48 + 320), "fcde list X",
       "tabla de vistas fuera del fichero"},
      {"cut after the view count", "MISIONES/MUESTRA/PATIO.FCDE", EnTablaDeVistas(4, true), "fcde list X",
       "tabla de vistas fuera del fichero"},
      {"lost view table", "MISIONES/MUESTRA/PATIO.FCDE", Campo(44, 0x7FFFFFF0), "fcde list X",
       "tabla de vistas fuera del fichero"},
      {"nine views", "MISIONES/MUESTRA/PATIO.FCDE", EnTablaDeVistas(9, false), "fcde list X",
       "numero de vistas no valido"},
      {"cut in a cell table", "MISIONES/MUESTRA/PATIO.FCDE", DentroDeLaPrimeraImagen(16 + 1), "fcde list X",
       "tabla de celdas cortada"},
      {"cut in a picture record", "MISIONES/MUESTRA/PATIO.FCDE", DentroDeLaPrimeraImagen(8), "fcde list X",
       "imagen fuera del fichero"},
      {"empty", "MISIONES/MUESTRA/PATIO.FCDE", Corta(0), "fcde list X", "cabecera cortada"},
      // 3D animation: the loader gives its result code only.
      {"magic", "ANIMS/ABI/COMANDO.ABI", Campo(0, 0x12345678), "abi dump X", "result 1"},
      {"version 1060", "ANIMS/ABI/COMANDO.ABI", Campo(4, 0x30363031), "abi dump X", "result 1"},
      {"cut in the header", "ANIMS/ABI/COMANDO.ABI", Corta(10), "abi dump X", "result 1"},
      {"a sequence's assignments cut", "ANIMS/ABI/COMANDO.ABI", [](Bytes& b) { b.resize(b.size() - 3); }, "abi dump X",
       "result 5"},
      {"sequences past the file", "ANIMS/ABI/COMANDO.ABI", Campo(12, 0x7FFFFFFF), "abi dump X", "result 5"},
      // Background geometry.
      {"magic 0", "MISIONES/MUESTRA/CASA.MBI", Campo(0, 0), "mbi dump X", "cabecera desconocida"},
      {"cut after the counts", "MISIONES/MUESTRA/CASA.MBI", Corta(12), "mbi dump X", "vertices cortados"},
      {"cut in the first polygon", "MISIONES/MUESTRA/CASA.MBI", Corta(12 + 18 * 12 + 1), "mbi dump X",
       "rechazada (5): poligono ilegible"},
      {"70000 polygons", "MISIONES/MUESTRA/CASA.MBI", Campo(8, 70000), "mbi dump X", "mas de 65535 poligonos"},
      // Stage files, alone and with the scenario's .DES (PATIO.ESC has 5 views).
      {"version 7", "MISIONES/MUESTRA/PATIO.ESC", Campo(0, 7), "stage dump X", "version desconocida"},
      {"cut in the header", "MISIONES/MUESTRA/PATIO.ESC", Corta(20), "stage dump X", "lectura corta"},
      {"nine cameras", "MISIONES/MUESTRA/PATIO.ESC", Campo(4 + 24 + 1, 9), "stage dump X", "mas de 8 camaras"},
      {"volumes past the file", "MISIONES/MUESTRA/PATIO.ESC", Campo(4 + 24 + 1 + 4, 0x10000000), "stage dump X",
       "volumenes fuera del fichero"},
      {"a .DES of four views", "MISIONES/MUESTRA/PATIO.DES", Campo(28, 4), "stage dump PATIO.ESC --des X",
       "El .DES tiene 4 vistas y el escenario 5"},
      {"not FDES", "MISIONES/MUESTRA/PATIO.DES", Campo(0, 0), "stage dump PATIO.ESC --des X", "no empieza por FDES"},
      {"a .DES cut in its header", "MISIONES/MUESTRA/PATIO.DES", Corta(20), "stage dump PATIO.ESC --des X",
       "result 4"},
      {"decals past the file", "MISIONES/MUESTRA/PATIO.DES", Campo(32, 0x7FFFFFFF), "stage dump PATIO.ESC --des X",
       "pegotes no caben en el fichero"},
      // Graphic libraries.
      {"cut in the tables", "ANIMS/GRL/BANDERA.GRL", Corta(30), "grl list X", "no caben en el fichero"},
      {"graphics past the file", "ANIMS/GRL/BANDERA.GRL", Campo(8, 0x10000000), "grl render X BANDERA0 x.ppm",
       "no caben en el fichero"},
  };
  LectoresHerramienta h;
  // The --des cases pair a damaged .DES with this intact stage. It is written once and survives
  // the loop because damaged copies always go to X.
  h.Escribe("PATIO.ESC", h.Muestra(kMision + "PATIO.ESC"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.orden) + ": " + c.nombre);
    // Reads the sample afresh for every case, so damages never add up.
    Bytes b = h.Muestra(c.muestra);
    // Must come before the damage, which may shorten the copy to nothing. It stops the test if the
    // sample itself is missing its contents, since the fixed offsets would then mean nothing.
    ASSERT_GT(b.size(), 100u);
    c.dano(b);
    // Replaces the previous case's copy. X has no extension, so the format is named by the command
    // in orden.
    h.Escribe("X", b);
    LectoresHerramienta::EsRechazo(h.Ejecuta(c.orden), c.mensaje);
  }
  // Missing files are refused alike.
  for (const char* orden : {"fcde list NADA", "abi dump NADA", "mbi dump NADA", "stage dump NADA",
                            "stage dump PATIO.ESC --des NADA", "grl list NADA"})
    LectoresHerramienta::EsRechazo(h.Ejecuta(orden), "");
}

// A container whose pictures name blocks past the end of the file is one the game takes (those
// cells load as failed): the listing shows it and says how many blocks are missing.
TEST(VeltaToolLectores, BloquesFueraDelFicheroSeMuestran) {
  LectoresHerramienta h;
  Bytes b = h.Muestra(kMision + "PATIO.FCDE");
  // Drops the last 3593 bytes. The tables stay readable, but two blocks no longer fit in the file,
  // which is the count expected in the listing.
  b.resize(b.size() - 3592 - 1);
  h.Escribe("X.FCDE", b);
  const Ejecucion e = h.Ejecuta("fcde list X.FCDE");
  // Unlike the cut copies above, this one must be accepted: missing blocks are reported in the
  // output and not as an error.
  EXPECT_EQ(e.codigo, 0) << e.errores;
  EXPECT_NE(e.salida.find("(2 past the end of the file)"), std::string::npos) << e.salida;
}

}  // namespace

}  // namespace VELTA_UNICO
