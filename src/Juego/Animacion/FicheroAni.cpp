/*
 * Loads one .ANI definition and answers lookups over what it holds. Init parses the MSB document
 * and InitDeRaiz takes a root already parsed; both go through Reinicia and then LeeRaiz, which
 * reads the first representation and after it the sequence records. The order matters: m_b3D
 * decides which kind of graphics is fetched, and m_pDatos must be in place before node, geometry,
 * material or sequence names are resolved, because those lookups answer -1 without it. Sequences
 * are reached through a table of raw pointers indexed by global id, so their storage must not move
 * once reading starts. When LeeRaiz fails it ends in Libera, which leaves m_bInicializado false.
 */
#include "Juego/Animacion/FicheroAni.h"

#include <algorithm>
#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Modelo3D.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni_local.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"

namespace fichero_ani {

// szLinea is a printf format with a single %s, filled with szArg and cut to 1023 characters. The
// finished text is logged through "%s", so a percent sign inside a file name is not taken as a
// format.
void FaltaTag(const char* szTag, const char* szLinea, const char* szArg) {
  char szTexto[1024];
  std::snprintf(szTexto, sizeof szTexto, szLinea, szArg);
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
  GLOG("%s", szTexto);
  GLOG("ERR: No Encontrado Tag: %s\n", szTag);
}

// Leaves pBuffer untouched when the key is missing, so callers preset it to the value they want in
// that case. A null pMsb counts as a missing key.
bool LeeTexto(const CMsb* pMsb, const char* szKey, char* pBuffer, int32_t iLong) {
  const CMsb* p = pMsb ? pMsb->GetTagged(szKey) : nullptr;
  if (!p) return false;
  p->GetString(pBuffer, iLong);
  return true;
}

// A null list counts as empty, so a loop over an absent tag needs no test of its own.
int32_t NumElementos(const CMsb* pLista) { return pLista ? pLista->GetNumIndexed() : 0; }

}  // namespace fichero_ani

using namespace fichero_ani;

namespace {

// The position in this table is the aspect's index ("Nieve" is 3) and indexes aPrimeraEntrada and
// aGeometria. A new name needs NUM_ASPECTOS raised with it.
constexpr const char* kAspectos[TAspectosAni::NUM_ASPECTOS] = {
    "Default",      "Quemado", "Colgando",      "Nieve",          "Buzo",        "Seductor",
    "Preso",        "Metrallero", "Fusilero",   "Francotirador",  "Cabo",        "Oficial",
    "Mecanico",     "Sanitario", "MetralleroJ", "FusileroJ",      "FrancotiradorJ", "CaboJ",
    "OficialJ",     "MetralleroN", "FusileroN", "FrancotiradorN", "CaboN",       "OficialN",
};

// A special node: its key, its default name and where it goes.
struct TNodoEspecial {
  // The key in the representation record that overrides the default name.
  const char* szKey;
  const char* szPorDefecto;
  int32_t FicheroAni::*pCampo;
};
// Reinicia and LeeRepresentacion walk this table, so a row added here is reset to -1, read from
// its key and given its default without further code.
constexpr TNodoEspecial kNodosEspeciales[] = {
    {"NODOCABEZA", "Bip01 Head", &FicheroAni::m_iNodoCabeza},
    {"NODOPECHO", "Bip01 Spine1", &FicheroAni::m_iNodoPecho},
    {"NODOPUNTASOPLETE", "Soplete", &FicheroAni::m_iNodoPuntaSoplete},
    {"NODOPUNTALANZALLAMAS", "Lanzallamas", &FicheroAni::m_iNodoPuntaLanzallamas},
    {"NODOPUNTABAZOOCA", "bazooka", &FicheroAni::m_iNodoPuntaBazooka},
};

}  // namespace

// A 0 can mean "Default", an unknown name or a null one; callers cannot tell them apart.
int32_t BuscaAspecto(const char* szNombre) {
  if (!szNombre) return 0;
  for (int32_t i = 0; i < TAspectosAni::NUM_ASPECTOS; ++i)
    if (IgualesSinCaso(kAspectos[i], szNombre)) return i;
  return 0;
}

