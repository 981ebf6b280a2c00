// The soldier perception's saved form.
#include "Base/Log.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The smallest saved unit reference (a length word) and event (its three words and a reference).
constexpr size_t MIN_REFERENCIA = 4, MIN_EVENTO = 16;

// Passes a bare count and checks it against the rest of the stream. Callers size their vectors
// from it, so a damaged count must be refused before it becomes a huge allocation.
bool Cuenta(CCampoGrabacarga& c, int32_t& n, size_t uMinimo) {
  c.I32(n);
  if (!c.Bien()) return false;
  if (c.CuentaCabe(n, uMinimo)) return true;
  GLOG("ERR: Percepcion: %d elementos no caben en lo que queda de la partida\n", n);
  return false;
}

// A kept list's header: count, room, growth step; on load room >= count and growth >= 1.
bool Cabecera(CCampoGrabacarga& c, int32_t& n, int32_t& iCapacidad, int32_t& iCrecimiento, size_t uMinimo) {
  c.I32(n);
  c.I32(iCapacidad);
  c.I32(iCrecimiento);
  if (!c.Bien()) return false;
  // Room and growth are checked only on load; when saving, the values held are written as they
  // are.
  if (!c.CuentaCabe(n, uMinimo) || (!c.Graba() && (iCapacidad < n || iCrecimiento < 1))) {
    GLOG("ERR: Percepcion: lista de %d elementos con sitio %d y crecimiento %d\n", n, iCapacidad, iCrecimiento);
    return false;
  }
  return true;
}

bool Bichos(bool bGraba, TListaBichosPercepcion& l, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(l.aBichos.size());
  if (!Cabecera(c, n, l.iCapacidad, l.iCrecimiento, MIN_REFERENCIA)) return false;
  // The list is sized first, so the loop below can serve both directions, reading into or writing
  // from the same elements.
  if (!bGraba) l.aBichos.assign(size_t(n), nullptr);
  for (CBicho*& b : l.aBichos)
    if (GrabaCargaBicho(bGraba ? 1 : 0, &b, p) != 0) return false;
  return true;
}

bool Cadaveres(bool bGraba, CPercepcion& s, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(s.m_aCadaveres.size());
  // The smallest entry is five bytes: four for the reference and one for the attended mark.
  if (!Cabecera(c, n, s.m_iCapacidadCadaveres, s.m_iCrecimientoCadaveres, MIN_REFERENCIA + 1)) return false;
  if (!bGraba) s.m_aCadaveres.assign(size_t(n), TCadaverIgnorable());
  for (TCadaverIgnorable& k : s.m_aCadaveres) {
    if (GrabaCargaBicho(bGraba ? 1 : 0, &k.pCadaver, p) != 0) return false;
    c.Byte(k.bAtendido);
  }
  return c.Bien();
}

// The count is used only on load and must already have been checked by the caller; saving walks
// the vector itself.
bool Eventos(bool bGraba, std::vector<EventoPercepcion>& v, int32_t n, CStreamGrabacarga* p) {
  if (!bGraba) v.assign(size_t(n), EventoPercepcion());
  for (EventoPercepcion& e : v)
    if (e.grabacarga(bGraba, p) != 0) return false;
  return true;
}

// The queue is saved with a count alone, without room and growth, hence Cuenta and not Cabecera.
bool Cola(bool bGraba, std::vector<EventoPercepcion>& v, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(v.size());
  return Cuenta(c, n, MIN_EVENTO) && Eventos(bGraba, v, n, p);
}

bool Diferidos(bool bGraba, CPercepcion& s, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(s.m_aDiferidos.size());
  return Cabecera(c, n, s.m_iCapacidadDiferidos, s.m_iCrecimientoDiferidos, MIN_EVENTO) &&
         Eventos(bGraba, s.m_aDiferidos, n, p);
}

