// The saved record of a 3D animation controller: the definition transfers the settings, the remap
// table, the file name and the transition block; the controller the filter and its sequence.
#include <cstring>
#include <memory>

#include "Base/Log.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "Utils/CampoGrabacarga.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Unidades/Registros.h"
#include "Utils/GrabaCarga.h"

namespace {
// The limit counts the closing zero, so the longest name accepted on loading has 1023 characters.
constexpr int32_t kMaxNombreFichero = 1024;
}  // namespace

// Items 1 to 13 of the record; false when the controller must be released (a field that did not
// transfer, a count the bytes left cannot hold, a name without its end).
struct GrabaCargaCtrlAnim {
  // The same calls save and load, so their order is the layout of the record. The last line runs
  // the remap table, name and transition steps in record order and stops at the first that fails.
  static bool Cabecera(CCampoGrabacarga& c, CCtrlAnim& k) {
    c.Booleano(k.m_bInicializado);
    // A controller that was not initialised is stored as this one flag and nothing more, which
    // still counts as success.
    if (!c.Bien() || !k.m_bInicializado) return c.Bien();
    c.Booleano(k.m_bSombraVisible);
    c.Booleano(k.m_bSombraDeseada);
    c.U32(k.m_uMascaraSet);
    c.Booleano(k.m_b3D);
    c.Booleano(k.m_bSombraSuprimida);
    // The 120-byte settings block; the file-name slot is written 0 and ignored.
    c.F32(k.m_fElongacionSombra);
    uint32_t uRanura = 0;
    c.U32(uRanura);
    c.F32(k.m_fAnguloSombra);
    c.I32(k.m_iAspecto);
    c.I32(k.m_iAspectoSombra);
    c.U32(k.m_uParametroProfundidad);
    c.F32(k.m_fEscala);
    // The colour takes four bytes in the record but three in the controller, so it passes through
    // a local whose fourth byte is saved as 0 and dropped on loading.
    uint8_t aColor[4] = {k.m_aColorSombra[0], k.m_aColorSombra[1], k.m_aColorSombra[2], 0};
    c.Bytes(aColor, 4);
    std::memcpy(k.m_aColorSombra, aColor, 3);
    c.F32(k.m_aPlanoSombra[0]);
    c.F32(k.m_aPlanoSombra[1]);
    for (TVector3& v : k.m_aCuadro) c.Vector(v);
    c.Vector(k.m_vPunto);
    c.U64(k.m_uMallasOcultas);
    c.U64(k.m_uMascaraMallas);
    c.U32(k.m_uValorPunto);
    return c.Bien() && Remapeo(c, k) && Nombre(c, k) && Transicion(c, k);
  }

  static bool Remapeo(CCampoGrabacarga& c, CCtrlAnim& k) {
    int32_t iNum = k.m_iNumRemapeo;
    int32_t iHay = k.m_pRemapeo ? 1 : 0;
    c.I32(iNum);
    c.I32(iHay);
    if (!c.Bien()) return false;
    // Without a table no entries follow, yet the count is still restored.
    if (!iHay) {
      if (!c.Graba()) k.m_iNumRemapeo = iNum;
      return true;
    }
    if (!c.Graba()) {
      // Dividing the bytes left, rather than multiplying the count, cannot overflow: 40 bytes left
      // allow at most 10 entries. The test comes before the allocation, so a corrupt count never
      // sizes it.
      if (iNum <= 0 || size_t(iNum) > c.Restantes() / 4) {
        GLOG("ERR: CCtrlAnim: tabla de remapeo de %d entradas en un registro que no la contiene\n", iNum);
        return false;
      }
      k.m_pRemapeo = std::make_unique<int32_t[]>(size_t(iNum));
      k.m_iNumRemapeo = iNum;
    }
    for (int32_t i = 0; i < iNum; ++i) c.I32(k.m_pRemapeo[size_t(i)]);
    return c.Bien();
  }

