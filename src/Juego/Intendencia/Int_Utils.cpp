/*
 * Supplies the helpers and small containers that the mission logic is built on. The containers
 * share one pattern: Init fills them from a data node, a save routine writes or reads them through
 * the same calls, and whatever points at world objects is found again by name. In unit lists that
 * last step is Resuelve, which has to run after Init or a load before membership, zone or living
 * checks mean anything. Sounds and zone checks reach the running mission through
 * IntendenciaActiva().
 */
#include "Juego/Intendencia/Int_Utils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The token of a list element (at most 31 characters); empty when it is not text.
void Token(const CMsb* p, char (&sz)[32]) {
  // Terminated first, so an element without text leaves an empty token instead of stack contents.
  sz[0] = '\0';
  if (p && p->GetStringPtr()) CopiaCortada(sz, sizeof sz, p->GetStringPtr());
}

// A dying unit already counts as dead. Null gives false, so callers test the pointer separately
// before taking a unit for living.
bool MuertoUtils(const IBicho* p) { return p && (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }
}  // namespace

void AnadeDebug(std::string& s, size_t uMax, const char* szFormato, ...) {
  // Also keeps uMax - s.size() below from wrapping round.
  if (s.size() >= uMax) return;
  char buf[1024];
  va_list args;
  va_start(args, szFormato);
  const int n = std::vsnprintf(buf, sizeof buf, szFormato, args);
  va_end(args);
  if (n <= 0) return;
  // vsnprintf returns the full length even when it cut the text: for 2000 characters only the 1023
  // in the buffer are taken. The room left then limits it again: with uMax 100 and 95 characters
  // present, 5 are added.
  s.append(buf, std::min(size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1, uMax - s.size()));
}

int32_t CodigoEvento(const char* sz) {
  uint32_t u = 0;
  // "AB" gives 0x4142 and "ABCD" 0x41424344; a fifth character is ignored, so longer names sharing
  // their first four collide. The uint8_t cast keeps accented characters from sign-extending over
  // the earlier ones.
  for (int i = 0; sz && i < 4 && sz[i]; ++i) u = (u << 8) | uint8_t(sz[i]);
  return int32_t(u);
}

std::string TextoCodigo(int32_t iCodigo) {
  std::string s;
  // Walks from the top byte down, undoing CodigoEvento: 0x4142 has two zero bytes on top and comes
  // out as "AB".
  for (int k = 3; k >= 0; --k)
    if (const char ch = char(uint32_t(iCodigo) >> (8 * k))) s += ch;
  return s;
}

// ---- Unit lists ----

int32_t CListaBichosIntendencia::Init(const CMsb* pLista) {
  m_Entradas.clear();
  ASSERTGLOG(pLista, "Una lista de bichos de intendencia no tiene MSB o no se ha encontrado");
  if (!pLista) return 1;
  for (int32_t i = 0, n = pLista->GetNumIndexed(); i < n; ++i) {
    TEntrada e;
    Token(pLista->GetIndexed(i), e.szToken);
    m_Entradas.push_back(e);
  }
  // Each entry counts as living here, although none has a unit yet; an element without text counts
  // too.
  m_iVivos = int32_t(m_Entradas.size());
  m_bInicializado = 1;
  return 0;
}

void CListaBichosIntendencia::Limpia() {
  m_Entradas.clear();
  m_iVivos = 0;
  m_bInicializado = 1;
}

// Doesn't look for duplicates: a unit put in twice has two entries and adds 2 to the count, while
// NotificaMuerte takes off 1, so callers add each unit once. Null changes nothing and returns the
// present count.
int32_t CListaBichosIntendencia::Mete(IBicho* pBicho) {
  if (!pBicho) return m_iVivos;
  if (MuertoUtils(pBicho))
    GLOG("ERR: se ha intentado meter al bicho : %s, que ya est\xE1 muerto, en una lista de intentencia\n", pBicho->m_szToken);
  TEntrada e;
  e.pBicho = pBicho;
  CopiaCortada(e.szToken, sizeof e.szToken, pBicho->m_szToken);
  m_Entradas.push_back(e);
  return ++m_iVivos;
}

