#pragma once
// STAND-IN(subsystem 9): the least block source, until the scenario manager's streaming source
// and its loading thread exist. It holds every picture in memory and serves the caches' requests
// at once, in ProcesaPeticiones, in priority order (visible, lead, other lists of each listed
// cache). It streams like the real one (the caches keep slots).
//
// A scenario is registered from the files `veltatool cells` writes beside a stem S:
// "S.YUV" (the 320-byte colour description) and one "S_V<v>_N<n>.CEL" per camera view v and
// level n, each a picture record {u32 zoom index, u32 width, u32 height, u32 spare, cell table of
// rows x columns u16 (0xFFFF: no cell), then the 3592-byte cells}.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Base/Lista.h"
#include "EngineGrafico/FuenteBloques.h"

class FuenteBloquesMemoria : public FuenteBloques {
 public:
  static constexpr int32_t MAX_ESCENARIOS = 8;  // the status word holds 3 bits of scenario

  FuenteBloquesMemoria() = default;
  ~FuenteBloquesMemoria() override { Libera(); }

  void Libera() override;
  bool EsCargaDinamica() const override { return true; }
  // Reads S.YUV and every S_V<v>_N<n>.CEL that exists (views and levels counted from 0 until the
  // first missing one). False, with nothing registered, when a file is refused.
  bool RegistraFichero(int32_t iId, const char* szRuta, const GEFiltroColor* pFiltro) override;
  bool PideBloques(GECacheFondo* pCache) override;
  bool OlvidaPeticiones(GECacheFondo* pCache) override;
  bool ProcesaPeticiones() override;
  const TCatalogoImagenes* GetCatalogo(int32_t iId) const override;
  const CTablasColorYUV* GetTablasColor(int32_t iId) const override;
  const TFicheroBloques* GetFichero(int32_t) const override { return nullptr; }

  // The same from memory: the scenario with its colour description, then one picture record
  // (the .CEL layout) per view and level, levels of a view in order.
  bool RegistraMemoria(int32_t iId, std::span<const uint8_t> yuv, const GEFiltroColor* pFiltro);
  bool AnadeImagen(int32_t iId, uint32_t uVista, uint32_t uNivel, std::span<const uint8_t> registro);

  // The reader of one picture record (exposed for the fuzz target): fills the level and its
  // data. False when the record is malformed.
  static bool LeeImagen(std::span<const uint8_t> bytes, TNivelCatalogo& nivel, std::vector<uint8_t>& datos);

 private:
  struct TEscenario {
    bool bRegistrado = false;
    TCatalogoImagenes Catalogo;
    CTablasColorYUV Tablas;
    std::vector<uint8_t> Datos[TCatalogoImagenes::MAX_VISTAS * TCatalogoImagenes::MAX_NIVELES];  // per level
  };
  void SirveLista(GECacheFondo& cache, int iLista);

  std::unique_ptr<TEscenario> m_aEscenarios[MAX_ESCENARIOS];
  CLista<GECacheFondo*> m_lCaches{EOrigenNodos::Heap};
};
