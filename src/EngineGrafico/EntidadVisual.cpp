/*
 * Owns an entity's visuals in an array of slots and passes the steps of each view on to them in
 * slot order, skipping empty slots. Reset or SetNumVisuales makes the slots and SetVisual fills
 * them, after which the entity deletes what they hold unless QuitaVisual hands it back. Projection
 * keeps one comparable per view, created on first need, and a bit mask that tells which of them
 * hold a usable rectangle. The drawing steps don't look at that mask, so the caller decides from
 * ProyectaEnVista's answer whether to go on.
 */
#include "EngineGrafico/EntidadVisual.h"

#include <algorithm>
#include <climits>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/FuenteMascara.h"

namespace {

// The negative width and height make ProyectaEnVista's size test reject it as not visible.
constexpr TRectVista RECT_VACIO{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

// Works on far edges, not sizes: {10,10,20,20} with {25,5,10,10} has right edges 30 and 35 and
// bottoms 30 and 15, giving {10,5,25,25}. The sums are 64-bit because x + w may not fit in 32, and
// the resulting size is clamped back.
void Une(TRectVista& r, const TRectVista& o) {
  const int64_t x = std::min(r.x, o.x), y = std::min(r.y, o.y);
  const int64_t der = std::max(int64_t(r.x) + r.w, int64_t(o.x) + o.w);
  const int64_t abajo = std::max(int64_t(r.y) + r.h, int64_t(o.y) + o.h);
  r = {int32_t(x), int32_t(y), int32_t(std::clamp<int64_t>(der - x, INT32_MIN, INT32_MAX)),
       int32_t(std::clamp<int64_t>(abajo - y, INT32_MIN, INT32_MAX))};
}

}  // namespace

void GEEntidadVisual::BorraVisuales() {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i) delete m_apVisuales[i];
  m_apVisuales.reset();
  m_uNumVisuales = 0;
}

// Leaves the positions, angle, volume and the first three entity data words as they were. Libera
// has to run before the flags are overwritten, since it does nothing without FLAG_INICIALIZADA and
// the old comparables would be lost when their pointers are nulled.
int32_t GEEntidadVisual::Reset() {
  if (m_uFlags & FLAG_INICIALIZADA) Libera();
  m_uFlags = FLAG_INICIALIZADA;
  m_bEfectoActivo = false;
  m_iColorDepuracion = -1;
  for (GEComparable*& c : m_apComparables) c = nullptr;
  m_uComparablesValidos = 0;
  m_auDatosEntidad[3] = m_auDatosEntidad[4] = 0;
  m_iLuz = 0;
  m_bResaltado = m_bSinResaltado = m_bZonaSombraAlternativa = m_bEnSombra = 0;
  m_iClase = 0;
  // SetNumVisuales answers true on failure, hence 1 for true.
  return SetNumVisuales(1) ? 1 : 0;
}

void GEEntidadVisual::Libera() {
  if (!(m_uFlags & FLAG_INICIALIZADA)) return;
  BorraVisuales();
  LiberaComparables();
  m_uFlags = 0;
}

bool GEEntidadVisual::SetNumVisuales(uint32_t n) {
  BorraVisuales();
  if (n == 0) return false;
  // The trailing () nulls every slot, which the deletes and null tests elsewhere depend on.
  m_apVisuales.reset(new (std::nothrow) GEVisual*[n]());
  if (!m_apVisuales) return true;
  m_uNumVisuales = n;
  return false;
}

bool GEEntidadVisual::SetVisual(GEVisual* pVisual, uint32_t i) {
  ASSERTGLOG(i < m_uNumVisuales, "SetVisual: hueco %u de %u\n", i, m_uNumVisuales);
  if (i >= m_uNumVisuales) return false;
  // Storing the visual a slot already holds must not delete it.
  if (m_apVisuales[i] != pVisual) delete m_apVisuales[i];
  m_apVisuales[i] = pVisual;
  return true;
}

void GEEntidadVisual::PonMotionBlur(bool b) {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i]) m_apVisuales[i]->SetMotionBlur(b);
}

GEVisual* GEEntidadVisual::QuitaVisual(uint32_t i) {
  if (i >= m_uNumVisuales) return nullptr;
  GEVisual* p = m_apVisuales[i];
  m_apVisuales[i] = nullptr;
  return p;
}

// The bits go together with the comparables: a bit left set would make ProyectaEnVista read
// through a null pointer.
void GEEntidadVisual::LiberaComparables() {
  m_uComparablesValidos = 0;
  for (GEComparable*& c : m_apComparables) {
    delete c;
    c = nullptr;
  }
}

// Stops at the first visual that answers false, leaving later slots untouched; the flag is cleared
// regardless. PonEfecto sets it in the same way.
void GEEntidadVisual::QuitaEfecto() {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i] && !m_apVisuales[i]->QuitaEfecto()) break;
  m_bEfectoActivo = false;
}

void GEEntidadVisual::PonEfecto(uint32_t a, uint32_t b) {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i] && !m_apVisuales[i]->PonEfecto(a, b)) break;
  m_bEfectoActivo = true;
}

void GEEntidadVisual::CreaCacheVistas() {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i]) m_apVisuales[i]->CreaCacheVistas();
}

