#include "Juego/Armas/ParametricaChusma.h"

#include <cstring>
#include <new>

#include "Base/Msb/Msb.h"
#include "Base/Msb/MsbBin.h"
#include "Base/Msb/MsbTexto.h"
#include "Base/Texto.h"

CParametricaChusma g_ParametricaChusma;

namespace {

struct TTipoShoot {
  const char* szNombre;
  int32_t iTipoItem;
};
constexpr TTipoShoot kTiposShoot[] = {{"PISTOLA", 12}, {"FUSIL", 13}, {"METRALLETA", 57}, {"RIFLE_FRANCO", 14},
                                      {"ARPON", 61},   {"BAZOOKA", 37}, {"GRANADA", 38}};

// A record node, as opposed to a value or a list (a difficulty choice answers as its element).
bool EsRegistro(const CMsb* p) {
  return dynamic_cast<const CMsbTagsTexto*>(p) || dynamic_cast<const CMsbTagsBin*>(p) ||
         dynamic_cast<const CMsbDificultadBin*>(p);
}

// A text key into a name field: a longer text is logged and cut by the token reader.
void LeeTexto(const CMsb* pRegistro, const char* szClave, char (&sz)[TAM_NOMBRE_TIPO_CHUSMA], const char* szDef) {
  sz[0] = '\0';
  if (const CMsb* p = pRegistro->GetTagged(szClave)) p->GetToken(sz);
  else CopiaCortada(sz, sizeof sz, szDef);
  sz[sizeof sz - 1] = '\0';
}

// The section's entries: null unless it is there with at least one.
const CMsb* Seccion(const CMsb* pRaiz, const char* szClave, int32_t& n) {
  const CMsb* p = pRaiz ? pRaiz->GetTagged(szClave) : nullptr;
  n = p ? p->GetNumIndexed() : 0;
  return n > 0 ? p : nullptr;
}

// A table of n cleared records; null when it cannot be had.
template <class T>
std::unique_ptr<T[]> NuevaTabla(int32_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]());
}

template <class T>
T* BuscaPorNombre(T* p, int32_t n, const char* szNombre) {
  for (int32_t i = 0; p && szNombre && i < n; ++i)
    if (IgualesSinCaso(p[i].szNombre, szNombre)) return &p[i];
  return nullptr;
}

}  // namespace

int32_t TipoItemPorNombreArma(const char* szTexto) {
  for (const TTipoShoot& t : kTiposShoot)
    if (IgualesSinCaso(szTexto, t.szNombre)) return t.iTipoItem;
  return 0;
}

// ---- Reading the file ----

namespace {

void LeeVista(const CMsb* e, TTipoVista& v) {
  LeeTexto(e, "NOMBRE", v.szNombre, "NOMBRE_VISTA_ERR");
  v.fRangoCorto = e->GetFloatDef("RANGO_CORTO", 300.0f);
  v.fRangoNormal = e->GetFloatDef("RANGO_NORMAL", 800.0f);
  v.fRangoLargo = e->GetFloatDef("RANGO_LARGO", 1200.0f);
  v.fAmplitudCorta = e->GetFloatDef("AMPLITUD_CORTA", 80.0f);
  v.fAmplitudNormal = e->GetFloatDef("AMPLITUD_NORMAL", 60.0f);
  v.fAmplitudLarga = e->GetFloatDef("AMPLITUD_LARGA", 30.0f);
}

void LeeArma(const CMsb* e, TTipoArma& a) {
  char szTexto[TAM_NOMBRE_TIPO_CHUSMA];
  LeeTexto(e, "NOMBRE", a.szNombre, "NOMBRE_ARMA_ERRONEO");
  a.fAlcanceMax = e->GetFloatDef("ALCANCE_MAX", 600.0f);
  a.iCadencia = e->GetIntDef("CADENCIA", 30);
  LeeTexto(e, "MUNICION_FINITA", szTexto, "SI");
  a.bMunicionFinita = IgualesSinCaso(szTexto, "NO") ? 0 : 1;
  a.iBalasIniciales = e->GetIntDef("BALAS_INICIALES", 10);
  a.iBalasPorDisparo = e->GetIntDef("BALAS_POR_DISPARO", 1);
  LeeTexto(e, "SHOOT", szTexto, "TIPO_SHOOT_NULO");
  a.iTipoItem = TipoItemPorNombreArma(szTexto);
}

}  // namespace

