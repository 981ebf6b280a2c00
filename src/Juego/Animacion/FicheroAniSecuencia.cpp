// The sequence records of a .ANI file and the time-mark query.
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/MsbBin.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/FicheroAni_local.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Utils/ParametrosGlobales.h"

using namespace fichero_ani;

namespace {

// Pairs a boolean key of the record with the bit it sets in the sequence's flags.
struct TClaveFlag {
  const char* szKey;
  uint32_t uBit;
};
// A row's position is also its index in aTags, so the order here has to match the first names of
// TablaTagsSecuencia.
constexpr TClaveFlag kFlags[] = {
    {"AVANCE_MANUAL", SECANI_AVANCE_MANUAL},
    {"FIJARPOSREF", SECANI_FIJARPOSREF},
    {"FIJARPOSORD", SECANI_FIJARPOSORD},
    {"ACTUALIZAPOSORDWITHPOSRELGEN", SECANI_ACTUALIZAPOSORDWITHPOSRELGEN},
    {"FIJARANGULOVISUALDINAMICO", SECANI_FIJARANGULOVISUALDINAMICO},
    {"AVANZARCONANIMACIONENGANCHE", SECANI_AVANZARCONANIMACIONENGANCHE},
    {"PONERYOLVIDAR", SECANI_PONERYOLVIDAR},
    {"CICLICA", SECANI_CICLICA},
    {"APAGASOMBRA", SECANI_APAGASOMBRA},
    {"BAZOOKA", SECANI_BAZOOKA},
    {"LANZALLAMAS", SECANI_LANZALLAMAS},
    {"SOPLETE", SECANI_SOPLETE},
    {"BUBBLES", SECANI_BUBBLES},
    {"BUBBLES_SUPERFICIE", SECANI_BUBBLES_SUPERFICIE},
    {"SOMBRASEPARADA", SECANI_SOMBRASEPARADA},
    {"ALIASTOTAL", SECANI_ALIASTOTAL},
    {"CHAPOTEO", SECANI_CHAPOTEO},
};

// Every tag a sequence record is asked for, read in one walk of the record: the flags of kFlags
// first, in its order, then the rest.
enum : int32_t {
  // Starts right after the flags: with 17 of them TAG_SEC is 17 and NUM_TAGS_SECUENCIA comes to
  // 43.
  TAG_SEC = int32_t(std::size(kFlags)),
  TAG_BLOOD,
  TAG_BLOOD_WATER,
  TAG_BLOOD_UNDERWATER,
  TAG_ASPECTO,
  TAG_RADIOSOPLETE,
  TAG_ANGGEN,
  TAG_ENCIENDE,
  TAG_ORG,
  TAG_PASOAVANCEPORVALOR,
  TAG_GEOMETRIA,
  TAG_PORTICK,
  TAG_TEXTURAS,
  TAG_USAR,
  TAG_EMPIEZA,
  TAG_ENCADENACON,
  TAG_POSRELGEN,
  TAG_POSRELGEN_XYZ,
  TAG_MARCAS_TIEMPO,
  TAG_SONIDOS,
  TAG_MARCAS_TIEMPO_PASOS,
  TAG_VOLUMEN_MARCAS_TIEMPO_PASOS,
  TAG_MARCAS_TIEMPO_PASOS_MODO_CORRIENDO,
  TAG_ANCLAJES,
  TAG_TRANSICIONES,
  TAG_FRAMES_REPRESENTATIVOS,
  NUM_TAGS_SECUENCIA
};

// Built on the first call and shared by later ones. Its names must stand in the order of the enum
// above, because BuscaTags answers by position.
const CTablaTagsMsb& TablaTagsSecuencia() {
  static const CTablaTagsMsb t = [] {
    // The flag keys are written out one by one below, so a row added to kFlags stops the build
    // here until the list is extended too.
    static_assert(std::size(kFlags) == 17);
    const CTablaTagsMsb r{kFlags[0].szKey, kFlags[1].szKey, kFlags[2].szKey, kFlags[3].szKey, kFlags[4].szKey,
                          kFlags[5].szKey, kFlags[6].szKey, kFlags[7].szKey, kFlags[8].szKey, kFlags[9].szKey,
                          kFlags[10].szKey, kFlags[11].szKey, kFlags[12].szKey, kFlags[13].szKey, kFlags[14].szKey,
                          kFlags[15].szKey, kFlags[16].szKey,
                          "SEC", "BLOOD", "BLOOD_WATER", "BLOOD_UNDERWATER", "ASPECTO", "RADIOSOPLETE", "ANGGEN",
                          "ENCIENDE", "ORG", "PASOAVANCEPORVALOR", "GEOMETRIA", "PORTICK", "TEXTURAS", "USAR",
                          "EMPIEZA", "ENCADENACON", "POSRELGEN", "POSRELGEN_XYZ", "MARCAS_TIEMPO", "SONIDOS",
                          "MARCAS_TIEMPO_PASOS", "VOLUMEN_MARCAS_TIEMPO_PASOS", "MARCAS_TIEMPO_PASOS_MODO_CORRIENDO",
                          "ANCLAJES", "TRANSICIONES", "FRAMES_REPRESENTATIVOS"};
    return r;
  }();
  return t;
}

// Every tag asked of the records inside a sequence (events, marks, sounds, steps, transitions).
enum : int32_t {
  // One table serves the different kinds of inner record; each reader looks only at the entries of
  // its own kind. TICK and TICKS are separate tags, for node events and for particular
  // transitions.
  SUB_TICK,
  SUB_ENCIENDE,
  SUB_APAGA,
  SUB_NOMBRE,
  SUB_POS,
  SUB_FLI,
  SUB_MARCA,
  SUB_LOGICO,
  SUB_VOL,
  SUB_TICKSATODAS,
  SUB_TICKSDETODAS,
  SUB_DENINGUNO,
  SUB_APARTICULARES,
  SUB_SEC,
  SUB_TICKS,
  SUB_SINCRONIZADA,
  NUM_TAGS_SUBREGISTRO
};

// The names follow the order of the SUB_ values; moving one means moving both.
const CTablaTagsMsb& TablaTagsSubregistro() {
  static const CTablaTagsMsb t{"TICK",        "ENCIENDE",     "APAGA",     "NOMBRE",        "POS",  "FLI",
                               "MARCA",       "LOGICO",       "VOL",       "TICKSATODAS",   "TICKSDETODAS",
                               "DENINGUNO",   "APARTICULARES", "SEC",      "TICKS",         "SINCRONIZADA"};
  return t;
}

// The typed getters' answers on a node already found (null: the default).
bool Bool(const CMsb* p, bool bDef) { return p ? p->GetBool() : bDef; }
int32_t Int(const CMsb* p, int32_t iDef) { return p ? p->GetInt() : iDef; }
float Float(const CMsb* p, float fDef) { return p ? p->GetFloat() : fDef; }
// Like LeeTexto, keeps the buffer as it was when the node is missing, so a reused buffer has to be
// cleared first.
bool Texto(const CMsb* p, char* pBuffer, int32_t iLong) {
  if (!p) return false;
  p->GetString(pBuffer, iLong);
  return true;
}

// The parameter's index is looked up only on the first call and then kept, so the global
// parameters must be loaded before the first sequence is read. Its value is read afresh on each
// call.
bool SinSangre() {
  static const int32_t s_iIndice =
      g_pParametrosGlobales ? g_pParametrosGlobales->FindDatoPorNombre("NO_QUIERO_SANGRE") : -1;
  if (!g_pParametrosGlobales || s_iIndice < 0 || s_iIndice >= g_pParametrosGlobales->GetCantDatos()) return false;
  const TDatoPorNombre& d = g_pParametrosGlobales->GetDato(s_iIndice);
  return d.bValor || d.iValor != 0;
}

// A float angle in binary units through 64 bits, keeping the low 32 (values beyond any range
// would be undefined in a direct conversion).
int32_t AnguloBinario(double d) {
  // NaN is the only value that differs from itself. The limits lie just inside the 64-bit range
  // (about 9.22e18), which keeps the conversion below defined.
  if (!(d == d) || d > 9.2e18 || d < -9.2e18) return 0;
  // Keeping the low 32 bits wraps whole turns away: 270 degrees arrives as 3221225472 and becomes
  // -1073741824, the same direction as -90 degrees.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d))));
}

// Packs up to four characters, the first in the top byte: "ABCD" gives 0x41424344 and "AB" gives
// 0x41420000. The uint8_t step keeps characters above 127 from spreading their sign into the other
// bytes.
uint32_t CodigoFli(const char* sz) {
  uint32_t u = 0;
  for (int i = 0; i < 4 && sz[i]; ++i) u |= uint32_t(uint8_t(sz[i])) << (24 - 8 * i);
  return u;
}

// A null element reads as 0.
float FloatDe(const CMsb* pLista, int32_t i) {
  const CMsb* p = pLista->GetIndexed(i);
  return p ? p->GetFloat() : 0.0f;
}

}  // namespace

