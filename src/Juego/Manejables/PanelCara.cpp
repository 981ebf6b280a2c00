/*
 * Each call looks up the unit's sub-interface and sets one mark on it, or does nothing when none
 * is found; the "SiActual" variant uses the narrower lookup.
 */
#include "Juego/Manejables/PanelCara.h"

#include "Juego/Mision/SubInterfaz.h"
#include "Juego/Unidades/CentradoVisor.h"

void MarcaConduccionTeclado(CBicho* pBicho, bool bMarca) {
  if (ISubInterfaz* p = BuscaSubInterfazDeBicho(pBicho)) p->SetMarcaConduccionTeclado(bMarca);
}

void MarcaBuceo(CBicho* pBicho, bool bMarca) {
  if (ISubInterfaz* p = BuscaSubInterfazDeBicho(pBicho)) p->SetMarcaBuceo(bMarca);
}

void MarcaConduccionTecladoSiActual(CBicho* pBicho, bool bMarca) {
  if (ISubInterfaz* p = GetSubInterfazDeBicho(pBicho)) p->SetMarcaConduccionTeclado(bMarca);
}