  static bool Nombre(CCampoGrabacarga& c, CCtrlAnim& k) {
    int32_t iHay = k.m_sFichero.empty() ? 0 : 1;
    c.I32(iHay);
    if (!c.Bien() || !iHay) return c.Bien();
    // The stored length includes the closing zero: "abc" is written as 4, three letters and a zero
    // byte.
    int32_t n = int32_t(k.m_sFichero.size()) + 1;
    c.I32(n);
    if (!c.Bien()) return false;
    if (c.Graba()) {
      c.Bytes(k.m_sFichero.data(), n - 1);
      uint8_t cero = 0;
      c.Byte(cero);
      return c.Bien();
    }
    if (n <= 0 || n > kMaxNombreFichero || size_t(n) > c.Restantes()) {
      GLOG("ERR: CCtrlAnim: nombre de fichero de %d bytes en un registro que no lo contiene\n", n);
      return false;
    }
    std::string s(size_t(n), '\0');
    c.Bytes(s.data(), n);
    // The length must match the first zero found, so a zero inside the name is refused too: five
    // bytes "ab", 0, "c", 0 measure 2, not 4.
    if (!c.Bien() || s.back() != 0 || std::strlen(s.c_str()) != size_t(n - 1)) {
      GLOG("ERR: CCtrlAnim: nombre de fichero sin terminar en un registro\n");
      return false;
    }
    s.pop_back();
    k.m_sFichero = s;
    return true;
  }

  static bool Transicion(CCampoGrabacarga& c, CCtrlAnim& k) {
    // The flag fills four bytes of which only the first is read back. The other fields follow even
    // with no transition running, so this block has a fixed size.
    uint8_t aActivo[4] = {uint8_t(k.m_bTransicion ? 1 : 0), 0, 0, 0};
    c.Bytes(aActivo, 4);
    k.m_bTransicion = aActivo[0] != 0;
    c.I32(k.m_iSecuenciaTransicion);
    c.F32(k.m_fFrameTransicion);
    c.U64(k.m_uMascaraTransicion);
    c.I32(k.m_iContadorTransicion);
    return c.Bien();
  }
};

std::unique_ptr<CCtrlAnim> FicheroAni::CreaControlador(bool bSombra) {
  auto pCtrl = std::make_unique<CCtrlAnim>();
  if (m_pGestor) pCtrl->m_pCache = m_pGestor->GetCacheAnimaciones();
  if (pCtrl->Init(this, m_sFiltro.c_str(), m_b3D, bSombra) != 0) return nullptr;
  PreparaControlador(pCtrl.get());
  return pCtrl;
}

// Serves both new and loaded controllers. An index of -1 means no sequence or no chain, and a
// refused cyclic mark is only noted, so the remaining sequences are still set.
void FicheroAni::PreparaControlador(CCtrlAnim* pCtrl) {
  if (!pCtrl || !m_pSecuencias) return;
  for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i) {
    const TSecuenciaAni* s = m_pSecuencias[size_t(i)];
    if (!s) continue;
    if ((s->m_uFlags & SECANI_CICLICA) && s->m_iSecuenciaAbi != -1 && !pCtrl->SetCiclica(s->m_iSecuenciaAbi, true))
      AnotaErrorAnimacion(ERRANIM_IMPOSIBLE_CICLICA, m_sNombre.c_str(), m_sFiGraf.c_str(), GetGlobalSequenceName(i), 0);
    if (s->m_iSecuenciaEncadenada != -1) pCtrl->SetSiguienteSecuencia(s->m_iSecuenciaAbi, s->m_iSecuenciaEncadenada);
  }
}

