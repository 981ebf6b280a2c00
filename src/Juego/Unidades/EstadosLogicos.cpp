/*
 * Answers questions about a unit's logical state from constant tables indexed by the state id, and
 * holds the current and pending state with their windows. A change is stored as pending and then
 * applied or undone; SetEstado stores and applies in one call. Shooting sequences go from state,
 * weapon kind and column to a name and then to a global id, while hurt and death sequences are
 * picked from short lists by the game tick. An id outside the tables gives a neutral answer such
 * as -1. A load resets the object before reading it.
 */
#include "Juego/Unidades/EstadosLogicos.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/GrabaCarga.h"

namespace {

// One state's row of the state table.
struct TFilaEstado {
  // Matched letter by letter by GetEstadoLogicoPorNombre, so renaming one breaks the data that
  // uses it.
  const char* szNombre;
  const char* szNombreDebug;
  // Must agree with the list in EsEstadoVentana, which EnVentana uses instead of this column.
  bool bVentana;
  float fAltura;
  // Differs from fAltura only for MEDIA_ALTURA: 35 against 50.
  float fAlturaChusma;
  // Not unique: VENTANA_LATERAL and PARAPETADO_LATERAL both give 19, so a code cannot be turned
  // back into a state.
  int32_t iPostura;
  // The general flag FL_PREFERENTEMENTE_AGACHADO on applying the state: 1 set, 0 cleared, -1 kept.
  int8_t iAgachado;
};

// Row order is the TEstadoLogico numbering. A row left out would leave null names at the end,
// which the strcmp in GetEstadoLogicoPorNombre cannot take.
constexpr TFilaEstado kEstados[NUM_ESTADOS_LOGICOS] = {
    {"NORMAL", "EL_NORMAL", false, 50.0f, 50.0f, 1, 0},
    {"ARRODILLADO", "EL_ARRODILLADO", false, 35.0f, 35.0f, 16, -1},
    {"TUMBADO", "EL_TUMBADO", false, 20.0f, 20.0f, 17, 1},
    {"VENTANA_ABAJO", "EL_VENTANA_ABAJO", true, 35.0f, 35.0f, 18, -1},
    {"VENTANA_LATERAL", "EL_VENTANA_LATERAL", true, 50.0f, 50.0f, 19, 0},
    {"AGACHADO", "EL_AGACHADO", false, 20.0f, 20.0f, 11, 1},
    {"PARAPETADO_ABAJO", "EL_PARAPETADO_ABAJO", false, 35.0f, 35.0f, 26, -1},
    {"PARAPETADO_LATERAL", "EL_PARAPETADO_LATERAL", false, 50.0f, 50.0f, 19, 0},
    {"PARAPETADO_DE_PIE", "EL_PARAPETADO_DE_PIE", false, 50.0f, 50.0f, 29, 0},
    {"MEDIA_ALTURA", "EL_MEDIA_ALTURA", false, 50.0f, 35.0f, 12, 0},
    {"VIGILANDO_VENTANA", "EL_VIGILANDO_VENTANA", true, 50.0f, 50.0f, 38, 0},
    {"BUSCANDO_EN_VENTANA", "EL_BUSCANDO_EN_VENTANA", true, 50.0f, 50.0f, 40, 0},
};

bool EnRango(int32_t iId) { return iId >= 0 && iId < NUM_ESTADOS_LOGICOS; }

// ---- Shooting sequences: names built from each state's pattern, ids resolved once. ----

enum { APUNTAR = 0, DISPARAR = 1, VOLVER = 2 };
using TFilaArma = std::array<std::string, 3>;      // empty: no sequence
using TTablaArmas = std::array<TFilaArma, NUM_TIPOS_ARMA_GEL + 1>;  // row 0 unused

// Standing names by weapon kind, with rows 1 to 14 all filled. Kind 5, for instance, gives
// DESENFUNDAR_FUSIL, DISPARAR_FUSIL and ENFUNDAR_FUSIL.
TTablaArmas TablaDePie() {
  TTablaArmas t;
  auto fila = [](const char* s) { return TFilaArma{std::string("DESENFUNDAR_") + s, std::string("DISPARAR_") + s, std::string("ENFUNDAR_") + s}; };
  t[1] = fila("Z");
  t[2] = t[4] = t[6] = fila("PISTOLA");
  t[3] = fila("PISTOLAS");
  t[5] = t[7] = t[8] = t[9] = t[13] = t[14] = fila("FUSIL");
  t[10] = fila("BAZOOKA");
  t[11] = {"BUCEANDO_DESENFUNDAR_ARPON", "BUCEANDO_DISPARAR_ARPON", "BUCEANDO_ENFUNDAR_ARPON"};
  t[12] = fila("ARPON");
  return t;
}

// The pattern: aim and fire prefixes, a return per weapon family (Z, PISTOLA, FUSIL).
TTablaArmas TablaPatron(const std::string& sApuntar, const std::string& sDisparar, const std::string& sVolverZ,
                        const std::string& sVolverPistola, const std::string& sVolverFusil) {
  const TTablaArmas dePie = TablaDePie();
  TTablaArmas t;
  // With the prefixes VL_ and VA_ and the return VL_VOLVER, kind 7 becomes VL_APUNTAR_FUSIL,
  // VA_DISPARAR_FUSIL, VL_VOLVER.
  auto fila = [&](const char* s, const std::string& sVolver) {
    return TFilaArma{sApuntar + "APUNTAR_" + s, sDisparar + "DISPARAR_" + s, sVolver};
  };
  t[1] = fila("Z", sVolverZ);
  t[2] = t[6] = fila("PISTOLA", sVolverPistola);
  t[7] = t[8] = t[9] = t[13] = t[14] = fila("FUSIL", sVolverFusil);
  // These kinds fall back on the standing names. Rows 11 and 12 are left empty, so both get -1 in
  // the states built from this pattern.
  t[3] = dePie[3], t[4] = dePie[4], t[5] = dePie[5], t[10] = dePie[10];
  return t;
}
TTablaArmas TablaPatron(const std::string& sPrefijo, const std::string& sVolver) {
  return TablaPatron(sPrefijo, sPrefijo, sVolver, sVolver, sVolver);
}

struct TTablasDisparo {
  std::array<TTablaArmas, NUM_ESTADOS_LOGICOS> normal;
  std::array<TTablaArmas, NUM_ESTADOS_LOGICOS> ventana;  // empty tables: no window variant
};

// Fills the normal tables first, since window tables are copied from them. A state given no window
// table keeps empty strings there and so answers -1.
TTablasDisparo ConstruyeTablas() {
  TTablasDisparo t;
  const TTablaArmas dePie = TablaDePie();
  t.normal[EL_NORMAL] = t.normal[EL_MEDIA_ALTURA] = t.normal[EL_BUSCANDO_EN_VENTANA] = dePie;
  t.normal[EL_ARRODILLADO] = TablaPatron("ARROD_", "ARROD_", "ARROD_ENFUNDAR_Z", "ARROD_ENFUNDAR_PISTOLA", "ARROD_ENFUNDAR_FUSIL");
  // Kinds 2, 4 and 10 then depart from the pattern. Kind 6 keeps TUMBADO_DISPARAR_PISTOLA, and the
  // empty return of kind 10 comes out as -1.
  TTablaArmas tumbado = TablaPatron("TUMBADO_", "TUMBADO_VOLVER_ABAJO");
  tumbado[2][DISPARAR] = "DISPARAR_PISTOLAS_EN_TIERRA";
  tumbado[4] = {"TUMBADO_APUNTAR_PISTOLA", "DISPARAR_PISTOLA", "ENFUNDAR_PISTOLA"};
  tumbado[10] = {"DESENFUNDAR_BAZOOKA_EN_TIERRA", "DISPARAR_BAZOOKA_EN_TIERRA", ""};
  t.normal[EL_TUMBADO] = t.normal[EL_AGACHADO] = tumbado;
  t.normal[EL_VENTANA_ABAJO] = TablaPatron("VA_", "VA_VOLVER");
  t.normal[EL_VENTANA_LATERAL] = t.normal[EL_PARAPETADO_LATERAL] =
      TablaPatron("VL_", "VA_", "VL_VOLVER", "VL_VOLVER", "VL_VOLVER");
  t.normal[EL_PARAPETADO_ABAJO] = TablaPatron("PA_", "PA_VOLVER");
  TTablaArmas apostado = TablaPatron("APO_ALT_", "APO_ALT_VOLVER_ABAJO");
  apostado[1][DISPARAR] = "DISPARAR_Z";
  apostado[5] = {"APO_ALT_APUNTAR_FUSIL", "APO_ALT_DISPARAR_FUSIL", "APO_ALT_VOLVER_ABAJO"};
  t.normal[EL_PARAPETADO_DE_PIE] = apostado;
  t.normal[EL_VIGILANDO_VENTANA] = TablaPatron("VV_", "VV_VOLVER");

  t.ventana[EL_VENTANA_ABAJO] = t.normal[EL_VENTANA_ABAJO];
  t.ventana[EL_VIGILANDO_VENTANA] = t.normal[EL_VIGILANDO_VENTANA];
  t.ventana[EL_BUSCANDO_EN_VENTANA] = dePie;
  // Works on a copy, so the normal table keeps the standing names for kinds 3, 4 and 5 while the
  // window variant takes its own. Kind 10 uses the standing names in both.
  TTablaArmas lateral = t.normal[EL_VENTANA_LATERAL];
  lateral[3] = {"DESENFUNDAR_PISTOLAS", "DISPARAR_PISTOLA", "VL_VOLVER"};
  lateral[4] = lateral[2];
  lateral[5] = lateral[7];
  t.ventana[EL_VENTANA_LATERAL] = lateral;
  return t;
}

const TTablasDisparo& Tablas() {
  // Built on the first call and shared from then on, so nothing depends on the initialisation
  // order of globals.
  static const TTablasDisparo t = ConstruyeTablas();
  return t;
}

// An empty name means no sequence and skips the search. Other names are looked up on each call.
int32_t IdDe(const std::string& s) { return s.empty() ? -1 : BuscaSecuenciaGlobal(s.c_str(), false); }

// Common path of the six shooting getters. Weapon kind 0, the value held before SetTipoArma gives
// another, is refused along with anything above 14. The column is used as it comes, so it must be
// APUNTAR, DISPARAR or VOLVER.
int32_t Secuencia(bool bVentana, int32_t eEstado, int32_t iTipoArma, int32_t iColumna) {
  if (!EnRango(eEstado) || iTipoArma < 1 || iTipoArma > NUM_TIPOS_ARMA_GEL) return -1;
  const auto& tabla = bVentana ? Tablas().ventana[eEstado] : Tablas().normal[eEstado];
  return IdDe(tabla[iTipoArma][iColumna]);
}

// ---- Hurt, death and still poses. ----

struct TListaSecuencias {
  const char* aszNombres[3];
  int32_t n;
};
constexpr TListaSecuencias kHerido[NUM_ESTADOS_LOGICOS] = {
    {{"HERIDO"}, 1},         {{"ARROD_HERIDO"}, 1}, {{"TUMBADO_HERIDO"}, 1}, {{"VA_HERIDO"}, 1},
    {{"HERIDO"}, 1},         {{"TUMBADO_HERIDO"}, 1}, {{"HERIDO"}, 1},      {{"HERIDO"}, 1},
    {{"APO_ALT_HERIDO"}, 1}, {{"MA_HERIDO"}, 1},    {{"HERIDO"}, 1},         {{"HERIDO"}, 1},
};
// Each name here has its pair in kQuietos. A new one without a pair would make
// GetSecuenciaMuertoQuieto answer -1.
constexpr TListaSecuencias kMuerte[NUM_ESTADOS_LOGICOS] = {
    {{"MUERTO", "MUERTO2", "MUERTO3"}, 3}, {{"ARROD_MORIR"}, 1}, {{"TUMBADO_MORIR"}, 1}, {{"VA_MUERTO"}, 1},
    {{"MUERTO"}, 1},        {{"TUMBADO_MORIR"}, 1}, {{"PA_MUERTO"}, 1}, {{"MUERTO"}, 1},
    {{"APO_ALT_MUERTO"}, 1}, {{"MA_MUERTO"}, 1}, {{"VV_MUERTO"}, 1}, {{"MUERTO", "MUERTO2", "MUERTO3"}, 3},
};

// Dying sequence -> still pose, searched in order (the second TUMBADO_MORIR pair is never reached).
constexpr const char* kQuietos[][2] = {
    {"ARROD_MORIR", "ARROD_MORIR_QUIETO"},
    {"VA_MUERTO", "VA_MUERTO_QUIETO"},
    {"TUMBADO_MORIR", "TUMBADO_MORIR_QUIETO"},
    {"MA_MUERTO", "MA_MUERTO_QUIETO"},
    {"APO_ALT_MUERTO", "APO_ALT_MUERTO_QUIETO"},
    {"TUMBADO_MORIR", "TUMBADO_MORIR"},
    {"MUERTO", "MUERTO_QUIETO"},
    {"MUERTO2", "MUERTO2_QUIETO"},
    {"MUERTO3", "MUERTO3_QUIETO"},
    {"MORIR_CUCHILLO_CUELLO", "MORIR_CUCHILLO_CUELLO_QUIETO"},
    {"EXPLOSION_0", "EXPLOSION_0_QUIETO"},
    {"EXPLOSION_1", "EXPLOSION_1_QUIETO"},
    {"EXPLOSION_2", "EXPLOSION_2_QUIETO"},
    {"EXPLOSION_3", "EXPLOSION_3_QUIETO"},
    {"PA_MUERTO", "PA_MUERTO_QUIETO"},
    {"VV_MUERTO", "VV_MUERTO_QUIETO"},
};

// Tries the list from position (t + n) mod n down to (t + 1) mod n; the first the unit's animation
// has wins, else the last candidate tried.
int32_t EligeDeLista(const TListaSecuencias& lista, const CBicho* pBicho) {
  // The tick varies the starting point. With t = 7 and n = 3 the positions tried are 1, 0, 2, so a
  // standing unit's death tries MUERTO2, MUERTO, MUERTO3.
  const uint32_t t = g_pJuego ? g_pJuego->GetTicks() : 0;
  const Animador* pAnimador = pBicho ? pBicho->m_pAnimador : nullptr;
  const uint32_t n = static_cast<uint32_t>(lista.n);
  int32_t iCandidato = -1;
  for (uint32_t k = n; k >= 1; --k) {
    iCandidato = BuscaSecuenciaGlobal(lista.aszNombres[(t + k) % n], false);
    if (pAnimador && iCandidato >= 0 && pAnimador->TieneSecuencia(iCandidato)) return iCandidato;
  }
  // Reached without an animator or when it has none of the candidates, so a valid id here does not
  // prove that the unit can play it. An empty list gives -1.
  return iCandidato;
}

}  // namespace

