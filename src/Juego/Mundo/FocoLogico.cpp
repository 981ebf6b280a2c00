/*
 * Models a spotlight that shines from a position to a target: it tells which points lie in its
 * inner and outer ellipse of light, works out the shadows it casts, and keeps lists of lit units
 * and dummies. Moving it or changing its radius only marks the ellipses stale; the next test,
 * blended shadow or outline has CalculaElipses rebuild them. A graphic focus may go with it,
 * created on demand in the background of its scenario and kept in step by the setters.
 */
#include "Juego/Mundo/FocoLogico.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Utils/GrabaCarga.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Foco.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"

namespace {

constexpr size_t TAM_TEXTO_DEBUG = 2048;

// The binary angle of the ground direction (dx, dy), as a signed word.
int32_t AnguloDe(double dx, double dy) { return static_cast<int32_t>(det::angle_from_atan2(dy, dx)); }

double Radianes(int32_t iAngulo) { return det::radians_from_angle(static_cast<uint32_t>(iAngulo)); }

const char* SiNo(bool b) { return b ? "SI" : "NO"; }

// Appends to a text of at most uTam - 1 characters.
void Anade(char* szTexto, size_t uTam, const char* szMas) {
  const size_t u = std::strlen(szTexto);
  // Needs room for at least one character besides the terminator; a full text is left as it is.
  if (u + 1 < uTam) CopiaCortada(szTexto + u, uTam - u, szMas);
}

}  // namespace

FocoLogico::~FocoLogico() {
  QuitaGrafico();
  m_lBichosIluminados.Vacia();
  m_lDummiesIluminados.Vacia();
}

void FocoLogico::Init(const char* szNombre, uint8_t bConGrafico) {
  if (m_bInicializado) QuitaGrafico();
  m_bEncendido = m_bElipsesValidas = m_bConGrafico = 0;
  m_szNombre[0] = '\0';
  // No scenario yet, so the first SetPosiciones with a real one takes the branch that stores
  // everything afresh.
  m_iEscenario = -1;
  m_vPos = m_vTarget = TVector3{0, 0, 0};
  VaciaListas();
  // Without a name the focus stays reset, and its graphic flag stays 0, so Enciende creates no
  // graphic for it.
  if (!szNombre || !szNombre[0]) {
    GLOG("ERR: Foco l\xF3gico inicializado sin nombre.\n");
    return;
  }
  CopiaCortada(m_szNombre, sizeof m_szNombre, szNombre);
  m_bConGrafico = bConGrafico;
  m_bInicializado = 1;
}

void FocoLogico::Fin() { QuitaGrafico(); }

// Without a world, a scenario manager or a background for the scenario it creates nothing, so
// callers test m_pFocoGrafico again afterwards.
void FocoLogico::CreaGrafico() {
  GEFondo3D* pFondo = g_pMundo && g_pMundo->m_pGestorEscenarios ? g_pMundo->m_pGestorEscenarios->GetFondo(m_iEscenario)
                                                                 : nullptr;
  if (!pFondo) return;
  m_pFocoGrafico = pFondo->CreaFoco();
  if (m_pFocoGrafico) m_pFocoGrafico->Crea(m_vPos, m_vTarget, m_fRadio);
}

void FocoLogico::QuitaGrafico() {
  if (!m_pFocoGrafico) return;
  // A focus that belongs to a background must be destroyed through it; one without a background is
  // deleted here. Nulling the pointer makes a second call do nothing.
  if (GEFondo3D* pFondo = m_pFocoGrafico->GetEscena())
    pFondo->DestruyeFoco(m_pFocoGrafico);
  else
    delete m_pFocoGrafico;
  m_pFocoGrafico = nullptr;
}

void FocoLogico::SetPosiciones(int32_t iEscenario, const TVector3& vPos, const TVector3& vTarget, float fRadio) {
  // Within one scenario the graphic can be updated in place. A change of scenario needs another
  // graphic, because each one is created by its scenario's background.
  if (iEscenario == m_iEscenario) {
    SetPos(vPos);
    SetTarget(vTarget);
    SetRadio(fRadio);
    return;
  }
  if (m_bEncendido) QuitaGrafico();
  m_iEscenario = iEscenario;
  m_vPos = vPos;
  m_vTarget = vTarget;
  m_fRadio = fRadio;
  m_bElipsesValidas = 0;
  if (m_bEncendido && m_bConGrafico) {
    // CreaGrafico reads the scenario, points and radius from the fields, so they must be stored
    // before this call.
    CreaGrafico();
    if (m_pFocoGrafico) m_pFocoGrafico->SetEncendido(1);
  }
}

