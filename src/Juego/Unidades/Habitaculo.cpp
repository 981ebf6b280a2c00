/*
 * Keeps a unit's seats, passengers and reservations in step and mirrors the result in the owner's
 * flag words. Init reads kind, flags and seats from a data node; MeteBicho then picks a seat and
 * ties seat, passenger record and unit together, while SacaBicho works out the exit, drops the
 * record and tells the owner. A seat left through SacaBicho keeps its used marks until
 * LiberaAsiento clears them, so it is not handed out in between. Boarding and leaving both
 * republish the owner's bits before sending their message. Run carries the side over to the owner,
 * and Destruye ends boarding and Run alike.
 */
#include "Juego/Unidades/Habitaculo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <new>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosComponentes.h"

namespace {

// Visibility kinds of the first word the cabin publishes on its owner.
constexpr uint32_t FV_HAB_ALIADO = 1u << 11;
constexpr uint32_t FV_HAB_ALIADO_VACIO = 1u << 12;
constexpr uint32_t FV_HAB_DESTRUIDO = 1u << 13;

// One row per cabin kind: uFlags seeds the cabin's flag word, and uBitsDueno are the owner's use
// bits, published while entry is allowed and seat 0 is free.
struct TFilaTipo {
  const char* szNombre;
  uint32_t uFlags;
  uint32_t uBitsDueno;
};
// Rows must keep the order of TTipo, because Init stores the row index as m_iTipo. For example
// 0x417 contains 0x1, 0x2, 0x4 and 0x10: seat 0 kept for a driver, side from the passengers, a
// driver's place, land driving. 0x216 lacks 0x1, so there anyone may take seat 0 first.
constexpr TFilaTipo kTipos[CHabitaculo::NUM_TIPOS] = {
    {"CAMION", 0x417, FU_COND_TIERRA},
    {"ZODIAC", 0x427, FU_COND_AGUA},
    {"PATRULLERA", 0x427, FU_COND_AGUA},
    {"TANQUE", 0x617, FU_COND_TIERRA},
    {"WILLIS", 0x417, FU_COND_TIERRA},
    {"NIDO_AMETRALLADORAS", 0x216, FU_COND_ARMA_ESTATICA},
    {"CANION_ESTATICO", 0x216, FU_COND_ARMA_ESTATICA},
    {"CASA", 0x8, 0},
    {"ASCENSOR", 0x45, FU_COND_VEH_COLGADO},
    {"SILLA", 0x1, FU_COND_TIERRA},
};

// A FLAGS text switches on either a bit of the flag word or a whole byte member, reached through a
// pointer to member; the half that does not apply is 0 or null.
struct TFlagNombre {
  const char* szNombre;
  uint32_t uBit;                     // of the cabin's flag word, or 0
  uint8_t CHabitaculo::*pByte;       // or an option byte
};
const TFlagNombre kFlags[] = {
    {"PLAZAS_ILIMITADAS", CHabitaculo::FH_PLAZAS_ILIMITADAS, nullptr},
    {"TODOS_PINTABLES", 0, &CHabitaculo::m_bTodosPintables},
    {"PERMITE_OIDO", CHabitaculo::FH_PERMITE_OIDO, nullptr},
    {"PERMITE_VISTA", CHabitaculo::FH_PERMITE_VISTA, nullptr},
    {"CHIVA_BANDO", 0, &CHabitaculo::m_bChivaBando},
    {"USA_SALIDA_DEFECTO", 0, &CHabitaculo::m_bUsaSalidaDefecto},
    {"USA_ENTRADA_DEFECTO", 0, &CHabitaculo::m_bUsaEntradaDefecto},
    {"USA_SALIDA_PUNTOMANEJO", 0, &CHabitaculo::m_bUsaSalidaPuntoManejo},
    {"USA_SALIDA_PUNTOFUERAHAB", 0, &CHabitaculo::m_bUsaSalidaPuntoFueraHab},
    {"OBVIA_BANDOS", 0, &CHabitaculo::m_bObviaBandos},
};

// Same order as TRepresentacionExterior, since LeePlaza stores the matching index as the enum
// value.
constexpr const char* kRepresentaciones[] = {"EN_TORRETA", "DISPARADOR_CANION_ESTATICO", "VIGIA_CANION_ESTATICO"};

// Degrees of the data to a binary angle (2^32 per turn), through 64 bits.
uint32_t Angulo(const CMsb* pNodo, const char* szClave) {
  // A missing key counts as 0 degrees; 90 degrees is a quarter turn, 0x40000000.
  return det::angle_from_degrees(static_cast<double>(pNodo->GetFloatDef(szClave, 0.0f)));
}

// An absent or empty name gives -1 without a search, and -1 is what later code takes as no
// sequence.
int32_t SecuenciaDe(const CMsb* pNodo, const char* szClave) {
  char sz[100];
  pNodo->GetStringDef(szClave, sz, sizeof(sz), "");
  return sz[0] ? BuscaSecuenciaGlobal(sz, true) : -1;
}

// FST_ANDANDO (1) .. FST_BUSCANDO_EN_VENTANA (40) by name; 0 for any other text.
int32_t EstadoFisicoPorNombre(const char* szNombre) {
  // The search starts at 1, which leaves 0 free to mean that no state matched.
  for (int32_t i = FST_ANDANDO; i < NUM_ESTADOS_FISICOS; ++i) {
    const char* szTabla = CBicho::GetNombreEstadoFisico(i);
    // Table names may end in blanks, so the length is taken without them; requiring equal lengths
    // keeps a mere prefix from matching.
    size_t n = std::strlen(szTabla);
    while (n > 0 && szTabla[n - 1] == ' ') --n;
    if (std::strlen(szNombre) == n && std::strncmp(szTabla, szNombre, n) == 0) return i;
  }
  return 0;
}

// Fills the slots by physical state, not by position in the list. Unknown states are skipped, so
// slot 0 stays empty, and a repeated state overwrites the earlier entry.
void LeeSecuenciasPlaza(const CMsb* pLista, TSecuenciaPlaza (&aSlots)[TPlazaHabitaculo::NUM_SLOTS]) {
  if (!pLista) return;
  for (int32_t i = 0; i < pLista->GetNumIndexed(); ++i) {
    const CMsb* pReg = pLista->GetIndexed(i);
    if (!pReg) continue;
    char szEstado[100];
    pReg->GetStringDef("ESTADO_FISICO", szEstado, sizeof(szEstado), "--");
    const int32_t iEstado = EstadoFisicoPorNombre(szEstado);
    if (iEstado == 0) continue;
    // The slot counts as present even when SEC is missing and the sequence is -1, which is why
    // CalculaSalida tests both.
    aSlots[iEstado].bPresente = 1;
    aSlots[iEstado].iSecuencia = SecuenciaDe(pReg, "SEC");
  }
}

void LeePlaza(const CMsb* pNodo, TPlazaHabitaculo& plaza) {
  LeeSecuenciasPlaza(pNodo->GetTagged("ENTRADA"), plaza.aEntrada);
  LeeSecuenciasPlaza(pNodo->GetTagged("SALIDA"), plaza.aSalida);
  pNodo->GetVector3Def("XYZ_DENTRO", plaza.vXYZDentro, 0, 0, 0);
  plaza.aAnguloDentro = Angulo(pNodo, "ANGULODENTRO");
  plaza.iAnimDentro = SecuenciaDe(pNodo, "ANIM_DENTRO");
  if (const CMsb* pFlags = pNodo->GetTagged("FLAGS")) {
    for (int32_t i = 0; i < pFlags->GetNumIndexed(); ++i) {
      char sz[100];
      if (const CMsb* p = pFlags->GetIndexed(i)) p->GetString(sz, sizeof(sz)); else continue;
      if (std::strcmp(sz, "PINT") == 0) plaza.bPintable = 1;
      if (std::strcmp(sz, "COND") == 0) plaza.bConductor = 1;
    }
  }
  // The mere presence of EXTERIOR marks the seat; a representation text outside the table leaves
  // eRepresentacion at EXT_NINGUNA.
  if (const CMsb* pExt = pNodo->GetTagged("EXTERIOR")) {
    plaza.bExterior = 1;
    char sz[100];
    pExt->GetStringDef("TIPO_REPRESENTACION", sz, sizeof(sz), "");
    for (int32_t i = 0; i < 3; ++i)
      if (std::strcmp(sz, kRepresentaciones[i]) == 0) plaza.eRepresentacion = i;
    pExt->GetVector3Def("XYZ_FUERA", plaza.vXYZFuera, 0, 0, 0);
    plaza.aAnguloFuera = Angulo(pExt, "ANGULOFUERA");
  }
}

// A passenger shows or hides and its animator rides on the owner's graphic or leaves it.
void Muestra(CBicho* pBicho, bool b) { pBicho->SetVisible(b); }
void Engancha(CBicho* pBicho, CBicho* pDueno) {
  if (pBicho->m_pAnimador) pBicho->m_pAnimador->EnganchaA(pDueno);
}
void Desengancha(CBicho* pBicho) {
  if (pBicho->m_pAnimador) pBicho->m_pAnimador->Desengancha();
}

}  // namespace