// Saving uses the controller passed in and returns null even on success. Loading ignores that
// argument and returns a new controller owned by the caller.
std::unique_ptr<CCtrlAnim> FicheroAni::GrabaCargaControlador(bool bGraba, CStreamGrabacarga* pStream, CCtrlAnim* pCtrl) {
  std::unique_ptr<CCtrlAnim> pNuevo;
  if (!bGraba) {
    pNuevo = std::make_unique<CCtrlAnim>();
    pNuevo->Reset();
    if (m_pGestor) pNuevo->m_pCache = m_pGestor->GetCacheAnimaciones();
    pCtrl = pNuevo.get();
  }
  if (!pCtrl) return nullptr;
  CCampoGrabacarga c(bGraba, pStream);
  bool bBien = GrabaCargaCtrlAnim::Cabecera(c, *pCtrl);
  if (bBien && pCtrl->m_bInicializado && pCtrl->grabacarga(bGraba, pStream) != 0) bBien = false;
  // A failed load does not return null: the caller gets a released controller marked as not
  // initialised.
  if (!bBien && !bGraba) {
    pCtrl->Libera();
    pCtrl->m_bInicializado = false;
  }
  if (bGraba) return nullptr;
  PreparaControlador(pCtrl);
  return pNuevo;
}

// Returns 0 on success, and a controller that is not 3D transfers nothing here. Loading relies on
// the header having run first, since the file name and the transition fields come from it.
int32_t CCtrlAnim::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!m_b3D) return 0;
  char szFiltro[257] = {};
  if (bGraba && m_pFiltro) {
    const char* sz = g_RegistroFiltros.GetNombreDeObjeto(*m_pFiltro);
    // At most 256 characters are copied into the zeroed 257-byte buffer, so the last byte stays 0
    // and ends the name.
    std::strncpy(szFiltro, sz ? sz : "", sizeof szFiltro - 1);
  }
  if (GrabaCargaString(bGraba, szFiltro, sizeof szFiltro, pStream) != 0) return 1;
  int32_t iResultado = 0;
  if (!bGraba) {
    if (GEAnimCache* pCache = Cache()) m_pReproductor = pCache->CreaReproductor(m_sFichero.c_str());
    m_pFiltro.reset(szFiltro[0] ? g_RegistroFiltros.CreaPorNombre(szFiltro) : nullptr);
    // Loading cannot go on past an unknown filter, because the filter's own data comes next and
    // only the filter reads it.
    if (szFiltro[0] && !m_pFiltro) {
      GLOG("ERR: CCtrlAnim: filtro desconocido en un registro: %s\n", szFiltro);
      return 1;
    }
  }
  if (m_pFiltro) iResultado = m_pFiltro->grabacarga(bGraba, pStream);
  if (iResultado != 0) return iResultado;
  // When loading, these are just starting values that the transfers below overwrite.
  int32_t iSecuencia = GetIndiceSecuencia();
  float fFrame = GetFrame();
  int32_t iAdelante = m_pReproductor ? m_pReproductor->GetCursor().EsAdelante() : 1;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(iSecuencia);
  c.F32(fFrame);
  c.I32(iAdelante);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  if (m_pReproductor) {
    // The sequence index -1 means none to play; otherwise playback resumes at the saved frame and
    // in the saved direction.
    if (iSecuencia != -1) PlaySecuenciaIndice(iSecuencia, fFrame, iAdelante != 0);
    EnviaAjustes(*m_pReproductor);
  }
  if (m_bTransicion) {
    GEAnimCache* pCache = Cache();
    m_pReproductorTransicion = pCache ? pCache->CreaReproductor(m_sFichero.c_str()) : nullptr;
    if (m_pReproductorTransicion) {
      m_pReproductorTransicion->PlaySecuenciaIndice(m_iSecuenciaTransicion, m_fFrameTransicion, true);
      GEEstadoModelo3D& e = m_pReproductorTransicion->GetEstado();
      // The 64-bit bone mask is split into two words, low half first: 0x100000002 gives 2 and then
      // 1.
      e.m_aMascaraHuesos[0] = uint32_t(m_uMascaraTransicion);
      e.m_aMascaraHuesos[1] = uint32_t(m_uMascaraTransicion >> 32);
    }
  }
  return 0;
}
