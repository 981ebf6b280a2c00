/*
 * Builds and tests the clickable outline of a door from two floor points and a height. Init reads
 * the node and works out width, centre and radius once; after that only the leaf angles change,
 * through SetAngulosHojas. Both hit tests and the contour rebuild a leaf's four corners from those
 * angles on each call and hand them to the zona_sel helpers with the camera. GrabaCargaPropia
 * saves the derived values along with the read ones, so loading does not compute them again.
 */
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"

#include <algorithm>
#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Utils/GrabaCarga.h"

namespace {

// A required point: false (logged) when the key is absent.
bool LeePunto(const CMsb* pNodo, const char* szClave, TVector3& v) {
  // A null node counts as an absent key. On failure v keeps its previous value, which in Init is
  // the zero point set by LimpiaPropia.
  const CMsb* p = pNodo ? pNodo->GetTagged(szClave) : nullptr;
  if (!p) {
    GLOG("WAR: No Encontrado Tag: %s\n", szClave);
    GLOG("ERR: No Encontrado Tag: %s\n", szClave);
    return false;
  }
  p->ToVector3(v);
  return true;
}

}  // namespace

uint8_t ZonaSeleccionPuertas::Libera() {
  const uint8_t b = ZonaSeleccion::Libera();
  LimpiaPropia();
  return b;
}

// Clears everything first, so a second Init does not inherit values from the first. Returns 1 on
// failure, without setting m_bInicializada.
int32_t ZonaSeleccionPuertas::Init(const CMsb* pNodo) {
  ZonaSeleccion::Libera();
  LimpiaPropia();
  bool bBien = false;
  const CMsb* pAltura = pNodo ? pNodo->GetTagged("ALTURA") : nullptr;
  if (!pAltura) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ALTURA");
    GLOG("ERR: falta la altura en una zona de selecci\xF3n de Puertas\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ALTURA");
  } else {
    m_fAlturaPuerta = pAltura->GetFloat();
    if (LeePunto(pNodo, "P1", m_vP1) && LeePunto(pNodo, "P2", m_vP2)) {
      m_bOcultarInvertido = pNodo->GetBoolDef("OCULTAR_INVERTIDO", false) ? 1 : 0;
      m_bDoble = pNodo->GetBoolDef("DOBLE", false) ? 1 : 0;
      bBien = true;
    }
  }
  // This also runs after a failed read. With ALTURA missing neither point is read, both stay at
  // zero and the width error is logged too. A width of zero must be refused here because the
  // divisions below use it.
  const TVector3 d{m_vP2.x - m_vP1.x, m_vP2.y - m_vP1.y, m_vP2.z - m_vP1.z};
  m_fAnchura = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (m_fAnchura == 0.0f) {
    GLOG("ERR: faltan par\xE1metro(s) de anchura en una zona de selecci\xF3n de Puertas\n");
    bBien = false;
  }
  if (!bBien) return 1;
  // The box holding the door closed and its first leaf opened a quarter turn, raised by the height.
  const TVector3 n{-d.y / m_fAnchura, d.x / m_fAnchura, d.z / m_fAnchura};
  // The far end of the first leaf after a quarter turn about P1. For P1 (0,0,0), P2 (100,0,0) and
  // height 200, the width is 100, n is (0,1,0) and q is (0,100,0). The box then runs from (0,0,0)
  // to (100,100,200), its centre is (50,50,100) and the radius, 122.47, is stored as 122.
  const TVector3 q{m_vP1.x + m_fAnchura * n.x, m_vP1.y + m_fAnchura * n.y, m_vP1.z + m_fAnchura * n.z};
  TVector3 lo = m_vP1, hi = m_vP1;
  for (const TVector3& p : {m_vP1, m_vP2, q}) {
    for (const float h : {0.0f, m_fAlturaPuerta}) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z + h)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z + h)};
    }
  }
  m_vCentro = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  const TVector3 r{m_vP1.x - m_vCentro.x, m_vP1.y - m_vCentro.y, m_vP1.z - m_vCentro.z};
  // The base's radius set-up, without its release (which would clear what was read).
  ResetBase();
  m_iRadio = det::to_int32(std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z));
  m_bInicializada = 1;
  return 0;
}