// Turns the offset counterclockwise by the origin's angle, then adds the origin. With origin (10,
// 5), a quarter turn and offset (2, 0), the result is (10, 7).
void PosMundoDesdeOffsetLocal(const TVector3& vOffset, uint32_t aLocal, const TVector3& vOrigen, CSector* pSector,
                              uint32_t aOrigen, TVector3* pvPos, uint32_t* paAngulo) {
  const double r = det::radians_from_angle(aOrigen);
  const double c = det::cos(r), s = det::sin(r);
  TVector3 v{static_cast<float>(vOrigen.x + vOffset.x * c - vOffset.y * s),
             static_cast<float>(vOrigen.y + vOffset.x * s + vOffset.y * c), vOrigen.z + vOffset.z};
  // The floor is sampled at the turned x and y, so this must follow the rotation; the origin's z
  // then no longer counts.
  if (pSector) v.z = pSector->GetAltura(v.x, v.y) + vOffset.z;
  if (pvPos) *pvPos = v;
  // Unsigned addition wraps at a full turn: 0xC0000000 plus 0x80000000 gives 0x40000000.
  if (paAngulo) *paAngulo = aOrigen + aLocal;
}

float DistanciaContornoLocal(const CVolumenColision* v, float dx, float dy) {
  constexpr float kFuera = 0.01f;
  if (!v) return kFuera;
  if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) return static_cast<const Cilindro*>(v)->m_fRadio + kFuera;
  if (v->m_eTipo != CVolumenColision::VOL_POLIGONO) return kFuera;
  // The ray runs 1000 units from the local origin, so with a unit direction a crossing parameter
  // times 1000 is a distance: a single crossing at 0.002 gives 2.01 with the margin.
  constexpr float kLargo = 1000.0f;
  float t[2];
  TCruceArista ar[2];
  const int32_t k = CruceSegmentoVolumen({0, 0}, {dx * kLargo, dy * kLargo}, *v, {0, 0, 0}, 0, t, ar);
  if (k == CRUCE_NINGUNO) return kFuera;
  // With two crossings the second parameter is the one used.
  return t[k == CRUCE_DOS ? 1 : 0] * kLargo + kFuera;
}

