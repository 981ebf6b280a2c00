// The world's saved-game section ("MUND") read over a world of the fixture mission with the
// tests' fakes (the sample's sector maps in the built DATA tree) and the real patrol entity: a
// section that loads is played two ticks and saved again; every section leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/ReferenciasMundo.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

class StreamLectura final : public CStreamGrabacarga {
 public:
  StreamLectura(const uint8_t* d, size_t n) : m_pDatos(d), m_uTam(n) {}
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || size_t(n) > m_uTam - m_uPos) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, m_pDatos + m_uPos, size_t(n));
    m_uPos += size_t(n);
    return 0;
  }
  int32_t Escribe(const void*, int32_t) override { return 1; }
  size_t DameRestantes() const override { return m_uTam - m_uPos; }

 private:
  const uint8_t* m_pDatos;
  size_t m_uTam;
  size_t m_uPos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static grabacarga_prueba::MundoActual referencias;
  static CFicheroMsb* pDoc = nullptr;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    g_ServiciosMundo = mundo_prueba::ServiciosFalsos();
    // The position bank's entries are read by the game's own positions.
    g_ServiciosMundo.fnCreaPosicionPredefinida = [] { return static_cast<IPosicionPredefinida*>(new CPosPredef); };
    // Cables and facades are read by the game's own records.
    g_ServiciosMundo.fnCreaCable = [] { return static_cast<ICable*>(new CCable); };
    g_ServiciosMundo.fnCreaFachada = [] { return static_cast<IFachada*>(new Fachada); };
    static TEntradaRegistro<Ente> entes[] = {mundo_prueba::g_FilasEntesFalsos[0],
                                            {"EntePatrulla", [] { return static_cast<Ente*>(new EntePatrulla); }}};
    g_RegistroEntes.SetFilas(entes);
    g_RegistroAreas.SetFilas(mundo_prueba::g_FilasAreasFalsas);
    g_FilasChuminadas[3].fnCrea = [] { return static_cast<CChuminada*>(new mundo_prueba::HumoFalso); };
    g_ServiciosGrabacarga.pMundo = &referencias;
    std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/mundo/MUNDO_PRUEBA.MSB", std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(in), {}};
    pDoc = gestor.LoadText(texto.c_str());
    return pDoc && pDoc->EsValido();
  }();
  if (!iniciado) return 0;
  CMundo mundo;
  g_pMundo = &mundo;
  StreamLectura s(data, size);
  if (mundo.CargaWithMis(pDoc->GetRaiz(), &s) == 0 && mundo.m_bInicializado) {
    mundo.Run();
    mundo.Run();
    CStreamEscrituraMemoria salida(0x10000, 0x10000);
    mundo.GrabaCarga(true, &salida);
  }
  mundo.Libera();
  g_pMundo = nullptr;
  return 0;
}
