/*
 * Fills a position from its Msb entry, lends it to one unit at a time and keeps the window or door
 * tied to it blocked while it is occupied. Reserva or Ocupa puts the occupant in, OcupaCompleta
 * turns a reservation into an occupation, and Desocupa empties the place; m_bReservada tells
 * Desocupa whether there is a block to lift. Occupant, transfer and zone are each held as text and
 * as a pointer. Saving writes the texts; loading with grabacarga finds the zone again but leaves
 * both unit pointers null until PostCarga runs.
 */
#include "Juego/Geometria/PosPredef.h"

#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/GrabaCarga.h"

namespace {

const char* Token(const IBicho* p) { return p ? p->m_szToken : "NULL"; }

// The type tag has to match before the cast, since m_pInfoEspecial holds a different structure for
// each kind of unit. A null unit or another kind gives null, which the callers take as not a
// window.
TInfoVentana* InfoVentana(IBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial) : nullptr;
}
TInfoPuerta* InfoPuerta(IBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<TInfoPuerta*>(p->m_pInfoEspecial) : nullptr;
}

}  // namespace

void CPosPredef::Limpia() {
  m_bValida = m_bTieneNombre = m_bReservada = 0;
  m_szNombre[0] = m_szOcupante[0] = m_szZonaTarget[0] = m_szTransfer[0] = '\0';
  m_iEstadoLogico = 0;
  m_iEscenarioTarget = -1;
  m_aAngulo = 0;
  m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pTransfer = nullptr;
  m_pOcupante = nullptr;
  m_pZonaTarget = nullptr;
}

void CPosPredef::SetNombre(const char* szNombre) {
  CopiaCortada(m_szNombre, sizeof m_szNombre, szNombre ? szNombre : "");
  m_bTieneNombre = 1;
}

void CPosPredef::BuscaZonaTarget() {
  m_pZonaTarget = nullptr;
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenarioTarget) : nullptr;
  if (pMapa && m_szZonaTarget[0]) m_pZonaTarget = pMapa->BuscaZonaPorNombre(m_szZonaTarget);
}

// The name is read first because the messages further down quote it. m_bValida goes to 1 only at
// the end, so an entry whose position or state fails stays at 0, with the fields read so far still
// filled in.
int32_t CPosPredef::Init(const CMsb* pEntrada) {
  Limpia();
  if (!pEntrada) {
    m_bValida = 1;
    return 0;
  }
  if (pEntrada->GetTagged("NOMBRE")) {
    pEntrada->GetStringDef("NOMBRE", m_szNombre, sizeof m_szNombre, "");
    m_bTieneNombre = 1;
  }
  if (const CMsb* pAngulo = pEntrada->GetTagged("ANGULO")) pAngulo->ToAngulo(m_aAngulo);
  char szContexto[80];
  std::snprintf(szContexto, sizeof szContexto, "Pos de Posici\xF3n: %s", m_szNombre);
  // r carries the first failure: the zone and the state are read only once the position has
  // succeeded. A bad zone is just logged and leaves r at 0, so the position can still become valid
  // without one.
  int32_t r = LeePosicion(pEntrada, &m_Pos, false, szContexto, true);
  if (r == 0) {
    if (const CMsb* pZona = pEntrada->GetTagged("ZONA_TARGET")) {
      if (pZona->GetNumIndexed() == 2) {
        char szEscenario[32] = {};
        if (const CMsb* p0 = pZona->GetIndexed(0)) p0->GetString(m_szZonaTarget, sizeof m_szZonaTarget);
        if (const CMsb* p1 = pZona->GetIndexed(1)) p1->GetString(szEscenario, sizeof szEscenario);
        m_iEscenarioTarget = g_pMundo ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
        BuscaZonaTarget();
        if (!m_pZonaTarget)
          GLOG("ERR: En la posici\xF3n :%s no se ha encontrado la zonaTarget: %s de escenario: %s\n", m_szNombre,
               m_szZonaTarget, szEscenario);
      } else {
        GLOG("ERR: la zona target de la posici\xF3n: %s no est\xE1 bien.\n", m_szNombre);
      }
    }
    r = LeeEstado(pEntrada);
  }
  if (r != 0) {
    GLOG("ERR: la posici\xF3n: %s no est\xE1 funcional por un error de inicializaci\xF3n\n", m_szNombre);
    return r;
  }
  pEntrada->GetStringDef("TRANSFER", m_szTransfer, sizeof m_szTransfer, "");
  if (m_szTransfer[0] && g_pMundo) m_pTransfer = g_pMundo->GetBicho(m_szTransfer);
  m_bValida = 1;
  return 0;
}

