#pragma once
// Footprints and ground marks of a pre-drawn background. Plain footprints are small strokes drawn
// from built-in 8 × 8 patterns in 16 directions; bitmap footprints are marks drawn from a given
// graphic. Marks live a number of world ticks (a negative life never ends), fade as they age, are
// hidden by the scenery in front of them and are subtracted from the frame (draw mode 2). Each
// store holds at most 300 plain and 50 bitmap marks; a full store reuses the mark nearest its end.
#include <cstdint>
#include <memory>

#include "Base/ArrayDin.h"
#include "EngineGrafico/Visual.h"

class CStreamGrabacarga;
class GEBitmap;
class GEContextoGrafico;
class GEFuenteMascara;
class GEGrafico;
class GEHuellas;
class GEPaleta;

// One footprint pattern: 8 × 8 values (0 empty, 1 edge, 2 centre), cropped to its strokes.
struct TPatronHuella {
  int32_t w = 8, h = 8, iHotX = 3, iHotY = 4;
  uint8_t a[8][8] = {};
};

class GEHuella {
 public:
  static constexpr int NUM_VISTAS = GEVisual::NUM_VISTAS;

  GEHuella();
  virtual ~GEHuella();
  GEHuella(const GEHuella&) = delete;
  GEHuella& operator=(const GEHuella&) = delete;

  // Releases the bitmaps and stores owner, position, angle and life. 0.
  int32_t Init(GEHuellas* pDuenyo, const TVector3& vPos, uint32_t uAngulo, int32_t iVida);
  // With an owner: deletes the 8 per-view bitmaps and forgets the owner.
  void Libera();
  // The view's rectangle in the camera plane: the floored projection less the hot spot. True.
  virtual bool Proyecta(int32_t v, const TRegistroVisor& visor) = 0;
  // The view's 8-bit bitmap of the rectangle's size, with the scenery masks applied. False when
  // it cannot be made.
  virtual bool CreaBitmap(int32_t v, GEFuenteMascara* pMascara) = 0;
  // Subtracts the view's bitmap from the frame, with the palette row of the mark's age.
  void Dibuja(GEContextoGrafico* pContexto, int32_t v, const TParametrosVista& vista, const TRegistroVisor& visor);

  TRectVista GetRect(int32_t v) const { return v >= 0 && v < NUM_VISTAS ? m_aRect[v] : TRectVista{0, 0, 0, 0}; }
  bool TieneBitmap(int32_t v) const;
  void LiberaBitmap(int32_t v);
  void LiberaBitmaps();
  // The mark's position in the ground frame of the camera (x right, y away from the viewer).
  TVector3 GetPuntoSuelo(const GECamara& camara) const;
  // Palette row drawn: min(life / max(1, 200 / rows), rows - 1); rows - 1 for a negative life.
  int32_t FilaPaleta(int32_t iFilas) const;

  int32_t m_iVida = 0;
  TRectVista m_aRect[NUM_VISTAS] = {};
  TVector3 m_vPos{0, 0, 0};
  uint32_t m_iAngulo = 0;
  GEHuellas* m_pDuenyo = nullptr;

 protected:
  // Masks the bitmap's non-zero pixels: hidden ones become 0, soft-edged ones 1.
  static void AplicaMascara(GEBitmap& b, GEFuenteMascara* pMascara);
  // Makes an empty 8-bit bitmap for view v of the rectangle's size with the palette.
  GEBitmap* NuevoBitmap(int32_t v, GEPaleta* pPaleta);

  std::unique_ptr<GEBitmap> m_apBitmaps[NUM_VISTAS];
};

// A plain footprint: a stroke pattern in one of 16 directions.
class GEHuellaNormal : public GEHuella {
 public:
  // The pattern for a footprint at `uAngulo` seen by a view turned `uRotacion`: 0 to 15, 8 when
  // the angle equals the rotation, 0 when it is turned by 180 degrees.
  static int32_t Orientacion(uint32_t uAngulo, uint32_t uRotacion);
  // The 16 orientation patterns (made on first use).
  static const TPatronHuella& Patron(int32_t iOrientacion);

