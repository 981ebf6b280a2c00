/*
 * Builds, checks and edits the bytes of a network message. An outgoing message starts in
 * Inicializa, which takes zeroed bytes sized by the type table and writes the type byte; the
 * builders then fill fields at fixed offsets. Received bytes are copied or taken whole by
 * InicializaDesdeDatos and judged afterwards by Defecto. m_Propios holds the storage and m_Bytes
 * is normally a borrowed view of it, so a step that replaces or resizes the vector must set the
 * view again. Initialisers and builders answer true on failure, while EsValido answers true for a
 * good message.
 */
#include "Red/MsgRed.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Red.h"

using msg_red::Fila;
using msg_red::TFilaTipo;

// The enum value is the row number in kTipos, so a type added to only one of the two stops the
// build here.
static_assert(msg_red::kNumTipos == CMsgRed::NUM_TIPOS, "one row per type");
// Type byte 1, tick 4, player 4, count 4 and relayed byte 1 add up to 14, where the packed orders
// start.
static_assert(msg_red::kTipos[CMsgRed::ORDENES_USUARIO].uTam == CMsgRed::POS_ORDENES, "the orders follow the header");
static_assert(CMsgRed::MAX_TAM == platform::net::kMaxMessage, "what the session layer carries");

// m_Bytes, which only borrows them, goes before the bytes.
CMsgRed::~CMsgRed() {
  // Capacity is tested, not size: a vector cut to zero length still has storage to give back.
  if (m_Propios.capacity() > 0) platform::net::give_buffer(std::move(m_Propios));
}

bool CMsgRed::Propios(uint32_t uTam) {
  // The view lets go first, because the steps below may give away the storage it points into.
  m_Bytes.Libera();
  try {
    // Storage that is large enough is reused: with a capacity of 100, a request for 14 bytes goes
    // straight to assign, while one for 200 trades the buffer for another.
    if (m_Propios.capacity() < uTam) {
      if (m_Propios.capacity() > 0) platform::net::give_buffer(std::move(m_Propios));
      m_Propios = platform::net::take_buffer(uTam);
    }
    // Sets the size and also clears what a reused buffer still held from an earlier message.
    m_Propios.assign(uTam, 0);
  } catch (const std::bad_alloc&) {
    m_Propios = {};
    return true;
  }
  // Zero bytes count as success, with the view left released.
  return uTam == 0 || m_Bytes.Set(uTam, m_Propios.data(), CBufferBytes::MODO_PRESTADO) != 0;
}

const char* CMsgRed::NombreTipo(int32_t iTipo) {
  const TFilaTipo* f = Fila(iTipo);
  return f ? f->szNombre : "DESCONOCIDO";
}

bool CMsgRed::Inicializa(int32_t iTipo, uint32_t uDestino, uint32_t uOrigen, uint32_t uTamExtra) {
  m_uDestino = uDestino;
  m_uOrigen = uOrigen;
  // Zeroed, so that the bytes a sender does not set (an absent owner table) are not stale memory.
  if (Propios(GetMsgSize(iTipo, uTamExtra))) return true;
  const uint8_t uTipo = static_cast<uint8_t>(iTipo);
  // Writing through the view moves its position to 1, where the CHAT builder goes on with its
  // text.
  m_Bytes.Escribe(&uTipo, 1);
  return false;
}

std::unique_ptr<CMsgRed> CMsgRed::Crea(uint8_t uTipo) {
  // Nearly every message of a game: a branch the processor guesses, not a jump through the table.
  if (uTipo == ORDENES_USUARIO) [[likely]]
    return std::make_unique<CMsgRedOrdenesUsuario>();
  switch (uTipo) {
    case CHAT: return std::make_unique<CMsgRedChat>();
    case SET_ALIADO_ESCOGIDO: return std::make_unique<CMsgRedAliadoEscogido>();
    case SET_DATOS_JUGADOR: return std::make_unique<CMsgRedDatosJugador>();
    case SET_COLOR_JUGADOR: return std::make_unique<CMsgRedColorJugador>();
    case SET_DATOS_PARTIDA: return std::make_unique<CMsgRedDatosPartida>();
    case SET_DATOS_CHEATS: return std::make_unique<CMsgRedDatosCheats>();
    case SWITCH_CHEAT: return std::make_unique<CMsgRedSwitchCheat>();
    case SALVAR_PARTIDA: return std::make_unique<CMsgRedSalvarPartida>();
    case CARGAR_PARTIDA: return std::make_unique<CMsgRedCargarPartida>();
    case RESTART_MISION: return std::make_unique<CMsgRedRestartMision>();
    case SALIR_DE_BRIEFING: return std::make_unique<CMsgRedSalirDeBriefing>();
    case ABANDONAR_JUEGO: return std::make_unique<CMsgRedAbandonarJuego>();
    case ORDENES_USUARIO: return std::make_unique<CMsgRedOrdenesUsuario>();
    case SEND_CRC: return std::make_unique<CMsgRedSendCrc>();
    // The known types that end up here carry nothing but their type byte. Unknown ones get the
    // base class too, and Defecto refuses them later.
    default: return std::make_unique<CMsgRed>();
  }
}

