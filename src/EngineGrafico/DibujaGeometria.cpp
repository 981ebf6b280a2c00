// Drawing of the background geometry: transform, cull per block and per face, sort by depth and
// fill every listed polygon into the target's colour and depth buffers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/BufferRender3D.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/GeometriaFondo_local.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/RellenaPoligono.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace {

using geometria::Entrada;
using geometria::Transformado;

// A target larger than this is refused as if its memory could not be had. A side may reach 16384
// pixels (a scenario of rooms set far apart, seen at scale 1), which keeps 16.16 column positions
// inside 32 bits; the pixel count bounds the memory.
constexpr int64_t kMaxLadoBuffer = 16384;
// 16777216 pixels: 4096x4096 just fits, and a target 16384 wide may have at most 1024 rows.
constexpr int64_t kMaxPixelesBuffer = int64_t(1) << 24;

// Shared by every geometry object. A vertex whose stamp equals this value has already been handled
// in the current pass; raising it makes all stamps stale without touching the array.
uint32_t s_uSelloFrame = 0;

// A target of those bounds stays within the limits above.
bool Cabe(float minX, float minY, float maxX, float maxY) {
  // Bounds are rounded outwards: 0.5 to 10.2 becomes 0 to 11, so 11 pixels. The differences are
  // 64-bit because two 32-bit ends can lie further apart than 32 bits hold.
  const int64_t rx = det::floor_to_int32(minX), ry = det::floor_to_int32(minY);
  const int64_t rw = int64_t(det::ceil_to_int32(maxX)) - rx, rh = int64_t(det::ceil_to_int32(maxY)) - ry;
  return rw <= kMaxLadoBuffer && rh <= kMaxLadoBuffer && rw * rh <= kMaxPixelesBuffer;
}

// Null means only that memory ran out, since a count of 0 still gets one element. Plain values are
// left unset, so callers must write them before reading.
template <class T>
std::unique_ptr<T[]> Reserva(size_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n ? n : 1]);
}

}  // namespace

// Dibuja drops the list before it returns, so after it this gives 0; a count is available after
// ProyectaYOrdena succeeds.
uint32_t GEGeometriaFondo::GetNumListados() const { return m_pDibujo ? m_pDibujo->num : 0; }

// Returns 0 also when there is nothing to draw, in which case the target is released, and 1 when
// memory or the size limit fails.
int32_t GEGeometriaFondo::Dibuja(const TCamaraGeometria& cam, GEBufferRender3D& t, const TRect& clip, bool filtrada,
                                 bool segundo, float zoom, float escala, uint16_t colorFondo) {
  m_pDibujo.reset();
  if (!EstaCargada()) {
    t.Libera();
    return 0;
  }
  if (!ProyectaYOrdena(cam, clip, zoom)) {
    t.Libera();
    // ProyectaYOrdena gives false both for missing memory and for no visible face. Only in the
    // second case has it left a TDibujo behind, so this must be read before the reset.
    const bool falta = !m_pDibujo;
    m_pDibujo.reset();
    return falta ? 1 : 0;
  }
  const int32_t r = Rasteriza(cam, t, filtrada, segundo, escala, colorFondo);
  m_pDibujo.reset();
  return r;
}