// The corners go round the rectangle: hinge, free end, free end raised, hinge raised. Angle 0
// points along +x, so a hinge at (10,20,0) with width 100 and height 200 gives (10,20,0),
// (110,20,0), (110,20,200) and (10,20,200). The free end takes the hinge's z, so a leaf stays
// level even if P1 and P2 differ in height.
void ZonaSeleccionPuertas::Hoja(const TVector3& b, uint32_t aAngulo, TVector3 (&q)[4]) const {
  float s, c;
  zona_sel::SinCos(aAngulo, s, c);
  const float h = m_fAlturaPuerta;
  q[0] = b;
  q[1] = {b.x + m_fAnchura * c, b.y + m_fAnchura * s, b.z};
  q[2] = {q[1].x, q[1].y, q[1].z + h};
  q[3] = {b.x, b.y, b.z + h};
}

bool ZonaSeleccionPuertas::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  TVector3 q[4];
  Hoja(m_vP1, m_aAnguloHoja1, q);
  if (zona_sel::PuntoEnCuadro(camara, q, punto)) return true;
  // The second leaf counts only for a double door; q is reused for it once the first leaf has
  // missed.
  if (!m_bDoble) return false;
  Hoja(m_vP2, m_aAnguloHoja2, q);
  return zona_sel::PuntoEnCuadro(camara, q, punto);
}

bool ZonaSeleccionPuertas::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  TVector3 q[4];
  Hoja(m_vP1, m_aAnguloHoja1, q);
  if (zona_sel::CuadroTocaRect(camara, q, rect)) return true;
  if (!m_bDoble) return false;
  Hoja(m_vP2, m_aAnguloHoja2, q);
  return zona_sel::CuadroTocaRect(camara, q, rect);
}

// Init leaves both angles at 0 and does not derive them from P1 and P2, so the leaves match the
// door only after this call.
void ZonaSeleccionPuertas::SetAngulosHojas(uint32_t aHoja1, uint32_t aHoja2) {
  m_aAnguloHoja1 = aHoja1;
  m_aAnguloHoja2 = aHoja2;
}

void ZonaSeleccionPuertas::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  TVector3 q[4];
  Hoja(m_vP1, m_aAnguloHoja1, q);
  zona_sel::ProyectaCuadro(camara, q, contorno);
}

TVectorI2 ZonaSeleccionPuertas::GetCentroPantalla(const GECamara& camara) {
  const TPunto2F p = camara.MundoAPantalla(m_vCentro);
  return {det::to_int32(p.x), det::to_int32(p.y)};
}

int32_t ZonaSeleccionPuertas::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  uint8_t aRelleno[3] = {0, 0, 0};
  uint8_t aRellenoOcultar[3] = {0, 0, 0};
  // The three points travel as nine consecutive floats. When loading, they reach the members only
  // after every field has been read.
  float aPuntos[9] = {m_vP1.x, m_vP1.y, m_vP1.z, m_vP2.x, m_vP2.y, m_vP2.z, m_vCentro.x, m_vCentro.y, m_vCentro.z};
  // The order and sizes are the saved layout: 1 + 3 + 36 + 4 + 4 + 1 + 3 + 4 + 4 = 60 bytes.
  // Changing either makes existing saves unreadable.
  if (GrabaCargaCampo(pStream, bGraba, &m_bDoble, 1) || GrabaCargaCampo(pStream, bGraba, aRelleno, 3) ||
      GrabaCargaCampo(pStream, bGraba, aPuntos, sizeof aPuntos) ||
      GrabaCargaCampo(pStream, bGraba, &m_aAnguloHoja1, 4) || GrabaCargaCampo(pStream, bGraba, &m_aAnguloHoja2, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_bOcultarInvertido, 1) ||
      GrabaCargaCampo(pStream, bGraba, aRellenoOcultar, 3) || GrabaCargaCampo(pStream, bGraba, &m_fAnchura, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_fAlturaPuerta, 4))
    return 1;
  if (!bGraba) {
    m_vP1 = {aPuntos[0], aPuntos[1], aPuntos[2]};
    m_vP2 = {aPuntos[3], aPuntos[4], aPuntos[5]};
    m_vCentro = {aPuntos[6], aPuntos[7], aPuntos[8]};
  }
  return 0;
}

void ZonaSeleccionPuertas::LimpiaPropia() {
  m_bDoble = m_bOcultarInvertido = 0;
  m_vP1 = m_vP2 = m_vCentro = {0.0f, 0.0f, 0.0f};
  m_aAnguloHoja1 = m_aAnguloHoja2 = 0;
  m_fAnchura = m_fAlturaPuerta = 0.0f;
}
