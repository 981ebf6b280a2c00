/*
 * Runs a squad member's trap work: digging a pit, tying a trip-wire between two points, setting a
 * bear trap and loading an explosive into a trip-wire. For the pit, the wire and the loading,
 * AceptaOrdenEnCurso starts a walk, Run polls movement and sequence states to step the action on,
 * and Para ends it, completing a final step already under way before it resets the fields. Pits
 * and wires are written as text descriptions, named from the member's token and a saved counter,
 * then turned into units. Loading reserves, fills and releases the trip-wire by messages.
 */
#include "Juego/Manejables/AccionesTrampas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/NombreMsb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoTrampas.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GMT = GestorMovimiento;

// Facing tolerance shared by the pit and the wire: a turn is ordered only when the point lies
// outside it.
constexpr float kSemiAnguloTrampa = 2.0f;
// The generated token adds three digits, an underscore and a suffix letter, so 26 characters of
// base give at most 31.
constexpr size_t kMaxTokenBase = 26;

// The arguments are the token, x, y, z and the scenario name; both snprintf calls in
// TextoTrampaFoso must follow this order.
constexpr const char* kTextoFoso =
    "   [    .TOKEN %s    .COLORPUNTOLIBRETA OBJETO    .POS [ .XYZ ( %f %f %f ) .ESC %s ]    .HTIP TPFS    "
    ".VOLCOLISION ( Cilindro [ .RADIO 50 .ALTURA 20 ] )   .ZONASELECCION ( Cilindro [ .RADIO 50 .ALTURA 20 ] )   "
    ".LISTAS ( SELE CHOC )   .COMPORTAMIENTO ( ComporTrampaFoso [ ] )    .ANIMADOR   (     AnimadorSimple     [       "
    ".VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] )       .ANIM MORADO.ANI     ]   ) ] ";
// Takes ten arguments: token, x, y, z, scenario name, the wire's length four times and the angle
// in degrees. Both polygons are strips 10 wide that run from the local origin along x for the
// length, so .ANGULO has to turn them towards the second point.
constexpr const char* kTextoCable =
    "   [    .TOKEN %s    .COLORPUNTOLIBRETA OBJETO    .POS [ .XYZ ( %f %f %f ) .ESC %s ]    .HTIP TPCB    "
    ".VOLCOLISION   ( Poligono  [ .VERTICES (  (   0    0        )  (   0   10        )  (   %f  10        )  "
    "(   %f   0        ) )  .ALTURA 10 ] )   .ZONASELECCION ( Poly3d    [ .VERTICES (  (   0    0        )  "
    "(   0   10        )  (   %f  10        )  (   %f   0        ) )  .ALTURA 10 ] )   .LISTAS ( SELE CHOC )   "
    ".COMPORTAMIENTO ( ComporTrampaCable [ ] )    .ANGULO %f   .ANIMADOR   (     AnimadorSimple     [       "
    ".VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] )       .ANIM MORADO.ANI     ]   ) ] ";

// An index out of range and a null table entry both give "DESCONOCIDO", so a trace can print
// whatever state it finds.
const char* NombreEstadoTrampa(const char* const* aNombres, size_t n, int32_t i) {
  return i >= 0 && size_t(i) < n && aNombres[i] ? aNombres[i] : "DESCONOCIDO";
}

// Accepts a null unit or one without a motor, because Para calls it without checking either.
void ApartableTrampa(CBicho* pBicho, bool b) {
  if (pBicho && pBicho->m_pMotor) pBicho->m_pMotor->SetApartable(b);
}

// The counter after a token was taken from it; it wraps to 0 instead of overflowing.
int32_t SiguienteContador(int32_t i) { return i == std::numeric_limits<int32_t>::max() ? 0 : i + 1; }

// Null when there is no world or no unit; callers pass the result through CompruebaNombreMsb
// before formatting it into a text.
const char* EscenarioTrampa(const CBicho* pBicho) {
  return g_pMundo && pBicho ? g_pMundo->GetNombreEscenario(pBicho->m_iEscenario) : nullptr;
}

