// Scene sprite effects: ray bursts, explosions, debris explosions, sprite sequences and sprites.
#include "EngineGrafico/EfectosEscena.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineGrafico/VisualFrames.h"

namespace {

// Builds short-lived effects out of scene entities that carry sprite visuals, then animates them
// by counting down. Creation looks up graphics by name in the shared FX library, makes entities in
// the scene's m_lBichos list and gives moving parts random velocities. Later updates turn the
// remaining count into a graphic index, a row or a position, and remove entities whose count has
// run out. The scene pointer doubles as the "running" mark: updates return at once without it, and
// entities must be destroyed while it is still set. The last effect differs in taking its graphics
// from a library passed by the caller.
constexpr uint32_t MODO_SUMA_ESCENA = 5;
constexpr uint32_t MODO_RESTA = 2;
constexpr uint32_t MODO_DESTELLO = 0x105;
constexpr uint32_t NUM_HUMOS = 7;    // "Smoke" and the six after it
constexpr uint32_t NUM_FUEGOS = 28;  // "Pete0001" to "Pete0028"
constexpr int32_t MAX_BUSQUEDA_VARIACIONES = 19;
// Maps the full int32_t range onto one turn: 0x40000000 gives pi/2 and the most negative value
// gives -pi.
constexpr double RADIANES_POR_UNIDAD = 3.14159265358979323846 / 2147483648.0;

GELibreriaGrafica& FX() { return g_RecursosFX.GetLibreria(); }
// A negative index yields null, so the -1 of a failed lookup never reaches the unsigned library
// call.
const GEGrafico* GraficoFX(int32_t i) { return i >= 0 ? FX().GetGraficoIndice(uint32_t(i)) : nullptr; }

// Checks the entity, the visual and its type before the cast, so callers may pass an entity that
// is already gone and need only test the result.
GEVisualFrames* Frames(GEEntidadVisual* e, uint32_t i) {
  GEVisual* v = e ? e->GetVisual(i) : nullptr;
  return v && v->GetTipo() == GEVisualFrames::TIPO ? static_cast<GEVisualFrames*>(v) : nullptr;
}

// Adds the same step to both positions, which keeps any offset between volume and visual; Coloca
// makes the two equal instead.
void Mueve(GEEntidadVisual& e, const TVector3& d) {
  for (TVector3* p : {&e.m_vPosVolumen, &e.m_vPosVisual}) p->x += d.x, p->y += d.y, p->z += d.z;
  e.m_uComparablesValidos = 0;
}

void Coloca(GEEntidadVisual& e, const TVector3& p) {
  e.m_vPosVolumen = e.m_vPosVisual = p;
  e.m_uComparablesValidos = 0;
}

// A run of n graphics from the named one, all inside the library; -1 otherwise.
int32_t IndiceRango(const char* szNombre, uint32_t n) {
  // Only the first name is looked up; the other n - 1 are taken to follow it by index. The sum is
  // 64-bit so that it cannot wrap.
  const int32_t i = FX().GetIndice(szNombre);
  return i >= 0 && uint64_t(i) + n <= FX().GetNumGraficos() ? i : -1;
}

// Searches "<name>_<i>_1" for i = 1..19: misses before the first hit are skipped, the first miss
// after a hit ends the search. False when the family's steps or extent make no sense.
bool BuscaFamilia(const char* szNombre, TFamiliaVariaciones& f) {
  // The family is cleared first, so a null name succeeds with uNum 0, as does a name with no
  // matches. Effects then run without the family's graphics.
  f = TFamiliaVariaciones{};
  if (!szNombre) return true;
  int32_t segundo = -1;
  for (int32_t i = 1; i <= MAX_BUSQUEDA_VARIACIONES; ++i) {
    char nombre[80];
    std::snprintf(nombre, sizeof nombre, "%s_%d_1", szNombre, i);
    const int32_t idx = FX().GetIndice(nombre);
    if (idx < 0) {
      if (f.uNum > 0) break;
      continue;
    }
    if (f.uNum == 0) f.iPrimero = idx;
    if (f.uNum == 1) segundo = idx;
    ++f.uNum;
  }
  if (f.uNum == 0) return true;
  if (f.uNum > 1) {
    // The distance between the first two hits is the number of frames per variation, so the second
    // must lie after the first. With hits at 40 and 52 the step is 12, and three variations need
    // the library to hold at least 76 graphics.
    if (segundo <= f.iPrimero) return false;
    f.uPorVariacion = uint32_t(segundo - f.iPrimero);
  }
  return uint64_t(f.iPrimero) + uint64_t(f.uNum) * f.uPorVariacion <= FX().GetNumGraficos();
}

// Both uNum and uPorVariacion are divisors here and must not be 0. With 3 variations of 12 frames,
// variation 4 wraps to 1 and frame -1 to 11, giving iPrimero + 23.
const GEGrafico* GraficoFamilia(const TFamiliaVariaciones& f, uint32_t variacion, int32_t frame) {
  const int32_t per = int32_t(f.uPorVariacion);
  const int32_t k = ((frame % per) + per) % per;  // frames count backwards too
  return GraficoFX(f.iPrimero + int32_t(variacion % f.uNum) * per + k);
}

// s in 0..101 taken to +-50..100.
float Mapea(int32_t s) { return float(s <= 50 ? s + 50 : s - 151); }

bool FaltaAlguno(std::initializer_list<const char*> nombres) {
  for (const char* n : nombres)
    if (FX().GetIndice(n) < 0) return true;
  return false;
}

}  // namespace

