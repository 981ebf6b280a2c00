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
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Formats into a 512-byte stack buffer, so a result longer than 511 characters is cut by snprintf
// instead of overflowing. The arguments go through C varargs: strings must be passed as char
// pointers and each type must match its conversion.
std::string FormatoPanelAleman(const char* szFormato, auto... args) {
  char sz[512];
  std::snprintf(sz, sizeof sz, szFormato, args...);
  return sz;
}

std::string LineaEstado(const char* szEtiqueta, const char* szNombre, const std::string& sDetalle = "") {
  return FormatoPanelAleman("%s: %s %s\n", szEtiqueta, szNombre, sDetalle.c_str());
}

// The accented letter is written as a single-byte escape, like the other accents in this panel, so
// the text does not depend on the encoding of the source.
const char* SiNoPanel(bool b) { return b ? "S\xED" : "No"; }
const char* CiertoFalso(bool b) { return b ? "true" : "false"; }

}  // namespace

// The unit's target-flag bits, highest first: shooting (3), with a rifle (2), moving (1), officer (0).
std::string CAlemanScript::TextoFlagsTarget(uint32_t uFlags) {
  // Indexed by bit number, so the order here must follow the bit values.
  static const char* const kBits[] = {"   FL_TARGET_ALEMAN_OFICIAL\n", "   FL_TARGET_ALEMAN_MOVIENDOSE\n",
                                      "   FL_TARGET_ALEMAN_CON_FUSIL\n", "   FL_TARGET_ALEMAN_DISPARANDO\n"};
  std::string s = "FlagsTarget:\n";
  // Runs from bit 3 down to bit 0. With flags 10 (binary 1010) it adds the DISPARANDO line and
  // then the MOVIENDOSE line; with 0 only the heading remains.
  for (int i = 3; i >= 0; --i)
    if (uFlags & (1u << i)) s += kBits[i];
  return s;
}

