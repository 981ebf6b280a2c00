// The sequence records of a .ANI file and the time-mark query.
#include <cmath>
#include <cstdlib>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/FicheroAni_local.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Utils/ParametrosGlobales.h"

using namespace fichero_ani;

namespace {

struct TClaveFlag {
  const char* szKey;
  uint32_t uBit;
};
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
  if (!(d == d) || d > 9.2e18 || d < -9.2e18) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d))));
}

uint32_t CodigoFli(const char* sz) {
  uint32_t u = 0;
  for (int i = 0; i < 4 && sz[i]; ++i) u |= uint32_t(uint8_t(sz[i])) << (24 - 8 * i);
  return u;
}

float FloatDe(const CMsb* pLista, int32_t i) {
  const CMsb* p = pLista->GetIndexed(i);
  return p ? p->GetFloat() : 0.0f;
}

}  // namespace

int32_t FicheroAni::GetMarcaTiempo(int32_t iId, const char* szMarca) const {
  if (!m_pSecuencias || uint32_t(iId) >= uint32_t(NUM_SECUENCIAS_GLOBALES)) return -1;
  const TSecuenciaAni* pSec = m_pSecuencias[size_t(iId)].get();
  const char* szSec = GetGlobalSequenceName(iId);
  if (!pSec) {
    AnotaErrorAnimacion(ERRANIM_SEC_DESCONOCIDA_EN_ANI, m_sNombre.c_str(), "", szSec, 0);
    return -1;
  }
  if (pSec->m_aMarcas.empty()) {
    GLOG("ERR: se ha pedido la posición de una marca de tiempo a una secuencia que no tiene. Ani: %s, Sec: %s\n",
         m_sNombre.c_str(), szSec);
    return -1;
  }
  if (!szMarca) {
    if (pSec->m_aMarcas.size() > 1)
      GLOG("ERR: se ha pedido la posición de una marca suponiendo que solo hay una, y en realidad hay más. Ani: %s "
           "Sec: %s\n",
           m_sNombre.c_str(), szSec);
    return pSec->m_aMarcas[0].iFrame;
  }
  for (const TMarcaTiempo& m : pSec->m_aMarcas)
    if (IgualesSinCaso(m.szNombre, szMarca)) return m.iFrame;
  GLOG("ERR: no se ha encontrado una marca de tiempo de una secuencia. Ani: %s Marca: %s  Sec %s\n", m_sNombre.c_str(),
       szMarca, szSec);
  return -1;
}

