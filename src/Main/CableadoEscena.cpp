// The services the scene code asks of higher layers.
#include "EngineGrafico/ServiciosEscena.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace {

bool GestionDinamicaVolsComp() { return g_pPreferencias && g_pPreferencias->m_bGestionDinamicaVolsComp; }
bool AvisaLimiteMascaras() { return g_pPreferencias && g_pPreferencias->m_bAvisaLimiteMascaras; }
void InformaProgresoCarga(int32_t iPorcentaje) {
  if (g_pProgresoCarga) g_pProgresoCarga->SetPorcentaje(iPorcentaje);
}
// STAND-IN(subsystem 9): the scenario manager decides which additional scene an entity stands in;
// until it exists every entity of an additional scene is shown.
bool ContienePunto(const TArcoEscenaAdicional*, const TVector3&) { return true; }

}  // namespace

void ConectaServiciosEscena() {
  TServiciosEscena& s = g_ServiciosEscena;
  s.fnGestionDinamicaVolsComp = GestionDinamicaVolsComp;
  s.fnAvisaLimiteMascaras = AvisaLimiteMascaras;
  s.fnInformaProgresoCarga = InformaProgresoCarga;
  s.fnContienePunto = ContienePunto;
}
