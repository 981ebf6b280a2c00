// The interface root's developer aids that act on the world and on the terminal's drawing.
#include <vector>

#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Every list a living unit may be in: picked, seen, collided, occluding, avoided, run.
constexpr uint8_t kListasDeVivo = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_OCLU | FL_LISTA_ESQU |
                                  FL_LISTA_EJEC;

bool ModoDesarrollo() { return g_ServiciosMision.fnModoDesarrollo && g_ServiciosMision.fnModoDesarrollo(); }

}  // namespace

// The world's death path without a death animation: dead, hidden, out of the lists, counted by
// the mission logic, and told so that it lets go of what it holds.
bool CSupraInterfaz::MataAleman(IBicho& b) {
  if (!ModoDesarrollo() || b.m_eBando != ALEMAN || (b.m_uFlagsCursor & FL_CUR_MANEJABLE) ||
      (b.m_uFlagsBicho & FL_BICHO_MUERTO))
    return false;
  b.m_uFlagsBicho |= FL_BICHO_MUERTO;
  if (auto* c = dynamic_cast<CBicho*>(&b)) c->SetVisible(false);
  if (g_pMundo) {
    g_pMundo->SacaBichoDeListas(&b, kListasDeVivo);
    if (g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->NotificaMuerteBicho(&b);
  }
  b.RecibeMensaje(MSG_CALAVERA, 0);
  return true;
}

void CSupraInterfaz::MataAlemanes(const std::vector<IBicho*>& lista) {
  for (IBicho* b : lista)
    if (b) MataAleman(*b);
}

void CSupraInterfaz::ConmutaContornos() { m_Terminal.m_bFlagDueno2 = !m_Terminal.m_bFlagDueno2; }

void CSupraInterfaz::ConmutaDibujaTerminal() {
  m_Terminal.m_bFlagDueno1 = !m_Terminal.m_bFlagDueno1;
  m_Terminal.SetOculto(!m_Terminal.m_bFlagDueno1);
}
