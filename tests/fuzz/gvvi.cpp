// The world viewers' "GVVI" section reader on arbitrary bytes: a viewer manager hung in a window
// manager, over a mission of one pre-drawn scenario (three 800 x 600 views) and one 3D scenario,
// loads the bytes as the section of a saved game, then is built afresh. The world cursor's
// graphics come from the sample DATA tree when the build has made it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/GestorFicheros.h"
#include "DatosMuestra.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Support/ScratchDir.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"
#include "veltatool/fcde_writer.h"

namespace {

// A picture record of w x h pixels without cells.
std::vector<uint8_t> ImagenVacia(uint32_t w, uint32_t h) {
  std::vector<uint8_t> r;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) r.push_back(uint8_t(v >> (8 * i)));
  };
  u32(0), u32(w), u32(h), u32(0);
  const uint32_t celdas = ((w + 63) / 64) * ((h + 63) / 64);
  for (uint32_t i = 0; i < celdas; ++i) r.push_back(0xFF), r.push_back(0xFF);
  return r;
}

struct Entorno {
  CGestorFicheros ficheros;
  GestorVentanas gv;
  Ventana* pRaiz = nullptr;
  test_support::ScratchDir dir{"velta_fuzz_gvvi_"};
  FuenteBloquesDinamica fuente;
  GEFondo3D fondo2D, fondo3D;
  IEscenario esc2D, esc3D;
  IEscenario* escenarios[2] = {&esc2D, &esc3D};

  Entorno() {
    AbreDatosMuestra(ficheros);
    InicializaFormatosVisores();
    gv.Init();
    pRaiz = new Ventana();
    const TRect r{0, 0, 800, 600};
    pRaiz->Init(0, "RAIZ JUEGO", &r);
    gv.SetRaiz(pRaiz);
    g_ServiciosVentanas.fnRaizJuego = [] { return Instancia().pRaiz; };
    // The pre-drawn scenario's container, written by veltatool's writer and opened from scratch.
    std::string error;
    const veltatool::FcdeVistas vistas(3, std::vector<std::vector<uint8_t>>{ImagenVacia(800, 600)});
    const std::vector<uint8_t> fcde =
        veltatool::fcde_container(std::vector<uint8_t>(CTablasColorYUV::TAM_DESCRIPCION, 128), vistas, error);
    dir.write("E.FCDE", std::string(fcde.begin(), fcde.end()));
    CGestorFicheros temporal;
    temporal.Init(dir.root().c_str());
    g_pGestorFicheros = &temporal;
    fuente.Init();
    fuente.RegistraFichero(0, "E.FCDE", nullptr);
    g_pGestorFicheros = &ficheros;
    fondo2D.InitPrueba(3);
    fondo2D.m_pFuenteImagen = &fuente;
    fondo2D.m_iEscenario = 0;
    esc2D.m_pFondo = &fondo2D;
    esc2D.m_bFondoCargado = 1;
    fondo3D.Init3D(5);
    fondo3D.m_iEscenario = 1;
    fondo3D.m_rExtension3D = {0, 0, 2000, 1500};
    esc3D.m_iTipo = IEscenario::TIPO_3D;
    esc3D.m_pFondo = &fondo3D;
    esc3D.m_bFondoCargado = 1;
    TServiciosVisores& v = g_ServiciosVisores;
    v.fnTamPantalla = [](int32_t& w, int32_t& h) { w = 800, h = 600; };
    TServiciosMundoVisores& m = g_ServiciosMundoVisores;
    m.fnNumEscenarios = [] { return int32_t(2); };
    m.fnGetEscenario = [](int32_t i) -> IEscenario* { return i == 0 || i == 1 ? Instancia().escenarios[i] : nullptr; };
  }
  static Entorno& Instancia() {
    static Entorno e;
    return e;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Entorno& e = Entorno::Instancia();
  // The section inside a saved game's envelope.
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(uint8_t(size >> (8 * i)));
  fichero.insert(fichero.end(), data, data + size);
  test_support::MemoryStream m(std::move(fichero));
  CStreamLecturaMemoria s;
  if (s.CargaDeFichero(&m) != 0) return 0;
  GVentanasVisor g;
  g.SetGestorVentanas(&e.gv);
  if (g.grabacarga(false, &s) == 0) {
    g.Run();
    CStreamEscrituraMemoria w(4096, 4096);
    g.grabacarga(true, &w);
  }
  return 0;
}
