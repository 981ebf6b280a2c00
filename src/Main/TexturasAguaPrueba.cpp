/*
 * Walks the pages of a water store and overwrites those for which a fitting test bitmap is found.
 * A candidate goes through CargaImagen twice, first for its measurements and then for its pixels,
 * and the page is written only after the second call passes.
 */
#include "Main/TexturasAguaPrueba.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/Imagenes.h"

int32_t CargaTexturasAguaPrueba(GMA* pAgua) {
  if (!pAgua || !pAgua->EstaCargado() || pAgua->GetNumPaginas() == 0 || !g_pGestorFicheros) return 0;
  int32_t iCargadas = 0;
  std::vector<uint8_t> pixels(GMA::TAM_PAGINA);
  uint8_t paleta[768];  // the page keeps its own palette
  for (uint32_t i = 0; i < pAgua->GetNumPaginas(); ++i) {
    char szNombre[64];
    std::snprintf(szNombre, sizeof szNombre, "Data\\Temporales\\TexturaPruebas\\Agua_%02u.BMP", i);
    const std::string ruta = g_pGestorFicheros->RutaHost(szNombre);
    int32_t w = 0, h = 0, bits = 0;
    // The size and depth first: only a picture that fills a page exactly is read whole.
    if (ruta.empty() || !CargaImagen(ruta.c_str(), nullptr, nullptr, &w, &h, &bits)) continue;
    if (bits != 8 || w != 256 || h != 256) {
      GLOG("WAR: %s no es de 8 bits y 256x256 (%dx%d, %d bits)\n", szNombre, int(w), int(h), int(bits));
      continue;
    }
    // This call fills w, h and bits again, so they are tested again before anything reaches the
    // page; the palette it delivers is dropped.
    if (!CargaImagen(ruta.c_str(), pixels.data(), paleta, &w, &h, &bits) || bits != 8 || w != 256 || h != 256) continue;
    std::copy(pixels.begin(), pixels.end(), pAgua->GetPaginaEscribible(i));
    ++iCargadas;
  }
  if (iCargadas) GLOG("INF: %d texturas de agua de prueba cargadas\n", int(iCargadas));
  return iCargadas;
}
