/*
 * Reads a patrol's routes from mission data, moves cursors along their waypoints, and saves and
 * restores both. A route holds only its waypoints, type and speed; where a patrol stands lives in
 * a TPosRuta, so several positions can share one route. Set calls without a position argument work
 * on m_Pos, the overloads on a position the owner keeps. A selection puts the cursor before the
 * first waypoint, so AvanzaEscala must run before GetEscala has anything to return. Positions hold
 * raw pointers into m_Rutas, so they are valid only until the routes are released or loaded again.
 */
#include "Juego/Comportamientos/RecPatrulla.h"

#include <array>
#include <cstring>
#include <utility>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// The index of a name here is the TTipoRuta value stored in eTipo, so the order must match that
// enum.
constexpr std::array<const char*, 6> kTiposRuta = {"PINGPONG", "LOOP", "JUMP", "EXIT", "STOPPED", "TOTAL_STOPPED"};
// The smallest saved waypoint (an action without data).
constexpr size_t kMinEscala = 21;

// A loaded name must have its terminator within the 32 bytes, because strcmp and the searches
// later read it as a plain C string.
bool Nombre32Ruta(CCampoGrabacarga& c, char (&sz)[32]) {
  c.Bytes(sz, 32);
  if (!c.Bien()) return false;
  if (!c.Graba() && !std::memchr(sz, 0, 32)) {
    GLOG("ERR: RecPatrulla: nombre sin terminar\n");
    return false;
  }
  return true;
}

// Index -1 with direction 1 makes the first advance land on waypoint 0.
void Selecciona(TPosRuta& pos, CRuta* pRuta) { pos = {pRuta, -1, 1}; }

}  // namespace

// ---- Routes ----

void CRuta::Reset() {
  escalas.clear();
  eTipo = PINGPONG;
  fVel = 1.5f;
  std::memset(szNombre, 0, sizeof szNombre);
  bTieneClave = false;
  iClave = 0;
}

// Only the waypoints and the flag go; name, type, speed and code stay until Reset or Init.
void CRuta::Libera() {
  if (!m_bInicializado) return;
  LiberaEscalas();
  m_bInicializado = false;
}

int32_t CRuta::Init(const CMsb* pNodo) {
  Reset();
  m_bInicializado = false;
  if (!pNodo) return 1;
  pNodo->GetStringDef("NOMBRE", szNombre, sizeof szNombre, "----RUTA SIN NOMBRE---");
  // A name of exactly four characters doubles as the route's code: "ABCD" gives 0x41424344. Other
  // lengths can be selected by name only.
  if (std::strlen(szNombre) == 4) {
    bTieneClave = true;
    iClave = CRecPatrulla::Clave(szNombre);
  }
  char szTipo[32];
  pNodo->GetStringDef("TIPO", szTipo, sizeof szTipo, "PINGPONG");
  // -1 marks a type not found, so an unknown name is logged and then treated as PINGPONG instead
  // of failing the route.
  eTipo = -1;
  for (size_t i = 0; i < kTiposRuta.size(); ++i)
    if (std::strcmp(szTipo, kTiposRuta[i]) == 0) eTipo = int32_t(i);
  if (eTipo < 0) {
    GLOG("ERR: tipo: %s de la ruta: %s es incorrecto\n", szTipo, szNombre);
    eTipo = PINGPONG;
  }
  // The speed has to be known before the waypoints are read, since it is handed to each one's
  // Init.
  fVel = pNodo->GetFloatDef("VEL", 1.5f);
  const CMsb* pEscalas = pNodo->GetTagged("ESCALAS");
  const int32_t n = pEscalas ? pEscalas->GetNumIndexed() : 0;
  if (pEscalas && eTipo == TOTAL_STOPPED) GLOG("ERR: Una ruta TOTAL_STOPPED no puede tener escalas. ruta: %s\n", szNombre);
  if (n < 1 && eTipo != TOTAL_STOPPED) GLOG("ERR: Hay una ruta que no tiene escalas. ruta: %s\n", szNombre);
  if (n < 1) {
    GLOG("ERR: La Ruta %s se ha creado sin escalas. \n", szNombre);
    return 1;
  }
  if (!LeeEscalas(pEscalas)) {
    LiberaEscalas();
    return 1;
  }
  // Comes after the reading because it needs the finished list, whose indices still match those of
  // pEscalas.
  if (eTipo == PINGPONG) DesenrollaPingPong(pEscalas);
  m_bInicializado = true;
  return 0;
}

