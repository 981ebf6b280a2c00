/*
 * Decides whether a unit may shoot at a unit, a dummy or a bare position, and carries the shot out
 * as damage, a bullet, an explosion and sounds. Each shot kind has a profile derived from the
 * words in its name; an operation copies that profile into a descriptor, fills in shooter and
 * target, runs the tests the profile asks for and hands the descriptor to Dispara. Family A
 * measures from the shooter, family B from the far side of the window the shooter looks through.
 * The fill must come before the tests, which take their points and sectors from the descriptor.
 * Shared state is the profile table, built on first use, and the replaceable sound output.
 */
#include "Juego/Armas/ShootSupport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// The shot kinds' names (for the log).
const char* const kNombres[NUM_TIPOS_DISPARO] = {
    "ALIADO_DISPARA_ARPON_BICHO",
    "ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_BICHO",
    "ALIADO_DISPARA_METRALLETA_BICHO",
    "ALIADO_DISPARA_TANQUE_BICHO",
    "ALIADO_DISPARA_BAZOOKA_BICHO",
    "ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_MIRILLA_BICHO",
    "ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_BICHO",
    "ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_ARPON_DUMMY",
    "ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_BAZOOKA_DUMMY",
    "ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_DUMMY",
    "ALIADO_DISPARA_METRALLETA_DUMMY",
    "ALIADO_DISPARA_TANQUE_DUMMY",
    "ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY",
    "ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_DUMMY",
    "ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_ARPON_POS",
    "ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_POS",
    "ALIADO_DISPARA_PISTOLA_FOGUEO_POS",
    "ALIADO_DISPARA_METRALLETA_POS",
    "ALIADO_DISPARA_CANION_METRALLETA_POS",
    "ALIADO_DISPARA_CANION_METRALLETA_POS_NO_SND_LOG",
    "ALIADO_DISPARA_METRALLETA_PATRULLERA_POS",
    "ALIADO_DISPARA_TANQUE_POS",
    "ALIADO_DISPARA_CANION_ESTATICO_POS",
    "ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS",
    "ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS",
    "ALIADO_DISPARA_CANION_ESTATICO_POS_NO_SND_LOG",
    "ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS_NO_SND_LOG",
    "ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS_NO_SND_LOG",
    "ALIADO_DISPARA_RIFLE_MIRILLA_POS",
    "ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS",
    "ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_POS",
    "ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_GRANADA_POS",
    "ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA",
    "ALIADO_DISPARA_BAZOOKA_POS",
    "ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO",
    "ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA",
    "ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA",
    "ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA",
    "ALIADO_LANZA_TABACO_POS",
    "ALIADO_LANZA_TABACO_POS_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_PISTOLA_BICHO",
    "ALIADOSCRIPT_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_RIFLE_BICHO",
    "ALIADOSCRIPT_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_PISTOLA_POS",
    "ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS",
    "ALIADOSCRIPT_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_RIFLE_POS",
    "ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS",
    "ALIADOSCRIPT_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO",
    "ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO",
    "ANONIMO_DISPARA_GRANADA_POS",
};

// ---- The profile rows, built from the weapon stem of the kind's name and its suffixes. ----

enum : uint32_t {
  // Bits of TTronco::uFlags, which AplicaTronco spreads over the separate fields of the
  // descriptor. F_EXPLOSION turns on two of them, the explosion and its effects.
  F_SONIDO = 1, F_LOGICO = 2, F_LOGICO_IMPACTO = 4, F_SONIDO_IMPACTO = 8, F_BALA = 16, F_EXPLOSION = 32,
};
// What a weapon contributes to a profile, whatever the target. iClase picks the row of kRangos and
// iFila the impact row given to TImpacto and CBala; a sound code of 0 means there is no such
// sound.
struct TTronco {
  const char* szNombre;
  int32_t iClase;
  int32_t iFila;
  uint32_t uSonido, uLogico, uSonidoImpacto, uLogicoImpacto;
  uint32_t uFlags;
};
// Longer stems first: the first stem the name starts with is the kind's weapon.
constexpr TTronco kTroncos[] = {
    {"CANION_ESTATICO_LIGERO", 10, 7, Fli("DTNK"), Fli("CANI"), 0, 0, F_SONIDO | F_LOGICO},
    {"CANION_ESTATICO_ANTIAEREO", 11, 7, Fli("DTNK"), Fli("CANI"), 0, 0, F_SONIDO | F_LOGICO},
    {"CANION_ESTATICO", 9, 7, Fli("DTNK"), Fli("CANI"), 0, 0, F_SONIDO | F_LOGICO},
    {"CANION_METRALLETA", 12, 6, Fli("DMEP"), Fli("METE"), 0, 0, F_SONIDO | F_LOGICO},
    {"METRALLETA_PATRULLERA", 13, 6, Fli("DMEP"), Fli("METP"), 0, 0, F_SONIDO | F_LOGICO},
    {"METRALLETA", 2, 6, Fli("DMEL"), Fli("DISP"), 0, Fli("PING"), F_SONIDO | F_LOGICO | F_LOGICO_IMPACTO | F_BALA},
    {"RIFLE_MIRILLA", 4, 4, Fli("DRFS"), Fli("DISP"), 0, 0, F_SONIDO | F_BALA},
    {"RIFLE", 5, 5, Fli("DRFL"), Fli("DISP"), 0, Fli("PING"), F_SONIDO | F_LOGICO | F_LOGICO_IMPACTO | F_BALA},
    {"ARPON", 0, 0, Fli("ARPN"), Fli("ARPN"), 0, 0, F_SONIDO | F_LOGICO},
    {"PISTOLA", 1, 1, Fli("PIST"), Fli("DISP"), 0, Fli("PING"), F_SONIDO | F_LOGICO | F_LOGICO_IMPACTO | F_BALA},
    {"BAZOOKA", 3, 8, 0, 0, Fli("EXB2"), Fli("PING"),
     F_LOGICO | F_SONIDO_IMPACTO | F_LOGICO_IMPACTO | F_BALA | F_EXPLOSION},
    {"GRANADA", 6, 8, 0, 0, Fli("EXGR"), Fli("PING"),
     F_LOGICO | F_SONIDO_IMPACTO | F_LOGICO_IMPACTO | F_BALA | F_EXPLOSION},
    {"TABACO", 7, 0, 0, 0, 0, Fli("PING"), F_LOGICO_IMPACTO},
    {"TANQUE", 8, 7, Fli("DTNK"), Fli("TANK"), 0, 0, F_SONIDO | F_LOGICO},
};

