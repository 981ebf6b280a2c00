#pragma once
// One message of the network protocol: a type byte and a fixed payload per type, little-endian
// and packed, in a buffer the message owns. The player ids travel in the session's addressing,
// not in the bytes. A message is built with Inicializa (or its type's builder) and handed to the
// session, which sends a copy; a received one is made by Crea for its type byte and filled with
// InicializaDesdeDatos, and EsValido says whether its bytes hold what its type carries. The
// builders (Construye) call Inicializa and fill the type's fields; they answer as it does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/BloquesReservados.h"
#include "Base/BufferBytes.h"

namespace msg_red {

// One row per type: its name, its fixed size (CHAT and ORDENES_USUARIO: the size without their
// extra bytes) and its two flags. Only SINCRONIZACION synchronises; the two per-frame types are
// not traced. Here, so that the checks of every received message read it without a call.
struct TFilaTipo {
  const char* szNombre;
  uint32_t uTam;
  bool bSincronizacion;
  bool bTraza;
};
inline constexpr int32_t kNumTipos = 23;
inline constexpr TFilaTipo kTipos[kNumTipos] = {
    {"CHAT", 1, false, true},
    {"SINCRONIZACION", 1, true, true},
    {"ENTRADA_EN_SINCRONIZACION", 1, false, true},
    {"SALIDA_DE_SINCRONIZACION", 1, false, true},
    {"SET_ALIADO_ESCOGIDO", 5, false, true},
    {"SET_DATOS_JUGADOR", 10, false, true},
    {"SET_COLOR_JUGADOR", 9, false, true},
    {"SET_DATOS_PARTIDA", 39, false, true},
    {"EMPEZAR_PARTIDA", 1, false, true},
    {"SET_DATOS_CHEATS", 9, false, true},
    {"SWITCH_CHEAT", 10, false, true},
    {"SALVAR_PARTIDA", 6, false, true},
    {"CARGAR_PARTIDA", 6, false, true},
    {"PARTIDA_CARGADA", 1, false, true},
    {"REANUDAR_DESPUES_DE_PARTIDA_CARGADA", 1, false, true},
    {"RESTART_MISION", 6, false, true},
    {"MISION_RESTARTEADA", 1, false, true},
    {"REANUDAR_DESPUES_DE_RESTART_MISION", 1, false, true},
    {"SALIR_DE_BRIEFING", 6, false, true},
    {"ABANDONAR_JUEGO", 6, false, true},
    {"JUEGO_ABANDONADO", 1, false, true},
    {"ORDENES_USUARIO", 14, false, false},
    {"SEND_CRC", 18, false, false},
};
inline const TFilaTipo* Fila(int32_t iTipo) { return iTipo >= 0 && iTipo < kNumTipos ? &kTipos[iTipo] : nullptr; }

}  // namespace msg_red

// Messages are made and dropped by the dozen every frame: their objects come from the kept blocks
// and their bytes from the session layer's kept buffers, not from the heap each time.
class CMsgRed : public ConBloquesReservados {
 public:
  enum TTipo : int32_t {
    CHAT = 0,
    SINCRONIZACION = 1,
    ENTRADA_EN_SINCRONIZACION = 2,
    SALIDA_DE_SINCRONIZACION = 3,
    SET_ALIADO_ESCOGIDO = 4,
    SET_DATOS_JUGADOR = 5,
    SET_COLOR_JUGADOR = 6,
    SET_DATOS_PARTIDA = 7,
    EMPEZAR_PARTIDA = 8,
    SET_DATOS_CHEATS = 9,
    SWITCH_CHEAT = 10,
    SALVAR_PARTIDA = 11,
    CARGAR_PARTIDA = 12,
    PARTIDA_CARGADA = 13,
    REANUDAR_DESPUES_DE_PARTIDA_CARGADA = 14,
    RESTART_MISION = 15,
    MISION_RESTARTEADA = 16,
    REANUDAR_DESPUES_DE_RESTART_MISION = 17,
    SALIR_DE_BRIEFING = 18,
    ABANDONAR_JUEGO = 19,
    JUEGO_ABANDONADO = 20,
    ORDENES_USUARIO = 21,
    SEND_CRC = 22,
    NUM_TIPOS = 23
  };
  // Where the packed orders of ORDENES_USUARIO begin.
  static constexpr uint32_t POS_ORDENES = 14;
  // The largest message the session layer carries.
  static constexpr uint32_t MAX_TAM = 64 * 1024;