// m_Bytes may still point into the bytes given back until it is set again: nothing reads it in
// between, and Set (or Libera, without bytes) lets go of what it held first.
bool CMsgRed::InicializaDesdeDatos(std::vector<uint8_t>&& datos, uint32_t uOrigen, uint32_t uDestino) {
  m_uOrigen = uOrigen;
  m_uDestino = uDestino;
  // Given back before the assignment below, which would otherwise free the old storage to the
  // heap.
  if (m_Propios.capacity() > 0) platform::net::give_buffer(std::move(m_Propios));
  m_Propios = std::move(datos);
  // The view counts in 32 bits, so a larger vector is refused. An empty one also answers true, and
  // SesionRed tells that case apart by itself.
  if (m_Propios.empty() || m_Propios.size() > UINT32_MAX) {
    m_Bytes.Libera();
    return true;
  }
  return m_Bytes.Set(uint32_t(m_Propios.size()), m_Propios.data(), CBufferBytes::MODO_PRESTADO) != 0;
}

bool CMsgRed::InicializaDesdeDatos(const void* pDatos, uint32_t uTam, uint32_t uOrigen, uint32_t uDestino) {
  m_uOrigen = uOrigen;
  m_uDestino = uDestino;
  if (uTam == 0 || !pDatos) {
    m_Bytes.Libera();
    return true;
  }
  if (Propios(uTam)) return true;
  // Copied into the vector and not through the view, so the reading position stays at 0.
  std::memcpy(m_Propios.data(), pDatos, uTam);
  return false;
}

// What a received message breaks first, without a word of text: an accepted one (every message of
// a game) builds none.
CMsgRed::TDefecto CMsgRed::Defecto() const {
  // The order of the checks matters: the field reads further down rely on the size checks having
  // passed. An ORDENES_USUARIO under 14 bytes has already left as CORTO, so uTam - POS_ORDENES
  // cannot wrap.
  const uint32_t uTam = GetTam();
  if (uTam == 0) return TDefecto::SIN_BYTES;
  const int32_t iTipo = GetTipo();
  const msg_red::TFilaTipo* f = Fila(iTipo);
  if (!f) return TDefecto::TIPO;
  if (uTam < f->uTam) return TDefecto::CORTO;
  // Only the two types with extra bytes may be longer than their table's size.
  if (iTipo != CHAT && iTipo != ORDENES_USUARIO && uTam != f->uTam) return TDefecto::LARGO;
  // The zero may be anywhere after the type byte. A lone type byte has no room for one and fails
  // too.
  if (iTipo == CHAT && (uTam < 2 || !std::memchr(GetDatos() + 1, 0, uTam - 1))) return TDefecto::CHAT_SIN_CERO;
  // Types without a relayed byte give -1 and skip this check.
  if (const int32_t iReenviado = OffsetReenviado(iTipo); iReenviado >= 0 && LeeByte(uint32_t(iReenviado)) > 1)
    return TDefecto::REENVIO;
  if (iTipo == ORDENES_USUARIO) {
    const int32_t n = LeeInt32(9);
    // Allows one byte per order, the loosest limit: a message of 20 bytes has 6 after its header,
    // so a count of 6 passes and 7 does not. The contents of the orders are not looked at.
    if (n < 0 || uint32_t(n) > uTam - POS_ORDENES) return TDefecto::CUENTA_ORDENES;
  }
  return TDefecto::NINGUNO;
}