// Returns null when either the allocation or Init fails. A null pGrafico is accepted: several
// callers leave it for their first update to fill in. The caller owns the result until an entity
// takes it.
GEVisualFrames* CreaVisualEfecto(const GEGrafico* pGrafico, uint32_t uFila, uint32_t uModo) {
  auto* v = new (std::nothrow) GEVisualFrames();
  if (!v) return nullptr;
  if (v->Init() != 0) {
    delete v;
    return nullptr;
  }
  v->m_pGrafico = pGrafico;
  v->m_pConjunto = nullptr;
  v->m_uFila = uFila;
  v->m_uFlagsDibujo = uModo;
  return v;
}

// ---- Base ----

int32_t GEEfectoEscena::CreaEntidad(TRanuraEntidad& r, const TVector3& p, float fRadio, int32_t iCuenta,
                                    GEVisual* pVisual) {
  // Takes charge of pVisual from the call on: any failure deletes it, along with the half-built
  // entity. SetNumVisuales reports failure with a non-zero value, SetVisual with zero. The slot is
  // written only on success and its previous entity is not released, so pass an empty slot.
  GEEntidadVisual* e = m_pEscena ? m_pEscena->CreaEntidad(&m_pEscena->m_lBichos) : nullptr;
  if (!e || !pVisual || e->SetNumVisuales(1) || !e->SetVisual(pVisual, 0)) {
    delete pVisual;
    if (e) DestruyeEntidadVisual(&m_pEscena->m_lBichos, e);
    return 1;
  }
  Coloca(*e, p);
  e->m_Volumen.SetCilindro(fRadio, fRadio);
  r.pEntidad = e;
  r.iCuenta = iCuenta;
  return 0;
}

// Takes the pointer by reference and nulls it, so a second call does nothing. Updates rely on this
// and call it again on slots that are already empty.
void GEEfectoEscena::DestruyeEntidad(GEEntidadVisual*& pEntidad) {
  if (pEntidad && m_pEscena) DestruyeEntidadVisual(&m_pEscena->m_lBichos, pEntidad);
  pEntidad = nullptr;
}

void GEEfectoEscena::QuitaEntidad(TRanuraEntidad& r) {
  DestruyeEntidad(r.pEntidad);
  r.iCuenta = 0;
}

// ---- Ray burst ----