// ---- Free functions ----

const char* NombreEstadoLogico(int32_t iId) { return EnRango(iId) ? kEstados[iId].szNombre : "INVALIDO"; }
const char* NombreDebugEstadoLogico(int32_t iId) { return EnRango(iId) ? kEstados[iId].szNombreDebug : "DESCONOCIDO"; }
int32_t PosturaMotorDeEstado(int32_t iId) { return EnRango(iId) ? kEstados[iId].iPostura : 41; }
float AlturaEstadoLogico(int32_t iId) { return EnRango(iId) ? kEstados[iId].fAltura : -1.0f; }
float AlturaChusmaEstadoLogico(int32_t iId) { return EnRango(iId) ? kEstados[iId].fAlturaChusma : -1.0f; }

int32_t GetEstadoLogicoPorNombre(const char* szNombre) {
  if (!szNombre) return -1;
  for (int32_t i = NUM_ESTADOS_LOGICOS - 1; i >= 0; --i)
    if (std::strcmp(kEstados[i].szNombre, szNombre) == 0) return i;
  return -1;
}

int32_t LeeEstadoLogico(const CMsb* pRegistro, int32_t* pId, bool bEsValor, const char* szContexto) {
  if (!pRegistro || !pId) return 0;
  const CMsb* pValor = bEsValor ? pRegistro : pRegistro->GetTagged("ESTADO_LOGICO");
  if (!pValor) return 0;
  char szNombre[32];
  pValor->GetString(szNombre, sizeof(szNombre));
  const int32_t iId = GetEstadoLogicoPorNombre(szNombre);
  *pId = iId;
  if (iId >= 0) return 0;
  GLOG("ERR: tipo de estado logico invalido: %s, en : %s\n", szNombre, szContexto ? szContexto : "");
  return 1;
}

