// veltatool sectormap: build a sector-map file from text (sectormap_writer.h), and list what the
// game's loader reads from one, so that a file it refuses is refused here too.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "veltatool/Command.h"
#include "veltatool/game_reader.h"
#include "veltatool/sectormap_writer.h"

namespace veltatool {
namespace {

// Opened as binary so that the bytes arrive unchanged; `datos` is replaced only when the file
// opens.
bool lee_fichero(const char* ruta, std::string& datos) {
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return false;
  datos.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Runs read, parse, option, encode and write in that order, and opens the output only after the
// map has been encoded, so a refused source leaves an existing OUT file alone. Returns 2 for a bad
// command line and 1 for a failed step.
int build(std::span<char*> args) {
  if (args.size() != 2 && args.size() != 4) {
    std::fprintf(stderr, "usage: veltatool sectormap build SOURCE.TXT OUT [--hash NINGUNO|HASH|HAS2]\n");
    return 2;
  }
  std::string texto, error;
  if (!lee_fichero(args[0], texto)) {
    std::fprintf(stderr, "veltatool sectormap: cannot read %s\n", args[0]);
    return 1;
  }
  sectormap::Mapa mapa;
  if (!sectormap::lee_texto(texto, mapa, error)) {
    std::fprintf(stderr, "veltatool sectormap: %s: %s\n", args[0], error.c_str());
    return 1;
  }
  // Applied after the text is parsed, so --hash overrides a HASH statement in the source.
  if (args.size() == 4 && (std::strcmp(args[2], "--hash") || !sectormap::lee_forma_hash(args[3], mapa.hash))) {
    std::fprintf(stderr, "veltatool sectormap: bad option %s %s\n", args[2], args[3]);
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!sectormap::escribe(mapa, bytes, error)) {
    std::fprintf(stderr, "veltatool sectormap: %s: %s\n", args[0], error.c_str());
    return 1;
  }
  FILE* out = std::fopen(args[1], "wb");
  bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose flushes the buffered bytes and can fail by itself, so its result counts. It stands
  // first in the condition because the file must be closed even after a short write.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (!ok) std::fprintf(stderr, "veltatool sectormap: cannot write %s\n", args[1]);
  return ok ? 0 : 1;
}

// Prints the whole value in hexadecimal first, so set bits that have no name still show. The table
// needs at least `n` entries, indexed by bit number.
void lista_flags(uint32_t f, const char* const* nombres, int n) {
  std::printf(" 0x%x", f);
  for (int i = 0; i < n; ++i)
    if (nombres[i] && (f >> i) & 1u) std::printf(" %s", nombres[i]);
}

// The position is the bit number, so the nullptr entries keep later names in place: CUBIERTO is
// entry 20, for 0x100000. Entries past the last name are null too. The names match FLAGS_SECTOR in
// sectormap_writer.cpp, so a dumped name can be used in a source.
const char* const NOMBRES_SECTOR[32] = {
    "TRANSITABLE", "OCLUSOR", "PLANO", "DOBLE", "NOVISTAS", "SOLOAGACHADO", "OCLUSOREXPLOS", "RALENTIZA",
    "ENTERRABLE", "ESCALERA", "DEJAN_HUELLAS", "ALAMBRADA", "SOLO_CANIJOS", "SECTOR_VALLA", "VALLA_OCLUSORA",
    "SOMBRA", "HASTA_TECHO", "FUERA_MAPA", nullptr, nullptr, "CUBIERTO", "FUERA_DE_MUNDO", "HAY_BICHOS_ESQUIV",
    "AUTOTRANSFER", "PUERTA_INTERIOR", "EXCLUIDO_BUSQUEDA"};
// Only the names of bits 0, 1, 3 and 4 are also accepted by the text parser; bits 16 to 21 are
// named just for the listing.
const char* const NOMBRES_LADO[32] = {
    "ESCALABLE", "SIN_ENCARAMAR", nullptr, "SIN_SOLIDA", "SIN_ESCALA", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "ESCALA", "BAJADA", "ENCARAMABLE", "SOLIDA", "GOLPEABLE", "ESCALA_DESPLEGABLE"};
const char* const TIPOS[5] = {"TIERRA", "NIEVE", "AGUA", "ORILLA", "SUBMARINO"};

void vuelca(const CMapaSectores& m) {
  std::printf("mapa \"%s\" fichero \"%s\"\n", m.m_szNombre, m.m_szFichero);
  std::printf("puntos %u lados %u sectores %u (%u en el segundo grupo) zonas %u\n", m.m_nPuntos, m.m_nLados,
              m.GetNumSectores(), m.m_nSectores2, m.m_nZonas);
  for (uint32_t i = 0; i < m.m_nZonas; ++i) std::printf("zona %u \"%s\"\n", i, m.m_pZonas[i].m_szNombre);
  std::printf("caja x %g %g y %g %g z %g %g\n", m.m_fXMin, m.m_fXMax, m.m_fYMin, m.m_fYMax, m.m_fZMin, m.m_fZMax);
  const CRejillaSectores& h = m.m_HashSectores;
  // Sums the list lengths of all cells, so a sector that lies in three cells counts three times.
  int64_t referencias = 0;
  for (int32_t f = 0; f < h.GetFilas(); ++f)
    for (int32_t c = 0; c < h.GetColumnas(); ++c) referencias += h.Celda(c, f)->n;
  std::printf("hash %dx%d celdas %lld referencias %s\n", h.GetColumnas(), h.GetFilas(),
              static_cast<long long>(referencias), h.SonPropias() ? "propias" : "compartidas");
  for (uint32_t j = 0; j < m.GetNumSectores(); ++j) {
    const CSector& s = *m.GetSectorPorIndice(j);
    // Sectors of the first group come first in the index order, so comparing with m_nSectores1 is
    // enough to tell the group. The type is checked before indexing because a file can hold values
    // beyond the five names.
    std::printf("sector %u grupo %d tipo %s material %u flags", j, j >= m.m_nSectores1 ? 2 : 1,
                s.m_uTipo < 5 ? TIPOS[s.m_uTipo] : "DESCONOCIDO", s.m_uMaterial);
    lista_flags(s.m_uFlags, NOMBRES_SECTOR, 32);
    std::printf("\n  suelo %g %g %g centro %g %g %g caja %g %g %g %g zonas 0x%x 0x%x 0x%x 0x%x\n", s.m_fA, s.m_fB,
                s.m_fC, s.m_vCentro.x, s.m_vCentro.y, s.m_vCentro.z, s.m_fXMin, s.m_fYMin, s.m_fXMax, s.m_fYMax,
                s.m_uZonas[0], s.m_uZonas[1], s.m_uZonas[2], s.m_uZonas[3]);
    for (uint32_t i = 0; i < s.m_nLados; ++i) {
      const CLadoSector& l = s.m_pLados[i];
      std::printf("  lado %u (%g %g)-(%g %g) alturas %g %g vecino ", i, l.m_pPunto1->x, l.m_pPunto1->y,
                  l.m_pPunto2->x, l.m_pPunto2->y, l.m_fAltura1, l.m_fAltura2);
      if (l.m_pVecino) std::printf("%u", l.m_pVecino->m_nIndice); else std::printf("-");
      // The twin is printed as sector:side. The side number is the twin's distance from the first
      // side of its own sector, so "4:2" is side 2 of sector 4.
      if (l.m_pGemelo)
        std::printf(" gemelo %u:%u", l.m_pGemelo->m_pSector->m_nIndice,
                    uint32_t(l.m_pGemelo - l.m_pGemelo->m_pSector->m_pLados));
      else
        std::printf(" gemelo -");
      std::printf(" salto %g flags", l.m_fSalto);
      lista_flags(l.m_uFlags, NOMBRES_LADO, 32);
      std::printf("\n");
    }
  }
}

// Each file through the game's loader, as the world reads a scenario's map.
int dump(std::span<char*> args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: veltatool sectormap dump FILE...\n");
    return 2;
  }
  int resultado = 0;
  for (char* ruta : args) {
    GameFiles juego({ruta});
    // This ends the whole command, whereas a file that the loader refuses is only recorded and the
    // next one is tried.
    if (!juego.ok()) return refused("sectormap", ruta, "the base layer could not start");
    CCargadorMapasSectores cargador;
    std::unique_ptr<CMapasSectores> mapas;
    // One map is prepared and the file goes into slot 0, the same index that vuelca is given
    // below.
    if (cargador.Prepara(1) == 0 && cargador.LeeFichero(juego.name(0), 0) == 0) {
      // From here the unique_ptr owns the maps, which are still used after the loader is released.
      // Libera runs on the failure path as well.
      mapas.reset(cargador.GetMapas());
      cargador.PreparaMapas();
    }
    cargador.Libera();
    if (!mapas) {
      // A later good file does not reset this, so one refusal decides the exit status of the whole
      // run.
      resultado = refused("sectormap", ruta, "reason above");
      continue;
    }
    vuelca(mapas->m_pMapas[0]);
  }
  return resultado;
}

// subspan(1) drops the subcommand word, so build and dump see their own arguments from index 0.
int sectormap_command(std::span<char*> args) {
  if (!args.empty() && !std::strcmp(args[0], "build")) return build(args.subspan(1));
  if (!args.empty() && !std::strcmp(args[0], "dump")) return dump(args.subspan(1));
  std::fprintf(stderr, "usage: veltatool sectormap build SOURCE.TXT OUT [--hash NINGUNO|HASH|HAS2] | dump FILE...\n");
  return 2;
}

// A namespace-scope object, so its constructor runs during static initialisation without an
// explicit call.
const Registro registro("sectormap", "sectormap build SOURCE.TXT OUT [--hash NINGUNO|HASH|HAS2] | dump FILE...",
                        sectormap_command);

}  // namespace
}  // namespace veltatool