int32_t GEEfectoRayos::Crea(GEFondo3D* pEscena, const TVector3& vPos, int32_t a, int32_t b) {
  // Releasing first lets the same object be started again while an earlier burst is still showing.
  Libera();
  const GEGrafico* humo = FX().GetGrafico("Smoke");
  if (!humo) return 1;
  m_pEscena = pEscena;
  m_iCuenta = VIDA;
  m_vPos = vPos;
  m_iRumbo = a, m_iInclinacion = b;
  for (TRanuraEntidad& r : m_aRanuras) r = TRanuraEntidad{};
  const double ra = double(a) * RADIANES_POR_UNIDAD, rb = double(b) * RADIANES_POR_UNIDAD;
  const float ca = float(std::cos(ra)), sa = float(std::sin(ra)), cb = float(std::cos(rb)), sb = float(std::sin(rb));
  // F points along heading a and pitch b, S is horizontal to its side and U completes the
  // perpendicular set. With both angles 0 they are the x, y and z axes, so velocidad(f, s, u)
  // turns local speeds into world ones.
  const TVector3 F{ca * cb, sa * cb, sb}, S{-sa, ca, 0}, U{-ca * sb, -sa * sb, cb};
  auto velocidad = [&](float f, float s, float u) {
    return TVector3{f * F.x + s * S.x + u * U.x, f * F.y + s * S.y + u * U.y, f * F.z + s * S.z + u * U.z};
  };
  // The flash is optional: without its graphic slot 0 stays empty and the updates skip it.
  if (const GEGrafico* destello = FX().GetGrafico("RadRays95"))
    CreaEntidad(m_aRanuras[0], vPos, 20.0f, 10, CreaVisualEfecto(destello, 31, MODO_DESTELLO));
  for (uint32_t i = 1; i < NUM_RANURAS; ++i) {
    int32_t cuenta = 30 + AleatorioEfectos() % 10;
    TVector3 v;
    if (i >= 16) {
      // The draws are named one by one because C++ leaves the evaluation order of function
      // arguments open; this fixes which draw feeds which component. These slots shoot forward at
      // 0.25 to 25 with a sideways drift of at most 0.5.
      const int32_t r1 = AleatorioEfectos(), r2 = AleatorioEfectos(), r3 = AleatorioEfectos();
      v = velocidad((1.0f - float(r3 % 100) * 0.01f) * 25.0f, float(r2 % 100 - 50) * 0.01f, float(r1 % 100 - 50) * 0.01f);
    } else {
      cuenta -= 5;
      const int32_t r1 = AleatorioEfectos(), r2 = AleatorioEfectos();
      // Slots 1 to 15 form a ring around F, one every pi/8 radians, shifted by up to half a radian
      // either way. They spread at speed 3 and advance at less than 3.
      const float angulo = float(r1 % 100) * 0.01f + float(i) * 0.3926991f - 0.5f;
      v = velocidad(float(r2 % 100) * 0.01f * 3.0f, 3.0f * std::cos(angulo), 3.0f * std::sin(angulo));
    }
    if (CreaEntidad(m_aRanuras[i], vPos, 10.0f, cuenta, CreaVisualEfecto(humo, 31, MODO_SUMA_ESCENA)) == 0)
      m_aRanuras[i].vVelocidad = v;
  }
  // A slot whose entity could not be made just stays empty; that does not fail the burst.
  return 0;
}

void GEEfectoRayos::Libera() {
  if (m_pEscena)
    for (TRanuraEntidad& r : m_aRanuras) QuitaEntidad(r);
  GEEfectoEscena::Libera();
}

int32_t GEEfectoRayos::Actualiza() {
  if (!m_pEscena) return 0;
  // On count 1 only the entities go, and control still reaches the base update. The explosions
  // instead release everything and return 0 here.
  if (m_iCuenta == 1) {
    for (TRanuraEntidad& r : m_aRanuras) QuitaEntidad(r);
  } else {
    for (uint32_t i = 0; i < NUM_RANURAS; ++i) {
      TRanuraEntidad& r = m_aRanuras[i];
      if (!r.pEntidad) continue;
      if (r.iCuenta == 0) {
        QuitaEntidad(r);
        continue;
      }
      // The drag bounds the travel: a factor of 0.9 sums to at most 9 times the starting speed, so
      // about 225 units at speed 25, while 0.95 gives 19 times, or 57 units at speed 3.
      const float k = i >= 16 ? 0.9f : 0.95f;
      r.vVelocidad = TVector3{r.vVelocidad.x * k, r.vVelocidad.y * k, r.vVelocidad.z * k};
      Mueve(*r.pEntidad, r.vVelocidad);
      // The row falls with the count. Smoke may start at up to 39, where 39 * 31 / 30 is 40, hence
      // the cap at 31; the flash in slot 0 starts at 10 and is scaled by that.
      if (GEVisualFrames* v = Frames(r.pEntidad, 0))
        v->m_uFila = uint32_t(std::min(31, r.iCuenta * 31 / (i == 0 ? 10 : 30)));
      --r.iCuenta;
    }
  }
  return GEEfectoEscena::Actualiza();
}

