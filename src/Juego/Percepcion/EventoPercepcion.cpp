/*
 * Looks up the fixed properties of perception events by id and moves whole events to and from a
 * saved game. The lookups for priority and name go through FilaEventoPercepcion, which is also the
 * range check when an event is loaded. Saving and loading run through the same calls in the same
 * order, so that order is the format. Failures are passed up at once, and a failed load can leave
 * an event partly filled.
 */
#include "Juego/Percepcion/EventoPercepcion.h"

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Short names for the interest column of kTabla.
constexpr int32_t N = INTERES_NINGUNO, T = INTERES_TARGET, D = INTERES_DUMMY, P = INTERES_POSICION,
                  S = INTERES_SONIDO, H = INTERES_PISADA;
constexpr const char* kDesconocido = "DESCONOCIDO";

// Rows must stand in id order, since FilaEventoPercepcion uses the id as the index and does not
// compare iId. From id 1 on, priorities never rise, though ids 9 to 11 share 1840. As an example
// of the columns, id 21 reads: priority 1150, a sound, alarm and derived set, main group 1, not
// volatile.
constexpr TFilaEventoPercepcion kTabla[NUM_EVENTOS_PERCEPCION] = {
    {EV_NULO, "EV_NULO", 0, N, 0, 0, 0, 0},
    {EV_VEB_GRUPO_ALIADOS, kDesconocido, 2030, T, 1, 0, 1, 1},
    {EV_VEB_ALIADO, "EV_VEB_ALIADO", 2020, T, 0, 0, 1, 1},
    {EV_VEB_VENTANA_GRANADERO, kDesconocido, 2010, T, 1, 0, 1, 1},
    {EV_VED_ALIADO, "EV_VED_ALIADO", 2000, D, 0, 0, 1, 1},
    {EV_COL_ALIADO, "EV_COL_ALIADO", 1900, T, 0, 0, 1, 1},
    {EV_VEB_HAB_ALIADO, "EV_VEB_HAB_ALIADO", 1850, T, 1, 0, 0, 1},
    {EV_VEB_ALIADO_ESPERA, kDesconocido, 1846, T, 0, 0, 1, 1},
    {EV_VED_ALIADO_ESPERA, kDesconocido, 1845, T, 0, 0, 1, 1},
    {EV_GOTO_POS, "EV_GOTO_POS", 1840, P, 0, 0, 0, 0},
    {EV_GRANADA_A_VENTANA, kDesconocido, 1840, P, 0, 0, 0, 0},
    {EV_GRANADA_A_GRUPO, kDesconocido, 1840, P, 0, 0, 0, 0},
    {EV_VEB_TIBURON, "EV_VEB_TIBURON", 1825, T, 1, 0, 0, 1},
    {EV_VEB_MORSA_AGRESIVA, kDesconocido, 1820, T, 1, 0, 0, 1},
    {EV_LIMITE_BUSQUEDA_PISTAS, kDesconocido, 1800, T, 0, 0, 0, 0},
    {EV_VEB_ALEMAN_DISP, "EV_VEB_ALEMAN_DISP", 1500, T, 1, 0, 1, 0},
    {EV_VEB_ALEMAN_HERIDO, "EV_VEB_ALEMAN_HERIDO", 1400, T, 1, 0, 1, 0},
    {EV_VED_ALEMAN_DISP, "EV_VED_ALEMAN_DISP", 1350, T, 1, 0, 1, 0},
    {EV_VED_ALEMAN_HERIDO, "EV_VED_ALEMAN_HERIDO", 1275, T, 1, 0, 1, 0},
    {EV_VEB_ALEMAN_APUN, "EV_VEB_ALEMAN_APUN", 1201, T, 0, 0, 1, 0},
    {EV_VED_ALEMAN_APUN, "EV_VED_ALEMAN_APUN", 1200, T, 0, 0, 1, 0},
    {EV_OIR_DISPARO, "EV_OIR_DISPARO", 1150, S, 1, 1, 1, 0},
    {EV_OIR_EXPLOSION, "EV_OIR_EXPLOSION", 1125, S, 1, 0, 1, 0},
    {EV_OIR_MOVIMIENTO_PERSONA, "EV_OIR_MOVIMIENTO_PERSONA", 1101, P, 1, 0, 0, 0},
    {EV_OIR_CAER_CUERPO, "EV_OIR_CAER_CUERPO", 1100, S, 1, 0, 1, 0},
    {EV_OIR_ALARMA, "EV_OIR_ALARMA", 1050, S, 1, 0, 1, 0},
    {EV_VEB_CADAVER_RECIENTE, "EV_VEB_CADAVER_RECIENTE", 1031, T, 0, 0, 1, 0},
    {EV_VEB_CADAVER_ANTIGUO, "EV_VEB_CADAVER_ANTIGUO", 1030, T, 0, 0, 1, 0},
    {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, "EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO", 1020, T, 1, 0, 0, 0},
    {EV_VEB_TIO_EN_PELOTAS, kDesconocido, 1010, T, 0, 0, 0, 0},
    {EV_OIR_GOLPE, kDesconocido, 1000, S, 1, 1, 0, 0},
    {EV_VEB_CADAVER_RECIENTE_VISTO, "EV_VEB_CADAVER_RECIENTE_VISTO", 990, T, 0, 0, 1, 0},
    {EV_VEB_CADAVER_ANTIGUO_VISTO, "EV_VEB_CADAVER_ANTIGUO_VISTO", 980, T, 0, 0, 1, 0},
    {EV_VEB_CHIVATAZO, "EV_VEB_CHIVATAZO", 970, T, 0, 0, 0, 0},
    {EV_VEB_PISADA, "EV_VEB_PISADA", 950, H, 0, 0, 1, 0},
    {EV_OIR_MUERTO_VISTO, "EV_OIR_MUERTO_VISTO", 500, S, 1, 0, 1, 0},
    {EV_VEB_HAB_ALIADO_VACIO, "EV_VEB_HAB_ALIADO_VACIO", 250, T, 0, 0, 0, 1},
    {EV_OIR_SENUELO, "EV_OIR_SENUELO", 100, S, 0, 0, 0, 0},
    {EV_VEB_MISIONERO, "EV_VEB_MISIONERO", 75, T, 0, 0, 0, 0},
    {EV_VEB_NINO, "EV_VEB_NINO", 50, T, 0, 0, 0, 0},
    {EV_VEB_PERRO, "EV_VEB_PERRO", 25, T, 0, 0, 0, 0},
    {EV_VEB_TABACO, kDesconocido, 15, T, 0, 0, 0, 0},
};

}  // namespace