bool Contiene(std::string_view s, std::string_view t) { return s.find(t) != std::string_view::npos; }

// The name without its shooter prefix.
std::string_view Resto(std::string_view s) {
  // "ALIADOSCRIPT_DISPARA_RIFLE_POS" becomes "RIFLE_POS". The order of the prefixes doesn't
  // matter, because the underscore after ALIADO keeps that prefix from matching ALIADOSCRIPT
  // names.
  for (std::string_view p : {"ALIADOSCRIPT_DISPARA_", "ALIADO_DISPARA_", "ALIADO_LANZA_", "ANONIMO_DISPARA_"})
    if (s.substr(0, p.size()) == p) return s.substr(p.size());
  // A name with an unknown prefix comes back whole, so it can still match a stem if it starts with
  // one.
  return s;
}

// Writes the weapon's part of the profile. Fields not assigned here keep the defaults of
// TDescriptorDisparo, and the suffix rules in Perfil run afterwards so that they can override what
// is set here.
void AplicaTronco(TDescriptorDisparo& d, const TTronco& t) {
  const std::string_view n = t.szNombre;
  d.iClaseArma = t.iClase;
  d.iFilaImpacto = t.iFila;
  d.uSonido = t.uSonido;
  d.uSonidoLogico = t.uLogico;
  d.uSonidoImpacto = t.uSonidoImpacto;
  d.uSonidoLogicoImpacto = t.uLogicoImpacto;
  d.bTocaSonido = (t.uFlags & F_SONIDO) != 0;
  d.bEmiteSonidoLogico = (t.uFlags & F_LOGICO) != 0;
  d.bEmiteSonidoLogicoImpacto = (t.uFlags & F_LOGICO_IMPACTO) != 0;
  d.bTocaSonidoImpacto = (t.uFlags & F_SONIDO_IMPACTO) != 0;
  d.bBala = (t.uFlags & F_BALA) != 0;
  if (t.uFlags & F_EXPLOSION) {
    d.bExplosion = 1;
    d.bEfectos = 1;
  }
  // The bazooka loses its range test when firing but not when probing: PuedeDisparar can refuse a
  // target for distance that a checked Dispara would still shoot at.
  if (n == "BAZOOKA") {
    d.iTipoExplosion = 7;
    d.iTipoEfecto = 3;
    d.bRangoDisparo = 0;
  } else if (n == "GRANADA") {
    d.iTipoExplosion = 4;
    d.iTipoEfecto = 2;
    // Method 2 makes PruebaLinea use HayLineaDeFuego. The minimum distance makes CompruebaRango
    // refuse targets closer than 120, so on normal difficulty a grenade reaches from 120 to 331.5.
    d.iMetodoLinea = 2;
    d.fDistanciaMinima = 120.0f;
  } else if (n == "TABACO") {
    d.iMetodoLinea = 2;
  } else if (n == "TANQUE" || n == "CANION_ESTATICO_ANTIAEREO") {
    d.bRangoTest = d.bRangoDisparo = 0;
  } else if (n == "RIFLE" || n == "RIFLE_MIRILLA") {
    // The range shrinks by 0.7 for each unit the target stands higher and grows by the same when
    // it stands lower. With the 1035 of RIFLE_MIRILLA, a target 100 above is reachable up to 965
    // and one 100 below up to 1105.
    d.bRangoPorAltura = 1;
    d.fFactorAltura = -0.7f;
  }
}

// Switches off the range, line and arc tests one by one. It leaves bSinTests alone, so PasaTests
// still runs but finds nothing to check, and a window shot must still pass PasaFrente when it is
// checked.
void SinTests(TDescriptorDisparo& d) {
  d.bRangoTest = d.bRangoDisparo = 0;
  d.bRangoPorAltura = 0;
  d.fFactorAltura = 0.0f;
  d.bLineaFuego = 0;
  d.iMetodoLinea = 0;
  d.bTestArco = 0;
  d.fArco = 0.0f;
}