// ---- Explosion ----

int32_t GEEfectoExplosion::Crea(GEFondo3D* pEscena, const TVector3& vPos, uint32_t n, const char* szVariacion) {
  Libera();
  // Checked before anything is allocated. The two runs guarantee that the first smoke index plus
  // 0..6 and the first fire index plus 0..27 stay inside the library during updates.
  if (FaltaAlguno({"Smoke", "Smoke10", "GrndEllip160", "GrndFlash160", "Pete0001", "Pete0028"}) ||
      IndiceRango("Smoke", NUM_HUMOS) < 0 || IndiceRango("Pete0001", NUM_FUEGOS) < 0)
    return 1;
  if (!BuscaFamilia(szVariacion, m_Familia)) {
    GLOG("ERR: GEEfectoExplosion: familia de variaciones '%s' mal ordenada\n", szVariacion);
    return 1;
  }
  // Each piece owns 32 consecutive trail slots, starting at c * 32. The extra element keeps the
  // array non-empty when n is 0.
  m_pEstelas.reset(new (std::nothrow) TRanuraEntidad[size_t(n) * 32 + 1]);
  m_pPiezas.reset(new (std::nothrow) TPieza[size_t(n) + 1]);
  if (!m_pEstelas || !m_pPiezas) {
    m_pEstelas.reset();
    m_pPiezas.reset();
    return 1;
  }
  // From here on nothing fails the call: if the main entity cannot be made, the pieces and their
  // trails still run.
  m_pEscena = pEscena;
  m_iCuenta = VIDA;
  m_vPos = vPos;
  m_uNumPiezas = n;
  for (uint32_t i = 0; i < n; ++i) {
    TPieza& p = m_pPiezas[i];
    p.vPos = vPos;
    // The factor is 2 pi / 100, so draws of 0..100 cover a full turn.
    const float angulo = float(AleatorioEfectos() % 101) * 0.06283186f;
    const float s1 = Mapea(AleatorioEfectos() % 102), s2 = Mapea(AleatorioEfectos() % 102);
    // Mapea never returns a value near 0, so the horizontal speed is 4 to 8 in size, with either
    // sign. The upward speed falls in 12..14.5 or 19.5..22.
    const float v = s1 * 8.0f * 0.01f;
    p.vVel = TVector3{v * std::cos(angulo), v * std::sin(angulo), s2 * 5.0f * 0.01f + 17.0f};
  }
  GEEntidadVisual* e = pEscena ? pEscena->CreaEntidad(&pEscena->m_lBichos) : nullptr;
  if (e && !e->SetNumVisuales(3)) {
    Coloca(*e, vPos);
    e->m_Volumen.SetCilindro(50.0f, 50.0f);
    e->SetVisual(CreaVisualEfecto(FX().GetGrafico("GrndEllip160"), 0, MODO_SUMA_ESCENA), 0);
    e->SetVisual(CreaVisualEfecto(nullptr, 0, MODO_SUMA_ESCENA), 1);
    e->SetVisual(CreaVisualEfecto(FX().GetGrafico("GrndFlash160"), 0, MODO_SUMA_ESCENA), 2);
    m_pPrincipal = e;
  } else if (e) {
    DestruyeEntidadVisual(&pEscena->m_lBichos, e);
  }
  return 0;
}

void GEEfectoExplosion::Libera() {
  // Entities are destroyed before the arrays are reset, because the slots hold the only pointers
  // to them and m_uNumPiezas gives their number.
  if (m_pEscena) {
    DestruyeEntidad(m_pPrincipal);
    for (uint32_t i = 0; m_pEstelas && i < m_uNumPiezas * 32; ++i) QuitaEntidad(m_pEstelas[i]);
  }
  m_pPrincipal = nullptr;
  m_pEstelas.reset();
  m_pPiezas.reset();
  m_uNumPiezas = 0;
  GEEfectoEscena::Libera();
}