// Transforms the vertices of the visible blocks, drops faces turned away and lists those within
// the clip in sorted order. It keeps two sets of bounds, one of all faces turned to the camera and
// one of the listed faces, between which Rasteriza chooses.
bool GEGeometriaFondo::ProyectaYOrdena(const TCamaraGeometria& cam, const TRect& clip, float zoom) {
  m_pDibujo.reset();
  m_bUltimoRecortado = false;
  if (!EstaCargada()) return false;
  const uint32_t V = m_uNumVertices, P = m_uNumPoligonos;
  // Held locally until the end, so that an early return leaves m_pDibujo null, the sign of failure
  // that Dibuja looks for.
  std::unique_ptr<TDibujo> dib(new (std::nothrow) TDibujo);
  if (!dib) return false;
  dib->sellos = Reserva<uint32_t>(V);
  dib->trans = Reserva<Transformado>(V);
  // Blocks may overlap: a polygon is listed once per visible block that holds it.
  size_t capacidad = 0;
  // Hidden blocks are counted too, so the list cannot overflow whichever blocks the masks show.
  // The comparison also keeps an inverted range from wrapping around in the unsigned subtraction.
  for (uint32_t b = 0; b < m_uNumBloques; ++b)
    if (m_pBloques[b].uFin > m_pBloques[b].uPrimero) capacidad += size_t(m_pBloques[b].uFin - m_pBloques[b].uPrimero);
  dib->lista = Reserva<Entrada>(capacidad);
  if (!dib->sellos || !dib->trans || !dib->lista) {
    GLOG("ERR: FONDO3d: sin memoria para dibujar la geometria\n");
    return false;
  }
  uint32_t* sellos = dib->sellos.get();
  Transformado* trans = dib->trans.get();
  Entrada* lista = dib->lista.get();
  // Filled with the value from before the increment below, so no vertex counts as transformed yet.
  std::fill_n(sellos, V, s_uSelloFrame);

  m_fZoom = zoom;
  const float* m = cam.m;
  // The z component is negated here as in the depth formula for tv.z, so the facing test and the
  // depths agree.
  m_vDirVista = TVector3{m[3], m[4], -m[5]};
  m_vInvDirVista = TVector3{1.0f / m_vDirVista.x, 1.0f / m_vDirVista.y, 1.0f / m_vDirVista.z};
  const TVector3 d = m_vDirVista;

  // A clip with a zero side means no clipping, not an empty view.
  const bool recorta = clip.ancho != 0 && clip.alto != 0;
  // The clip is brought to the zoomed units of the transformed vertices: x 10 and width 101 at
  // zoom 0.5 give x0 5 and w0 51.
  const int32_t x0 = det::floor_to_int32(double(clip.x) * zoom), y0 = det::floor_to_int32(double(clip.y) * zoom);
  const int32_t w0 = det::ceil_to_int32(double(clip.ancho) * zoom), h0 = det::ceil_to_int32(double(clip.alto) * zoom);
  ++s_uSelloFrame;

  float &minX = dib->minX, &minY = dib->minY, &minZ = dib->minZ, &maxX = dib->maxX, &maxY = dib->maxY,
        &maxZ = dib->maxZ;
  bool& hay = dib->hay;
  uint32_t& num = dib->num;
  for (uint32_t b = 0; b < m_uNumBloques; ++b) {
    // One bit per block over two words: block 40 is bit 8 of m_uBloquesVisibles1.
    const uint32_t mascara = b < 32 ? m_uBloquesVisibles0 : m_uBloquesVisibles1;
    if (!((mascara >> (b & 31)) & 1u)) continue;
    const TBloqueGeometria& bloque = m_pBloques[b];
    for (uint32_t k = bloque.uPrimero; k < bloque.uFin && k < P; ++k) {
      const GEPoligono3D& p = m_pPoligonos[k];
      const TVector3& nn = m_pNormales[k];
      // A face seen exactly edge-on gives 0 and is kept; only a negative product drops it.
      if (nn.x * d.x + nn.y * d.y + nn.z * d.z < 0.0f || p.m_uNumVertices < 3 || !p.m_pIndices) continue;
      float pminX = 0, pminY = 0, pminZ = 0, pmaxX = 0, pmaxY = 0, pmaxZ = 0;
      bool finito = true;
      for (uint32_t i = 0; i < p.m_uNumVertices; ++i) {
        const uint32_t iv = uint32_t(p.m_pIndices[i]);
        Transformado& tv = trans[iv];
        // Vertices shared by several faces, or by overlapping blocks, are transformed once.
        if (sellos[iv] != s_uSelloFrame) {
          sellos[iv] = s_uSelloFrame;
          const TVector3& v = m_pVertices[iv];
          // The camera offset is added before the zoom, so it is scaled along with the vertex.
          tv.x = (m[0] * v.x + m[1] * v.y + m[2] * v.z + cam.tx) * zoom;
          tv.y = (m[6] * v.x + m[7] * v.y + m[8] * v.z + cam.ty) * zoom;
          tv.z = (cam.tz - (m[3] * v.x + m[4] * v.y - m[5] * v.z)) * zoom;
        }
        finito = finito && std::isfinite(tv.x) && std::isfinite(tv.y) && std::isfinite(tv.z);
        if (i == 0) pminX = pmaxX = tv.x, pminY = pmaxY = tv.y, pminZ = pmaxZ = tv.z;
        pminX = std::min(pminX, tv.x), pmaxX = std::max(pmaxX, tv.x);
        pminY = std::min(pminY, tv.y), pmaxY = std::max(pmaxY, tv.y);
        pminZ = std::min(pminZ, tv.z), pmaxZ = std::max(pmaxZ, tv.z);
      }
      // One infinite or NaN corner drops the whole face. This has to happen before the bounds are
      // widened, since a bad value there would spoil the target size for all other faces.
      if (!finito) continue;  // nothing sensible can be drawn of it
      // These bounds are taken before the clip test, so while the whole geometry fits, the target
      // does not change size or origin when the clip moves.
      if (!hay) minX = pminX, maxX = pmaxX, minY = pminY, maxY = pmaxY, minZ = pminZ, maxZ = pmaxZ, hay = true;
      minX = std::min(minX, pminX), maxX = std::max(maxX, pmaxX);
      minY = std::min(minY, pminY), maxY = std::max(maxY, pmaxY);
      minZ = std::min(minZ, pminZ), maxZ = std::max(maxZ, pmaxZ);
      // Compared in whole pixels, with the right and bottom ends summed in 64 bits. With x0 5 and
      // w0 51, a face ending at 4.3 rounds up to 5 and is kept, while one starting at 56.2 rounds
      // down to 56 and is dropped.
      if (recorta && !(det::ceil_to_int32(pmaxX) >= x0 && det::floor_to_int32(pminX) < int64_t(x0) + w0 &&
                       det::ceil_to_int32(pmaxY) >= y0 && det::floor_to_int32(pminY) < int64_t(y0) + h0))
        continue;
      TDibujo& l = *dib;
      if (!l.hayListados)
        l.lminX = pminX, l.lmaxX = pmaxX, l.lminY = pminY, l.lmaxY = pmaxY, l.lminZ = pminZ, l.lmaxZ = pmaxZ,
        l.hayListados = true;
      l.lminX = std::min(l.lminX, pminX), l.lmaxX = std::max(l.lmaxX, pmaxX);
      l.lminY = std::min(l.lminY, pminY), l.lmaxY = std::max(l.lmaxY, pmaxY);
      l.lminZ = std::min(l.lminZ, pminZ), l.lmaxZ = std::max(l.lmaxZ, pmaxZ);
      // The sort key is the face's greatest z as an integer, stored with the polygon's index so
      // that Rasteriza can find it after sorting.
      lista[num++] = Entrada{det::to_int32(pmaxZ), k};
    }
  }

  // A new stamp for Rasteriza, which uses the same array to compute each vertex's buffer depth
  // once.
  ++s_uSelloFrame;
  std::sort(lista, lista + num);
  m_pDibujo = std::move(dib);
  // True even if the clip left the list empty; Rasteriza deals with that through hayListados.
  return hay;
}

