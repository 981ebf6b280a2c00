// An explosion's saved record inside the world's section: the active byte, its radius, strength
// and position, sector, source unit and kind, its maximum radius, growth and ticks, and the units
// it has hit already (so that a loaded explosion hits nobody twice).
#include <cmath>

#include "Base/Log.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"

namespace grabacarga_mundo {

namespace {

constexpr size_t kTamReferencia = 4;  // the shortest unit reference: an empty token's length word

// The strength is held whole and stored as a float: a stored one that is no whole 32-bit number
// is refused.
bool FuerzaValida(float f) { return std::isfinite(f) && f >= -2147483648.0f && f < 2147483648.0f; }

}  // namespace

bool GrabaCargaExplosion(CContexto& g, CExplosion& e, bool& bActiva) {
  // Every listed explosion is active; one stored inactive holds nothing more.
  uint8_t activa = 1;
  if (!g.U8(activa, "explosion")) return false;
  if (!g.Graba() && activa > 1) return Falla("explosion (byte activa)");
  bActiva = activa != 0;
  if (!bActiva) return true;
  CCampoGrabacarga c(g.Graba(), g.Stream());
  float fFuerza = static_cast<float>(e.m_iFuerza);
  c.F32(e.m_fRadio);
  c.F32(fFuerza);
  c.Vector(e.m_vPos);
  if (!c.Bien()) return Falla("explosion");
  if (GrabaCargaSector(g.Graba() ? 1 : 0, &e.m_pSector, g.Stream()) != 0) return Falla("explosion (sector)");
  if (!g.Bicho(e.m_pAutor, "explosion (autor)") || !g.I32(e.m_iTipo, "explosion (tipo)")) return false;
  int32_t iTicks = static_cast<int32_t>(e.m_uDuracion), iHechos = static_cast<int32_t>(e.m_uTicks);
  c.F32(e.m_fRadioMaximo);
  c.F32(e.m_fCrecimiento);
  c.I32(iTicks);
  c.I32(iHechos);
  if (!c.Bien()) return Falla("explosion");
  if (!g.Graba()) {
    if (!FuerzaValida(fFuerza)) return Falla("explosion (fuerza)");
    // Ticks done past the ticks, or negative, would keep the explosion alive for ever.
    if (iTicks < 0 || iHechos < 0 || iHechos > iTicks) return Falla("explosion (ticks)");
    e.m_iFuerza = static_cast<int32_t>(fFuerza);
    e.m_uDuracion = static_cast<uint32_t>(iTicks);
    e.m_uTicks = static_cast<uint32_t>(iHechos);
  }
  int32_t n = static_cast<int32_t>(e.m_aImpactados.size());
  if (!g.Cuenta(n, kTamReferencia, "explosion (impactados)")) return false;
  if (!g.Graba()) e.m_aImpactados.assign(static_cast<size_t>(n), nullptr);
  for (IBicho*& p : e.m_aImpactados)
    if (!g.Bicho(p, "explosion (impactado)")) return false;
  // A token naming no unit leaves no entry.
  if (!g.Graba()) std::erase(e.m_aImpactados, nullptr);
  return true;
}

}  // namespace grabacarga_mundo