// Builds one kind's profile: weapon first, then the suffixes, then the shooter prefix. Later rules
// undo earlier ones, so the order of the blocks matters.
TDescriptorDisparo Perfil(int32_t iTipo) {
  TDescriptorDisparo d;
  d.iTipo = iTipo;
  // The name is data here and not just log text: renaming an entry of kNombres changes how the
  // kind behaves, and the entries must stay in the order of the kind numbers that index them.
  const std::string_view sNombre = kNombres[iTipo];
  const std::string_view r = Resto(sNombre);
  const TTronco* pTronco = nullptr;
  for (const TTronco& t : kTroncos)
    if (r.substr(0, std::strlen(t.szNombre)) == t.szNombre) {
      pTronco = &t;
      break;
    }
  // Without a known weapon the profile is just the defaults plus the kind number.
  if (!pTronco) return d;
  AplicaTronco(d, *pTronco);
  const std::string_view sTronco = pTronco->szNombre;
  const bool bBicho = Contiene(r, "_BICHO"), bDummy = Contiene(r, "_DUMMY");
  // This flag makes the tests and sounds use the window's far side. The _A_DISTANCIA names contain
  // this suffix too, so the block for them further down has to clear the flag again.
  if (Contiene(r, "_DE_OTRO_ESCENARIO")) d.bPorVentana = 1;
  if (bDummy) {
    d.bDummy = 1;
    // Dummy targets, except for the harpoon, must be shot at from within a 110 degree arc, that is
    // 55 degrees to either side; CompruebaArcoVentana does the check.
    if (sTronco != "ARPON") {
      d.bTestArco = 1;
      d.fArco = 110.0f;
    }
  }
  if (Contiene(r, "_FOGUEO_")) d.bFogueo = 1;
  // These kinds drop the range tests as well as the logical sound. The audible shot sound stays
  // on.
  if (Contiene(r, "_NO_SND_LOG")) {
    d.bRangoTest = d.bRangoDisparo = 0;
    d.bEmiteSonidoLogico = 0;
    d.uSonidoLogico = 0;
  }
  // Of the four harpoon kinds aimed at a unit or dummy, just
  // ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO keeps bImpactaEnCamino.
  const bool bArponSinCamino = sNombre == "ALIADO_DISPARA_ARPON_BICHO" || sNombre == "ALIADO_DISPARA_ARPON_DUMMY" ||
                               sNombre == "ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO";
  // For bare positions the weapon decides: METRALLETA_POS gets bImpactaEnCamino, while PISTOLA_POS
  // and RIFLE_POS do not. LanzaBala reads the flag when it launches the bullet.
  const bool bPosEnCamino = sTronco == "METRALLETA" || sTronco.substr(0, 6) == "CANION" ||
                            sTronco == "METRALLETA_PATRULLERA" || sTronco == "TANQUE" || sTronco == "BAZOOKA" ||
                            sTronco == "GRANADA";
  if (((bBicho || bDummy) && !bArponSinCamino) || (!bBicho && !bDummy && bPosEnCamino)) d.bImpactaEnCamino = 1;
  if (Contiene(r, "_A_DISTANCIA")) {
    // bSinTests makes PasaTests accept at once and makes LlenaBlanco record the target's scenario.
    // With bPorVentana cleared, these kinds go through family A and need no window.
    d.bSinTests = 1;
    d.bPorVentana = 0;
    d.bRangoTest = d.bRangoDisparo = 0;
    if (sTronco == "GRANADA") {
      d.fDistanciaMinima = 0.0f;
      d.bImpactaEnCamino = 0;
      d.bEmiteSonidoLogico = 0;
      d.uSonidoLogico = 0;
    } else {
      SinTests(d);
    }
  }
  // Runs after the suffix rules so that it also removes the tests they added. bPorVentana
  // survives, so a scripted _DE_OTRO_ESCENARIO shot still needs a window.
  if (sNombre.substr(0, 13) == "ALIADOSCRIPT_") SinTests(d);
  // DisparaAPosAnonimo fills in no shooter, so there is no point to measure a range from and no
  // place for a shot sound.
  if (sNombre.substr(0, 8) == "ANONIMO_") {
    d.bRangoTest = d.bRangoDisparo = 0;
    d.bEmiteSonidoLogico = 0;
    d.uSonidoLogico = 0;
    d.fDistanciaMinima = 0.0f;
  }
  return d;
}

// The table is built on the first call and stays constant from then on. Descriptors are filled per
// shot, so work on a copy, as the two-argument Perfil does.
const std::array<TDescriptorDisparo, NUM_TIPOS_DISPARO>& Perfiles() {
  static const auto tabla = [] {
    std::array<TDescriptorDisparo, NUM_TIPOS_DISPARO> t{};
    for (int32_t i = 0; i < NUM_TIPOS_DISPARO; ++i) t[size_t(i)] = Perfil(i);
    return t;
  }();
  return tabla;
}

// ---- Ranges: [weapon class][target class 0..7] as easy/normal/hard; class 8 is 0. ----
struct TRango {
  // Indexed by difficulty, 0 to 2.
  float f[3];
};
// The same range on all three difficulties.
constexpr TRango R(float f) { return {{f, f, f}}; }
// The row order must match TTronco::iClase. RIFLE has class 5, so against target class 1 on normal
// difficulty it reads 41.4, while most other target classes give it 414.
constexpr TRango kRangos[NUM_CLASES_ARMA][8] = {
    {R(250), R(250), R(250), R(250), R(250), R(250), R(250), R(250)},
    {R(200), R(250), R(125), R(250), R(25), R(250), R(250), R(250)},
    {R(200), R(250), R(125), R(250), R(25), R(250), R(250), R(250)},
    {R(800), R(800), R(800), R(800), R(800), R(800), R(800), R(800)},
    {R(1035), R(1035), R(1035), R(1035), R(1035), R(1035), R(1035), R(1035)},
    {{{413, 331.2f, 276}}, {{51.7f, 41.4f, 34.5f}}, {{285.5f, 207, 172.5f}}, {{517, 414, 345}}, {{517, 414, 345}},
     {{517, 414, 345}}, {{517, 414, 345}}, {{517, 414, 345}}},
    {{{510, 331.5f, 255}}, {{510, 331.5f, 255}}, {{510, 331.5f, 255}}, {{510, 331.5f, 255}}, {{510, 331.5f, 255}},
     {{510, 331.5f, 255}}, {{510, 331.5f, 255}}, {{510, 331.5f, 255}}},
    {R(200), R(200), R(200), R(200), R(200), R(200), R(200), R(200)},
    {R(600), R(600), R(600), R(600), R(600), R(600), R(600), R(600)},
    {R(1200), R(1200), R(1200), R(1200), R(1200), R(1200), R(1200), R(1200)},
    {R(600), R(600), R(600), R(600), R(600), R(600), R(600), R(600)},
    {R(1200), R(1200), R(1200), R(1200), R(1200), R(1200), R(1200), R(1200)},
    {R(400), R(400), R(400), R(400), R(400), R(400), R(400), R(400)},
    {R(400), R(400), R(400), R(400), R(400), R(400), R(400), R(400)},
};

// ---- Fill steps. ----

float AlturaVolumen(const IBicho* p) { return p && p->m_pVolColision ? p->m_pVolColision->m_fAltura : 0.0f; }

// The unit's position raised by the height of its collision volume, or left as it is when it has
// none. The pointer must not be null, since the position is read before AlturaVolumen can test it.
TVector3 Elevado(const IBicho* p) {
  TVector3 v = p->m_Pos.vPos;
  v.z += AlturaVolumen(p);
  return v;
}