int32_t GEGeometriaFondo::Rasteriza(const TCamaraGeometria& cam, GEBufferRender3D& t, bool filtrada, bool segundo,
                                   float escala, uint16_t colorFondo) {
  const float* m = cam.m;
  const TVector3 d = m_vDirVista;
  // The third row is the depth row with its signs turned, matching tv.z, which subtracts m[3]x +
  // m[4]y - m[5]z.
  const float filas[9] = {m[0], m[1], m[2], m[3], m[4], m[5], -m[3], -m[4], m[5]};
  uint32_t* sellos = m_pDibujo->sellos.get();
  Transformado* trans = m_pDibujo->trans.get();
  const Entrada* lista = m_pDibujo->lista.get();
  const uint32_t num = m_pDibujo->num;
  // The target holds every face when it can, else only the faces the clip kept (a scenario of
  // rooms set far apart, seen at scale 1 or closer, is wider than a target may be).
  const TDibujo& d0 = *m_pDibujo;
  // The full bounds are preferred and the listed ones are the fallback. m_bUltimoRecortado records
  // that the target covers only what the clip kept, so it does not serve for another clip.
  const bool enteros = Cabe(d0.minX, d0.minY, d0.maxX, d0.maxY);
  m_bUltimoRecortado = !enteros;
  if (!enteros && !d0.hayListados) {  // nothing of it in the clip
    t.Libera();
    return 0;
  }
  const float minX = enteros ? d0.minX : d0.lminX, minY = enteros ? d0.minY : d0.lminY,
              minZ = enteros ? d0.minZ : d0.lminZ;
  const float maxX = enteros ? d0.maxX : d0.lmaxX, maxY = enteros ? d0.maxY : d0.lmaxY,
              maxZ = enteros ? d0.maxZ : d0.lmaxZ;
  const int64_t rx = det::floor_to_int32(minX), ry = det::floor_to_int32(minY);
  const int64_t rw = int64_t(det::ceil_to_int32(maxX)) - rx, rh = int64_t(det::ceil_to_int32(maxY)) - ry;
  // Bounds that lie on one whole coordinate, such as every x at 7.0, give a width of 0; that is
  // nothing to draw, not an error.
  if (rw <= 0 || rh <= 0) {
    t.Libera();
    return 0;
  }
  const bool dosFilas = m_bFiltro;
  // Can only fail for the clipped bounds, as the full ones were chosen because they fit.
  if (!Cabe(minX, minY, maxX, maxY)) {
    GLOG("ERR: FONDO3d: la geometria ocupa %lldx%lld pixeles\n", static_cast<long long>(rw), static_cast<long long>(rh));
    t.Libera();
    return 1;
  }
  const TRect rect{int32_t(rx), int32_t(ry), int32_t(rw), int32_t(rh)};
  // Rounded outwards so that every listed vertex's depth lies within the range and its distance
  // from zmin is not negative.
  const float zmin = float(det::floor_to_int32(minZ)), zmax = float(det::ceil_to_int32(maxZ));
  if (t.Prepara(filas, rect, segundo && dosFilas, zmin, zmax, m[5] / m[8], m[8] / m[5], escala) != 0) {
    GLOG("ERR: FONDO3d: sin memoria para el buffer de %dx%d\n", rect.ancho, rect.alto);
    return 1;
  }
  // Corners in buffer units, their depth scaled once per draw.
  const float ox = float(rx), oy = float(ry);
  const TAjustesGeometria& aj = Ajustes();
  // Fills one colour buffer from the sorted list with the given palette row. Both images share the
  // depth buffer, so it is cleared on each call; otherwise the depths of the first image would
  // still be there for the second.
  const auto rasteriza = [&](GEBitmap& color, uint32_t fila) {
    GEBitmap& zb = t.GetProfundidad();
    const uint32_t w = color.m_uAncho, h = color.m_uAlto;
    for (uint32_t y = 0; y < h; ++y) {
      std::fill_n(GEBufferRender3D::Fila(zb, y), w, uint16_t(0xFFFF));
      std::fill_n(GEBufferRender3D::Fila(color, y), w, colorFondo);
    }
    uint16_t* destino = GEBufferRender3D::Fila(color, 0);
    uint16_t* z = GEBufferRender3D::Fila(zb, 0);
    for (uint32_t e = 0; e < num; ++e) {
      const GEPoligono3D& p = m_pPoligonos[lista[e].poligono];
      GEMaterial* mat = m_Materiales.GetMaterial(p.m_uMaterial);
      if (!mat) continue;
      TVerticeRelleno vr[255];
      TCoordRelleno tc[255];
      const uint32_t n = p.m_uNumVertices;
      for (uint32_t i = 0; i < n; ++i) {
        const uint32_t iv = uint32_t(p.m_pIndices[i]);
        Transformado& tv = trans[iv];
        // The second image finds the stamps already set and reuses these depths, which stay valid
        // because Prepara ran once for both.
        if (sellos[iv] != s_uSelloFrame) {
          sellos[iv] = s_uSelloFrame;
          tv.zBuffer = (tv.z - t.m_fZMin) * t.m_fEscalaZ;
        }
        vr[i] = TVerticeRelleno{tv.x - ox, tv.y - oy, tv.zBuffer};
        if (mat->m_uFlags & GEMaterial::FLAG_PROYECTADO) {
          const TVector3& wv = m_pVertices[iv];
          // The vertex slides along the view direction to the plane at the projection height, and
          // its x and y there give the texture position. With z 10, height 0 and d = (0.5, 0,
          // -0.5), ez is -20 and x grows by 10.
          const float ez = (wv.z - mat->m_fAlturaProyeccion) / d.z;
          tc[i] = TCoordRelleno{(wv.x - ez * d.x) * mat->m_fEscalaProyeccionU * 65536.0f,
                                (wv.y - ez * d.y) * mat->m_fEscalaProyeccionV * 65536.0f};
        } else if (mat->m_uFlags & GEMaterial::FLAG_SIN_COORDENADAS) {
          // All corners get the same position, half a texel in 16.16, so the whole face shows one
          // texel.
          tc[i] = TCoordRelleno{32768.0f, 32768.0f};
        } else {
          // Scaled so that 4096 reaches the last texel: for a width of 64, 4096 * 1008 is 63 *
          // 65536, and the added half texel puts it at that texel's centre.
          tc[i] = TCoordRelleno{float(p.m_pCoords[i].u) * float(16 * mat->m_uAncho - 16) + 32768.0f,
                                float(p.m_pCoords[i].v) * float(16 * mat->m_uAlto - 16) + 32768.0f};
        }
      }
      GEPaleta* paleta = GetPaletaDepuracion(mat->m_pPaleta);
      // A palette with fewer rows than asked for uses its last one; one without rows gives null,
      // and a textured face is then skipped.
      const uint16_t* pal =
          paleta && paleta->GetNumFilas() ? paleta->GetFilaDibujo(std::min(fila, paleta->GetNumFilas() - 1)) : nullptr;
      const uint8_t* texels = GetTexturaDepuracion(mat, mat->m_pTexels);
      const uint16_t plano = aj.bColorPlano ? ColorPlanoDepuracion(tc) : 0;
      // The polygon is passed on in pieces of at most kMaxEsquinasRelleno corners, whose indices
      // pick from vr and tc.
      AbanicoRelleno(n, [&](uint32_t cuenta, const uint32_t* idx) {
        TVerticeRelleno pv[kMaxEsquinasRelleno];
        TCoordRelleno pt[kMaxEsquinasRelleno];
        for (uint32_t i = 0; i < cuenta; ++i) pv[i] = vr[idx[i]], pt[i] = tc[idx[i]];
        // The flat colour wins over the texture and needs neither palette nor texels.
        if (aj.bColorPlano)
          RellenaPoligonoColor(cuenta, pv, destino, int32_t(w), plano, aj.uModo, z, true);
        else if (pal && texels)
          RellenaPoligonoTexturado(cuenta, pv, pt, destino, int32_t(w), texels, mat->m_uAncho, mat->m_uAlto, pal,
                                   mat->m_uFlags, aj.uNivelFiltro, aj.uModo, z);
      });
    }
  };
  // The second image takes the other of rows 0 and 1, so the two buffers always hold different
  // rows where the palette has both.
  const uint32_t filaPrincipal = filtrada && dosFilas ? 1 : 0;
  rasteriza(t.GetColor(), filaPrincipal);
  if (t.GetSegundo()) rasteriza(*t.GetSegundo(), 1 - filaPrincipal);
  // Buffer position of camera-plane (0, 0): buffer pixel (0, 0) is (floor(min x), floor(min y))
  // in zoomed screen units, which already hold the camera's offset.
  t.m_fOrigenX = float(-rx);
  t.m_fOrigenY = float(-ry);
  return 0;
}