// Succeeds only if every waypoint initialises and at least one has a verb other than VE_NULA. Init
// stands before bBien in the condition so that the remaining waypoints are still read after one
// fails.
bool CRuta::LeeEscalas(const CMsb* pEscalas) {
  const int32_t n = pEscalas->GetNumIndexed();
  escalas.resize(size_t(n));
  bool bBien = true, bAcciones = false;
  for (int32_t i = 0; i < n; ++i) {
    CEscalaRuta& e = escalas[size_t(i)];
    bBien = e.Init(pEscalas->GetIndexed(i), fVel, false) == 0 && bBien;
    e.ResuelveTransfer(1, true);
    bAcciones = bAcciones || e.Verbo() != VE_NULA;
  }
  return bBien && bAcciones;
}

// The way back is written into the list once: after the whole list come, from the last move
// backwards, each inner move with the actions that follow it, read reversed (an IR_A_TRANSFER
// takes VUELTA first). The first and last moves and what lies outside them are done once a lap.
void CRuta::DesenrollaPingPong(const CMsb* pEscalas) {
  // Set before the early returns: a route with nothing between its outer moves needs no copies, as
  // looping over two moves already goes there and back.
  eTipo = LOOP;
  const int32_t n = NumEscalas();
  // Moves are judged with direction -1 because the copies are for the way back.
  auto esMovimiento = [this](int32_t i) { return escalas[size_t(i)].ResuelveTransfer(-1, true).EsMovimiento(); };
  int32_t iPrimero = 0;
  while (iPrimero < n && !esMovimiento(iPrimero)) ++iPrimero;
  if (iPrimero >= n) return;
  int32_t iUltimo = n - 1;
  while (iUltimo > iPrimero && !esMovimiento(iUltimo)) --iUltimo;
  if (iUltimo <= iPrimero + 1) return;
  // Each pair is a move and the last index of the actions after it. With moves at 0, 2 and 4 and
  // actions at 1, 3 and 5, the only pair is (2, 3), and the lap becomes 0 1 2 3 4 5 2 3 before
  // returning to 0.
  std::vector<std::pair<int32_t, int32_t>> tramos;
  int32_t iFin = iUltimo - 1;
  for (int32_t j = iUltimo - 1; j > iPrimero; --j) {
    if (!esMovimiento(j)) continue;
    tramos.emplace_back(j, iFin);
    iFin = j - 1;
  }
  for (const auto& [iDesde, iHasta] : tramos)
    for (int32_t i = iDesde; i <= iHasta; ++i) {
      // Built afresh from the mission data, not copied from the list, since the last argument asks
      // Init for the reversed reading.
      CEscalaRuta e;
      e.Init(pEscalas->GetIndexed(i), fVel, true);
      escalas.push_back(std::move(e));
    }
}

// Moves the cursor one step and, at either end, lets the route type decide. The index may come to
// rest at n, one past the last waypoint, which GetEscala answers with null.
int32_t CRuta::AvanzaEscala(int32_t& iEscala, int32_t& iSentido) const {
  const int32_t n = NumEscalas();
  // A stopped cursor stays at n. Stepping on would make it n + 1, which the test against n below
  // would take for an ordinary waypoint.
  if (iEscala == n && eTipo == STOPPED) return IRecPatrulla::AV_PARADA;
  iEscala += iSentido;
  // Walking backwards off the start turns forwards and goes to 1, since waypoint 0 was just done.
  // With a single waypoint, 1 equals n and the end rules apply.
  if (iEscala < 0) iEscala = 1, iSentido = 1;
  if (iEscala != n) return IRecPatrulla::AV_ESCALA;
  switch (eTipo) {
    case PINGPONG:
      // The last waypoint is not repeated: with 4 waypoints, advancing from 3 goes to 2, heading
      // backwards. A route of one waypoint stays at 0.
      iEscala = n - 2 < 0 ? 0 : n - 2;
      iSentido = -1;
      return IRecPatrulla::AV_ESCALA;
    case LOOP: iEscala = 0; return IRecPatrulla::AV_ESCALA;
    case JUMP: iEscala = 0; return IRecPatrulla::AV_SALTO;
    case EXIT: return IRecPatrulla::AV_SALIDA;
    case STOPPED: return IRecPatrulla::AV_PARADA;
    default: return IRecPatrulla::AV_ESCALA;
  }
}

