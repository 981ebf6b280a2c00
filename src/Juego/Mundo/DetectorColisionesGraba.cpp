// The collision detector's saved record: its flag, the pair table's nominal capacity, the escape
// point and the records of the last pass (a record keeps its unit and point only when valid).
#include "Base/Log.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Utils/GrabaCarga.h"

using namespace grabacarga_mundo;

namespace {

constexpr const char* REGISTRO_DETECTOR = "detector de colisiones";

// Present byte; when present, the unit and the point.
bool GrabaCargaBichoConVector(CContexto& g, TChoque& c) {
  uint8_t bPresente = c.m_bValido ? 1 : 0;
  if (!g.U8(bPresente, REGISTRO_DETECTOR)) return false;
  if (!g.Graba()) {
    c = TChoque{};
    if (bPresente > 1) {
      GLOG("ERR: Seccion MUND: %s: byte de presencia %u\n", REGISTRO_DETECTOR, bPresente);
      return false;
    }
  }
  if (!bPresente) return true;
  float af[3] = {c.m_fX, c.m_fY, c.m_fZ};
  if (!g.Bicho(c.m_pBicho, REGISTRO_DETECTOR)) return false;
  for (float& f : af)
    if (!g.Bytes(&f, 4, REGISTRO_DETECTOR)) return false;
  if (!g.Graba()) c.m_fX = af[0], c.m_fY = af[1], c.m_fZ = af[2], c.m_bValido = true;
  return true;
}

}  // namespace

int32_t CDetectorColisiones::GrabaCarga(CContexto& g) {
  if (!g.Graba()) LimpiaPuntoEscape();
  uint8_t bInicializado = m_bInicializado ? 1 : 0;
  if (!g.U8(bInicializado, REGISTRO_DETECTOR)) return FallaGrabaCarga(g);
  if (!g.Graba() && bInicializado > 1) {
    GLOG("ERR: Seccion MUND: %s: byte inicializado %u\n", REGISTRO_DETECTOR, bInicializado);
    return FallaGrabaCarga(g);
  }
  if (!bInicializado) return 0;
  TDescriptorPos pos{m_PuntoEscape.vPos, m_PuntoEscape.pSector};
  if (!g.U32(m_uCapacidadChoques, REGISTRO_DETECTOR) || GrabaCargaPosicion(g.Graba(), &pos, g.Stream()) != 0)
    return FallaGrabaCarga(g);
  int32_t n = g.Graba() ? static_cast<int32_t>(m_aChoques.Num()) : 0;
  if (!g.Cuenta(n, 1, REGISTRO_DETECTOR)) return FallaGrabaCarga(g);
  if (g.Graba()) {
    for (uint32_t i = 0; i < m_aChoques.Num(); ++i) {
      TChoque c = m_aChoques[i];
      if (!GrabaCargaBichoConVector(g, c)) return 1;
    }
    return 0;
  }
  m_PuntoEscape = TPuntoEscape{pos.vPos, pos.pSector};
  // The table's storage is made as the records come in: a large saved capacity allocates nothing
  // until the passes need it.
  m_aChoques.Libera();
  m_aChoques.Reserva(0);
  for (int32_t i = 0; i < n; ++i) {
    TChoque* p = m_aChoques.Nuevo();
    if (!p) {
      GLOG("ERR: Seccion MUND: %s sin memoria\n", REGISTRO_DETECTOR);
      return FallaGrabaCarga(g);
    }
    if (!GrabaCargaBichoConVector(g, *p)) return FallaGrabaCarga(g);
  }
  m_bInicializado = true;
  return 0;
}

int32_t CDetectorColisiones::FallaGrabaCarga(CContexto& g) {
  if (!g.Graba()) {
    m_aChoques.Libera();
    m_bInicializado = false;
  }
  Falla(REGISTRO_DETECTOR);
  return 1;
}
