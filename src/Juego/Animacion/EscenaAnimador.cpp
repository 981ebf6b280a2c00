// The animator's graphic in its scenario's scene: the entity with its model visual, its volume,
// the per-frame placement with the current sequence's fixing rules, the moves between scenes and
// the attachment of one model to another's.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GiroHorizontal_local.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

// The fixed positions' "not fixed" mark.
constexpr float NO_FIJADA = 3.4028235e38f;

// The outline of a squad member's parts hidden by the scenery (added onto the picture).
constexpr uint8_t kColorContornoOculto[3] = {64, 224, 64};

// Null when there is no world or the index names no scenario, so callers test the result before
// using it.
GEFondo3D* EscenaDeAnimador(int32_t iEscenario) {
  return g_pMundo && g_pMundo->GetEscenario(iEscenario) ? g_pMundo->GetFondo(iEscenario) : nullptr;
}

// vOrden goes to the volume and vDibujo to the picture, so the two can stand apart. Clearing
// m_uComparablesValidos goes with each change of place here and each change of shape in
// AplicaVolumen.
void Coloca(GEEntidadVisual* e, const TVector3& vOrden, const TVector3& vDibujo, uint32_t aAngulo) {
  e->m_vPosVolumen = vOrden;
  e->m_vPosVisual = vDibujo;
  e->m_iAngulo = aAngulo;
  e->m_uComparablesValidos = 0;
}

}  // namespace

GEFondo3D* Animador::Escena() const { return EscenaDeAnimador(m_iEscenario); }

// Creation and destruction both pick the list through this flag. It must hold the same value at
// both times, or DestruyeEntidades searches the wrong list and takes the entity for one already
// dropped.
CLista<GEEntidadVisual*>* Animador::ListaEntidad(GEFondo3D* pEscena) const {
  return m_bVisualPreferente ? &pEscena->m_lPreferentes : &pEscena->m_lBichos;
}

// Makes only the bare entity, at the stored position and angle; CreaVisuales fills its slots
// afterwards and does nothing without it. False means there is no scene or the scene gave no
// entity.
bool Animador::CreaEntidad() {
  GEFondo3D* pEscena = Escena();
  if (!pEscena) return false;
  m_pEntidad = pEscena->CreaEntidad(ListaEntidad(pEscena));
  if (!m_pEntidad) return false;
  m_pEntidad->SetOculta(!m_bVisible);
  m_pEntidad->m_iClase = m_bCacheNextRender ? 1 : 0;
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = m_vPosicion;
  m_pEntidad->m_iAngulo = uint32_t(m_aAngulo);
  return true;
}

void Animador::CreaVisuales() {
  if (!m_pEntidad) return;
  // The pointers are cleared before anything can fail, so after an early return the other methods
  // find null and skip the visual instead of using one that has gone.
  m_pVisualModelo = nullptr;
  m_pVisualFrames = nullptr;
  m_pVisualSeleccion = m_pVisualIcono = nullptr;
  if (!m_b3D) {
    auto* f = new (std::nothrow) GEVisualFrames();
    // The tests run in order and stop at the first failure. SetVisual comes last, so a visual
    // deleted here was not taken by the entity, and the member is set only once the visual sits in
    // its slot.
    if (!f || f->Init() != 0 || m_pEntidad->SetNumVisuales(NUM_RANURAS_2D) || !m_pEntidad->SetVisual(f, 0)) {
      delete f;
      return;
    }
    m_pVisualFrames = f;
    return;
  }
  auto* v = new (std::nothrow) GEVisualModelo3D();
  if (!v || v->Init() != 0 || m_pEntidad->SetNumVisuales(NUM_RANURAS_3D) || !m_pEntidad->SetVisual(v, RANURA_MODELO)) {
    delete v;
    return;
  }
  m_pVisualModelo = v;
  v->SetOculto(!m_bVisible);
  // The old visuals went with the slots: the effects shown there are made again when asked.
  for (GEEfecto** pp : {&m_pEfectoSangre, &m_pEfectoBurbujas, &m_pEfectoQuemado}) BorraEfecto(*pp, nullptr, 0);
}

