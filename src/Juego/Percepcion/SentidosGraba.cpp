// The patrol perception's saved form.
#include "Base/Log.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The smallest saved event (its valid byte) and unit reference (a length word).
constexpr size_t MIN_EVENTO_SENTIDOS = 1, MIN_REFERENCIA_SENTIDOS = 4;

// A count, checked on load against what the stream still holds.
bool Cuenta(CCampoGrabacarga& c, int32_t& n, size_t uMinimo, const char* szQue) {
  // On load this replaces the live size the caller put in n; nothing may size a list from n until
  // the check below has passed.
  c.I32(n);
  if (!c.Bien()) return false;
  if (!c.CuentaCabe(n, uMinimo)) {
    GLOG("ERR: Sentidos: %d %s no caben en lo que queda de la partida\n", n, szQue);
    return false;
  }
  return true;
}

bool Eventos(bool bGraba, std::vector<EventoSentidos>& v, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(v.size());
  if (!Cuenta(c, n, MIN_EVENTO_SENTIDOS, "eventos")) return false;
  // Resized only after the count was checked, so a damaged count ends in a refusal and not in a
  // huge allocation. On save the list keeps its entries, and the same loop then walks them.
  if (!bGraba) v.assign(size_t(n), EventoSentidos());
  for (EventoSentidos& e : v)
    if (e.grabacarga(bGraba, p) != 0) return false;
  return true;
}

bool Bichos(bool bGraba, std::vector<CBicho*>& v, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(v.size());
  if (!Cuenta(c, n, MIN_REFERENCIA_SENTIDOS, "bichos")) return false;
  if (!bGraba) v.assign(size_t(n), nullptr);
  for (CBicho*& b : v)
    if (GrabaCargaBicho(bGraba ? 1 : 0, &b, p) != 0) return false;
  return true;
}

bool Targets(bool bGraba, std::vector<TTarget>& v, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  int32_t n = static_cast<int32_t>(v.size());
  if (!Cuenta(c, n, MIN_REFERENCIA_SENTIDOS, "targets")) return false;
  if (!bGraba) v.assign(size_t(n), TTarget());
  for (TTarget& t : v)
    if (t.grabacarga(bGraba, p) != 0) return false;
  return true;
}

bool Rastreador(bool bGraba, RastreadorPisadas& r, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, p);
  // The held flag decides whether the footprint record follows in the stream, so it must be read
  // and checked before the branch.
  c.Byte(r.m_bHay);
  if (!c.Bien()) return false;
  if (r.m_bHay) {
    if (GrabaCargaBicho(g, &r.m_Pisada.pDueno, p) != 0) return false;
    c.F32(r.m_Pisada.fAngulo);
    c.I32(r.m_Pisada.iValor);
    c.I32(r.m_Pisada.iNumero);
  }
  // On load the byte read here decides nothing: the reference after it is read whether it is 0 or
  // 1. It must still be read to keep the stream in step.
  uint8_t bSeguido = r.m_pSeguido ? 1 : 0;
  c.Byte(bSeguido);
  if (!c.Bien() || GrabaCargaBicho(g, &r.m_pSeguido, p) != 0 || GrabaCargaPosicion(g, &r.m_Pos, p) != 0) return false;
  c.Byte(r.m_bNueva);
  c.I32(r.m_iUltimoNumero);
  // The tracker's own mark is not in the stream, so a load sets it here; if a later step fails,
  // grabacarga clears it again through Limpia.
  if (!bGraba) r.m_bInicializado = 1;
  return c.Bien();
}

}  // namespace

// The order of these blocks is the saved format, shared by save and load. The chain stops at the
// first block that fails, so nothing is read from a stream already out of step.
bool Sentidos::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p) {
  if (!Eventos(bGraba, m_aEventos, p) || !Eventos(bGraba, m_aIgnorados, p) || !Targets(bGraba, m_aTargets, p) ||
      !Bichos(bGraba, m_aBichosIgnorados, p) || !Bichos(bGraba, m_aCadaveresConocidos, p) ||
      !Rastreador(bGraba, m_Rastreador, p))
    return false;
  // The closing block repeats the initialised byte.
  CCampoGrabacarga c(bGraba, p);
  c.U32(m_uPrioridadIgnorada);
  c.Bytes(m_abyIgnora, EventoSentidos::NUM_TIPOS);
  c.Byte(m_bInicializado);
  return c.Bien();
}

int32_t Sentidos::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Fin();
    Reset();
  }
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bInicializado);
  // Senses that were never initialised are one byte in the stream. A load then succeeds with the
  // state that Fin and Reset left.
  if (c.Bien() && !m_bInicializado) return 0;
  if (c.Bien() && GrabaCargaCuerpo(bGraba, p) && !p->HayError()) return 0;
  // A failed save just returns 1; the clearing below belongs to loading.
  if (!bGraba) {
    m_Rastreador.Limpia();
    m_bInicializado = 0;
    GLOG("ERR: Sentidos: no se ha podido cargar\n");
  }
  return 1;
}
