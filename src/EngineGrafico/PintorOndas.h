#pragma once
// SoundWavePainter: the sound-ring painter. It turns the 19 pre-drawn frames of one quarter of a
// ring ("ONDA_00D".."ONDA_18D" of "ONDAS.GRL" among the mission's animation libraries) into
// displacement maps once, and for every ring drawn grabs the pixels under it, scales them to its
// native size (2w x 2h) and writes the displaced pixels into its output bitmap, 0 outside the
// ring. The running mission owns the one painter while "PINTARSONIDOS" is on. Main thread only.
#include <cstdint>
#include <memory>

class GEBitmap;
class GEContextoGrafico;
class GELibreriaGrafica;
struct TRect;

class SoundWavePainter {
 public:
  static constexpr uint32_t NUM_FRAMES = 19;
  static constexpr uint32_t MAX_ANCHO = 612;

  SoundWavePainter();
  virtual ~SoundWavePainter();
  SoundWavePainter(const SoundWavePainter&) = delete;
  SoundWavePainter& operator=(const SoundWavePainter&) = delete;

  // The library from the mission's animation libraries. 0, or 1 (logged) when it is missing, its
  // frames are missing or of different sizes, or the quarter is too big for 16-bit indices.
  int32_t Load();
  // The same on a given library (the tests' and tools' way in).
  int32_t Load(GELibreriaGrafica* pOndas);
  void BuildMaps();
  // The ring frame (19 and up draw 18) centred at (x, y) of the context at the size factor.
  void Paint(GEContextoGrafico* pContexto, int32_t x, int32_t y, int32_t iFrame, float fEscala);
  GEBitmap* Output() const { return m_pB.get(); }
  void EnsureOutput();
  void Release();

  bool IsLoaded() const { return m_bCargado; }
  uint32_t GetAncho() const { return m_uAncho; }
  uint32_t GetAlto() const { return m_uAlto; }
  // Map entry of frame k at quarter pixel index (for the tests).
  uint16_t GetMapa(uint32_t k, uint32_t i) const { return m_pMapas[size_t(k) * m_uAncho * m_uAlto + i]; }
  uint16_t GetCuadrante(uint32_t q, uint32_t i) const { return m_pCuadrantes[size_t(q) * m_uAncho * m_uAlto + i]; }

 private:
  bool m_bCargado = false;
  uint32_t m_uAncho = 0, m_uAlto = 0;
  GELibreriaGrafica* m_pLibreria = nullptr;  // not owned
  std::unique_ptr<uint16_t[]> m_pFilas;
  std::unique_ptr<uint16_t[]> m_pCuadrantes;  // 4 tables: top-left, top-right, bottom-left, bottom-right
  std::unique_ptr<uint16_t[]> m_pMapas;       // 19 maps
  // Per frame, the pixel of A each pixel of B reads (its quarter's map through the quarter's
  // table, mirrored), so a ring pixel costs one lookup.
  std::unique_ptr<uint16_t[]> m_pCompuestos;
  // Per row of B, the columns [ini, fin) that some frame takes from a pixel other than A's first
  // (always 0): B, made black, keeps 0 outside them. Per frame and row of A, the columns read.
  std::unique_ptr<uint32_t[]> m_pTramosB, m_pTramosA;
  std::unique_ptr<GEBitmap> m_pA;
  std::unique_ptr<GEBitmap> m_pB;
  std::unique_ptr<GEBitmap> m_pG;                // the grabbed area, kept between paints
  std::unique_ptr<uint32_t[]> m_pColumnas;       // 2w source columns of the scaling

  // Grabs `rect` of the context into G and scales into A with the 16.16 step the pixels frame
  // `uFrame` reads; false when the grab failed.
  bool Escala(GEContextoGrafico& ctx, const TRect& rect, bool bRecortado, uint32_t paso, uint32_t uFrame);
};
