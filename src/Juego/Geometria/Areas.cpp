/*
 * Builds the selectable areas of a stage (walls, fences, hittable walls and facades), answers
 * screen and position queries on them, and saves or loads them. An area owns one zone, made by
 * name through the zone registry, and passes its picking and outline questions to it. The Init
 * methods validate the area, create and set up the zone, and hand it over once that has worked; on
 * a zone failure they release the area. Facade areas replace the plain position with points worked
 * out from the facade, its map and the stage's sectors.
 */
#include "Juego/Geometria/Areas.h"

#include "Base/GestorStr.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Base/Log.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t LARGO_NOMBRE_ZONA = 257;  // at most 256 characters

// A zone of the registry's kind, or null when the kind is unknown or of another class.
template <class Z>
std::unique_ptr<Z> CreaZona(const char* szNombre) {
  std::unique_ptr<ZonaSeleccion> p(g_RegistroZonasSeleccion.CreaPorNombre(szNombre));
  // The cast comes before the release, so a zone of the wrong class is still owned by p and is
  // freed on return.
  auto* z = dynamic_cast<Z*>(p.get());
  if (!z) return nullptr;
  p.release();
  return std::unique_ptr<Z>(z);
}

}  // namespace

// ---- Area ----

int32_t Area::Init(int32_t iEscenario) {
  Libera();
  // Libera returns early on an invalid area, so the zone is dropped here as well. The flags are
  // left alone, which lets derived classes set theirs before or after this call.
  m_pZona.reset();
  m_iEscenario = iEscenario;
  m_bValida = 1;
  return 0;
}

void Area::Libera() {
  if (!m_bValida) return;
  m_pZona.reset();
  m_bValida = 0;
}

const char* Area::Texto(const char* szId) { return g_pGestorStr ? g_pGestorStr->GetStrId(szId) : nullptr; }

// The cursor and camera play no part: the answer is the zone's own position, and the sector is
// handed back as null for the caller to find.
bool Area::GetPosicion(const TVectorI2&, const GECamara&, TVector3& vPos, CSector** ppSector) {
  if (!m_pZona) return false;
  vPos = m_pZona->m_vPos;
  if (ppSector) *ppSector = nullptr;
  return true;
}

bool Area::TocaPuntoPantalla(const GECamara& camara, int32_t x, int32_t y) {
  return m_pZona && m_pZona->PickPunto(camara, TVectorI2{x, y});
}

void Area::GetRectPantalla(const GECamara& camara, int32_t& iRadio, TVectorI2& punto) {
  if (m_pZona) m_pZona->GetCirculoPantalla(camara, iRadio, punto);
}

void Area::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  if (m_pZona) m_pZona->GetContorno(camara, contorno);
}

int32_t Area::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  const int32_t r = GrabaCargaCampos(bGraba, pStream);
  // A failure in either direction, saving included, leaves the area invalid and without its zone.
  if (r != 0) {
    m_pZona.reset();
    m_bValida = 0;
  }
  return r;
}

int32_t Area::GrabaCargaCampos(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaCampo(pStream, bGraba, &m_bValida, 1) != 0) return 1;
  // On load the old zone goes before the validity test, so reading an invalid area does not keep
  // the previous one.
  if (!bGraba) {
    m_pZona.reset();
    m_iEscenario = 0;
  }
  if (!m_bValida) return 0;
  char szZona[LARGO_NOMBRE_ZONA] = "";
  if (bGraba && m_pZona) {
    const char* sz = g_RegistroZonasSeleccion.GetNombreDeObjeto(*m_pZona);
    if (!sz) return 1;  // a zone no registry row makes could not be loaded back
    CopiaCortada(szZona, sizeof szZona, sz);
  }
  if (GrabaCargaString(bGraba, szZona, sizeof szZona, pStream) != 0) return 1;
  if (!bGraba && szZona[0] != '\0') {
    // The zone must exist before it can read its own fields, which is why its kind name comes
    // first in the stream.
    m_pZona.reset(g_RegistroZonasSeleccion.CreaPorNombre(szZona));
    if (!m_pZona) return 1;
  }
  if (m_pZona && m_pZona->grabacarga(bGraba, pStream) != 0) return 1;
  // On load the second word lands in this local and is discarded; it still has to be read to keep
  // the following fields in place.
  uint32_t uCopia = m_uFlags;
  if (GrabaCargaCampo(pStream, bGraba, &m_uFlags, 4) != 0) return 1;
  if (GrabaCargaCampo(pStream, bGraba, &uCopia, 4) != 0) return 1;  // the same word again
  if (GrabaCargaCampo(pStream, bGraba, &m_uFlags2, 4) != 0) return 1;
  if (GrabaCargaCampo(pStream, bGraba, &m_iEscenario, 4) != 0) return 1;
  if (GrabaCargaCampo(pStream, bGraba, &m_iTipo, 4) != 0) return 1;
  return GrabaCargaToken(bGraba, m_szToken, pStream);
}

