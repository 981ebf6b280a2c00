/*
 * Routes each order down one of two paths fixed by the network flag that Init reads. DaOrden
 * either hands the order to the unit at once and then checks its packed form, or packs it into
 * m_Pendientes for VuelcaOrdenesEnMensaje to copy out oldest first. Knowledge of the verbs stays
 * behind the order forms service, which also unpacks and delivers what EjecutaOrdenDeRed receives.
 * m_iTotalPendiente mirrors the bytes held in the queue, so the two have to change together.
 */
#include "Juego/GestorOrdenesUsuario.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "Base/BufferBytes.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"

namespace {

// Looked up on each use and may be null, so callers test it first.
IFormasOrden* Formas() { return g_ServiciosMision.pFormasOrden; }

const char* NombreVerbo(const TOrdenUsuario& orden) { return Formas() ? Formas()->NombreVerbo(orden) : "?"; }

}  // namespace

GestorOrdenesUsuario::GestorOrdenesUsuario() = default;
GestorOrdenesUsuario::~GestorOrdenesUsuario() = default;

int32_t GestorOrdenesUsuario::Init() {
  m_bIniciado = 0;
  m_bPartidaRed = 0;
  m_iTotalPendiente = 0;
  m_Pendientes.clear();
  // Without the forms service there is no table to check, and that counts as a whole one.
  const bool bTablaEntera = !Formas() || Formas()->CompruebaTabla();
  m_iCapacidadPaquete = CAPACIDAD_PAQUETE;
  m_bPartidaRed = g_ServiciosMision.fnPartidaRed && g_ServiciosMision.fnPartidaRed() ? 1 : 0;
  m_bIniciado = bTablaEntera ? 1 : 0;
  return bTablaEntera ? 0 : 1;
}

void GestorOrdenesUsuario::Libera() {
  m_iTotalPendiente = 0;
  m_Pendientes.clear();
  m_bIniciado = 0;
}

int32_t GestorOrdenesUsuario::DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden) {
  if (!pBicho || !pOrden) {
    GLOG("ERR: GestorOrdenesUsuario::DaOrden sin bicho u orden\n");
    return 1;
  }
  if (!m_bPartidaRed) {
    // The message carries the caller's own pointer, which is why the order has to outlive this
    // call.
    pBicho->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(pOrden));
    CompruebaEmpaquetado(pBicho, *pOrden);
    return 0;
  }
  GLOG("INF: %s\n", NombreVerbo(*pOrden));
  std::unique_ptr<CBufferBytes> pPaquete = EmpaquetaOrden(pBicho, *pOrden);
  if (!pPaquete) {
    GLOG("ERR: -red- la orden %s para %s no se puede empaquetar\n", NombreVerbo(*pOrden), pBicho->m_szToken);
    return 1;
  }
  // Counts the bytes used, not the capacity: a 40-byte order adds 40 although its buffer holds
  // 102. VuelcaOrdenesEnMensaje subtracts the same figure.
  m_iTotalPendiente += static_cast<int32_t>(pPaquete->GetUsado());
  m_Pendientes.push_back(std::move(pPaquete));
  return 0;
}

std::unique_ptr<CBufferBytes> GestorOrdenesUsuario::EmpaquetaOrden(const IBicho* pBicho, const TOrdenUsuario& orden) const {
  if (!Formas()) return nullptr;
  std::vector<uint8_t> bytes;
  bytes.reserve(CAPACIDAD_PAQUETE);
  Formas()->Empaqueta(pBicho, orden, bytes);
  // Sized by its content: long names are given room rather than cut.
  const auto uCapacidad = static_cast<uint32_t>(bytes.size() > CAPACIDAD_PAQUETE ? bytes.size() : CAPACIDAD_PAQUETE);
  auto pPaquete = std::make_unique<CBufferBytes>();
  if (pPaquete->Set(uCapacidad, nullptr, CBufferBytes::MODO_NUEVO) != 0) return nullptr;
  pPaquete->Escribe(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return pPaquete->HayError() ? nullptr : std::move(pPaquete);
}

bool GestorOrdenesUsuario::DesempaquetaOrden(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden) const {
  pBicho = nullptr;
  return Formas() && Formas()->Desempaqueta(buffer, pBicho, orden);
}

void GestorOrdenesUsuario::CompruebaEmpaquetado(const IBicho* pBicho, const TOrdenUsuario& orden) const {
  if (!Formas()) return;
  // The result is a set of bits, so one order can fail both checks below.
  const int32_t iDifiere = Formas()->CompruebaEmpaquetado(pBicho, orden);
  const char* szVerbo = NombreVerbo(orden);
  ASSERTGLOG(!(iDifiere & IFormasOrden::DIFIERE_ORDEN),
             "LA ORDEN: %s tiene alg\xFAn problema para ser usada en juego en red\n", szVerbo);
  ASSERTGLOG(!(iDifiere & IFormasOrden::DIFIERE_BICHO),
             "LA ORDEN: %s tiene alg\xFAn problema para ser usada en juego en red, concretamente el bicho no queda bien\n",
             szVerbo);
}

int32_t GestorOrdenesUsuario::VuelcaOrdenesEnMensaje(CBufferBytes& mensaje) {
  int32_t iEscritas = 0;
  while (!m_Pendientes.empty()) {
    const CBufferBytes& orden = *m_Pendientes.front();
    const uint32_t uLibre = mensaje.GetTam() - mensaje.GetPosicion();
    // With 300 bytes free and orders of 120, 150 and 60 waiting, the first two are written and the
    // third, facing 30 free bytes, stays queued.
    if (orden.GetUsado() > uLibre) {
      if (iEscritas > 0) break;
      GLOG("ERR: -red- una orden de %u bytes no cabe en un mensaje de %u: descartada\n", orden.GetUsado(), uLibre);
    } else {
      mensaje.Escribe(orden.GetDatos(), orden.GetUsado());
      ++iEscritas;
    }
    // Reached by written and discarded orders alike. The subtraction comes before pop_front
    // because orden refers to the buffer that the pop destroys.
    m_iTotalPendiente -= static_cast<int32_t>(orden.GetUsado());
    m_Pendientes.pop_front();
  }
  return iEscritas;
}

bool GestorOrdenesUsuario::EjecutaOrdenDeRed(CBufferBytes& mensaje, IInfoDebugRed* pInfoDebug) {
  const char* szVerbo = Formas() ? Formas()->EntregaDeRed(mensaje) : nullptr;
  if (!szVerbo) return false;
  if (pInfoDebug) {
    // A long verb name is cut to fit the 128 bytes, and its line break is then lost.
    char szLinea[128];
    std::snprintf(szLinea, sizeof szLinea, "-----ORDEN: %s -----\n", szVerbo);
    pInfoDebug->AnadeInfoDebug(szLinea);
  }
  return true;
}