// The dig or drop moment: the sequence's time mark, or its first frame when it has none.
bool EnMomentoTrampa(CComporUsuario* pUsuario, const CBicho* pBicho, int32_t iSecuencia) {
  if (pUsuario->TieneMarcasTiempo(iSecuencia)) return pUsuario->EnMarcaTiempo(iSecuencia);
  // Without a time mark the first frame counts as the moment, so the trap is still made.
  if (!pUsuario->EnFrameSecuencia(iSecuencia, 0)) return false;
  GLOG("WAR: %s: Secuencia %d no tiene marca de tiempo\n", pBicho->m_szToken, iSecuencia);
  return true;
}

// The sequence is looked up on the first call only and the index is kept for later ones.
int32_t SecuenciaExcavar() {
  static const int32_t s = FindGlobalSequence("EXCAVAR_TRAMPA_FOSO", false);
  return s;
}

// ATAR_CABLE standing, ATAR_CABLE_EN_TIERRA lying, none (-1) in any other logical state.
int32_t SecuenciaAtar(int32_t iLogico) {
  static const int32_t s = FindGlobalSequence("ATAR_CABLE", false);
  static const int32_t sTierra = FindGlobalSequence("ATAR_CABLE_EN_TIERRA", false);
  // On -1 Ata launches nothing, so a new posture needs its own sequence added here.
  return iLogico == EL_NORMAL ? s : iLogico == EL_TUMBADO ? sTierra : -1;
}

}  // namespace

// ---- Generated trap units ----

std::string TokenTrampa(const char* szToken, int32_t iContador, char cSufijo) {
  char szCifras[16];
  // The precision pads to at least four digits, so reading the last three is always within the
  // string. Counter 7 prints "0007" and gives "007"; counter 1234 gives "234". With token "ABC"
  // and suffix 'T', counter 7 yields "ABC007_T".
  std::snprintf(szCifras, sizeof szCifras, "%.4d", iContador);
  const size_t n = std::strlen(szCifras);
  const std::string base(szToken ? szToken : "", 0, kMaxTokenBase);
  return base + szCifras[n - 3] + szCifras[n - 2] + szCifras[n - 1] + '_' + cSufijo;
}

// Formats twice: the first pass only measures, the second writes into a string of exactly that
// length, with the terminator falling on the string's own. A formatting error (negative n) leaves
// the string empty.
std::string TextoTrampaFoso(const char* szToken, const TVector3& v, const char* szEscenario) {
  const int n = std::snprintf(nullptr, 0, kTextoFoso, szToken, double(v.x), double(v.y), double(v.z), szEscenario);
  std::string s(size_t(n > 0 ? n : 0), '\0');
  std::snprintf(s.data(), s.size() + 1, kTextoFoso, szToken, double(v.x), double(v.y), double(v.z), szEscenario);
  return s;
}

// Converts the direction on the ground plane to an integer angle where half a turn is 2^31,
// ignoring height. The factor is slightly under 1/pi, so an angle of pi ends about 60 units below
// 2^31 and still fits in int32_t; a quarter turn is close to 2^30. Directions with negative y come
// out negative.
int32_t AnguloTrampaCable(const TVector3& vPrimero, const TVector3& vSegundo) {
  const double a = det::atan2(double(vSegundo.y) - double(vPrimero.y), double(vSegundo.x) - double(vPrimero.x));
  return int32_t(uint32_t(int64_t(a * 2147483648.0 * 0.31830987732601135)));
}

// The unit stands at the first point and stretches to the second. From (0, 0, 0) to (30, 40, 0)
// the length is 50 and the angle about 53.13 degrees.
std::string TextoTrampaCable(const char* szToken, const TVector3& vPrimero, const TVector3& vSegundo,
                             const char* szEscenario) {
  // Height counts in the length but not in the angle: a rise lengthens the strip without tilting
  // it.
  const float dx = vSegundo.x - vPrimero.x, dy = vSegundo.y - vPrimero.y, dz = vSegundo.z - vPrimero.z;
  const double L = double(std::sqrt(dx * dx + dy * dy + dz * dz));
  // Back from integer units to degrees: 2^30 * 180 / 2^31 is 90.
  const double fGrados = double(AnguloTrampaCable(vPrimero, vSegundo)) * 180.0 / 2147483648.0;
  const double x = vPrimero.x, y = vPrimero.y, z = vPrimero.z;
  const int n = std::snprintf(nullptr, 0, kTextoCable, szToken, x, y, z, szEscenario, L, L, L, L, fGrados);
  std::string s(size_t(n > 0 ? n : 0), '\0');
  std::snprintf(s.data(), s.size() + 1, kTextoCable, szToken, x, y, z, szEscenario, L, L, L, L, fGrados);
  return s;
}