void FocoLogico::SetPos(const TVector3& vPos) {
  m_vPos = vPos;
  if (m_pFocoGrafico) m_pFocoGrafico->SetOrigen(vPos);
  m_bElipsesValidas = 0;
}

void FocoLogico::SetTarget(const TVector3& vTarget) {
  m_vTarget = vTarget;
  if (m_pFocoGrafico) m_pFocoGrafico->SetDestino(vTarget);
  m_bElipsesValidas = 0;
}

void FocoLogico::SetRadio(float fRadio) {
  m_fRadio = fRadio;
  if (m_pFocoGrafico) m_pFocoGrafico->SetAncho(fRadio);
  m_bElipsesValidas = 0;
}

void FocoLogico::Enciende(uint8_t bEncendido) {
  m_bEncendido = bEncendido;
  // The graphic is created late, on the first call that finds none, even when that call switches
  // the light off.
  if (m_bConGrafico && !m_pFocoGrafico) CreaGrafico();
  if (m_pFocoGrafico) m_pFocoGrafico->SetEncendido(bEncendido);
}

// Builds both ellipses as half long axis, half short axis and focal distance. With the light at
// (0, 0, 3), the target at (4, 0, 0) and radius 2, the distance is 5, so a = 2 + 5 * 2 * 0.5 = 7,
// b = 2 and c = sqrt(45), about 6.71.
void FocoLogico::CalculaElipses() {
  if (m_bElipsesValidas) return;
  const double dx = double(m_vTarget.x) - m_vPos.x, dy = double(m_vTarget.y) - m_vPos.y;
  const double dz = double(m_vTarget.z) - m_vPos.z;
  m_iAngulo = AnguloDe(dx, dy);
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz), r = m_fRadio;
  const double a = r + d * r * 0.5;
  const double c = std::sqrt(std::fabs(a * a - r * r));
  const double rad = Radianes(m_iAngulo);
  // Shifting the centre by a - r along the beam keeps the near end one radius behind the target:
  // in the example the centre is x = 9 and the light covers x from 2 to 16.
  const double cx = m_vTarget.x + (a - r) * det::cos(rad), cy = m_vTarget.y + (a - r) * det::sin(rad);
  const double aExt = a + MARGEN_EXTERIOR;
  m_afElipseInterior[0] = float(a);
  m_afElipseInterior[1] = float(r);
  m_afElipseInterior[2] = float(c);
  m_afElipseExterior[0] = float(aExt);
  // The outer ellipse keeps the inner one's centre and focal distance, so its short axis follows
  // from c. Sombra relies on this to measure a point against both edges with one sum of distances.
  m_afElipseExterior[1] = float(std::sqrt(std::fabs(aExt * aExt - c * c)));
  m_afElipseExterior[2] = float(c);
  m_afCentroInterior[0] = m_afCentroExterior[0] = float(cx);
  m_afCentroInterior[1] = m_afCentroExterior[1] = float(cy);
  m_fOffset = float(r - a);
  m_bElipsesValidas = 1;
}

bool FocoLogico::EnElipse(const TVector3& vPunto, const float* afElipse) {
  // A light that is off reaches nothing, and neither does it reach points higher than itself.
  if (!m_bEncendido || vPunto.z > m_vPos.z) return false;
  // afElipse points at one of the member arrays, so this call also refreshes the values read
  // through it below.
  CalculaElipses();
  const double a = afElipse[0], c = afElipse[2];
  const double dx = double(vPunto.x) - m_afCentroInterior[0], dy = double(vPunto.y) - m_afCentroInterior[1];
  // Quick way out: the circle of radius a encloses the whole ellipse. The inner centre serves for
  // both, as the two centres are equal.
  if (dx * dx + dy * dy > a * a) return false;
  const double rad = Radianes(m_iAngulo), co = det::cos(rad), si = det::sin(rad);
  // Turns the offset into the ellipse's own axes, u along the beam and v across it, which puts the
  // foci at u = c and u = -c.
  const double u = dx * co + dy * si, v = -dx * si + dy * co;
  const double d1 = std::sqrt((u - c) * (u - c) + v * v), d2 = std::sqrt((u + c) * (u + c) + v * v);
  // A point is inside when its distances to the foci add up to no more than 2a. With a = 7, b = 2
  // the tip of the short axis gives 7 + 7 = 14, just the limit.
  return d1 + d2 <= 2.0 * a;
}

