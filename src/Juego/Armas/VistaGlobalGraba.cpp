#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The least bytes of a member (an empty token's length word), of a group (key and two counts) and
// of a target (its TTarget with empty references and three words).
constexpr size_t TAM_MIN_MIEMBRO = 4;
constexpr size_t TAM_MIN_GRUPO = 12;
constexpr size_t TAM_MIN_OBJETIVO = (4 + 20 + 4 + 20 + 20 + 1) + 12;

bool RechazaVista(const char* szMotivo, long iValor) {
  GLOG("ERR: Seccion MUND: VCHC: %s (%ld)\n", szMotivo, iValor);
  return false;
}

// A count written as it is; a read one is refused past the bytes left.
bool Cuenta(CCampoGrabacarga& c, int32_t& n, size_t uMinimo, const char* szQue) {
  c.I32(n);
  if (!c.Bien()) return RechazaVista(szQue, 0);
  return c.CuentaCabe(n, uMinimo) || RechazaVista("cuenta mas alla de los bytes que quedan", n);
}

// The list's elements in order: each written as it is, or made anew, read and appended.
template <class T, class FnUno>
bool Elementos(CCampoGrabacarga& c, std::vector<std::unique_ptr<T>>& v, int32_t n, const char* szSinMemoria,
               FnUno fnUno) {
  for (int32_t i = 0; i < n; ++i) {
    if (c.Graba()) {
      if (!fnUno(*v[static_cast<size_t>(i)])) return false;
      continue;
    }
    auto p = std::unique_ptr<T>(new (std::nothrow) T);
    if (!p) return RechazaVista(szSinMemoria, i);
    if (!fnUno(*p)) return false;
    v.push_back(std::move(p));
  }
  return true;
}

bool Miembros(CCampoGrabacarga& c, std::vector<TSolicitudReparto*>& v, CStreamGrabacarga* pStream) {
  int32_t n = static_cast<int32_t>(v.size());
  if (!Cuenta(c, n, TAM_MIN_MIEMBRO, "miembros")) return false;
  for (int32_t i = 0; i < n; ++i) {
    CBicho* pBicho = c.Graba() ? v[static_cast<size_t>(i)]->m_pBicho : nullptr;
    if (GrabaCargaBicho(c.Graba() ? 1 : 0, &pBicho, pStream) != 0) return RechazaVista("miembro", i);
    if (c.Graba()) continue;
    TSolicitudReparto* p = pBicho ? MiembroVistaGlobal(pBicho) : nullptr;
    // The groups' passes reach every member listed: one no unit publishes stays out.
    if (p && std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
  }
  return true;
}

bool Objetivo(CCampoGrabacarga& c, TObjetivoReparto& o, CStreamGrabacarga* pStream) {
  if (o.m_Objetivo.grabacarga(c.Graba(), pStream) != 0) return RechazaVista("target", 0);
  if (!Miembros(c, o.m_aReportan, pStream) || !Miembros(c, o.m_aEnviadas, pStream)) return false;
  c.U32(o.m_uFlags);
  return c.Bien() || RechazaVista("flags del target", 0);
}

bool Grupo(CCampoGrabacarga& c, TGrupoReparto& g, CStreamGrabacarga* pStream) {
  c.U32(g.m_uClave);
  if (!c.Bien()) return RechazaVista("clave del grupo", 0);
  if (!c.Graba() && g_RepartoObjetivos.ExisteGrupo(g.m_uClave)) return RechazaVista("clave de grupo repetida", g.m_uClave);
  if (!Miembros(c, g.m_aSolicitudes, pStream)) return false;
  int32_t n = static_cast<int32_t>(g.m_aObjetivos.size());
  return Cuenta(c, n, TAM_MIN_OBJETIVO, "targets") &&
         Elementos(c, g.m_aObjetivos, n, "sin memoria para el target",
                   [&](TObjetivoReparto& o) { return Objetivo(c, o, pStream); });
}

bool Etiqueta(CCampoGrabacarga& c, bool bCompara) {
  if (c.Etiqueta("VCHC", bCompara)) return true;
  return !c.Bien() ? RechazaVista("bloque cortado", 0) : RechazaVista("sin su etiqueta final", 0);
}

bool GrabaCargaGrupos(bool bGraba, CStreamGrabacarga* pStream) {
  RepartoObjetivos& r = g_RepartoObjetivos;
  CCampoGrabacarga c(bGraba, pStream);
  // The leading tag is not compared: the trailing one catches a misaligned block.
  if (!Etiqueta(c, false)) return false;
  c.Byte(r.m_bActivo);
  int32_t n = static_cast<int32_t>(r.m_aGrupos.size());
  if (!c.Bien()) return RechazaVista("bloque cortado", 0);
  if (!Cuenta(c, n, TAM_MIN_GRUPO, "grupos")) return false;
  if (!bGraba && (r.m_bActivo > 1 || (!r.m_bActivo && n > 0)))
    return RechazaVista("byte de inicializado de los grupos", r.m_bActivo);
  return Elementos(c, r.m_aGrupos, n, "sin memoria para el grupo",
                   [&](TGrupoReparto& g) { return Grupo(c, g, pStream); }) &&
         Etiqueta(c, true);
}

}  // namespace

TSolicitudReparto* (*g_fnMiembroVistaGlobal)(CBicho* pBicho) = nullptr;

TSolicitudReparto* MiembroVistaGlobal(CBicho* pBicho) {
  return g_fnMiembroVistaGlobal ? g_fnMiembroVistaGlobal(pBicho) : nullptr;
}

int32_t GrabaCargaVistaGlobal(bool bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  if (!bGraba) {
    g_RepartoObjetivos.Libera();
    g_RepartoObjetivos.m_aGrupos.clear();
  }
  if (GrabaCargaGrupos(bGraba, pStream)) return 0;
  if (!bGraba) pStream->MarcaError();
  return 1;
}