// Returns null when a name is refused or no unit could be built, and CreaCable relies on that to
// decide whether a use of the wire is spent. Only a unit that was built enters the collision and
// selection lists.
CBicho* CreaTrampaDeTexto(const char* szToken, const char* szEscenario, const std::string& texto) {
  if (!CompruebaNombreMsb(szToken, "token de trampa") || !CompruebaNombreMsb(szEscenario, "escenario de trampa"))
    return nullptr;
  CBicho* pNuevo = CreaBichoDeTexto(szToken, texto, "la trampa");
  if (pNuevo) g_pMundo->MeteBichoEnListas(pNuevo, uint8_t(FL_LISTA_CHOC | FL_LISTA_SELE));
  return pNuevo;
}

// ---- The pit ----

namespace {
// Indexed by state; the null first entry makes the trace print "DESCONOCIDO".
constexpr const char* kNombresFoso[] = {nullptr, "YENDO", "GIRANDO", "LEVANTANDO", "EXCAVANDO", "FRENANDO"};
}  // namespace

int32_t AUExcavarTrampaFoso::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_bExcavada = 0;
  m_PosFoso = {};
  m_iContador = 0;
  return CAcUsuario::Init(pNodo);
}

// Checked again while walking and before digging, because the shovel may leave the member's
// belongings after the order was accepted. The sector must exist and be flagged as one that can be
// dug.
bool AUExcavarTrampaFoso::EsValida() const {
  return m_PosFoso.pSector && (m_PosFoso.pSector->m_uFlags & SECTOR_ENTERRABLE) &&
         m_pBicho->ContieneTipo(INFO_ESPECIAL_PALA);
}

// Returns true when the order was dealt with, even if that meant ending the action, and false for
// a verb it does not handle. A null order changes nothing.
bool AUExcavarTrampaFoso::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_EXCAVA_TRAMPA_FOSO: {
      if (m_uEstado == EXCAVANDO) return false;  // stopped (the pit is made) and started again
      const TDescriptorPos& pos = pOrden->u.pos;
      // An unusable point or a missing shovel also ends a walk already in progress, instead of
      // leaving it heading for the previous point.
      if (!pos.pSector || !(pos.pSector->m_uFlags & SECTOR_ENTERRABLE) || !m_pBicho->ContieneTipo(INFO_ESPECIAL_PALA)) {
        Para(PARA_FIN);
        return true;
      }
      // Kept beyond the walk: EsValida tests its sector and the later turn faces it.
      m_PosFoso = pos;
      m_pUsuario->SetActuando(true);
      m_pUsuario->VeAPunto(pos.vPos, pos.pSector, pOrden->iSubtipo == 1);
      m_uEstado = YENDO;
      // Marks the shovel as in use; Para takes the mark off.
      MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_PALA, true);
      return true;
    }
    case V_DEJA_DE_IR:
      // Only a walk can be braked gently. In other states the order goes straight to Para, which
      // during the dig makes the pit at once.
      if (m_uEstado == YENDO) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

void AUExcavarTrampaFoso::CreaFoso() {
  const std::string token = TokenTrampa(m_pBicho->m_szToken, m_iContador, 'T');
  // The counter moves on before the names are checked, so a failed attempt uses up its number and
  // the next pit gets a different token.
  m_iContador = SiguienteContador(m_iContador);
  const char* szEscenario = EscenarioTrampa(m_pBicho);
  if (!CompruebaNombreMsb(token.c_str(), "token de trampa") || !CompruebaNombreMsb(szEscenario, "escenario de trampa"))
    return;
  // The pit appears where the member stands now, not at the point that was ordered.
  CreaTrampaDeTexto(token.c_str(), szEscenario, TextoTrampaFoso(token.c_str(), m_pBicho->m_Pos.vPos, szEscenario));
}