// ---- GestorEstadosLogicos ----

int32_t GestorEstadosLogicos::Init(const CMsb* /*pRegistro*/) {
  m_bInicializado = true;
  // Clears the owner too, so SetBicho has to come after Init.
  Reset();
  return 0;
}

// Leaves m_iTipoArma and m_bInicializado alone; a load clears those itself.
void GestorEstadosLogicos::Reset() {
  m_pBicho = nullptr;
  m_eEstado = m_eEstadoPendiente = EL_NORMAL;
  m_pVentana = m_pVentanaPendiente = nullptr;
}

// The window checks only log. Whatever they find, state and window are stored, and a second call
// before applying replaces the first.
void GestorEstadosLogicos::SetEstadoPendiente(int32_t eEstado, CBicho* pVentana) {
  const char* szToken = m_pBicho ? m_pBicho->m_szToken : "";
  if (pVentana) {
    // The type test must come before the cast, as m_pInfoEspecial is read as a TInfoVentana only
    // for this type.
    if (pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA) {
      GLOG("ERR: %s se intenta asomar a un bicho que no es una ventana\n", szToken);
    } else if (const auto* pInfo = static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)) {
      if (!(pInfo->m_wUsos & 1)) GLOG("ERR: %s se intenta asomar a una ventana que no es de mirar\n", szToken);
      if (pInfo->m_bSellada) GLOG("ERR: %s se intenta asomar a una ventana sellada\n", szToken);
    }
  }
  m_eEstadoPendiente = eEstado;
  m_pVentanaPendiente = pVentana;
  if (m_pBicho) m_pBicho->m_bCambioEstadoLogico = 1;
}