bool Reacciones(bool bGraba, std::vector<CGestorReacciones::TRegistro>& v, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(v.size());
  // Eight bytes is a full entry: two 32-bit words, group and slot.
  if (!Cuenta(c, n, 8)) return false;
  // Pairs are loaded without checking that they exist in the manager; RecogeReacciones does that
  // when it uses them.
  if (!bGraba) v.assign(size_t(n), CGestorReacciones::TRegistro{0, 0});
  for (CGestorReacciones::TRegistro& r : v) {
    c.I32(r.iGrupo);
    c.I32(r.iSlot);
  }
  return c.Bien();
}

// The fixed words and bytes between the queue and the told events.
bool Estado(bool bGraba, CPercepcion& s, CStreamGrabacarga* p) {
  // The order of these calls is the saved layout, for reading and writing alike: moving, adding or
  // dropping one shifts everything after it.
  CCampoGrabacarga c(bGraba, p);
  c.I32(s.m_iPrioridadMinima);
  c.Byte(s.m_bAlarma);
  c.Byte(s.m_bVistaActiva);
  c.Byte(s.m_bOidoActivo);
  // The reserved bytes have no other use in this class, but they are kept on load and written
  // back, so a record survives a round trip unchanged.
  c.Byte(s.m_abyReservado[0]);
  c.Byte(s.m_bIgnorandoSonidos);
  c.I32(s.m_iCuentaIgnorandoSonidos);
  c.I32(s.m_iUltimaPisada);
  c.Byte(s.m_abyReservado[1]);
  c.Byte(s.m_bCabezaNueva);
  c.Byte(s.m_bCambiado);
  c.Byte(s.m_bMasPendientes);
  // Guarantees that the buffer holds the full fixed size before its raw pointer is handed over,
  // whatever length the vector had.
  s.m_aReservado.resize(CPercepcion::TAM_RESERVADO);
  c.Bytes(s.m_aReservado.data(), CPercepcion::TAM_RESERVADO);
  c.Byte(s.m_bNuloPorEscala);
  c.Byte(s.m_bVeATravesCobertura);
  c.Byte(s.m_bDiferidosActivos);
  c.Byte(s.m_byReaccion);
  return c.Bien();
}

}  // namespace

int32_t CPercepcion::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // A perception that is not initialised is one byte in the record, and that counts as success.
  if (!m_bInicializado) return 0;
  // The tag is compared at both ends: a record that lost its place must not load.
  bool bBien = c.Etiqueta("SENT") && GrabaCargaBicho(bGraba ? 1 : 0, &m_pBicho, p) == 0 &&
               m_Evento.grabacarga(bGraba, p) == 0 && m_EventoReserva.grabacarga(bGraba, p) == 0;
  if (bBien) {
    CCampoGrabacarga f(bGraba, p);
    f.Byte(m_bSinEsperaFacil);
    f.Bytes(m_abyAtiende, NUM_EVENTOS_PERCEPCION);
    bBien = f.Bien();
  }
  // The chain follows the order of the record and stops at the first failure, since what comes
  // after a misread part cannot be placed.
  bBien = bBien && Bichos(bGraba, m_TransfersVistos, p) && Bichos(bGraba, m_PistasVistas, p) &&
          Bichos(bGraba, m_EsconditesVistos, p) && Cadaveres(bGraba, *this, p) && Cola(bGraba, m_aCola, p) &&
          Estado(bGraba, *this, p) && Diferidos(bGraba, *this, p) &&
          GrabaCargaBicho(bGraba ? 1 : 0, &m_pBichoIgnorado, p) == 0 && Reacciones(bGraba, m_aReacciones, p);
  if (bBien) {
    CCampoGrabacarga f(bGraba, p);
    bBien = f.Etiqueta("SENT");
  }
  // The stream's own error state is checked as well, so a failure the steps did not report still
  // rejects the record.
  if (bBien && !p->HayError()) return 0;
  // Only a failed load empties the object; a failed save returns 1 and leaves the running
  // perception as it was.
  if (!bGraba) {
    GLOG("ERR: Percepcion: no se ha podido cargar\n");
    Vacia();
    m_bInicializado = 0;
  }
  return 1;
}