// The first occupant wins: a second request is logged and changes neither the pointer nor the
// token, even when it comes from the same unit.
void CPosPredef::PonOcupante(IBicho* pBicho) {
  if (m_pOcupante) {
    GLOG("ERR: la posici\xF3n: %s ya tiene  de ocupante a: %s. Lo ha intentado el bicho:%s \n", m_szNombre,
         m_pOcupante->m_szToken, Token(pBicho));
    return;
  }
  m_pOcupante = pBicho;
  CopiaCortada(m_szOcupante, sizeof m_szOcupante, pBicho ? pBicho->m_szToken : "");
}

void CPosPredef::Reserva(IBicho* pBicho) {
  PonOcupante(pBicho);
  m_bReservada = 1;
}

void CPosPredef::Ocupa(IBicho* pBicho) {
  PonOcupante(pBicho);
  // An occupant with this flag at 0 is what Desocupa takes as a blocked transfer.
  m_bReservada = 0;
  BloqueaTransfer();
}

void CPosPredef::OcupaCompleta(IBicho* pBicho) {
  if (m_pOcupante && m_pOcupante != pBicho)
    GLOG("ERR: la posici\xF3n: %s ha sido intentada pasar de reserva a ocupada completa por: %s pero ya est\xE1 "
         "ocupada por: %s\n",
         m_szNombre, Token(pBicho), m_pOcupante->m_szToken);
  else if (!m_pOcupante)
    GLOG("ERR: Se ha intentado pasar de reserva a ocupada completa la posici\xF3n: %s, que no tiene ocupante\n",
         m_szNombre);
  if (!m_bReservada)
    GLOG("ERR: se ha intentado pasar de reserva a ocupada completa la posici\xF3n: %s, que no estaba reservada\n",
         m_szNombre);
  m_bReservada = 0;
  BloqueaTransfer();
}

void CPosPredef::Desocupa(IBicho* pBicho) {
  // The null test is needed: on an empty position a null unit would equal m_pOcupante and pass for
  // its occupant.
  if (!pBicho || pBicho != m_pOcupante) {
    GLOG("ERR: Se ha intentado quitar un ocupante de una posici\xF3n que no lo tiene, o es distinto del que tiene\n"
         ".Posicion: %s  Ocupante Real: %s,   Ocupante par\xE1metro: %s \n",
         m_szNombre, Token(m_pOcupante), Token(pBicho));
    return;
  }
  m_pOcupante = nullptr;
  m_szOcupante[0] = '\0';
  // A reservation never blocked the transfer, so leaving it unblocks nothing.
  if (!m_bReservada) DesbloqueaTransfer();
  m_bReservada = 0;
}

// Without a transfer, or with one that is neither window nor door, nothing happens. One that is
// already blocked is not blocked again.
void CPosPredef::BloqueaTransfer() {
  if (TInfoVentana* v = InfoVentana(m_pTransfer)) {
    if (!v->EstaBloqueada()) v->Bloquea();
  } else if (TInfoPuerta* p = InfoPuerta(m_pTransfer)) {
    if (!p->EstaBloqueada()) p->Bloquea();
  }
}

void CPosPredef::DesbloqueaTransfer() {
  if (TInfoVentana* v = InfoVentana(m_pTransfer))
    v->Desbloquea();
  else if (TInfoPuerta* p = InfoPuerta(m_pTransfer))
    p->Desbloquea();
}