std::string CAlemanScript::TextoPanel() const {
  const TEstadosAleman& e = m_Estados;
  // A null unit prints as an empty token, so the callers below need no test of their own.
  const auto token = [](const CBicho* b) { return b ? b->m_szToken : ""; };
  // The last number is the sector's index; a position with no sector prints 0 there, which reads
  // the same as sector index 0.
  const auto posicion = [](const TDescriptorPos& p) {
    return FormatoPanelAleman("(%.3f %.3f %.3f / %u )", double(p.vPos.x), double(p.vPos.y), double(p.vPos.z),
                              p.pSector ? unsigned(p.pSector->m_nIndice) : 0u);
  };
  std::string s = LineaEstado("Estado Global", NombreEstadoAleman(TMaquinaAleman::STG, e.eGlobal));
  // Only the group of sub-states belonging to the current global state is printed, since the
  // fields of the other groups do not describe what the soldier is doing now.
  if (e.eGlobal == STG_INDEPENDIENTE) {
    std::string sDetalle;
    switch (e.eIndep) {
      case STI_DISPARANDO:
        // The tick count is the one Disparando_Run raises on each tick and a fresh sighting or
        // sound of the target sets back to 0, so a growing number means the target is lost.
        sDetalle = FormatoPanelAleman("(%s)\nTicks desde \xFAltimo Actualiza: %i", token(m_TargetDisparando.GetBicho()),
                                      m_iTicksSinVer);
        break;
      case STI_DISPARANDO_QUIETO: sDetalle = FormatoPanelAleman("(%s)", token(m_Target.GetBicho())); break;
      case STI_ATENDIENDO_YENDO_A_SONIDO:
        sDetalle = FormatoPanelAleman("(%s)", token(static_cast<CBicho*>(m_Oido.sonido.pBicho)));
        break;
      case STI_DISPARANDO_VIGIA: sDetalle = FormatoPanelAleman("(%s)", token(m_Vigia.target.GetBicho())); break;
      // The cabin and child reactions keep no unit yet: they cannot be entered.
      case STI_ATENDIENDO_HAB:
      case STI_ATENDIENDO_HAB_VACIO:
      case STI_ATENDIENDO_NINO:
      case STI_ATENDIENDO_NINO_VISTO: sDetalle = "()"; break;
      case STI_ATENDIENDO_ENCARANDO_SONIDO: sDetalle = posicion(m_Oido.posEncarando); break;
      default: break;
    }
    s += LineaEstado("Estado Indep.", NombreEstadoAleman(TMaquinaAleman::STI, e.eIndep));
    s += LineaEstado("SubEstado Indep.", NombreEstadoAleman(TMaquinaAleman::SSTI, e.eSubIndep), sDetalle);
  } else if (e.eGlobal == STG_SCRIPT) {
    std::string sDetalle;
    // Three script states carry a detail, and they exclude one another; in the others sDetalle
    // stays empty and LineaEstado prints just the name.
    if (e.eScript == STS_ESPERANDO) sDetalle = FormatoPanelAleman("(%d)", m_iTicksEspera);
    if (e.eScript == STS_VIGIA_MIRANDO_POR_PRISMATICOS) sDetalle = FormatoPanelAleman("(%d)", m_iTicksVigia);
    if (e.eScript == STS_DISPARANDO_POS) sDetalle = posicion(m_PosDisparo);
    s += LineaEstado("Estado Script", NombreEstadoAleman(TMaquinaAleman::STS, e.eScript), sDetalle);
    s += LineaEstado("SubEstado Script", NombreEstadoAleman(TMaquinaAleman::SSTS, e.eSubScript));
  } else if (e.eGlobal == STG_INVASION) {
    s += LineaEstado("Estado Invasi\xF3n", NombreEstadoAleman(TMaquinaAleman::STV, e.eInvasion));
    s += LineaEstado("SubEstado Invasi\xF3n", NombreEstadoAleman(TMaquinaAleman::SSTV, e.eSubInvasion));
  } else if (e.eGlobal == STG_PATRULLANDO) {
    s += LineaEstado("Estado Patrullando", NombreEstadoAleman(TMaquinaAleman::STP, e.ePatrulla));
  }
  if (e.eGlobal == STG_ATONTADO) s += FormatoPanelAleman("Tiempo Atontado: %i\n", m_Esp.iCuentaAtontado);
  if (e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_ALEMAN_ATONTADO &&
      e.eSubIndep == SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO)
    s += FormatoPanelAleman("Tiempo junto a Alem\xE1n Atontado: %i\n", m_Atontado.iCuenta);
  if (e.eGlobal == STG_EMPUJADO) s += FormatoPanelAleman("Tiempo Empujado: %i\n", m_Esp.iCuentaEmpujado);
  s += FormatoPanelAleman("Est\xE1 asomado: %s\n", SiNoPanel(m_pBicho && m_pBicho->m_pVentanaMirada));
  // The flag says that he may leave, while the label asks whether he stays, hence the negation.
  // The line on leaving during a script is negated for the same reason: its flag means staying
  // still.
  s += FormatoPanelAleman("Quedarse en el Sitio: %s\n", SiNoPanel(!(m_uFlags & FA_PUEDE_SALIR)));
  s += FormatoPanelAleman("Puede volver a ruta: %s\n", SiNoPanel(m_uFlags & FA_PUEDE_VOLVER_A_RUTA));
  // Needs both the follower object and a script loaded in it. The same answer decides the SCRIPT
  // section further down, so the two parts cannot disagree.
  const bool bScript = m_pSigueScript && m_pSigueScript->TieneScript();
  if (bScript)
    s += FormatoPanelAleman("Puede salir del sitio en Script: %s\n", SiNoPanel(!(m_uFlags & FA_QUIETO_EN_SCRIPT)));
  else
    s += "Puede salir del sitio en Script: n/a\n";
  if (m_Estados.eGlobal == STG_INVASION &&
      (m_Estados.eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA || m_Estados.eSubInvasion == SSTV_INV_ENGANCHANDO_A_ALAMBRADA))
    s += FormatoPanelAleman("Alambrada: %s\n", m_pAlambradaInvasion ? m_pAlambradaInvasion->m_szToken : "");
  // A sniper holding his rifle is taken first, to show his aiming ticks and which shot comes next.
  // Without the rifle he falls to the table below, whose sniper entry names the pistol.
  if (m_Config.eRol == SOY_FRANCOTIRADOR && m_bFrancoConRifle)
    s += FormatoPanelAleman("Soy Francotirador. Tiempo para %s disparo con RIFLE_FRANCO: %i\n",
                            m_bSegundoDisparo ? "SEGUNDO" : "PRIMER", m_iTicksApunte);
  else if (m_Config.eRol >= SOY_VIGIA && m_Config.eRol <= SOY_ARTILLERO) {
    // The first literal is split in two because a hexadecimal escape takes in every hex digit
    // after it, and the letter a is one. The table is indexed by the role's own number, so its
    // order must follow the enumeration from SOY_VIGIA to SOY_ARTILLERO.
    static const char* const kRoles[] = {("Soy Vig\xED" "a\n"), "Soy Francotirador. Con PISTOLA\n",
                                         "Soy Torturador\n", "Soy Artillero\n"};
    s += kRoles[m_Config.eRol];
  }
  s += FormatoPanelAleman("Est\xE1 Nervioso: %s\nEn Comportamiento Invasi\xF3n: %s\nEn Comportamiento Huida: %s\n",
                          CiertoFalso(m_iNervioso != 0), CiertoFalso(m_bComportamientoInvasion != 0),
                          CiertoFalso(m_bComportamientoHuida != 0));
  s += FormatoPanelAleman(
      "Notificaciones:\nNotificado_TeTomoDeTarget %s\nNotificado_TeEstoyApuntando %s\nNotificado_TeEstoyDisparando %s\n",
      token(m_pNotificadoTeTomoDeTarget), token(m_pNotificadoTeEstoyApuntando), token(m_pNotificadoTeEstoyDisparando));
  s += TextoFlagsTarget(m_pBicho ? m_pBicho->m_uFlagsTarget : 0u);
  s += "----------- SCRIPT ------------\n";
  if (bScript) {
    // The script's text is appended directly from its own buffer and not through
    // FormatoPanelAleman, which would cut it at 511 characters.
    char szSigue[2048];
    m_pSigueScript->DebugInfo(szSigue, sizeof szSigue);
    s += FormatoPanelAleman("Script Asignado: %s\n", m_pSigueScript->GetNombreScript());
    s += szSigue;
    s += "\n";
  } else {
    s += "No tiene script asignado.\n";
  }
  if (m_pEstadoScript) {
    char szEstado[512];
    m_pEstadoScript->DebugInfo(szEstado, sizeof szEstado);
    s += szEstado;
  }
  s += "---------- SENTIDOS -----------\n";
  if (m_pPercepcion) s += m_pPercepcion->TextoDebug();
  return s;
}