void GEEntidadVisual::LiberaCacheVistas() {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i]) m_apVisuales[i]->LiberaCacheVistas();
}

// The first visual writes straight into out and the others are merged into it. An empty slot
// doesn't count as a failure, but an entity without visuals gives RECT_VACIO and false.
bool GEEntidadVisual::GetRect(TRectVista& out, int32_t v) const {
  bool primero = true, todos = true;
  for (uint32_t i = 0; i < m_uNumVisuales; ++i) {
    const GEVisual* p = m_apVisuales[i];
    if (!p) continue;
    if (primero) {
      todos = p->GetRect(out, v);
      primero = false;
      continue;
    }
    TRectVista r;
    if (p->GetRect(r, v)) Une(out, r);
    else todos = false;
  }
  if (primero) {
    out = RECT_VACIO;
    return false;
  }
  return todos;
}

// A set bit reuses the stored rectangle, though the size and clip tests still run against this
// call's pClip. The bit is set only on success, so a view that failed is projected again on the
// next call.
int32_t GEEntidadVisual::ProyectaEnVista(int32_t v, const TRegistroVisor& visor, const TRectVista* pClip) {
  if (v < 0 || v >= NUM_VISTAS) return 1;
  TRectVista r;
  if (m_uComparablesValidos & (1u << v)) {
    r = m_apComparables[v]->m_Rect;
  } else {
    if (!m_apComparables[v]) m_apComparables[v] = new (std::nothrow) GEComparable();
    GEComparable* c = m_apComparables[v];
    if (!c) return 1;
    if (m_Volumen.Proyecta(*c, m_vPosVolumen, m_iAngulo, visor, pClip) != 0) {
      r = RECT_VACIO;
    } else {
      TRectVista u;
      // When every visual gave a rectangle their union replaces the volume's; otherwise the
      // volume's rectangle is kept and widened by what they gave.
      if (GetRect(u, v)) r = u;
      else {
        r = c->m_Rect;
        // RECT_VACIO must not be merged: its right edge adds up to -1, so a volume at x = -50 with
        // width 20 would grow to width 49.
        if (u.x != INT32_MAX || u.w != INT32_MIN) Une(r, u);
      }
    }
    c->m_Rect = r;
  }
  if (r.w <= 0 && r.h <= 0) return 1;
  if (pClip && !RectsSolapan(r, *pClip)) return 1;
  m_uComparablesValidos |= 1u << v;
  return 0;
}

// Left and top edges count as inside, right and bottom as outside: with x = 0 and w = 100, a point
// at 100 is out.
bool GEEntidadVisual::EnVisor(const TRectVista& r, const GECamara& camara) const {
  const TPunto2F p = camara.MundoAPantalla(m_vPosVisual);
  return p.x >= float(r.x) && p.x < float(r.x) + float(r.w) && p.y >= float(r.y) && p.y < float(r.y) + float(r.h);
}

int32_t GEEntidadVisual::ModoResaltado() const {
  if (m_bSinResaltado) return 0;
  if (m_iLuz != 0) return m_bResaltado ? 3 : 2;
  return m_bResaltado ? 1 : 0;
}

void GEEntidadVisual::Prepara(int32_t v, const TRegistroVisor& visor, const TRegistroEscala& escala) {
  const int32_t modo = ModoResaltado();
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i]) m_apVisuales[i]->SetResaltado(modo);
  TRegistroEscala e = escala;
  // Only a class 2 entity keeps a zero bFlag from the caller; the change is made on a copy because
  // escala is shared and const.
  if (!e.bFlag && m_iClase != 2) e.bFlag = 1;
  for (uint32_t i = 0; i < m_uNumVisuales; ++i)
    if (m_apVisuales[i]) m_apVisuales[i]->Prepara(v, visor, m_vPosVisual, m_iAngulo, e);
}

void GEEntidadVisual::PreparaDibujo(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor,
                                    const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) {
  // Cleared first so that the flag reflects this call alone; one visual answering true is enough
  // to set it, and the rest are still prepared.
  m_uFlags &= ~FLAG_DIBUJABLE;
  for (uint32_t i = 0; i < m_uNumVisuales; ++i) {
    GEVisual* p = m_apVisuales[i];
    if (!p) continue;
    p->SetDatosEntidad(m_auDatosEntidad);
    if (p->PreparaDibujo(pContexto, v, visor, vista, iDetalle, bOtroEscenario)) m_uFlags |= FLAG_DIBUJABLE;
  }
}

void GEEntidadVisual::Dibuja(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor,
                             const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  for (uint32_t i = 0; i < m_uNumVisuales; ++i) {
    GEVisual* p = m_apVisuales[i];
    TRectVista r;
    if (!p || !p->GetRectEscalado(r, v)) continue;
    if (!pMascara) {
      p->Dibuja(pContexto, v, visor, vista, nullptr);
      continue;
    }
    // Each part is cut to the visual's own rectangle and given back to the same source right after
    // drawing, so no visual may keep it.
    GEFuenteMascara* parte = pMascara->Recorta(r, 0);
    p->Dibuja(pContexto, v, visor, vista, parte);
    pMascara->Destruye(parte);
  }
}
