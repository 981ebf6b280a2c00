// The interface's face list DATA\ANIMS\SECUENCIAS3D.MSB (text or binary), read over the sample's
// face CARACOMANDO.ABI and still faces CARASSELECC.GRL copied into a scratch install folder; then
// every face's sequences are looked up and a few frames of each asked, cached and not. Odd-sized
// inputs are read with 3D faces off, even ones with them on (adaptive when the size is a multiple
// of 4).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Platform/DebugOutput.h"

namespace fs = std::filesystem;

namespace {
size_t g_uTam = 0;
CResourceLibrary* g_pCaras = nullptr;

bool Prepara(const fs::path& raiz) {
  std::error_code e;
  fs::create_directories(raiz / "DATA" / "ANIMS" / "ABI", e);
  fs::create_directories(raiz / "DATA" / "INTERFAZ", e);
#ifdef VELTA_RUN_DIR
  const fs::path datos = fs::path(VELTA_RUN_DIR) / "DATA";
  fs::copy_file(datos / "ANIMS" / "ABI" / "CARACOMANDO.ABI", raiz / "DATA" / "ANIMS" / "ABI" / "CARACOMANDO.ABI",
                fs::copy_options::overwrite_existing, e);
  fs::copy_file(datos / "INTERFAZ" / "CARASSELECC.GRL", raiz / "DATA" / "INTERFAZ" / "CARASSELECC.GRL",
                fs::copy_options::overwrite_existing, e);
#endif
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static CResourceLibrary caras;
  static const fs::path raiz = fs::temp_directory_path() / "velta_fuzz_secuencias3d";
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0 || !Prepara(raiz)) return false;
    ficheros.Init((raiz.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    caras.Init();
    caras.AnadeLibreria("DATA\\INTERFAZ\\CARASSELECC.GRL");
    g_pCaras = &caras;
    TServiciosVentanas& s = g_ServiciosVentanas;
    s.fnCaras3D = [] { return (g_uTam & 1) == 0; };
    s.fnFrameadoAdaptativo = [] { return (g_uTam & 3) == 0; };
    s.fnRecursosCaras = [] { return g_pCaras; };
    return true;
  }();
  if (!iniciado) return 0;
  g_uTam = size;
  std::ofstream(raiz / "DATA" / "ANIMS" / "SECUENCIAS3D.MSB", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  GestorGeneralSecuencias3D g;
  g.Init();
  for (int32_t e = 0; e < g.NumEntradas(); ++e) {
    const auto& items = g.GetEntrada(e)->Items;
    if (items.empty()) continue;
    const int32_t id = items[0].iIdCara;
    for (const char* sz : {"QUIETO", "hablar", "INQUIETO", ""}) {
      const int32_t i = g.BuscaSecuencia(id, sz);
      if (i < -1 || (i >= 0 && g.m_b3D && size_t(i) >= items.size())) __builtin_trap();
    }
    for (int32_t sec = -1; sec <= int32_t(items.size()); ++sec)
      for (uint8_t bCache : {0, 1}) {
        TPeticionSecuencia3D r;
        r.iSecuencia = id;
        r.iValor = sec;
        r.bFlag = bCache;
        for (int f = 0; f < 3; ++f) g.GetFrame(r);
      }
  }
  g.Libera();
  return 0;
}