// The pointer table goes before the sequences it points into, and the sequences go before
// m_Memoria, which holds their arrays. Fields such as the node indices are left alone here;
// Reinicia resets those.
void FicheroAni::Libera() {
  m_pJointFlags.reset();
  m_iNumJointFlags = 0;
  m_sNombre.clear();
  m_sFiGraf.clear();
  m_sFiltro.clear();
  m_pSecuencias.reset();
  // Assigning a new vector gives the capacity back, where clear() would keep it.
  m_Secuencias = std::vector<TSecuenciaAni>();
  m_Memoria.release();
  m_pAspectos.reset();
  // Only forgotten, not deleted: the cache owns the 3D data, and the sprite libraries own the
  // bitmap.
  m_pDatos = nullptr;
  m_pBitmap = nullptr;
  m_bInicializado = false;
}

// Libera runs first, so an object already loaded can be loaded again. szNombre must not point into
// m_sNombre, which is cleared before the name is copied.
void FicheroAni::Reinicia(GestorFicherosAni* pGestor, const char* szNombre) {
  // 1.
  Libera();
  m_pGestor = pGestor;
  m_iGeometria = 0;
  m_b3D = false;
  m_bBajoDetalle = false;
  // The same value that LeeRaiz stores when FACTOR_CORPULENCIA is absent.
  m_fFactorCorpulencia = -1.0f;
  m_uNodosPorDefecto = 0;
  m_bSilencioso = false;
  for (const TNodoEspecial& n : kNodosEspeciales) this->*n.pCampo = -1;
  m_iMaterialCadenaDer = m_iMaterialCadenaIz = -1;
  m_sNombre = szNombre ? szNombre : "";
}

// The document is open only while LeeRaiz runs. Whatever is kept from it is copied out, so it can
// be closed at once, whether reading succeeded or not.
int32_t FicheroAni::Init(GestorFicherosAni* pGestor, const char* szNombre) {
  Reinicia(pGestor, szNombre);
  // 2.
  const std::string sRuta = "DATA\\ANIMS\\" + m_sNombre;
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadFile(sRuta.c_str()) : nullptr;
  const CMsb* pRaiz = pDoc ? pDoc->GetRaiz() : nullptr;
  if (!pRaiz) {
    // Logged before Libera, which clears m_sNombre.
    GLOG("ERR: Al leer el fichero de animacion. Ani: %s\n", m_sNombre.c_str());
    // A document can be open and still have no root, so it has to be closed on this path too.
    if (pDoc) g_pGestorMsb->Close(pDoc);
    Libera();
    return 1;
  }
  const int32_t iResultado = LeeRaiz(pRaiz);
  g_pGestorMsb->Close(pDoc);
  return iResultado;
}

// pRaiz stays with the caller: nothing is closed here, and it need not outlive the call.
int32_t FicheroAni::InitDeRaiz(GestorFicherosAni* pGestor, const char* szNombre, const CMsb* pRaiz) {
  Reinicia(pGestor, szNombre);
  if (!pRaiz) {
    GLOG("ERR: Al leer el fichero de animacion. Ani: %s\n", m_sNombre.c_str());
    Libera();
    return 1;
  }
  return LeeRaiz(pRaiz);
}

int32_t FicheroAni::LeeRaiz(const CMsb* pRaiz) {
  // 3.
  const bool bSprite = pRaiz->GetBoolDef("SPRITE2D", false);
  // Set before the representations are read, since LeeRepresentacion branches on it and TieneDatos
  // tests it. Without SPRITE2D the file is 3D.
  m_b3D = !bSprite;
  if (bSprite)
    GLOG("WAR: El soporte para Sprites2D del AnimadorSimple y AnimadorHumano va a desaparecer (file %s). Usar el "
         "Animador2d\n",
         m_sNombre.c_str());
  // 4.
  bool bFallo = false;
  // A failure is only noted in bFallo; the release waits until step 6, so the log lines in between
  // can still print m_sNombre.
  if (const CMsb* pReps = pRaiz->GetTagged("REPRESENTACIONES")) {
    if (Init_Representaciones(pReps) != 0) {
      GLOG("ERR: Init_Representaciones->Init devolvio un RET_FAIL\n");
      GLOG("ERR: en el par\xE1metro de REPRESENTACIONES en el .ANI %s\n", m_sNombre.c_str());
      bFallo = true;
    }
  } else {
    FaltaTag("REPRESENTACIONES", "ERR: en el par\xE1metro de REPRESENTACIONES en el .ANI %s\n", m_sNombre.c_str());
    bFallo = true;
  }
  // 5.
  m_fFactorCorpulencia = pRaiz->GetFloatDef("FACTOR_CORPULENCIA", -1.0f);
  // 6.
  if (bFallo) {
    // Drops the sequences read before the failure too, so a half-read file is not left usable.
    Libera();
    return 1;
  }
  m_bInicializado = true;
  return 0;
}

