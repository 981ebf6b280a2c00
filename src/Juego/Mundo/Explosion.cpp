/*
 * Starts an explosion, advances it tick by tick and holds the tables of explosion and impact
 * kinds. Radius and tick count move together in Crece, and the count reaching the duration is what
 * ends the explosion.
 */
#include "Juego/Mundo/Explosion.h"

#include "Juego/Mundo/Impacto.h"

void CExplosion::Init(const TVector3& vPos, CSector* pSector, float fRadioInicial, float fRadioMaximo,
                      int32_t iFuerza, float fCrecimiento, uint32_t uDuracion, int32_t iTipo, IBicho* pAutor) {
  m_vPos = vPos;
  m_pSector = pSector;
  m_fRadio = fRadioInicial;
  m_fRadioMaximo = fRadioMaximo;
  m_iFuerza = iFuerza;
  m_fCrecimiento = fCrecimiento;
  m_uDuracion = uDuracion;
  m_uTicks = 0;
  m_iTipo = iTipo;
  m_pAutor = pAutor;
}

void CExplosion::Crece() {
  if (m_uTicks >= m_uDuracion) return;
  ++m_uTicks;
  m_fRadio += m_fCrecimiento;
  // With the row of kind 4 the radius runs 20, 40, 60, 80, then 100 is cut to 95; the sixth and
  // last tick stays at 95.
  if (m_fRadio > m_fRadioMaximo) m_fRadio = m_fRadioMaximo;
}

namespace {
// By kind: land mine, anti-tank mine, naval mine, bomb, grenade (and carried explosives), two
// vehicle kinds, the bazooka; kind 8 is spent at once.
constexpr TFilaExplosion kTablaExplosiones[] = {
    {0.0f, 20.0f, 20, 10.0f, 11},  {0.0f, 20.0f, 20, 10.0f, 11}, {0.0f, 20.0f, 0, 10.0f, 11},
    {0.0f, 200.0f, 50, 20.0f, 11}, {0.0f, 95.0f, 60, 20.0f, 6},  {0.0f, 95.0f, 60, 20.0f, 6},
    {0.0f, 95.0f, 60, 20.0f, 6},   {0.0f, 95.0f, 60, 20.0f, 6},  {0.0f, 0.0f, 0, 0.0f, 0},
};
}  // namespace

// The span carries the row count, so a reader can check a kind number against it.
std::span<const TFilaExplosion> g_TablaExplosiones{kTablaExplosiones};

// The first column repeats the row's own index, 0 to 20, so rows must stay in order.
const TFilaImpacto g_TablaImpactos[NUM_TIPOS_IMPACTO] = {
    {0, 0, 2, -1},  {1, 0, 0, 34},  {2, 0, 2, -1},  {3, 0, 2, -1},   {4, 0, 3, -1},  {5, 0, 0, 100},
    {6, 0, 0, 75},  {7, 0, 2, -1},  {8, 0, 2, -1},  {9, 0, 2, -1},   {10, 0, 3, -1}, {11, 0, 3, -1},
    {12, 0, 2, -1}, {13, 0, 2, -1}, {14, 0, 0, 75}, {15, 0, 1, -1},  {16, 0, 0, 15}, {17, 0, 2, -1},
    {18, 0, 0, 15}, {19, 0, 0, 200}, {20, 0, 0, 0},
};