const TFilaEventoPercepcion* FilaEventoPercepcion(int32_t iId) {
  // Ids are signed, so negative values need their own test before indexing.
  return iId >= 0 && iId < NUM_EVENTOS_PERCEPCION ? &kTabla[iId] : nullptr;
}

int32_t PrioridadEventoPercepcion(int32_t iId) {
  const TFilaEventoPercepcion* f = FilaEventoPercepcion(iId);
  // An unknown id gets 0, the same as EV_NULO and below every other row.
  return f ? f->iPrioridad : 0;
}

const char* NombreEventoPercepcion(int32_t iId) {
  const TFilaEventoPercepcion* f = FilaEventoPercepcion(iId);
  // Several valid rows carry this same text, so getting it back does not prove that the id is out
  // of range.
  return f ? f->szNombre : kDesconocido;
}

// Used for both saving and loading, with the direction in bGraba.
bool GrabaCargaReaccion(bool bGraba, TInfoReaccion& r, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  c.U32(r.uPalabra);
  for (int32_t& w : r.aiDatos) c.I32(w);
  if (!c.Bien() || GrabaCargaPosicion(bGraba ? 1 : 0, &r.Pos, p) != 0) return false;
  // GrabaCargaBicho needs the address of a CBicho pointer, so the emitter passes through a local
  // and is stored back afterwards. The cast holds only if pBicho really points to a CBicho.
  CBicho* pEmisor = static_cast<CBicho*>(r.pBicho);
  if (GrabaCargaBicho(bGraba ? 1 : 0, &pEmisor, p) != 0) return false;
  r.pBicho = pEmisor;
  return true;
}

int32_t EventoPercepcion::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  // Loading starts from a default event, so no field of the previous one survives a load that
  // stops early.
  if (!bGraba) *this = EventoPercepcion();
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_iId);
  c.I32(m_iInteres);
  c.I32(m_iRango);
  if (!c.Bien()) return 1;
  // Checked as soon as the three leading words are in, before the rest is read. The stream is
  // marked as failed as well, so the error does not depend on the return value alone.
  if (!bGraba && !FilaEventoPercepcion(m_iId)) {
    GLOG("ERR: Percepcion: evento grabado de id %d desconocido\n", m_iId);
    p->MarcaError();
    return 1;
  }
  // Target, position, footprint, reaction and associated unit follow in this fixed order; moving
  // one would break reading of existing saves.
  if (m_Target.grabacarga(bGraba, p) != 0 || GrabaCargaPosicion(g, &m_Pos, p) != 0) return 1;
  if (GrabaCargaBicho(g, &m_Pisada.pDueno, p) != 0) return 1;
  c.F32(m_Pisada.fAngulo);
  c.I32(m_Pisada.iValor);
  c.I32(m_Pisada.iNumero);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_Pisada.Pos, p) != 0) return 1;
  if (!GrabaCargaReaccion(bGraba, m_Reaccion, p) || GrabaCargaBicho(g, &m_pAsociado, p) != 0) return 1;
  c.Byte(m_bDeGestorReacciones);
  c.Byte(m_bReemplazable);
  return c.Bien() ? 0 : 1;
}
