/*
 * Fills a soldier's configuration from its behaviour node and from the named global parameters.
 * TConfigAleman::Lee resets the whole structure, reads flags, names and posture, and passes the
 * node to the local readers for route events, role and searchlight. The role step looks at the
 * diver flag already stored in the same structure, so that flag has to be read first. The named
 * values live in function statics, so all soldiers share one set of lookups. Without a node the
 * defaults stand and the timers are still read.
 */
#include "Juego/Comportamientos/ConfigAleman.h"

#include <array>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Utils/DatoPorNombre.h"

namespace {

// The position in this array is the id that IdEstadoLogico returns, so inserting or reordering
// names changes the ids: ARRODILLADO is 1 and BUSCANDO_EN_VENTANA is 11.
constexpr std::array<const char*, 12> kEstadosLogicos = {
    "NORMAL",    "ARRODILLADO",        "TUMBADO",            "VENTANA_ABAJO",     "VENTANA_LATERAL",   "AGACHADO",
    "PARAPETADO_ABAJO", "PARAPETADO_LATERAL", "PARAPETADO_DE_PIE", "MEDIA_ALTURA", "VIGILANDO_VENTANA", "BUSCANDO_EN_VENTANA"};

// The role keys in the order they are tried; the first true one wins.
struct TClaveRol {
  const char* szClave;
  int32_t eRol;
};
constexpr TClaveRol kRoles[] = {{"SOY_FRANCOTIRADOR", SOY_FRANCOTIRADOR}, {"SOY_VIGIA", SOY_VIGIA},
                                {"SOY_ARTILLERO", SOY_ARTILLERO},         {"SOY_TORTURADOR", SOY_TORTURADOR},
                                {"SOY_CONDUCTOR_ARMA_ESTATICA", SOY_CONDUCTOR_ARMA_ESTATICA},
                                {"SOY_UN_DORMILON", SOY_UN_DORMILON}};

// Bool keys that set or clear one bit of the flag word.
struct TClaveBit {
  const char* szClave;
  bool bDefecto;
  uint32_t uBit;
  bool bInvertida;  // the bit is set when the key is false
};
// With QUEDARSE_EN_EL_SITIO absent, false != true gives true and FA_PUEDE_SALIR is set; when the
// key is true the bit is cleared. The other rows compare with false, so their value passes through
// unchanged.
constexpr TClaveBit kBits[] = {{"QUEDARSE_EN_EL_SITIO", false, FA_PUEDE_SALIR, true},
                               {"PUEDE_VOLVER_A_RUTA", true, FA_PUEDE_VOLVER_A_RUTA, false},
                               {"NO_ESCANEAR", false, FA_NO_ESCANEAR, false}};

void PonBit(uint32_t& u, uint32_t uBit, bool b) { u = b ? (u | uBit) : (u & ~uBit); }

// The soldier's named values, each found again whenever the table no longer holds it where it was.
CDatoPorNombre DatoAleman(const char* szNombre) { return CDatoPorNombre(szNombre, "AlemanScript"); }

// Pairs a named value with the member it fills, so one loop can serve all the fields of a type.
template <class T>
struct TDatoAleman {
  CDatoPorNombre dato;
  T TTiemposAleman::*pCampo;
};

void LeeVistaEspecial(const CMsb* p, TVistaEspecial& v) {
  const uint32_t aAmplitud = det::angle_from_degrees(p->GetIntDef("VISTA_ESPECIAL_ANG_DEG", 15));
  const float fDistancia = float(p->GetIntDef("VISTA_ESPECIAL_DISTANCIA", 1000));
  v = TVistaEspecial{};
  // One amplitude and one distance are repeated in the three slots; auCeros keeps the zeros of the
  // reset above.
  for (int i = 0; i < 3; ++i) v.aAmplitud[i] = aAmplitud, v.afDistancia[i] = fDistancia;
  v.aBarrido = det::angle_from_degrees(p->GetFloatDef("VISTA_ESPECIAL_ANG_DEG_BARRIDO", 45.0f));
  v.aVelocidadBarrido = det::angle_from_degrees(p->GetFloatDef("VISTA_ESPECIAL_ANG_DEG_VELOCIDAD_BARRIDO", 45.0f));
}

void LeeEventosRuta(const CMsb* pLista, std::vector<int32_t>& eventos) {
  eventos.clear();
  if (!pLista) return;
  for (int32_t i = 0, n = pLista->GetNumIndexed(); i < n; ++i) {
    char sz[10] = {};
    // A null entry leaves sz empty but still adds a key, so positions in the result match
    // positions in the list.
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(sz, sizeof sz);
    eventos.push_back(CRecPatrulla::Clave(sz));
  }
}

void LeeTokenFoco(const CMsb* p, TConfigAleman& c) {
  if (!p->GetTagged("TOKEN_FOCO_ASOCIADO")) return;
  char sz[256] = {};
  p->GetStringDef("TOKEN_FOCO_ASOCIADO", sz, sizeof sz, "");
  if (!sz[0]) return;
  // Up to 31 characters fit with their terminator. A longer name is reported and shortened, and
  // the soldier still gets his searchlight.
  if (std::strlen(sz) >= sizeof c.szTokenFoco) GLOG("ERR: Token Excede del tama\xF1o %s \n", sz);
  CopiaCortada(c.szTokenFoco, sizeof c.szTokenFoco, sz);
  c.bTieneFoco = 1;
}

// Expects c.eRol at ROL_NINGUNO, since it stays as it came when no role key is true, and
// c.bSoyBuzo already read.
void LeeRol(const CMsb* p, TConfigAleman& c) {
  for (const TClaveRol& r : kRoles) {
    if (!p->GetBoolDef(r.szClave, false)) continue;
    c.eRol = r.eRol;
    break;
  }
  if (c.eRol == SOY_VIGIA) {
    p->GetStringDef("ARTILLERO", c.szArtillero, sizeof c.szArtillero, "");
    p->GetStringDef("ZONA_DISPARO_CANON", c.szZonaDisparoCanon, sizeof c.szZonaDisparoCanon, "");
  } else if (c.eRol == SOY_TORTURADOR) {
    p->GetStringDef("TORTURADO", c.szTorturado, sizeof c.szTorturado, "");
  }
  // A diver gets the special view whatever his role, even with none.
  if (c.eRol == SOY_VIGIA || c.eRol == SOY_FRANCOTIRADOR || c.bSoyBuzo) {
    c.bVistaEspecial = 1;
    LeeVistaEspecial(p, c.vistaEspecial);
  }
}

}  // namespace

