#pragma once
// What the cursor families share: the game's unit behind a picked unit, the words of the acting
// squad member's record, the target's kind and record, and the clicks that order.
#include <cstdint>

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"

struct TInfoPuerta;
struct TInfoVentana;

namespace cursores {

// Bits of the squad member's state word.
constexpr uint32_t EST_EN_MOVIMIENTO = 0x80;
constexpr uint32_t EST_ASOMADO = 0xf00;  // to a window, door, ladder or ladder access
constexpr uint32_t EST_APUNTANDO_POR_VENTANA = 0x1000;
constexpr uint32_t EST_MANTIENE_CURSOR = 0x8000;  // a right click keeps the shooting cursor
constexpr uint32_t EST_PRIMER_PUNTO = 0x10;       // the trip-wire's first point is marked
constexpr uint32_t EST_APUNTA_CON_PUNTERO = 0x20000;
constexpr uint32_t EST_ESCONDIDO = 0x40000;
constexpr uint32_t EST_EN_HOYO = 0x80000;
// Bits of his ability word.
constexpr uint32_t CAP_LIBERA_PRISIONEROS = 0x1;
constexpr uint32_t CAP_ROBA = 0x4;
constexpr uint32_t CAP_PUEDE_NADAR = 0x4;
constexpr uint32_t CAP_BUCEA_POR_PUERTA = 0x20;
constexpr uint32_t CAP_COLGARSE = 0x100;
constexpr uint32_t CAP_CRAMPONES = 0x800;
constexpr uint32_t CAP_FACHADA = 0x1000;
constexpr uint32_t CAP_DERRIBA_PUERTAS = 0x10000;
constexpr uint32_t CAP_AMORDAZA = 0x20000;
// His equipment set (two words): the lock pick in the first, the key in the second.
constexpr uint32_t EQ_GANZUA = 0x20000000;
constexpr uint32_t EQ_LLAVE = 0x4000;
// The unit's kind word (its first visibility word).
constexpr uint32_t CLASE_SOLDADO = 0x1;
constexpr uint32_t CLASE_PATRULLERO = 0x8;
constexpr uint32_t CLASE_NINO = 0x8000;
constexpr uint32_t CLASE_ATONTADO = 0x80000;
constexpr uint32_t CLASE_RATERO_PEGADO = 0x2000000;
// The captive mark of a squad member held at the start (his captivity bits: tortured, tied).
constexpr uint32_t CAUTIVO = 0x4 | 0x20;

inline const CBicho* Unidad(const IBicho* p) { return dynamic_cast<const CBicho*>(p); }
inline CBicho* Unidad(IBicho* p) { return dynamic_cast<CBicho*>(p); }
inline const TInfoAliado* Info(const CBicho* p) { return p ? p->m_pInfoAliado : nullptr; }
inline uint32_t Estado(const CBicho* p) { return Info(p) ? Info(p)->m_uEstado : 0; }
inline uint32_t Capacidades(const CBicho* p) { return Info(p) ? Info(p)->m_uCapacidades : 0; }
inline uint32_t PuedeUsar(const CBicho* p) { return Info(p) ? Info(p)->m_uPuedeUsar : 0; }
inline uint32_t Carga(const CBicho* p) { return Info(p) ? Info(p)->m_uClasesObjeto : 0; }
inline bool TieneGanzua(const CBicho* p) { return Info(p) && (Info(p)->m_uPermisos[0] & EQ_GANZUA); }
inline bool TieneLlave(const CBicho* p) { return Info(p) && (Info(p)->m_uPermisos[1] & EQ_LLAVE); }
inline bool SeMueve(const CBicho* p) { return (Estado(p) & EST_EN_MOVIMIENTO) != 0; }
inline int32_t Tipo(const IBicho* p) { return p ? p->m_eTipoInfoEspecial : INFO_ESPECIAL_NINGUNO; }
inline bool FueraDeCombate(const IBicho* p) {
  return !p || (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0;
}
inline bool EsSoldado(const IBicho* p) {
  return !FueraDeCombate(p) && (Tipo(p) == INFO_ESPECIAL_ALEMAN_SCRIPT || Tipo(p) == INFO_ESPECIAL_SOLDADO_PATRULLA);
}
inline uint32_t Clase(const IBicho* p) {
  const CBicho* b = Unidad(p);
  return b ? b->m_uFlagsVisibilidad[0] : 0;
}
inline bool Canijo(const IBicho* p) { return p && (p->m_uFlagsBicho & FL_BICHO_CANIJO); }

inline bool EsPulsacionIzquierda(int32_t iCodigo) { return iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK; }
// Sub-kind 1 (run) for a double click.
inline void Corre(TOrdenUsuario& o, int32_t iCodigo) {
  if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
}
// The pointed unit, or null without a pick.
inline IBicho* Apuntado(const TInfoPickVisor* pInfo) { return pInfo ? pInfo->pBicho : nullptr; }
inline CSector* SectorApuntado(const TInfoPickVisor* pInfo) { return pInfo ? pInfo->pSector : nullptr; }

// The shot tests take the shooter as the world does; the cursors only ask.
inline CBicho* Tirador(const CBicho* p) { return const_cast<CBicho*>(p); }
// The weapon's shot at the pointed unit, dummy and (with no dummy in the way) point.
inline bool ABicho(const TInfoPickVisor& info, const CBicho& actor, int32_t iArma) {
  CBicho* b = Unidad(info.pBicho);
  return b && PuedeDispararArmaABicho(b, Tirador(&actor), iArma);
}
inline bool ADummy(const TInfoPickVisor& info, const CBicho& actor, int32_t iArma) {
  return info.pDummy && PuedeDispararArmaADummy(info.pDummy, Tirador(&actor), iArma);
}
inline bool APunto(const TInfoPickVisor& info, const CBicho& actor, int32_t iArma) {
  return !info.pDummy && info.pSector && PuedeDispararArmaAPunto(info.vMundo, info.pSector, Tirador(&actor), iArma);
}
// The unit the member carries (the first reference of his record), or null.
inline const CBicho* Llevado(const CBicho* p) {
  return Info(p) ? static_cast<const CBicho*>(Info(p)->m_pOcupacion) : nullptr;
}
// The door and window records of a unit of that kind, or null.
inline const TInfoPuerta* PuertaDe(const IBicho* p) {
  return Tipo(p) == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(p->m_pInfoEspecial) : nullptr;
}
inline const TInfoVentana* VentanaDe(const IBicho* p) {
  return Tipo(p) == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(p->m_pInfoEspecial) : nullptr;
}

// A unit order on the target.
inline void OrdenABicho(TOrdenUsuario& o, TVerbo eVerbo, IBicho* pBicho) {
  o.eVerbo = eVerbo;
  o.u.pBicho = pBicho;
}

}  // namespace cursores
