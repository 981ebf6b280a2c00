#pragma once
// Magnifier lenses. A GELupa copies the square of a drawing context under it into a buffer and
// writes it back through a precomputed distortion map with a 2 x 2 averaging filter, optionally
// darkened with a red cast or mirrored. The application manager owns two for the whole run (the
// 99-pixel circular lens of the cursor and of GEVisualGraficoLupa, and the 75-pixel asymmetric
// binocular lens). GEVisualGraficoLupa shows the circular lens at a world point. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Rect.h"
#include "EngineGrafico/Visual.h"

class GEBitmap;
class GEContextoGrafico;

class GELupa {
 public:
  static constexpr uint32_t TAM_MAXIMO = 255;

  GELupa();
  ~GELupa();
  GELupa(const GELupa&) = delete;
  GELupa& operator=(const GELupa&) = delete;

  // The size is limited to 255 and made odd. 0, or 1 when a bitmap cannot be had (none kept).
  int32_t Crea(uint32_t uTam);
  void Libera();
  // Round lens: magnification asin(b)·(2/π)/a at the centre down to 1/a at the rim.
  void CalculaMapaEsferico(float a, float b);
  // Asymmetric lens: strongest on the left edge, none on the right; the right half of the outline
  // is stretched by 1/a.
  void CalculaMapaAsimetrico(float a, float b, float c);

  // Writes the lens centred at (x, y) of the context (context coordinates).
  void Dibuja(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo) {
    DibujaDirecto(pContexto, x, y, bRojo, false);
  }
  void DibujaDirecto(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo, bool bEspejo);
  // Builds the lens image of the square under (x, y) into the output bitmap.
  void DibujaEnSalida(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo) {
    DibujaSalida(pContexto, x, y, bRojo, false);
  }
  void DibujaSalida(GEContextoGrafico* pContexto, int32_t x, int32_t y, bool bRojo, bool bEspejo);
  void CreaSalida();
  // Two lenses side by side at (x, y), the right one mirrored.
  void DibujaPrismaticos(GEContextoGrafico* pContexto, int32_t x, int32_t y);

  uint32_t GetTam() const;
  const GEBitmap* GetMapa() const { return m_pMapa.get(); }
  GEBitmap* GetSalida() const { return m_pSalida.get(); }
  GEBitmap* GetBuffer() const { return m_pBuffer.get(); }

 private:
  // Grabs the square; false when nothing of it is visible. Fills the clipped rectangle (surface
  // pixels) and the columns and rows cut off at the left and top.
  // With `ppEspejo` at a mirrored map (MapaEspejo), a mirrored square captured whole is left as
  // it is, to be read through that map; else *ppEspejo becomes null.
  bool Captura(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bEspejo, TRect& recorte, TPunto& salto,
               const uint16_t** ppEspejo = nullptr);
  uint16_t Filtra(uint32_t R, uint32_t C, bool bRojo) const;
  // The map naming the pixels of the square as captured (not reversed) for a mirrored lens, made
  // at its first use after the map changes; null when the map names the last pixel of the first
  // row (in a reversed capture that is entry 0, which the write-back overwrites).
  const uint16_t* MapaEspejo();

  std::unique_ptr<GEBitmap> m_pMapa;
  std::unique_ptr<GEBitmap> m_pBuffer;
  std::unique_ptr<GEBitmap> m_pSalida;
  std::vector<uint16_t> m_aMapaEspejo;  // empty until made; w * w entries, rows w apart
  bool m_bEspejoUtil = false;
  // The buffer holds a mirrored capture unreversed, its first pixel in m_uPrimerPixel (what a
  // capture cut by the edges keeps of it must be as the reversed capture left it).
  bool m_bSinInvertir = false;
  uint16_t m_uPrimerPixel = 0;
};

// The circular lens at a world point, cut by the scenery in front of it (kind 3).
class GEVisualGraficoLupa : public GEVisual {
 public:
  static constexpr int32_t TIPO = 3;

  // 0, or 1 when the base set-up fails.
  int32_t Init(int32_t iTipoLupa);
  // The application manager's circular lens for kind 0; any other kind is asserted and gives none.
  GELupa* GetLupa() const;
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

 private:
  int32_t m_iTipoLupa = 0;
  float m_fEscala = 1, m_fInvEscala = 1;
};