  CMsgRed() = default;
  virtual ~CMsgRed();
  CMsgRed(const CMsgRed&) = delete;
  CMsgRed& operator=(const CMsgRed&) = delete;

  // Drops any previous bytes, keeps the ids, makes GetMsgSize(tipo, tamExtra) zeroed bytes with
  // the type in byte 0 and the position at 1. True when the memory could not be had.
  virtual bool Inicializa(int32_t iTipo, uint32_t uDestino, uint32_t uOrigen, uint32_t uTamExtra);

  // A message object for a received type byte (the subclass of its type; the base for others).
  static std::unique_ptr<CMsgRed> Crea(uint8_t uTipo);
  // Copies received bytes into bytes of its own, position 0. True when that failed.
  bool InicializaDesdeDatos(const void* pDatos, uint32_t uTam, uint32_t uOrigen, uint32_t uDestino);
  // The same, taking the received bytes without a copy.
  bool InicializaDesdeDatos(std::vector<uint8_t>&& datos, uint32_t uOrigen, uint32_t uDestino);
  // Whether the bytes hold what the type carries: a known type, the type's size (at least, for
  // CHAT and ORDENES_USUARIO), a CHAT text ending in a zero, an order count that the order bytes
  // can hold, a relayed byte of 0 or 1. The reason otherwise.
  bool EsValido(std::string* pMotivo = nullptr) const;

  // 1 + extra for CHAT, 14 + extra for ORDENES_USUARIO, the table's size for the others, 1 for a
  // type outside the table.
  static uint32_t GetMsgSize(int32_t iTipo, uint32_t uTamExtra) {
    const msg_red::TFilaTipo* f = msg_red::Fila(iTipo);
    if (!f) return 1;
    return iTipo == CHAT || iTipo == ORDENES_USUARIO ? f->uTam + uTamExtra : f->uTam;
  }
  static const char* NombreTipo(int32_t iTipo);

  // The type byte (255 for a message without bytes).
  int32_t GetTipo() const { return m_Bytes.GetTam() > 0 ? m_Bytes.GetDatos()[0] : 255; }
  // The type's name cut to uLongitud - 1 characters, always ending in a zero.
  void CopiaNombreTipo(char* szBuffer, uint32_t uLongitud) const;
  bool EsDeSincronizacion() const {
    const msg_red::TFilaTipo* f = msg_red::Fila(GetTipo());
    return f && f->bSincronizacion;
  }
  bool SeTraza() const {
    const msg_red::TFilaTipo* f = msg_red::Fila(GetTipo());
    return !f || f->bTraza;
  }
  // The buffer at the orders (POS_ORDENES). A message read from its start (every one received)
  // gets there in line; one read past them is made again from its own bytes first.
  void PosicionOrdenes() {
    if (m_Bytes.GetPosicion() > POS_ORDENES) RehaceParaOrdenes();
    const uint32_t uPos = m_Bytes.GetPosicion();
    if (uPos < POS_ORDENES && m_Bytes.GetTam() >= POS_ORDENES) m_Bytes.LeePuntero(POS_ORDENES - uPos);
  }
  // Drops the bytes past uTam (a message sized for more than was written); the position stays.
  void Recorta(uint32_t uTam);

