#include "Juego/GestorOrdenesUsuario.h"

#include <cstdint>

#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"

int32_t GestorOrdenesUsuario::Init() {
  m_bIniciado = 0;
  m_iTotalPendiente = 0;
  m_iNumPendientes = 0;
  m_iCapacidadPaquete = CAPACIDAD_PAQUETE;
  m_bPartidaRed = g_ServiciosMision.fnPartidaRed && g_ServiciosMision.fnPartidaRed() ? 1 : 0;
  m_bIniciado = 1;
  return 0;
}

void GestorOrdenesUsuario::Libera() {
  m_iTotalPendiente = 0;
  m_iNumPendientes = 0;
  m_bIniciado = 0;
}

int32_t GestorOrdenesUsuario::DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden) {
  if (!pBicho || !pOrden) {
    GLOG("ERR: GestorOrdenesUsuario::DaOrden sin bicho u orden\n");
    return 1;
  }
  if (m_bPartidaRed) {
    GLOG("ERR: -red- la orden para %s no tiene forma de red todavia\n", pBicho->m_szToken);
    return 1;
  }
  pBicho->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(pOrden));
  return 0;
}
