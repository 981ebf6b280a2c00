/*
 * Fills a 2D polygon from the list tagged VERTICES in this value, one vertex per list item, taking
 * (0, 0) for a missing item.
 */
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Poligono2D.h"

void CMsb::GetPoligono2D(CPoligono2D& poligono) const {
  CMsb* pMsb = GetTagged("VERTICES");
  // Stays 0 when VERTICES is absent, so the polygon is emptied and pMsb is not dereferenced.
  int32_t iPuntos = 0;
  if (!pMsb) GLOG("ERR: Hay un pol\xEDgono 2d en un MSB que no tiene par\xE1metro VERTICES\n");
  else iPuntos = pMsb->GetNumIndexed();
  poligono.SetNumPuntos(static_cast<uint32_t>(iPuntos));
  for (uint32_t i = 0; i < poligono.GetNumPuntos(); ++i) {
    const CMsb* pPunto = pMsb->GetIndexed(static_cast<int32_t>(i));
    if (pPunto) {
      pPunto->ToVector2(poligono[i]);
    } else {
      GLOG("ERR: Un supuesto MSB de TVector2 no tiene dos coordenadas\n");
      poligono[i] = {0.0f, 0.0f};
    }
  }
}