namespace {
// For example, TUMBADO raises the flag, ARRODILLADO (-1) then leaves it raised, and NORMAL clears
// it.
void AjustaAgachado(CBicho* pBicho, int32_t eEstado) {
  if (!pBicho || !EnRango(eEstado)) return;
  if (kEstados[eEstado].iAgachado > 0) pBicho->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
  if (kEstados[eEstado].iAgachado == 0) pBicho->m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
}
}  // namespace

// Pending and current are equal afterwards, so applying or undoing again changes neither state nor
// window.
void GestorEstadosLogicos::AplicaEstadoPendiente() {
  m_eEstado = m_eEstadoPendiente;
  m_pVentana = m_pVentanaPendiente;
  AjustaAgachado(m_pBicho, m_eEstado);
  if (m_pBicho) m_pBicho->m_bCambioEstadoLogico = 0;
}

void GestorEstadosLogicos::DeshazEstadoPendiente() {
  m_eEstadoPendiente = m_eEstado;
  m_pVentanaPendiente = m_pVentana;
  // Brings the flag back in line with the state that stays; a state marked -1 leaves it as found.
  AjustaAgachado(m_pBicho, m_eEstado);
  if (m_pBicho) m_pBicho->m_bCambioEstadoLogico = 0;
}

// Passes through the pending pair, so the window checks still run and a change waiting there is
// overwritten.
void GestorEstadosLogicos::SetEstado(int32_t eEstado, CBicho* pVentana) {
  SetEstadoPendiente(eEstado, pVentana);
  AplicaEstadoPendiente();
}