  // Fields by offset: out of range reads give 0 and writes do nothing.
  int32_t LeeInt32(uint32_t uOffset) const {
    if (uOffset > GetTam() || GetTam() - uOffset < 4) return 0;
    const uint8_t* p = GetDatos() + uOffset;
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  }
  uint8_t LeeByte(uint32_t uOffset) const { return uOffset < GetTam() ? GetDatos()[uOffset] : 0; }
  void EscribeInt32(uint32_t uOffset, int32_t iValor);
  void EscribeByte(uint32_t uOffset, uint8_t uValor);

  CBufferBytes& GetBuffer() { return m_Bytes; }
  const CBufferBytes& GetBuffer() const { return m_Bytes; }
  const uint8_t* GetDatos() const { return m_Bytes.GetDatos(); }
  uint32_t GetTam() const { return m_Bytes.GetTam(); }

  uint32_t m_uDestino = 0;
  uint32_t m_uOrigen = 0;

 private:
  // EsValido's checks in its order, and the reason's text of the first that fails.
  enum class TDefecto { NINGUNO, SIN_BYTES, TIPO, CORTO, LARGO, CHAT_SIN_CERO, REENVIO, CUENTA_ORDENES };
  TDefecto Defecto() const;
  std::string TextoDefecto(TDefecto d) const;
  // The buffer moves its position only forwards: back before the orders it is made again.
  void RehaceParaOrdenes();

 protected:
  // Drops the bytes, then uTam zeroed bytes of its own, read and written by m_Bytes from 0. True
  // when the memory could not be had (no bytes then).
  bool Propios(uint32_t uTam);
  // The bytes the message owns (built, copied or received and taken whole); m_Bytes reads and
  // writes them in place.
  std::vector<uint8_t> m_Propios;
  CBufferBytes m_Bytes;
};

// --- the types with a payload -------------------------------------------------------------------

class CMsgRedChat : public CMsgRed {
 public:
  // The text and its zero from offset 1.
  bool Construye(const char* szTexto);
  // The text from offset 1 (the received message is known to hold a zero).
  const char* GetTexto() const;
};

class CMsgRedAliadoEscogido : public CMsgRed {
 public:
  bool Construye(int32_t iAliado);
  int32_t GetAliado() const { return LeeInt32(1); }
  void SetAliado(int32_t i) { EscribeInt32(1, i); }
};

class CMsgRedDatosJugador : public CMsgRed {
 public:
  // Relayed 0.
  bool Construye(int32_t iJugador, int32_t iBando);
  int32_t GetJugador() const { return LeeInt32(1); }
  int32_t GetBando() const { return LeeInt32(5); }
  uint8_t GetReenviado() const { return LeeByte(9); }
  void SetJugador(int32_t i) { EscribeInt32(1, i); }
  void SetBando(int32_t i) { EscribeInt32(5, i); }
  void SetReenviado(uint8_t u) { EscribeByte(9, u); }
};

class CMsgRedColorJugador : public CMsgRed {
 public:
  bool Construye(int32_t iJugador, int32_t iColor);
  int32_t GetJugador() const { return LeeInt32(1); }
  int32_t GetColor() const { return LeeInt32(5); }
};

class CMsgRedDatosPartida : public CMsgRed {
 public:
  static constexpr int32_t NUM_ALIADOS = 8;
  // The owner table is written only when given (its bytes stay zero otherwise).
  bool Construye(uint8_t uOpcionVersus, int32_t iDificultad, uint8_t uRemota, const int32_t* pPropietarios);
  int32_t GetPropietario(int32_t iAliado) const { return LeeInt32(1 + 4 * uint32_t(iAliado)); }
  uint8_t GetOpcionVersus() const { return LeeByte(33); }
  int32_t GetDificultad() const { return LeeInt32(34); }
  uint8_t GetRemota() const { return LeeByte(38); }
};