// Applies the transposed rotation: point (10, 7) seen from (10, 5) with a quarter turn gives back
// (2, 0). The z is measured from the origin and not from the floor, so it undoes the forward
// function's height only where that one ran without a sector or the floor lies at the origin's z.
void OffsetLocalDesdePosMundo(const TVector3& vPunto, uint32_t aOtro, const TVector3& vOrigen, uint32_t aOrigen,
                              TVector3* pvOffset, uint32_t* paAngulo) {
  const double r = det::radians_from_angle(aOrigen);
  const double c = det::cos(r), s = det::sin(r);
  const double dx = double(vPunto.x) - double(vOrigen.x), dy = double(vPunto.y) - double(vOrigen.y);
  if (pvOffset) *pvOffset = {static_cast<float>(s * dy + c * dx), static_cast<float>(c * dy - s * dx), vPunto.z - vOrigen.z};
  if (paAngulo) *paAngulo = aOtro - aOrigen;
}

const char* CHabitaculo::NombreTipo(int32_t iTipo) { return iTipo >= 0 && iTipo < NUM_TIPOS ? kTipos[iTipo].szNombre : nullptr; }

// Relies on CAMION to WILLIS being consecutive values; a new kind placed between them would become
// a vehicle.
bool CHabitaculo::EsTipoVehiculo(int32_t iTipo) { return (iTipo >= CAMION && iTipo <= WILLIS) || iTipo == CANION_ESTATICO; }

CHabitaculo::CHabitaculo() = default;

CHabitaculo::~CHabitaculo() {
  // The walk holds the passenger list, so it has to let go before the list is emptied or
  // destroyed.
  m_Recorrido.Termina();
  Libera();
}

// Seats and passenger records point at each other, so they are released together. The cabin owns
// the records and the seat array, but not the units they refer to.
void CHabitaculo::LiberaRegistros() {
  m_Recorrido.Termina();
  VaciaBorrando(m_Pasajeros);
  VaciaBorrando(m_Reservas);
  delete[] m_pAsientos;
  m_pAsientos = nullptr;
  m_iNumAsientos = 0;
}

void CHabitaculo::Libera() {
  if (!m_bInicializado) return;
  LiberaRegistros();
  m_bInicializado = 0;
}

int32_t CHabitaculo::Init(CBicho* pDueno, const CMsb* pNodo) {
  // Libera also lowers m_bInicializado, which LiberaRegistros does not; without it a failed second
  // Init would leave the cabin looking initialised.
  if (m_bInicializado) Libera();
  LiberaRegistros();
  m_iTipo = TIPO_NINGUNO;
  m_iAnimConducirDelante = m_iAnimConducirAtras = -1;
  m_pDueno = nullptr;
  m_uFlags = 0;
  m_bTodosPintables = 0;
  m_vPosDefectoEntrada = m_vPosDefectoSalida = TVector3{0, 0, 0};
  m_aAngDefectoEntrada = m_aAngDefectoSalida = 0;
  m_bChivaBando = m_bUsaSalidaDefecto = m_bUsaEntradaDefecto = m_bUsaSalidaPuntoManejo = 0;
  m_bUsaSalidaPuntoFueraHab = m_bObviaBandos = 0;
  m_eUltimoBando = NEUTRAL;
  m_bAliadoVacioMostrado = m_bDestruido = m_bListo = 0;
  m_bPermiteEntrar = 1;
  m_uContadorCambios = 0;
  if (!pDueno || !pNodo) return 1;

  m_pDueno = pDueno;
  m_eUltimoBando = pDueno->m_eBando;
  char sz[100];
  // A text that matches no kind leaves TIPO_NINGUNO, and then the flag word comes from FLAGS
  // alone.
  pNodo->GetStringDef("TIPO", sz, sizeof(sz), "DESCONOCIDO");
  for (int32_t i = 0; i < NUM_TIPOS; ++i) {
    if (std::strcmp(sz, kTipos[i].szNombre) != 0) continue;
    m_iTipo = i;
    m_uFlags |= kTipos[i].uFlags;
    // First value of the owner's use bits; ActualizaEstadoPublicado recomputes them from the seats
    // on later changes.
    pDueno->m_uFlagsUsable |= kTipos[i].uBitsDueno | FU_MONTA;
    break;
  }
  if (const CMsb* pFlags = pNodo->GetTagged("FLAGS")) {
    for (int32_t i = 0; i < pFlags->GetNumIndexed(); ++i) {
      const CMsb* p = pFlags->GetIndexed(i);
      if (!p) continue;
      p->GetString(sz, sizeof(sz));
      for (const TFlagNombre& f : kFlags) {
        if (!sz[0] || std::strcmp(sz, f.szNombre) != 0) continue;
        m_uFlags |= f.uBit;
        if (f.pByte) this->*f.pByte = 1;
      }
    }
  }
  m_iAnimConducirDelante = SecuenciaDe(pNodo, "ANIM_CONDUCIR_HACIA_DELANTE");
  m_iAnimConducirAtras = SecuenciaDe(pNodo, "ANIM_CONDUCIR_HACIA_ATRAS");
  pNodo->GetVector3Def("POS_DEFECTO_ENTRADA", m_vPosDefectoEntrada, 0, 0, 0);
  pNodo->GetVector3Def("POS_DEFECTO_SALIDA", m_vPosDefectoSalida, 0, 0, 0);
  m_aAngDefectoEntrada = Angulo(pNodo, "ANG_DEFECTO_ENTRADA");
  m_aAngDefectoSalida = Angulo(pNodo, "ANG_DEFECTO_SALIDA");

  // DATOS must exist for each kind: empty when places are unlimited, since those passengers get no
  // seat, and with at least one entry otherwise.
  const CMsb* pDatos = pNodo->GetTagged("DATOS");
  if (!pDatos) return 1;
  const int32_t n = pDatos->GetNumIndexed();
  if (m_uFlags & FH_PLAZAS_ILIMITADAS) {
    if (n != 0) return 1;
  } else if (n <= 0 || LeeAsientos(pDatos) != 0) {
    return 1;
  }
  m_bListo = 1;
  m_bInicializado = 1;
  return 0;
}