bool GestorEstadosLogicos::EsEstadoVentana(int32_t eEstado) {
  return eEstado == EL_VENTANA_ABAJO || eEstado == EL_VENTANA_LATERAL || eEstado == EL_VIGILANDO_VENTANA ||
         eEstado == EL_BUSCANDO_EN_VENTANA;
}

float GestorEstadosLogicos::GetValorVista(int32_t eEstado) {
  // Same numbers as the fAlturaChusma column: MEDIA_ALTURA gives 35 here although its height is
  // 50.
  static constexpr float kValores[NUM_ESTADOS_LOGICOS] = {50, 35, 20, 35, 50, 20, 35, 50, 50, 35, 50, 50};
  return eEstado >= 0 && eEstado < NUM_ESTADOS_LOGICOS ? kValores[eEstado] : -1.0f;
}

bool GestorEstadosLogicos::EsEstadoVentanaPorId(int32_t iId) { return EnRango(iId) && kEstados[iId].bVentana; }

TInfoVentana* GestorEstadosLogicos::GetRegistroVentana() const {
  if (!EnVentana() || !m_pVentana || m_pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA) return nullptr;
  return static_cast<TInfoVentana*>(m_pVentana->m_pInfoEspecial);
}

int32_t GestorEstadosLogicos::GetSecuenciaApuntar() const { return Secuencia(false, m_eEstado, m_iTipoArma, APUNTAR); }
int32_t GestorEstadosLogicos::GetSecuenciaDisparar() const { return Secuencia(false, m_eEstado, m_iTipoArma, DISPARAR); }
int32_t GestorEstadosLogicos::GetSecuenciaVolver() const { return Secuencia(false, m_eEstado, m_iTipoArma, VOLVER); }
int32_t GestorEstadosLogicos::GetSecuenciaApuntarVentana() const { return Secuencia(true, m_eEstado, m_iTipoArma, APUNTAR); }
int32_t GestorEstadosLogicos::GetSecuenciaDispararVentana() const {
  return Secuencia(true, m_eEstado, m_iTipoArma, DISPARAR);
}
int32_t GestorEstadosLogicos::GetSecuenciaVolverVentana() const { return Secuencia(true, m_eEstado, m_iTipoArma, VOLVER); }

