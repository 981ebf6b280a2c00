// The soldier perception's developer panel.
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Builds the text of the soldier perception's panel from its current state, without changing it.
// The candidate and the reserve event are each written as a name line followed by a line that
// depends on their kind of interest. Ignored events, corpses, seen units and the sense switches
// follow, and the whole goes to the trace list as a single entry. Null units are printed as a
// word, so half-filled events can be shown too.
const char* Token(const CBicho* p) { return p ? p->m_szToken : "NULL"; }
// A position without a sector shows scenario -1.
int32_t Escenario(const TDescriptorPos& p) { return p.pSector ? p.pSector->GetIndiceEscenario() : -1; }

std::string Formato(const char* szFormato, auto... args) {
  // A result longer than 255 characters is cut, its line break included. Long or open-ended lists
  // are therefore joined as strings, not formatted in one go.
  char sz[256];
  std::snprintf(sz, sizeof sz, szFormato, args...);
  return sz;
}

// The event's line and its interest line.
std::string Evento(const char* szEtiqueta, const EventoPercepcion& e, uint8_t bNuloPorEscala) {
  std::string s = Formato("%s: %s %s\n", szEtiqueta, NombreEventoPercepcion(e.m_iId), "");
  const TDescriptorPos& t = e.m_Target.GetDescriptorPos();
  // Uses the interest stored in the event, not the table's, so the line shows what the event
  // really carries.
  switch (e.m_iInteres) {
    case INTERES_TARGET:
      return s + Formato("Bicho Interes: %s (%.3f %.3f %.3f / %d)\n", Token(e.m_Target.GetBicho()), double(t.vPos.x),
                         double(t.vPos.y), double(t.vPos.z), Escenario(t));
    case INTERES_DUMMY:
      return s + Formato("Dummy Interes: %s (%.3f %.3f %.3f / %d)\n", Token(e.m_Target.GetBicho()), double(t.vPos.x),
                         double(t.vPos.y), double(t.vPos.z), Escenario(t));
    case INTERES_POSICION:
      return s + Formato("Desc Pos: (%.3f %.3f %.3f / %d)\n", double(e.m_Pos.vPos.x), double(e.m_Pos.vPos.y),
                         double(e.m_Pos.vPos.z), Escenario(e.m_Pos));
    case INTERES_SONIDO:
      return s + Formato("Sonido Interes: %s (%.3f %.3f %.3f / %d) (%s)\n", Token(e.m_pAsociado), double(e.m_Pos.vPos.x),
                         double(e.m_Pos.vPos.y), double(e.m_Pos.vPos.z), Escenario(e.m_Pos),
                         e.m_bDeGestorReacciones ? "Gestor" : "Oido");
    case INTERES_PISADA:
      // \xBA is a single byte, so the text is not valid UTF-8. The bracket after it ends the
      // escape; a hex digit there would be read as part of it.
      return s + Formato("Pisada Interes: (%d) %s (%.3f %.3f %.3f / %d / %.3f\xBA) (%d) \n", e.m_Pisada.iNumero,
                         Token(e.m_Pisada.pDueno), double(e.m_Pisada.Pos.vPos.x), double(e.m_Pisada.Pos.vPos.y),
                         double(e.m_Pisada.Pos.vPos.z), Escenario(e.m_Pisada.Pos), double(e.m_Pisada.fAngulo),
                         e.m_Pisada.iValor);
    default:
      // The flag belongs to the perception, not to the event, so the candidate and the reserve can
      // both show this line.
      return bNuloPorEscala ? s + "Nulo por escala\n" : s;
  }
}

std::string Tokens(const char* szTitulo, const std::vector<CBicho*>& v) {
  std::string s = szTitulo;
  for (const CBicho* p : v) s += std::string(Token(p)) + " ";
  return s + "\n";
}

}  // namespace

void CPercepcion::DebugInfo(DebugTraceList* pTraza) const {
  if (pTraza) pTraza->AddEntry("Percepcion", "", TextoDebug().c_str());
}

std::string CPercepcion::TextoDebug() const {
  std::string s = Evento("Evento", m_Evento, m_bNuloPorEscala) + Evento("Evento Reserva", m_EventoReserva, m_bNuloPorEscala);
  s += "Eventos Ignorados: ";
  // Goes through Atiende, so events below the minimum priority are listed here as well as those
  // switched off one by one.
  for (int32_t i = 0; i < NUM_EVENTOS_PERCEPCION; ++i)
    if (!Atiende(i)) s += std::string(NombreEventoPercepcion(i)) + " ";
  s += "\nCadaveres Ignorables: ";
  for (const TCadaverIgnorable& c : m_aCadaveres)
    s += std::string(c.bAtendido ? "(Ha sido atendido) " : "(No ha sido atendido) ") + Token(c.pCadaver) + " ";
  s += Formato("\nIgnorando bicho: %s\n", Token(m_pBichoIgnorado));
  s += Tokens("Transfers Vistos: ", m_TransfersVistos.aBichos) + Tokens("Pistas Vistas: ", m_PistasVistas.aBichos) +
       Tokens("Escondites Vistos: ", m_EsconditesVistos.aBichos);
  s += Formato("Hace caso a vista: %s\nHace caso a oido: %s\nIgnorando sonidos: %s (%d)\nPrioridad Minima: %d",
               m_bVistaActiva ? "Si" : "No", m_bOidoActivo ? "Si" : "No", m_bIgnorandoSonidos ? "Si" : "No",
               m_iCuentaIgnorandoSonidos, m_iPrioridadMinima);
  return s;
}