CEscalaRuta* CRuta::GetEscala(int32_t iEscala, int32_t iSentido) {
  if (iEscala < 0) return nullptr;
  if (iEscala >= NumEscalas()) {
    GLOG("ERR: Se ha intentado pedir a una ruta un n\xFAmero de escala mayor que la cantidad de escalas que tiene.\n");
    return nullptr;
  }
  // The pointer goes into the waypoint vector, so it lasts only while that list is unchanged.
  return &escalas[size_t(iEscala)].ResuelveTransfer(iSentido, false);
}

// Steps back one waypoint as well as turning: at 3 heading forwards it gives 2 heading backwards,
// and the next advance gives 1. The result is clamped to the list, so a cursor at -1 ends at 0.
void CRuta::InvierteSentido(int32_t& iEscala, int32_t& iSentido) const {
  iEscala -= iSentido;
  iSentido = -iSentido;
  const int32_t n = NumEscalas();
  if (iEscala > n - 1) iEscala = n - 1;
  if (iEscala < 0) iEscala = 0;
}

bool CRuta::TieneAcciones() {
  for (CEscalaRuta& e : escalas)
    if (e.ResuelveTransfer(1, false).Verbo() != VE_NULA) return true;
  return false;
}

// ---- The route set ----

int32_t CRecPatrulla::Clave(const char* sz) {
  // Shorter names stop at the terminator, so "AB" gives 0x4142. The mask keeps a character above
  // 127 from sign-extending over the bytes already packed.
  uint32_t u = 0;
  for (int i = 0; i < 4 && sz[i]; ++i) u = (u << 8) | uint32_t(int32_t(static_cast<signed char>(sz[i])) & 0xFF);
  return int32_t(u);
}

int32_t CRecPatrulla::Init(const CMsb* pNodo) {
  // Also puts m_iPorDefecto back to -1, which the search for the default below relies on.
  LiberaRutas();
  if (!pNodo) return 1;
  char szDefecto[32];
  pNodo->GetStringDef("RUTA_POR_DEFECTO", szDefecto, sizeof szDefecto, "");
  const CMsb* pRutas = pNodo->GetTagged("RUTAS");
  const int32_t n = pRutas ? pRutas->GetNumIndexed() : 0;
  if (n < 1) {
    GLOG("ERR: un RECPATRULLA no tiene RUTAS o tiene 0.\n");
    return 1;
  }
  // Sized once before any position points into it; growing the vector later would move the routes
  // and leave those pointers dangling.
  m_Rutas.resize(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    // One route that fails to read discards the whole set.
    if (m_Rutas[size_t(i)].Init(pRutas->GetIndexed(i)) != 0) {
      LiberaRutas();
      return 1;
    }
    // The first route matching the default name wins, ignoring case. If none matches, route 0
    // becomes the default.
    if (m_iPorDefecto < 0 && IgualesSinCaso(m_Rutas[size_t(i)].szNombre, szDefecto)) m_iPorDefecto = i;
  }
  if (m_iPorDefecto < 0) m_iPorDefecto = 0;
  Selecciona(m_Pos, RutaPorIndice(m_iPorDefecto));
  m_bInicializado = true;
  return 0;
}

void CRecPatrulla::Reset() {
  m_Rutas.clear();
  m_iPorDefecto = -1;
  m_bRutaBanco = 0;
  Selecciona(m_Pos, nullptr);
}

void CRecPatrulla::LiberaRutas() {
  for (CRuta& r : m_Rutas) r.Libera();
  Reset();
  m_bInicializado = false;
}

void CRecPatrulla::Libera() {
  if (m_bInicializado) LiberaRutas();
}

int32_t CRecPatrulla::NumEscalas() const { return m_Pos.pRuta ? m_Pos.pRuta->NumEscalas() : 0; }

TPosRuta CRecPatrulla::GetPosRutaPorDefecto() {
  // The bank mark is cleared even though the position goes to the caller: the mark is one per set,
  // shared by all positions.
  m_bRutaBanco = 0;
  return {RutaPorIndice(m_iPorDefecto), -1, 1};
}

int32_t CRecPatrulla::PosRutaPorDefecto() {
  if (m_iPorDefecto < 0) return 1;
  m_Pos = GetPosRutaPorDefecto();
  return 0;
}

// A position on no route reports a stop, so the caller needs no null check of its own.
int32_t CRecPatrulla::AvanzaEscala(TPosRuta& pos) const {
  return pos.pRuta ? pos.pRuta->AvanzaEscala(pos.iEscala, pos.iSentido) : AV_PARADA;
}

void CRecPatrulla::InvierteSentido(TPosRuta& pos) const {
  if (pos.pRuta) pos.pRuta->InvierteSentido(pos.iEscala, pos.iSentido);
}

