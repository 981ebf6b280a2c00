#pragma once
// GEFiltroColor: the colour filter of night, sepia and colourised scenarios. It turns one colour
// into another; palettes, the water palettes, model materials and the cell colour tables compute
// their filtered colours through Aplica. The running mission builds the filters (curves or a tint).
//
// GESombreadoPaleta: the default row function of every palette: the darker and lighter shades of
// a colour over a number of levels.
#include <cstdint>
#include <memory>

// One curve of a filter: the channels it changes (bit 0 the first, 1 the second, 2 the third) and
// up to 8 points (x, y) with x ascending. With fewer than 2 points every value passes unchanged.
struct TCurvaFiltro {
  static constexpr int32_t MAX_PUNTOS = 8;
  uint32_t uCanales = 0;
  int32_t nPuntos = 0;
  uint8_t aX[MAX_PUNTOS] = {};
  uint8_t aY[MAX_PUNTOS] = {};
};

class GEFiltroColor {
 public:
  static constexpr int32_t TIPO_CURVAS = 0;       // curves on each channel
  static constexpr int32_t TIPO_GRIS_CURVAS = 1;  // grey average, then the curves
  static constexpr int32_t TIPO_COLOREA = 2;      // black, the tint at mid grey, white
  static constexpr int32_t TIPO_TINTE = 3;        // black to the tint

  GEFiltroColor() = default;
  ~GEFiltroColor() { Libera(); }
  GEFiltroColor(const GEFiltroColor&) = delete;
  GEFiltroColor& operator=(const GEFiltroColor&) = delete;

  // Releases the old curves and sets up with the kind and n zeroed curves, which the caller
  // fills. True (when the curves cannot be had the filter is set up without any).
  bool InitCurvas(int32_t n, int32_t iTipo);
  // Releases the curves and sets up with the kind and the tint (c0, c1, c2). True.
  bool InitTinte(uint8_t c0, uint8_t c1, uint8_t c2, int32_t iTipo);
  void Libera();

  // The curve at v, linear between its points, clamped to [0, 255]. Past the last point v itself
  // (clamped); two points at the same x give the second's y.
  static float EvaluaCurva(const TCurvaFiltro& curva, float v);
  // Changes the channels (0..255 on entry) in place for the intensity and writes back integers
  // truncated toward 0. Kinds 0 and 1 are not clamped after the intensity. Not set up: unchanged.
  void Aplica(int32_t& c0, int32_t& c1, int32_t& c2, float fIntensidad) const;

  bool EstaPreparado() const { return m_bPreparado != 0; }
  int32_t GetNumCurvas() const { return m_nCurvas; }
  TCurvaFiltro* GetCurva(int32_t i) { return i >= 0 && i < m_nCurvas ? &m_aCurvas[i] : nullptr; }
  const TCurvaFiltro* GetCurva(int32_t i) const { return i >= 0 && i < m_nCurvas ? &m_aCurvas[i] : nullptr; }

  uint8_t m_bPreparado = 0;
  int32_t m_iTipo = TIPO_CURVAS;
  uint8_t m_aTinte[3] = {};

 private:
  int32_t m_nCurvas = 0;
  std::unique_ptr<TCurvaFiltro[]> m_aCurvas;
};

// The scenario filters, program-wide, rebuilt by the scenario manager at each mission start for
// the mission's visual mode: the scenario filter (the pictures and 3D animation materials of the
// scenarios), the darkened scenario filter and the darkening filter (3D animation materials).
extern GEFiltroColor g_FiltroEscenario, g_FiltroEscenarioOscurecido, g_FiltroOscurecedor;

// A filter at one intensity over whole channels 0..255, tabulated once: the results of
// GEFiltroColor::Aplica without its per-colour float work (the cell colour tables filter 262,144
// colours). Kind 0 changes each channel by its own value alone, the other kinds by the sum of the
// three, so a table per channel value or per sum holds every answer.
class GETablaFiltro {
 public:
  // False when the table cannot be had (it then leaves colours unchanged).
  bool Crea(const GEFiltroColor& filtro, float fIntensidad);
  // Whether the answer follows the sum of the three channels (else each channel by its own value).
  bool PorSuma() const { return m_aTabla && m_bPorSuma; }
  // As GEFiltroColor::Aplica; channels outside 0..255 are clamped first.
  void Aplica(int32_t& c0, int32_t& c1, int32_t& c2) const {
    if (!m_aTabla) return;
    c0 = Canal(c0), c1 = Canal(c1), c2 = Canal(c2);
    if (m_bPorSuma) {
      const int32_t* t = &m_aTabla[(c0 + c1 + c2) * 3];
      c0 = t[0], c1 = t[1], c2 = t[2];
    } else {
      c0 = m_aTabla[c0], c1 = m_aTabla[256 + c1], c2 = m_aTabla[512 + c2];
    }
  }

 private:
  static constexpr int32_t NUM_SUMAS = 766;
  static int32_t Canal(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
  bool m_bPorSuma = false;
  std::unique_ptr<int32_t[]> m_aTabla;  // by channel: [j * 256 + v]; by sum: [s * 3 + j]
};

class GESombreadoPaleta {
 public:
  virtual ~GESombreadoPaleta() = default;
  // Shade `nivel` of `niveles` of a colour (three bytes): below the middle level (niveles / 2)
  // towards black, the middle level the colour itself, above it towards white. Each channel is
  // clamped to 255 (for 32 levels the formula never passes it).
  virtual void Calcula(uint32_t nivel, uint32_t niveles, const uint8_t (&color)[3], uint8_t (&out)[3]) const;
};

// The one instance: every palette's default row function.
extern const GESombreadoPaleta g_SombreadoPaleta;