// Also used while loading: LeeSecuencia calls it for the sounds, so the sequence must already be
// in the table with its marks set. Each failure logs a line and answers -1.
int32_t FicheroAni::GetMarcaTiempo(int32_t iId, const char* szMarca) const {
  if (!m_pSecuencias || uint32_t(iId) >= uint32_t(NUM_SECUENCIAS_GLOBALES)) return -1;
  const TSecuenciaAni* pSec = m_pSecuencias[size_t(iId)];
  const char* szSec = GetGlobalSequenceName(iId);
  if (!pSec) {
    AnotaErrorAnimacion(ERRANIM_SEC_DESCONOCIDA_EN_ANI, m_sNombre.c_str(), "", szSec, 0);
    return -1;
  }
  if (pSec->m_aMarcas.empty()) {
    GLOG("ERR: se ha pedido la posici\xF3n de una marca de tiempo a una secuencia que no tiene. Ani: %s, Sec: %s\n",
         m_sNombre.c_str(), szSec);
    return -1;
  }
  // Without a name the first mark is answered, with a log line if there are others.
  if (!szMarca) {
    if (pSec->m_aMarcas.size() > 1)
      GLOG("ERR: se ha pedido la posici\xF3n de una marca suponiendo que solo hay una, y en realidad hay m\xE1s. Ani: %s "
           "Sec: %s\n",
           m_sNombre.c_str(), szSec);
    return pSec->m_aMarcas[0].iFrame;
  }
  // Case is ignored, and the first of several marks with the same name wins.
  for (const TMarcaTiempo& m : pSec->m_aMarcas)
    if (IgualesSinCaso(m.szNombre, szMarca)) return m.iFrame;
  GLOG("ERR: no se ha encontrado una marca de tiempo de una secuencia. Ani: %s Marca: %s  Sec %s\n", m_sNombre.c_str(),
       szMarca, szSec);
  return -1;
}

