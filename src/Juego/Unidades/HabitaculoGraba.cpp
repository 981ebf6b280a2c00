// The cabin's saved record: owner, kind and flags, the seats (1650 bytes each), the passengers,
// the drawing byte, the 55-byte block of animations, default places, options, side and state,
// the reservations, and the boarding byte with the change counter. Padding is written as zeros.
// A load re-links passengers and seats; a failed load leaves the cabin released.
#include <new>

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr size_t kTamPlaza = 1650;
constexpr size_t kMinPasajero = 1 + 1 + 4 + 4;  // two bytes, the seat word, an empty token
constexpr size_t kMinReserva = 4 + 1 + 4;        // an empty token, the seat word, the value byte

void Relleno(CCampoGrabacarga& c, int32_t n) {
  uint8_t cero[3] = {0, 0, 0};
  c.Bytes(cero, n);
}

void Secuencias(CCampoGrabacarga& c, TSecuenciaPlaza (&a)[TPlazaHabitaculo::NUM_SLOTS]) {
  for (TSecuenciaPlaza& s : a) {
    c.Byte(s.bPresente);
    Relleno(c, 3);
    c.I32(s.iSecuencia);
  }
}

bool EsFlag(uint8_t b) { return b <= 1; }

// One seat, 1650 bytes; on reading, the flag bytes and the exterior kind are checked.
bool Plaza(CCampoGrabacarga& c, TPlazaHabitaculo& p) {
  Secuencias(c, p.aEntrada);
  c.I32(p.iAnimDentro);
  c.Vector(p.vXYZDentro);
  c.U32(p.aAnguloDentro);
  Secuencias(c, p.aSalida);
  c.Byte(p.bExterior);
  c.I32(p.eRepresentacion);
  c.Vector(p.vXYZFuera);
  c.U32(p.aAnguloFuera);
  c.Byte(p.bExteriorOcupado);
  c.I32(p.iIndice);
  c.Byte(p.bPintable);
  c.Byte(p.bConductor);
  c.Byte(p.bUsado);
  c.Byte(p.bUsadoPorConductor);
  if (!c.Bien() || c.Graba()) return c.Bien();
  bool bFlags = EsFlag(p.bExterior) && EsFlag(p.bExteriorOcupado) && EsFlag(p.bPintable) && EsFlag(p.bConductor) &&
                EsFlag(p.bUsado) && EsFlag(p.bUsadoPorConductor);
  for (int32_t i = 0; i < TPlazaHabitaculo::NUM_SLOTS; ++i)
    bFlags = bFlags && EsFlag(p.aEntrada[i].bPresente) && EsFlag(p.aSalida[i].bPresente);
  return bFlags && p.eRepresentacion >= EXT_NINGUNA && p.eRepresentacion <= EXT_VIGIA_CANION_ESTATICO;
}

// A passenger or reservation read from a save goes into its list; one naming no unit is dropped
// with a log line. False only when it cannot be stored.
template <class T>
bool AnadeLeido(CLista<T*>& lista, const T& leido, const char* szQue, const CBicho* pDueno) {
  if (!leido.pBicho) {
    GLOG("ERR: Habitaculo de '%s' guardado: %s sin bicho se descarta\n", pDueno ? pDueno->m_szToken : "", szQue);
    return true;
  }
  auto* p = new (std::nothrow) T(leido);
  if (p && lista.Anade(p)) return true;
  delete p;
  return false;
}

}  // namespace

bool CHabitaculo::Refusa(const char* szCampo, long long iValor) const {
  GLOG("ERR: Habitaculo de '%s' guardado: %s fuera de rango (%lld)\n", m_pDueno ? m_pDueno->m_szToken : "",
       szCampo, iValor);
  return false;
}

int32_t CHabitaculo::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    LiberaRegistros();
  }
  CCampoGrabacarga c(bGraba != 0, pStream);
  uint8_t bInicializado = m_bInicializado;
  c.Byte(bInicializado);
  if (!c.Bien()) return 1;
  if (!bInicializado) return 0;
  if (!bGraba && !EsFlag(bInicializado)) {
    Refusa("inicializado", bInicializado);
    return 1;
  }
  const bool bBien = GrabaCargaCampos(c, pStream);
  if (bGraba) return bBien ? 0 : 1;
  if (!bBien) {
    LiberaRegistros();
    return 1;
  }
  m_bInicializado = 1;
  PostCarga();
  return 0;
}

bool CHabitaculo::GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  const int32_t g = c.Graba() ? 1 : 0;
  if (GrabaCargaBicho(g, &m_pDueno, pStream) != 0) return false;
  // A cabin always has its unit (as Init asks); a token naming none is a broken record.
  if (!g && !m_pDueno) {
    GLOG("ERR: Habitaculo guardado: su dueno no es ningun bicho\n");
    return false;
  }
  c.I32(m_iTipo);
  c.U32(m_uFlags);
  if (!c.Bien()) return false;
  if (!g && (m_iTipo < TIPO_NINGUNO || m_iTipo >= NUM_TIPOS)) return Refusa("tipo", m_iTipo);
  return GrabaCargaAsientos(c) && GrabaCargaPasajeros(c, pStream) && GrabaCargaBloqueEstado(c) &&
         GrabaCargaReservas(c, pStream) && GrabaCargaCierre(c);
}

