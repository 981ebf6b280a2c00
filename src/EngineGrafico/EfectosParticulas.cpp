// The particle effects' presets, and the drawing of smoke and sprite particles.
#include "EngineGrafico/EfectosParticulas.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/RecursosFX.h"

namespace {

// One row of the preset table (birth and death colours are R, G, B).
struct TPreset {
  // Presets are written as positional lists, so the order of these fields is part of each table
  // row; moving one would shift the values after it in the presets below.
  TVector3 vDispersion;
  uint32_t uRadio, uNum, uNacimientos;
  int32_t iRecarga;
  uint8_t aNace[3], uAlfaNace, aMuere[3], uAlfaMuere;
  float fTamNace, fTamMuere;
  int32_t iVida;
  TVector3 vAceleracion, vRozamiento;
  uint8_t uFlags;
  int32_t iUsuario;
};

// Starts from a default definition, so anything the preset has no field for, such as
// pIndicesRampa, loses the value of an earlier use. Only the definition is filled; the caller then
// hands its address to SetEmisor.
void Rellena(GEDefEmisor& d, const TPreset& p, const TVector3& pos, const TVector3& vel) {
  d = GEDefEmisor{};
  d.vPosicion = pos;
  d.vVelocidad = vel;
  d.vDispersion = p.vDispersion;
  d.uRadio = p.uRadio, d.uNum = p.uNum, d.uNacimientos = p.uNacimientos, d.iRecarga = p.iRecarga;
  GEDefParticula& q = d.Particula;
  std::copy_n(p.aNace, 3, q.aColorNace);
  std::copy_n(p.aMuere, 3, q.aColorMuere);
  q.uAlfaNace = p.uAlfaNace, q.uAlfaMuere = p.uAlfaMuere;
  q.fTamNace = p.fTamNace, q.fTamMuere = p.fTamMuere;
  q.iVida = p.iVida;
  q.vAceleracion = p.vAceleracion, q.vRozamiento = p.vRozamiento;
  q.uFlags = p.uFlags;
  q.iUsuario = p.iUsuario;
}

// a + k * b per component; the jet uses it to place points along its direction.
TVector3 Mas(const TVector3& a, float k, const TVector3& b) { return {a.x + k * b.x, a.y + k * b.y, a.z + k * b.z}; }

constexpr TVector3 CERO{0, 0, 0};
constexpr TVector3 UNO{1, 1, 1};
constexpr float TERCIO = 0.33333334f;

// Particles live at least one tick: a preset whose lifetime comes out 0 is refused.
bool VidaValida(const TPreset& p) { return p.iVida > 0; }

// c holds the birth colour and then the death colour: {224, 178, 128, 48, 30, 8} is born as (224,
// 178, 128) and dies as (48, 30, 8). Alphas stay as they are. Returns false, changing nothing,
// when emitter 0 or its particles are missing or when the definition has a ramp, that is, when
// pIndicesRampa is set.
bool PonColores(GEEfecto& e, GEDefEmisor& d, const uint8_t (&c)[6]) {
  const GEEmisor* em = e.GetEmisor(0);
  if (!em || !em->m_pParticulas || d.Particula.pIndicesRampa) return false;
  std::copy_n(c, 3, d.Particula.aColorNace);
  std::copy_n(c + 3, 3, d.Particula.aColorMuere);
  return true;
}

// A sprite drawn at a particle: through the part of the mask under it when that part has masks.
void DibujaConMascara(GEContextoGrafico& ctx, float x, float y, float zoom, const GEGrafico* g, uint32_t fila,
                      GEPaleta* pal, uint32_t modo, GEFuenteMascara* pMascara, const TRectVista& zona, bool bSoloSiTiene) {
  if (!pMascara || !pMascara->TieneMascaras()) {
    ctx.DibujaGraficoF(x, y, zoom, g, fila, pal, modo, 32, nullptr, 0);
    return;
  }
  // The part covers only the particle's rectangle. With bSoloSiTiene false it goes to the draw
  // call even when it has no masks; with true, such a part is passed over and the sprite is drawn
  // as if there were no mask.
  GEFuenteMascara* parte = pMascara->Recorta(zona, 0);
  if (!bSoloSiTiene || (parte && parte->TieneMascaras()))
    ctx.DibujaGraficoF(x, y, zoom, g, fila, pal, modo, 0, parte, 0);
  else
    ctx.DibujaGraficoF(x, y, zoom, g, fila, pal, modo, 32, nullptr, 0);
  // Recorta's result belongs to this call and is given back on both branches, after the draw that
  // may read it.
  pMascara->Destruye(parte);
}

int32_t SueloParticulas(float v) { return SueloPixel(v); }

}  // namespace

