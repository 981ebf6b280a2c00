// The handling-point descriptor (key PUNTOMANEJO): its reading and its saved form.
#include <cstring>
#include <iterator>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Unidades/Componentes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// TIPO texts in kind order (1..11), compared exactly.
constexpr const char* kTiposManejo[] = {"SOLIDO_SIMPLE", "SOLIDO_SIMPLE_ASEGURA_LLEGADA",
                                  "SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO", "APROXIMACION_A_PELO", "APROXIMACION",
                                  "ZODIAC", "PRECONFIGURADO", "PRECONFIGURADO_HABITACULO", "ASCENSOR",
                                  "ESCALA_DESENROLLABLE", "VENTANA"};

// Three 4-byte coordinates and the seat. The load check divides the bytes left by this: with 40
// left, at most 2 points are accepted.
constexpr int32_t kBytesPunto = 16;

// The kind is the position in the table plus one, so ZODIAC, at index 5, gives 6, and 0 is left
// for an unknown text. The table must keep the order of the enum.
int32_t TipoDeTexto(const char* sz) {
  for (int32_t i = 0; i < int32_t(std::size(kTiposManejo)); ++i)
    if (std::strcmp(sz, kTiposManejo[i]) == 0) return i + 1;
  return 0;
}

bool ConPuntos(int32_t iTipo) {
  return iTipo == CPuntoManejo::ZODIAC || iTipo == CPuntoManejo::PRECONFIGURADO ||
         iTipo == CPuntoManejo::PRECONFIGURADO_HABITACULO;
}

bool ConAsiento(int32_t iTipo) {
  return iTipo == CPuntoManejo::ZODIAC || iTipo == CPuntoManejo::PRECONFIGURADO_HABITACULO;
}

bool LeePuntos(const CMsb* pLista, bool bAsiento, std::vector<TEntradaManejo>& puntos) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  // An absent or empty list is a failure: the kinds that use points need at least one.
  if (n <= 0) return false;
  puntos.resize(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    if (!p) return false;
    // A point without POS falls at the origin. The seat is read only for the kinds that have one
    // and is 0 for the rest.
    p->GetVector3Def("POS", puntos[size_t(i)].vPos, 0, 0, 0);
    puntos[size_t(i)].iAsiento = bAsiento ? p->GetIntDef("ASIENTO", 0) : 0;
  }
  return true;
}

}  // namespace

// Returns 0 on success, unlike GrabaCarga, which returns true. The earlier points are dropped
// first, so a failed reading never keeps them marked as initialised.
int32_t CPuntoManejo::Lee(const CMsb* pNodo) {
  Libera();
  m_iTipo = 0;
  m_aAngulo = 0;
  if (!pNodo) return 1;
  char sz[50];
  pNodo->GetStringDef("TIPO", sz, sizeof sz, "DESCONOCIDO");
  m_iTipo = TipoDeTexto(sz);
  bool bBien = true;
  if (m_iTipo == SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO) {
    const CMsb* p = pNodo->GetTagged("ANGULO");
    int32_t a = 0;
    if (p) p->ToAngulo(a);
    m_aAngulo = uint32_t(a);
    bBien = p != nullptr;
  } else if (ConPuntos(m_iTipo)) {
    bBien = LeePuntos(pNodo->GetTagged("PUNTOS"), ConAsiento(m_iTipo), m_Puntos);
  } else if (m_iTipo == ASCENSOR) {
    // Both stops are required, but the vectors are still set, to zero where a key is absent.
    bBien = pNodo->GetTagged("POS_ABAJO") && pNodo->GetTagged("POS_ARRIBA");
    pNodo->GetVector3Def("POS_ABAJO", m_vAbajo, 0, 0, 0);
    pNodo->GetVector3Def("POS_ARRIBA", m_vArriba, 0, 0, 0);
  }
  m_bInicializado = bBien ? 1 : 0;
  return bBien ? 0 : 1;
}

int32_t CPuntoManejo::PorDefecto() {
  Libera();
  m_iTipo = SOLIDO_SIMPLE_ASEGURA_LLEGADA;
  m_aAngulo = 0;
  m_bInicializado = 1;
  return 0;
}

// Kind, angle and lift positions are left as they were; a caller that reuses the descriptor must
// set the ones it needs.
void CPuntoManejo::Libera() {
  m_Puntos.clear();
  m_bInicializado = 0;
}

bool CPuntoManejo::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  // An uninitialised descriptor is this single byte in the save.
  if (!c.Bien() || !m_bInicializado) return c.Bien();
  int32_t n = NumPuntos();
  // Repeats what the count already says, which lets a load detect a record whose two values
  // disagree.
  uint32_t uPresencia = n > 0 ? 1u : 0u;
  c.I32(m_iTipo);
  c.I32(n);
  c.U32(uPresencia);
  if (!c.Bien()) {
    // The initialised flag has already been read as set, so a failed load must clear it or a
    // half-read descriptor would pass for a good one.
    if (!bGraba) Libera();
    return false;
  }
  if (!bGraba) {
    // Points present with no count, a count without points, or more than the bytes left: refused.
    const bool bCuadra = n >= 0 && (uPresencia != 0) == (n > 0) &&
                         size_t(n) <= c.Restantes() / size_t(kBytesPunto);
    if (!bCuadra) {
      GLOG("ERR: Punto de manejo con %d puntos (presencia %u) y %u bytes por leer\n", n, uPresencia,
           unsigned(c.Restantes()));
      Libera();
      return false;
    }
    m_Puntos.assign(size_t(n), TEntradaManejo{});
  }
  for (TEntradaManejo& e : m_Puntos) {
    c.Vector(e.vPos);
    c.I32(e.iAsiento);
  }
  // Angle and lift positions are saved for every kind, used or not, so the tail of the record has
  // a fixed size.
  c.U32(m_aAngulo);
  c.Vector(m_vAbajo);
  c.Vector(m_vArriba);
  if (!c.Bien() && !bGraba) Libera();
  return c.Bien();
}
