#pragma once
// Test support for the world: the fakes (FalsosMundo.h), the environment a world test runs in,
// MSB documents of texts and fixtures, and their binary form made by veltatool.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "FalsosMundo.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Support/GlobalScope.h"
#include "Support/RutasPrueba.h"
#include "Support/ScratchDir.h"
#include "Utils/ParametrosGlobales.h"

namespace mundo_prueba {

// ---- The environment of a world test ----

// Every slot of g_ServiciosMundo filled with the fakes, the registries' rows, the file system on
// the built DATA tree, the MSB documents, the global parameters and the record of calls.
class EntornoMundo {
 public:
  explicit EntornoMundo(std::vector<std::string>* pLineas = nullptr)
      : m_Servicios(g_ServiciosMundo, ServiciosFalsos()), m_Ficheros(g_pGestorFicheros, &m_GestorFicheros),
        m_Msb(g_pGestorMsb, &m_GestorMsb), m_Parametros(g_pParametrosGlobales, &m_ParametrosGlobales) {
    m_GestorFicheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    m_GestorMsb.Init();
    m_EntesAnteriores = g_RegistroEntes.GetFilas();
    m_AreasAnteriores = g_RegistroAreas.GetFilas();
    g_RegistroEntes.SetFilas(g_FilasEntesFalsos);
    g_RegistroAreas.SetFilas(g_FilasAreasFalsas);
    m_fnCreaHumo = g_FilasChuminadas[3].fnCrea;
    m_fnCreaAnimSimple = g_FilasChuminadas[2].fnCrea;
    g_FilasChuminadas[2].fnCrea = [] { return static_cast<CChuminada*>(new ChuminadaAnimSimple()); };
    g_FilasChuminadas[3].fnCrea = [] { return Crea<CChuminada, HumoFalso>("humo"); };
    Estado::s_pLineas = pLineas;
    Estado::s_Fallos.clear();
    FallaReservaMundoTras(-1);
  }
  ~EntornoMundo() {
    g_RegistroEntes.SetFilas(m_EntesAnteriores);
    g_RegistroAreas.SetFilas(m_AreasAnteriores);
    g_FilasChuminadas[3].fnCrea = m_fnCreaHumo;
    g_FilasChuminadas[2].fnCrea = m_fnCreaAnimSimple;
    Estado::s_pLineas = nullptr;
    Estado::s_Fallos.clear();
    FallaReservaMundoTras(-1);
  }
  EntornoMundo(const EntornoMundo&) = delete;
  EntornoMundo& operator=(const EntornoMundo&) = delete;

  // PARGLOBAL.DAT as the text gives it.
  void Parametros(const char* szTexto) {
    CFicheroMsb* pDoc = m_GestorMsb.LoadText(szTexto);
    ASSERT_TRUE(pDoc && pDoc->EsValido());
    m_ParametrosGlobales.CargaDe(pDoc->GetRaiz());
    m_GestorMsb.Close(pDoc);
  }

  CGestorFicheros m_GestorFicheros;
  CGestorMsb m_GestorMsb;
  CParametrosGlobales m_ParametrosGlobales;

 private:
  test_support::ScopedValue<TServiciosMundo> m_Servicios;
  test_support::ScopedGlobal<CGestorFicheros> m_Ficheros;
  test_support::ScopedGlobal<CGestorMsb> m_Msb;
  test_support::ScopedGlobal<CParametrosGlobales> m_Parametros;
  std::span<TEntradaRegistro<Ente>> m_EntesAnteriores;
  std::span<TEntradaRegistro<IObjetoMundo>> m_AreasAnteriores;
  CChuminada* (*m_fnCreaHumo)() = nullptr;
  CChuminada* (*m_fnCreaAnimSimple)() = nullptr;
};

// A world published as g_pMundo while it lives.
struct MundoPublicado {
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
};

// An MSB document of a text (kept alive with the test): its root.
struct Documento {
  CFicheroMsb* pDoc = nullptr;
  explicit Documento(const std::string& texto) {
    pDoc = g_pGestorMsb->LoadText(texto.c_str());
    EXPECT_TRUE(pDoc && pDoc->EsValido()) << texto;
  }
  explicit Documento(const std::vector<uint8_t>& bytes) {
    pDoc = g_pGestorMsb->LoadMemoria(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(pDoc && pDoc->EsValido());
  }
  ~Documento() {
    if (pDoc) g_pGestorMsb->Close(pDoc);
  }
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;
  const CMsb* Raiz() const { return pDoc ? pDoc->GetRaiz() : nullptr; }
};

inline std::string LeeTexto(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string Fixture(const std::string& nombre) { return LeeTexto(std::string(VELTA_FIXTURE_DIR) + "/mundo/" + nombre); }

// The binary MSB veltatool makes of a text (empty on failure).
inline std::vector<uint8_t> BinarioDe(const std::string& texto) {
  test_support::ScratchDir dir;
  dir.write("in.msb", texto);
  // Run in the install folder: the text's macro instances are expanded from its DATA\MACROS.
  const std::string cmd = "cd '" + std::string(VELTA_RUN_DIR) + "' && '" + std::string(VELTA_TOOL) + "' msb binary '" + (dir / "in.msb").string() + "' '" +
                          (dir / "out.msb").string() + "' > '" + (dir / "log").string() + "' 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string bytes = dir.read("out.msb");
  return {bytes.begin(), bytes.end()};
}

}  // namespace mundo_prueba
