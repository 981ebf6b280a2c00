/*
 * Answers questions about a unit by reaching its squad behaviour through one shared lookup and
 * reading the running action or weapon handler afresh on each call.
 */
#include "AccionAliado.h"

#include "Juego/Manejables/AUAcuchillar.h"
#include "Juego/Manejables/AUCoger.h"
#include "Juego/Manejables/AccionesEscondite.h"
#include "Juego/Manejables/AccionesObstaculo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/GestorDisparadorAliado.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Both casts give null on a null pointer or another type, so callers need only test this result.
CComporUsuario* Usuario(IBicho* pBicho) {
  auto* b = dynamic_cast<CBicho*>(pBicho);
  return b ? dynamic_cast<CComporUsuario*>(b->m_pComportamiento) : nullptr;
}

}  // namespace

// The header's extern declarations give these constants external linkage; a namespace-scope const
// would otherwise stay private to this file.
const int32_t kTipoAccionSaltarValla = AUSaltarValla::TIPO;
const int32_t kTipoAccionCoger = AUCoger::TIPO;
const int32_t kTipoAccionAcuchillar = AUAcuchillar::TIPO;

int32_t TipoAccionActiva(IBicho* pBicho) {
  const CComporUsuario* u = Usuario(pBicho);
  const CAcUsuario* a = u ? u->GetAUActiva() : nullptr;
  return a ? a->GetTipo() : -1;
}

bool AliadoActuando(IBicho* pBicho) {
  const CComporUsuario* u = Usuario(pBicho);
  return u && (u->GetAUActiva() || u->GetActuando());
}

// A hiding action that runs with m_bEscondido unset still yields false.
bool AliadoEscondido(IBicho* pBicho) {
  const CComporUsuario* u = Usuario(pBicho);
  const auto* a = u ? dynamic_cast<const AUEsconderse*>(u->GetAUActiva()) : nullptr;
  return a && a->m_bEscondido;
}

bool AliadoConArmaDesenfundada(IBicho* pBicho) {
  const CComporUsuario* u = Usuario(pBicho);
  return u && u->GetDisparador() && u->GetDisparador()->EstaDesenfundada();
}