// Reads one record into a new sequence. A nonzero answer makes the caller drop the whole file.
// Later steps use earlier ones: the frame count serves EMPIEZA and the anchors, and the marks
// serve the sounds.
int32_t FicheroAni::LeeSecuencia(const CMsb* pRec) {
  const char* szAni = m_sNombre.c_str();
  int32_t iResultado = 0;
  // 1.
  const CMsb* aTags[NUM_TAGS_SECUENCIA];
  // One walk fills aTags; from here on a null entry means that the record lacks that tag.
  BuscaTags(pRec, TablaTagsSecuencia(), aTags);
  char szNombre[32] = {};
  if (!Texto(aTags[TAG_SEC], szNombre, sizeof szNombre)) {
    FaltaTag("SEC", "ERR: No hay nombre en una secuencia de una representaci\xF3n de un .ANI %s \n", szAni);
    iResultado = 1;
  }
  // 2, 3.
  const int32_t iId = FindGlobalSequence(szNombre, false);
  // A name outside the global table is skipped, not treated as an error.
  // NOVISUALIZARERRORESENCONSOLA silences the two reports but does not change the result.
  if (iId == -1) {
    if (!m_bSilencioso) {
      AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szNombre, 0);
      AnotaErrorAnimacion(ERRANIM_SEC_DESCONOCIDA, szAni, "", szNombre, 0);
    }
    return iResultado;
  }
  // 4.
  if (m_pSecuencias[size_t(iId)]) {
    AnotaErrorAnimacion(ERRANIM_SEC_REPETIDA, szAni, "", szNombre, 0);
    return iResultado;
  }
  // 5.
  if (m_Secuencias.size() == m_Secuencias.capacity()) {  // more than were counted: never with Init_Representaciones
    GLOG("ERR: secuencia sin sitio reservado. Ani: %s Sec: %s\n", szAni, szNombre);
    return 1;
  }
  // The sequence enters the table before its fields are read, because GetMarcaTiempo finds it
  // there in step 5.17. After an error it stays there half filled until LeeRaiz releases the file.
  TSecuenciaAni& s = m_Secuencias.emplace_back();
  m_pSecuencias[size_t(iId)] = &s;
  // 5.1
  uint32_t uFlags = 0;
  for (size_t i = 0; i < std::size(kFlags); ++i)
    if (Bool(aTags[i], false)) uFlags |= kFlags[i].uBit;
  // -1 means no blood. The tests run in order and the last one true wins: BLOOD together with
  // BLOOD_WATER gives 1. Step 5.4 turns the value back to -1 when SinSangre says so.
  int32_t iSangre = -1;
  if (Bool(aTags[TAG_BLOOD], false)) iSangre = 0;
  if (Bool(aTags[TAG_BLOOD_WATER], false)) iSangre = 1;
  if (Bool(aTags[TAG_BLOOD_UNDERWATER], false)) iSangre = 2;
  // 5.2
  // Without the key the aspect is "Default", the first.
  char szTexto[32] = {};
  s.m_iAspecto = Texto(aTags[TAG_ASPECTO], szTexto, sizeof szTexto) ? BuscaAspecto(szTexto) : 0;
  // Without the key the value is 10.
  s.m_iRadioSoplete = Int(aTags[TAG_RADIOSOPLETE], 10);
  if (const CMsb* p = aTags[TAG_ANGGEN]) p->ToAngulo(s.m_aAnguloGiro);
  // 5.3
  s.m_uNodosVisibles = LeeNodos(aTags[TAG_ENCIENDE], 0);
  // 5.4
  if (SinSangre()) iSangre = -1;
  // 5.5
  if (const CMsb* p = aTags[TAG_ORG]) {
    p->ToVector3(s.m_vOrigen);
    // This bit has no key in kFlags; the presence of ORG sets it, so an origin given as (0, 0, 0)
    // still differs from none.
    uFlags |= SECANI_ORG;
  }
  // 5.6
  if (const float f = Float(aTags[TAG_PASOAVANCEPORVALOR], -1.0f); f != -1.0f) s.m_fPasoAvance = f;
  // 5.7
  szTexto[0] = 0;
  // szTexto was cleared just before because it may still hold the aspect's name, which would
  // otherwise be taken for a geometry.
  Texto(aTags[TAG_GEOMETRIA], szTexto, sizeof szTexto);
  if (szTexto[0]) {
    // -1 stands both for a file without 3D data and for a name that the model lacks; the two log
    // the same line.
    s.m_iGeometria = TieneDatos() ? GetGeometria(szTexto) : -1;
    if (s.m_iGeometria == -1) GLOG("ERR: Geometria desconocida Ani: %s %s\n", szAni, szTexto);
  }
  // 5.8
  const CMsb* pPorTick = aTags[TAG_PORTICK];
  const int32_t nPorTick = NumElementos(pPorTick);  // a list's count is fixed: asked once
  const std::span<TEventoNodos> aEventos = Reserva<TEventoNodos>(size_t(nPorTick));
  for (int32_t i = 0; i < nPorTick; ++i) {
    const CMsb* pEv = pPorTick->GetIndexed(i);
    // A null list entry keeps its place with the default values, so the array has as many elements
    // as the list.
    TEventoNodos ev;
    if (pEv) {
      const CMsb* aSub[NUM_TAGS_SUBREGISTRO];
      BuscaTags(pEv, TablaTagsSubregistro(), aSub);
      // An event without TICK gets -1.
      ev.iTick = Int(aSub[SUB_TICK], -1);
      ev.uEnciende = LeeNodos(aSub[SUB_ENCIENDE], 0);
      ev.uApaga = LeeNodos(aSub[SUB_APAGA], 0);
    }
    aEventos[size_t(i)] = ev;
  }
  s.m_aEventosNodos = aEventos;
  // 5.9
  const CMsb* pTexturas = aTags[TAG_TEXTURAS];
  const int32_t nTexturas = NumElementos(pTexturas);
  const std::span<TCambioTextura> aCambios = Reserva<TCambioTextura>(size_t(nTexturas));
  for (int32_t i = 0; i < nTexturas; ++i) {
    const CMsb* pPar = pTexturas->GetIndexed(i);
    TCambioTextura c;
    // A pair that is incomplete or names an unknown material keeps its place too, with the default
    // TCambioTextura.
    if (pPar && pPar->GetNumIndexed() >= 2) {
      char szDe[1024] = {}, szA[1024] = {};
      pPar->GetIndexed(0)->GetString(szDe, sizeof szDe);
      pPar->GetIndexed(1)->GetString(szA, sizeof szA);
      const int32_t iDe = GetMaterial(szDe), iA = GetMaterial(szA);
      if (iDe != -1 && iA != -1) c = {iDe, iA};
    }
    aCambios[size_t(i)] = c;
  }
  s.m_aCambiosTextura = aCambios;
  // 5.10, 5.11
  char szUsar[32] = {};
  // USAR names the 3D sequence to play; without it the sequence's own name is looked up.
  if (!Texto(aTags[TAG_USAR], szUsar, sizeof szUsar)) msb_detail::GetStringDeTexto(szNombre, szUsar, sizeof szUsar);
  if (TieneDatos()) s.m_iSecuenciaAbi = GetIndiceSecuenciaAbi(szUsar);
  const GESecuenciaAnimacion* pAbi = s.m_iSecuenciaAbi >= 0 ? GetSecuenciaAbi(uint32_t(s.m_iSecuenciaAbi)) : nullptr;
  // Without 3D data the sequence counts as one frame long, which also sets how many anchors step
  // 5.19 expects.
  s.m_iFrames = pAbi ? int32_t(pAbi->m_uNumFrames) : 1;
  // 5.12
  szTexto[0] = 0;
  Texto(aTags[TAG_EMPIEZA], szTexto, sizeof szTexto);
  // "FIN" starts at the frame count: 40.0 for a sequence of 40 frames. Other text is read as a
  // number, and text that is not one gives 0.
  if (IgualesSinCaso(szTexto, "FIN")) {
    if (pAbi) s.m_fFrameInicial = float(pAbi->m_uNumFrames);
  } else if (szTexto[0]) {
    s.m_fFrameInicial = std::strtof(szTexto, nullptr);
  }
  // 5.13
  if (s.m_iSecuenciaAbi == -1) AnotaErrorAnimacion(ERRANIM_SEC_NO_ENCONTRADA_ABI, szAni, m_sFiGraf.c_str(), szNombre, 0);
  // 5.14
  szTexto[0] = 0;
  // Looked up in the 3D data's own table, not among the global sequences, so a name known only
  // globally gives -1.
  if (Texto(aTags[TAG_ENCADENACON], szTexto, sizeof szTexto) && TieneDatos())
    s.m_iSecuenciaEncadenada = GetIndiceSecuenciaAbi(szTexto);
  // 5.15
  const CMsb* pPos = aTags[TAG_POSRELGEN];
  // The presence of POSRELGEN rules out POSRELGEN_XYZ, even when it does not have exactly three
  // values and is therefore ignored.
  if (pPos) {
    if (pPos->GetNumIndexed() == 3) {
      // Degrees become binary units in which half a turn is 2^31: 90 degrees gives 1073741824.
      s.m_aAnguloDesplazamiento = AnguloBinario(double(FloatDe(pPos, 0)) * 2147483648.0 / 180.0);
      s.m_fDistanciaDesplazamiento = FloatDe(pPos, 1);
      s.m_fAlturaDesplazamiento = FloatDe(pPos, 2);
    }
  } else if (const CMsb* pXyz = aTags[TAG_POSRELGEN_XYZ]) {
    TVector3 v{0, 0, 0};
    pXyz->ToVector3(v);
    // The same units from a vector: (0, 1, 0) gives about 2^30, a quarter turn.
    s.m_aAnguloDesplazamiento =
        AnguloBinario(det::atan2(double(v.y), double(v.x)) * 2147483648.0 * 0.31830987732601135);
    // Only the horizontal part counts: (3, 4, 2) gives distance 5 and height 2.
    s.m_fDistanciaDesplazamiento = std::sqrt(v.x * v.x + v.y * v.y);
    s.m_fAlturaDesplazamiento = v.z;
  }
  // 5.16
  const CMsb* pMarcas = aTags[TAG_MARCAS_TIEMPO];
  const int32_t nMarcas = NumElementos(pMarcas);
  const std::span<TMarcaTiempo> aMarcas = Reserva<TMarcaTiempo>(size_t(nMarcas));
  // Counts the elements really filled. It is reset for the later lists, and each span is cut to it
  // so that unread elements are not exposed.
  size_t nLeidas = 0;
  for (int32_t i = 0; i < nMarcas && iResultado == 0; ++i) {
    const CMsb* pM = pMarcas->GetIndexed(i);
    const CMsb* aSub[NUM_TAGS_SUBREGISTRO];
    BuscaTags(pM, TablaTagsSubregistro(), aSub);
    TMarcaTiempo m;
    if (!Texto(aSub[SUB_NOMBRE], m.szNombre, sizeof m.szNombre)) {
      FaltaTag("NOMBRE",
               "ERR: no hay nombre de marca de tiempo en una marca de tiempo de una secuencia de una representacion "
               "de un .ANI %s\n",
               szAni);
      iResultado = 1;
    } else if (!aSub[SUB_POS]) {
      FaltaTag("POS",
               "ERR: no hay posici\xF3n de marca en una marca de tiempo de una secuencia de una representaci\xF3n de un "
               ".ANI %s\n",
               szAni);
      iResultado = 1;
    }
    m.iFrame = Int(aSub[SUB_POS], 0);
    aMarcas[nLeidas++] = m;
  }
  // Has to be stored before the sounds are read, because GetMarcaTiempo searches s.m_aMarcas.
  s.m_aMarcas = aMarcas.first(nLeidas);
  // 5.17
  const CMsb* pSonidos = iResultado == 0 ? aTags[TAG_SONIDOS] : nullptr;
  // After an error pSonidos is null, so the count is 0 and nothing is reserved or read.
  const int32_t nSonidos = NumElementos(pSonidos);
  const std::span<TSonidoSecuencia> aSonidos = Reserva<TSonidoSecuencia>(size_t(nSonidos));
  nLeidas = 0;
  for (int32_t i = 0; i < nSonidos && iResultado == 0; ++i) {
    const CMsb* pS = pSonidos->GetIndexed(i);
    const CMsb* aSub[NUM_TAGS_SUBREGISTRO];
    BuscaTags(pS, TablaTagsSubregistro(), aSub);
    TSonidoSecuencia so;
    char szFli[8] = {}, szMarca[32] = {};
    // The limit of 5 leaves room for four characters and the closing zero, which is what CodigoFli
    // packs.
    if (!Texto(aSub[SUB_FLI], szFli, 5)) {
      FaltaTag("FLI", "ERR: no hay FLI en un sonido de una secuencia de una representaci\xF3n de un .ANI %s\n", szAni);
      iResultado = 1;
    } else if (!Texto(aSub[SUB_MARCA], szMarca, sizeof szMarca)) {
      FaltaTag("MARCA",
               "ERR: no hay marca temporal de un sonido de una secuencia de una representaci\xF3n de un .ANI %s\n", szAni);
      iResultado = 1;
    } else if (!aSub[SUB_LOGICO]) {
      FaltaTag("LOGICO",
               "ERR: no hay campo de LOGICO en un sonido de una secuencia de una representaci\xF3n de un .ANI %s\n", szAni);
      iResultado = 1;
    }
    if (iResultado != 0) break;
    so.uFli = CodigoFli(szFli);
    // The mark's name is resolved to a frame once, here. An unknown mark logs a line and stores -1
    // but does not fail the record.
    so.iFrame = GetMarcaTiempo(iId, szMarca);
    so.bLogico = Bool(aSub[SUB_LOGICO], false);
    so.fVolumen = Float(aSub[SUB_VOL], 0.75f);
    // Done while loading; a code of 0, from an empty FLI, is not requested.
    if (so.uFli) PrecargaSonido(so.uFli);
    aSonidos[nLeidas++] = so;
  }
  s.m_aSonidos = aSonidos.first(nLeidas);
  // 5.18
  const CMsb* pPasos = iResultado == 0 ? aTags[TAG_MARCAS_TIEMPO_PASOS] : nullptr;
  // Volume and running mode are given once per sequence and copied into each of its steps.
  const float fVolPasos = Float(aTags[TAG_VOLUMEN_MARCAS_TIEMPO_PASOS], 1.0f);
  const bool bCorriendo = Bool(aTags[TAG_MARCAS_TIEMPO_PASOS_MODO_CORRIENDO], false);
  const int32_t nPasos = NumElementos(pPasos);
  const std::span<TPasoSecuencia> aPasos = Reserva<TPasoSecuencia>(size_t(nPasos));
  nLeidas = 0;
  for (int32_t i = 0; i < nPasos && iResultado == 0; ++i) {
    const CMsb* pP = pPasos->GetIndexed(i);
    const CMsb* aSub[NUM_TAGS_SUBREGISTRO];
    BuscaTags(pP, TablaTagsSubregistro(), aSub);
    if (!pP || !aSub[SUB_POS]) {
      FaltaTag("POS",
               "ERR: no hay posici\xF3n de marca en una marca de tiempo de pasos de una secuencia de una representaci\xF3n "
               "del ANI %s\n",
               szAni);
      iResultado = 1;
      break;
    }
    // The second value cycles 0, 1, 2, 3 by position in the list, so the sixth step (i = 5) gets
    // 1. The order of the marks in the file therefore matters.
    aPasos[nLeidas++] = {Int(aSub[SUB_POS], 0), i % 4, fVolPasos, uint8_t(bCorriendo)};
  }
  s.m_aPasos = aPasos.first(nLeidas);
  // 5.19
  if (const CMsb* pAnc = aTags[TAG_ANCLAJES]) {
    const CMsb* pLista = pAnc->GetTagged("LISTAANCLAJES");
    // There must be exactly one anchor per frame. A different count fails the whole file, so
    // changing the length of the 3D sequence means changing this list.
    if (!pLista || pLista->GetNumIndexed() != s.m_iFrames) {
      GLOG("ERR: No hay anclajes o no hay los mismos que fotogramas en la secuencia: %s  Ani: %s\n", szNombre, szAni);
      iResultado = 1;
    } else if (iResultado == 0) {
      const std::span<TAnclaje> aAnclajes = Reserva<TAnclaje>(size_t(s.m_iFrames));
      // The span is stored before it is filled; both spans share the same memory, so the values
      // written below show through s.m_aAnclajes.
      s.m_aAnclajes = aAnclajes;
      for (int32_t i = 0; i < s.m_iFrames && iResultado == 0; ++i) {
        const CMsb* pT = pLista->GetIndexed(i);
        if (!pT || pT->GetNumIndexed() != 3) {
          GLOG("ERR: error al leer los datos de una key de anclaje. Sec: %s, Ani: %s\n", szNombre, szAni);
          iResultado = 1;
          break;
        }
        TAnclaje& a = aAnclajes[size_t(i)];
        a.a = FloatDe(pT, 0);
        a.b = FloatDe(pT, 1);
        a.bCambio = pT->GetIndexed(2)->GetBool();
      }
      // A second pass, because each advance needs the record after it, and only once the whole
      // list has been read.
      if (iResultado == 0) {
        for (size_t i = 0; i < aAnclajes.size(); ++i) {
          const TAnclaje& a = aAnclajes[i];
          const float fSiguiente = i + 1 < aAnclajes.size() ? aAnclajes[i + 1].a : 0.0f;
          // Records (10, 2, false), (7, 5, true) and (1, 0, false) give 10 - 7 = 3, 5 - 1 = 4 and
          // 1 - 0 = 1; past the last record the next value counts as 0.
          aAnclajes[i].fAvance = (a.bCambio ? a.b : a.a) - fSiguiente;
        }
      }
    }
  }
  // 5.20
  if (const CMsb* pTr = iResultado == 0 ? aTags[TAG_TRANSICIONES] : nullptr) {
    // Tells a sequence with a TRANSICIONES record, even an empty one, from a sequence without it.
    s.m_bHayTransiciones = true;
    TTransicionesAni& t = s.m_Transiciones;
    const CMsb* aTr[NUM_TAGS_SUBREGISTRO];
    BuscaTags(pTr, TablaTagsSubregistro(), aTr);
    // -1 marks a tick count that the record does not give.
    t.iTicksATodas = Int(aTr[SUB_TICKSATODAS], -1);
    t.iTicksDeTodas = Int(aTr[SUB_TICKSDETODAS], -1);
    t.bDeNinguno = Bool(aTr[SUB_DENINGUNO], false);
    const CMsb* pPart = aTr[SUB_APARTICULARES];
    const int32_t nPart = NumElementos(pPart);
    const std::span<TTransicionParticular> aParticulares = Reserva<TTransicionParticular>(size_t(nPart));
    nLeidas = 0;
    for (int32_t i = 0; i < nPart && iResultado == 0; ++i) {
      const CMsb* pP = pPart->GetIndexed(i);
      const CMsb* aSub[NUM_TAGS_SUBREGISTRO];
      BuscaTags(pP, TablaTagsSubregistro(), aSub);
      TTransicionParticular tp;
      char szSec[32] = {};
      // This test and the one for TICKS are independent, so a record lacking both keys logs both
      // before the check below decides.
      if (!Texto(aSub[SUB_SEC], szSec, sizeof szSec)) {
        FaltaTag("SEC",
                 "ERR: no hay nombre de transici\xF3n en una transici\xF3n particular definida de una secuencia de una "
                 "representaci\xF3n de un fichero .ANI %s\n",
                 szAni);
      } else {
        tp.iSecuencia = FindGlobalSequence(szSec, false);
        // Silent mode hides only this report. Unlike an unknown SEC of the sequence itself, an
        // unknown target still fails the file below.
        if (tp.iSecuencia == -1 && !m_bSilencioso) AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szSec, 0);
      }
      if (!aSub[SUB_TICKS]) {
        FaltaTag("TICKS",
                 "ERR: no hay numero de ticks en una transici\xF3n particular de una secuencia de una representaci\xF3n de "
                 "un fichero .ANI %s\n",
                 szAni);
      } else {
        tp.iTicks = Int(aSub[SUB_TICKS], -1);
      }
      tp.bSincronizada = Bool(aSub[SUB_SINCRONIZADA], false);
      // Both -1 values are refused, so an explicit TICKS of -1 is rejected just like a missing
      // target.
      if (tp.iSecuencia == -1 || tp.iTicks == -1) {
        GLOG("ERR: error al leer el MSB de una transici\xF3n particular de una secuencia de una representacion de un "
             ".ANI %s\n",
             szAni);
        iResultado = 1;
      }
      aParticulares[nLeidas++] = tp;
    }
    t.aParticulares = aParticulares.first(nLeidas);
  }
  // 5.21
  if (const CMsb* pRep = aTags[TAG_FRAMES_REPRESENTATIVOS]) {
    // Each end defaults to 0: giving only FRAME_FINAL 12 makes the range 0 to 12, and giving
    // neither leaves the equal ends that GetFramesRepresentativos reads as no range.
    s.m_iFrameRepresentativoInicial = pRep->GetIntDef("FRAME_INICIAL", 0);
    s.m_iFrameRepresentativoFinal = pRep->GetIntDef("FRAME_FINAL", 0);
  }
  // 5.22
  s.m_uFlags = uFlags;
  // Written at the end because step 5.4 can still change the value gathered in 5.1; the flags
  // likewise wait for ORG in 5.5.
  s.m_iSangre = iSangre;
  return iResultado;
}