const TEscalaPatrulla* CRecPatrulla::GetEscala() {
  const CEscalaRuta* e = m_Pos.pRuta ? m_Pos.pRuta->GetEscala(m_Pos.iEscala, m_Pos.iSentido) : nullptr;
  if (!e) return nullptr;
  // The view is blanked first so that nothing of the previous waypoint remains, and it stays blank
  // for a waypoint without an action. The returned pointer is to this one member, which the next
  // call overwrites.
  m_Vista = TEscalaPatrulla{};
  if (e->m_pAccion) e->m_pAccion->Rellena(m_Vista);
  return &m_Vista;
}

int32_t CRecPatrulla::SeleccionaRutaPorNombre(const char* szNombre, TPosRuta& pos) {
  for (CRuta& r : m_Rutas) {
    if (std::strcmp(r.szNombre, szNombre) != 0) continue;
    // Choosing the route already walked returns 1 and leaves the cursor alone, so the patrol does
    // not start over. The comparison of names is case-sensitive here.
    if (&r == pos.pRuta) return 1;
    Selecciona(pos, &r);
    return 0;
  }
  return 1;
}

int32_t CRecPatrulla::SeleccionaRutaPorClave(int32_t iClave, TPosRuta& pos) {
  for (CRuta& r : m_Rutas) {
    // The current route is skipped, not refused, so a second route with the same code can still be
    // found; with two such routes, repeated calls switch between them.
    if (!r.bTieneClave || r.iClave != iClave || &r == pos.pRuta) continue;
    Selecciona(pos, &r);
    return 0;
  }
  return 1;
}

// Only a route from outside the set is marked as a bank route: a load looks it up in the bank.
void CRecPatrulla::SetRuta(CRuta* pRuta, TPosRuta& pos) {
  Selecciona(pos, pRuta);
  // Membership is judged by address: the pointer must lie within the vector's storage.
  const bool bPropia = !m_Rutas.empty() && pRuta >= m_Rutas.data() && pRuta < m_Rutas.data() + m_Rutas.size();
  m_bRutaBanco = bPropia ? 0 : 1;
}

bool CRecPatrulla::RutaTieneAcciones() const { return m_Pos.pRuta && m_Pos.pRuta->TieneAcciones(); }

const char* CRecPatrulla::NombreRuta() const { return m_Pos.pRuta ? m_Pos.pRuta->szNombre : nullptr; }

void CRecPatrulla::GetPosicion(int32_t* piEscala, int32_t* piSentido) const {
  *piEscala = m_Pos.iEscala;
  *piSentido = m_Pos.iSentido;
}

int32_t CRecPatrulla::SetPosicion(int32_t iEscala, int32_t iSentido) {
  // -1 and the count itself are accepted, as both are resting places of a cursor. Without a route
  // the count is 0, so only -1 and 0 pass.
  if ((iSentido != 1 && iSentido != -1) || iEscala < -1 || iEscala > NumEscalas()) return 1;
  m_Pos.iEscala = iEscala;
  m_Pos.iSentido = iSentido;
  return 0;
}

int32_t CRecPatrulla::BuscaNombre(const char* sz) const {
  // The scan runs to the end, so among equal names the last one wins.
  int32_t iUltima = -1;
  for (size_t i = 0; i < m_Rutas.size(); ++i)
    if (IgualesSinCaso(m_Rutas[i].szNombre, sz)) iUltima = int32_t(i);
  return iUltima;
}

// ---- Saved records ----

int32_t CRuta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) *this = CRuta{};
  if (CRecPatrulla::GrabaCargaRutaRegistro(c, bGraba, pStream, *this)) return 0;
  // A load that breaks off may have filled some fields, so they are all dropped again.
  if (!bGraba) *this = CRuta{};
  return 1;
}

