/*
 * Reads an entity's token and kind from its definition and moves its state to or from a saved
 * game. The initialised byte joins the two: Init sets it once a token is found, and it leads the
 * record, so an entity without it saves that byte and nothing more.
 */
#include "Juego/Mundo/Ente.h"

#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t Ente::Init(const CMsb* pDefinicion) {
  Termina();
  m_uFlags |= FL_ENTE_ACTIVO;
  const CMsb* pToken = pDefinicion ? pDefinicion->GetTagged("TOKEN") : nullptr;
  if (pToken) {
    pToken->ToToken(m_szToken);
    m_iTipo = pDefinicion->GetIntDef("TIPO", 0);
    m_bInicializado = 1;
    return 0;
  }
  std::strcpy(m_szToken, "DESCONOCIDO");
  GLOG("WAR: No Encontrado Tag: %s\n", "TOKEN");
  GLOG("Token del bicho no encontrado\n");
  GLOG("ERR: No Encontrado Tag: %s\n", "TOKEN");
  // This line ends in a carriage return, not a line feed: the entity error's own text.
  std::string sLinea = "ERR: Se Produjo un error al cargar el ente: ";
  sLinea += m_szToken;
  sLinea += '\r';
  GLOG("%s", sLinea.c_str());
  return 1;
}

int32_t Ente::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // When loading, the byte has just been replaced by the stored one, so this tests the record.
  if (!m_bInicializado) return 0;
  c.Etiqueta("ENTE", false);
  c.I32(m_iTipo);
  c.U32(m_uFlags);
  if (!c.Bien()) return 1;
  const bool bToken = GrabaCargaToken(bGraba ? 1 : 0, m_szToken, pStream) == 0;
  if (bToken) {
    uint32_t u = m_uReservado;
    // Low byte first: 0x1234 travels as 0x34, 0x12.
    uint8_t ab[2] = {uint8_t(u), uint8_t(u >> 8)};
    c.Bytes(ab, 2);
    if (!bGraba) m_uReservado = uint16_t(ab[0] | ab[1] << 8);
  }
  c.Etiqueta("ENTE", false);
  if (!bToken) m_bInicializado = 0;
  return bToken && c.Bien() && !pStream->HayError() ? 0 : 1;
}
