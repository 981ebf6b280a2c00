// The services the scene code asks of higher layers.
#include "EngineGrafico/ServiciosEscena.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace {

bool GestionDinamicaVolsComp() { return g_pPreferencias && g_pPreferencias->m_bGestionDinamicaVolsComp; }
bool AvisaLimiteMascaras() { return g_pPreferencias && g_pPreferencias->m_bAvisaLimiteMascaras; }
void InformaProgresoCarga(int32_t iPorcentaje) {
  if (g_pProgresoCarga) g_pProgresoCarga->SetPorcentaje(iPorcentaje);
}
// The only records handed to backgrounds as additional-scene arcs are the scenarios' ADICIONALES
// entries (CEscenario::EnlazaAdicionales).
bool ContienePunto(const TArcoEscenaAdicional* pArco, const TVector3& pos) {
  return !pArco || static_cast<const CEscenario::TAdicional*>(pArco)->ContienePunto(pos);
}

}  // namespace

void ConectaServiciosEscena() {
  TServiciosEscena& s = g_ServiciosEscena;
  s.fnGestionDinamicaVolsComp = GestionDinamicaVolsComp;
  s.fnAvisaLimiteMascaras = AvisaLimiteMascaras;
  s.fnInformaProgresoCarga = InformaProgresoCarga;
  s.fnContienePunto = ContienePunto;
}