// The flag limits a dig to one pit, although this runs on each tick of the sequence. If the
// sequence stops before its moment was seen, the flag is still 0 and Para makes the pit.
void AUExcavarTrampaFoso::Excava() {
  const int32_t iSecuencia = SecuenciaExcavar();
  if (!m_bExcavada && EnMomentoTrampa(m_pUsuario, m_pBicho, iSecuencia)) {
    CreaFoso();
    m_bExcavada = 1;
  }
  if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO) Para(PARA_FIN);
}

// The normal path is YENDO, LEVANTANDO, GIRANDO, EXCAVANDO. The movement state is read once per
// tick, after the base class has run, and the states before the dig advance on it.
void AUExcavarTrampaFoso::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (!EsValida()) {
        Para(PARA_FIN);
      } else if (e == GMT::CUMPLIDO) {
        // A member already standing gets no posture order; LEVANTANDO then moves on as soon as it
        // reads CUMPLIDO.
        if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDO;
      } else if (e == GMT::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case LEVANTANDO:
      if (e == GMT::CUMPLIDO) {
        const TVector2 p{m_PosFoso.vPos.x, m_PosFoso.vPos.y};
        if (!EstaEnAnguloDeVisionPunto(m_pBicho, p, kSemiAnguloTrampa)) m_pUsuario->GiraHaciaPos(m_PosFoso.vPos);
        m_uEstado = GIRANDO;
      } else if (e == GMT::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case GIRANDO:
      if (!EsValida()) {
        Para(PARA_FIN);
      } else if (e != GMT::EJECUTANDO) {
        ApartableTrampa(m_pBicho, false);
        m_pUsuario->LanzaSecuencia(SecuenciaExcavar());
        m_uEstado = EXCAVANDO;
      }
      return;
    case EXCAVANDO:
      Excava();
      return;
    case FRENANDO:
      if (e == GMT::CUMPLIDO || e == GMT::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Works the same for every stop mode. The unfinished dig must be settled before the state and the
// flag are reset below, since those two tell whether a pit is still owed. A stop while walking or
// turning leaves no pit.
void AUExcavarTrampaFoso::Para(int32_t /*iModo*/) {
  if (m_pBicho) {
    MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_PALA, false);
    if (m_uEstado == EXCAVANDO && !m_bExcavada) CreaFoso();
    ApartableTrampa(m_pBicho, true);
  }
  if (m_pUsuario) {
    m_pUsuario->ParaSecuencia();
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_bExcavada = 0;
}

void AUExcavarTrampaFoso::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_PALA)) PonBitOrden(pInfo, BIT_PALA);
}

void AUExcavarTrampaFoso::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[96];
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado", NombreEstadoTrampa(kNombresFoso, std::size(kNombresFoso), m_uEstado), "");
  pTraza->AddEntry("AcUsuario: ", "AU_EXCAVARTRAMPAFOSO", sz);
}

// Saving and loading share one field order: state, position, dug flag, counter. Loading sets
// defaults first, so an early return leaves the action idle. Returns 0 on success and 1 on
// failure.
int32_t AUExcavarTrampaFoso::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_bExcavada = 0, m_PosFoso = {}, m_iContador = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaPosicion(bGraba, &m_PosFoso, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bExcavada, 1) != 0 || GrabaCargaCampo(p, bGraba, &m_iContador, 4) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // Only loaded values are checked. The state must be a known one, and the counter cannot be
  // negative because token digits are made from it.
  if (bGraba || (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_bExcavada <= 1 && m_iContador >= 0)) return 0;
  GLOG("ERR: AUExcavarTrampaFoso: estado %d o contador %d no validos\n", m_uEstado, m_iContador);
  m_uEstado = INACTIVA;
  m_bExcavada = 0;
  m_iContador = 0;
  m_bInicializado = 0;
  return 1;
}

// ---- The trip-wire ----

namespace {
constexpr const char* kNombresCable[] = {"Inactiva", "Yendo", "Encarando", "Atando", "Frenando"};
constexpr const char* kNombresPunto[] = {"Primer Punto", "Segundo Punto"};
}  // namespace

int32_t AUTenderTrampaCable::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_iPunto = PRIMER_PUNTO;
  m_bCreada = 0;
  m_iContador = 0;
  m_bPrimerPunto = 0;
  m_bCorrer = 0;
  m_Primero = {};
  m_Segundo = {};
  return CAcUsuario::Init(pNodo);
}