int32_t CHabitaculo::LeeAsientos(const CMsb* pDatos) {
  const int32_t n = pDatos->GetNumIndexed();
  m_pAsientos = new (std::nothrow) TPlazaHabitaculo[n];
  if (!m_pAsientos) return 1;
  bool bHayConductor = false;
  for (int32_t i = 0; i < n; ++i) {
    // The index is set even for a null entry, which stays as a default seat so that positions
    // still agree with the data.
    m_pAsientos[i].iIndice = i;
    if (const CMsb* p = pDatos->GetIndexed(i)) LeePlaza(p, m_pAsientos[i]);
    bHayConductor = bHayConductor || m_pAsientos[i].bConductor;
  }
  // A cabin with a driver's place and no driver's seat seats nobody.
  m_iNumAsientos = (m_uFlags & FH_TIENE_CONDUCTOR) && !bHayConductor ? 0 : n;
  return 0;
}

// Rebuilds the links between passengers and seats from the stored seat index, in both directions.
void CHabitaculo::PostCarga() {
  for (auto* n = m_Pasajeros.Primero(); n; n = m_Pasajeros.Siguiente(n)) {
    TPasajeroHabitaculo* p = n->m_Elemento;
    // Cleared before the checks, so a passenger without a seat or with an index out of range ends
    // with null and not a stale pointer.
    p->pAsiento = nullptr;
    if (!p->bTieneAsiento || p->iAsiento < 0 || p->iAsiento >= m_iNumAsientos) continue;
    p->pAsiento = &m_pAsientos[p->iAsiento];
    p->pAsiento->pPasajero = p;
  }
}

// ---- Queries ----

bool CHabitaculo::PuedeConducirlo(const CBicho* pBicho) const {
  if (!m_bInicializado || !pBicho || !(m_uFlags & FH_TIENE_CONDUCTOR)) return false;
  // The first terrain flag found decides: a ZODIAC (0x427) has 0x20 but not 0x10, so bit 0x2 of
  // the unit's vehicles is tested. A driver's place with no terrain flag admits no driver.
  if (m_uFlags & FH_COND_TIERRA) return (pBicho->m_uVehiculos & 0x1) != 0;
  if (m_uFlags & FH_COND_AGUA) return (pBicho->m_uVehiculos & 0x2) != 0;
  if (m_uFlags & FH_COND_BIT18) return (pBicho->m_uVehiculos & (1u << 18)) != 0;
  return false;
}

TPasajeroHabitaculo* CHabitaculo::GetConductor() const {
  // Looking at seat 0 is enough, because BuscaDesde gives the driver mark to no other seat.
  return m_iNumAsientos > 0 && m_pAsientos[0].bUsadoPorConductor ? m_pAsientos[0].pPasajero : nullptr;
}

// Reads the mark and not the passenger, so between SacaBicho and LiberaAsiento it can still be
// true while GetConductor is already null.
bool CHabitaculo::TieneConductor() const { return m_iNumAsientos > 0 && m_pAsientos[0].bUsadoPorConductor; }

TPasajeroHabitaculo* CHabitaculo::BuscaPasajero(const CBicho* pBicho) const {
  for (auto* n = m_Pasajeros.Primero(); n; n = m_Pasajeros.Siguiente(n))
    if (n->m_Elemento->pBicho == pBicho) return n->m_Elemento;
  return nullptr;
}

int32_t CHabitaculo::CuentaPasajerosAliados() const {
  int32_t i = 0;
  for (auto* n = m_Pasajeros.Primero(); n; n = m_Pasajeros.Siguiente(n))
    if (n->m_Elemento->pBicho && n->m_Elemento->pBicho->m_eBando == ALIADO) ++i;
  return i;
}

int32_t CHabitaculo::CuentaPasajerosAlemanes() const {
  int32_t i = 0;
  for (auto* n = m_Pasajeros.Primero(); n; n = m_Pasajeros.Siguiente(n))
    if (n->m_Elemento->pBicho && n->m_Elemento->pBicho->m_eBando == ALEMAN) ++i;
  return i;
}

TBando CHabitaculo::GetBando() const {
  if (!m_pDueno) return NEUTRAL;
  // Without either side flag, as in a CASA (0x8), the cabin leaves the owner's side as it is.
  if (!(m_uFlags & (FH_CONDUCTOR_EN_0 | FH_BANDO_PASAJEROS))) return m_pDueno->m_eBando;
  if (m_bObviaBandos) return m_pDueno->m_eBandoInicial;
  // An empty cabin falls back to the owner's initial side, unless CHIVA_BANDO makes it keep the
  // last side remembered by Run.
  if (m_Pasajeros.Num() == 0) return m_bChivaBando ? m_eUltimoBando : m_pDueno->m_eBandoInicial;
  // One ally aboard outweighs all other passengers.
  return CuentaPasajerosAliados() > 0 ? ALIADO : m_pDueno->m_eBando;
}

// ---- Reservations ----