int32_t GestorEstadosLogicos::GetSecuenciaHerido() const {
  return EnRango(m_eEstado) ? EligeDeLista(kHerido[m_eEstado], m_pBicho) : -1;
}
int32_t GestorEstadosLogicos::GetSecuenciaMuerte() const {
  return EnRango(m_eEstado) ? EligeDeLista(kMuerte[m_eEstado], m_pBicho) : -1;
}

int32_t GestorEstadosLogicos::GetSecuenciaMuertoQuieto(int32_t iSecuenciaMuriendo) {
  // Turned away first, so that it cannot match the result of a failed lookup.
  if (iSecuenciaMuriendo < 0) return -1;
  for (const auto& par : kQuietos)
    if (BuscaSecuenciaGlobal(par[0], false) == iSecuenciaMuriendo) return BuscaSecuenciaGlobal(par[1], false);
  return -1;
}

float GestorEstadosLogicos::GetAltura() const { return AlturaEstadoLogico(m_eEstado); }

void GestorEstadosLogicos::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char szTexto[DebugTraceList::TAM_TEXTO];
  std::snprintf(szTexto, sizeof(szTexto), "%s: %s %s", "Estado Logico", NombreDebugEstadoLogico(m_eEstado), "");
  pTraza->AddEntry("GEL: ", szTexto, "");
}

int32_t GestorEstadosLogicos::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  // Saving an uninitialised manager writes just this byte as 0, and loading it back stops after it
  // with the object reset.
  uint8_t bValido = m_bInicializado ? 1 : 0;
  // Done before the first read, so a stream that fails at once or holds a 0 byte leaves no old
  // references behind.
  if (!bGraba) {
    m_bInicializado = false;
    Reset();
    m_iTipoArma = 0;
  }
  if (GrabaCargaCampo(pStream, g, &bValido, 1)) return 1;
  if (!bValido) return 0;
  // This order is the saved format, and both directions walk it alike. The chain stops at the
  // first failure.
  if (GrabaCargaBicho(g, &m_pBicho, pStream) || GrabaCargaCampo(pStream, g, &m_eEstado, 4) ||
      GrabaCargaCampo(pStream, g, &m_eEstadoPendiente, 4) || GrabaCargaCampo(pStream, g, &m_iTipoArma, 4) ||
      GrabaCargaBicho(g, &m_pVentana, pStream) || GrabaCargaBicho(g, &m_pVentanaPendiente, pStream)) {
    if (!bGraba) Reset();
    return 1;
  }
  if (!bGraba) m_bInicializado = true;
  return 0;
}

// A unit lying dead is picked by a puddle around it.
void GestorEstadosLogicos::CreaZonaCharco() {
  if (m_pBicho) m_pBicho->SetZonaCharco(20);
}
