/*
 * Fills the weapon items' records from the map's parameters or a saved game and publishes them
 * through the unit each behaviour is tied to. Init sets the count, fuel or bullets; Liga then
 * publishes the kind with a pointer to that same field, or null for a weapon with no record. Code
 * that spends ammunition through the pointer changes the behaviour's own memory, so GetUsos and
 * grabacarga see the current value with no copying back. The flame differs: it holds its wielder's
 * name until PostInit turns it into a unit, and from then on answers collisions by sending an
 * impact to the unit touched.
 */
#include "Juego/Comportamientos/ComporArmas.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Impacto.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

// The base class keeps a reference to this record, not a copy, so it has to be an object that
// outlives the weapons, as a static member does.
const ComporArmaConMunicion::TClase ComporPistola::kClase = {"ComporPistola", INFO_ESPECIAL_PISTOLA,
                                                             "NUMBALASPISTOLAALEMANA", true};
const ComporArmaConMunicion::TClase ComporRifle::kClase = {"ComporRifle", INFO_ESPECIAL_RIFLE, "NUMBALASRIFLEALEMAN",
                                                           true};
const ComporArmaConMunicion::TClase ComporMetralleta::kClase = {"ComporMetralleta", INFO_ESPECIAL_METRALLETA,
                                                                "NUMBALASMETRALLETAALEMANA", true};
// With no parameter name, Init does not even ask for ALEMANA and the count is ILIMITADA.
const ComporArmaConMunicion::TClase ComporGranadaGranadero::kClase = {"ComporGranadaGranadero",
                                                                      INFO_ESPECIAL_GRANADA_GRANADERO, nullptr, false};
// A German harpoon gun does get a limited count, but with the last field false GetUsos leaves the
// answer to the base class.
const ComporArmaConMunicion::TClase ComporArpon::kClase = {"ComporArpon", INFO_ESPECIAL_ARPON, "NUMBALASARPONALEMAN",
                                                           false};

namespace {

// The index of a named global value, looked up once per parameter table and kept.
struct TIndiceDato {
  const CParametrosGlobales* pTabla = nullptr;
  // Negative means not found. Such an entry does not count as current, so a missing name is
  // searched for again on the next call.
  int32_t iIndice = -1;
};

int32_t IndiceDato(const char* szNombre, TIndiceDato& cache) {
  // The order of the tests below matters: the table must exist and the index lie inside it before
  // GetDato may be called to compare the name.
  const CParametrosGlobales* t = g_pParametrosGlobales;
  // Kept while it still names the value (a table loaded again may hold other values).
  const bool bVigente = cache.pTabla == t && t && cache.iIndice >= 0 && cache.iIndice < t->GetCantDatos() &&
                        IgualesSinCaso(t->GetDato(cache.iIndice).sNombre.c_str(), szNombre);
  if (!bVigente) {
    cache.pTabla = g_pParametrosGlobales;
    cache.iIndice = g_pParametrosGlobales ? g_pParametrosGlobales->FindDatoPorNombre(szNombre) : -1;
  }
  return cache.iIndice;
}

// A German weapon's count; unlimited, with a warning, when the parameter is missing.
int32_t MunicionAlemana(const ComporArmaConMunicion::TClase& clase) {
  // One slot for each of the four classes that name a parameter: pistol, rifle, sub-machine gun
  // and harpoon gun. A fifth name would find no slot and end up unlimited, so both arrays and the
  // loop bound must grow with the classes.
  static TIndiceDato s_aCache[4];
  static const char* s_aszNombres[4] = {};
  TIndiceDato* pCache = nullptr;
  for (int32_t i = 0; i < 4 && !pCache; ++i) {
    // The first free slot is claimed by the pointer to the name, not by its text. If the rifle
    // asks first it takes slot 0; the pistol then finds slot 0 taken by another pointer and claims
    // slot 1.
    if (!s_aszNombres[i]) s_aszNombres[i] = clase.szParametro;
    if (s_aszNombres[i] == clase.szParametro) pCache = &s_aCache[i];
  }
  const int32_t i = pCache ? IndiceDato(clase.szParametro, *pCache) : -1;
  if (i < 0) {
    GLOG("WAR: %s: falta el dato %s en PARGLOBAL.DAT; municion ilimitada\n", clase.szClase, clase.szParametro);
    return ComporArmaConMunicion::ILIMITADA;
  }
  // An index of 0 or more proves the table exists, because IndiceDato gives -1 without one. A
  // value of 32000 in the table would read as ILIMITADA.
  return g_pParametrosGlobales->GetDato(i).iValor;
}

// Takes back what Liga published: the kind and record pointer go, and of the carryable flags just
// those in uCogible, leaving the others set.
void Despublica(CBicho* pBicho, uint32_t uCogible) {
  PublicaInfoEspecial(pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  if (pBicho) pBicho->m_uFlagsCogible &= ~uCogible;
}

// The format must take exactly one int32_t. Text beyond 127 characters is cut.
void Entrada(DebugTraceList* pTraza, const char* szTitulo, const char* szSeccion, const char* szFormato, int32_t v) {
  if (!pTraza) return;
  char sz[128];
  std::snprintf(sz, sizeof sz, szFormato, v);
  pTraza->AddEntry(szTitulo, szSeccion, sz);
}

}  // namespace

// ---- Weapons with an ammunition count ----

void ComporArmaConMunicion::Desactiva() {
  // The base is told only while active, so Init and the destructor can both call this on a weapon
  // that is already inactive.
  if (m_bActivo) CComportamiento::Desactiva();
  m_iMunicion = 0;
}

int32_t ComporArmaConMunicion::Init(const CMsb* pMsb) {
  // Reset first, so that if the base's Init fails the weapon is left inactive with a count of 0.
  Desactiva();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  const bool bAlemana = pMsb && m_Clase.szParametro && pMsb->GetBoolDef("ALEMANA", false);
  m_iMunicion = bAlemana ? MunicionAlemana(m_Clase) : ILIMITADA;
  return 0;
}

int32_t ComporArmaConMunicion::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The address of the field is published, so the count must stay in this object for as long as
  // the unit refers to it.
  PublicaCogible(m_pBicho, m_Clase.iTipo, &m_iMunicion, FC_ARMA);
  return 0;
}