// The main entity's ground ellipse, fireball and flash for the given age.
static void AnimaPrincipal(GEEntidadVisual* e, int32_t edad) {
  // Accepts a null entity, since Frames then returns null for all three visuals.
  const int32_t fuego = FX().GetIndice("Pete0001");
  if (GEVisualFrames* v = Frames(e, 0)) v->m_uFila = uint32_t(std::min(edad, 15));
  if (GEVisualFrames* v = Frames(e, 1)) v->m_pGrafico = GraficoFX(fuego + std::min(edad, 27));
  // The flash starts at row 31 and loses two per tick, reaching 0 at age 16. The ellipse climbs to
  // 15 and stays there, while the fire advances one graphic per tick up to its 28th.
  if (GEVisualFrames* v = Frames(e, 2)) v->m_uFila = uint32_t(31 - std::min(2 * edad, 31));
}

int32_t GEEfectoExplosion::Actualiza() {
  if (!m_pEscena) return 0;
  if (m_iCuenta == 1) {
    // Libera drops the arrays used below, so the update has to return straight away.
    Libera();
    return 0;
  }
  const int32_t edad = VIDA - m_iCuenta;
  if (edad > 27)
    DestruyeEntidad(m_pPrincipal);
  else
    AnimaPrincipal(m_pPrincipal, edad);
  const int32_t humo = FX().GetIndice("Smoke");
  // One trail slot is filled per tick of age, so k counts those already used and is also the next
  // free one. At 32 the trail is full and no more puffs are made.
  const uint32_t k = uint32_t(std::min(edad, 32));
  for (uint32_t c = 0; c < m_uNumPiezas; ++c) {
    TRanuraEntidad* estela = &m_pEstelas[size_t(c) * 32];
    for (uint32_t s = 0; s < k; ++s) {
      TRanuraEntidad& r = estela[s];
      if (r.iCuenta == 0) {
        QuitaEntidad(r);
        continue;
      }
      const int32_t h = r.iCuenta;
      if (GEVisualFrames* v = Frames(r.pEntidad, 0)) {
        // Puffs start at 30, so the row runs from 31 down to 10: a count of 15 gives 20. The
        // graphic index goes from the seventh smoke back to the first, 15 giving offset 3.
        v->m_uFila = uint32_t(h * 21 / 30 < 22 ? h * 21 / 30 + 10 : 31);
        v->m_pGrafico = GraficoFX(humo + h * 6 / 30);
        v->m_uFlagsDibujo = (c & 1) ? MODO_RESTA : MODO_SUMA_ESCENA;
      }
      if (r.pEntidad) Mueve(*r.pEntidad, TVector3{0, 0, 2.0f});
      --r.iCuenta;
    }
    TPieza& p = m_pPiezas[c];
    // The puff is placed before the piece moves, so the first one sits at the centre. It was not
    // in the loop above, so it shows its family graphic until the next tick turns it into smoke.
    if (k < 32 && m_Familia.Existe()) {
      const int32_t frame = (c & 1) ? 0 : int32_t(m_Familia.uPorVariacion) - 1;
      CreaEntidad(estela[k], p.vPos, 15.0f, 30, CreaVisualEfecto(GraficoFamilia(m_Familia, c, frame), 0, MODO_SUMA_ESCENA));
    }
    p.vPos = TVector3{p.vPos.x + p.vVel.x, p.vPos.y + p.vVel.y, p.vPos.z + p.vVel.z};
    // Gravity is one unit per tick. A piece launched upward at 17 climbs 17 + 16 + ... + 1 = 153
    // units before it falls.
    p.vVel.z -= 1.0f;
  }
  return GEEfectoEscena::Actualiza();
}

// ---- Debris explosion ----