// ---- Smoke ----

int32_t GEEfectoHumo::Crea(uint32_t n, int32_t iRecarga, const GEGrafico* pGrafico, bool bOscuro) {
  // Releasing first means that a failure further down leaves the effect without a graphic, a state
  // in which Prepara and Dibuja do nothing.
  Libera();
  if (!pGrafico) pGrafico = g_RecursosFX.GetLibreria().GetGrafico("Smoke");
  if (!pGrafico) return 1;
  if (GEEfecto::Crea(1) != 0) return 1;
  m_pGrafico = pGrafico;
  // The count and the recharge are only placeholders, replaced from the arguments below. The
  // colours do not reach the screen: Dibuja picks a palette row from the particle's age instead.
  static constexpr TPreset kHumo{CERO, 15, 0, 1, 0, {0, 0, 0}, 0, {0, 0, 16}, 0, 1.0f, 1.0f, 150, CERO, UNO, 0x01, 0};
  TPreset p = kHumo;
  p.uNum = n, p.iRecarga = iRecarga;
  Rellena(m_Def, p, CERO, CERO);
  SetEmisor(0, &m_Def);
  // Dibuja reads this flag as the choice of draw mode: 2 when set, 5 otherwise.
  if (bOscuro) m_iFlags |= TERMINA_ACTIVO;
  return 0;
}

void GEEfectoHumo::Libera() {
  GEEfecto::Libera();
  m_pGrafico = nullptr;
}

// Gives the definition a new sideways drift before the base class runs its tick. A draw of 13
// gives 13 % 5 - 2 = 1, so 0.1667 on that axis; the vertical speed stays 1. The first draw goes to
// y and the second to x, so swapping them changes the result of a given random sequence.
void GEEfectoHumo::Actualiza() {
  const int32_t a = AleatorioEfectos(), b = AleatorioEfectos();
  m_Def.vVelocidad = TVector3{float(b % 5 - 2) * 0.16666667f, float(a % 5 - 2) * 0.16666667f, 1.0f};
  GEEfecto::Actualiza();
}

// Must run before Dibuja for the same view: it stores in m_aPantalla[iVista] the screen position
// that Dibuja reads back, and collects the rectangle the live particles cover.
void GEEfectoHumo::Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) {
  TRectCrece r;
  if (m_pGrafico && visor.pCamara && iVista >= 0 && iVista < GEVisual::NUM_VISTAS)
    for (uint32_t e = 0; e < m_uNumEmisores; ++e)
      for (uint32_t i = 0; i < m_pEmisores[e].m_uNumParticulas; ++i) {
        GEParticula& p = m_pEmisores[e].m_pParticulas[i];
        if (!p.EstaViva()) continue;
        const TPunto2F s = visor.pCamara->MundoAPantalla(p.m_vPosicion);
        p.m_aPantalla[iVista] = s;
        r.Anade(s.x, s.y);
        r.Anade(float(TechoPixel(s.x)) + float(m_pGrafico->m_uAncho), float(TechoPixel(s.y)) + float(m_pGrafico->m_uAlto));
      }
  rect = r.Rect();
}