bool FocoLogico::EnElipseInterior(const TVector3& vPunto) { return EnElipse(vPunto, m_afElipseInterior); }
bool FocoLogico::EnElipseExterior(const TVector3& vPunto) { return EnElipse(vPunto, m_afElipseExterior); }

// Gives the shadow's angle in degrees and its length per unit of height. With bMezcla both
// references must come in holding the other shadow to blend with; without it their old values are
// ignored.
void FocoLogico::Sombra(const TVector3& vPunto, float& fAngulo, float& fLongitud, bool bMezcla) {
  const double dx = double(vPunto.x) - m_vPos.x, dy = double(vPunto.y) - m_vPos.y;
  const int32_t iAngulo = AnguloDe(dx, dy);
  double ang = det::degrees_from_angle(static_cast<uint32_t>(iAngulo));
  const double h = double(m_vPos.z) - vPunto.z;
  // Ground distance, capped at the radius, over the light's height above the point: distance 2 and
  // height 4 give 0.5. A light level with the point or below it would divide by zero or turn
  // negative, so it gets the maximum of 2.
  double len = h >= 0.001 ? std::fmin(std::sqrt(dx * dx + dy * dy), double(m_fRadio)) / h : 2.0;
  if (bMezcla) {
    CalculaElipses();
    const double a = m_afElipseInterior[0], c = m_afElipseInterior[2];
    const double ex = double(vPunto.x) - m_afCentroInterior[0], ey = double(vPunto.y) - m_afCentroInterior[1];
    const double rad = Radianes(m_iAngulo), co = det::cos(rad), si = det::sin(rad);
    const double u = ex * co + ey * si, v = -ex * si + ey * co;
    const double suma = std::sqrt((u - c) * (u - c) + v * v) + std::sqrt((u + c) * (u + c) + v * v);
    // The share of the incoming shadow: 0 on the inner edge, 1 on the outer. Nothing clamps it, so
    // a true blend needs a point between the two edges.
    const double s = (suma - 2.0 * a) / (2.0 * (a + MARGEN_EXTERIOR) - 2.0 * a);
    const double radEsc = det::radians_from_angle(det::angle_from_degrees(fAngulo));
    const double radFoco = det::radians_from_angle(det::angle_from_degrees(ang));
    // The shadows are mixed as vectors because angles wrap: 350 and 10 degrees of equal length and
    // share meet at 0, where a plain mean would give 180.
    const double x = s * fLongitud * det::cos(radEsc) + (1.0 - s) * len * det::cos(radFoco);
    const double y = s * fLongitud * det::sin(radEsc) + (1.0 - s) * len * det::sin(radFoco);
    ang = det::degrees_from_angle(static_cast<uint32_t>(AnguloDe(x, y)));
    len = std::sqrt(x * x + y * y);
  }
  fAngulo = float(ang);
  fLongitud = float(std::fmin(len, 2.0));
}

void FocoLogico::VaciaListas() {
  m_lBichosIluminados.Vacia();
  m_lDummiesIluminados.Vacia();
}

bool FocoLogico::EstaIluminado(const IBicho* pBicho, const CDummy* pDummy) const {
  // A unit takes precedence: when one is given, the dummy is not looked at.
  if (pBicho) {
    for (auto* n = m_lBichosIluminados.Primero(); n; n = m_lBichosIluminados.Siguiente(n))
      if (n->m_Elemento == pBicho) return true;
    return false;
  }
  if (!pDummy) return false;
  for (auto* n = m_lDummiesIluminados.Primero(); n; n = m_lDummiesIluminados.Siguiente(n))
    if (n->m_Elemento == pDummy) return true;
  return false;
}