TReservaHabitaculo* CHabitaculo::BuscaReserva(const CBicho* pBicho) const {
  for (auto* n = m_Reservas.Primero(); n; n = m_Reservas.Siguiente(n))
    if (n->m_Elemento->pBicho == pBicho) return n->m_Elemento;
  return nullptr;
}

// A reservation does not mark the seat as used; it only gives EligeAsiento its first place to
// look. The same unit may hold several: BuscaReserva returns the first and QuitaReservas removes
// them all.
int32_t CHabitaculo::Reserva(CBicho* pBicho, int32_t iAsiento, uint8_t uValor) {
  if ((m_uFlags & FH_PLAZAS_ILIMITADAS) || !pBicho || iAsiento < 0 || iAsiento >= m_iNumAsientos) return 1;
  auto* r = new TReservaHabitaculo{pBicho, iAsiento, uValor};
  if (m_Reservas.Anade(r)) return 0;
  // The list took no ownership when it refused, so the record is freed here.
  delete r;
  return 1;
}

void CHabitaculo::QuitaReservas(CBicho* pBicho) {
  auto* n = m_Reservas.Primero();
  while (n) {
    // The next node is fetched first, because Borra invalidates the current one.
    auto* pSiguiente = m_Reservas.Siguiente(n);
    if (n->m_Elemento->pBicho == pBicho) {
      delete n->m_Elemento;
      m_Reservas.Borra(n);
    }
    n = pSiguiente;
  }
}

// ---- Boarding ----

TPasajeroHabitaculo* CHabitaculo::BuscaDesde(CBicho* pBicho, int32_t iDesde) {
  // Takes the first unused seat from iDesde to the end, without wrapping round; a negative start
  // counts as 0.
  for (int32_t i = iDesde < 0 ? 0 : iDesde; i < m_iNumAsientos; ++i) {
    TPlazaHabitaculo& plaza = m_pAsientos[i];
    if (plaza.bUsado) continue;
    auto* p = new TPasajeroHabitaculo{1, 0, i, &plaza, pBicho};
    plaza.bUsado = 1;
    plaza.pPasajero = p;
    // Only a unit able to drive gets the mark on seat 0; another unit may sit there, but then the
    // cabin has no driver.
    const bool bConductor = i == 0 && (m_uFlags & FH_TIENE_CONDUCTOR) && PuedeConducirlo(pBicho) && !plaza.bUsadoPorConductor;
    if (bConductor) plaza.bUsadoPorConductor = 1;
    if (m_Pasajeros.Anade(p)) return p;
    // Refused by the list: the seat goes back as it was and the search goes on.
    plaza.bUsado = 0;
    plaza.pPasajero = nullptr;
    if (bConductor) plaza.bUsadoPorConductor = 0;
    delete p;
  }
  return nullptr;
}

TPasajeroHabitaculo* CHabitaculo::EligeAsiento(CBicho* pBicho, const TReservaHabitaculo* pReserva) {
  if (!m_bInicializado || !pBicho || m_Pasajeros.Num() >= m_iNumAsientos) return nullptr;
  TPasajeroHabitaculo* p = nullptr;
  // A reserved seat that is already used is ignored, and in that case the reservation is kept for
  // later.
  const bool bReservaLibre = pReserva && pReserva->iAsiento < m_iNumAsientos && !m_pAsientos[pReserva->iAsiento].bUsado;
  if (bReservaLibre) p = BuscaDesde(pBicho, pReserva->iAsiento);
  if (!p && !(m_uFlags & FH_CONDUCTOR_EN_0)) p = BuscaDesde(pBicho, 0);
  if (!p && (m_uFlags & FH_CONDUCTOR_EN_0)) {
    if (PuedeConducirlo(pBicho)) {
      p = BuscaDesde(pBicho, m_pAsientos[0].bUsadoPorConductor ? 1 : 0);
    } else {
      // Non-drivers fill seat 0 last: with three free seats they take 1, then 2, then 0. A driver
      // starts at 0, or at 1 when seat 0 already carries the driver mark.
      p = BuscaDesde(pBicho, 1);
      if (!p) p = BuscaDesde(pBicho, 0);
    }
  }
  // This frees the record behind pReserva, so neither this method nor its caller may read it
  // afterwards.
  if (p && bReservaLibre) QuitaReservas(pBicho);
  return p;
}