// make_unique fills the table with nulls, and a null entry means that the file lacks that
// sequence. LeeSecuencia relies on this to spot repeated ids.
int32_t FicheroAni::Init_Representaciones(const CMsb* pLista) {
  m_pSecuencias = std::make_unique<TSecuenciaAni*[]>(NUM_SECUENCIAS_GLOBALES);
  const int32_t n = NumElementos(pLista);
  // An empty list fails the file, while extra representations are only logged and ignored.
  if (n <= 0) return 1;
  if (n > 1) GLOG("ERR: Este Ani %s tiene mas de una representacion \n", m_sNombre.c_str());
  const CMsb* pRep = pLista->GetIndexed(0);
  // The result is not used: the sequences are read even if the representation stopped early, and
  // while m_pDatos is null their node masks come out as 0 and their name lookups as -1.
  LeeRepresentacion(pRep);
  const CMsb* pListas = pRep ? pRep->GetTagged("LISTADELISTASDESECUENCIAS") : nullptr;
  // Each record gives at most one sequence and each id at most one.
  size_t uRegistros = 0;
  // First pass, only to count. Three lists of 300 records give 900, which the reserve then cuts to
  // the 614 ids that exist.
  for (int32_t i = 0; i < NumElementos(pListas); ++i) {
    const CMsb* pElem = pListas->GetIndexed(i);
    uRegistros += size_t(NumElementos(pElem ? pElem->GetTagged("SECUENCIAS") : nullptr));
  }
  m_Secuencias.reserve(std::min(uRegistros, size_t(NUM_SECUENCIAS_GLOBALES)));
  for (int32_t i = 0; i < NumElementos(pListas); ++i) {
    const CMsb* pElem = pListas->GetIndexed(i);
    const CMsb* pSecs = pElem ? pElem->GetTagged("SECUENCIAS") : nullptr;
    const int32_t nSecs = NumElementos(pSecs);
    // A record with a missing or malformed required part ends the load. One with an unknown or
    // repeated name answers 0 and is just passed over.
    for (int32_t j = 0; j < nSecs; ++j)
      if (LeeSecuencia(pSecs->GetIndexed(j)) != 0) return 1;
  }
  return 0;
}