void FocoLogico::GetInfoDebug(char* szTexto, size_t uTam) const {
  if (!szTexto || uTam == 0) return;
  char szTodo[TAM_TEXTO_DEBUG], szParte[TAM_TEXTO_DEBUG];
  const char* szEsc = g_pMundo ? g_pMundo->GetNombreEscenario(m_iEscenario) : nullptr;
  // The angle dates from the last CalculaElipses, which this const method does not call, so it may
  // lag behind the positions while the ellipses are shown as not valid.
  const uint32_t uAngulo = static_cast<uint32_t>(m_iAngulo);
  std::snprintf(szTodo, sizeof szTodo,
                "Nombre: %s\nIluminando: %s  DatosValidosElipses: %s\nEscenario : %s  ConFocoGrafico: %s "
                "FocoGraficoAct: %s\nRadio: %4.1f  Pos: %6.2f %6.2f %6.2f  PosTarget: %6.2f %6.2f %6.2f  Ang: %d\n",
                m_szNombre, SiNo(m_bEncendido), SiNo(m_bElipsesValidas), szEsc ? szEsc : "", SiNo(m_bConGrafico),
                SiNo(m_pFocoGrafico != nullptr), double(m_fRadio), double(m_vPos.x), double(m_vPos.y),
                double(m_vPos.z), double(m_vTarget.x), double(m_vTarget.y), double(m_vTarget.z),
                det::to_int32(det::degrees_from_angle(uAngulo)));
  std::strcpy(szParte, "ListaBichosIluminados: \n");
  for (auto* n = m_lBichosIluminados.Primero(); n; n = m_lBichosIluminados.Siguiente(n)) {
    Anade(szParte, sizeof szParte, n->m_Elemento ? n->m_Elemento->m_szToken : "NULL");
    Anade(szParte, sizeof szParte, "\n");
  }
  // szParte is joined here before it is reused for the dummies; what does not fit is cut off.
  Anade(szTodo, sizeof szTodo, szParte);
  std::strcpy(szParte, "ListaDummysIluminados: \n");
  for (auto* n = m_lDummiesIluminados.Primero(); n; n = m_lDummiesIluminados.Siguiente(n)) {
    const CDummy* d = n->m_Elemento;
    Anade(szParte, sizeof szParte, d && d->m_pBicho ? d->m_pBicho->m_szToken : "NULL");
    Anade(szParte, sizeof szParte, "\n");
  }
  Anade(szTodo, sizeof szTodo, szParte);
  Anade(szTodo, sizeof szTodo, "<FIN INFODEBUG FOCOLOGICO>\n");
  CopiaCortada(szTexto, uTam, szTodo);
}

// Saves or loads whether a graphic exists, not the graphic itself. On loading it is rebuilt from
// the fields, so scenario, points, radius and lit state must be restored before this call. Answers
// 1 when the field cannot be moved.
int32_t FocoLogico::GrabaCargaGrafico(int32_t bGraba, CStreamGrabacarga* pStream) {
  uint32_t uTiene = m_pFocoGrafico ? 1u : 0u;
  if (GrabaCargaCampo(pStream, bGraba, &uTiene, 4)) return 1;
  if (!bGraba && uTiene != 0 && m_bConGrafico && !m_pFocoGrafico) {
    CreaGrafico();
    if (m_pFocoGrafico) m_pFocoGrafico->SetEncendido(m_bEncendido);
  }
  return 0;
}

// x = a cos t, y = +-sqrt(|1 - x^2 / a^2| b^2) (positive for the first half), turned by the
// focus angle around the centre.
void FocoLogico::Contorno(const float* afElipse, const float* afCentro, const GECamara& camara,
                          TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]) {
  // Also refreshes the arrays behind afElipse and afCentro. Unlike EnElipse, it does not ask
  // whether the light is on.
  CalculaElipses();
  const double a = afElipse[0], b = afElipse[1];
  const double rad = Radianes(m_iAngulo), co = det::cos(rad), si = det::sin(rad);
  for (int i = 0; i < NUM_PUNTOS_CONTORNO; ++i) {
    // At 18 degrees a step, a full turn takes 20 points.
    const double t = det::radians_from_angle(det::angle_from_degrees(18.0 * i));
    const double x = a * det::cos(t);
    // An ellipse with no long axis would divide by zero, so its points fall on the centre.
    double y = a != 0.0 ? std::sqrt(std::fabs(1.0 - x * x / (a * a)) * b * b) : 0.0;
    if (i >= NUM_PUNTOS_CONTORNO / 2) y = -y;
    // The outline lies flat at the target's height before it is projected to the screen.
    const TVector3 p{float(afCentro[0] + x * co - y * si), float(afCentro[1] + x * si + y * co), m_vTarget.z};
    aPuntos[i] = camara.MundoAPantalla(p);
  }
}

void FocoLogico::ContornoInterior(const GECamara& camara, TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]) {
  Contorno(m_afElipseInterior, m_afCentroInterior, camara, aPuntos);
}

void FocoLogico::ContornoExterior(const GECamara& camara, TPunto2F (&aPuntos)[NUM_PUNTOS_CONTORNO]) {
  Contorno(m_afElipseExterior, m_afCentroExterior, camara, aPuntos);
}
