// A 2D sprite-animation file (MSB text or binary) read over the one-graphic library "Punto"
// (PUNTO.GRL, written from the hex fixture into a scratch install folder), then every frame asked.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Platform/DebugOutput.h"
#include "fuzz/LibreriaPunto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GestorLibreriasAnim librerias;
  // Done once for the process. The library file has to be written before the file system is opened
  // on that folder, and a fixture that yields no bytes makes this and later inputs return without
  // reading anything.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    const auto raiz = std::filesystem::temp_directory_path() / "velta_fuzz_animacion2d";
    if (!EscribeLibreriaPunto(raiz)) return false;
    ficheros.Init((raiz.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    librerias.Init();
    g_pGestorLibreriasAnim = &librerias;
    return true;
  }();
  if (!iniciado) return 0;
  CFicheroMsb* pDoc = gestor.LoadMemoria(reinterpret_cast<const char*>(data), size);
  // A document that did not load is passed on as a null root. pAnim lives only inside this if, so
  // it is gone before the document is closed.
  if (auto pAnim = GestorAnimaciones2d::LeeDeRaiz(pDoc ? pDoc->GetRaiz() : nullptr)) {
    for (uint32_t i = 0; i < pAnim->m_uNumSecuencias; ++i) {
      const SecuenciaSprite& s = pAnim->GetSecuencia(i);
      // The bound is inclusive on purpose: with 3 frames it asks for 0 to 3, one past the last. A
      // null frame is passed over, but a null graphic inside a returned frame traps, which the
      // fuzzer reports as a crash.
      for (uint32_t f = 0; f <= uint32_t(s.m_iNumFrames); ++f)
        if (const FrameSprite* p = s.GetFrame(f))
          for (int32_t g = 0; g < p->iNumGraficos; ++g)
            if (!p->ppGraficos[g]) __builtin_trap();
    }
  }
  if (pDoc) gestor.Close(pDoc);
  return 0;
}