int32_t GEEfectoHumo::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                             const TRectVista&, GEFuenteMascara* pMascara) {
  if (!pContexto || !m_pGrafico || iVista < 0 || iVista >= GEVisual::NUM_VISTAS) return 0;
  const GEGrafico& g = *m_pGrafico;
  const uint32_t modo = (m_iFlags & TERMINA_ACTIVO) ? 2 : 5;
  for (uint32_t e = 0; e < m_uNumEmisores; ++e)
    for (uint32_t i = 0; i < m_pEmisores[e].m_uNumParticulas; ++i) {
      const GEParticula& p = m_pEmisores[e].m_pParticulas[i];
      if (!p.EstaViva()) continue;
      // A lifetime of at least 1 keeps the division below defined. The half sine makes the row
      // climb until mid-life and fall again: with L = 150, both l = 100 and l = 50 give row 27.
      const float L = float(std::max(p.m_pDef->iVida, 1)), l = float(p.m_iVida);
      // Row 32 of mid-life lies past the 32 rows of the palette: it is held at 31.
      const uint32_t fila = uint32_t(std::clamp(TruncaPixel(std::sin((L - l) * 3.1415f / L) * 32.0f), 0, 31));
      const TPunto2F s = p.m_aPantalla[iVista];
      // Rounding comes before the view offset and the zoom, so particles sit on whole unzoomed
      // pixels. The hot spot is added here but not in zona, which makes the particle's position
      // the top-left corner of the graphic.
      const float x = float(SueloParticulas(float(g.m_iHotX) + s.x) - vista.x) * vista.zoom;
      const float y = float(SueloParticulas(float(g.m_iHotY) + s.y) - vista.y) * vista.zoom;
      const TRectVista zona{SueloParticulas(s.x), SueloParticulas(s.y), int32_t(g.m_uAncho), int32_t(g.m_uAlto)};
      DibujaConMascara(*pContexto, x, y, vista.zoom, &g, fila, nullptr, modo, pMascara, zona, false);
    }
  return 0;
}

// ---- Jet ----

int32_t GEEfectoChorro::Crea(uint32_t n, const TVector3& vInicio, const TVector3& vDir) {
  if (GEEfecto::Crea(3) != 0) return 1;
  const float fn = float(n);
  // The size follows from n: 40 gives a spread of 2, radius 4, 40 particles and a lifetime of 20
  // ticks. With n of 0 or 1 the halved lifetime is 0 and the jet is refused.
  const TPreset p{{0.05f * fn, 0.05f * fn, 0.5f}, n / 10, n, 2, 0, {128, 112, 96}, 0, {0, 0, 128}, 0, 1.8f, 1.5f,
                  int32_t(n >> 1), {0, 0, 0.3f}, {0.98f, 0.98f, 1.0f}, 0x05, 0};
  if (!VidaValida(p)) {
    Libera();
    return 1;
  }
  for (uint32_t i = 0; i < 3; ++i) {
    // The emitters start at 0, 1/3 and 2/3 of vDir from the start point, which spreads the births
    // along one tick's travel.
    Rellena(m_aDef[i], p, Mas(vInicio, TERCIO * float(i), vDir), vDir);
    SetEmisor(i, &m_aDef[i]);
  }
  return 0;
}

void GEEfectoChorro::Actualiza() {
  // Definition 0 leads: the positions of the other two are rebuilt from its position and velocity
  // before the base tick, so moving definition 0 moves the whole jet. With velocity (3, 0, 0) they
  // lie 1 and 2 units ahead in x. The count test skips a jet that has no emitters.
  if (m_uNumEmisores == 3)
    for (uint32_t i = 1; i < 3; ++i) m_aDef[i].vPosicion = Mas(m_aDef[0].vPosicion, TERCIO * float(i), m_aDef[0].vVelocidad);
  GEEfecto::Actualiza();
}

// ---- Splash ----

int32_t GEEfectoSalpicadura::Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iPreset) {
  Libera();
  // Marked as finished up front, so the early returns below leave that flag set. They also return
  // 0, so the result does not tell whether an emitter was made.
  m_iFlags = FINALIZADO;
  const TPreset kPresets[2] = {
      {{2, 2, 1}, 3, n, n / 3 + 1, -1, {120, 5, 0}, 0, {60, 2, 0}, 0, 1.0f, 1.0f, 25, {0, 0, -0.1f}, {0.9f, 0.9f, 1.0f},
       0x01, 0},
      {{1, 1, 1}, 5, n, 2, -1, {120, 4, 0}, 25, {80, 1, 0}, 0, 1.8f, 6.0f, 50, {0, 0, 0.12f}, {0.9f, 0.9f, 0.8f}, 0x21,
       0},
  };
  // Only 0 and 2 are accepted; iPreset / 2 then maps them to rows 0 and 1 of the table.
  if (iPreset != 0 && iPreset != 2) return 0;
  if (GEEfecto::Crea(1) != 0) return 0;
  Rellena(m_Def, kPresets[iPreset / 2], vPos, vDir);
  SetEmisor(0, &m_Def);
  m_iFlags |= TERMINA_ACTIVO | TERMINA_ACTIVO2;
  return 0;
}