// Gives the bounds of the faces turned to the camera without zoom, clip or depth, and leaves the
// object's drawing state alone. On false, r is empty.
bool GEGeometriaFondo::Extension(const TCamaraGeometria& cam, TRect& r) const {
  r = TRect{};
  if (!EstaCargada()) return false;
  const float* m = cam.m;
  const TVector3 d{m[3], m[4], -m[5]};
  bool hay = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (uint32_t b = 0; b < m_uNumBloques; ++b) {
    const uint32_t mascara = b < 32 ? m_uBloquesVisibles0 : m_uBloquesVisibles1;
    if (!((mascara >> (b & 31)) & 1u)) continue;
    const TBloqueGeometria& bloque = m_pBloques[b];
    for (uint32_t k = bloque.uPrimero; k < bloque.uFin && k < m_uNumPoligonos; ++k) {
      const GEPoligono3D& p = m_pPoligonos[k];
      const TVector3& n = m_pNormales[k];
      if (n.x * d.x + n.y * d.y + n.z * d.z < 0.0f || p.m_uNumVertices < 3 || !p.m_pIndices) continue;
      for (uint32_t i = 0; i < p.m_uNumVertices; ++i) {
        const TVector3& v = m_pVertices[uint32_t(p.m_pIndices[i])];
        const float x = m[0] * v.x + m[1] * v.y + m[2] * v.z + cam.tx;
        const float y = m[6] * v.x + m[7] * v.y + m[8] * v.z + cam.ty;
        // Only the bad vertex is left out here, while ProyectaYOrdena drops its whole face, so
        // these bounds may take in corners of a face that is not drawn.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!hay) minX = maxX = x, minY = maxY = y, hay = true;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
  }
  if (!hay) return false;
  const int64_t x0 = det::floor_to_int32(minX), y0 = det::floor_to_int32(minY);
  const int64_t w = int64_t(det::ceil_to_int32(maxX)) - x0, h = int64_t(det::ceil_to_int32(maxY)) - y0;
  if (w <= 0 || h <= 0) return false;
  // Two 32-bit ends can be further apart than INT32_MAX, so the size is capped rather than wrapped
  // to a negative value.
  r = TRect{int32_t(x0), int32_t(y0), int32_t(std::min<int64_t>(w, INT32_MAX)), int32_t(std::min<int64_t>(h, INT32_MAX))};
  return true;
}
