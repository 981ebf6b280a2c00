// Viewer centring: the selection test and the requests to the running mission's viewer manager.
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Camara.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mision/SubInterfaz.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// Angles are uint32_t with a full turn of 2^32, so sums and differences wrap by themselves: 270
// degrees plus this half-turn gives 90. Signed or wider arithmetic would break the comparisons
// further down.
constexpr uint32_t kMediaVuelta = 0x80000000u;

GVentanasVisor* Gestor() { return g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr; }
VentanaVisorMundo* Visor() { return Gestor() ? Gestor()->GetVisorActivo() : nullptr; }
ISupraInterfaz* Interfaz() { return g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr; }

// Views are asked for in degrees.
float Grados(uint32_t a) { return float(a) * 8.381903e-8f; }

void MuestraCentrada(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion) {
  const int32_t e = IndiceEscenarioDePos(pos);
  // Without a scenario index or a manager the request is dropped silently. Grados maps the full
  // 2^32 to 360, so 0x40000000 is sent as 90 degrees.
  if (e >= 0 && Gestor()) Gestor()->SetVistaActivo(pos.vPos, e, Grados(aRotacion), Grados(aInclinacion));
}

// The angles the scenario offers for the place, starting from the given ones.
void EligeAngulos(const TDescriptorPos& pos, uint32_t& aRotacion, uint32_t& aInclinacion) {
  const IEscenario* e = EscenarioDePos(pos);
  // A place that belongs to no scenario takes the 3D search as well, since only a known 2D
  // scenario goes to the other one.
  if (e && e->m_iTipo == IEscenario::TIPO_2D)
    BuscaCamara2D(pos, aRotacion, aInclinacion);
  else
    BuscaAngulos3D(pos, aRotacion, aInclinacion, aRotacion, aInclinacion);
}

// The place from those angles when they see it: anchored, or centred. Whether it was shown.
bool VistaDirecta(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion,
                  bool bAnclado) {
  // The anchored form does its own visibility test, and a failure here does not fall back to
  // centring. False means the view has not been touched.
  if (bAnclado) return MuestraAnclado(vAncla, pos, aRotacion, aInclinacion);
  if (!PosVisibleDesde(pos, aRotacion, aInclinacion)) return false;
  MuestraCentrada(pos, aRotacion, aInclinacion);
  return true;
}

// The point's window pixel lies in the viewer's window rectangle (a viewer out of the window
// tree has none).
bool PixelEnVentana(const VentanaVisorMundo& v, const TVector3& p) {
  if (!v.EnArbol() || !v.GetProyeccion()) return false;
  const TPunto2F c = v.GetProyeccion()->MundoAPantalla(p);
  const TPunto2F o = v.GetOrigen();
  const float s = v.GetZoom();
  // The projected point is taken relative to the view's origin and then scaled: with zoom 2,
  // origin x 100 and projected x 150 the pixel is 100. The cast drops the fraction.
  return PuntoEnRect(v.GetRect(), int32_t(s * (c.x - o.x)), int32_t(s * (c.y - o.y)));
}

// The sister's facing of a window or door (0 without sister); false for another unit.
bool AnguloHermana(const CBicho* p, uint32_t& aAngulo) {
  // When it returns false aAngulo keeps its value, and MueveVisorHaciaBichoSiSeleccionado relies
  // on that to keep its default. A window or door with no info record counts as another unit.
  const CBicho* h = nullptr;
  if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA && p->m_pInfoEspecial)
    h = static_cast<const TInfoVentana*>(p->m_pInfoEspecial)->m_pHermana;
  else if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA && p->m_pInfoEspecial)
    h = static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)->m_pHermana;
  else
    return false;
  aAngulo = h ? h->m_aAngulo : 0;
  return true;
}

enum TLink { LINK_VENTANA, LINK_PUERTA, LINK_ESCALA, LINK_ACCESO_ESCALA };

const CBicho* Link(const CBicho* b, TLink l) {
  switch (l) {
    case LINK_VENTANA: return b->m_pVentanaMirada;
    case LINK_PUERTA: return b->m_pPuertaMirada;
    case LINK_ESCALA: return b->m_pEscalaMirada;
    case LINK_ACCESO_ESCALA: return b->m_pAccesoEscalaMirado;
  }
  return nullptr;
}