bool ComporArmaConMunicion::GetUsos(int32_t* piUsos, bool* pb) {
  // A pistol with 8 rounds reports 8 and true, and with none left still reports 0 and true; one at
  // 32000 takes the base's answer.
  if (!m_Clase.bMuestraUsos || m_iMunicion == ILIMITADA) return CComportamiento::GetUsos(piUsos, pb);
  if (piUsos) *piUsos = m_iMunicion;
  if (pb) *pb = false;
  return true;
}

int32_t ComporArmaConMunicion::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The count is the only data of its own in the stream, since the kind and name come from
  // m_Clase, fixed at construction.
  return GrabaCargaCompor(
      *this, bGraba, m_Clase.szClase, {m_Clase.iTipo, &m_iMunicion, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iMunicion = 0; },
      [&](bool g) { return GrabaCargaI32(g, m_iMunicion, p); });
}

// ---- Weapons without a record ----

int32_t ComporArmaSinRegistro::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, m_iTipo, nullptr, m_uCogible);
  return 0;
}

int32_t ComporArmaSinRegistro::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The kind and flags are constructor arguments, so there is nothing to store and the last step
  // just reports success. The log name is shared by the weapons derived from this class.
  return GrabaCargaCompor(
      *this, bGraba, "ComporArma", {m_iTipo, nullptr, false}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [] {}, [](bool) { return 0; });
}

// ---- Bazooka ----

int32_t ComporBazooka::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_iCohetes = pMsb ? pMsb->GetIntDef("CANT_DE_MUNICION", 0) : 0;
  if (m_iCohetes <= 0) {
    GLOG("WAR: Se ha inicializado un Bazooka sin municion. Muy util. Le pongo un misil.\n");
    m_iCohetes = 1;
  }
  return 0;
}

int32_t ComporBazooka::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL, &m_iCohetes, FC_ARMA | FC_BAZOOKA);
  return 0;
}

void ComporBazooka::Desliga() {
  // Uses m_pBicho, so it comes before the base unties the unit.
  Despublica(m_pBicho, FC_BAZOOKA);
  CComportamiento::Desliga();
}