// d must be what Defecto answered for the present bytes: the texts read the fields again and count
// on the checks that came before that defect.
std::string CMsgRed::TextoDefecto(TDefecto d) const {
  const uint32_t uTam = GetTam();
  const int32_t iTipo = GetTipo();
  switch (d) {
    case TDefecto::NINGUNO: break;
    case TDefecto::SIN_BYTES: return "sin bytes";
    case TDefecto::TIPO: return "tipo desconocido " + std::to_string(iTipo);
    case TDefecto::CORTO:
      return std::string("mas corto que su tipo ") + NombreTipo(iTipo) + " (" + std::to_string(uTam) + " bytes)";
    case TDefecto::LARGO:
      return std::string("mas largo que su tipo ") + NombreTipo(iTipo) + " (" + std::to_string(uTam) + " bytes)";
    case TDefecto::CHAT_SIN_CERO: return "CHAT sin cero final";
    case TDefecto::REENVIO:
      return std::string("byte de reenvio ") + std::to_string(LeeByte(uint32_t(OffsetReenviado(iTipo)))) + " en " +
             NombreTipo(iTipo);
    case TDefecto::CUENTA_ORDENES:
      return "cuenta de ordenes " + std::to_string(LeeInt32(9)) + " mas alla de sus " + std::to_string(uTam - POS_ORDENES) +
             " bytes";
  }
  return {};
}

bool CMsgRed::EsValido(std::string* pMotivo) const {
  const TDefecto d = Defecto();
  if (d == TDefecto::NINGUNO) return true;
  // The text is built only for a caller that asks for it, and a good message leaves *pMotivo
  // untouched.
  if (pMotivo) *pMotivo = TextoDefecto(d);
  return false;
}

void CMsgRed::CopiaNombreTipo(char* szBuffer, uint32_t uLongitud) const {
  if (!szBuffer || uLongitud == 0) return;
  const char* sz = NombreTipo(GetTipo());
  // Keeps one place for the zero: "CHAT" into a buffer of 3 gives "CH".
  const size_t n = std::min<size_t>(std::strlen(sz), uLongitud - 1);
  std::memcpy(szBuffer, sz, n);
  szBuffer[n] = '\0';
}

void CMsgRed::RehaceParaOrdenes() {
  CBufferBytes& b = m_Bytes;
  // The bytes pass through a temporary because Set lets go of what the buffer held, which may be
  // the very bytes being copied.
  std::unique_ptr<uint8_t[]> copia(new (std::nothrow) uint8_t[b.GetTam()]);
  // Without memory the buffer stays as it was, its position still past the orders.
  if (!copia) return;
  std::memcpy(copia.get(), b.GetDatos(), b.GetTam());
  // MODO_COPIA, since the temporary dies with this call. From here the view no longer reads
  // m_Propios, so Recorta leaves such a message alone.
  b.Set(b.GetTam(), copia.get(), CBufferBytes::MODO_COPIA);
}

void CMsgRed::Recorta(uint32_t uTam) {
  // Only shrinks, and only while the view reads m_Propios in place.
  if (uTam >= GetTam() || m_Propios.data() != GetDatos()) return;
  // Set puts the view back at 0, so the position is saved and walked to again below. One past the
  // cut ends at the cut: position 20 in a message cut to 14 becomes 14.
  const uint32_t uPosicion = std::min(m_Bytes.GetPosicion(), uTam);
  m_Propios.resize(uTam);
  m_Bytes.Set(uTam, m_Propios.data(), CBufferBytes::MODO_PRESTADO);
  if (uPosicion > 0) m_Bytes.LeePuntero(uPosicion);
}

