#pragma once
// GECacheImagenes3D: the rendered-image cache of one 3D model visual. It keeps a bounded set of
// images already rendered, each with the key of the drawing it was rendered for, and answers a
// request with the element of an equal key, or a new or reused element to render into. One
// instantiation per element kind; a cache left unused for 125 ticks is destroyed (TickDesuso) and
// made anew on its next use. Main thread only.
#include <cstdint>
#include <memory>

#include "EngineGrafico/ImagenCache3D.h"

class GEVisualModelo3D;

class GECacheImagenes3D {
 public:
  static constexpr int32_t TICKS_DESUSO = 125;

  GECacheImagenes3D() = default;
  virtual ~GECacheImagenes3D();
  GECacheImagenes3D(const GECacheImagenes3D&) = delete;
  GECacheImagenes3D& operator=(const GECacheImagenes3D&) = delete;

  // Drops one use of every element with a valid key (its image when no use is left), destroys the
  // elements and marks the cache invalid.
  virtual void Libera();
  // The element of an equal key; on a miss a reusable element (when full, or always with
  // prefer-replacement) or a new one, holding the request's key. Null when the cache is invalid,
  // the request gives no key or no element can be had.
  virtual GEImagenCache3D* Busca(const TPeticionImagen3D& p);

  // Libera, then valid with room for `iMaximo` elements. Without prefer-replacement the maximum is
  // raised to the least k·paso − 1 not below it (so that a walk by the stride visits every slot);
  // with it the stride is 1. 0, or 1 without memory (the cache stays invalid).
  int32_t Init(int32_t iMaximo, int32_t iPaso, int32_t iValor, bool bPrefiereReemplazo);

  // Sets the visual's disuse countdown to 125 and, when it has no cache, makes one of the kind of
  // its effect mode (0 kind 2, 1 kind 3, 2 kind 1 with prefer-replacement; other modes none).
  // 0 when the visual has a valid cache afterwards, else 1.
  static int32_t Crea(GEVisualModelo3D& v);
  // The per-tick disuse step: at the end of the countdown the visual's per-view elements are
  // cleared and its cache destroyed.
  static void TickDesuso(GEVisualModelo3D& v);
  // A new, not yet initialised cache for an effect mode; null for a mode without one.
  static std::unique_ptr<GECacheImagenes3D> NuevaDeModo(int32_t iModo);

  bool EsValida() const { return m_bValida; }
  int32_t GetNum() const { return m_iNum; }
  int32_t GetMaximo() const { return m_iMaximo; }
  int32_t GetPaso() const { return m_iPaso; }
  int32_t GetValor() const { return m_iValor; }
  int32_t GetCursor() const { return m_iCursor; }
  int32_t GetInicioBusqueda() const { return m_iInicioBusqueda; }
  GEImagenCache3D* GetElemento(int32_t i) const { return i >= 0 && i < m_iNum ? m_aElementos[i].get() : nullptr; }

 protected:
  virtual std::unique_ptr<GEImagenCache3D> NuevoElemento() const = 0;

 private:
  GEImagenCache3D* BuscaIgual(const GEImagenCache3D& temporal);
  GEImagenCache3D* BuscaReutilizable();

  bool m_bValida = false;
  std::unique_ptr<std::unique_ptr<GEImagenCache3D>[]> m_aElementos;  // room for m_iMaximo; never moved
  int32_t m_iNum = 0;
  int32_t m_iValor = 0;
  int32_t m_iMaximo = 0;
  int32_t m_iPaso = 1;
  int32_t m_iCursor = 0;
  int32_t m_iInicioBusqueda = 0;
  bool m_bPrefiereReemplazo = false;
  std::unique_ptr<GEImagenCache3D> m_pTemporal;
};

template <class T>
class GECacheImagenes3DDe final : public GECacheImagenes3D {
 protected:
  std::unique_ptr<GEImagenCache3D> NuevoElemento() const override {
    return std::unique_ptr<GEImagenCache3D>(new (std::nothrow) T);
  }
};