std::string CAlemanScript::TextoHistorial() const {
  std::string s;
  const int32_t n = CHistorialAleman::NUM_ENTRADAS;
  // Walks the ring of entries from the newest to the oldest. Adding n keeps the left side of the
  // remainder from going negative: with n = 4 and m_iUltimo = 1 the order is 1, 0, 3, 2.
  for (int32_t k = 0; k < n; ++k) s += m_Historial.m_Entradas[(m_Historial.m_iUltimo - k + n) % n].szTexto;
  return s;
}

void CAlemanScript::DebugInfo(DebugTraceList* pTraza) {
  // An inactive soldier, or one with no unit, shows the base class's panel. The test must stay
  // ahead of the calls below, which go straight through the pointers to his sub-objects.
  if (!pTraza || !m_bActivo || !m_pBicho) return CComportamiento::DebugInfo(pTraza);
  // The text is a temporary that lives until this call returns.
  pTraza->AddEntry("COMPORTAMIENTO: ", "Aleman Script", TextoPanel().c_str());
  m_pGestorMovimiento->DebugInfo(pTraza);
  m_pDisparador->DebugInfo(pTraza);
  m_pVigilador->DebugInfo(pTraza);
  m_pMuerte->DebugInfo(pTraza);
  pTraza->AddEntry("HISTORIAL ESTADOS: ", "CAlemanScript", TextoHistorial().c_str());
}