// A table from its section: one cleared record per entry, each record entry read into its place
// (an entry that is not a record stays cleared). False when the section is missing or empty.
template <class T, class FnLee>
bool CParametricaChusma::LeeTabla(const CMsb* pRaiz, const char* szSeccion, TTabla<T>& t, FnLee fnLee) {
  int32_t n = 0;
  const CMsb* pSeccion = Seccion(pRaiz, szSeccion, n);
  if (!pSeccion || !(t.p = NuevaTabla<T>(n))) return false;
  for (int32_t i = 0; i < n; ++i)
    if (const CMsb* e = pSeccion->GetIndexed(i); EsRegistro(e)) fnLee(e, t.p[i]);
  t.n = n;
  return true;
}

int32_t CParametricaChusma::Carga(const CMsb* pRaiz) {
  if (m_bCargada) return 1;
  m_bCargada = 1;
  m_bValida = 0;
  auto leeChusma = [this](const CMsb* e, TTipoChusma& c) {
    LeeTexto(e, "NOMBRE", c.szNombre, "TIPO_CHUSMA_ERRONEO");
    LeeTexto(e, "ANIM", c.szAnim, "ANIM_NULO");
    LeeTexto(e, "VISTA", c.szVista, "VISTA_NULA");
    LeeTexto(e, "ARMA", c.szArma, "ARMA_NULA");
    ResuelveReferencias(c);
  };
  // The crowd types name vision and weapon types: those tables come first.
  if (!LeeTabla(pRaiz, "TIPOS_VISTA", m_Vista, LeeVista) || !LeeTabla(pRaiz, "TIPOS_ARMA", m_Arma, LeeArma) ||
      !LeeTabla(pRaiz, "TIPOS_CHUSMA", m_Chusma, leeChusma))
    return 1;
  m_bValida = 1;
  return 0;
}

void CParametricaChusma::Vacia() {
  m_bValida = 0;
  m_Vista = {};
  m_Arma = {};
  m_Chusma = {};
  m_bCargada = 0;
}

void CParametricaChusma::Libera() {
  if (m_bCargada) Vacia();
}

void CParametricaChusma::ResuelveReferencias(TTipoChusma& c) const {
  c.pVista = BuscaVista(c.szVista);
  c.pArma = BuscaArma(c.szArma);
}

// ---- Searches ----

TTipoChusma* CParametricaChusma::BuscaChusma(const char* szNombre) const {
  return m_bValida ? BuscaPorNombre(m_Chusma.p.get(), m_Chusma.n, szNombre) : nullptr;
}

TTipoVista* CParametricaChusma::BuscaVista(const char* szNombre) const {
  return m_bCargada ? BuscaPorNombre(m_Vista.p.get(), m_Vista.n, szNombre) : nullptr;
}

TTipoArma* CParametricaChusma::BuscaArma(const char* szNombre) const {
  return m_bCargada ? BuscaPorNombre(m_Arma.p.get(), m_Arma.n, szNombre) : nullptr;
}

// ---- On the program's tables ----

int32_t CargaParametricaChusma(const CMsb* pRaiz) { return g_ParametricaChusma.Carga(pRaiz); }
void LiberaParametricaChusma() { g_ParametricaChusma.Libera(); }
bool ParametricaChusmaValida() { return g_ParametricaChusma.Valida(); }
TTipoChusma* BuscaTipoChusma(const char* szNombre) { return g_ParametricaChusma.BuscaChusma(szNombre); }
TTipoVista* BuscaTipoVista(const char* szNombre) { return g_ParametricaChusma.BuscaVista(szNombre); }
TTipoArma* BuscaTipoArma(const char* szNombre) { return g_ParametricaChusma.BuscaArma(szNombre); }
int32_t GetNumTiposChusma() { return g_ParametricaChusma.NumChusma(); }
int32_t GetNumTiposVista() { return g_ParametricaChusma.NumVista(); }
int32_t GetNumTiposArma() { return g_ParametricaChusma.NumArma(); }
TTipoChusma* GetTipoChusma(int32_t i) { return g_ParametricaChusma.Chusma(i); }
TTipoVista* GetTipoVista(int32_t i) { return g_ParametricaChusma.Vista(i); }
TTipoArma* GetTipoArma(int32_t i) { return g_ParametricaChusma.Arma(i); }
int32_t GrabaCargaParametricaChusma(bool bGraba, CStreamGrabacarga* pStream) {
  return g_ParametricaChusma.GrabaCarga(bGraba, pStream);
}