// The view across the link (bDesde) or back from it, turned by the second unit's facing.
void VistaPorLink(CBicho* b, const CBicho* pOtro, TLink l, bool bDesde) {
  // The selection test may make b the followed unit of a multiple selection, so it runs only once
  // both pointers are known to be set.
  if (!b || !pOtro || !EsBichoSeleccionado(b) || !Visor()) return;
  TDescriptorPos lejos;
  uint32_t aLink;
  if (!Link(b, l) || !GetLadoLejano(Link(b, l), lejos, aLink)) return;
  // Crossing turns the camera by the angle between the two facings. With the camera at 30 degrees,
  // aOtro 270 and aLink 180, the new rotation is 180 + 30 - 180 - 270, which wraps to 120. If the
  // facings are exactly opposite the rotation stays as it is.
  const uint32_t R = Visor()->GetAnguloCamara(), aOtro = pOtro->m_aAngulo;
  if (bDesde) {
    // Windows and doors may skip the direct view; ladders never do.
    const bool bAjusta = l == LINK_VENTANA || l == LINK_PUERTA;
    // pOtro goes along as the transfer, so if the far place cannot be seen directly,
    // MuestraPosicion tries the far side of pOtro.
    MuestraPosicion(lejos.vPos, lejos, aLink + R - kMediaVuelta - aOtro, aLink, pOtro, false, bAjusta);
  } else {
    // The inverse turn of the branch above: in the same example 270 + 120 - 180 - 180 brings the
    // camera back to 30. With no transfer, the unit's own place is shown even if new angles must
    // be chosen.
    MuestraPosicion(b->m_Pos.vPos, b->m_Pos, aOtro + R - kMediaVuelta - aLink, aOtro, nullptr, false, false);
  }
}

}  // namespace

// ---- Selection ----

bool EsBichoSeleccionado(CBicho* b) {
  ISupraInterfaz* s = Interfaz();
  ISubInterfaz* actual = s ? s->GetSubInterfazActual() : nullptr;
  if (!b || !actual) return false;
  ISubInterfaz* m = s->GetSubInterfazMultiple();
  // Also the way out when there is no multiple sub-interface: actual is not null here, so it
  // differs from a null m, and m can be used freely below.
  if (actual != m) return actual->GetBicho() == b;
  // The first unit asked becomes the multiple selection's followed unit.
  if (!m->GetBichoSeguido()) m->SetBichoSeguido(b, b->m_iEscenario);
  return m->GetBichoSeguido() == b;
}

ISubInterfaz* GetSubInterfazDeBicho(const CBicho* b) {
  ISupraInterfaz* s = Interfaz();
  ISubInterfaz* actual = s ? s->GetSubInterfazActual() : nullptr;
  return b && actual && actual->GetBicho() == b ? actual : nullptr;
}

// Prefers the current sub-interface and asks the interface for the unit's own element only when
// the current one belongs to another unit. Unlike EsBichoSeleccionado, neither lookup changes the
// followed unit.
ISubInterfaz* BuscaSubInterfazDeBicho(const CBicho* b) {
  if (ISubInterfaz* p = GetSubInterfazDeBicho(b)) return p;
  ISupraInterfaz* s = Interfaz();
  return s && b ? s->BuscaElementoDeBicho(b) : nullptr;
}

bool EsEscenarioDelVisor(const TDescriptorPos& pos) {
  const int32_t e = IndiceEscenarioDePos(pos);
  return Visor() && e >= 0 && Visor()->GetEscenario() == e;
}

bool EsEscenarioDelVisorBicho(const CBicho* b) { return b && EsEscenarioDelVisor(b->m_Pos); }

// ---- Showing places ----

bool MuestraAnclado(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion) {
  const int32_t e = IndiceEscenarioDePos(pos);
  if (!Gestor() || e < 0 || !PosVisibleDesde(pos, aRotacion, aInclinacion)) return false;
  // Reached only when the place has a scenario and is seen from these angles, so a false result
  // means that no request was made.
  Gestor()->MuestraPosAnclada(vAncla, pos.vPos, e, Grados(aRotacion), Grados(aInclinacion), 1.0f);
  return true;
}

