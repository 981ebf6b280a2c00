/*
 * Fills one parameter object from a parsed MSB document. Carga opens and closes the file around
 * CargaDe, which resets the object and then runs three readers: a table-driven one for the plain
 * fields, one for the radio pairs and one for the typed named values. The readers log a missing
 * section or a malformed entry and go on, so defaults stay in place of what was not read. Results
 * are copied into the object, which does not need the document afterwards.
 */
#include "Utils/ParametrosGlobales.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"

CParametrosGlobales* g_pParametrosGlobales = nullptr;

namespace {

constexpr const char* kFuente = "src\\Main\\ParametrosGlobales";

// The non-fatal assertion with this file's own expression and line.
void Asercion(const char* expresion, int32_t linea) {
  g_AssertGlog.Set(expresion, kFuente, linea);
  g_AssertGlog.Log();
}

// A key and its field (an integer or a boolean one).
struct TClave {
  const char* pszClave;
  // The macros below set one of these two pointers and leave the other null. LeeSecciones tests
  // pBooleano to choose the getter, so an integer key must keep it null.
  int32_t CParametrosGlobales::*pEntero;
  bool CParametrosGlobales::*pBooleano;
};

#define CLAVE_INT(k, f) TClave{k, &CParametrosGlobales::f, nullptr}
#define CLAVE_BOOL(k, f) TClave{k, nullptr, &CParametrosGlobales::f}

// One document section: its tag, the expression text and line number logged when it is absent, and
// the keys read from it.
struct TSeccion {
  const char* pszNombre;
  const char* pszExpresion;
  int32_t iLinea;
  std::vector<TClave> Claves;
};

// Built on the first call and then kept. Member pointers name fields, not addresses, so one table
// serves any CParametrosGlobales. A new plain parameter needs its field and an entry here.
const std::vector<TSeccion>& Secciones() {
  static const std::vector<TSeccion> kSecciones = {
      {"RED", "pMsbRed", 124,
       {CLAVE_INT("TICKS_COLCHON_RED_LOCAL", m_iTicksColchonRedLocal),
        CLAVE_INT("TICKS_COLCHON_RED_REMOTA", m_iTicksColchonRedRemota)}},
      {"MOTOR_PEATON", "pMsbMotorPeaton", 133, {CLAVE_BOOL("ESQUIVAR_PEATONES", m_bEsquivarPeatones)}},
      {"COMPOR", "pMsbCompor", 142,
       {CLAVE_BOOL("TEATRILLO", m_bTeatrillo), CLAVE_BOOL("ALEMANES_ESCANEAN", m_bAlemanesEscanean),
        CLAVE_BOOL("ARMA_VIRTUAL", m_bArmaVirtual), CLAVE_BOOL("UNIFORME_VIRTUAL", m_bUniformeVirtual),
        CLAVE_BOOL("ACUBIERTO", m_bACubierto)}},
      {"GESTOR_APLICACION", "pMsbGestorAplicacion", 155,
       {CLAVE_BOOL("MENSAJEMOMENTANEO", m_bMensajeMomentaneo), CLAVE_BOOL("INTERFAZ_CONSOLAS", m_bInterfazConsolas),
        CLAVE_INT("TIMERLANZARROLLINGDEMO", m_iTimerLanzarRollingDemo)}},
      {"TICKS_ARMAMENTO", "pMsbTicksArmamento", 166,
       {CLAVE_INT("PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO", m_iPistolaTicksApuntarCorto),
        CLAVE_INT("PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO", m_iPistolaTicksApuntarMedio),
        CLAVE_INT("PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO", m_iPistolaTicksApuntarLargo),
        CLAVE_INT("RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO", m_iRifleTicksApuntarCorto),
        CLAVE_INT("RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO", m_iRifleTicksApuntarMedio),
        CLAVE_INT("RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO", m_iRifleTicksApuntarLargo),
        CLAVE_INT("PISTOLA_NUM_TICKS_RECARGANDO", m_iPistolaTicksRecargando),
        CLAVE_INT("RIFLE_NUM_TICKS_RECARGANDO", m_iRifleTicksRecargando)}},
      {"VISORES", "pMsbVisores", 182, {CLAVE_BOOL("SCROLLENMARGENES", m_bScrollEnMargenes)}},
  };
  return kSecciones;
}

// Packs four characters, the first highest: "ABCD" gives 0x41424344. Text of another length is
// replaced by "____", which gives 0x5F5F5F5F, so t[0] to t[3] can be read in either case.
uint32_t CodigoFli(const char* texto) {
  const char* t = std::strlen(texto) == 4 ? texto : "____";
  return (static_cast<uint32_t>(static_cast<unsigned char>(t[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(t[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(t[2])) << 8) | static_cast<unsigned char>(t[3]);
}

}  // namespace

int32_t CParametrosGlobales::Carga() {
  char fichero[64];
  std::snprintf(fichero, sizeof(fichero), "%s%s", "DATA\\", FICHERO);
  CFicheroMsb* pInfoMsb = g_pGestorMsb ? g_pGestorMsb->LoadFile(fichero) : nullptr;
  const int32_t r = CargaDe(pInfoMsb ? pInfoMsb->GetRaiz() : nullptr);
  // Closed only after CargaDe has returned, since the readers walk the document's nodes. A
  // non-null file implies that the manager exists.
  if (pInfoMsb) g_pGestorMsb->Close(pInfoMsb);
  return r;
}

int32_t CParametrosGlobales::CargaDe(const CMsb* pMsbRaiz) {
  static uint32_t s_uCargas = 0;
  *this = CParametrosGlobales{};
  // Set after the reset, which would otherwise put it back to 0. The counter is static, so loading
  // two objects in turn gives them 1 and 2.
  m_uCarga = ++s_uCargas;
  if (pMsbRaiz) {
    LeeSecciones(pMsbRaiz);
    LeeRadio(pMsbRaiz);
    LeeDatosPorNombre(pMsbRaiz);
  }
  // Set for a null root too: it tells that a load ran, not that data was found.
  m_bCargado = true;
  return 0;
}

void CParametrosGlobales::LeeSecciones(const CMsb* pMsbRaiz) {
  for (const TSeccion& s : Secciones()) {
    const CMsb* pMsb = pMsbRaiz->GetTagged(s.pszNombre);
    if (!pMsb) {
      // The fields of this section keep the 0 or false from CargaDe's reset, and the remaining
      // sections are still read.
      Asercion(s.pszExpresion, s.iLinea);
      continue;
    }
    for (const TClave& c : s.Claves) {
      if (c.pBooleano)
        this->*c.pBooleano = pMsb->GetBoolReq(c.pszClave, nullptr, false);
      else
        this->*c.pEntero = pMsb->GetIntReq(c.pszClave, nullptr, 0);
    }
  }
}

void CParametrosGlobales::LeeRadio(const CMsb* pMsbRaiz) {
  const CMsb* pMsbSonidosLogicos = pMsbRaiz->GetTagged("SONIDOS_LOGICOS");
  if (!pMsbSonidosLogicos) return Asercion("pMsbSonidosLogicos", 191);
  const CMsb* pMsbInfoRadio = pMsbSonidosLogicos->GetTagged("INFO_RADIO");
  if (!pMsbInfoRadio) return Asercion("pMsbInfoRadio", 195);
  const int32_t n = pMsbInfoRadio->GetNumIndexed();
  // Sized up front so that entry i stays at index i: a malformed entry leaves a zeroed pair
  // instead of shifting the later ones. A negative count becomes 0, as the cast would turn it into
  // a huge size.
  m_aInfoRadio.assign(static_cast<size_t>(n > 0 ? n : 0), TInfoRadio{});
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pMsbUno = pMsbInfoRadio->GetIndexed(i);
    if (pMsbUno->GetNumIndexed() != 2) {
      Asercion("pMsbUno->GetNumIndexed()==2", 205);
      continue;
    }
    char texto[10];
    pMsbUno->GetIndexed(0)->GetString(texto, sizeof(texto));
    m_aInfoRadio[static_cast<size_t>(i)] = TInfoRadio{CodigoFli(texto), pMsbUno->GetIndexed(1)->GetInt()};
  }
}

void CParametrosGlobales::LeeDatosPorNombre(const CMsb* pMsbRaiz) {
  static const char* const kTipos[] = {"INT", "FLOAT", "STR", "BOOL"};
  const CMsb* pMsbPorNombre = pMsbRaiz->GetTagged("DATOS_POR_NOMBRE");
  if (!pMsbPorNombre) return Asercion("pMsbPorNombre", 227);
  const int32_t n = pMsbPorNombre->GetNumIndexed();
  if (n <= 0) return;
  m_aDatosPorNombre.assign(static_cast<size_t>(n), TDatoPorNombre{});
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pMsbDat = pMsbPorNombre->GetIndexed(i);
    if (pMsbDat->GetNumIndexed() != 3) {
      // The slot keeps its empty name, which FindDatoPorNombre skips.
      Asercion("pMsbDat->GetNumIndexed()==3", 236);
      continue;
    }
    TDatoPorNombre* pPor = &m_aDatosPorNombre[static_cast<size_t>(i)];
    char texto[256];
    pMsbDat->GetIndexed(0)->GetString(texto, sizeof(texto));
    pPor->sNombre = texto;
    char tipo[32];
    pMsbDat->GetIndexed(1)->GetString(tipo, sizeof(tipo));
    // The position in kTipos is the TDPN_ value, so both orders must agree: "str" matches index 2,
    // TDPN_STR. Without a match iTipo stays -1 and the switch logs it; the name is already stored
    // by then.
    for (int32_t t = 0; t < 4; ++t)
      if (IgualesSinCaso(tipo, kTipos[t])) pPor->iTipo = t;
    const CMsb* pMsbValor = pMsbDat->GetIndexed(2);
    switch (pPor->iTipo) {
      case TDPN_INT: pPor->iValor = pMsbValor->GetInt(); break;
      case TDPN_FLOAT: pPor->fValor = pMsbValor->GetFloat(); break;
      case TDPN_STR:
        // Reuses the name's buffer, which is free because sNombre holds its own copy.
        pMsbValor->GetString(texto, sizeof(texto));
        pPor->sValor = texto;
        break;
      case TDPN_BOOL: pPor->bValor = pMsbValor->GetBool(); break;
      default: Asercion("pPor->Tipo!=TDPN_DESCONOCIDO", 274); break;
    }
  }
}

// Empties the two tables only; the plain fields, the loaded flag and the load number stay as they
// were.
void CParametrosGlobales::Libera() {
  m_aInfoRadio.clear();
  m_aDatosPorNombre.clear();
}

int32_t CParametrosGlobales::FindDatoPorNombre(const char* nombre) const {
  if (!nombre) return -1;
  for (size_t i = 0; i < m_aDatosPorNombre.size(); ++i) {
    const TDatoPorNombre& d = m_aDatosPorNombre[i];
    // Entries with an empty name are passed over whatever the search text. With duplicate names
    // the lowest index wins.
    if (!d.sNombre.empty() && IgualesSinCaso(d.sNombre.c_str(), nombre)) return static_cast<int32_t>(i);
  }
  return -1;
}