  bool Proyecta(int32_t v, const TRegistroVisor& visor) override;
  bool CreaBitmap(int32_t v, GEFuenteMascara* pMascara) override;
  // Pattern values plus the colour offset; zeros stay 0.
  void RellenaPatron(GEBitmap& b, const TPatronHuella& p) const;

  uint32_t m_uTipo = 0;  // colour offset: 0, 2, 4, 6 reach the colour pairs 1-2, 3-4, 5-6, 7-8

 private:
  int8_t m_aiOrientacion[NUM_VISTAS] = {};
};

// A bitmap footprint: a graphic (not owned) with its own palette.
class GEHuellaBitmap : public GEHuella {
 public:
  bool Proyecta(int32_t v, const TRegistroVisor& visor) override;
  bool CreaBitmap(int32_t v, GEFuenteMascara* pMascara) override;

  const GEGrafico* m_uTipo = nullptr;
};

class GEHuellas {
 public:
  static constexpr int32_t MAX_HUELLAS = 300, MAX_HUELLAS_BITMAP = 50;
  static constexpr int32_t CRECIMIENTO = 10;
  static constexpr int32_t TAM_REGISTRO_GRABADO = 24;

  GEHuellas() = default;
  ~GEHuellas() { Libera(); }
  GEHuellas(const GEHuellas&) = delete;
  GEHuellas& operator=(const GEHuellas&) = delete;

  // Releases a set-up store, empties both arrays and takes the shared footprint palette. 0, or 1
  // when the palette cannot be made.
  int32_t Init();
  // A plain footprint (offset 0, 2, 4 or 6). 0, or 1 when its record or slot cannot be had.
  int32_t AddHuella(const TVector3& vPos, uint32_t uAngulo, uint32_t uTipo, int32_t iVida);
  // A mark of the graphic. 0, or 1 as above.
  int32_t AddHuellaBitmap(const TVector3& vPos, const GEGrafico* pGrafico, int32_t iVida);
  // Ages every mark by t ticks; a mark whose life reaches exactly 0 dies (the last one of its
  // array takes its place).
  void Actualiza(int32_t t);
  // Drops every per-view bitmap (they are made again when drawn).
  void LiberaBitmaps();
  // Deletes every record and drops the shared palette.
  void Libera();

  // The saved plain footprints: a u32 count, then per footprint x, y, z (f32), angle (u32),
  // colour offset (u32) and life (s32). Loading re-adds them; a count past the stream or an
  // offset other than 0, 2, 4, 6 refuses the block (logged, stream error). 0 or 1.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);

  bool EstaInicializado() const { return m_bIniciado != 0; }
  int32_t GetNumHuellas() const { return m_nHuellas; }
  int32_t GetNumHuellasBitmap() const { return m_nHuellasBitmap; }
  GEHuellaNormal* GetHuella(int32_t i) const { return i >= 0 && i < m_nHuellas ? m_apHuellas[i].get() : nullptr; }
  GEHuellaBitmap* GetHuellaBitmap(int32_t i) const {
    return i >= 0 && i < m_nHuellasBitmap ? m_apHuellasBitmap[i].get() : nullptr;
  }
  int32_t GetCapacidad() const { return m_apHuellas.Num(); }
  // The palette every store shares (null while no store is set up).
  static GEPaleta* GetPaleta();

 private:
  template <class T>
  int32_t Anade(CArrayDin<std::unique_ptr<T>>& a, int32_t& n, int32_t iMax, const char* szLlena, T*& pOut);
  template <class T>
  static void Envejece(CArrayDin<std::unique_ptr<T>>& a, int32_t& n, int32_t t);

  uint8_t m_bIniciado = 0;
  CArrayDin<std::unique_ptr<GEHuellaNormal>> m_apHuellas;
  CArrayDin<std::unique_ptr<GEHuellaBitmap>> m_apHuellasBitmap;
  int32_t m_nHuellas = 0;
  int32_t m_nHuellasBitmap = 0;
};