// Tries the anchored view first and then the centred one. The result tells whether the place is
// visible, not whether the view moved: with bForzado it can be false after centring.
bool MuestraConAngulos(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion,
                       bool bAnclado, bool bForzado) {
  if (bAnclado && MuestraAnclado(vAncla, pos, aRotacion, aInclinacion)) return true;
  const bool bVisible = PosVisibleDesde(pos, aRotacion, aInclinacion);
  if (bVisible || bForzado) MuestraCentrada(pos, aRotacion, aInclinacion);
  return bVisible;
}

// Works in steps: the current inclination with rotation R, then, without a transfer, angles chosen
// for the place itself, or else the transfer's far side, directly or with chosen angles.
// aOrientacion counts only when bAjusta is set.
bool MuestraPosicion(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t R, uint32_t aOrientacion,
                     const CBicho* pTransfer, bool bAnclado, bool bAjusta) {
  VentanaVisorMundo* v = Visor();
  if (!v) return false;
  const uint32_t I = v->GetInclinacionCamara();
  // Facing into the half-turn after the current rotation in a pre-drawn scenario: the current
  // angles would show the back, so the direct view is skipped.
  const IEscenario* e = bAjusta ? EscenarioDePos(pos) : nullptr;
  // The wrapped difference works across zero: R 350 and orientation 10 give 20 degrees, which
  // skips the direct view, while R 10 and orientation 350 give 340, which does not. Exactly 0 and
  // exactly 180 do not skip it either.
  const uint32_t d = aOrientacion - R;
  const bool bSalta = bAjusta && (!e || e->m_iTipo == IEscenario::TIPO_2D) && d != 0 && d < kMediaVuelta;
  if (!bSalta && VistaDirecta(vAncla, pos, R, I, bAnclado)) return true;
  uint32_t r = R, i = I;
  if (!pTransfer) {
    EligeAngulos(pos, r, i);
    MuestraConAngulos(vAncla, pos, r, i, bAnclado, true);
    return true;
  }
  TDescriptorPos lejos;
  // On success r holds the far side's own angle instead of R, while the inclination is still the
  // viewer's. Both are the starting point for EligeAngulos if the direct view fails.
  if (GetLadoLejano(pTransfer, lejos, r)) {
    if (VistaDirecta(vAncla, lejos, r, I, bAnclado)) return true;
    EligeAngulos(lejos, r, i);
    MuestraConAngulos(vAncla, lejos, r, i, bAnclado, true);
    return true;
  }
  // A transfer without far side: the place itself, only from the current angles.
  return VistaDirecta(vAncla, pos, R, I, bAnclado);
}

// ---- Operations of the user actions and the interface ----

void CentraVisorEnBicho(CBicho* b, int32_t iEscenarioPista) {
  VentanaVisorMundo* v = Visor();
  if (!v || !b) return;
  const TDescriptorPos P = GetPosAMostrar(b);
  const uint32_t R = v->GetAnguloCamara(), I = v->GetInclinacionCamara();
  // Already in sight: at most a smooth travel, never new angles.
  if (EsEscenarioDelVisor(P) && v->EsVisible(P.vPos) && PosVisibleDesde(P, R, I)) {
    // A unit that passes the visibility tests but whose pixel falls outside the window rectangle
    // causes no movement at all.
    if (PixelEnVentana(*v, P.vPos)) Gestor()->VeAPosMundo(P.vPos);
    return;
  }
  const ISubInterfaz* s = BuscaSubInterfazDeBicho(b);
  const float* angulos = s ? s->GetAngulosVista() : nullptr;
  // The stored view angles are required from here on, even for the hint below that does not use
  // them. A unit without sub-interface or angles leaves the view alone.
  if (!angulos) return;
  // -1 means no hint. A hint naming the unit's own scenario keeps the current angles, provided the
  // place is seen from them.
  if (iEscenarioPista != -1 && iEscenarioPista == b->m_iEscenario && PosVisibleDesde(P, R, I)) {
    MuestraCentrada(P, R, I);
    return;
  }
  uint32_t r = det::angle_from_degrees(double(angulos[0])), i = det::angle_from_degrees(double(angulos[1]));
  // The stored angles, rotation first and inclination second, are used as they are when they see
  // the place; otherwise they only seed the search. The centring that follows is not subject to
  // another test.
  if (!PosVisibleDesde(P, r, i)) EligeAngulos(P, r, i);
  MuestraCentrada(P, r, i);
}