// ---- Walls on sector sides ----

int32_t Muro::InitMuro(int32_t iEscenario, CLadoSector* pLado) {
  Area::Init(iEscenario);
  auto pZona = CreaZona<ZonaPared>("Pared");
  if (!pZona || pZona->InitPared(pLado) != 0) {
    Libera();
    return 1;
  }
  pZona->m_iEscenario = iEscenario;
  m_pZona = std::move(pZona);
  return 0;
}

int32_t MuroEscalable::InitMuro(int32_t iEscenario, CLadoSector* pLado) {
  Libera();
  // Set ahead of the base call, the flag survives because Area::Init does not touch m_uFlags.
  m_uFlags |= FL_ESCALABLE;
  return Muro::InitMuro(iEscenario, pLado) == 0 && m_bValida ? 0 : 1;
}

// ---- Fences ----

int32_t Valla::InitValla(int32_t iEscenario, CBicho* pValla) {
  Libera();
  m_uFlags |= FL_VALLA;
  Area::Init(iEscenario);
  auto pZona = CreaZona<ZonaValla>("Valla");
  if (!pZona || pZona->InitValla(pValla) != 0) {
    Libera();
    return 1;
  }
  pZona->m_iEscenario = iEscenario;
  m_pZona = std::move(pZona);
  return 0;
}

int32_t Valla::InitConValla(int32_t iEscenario, IBicho* pValla) {
  return InitValla(iEscenario, dynamic_cast<CBicho*>(pValla));
}

// Null unless the zone is a fence zone whose unit still publishes a fence record; the tag test
// guards the unchecked cast.
const TInfoValla* Valla::GetInfoValla() const {
  const auto* z = dynamic_cast<const ZonaValla*>(m_pZona.get());
  const CBicho* p = z ? z->m_pValla : nullptr;
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) return nullptr;
  return static_cast<const TInfoValla*>(p->m_pInfoEspecial);
}

// ---- Hittable walls ----

int32_t ParedGolpeable::InitConPared(IParedGolpeable* pPared) {
  auto* d = dynamic_cast<DescParedGolpeable*>(pPared);
  // The descriptor is tested before Area::Init, so a refused one leaves the area as it was.
  if (!d || !d->m_bValido) return 1;
  Area::Init(d->m_iEscenario);
  auto pZona = CreaZona<ZonaMampara>("Mampara");
  if (!pZona) {
    Libera();
    return 1;
  }
  TVector3 a, b;
  d->GetPuntosBase(&a, &b);
  pZona->InitMampara(a, b, d->m_fAltura, false);
  pZona->m_iEscenario = d->m_iEscenario;
  m_pZona = std::move(pZona);
  m_uFlags |= FL_PARED_GOLPEABLE;
  AsignaToken(m_szToken, d->GetNombre());
  return 0;
}

// ---- Facade areas ----

int32_t AreaFachada::InitFachada(Fachada* pFachada) {
  // A null facade is refused before Libera, so the existing area stays. InitConFachada also ends
  // here when its cast fails.
  if (!pFachada) {
    GLOG("ERR: Par\xE1metro(s) NULL: pFachada\n");
    return 1;
  }
  Libera();
  Area::Init(pFachada->GetIndiceEscenario());
  auto pZona = CreaZona<ZonaFachada>("Fachada");
  if (!pZona || pZona->InitFachada(pFachada) != 0) {
    Libera();
    return 1;
  }
  m_uFlags |= FL_FACHADA;
  m_pZona = std::move(pZona);
  m_iEscenario = pFachada->GetIndiceEscenario();
  m_iTipo = TIPO_FACHADA;
  return 0;
}

int32_t AreaFachada::InitConFachada(IFachada* pFachada) { return InitFachada(dynamic_cast<Fachada*>(pFachada)); }