// Needs two orders: one remembers the first point, the next gives the second and starts the walk.
// Para forgets the first point, so each new wire begins by remembering one again.
bool AUTenderTrampaCable::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_RECUERDA_PUNTO_TRAMPA_CABLE:
      m_Primero = pOrden->u.pos;
      m_bPrimerPunto = 1;
      return true;
    case V_TIENDE_TRAMPA_CABLE:
      if (!m_bPrimerPunto) {
        Para(PARA_FIN);
        return true;
      }
      m_Segundo = pOrden->u.pos;
      // Starting over always begins at the first point, even when the order arrives while the
      // member is already busy with the second.
      m_iPunto = PRIMER_PUNTO;
      m_bCorrer = pOrden->iSubtipo == 1 ? 1 : 0;
      m_pUsuario->IrAPunto(m_Primero, m_bCorrer != 0);
      m_uEstado = YENDO;
      return true;
    case V_DEJA_DE_IR:
    case V_ANULA_TENDER_TRAMPA_CABLE:
      // Cancelling with no walk under way goes through Para, which also drops a remembered first
      // point.
      if (m_uEstado == YENDO) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

// Spends one use of the carried wire only after the trap unit really exists; a refused name or a
// failed build costs nothing but a counter number.
void AUTenderTrampaCable::CreaCable() {
  const std::string token = TokenTrampa(m_pBicho->m_szToken, m_iContador, 'C');
  m_iContador = SiguienteContador(m_iContador);
  const char* szEscenario = EscenarioTrampa(m_pBicho);
  if (!CompruebaNombreMsb(token.c_str(), "token de trampa") || !CompruebaNombreMsb(szEscenario, "escenario de trampa"))
    return;
  const std::string texto = TextoTrampaCable(token.c_str(), m_Primero.vPos, m_Segundo.vPos, szEscenario);
  if (!CreaTrampaDeTexto(token.c_str(), szEscenario, texto)) return;
  if (CBicho* pCable = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_CABLE_TRAMPA))
    pCable->RecibeMensaje(MSG_HAGO_UN_USO_CABLE, 0);
}

// ENCARANDO is entered whether or not a turn was ordered, and Run leaves it once no movement is
// executing.
void AUTenderTrampaCable::Encara() {
  const TDescriptorPos& pos = PuntoActual();
  if (!EstaEnAnguloDeVisionPunto(m_pBicho, TVector2{pos.vPos.x, pos.vPos.y}, kSemiAnguloTrampa))
    m_pUsuario->GiraHaciaPos(pos.vPos);
  m_uEstado = ENCARANDO;
}

// The member's logical state picks the sequence, so a wire can be tied standing or lying down.
void AUTenderTrampaCable::Ata() {
  ApartableTrampa(m_pBicho, false);
  const int32_t iSecuencia = SecuenciaAtar(EstadoLogicoDe(m_pBicho));
  if (iSecuencia >= 0) m_pUsuario->LanzaSecuencia(iSecuencia);
  m_uEstado = ATANDO;
}

void AUTenderTrampaCable::Atando() {
  const int32_t iSecuencia = m_pUsuario->GetEstadoSecuencia();
  if (iSecuencia == CReproductorSecuencia::REPRODUCIENDO) return;
  // A sequence that is neither playing nor finished was cut short or never ran, so the action
  // stops here instead of going on to the next point.
  if (iSecuencia != CReproductorSecuencia::TERMINADA) {
    Para(PARA_FIN);
    return;
  }
  if (m_iPunto == SEGUNDO_PUNTO) {
    CreaCable();
    // Must be set before Para, which would otherwise find the second knot still in progress and
    // create a second wire.
    m_bCreada = 1;
    Para(PARA_FIN);
    return;
  }
  // The first knot creates nothing; it only sends the member to the second point at the same pace.
  m_pUsuario->IrAPunto(m_Segundo, m_bCorrer != 0);
  m_iPunto = SEGUNDO_PUNTO;
  m_uEstado = YENDO;
}

