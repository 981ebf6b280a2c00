// The door zones' saved bodies: valid byte and padding, key, place, scenario, the cylinder, the
// units found inside and the sector. Doors find their zone again by key after the load.
#include <new>

#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Utils/GrabaCarga.h"

using namespace grabacarga_mundo;

namespace {

constexpr const char* REGISTRO_ZONA_PUERTA = "zonas de puerta";
// Valid byte, padding, key, place and scenario, the cylinder's valid byte, an empty unit count
// and a sector reference.
constexpr size_t kMinZona = 24 + 1 + 4 + 8;

}  // namespace

int32_t CZonaPuerta::GrabaCarga(CContexto& g, int32_t nEscenarios) {
  uint8_t bValida = 1, relleno[3] = {0, 0, 0};
  int32_t iClave = static_cast<int32_t>(m_uClave);
  float af[3] = {m_vPos.x, m_vPos.y, m_vPos.z};
  if (!g.U8(bValida, REGISTRO_ZONA_PUERTA) || !g.Bytes(relleno, 3, REGISTRO_ZONA_PUERTA) || !g.I32(iClave, REGISTRO_ZONA_PUERTA) ||
      !g.Bytes(af, 12, REGISTRO_ZONA_PUERTA) || !g.I32(m_iEscenario, REGISTRO_ZONA_PUERTA))
    return 1;
  if (!g.Graba()) {
    if (bValida > 1 || iClave < 0 || m_iEscenario < -1 || m_iEscenario >= nEscenarios) {
      GLOG("ERR: Seccion MUND: %s: valida %u, clave %d o escenario %d fuera de rango\n", REGISTRO_ZONA_PUERTA, bValida, iClave,
           m_iEscenario);
      return 1;
    }
    m_uClave = static_cast<uint32_t>(iClave);
    m_vPos = TVector3{af[0], af[1], af[2]};
    if (!(m_pVolumen = new (std::nothrow) Cilindro)) return 1;
  }
  if (!m_pVolumen || m_pVolumen->grabacarga(g.Graba(), g.Stream()) != 0) return 1;
  // The volume's kind is in its body: a zone's volume is a cylinder object, and only that kind.
  if (!g.Graba() && m_pVolumen->m_bValido && m_pVolumen->m_eTipo != CVolumenColision::VOL_CILINDRO) {
    GLOG("ERR: Seccion MUND: %s: volumen de tipo %d\n", REGISTRO_ZONA_PUERTA, static_cast<int>(m_pVolumen->m_eTipo));
    return 1;
  }
  if (!g.ListaBichos(m_lBichos, REGISTRO_ZONA_PUERTA, [this](IBicho* p) { AnadeBicho(p); })) return 1;
  return GrabaCargaSector(g.Graba() ? 1 : 0, &m_pSector, g.Stream()) == 0 ? 0 : 1;
}

bool GrabaCargaZonasPuerta(CMundo& mundo, CContexto& g) {
  int32_t n = g.Graba() ? mundo.m_lZonasPuerta.Num() : 0;
  if (!g.Cuenta(n, kMinZona, REGISTRO_ZONA_PUERTA)) return false;
  if (g.Graba()) {
    for (auto* nodo = mundo.m_lZonasPuerta.Primero(); nodo; nodo = mundo.m_lZonasPuerta.Siguiente(nodo))
      if (nodo->m_Elemento->GrabaCarga(g, mundo.GetNumEscenarios()) != 0) return Falla(REGISTRO_ZONA_PUERTA);
    return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    auto* p = new (std::nothrow) CZonaPuerta;
    if (!p || p->GrabaCarga(g, mundo.GetNumEscenarios()) != 0 || !mundo.m_lZonasPuerta.Anade(p)) {
      delete p;
      return Falla(REGISTRO_ZONA_PUERTA);
    }
  }
  return true;
}