class CMsgRedDatosCheats : public CMsgRed {
 public:
  // Tick 0.
  bool Construye(uint8_t uInvulnerable, uint8_t uInvulnerableProtas, uint8_t uInvisible, uint8_t uSinChequeoDistancia);
  int32_t GetVuelta() const { return LeeInt32(1); }
  void SetVuelta(int32_t i) { EscribeInt32(1, i); }
  // Switch 0..3: invulnerable, squad invulnerable, invisible, no distance check.
  uint8_t GetSwitch(int32_t i) const { return LeeByte(5 + uint32_t(i)); }
};

class CMsgRedSwitchCheat : public CMsgRed {
 public:
  // Relayed 0.
  bool Construye(int32_t iTipoCheat, int32_t iVuelta);
  int32_t GetVuelta() const { return LeeInt32(1); }
  int32_t GetTipoCheat() const { return LeeInt32(5); }
  uint8_t GetReenviado() const { return LeeByte(9); }
  void SetReenviado(uint8_t u) { EscribeByte(9, u); }
};

// The one-tick requests: a tick and the relayed byte.
class CMsgRedPeticion : public CMsgRed {
 public:
  virtual bool Inicializa() = 0;
  using CMsgRed::Inicializa;
  int32_t GetVuelta() const { return LeeInt32(1); }
  void SetVuelta(int32_t i) { EscribeInt32(1, i); }
  uint8_t GetReenviado() const { return LeeByte(5); }
  void SetReenviado(uint8_t u) { EscribeByte(5, u); }
};

template <int32_t TIPO>
class CMsgRedPeticionDe final : public CMsgRedPeticion {
 public:
  bool Inicializa() override { return CMsgRed::Inicializa(TIPO, 0, 0, 0); }
  using CMsgRed::Inicializa;
};
using CMsgRedSalvarPartida = CMsgRedPeticionDe<CMsgRed::SALVAR_PARTIDA>;
using CMsgRedCargarPartida = CMsgRedPeticionDe<CMsgRed::CARGAR_PARTIDA>;
using CMsgRedRestartMision = CMsgRedPeticionDe<CMsgRed::RESTART_MISION>;
using CMsgRedSalirDeBriefing = CMsgRedPeticionDe<CMsgRed::SALIR_DE_BRIEFING>;
using CMsgRedAbandonarJuego = CMsgRedPeticionDe<CMsgRed::ABANDONAR_JUEGO>;

class CMsgRedOrdenesUsuario : public CMsgRed {
 public:
  int32_t GetVuelta() const { return LeeInt32(1); }
  int32_t GetJugador() const { return LeeInt32(5); }
  int32_t GetNumOrdenes() const { return LeeInt32(9); }
  uint8_t GetReenviado() const { return LeeByte(13); }
  void SetVuelta(int32_t i) { EscribeInt32(1, i); }
  void SetJugador(int32_t i) { EscribeInt32(5, i); }
  void SetNumOrdenes(int32_t i) { EscribeInt32(9, i); }
  void SetReenviado(uint8_t u) { EscribeByte(13, u); }
};

class CMsgRedSendCrc : public CMsgRed {
 public:
  // The word a sender writes 0 in; the server's relayed copy puts there the player id of the
  // machine that sent the pair, which the relay's own addressing does not carry.
  static constexpr uint32_t POS_REMITENTE = 13;
  // +13 takes the first argument (always 0); relayed 0.
  bool Construye(int32_t iCero, uint32_t uBajo, uint32_t uAlto, int32_t iVuelta);
  int32_t GetVuelta() const { return LeeInt32(1); }
  uint32_t GetBajo() const { return uint32_t(LeeInt32(5)); }
  uint32_t GetAlto() const { return uint32_t(LeeInt32(9)); }
  int32_t GetRemitente() const { return LeeInt32(POS_REMITENTE); }
  uint8_t GetReenviado() const { return LeeByte(17); }
  void SetReenviado(uint8_t u) { EscribeByte(17, u); }
};

// The relayed byte of a type that has one (-1 for the others).
int32_t OffsetReenviado(int32_t iTipo);