// YENDO, ENCARANDO and ATANDO are passed through twice, once for each point, with m_iPunto telling
// the rounds apart.
void AUTenderTrampaCable::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GMT::CUMPLIDO) Encara();
      else if (e == GMT::FALLADO) Para(PARA_FIN);
      return;
    case ENCARANDO:
      if (e != GMT::EJECUTANDO) Ata();
      return;
    case ATANDO:
      Atando();
      return;
    case FRENANDO:
      if (e == GMT::CUMPLIDO || e == GMT::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUTenderTrampaCable::Para(int32_t /*iModo*/) {
  // Only an interruption during the second knot still produces the wire: by then both ends have
  // been reached. One during the first knot, or on the way between points, leaves nothing.
  if (m_pBicho && m_pUsuario && !m_bCreada && m_uEstado == ATANDO && m_iPunto == SEGUNDO_PUNTO) {
    CreaCable();
    m_pUsuario->SaltaSecuenciaAlFinal(SecuenciaAtar(EstadoLogicoDe(m_pBicho)));
  }
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  // Puts the motor back in walking mode, as the orders may have asked for running.
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoAndar();
  ApartableTrampa(m_pBicho, true);
  m_uEstado = INACTIVA;
  m_iPunto = PRIMER_PUNTO;
  m_bCreada = 0;
  m_bPrimerPunto = 0;
  m_bCorrer = 0;
}

// The remembered point is reported for as long as it is held, which includes the whole tying,
// since only Para and a reset clear it.
void AUTenderTrampaCable::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_CABLE_TRAMPA)) PonBitOrden(pInfo, BIT_CABLE);
  if (!m_bPrimerPunto) return;
  pInfo->m_uEstado |= FLAG_PRIMER_PUNTO;
  pInfo->m_PosPendiente = m_Primero;
}

void AUTenderTrampaCable::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado %s en %s", NombreEstadoTrampa(kNombresCable, std::size(kNombresCable), m_uEstado),
                NombreEstadoTrampa(kNombresPunto, std::size(kNombresPunto), m_iPunto));
  pTraza->AddEntry("AcUsuario: ", "AU_TENDERTRAMPACABLE", sz);
}

int32_t AUTenderTrampaCable::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Defaults go in before anything is read, so a failed or uninitialised load leaves no remembered
  // point behind.
  if (!bGraba) {
    m_uEstado = INACTIVA, m_iPunto = PRIMER_PUNTO, m_bCreada = 0, m_iContador = 0;
    m_bPrimerPunto = 0, m_bCorrer = 0, m_Primero = {}, m_Segundo = {};
  }
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The point index, the created byte, three unused bytes, the counter and the two flags.
  uint8_t aBloque[14] = {};
  if (bGraba) {
    // Byte layout: index at 0 to 3, created flag at 4, zeros at 5 to 7, counter at 8 to 11, flags
    // at 12 and 13. Moving an offset here means moving it in the unpacking below too.
    std::memcpy(aBloque, &m_iPunto, 4);
    aBloque[4] = m_bCreada;
    std::memcpy(aBloque + 8, &m_iContador, 4);
    aBloque[12] = m_bPrimerPunto;
    aBloque[13] = m_bCorrer;
  }
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaCampo(p, bGraba, aBloque, 14) != 0 ||
      GrabaCargaPosicion(bGraba, &m_Primero, p) != 0 || GrabaCargaPosicion(bGraba, &m_Segundo, p) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // Saving ends here; what follows unpacks the block and judges the values read.
  if (bGraba) return 0;
  std::memcpy(&m_iPunto, aBloque, 4);
  m_bCreada = aBloque[4];
  std::memcpy(&m_iContador, aBloque + 8, 4);
  m_bPrimerPunto = aBloque[12];
  m_bCorrer = aBloque[13];
  // Walking, facing or tying makes no sense without a first point, so such a state is rejected.
  // Braking needs neither point and is allowed without one.
  const bool bActivaSinPunto = m_uEstado != INACTIVA && m_uEstado != FRENANDO && !m_bPrimerPunto;
  if (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && (m_iPunto == PRIMER_PUNTO || m_iPunto == SEGUNDO_PUNTO) &&
      m_bCreada <= 1 && m_bPrimerPunto <= 1 && m_bCorrer <= 1 && m_iContador >= 0 && !bActivaSinPunto)
    return 0;
  GLOG("ERR: AUTenderTrampaCable: estado %d, punto %d o contador %d no validos\n", m_uEstado, m_iPunto, m_iContador);
  m_uEstado = INACTIVA;
  m_iPunto = PRIMER_PUNTO;
  m_bCreada = 0;
  m_iContador = 0;
  m_bPrimerPunto = 0;
  m_bCorrer = 0;
  m_bInicializado = 0;
  return 1;
}