void CListaBichosIntendencia::MeteEscuadra() {
  for (const char* sz : {"COMANDO", "ARTIFICIERO", "LANCHERO", "TAMSIRA", "ESPIA", "RATERO"})
    if (IBicho* p = g_pMundo ? g_pMundo->GetBicho(sz, true) : nullptr) Mete(p);
}

void CListaBichosIntendencia::NotificaMuerte(const IBicho* pBicho) {
  // Members are matched by pointer, so a death before Resuelve has filled the entries leaves the
  // count alone. Call it once per death: a second call for the same unit lowers the count again.
  if (pBicho && Contiene(pBicho)) --m_iVivos;
}

bool CListaBichosIntendencia::Contiene(const IBicho* pBicho) const {
  for (const TEntrada& e : m_Entradas)
    if (e.pBicho == pBicho) return true;
  return false;
}

// Unresolved and dead entries are skipped, so an empty list gives true. With no active mission
// logic or no zones, one living member is enough for false.
bool CListaBichosIntendencia::TodosEnZona(int32_t iZona) const {
  CIntendencia* pInt = IntendenciaActiva();
  const CZonasIntendencia* pZonas = pInt ? pInt->GetZonas() : nullptr;
  for (const TEntrada& e : m_Entradas)
    if (e.pBicho && !MuertoUtils(e.pBicho) && !(pZonas && pZonas->BichoEnZona(e.pBicho, iZona))) return false;
  return true;
}

void CListaBichosIntendencia::Resuelve() {
  // A token the world doesn't know leaves a null unit. m_iVivos is not touched: it comes from
  // Init, Mete or the saved record.
  for (TEntrada& e : m_Entradas) e.pBicho = g_pMundo ? g_pMundo->GetBicho(e.szToken, true) : nullptr;
}

int32_t CListaBichosIntendencia::CuentaVivos() const {
  int32_t n = 0;
  // A true recount, which can differ from m_iVivos: after Init with three tokens that one is 3,
  // while this gives 0 until Resuelve runs.
  for (const TEntrada& e : m_Entradas) n += e.pBicho && !MuertoUtils(e.pBicho) ? 1 : 0;
  return n;
}

void CListaBichosIntendencia::DebugInfo(std::string& s, size_t uMax, const char* szTitulo) const {
  AnadeDebug(s, uMax, "%s CantBichos: %d  VivosFast: %d\n", szTitulo, int(m_Entradas.size()), m_iVivos);
  for (const TEntrada& e : m_Entradas)
    AnadeDebug(s, uMax, "%s %s\n", e.szToken, !e.pBicho ? "<NULL>" : MuertoUtils(e.pBicho) ? "MUERTO" : "VIVO");
  AnadeDebug(s, uMax, "<FIN INFODEBUG LISTABICHOS>\n");
}

int32_t CListaBichosIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uPresente = 1;
  uint8_t relleno[3] = {0, 0, 0};
  c.U32(uPresente);
  if (!c.Bien()) return 1;
  // A record marked absent is valid and reads back as an empty, uninitialised list.
  if (!uPresente) {
    m_Entradas.clear(), m_bInicializado = 0, m_iVivos = 0;
    return 0;
  }
  int32_t n = int32_t(m_Entradas.size());
  c.Byte(m_bInicializado), c.Bytes(relleno, 3), c.I32(m_iVivos), c.I32(n);
  // A count read from the stream has to pass this check before it sizes the vector; 32 is the
  // saved size of one token.
  if (!c.Bien() || !c.CuentaCabe(n, 32)) {
    GLOG("ERR: Seccion MUND: intendencia: lista de bichos: %d bichos\n", n);
    return 1;
  }
  if (!bGraba) m_Entradas.assign(size_t(n), TEntrada{});
  for (TEntrada& e : m_Entradas) {
    c.Bytes(e.szToken, 32);
    // Bytes read from a record may come without a terminator, and the token is used as a C string
    // afterwards.
    e.szToken[31] = '\0';
  }
  return c.Bien() ? 0 : 1;
}