// Needs the world's units in place, as it looks both up by token. It does not block the transfer
// again.
void CPosPredef::PostCarga() {
  m_pOcupante = nullptr;
  if (m_szOcupante[0] && g_pMundo) m_pOcupante = g_pMundo->GetBicho(m_szOcupante);
  m_pTransfer = m_szTransfer[0] && g_pMundo ? g_pMundo->GetBicho(m_szTransfer) : nullptr;
}

void CPosPredef::SigueTransfer() {
  if (!m_pTransfer || !EsEstadoVentana(m_iEstadoLogico)) return;
  m_Pos = m_pTransfer->m_Pos;
}

int32_t CPosPredef::GetIndiceEscenario() const { return m_Pos.pSector ? m_Pos.pSector->GetIndiceEscenario() : -1; }

int32_t CPosPredef::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  // Three flag bytes at 0 to 2 and three texts of 32 at 3, 35 and 67 end at byte 98. Byte 99 stays
  // 0, and the words follow at 100, 104 and 108, which makes 112.
  uint8_t abBloque[112] = {};
  // Moves a word in either direction, low byte first whatever the machine's own order: 0x01020304
  // is stored as 04 03 02 01, and a scenario of -1 as four FF bytes.
  auto i32 = [&](int32_t off, int32_t& v) {
    if (bGraba) {
      const uint32_t u = static_cast<uint32_t>(v);
      for (int k = 0; k < 4; ++k) abBloque[off + k] = static_cast<uint8_t>(u >> (8 * k));
    } else {
      uint32_t u = 0;
      for (int k = 0; k < 4; ++k) u |= uint32_t(abBloque[off + k]) << (8 * k);
      v = static_cast<int32_t>(u);
    }
  };
  if (bGraba) {
    abBloque[0] = m_bValida, abBloque[1] = m_bTieneNombre, abBloque[2] = m_bReservada;
    std::memcpy(abBloque + 3, m_szNombre, 32);
    std::memcpy(abBloque + 35, m_szOcupante, 32);
    std::memcpy(abBloque + 67, m_szZonaTarget, 32);
    i32(100, m_iEstadoLogico), i32(104, m_iEscenarioTarget), i32(108, m_aAngulo);
  }
  // A failure here on loading returns before a single member has been changed.
  if (GrabaCargaCampo(pStream, bGraba, abBloque, sizeof abBloque) != 0) return 1;
  if (!bGraba) {
    m_bValida = abBloque[0], m_bTieneNombre = abBloque[1], m_bReservada = abBloque[2];
    std::memcpy(m_szNombre, abBloque + 3, 32);
    std::memcpy(m_szOcupante, abBloque + 35, 32);
    std::memcpy(m_szZonaTarget, abBloque + 67, 32);
    // The texts come from the stream, so a terminator is forced before they are used as strings.
    m_szNombre[31] = m_szOcupante[31] = m_szZonaTarget[31] = '\0';
    i32(100, m_iEstadoLogico), i32(104, m_iEscenarioTarget), i32(108, m_aAngulo);
  }
  if (GrabaCargaPosicion(bGraba, &m_Pos, pStream) != 0) return 1;
  if (GrabaCargaCampo(pStream, bGraba, m_szTransfer, sizeof m_szTransfer) != 0) return 1;
  if (!bGraba) {
    m_szTransfer[31] = '\0';
    m_pOcupante = nullptr;
    m_pTransfer = nullptr;
    BuscaZonaTarget();
  }
  return 0;
}

int32_t CPosPredef::LeeEstado(const CMsb* pEntrada) {
  char szContexto[64];
  std::snprintf(szContexto, sizeof szContexto, "Posicion: %s", m_szNombre);
  m_iEstadoLogico = 0;
  return LeeEstadoLogico(pEntrada, &m_iEstadoLogico, false, szContexto);
}

bool CPosPredef::EsEstadoVentana(int32_t iEstado) { return GestorEstadosLogicos::EsEstadoVentanaPorId(iEstado); }