// ---- The bear trap ----

int32_t AUPonerCepo::VerboPoner() const { return V_PON_CEPO; }
int32_t AUPonerCepo::TipoObjeto() const { return INFO_ESPECIAL_CEPO; }
// Answers an attempt without the trap at hand with the refusal sound.
void AUPonerCepo::SinObjeto() { TocaSonidoESA(m_pBicho, ESA_NEGACION); }
// Activates the trap with a message that carries the member as its parameter; without a unit in
// m_pSenuelo nothing is sent.
void AUPonerCepo::TrasSoltar() {
  if (m_pSenuelo) m_pSenuelo->RecibeMensaje(MSG_ACTIVA_CEPO, reinterpret_cast<intptr_t>(m_pBicho));
}

void AUPonerCepo::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_CEPO)) PonBitOrden(pInfo, BIT_CEPO);
}

void AUPonerCepo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[64];
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado", m_uEstado == PONIENDO ? "PONIENDO" : "DESCONOCIDO", "");
  pTraza->AddEntry("AcUsuario: ", "AU_PONERCEPO", sz);
}

// ---- Loading a trip-wire ----

namespace {
// The first two states have no name in this table and are traced as "DESCONOCIDO".
constexpr const char* kNombresAsociar[] = {nullptr, nullptr, "GIRANDO", "PONIENDO", "FRENANDO"};
}  // namespace

// Only forgets the pointers and tells the trip-wire nothing, so Para must send its farewell before
// calling this.
void AUAsociarBombaATrampa::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pExplosivo = nullptr;
  m_pTrampa = nullptr;
  m_bCargada = 0;
}

void AUAsociarBombaATrampa::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUAsociarBombaATrampa::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Every state other than EL_NORMAL uses the lying sequence. Launch, time mark and skip each ask
// again, so they refer to the same sequence only while the posture stays the same.
int32_t AUAsociarBombaATrampa::Secuencia() const {
  static const int32_t s = FindGlobalSequence("SOLTAR", false);
  static const int32_t sTierra = FindGlobalSequence("SOLTAR_EN_TIERRA", false);
  return EstadoLogicoDe(m_pBicho) == EL_NORMAL ? s : sTierra;
}

// An empty trip-wire reserved by nobody else, and an explosive of that kind in the member's hands.
bool AUAsociarBombaATrampa::Cargable(const CBicho* pExplosivo, const CBicho* pTrampa) const {
  const TInfoTrampaCable* pInfo = InfoTrampaCableDe(pTrampa);
  // The member's own reservation has to pass, because Run repeats this test on arrival, after the
  // trip-wire was told of the plan.
  return pExplosivo && pInfo && !pInfo->pExplosivo && (!pInfo->pReservadaPor || pInfo->pReservadaPor == m_pBicho) &&
         m_pBicho->ContieneTipo(pExplosivo->m_eTipoInfoEspecial);
}

void AUAsociarBombaATrampa::Carga() {
  // Makes a second call harmless: Run loads at the time mark and Para calls this again while the
  // state is still PONIENDO. An explosive no longer inside a container is left alone.
  if (m_bCargada || !m_pExplosivo || !m_pExplosivo->m_pContenidoEn || !m_pTrampa) return;
  // The explosive is first put into the world at the member's feet, then handed to the trip-wire.
  m_pBicho->SacaDeContenedorEnPos(m_pExplosivo, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho->m_iEscenario);
  m_pTrampa->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(m_pExplosivo));
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  const int32_t t = m_pExplosivo->m_eTipoInfoEspecial;
  // Both kinds of mine are activated as they are loaded; other explosives do not get this message.
  if (t == INFO_ESPECIAL_MINA || t == INFO_ESPECIAL_MINA_CONTRA_CARRO) m_pExplosivo->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  m_bCargada = 1;
}