bool ComporBazooka::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_iCohetes;
  if (pb) *pb = false;
  return false;
}

void ComporBazooka::DebugInfo(DebugTraceList* pTraza) {
  // The escape is one Latin-1 byte. It ends there because the "n" that follows is not a
  // hexadecimal digit; a letter from a to f would be swallowed into it.
  Entrada(pTraza, "COMPORTAMIENTO: ", "Bazooka", "Cantidad de munici\xf3n restante: %d", m_iCohetes);
}

// Published after writing as well as after reading.
int32_t ComporBazooka::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The count resets to 1 rather than 0, the same minimum that Init keeps.
  return GrabaCargaCompor(
      *this, bGraba, "ComporBazooka", {INFO_ESPECIAL, &m_iCohetes, false, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iCohetes = 1; },
      [&](bool g) { return GrabaCargaI32(g, m_iCohetes, p); });
}

// ---- Flame-thrower ----

int32_t ComporLanzallamas::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  int32_t n = pMsb ? pMsb->GetIntDef("CANT_DE_COMBUSTIBLE", 0) : 0;
  if (n <= 0) {
    GLOG("WAR: Se ha inicializado un Lanzallamas sin combustible. Muy util. Le echo un poco.\n");
    n = COMBUSTIBLE_INICIAL;
  }
  // Both fuel fields start equal: a map value of 250 gives 250 in each, and 0 or -5 gives 100 in
  // each.
  m_Info.iCombustible = m_Info.iCombustibleCargado = n;
  // These sizes are repeated in the member's initialiser and in the reset inside grabacarga;
  // change the three together.
  m_Info.fAncho = pMsb ? pMsb->GetFloatDef("ANCHO_LLAMA", 60.0f) : 60.0f;
  m_Info.fLargo = pMsb ? pMsb->GetFloatDef("LARGO_LLAMA", 150.0f) : 150.0f;
  m_Info.fAlto = pMsb ? pMsb->GetFloatDef("ALTO_LLAMA", 60.0f) : 60.0f;
  return 0;
}

int32_t ComporLanzallamas::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL, &m_Info, FC_LANZALLAMAS);
  return 0;
}

void ComporLanzallamas::Desliga() {
  Despublica(m_pBicho, FC_LANZALLAMAS);
  CComportamiento::Desliga();
}

bool ComporLanzallamas::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_Info.iCombustible;
  if (pb) *pb = false;
  return true;
}

void ComporLanzallamas::DebugInfo(DebugTraceList* pTraza) {
  Entrada(pTraza, "COMPORTAMIENTO: ", "Lanzallamas", "Cantidad de combustible restante: %d", m_Info.iCombustibleCargado);
}

int32_t ComporLanzallamas::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporLanzallamas", {INFO_ESPECIAL, &m_Info, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = {COMBUSTIBLE_INICIAL, COMBUSTIBLE_INICIAL, 60.0f, 150.0f, 60.0f}; },
      [&](bool g) {
        // Five fields of four bytes at offsets 0 to 16 fill the 20 bytes. One list of offsets
        // serves both saving and loading, so moving a field changes the saved layout.
        uint8_t img[20] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.I32(0, m_Info.iCombustible);
          b.I32(4, m_Info.iCombustibleCargado);
          b.F32(8, m_Info.fAncho);
          b.F32(12, m_Info.fLargo);
          b.F32(16, m_Info.fAlto);
        });
      });
}

// ---- Clip ----

int32_t ComporCargador::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  // Unlike the bazooka's rockets, 0 bullets is accepted as it is, so an empty clip can exist.
  m_Info.iBalas = pMsb ? pMsb->GetIntDef("NUMBALAS", 0) : 0;
  char szTipo[64] = {};
  if (pMsb) pMsb->GetStringDef("TIPO_CARGADOR", szTipo, sizeof szTipo, "");
  m_Info.iTipo = IgualesSinCaso(szTipo, "CARGADOR_BAZOOKA") ? TInfoCargador::BAZOOKA : TInfoCargador::RIFLE;
  return 0;
}

int32_t ComporCargador::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL, &m_Info, FC_CARGADOR);
  return 0;
}

