// Colour fonts: each glyph a run-length graphic over the font's own palette (row 1 brighter).
#include <cstring>
#include "Base/BytesLE.h"
#include <new>
#include <vector>

#include "Base/Stream.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"

namespace {

constexpr float BRILLO_RESALTADO = 1.4f;

}  // namespace

GEFuenteFNC::GEFuenteFNC() = default;
GEFuenteFNC::~GEFuenteFNC() { Libera(); }

// Reads a table of 4-byte offsets, then one block of tamDatos bytes that starts with the colour
// count and its triplets. Returns 1 on failure and leaves what was built so far for LiberaGlifos.
int GEFuenteFNC::CargaGlifos(CStream& stream, uint32_t tamDatos) {
  std::vector<uint8_t> offsets(size_t(m_uNumGlifos) * 4), bloque(tamDatos);
  if ((!offsets.empty() && stream.Lee(offsets.data(), int32_t(offsets.size())) != int32_t(offsets.size())) ||
      (tamDatos && stream.Lee(bloque.data(), int32_t(tamDatos)) != int32_t(tamDatos)) || tamDatos < 4)
    return 1;
  const uint32_t colores = LeeU32LE(bloque.data());
  // Worked in 64 bits so a huge count cannot wrap past the check. 16 colours need 16 * 3 + 4 = 52
  // bytes.
  if (uint64_t{colores} * 3 + 4 > tamDatos) return 1;
  m_pPaleta = std::make_unique<GEPaleta>();
  if (m_pPaleta->Crea(colores, 1) != 0) return 1;
  std::memcpy(m_pPaleta->GetTripletes(), bloque.data() + 4, size_t(colores) * 3);
  if (m_pPaleta->SetNumFilas(2) != 0) return 1;
  m_pPaleta->SetTransformacion(nullptr);
  // Both rows are computed from the triplets, so the copy above has to come first. Row 0 keeps the
  // plain colours, row 1 scales them by 1.4.
  m_pPaleta->CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
  m_pPaleta->CalculaFila(g_FormatoPixel565, BRILLO_RESALTADO, BRILLO_RESALTADO, BRILLO_RESALTADO, 1, 0, -1);
  // Entries start null and stay null for glyphs without pixels, which DibujaGlifo then skips.
  m_ppGraficos.reset(new std::unique_ptr<GEBitmapRLE>[m_uNumGlifos + 1]);
  for (uint32_t i = 0; i < m_uNumGlifos; ++i) {
    const TGlifo& g = m_pGlifos[i];
    if (!g.bPixeles) continue;
    const uint64_t off = LeeU32LE(&offsets[size_t(i) * 4]);
    if (off + 4 > tamDatos) return 1;
    const uint64_t tam = LeeU32LE(&bloque[size_t(off)]);
    // A glyph record is its data size, 4 bytes per row, then the data. With height 12 and size
    // 100, total is 148, and a record at offset 52 needs a block of at least 52 + 4 + 148 = 204
    // bytes.
    const uint64_t total = uint64_t(g.iAlto) * 4 + tam;
    if (off + 4 + total > tamDatos) return 1;
    auto grafico = std::make_unique<GEBitmapRLE>();
    if (grafico->Crea(uint32_t(g.iAncho), uint32_t(g.iAlto), uint32_t(tam)) != 0) return 1;
    std::memcpy(grafico->m_pFilas, &bloque[size_t(off) + 4], size_t(total));
    if (!grafico->FilasValidas() || !FilasCubrenAncho(*grafico)) return 1;
    // Every glyph borrows the font's one palette, so the palette must outlive the graphics;
    // LiberaGlifos drops the graphics first.
    grafico->m_pPaleta = m_pPaleta.get();
    grafico->m_iHotX = 0;
    grafico->m_iHotY = g.iOffset;
    m_ppGraficos[i] = std::move(grafico);
  }
  return 0;
}

void GEFuenteFNC::LiberaGlifos() {
  m_ppGraficos.reset();
  m_pPaleta.reset();
}

void GEFuenteFNC::DibujaGlifo(GEContextoGrafico& contexto, uint8_t caracter, int32_t x, int32_t y, uint32_t modo) const {
  if (!m_bCargada) return;
  const uint8_t i = m_aMapa[caracter];
  if (i == SIN_GLIFO || i >= m_uNumGlifos || !m_ppGraficos[i]) return;
  // Bit 4 of modo becomes 0 or 1, one value per palette row: a modo of 0x11 gives 1.
  contexto.DibujaGrafico(x, y, m_ppGraficos[i].get(), (modo >> 4) & 1, nullptr, modo, 32, nullptr, 0);
}