// -1 stands for "no sector" and is passed on to the sound output as the scenario.
int32_t EscenarioDeSoporte(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

CSector* SectorEn(const CMapaSectores* pMapa, const TVector3& v) { return pMapa ? pMapa->GetSector(v.x, v.y, v.z) : nullptr; }

CMapaSectores* MapaDeEscenario(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr; }

// iLinea is the caller's __LINE__, so the log tells which of the fill steps met the null sector.
void LogSectorNulo(const TDescriptorDisparo& d, const TVector3& v, int iLinea) {
  GLOG("ERR: Sec NULL - pos (%f, %f, %f) - %s - file/line %s/%d\n", double(v.x), double(v.y), double(v.z),
       GetNombreTipoDisparo(d.iTipo), __FILE__, iLinea);
}

// The type tag is tested before the cast, because m_pInfoEspecial says nothing itself about what
// it points to. Null means there is no window or it carries no window data, and callers rely on
// that to refuse or skip.
const TInfoVentana* InfoVentana(const CBicho* pVentana) {
  if (!pVentana || pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !pVentana->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial);
}

enum class EBlanco { Bicho, Dummy, Pos };
// `e` says which of the other fields holds the target. LlenaBlanco dereferences pBicho or pDummy
// without a test, so the public operations must turn null targets away first.
struct TBlanco {
  EBlanco e;
  CBicho* pBicho = nullptr;
  CDummy* pDummy = nullptr;
  TVector3 v{0, 0, 0};
  int32_t iEscenario = -1;
};

// A null sector is logged but doesn't stop the fill; the range tests refuse it later. bCalla is
// true for the Puede queries, which keeps them from writing to the log.
void LlenaTirador(TDescriptorDisparo& d, CBicho* pTirador, bool bCalla) {
  d.pTirador = pTirador;
  d.pSectorTirador = pTirador->m_Pos.pSector;
  d.vTirador = Elevado(pTirador);
  if (!d.pSectorTirador && !bCalla) LogSectorNulo(d, d.vTirador, __LINE__);
}

// The target's part of the fill; `pMapaPos` is where a position's sector is looked up.
void LlenaBlanco(TDescriptorDisparo& d, const TBlanco& b, const CMapaSectores* pMapaPos, bool bCalla,
                 bool bLogBicho) {
  switch (b.e) {
    case EBlanco::Bicho:
      d.pBlanco = b.pBicho;
      d.pSectorBlanco = b.pBicho->m_Pos.pSector;
      // Units are aimed at by their raised point, while dummies and positions are used exactly as
      // given.
      d.vBlanco = Elevado(b.pBicho);
      if (!d.pSectorBlanco && !bCalla && bLogBicho) LogSectorNulo(d, d.vBlanco, __LINE__);
      if (d.bSinTests) d.iEscenarioBlanco = b.pBicho->m_iEscenario;
      break;
    case EBlanco::Dummy: {
      // The dummy's owner becomes the target that takes the damage, but the dummy's own point
      // remains the one tested for range and line. The owner's place is kept apart because the
      // impact sounds go out at both. A dummy without an owner leaves pBlanco null.
      CBicho* pDueno = b.pDummy->GetDueno();
      d.pBlanco = pDueno;
      d.vBlanco = b.pDummy->m_Pos.vPos;
      d.pSectorBlanco = b.pDummy->m_Pos.pSector;
      if (pDueno) {
        d.vDueno = pDueno->m_Pos.vPos;
        d.pSectorDueno = pDueno->m_Pos.pSector;
        if (d.bSinTests) d.iEscenarioBlanco = pDueno->m_iEscenario;
      }
      break;
    }
    case EBlanco::Pos:
      d.vBlanco = b.v;
      // A null map or a point outside any sector gives a null sector, which makes MismoEscenario,
      // and with it the range tests, fail.
      d.pSectorBlanco = SectorEn(pMapaPos, b.v);
      if (!d.pSectorBlanco && !bCalla) LogSectorNulo(d, d.vBlanco, __LINE__);
      if (d.bSinTests) d.iEscenarioBlanco = b.iEscenario;
      break;
  }
  if (d.bCantidad) d.iCantidad = 0;
}

void LlenaFamiliaA(TDescriptorDisparo& d, CBicho* pTirador, const TBlanco& b, bool bCalla) {
  LlenaTirador(d, pTirador, bCalla);
  LlenaBlanco(d, b, MapaDeEscenario(b.iEscenario), bCalla, true);
}

// False when the shooter looks through no window: nothing is filled.
bool LlenaFamiliaB(TDescriptorDisparo& d, CBicho* pTirador, const TBlanco& b, bool bCalla) {
  // The window comes from what the shooter is looking through at this moment. This check applies
  // to firing too, so a family B shot without a window does nothing even when its tests are
  // skipped.
  const TInfoVentana* pInfo = InfoVentana(pTirador->m_pVentanaMirada);
  if (!pInfo) return false;
  d.pTirador = pTirador;
  d.pVentana = pTirador->m_pVentanaMirada;
  // The shot is measured from the window's destination, raised by the shooter's own height.
  // vTirador, unlike in family A, is not raised.
  d.vVentana = pInfo->m_vDestino;
  d.vVentana.z += AlturaVolumen(pTirador);
  d.pSectorVentana = pInfo->m_pSectorDestino;
  d.vTirador = pTirador->m_Pos.vPos;
  d.pSectorTirador = pTirador->m_Pos.pSector;
  if (!d.pSectorVentana && !bCalla) LogSectorNulo(d, d.vVentana, __LINE__);
  // A position is looked up on the map behind the window, so the scenario passed by the caller has
  // no say in the lookup here.
  LlenaBlanco(d, b, d.pSectorVentana ? d.pSectorVentana->m_pMapa : nullptr, bCalla, false);
  return true;
}

// ---- Tests. ----

const TVector3& PuntoLadoTirador(const TDescriptorDisparo& d) { return d.bPorVentana ? d.vVentana : d.vTirador; }
// Together with PuntoLadoTirador this gives the tests their starting place. The choice depends on
// the profile's bPorVentana, so family B operations need a kind that has it set.
CSector* SectorLadoTirador(const TDescriptorDisparo& d) { return d.bPorVentana ? d.pSectorVentana : d.pSectorTirador; }

// A missing sector on either side counts as a different scenario.
bool MismoEscenario(const TDescriptorDisparo& d) {
  const CSector* a = SectorLadoTirador(d);
  return a && d.pSectorBlanco && a->GetIndiceEscenario() == d.pSectorBlanco->GetIndiceEscenario();
}

float Rango(const TDescriptorDisparo& d, int32_t iClase) {
  return GetRangoDisparo(d.iClaseArma, iClase, int32_t(GetNivelDificultad()));
}

// Method 1 checks for a starting sector here, while HayLineaDeFuego does so itself. Any other
// method fails, so a profile with bLineaFuego set must also name method 1 or 2.
bool PruebaLinea(const TDescriptorDisparo& d) {
  TVector3 a = PuntoLadoTirador(d), b = d.vBlanco;
  CSector* sa = SectorLadoTirador(d);
  switch (d.iMetodoLinea) {
    case 1: return sa && LineaDespejada(a, sa, b, d.pTirador, d.pBlanco);
    case 2: return HayLineaDeFuego(&a, &b, sa, d.pSectorBlanco);
    default: return false;
  }
}

// Steps 3 to 7 of the can-hit operations.
bool PasaTests(const TDescriptorDisparo& d, int32_t iClase) {
  if (d.bSinTests) return true;
  // Probing and firing have separate range switches; the bazooka is a kind where they are set
  // apart.
  if (d.bProbando ? d.bRangoTest : d.bRangoDisparo) {
    const bool b = d.bRangoPorAltura ? CompruebaRangoPorAltura(d, iClase) : CompruebaRango(d, iClase);
    if (!b) return false;
  }
  if (d.bLineaFuego && !PruebaLinea(d)) return false;
  return CompruebaArcoVentana(d);
}

// Height is ignored: the heading is taken from x and y alone.
uint32_t AnguloHorizontal(const TVector3& desde, const TVector3& hasta) {
  return AnguloBinarioDireccion(hasta.x - desde.x, hasta.y - desde.y);
}

// Angles are binary, with a full turn equal to 2^32, so a quarter turn is 2^30.
constexpr uint32_t kNoventaGrados = 0x40000000u;

// The target must lie no more than 90 degrees to either side of the window's outward heading, seen
// from its far side; anything behind the window is refused.
bool PasaFrente(const TDescriptorDisparo& d) {
  const TInfoVentana* pInfo = InfoVentana(d.pVentana);
  if (!pInfo) return false;
  return DiferenciaAngular(AnguloHorizontal(d.vVentana, d.vBlanco), uint32_t(pInfo->m_iAnguloDestino)) <= kNoventaGrados;
}

// Copies the shared profile so the caller can fill it, and notes whether this is a probe, which
// decides the range switch used by PasaTests. An invalid kind gives false and leaves `d`
// untouched.
bool Perfil(int32_t iTipo, TDescriptorDisparo& d, bool bProbando) {
  const TDescriptorDisparo* p = GetPerfilDisparo(iTipo);
  if (!p) return false;
  d = *p;
  d.bProbando = bProbando ? 1 : 0;
  return true;
}

bool PuedeA(int32_t iTipo, CBicho* pTirador, const TBlanco& b, int32_t iClase) {
  TDescriptorDisparo d;
  if (!pTirador || !Perfil(iTipo, d, true)) return false;
  LlenaFamiliaA(d, pTirador, b, true);
  return PasaTests(d, iClase);
}

// PasaFrente needs pVentana and vVentana, so it can only run once the fill has succeeded.
bool PuedeB(int32_t iTipo, CBicho* pTirador, const TBlanco& b, int32_t iClase) {
  TDescriptorDisparo d;
  if (!pTirador || !Perfil(iTipo, d, true)) return false;
  if (!LlenaFamiliaB(d, pTirador, b, true)) return false;
  if (!PasaFrente(d)) return false;
  return PasaTests(d, iClase);
}

// With bComprueba false the shot goes off untested, but the fill still runs and logs null sectors.
void DisparaA(int32_t iTipo, CBicho* pTirador, const TBlanco& b, int32_t iClase, bool bComprueba) {
  TDescriptorDisparo d;
  if (!pTirador || !Perfil(iTipo, d, false)) return;
  LlenaFamiliaA(d, pTirador, b, false);
  if (bComprueba && !PasaTests(d, iClase)) return;
  Dispara(d);
}

void DisparaB(int32_t iTipo, CBicho* pTirador, const TBlanco& b, int32_t iClase, bool bComprueba) {
  TDescriptorDisparo d;
  if (!pTirador || !Perfil(iTipo, d, false)) return;
  if (!LlenaFamiliaB(d, pTirador, b, false)) return;
  if (bComprueba && (!PasaFrente(d) || !PasaTests(d, iClase))) return;
  Dispara(d);
}

TBlanco ABicho(CBicho* p) { return {EBlanco::Bicho, p, nullptr, {0, 0, 0}, -1}; }
TBlanco ADummy(CDummy* p) { return {EBlanco::Dummy, nullptr, p, {0, 0, 0}, -1}; }
// Family A uses iEscenario to find the map on which the position's sector is looked up.
TBlanco APos(const TVector3& v, int32_t iEscenario) { return {EBlanco::Pos, nullptr, nullptr, v, iEscenario}; }

// ---- The shot. ----

ISalidaDisparos g_SalidaMundo;
// Kept non-null by SetSalidaDisparos, so SalidaDisparos can dereference it without a test.
ISalidaDisparos* g_pSalida = &g_SalidaMundo;

const char* TokenDe(const CBicho* p) { return p ? p->m_szToken : ""; }

// Blank shots make no impact sound. A dummy target sounds twice, at the dummy and at its owner,
// and if either sector is missing neither is played.
void EmiteSonidoImpacto(const TDescriptorDisparo& d) {
  if (!d.bTocaSonidoImpacto || d.bFogueo) return;
  if (!d.pSectorBlanco || (d.bDummy && !d.pSectorDueno)) {
    GLOG("ERR: Sector destino nulo al disparar '%s' ->(%s,%d)\n", TokenDe(d.pTirador), __FILE__, __LINE__);
    return;
  }
  SalidaDisparos().Sonido(d.uSonidoImpacto, d.vBlanco, EscenarioDeSoporte(d.pSectorBlanco), d.iCategoriaSonido, nullptr);
  if (d.bDummy)
    SalidaDisparos().Sonido(d.uSonidoImpacto, d.vDueno, EscenarioDeSoporte(d.pSectorDueno), d.iCategoriaSonido, nullptr);
}

bool EmiteSonidoLogicoImpacto(const TDescriptorDisparo& d) {
  if (!d.bEmiteSonidoLogicoImpacto) return false;
  // Blanks win over explosions, and explosions over the weapon's own code: the bazooka's row holds
  // PING, yet its live shots send EXPL.
  const uint32_t uCodigo = d.bFogueo ? Fli("FOGU") : d.bExplosion ? Fli("EXPL") : d.uSonidoLogicoImpacto;
  if (!d.pSectorBlanco || (d.bDummy && !d.pSectorDueno)) {
    GLOG("ERR: Sector destino nulo al disparar '%s' ->(%s,%d)\n", TokenDe(d.pTirador), __FILE__, __LINE__);
    return false;
  }
  if (uCodigo == 0) return false;
  SalidaDisparos().SonidoLogico(uCodigo, d.vBlanco, d.pSectorBlanco, d.pTirador);
  if (d.bDummy) SalidaDisparos().SonidoLogico(uCodigo, d.vDueno, d.pSectorDueno, d.pTirador);
  return true;
}

void ImpactoDirecto(const TDescriptorDisparo& d) {
  TImpacto impacto;
  impacto.InitDeTabla(d.iFilaImpacto);
  if (d.bCantidad) impacto.SetCantidad(d.iCantidad);
  // A shot through a window doesn't name the shooter as the origin; the shooter's own dummy is
  // passed instead.
  IBicho* pOrigen = d.bPorVentana ? nullptr : d.pTirador;
  CDummy* pDummy = d.bPorVentana && d.pTirador ? d.pTirador->m_pDummy : nullptr;
  // The message points to `impacto`, and both live on this stack, so the receiver must not keep
  // either pointer after RecibeMensaje returns.
  TMensajeImpacto m{pOrigen, pDummy, &impacto, d.vTirador.x, d.vTirador.y, d.vTirador.z, d.pSectorTirador, 0};
  d.pBlanco->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void LanzaBala(const TDescriptorDisparo& d) {
  const bool bDeDummy = d.bDummy;
  TVector3 v = bDeDummy ? d.vDueno : d.vBlanco;
  CSector* s = bDeDummy ? d.pSectorDueno : d.pSectorBlanco;
  CBala* pBala = CreaBala(d.pTirador);
  if (!pBala) return;
  // MeteBala is tried only after Init has succeeded. If either fails, or there is no world, the
  // bullet still belongs to this function and is released and deleted here; once it is in the
  // world it must not be deleted here.
  if (pBala->Init(d.pTirador, &v, s, d.iFilaImpacto, d.bPorVentana, true, true, false, 0) != 0 || !g_pMundo ||
      g_pMundo->MeteBala(pBala) != 0) {
    pBala->Libera();
    delete pBala;
    return;
  }
  // The argument is false just for live shots with bImpactaEnCamino: METRALLETA_POS passes false,
  // PISTOLA_POS true, and blanks true whatever the weapon.
  pBala->Lanza(!(d.bImpactaEnCamino && !d.bFogueo));
}

// The explosion and its effects on the target sector's floor; none without a sector.
void Explota(const TDescriptorDisparo& d) {
  if (!d.pSectorBlanco) {
    GLOG("ERR: Disparo '%s' de '%s' sin sector de destino: no hay explosion\n", GetNombreTipoDisparo(d.iTipo),
         TokenDe(d.pTirador));
    return;
  }
  TVector3 v = d.vBlanco;
  // vBlanco may have been raised by a unit's height, so z is replaced by the sector's height at
  // that x and y.
  v.z = d.pSectorBlanco->GetAltura(v.x, v.y);
  if (d.bExplosion && g_pMundo) g_pMundo->CreaExplosion(v, d.pSectorBlanco, d.iTipoExplosion, d.pTirador);
  if (d.bEfectos) CreaEfectosExplosion(v, d.pSectorBlanco, d.iTipoEfecto);
}

}  // namespace

// A negative category means none and takes the plain call; 0 and above go through the category.
void ISalidaDisparos::Sonido(uint32_t uFli, const TVector3& v, int32_t iEscenario, int32_t iCategoria,
                             const char* szEmisor) {
  if (iCategoria < 0)
    TocaSonido(uFli, v, iEscenario, szEmisor, 0.75f);
  else
    TocaSonidoCategoria(uFli, v, iEscenario, iCategoria, szEmisor, 0.75f);
}
void ISalidaDisparos::SonidoLogico(uint32_t uFli, const TVector3& v, CSector* pSector, CBicho* pEmisor) {
  EmiteSonidoLogico(uFli, v, pSector, pEmisor);
}
ISalidaDisparos& SalidaDisparos() { return *g_pSalida; }
// Null restores the default output. The pointer is not owned, so a replacement must outlive its
// use or be reset first.
void SetSalidaDisparos(ISalidaDisparos* p) { g_pSalida = p ? p : &g_SalidaMundo; }

// The result points into the shared table and stays valid; null means the kind is out of range.
const TDescriptorDisparo* GetPerfilDisparo(int32_t iTipo) {
  if (iTipo < 0 || iTipo >= NUM_TIPOS_DISPARO) return nullptr;
  return &Perfiles()[size_t(iTipo)];
}

const char* GetNombreTipoDisparo(int32_t iTipo) {
  return iTipo >= 0 && iTipo < NUM_TIPOS_DISPARO ? kNombres[iTipo] : "";
}

// Out-of-range arguments give 0 instead of reading past the table: weapon 5 against target class 8
// is 0.
float GetRangoDisparo(int32_t iClaseArma, int32_t iClaseBlanco, int32_t iDificultad) {
  if (iClaseArma < 0 || iClaseArma >= NUM_CLASES_ARMA || iClaseBlanco < 0 || iClaseBlanco >= 8 || iDificultad < 0 ||
      iDificultad > 2)
    return 0.0f;
  return kRangos[iClaseArma][iClaseBlanco].f[iDificultad];
}

// Squares are compared, so no root is needed, and both limits are inclusive. For a grenade on
// normal, a target at 300 gives 90000, which lies between 14400 and 109892.25 and passes; at 100
// it gives 10000 and fails.
bool CompruebaRango(const TDescriptorDisparo& d, int32_t iClase) {
  if (!MismoEscenario(d)) return false;
  const float d2 = Distancia2(PuntoLadoTirador(d), d.vBlanco);
  const float r = Rango(d, iClase);
  return d2 <= r * r && d2 >= d.fDistanciaMinima * d.fDistanciaMinima;
}

bool CompruebaRangoPorAltura(const TDescriptorDisparo& d, int32_t iClase) {
  if (!MismoEscenario(d)) return false;
  const float r = Rango(d, iClase) + (d.vBlanco.z - PuntoLadoTirador(d).z) * d.fFactorAltura;
  // Must come before squaring, or a negative range would turn positive. A rifle with 34.5 against
  // a target 50 higher gets 34.5 - 35 = -0.5 and is refused.
  if (r <= 0.0f) return false;
  return Distancia2(PuntoLadoTirador(d), d.vBlanco) <= r * r;
}

// Compares the direction from the dummy to the shooter with the outward heading of the window
// paired with the one the owner looks through. If the owner, its window or the paired window is
// missing, there is nothing to restrict the shot and it passes.
bool CompruebaArcoVentana(const TDescriptorDisparo& d) {
  if (!d.bTestArco || !d.bDummy || !d.pBlanco) return true;
  const TInfoVentana* pInfo = InfoVentana(d.pBlanco->m_pVentanaMirada);
  const TInfoVentana* pHermana = pInfo ? InfoVentana(pInfo->m_pHermana) : nullptr;
  if (!pHermana) return true;
  const uint32_t a = AnguloHorizontal(d.vBlanco, PuntoLadoTirador(d));
  // Half the arc in binary angle units: 110 degrees gives 55, about 656 million out of 2^32.
  const double dMitad = std::fabs(double(d.fArco)) / 2.0 * 4294967296.0 / 360.0;
  return double(DiferenciaAngular(a, uint32_t(pHermana->m_iAnguloDestino))) <= dMitad;
}

// Tries the trace from a to b, then from b to a. If both fail, the line still counts as open when
// each trace wrote out a sector and its point is no higher than the end it was heading for.
// Without `sb` only the first trace can succeed.
bool HayLineaDeFuego(const TVector3* a, const TVector3* b, CSector* sa, CSector* sb) {
  if (!a || !b || !sa) return false;
  TVector3 p1{0, 0, 0}, p2{0, 0, 0};
  CSector* s1 = nullptr;
  CSector* s2 = nullptr;
  if (TrazaHastaSector(*a, *b, sa, sb, &p1, &s1)) return true;
  if (sb && TrazaHastaSector(*b, *a, sb, sa, &p2, &s2)) return true;
  return sb && s1 && s2 && p1.z <= b->z && p2.z <= a->z;
}

// The bullet depends on the shooter's side, so a shot without a shooter gets none and LanzaBala
// gives up quietly.
CBala* CreaBala(const CBicho* pTirador) { return pTirador ? CreaBalaDeBando(pTirador->m_eBando) : nullptr; }

// Carries out a filled descriptor without testing anything. The result tells whether the logical
// impact sound was sent, not whether something was hit.
bool Dispara(TDescriptorDisparo& d) {
  if (d.bExplosion || d.bEfectos) Explota(d);
  // An explosive shot does its work through the explosion, so it sends no direct impact and no
  // bullet. Otherwise a live shot at a unit hits at once, and blanks or shots at positions launch
  // a bullet if the weapon has one; a harpoon aimed at a position has none and just makes its
  // sounds.
  if (!d.bExplosion) {
    if (d.pBlanco && !d.bFogueo)
      ImpactoDirecto(d);
    else if (d.bBala)
      LanzaBala(d);
  }
  if (d.bTocaSonido && d.uSonido && d.pTirador) {
    // Through a window the shot is heard on both sides, each with the scenario of its own sector.
    SalidaDisparos().Sonido(d.uSonido, d.vTirador, d.bPorVentana ? EscenarioDeSoporte(d.pSectorTirador) : d.pTirador->m_iEscenario,
                            d.iCategoriaSonido, nullptr);
    if (d.bPorVentana)
      SalidaDisparos().Sonido(d.uSonido, d.vVentana, EscenarioDeSoporte(d.pSectorVentana), d.iCategoriaSonido, nullptr);
  }
  EmiteSonidoImpacto(d);
  if (d.bEmiteSonidoLogico) {
    // Blanks replace the weapon's code with FOGU, so they are still noticed as a sound even though
    // they do no damage.
    const uint32_t uCodigo = d.bFogueo ? Fli("FOGU") : d.uSonidoLogico;
    if (uCodigo != 0) {
      SalidaDisparos().SonidoLogico(uCodigo, d.vTirador, d.pSectorTirador, d.pTirador);
      if (d.bPorVentana) SalidaDisparos().SonidoLogico(uCodigo, d.vVentana, d.pSectorVentana, d.pTirador);
    }
  }
  return EmiteSonidoLogicoImpacto(d);
}

// In these operations `t` is the shot kind, `a` the shooter, `b` the target and `c` the target
// class used as the range column. Null targets are stopped here because the fill would dereference
// them.
bool PuedeDispararABicho(int32_t t, CBicho* a, CBicho* b, int32_t c) { return b && PuedeA(t, a, ABicho(b), c); }
bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho* a, CBicho* b, int32_t c) {
  return b && PuedeB(t, a, ABicho(b), c);
}
bool PuedeDispararADummy(int32_t t, CBicho* a, CDummy* b, int32_t c) { return b && PuedeA(t, a, ADummy(b), c); }
bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho* a, CDummy* b, int32_t c) {
  return b && PuedeB(t, a, ADummy(b), c);
}
bool PuedeDispararAPos(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c) {
  return PuedeA(t, a, APos(v, e), c);
}
bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c) {
  return PuedeB(t, a, APos(v, e), c);
}
// Only asks that there is a shooter and that the point lies in a sector of scenario `e`; the kind
// and target class are ignored.
bool PuedeDispararAPosADistancia(int32_t, CBicho* a, const TVector3& v, int32_t e, int32_t) {
  return a && SectorEn(MapaDeEscenario(e), v) != nullptr;
}