// ---- Cloud ----

int32_t GEEfectoNube::Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iRecarga, int32_t iForma) {
  if (GEEfecto::Crea(1) != 0) return 1;
  // Form 0 also spreads vertically and accelerates upwards; other values give a wider, flat spread
  // with no acceleration.
  const TVector3 disp = iForma == 0 ? TVector3{1, 1, 0.25f} : TVector3{2, 2, 0};
  const TVector3 acel = iForma == 0 ? TVector3{0, 0, 0.1f} : CERO;
  const TPreset p{disp, 0, n, 1, iRecarga, {0, 128, 128}, 0, {0, 0, 0}, 0, 1.0f, 2.5f, 50, acel, {0.9f, 0.9f, 0.95f},
                  0x05, 0};
  Rellena(m_Def, p, vPos, vDir);
  SetEmisor(0, &m_Def);
  return 0;
}

bool GEEfectoNube::SetColores(uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1) {
  return PonColores(*this, m_Def, {r0, g0, b0, r1, g1, b1});
}

// ---- Sprite particles ----

uint32_t GEEfectoSprites::CopiaSprites(const GEGrafico* const* ppSprites, uint32_t n) {
  // The old list goes before the new one is read, so ppSprites must not point into this effect's
  // own list. Only the pointers are copied: the graphics must outlive their use here. Returns 0
  // with an empty list when there is no input or no memory.
  LiberaSprites();
  if (!ppSprites || n == 0) return 0;
  m_ppSprites.reset(new (std::nothrow) const GEGrafico*[n]);
  if (!m_ppSprites) return 0;
  std::copy_n(ppSprites, n, m_ppSprites.get());
  m_uNumSprites = n;
  return n;
}

void GEEfectoSprites::LiberaSprites() {
  m_ppSprites.reset();
  // The count is cleared together with the array because Prepara and Dibuja test the count before
  // indexing.
  m_uNumSprites = 0;
}

void GEEfectoSprites::Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) {
  TRectCrece r;
  if (m_uNumSprites > 0 && visor.pCamara && iVista >= 0 && iVista < GEVisual::NUM_VISTAS)
    for (uint32_t e = 0; e < m_uNumEmisores; ++e)
      for (uint32_t i = 0; i < m_pEmisores[e].m_uNumParticulas; ++i) {
        GEParticula& p = m_pEmisores[e].m_pParticulas[i];
        if (!p.EstaViva()) continue;
        // -1 means that no sprite is chosen yet. The choice is made at the first Prepara and kept
        // in the particle, so its sprite does not change between frames or views. The unsigned
        // cast keeps the index in range even for a negative draw: 7 with 3 sprites gives 1.
        if (p.m_iUsuario == -1) p.m_iUsuario = int32_t(uint32_t(AleatorioEfectos()) % m_uNumSprites);
        const TPunto2F s = visor.pCamara->MundoAPantalla(p.m_vPosicion);
        p.m_aPantalla[iVista] = s;
        const GEGrafico* g = uint32_t(p.m_iUsuario) < m_uNumSprites ? m_ppSprites[p.m_iUsuario] : nullptr;
        r.Anade(s.x, s.y);
        if (g) r.Anade(float(TechoPixel(s.x)) + float(g->m_uAncho), float(TechoPixel(s.y)) + float(g->m_uAlto));
      }
  rect = r.Rect();
}

