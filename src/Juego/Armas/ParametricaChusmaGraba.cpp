// The crowd parameter tables in the world's saved section ("PRCH"): the tag, the loaded and valid
// bytes, then the weapon, vision and crowd tables, each as its count, a presence word and, when
// present, its records (56, 56 and 128 bytes), then the tag again. A read replaces the tables;
// the crowd types find their vision and weapon types again by name.
#include <new>

#include "Base/Log.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Utils/CampoGrabacarga.h"

namespace {

constexpr size_t TAM_TIPO_VISTA = 56;
constexpr size_t TAM_TIPO_ARMA = 56;
constexpr size_t TAM_TIPO_CHUSMA = 4 * TAM_NOMBRE_TIPO_CHUSMA;

bool RechazaChusma(const char* szMotivo, long iValor) {
  GLOG("ERR: Seccion MUND: PRCH: %s (%ld)\n", szMotivo, iValor);
  return false;
}

// A name field as it is; a read one always ends within its 32 bytes.
void Nombre(CCampoGrabacarga& c, char (&sz)[TAM_NOMBRE_TIPO_CHUSMA]) {
  c.Bytes(sz, TAM_NOMBRE_TIPO_CHUSMA);
  sz[TAM_NOMBRE_TIPO_CHUSMA - 1] = '\0';
}

void Registro(CCampoGrabacarga& c, TTipoVista& v) {
  Nombre(c, v.szNombre);
  for (float* f : {&v.fRangoCorto, &v.fRangoNormal, &v.fRangoLargo, &v.fAmplitudCorta, &v.fAmplitudNormal,
                   &v.fAmplitudLarga})
    c.F32(*f);
}

void Registro(CCampoGrabacarga& c, TTipoArma& a) {
  Nombre(c, a.szNombre);
  c.F32(a.fAlcanceMax);
  c.I32(a.iCadencia);
  c.Byte(a.bMunicionFinita);
  c.Bytes(a.abRelleno, sizeof a.abRelleno);
  c.I32(a.iBalasIniciales);
  c.I32(a.iBalasPorDisparo);
  c.I32(a.iTipoItem);
}

void Registro(CCampoGrabacarga& c, TTipoChusma& t) {
  for (auto* sz : {&t.szNombre, &t.szAnim, &t.szVista, &t.szArma}) Nombre(c, *sz);
}

// A table: its count, its presence word, its records. A read table is new; its count is checked
// against the bytes left before anything is allocated.
template <class T, class FnLeido>
bool Tabla(CCampoGrabacarga& c, std::unique_ptr<T[]>& p, int32_t& n, size_t uTam, const char* szTabla,
           FnLeido fnLeido) {
  uint32_t uPresente = p ? 1u : 0u;
  c.I32(n);
  c.U32(uPresente);
  if (!c.Bien()) return RechazaChusma(szTabla, 0);
  if (!c.Graba()) {
    if (!c.CuentaCabe(n, uPresente ? uTam : 0)) return RechazaChusma("cuenta de tipos mas alla de los bytes que quedan", n);
    if (!uPresente && n != 0) return RechazaChusma("cuenta de tipos sin tabla", n);
    if (!uPresente) return true;
    p.reset(new (std::nothrow) T[static_cast<size_t>(n)]());
    if (!p) return RechazaChusma("sin memoria para la tabla", n);
  }
  for (int32_t i = 0; p && i < n && c.Bien(); ++i) {
    Registro(c, p[i]);
    if (!c.Graba()) fnLeido(p[i]);
  }
  return c.Bien() || RechazaChusma(szTabla, n);
}

}  // namespace

bool CParametricaChusma::GrabaCargaTablas(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // The leading tag is not compared: the trailing one catches a misaligned block.
  c.Etiqueta("PRCH", false);
  c.Byte(m_bCargada);
  c.Byte(m_bValida);
  if (!c.Bien()) return RechazaChusma("bloque cortado", 0);
  if (!bGraba && (m_bCargada > 1 || m_bValida > 1 || (m_bValida && !m_bCargada)))
    return RechazaChusma("bytes de cargada y valida", m_bCargada * 256L + m_bValida);
  auto nada = [](auto&) {};
  if (!Tabla(c, m_Arma.p, m_Arma.n, TAM_TIPO_ARMA, "tabla de armas", nada) ||
      !Tabla(c, m_Vista.p, m_Vista.n, TAM_TIPO_VISTA, "tabla de vistas", nada) ||
      !Tabla(c, m_Chusma.p, m_Chusma.n, TAM_TIPO_CHUSMA, "tabla de chusma",
             [this](TTipoChusma& t) { ResuelveReferencias(t); }))
    return false;
  if (c.Etiqueta("PRCH")) return true;
  return !c.Bien() ? RechazaChusma("bloque cortado", 0) : RechazaChusma("sin su etiqueta final", 0);
}

int32_t CParametricaChusma::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  if (!bGraba) Vacia();
  if (GrabaCargaTablas(bGraba, pStream)) return 0;
  if (!bGraba) {
    Vacia();
    pStream->MarcaError();
  }
  return 1;
}
