// The controller's test textures: a developer replaces a model's textures by pictures dropped in
// Data\Temporales\TexturaPruebas under the install folder, one per material name.
#include <cstdint>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Modelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"

namespace {

constexpr const char* CARPETA_TEXTURAS = "Data\\Temporales\\TexturaPruebas\\";

// The picture of that material name, when it is an 8-bit one whose sides are powers of two up to
// 256: its pixels, palette and size. False otherwise (no file, another depth or size).
bool LeeTexturaPrueba(const char* szNombre, std::vector<uint8_t>& pixels, uint8_t (&paleta)[768], int32_t& w,
                      int32_t& h) {
  if (!g_pGestorFicheros || !szNombre[0]) return false;
  const std::string ruta = g_pGestorFicheros->RutaHost((std::string(CARPETA_TEXTURAS) + szNombre).c_str());
  int32_t bits = 0;
  if (ruta.empty() || !CargaImagen(ruta.c_str(), nullptr, nullptr, &w, &h, &bits)) return false;
  if (bits != 8 || !EsTamTexturaValido(uint32_t(w)) || !EsTamTexturaValido(uint32_t(h))) return false;
  pixels.assign(size_t(w) * size_t(h), 0);
  int32_t w2 = 0, h2 = 0;
  return CargaImagen(ruta.c_str(), pixels.data(), paleta, &w2, &h2, &bits) && w2 == w && h2 == h && bits == 8;
}

}  // namespace

void CCtrlAnim::CargaTexturasPrueba() {
  GEModelo3D* pModelo = m_pReproductor ? m_pReproductor->GetModelo() : nullptr;
  if (!pModelo || !pModelo->GetMateriales()) return;
  for (uint32_t i = 0; i < pModelo->GetNumRemapeo(); ++i) {
    const int32_t iMat = pModelo->GetRemapeo(i);
    const GEMaterial* m = iMat >= 0 ? pModelo->GetMateriales()->GetMaterial(uint32_t(iMat)) : nullptr;
    if (!m) continue;
    char szNombre[sizeof m->m_szNombre + 1] = {};
    for (size_t k = 0; k < sizeof m->m_szNombre; ++k) szNombre[k] = m->m_szNombre[k];
    std::vector<uint8_t> pixels;
    uint8_t paleta[768] = {};
    int32_t w = 0, h = 0;
    if (LeeTexturaPrueba(szNombre, pixels, paleta, w, h))
      pModelo->CambiaTextura(i, pixels.data(), uint32_t(w), uint32_t(h), paleta);
  }
}
