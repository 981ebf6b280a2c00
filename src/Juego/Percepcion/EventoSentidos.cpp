/*
 * Resets, compares, names, prints and saves one event of the senses. Its type number ties these
 * together: it indexes the name table, and a loaded event is refused if its type falls outside
 * that table. The saved form opens with a presence byte, so an invalid event takes no more than
 * that.
 */
#include "Juego/Percepcion/EventoSentidos.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Target.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Indexed by type, so the order must follow the type numbers: "VEO_ALIADO" stands at 7 and
// "NINGUNO" at 38, the last. A missing name would leave a null pointer at the end.
constexpr const char* kNombres[EventoSentidos::NUM_TIPOS] = {
    "MSG_COMENZAD_INVASION",   "MSG_CAMION_EN_DESTINO",         "MSG_SAL_DE_CASA",
    "MSG_COLISION",            "MSG_FINALIZA_SCRIPT",           "MSG_CAMBIA_RUTA",
    "MSG_EJECUTA_SCRIPT",      "VEO_ALIADO",                    "VEO_ALIADO_CHUSMA",
    "VDU_ALIADO",              "VDU_ALIADO_CHUSMA",             "VEO_VEHICULO_ALIADO",
    "VEO_VEHICULO_ALIADO_VACIO", "VEO_ESPOSADO",                "VEO_TRANSFER",
    "VEO_ATONTADO",            "VEO_ALEMAN_INTERESANTE",        "VDU_ALEMAN_INTERESANTE",
    "OIGO_DISPARO_ALEMAN",     "VEO_MUERTO_DESCONOCIDO",        "VEO_ALIADO_MUERTO_DESCONOCIDO",
    "OIGO_NO_IGNORABLE",       "MSG_CHIVATAZO",                 "OIGO_DISPARO_ALIADO",
    "OIGO_EXPLOSION",          "OIGO_CAER_CUERPO",              "OIGO_MOVIMIENTO_PERSONA",
    "OIGO_GOLPE_PARED",        "OIGO_VOZ_ALARMA",               "OIGO_VOZ_ALTO",
    "OIGO_VER_MUERTO",         "VEO_MISIONERO",                 "VEO_MUERTO_CONOCIDO",
    "VEO_ALIADO_MUERTO_CONOCIDO", "VEO_PISADAS",                "VEO_TABACO",
    "OIGO_SENUELO",            "MSG_TE_DISTRAIGO",              "NINGUNO"};

}  // namespace

void EventoSentidos::Reset() {
  *this = EventoSentidos();
  m_iTipo = NINGUNO;
  // A reset event is valid yet of type NINGUNO, so validity alone does not mean that something was
  // sensed.
  m_bValido = 1;
}

// Angle, parameter and validity are left out of the comparison. Coordinates must match exactly, so
// the slightest movement makes two events differ.
bool EventoSentidos::IgualA(const EventoSentidos& o) const {
  return m_iTipo == o.m_iTipo && m_pBicho == o.m_pBicho && m_pDummy == o.m_pDummy && m_Pos.vPos.x == o.m_Pos.vPos.x &&
         m_Pos.vPos.y == o.m_Pos.vPos.y && m_Pos.vPos.z == o.m_Pos.vPos.z && m_Pos.pSector == o.m_Pos.pSector;
}

const char* EventoSentidos::GetNombre(int32_t iTipo) {
  return iTipo >= 0 && iTipo < NUM_TIPOS ? kNombres[iTipo] : "EVENTO ERRONEO!!";
}

void EventoSentidos::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[512];
  // A position without a sector prints -1 as its scenario.
  const int32_t iEscenario = m_Pos.pSector ? m_Pos.pSector->GetIndiceEscenario() : -1;
  // The angle divides a full turn into 2^32 parts, so 0x40000000 prints as 90 degrees. Text beyond
  // the buffer is cut off.
  std::snprintf(sz, sizeof sz, "Tipo: %s\nPrioridad: %u\nBicho: %s\nDescPos: (%f %f %f/%d)\nAng: %f\n",
                GetNombre(m_iTipo), static_cast<uint32_t>(GetPrioridad()), m_pBicho ? m_pBicho->m_szToken : "Ninguno",
                double(m_Pos.vPos.x), double(m_Pos.vPos.y), double(m_Pos.vPos.z), iEscenario,
                double(m_aAngulo) * (360.0 / 4294967296.0));
  pTraza->AddEntry("Evento", "", sz);
}

int32_t EventoSentidos::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  if (!bGraba) *this = EventoSentidos();
  // On saving, this byte is the event's validity. When it is zero nothing follows, and loading
  // returns success with the event in its default state.
  uint8_t bPresente = bGraba ? m_bValido : 0;
  if (GrabaCargaCampo(pStream, g, &bPresente, 1) != 0) return 1;
  if (!bPresente) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_aAngulo);
  c.I32(m_iTipo);
  c.I32(m_iParametro);
  c.Byte(m_bValido);
  if (!c.Bien()) return 1;
  // The type is checked before the unit, dummy and position are read, and a bad one marks the
  // stream as failed too.
  if (!bGraba && (m_iTipo < 0 || m_iTipo >= NUM_TIPOS)) {
    GLOG("ERR: Sentidos: evento grabado de tipo %d desconocido\n", m_iTipo);
    pStream->MarcaError();
    return 1;
  }
  // The dummy is saved along with the name of the unit that owns it; the name is null when there
  // is no dummy or it has no owner.
  const char* szDueno = m_pDummy && m_pDummy->m_pBicho ? m_pDummy->m_pBicho->m_szToken : nullptr;
  if (GrabaCargaBicho(g, &m_pBicho, pStream) != 0 || !GrabaCargaDummyDeDueno(bGraba, m_pDummy, szDueno, pStream) ||
      GrabaCargaPosicion(g, &m_Pos, pStream) != 0)
    return 1;
  return 0;
}
