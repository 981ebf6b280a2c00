// Reading .GRL files: the header, the record tables, palettes and run-length graphics, each
// checked against the file before it is used.
#include <cctype>
#include "Base/BytesLE.h"
#include <cstring>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"

namespace {

// The file holds the header, the graphic records, the palette records and then the data. With 10
// graphics and 2 palettes the data starts 24 + 640 + 88 = 752 bytes after the header's first byte.
constexpr uint32_t TAM_CABECERA_GRL = 24;
constexpr uint32_t TAM_REG_GRAFICO = 64;
constexpr uint32_t TAM_REG_PALETA = 44;
constexpr uint32_t TIPO_RLE = 2;

}  // namespace

// A shared NUL ends the comparison, so a shorter terminated name is not read past its end, while
// names filling all 32 bytes need no NUL. The uint8_t casts matter because toupper is undefined
// for negative values.
bool MismoNombre32(const char* a, const char* b) {
  for (int i = 0; i < 32; ++i) {
    if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i]))) return false;
    if (a[i] == '\0') return true;
  }
  return true;
}

// Runs cycle through four states: state 0 is a count alone, and states 1 to 3 are a count followed
// by that many colour bytes. For a width of 10, the bytes 4, 6 and six colours give x = 4, then x
// = 10, and the row ends. Zero counts are allowed; the loop still ends, because each step advances
// `p` towards `tam`.
bool FilasCubrenAncho(const GEBitmapRLE& g) {
  const uint64_t tam = g.GetTamDatos();
  for (uint32_t f = 0; f < g.m_uAlto; ++f) {
    uint64_t p = g.m_pFilas[f];
    uint32_t x = 0;
    for (uint32_t estado = 0; x < g.m_uAncho; estado = (estado + 1) & 3) {
      if (p >= tam) return false;
      const uint32_t n = g.m_pPixeles[p++];
      if (uint64_t{x} + n > g.m_uAncho || (estado != 0 && p + n > tam)) return false;
      if (estado != 0) p += n;
      x += n;
    }
  }
  return true;
}

// Leaves the ownership bit clear, so a stream passed in here remains the caller's to close, even
// on failure.
int LectorGRL::Abre(CStream* pStream) {
  Cierra();
  if (!pStream) return 1;
  m_pStream = pStream;
  uint8_t cab[TAM_CABECERA_GRL];
  const int32_t inicio = m_pStream->DamePosicion();
  const int32_t tam = m_pStream->DameTamano();
  if (inicio < 0 || tam < inicio || m_pStream->Lee(cab, TAM_CABECERA_GRL) != int32_t(TAM_CABECERA_GRL)) {
    Cierra();
    return 1;
  }
  for (int i = 0; i < 6; ++i) m_auCabecera[i] = LeeU32LE(cab + 4 * i);
  m_uTamFichero = uint64_t(tam);
  const uint64_t tamGraficos = uint64_t{TAM_REG_GRAFICO} * GetNumGraficos();
  const uint64_t tamPaletas = uint64_t{TAM_REG_PALETA} * GetNumPaletas();
  // The sums are 64-bit, so large counts from the header cannot wrap. The test below comes before
  // the allocations and limits both tables to the file's size, which makes their int32_t casts
  // fit.
  m_uInicioDatos = uint64_t(inicio) + TAM_CABECERA_GRL + tamGraficos + tamPaletas;
  if (m_uInicioDatos > m_uTamFichero) {
    GLOG("ERR: GRL: %u graficos y %u paletas no caben en el fichero\n", GetNumGraficos(), GetNumPaletas());
    Cierra();
    return 1;
  }
  if (tamGraficos) m_pGraficos.reset(new (std::nothrow) uint8_t[tamGraficos]);
  if (tamPaletas) m_pPaletas.reset(new (std::nothrow) uint8_t[tamPaletas]);
  if ((tamGraficos && (!m_pGraficos || m_pStream->Lee(m_pGraficos.get(), int32_t(tamGraficos)) != int32_t(tamGraficos))) ||
      (tamPaletas && (!m_pPaletas || m_pStream->Lee(m_pPaletas.get(), int32_t(tamPaletas)) != int32_t(tamPaletas)))) {
    Cierra();
    return 1;
  }
  return 0;
}

int LectorGRL::AbreFichero(const char* szFichero) {
  Cierra();
  if (!g_pGestorFicheros) return 1;
  CStream* s = g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true);
  if (!s) return 1;
  // Abre runs Cierra and so clears the flags, which is why the ownership bit is set only after it
  // succeeds. On failure the bit is still clear, so the stream must be closed here.
  if (Abre(s) != 0) {
    CGestorFicheros::Close(s);
    return 1;
  }
  m_uFlags |= 1;
  return 0;
}

// The flag must be tested before it is cleared, or an owned stream would stay open. Zeroing the
// header brings both counts back to 0, and a second call does nothing more.
void LectorGRL::Cierra() {
  if ((m_uFlags & 1) && m_pStream) CGestorFicheros::Close(m_pStream);
  m_pStream = nullptr;
  m_uFlags = 0;
  m_pGraficos.reset();
  m_pPaletas.reset();
  std::memset(m_auCabecera, 0, sizeof m_auCabecera);
}