int32_t IdEstadoLogico(const char* szNombre) {
  for (size_t i = 0; i < kEstadosLogicos.size(); ++i)
    if (std::strcmp(szNombre, kEstadosLogicos[i]) == 0) return int32_t(i);
  return -1;
}

int32_t TiempoFumandoPitillo() {
  static CDatoPorNombre s_Dato = DatoAleman("TIEMPO_FUMANDO_PITILLO");
  return s_Dato.Entero(0);
}

void TTiemposAleman::Lee() {
  // Static, so the tables are built once; the member pointers let the loops write into whichever
  // object called Lee. A new timer needs a field and a row here.
  static TDatoAleman<int32_t> s_aEnteros[] = {
      {DatoAleman("TIEMPO_SENUELO"), &TTiemposAleman::iTiempoSenuelo},
      {DatoAleman("TIEMPO_TABACO"), &TTiemposAleman::iTiempoTabaco},
      {DatoAleman("TIEMPO_CADAVER"), &TTiemposAleman::iTiempoCadaver},
      {DatoAleman("TIEMPO_ATONTADO"), &TTiemposAleman::iTiempoAtontado},
      {DatoAleman("TIEMPO_EMPUJADO"), &TTiemposAleman::iTiempoEmpujado},
      {DatoAleman("TIEMPO_GOLPE_PARED"), &TTiemposAleman::iTiempoGolpePared},
      {DatoAleman("TIEMPO_ESPERA_GMOV_FALLADO_INV"), &TTiemposAleman::iTiempoEsperaGmovFalladoInv},
      {DatoAleman("TIEMPO_EN_TRAMPA_FOSO"), &TTiemposAleman::iTiempoEnTrampaFoso},
      {DatoAleman("TIEMPO_APUNTANDO_FIJO"), &TTiemposAleman::iTiempoApuntandoFijo},
      {DatoAleman("TIEMPO_PARA_LA_CALMA"), &TTiemposAleman::iTiempoParaLaCalma}};
  static TDatoAleman<float> s_aReales[] = {
      {DatoAleman("DISTANCIA_LANZAMIENTO_GRUPO"), &TTiemposAleman::fDistanciaLanzamientoGrupo},
      {DatoAleman("DISTANCIA_LANZAMIENTO_VENTANA"), &TTiemposAleman::fDistanciaLanzamientoVentana}};
  for (auto& d : s_aEnteros) this->*d.pCampo = d.dato.Entero(0);
  for (auto& d : s_aReales) this->*d.pCampo = d.dato.Real(0.0f);
}

void TConfigAleman::Lee(const CMsb* p) {
  *this = TConfigAleman{};
  if (p) {
    for (const TClaveBit& b : kBits) PonBit(uFlags, b.uBit, p->GetBoolDef(b.szClave, b.bDefecto) != b.bInvertida);
    bOyeSonidos = p->GetBoolDef("NO_ESCUCHA_SONIDOS", false) ? 0 : 1;
    PonBit(uFlags, FA_FANTASMA, p->GetBoolDef("EMPIEZA_FANTASMA", false));
    p->GetStringDef("ANIMACION", szAnimacion, sizeof szAnimacion, "");
    if (const CMsb* pInv = p->GetTagged("INVASION")) {
      bTieneInvasion = 1;
      pInv->GetStringDef("NODO_INICIAL", szNodoInicial, sizeof szNodoInicial, "");
      if (!szNodoInicial[0]) GLOG("Hay un bicho con par\xE1metro de Invasion pero sin nodo inicial configurado.\n");
    }
    p->GetStringDef("POS_PREDEF_INICIAL", szPosPredefInicial, sizeof szPosPredefInicial, "");
    char szPostura[32] = {};
    p->GetStringDef("POSTURA_INICIAL", szPostura, sizeof szPostura, "");
    // An absent or unknown posture gives -1, the same as the field's default.
    iPosturaInicial = IdEstadoLogico(szPostura);
    LeeEventosRuta(p->GetTagged("EVENTOS_RUTA"), eventosRuta);
    // Has to come before LeeRol, which tests it for the special view.
    bSoyBuzo = p->GetBoolDef("SOY_BUZO", false) ? 1 : 0;
    iNumGranadas = p->GetIntDef("NUM_GRANADAS", 0);
    LeeRol(p, *this);
  } else {
    // These are the bits that the kBits defaults give a node without those keys: 1 << 2 and 1 <<
    // 3, so the word is 12.
    PonBit(uFlags, FA_PUEDE_SALIR | FA_PUEDE_VOLVER_A_RUTA, true);
  }
  // Outside both branches because the timers come from the global parameters, not from the node.
  tiempos.Lee();
  if (p) {
    bTengoLinterna = p->GetBoolDef("TENGO_LINTERNA", false) ? 1 : 0;
    LeeTokenFoco(p, *this);
    bNoMirarAlPerro = p->GetBoolDef("NO_MIRAR_AL_PERRO", false) ? 1 : 0;
  }
}