int32_t GEEfectoExplosionEscombros::Crea(GEFondo3D* pEscena, const TVector3& vPos, uint32_t n,
                                         const char* szVariacion, uint32_t k) {
  Libera();
  if (FaltaAlguno({"Smoke", "Smoke10", "SmokeAddSub", "GrndEllip160", "GrndFlash160", "Pete0001", "Pete0028"}) ||
      IndiceRango("Smoke", NUM_HUMOS) < 0 || IndiceRango("Pete0001", NUM_FUEGOS) < 0)
    return 1;
  if (!BuscaFamilia(szVariacion, m_Familia)) {
    GLOG("ERR: GEEfectoExplosionEscombros: familia de variaciones '%s' mal ordenada\n", szVariacion);
    return 1;
  }
  m_pEscombros.reset(new (std::nothrow) TEscombro[size_t(n) + 1]);
  if (!m_pEscombros) return 1;
  m_pEscena = pEscena;
  m_iCuenta = VIDA;
  m_vPos = vPos;
  m_uNumEscombros = n;
  for (uint32_t i = 0; i < n; ++i) {
    TEscombro& d = m_pEscombros[i];
    d = TEscombro{};
    d.vPos = vPos;
    const float angulo = float(AleatorioEfectos() % 101) * 0.06283186f;
    const float s1 = Mapea(AleatorioEfectos() % 102), s2 = Mapea(AleatorioEfectos() % 102);
    const float v = s1 * 4.0f * 0.01f;
    d.vVel = TVector3{v * std::cos(angulo), v * std::sin(angulo), s2 * 2.0f * 0.01f + 12.0f};
    // A negative index is a delay: the piece stands still for up to 9 ticks until it counts up to
    // 0. It then leaves 8 to 27 puffs, which fits the 32 trail slots.
    d.iIndice = -(AleatorioEfectos() % 10);
    d.iLongitud = 27 - AleatorioEfectos() % 20;
  }
  GEEntidadVisual* e = pEscena ? pEscena->CreaEntidad(&pEscena->m_lBichos) : nullptr;
  if (e && !e->SetNumVisuales(3)) {
    Coloca(*e, vPos);
    e->m_Volumen.SetCilindro(50.0f, 50.0f);
    e->m_Volumen.SetPrioridad(1);
    e->SetVisual(CreaVisualEfecto(FX().GetGrafico("GrndEllip160"), 0, MODO_SUMA_ESCENA), 0);
    e->SetVisual(CreaVisualEfecto(nullptr, 0, MODO_SUMA_ESCENA), 1);
    e->SetVisual(CreaVisualEfecto(FX().GetGrafico("GrndFlash160"), 0, MODO_SUMA_ESCENA), 2);
    m_pPrincipal = e;
  } else if (e) {
    DestruyeEntidadVisual(&pEscena->m_lBichos, e);
  }
  if (!m_Familia.Existe()) return 0;
  // Limits the flying pieces to the fixed array. Without a family this is never reached and the
  // count stays at the 0 set by Libera.
  m_uNumVolantes = std::min(k, MAX_VOLANTES);
  for (uint32_t j = 0; j < m_uNumVolantes; ++j) {
    const float angulo = float(AleatorioEfectos() % 101) * 0.06283186f;
    const float v = float(AleatorioEfectos() % 101 - 50) * 8.0f * 0.02f;
    const float s = Mapea(AleatorioEfectos() % 102);
    const int32_t r = AleatorioEfectos() % 20;
    // The first frame comes from the same number as the starting count, 50 to 69, because the
    // updates pick the frame from the count.
    const GEGrafico* g = GraficoFamilia(m_Familia, j, r + 50);
    if (CreaEntidad(m_aVolantes[j], vPos, 10.0f, r + 50, CreaVisualEfecto(g, 0, MODO_SUMA_ESCENA)) == 0)
      m_aVolantes[j].vVelocidad = TVector3{v * std::cos(angulo), v * std::sin(angulo), s * 5.0f * 0.01f + 10.0f};
  }
  return 0;
}

void GEEfectoExplosionEscombros::Libera() {
  if (m_pEscena) {
    DestruyeEntidad(m_pPrincipal);
    for (TRanuraEntidad& r : m_aVolantes) QuitaEntidad(r);
    for (uint32_t i = 0; m_pEscombros && i < m_uNumEscombros; ++i)
      for (TRanuraEntidad& r : m_pEscombros[i].aEstela) QuitaEntidad(r);
  }
  m_pPrincipal = nullptr;
  m_pEscombros.reset();
  m_uNumEscombros = m_uNumVolantes = 0;
  GEEfectoEscena::Libera();
}