// `k` asks for the tests to be run before firing; a refused shot ends silently.
void DisparaABicho(int32_t t, CBicho* a, CBicho* b, int32_t c, bool k) {
  if (b) DisparaA(t, a, ABicho(b), c, k);
}
void DisparaABichoDeOtroEscenario(int32_t t, CBicho* a, CBicho* b, int32_t c, bool k) {
  if (b) DisparaB(t, a, ABicho(b), c, k);
}
void DisparaADummy(int32_t t, CBicho* a, CDummy* b, int32_t c, bool k) {
  if (b) DisparaA(t, a, ADummy(b), c, k);
}
void DisparaADummyDeOtroEscenario(int32_t t, CBicho* a, CDummy* b, int32_t c, bool k) {
  if (b) DisparaB(t, a, ADummy(b), c, k);
}
void DisparaAPos(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c, bool k) {
  DisparaA(t, a, APos(v, e), c, k);
}
void DisparaAPosDeOtroEscenario(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c, bool k) {
  DisparaB(t, a, APos(v, e), c, k);
}
// LlenaTirador is not called, so the shooter fields keep their defaults. The scenario `e` is what
// locates the target's sector.
void DisparaAPosAnonimo(int32_t t, const TVector3& v, int32_t e, int32_t c, bool k) {
  TDescriptorDisparo d;
  if (!Perfil(t, d, false)) return;
  LlenaBlanco(d, APos(v, e), MapaDeEscenario(e), false, true);
  if (k && !PasaTests(d, c)) return;
  Dispara(d);
}

