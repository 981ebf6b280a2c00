// The German script soldier's debug panel: its states with their details, its flags and role,
// the entries of its sub-objects and its state history.
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

std::string FormatoPanelAleman(const char* szFormato, auto... args) {
  char sz[512];
  std::snprintf(sz, sizeof sz, szFormato, args...);
  return sz;
}

std::string LineaEstado(const char* szEtiqueta, const char* szNombre, const std::string& sDetalle = "") {
  return FormatoPanelAleman("%s: %s %s\n", szEtiqueta, szNombre, sDetalle.c_str());
}

const char* SiNoPanel(bool b) { return b ? "S\xED" : "No"; }
const char* CiertoFalso(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string CAlemanScript::TextoPanel() const {
  const TEstadosAleman& e = m_Estados;
  std::string s = LineaEstado("Estado Global", NombreEstadoAleman(TMaquinaAleman::STG, e.eGlobal));
  if (e.eGlobal == STG_INDEPENDIENTE) {
    std::string sDetalle;
    if (e.eIndep == STI_DISTRAIDO)
      sDetalle = FormatoPanelAleman("(%s)", m_TargetDistraccion.GetBicho() ? m_TargetDistraccion.GetBicho()->m_szToken : "");
    else if (e.eIndep == STI_DISPARANDO_MATA)
      sDetalle = FormatoPanelAleman("(%s)", m_pBichoMata ? m_pBichoMata->m_szToken : "");
    else if (e.eIndep == STI_ATENDIENDO_YENDO_A_SONIDO)
      sDetalle = FormatoPanelAleman("(%s)", m_Oido.sonido.pBicho ? static_cast<CBicho*>(m_Oido.sonido.pBicho)->m_szToken : "");
    else if (e.eIndep == STI_ATENDIENDO_ENCARANDO_SONIDO)
      sDetalle = FormatoPanelAleman("(%.3f %.3f %.3f / %u )", double(m_Oido.posEncarando.vPos.x),
                                    double(m_Oido.posEncarando.vPos.y), double(m_Oido.posEncarando.vPos.z),
                                    m_Oido.posEncarando.pSector ? unsigned(m_Oido.posEncarando.pSector->m_nIndice) : 0u);
    s += LineaEstado("Estado Indep.", NombreEstadoAleman(TMaquinaAleman::STI, e.eIndep));
    s += LineaEstado("SubEstado Indep.", NombreEstadoAleman(TMaquinaAleman::SSTI, e.eSubIndep), sDetalle);
  } else if (e.eGlobal == STG_SCRIPT) {
    s += LineaEstado("Estado Script", NombreEstadoAleman(TMaquinaAleman::STS, e.eScript));
    s += LineaEstado("SubEstado Script", NombreEstadoAleman(TMaquinaAleman::SSTS, e.eSubScript));
  } else if (e.eGlobal == STG_INVASION) {
    s += LineaEstado("Estado Invasi\xF3n", NombreEstadoAleman(TMaquinaAleman::STV, e.eInvasion));
    s += LineaEstado("SubEstado Invasi\xF3n", NombreEstadoAleman(TMaquinaAleman::SSTV, e.eSubInvasion));
  } else if (e.eGlobal == STG_PATRULLANDO) {
    s += LineaEstado("Estado Patrullando", NombreEstadoAleman(TMaquinaAleman::STP, e.ePatrulla));
  }
  if (e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_ALEMAN_ATONTADO &&
      e.eSubIndep == SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO)
    s += FormatoPanelAleman("Tiempo junto a Alem\xE1n Atontado: %i\n", m_Atontado.iCuenta);
  if (e.eGlobal == STG_ATONTADO) s += FormatoPanelAleman("Tiempo Atontado: %i\n", m_Esp.iCuentaAtontado);
  if (e.eGlobal == STG_EMPUJADO) s += FormatoPanelAleman("Tiempo Empujado: %i\n", m_Esp.iCuentaEmpujado);
  s += FormatoPanelAleman("Est\xE1 asomado: %s\n", SiNoPanel(m_pBicho && m_pBicho->m_pVentanaMirada));
  s += FormatoPanelAleman("Quedarse en el Sitio: %s\n", SiNoPanel(!(m_uFlags & FA_PUEDE_SALIR)));
  s += FormatoPanelAleman("Puede volver a ruta: %s\n", SiNoPanel(m_uFlags & FA_PUEDE_VOLVER_A_RUTA));
  // STAND-IN(subsystem 23): no script is ever assigned yet.
  s += "Puede salir del sitio en Script: n/a\n";
  static const char* const kRoles[] = {("Soy Vig\xED" "a\n"), "Soy Francotirador. Con PISTOLA\n", "Soy Torturador\n",
                                       "Soy Artillero\n"};
  if (m_Config.eRol >= SOY_VIGIA && m_Config.eRol <= SOY_ARTILLERO) s += kRoles[m_Config.eRol];
  s += FormatoPanelAleman("Est\xE1 Nervioso: %s\nEn Comportamiento Invasi\xF3n: %s\nEn Comportamiento Huida: %s\n",
                          CiertoFalso(m_iNervioso != 0), CiertoFalso(m_uFlags & FA_INVASION), CiertoFalso(false));
  s += "----------- SCRIPT ------------\nNo tiene script asignado.\n";
  s += "---------- SENTIDOS -----------\n";
  return s;
}

std::string CAlemanScript::TextoHistorial() const {
  std::string s;
  const int32_t n = CHistorialAleman::NUM_ENTRADAS;
  for (int32_t k = 0; k < n; ++k) s += m_Historial.m_Entradas[(m_Historial.m_iUltimo - k + n) % n].szTexto;
  return s;
}

void CAlemanScript::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_bActivo || !m_pBicho) return CComportamiento::DebugInfo(pTraza);
  pTraza->AddEntry("COMPORTAMIENTO: ", "Aleman Script", TextoPanel().c_str());
  m_pPercepcion->DebugInfo(pTraza);
  m_pGestorMovimiento->DebugInfo(pTraza);
  m_pDisparador->DebugInfo(pTraza);
  m_pVigilador->DebugInfo(pTraza);
  m_pMuerte->DebugInfo(pTraza);
  pTraza->AddEntry("HISTORIAL ESTADOS: ", "CAlemanScript", TextoHistorial().c_str());
}