// ---- Route bank ----

int32_t CBancoRutas::Init(const CMsb* pBanco) {
  m_Rutas.clear();
  m_bInicializado = 1;
  const CMsb* pRutas = pBanco ? pBanco->GetTagged("RUTAS") : nullptr;
  for (int32_t i = 0, n = pRutas ? pRutas->GetNumIndexed() : 0; i < n; ++i) {
    CRuta r;
    if (r.Init(pRutas->GetIndexed(i)) == 0) m_Rutas.push_back(std::move(r));
  }
  return 0;
}

void CBancoRutas::Libera() {
  m_Rutas.clear();
  m_bInicializado = 0;
}

CRuta* CBancoRutas::BuscaRuta(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (CRuta& r : m_Rutas)
    if (std::strcmp(r.szNombre, szNombre) == 0) return &r;
  return nullptr;
}

bool CBancoRutas::GrabaCarga(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  uint32_t n = uint32_t(m_Rutas.size());
  c.Byte(m_bInicializado), c.U32(n);
  // The product is taken in 64 bits so a huge count cannot wrap and pass. A count that the
  // remaining bytes cannot hold is refused before the routes are allocated.
  if (!c.Bien() || (!bGraba && uint64_t(n) * CRuta::TAM_MINIMO_GRABADO > c.Restantes())) return false;
  // Routes are rebuilt from scratch, so pointers obtained from BuscaRuta before a load are no
  // longer valid.
  if (!bGraba) m_Rutas.clear(), m_Rutas.resize(n);
  for (CRuta& r : m_Rutas)
    if (!CRecPatrulla::GrabaCargaRutaRegistro(c, bGraba, pStream, r)) return false;
  return true;
}

// ---- Zone reactions ----

int32_t CReaccionesIntendencia::Init(const CMsb* pLista) {
  m_Reacciones.clear();
  m_bInicializado = 1;
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    TReaccion r;
    char szEsc[64] = {}, szZona[64] = {}, szEvento[8] = {};
    int32_t iFalta = 0, f = 0;
    if (p) {
      // f reports one field at a time and is gathered after each read, so a single missing field
      // marks the record.
      p->GetStringReq("ESC", szEsc, sizeof szEsc, &f, ""), iFalta |= f;
      p->GetStringReq("ZONA", szZona, sizeof szZona, &f, ""), iFalta |= f;
      // Size 5 leaves four characters and the terminator, as many as CodigoEvento packs.
      p->GetStringReq("EVENTO", szEvento, 5, &f, ""), iFalta |= f;
      r.bSoloExplo = p->GetBoolDef("SOLOEXPLO", false) ? 1 : 0;
      r.bRepetible = p->GetBoolDef("REPETIBLE", false) ? 1 : 0;
    }
    if (!p || iFalta) GLOG("ERR: la reaccion de intendencia %d no tiene ESC, ZONA y EVENTO\n", int(i));
    r.iEvento = CodigoEvento(szEvento);
    if (g_pMundo && szEsc[0]) {
      r.iEscenario = g_pMundo->GetIndiceEscenario(szEsc);
      const CMapaSectores* pMapa = r.iEscenario >= 0 ? g_pMundo->GetMapaSectores(r.iEscenario) : nullptr;
      r.iZona = pMapa ? pMapa->BuscaZona(szZona) : -1;
    }
    // A faulty record is added too; its scenario or zone of -1 keeps Sonido from matching it.
    m_Reacciones.push_back(r);
  }
  return 0;
}

void CReaccionesIntendencia::Sonido(int32_t iTipo, const CSector* pSector) {
  if (!pSector) return;
  const int32_t iEscenario = pSector->GetIndiceEscenario();
  // The list is walked by index: a raised event may not add reactions, but be safe anyway.
  for (size_t i = 0; i < m_Reacciones.size(); ++i) {
    TReaccion& r = m_Reacciones[i];
    if (r.iEscenario < 0 || r.iEscenario != iEscenario || r.iZona < 0 || !pSector->EnZona(uint32_t(r.iZona))) continue;
    // Kind 8 is the one sound that sets off a reaction marked SOLOEXPLO.
    if (r.bSoloExplo && iTipo != 8) continue;
    if (!r.bRepetible && r.bDisparada) continue;
    // Marked before the event is raised, so a sound made in answer to the event cannot set off a
    // once-only reaction again. The reaction is not read after the call.
    r.bDisparada = 1;
    if (CIntendencia* p = IntendenciaActiva()) p->LanzaEvento(r.iEvento);
  }
}