int32_t FicheroAni::LeeSecuencia(const CMsb* pRec) {
  const char* szAni = m_sNombre.c_str();
  int32_t iResultado = 0;
  // 1.
  char szNombre[32] = {};
  if (!LeeTexto(pRec, "SEC", szNombre, sizeof szNombre)) {
    FaltaTag("SEC", "ERR: No hay nombre en una secuencia de una representación de un .ANI %s \n", szAni);
    iResultado = 1;
  }
  // 2, 3.
  const int32_t iId = FindGlobalSequence(szNombre, false);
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
  m_pSecuencias[size_t(iId)] = std::make_unique<TSecuenciaAni>();
  TSecuenciaAni& s = *m_pSecuencias[size_t(iId)];
  // 5.1
  uint32_t uFlags = 0;
  for (const TClaveFlag& f : kFlags)
    if (pRec->GetBoolDef(f.szKey, false)) uFlags |= f.uBit;
  int32_t iSangre = -1;
  if (pRec->GetBoolDef("BLOOD", false)) iSangre = 0;
  if (pRec->GetBoolDef("BLOOD_WATER", false)) iSangre = 1;
  if (pRec->GetBoolDef("BLOOD_UNDERWATER", false)) iSangre = 2;
  // 5.2
  char szTexto[32] = {};
  pRec->GetStringDef("ASPECTO", szTexto, sizeof szTexto, "Default");
  s.m_iAspecto = BuscaAspecto(szTexto);
  s.m_iRadioSoplete = pRec->GetIntDef("RADIOSOPLETE", 10);
  if (const CMsb* p = pRec->GetTagged("ANGGEN")) p->ToAngulo(s.m_aAnguloGiro);
  // 5.3
  s.m_uNodosVisibles = LeeNodos(pRec->GetTagged("ENCIENDE"), 0);
  // 5.4
  if (SinSangre()) iSangre = -1;
  // 5.5
  if (const CMsb* p = pRec->GetTagged("ORG")) {
    p->ToVector3(s.m_vOrigen);
    uFlags |= SECANI_ORG;
  }
  // 5.6
  if (const float f = pRec->GetFloatDef("PASOAVANCEPORVALOR", -1.0f); f != -1.0f) s.m_fPasoAvance = f;
  // 5.7
  szTexto[0] = 0;
  LeeTexto(pRec, "GEOMETRIA", szTexto, sizeof szTexto);
  if (szTexto[0]) {
    s.m_iGeometria = TieneDatos() ? GetGeometria(szTexto) : -1;
    if (s.m_iGeometria == -1) GLOG("ERR: Geometria desconocida Ani: %s %s\r\n", szAni, szTexto);
  }
  // 5.8
  const CMsb* pPorTick = pRec->GetTagged("PORTICK");
  for (int32_t i = 0; i < NumElementos(pPorTick); ++i) {
    const CMsb* pEv = pPorTick->GetIndexed(i);
    TEventoNodos ev;
    if (pEv) {
      ev.iTick = pEv->GetIntDef("TICK", -1);
      ev.uEnciende = LeeNodos(pEv->GetTagged("ENCIENDE"), 0);
      ev.uApaga = LeeNodos(pEv->GetTagged("APAGA"), 0);
    }
    s.m_aEventosNodos.push_back(ev);
  }
  // 5.9
  const CMsb* pTexturas = pRec->GetTagged("TEXTURAS");
  for (int32_t i = 0; i < NumElementos(pTexturas); ++i) {
    const CMsb* pPar = pTexturas->GetIndexed(i);
    TCambioTextura c;
    if (pPar && pPar->GetNumIndexed() >= 2) {
      char szDe[1024] = {}, szA[1024] = {};
      pPar->GetIndexed(0)->GetString(szDe, sizeof szDe);
      pPar->GetIndexed(1)->GetString(szA, sizeof szA);
      const int32_t iDe = GetMaterial(szDe), iA = GetMaterial(szA);
      if (iDe != -1 && iA != -1) c = {iDe, iA};
    }
    s.m_aCambiosTextura.push_back(c);
  }
  // 5.10, 5.11
  char szUsar[32] = {};
  pRec->GetStringDef("USAR", szUsar, sizeof szUsar, szNombre);
  if (TieneDatos()) s.m_iSecuenciaAbi = GetIndiceSecuenciaAbi(szUsar);
  const GESecuenciaAnimacion* pAbi = s.m_iSecuenciaAbi >= 0 ? GetSecuenciaAbi(uint32_t(s.m_iSecuenciaAbi)) : nullptr;
  s.m_iFrames = pAbi ? int32_t(pAbi->m_uNumFrames) : 1;
  // 5.12
  szTexto[0] = 0;
  LeeTexto(pRec, "EMPIEZA", szTexto, sizeof szTexto);
  if (IgualesSinCaso(szTexto, "FIN")) {
    if (pAbi) s.m_fFrameInicial = float(pAbi->m_uNumFrames);
  } else if (szTexto[0]) {
    s.m_fFrameInicial = std::strtof(szTexto, nullptr);
  }
  // 5.13
  if (s.m_iSecuenciaAbi == -1) AnotaErrorAnimacion(ERRANIM_SEC_NO_ENCONTRADA_ABI, szAni, m_sFiGraf.c_str(), szNombre, 0);
  // 5.14
  szTexto[0] = 0;
  if (LeeTexto(pRec, "ENCADENACON", szTexto, sizeof szTexto) && TieneDatos())
    s.m_iSecuenciaEncadenada = GetIndiceSecuenciaAbi(szTexto);
  // 5.15
  const CMsb* pPos = pRec->GetTagged("POSRELGEN");
  if (pPos) {
    if (pPos->GetNumIndexed() == 3) {
      s.m_aAnguloDesplazamiento = AnguloBinario(double(FloatDe(pPos, 0)) * 2147483648.0 / 180.0);
      s.m_fDistanciaDesplazamiento = FloatDe(pPos, 1);
      s.m_fAlturaDesplazamiento = FloatDe(pPos, 2);
    }
  } else if (const CMsb* pXyz = pRec->GetTagged("POSRELGEN_XYZ")) {
    TVector3 v{0, 0, 0};
    pXyz->ToVector3(v);
    s.m_aAnguloDesplazamiento =
        AnguloBinario(det::atan2(double(v.y), double(v.x)) * 2147483648.0 * 0.31830987732601135);
    s.m_fDistanciaDesplazamiento = std::sqrt(v.x * v.x + v.y * v.y);
    s.m_fAlturaDesplazamiento = v.z;
  }
  // 5.16
  const CMsb* pMarcas = pRec->GetTagged("MARCAS_TIEMPO");
  for (int32_t i = 0; i < NumElementos(pMarcas) && iResultado == 0; ++i) {
    const CMsb* pM = pMarcas->GetIndexed(i);
    TMarcaTiempo m;
    if (!LeeTexto(pM, "NOMBRE", m.szNombre, sizeof m.szNombre)) {
      FaltaTag("NOMBRE",
               "ERR: no hay nombre de marca de tiempo en una marca de tiempo de una secuencia de una representacion "
               "de un .ANI %s\n",
               szAni);
      iResultado = 1;
    } else if (!pM->GetTagged("POS")) {
      FaltaTag("POS",
               "ERR: no hay posición de marca en una marca de tiempo de una secuencia de una representación de un "
               ".ANI %s",
               szAni);
      iResultado = 1;
    }
    m.iFrame = pM ? pM->GetIntDef("POS", 0) : 0;
    s.m_aMarcas.push_back(m);
  }
  // 5.17
  const CMsb* pSonidos = iResultado == 0 ? pRec->GetTagged("SONIDOS") : nullptr;
  for (int32_t i = 0; i < NumElementos(pSonidos) && iResultado == 0; ++i) {
    const CMsb* pS = pSonidos->GetIndexed(i);
    TSonidoSecuencia so;
    char szFli[8] = {}, szMarca[32] = {};
    if (!LeeTexto(pS, "FLI", szFli, 5)) {
      FaltaTag("FLI", "ERR: no hay FLI en un sonido de una secuencia de una representación de un .ANI %s", szAni);
      iResultado = 1;
    } else if (!LeeTexto(pS, "MARCA", szMarca, sizeof szMarca)) {
      FaltaTag("MARCA",
               "ERR: no hay marca temporal de un sonido de una secuencia de una representación de un .ANI %s", szAni);
      iResultado = 1;
    } else if (!pS->GetTagged("LOGICO")) {
      FaltaTag("LOGICO",
               "ERR: no hay campo de LOGICO en un sonido de una secuencia de una representación de un .ANI %s", szAni);
      iResultado = 1;
    }
    if (iResultado != 0) break;
    so.uFli = CodigoFli(szFli);
    so.iFrame = GetMarcaTiempo(iId, szMarca);
    so.bLogico = pS->GetBoolDef("LOGICO", false);
    so.fVolumen = pS->GetFloatDef("VOL", 0.75f);
    if (so.uFli) PrecargaSonido(so.uFli);
    s.m_aSonidos.push_back(so);
  }
  // 5.18
  const CMsb* pPasos = iResultado == 0 ? pRec->GetTagged("MARCAS_TIEMPO_PASOS") : nullptr;
  const float fVolPasos = pRec->GetFloatDef("VOLUMEN_MARCAS_TIEMPO_PASOS", 1.0f);
  const bool bCorriendo = pRec->GetBoolDef("MARCAS_TIEMPO_PASOS_MODO_CORRIENDO", false);
  for (int32_t i = 0; i < NumElementos(pPasos) && iResultado == 0; ++i) {
    const CMsb* pP = pPasos->GetIndexed(i);
    if (!pP || !pP->GetTagged("POS")) {
      FaltaTag("POS",
               "ERR: no hay posición de marca en una marca de tiempo de pasos de una secuencia de una representación "
               "del ANI %s",
               szAni);
      iResultado = 1;
      break;
    }
    s.m_aPasos.push_back({pP->GetIntDef("POS", 0), i % 4, fVolPasos, uint8_t(bCorriendo)});
  }
  // 5.19
  if (const CMsb* pAnc = pRec->GetTagged("ANCLAJES")) {
    const CMsb* pLista = pAnc->GetTagged("LISTAANCLAJES");
    if (!pLista || pLista->GetNumIndexed() != s.m_iFrames) {
      GLOG("ERR: No hay anclajes o no hay los mismos que fotogramas en la secuencia: %s  Ani: %s\n", szNombre, szAni);
      iResultado = 1;
    } else if (iResultado == 0) {
      s.m_aAnclajes.assign(size_t(s.m_iFrames), TAnclaje{});
      for (int32_t i = 0; i < s.m_iFrames && iResultado == 0; ++i) {
        const CMsb* pT = pLista->GetIndexed(i);
        if (!pT || pT->GetNumIndexed() != 3) {
          GLOG("ERR: error al leer los datos de una key de anclaje. Sec: %s, Ani: %s\n", szNombre, szAni);
          iResultado = 1;
          break;
        }
        TAnclaje& a = s.m_aAnclajes[size_t(i)];
        a.a = FloatDe(pT, 0);
        a.b = FloatDe(pT, 1);
        a.bCambio = pT->GetIndexed(2)->GetBool();
      }
      if (iResultado == 0) {
        for (size_t i = 0; i < s.m_aAnclajes.size(); ++i) {
          const TAnclaje& a = s.m_aAnclajes[i];
          const float fSiguiente = i + 1 < s.m_aAnclajes.size() ? s.m_aAnclajes[i + 1].a : 0.0f;
          s.m_aAnclajes[i].fAvance = (a.bCambio ? a.b : a.a) - fSiguiente;
        }
      }
    }
  }
  // 5.20
  if (const CMsb* pTr = iResultado == 0 ? pRec->GetTagged("TRANSICIONES") : nullptr) {
    s.m_bHayTransiciones = true;
    TTransicionesAni& t = s.m_Transiciones;
    t.iTicksATodas = pTr->GetIntDef("TICKSATODAS", -1);
    t.iTicksDeTodas = pTr->GetIntDef("TICKSDETODAS", -1);
    t.bDeNinguno = pTr->GetBoolDef("DENINGUNO", false);
    const CMsb* pPart = pTr->GetTagged("APARTICULARES");
    for (int32_t i = 0; i < NumElementos(pPart) && iResultado == 0; ++i) {
      const CMsb* pP = pPart->GetIndexed(i);
      TTransicionParticular tp;
      char szSec[32] = {};
      if (!LeeTexto(pP, "SEC", szSec, sizeof szSec)) {
        FaltaTag("SEC",
                 "ERR: no hay nombre de transición en una transición particular definida de una secuencia de una "
                 "representación de un fichero .ANI %s\n",
                 szAni);
      } else {
        tp.iSecuencia = FindGlobalSequence(szSec, false);
        if (tp.iSecuencia == -1 && !m_bSilencioso) AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szSec, 0);
      }
      if (!pP || !pP->GetTagged("TICKS")) {
        FaltaTag("TICKS",
                 "ERR: no hay numero de ticks en una transición particular de una secuencia de una representación de "
                 "un fichero .ANI %s\n",
                 szAni);
      } else {
        tp.iTicks = pP->GetIntDef("TICKS", -1);
      }
      tp.bSincronizada = pP ? pP->GetBoolDef("SINCRONIZADA", false) : 0;
      if (tp.iSecuencia == -1 || tp.iTicks == -1) {
        GLOG("ERR: error al leer el MSB de una transición particular de una secuencia de una representacion de un "
             ".ANI %s\n",
             szAni);
        iResultado = 1;
      }
      t.aParticulares.push_back(tp);
    }
  }
  // 5.21
  if (const CMsb* pRep = pRec->GetTagged("FRAMES_REPRESENTATIVOS")) {
    s.m_iFrameRepresentativoInicial = pRep->GetIntDef("FRAME_INICIAL", 0);
    s.m_iFrameRepresentativoFinal = pRep->GetIntDef("FRAME_FINAL", 0);
  }
  // 5.22
  s.m_uFlags = uFlags;
  s.m_iSangre = iSangre;
  return iResultado;
}