TPasajeroHabitaculo* CHabitaculo::MeteBicho(CBicho* pBicho, int32_t eEstadoFisico) {
  const TReservaHabitaculo* pReserva = BuscaReserva(pBicho);
  // m_bListo is 0 once the cabin is destroyed, and a busy motor also refuses boarding.
  if (!m_bInicializado || !pBicho || !m_bListo || (m_pDueno->m_pMotor && m_pDueno->m_pMotor->EstaOcupado()))
    return nullptr;
  // Copied now because EligeAsiento may delete the reservation, while the entry message below
  // still needs its value.
  const uint8_t uValorReserva = pReserva ? pReserva->uValor : 0;
  TPasajeroHabitaculo* p = nullptr;
  if (m_uFlags & FH_PLAZAS_ILIMITADAS) {
    // A record without a seat: bTieneAsiento 0 tells PostCarga not to read the index 0 as a real
    // seat.
    p = new TPasajeroHabitaculo{0, 0, 0, nullptr, pBicho};
    if (!m_Pasajeros.Anade(p)) {
      delete p;
      return nullptr;
    }
  } else if (!(p = EligeAsiento(pBicho, pReserva))) {
    return nullptr;
  }
  if (pBicho->m_pUsoHabitaculo) pBicho->m_pUsoHabitaculo->SetPasajero(p);
  ++m_uContadorCambios;
  p->uEstado = 0;
  // Aboard, the unit has no sector of its own; CalculaSalida finds one again from the owner's
  // position.
  pBicho->m_Pos.pSector = nullptr;
  pBicho->m_bPosPendiente = 0;
  // Aboard, the senses stay only where the cabin lets them.
  pBicho->ActivaVista((m_uFlags & FH_PERMITE_VISTA) != 0);
  pBicho->ActivaOido((m_uFlags & FH_PERMITE_OIDO) != 0);
  pBicho->SetHabitaculoDentro(m_pDueno);
  // Vehicle passengers are attached whatever their seat says; elsewhere a paintable seat decides
  // both visibility and attachment.
  if (EsTipoVehiculo(m_iTipo)) {
    Engancha(pBicho, m_pDueno);
  } else {
    const bool bPintado = p->pAsiento ? p->pAsiento->bPintable != 0 : m_bTodosPintables != 0;
    Muestra(pBicho, bPintado);
    if (bPintado) Engancha(pBicho, m_pDueno);
  }
  // Runs once the passenger is in the list and the seat is marked, so the counts include it, and
  // before the message, so the receiver sees the new bits.
  ActualizaEstadoPublicado();
  // The record lives on the stack, so the pointer is good only during the call to RecibeMensaje.
  TMensajePasajeroEntrado msg{p, eEstadoFisico, uValorReserva};
  m_pDueno->RecibeMensaje(MSG_PASAJERO_RECIENENTRADO, reinterpret_cast<intptr_t>(&msg));
  return p;
}

// ---- Leaving ----

bool CHabitaculo::SacaBicho(CBicho* pBicho, int32_t eEstadoFisico, bool bQuiereSecuencia) {
  TPasajeroHabitaculo* p = m_bInicializado ? BuscaPasajero(pBicho) : nullptr;
  if (!p) return false;
  bool bUsable = false;
  TVector3 vPos{0, 0, 0};
  CSector* pSector = nullptr;
  uint32_t aAngulo = 0;
  int32_t iSecuencia = -1;
  // Must come before the unlinking below, because the exit sequence is read from the passenger's
  // seat.
  CalculaSalida(p, eEstadoFisico, &bUsable, &vPos, &pSector, &aAngulo, &iSecuencia);
  TMensajePasajeroSalido msg;
  // Everything the message needs is copied here, since the passenger record is deleted before the
  // message goes out.
  msg.pBicho = pBicho;
  msg.uEstado = p->uEstado;
  msg.bUsadoPorConductor = p->pAsiento ? p->pAsiento->bUsadoPorConductor : 0;
  msg.iAsiento = p->iAsiento;
  // A caller that wants no sequence gets -1, but the position and angle are still delivered.
  msg.bUsable = bUsable && bQuiereSecuencia;
  msg.iSecuencia = msg.bUsable ? iSecuencia : -1;
  msg.vPos = vPos;
  msg.aAngulo = aAngulo;

  const TPlazaHabitaculo* pAsiento = p->pAsiento;
  if (EsTipoVehiculo(m_iTipo)) {
    // A passenger from a non-paintable seat is shown and attached to the vehicle; SueltaAnimador
    // or LiberaAsiento detaches it later.
    if (pAsiento && !pAsiento->bPintable) {
      Muestra(pBicho, true);
      Engancha(pBicho, m_pDueno);
    }
  } else {
    // With an exit sequence to play the animator is not detached at this point.
    if (!msg.bUsable) Desengancha(pBicho);
    Muestra(pBicho, true);
  }

  // Only a passenger whose state byte is 0 may leave; the changes above stay either way.
  CLista<TPasajeroHabitaculo*>::Nodo* n = m_Pasajeros.Primero();
  while (n && !(n->m_Elemento->pBicho == pBicho && n->m_Elemento->uEstado == 0)) n = m_Pasajeros.Siguiente(n);
  if (!n) return false;
  TPasajeroHabitaculo* pSale = n->m_Elemento;
  m_Pasajeros.Borra(n);
  // Only the pointer is cleared: bUsado stays set, so BuscaDesde passes over this seat until
  // LiberaAsiento.
  if (pSale->pAsiento) pSale->pAsiento->pPasajero = nullptr;
  // Read before pSale is deleted, as it is needed for the detaching below.
  const bool bPintado = pSale->pAsiento ? pSale->pAsiento->bPintable != 0 : m_bTodosPintables != 0;
  // Cleared only if it still refers to this record, so a link to another passenger record
  // survives.
  if (pBicho->m_pUsoHabitaculo && pBicho->m_pUsoHabitaculo->GetPasajero() == pSale)
    pBicho->m_pUsoHabitaculo->SetPasajero(nullptr);
  delete pSale;

  ++m_uContadorCambios;
  pBicho->ActivaVista(true);
  pBicho->ActivaOido(true);
  if (!EsTipoVehiculo(m_iTipo) && bPintado) Desengancha(pBicho);
  ActualizaEstadoPublicado();
  m_pDueno->RecibeMensaje(MSG_PASAJERO_RECIENSALIDO, reinterpret_cast<intptr_t>(&msg));
  return true;
}

