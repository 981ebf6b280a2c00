// Graphic libraries: building one from a reader or a JPEG picture, lookups by name and index.
#include "EngineGrafico/LibreriaGrafica.h"

#include <cstring>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Paleta.h"

namespace {

constexpr uint32_t TIPO_RLE_LIBRERIA = 2;
constexpr uint32_t SIN_PALETA = 0x10;

// The trailing () value-initialises the array, so info records start zeroed and pointers null. A
// failed allocation gives a null pointer instead of an exception.
template <typename T>
std::unique_ptr<T[]> ReservaLibreria(size_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

}  // namespace

GELibreriaGrafica::GELibreriaGrafica() = default;
GELibreriaGrafica::~GELibreriaGrafica() { Libera(); }

int GELibreriaGrafica::Falla() {
  Libera();
  return 1;
}

// The early return looks at the counts and the two pixel arrays, not at the info arrays, so a
// partly built library must have a count set to be freed. The entries of m_ppGraficos point into
// m_pRLE or m_pBitmaps and own nothing.
void GELibreriaGrafica::Libera() {
  if (m_uNumGraficos == 0 && m_uNumPaletas == 0 && !m_pBitmaps && !m_pRLE) return;
  m_uNumGraficos = m_uNumPaletas = 0;
  m_iNumBitmaps = m_iNumRLE = 0;
  m_pInfoGraficos.reset();
  m_ppGraficos.reset();
  m_pInfoPaletas.reset();
  m_pPaletas.reset();
  m_pRLE.reset();
  m_pBitmaps.reset();
}

int GELibreriaGrafica::Carga(const char* szFichero) {
  Libera();
  LectorGRL lector;
  if (lector.AbreFichero(szFichero) != 0) return 1;
  const int resultado = Construye(lector);
  lector.Cierra();
  return resultado;
}

// The reader does not own this stream, so it is still open when the call returns.
int GELibreriaGrafica::CargaDeStream(CStream* pStream) {
  Libera();
  LectorGRL lector;
  if (lector.Abre(pStream) != 0) return 1;
  return Construye(lector);
}

// Works in passes: allocate the tables, read and check all the records, then load the pixels and
// finally the colours. Bad palette indices are thus found before any pixel data is read.
int GELibreriaGrafica::Construye(LectorGRL& fuente) {
  Libera();
  const uint32_t g = fuente.GetNumGraficos(), p = fuente.GetNumPaletas();
  if (g) {
    m_pInfoGraficos = ReservaLibreria<TInfoGrafico>(g);
    m_ppGraficos = ReservaLibreria<GEGrafico*>(g);
  }
  if (p) {
    m_pInfoPaletas = ReservaLibreria<TInfoPaleta>(p);
    m_pPaletas = ReservaLibreria<GEPaleta>(p);
  }
  // The counts are set before the allocation check, because Libera would otherwise return early
  // and keep whatever was allocated.
  m_uNumGraficos = g, m_uNumPaletas = p;
  if ((g && (!m_pInfoGraficos || !m_ppGraficos)) || (p && (!m_pInfoPaletas || !m_pPaletas))) return Falla();
  for (uint32_t i = 0; i < p; ++i) fuente.GetInfoPaleta(i, m_pInfoPaletas[i]);
  for (uint32_t i = 0; i < g; ++i) {
    fuente.GetInfoGrafico(i, m_pInfoGraficos[i]);
    const TInfoGrafico& info = m_pInfoGraficos[i];
    if ((info.uTipo & 0xF) == TIPO_RLE_LIBRERIA) ++m_iNumRLE;
    // With two palettes, index 1 passes and index 2 is refused. Graphics with the SIN_PALETA bit
    // skip the test, since their index is never used.
    if (!(info.uTipo & SIN_PALETA) && (info.iPaleta < 0 || uint32_t(info.iPaleta) >= p)) {
      GLOG("ERR: GRL: el grafico %u usa la paleta %d de %u\n", i, info.iPaleta, p);
      return Falla();
    }
  }
  if (m_iNumRLE) {
    // The graphics are counted first so that one array holds them all; m_ppGraficos keeps
    // addresses into it, which growing the array would break.
    m_pRLE = ReservaLibreria<GEBitmapRLE>(size_t(m_iNumRLE));
    if (!m_pRLE) return Falla();
  }
  int32_t siguiente = 0;
  for (uint32_t i = 0; i < g; ++i) {
    const TInfoGrafico& info = m_pInfoGraficos[i];
    // One graphic of another type refuses the whole library. The test also covers a null m_pRLE:
    // if no graphic is run-length, the first one fails here before the array is indexed.
    if ((info.uTipo & 0xF) != TIPO_RLE_LIBRERIA) {
      GLOG("ERR: GRL: el grafico %u es de tipo 0x%X\n", i, info.uTipo);
      return Falla();
    }
    GEBitmapRLE& rle = m_pRLE[size_t(siguiente++)];
    m_ppGraficos[i] = &rle;
    if (fuente.LeeGrafico(i, rle) != 0) return Falla();
    // The palette has no colours yet, but its address is already final, because the loop below
    // fills the same array in place.
    if (!(info.uTipo & SIN_PALETA)) rle.m_pPaleta = &m_pPaletas[size_t(info.iPaleta)];
  }
  for (uint32_t i = 0; i < p; ++i)
    if (fuente.LeePaleta(i, m_pPaletas[i]) != 0) return Falla();
  return 0;
}

// Builds a library of one 16-bit graphic and no palettes. The info's type, palette index and hot
// spot stay 0 from the allocation.
int GELibreriaGrafica::CargaJPEG(const char* szFichero, const char* szNombreGrafico) {
  Libera();
  ImagenJPEG imagen;
  if (imagen.Carga(szFichero) != 0) return 1;
  m_pInfoGraficos = ReservaLibreria<TInfoGrafico>(1);
  m_ppGraficos = ReservaLibreria<GEGrafico*>(1);
  m_pBitmaps = ReservaLibreria<GEBitmap>(1);
  m_uNumGraficos = 1;
  m_iNumBitmaps = 1;
  if (!m_pInfoGraficos || !m_ppGraficos || !m_pBitmaps) return Falla();
  TInfoGrafico& info = m_pInfoGraficos[0];
  std::strncpy(info.szNombre, szNombreGrafico ? szNombreGrafico : "", 31);
  info.szNombre[31] = '\0';
  info.uAncho = uint32_t(imagen.m_iAncho);
  info.uAlto = uint32_t(imagen.m_iAlto);
  GEBitmap& bmp = m_pBitmaps[0];
  if (bmp.Crea(info.uAncho, info.uAlto, 16) != 0) return Falla();
  bmp.m_iHotX = bmp.m_iHotY = 0;
  // Copies all rows as one block at 2 bytes per pixel, so the bitmap's rows must be unpadded. A
  // 640 x 480 picture is 614,400 bytes.
  std::memcpy(bmp.m_pPixeles, imagen.m_pPixeles.get(), size_t(info.uAncho) * info.uAlto * 2);
  m_ppGraficos[0] = &bmp;
  return 0;
}

GEGrafico* GELibreriaGrafica::GetGrafico(const char* szNombre) const {
  const int32_t i = GetIndice(szNombre);
  return i < 0 ? nullptr : m_ppGraficos[size_t(i)];
}

// A linear search from index 0, so among duplicate names the first one wins.
int32_t GELibreriaGrafica::GetIndice(const char* szNombre) const {
  if (!szNombre) return -1;
  for (uint32_t i = 0; i < m_uNumGraficos; ++i)
    if (MismoNombre32(m_pInfoGraficos[i].szNombre, szNombre)) return int32_t(i);
  return -1;
}

GEPaleta* GELibreriaGrafica::GetPaleta(const char* szNombre) const {
  const int32_t i = GetIndicePaleta(szNombre);
  return i < 0 ? nullptr : &m_pPaletas[size_t(i)];
}

int32_t GELibreriaGrafica::GetIndicePaleta(const char* szNombre) const {
  if (!szNombre) return -1;
  for (uint32_t i = 0; i < m_uNumPaletas; ++i)
    if (MismoNombre32(m_pInfoPaletas[i].szNombre, szNombre)) return int32_t(i);
  return -1;
}

GEPaleta* GELibreriaGrafica::GetPaletaIndice(uint32_t i) const {
  return i < m_uNumPaletas ? &m_pPaletas[i] : nullptr;
}

// LeePaleta creates each palette with a single row, and this computes it for the given pixel
// format.
void GELibreriaGrafica::CalculaPaletas(const TFormatoPixel& formato) {
  for (uint32_t i = 0; i < m_uNumPaletas; ++i) m_pPaletas[i].CalculaFila(formato, 1.0f, 1.0f, 1.0f, 0, 0, -1);
}

int ImagenJPEG::Carga(const char* szFichero) {
  Libera();
  m_pPixeles = LeeJPEG(szFichero, &m_iAncho, &m_iAlto);
  m_bCargada = m_pPixeles != nullptr;
  return m_bCargada ? 0 : 1;
}

// Also run at the start of Carga, so an earlier picture is gone even when the new one fails to
// load.
void ImagenJPEG::Libera() {
  m_pPixeles.reset();
  m_bCargada = false;
  m_iAncho = m_iAlto = 0;
}
