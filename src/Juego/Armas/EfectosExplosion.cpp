/*
 * Turns an explosion's kind and the sector under it into particles, a scorch mark and smoke.
 * CreaEfectosExplosion picks the particles by the sector's type, while the kind decides through
 * kEfectos about mark and smoke. Each particle is built in a unique_ptr and handed to the world
 * only if its creation succeeded.
 */
#include "Juego/Armas/EfectosExplosion.h"

#include <memory>

#include "Base/Log.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

struct TEfectoExplosion {
  bool bChamusca;
  bool bHumo;
};
// Indexed by effect kind: 0, 1, 4 and 5 scorch, 6 scorches and smokes, 2, 3 and 7 do neither.
constexpr TEfectoExplosion kEfectos[NUM_TIPOS_EFECTO_EXPLOSION] = {
    {true, false}, {true, false}, {false, false}, {false, false},
    {true, false}, {true, false}, {true, true},   {false, false},
};
constexpr int32_t NUM_MATERIALES = 11;
constexpr const char* kEfectoMaterial = "CscAsfalto";
// By ground material: the sprite of a shore blast; null for none.
constexpr const char* kSpriteMaterial[NUM_MATERIALES] = {nullptr, nullptr, nullptr,  nullptr,  nullptr, nullptr,
                                                         "exp_pl", "exp_hl", "exp_hl", nullptr,  nullptr};

template <class T>
void AParticulas(std::unique_ptr<T> p) {
  // The world takes ownership through release(); without a world the unique_ptr destroys the
  // particle here.
  if (g_pMundo) g_pMundo->MeteParticula(p.release());
}

void Explosion(GEFondo3D* pEscena, const TVector3& v, uint32_t n, const char* szNombre) {
  auto p = std::make_unique<GEEfectoExplosion>();
  // Crea returns 0 on success; a particle that failed is destroyed on leaving.
  if (p->Crea(pEscena, v, n, szNombre) == 0) AParticulas(std::move(p));
}

void Secuencia(GEFondo3D* pEscena, const TVector3& v, const char* szNombre, float fTam, uint32_t uModo) {
  auto p = std::make_unique<GEEfectoSecuencia>();
  if (p->Crea(pEscena, v, szNombre, fTam, uModo) == 0) AParticulas(std::move(p));
}

}  // namespace

// Answers for the kind alone: CreaEfectosExplosion still leaves no mark on water or underwater
// sectors when this is true.
bool EfectoExplosionChamusca(int32_t i) { return i >= 0 && i < NUM_TIPOS_EFECTO_EXPLOSION && kEfectos[i].bChamusca; }
bool EfectoExplosionHumea(int32_t i) { return i >= 0 && i < NUM_TIPOS_EFECTO_EXPLOSION && kEfectos[i].bHumo; }

void CreaEfectosExplosion(const TVector3& v, CSector* pSector, int32_t iTipo) {
  if (!pSector || iTipo < 0 || iTipo >= NUM_TIPOS_EFECTO_EXPLOSION) return;
  // Keeps the index into kSpriteMaterial in range; a material of 11 or more stops the smoke as
  // well.
  if (pSector->m_uMaterial >= NUM_MATERIALES) return;
  const bool bChamusca = kEfectos[iTipo].bChamusca && !pSector->EsAgua() && !pSector->EsSubmarino();
  const int32_t iEscenario = pSector->GetIndiceEscenario();
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(iEscenario) : nullptr;
  if (pEscena) {
    switch (pSector->m_uTipo) {
      case TIERRA: Explosion(pEscena, v, 7, kEfectoMaterial); break;
      case NIEVE:
        Explosion(pEscena, v, 0, nullptr);
        Secuencia(pEscena, v, "exp_hl", 50.0f, 1);
        break;
      case AGUA: Secuencia(pEscena, v, "JumpSplash", 30.0f, 5); break;
      case ORILLA: {
        // Materials 6, 7 and 8 have their own sprite; the others fall back to "exp_pl". The blast
        // sits 2 units above the splash.
        const char* sz = kSpriteMaterial[pSector->m_uMaterial];
        Secuencia(pEscena, {v.x, v.y, v.z + 2.0f}, sz ? sz : "exp_pl", 50.0f, 1);
        Secuencia(pEscena, v, "JumpSplash", 30.0f, 5);
        break;
      }
      // Other sector types get no particles, but the mark and smoke below still apply.
      default: break;
    }
    if (bChamusca)
      if (const GEGrafico* g = g_RecursosFX.GetLibreria().GetGrafico("GrndDark72"))
        pEscena->m_Huellas.AddHuellaBitmap(v, g, 500);
  } else {
    GLOG("ERR: Efectos de explosion sin escena en el escenario %d\n", iEscenario);
  }
  // Outside the scene test, as it needs just the world. It follows the kind and not the ground, so
  // kind 6 smokes over water without scorching.
  if (kEfectos[iTipo].bHumo && g_pMundo) g_pMundo->CreaHumo(iEscenario, v, 30.0f, 0, 1, 60);
}