// The model visual draws the controller's pose (the second player's during a transition) posed by
// its filter's bones; a 2D definition's frames visual shows its bitmap from the first frame.
void Animador::ColocaVisualModelo() {
  // A 2D animator is served before the controller test, since its picture comes from the
  // definition alone. Without a definition the graphic is set to null.
  if (m_pVisualFrames) {
    m_pVisualFrames->m_pGrafico = m_pFicheroAni ? m_pFicheroAni->m_pBitmap : nullptr;
    m_pVisualFrames->m_pConjunto = nullptr;
  }
  if (!m_pVisualModelo || !m_pCtrlAnim) return;
  m_pCtrlAnim->SetVisualModelo(m_pVisualModelo);
  m_pVisualModelo->SetControlador(m_pCtrlAnim->GetControladorHuesos());
  if (m_pCopiasSombra) ActualizaCopiasSombra();
  else m_pVisualModelo->SetReproductor(m_pCtrlAnim->GetReproductorDibujo());
}

// Reads a pair: the type name at index 0 and its data at index 1. The shape is built in a local
// and moved into m_Volumen only at the end, so a failure (result 1) leaves the previous volume in
// force.
int32_t Animador::InitVolumen(const CMsb* pVol) {
  char szTipo[257] = {};
  const CMsb* pTipo = pVol->GetIndexed(0);
  if (!pTipo) {
    GLOG("WAR: No Encontrado Index numero: %ld\n", 0L);
    GLOG("WAR: No Encontrado Index numero: %ld\n", 0L);
    GLOG("ERR: Tipo Animador desconocido. Propietario: %s \n", m_szPropietario ? m_szPropietario : "");
    return 1;
  }
  pTipo->GetString(szTipo, sizeof szTipo);
  const CMsb* pDatos = pVol->GetIndexed(1);
  const char* szPropietario = m_szPropietario ? m_szPropietario : "";
  TVolumen vol;
  // A missing tag is logged and read as 0 instead of failing, so a cylinder without data is
  // accepted with zero height and radius.
  auto Flotante = [&](const char* szClave) {
    if (pDatos && pDatos->GetTagged(szClave)) return pDatos->GetFloatDef(szClave, 0.0f);
    GLOG("WAR: No Encontrado Tag: %s\n", szClave);
    return 0.0f;
  };
  if (std::strcmp(szTipo, "Cilindro") == 0) {
    vol.iTipo = 1;
    vol.fAltura = Flotante("ALTURA");
    vol.fRadio = Flotante("RADIO");
  } else if (std::strcmp(szTipo, "Poligono") == 0) {
    const CMsb* pVertices = pDatos ? pDatos->GetTagged("VERTICES") : nullptr;
    const int32_t n = pVertices ? pVertices->GetNumIndexed() : 0;
    // Missing data also ends here, with n at 0, so the code below can use pDatos without testing
    // it again.
    if (n <= 0 || n > int32_t(GEVolumen::MAX_VERTICES)) {
      GLOG("ERR: Poligono en Animador no tiene vertices en Propietario %s\n", szPropietario);
      return 1;
    }
    vol.iTipo = 2;
    for (int32_t i = 0; i < n; ++i) {
      TVector2 p{0, 0};
      // A vertex that is not there stays at (0,0), which keeps the number of points equal to n.
      if (const CMsb* q = pVertices->GetIndexed(i)) q->ToVector2(p);
      vol.aPuntos.push_back(p);
    }
    // The height of a polygon is optional, so its absence is not logged as it is for a cylinder.
    if (pDatos->GetTagged("ALTURA")) vol.fAltura = pDatos->GetFloatDef("ALTURA", 0.0f);
    if (const CMsb* pTapa = pDatos->GetTagged("TAPA")) {
      TVector3 p[3];
      if (pTapa->GetNumIndexed() != 3) {
        GLOG("ERR: Se necesitan tres vertices para definir un plano en Animador en Propietario %s\n", szPropietario);
        return 1;
      }
      for (int32_t i = 0; i < 3; ++i) pTapa->GetIndexed(i)->ToVector3(p[i]);
      const TVector3 u{p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
      const TVector3 w{p[2].x - p[1].x, p[2].y - p[1].y, p[2].z - p[1].z};
      // The cross product of two edges gives the normal. With the points (0,0,5), (1,0,5) and
      // (1,1,5), u is (1,0,0), w is (0,1,0) and nn is (0,0,1).
      const TVector3 nn{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      // A top plane must lean less than a wall: one with n.z = 0 bounds nothing.
      if (nn.z == 0) {
        GLOG("ERR: Se necesitan tres vertices para definir un plano en Animador en Propietario %s\n", szPropietario);
        return 1;
      }
      vol.aPlano[0] = nn.x, vol.aPlano[1] = nn.y, vol.aPlano[2] = nn.z;
      // The fourth term puts the first point on the plane, so that n·p + d = 0. The points above
      // give d = -5, which is the plane z = 5. The normal is not scaled to length 1.
      vol.aPlano[3] = -(nn.x * p[0].x + nn.y * p[0].y + nn.z * p[0].z);
    }
  } else {
    GLOG("ERR: Tipo volumen de render desconocido (%s), Propietario: \n", szTipo);
    return 1;
  }
  // The shape is kept in the animator as well, because there may be no entity yet. One made later
  // gets it through another call of AplicaVolumen, which CreaEntidad does not make itself.
  m_Volumen = std::move(vol);
  AplicaVolumen();
  return 0;
}

void Animador::AplicaVolumen() {
  if (!m_pEntidad) return;
  GEVolumen& v = m_pEntidad->m_Volumen;
  if (m_Volumen.iTipo == 1) {
    v.SetCilindro(m_Volumen.fRadio, m_Volumen.fAltura);
  } else if (m_Volumen.iTipo == 2) {
    // InitVolumen refuses a plane whose n.z is 0, so a third term other than 0 can stand for "has
    // a top".
    const bool bTapa = m_Volumen.aPlano[2] != 0;
    // The points are written straight into the volume's own array, so SetPoligono has to succeed
    // for this count first.
    if (v.SetPoligono(uint32_t(m_Volumen.aPuntos.size()), bTapa ? m_Volumen.aPlano : nullptr) != 0) return;
    for (size_t i = 0; i < m_Volumen.aPuntos.size(); ++i) v.m_pPuntos[i] = m_Volumen.aPuntos[i];
    v.SetAltura(m_Volumen.fAltura);
  }
  m_pEntidad->m_uComparablesValidos = 0;
}

// Takes the graphic out of its scene in a fixed order: separate shadow, effects, flame entity,
// main entity. The entity pointers are only looked up by value in the scene's lists until they are
// known to be there, as the scene may have dropped them first.
void Animador::DestruyeEntidades() {
  QuitaSombraSeparada();
  GEFondo3D* pEscena = Escena();
  // An entity its scene already dropped is not touched.
  GEEntidadVisual* pViva = pEscena && m_pEntidad && ListaEntidad(pEscena)->Busca(m_pEntidad) ? m_pEntidad : nullptr;
  GEEntidadVisual* pLlamaViva =
      pEscena && m_pEntidadLlama && pEscena->m_lBichos.Busca(m_pEntidadLlama) ? m_pEntidadLlama : nullptr;
  // Effects go before the entities, while the slots that show them still exist. For an entity
  // already dropped, null is passed in its place.
  BorraEfecto(m_pEfectoSangre, pViva, RANURA_SANGRE);
  BorraEfecto(m_pEfectoBurbujas, pViva, RANURA_BURBUJAS);
  BorraEfecto(m_pEfectoQuemado, pViva, RANURA_QUEMADO);
  BorraEfecto(m_pEfectoLlama, pLlamaViva, 0);
  // Takes the pointer by reference and nulls it in every case, whether the entity was destroyed
  // here or had already gone.
  auto Destruye = [&](GEEntidadVisual*& e, CLista<GEEntidadVisual*>* pLista) {
    if (e && pEscena && pLista->Busca(e)) DestruyeEntidadVisual(pLista, e);
    e = nullptr;
  };
  Destruye(m_pEntidadLlama, pEscena ? &pEscena->m_lBichos : nullptr);
  Destruye(m_pEntidad, pEscena ? ListaEntidad(pEscena) : nullptr);
  m_pVisualModelo = nullptr;
  m_pVisualFrames = nullptr;
  m_pVisualSeleccion = m_pVisualIcono = nullptr;
  // ColocaVisualModelo gave the controller this visual, so the link is cut once the visual is gone
  // with its entity.
  if (m_pCtrlAnim) m_pCtrlAnim->SetVisualModelo(nullptr);
  LiberaPlanoLlama();
}

void Animador::Congela(bool bCongela) {
  if (m_pCtrlAnim) m_pCtrlAnim->Congela(bCongela);
}

// The flag is kept even without an entity, and CreaEntidad and CreaVisuales apply it later.
// ColocaGrafico does not move a hidden entity, so one shown again stands at its old place until
// the next placement.
void Animador::SetVisible(bool bVisible) {
  m_bVisible = bVisible;
  if (m_pEntidad) m_pEntidad->SetOculta(!bVisible);
  if (m_pVisualModelo) m_pVisualModelo->SetOculto(!bVisible);
}

// Places this animator with the given values, then follows m_pHijoConAvance down the chain,
// placing each rider with its own unit's angle, position, sector and scenario. Riders are reached
// through ColocaGrafico directly, so the carrier test at the top does not stop them.
void Animador::ActualizaVisual(uint32_t aAngulo, float x, float y, float z, CSector* pSector, int32_t iEscenario) {
  if (m_pPortador) return;  // the carrier places its riders
  Animador* a = this;
  CBicho* pBicho = m_pPropietario;
  // The limit ends the walk even if the links form a ring.
  for (int32_t n = 0; a && n < 64; ++n) {
    a->ColocaGrafico(aAngulo, {x, y, z}, pSector, iEscenario);
    pBicho = a->m_pHijoConAvance;
    if (!pBicho || !pBicho->m_pAnimador) break;
    a = pBicho->m_pAnimador;
    aAngulo = uint32_t(pBicho->m_aAngulo);
    x = pBicho->m_Pos.vPos.x, y = pBicho->m_Pos.vPos.y, z = pBicho->m_Pos.vPos.z;
    pSector = pBicho->m_Pos.pSector;
    iEscenario = pBicho->m_iEscenario;
  }
}

// Starts from the unit's own position and lets later rules override earlier ones: first the
// sequence's fixings, then the forced order position or fixed visual position, and last the
// sequence's origin. A hidden animator skips the placement, but its visual and outline are still
// updated.
void Animador::ColocaGrafico(uint32_t aAngulo, const TVector3& vPos, CSector* pSector, int32_t iEscenario) {
  if (m_bVisible && m_pEntidad) {
    TVector3 vOrden = vPos, vDibujo = vPos;
    uint32_t h = aAngulo;
    const TSecuenciaAni* r = m_pSecuencia;
    // The heading is read from the carrier's entity, so the carrier has to be placed first. The
    // walk in ActualizaVisual gives that order.
    if (r && (r->m_uFlags & SECANI_AVANZARCONANIMACIONENGANCHE) && m_pPortador && m_pPortador->m_pAnimador &&
        m_pPortador->m_pAnimador->m_pEntidad)
      h = m_pPortador->m_pAnimador->m_pEntidad->m_iAngulo;
    if (r) {
      const bool bOrd = (r->m_uFlags & SECANI_FIJARPOSORD) != 0;
      const bool bRef = (r->m_uFlags & SECANI_FIJARPOSREF) != 0;
      // Only x carries the mark for the whole vector. The first placement under the flag captures
      // the position and later ones keep it: captured at x = 100, the order position stays at 100
      // while the unit walks to 120. A sequence without the flag sets the mark again, ready for
      // the next capture.
      if (!bOrd) m_vPosOrdFija.x = NO_FIJADA;
      else if (m_vPosOrdFija.x == NO_FIJADA) m_vPosOrdFija = vPos;
      if (!bRef) m_vPosRefFija.x = NO_FIJADA;
      else if (m_vPosRefFija.x == NO_FIJADA) m_vPosRefFija = vPos;
      // This flag is cleared at the end of the method, so a second placement before it is set
      // again does not add the displacement twice.
      if (m_bRefrescoPosicion) {
        if (r->m_uFlags & SECANI_ACTUALIZAPOSORDWITHPOSRELGEN) {
          // The angles add in unsigned arithmetic, so a sum past a full turn wraps correctly. With
          // a sum of 0 and a distance of 10, x grows by 10 and y stays.
          const double a = det::radians_from_angle(aAngulo + uint32_t(r->m_aAnguloDesplazamiento));
          m_vPosOrdFija.x += float(det::cos(a) * r->m_fDistanciaDesplazamiento);
          m_vPosOrdFija.y += float(det::sin(a) * r->m_fDistanciaDesplazamiento);
          m_vPosOrdFija.z += r->m_fAlturaDesplazamiento;
        }
        // The angle is taken only on a refresh; placements in between draw with the last one
        // taken.
        if (r->m_uFlags & SECANI_FIJARANGULOVISUALDINAMICO) m_aAnguloVisual = int32_t(aAngulo);
      }
      if (bOrd) vOrden = m_vPosOrdFija;
      if (bRef) vDibujo = m_vPosRefFija;
    }
    if (m_bOrdenForzado) vOrden = m_vPosOrdForzada;
    if (m_bPosicionVisualFija) vDibujo = m_vPosicionVisual;
    if ((r && (r->m_uFlags & SECANI_FIJARANGULOVISUALDINAMICO)) || m_bAnguloVisualFijo) h = uint32_t(m_aAnguloVisual);
    // This must come after the heading and drawing position are settled, because the origin is
    // turned by h and then subtracted, which brings that point of the model onto vDibujo. If the
    // turned origin is (2,0) with height 1, a position of (10,5,3) becomes (8,5,2).
    if (r && (r->m_uFlags & SECANI_ORG)) {
      const TVector3 o = GiroHorizontal(int32_t(h), r->m_vOrigen);
      vDibujo = {vDibujo.x - o.x, vDibujo.y - o.y, vDibujo.z - r->m_vOrigen.z};
    }
    (void)pSector;
    m_pEntidad->m_auDatosEntidad[4] = uint32_t(iEscenario);
    // The turn correction is added only to the entity's angle, so it has no part in turning the
    // origin above.
    Coloca(m_pEntidad, vOrden, vDibujo, h + uint32_t(m_aCorreccionGiro));
  }
  ColocaVisualModelo();
  MarcaContornoOculto();
  m_bRefrescoPosicion = false;
}

void Animador::MarcaContornoOculto() {
  if (!m_pVisualModelo) return;
  // The squad's own members (not the crowd allies, not the things they carry or throw) show
  // where they stand behind the scenery; what is drawn never feeds the world.
  const int32_t i = m_pPropietario && m_pPropietario->m_pAnimador == this ? GetIndiceComando(m_pPropietario) : 0;
  const bool bEscuadra = i >= IdAliado::ID_COMANDO && i <= IdAliado::ID_RATERO;
  m_pVisualModelo->SetContornoOculto(bEscuadra, kColorContornoOculto[0], kColorContornoOculto[1],
                                     kColorContornoOculto[2]);
}

// The current scene is found through m_iEscenario, so pDesde has to be taken before the index
// changes below.
void Animador::MueveAEscena(int32_t iEscenario) {
  GEFondo3D* pDesde = Escena();
  GEFondo3D* pHacia = EscenaDeAnimador(iEscenario);
  if (pDesde && pHacia) {
    auto Mueve = [&](GEEntidadVisual* e, bool bPreferente) {
      if (!e) return;
      if (bPreferente) pDesde->MueveEntidadPreferente(pHacia, e);
      else pDesde->MueveEntidad(pHacia, e);
    };
    Mueve(m_pEntidad, m_bVisualPreferente);
    Mueve(m_pEntidadSombra, m_bVisualPreferente);
    // The flame entity lives in m_lBichos even when the main one is in the preferred list, hence
    // the fixed false.
    Mueve(m_pEntidadLlama, false);
  }
  m_iEscenario = iEscenario;
  if (m_bVisible && m_pEntidad) {
    uint32_t h = uint32_t(m_aAngulo);
    if (m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_AVANZARCONANIMACIONENGANCHE) && m_pPortador &&
        m_pPortador->m_pAnimador && m_pPortador->m_pAnimador->m_pEntidad)
      h = m_pPortador->m_pAnimador->m_pEntidad->m_iAngulo;
    // Both positions are the stored one here. The sequence's fixings and the turn correction come
    // back with the next ColocaGrafico.
    Coloca(m_pEntidad, m_vPosicion, m_vPosicion, h);
  }
}
