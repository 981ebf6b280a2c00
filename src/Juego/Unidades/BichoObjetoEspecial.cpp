// What an object shows of itself: the manual page of its kind on its first pick-up (or when
// examined) and its own picture.
#include <cstring>
#include <string>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// A demo being recorded or played back shows no pages: they would stop it.
bool EnRolling() {
  return (g_ServiciosVisores.fnGrabandoRolling && g_ServiciosVisores.fnGrabandoRolling()) ||
         (g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling());
}

constexpr uint32_t kClasesSinPagina = FC_CADAVER | FC_MOCHILA | FC_TRANSPORTABLE | FC_SIN_NOMBRE;
constexpr size_t kMaxRutaJpg = 199;

}  // namespace

void CBicho::MuestraObjetoEspecial(bool bForzar) {
  if (EnRolling()) return;
  if (!bForzar) {
    if (g_pMundo && g_pMundo->ObjetoEspecialMostrado(m_eTipoInfoEspecial)) return;
    if (m_uFlagsCogible == 0 || (m_uFlagsCogible & kClasesSinPagina)) return;
  }
  if (g_pMundo) g_pMundo->MarcaObjetoEspecialMostrado(m_eTipoInfoEspecial);
  const char* szPagina = GetNombrePaginaManualPorTipo(m_eTipoInfoEspecial);
  if (szPagina && g_ServiciosMundoVisores.fnMuestraManual) g_ServiciosMundoVisores.fnMuestraManual(szPagina);
}

bool CBicho::MuestraJpg() const {
  if (!m_pszJpg || !m_pszJpg[0]) return false;
  const std::string s = std::string("DATA\\OBJETOSESPECIALES\\") + m_pszJpg;
  if (s.size() <= kMaxRutaJpg && g_ServiciosMundoVisores.fnMuestraImagen) g_ServiciosMundoVisores.fnMuestraImagen(s.c_str());
  return true;
}