namespace {

// The wrappers' entry: the operations above, answering whether the shooter and target were given.
class ApoyoDisparo final : public IApoyoDisparo {
 public:
  // The leading :: is needed in these methods: without it the name would find the method itself
  // and the call would recurse.
  bool PuedeDispararABicho(int32_t t, CBicho* a, CBicho* b, int32_t c) override { return ::PuedeDispararABicho(t, a, b, c); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho* a, CBicho* b, int32_t c) override {
    return ::PuedeDispararABichoDeOtroEscenario(t, a, b, c);
  }
  // At a distance, having both ends is enough: no window, range or line is looked at.
  bool PuedeDispararABichoADistancia(int32_t, CBicho* a, CBicho* b, int32_t) override { return a && b; }
  bool PuedeDispararADummy(int32_t t, CBicho* a, CDummy* b, int32_t c) override { return ::PuedeDispararADummy(t, a, b, c); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho* a, CDummy* b, int32_t c) override {
    return ::PuedeDispararADummyDeOtroEscenario(t, a, b, c);
  }
  bool PuedeDispararADummyADistancia(int32_t, CBicho* a, CDummy* b, int32_t) override { return a && b; }
  bool PuedeDispararAPos(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c) override {
    return ::PuedeDispararAPos(t, a, v, e, c);
  }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c) override {
    return ::PuedeDispararAPosDeOtroEscenario(t, a, v, e, c);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c) override {
    return ::PuedeDispararAPosADistancia(t, a, v, e, c);
  }
  // True means that both pointers were given; a shot refused by the tests still answers true.
  bool DisparaABicho(int32_t t, CBicho* a, CBicho* b, int32_t c, int32_t k) override {
    ::DisparaABicho(t, a, b, c, k != 0);
    return a && b;
  }
  bool DisparaABichoDeOtroEscenario(int32_t t, CBicho* a, CBicho* b, int32_t c, int32_t k) override {
    ::DisparaABichoDeOtroEscenario(t, a, b, c, k != 0);
    return a && b;
  }
  // Goes through family A, which fits the _A_DISTANCIA profiles because they clear bPorVentana.
  bool DisparaABichoADistancia(int32_t t, CBicho* a, CBicho* b, int32_t c, int32_t k) override {
    return DisparaABicho(t, a, b, c, k);
  }
  bool DisparaADummy(int32_t t, CBicho* a, CDummy* b, int32_t c, int32_t k) override {
    ::DisparaADummy(t, a, b, c, k != 0);
    return a && b;
  }
  bool DisparaADummyDeOtroEscenario(int32_t t, CBicho* a, CDummy* b, int32_t c, int32_t k) override {
    ::DisparaADummyDeOtroEscenario(t, a, b, c, k != 0);
    return a && b;
  }
  bool DisparaADummyADistancia(int32_t t, CBicho* a, CDummy* b, int32_t c, int32_t k) override {
    return DisparaADummy(t, a, b, c, k);
  }
  // A position can't be missing, so the answer depends on the shooter alone.
  bool DisparaAPos(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c, int32_t k) override {
    ::DisparaAPos(t, a, v, e, c, k != 0);
    return a != nullptr;
  }
  bool DisparaAPosDeOtroEscenario(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c, int32_t k) override {
    ::DisparaAPosDeOtroEscenario(t, a, v, e, c, k != 0);
    return a != nullptr;
  }
  bool DisparaAPosADistancia(int32_t t, CBicho* a, const TVector3& v, int32_t e, int32_t c, int32_t k) override {
    return DisparaAPos(t, a, v, e, c, k);
  }
  // There is no shooter to check, so the answer is true even if the tests held the shot back.
  bool DisparaAnonimoGranada(int32_t t, const TVector3& v, int32_t e, int32_t c, int32_t k) override {
    ::DisparaAPosAnonimo(t, v, e, c, k != 0);
    return true;
  }
};

}  // namespace

// One instance, created on first use, serves all callers; it holds no state of its own.
IApoyoDisparo& GetApoyoDisparo() {
  static ApoyoDisparo apoyo;
  return apoyo;
}