// The same calls write and read, so their order is the record's layout and changing it breaks
// existing saves.
bool CRecPatrulla::GrabaCargaRutaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, CRuta& r) {
  // A route that was never read is its flag alone.
  uint8_t byIni = r.m_bInicializado ? 1 : 0;
  c.Byte(byIni);
  if (!c.Bien()) return false;
  if (!byIni) {
    if (!bGraba) {
      r.Reset();
      r.m_bInicializado = false;
    }
    return true;
  }
  if (!c.Etiqueta("CRUT", false)) return false;
  int32_t n = r.NumEscalas();
  c.I32(r.eTipo);
  c.I32(n);
  c.F32(r.fVel);
  if (!Nombre32Ruta(c, r.szNombre)) return false;
  c.Booleano(r.bTieneClave);
  c.I32(r.iClave);
  uint32_t uHay = n > 0 ? 1u : 0u;
  c.U32(uHay);
  if (!c.Bien()) return false;
  // Type and count come from the stream and are checked before the resize, so a corrupt count
  // fails the load instead of driving the allocation.
  if (!bGraba && (r.eTipo < PINGPONG || r.eTipo > TOTAL_STOPPED || !c.CuentaCabe(n, kMinEscala))) {
    GLOG("ERR: RecPatrulla: ruta de tipo %d con %d escalas no cabe en el registro\n", r.eTipo, n);
    return false;
  }
  if (!bGraba) r.escalas.resize(uHay ? size_t(n) : 0);
  for (CEscalaRuta& e : r.escalas) {
    uint8_t byValida = 1;
    c.Byte(byValida);
    if (!c.Bien() || !byValida) return false;
    if (!c.Etiqueta("CESC", false) || !e.grabacarga(c, pStream) || !c.Etiqueta("CESC", false)) return false;
    e.m_bValida = true;
  }
  if (!c.Etiqueta("CRUT", false)) return false;
  r.m_bInicializado = true;
  return true;
}

int32_t CRecPatrulla::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // The old routes go before anything is read, which also takes m_Pos off its route. This record
  // does not hold the position; GrabaCargaRuta and SetPosicion restore it afterwards.
  if (!bGraba) LiberaRutas();
  // A set that was never read is its flag alone.
  uint8_t byIni = m_bInicializado ? 1 : 0;
  c.Byte(byIni);
  if (!c.Bien()) return 1;
  if (!byIni) return 0;
  int32_t n = NumRutas();
  uint32_t uHay = n > 0 ? 1u : 0u;
  c.I32(n);
  c.U32(uHay);
  if (!c.Bien()) return 1;
  if (!c.CuentaCabe(n, CRuta::TAM_MINIMO_GRABADO)) {
    GLOG("ERR: RecPatrulla: %d rutas no caben en el registro\n", n);
    return 1;
  }
  if (!bGraba) m_Rutas.resize(uHay ? size_t(n) : 0);
  for (CRuta& r : m_Rutas) {
    if (!GrabaCargaRutaRegistro(c, bGraba, pStream, r)) {
      LiberaRutas();
      return 1;
    }
  }
  c.Byte(m_bRutaBanco);
  if (!GrabaCargaNombrePorDefecto(c)) {
    LiberaRutas();
    return 1;
  }
  if (!bGraba) m_bInicializado = true;
  return 0;
}

// The default travels as a name, not an index, so on a load the routes must already be in place
// for the search.
bool CRecPatrulla::GrabaCargaNombrePorDefecto(CCampoGrabacarga& c) {
  char szDefecto[32] = {};
  if (c.Graba() && m_iPorDefecto >= 0) CopiaCortada(szDefecto, sizeof szDefecto, m_Rutas[size_t(m_iPorDefecto)].szNombre);
  if (!Nombre32Ruta(c, szDefecto)) return false;
  if (!c.Graba()) m_iPorDefecto = szDefecto[0] ? BuscaNombre(szDefecto) : -1;
  return true;
}

int32_t CRecPatrulla::GrabaCargaRutaPorDefecto(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  return GrabaCargaNombrePorDefecto(c) ? 0 : 1;
}

int32_t CRecPatrulla::GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream, CRuta*& pRuta) {
  CCampoGrabacarga c(bGraba, pStream);
  char sz[32] = {};
  if (bGraba && pRuta) CopiaCortada(sz, sizeof sz, pRuta->szNombre);
  if (!Nombre32Ruta(c, sz)) return 1;
  if (bGraba) return 0;
  if (!sz[0]) {
    // Relies on the set's own record having been loaded first, as that brings both the routes and
    // the bank mark.
    pRuta = nullptr;
  } else if (m_bRutaBanco) {
    // A bank route is found again in the mission's route bank, by its exact name.
    IRutasGrabacarga* pBanco = g_ServiciosGrabacarga.pRutas;
    pRuta = pBanco ? pBanco->BuscaRuta(sz) : nullptr;
  } else {
    pRuta = RutaPorIndice(BuscaNombre(sz));
  }
  return 0;
}

int32_t CRecPatrulla::GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) {
  CRuta* pRuta = m_Pos.pRuta;
  if (GrabaCargaRuta(bGraba, pStream, pRuta) != 0) return 1;
  // Selecting puts the cursor back before the first waypoint, so a saved index and direction must
  // be set after this call.
  if (!bGraba) Selecciona(m_Pos, pRuta);
  return 0;
}
