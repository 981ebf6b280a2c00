#pragma once
// GEFuenteMascara: the mask source through which a drawer asks which pixels of a visual the scenery
// hides. For each row of the rectangle given to Prepara it answers one byte per pixel: 0 not
// hidden, 1 partly hidden (soft edge), 2 hidden. The scene's two kinds are the mask list (kind 1)
// and the depth mask (kind 2).
#include <cstdint>

struct TRectVista;

class GEFuenteMascara {
 public:
  // Room of the row buffer every masked draw uses.
  static constexpr int32_t TAM_BUFFER_FILA = 4096;

  GEFuenteMascara() = default;
  virtual ~GEFuenteMascara() = default;
  GEFuenteMascara(const GEFuenteMascara&) = delete;
  GEFuenteMascara& operator=(const GEFuenteMascara&) = delete;

  virtual void Libera() {
    m_bPreparada = 0;
    m_iNivel = 0;
  }
  // Places the source over a target rectangle (camera-plane units); row and x below are relative
  // to it. 0 on success.
  virtual int32_t Prepara(const TRectVista& rect) = 0;
  // Writes `cuenta` values of row `fila` from column x. At a level k above the source's each value
  // stands for 2^k source pixels and `out` must hold cuenta << k bytes. 0 when written.
  virtual int32_t DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) = 0;
  // The same for a drawing at a float scale.
  virtual int32_t DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float escala) = 0;
  virtual bool TieneMascaras() const { return true; }
  virtual float GetEscala() const { return 1.0f; }
  virtual int32_t GetTipo() const { return 0; }
  // A new source holding what of this one meets the rectangle, prepared on it; null when it
  // cannot be made. `profundidad` is the reference depth of a depth mask (0: keep this one's).
  virtual GEFuenteMascara* Recorta(const TRectVista& rect, int32_t profundidad) = 0;
  // Destroys a source made by Recorta; null is ignored.
  virtual void Destruye(GEFuenteMascara* pFuente) = 0;

  // Base set-up: release, then set up at level 0.
  void Inicializa() {
    Libera();
    m_bPreparada = 1;
    m_iNivel = 0;
  }
  bool EstaPreparada() const { return m_bPreparada != 0; }
  int32_t GetNivel() const { return m_iNivel; }
  void SetNivel(int32_t iNivel) { m_iNivel = iNivel; }

 protected:
  int32_t m_iNivel = 0;  // zoom level of the source's coordinates (0 = full size)
  uint8_t m_bPreparada = 0;
};
