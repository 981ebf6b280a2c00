/*
 * Reads a hittable wall from a script entry and moves it to and from a saved game. Saving and
 * loading share one sequence of field calls, with bGraba giving the direction, so the order of the
 * record can't differ between them. The valid byte that Init sets leads the record and decides
 * whether anything follows it.
 */
#include "Juego/Geometria/DescParedGolpeable.h"

#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t LARGO_TEXTO = 101;  // up to 100 characters and the zero

int32_t Campo(CStreamGrabacarga* pStream, int32_t bGraba, void* p, int32_t n) {
  return GrabaCargaCampo(pStream, bGraba, p, n);
}

}  // namespace

int32_t DescParedGolpeable::Init(const CMsb* pEntrada) {
  Libera();
  m_bValido = 0, m_iEscenario = 0, m_fAltura = 0.0f;
  m_vBaseIzq = m_vBaseDer = TVector3{0, 0, 0};
  if (!pEntrada) return 1;
  bool bBien = true;
  char sz[LARGO_TEXTO];
  pEntrada->GetStringDef("NOMBRE", sz, sizeof sz, "");
  if (sz[0] != '\0')
    m_sNombre = sz;
  else
    bBien = false;
  pEntrada->GetStringDef("ESCENARIO", sz, sizeof sz, "");
  if (bBien && sz[0] != '\0') {
    // Without a world a named scenario can't be resolved, so it is refused like an unknown one.
    m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(sz) : -1;
    if (m_iEscenario < 0) {
      GLOG("ERR: Fachada \"%s\" con un escenario desconocido\n", m_sNombre.c_str());
      bBien = false;
    }
  }
  pEntrada->GetVector3Def("BASEIZ", m_vBaseIzq, 0, 0, 0);
  pEntrada->GetVector3Def("BASEDER", m_vBaseDer, 0, 0, 0);
  m_fAltura = pEntrada->GetFloatDef("ALTURA", 0.0f);
  // Written as a negation so that a NaN height is refused too. The earlier failures don't return
  // either: the remaining fields are still read and the result is given at the end.
  if (!(m_fAltura > 0.0f)) bBien = false;
  m_bValido = bBien ? 1 : 0;
  return bBien ? 0 : 1;
}

void DescParedGolpeable::GetPuntosBase(TVector3* pIzq, TVector3* pDer) const {
  if (!pIzq || !pDer) return;
  *pIzq = m_vBaseIzq, *pDer = m_vBaseDer;
}

void DescParedGolpeable::GetPuntosBase2D(TVector2* pIzq, TVector2* pDer) const {
  if (!pIzq || !pDer) return;
  *pIzq = {m_vBaseIzq.x, m_vBaseIzq.y}, *pDer = {m_vBaseDer.x, m_vBaseDer.y};
}

int32_t DescParedGolpeable::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  const int32_t r = GrabaCargaCampos(bGraba, pStream);
  // A record cut short leaves no half-read wall behind.
  if (r != 0 && !bGraba) m_bValido = 0, Libera();
  return r;
}

int32_t DescParedGolpeable::GrabaCargaCampos(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (Campo(pStream, bGraba, &m_bValido, 1) != 0) return 1;
  // An invalid wall is the single byte. On loading, its name is cleared and the other fields keep
  // what they had.
  if (!m_bValido) {
    if (!bGraba) Libera();
    return 0;
  }
  int32_t bNombre = m_sNombre.empty() ? 0 : 1;
  if (Campo(pStream, bGraba, &bNombre, 4) != 0) return 1;
  if (bNombre) {
    // The length includes the zero: "MURO" is written as 5, four characters and a zero byte.
    uint32_t n = bGraba ? static_cast<uint32_t>(m_sNombre.size() + 1) : 0;
    if (Campo(pStream, bGraba, &n, 4) != 0) return 1;
    if (bGraba) {
      if (Campo(pStream, 1, m_sNombre.data(), static_cast<int32_t>(n - 1)) != 0) return 1;
      char cero = '\0';
      if (Campo(pStream, 1, &cero, 1) != 0) return 1;
    } else {
      // Checked before the buffer is allocated, so a broken length can't ask for huge memory. Zero
      // is refused because buffer[n - 1] needs a byte, and the upper limit because Campo takes a
      // signed size.
      if (n == 0 || n > pStream->DameRestantes() || n > uint32_t{INT32_MAX}) {
        GLOG("ERR: Pared golpeable: nombre de %u bytes mayor que los datos que quedan\n", n);
        return 1;
      }
      std::vector<char> buffer(n);
      if (Campo(pStream, 0, buffer.data(), static_cast<int32_t>(n)) != 0) return 1;
      // Forces an end to the text even if the stored bytes lack one; the name then stops at the
      // first zero.
      buffer[n - 1] = '\0';
      m_sNombre = buffer.data();
    }
  } else if (!bGraba) {
    m_sNombre.clear();
  }
  float* afCampos[] = {&m_vBaseIzq.x, &m_vBaseIzq.y, &m_vBaseIzq.z, &m_vBaseDer.x,
                       &m_vBaseDer.y, &m_vBaseDer.z, &m_fAltura};
  if (Campo(pStream, bGraba, &m_iEscenario, 4) != 0) return 1;
  for (float* f : afCampos)
    if (Campo(pStream, bGraba, f, 4) != 0) return 1;
  return 0;
}