int32_t GEEfectoSprites::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                                const TRectVista&, GEFuenteMascara* pMascara) {
  if (!pContexto || m_uNumSprites == 0 || iVista < 0 || iVista >= GEVisual::NUM_VISTAS) return 0;
  // The first sprite's palette serves for the whole list, so the sprites need to share its
  // colours.
  GEPaleta* pal = m_ppSprites[0] ? m_ppSprites[0]->m_pPaleta : nullptr;
  for (uint32_t e = 0; e < m_uNumEmisores; ++e)
    for (uint32_t i = 0; i < m_pEmisores[e].m_uNumParticulas; ++i) {
      const GEParticula& p = m_pEmisores[e].m_pParticulas[i];
      // The unsigned comparison also drops a particle still at -1, one that Prepara has not yet
      // given a sprite.
      if (!p.EstaViva() || uint32_t(p.m_iUsuario) >= m_uNumSprites) continue;
      const GEGrafico* g = m_ppSprites[p.m_iUsuario];
      if (!g) continue;
      const float L = float(std::max(p.m_pDef->iVida, 1)), l = float(p.m_iVida);
      // Same half sine as the smoke, over rows 0 to 16: with L = 30, l = 20 gives row 13 and l =
      // 15 gives 16. The lower limit stops a negative sine from becoming a huge unsigned row.
      const uint32_t fila = uint32_t(std::max(TruncaPixel(std::sin((L - l) * 3.1416f / L) * 16.0f), 0));
      const TPunto2F s = p.m_aPantalla[iVista];
      const float x = float(SueloParticulas(s.x) - vista.x) * vista.zoom, y = float(SueloParticulas(s.y) - vista.y) * vista.zoom;
      // Unlike the smoke, the position is the sprite's hot spot, so the mask area starts that far
      // up and to the left of it.
      const TRectVista zona{SueloParticulas(s.x) - g->m_iHotX, SueloParticulas(s.y) - g->m_iHotY, int32_t(g->m_uAncho), int32_t(g->m_uAlto)};
      DibujaConMascara(*pContexto, x, y, vista.zoom, g, fila, pal, 5, pMascara, zona, true);
    }
  return 0;
}

// Returns the number of sprites copied, so 0 means failure here, whereas GEEfectoHumo::Crea
// returns 0 on success.
uint32_t GEEfectoLlama::Crea(const GEGrafico* const* ppSprites, uint32_t n, const TVector3& vPos, const TVector3& vDir) {
  Libera();
  if (GEEfecto::Crea(1) != 0) return 0;
  static constexpr TPreset kLlama{{0.5f, 0.5f, 0.5f}, 1, 130, 4, 1, {0, 0, 0}, 0, {0, 0, 16}, 0, 1.0f, 1.0f, 30,
                                  {0, 0, 0.05f}, UNO, 0x01, -1};
  // vDir is scaled by 40: (0, 0, 0.1) becomes a velocity of (0, 0, 4).
  Rellena(m_Def, kLlama, vPos, TVector3{40 * vDir.x, 40 * vDir.y, 40 * vDir.z});
  SetEmisor(0, &m_Def);
  return CopiaSprites(ppSprites, n);
}

void GEEfectoLlama::Libera() {
  GEEfecto::Libera();
  LiberaSprites();
}

uint32_t GEEfectoChispas::Crea(const GEGrafico* const* ppSprites, uint32_t n, const TVector3& vDir, uint32_t m) {
  Libera();
  if (GEEfecto::Crea(m) != 0) return 0;
  m_pDefs.reset(m ? new (std::nothrow) GEDefEmisor[m] : nullptr);
  // Reached with m = 0 or without memory. The sprites are still copied, so a nonzero result speaks
  // for the sprites and not for the emitters.
  if (!m_pDefs) {
    GEEfecto::Libera();
    return CopiaSprites(ppSprites, n);
  }
  m_uNumDefs = m;
  static constexpr TPreset kChispas{{3, 3, 2}, 1, 30, 5, 1, {0, 0, 0}, 0, {0, 0, 16}, 0, 1.0f, 1.0f, 5,
                                    {0, 0, 0.4f}, UNO, 0x01, -1};
  for (uint32_t i = 0; i < m; ++i) {
    // Each emitter gets its own definition, placed at the origin until SetPosicionEmisor moves it.
    Rellena(m_pDefs[i], kChispas, CERO, vDir);
    SetEmisor(i, &m_pDefs[i]);
  }
  return CopiaSprites(ppSprites, n);
}

