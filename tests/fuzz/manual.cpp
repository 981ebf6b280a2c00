// MANUAL.TXT, the book's pages, read from untrusted text: the book made from it, shown, every page
// turned to and laid out with the sample's small font, every link followed, hidden and released.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Fuente.h"
#include "Interfaz/Manual.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Platform/DebugOutput.h"

namespace {

// A temporary root holding DATA\INTERFAZ (each input is written there as MANUAL.TXT) and the
// sample's 8-pixel font.
struct RaizManual {
  std::string dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  std::unique_ptr<GEFuente> fuente;
  RaizManual() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    std::string plantilla = (std::filesystem::temp_directory_path() / "velta_fuzz_manual_XXXXXX").string();
    dir = mkdtemp(plantilla.data());
    for (const char* d : {"/DATA/INTERFAZ", "/DATA/FONTS"}) std::filesystem::create_directories(dir + d);
    std::ifstream in(std::string(VELTA_RUN_DIR) + "/DATA/FONTS/Font_8.fnm", std::ios::binary);
    std::ofstream(dir + "/DATA/FONTS/Font_8.fnm", std::ios::binary) << std::string(std::istreambuf_iterator<char>(in), {});
    ficheros.Init((dir + "/").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    fuente = FontFactory("DATA\\FONTS\\Font_8.fnm");
  }
};
RaizManual* g_pRaiz = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RaizManual raiz;
  g_pRaiz = &raiz;
  g_ServiciosInterfaz.fnFuenteManual = []() -> const GEFuente* { return g_pRaiz->fuente.get(); };
  g_ServiciosInterfaz.fnSalDelManual = [] {};
  if (FILE* f = std::fopen((raiz.dir + "/DATA/INTERFAZ/MANUAL.TXT").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  CManual m;
  if (m.Init() != 0) return 0;
  m.Entra();
  for (int32_t i = 0; i < m.GetNumPaginas(); ++i) {
    m.MuestraPagina(i);
    for (const auto& e : m.GetPagina(i)->Elementos())
      if (const auto* t = dynamic_cast<const ElementoManualTexto*>(e.get())) {
        t->Lineas(raiz.fuente.get(), CManual::ANCHO_LINEA);
        if (t->TieneEnlace()) m.IrAPagina(t->GetEnlace().c_str());
      }
  }
  m.Sale();
  m.Fin();
  return 0;
}
