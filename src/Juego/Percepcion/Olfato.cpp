// Smell: the world's trails within the owner's radius.
#include <cmath>

#include "Base/Log.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Rastros.h"
#include "Juego/Percepcion/CuerpoPanel.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// The smeller: the owner when it has a sector, else its carrier or vehicle when that one has.
const CBicho* Smeller(const CBicho& b) {
  if (b.m_Pos.pSector) return &b;
  // The vehicle is considered only when there is no carrier, so a carrier without a sector yields
  // null even if the vehicle has one.
  const CBicho* pOtro = b.m_pPortador ? b.m_pPortador : b.m_pHabitaculoDentro;
  return pOtro && pOtro->m_Pos.pSector ? pOtro : nullptr;
}
}  // namespace

// Clears FL_ACTIVO, so Activa(true) has to come after Init, not before it. The squared radius is
// stored here and is what Huele compares with, so a change of radius must update both fields.
int32_t Olfato::Init(CBicho* pBicho, float fRadio) {
  Desactiva();
  m_pBicho = nullptr;
  m_uFlags &= ~FL_ACTIVO;
  m_fRadio = fRadio;
  m_fRadio2 = fRadio * fRadio;
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

void Olfato::Activa(bool bEncendido) {
  if (bEncendido) m_uFlags |= FL_ACTIVO;
  else m_uFlags &= ~FL_ACTIVO;
}

void Olfato::VaciaOlidos() { m_vOlidos.clear(); }

// Clears the list and the initialised byte but leaves owner, radius and flags. After this,
// grabacarga saves the object as that one byte.
void Olfato::Desactiva() {
  if (!m_bInicializado) return;
  VaciaOlidos();
  m_bInicializado = 0;
}

int32_t Olfato::GetNumOlidos() const { return int32_t(m_vOlidos.size()); }

// An index out of range gives null. Callers should test the result, as DebugInfo does with the
// same references.
CRastro* Olfato::GetOlido(int32_t i) const {
  return i >= 0 && size_t(i) < m_vOlidos.size() ? m_vOlidos[size_t(i)].Get() : nullptr;
}

// An inactive sense returns before the list is cleared, so what it last smelled stays in the list.
void Olfato::Run() {
  if (!EstaActivo()) return;
  VaciaOlidos();
  Huele();
}

void Olfato::Huele() {
  const CBicho* pNariz = m_pBicho ? Smeller(*m_pBicho) : nullptr;
  if (!pNariz || !g_pMundo) return;
  const CLista<CRastro*>& rastros = g_pMundo->m_Rastros.m_lVivos;
  const TVector3& v = pNariz->m_Pos.vPos;
  for (auto* n = rastros.Primero(); n; n = rastros.Siguiente(n)) {
    CRastro* r = n->m_Elemento;
    // Own trails are told by the owner, not by the smeller: a carried unit still smells its
    // carrier's trail.
    if (r->m_pBicho == m_pBicho || !MismoMapaSectores(r->m_pSector, pNariz->m_Pos.pSector)) continue;
    const float dx = v.x - r->m_vPos.x, dy = v.y - r->m_vPos.y, dz = v.z - r->m_vPos.z;
    // Squares are compared, so no root is needed, and the edge counts as inside: radius 5 gives
    // 25, and an offset of (3, 4, 0) also gives 25 and is kept.
    if (dx * dx + dy * dy + dz * dz > m_fRadio2) continue;
    m_vOlidos.emplace_back();
    m_vOlidos.back().Set(r, r->m_Refs);
  }
}

bool Olfato::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  CuerpoPanel c;
  if (!EstaActivo()) {
    c.Pon("Olfato Activo: NO\n");
  } else {
    c.Pon("Olfato Activo: SI\nRastros que huelo:\n");
    for (const auto& ref : m_vOlidos) {
      const CRastro* r = ref.Get();
      if (!r) continue;
      const double x = r->m_vPos.x, y = r->m_vPos.y, z = r->m_vPos.z;
      if (r->m_iVida == CRastro::VIDA_ETERNA)
        c.Formato("Pos=%4.3f,%4.3f,%4.3f     Vida: RASTRO_VIDA_INFINITA\n", x, y, z);
      else
        c.Formato("Pos=%4.3f,%4.3f,%4.3f     Vida: %i Ticks\n", x, y, z, int(r->m_iVida));
    }
  }
  pTraza->AddEntry("OLFATO: General", "", c.s.c_str());
  return true;
}

// Initialised byte; then the byte again, three of padding, the flag word, radius and its square;
// the owner. The smelled list is rebuilt at the next run.
int32_t Olfato::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Must run before the byte is read, because Desactiva looks at the old initialised byte to
  // decide whether there is a list to clear.
  if (!bGraba) {
    Desactiva();
    m_pBicho = nullptr;
    m_uFlags &= ~FL_ACTIVO;
  }
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  // On load these four bytes are read only to move past them; the byte read above is the one that
  // counts.
  uint8_t abyCabecera[4] = {m_bInicializado, 0, 0, 0};
  c.Bytes(abyCabecera, 4);
  c.U32(m_uFlags);
  c.F32(m_fRadio);
  c.F32(m_fRadio2);
  // A radius that is not a number would silently smell nothing.
  const bool bRadios = bGraba || (std::isfinite(m_fRadio) && std::isfinite(m_fRadio2));
  if (c.Bien() && bRadios && GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0) return 0;
  VaciaOlidos();
  m_bInicializado = 0;
  if (!bGraba) GLOG("ERR: Olfato: registro rechazado\n");
  return 1;
}