Fachada* AreaFachada::GetFachada() const {
  const auto* z = dynamic_cast<const ZonaFachada*>(m_pZona.get());
  return z ? z->m_pFachada : nullptr;
}

namespace {
// Null without a world, without that stage's map, or where the map has no sector at the point.
CSector* SectorEn(int32_t iEscenario, const TVector3& p) {
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  return pMapa ? pMapa->GetSector(p.x, p.y, p.z) : nullptr;
}
}  // namespace

bool AreaFachada::GetPosicion(const TVectorI2& punto, const GECamara& camara, TVector3& vPos, CSector** ppSector) {
  Fachada* f = GetFachada();
  TVector3 sonda;
  float u;
  if (!f || !f->GetMapa() || !f->SondaBase(punto, camara, sonda, u)) return false;
  const TVector2 n = f->GetNormalFuera2D();
  // Moves the probe 12 units out from the facade before the map adjusts it: with normal (0, -1),
  // (100, 50) becomes (100, 38). The adjusted point is the one looked up and returned.
  sonda.x += 12.0f * n.x, sonda.y += 12.0f * n.y;
  TVector3 ajustado;
  int32_t iArista;
  f->GetMapa()->PuntoValido(sonda, ajustado, iArista);
  CSector* pSector = SectorEn(f->GetIndiceEscenario(), ajustado);
  if (!pSector) return false;
  vPos = ajustado;
  if (ppSector) *ppSector = pSector;
  return true;
}

bool AreaFachada::PuntoInicioEscalada(const TVectorI2& punto, const GECamara& camara, TVector3& vPos,
                                      CSector** ppSector) {
  Fachada* f = GetFachada();
  TVector3 sonda;
  float u;
  if (!f || !f->SondaBase(punto, camara, sonda, u)) return false;
  // Within the base edge the height is interpolated between its two vertices: heights 10 and 30
  // with u = 0.25 give 15. Beyond the ends the probe keeps its own height.
  if (u >= 0.0f && u <= 1.0f) {
    const TVector3 &a = f->GetVertice(0), &b = f->GetVertice(1);
    sonda.z = a.z + u * (b.z - a.z);
  }
  TVector3 delante;
  f->ProyectaPunto(sonda, delante, true);
  // The search starts 9 units above the projected point, and the sector's floor height then
  // replaces that z.
  CSector* pSector = SectorEn(f->GetIndiceEscenario(), {delante.x, delante.y, delante.z + 9.0f});
  if (!pSector) return false;
  delante.z = pSector->GetAltura(delante.x, delante.y);
  vPos = delante;
  if (ppSector) *ppSector = pSector;
  // With an inaccessible base the result is false although the position and sector are already
  // filled in, unlike the earlier failures, which write neither.
  return (f->GetFlags() & Fachada::BASE_INACCESIBLE) == 0;
}

bool AreaFachada::PuntoElementoSuperior(const TVectorI2& punto, const GECamara& camara, TVector3& vPos,
                                        const Fachada::TElemento*& pElemento, int32_t& iTipo, CSector** ppSector) {
  Fachada* f = GetFachada();
  TVector3 p;
  const Fachada::TElemento* e = f ? f->ElementoBajoCursor(punto, camara, p) : nullptr;
  if (!e) return false;
  // The element and its type are handed out before the sector search, so they are set even when
  // that search fails; the position is not.
  pElemento = e;
  iTipo = e->iTipo;
  // Past the element into the top: a fence is stepped over, an exit just entered; a drainpipe is
  // held where it stands.
  const float fAdentro = e->iTipo == Fachada::ELEM_VALLA ? 22.15f : e->iTipo == Fachada::ELEM_SALIDA ? 4.71f : 0.0f;
  const double a = det::radians_from_angle(f->GetAnguloDentro());
  // Steps along the facade's inward angle: at angle 0 a fence moves the point 22.15 units in x and
  // none in y.
  p.x += static_cast<float>(fAdentro * det::cos(a));
  p.y += static_cast<float>(fAdentro * det::sin(a));
  CSector* pSector = SectorEn(f->GetIndiceEscenario(), {p.x, p.y, p.z + 9.0f});
  if (!pSector) return false;
  p.z = pSector->GetAltura(p.x, p.y);
  vPos = p;
  if (ppSector) *ppSector = pSector;
  return true;
}
