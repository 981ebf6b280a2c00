#pragma once
// The scenario manager's streaming block source over containers that veltatool's writer makes in
// a scratch directory: what the background caches see in a running mission. Sirve serves a
// cache's requests and waits until the loading thread has settled all of them, so a test reads
// the cells as the next frame would.
//
// Needs tools/veltatool/fcde_writer.cpp in the program (tests/CMakeLists.txt adds it).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "WaitUntil.h"
#include "veltatool/fcde_writer.h"

namespace test_support {

// Until the loading thread has settled every queued request; false past the deadline.
inline bool EsperaCargas(const FuenteBloquesDinamica& fuente) {
  return test_wait::until([&fuente] { return fuente.GetPendientes() == 0; }, test_wait::kDeadline,
                          std::chrono::milliseconds(1));
}

// The source's per-frame step, then the reads it queued.
inline bool ProcesaYEspera(FuenteBloquesDinamica& fuente) {
  fuente.ProcesaPeticiones();
  return EsperaCargas(fuente);
}

struct FuenteFcde {
  ScratchDir dir{"velta_fcde_"};
  FuenteBloquesDinamica fuente;
  int32_t n = 0;

  FuenteFcde() { fuente.Init(); }

  // Writes the container of the pictures (vistas[v][n]: .CEL records) and registers it under the
  // identifier. False when the writer or the source refuses it.
  bool Registra(int32_t iId, std::span<const uint8_t> descripcion, const veltatool::FcdeVistas& vistas,
                const GEFiltroColor* pFiltro = nullptr) {
    std::string error;
    const std::vector<uint8_t> bytes = veltatool::fcde_container(descripcion, vistas, error);
    if (bytes.empty()) return false;
    const std::string nombre = "E" + std::to_string(n++) + ".FCDE";
    dir.write(nombre, std::string(bytes.begin(), bytes.end()));
    // The source opens the file through the file system; the handle it keeps needs it no more.
    CGestorFicheros ficheros;
    ficheros.Init(dir.root().c_str());
    ScopedGlobal<CGestorFicheros> con(g_pGestorFicheros, &ficheros);
    return fuente.RegistraFichero(iId, nombre.c_str(), pFiltro);
  }

  bool Espera() const { return EsperaCargas(fuente); }

  // One frame of service for the cache: its requests queued, then read.
  bool Sirve(GECacheFondo& cache) {
    fuente.PideBloques(&cache);
    return ProcesaYEspera(fuente);
  }
};

}  // namespace test_support