void CHabitaculo::CalculaSalida(TPasajeroHabitaculo* pPasajero, int32_t eEstadoFisico, bool* pbUsable, TVector3* pvPos,
                                CSector** ppSector, uint32_t* paAngulo, int32_t* piSecuencia) {
  // On an early return no output is written, so callers must preset them, as SacaBicho does.
  if ((pvPos == nullptr) != (ppSector == nullptr)) return;
  // This range check also keeps eEstadoFisico inside the aSalida slots indexed below.
  if (!pPasajero || !m_pDueno || eEstadoFisico < FST_ANDANDO || eEstadoFisico > FST_BUSCANDO_EN_VENTANA) return;
  const CBicho* pBicho = pPasajero->pBicho;
  const Animador* pAnimador = pBicho ? pBicho->m_pAnimador : nullptr;
  const TSecuenciaPlaza* pSlot = pPasajero->pAsiento ? &pPasajero->pAsiento->aSalida[eEstadoFisico] : nullptr;
  bool bUsable = pSlot && pSlot->bPresente && pAnimador && pSlot->iSecuencia >= 0 && pAnimador->TieneSecuencia(pSlot->iSecuencia);
  const TVector3& vDueno = m_pDueno->m_Pos.vPos;
  if (bUsable && (pvPos || piSecuencia)) {
    int32_t aRel = 0, aDesp = 0;
    float fDist = 0, fAltura = 0;
    pAnimador->GetAngGen(pSlot->iSecuencia, aRel);
    // The sequence gives its end point in polar form relative to the owner. With the owner at (10,
    // 5) and angle 0, a bearing of a quarter turn and distance 3 lead to (10, 8).
    pAnimador->GetPosRelGen(pSlot->iSecuencia, aDesp, fDist, fAltura);
    // Binary angle to radians with the single-precision pi, as every angle of the game.
    const double th = static_cast<double>(static_cast<int32_t>(m_pDueno->m_aAngulo + static_cast<uint32_t>(aDesp))) *
                      static_cast<double>(3.14159265f) / 2147483648.0;
    if (pvPos)
      *pvPos = TVector3{static_cast<float>(vDueno.x + fDist * det::cos(th)), static_cast<float>(vDueno.y + fDist * det::sin(th)),
                        vDueno.z + fAltura};
    if (paAngulo) *paAngulo = m_pDueno->m_aAngulo + static_cast<uint32_t>(aRel);
    if (piSecuencia) *piSecuencia = pSlot->iSecuencia;
  } else if (!bUsable && pvPos && paAngulo) {
    // Without a usable sequence the exit is the cabin's default offset, turned by the owner's
    // angle.
    PosMundoDesdeOffsetLocal(m_vPosDefectoSalida, m_aAngDefectoSalida, vDueno, m_pDueno->m_Pos.pSector,
                             m_pDueno->m_aAngulo, pvPos, paAngulo);
  }
  if (pvPos && ppSector) {
    *ppSector = nullptr;
    // The sector is looked up at the owner's z plus the height of its volume. If one is found, its
    // floor replaces the z computed above; if none is, the exit is not usable even with a valid
    // sequence.
    CSector* pSectorDueno = m_pDueno->m_Pos.pSector;
    const float fAlturaVol = m_pDueno->m_pVolColision ? m_pDueno->m_pVolColision->m_fAltura : 0.0f;
    if (pSectorDueno && pSectorDueno->m_pMapa)
      *ppSector = pSectorDueno->m_pMapa->GetSector(pvPos->x, pvPos->y, vDueno.z + fAlturaVol);
    if (*ppSector)
      pvPos->z = (*ppSector)->GetAltura(pvPos->x, pvPos->y);
    else
      bUsable = false;
  }
  if (pbUsable) *pbUsable = bUsable;
}

// Final release of a seat after leaving. The unit may be null, in which case only the seat is
// reset; the passenger list is not touched.
void CHabitaculo::LiberaAsiento(CBicho* pBicho, int32_t iAsiento) {
  if (iAsiento < 0 || iAsiento >= m_iNumAsientos) return;
  if (pBicho) {
    Desengancha(pBicho);
    pBicho->SetHabitaculoDentro(nullptr);
  }
  TPlazaHabitaculo& plaza = m_pAsientos[iAsiento];
  plaza.bUsado = plaza.bUsadoPorConductor = plaza.bExteriorOcupado = 0;
  plaza.pPasajero = nullptr;
}

// Undoes the attachment SacaBicho makes for non-paintable seats; paintable seats and passengers
// without a seat are left alone.
void CHabitaculo::SueltaAnimador(TPasajeroHabitaculo* pPasajero) {
  if (pPasajero && pPasajero->pAsiento && !pPasajero->pAsiento->bPintable && pPasajero->pBicho)
    Desengancha(pPasajero->pBicho);
}

// ---- Published state, side and life cycle ----

void CHabitaculo::SetPermiteEntrar(bool b) {
  // The byte governs the published bits only; MeteBicho decides by m_bListo, the motor and the
  // free seats.
  m_bPermiteEntrar = b ? 1 : 0;
  ActualizaEstadoPublicado();
}