bool AUAsociarBombaATrampa::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE: {
      CBicho* pExplosivo = static_cast<CBicho*>(pOrden->u.dosBichosPos.apBicho[0]);
      CBicho* pTrampa = static_cast<CBicho*>(pOrden->u.dosBichosPos.apBicho[1]);
      // Checked before anything is stored or reserved, and once more on arrival, since the
      // trip-wire may change during the walk.
      if (!Cargable(pExplosivo, pTrampa)) {
        Para(PARA_FIN);
        return true;
      }
      m_pExplosivo = pExplosivo;
      m_pTrampa = pTrampa;
      m_pUsuario->SetActuando(true);
      m_pUsuario->IrAPunto(pOrden->u.dosBichosPos.pos, pOrden->iSubtipo == 1);
      m_uEstado = YENDO;
      MarcaContenidoPorTipo(m_pBicho, pExplosivo->m_eTipoInfoEspecial, true);
      // Announces the plan to the trip-wire; Para sends the matching message that withdraws it.
      m_pTrampa->RecibeMensaje(MSG_TE_VOY_A_PONER_UNA_BOMBA, reinterpret_cast<intptr_t>(m_pBicho));
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      return true;
    }
    case V_DEJA_DE_IR:
      if (m_uEstado == YENDO) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

// The trip-wire can no longer be loaded: the action ends without its farewell.
bool AUAsociarBombaATrampa::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_YA_NO_PUEDES_PONERME_BOMBA && EstaActiva()) {
    // With no trap pointer, Carga returns at once, so an interrupted drop leaves the explosive
    // with the member.
    m_pTrampa = nullptr;
    Para(PARA_FIN);
  }
  return CAcUsuario::RecibeMensaje(iMensaje, iParam);
}

void AUAsociarBombaATrampa::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      // Arriving is not enough: if the trip-wire was filled or reserved by another meanwhile, the
      // action ends through Para.
      if (e == GMT::CUMPLIDO && Cargable(m_pExplosivo, m_pTrampa)) {
        m_pUsuario->GiraHaciaPos(m_pTrampa->m_Pos.vPos);
        m_uEstado = GIRANDO;
      } else if (e == GMT::CUMPLIDO || e == GMT::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case GIRANDO:
      // A turn that failed also leads to the drop.
      if (e == GMT::EJECUTANDO) return;
      ApartableTrampa(m_pBicho, false);
      m_pUsuario->LanzaSecuencia(Secuencia());
      m_uEstado = PONIENDO;
      return;
    case PONIENDO:
      // If the mark never comes up, the end of the sequence calls Para with the state still
      // PONIENDO, and the loading happens there.
      if (m_pUsuario->EnMarcaTiempo(Secuencia())) Carga();
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GMT::CUMPLIDO || e == GMT::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// An interrupted drop still loads the trip-wire; the trap hears that the member is done with it.
void AUAsociarBombaATrampa::Para(int32_t /*iModo*/) {
  if (m_pBicho && m_pUsuario) {
    // The loading comes before the farewell and before LimpiaCampos, which drops the pointers and
    // the loaded flag it depends on.
    if (m_uEstado == PONIENDO) {
      Carga();
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
    }
    if (m_pTrampa)
      m_pTrampa->RecibeMensaje(MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA, reinterpret_cast<intptr_t>(m_pBicho));
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void AUAsociarBombaATrampa::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[64];
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado",
                NombreEstadoTrampa(kNombresAsociar, std::size(kNombresAsociar), m_uEstado), "");
  pTraza->AddEntry("AcUsuario: ", "AU_ASOCIARBOMBAATRAMPA", sz);
}

int32_t AUAsociarBombaATrampa::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // Reading stops at the first field that fails, and the order must stay the same for saving and
  // loading.
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pExplosivo, p) ||
                    GrabaCargaBicho(bGraba, &m_pTrampa, p) || GrabaCargaCampo(p, bGraba, &m_bCargada, 1);
  // These states use the explosive and the trip-wire, so both must have been restored; FRENANDO
  // only waits for the movement to end.
  const bool bAnda = m_uEstado == YENDO || m_uEstado == GIRANDO || m_uEstado == PONIENDO;
  const bool bValido = m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_bCargada <= 1 &&
                       (!bAnda || (m_pExplosivo && m_pTrampa));
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUAsociarBombaATrampa: estado %d no valido\n", m_uEstado);
  // A rejected load keeps no half-restored pointers: the action returns to idle and is marked
  // uninitialised.
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}