void CMsgRed::EscribeInt32(uint32_t uOffset, int32_t iValor) {
  // Written as a subtraction so that uOffset + 4 cannot wrap. In 18 bytes, offset 14 leaves 4 and
  // is written; offset 15 leaves 3 and is ignored.
  if (uOffset > GetTam() || GetTam() - uOffset < 4) return;
  uint8_t* p = const_cast<uint8_t*>(GetDatos()) + uOffset;
  const uint32_t u = static_cast<uint32_t>(iValor);
  // Shifts give little-endian bytes on any processor: 258 becomes 2, 1, 0, 0. The view's position
  // does not move.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

void CMsgRed::EscribeByte(uint32_t uOffset, uint8_t uValor) {
  if (uOffset < GetTam()) const_cast<uint8_t*>(GetDatos())[uOffset] = uValor;
}

// --- builders -------------------------------------------------------------------------------------

bool CMsgRedChat::Construye(const char* szTexto) {
  const char* sz = szTexto ? szTexto : "";
  // Counts the final zero: "hola" gives 5, and a message of 6 bytes with its type. A null text
  // travels as an empty one, in 2 bytes.
  const uint32_t n = static_cast<uint32_t>(std::strlen(sz)) + 1;
  if (CMsgRed::Inicializa(CHAT, 0, 0, n)) return true;
  m_Bytes.Escribe(sz, n);
  return false;
}

const char* CMsgRedChat::GetTexto() const {
  // Looks for the zero itself, so a text without one reads as empty instead of running past the
  // bytes.
  return GetTam() > 1 && std::memchr(GetDatos() + 1, 0, GetTam() - 1) ? reinterpret_cast<const char*>(GetDatos() + 1)
                                                                       : "";
}

bool CMsgRedAliadoEscogido::Construye(int32_t iAliado) {
  if (CMsgRed::Inicializa(SET_ALIADO_ESCOGIDO, 0, 0, 0)) return true;
  SetAliado(iAliado);
  return false;
}

bool CMsgRedDatosJugador::Construye(int32_t iJugador, int32_t iBando) {
  if (CMsgRed::Inicializa(SET_DATOS_JUGADOR, 0, 0, 0)) return true;
  SetJugador(iJugador);
  SetBando(iBando);
  SetReenviado(0);
  return false;
}

bool CMsgRedColorJugador::Construye(int32_t iJugador, int32_t iColor) {
  if (CMsgRed::Inicializa(SET_COLOR_JUGADOR, 0, 0, 0)) return true;
  EscribeInt32(1, iJugador);
  EscribeInt32(5, iColor);
  return false;
}

bool CMsgRedDatosPartida::Construye(uint8_t uOpcionVersus, int32_t iDificultad, uint8_t uRemota,
                                     const int32_t* pPropietarios) {
  if (CMsgRed::Inicializa(SET_DATOS_PARTIDA, 0, 0, 0)) return true;
  if (pPropietarios)
    for (int32_t i = 0; i < NUM_ALIADOS; ++i) EscribeInt32(1 + 4 * uint32_t(i), pPropietarios[i]);
  // The eight owners take bytes 1 to 32, so the next field is at 33; the last one, at 38,
  // completes the 39 bytes of the type's row.
  EscribeByte(33, uOpcionVersus);
  EscribeInt32(34, iDificultad);
  EscribeByte(38, uRemota);
  return false;
}

bool CMsgRedDatosCheats::Construye(uint8_t uInvulnerable, uint8_t uInvulnerableProtas, uint8_t uInvisible,
                                    uint8_t uSinChequeoDistancia) {
  if (CMsgRed::Inicializa(SET_DATOS_CHEATS, 0, 0, 0)) return true;
  SetVuelta(0);
  // One byte per switch from 5 on, in the order GetSwitch numbers them.
  EscribeByte(5, uInvulnerable);
  EscribeByte(6, uInvulnerableProtas);
  EscribeByte(7, uInvisible);
  EscribeByte(8, uSinChequeoDistancia);
  return false;
}

bool CMsgRedSwitchCheat::Construye(int32_t iTipoCheat, int32_t iVuelta) {
  if (CMsgRed::Inicializa(SWITCH_CHEAT, 0, 0, 0)) return true;
  // The tick comes first in the bytes although it is the second argument.
  EscribeInt32(1, iVuelta);
  EscribeInt32(5, iTipoCheat);
  SetReenviado(0);
  return false;
}

bool CMsgRedSendCrc::Construye(int32_t iCero, uint32_t uBajo, uint32_t uAlto, int32_t iVuelta) {
  if (CMsgRed::Inicializa(SEND_CRC, 0, 0, 0)) return true;
  // The arguments are not in the order of the bytes: the last one goes first and the first one
  // goes to 13.
  EscribeInt32(1, iVuelta);
  EscribeInt32(5, static_cast<int32_t>(uBajo));
  EscribeInt32(9, static_cast<int32_t>(uAlto));
  EscribeInt32(13, iCero);
  SetReenviado(0);
  return false;
}

// The offset is the last byte of the type's fixed size: a row of 10 gives 9, 6 gives 5, 14 gives
// 13 and 18 gives 17. Defecto relies on it, so a type that gains a relayed byte needs its case
// here for that byte to be checked.
int32_t OffsetReenviado(int32_t iTipo) {
  switch (iTipo) {
    case CMsgRed::SET_DATOS_JUGADOR:
    case CMsgRed::SWITCH_CHEAT: return 9;
    case CMsgRed::SALVAR_PARTIDA:
    case CMsgRed::CARGAR_PARTIDA:
    case CMsgRed::RESTART_MISION:
    case CMsgRed::SALIR_DE_BRIEFING:
    case CMsgRed::ABANDONAR_JUEGO: return 5;
    case CMsgRed::ORDENES_USUARIO: return 13;
    case CMsgRed::SEND_CRC: return 17;
    default: return -1;
  }
}