void ComporCargador::GetNombreIcono(char* szNombre) {
  // The caller's buffer needs at least 8 bytes, seven letters and the terminator; no size is
  // passed to check it.
  if (szNombre) std::strcpy(szNombre, "CCarga5");
}

bool ComporCargador::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = m_Info.iBalas;
  if (pb) *pb = false;
  return true;
}

void ComporCargador::DebugInfo(DebugTraceList* pTraza) {
  Entrada(pTraza, "ComporCargador: ", "GENERAL", "Numero de balas: %d\n", m_Info.iBalas);
}

int32_t ComporCargador::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCargador", {INFO_ESPECIAL, &m_Info, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = {0, TInfoCargador::RIFLE}; },
      [&](bool g) {
        uint8_t img[8] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.I32(0, m_Info.iBalas);
          b.I32(4, m_Info.iTipo);
        });
      });
}

// ---- Flame ----

int32_t ComporLlama::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  // Only the name is read here. Until PostInit or a load sets the pointer, RecibeMensaje ignores
  // collisions.
  m_pDueno = nullptr;
  m_szDueno[0] = '\0';
  if (pMsb) pMsb->GetStringDef("LANZALLAMAS_DUENO", m_szDueno, sizeof m_szDueno, "");
  return 0;
}

int32_t ComporLlama::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // Publishes the kind without carryable flags, which is why Desliga has none to clear.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_LLAMA, nullptr);
  return 0;
}

void ComporLlama::Desliga() {
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
}

void ComporLlama::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_COLISION_DINAMICA || !iParam || !m_pDueno) return;
  // The parameter is the address of a pointer to the unit touched, hence the extra dereference.
  IBicho* pOtro = *reinterpret_cast<IBicho* const*>(iParam);
  if (!pOtro || pOtro == m_pDueno) return;
  // A unit without a collision volume counts as having no height, so its line starts or ends at
  // its own position.
  const auto altura = [](const IBicho* p) { return p->m_pVolColision ? p->m_pVolColision->m_fAltura : 0.0f; };
  const float fAlturaDueno = altura(m_pDueno);
  TVector3 vFuente = m_pDueno->m_Pos.vPos;
  CSector* pSectorFuente = m_pDueno->m_Pos.pSector;
  if (m_pDueno->m_pVentanaMirada && m_pDueno->m_pDummy) {
    // Position and sector are replaced together, since the line test starts from a point and the
    // sector that holds it.
    vFuente = m_pDueno->m_pDummy->m_Pos.vPos;
    pSectorFuente = m_pDueno->m_pDummy->m_Pos.pSector;
  }
  // The line runs from top to top. A wielder at z 10 with height 180 gives a source at z 190, and
  // his height is used even when the dummy supplies the position.
  vFuente.z += fAlturaDueno;
  TVector3 vBlanco = pOtro->m_Pos.vPos;
  vBlanco.z += altura(pOtro);
  if (!pSectorFuente || !SegmentoLibre(vFuente, vBlanco, pSectorFuente)) return;
  TImpacto impacto;
  impacto.InitDeTabla(TIPO_IMPACTO);
  // The impact reports the wielder's own position and sector, not the raised point or the dummy
  // used for the line test.
  const TVector3& v = m_pDueno->m_Pos.vPos;
  TMensajeImpacto m{m_pDueno, nullptr, &impacto, v.x, v.y, v.z, m_pDueno->m_Pos.pSector, 0};
  // The message and the impact are locals, so the receiver may use them only during this call.
  pOtro->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void ComporLlama::PostInit() {
  // The result is null when there is no name or no world, or when the unit found is not a CBicho;
  // the flame then burns nobody.
  m_pDueno = m_szDueno[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_szDueno, true)) : nullptr;
}

int32_t ComporLlama::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporLlama", {INFO_ESPECIAL_LLAMA, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_pDueno = nullptr; },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_pDueno, p) != 0) return 1;
        // After a load the name follows the restored wielder, so a later PostInit looks up that
        // unit instead of the one named in the map.
        if (!g && m_pDueno) std::snprintf(m_szDueno, sizeof m_szDueno, "%s", m_pDueno->m_szToken);
        return 0;
      });
}