void CentraVisorSiSeleccionado(CBicho* b) {
  if (EsBichoSeleccionado(b)) CentraVisorEnBicho(b, -1);
}

void MueveVisorAPosSiSeleccionado(CBicho* b, const TVector3& vPunto) {
  if (!EsBichoSeleccionado(b) || !Visor()) return;
  // The point is the anchor and the unit's place is what gets shown. Having no transfer, the call
  // falls back to centring with chosen angles if anchoring fails.
  MuestraPosicion(vPunto, b->m_Pos, Visor()->GetAnguloCamara(), b->m_aAngulo, nullptr, true, false);
}

void MueveVisorHaciaBichoSiSeleccionado(CBicho* b, CBicho* pObjetivo) {
  if (!pObjetivo || !EsBichoSeleccionado(b) || !Visor()) return;
  const uint32_t phi = b->m_aAngulo;
  // Starts as the unit's own facing, is reversed for a ladder access, and is replaced by the
  // sister's facing for a window or door.
  uint32_t aRef = phi;
  if (pObjetivo->m_eTipoInfoEspecial == INFO_ESPECIAL_ACCESO_ESCALA)
    aRef = phi + kMediaVuelta;
  else
    AnguloHermana(pObjetivo, aRef);
  // With phi 90, camera 30 and target facing 270, an ordinary target gives 30 degrees; a ladder
  // access, with aRef 270, gives 210.
  const uint32_t aRot = aRef + Visor()->GetAnguloCamara() - kMediaVuelta - pObjetivo->m_aAngulo;
  // The target's position is the anchor, so anchoring is asked for only while the viewer sees it.
  const bool bAnclado = Visor()->EsVisible(pObjetivo->m_Pos.vPos);
  MuestraPosicion(pObjetivo->m_Pos.vPos, b->m_Pos, aRot, phi, pObjetivo, bAnclado, false);
}

// These four show the far side of the link that b is looking at; the four after them show b's own
// place, turned back from that link.
void MuestraLadoLejanoDesdeVentana(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_VENTANA, true); }
void MuestraLadoLejanoDesdePuerta(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_PUERTA, true); }
void MuestraLadoLejanoDesdeEscala(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_ESCALA, true); }
void MuestraLadoLejanoDesdeAccesoEscala(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_ACCESO_ESCALA, true); }
void MuestraDesdeLadoLejanoVentana(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_VENTANA, false); }
void MuestraDesdeLadoLejanoPuerta(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_PUERTA, false); }
void MuestraDesdeLadoLejanoEscala(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_ESCALA, false); }
void MuestraDesdeLadoLejanoAccesoEscala(CBicho* b, const CBicho* o) { VistaPorLink(b, o, LINK_ACCESO_ESCALA, false); }

void AbreVentanaDramaticaYCentra(CBicho* b, CBicho* pObjetivo) {
  GestorVentanasDramaticas* d = Gestor() ? Gestor()->GetGestorDramaticas() : nullptr;
  if (!d || !pObjetivo) return;
  d->Abre(pObjetivo, 2, b);
  // Centring is for the target alone and only if it is selected; b is merely handed to the window
  // as the third argument.
  if (EsBichoSeleccionado(pObjetivo)) CentraVisorEnBicho(pObjetivo, -1);
}

void AbreVentanaDramatica(CBicho* pObjetivo, int32_t iTipo, CBicho* pCausa) {
  GestorVentanasDramaticas* d = Gestor() ? Gestor()->GetGestorDramaticas() : nullptr;
  if (d && pObjetivo) d->Abre(pObjetivo, iTipo, pCausa);
}

void CierraVentanasDramaticas(CBicho* b) {
  GestorVentanasDramaticas* d = Gestor() ? Gestor()->GetGestorDramaticas() : nullptr;
  if (d && b) d->Cierra(b);
}