// Reads in dependency order: required keys, then the 3D data, then the names that are looked up in
// it. A 2D file leaves at step 4, so it takes no nodes, joints, materials or aspects.
int32_t FicheroAni::LeeRepresentacion(const CMsb* pRep) {
  char szFiGraf[260] = {}, szFiltro[260] = {}, szGeometria[260] = {};
  int32_t iResultado = 0;
  // 1. The required keys in order; the first one missing stops the others.
  if (!LeeTexto(pRep, "FIGRAF", szFiGraf, sizeof szFiGraf)) {
    CopiaCortada(szFiGraf, sizeof szFiGraf, " ");
    FaltaTag("FIGRAF", "ERR: No hay .FIGRAF (.ABI o .GRL) definido en una representaci\xF3n de un .ANI %s\n",
             m_sNombre.c_str());
    iResultado = 1;
  } else if (!LeeTexto(pRep, "FILTRO", szFiltro, sizeof szFiltro)) {
    CopiaCortada(szFiltro, sizeof szFiltro, " ");
    FaltaTag("FILTRO", "ERR: No hay filtro definido en una representaci\xF3n de un .ANI %s\n", m_sNombre.c_str());
    iResultado = 1;
  } else if (!pRep->GetTagged("BAJO_DETALLE")) {
    // Presence is tested apart from the value, because GetBoolDef would give false for a missing
    // key as well.
    FaltaTag("BAJO_DETALLE", "ERR: No hay par\xE1metro de bajo detalle en una representaci\xF3n de un .ANI %s\n",
             m_sNombre.c_str());
    iResultado = 1;
  } else {
    m_bBajoDetalle = pRep->GetBoolDef("BAJO_DETALLE", false);
    // Optional: without it the zeroed buffer stays empty, step 6 is skipped and m_iGeometria keeps
    // its 0.
    LeeTexto(pRep, "GEOMETRIA", szGeometria, sizeof szGeometria);
    // 2.
    m_bSilencioso = pRep->GetBoolDef("NOVISUALIZARERRORESENCONSOLA", false);
  }
  // 3.
  m_sFiltro = szFiltro;
  // Stored before the early return, so later error lines can name the graphics file even when this
  // record failed.
  m_sFiGraf = szFiGraf;
  if (iResultado != 0) return iResultado;
  // 4.
  if (!m_b3D) return LeeRepresentacion2D(pRep);
  // 5.
  GEAnimCache* pCache = m_pGestor ? m_pGestor->GetCacheAnimaciones() : nullptr;
  GEDatosAnimacion3d* pDatos = pCache ? pCache->GetDatos(m_sFiGraf.c_str()) : nullptr;
  // m_pDatos is set only after the model and its skeleton are known to exist, which is what
  // TieneDatos stands for in the rest of the class.
  if (!pDatos || !pDatos->EsValido() || !pDatos->GetModelo() || !pDatos->GetModelo()->GetEsqueleto()) {
    GLOG("ERR: Imposible precargar %s\n", m_sFiGraf.c_str());
    return 1;
  }
  m_pDatos = pDatos;
  // 6.
  if (szGeometria[0]) {
    m_iGeometria = GetGeometria(szGeometria);
    if (m_iGeometria == -1) GLOG("ERR: Geometria desconocida .Ani: %s %s\r\n", m_sNombre.c_str(), szGeometria);
  }
  // 7.
  m_uNodosPorDefecto = LeeNodos(pRep->GetTagged("NODOSPORDEFECTO"), ~uint64_t{0});
  // 8.
  for (const TNodoEspecial& n : kNodosEspeciales) {
    // A name given in the file is reported when the skeleton lacks it. An empty one counts as not
    // given.
    char szNodo[256] = {};
    if (LeeTexto(pRep, n.szKey, szNodo, sizeof szNodo) && szNodo[0]) this->*n.pCampo = GetNodo(szNodo, true);
  }
  // Runs after the names from the file: a field still at -1 tries its default. A default that is
  // not found is not reported and leaves -1.
  for (const TNodoEspecial& n : kNodosEspeciales)
    if (this->*n.pCampo == -1) this->*n.pCampo = GetNodo(n.szPorDefecto, false);
  // 9.
  const CMsb* pJoints = pRep->GetTagged("JOINTFLAGS");
  if (const int32_t nJoints = NumElementos(pJoints); nJoints > 0) {
    m_pJointFlags = std::make_unique<TJointFlags[]>(size_t(nJoints));
    m_iNumJointFlags = nJoints;
    for (int32_t i = 0; i < nJoints; ++i) {
      const CMsb* pJoint = pJoints->GetIndexed(i);
      TJointFlags& j = m_pJointFlags[size_t(i)];
      char szJoint[256] = {};
      if (!LeeTexto(pJoint, "JOINT", szJoint, sizeof szJoint)) {
        FaltaTag("JOINT", "ERR: No he encontrado JOINT Ani: %s\n", m_sNombre.c_str());
        // The loop goes on after a missing JOINT, so the log lists each one; the failure is
        // returned once the loop ends.
        iResultado = 1;
      }
      j.iNodo = GetNodo(szJoint, true);
      j.uFlags = 0;
      // Flags are read only for a joint whose node was found. Unknown flag names are ignored.
      const CMsb* pFlags = j.iNodo != -1 ? pJoint->GetTagged("FLAGS") : nullptr;
      for (int32_t k = 0; k < NumElementos(pFlags); ++k) {
        char szFlag[256] = {};
        if (const CMsb* p = pFlags->GetIndexed(k)) p->GetString(szFlag, sizeof szFlag);
        if (IgualesSinCaso(szFlag, "AUTOORIENTABLE")) j.uFlags |= TJointFlags::AUTOORIENTABLE;
      }
    }
    if (iResultado != 0) return iResultado;
  }
  // 10.
  char szMaterial[256] = {};
  // szMaterial serves both keys but is used only after a successful read, so the first name cannot
  // pass for the second.
  if (LeeTexto(pRep, "MAT_CADENA_IZ", szMaterial, sizeof szMaterial)) m_iMaterialCadenaIz = GetMaterial(szMaterial);
  if (LeeTexto(pRep, "MAT_CADENA_DER", szMaterial, sizeof szMaterial)) m_iMaterialCadenaDer = GetMaterial(szMaterial);
  // 11.
  if (const CMsb* pAspectos = pRep->GetTagged("ASPECTOS"); pAspectos && Init_Aspectos(pAspectos) != 0) {
    // Reached only when ASPECTOS is present but has no entries; leaving the key out is accepted.
    GLOG("ERR: Init_Aspectos devolvio un RET_FAIL aunque no era necesario\n");
    return 1;
  }
  return iResultado;
}

