// The message decoder alone: raw bytes as a peer sends them become a message of their type's
// class, which is checked; one that passes has every field of its kind read, its orders (when it
// carries them) walked byte by byte from their position, and is copied as the server relays it
// (relayed byte set, the check pair's sender named), a copy that must still pass. Whatever comes,
// nothing reads past the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Red/MsgRed.h"

namespace {

// Every field the kind's accessors give, folded so that the reads are not dropped.
uint64_t LeeCampos(CMsgRed& m) {
  uint64_t h = 0;
  auto Suma = [&h](int64_t v) { h = h * 31 + uint64_t(v); };
  switch (m.GetTipo()) {
    case CMsgRed::CHAT: Suma(static_cast<CMsgRedChat&>(m).GetTexto()[0]); break;
    case CMsgRed::SET_ALIADO_ESCOGIDO: Suma(static_cast<CMsgRedAliadoEscogido&>(m).GetAliado()); break;
    case CMsgRed::SET_DATOS_JUGADOR: {
      const auto& d = static_cast<CMsgRedDatosJugador&>(m);
      Suma(d.GetJugador()), Suma(d.GetBando()), Suma(d.GetReenviado());
      break;
    }
    case CMsgRed::SET_COLOR_JUGADOR: {
      const auto& c = static_cast<CMsgRedColorJugador&>(m);
      Suma(c.GetJugador()), Suma(c.GetColor());
      break;
    }
    case CMsgRed::SET_DATOS_PARTIDA: {
      const auto& d = static_cast<CMsgRedDatosPartida&>(m);
      for (int32_t i = 0; i < CMsgRedDatosPartida::NUM_ALIADOS; ++i) Suma(d.GetPropietario(i));
      Suma(d.GetOpcionVersus()), Suma(d.GetDificultad()), Suma(d.GetRemota());
      break;
    }
    case CMsgRed::SET_DATOS_CHEATS: {
      const auto& c = static_cast<CMsgRedDatosCheats&>(m);
      Suma(c.GetVuelta());
      for (int32_t i = 0; i < 4; ++i) Suma(c.GetSwitch(i));
      break;
    }
    case CMsgRed::SWITCH_CHEAT: {
      const auto& c = static_cast<CMsgRedSwitchCheat&>(m);
      Suma(c.GetVuelta()), Suma(c.GetTipoCheat()), Suma(c.GetReenviado());
      break;
    }
    case CMsgRed::SALVAR_PARTIDA:
    case CMsgRed::CARGAR_PARTIDA:
    case CMsgRed::RESTART_MISION:
    case CMsgRed::SALIR_DE_BRIEFING:
    case CMsgRed::ABANDONAR_JUEGO: {
      const auto& p = static_cast<CMsgRedPeticion&>(m);
      Suma(p.GetVuelta()), Suma(p.GetReenviado());
      break;
    }
    case CMsgRed::ORDENES_USUARIO: {
      auto& o = static_cast<CMsgRedOrdenesUsuario&>(m);
      Suma(o.GetVuelta()), Suma(o.GetJugador()), Suma(o.GetReenviado());
      o.PosicionOrdenes();
      for (int32_t k = 0; k < o.GetNumOrdenes(); ++k) {
        uint8_t b = 0;
        o.GetBuffer().Lee(&b, 1);
        if (o.GetBuffer().HayError()) __builtin_trap();  // the check let a count past the bytes through
        Suma(b);
      }
      break;
    }
    case CMsgRed::SEND_CRC: {
      const auto& c = static_cast<CMsgRedSendCrc&>(m);
      Suma(c.GetVuelta()), Suma(c.GetBajo()), Suma(c.GetAlto()), Suma(c.GetRemitente()), Suma(c.GetReenviado());
      break;
    }
    default: break;
  }
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > CMsgRed::MAX_TAM) return 0;
  std::unique_ptr<CMsgRed> m = CMsgRed::Crea(size > 0 ? data[0] : 255);
  // Both ways the session takes received bytes.
  std::unique_ptr<CMsgRed> tomado = CMsgRed::Crea(size > 0 ? data[0] : 255);
  const bool bFallo = m->InicializaDesdeDatos(data, uint32_t(size), 2, 0);
  const bool bFalloTomado = tomado->InicializaDesdeDatos(std::vector<uint8_t>(data, data + size), 2, 0);
  if (bFallo != bFalloTomado) __builtin_trap();
  char szNombre[8];
  m->CopiaNombreTipo(szNombre, sizeof szNombre);
  volatile bool bFlags = m->EsDeSincronizacion() || m->SeTraza();
  (void)bFlags;
  std::string sMotivo;
  if (bFallo || !m->EsValido(&sMotivo)) {
    if (!bFallo && tomado->EsValido()) __builtin_trap();
    return 0;
  }
  volatile uint64_t h = LeeCampos(*m);
  (void)h;
  // The copy the server relays.
  std::unique_ptr<CMsgRed> copia = CMsgRed::Crea(uint8_t(m->GetTipo()));
  if (copia->InicializaDesdeDatos(m->GetDatos(), m->GetTam(), 1, 0)) return 0;
  if (const int32_t iReenviado = OffsetReenviado(copia->GetTipo()); iReenviado >= 0)
    copia->EscribeByte(uint32_t(iReenviado), 1);
  if (copia->GetTipo() == CMsgRed::SEND_CRC) copia->EscribeInt32(CMsgRedSendCrc::POS_REMITENTE, 2);
  if (!copia->EsValido()) __builtin_trap();
  h = LeeCampos(*copia);
  return 0;
}