bool CReaccionesIntendencia::GrabaCarga(CCampoGrabacarga& c, bool bGraba) {
  uint8_t relleno[3] = {0, 0, 0};
  int32_t n = int32_t(m_Reacciones.size());
  uint32_t uPresente = n > 0 ? 1 : 0;
  c.Byte(m_bInicializado), c.Bytes(relleno, 3), c.I32(n), c.U32(uPresente);
  // Each saved reaction takes 16 bytes: scenario, three flags and a padding byte, zone, event. A
  // positive count without the presence word is a broken record.
  if (!c.Bien() || !c.CuentaCabe(uPresente ? n : 0, 16) || (!bGraba && n > 0 && !uPresente)) return false;
  if (!bGraba) m_Reacciones.assign(uPresente ? size_t(n) : 0, TReaccion{});
  for (TReaccion& r : m_Reacciones) {
    uint8_t b = 0;
    c.I32(r.iEscenario), c.Byte(r.bSoloExplo), c.Byte(r.bRepetible), c.Byte(r.bDisparada), c.Byte(b);
    c.I32(r.iZona), c.I32(r.iEvento);
  }
  return c.Bien();
}

// ---- Interlude records ----

int32_t TEventoInterludio::Init(const CMsb* p) {
  *this = TEventoInterludio{};
  if (!p) return 1;
  char szEvento[8] = {}, szEsc[64] = {};
  int32_t iFaltaEvento = 0, iFaltaEsc = 0;
  p->GetStringReq("EVENTO", szEvento, 5, &iFaltaEvento, "");
  p->GetStringReq("ESCENARIO", szEsc, sizeof szEsc, &iFaltaEsc, "");
  iEvento = CodigoEvento(szEvento);
  p->GetStringDef("FICHERO_INTERLUDIO", szFichero, sizeof szFichero, "");
  // A missing node or a short list leaves the remaining coordinates at 0.
  if (const CMsb* v = p->GetTagged("POS_VENTANA"))
    for (int32_t k = 0; k < 2 && k < v->GetNumIndexed(); ++k) aiPosVentana[k] = v->GetIndexed(k)->GetInt();
  if (const CMsb* v = p->GetTagged("POS_CAMARA"))
    for (int32_t k = 0; k < 3 && k < v->GetNumIndexed(); ++k) afPosCamara[k] = v->GetIndexed(k)->GetFloat();
  iCamara = p->GetIntDef("CAMARA", 0);
  fAngulo = p->GetFloatDef("ANGULO_CAMARA", 0);
  fInclinacion = p->GetFloatDef("ANGULO_INCLINACION", 0);
  fZoom = p->GetFloatDef("ZOOM", 0);
  iEscenario = g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  // Tested last, so a record that fails still holds whatever could be read.
  if (iFaltaEvento || iFaltaEsc) {
    GLOG("ERR: un evento de interludio de intendencia no tiene EVENTO o ESCENARIO\n");
    return 1;
  }
  return 0;
}

void TEventoInterludio::GrabaCarga(CCampoGrabacarga& c) {
  uint8_t relleno[2] = {0, 0};
  // The saved order: 4 + 30 + 2 bytes here, 12 for window and scenario, 12 for the camera position
  // and 16 for the view make 76.
  c.I32(iEvento), c.Bytes(szFichero, 30), c.Bytes(relleno, 2);
  szFichero[29] = '\0';
  c.I32(aiPosVentana[0]), c.I32(aiPosVentana[1]), c.I32(iEscenario);
  for (float& f : afPosCamara) c.F32(f);
  c.I32(iCamara), c.F32(fAngulo), c.F32(fInclinacion), c.F32(fZoom);
}