// A missing BITMAP key fails the record, but a bitmap that the library lacks is only logged and
// leaves m_pBitmap null.
int32_t FicheroAni::LeeRepresentacion2D(const CMsb* pRep) {
  char szBitmap[32] = {};
  if (!LeeTexto(pRep, "BITMAP", szBitmap, sizeof szBitmap)) {
    FaltaTag("BITMAP", "ERR: No hay bitmap definido en una representaci\xF3n 2d de un .ANI %s\n", m_sNombre.c_str());
    return 1;
  }
  char szRuta[260];
  std::snprintf(szRuta, sizeof szRuta, "DATA\\ANIMS\\GRL\\%s", m_sFiGraf.c_str());
  CResourceLibrary* pLibrerias = m_pGestor ? m_pGestor->GetLibrerias() : nullptr;
  if (pLibrerias) {
    // The library has to be added before its graphic can be searched for.
    pLibrerias->AnadeLibreria(szRuta);
    m_pBitmap = pLibrerias->BuscaGrafico(szBitmap);
  }
  if (!m_pBitmap)
    GLOG("ERR: se ha intentado usar en el animador un bitmap que no existe. Bitmap: %s, gfrl: %s\n", szBitmap,
         m_sFiGraf.c_str());
  return 0;
}

// Sets bit i for node i: a list naming nodes 0 and 3 gives 9. An absent list answers uSinLista
// even without 3D data, while an empty list gives 0.
uint64_t FicheroAni::LeeNodos(const CMsb* pLista, uint64_t uSinLista) const {
  if (!pLista) return uSinLista;
  uint64_t uMascara = 0;
  if (!TieneDatos()) return 0;
  for (int32_t i = 0; i < NumElementos(pLista); ++i) {
    char szNodo[1024] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(szNodo, sizeof szNodo);
    const int32_t iNodo = GetNodo(szNodo, true);
    // The mask has 64 bits, so a node from 64 up is reported and left out. A node that was not
    // found has already been reported by GetNodo.
    if (iNodo >= 64) AnotaErrorAnimacion(ERRANIM_NODO_NO_ENCONTRADO, m_sNombre.c_str(), m_sFiGraf.c_str(), szNodo, 0);
    if (iNodo >= 0 && iNodo < 64) uMascara |= uint64_t{1} << iNodo;
  }
  return uMascara;
}