void GEEfectoChispas::Libera() {
  // The base goes first because its emitters were given the addresses of the definitions freed
  // below.
  GEEfecto::Libera();
  LiberaSprites();
  m_pDefs.reset();
  m_uNumDefs = 0;
}

void GEEfectoChispas::SetPosicionEmisor(uint32_t i, const TVector3& p) {
  // Ignored for an index out of range, or while there are no sprites to show.
  if (m_uNumSprites > 0 && m_pDefs && i < m_uNumDefs) m_pDefs[i].vPosicion = p;
}

// ---- Spark shower ----

int32_t GEEfectoChispazo::Crea(uint32_t s, const TVector3& vPos, const TVector3& vDir) {
  if (GEEfecto::Crea(1) != 0) return 1;
  // The divisions are done on integers: s = 10 gives a spread of 3, radius 2, 50 particles and 50
  // >> 2 = 12 ticks of life. Only a lifetime of 0, as with s = 0, is refused below.
  const TPreset p{{float(s / 3), float(s / 3), 0.5f}, s >> 2, 5 * s, 4, 0, {224, 178, 128}, 0, {48, 30, 8}, 0, 1.6f,
                  1.0f, int32_t((5 * s) >> 2), {0, 0, -0.6f}, {0.98f, 0.98f, 0.95f}, 0x05, 0};
  if (!VidaValida(p)) {
    Libera();
    return 1;
  }
  Rellena(m_Def, p, vPos, vDir);
  SetEmisor(0, &m_Def);
  return 0;
}

bool GEEfectoChispazo::SetColores(uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1) {
  return PonColores(*this, m_Def, {r0, g0, b0, r1, g1, b1});
}

// ---- Impact debris ----

void GEEfectoImpacto::Crea(uint32_t n, const TVector3& vPos, const TVector3& vDir, int32_t iVariante) {
  Libera();
  // With no return value, this flag is what remains when the variant is refused or the emitter
  // cannot be made.
  m_iFlags = FINALIZADO;
  const TVector3 roz{0.98f, 0.98f, 0.95f};
  // Variants 0 and 1 live a fixed 15 ticks; in 2 and 3 the lifetime is the particle count divided
  // by the births. For n = 10 that is 60 / 4 = 15 and 40 / 6 = 6; for n = 1 variant 3 gets 4 / 6 =
  // 0 and is refused.
  const TPreset kVariantes[4] = {
      {{5, 5, 1}, 3, n, n / 3 + 1, -1, {112, 112, 112}, 0, {0, 0, 0}, 0, 1.6f, 1.0f, 15, {0, 0, -0.6f}, roz, 0x05, 0},
      {{4, 4, 1}, 3, n, n / 3 + 1, -1, {48, 48, 48}, 0, {0, 0, 0}, 0, 1.6f, 1.0f, 15, {0, 0, -0.1f}, roz, 0x05, 0},
      {{4, 4, 0}, 3, 6 * n, 4, 1, {48, 48, 48}, 0, {0, 0, 0}, 0, 2.0f, 1.0f, int32_t(6 * n / 4), CERO,
       {0.98f, 0.98f, 0}, 0x05, 0},
      {{2, 2, 0}, 6, 4 * n, 6, 0, {48, 54, 60}, 0, {0, 0, 0}, 0, 3.0f, 1.5f, int32_t(4 * n / 6), CERO,
       {0.96f, 0.96f, 0}, 0x05, 0},
  };
  // The range tests come first so that the table is not indexed with a bad variant.
  if (iVariante < 0 || iVariante > 3 || !VidaValida(kVariantes[iVariante])) return;
  if (GEEfecto::Crea(1) != 0) return;
  // Variants 2 and 3 ignore vDir and start at rest, spreading only through their dispersion; they
  // also go without the two flags set below.
  Rellena(m_Def, kVariantes[iVariante], vPos, iVariante < 2 ? vDir : CERO);
  SetEmisor(0, &m_Def);
  if (iVariante < 2) m_iFlags |= TERMINA_ACTIVO | TERMINA_ACTIVO2;
}