int32_t GEEfectoExplosionEscombros::Actualiza() {
  if (!m_pEscena) return 0;
  if (m_iCuenta == 1) {
    Libera();
    return 0;
  }
  const int32_t edad = VIDA - m_iCuenta;
  if (edad > 27)
    DestruyeEntidad(m_pPrincipal);
  else
    AnimaPrincipal(m_pPrincipal, edad);
  const int32_t humo = FX().GetIndice("Smoke");
  for (uint32_t i = 0; i < m_uNumEscombros; ++i) {
    TEscombro& d = m_pEscombros[i];
    if (d.iIndice >= 0) {
      d.vPos = TVector3{d.vPos.x + d.vVel.x, d.vPos.y + d.vVel.y, d.vPos.z + d.vVel.z};
      // The vertical speed changes by -1.3 to +0.7 per tick, -0.3 on average, so pieces flutter
      // while gravity wins.
      d.vVel.z += float(AleatorioEfectos() % 101 - 50) * 0.02f - 0.3f;
      d.vVel.x += float(AleatorioEfectos() % 101 - 50) * 0.006f;
      d.vVel.y += float(AleatorioEfectos() % 101 - 50) * 0.006f;
      // The index only grows, so no trail slot is filled twice. The new puff is already part of
      // the loop below and is aged in this same tick.
      if (d.iIndice < d.iLongitud && d.iIndice < 32)
        CreaEntidad(d.aEstela[d.iIndice], d.vPos, 10.0f, 30, CreaVisualEfecto(GraficoFX(humo + 6), 0, MODO_SUMA_ESCENA));
    }
    for (TRanuraEntidad& r : d.aEstela) {
      if (r.iCuenta == 0) {
        QuitaEntidad(r);
        continue;
      }
      const int32_t h = r.iCuenta;
      if (GEVisualFrames* v = Frames(r.pEntidad, 0)) {
        v->m_uFila = uint32_t(std::min(31, h * 21 / 30));
        v->m_pGrafico = GraficoFX(humo + h * 6 / 30);
        v->m_uFlagsDibujo = MODO_SUMA_ESCENA;
      }
      --r.iCuenta;
    }
    ++d.iIndice;
  }
  const int32_t per = int32_t(m_Familia.uPorVariacion);
  for (uint32_t j = 0; j < m_uNumVolantes; ++j) {
    TRanuraEntidad& r = m_aVolantes[j];
    if (r.iCuenta <= 0) {
      QuitaEntidad(r);
      continue;
    }
    const int32_t o = r.iCuenta;
    // As the count drops, odd pieces play their frames backwards and even ones forwards. The even
    // index may be negative: with 12 frames and a count of 50 it is -39, which GraficoFamilia
    // wraps to 9.
    if (GEVisualFrames* v = Frames(r.pEntidad, 0)) v->m_pGrafico = GraficoFamilia(m_Familia, j, (j & 1) ? o : per - o - 1);
    if (r.pEntidad) {
      TVector3 p = r.pEntidad->m_vPosVisual;
      p = TVector3{p.x + r.vVelocidad.x, p.y + r.vVelocidad.y, p.z + r.vVelocidad.z};
      r.vVelocidad.z -= 0.5f;
      // The starting height acts as the floor. With the floor at 100, a piece reaching 97 is
      // mirrored to 103; a fall of 4 per tick becomes a rise of 2, and the sideways speed is
      // halved.
      if (p.z < m_vPos.z) {
        p.z = 2 * m_vPos.z - p.z;
        r.vVelocidad = TVector3{r.vVelocidad.x * 0.5f, r.vVelocidad.y * 0.5f, -0.5f * r.vVelocidad.z};
      }
      Coloca(*r.pEntidad, p);
    }
    --r.iCuenta;
  }
  return GEEfectoEscena::Actualiza();
}

// ---- Sprite sequence ----

int32_t GEEfectoSecuencia::Crea(GEFondo3D* pEscena, const TVector3& vPos, const char* szNombre, float fRadio,
                                uint32_t uModo) {
  Libera();
  m_uNum = 0;
  for (int32_t i = 1; i <= 29; ++i) {
    char nombre[80];
    std::snprintf(nombre, sizeof nombre, "%s%02d", szNombre ? szNombre : "", i);
    const int32_t idx = FX().GetIndice(nombre);
    // Names run from 01 and the first gap ends the sequence; only the first index is kept.
    if (idx < 0) break;
    if (i == 1) m_iPrimero = idx;
    ++m_uNum;
  }
  if (m_uNum == 0) return 1;
  // The frames are read by index from the first one on: they must lie in the library.
  if (uint64_t(m_iPrimero) + m_uNum > FX().GetNumGraficos()) m_uNum = FX().GetNumGraficos() - uint32_t(m_iPrimero);
  m_pEscena = pEscena;
  m_vPos = vPos;
  // Two counts per graphic, see the index computed in Actualiza.
  m_iCuenta = int32_t(2 * m_uNum);
  // The local slot only carries the entity out of CreaEntidad; its count is not used, as m_iCuenta
  // times the sequence.
  TRanuraEntidad r;
  if (CreaEntidad(r, vPos, fRadio, 0, CreaVisualEfecto(nullptr, 0, uModo)) == 0) m_pEntidad = r.pEntidad;
  return 0;
}