// Builds one remap row per accepted entry, nMat wide, with the rows one after another in pRemapeo.
// With 10 materials the second accepted entry starts at 10.
int32_t FicheroAni::Init_Aspectos(const CMsb* pLista) {
  const int32_t nEntradas = NumElementos(pLista);
  auto pAsp = std::make_unique<TAspectosAni>();
  pAsp->aPrimeraEntrada.fill(-1);
  pAsp->aGeometria.fill(-1);
  pAsp->iNumMateriales = GetNumMateriales();
  pAsp->iNumEntradas = nEntradas;
  const int32_t nMat = pAsp->iNumMateriales;
  // Sized for the case where each entry is accepted; the extra element keeps the array from being
  // empty.
  pAsp->pRemapeo = std::make_unique<int32_t[]>(size_t(nEntradas) * size_t(nMat) + 1);
  int32_t iOffset = 0;
  for (int32_t i = 0; i < nEntradas; ++i) {
    const CMsb* pEntrada = pLista->GetIndexed(i);
    char szNombre[32] = {};
    LeeTexto(pEntrada, "NOMBRE", szNombre, sizeof szNombre);
    const int32_t iAspecto = BuscaAspecto(szNombre);
    const CMsb* pGeo = pEntrada ? pEntrada->GetTagged("GEOMETRIA") : nullptr;
    // A skipped entry uses no row, because iOffset moves only at the end of the loop body. Index 0
    // covers "Default" and unknown names alike, so neither gets a row.
    if (iAspecto == 0 || !pGeo) continue;
    char szGeo[260] = {};
    pGeo->GetString(szGeo, sizeof szGeo);
    pAsp->aGeometria[size_t(iAspecto)] = int16_t(szGeo[0] ? GetGeometria(szGeo) : -1);
    pAsp->aPrimeraEntrada[size_t(iAspecto)] = int16_t(iOffset);
    // The row starts as the identity, so a material without a translation maps to itself.
    for (int32_t m = 0; m < nMat; ++m) pAsp->pRemapeo[size_t(iOffset + m)] = m;
    const CMsb* pTrad = pEntrada->GetTagged("TRADUCCIONES");
    for (int32_t k = 0; k < NumElementos(pTrad); ++k) {
      const CMsb* pPar = pTrad->GetIndexed(k);
      char szDe[256] = {}, szA[256] = {};
      if (!pPar || pPar->GetNumIndexed() < 2) continue;
      pPar->GetIndexed(0)->GetString(szDe, sizeof szDe);
      pPar->GetIndexed(1)->GetString(szA, sizeof szA);
      const int32_t iDe = GetMaterial(szDe), iA = GetMaterial(szA);
      // Only the position is offset by the row; the value is a plain material index. With iOffset
      // 10, translating material 2 to 5 writes 5 at position 12.
      if (iDe >= 0 && iA >= 0) pAsp->pRemapeo[size_t(iOffset + iDe)] = iA;
    }
    iOffset += nMat;
  }
  m_pAspectos = std::move(pAsp);
  return nEntradas == 0 ? 1 : 0;
}

// ---- Lookups in the 3D data ----

namespace {
// A null at any link of the chain gives null, so the lookups below need a single test.
const GEEsqueleto* Esqueleto(const GEDatosAnimacion3d* pDatos) {
  const GEModelo3D* pModelo = pDatos ? const_cast<GEDatosAnimacion3d*>(pDatos)->GetModelo() : nullptr;
  return pModelo ? pModelo->GetEsqueleto() : nullptr;
}
}  // namespace

// A file that is 2D or has no data answers -1 without a report, even with bReporta set.
int32_t FicheroAni::GetNodo(const char* szNombre, bool bReporta) const {
  const GEEsqueleto* pEsq = m_b3D ? Esqueleto(m_pDatos) : nullptr;
  if (!pEsq) return -1;
  const int32_t i = pEsq->BuscaHueso(szNombre ? szNombre : "");
  if (i == -1 && bReporta)
    AnotaErrorAnimacion(ERRANIM_NODO_NO_ENCONTRADO, m_sNombre.c_str(), m_sFiGraf.c_str(), szNombre, 0);
  return i;
}

int32_t FicheroAni::GetNumNodos() const {
  const GEEsqueleto* pEsq = m_b3D ? Esqueleto(m_pDatos) : nullptr;
  return pEsq ? int32_t(pEsq->GetNumHuesos()) : 0;
}

// The index belongs to the 3D data's own sequence table and is unrelated to the global sequence
// id.
int32_t FicheroAni::GetIndiceSecuenciaAbi(const char* szNombre) const {
  if (!TieneDatos() || !szNombre) return -1;
  return m_pDatos->GetTablaSecuencias().BuscaIndice(szNombre);
}

const GESecuenciaAnimacion* FicheroAni::GetSecuenciaAbi(uint32_t uIndice) const {
  if (!TieneDatos()) return nullptr;
  return static_cast<const GEDatosAnimacion3d*>(m_pDatos)->GetTablaSecuencias().GetSecuencia(uIndice);
}