// Offsets count from the first byte after the tables; a block ending exactly at the file's end is
// inside.
bool LectorGRL::DentroDelFichero(uint64_t offset, uint64_t n) const {
  return m_uInicioDatos + offset + n <= m_uTamFichero;
}

bool LectorGRL::LeeEn(uint64_t offset, void* destino, uint64_t n) {
  if (!DentroDelFichero(offset, n) || n > uint64_t(INT32_MAX)) return false;
  if (m_pStream->Posiciona(int32_t(m_uInicioDatos + offset), CStream::POS_INICIO) != 0) return false;
  return n == 0 || m_pStream->Lee(destino, int32_t(n)) == int32_t(n);
}

// Index `i` must be below GetNumPaletas, as it is not checked here. In the record the name is at
// 0, the data offset at 32 and the colour count at 40.
void LectorGRL::GetInfoPaleta(uint32_t i, TInfoPaleta& info) const {
  const uint8_t* r = m_pPaletas.get() + size_t(i) * TAM_REG_PALETA;
  std::memcpy(info.szNombre, r, 32);
  info.uNumColores = LeeU32LE(r + 40);
}

int LectorGRL::LeePaleta(uint32_t i, GEPaleta& paleta) {
  const uint8_t* r = m_pPaletas.get() + size_t(i) * TAM_REG_PALETA;
  const uint32_t offset = LeeU32LE(r + 32), n = LeeU32LE(r + 40);
  // The range is tested before Crea, so an impossible colour count fails without an allocation.
  // 256 colours need 768 bytes.
  if (!DentroDelFichero(offset, uint64_t{n} * 3)) {
    GLOG("ERR: GRL: la paleta %u sale del fichero\n", i);
    return 1;
  }
  if (paleta.Crea(n, 1) != 0) return 1;
  if (!LeeEn(offset, paleta.GetTripletes(), uint64_t{n} * 3)) {
    paleta.Libera();
    return 1;
  }
  return 0;
}

void LectorGRL::GetInfoGrafico(uint32_t i, TInfoGrafico& info) const {
  const uint8_t* r = m_pGraficos.get() + size_t(i) * TAM_REG_GRAFICO;
  std::memcpy(info.szNombre, r, 32);
  info.iPaleta = int32_t(LeeU32LE(r + 40));
  info.uTipo = LeeU32LE(r + 44);
  info.uAncho = LeeU32LE(r + 48);
  info.uAlto = LeeU32LE(r + 52);
  info.iHotX = int32_t(LeeU32LE(r + 56));
  info.iHotY = int32_t(LeeU32LE(r + 60));
}

// At the graphic's offset lie a 4-byte run-data size, one 4-byte offset per row, and the run data.
// The size excludes the row offsets: 100 rows with a size of 5000 make 5400 bytes after the size
// field.
int LectorGRL::LeeGrafico(uint32_t i, GEBitmapRLE& g) {
  TInfoGrafico info;
  GetInfoGrafico(i, info);
  const uint32_t offset = LeeU32LE(m_pGraficos.get() + size_t(i) * TAM_REG_GRAFICO + 32);
  uint8_t s[4];
  if (!LeeEn(offset, s, 4)) {
    GLOG("ERR: GRL: el grafico %u sale del fichero\n", i);
    return 1;
  }
  const uint64_t tamDatos = LeeU32LE(s);
  const uint64_t tamTotal = uint64_t{info.uAlto} * 4 + tamDatos;
  const bool tamOk = info.uAncho <= uint32_t(MAX_LADO_IMAGEN) && info.uAlto <= uint32_t(MAX_LADO_IMAGEN);
  if ((info.uTipo & 0xF) != TIPO_RLE || !tamOk || !DentroDelFichero(uint64_t{offset} + 4, tamTotal)) {
    GLOG("ERR: GRL: grafico %u no valido (tipo 0x%X, %ux%u, %llu bytes)\n", i, info.uTipo, info.uAncho, info.uAlto,
         static_cast<unsigned long long>(tamDatos));
    return 1;
  }
  if (g.Crea(info.uAncho, info.uAlto, uint32_t(tamDatos)) != 0) return 1;
  // One read fills the row offsets and the run data together, so Crea must lay out the run data
  // directly behind m_pFilas.
  if (!LeeEn(uint64_t{offset} + 4, g.m_pFilas, tamTotal)) {
    g.Libera();
    return 1;
  }
  // FilasCubrenAncho reads through the row offsets just loaded, so it runs only after FilasValidas
  // has accepted them.
  if (!g.FilasValidas() || !FilasCubrenAncho(g)) {
    GLOG("ERR: GRL: las filas del grafico %u no cubren su ancho\n", i);
    g.Libera();
    return 1;
  }
  g.m_iHotX = info.iHotX;
  g.m_iHotY = info.iHotY;
  return 0;
}