void CHabitaculo::ActualizaEstadoPublicado() {
  if (!m_pDueno) return;
  uint32_t& uUsable = m_pDueno->m_uFlagsUsable;
  if (m_uFlags & FH_PLAZAS_ILIMITADAS) {
    uUsable |= FU_MONTA;
  } else {
    // With three seats, two passengers keep FU_MONTA set and the third clears it.
    const bool bHueco = m_bPermiteEntrar && m_Pasajeros.Num() < m_iNumAsientos;
    uUsable = bHueco ? (uUsable | FU_MONTA) : (uUsable & ~FU_MONTA);
    // The test keeps TIPO_NINGUNO (-1) from indexing the table.
    const uint32_t uBits = m_iTipo >= 0 ? kTipos[m_iTipo].uBitsDueno : 0;
    // Any occupant of seat 0, driver or not, withdraws the kind's use bits.
    const bool bConducible = m_bPermiteEntrar && m_iNumAsientos > 0 && !m_pAsientos[0].bUsado;
    uUsable = bConducible ? (uUsable | uBits) : (uUsable & ~uBits);
  }
  if (m_bObviaBandos) return;
  uint32_t& uVis = m_pDueno->m_uFlagsVisibilidad[0];
  // The two allied marks exclude each other; after destruction neither is set again.
  if (CuentaPasajerosAliados() > 0) {
    uVis &= ~FV_HAB_ALIADO_VACIO;
    if (!m_bDestruido) uVis |= FV_HAB_ALIADO;
    return;
  }
  uVis &= ~FV_HAB_ALIADO;
  // With no ally aboard, the mark appears once while somebody targets the owner; the latch keeps
  // it from being raised again until Run resets it.
  if (!m_bDestruido && !m_bAliadoVacioMostrado && m_pDueno->m_pEncuesta && m_pDueno->m_pEncuesta->EresTargetDeAlguien()) {
    uVis |= FV_HAB_ALIADO_VACIO;
    m_bAliadoVacioMostrado = 1;
  }
}

void CHabitaculo::Run() {
  if (!m_bListo || !m_pDueno) return;
  const TBando eBando = GetBando();
  // Only the allied side is remembered; before that, m_eUltimoBando holds the owner's side from
  // Init.
  if ((m_uFlags & (FH_CONDUCTOR_EN_0 | FH_BANDO_PASAJEROS)) && !m_bObviaBandos && m_Pasajeros.Num() > 0 &&
      eBando == ALIADO)
    m_eUltimoBando = ALIADO;
  m_pDueno->m_eBando = eBando;
  // The marks and the latch stay as long as somebody targets the owner, and are reset on the first
  // Run after that.
  if (m_pDueno->m_pEncuesta && m_pDueno->m_pEncuesta->EresTargetDeAlguien()) return;
  m_pDueno->m_uFlagsVisibilidad[0] &= ~(FV_HAB_DESTRUIDO | FV_HAB_ALIADO_VACIO);
  m_bAliadoVacioMostrado = 0;
}

void CHabitaculo::Destruye() {
  // Stops both MeteBicho and Run, so the destroyed mark set below is not wiped by the next Run.
  m_bListo = 0;
  m_bDestruido = 1;
  if (!m_pDueno) return;
  m_pDueno->m_uFlagsVisibilidad[0] &= ~(FV_HAB_ALIADO | FV_HAB_ALIADO_VACIO);
  m_pDueno->m_uFlagsVisibilidad[0] |= FV_HAB_DESTRUIDO;
}

// ---- Passenger walk ----

void CHabitaculo::ComienzaRecorrido() { m_Recorrido.Comienza(m_Pasajeros, true); }

TPasajeroHabitaculo* CHabitaculo::Actual() const { return m_Recorrido.Actual(); }

// Removal in mid-walk goes through the iterator, which holds the list. Unlike SacaBicho it frees
// the seat's marks at once, ignores uEstado and sends no message.
void CHabitaculo::QuitaActual() {
  TPasajeroHabitaculo* p = m_Recorrido.Actual();
  if (!p) return;
  if (p->pAsiento) {
    p->pAsiento->bUsado = p->pAsiento->bUsadoPorConductor = p->pAsiento->bExteriorOcupado = 0;
    p->pAsiento->pPasajero = nullptr;
  }
  m_Recorrido.BorraActual();
}

// ---- Debug panel ----

void CHabitaculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  auto siNo = [](bool b) { return b ? "SI" : "NO"; };
  std::string s;
  char sz[512];
  // A cabin with unlimited places has no seats to inspect, so it prints a fixed text instead of
  // yes or no.
  const char* szConductor =
      (m_uFlags & FH_PLAZAS_ILIMITADAS) ? "<> (plazas infinitas)" : siNo(m_iNumAsientos > 0 && m_pAsientos[0].bUsadoPorConductor);
  // The byte FA is the accented u in Latin-1; the escape ends there because the following m is not
  // a hexadecimal digit.
  std::snprintf(sz, sizeof(sz), "N\xFAmero de pasajeros:    %d\nTiene conductor:        %s\n", m_Pasajeros.Num(), szConductor);
  s += sz;
  if (m_Reservas.Num() > 0) {
    s += "Reservas...\n";
    for (auto* n = m_Reservas.Primero(); n; n = m_Reservas.Siguiente(n)) {
      const TReservaHabitaculo* r = n->m_Elemento;
      // Each block is formatted into the fixed buffer, where snprintf cuts long text, and then
      // appended to s.
      std::snprintf(sz, sizeof(sz), "Bicho: %s\n       asiento %d\n", r->pBicho ? r->pBicho->m_szToken : "NULL", r->iAsiento);
      s += sz;
    }
  }
  s += "Asientos...\n";
  for (int32_t i = 0; i < m_iNumAsientos; ++i) {
    const TPlazaHabitaculo& a = m_pAsientos[i];
    const char* szPasajero = a.pPasajero && a.pPasajero->pBicho ? a.pPasajero->pBicho->m_szToken : "NULL";
    std::snprintf(sz, sizeof(sz),
                  "Asiento %i...\n"
                  "     Pintable:              %s\n"
                  "     Asiento conductor:     %s\n"
                  "     Usado:                 %s\n"
                  "     Usado por conductor:   %s\n"
                  "     Pasajero:              \"%s\"\n",
                  i, siNo(a.bPintable), siNo(a.bConductor), siNo(a.bUsado), siNo(a.bUsadoPorConductor), szPasajero);
    s += sz;
  }
  pTraza->AddEntry("HABITACULO: ", "GENERAL", s.c_str());
}