int32_t FicheroAni::GetNumGeometrias() const {
  const GEEsqueleto* pEsq = m_b3D ? Esqueleto(m_pDatos) : nullptr;
  return pEsq ? int32_t(pEsq->GetNumObjetos()) : 0;
}

int32_t FicheroAni::GetGeometria(const char* szNombre) const {
  const GEEsqueleto* pEsq = m_b3D ? Esqueleto(m_pDatos) : nullptr;
  return pEsq && szNombre ? pEsq->BuscaObjeto(szNombre) : -1;
}

// Counts the model's remap slots. Material indices in this class are slot numbers, not positions
// in the material container.
int32_t FicheroAni::GetNumMateriales() const {
  const GEModelo3D* pModelo = TieneDatos() ? m_pDatos->GetModelo() : nullptr;
  return pModelo ? int32_t(pModelo->GetNumRemapeo()) : 0;
}

const char* FicheroAni::GetNombreMaterial(int32_t i) const {
  const GEModelo3D* pModelo = TieneDatos() ? m_pDatos->GetModelo() : nullptr;
  if (!pModelo || i < 0 || !pModelo->GetMateriales()) return nullptr;
  // The slot is turned into a container position; a negative one means that there is no material
  // and gives null.
  const int32_t iCont = pModelo->GetRemapeo(uint32_t(i));
  const GEMaterial* pMat = iCont >= 0 ? pModelo->GetMateriales()->GetMaterial(uint32_t(iCont)) : nullptr;
  return pMat ? pMat->m_szNombre : nullptr;
}

// Answers the first slot whose name matches, comparing at most 32 characters.
int32_t FicheroAni::GetMaterial(const char* szNombre) const {
  if (!szNombre) return -1;
  const int32_t n = GetNumMateriales();
  for (int32_t i = 0; i < n; ++i) {
    const char* szMat = GetNombreMaterial(i);
    if (szMat && IgualesSinCasoN(szMat, szNombre, 32)) return i;
  }
  return -1;
}

// ---- Queries by global sequence id ----

TSecuenciaAni* FicheroAni::GetSecuencia(int32_t iId, bool bReporta) const {
  // The unsigned comparison rejects both ends at once: -1 becomes 4294967295, far above the table
  // size.
  if (!m_pSecuencias || uint32_t(iId) >= uint32_t(NUM_SECUENCIAS_GLOBALES)) return nullptr;
  TSecuenciaAni* pSec = m_pSecuencias[size_t(iId)];
  if (!pSec && bReporta)
    AnotaErrorAnimacion(ERRANIM_SEC_DESCONOCIDA_EN_ANI, m_sNombre.c_str(), "", GetGlobalSequenceName(iId), 0);
  return pSec;
}

// Answers 1, not 0, whenever the count is unknown, the same fallback LeeSecuencia stores in
// m_iFrames.
int32_t FicheroAni::GetNumFrames(int32_t iId) const {
  if (!m_pSecuencias || uint32_t(iId) >= uint32_t(NUM_SECUENCIAS_GLOBALES)) return 1;
  const TSecuenciaAni* pSec = GetSecuencia(iId, true);
  if (!pSec || !TieneDatos()) return 1;
  const GESecuenciaAnimacion* pAbi =
      pSec->m_iSecuenciaAbi >= 0 ? GetSecuenciaAbi(uint32_t(pSec->m_iSecuenciaAbi)) : nullptr;
  return pAbi ? int32_t(pAbi->m_uNumFrames) : 1;
}

// The lowest id present, which need not be the first sequence written in the file.
int32_t FicheroAni::GetPrimeraSecuencia() const {
  if (!m_pSecuencias) return -1;
  for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i)
    if (m_pSecuencias[size_t(i)]) return i;
  return -1;
}

// Equal ends mean that no range was given: LeeSecuencia defaults both to 0. The outputs are then
// left unchanged.
bool TSecuenciaAni::GetFramesRepresentativos(int32_t& iPrimero, int32_t& iUltimo) const {
  if (m_iFrameRepresentativoInicial == m_iFrameRepresentativoFinal) return false;
  iPrimero = m_iFrameRepresentativoInicial;
  iUltimo = m_iFrameRepresentativoFinal;
  return true;
}