void GEEfectoSecuencia::Libera() {
  if (m_pEscena) DestruyeEntidad(m_pEntidad);
  m_pEntidad = nullptr;
  GEEfectoEscena::Libera();
}

int32_t GEEfectoSecuencia::Actualiza() {
  if (!m_pEscena) return 0;
  if (m_iCuenta == 1) {
    Libera();
    return 0;
  }
  // With 10 graphics the count starts at 20, giving offset 0; 19 and 18 give 1, and 3 and 2 give
  // 9. Count 1 has already returned above, so the offset never reaches 10.
  if (GEVisualFrames* v = Frames(m_pEntidad, 0))
    v->m_pGrafico = GraficoFX(m_iPrimero + int32_t(m_uNum) - m_iCuenta / 2);
  else
    DestruyeEntidad(m_pEntidad);
  return GEEfectoEscena::Actualiza();
}

// ---- Sprite ----

int32_t GEEfectoSprite::Crea(GEFondo3D* pEscena, const TVector3& vPos, float fRadio, GELibreriaGrafica* pLibreria,
                             uint32_t uPrimero, uint32_t uNum, uint32_t uModo, float fVelocidad) {
  Quita();
  if (!pEscena || !pLibreria || uNum == 0 || uint64_t(uPrimero) + uNum > pLibreria->GetNumGraficos()) return 1;
  GEVisualFrames* v = CreaVisualEfecto(pLibreria->GetGraficoIndice(uPrimero), 0, uModo);
  GEEntidadVisual* e = pEscena->CreaEntidad(&pEscena->m_lBichos);
  // Both objects are requested before testing, so this one branch cleans up whichever exists. The
  // visual is deleted here because the entity did not take it.
  if (!v || !e || e->SetNumVisuales(1) || !e->SetVisual(v, 0)) {
    delete v;
    if (e) DestruyeEntidadVisual(&pEscena->m_lBichos, e);
    return 1;
  }
  Coloca(*e, vPos);
  e->m_Volumen.SetCilindro(fRadio, fRadio);
  m_pEscena = pEscena;
  m_pEntidad = e;
  // The library is kept by pointer and read on each update, so it has to outlive the sprite.
  m_pLibreria = pLibreria;
  m_uPrimero = uPrimero, m_uNum = uNum;
  m_fVelocidad = fVelocidad;
  m_fQueda = float(uNum);
  return 0;
}

void GEEfectoSprite::Actualiza() {
  if (!m_pEscena) return;
  m_fQueda -= m_fVelocidad;
  // Written as a negation so that a NaN ends the sprite too. A speed of 0 keeps it on its first
  // graphic until Quita is called.
  if (!(m_fQueda > 0)) {
    Quita();
    return;
  }
  // With 8 graphics at speed 0.5, the first update leaves 7.5, which truncates to 7 and gives
  // frame 0; 6.5 gives frame 1 and 0.5 gives 7. The clamp holds frame 0 if a negative speed makes
  // the remainder grow.
  const int32_t frame = std::clamp(int32_t(m_uNum) - TruncaPixel(m_fQueda) - 1, 0, int32_t(m_uNum) - 1);
  if (GEVisualFrames* v = Frames(m_pEntidad, 0)) v->m_pGrafico = m_pLibreria->GetGraficoIndice(m_uPrimero + uint32_t(frame));
}

// Clearing m_pEscena is what stops later updates, so this can be called repeatedly.
void GEEfectoSprite::Quita() {
  if (m_pEntidad && m_pEscena) DestruyeEntidadVisual(&m_pEscena->m_lBichos, m_pEntidad);
  m_pEntidad = nullptr;
  m_pEscena = nullptr;
}

// Has no effect once the sprite has ended, so an owner may go on placing it.
void GEEfectoSprite::SetPosicion(const TVector3& p) {
  if (m_pEntidad) Coloca(*m_pEntidad, p);
}