bool CHabitaculo::GrabaCargaAsientos(CCampoGrabacarga& c) {
  int32_t n = m_iNumAsientos;
  uint32_t uPresente = m_pAsientos ? 1u : 0u;
  c.I32(n);
  c.U32(uPresente);
  if (!c.Bien()) return false;
  if (!c.Graba()) {
    if (n < 0 || uint64_t(n) * kTamPlaza > c.Restantes()) return Refusa("numero de asientos", n);
    if (uPresente > 1 || (!uPresente && n > 0)) return Refusa("presencia de asientos", uPresente);
    if (uPresente && !(m_pAsientos = new (std::nothrow) TPlazaHabitaculo[static_cast<size_t>(n)])) return false;
    m_iNumAsientos = n;
  }
  for (int32_t i = 0; i < m_iNumAsientos; ++i)
    if (!Plaza(c, m_pAsientos[i])) return c.Bien() ? Refusa("asiento", i) : false;
  return true;
}

bool CHabitaculo::GrabaCargaPasajeros(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  const int32_t g = c.Graba() ? 1 : 0;
  int32_t n = m_Pasajeros.Num();
  c.I32(n);
  if (!c.Bien()) return false;
  if (g) {
    for (auto* nodo = m_Pasajeros.Primero(); nodo; nodo = m_Pasajeros.Siguiente(nodo)) {
      TPasajeroHabitaculo& p = *nodo->m_Elemento;
      c.Byte(p.bTieneAsiento);
      c.Byte(p.uEstado);
      c.I32(p.iAsiento);
      if (!c.Bien() || GrabaCargaBicho(1, &p.pBicho, pStream) != 0) return false;
    }
    return true;
  }
  if (n < 0 || uint64_t(n) * kMinPasajero > c.Restantes()) return Refusa("numero de pasajeros", n);
  for (int32_t i = 0; i < n; ++i) {
    TPasajeroHabitaculo p;
    c.Byte(p.bTieneAsiento);
    c.Byte(p.uEstado);
    c.I32(p.iAsiento);
    if (!c.Bien() || GrabaCargaBicho(0, &p.pBicho, pStream) != 0) return false;
    if (!EsFlag(p.bTieneAsiento)) return Refusa("pasajero con asiento", p.bTieneAsiento);
    if (p.bTieneAsiento && (p.iAsiento < 0 || p.iAsiento >= m_iNumAsientos)) return Refusa("asiento del pasajero", p.iAsiento);
    if (!AnadeLeido(m_Pasajeros, p, "un pasajero", m_pDueno)) return false;
  }
  return true;
}

// The 55 bytes: drive animations, default places and angles, the six option bytes, two padding
// bytes, the last side and the three state bytes.
bool CHabitaculo::GrabaCargaBloqueEstado(CCampoGrabacarga& c) {
  c.Byte(m_bTodosPintables);
  c.I32(m_iAnimConducirDelante);
  c.I32(m_iAnimConducirAtras);
  c.Vector(m_vPosDefectoEntrada);
  c.Vector(m_vPosDefectoSalida);
  c.U32(m_aAngDefectoEntrada);
  c.U32(m_aAngDefectoSalida);
  uint8_t* aOpciones[] = {&m_bChivaBando, &m_bUsaSalidaDefecto, &m_bUsaEntradaDefecto, &m_bUsaSalidaPuntoManejo,
                          &m_bUsaSalidaPuntoFueraHab, &m_bObviaBandos};
  for (uint8_t* p : aOpciones) c.Byte(*p);
  Relleno(c, 2);
  int32_t iBando = m_eUltimoBando;
  c.I32(iBando);
  c.Byte(m_bAliadoVacioMostrado);
  c.Byte(m_bDestruido);
  c.Byte(m_bListo);
  if (!c.Bien() || c.Graba()) return c.Bien();
  if (iBando < ALIADO || iBando > NEUTRAL) return Refusa("ultimo bando", iBando);
  m_eUltimoBando = static_cast<TBando>(iBando);
  uint8_t* aFlags[] = {&m_bTodosPintables, &m_bAliadoVacioMostrado, &m_bDestruido, &m_bListo};
  for (uint8_t* p : aOpciones)
    if (!EsFlag(*p)) return Refusa("opcion", *p);
  for (uint8_t* p : aFlags)
    if (!EsFlag(*p)) return Refusa("estado", *p);
  return true;
}

bool CHabitaculo::GrabaCargaReservas(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  const int32_t g = c.Graba() ? 1 : 0;
  int32_t n = m_Reservas.Num();
  c.I32(n);
  if (!c.Bien()) return false;
  if (g) {
    for (auto* nodo = m_Reservas.Primero(); nodo; nodo = m_Reservas.Siguiente(nodo)) {
      TReservaHabitaculo& r = *nodo->m_Elemento;
      if (GrabaCargaBicho(1, &r.pBicho, pStream) != 0) return false;
      c.I32(r.iAsiento);
      c.Byte(r.uValor);
    }
    return c.Bien();
  }
  if (n < 0 || uint64_t(n) * kMinReserva > c.Restantes()) return Refusa("numero de reservas", n);
  for (int32_t i = 0; i < n; ++i) {
    TReservaHabitaculo r;
    if (GrabaCargaBicho(0, &r.pBicho, pStream) != 0) return false;
    c.I32(r.iAsiento);
    c.Byte(r.uValor);
    if (!c.Bien()) return false;
    if (r.iAsiento < 0 || r.iAsiento >= m_iNumAsientos) return Refusa("asiento reservado", r.iAsiento);
    if (!AnadeLeido(m_Reservas, r, "una reserva", m_pDueno)) return false;
  }
  return true;
}

// The boarding byte, three padding bytes and the change counter.
bool CHabitaculo::GrabaCargaCierre(CCampoGrabacarga& c) {
  c.Byte(m_bPermiteEntrar);
  Relleno(c, 3);
  c.U32(m_uContadorCambios);
  if (!c.Bien()) return false;
  return c.Graba() || EsFlag(m_bPermiteEntrar) || Refusa("permite entrar", m_bPermiteEntrar);
}
