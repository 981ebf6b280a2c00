// The animator's saved record, its rebuilding after a load, the drawing overrides and the
// attachment and riding links.
#include <cstring>
#include <memory>

#include "Base/Log.h"
#include "Utils/CampoGrabacarga.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kMaxNombreAni = 261;
constexpr int32_t kVolumenCilindro = 1, kVolumenPrisma = 2;

// The definition's name: a presence word, then the length with its final zero and the bytes.
bool Nombre(CCampoGrabacarga& c, std::string& s) {
  // An empty name is stored as the single word 0 and comes back as an empty string. "abc" is
  // stored as 1, then 4, then its three letters and a zero byte.
  int32_t iPresente = s.empty() ? 0 : 1;
  c.I32(iPresente);
  if (!c.Bien() || !iPresente) {
    if (!c.Graba()) s.clear();
    return c.Bien();
  }
  int32_t iLongitud = int32_t(s.size()) + 1;
  c.I32(iLongitud);
  if (!c.Bien()) return false;
  if (c.Graba()) {
    c.Bytes(s.data(), iLongitud - 1);
    uint8_t cero = 0;
    c.Byte(cero);
    return c.Bien();
  }
  // The length comes from the record, so it is checked before it sizes the read into the fixed
  // buffer. A length of 1 would be an empty name, which a save writes as absent, so it is refused
  // too.
  if (iLongitud <= 1 || iLongitud > kMaxNombreAni || size_t(iLongitud) > c.Restantes()) {
    GLOG("ERR: Animador: nombre de .ANI de %d bytes en un registro que no lo contiene\n", iLongitud);
    return false;
  }
  char sz[kMaxNombreAni];
  c.Bytes(sz, iLongitud);
  // The final zero must be the first one in the buffer. A zero further in would shorten the name
  // silently and another definition could be fetched.
  if (!c.Bien() || sz[iLongitud - 1] != '\0' || std::strlen(sz) != size_t(iLongitud - 1)) {
    GLOG("ERR: Animador: nombre de .ANI sin terminar en un registro\n");
    return false;
  }
  s = sz;
  return true;
}

// The type decides what follows: a cylinder has radius and height, a prism has a point count, its
// plane and the points. For other types the type word is the whole record, so a new type with data
// needs its own branch here.
bool Volumen(CCampoGrabacarga& c, Animador::TVolumen& v) {
  c.I32(v.iTipo);
  if (!c.Bien()) return false;
  if (v.iTipo == kVolumenCilindro) {
    c.F32(v.fRadio);
    c.F32(v.fAltura);
  } else if (v.iTipo == kVolumenPrisma) {
    int32_t iNum = int32_t(v.aPuntos.size());
    c.I32(iNum);
    for (float& f : v.aPlano) c.F32(f);
    if (!c.Bien()) return false;
    if (!c.Graba()) {
      // Each point takes two floats, 8 bytes, so 40 bytes left admit at most 5 points. The test
      // precedes the resize, so a corrupt count cannot ask for a huge array.
      if (iNum < 0 || size_t(iNum) > c.Restantes() / 8) {
        GLOG("ERR: Animador: volumen de %d puntos en un registro que no los contiene\n", iNum);
        return false;
      }
      v.aPuntos.assign(size_t(iNum), TVector2{0, 0});
    }
    for (TVector2& p : v.aPuntos) {
      c.F32(p.x);
      c.F32(p.y);
    }
  }
  return c.Bien();
}

}  // namespace

// Steps 2 to 8 of the record: the fields written before the definition is fetched.
static bool Campos(CCampoGrabacarga& c, Animador& a, CStreamGrabacarga* pStream) {
  // The same calls serve for saving and loading, so their order and widths are the format itself:
  // moving, adding or dropping one makes existing records unreadable.
  const int32_t g = c.Graba() ? 1 : 0;
  if (GrabaCargaSector(g, &a.m_pSector, pStream) != 0) return false;
  c.I32(a.m_aAngulo);
  c.Vector(a.m_vPosicion);
  c.Booleano(a.m_bCacheEstatico);
  c.I32(a.m_iValorCacheEstatico);
  c.I32(a.m_iSecuencia);
  c.F32(a.m_fPosicionManual);
  c.Booleano(a.m_bCacheNextRender);
  // The value goes through a local because it is reached by accessors. On a save the call below
  // puts back what was just read.
  bool bSangreExtra = a.TieneSangreExtra();
  c.Booleano(bSangreExtra);
  a.PonSangreExtra(bSangreExtra);
  c.Booleano(a.m_bSangreIniciada);
  c.Booleano(a.m_bPosicionVisualFija);
  c.Vector(a.m_vPosicionVisual);
  c.Booleano(a.m_bAnguloVisualFijo);
  c.I32(a.m_aAnguloVisual);
  c.I32(a.m_iMarcaSeleccion);
  c.I32(a.m_iIconoCabeza);
  // The 48-byte block. Its pad byte keeps a sequence set after the unit's tick (by a script
  // group's launch, say), which holds the next tick's advance: a loaded game plays on alike.
  uint8_t aBanderas[4] = {uint8_t(a.m_bVisible), uint8_t(a.m_bSombraSeparada), uint8_t(a.m_b3D),
                          uint8_t(a.m_bPuestaEsteTick)};
  c.Bytes(aBanderas, 4);
  a.m_bVisible = aBanderas[0] != 0;
  a.m_bSombraSeparada = aBanderas[1] != 0;
  a.m_b3D = aBanderas[2] != 0;
  a.m_bPuestaEsteTick = aBanderas[3] != 0;
  c.Vector(a.m_vPosRefFija);
  c.Vector(a.m_vPosOrdFija);
  c.Vector(a.m_vPosOrdForzada);
  // One flag padded to four bytes; the three zeros keep the record's width and are ignored on a
  // load.
  uint8_t aOrden[4] = {uint8_t(a.m_bOrdenForzado), 0, 0, 0};
  c.Bytes(aOrden, 4);
  a.m_bOrdenForzado = aOrden[0] != 0;
  c.I32(a.m_iEscenario);
  // The 20-byte block.
  c.F32(a.m_fLongitud);
  c.I32(a.m_aAnguloAnterior);
  c.Vector(a.m_vPosicionAnterior);
  if (!c.Bien()) return false;
  if (GrabaCargaBicho(g, &a.m_pEnganchadoA, pStream) != 0 || GrabaCargaBicho(g, &a.m_pPropietario, pStream) != 0 ||
      GrabaCargaSector(g, &a.m_pSectorAnterior, pStream) != 0)
    return false;
  if (!Nombre(c, a.m_sAni)) return false;
  c.Booleano(a.m_bGeometriaForzada);
  c.I32(a.m_iGeometriaForzada);
  c.Bytes(a.m_aColorSombraAlternativa, 16);
  c.Booleano(a.m_bMotionBlur);
  c.Booleano(a.m_bVisualPreferente);
  return c.Bien();
}

// Saves or loads the whole record and returns 0 on success, 1 on failure. A load first drops
// whatever the animator held. An uninitialised animator is just its flag, and reading one succeeds
// and leaves the animator reset.
int32_t Animador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    ReiniciaAnimador();
  }
  CCampoGrabacarga c(bGraba, pStream);
  c.Booleano(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  // Failures past the flag end here, so that a load cut halfway leaves an empty animator and not
  // one with some fields filled in.
  auto Falla = [this]() {
    Libera();
    ReiniciaAnimador();
    return 1;
  };
  if (!Campos(c, *this, pStream)) return Falla();
  // A load fetches the definition by name; its controller record is read even without it.
  bool bSinDefinicion = false;
  if (!bGraba) {
    m_pFicheroAni = m_sAni.empty() || !g_pGestorFicherosAni ? nullptr : g_pGestorFicherosAni->GetAni(m_sAni.c_str());
    if (!m_sAni.empty() && !m_pFicheroAni) {
      GLOG("ERR: Animador: no se encuentra %s al cargar\n", m_sAni.c_str());
      bSinDefinicion = true;
    }
  }
  if (!Volumen(c, m_Volumen)) return Falla();
  // The controller: an uninitialised record stands for a missing one.
  if (bGraba) {
    if (m_pCtrlAnim && m_pFicheroAni) {
      m_pFicheroAni->GrabaCargaControlador(true, pStream, m_pCtrlAnim);
    } else {
      bool bNo = false;
      c.Booleano(bNo);
    }
  } else {
    FicheroAni vacio;
    FicheroAni* pAni = m_pFicheroAni ? m_pFicheroAni : &vacio;
    // The bytes left are noted before the read, because their difference afterwards is what tells
    // an empty controller record from a refused one: both come back without an initialised
    // controller.
    const size_t uAntes = pStream->DameRestantes();
    std::unique_ptr<CCtrlAnim> p = pAni->GrabaCargaControlador(false, pStream, nullptr);
    // An uninitialised controller record is its one byte; one that took more was refused.
    const bool bRechazado = (!p || !p->EstaInicializado()) && uAntes - pStream->DameRestantes() != 1;
    if (pStream->HayError() || bRechazado || bSinDefinicion) return Falla();
    // Ownership passes to the animator only for an initialised controller; otherwise the
    // unique_ptr destroys it and m_pCtrlAnim stays as the reset left it.
    if (p && p->EstaInicializado()) {
      p->ConfiguraHuesosTextura(m_pFicheroAni);
      m_pCtrlAnim = p.release();
    }
    // The current record; the graphic in the scene again (not saved).
    m_pSecuencia = m_pFicheroAni && m_iSecuencia != -1 ? m_pFicheroAni->GetSecuencia(m_iSecuencia, true) : nullptr;
    m_bPasosTrasRun |= EstadoPideTrasRun();
    // The volume, visuals and marks are rebuilt only if the entity could be created. The load goes
    // on without them, since the rest of the record must still be read.
    if (CreaEntidad()) {
      AplicaVolumen();
      CreaVisuales();
      ColocaVisualModelo();
      RehaceMarcas(true);
    }
  }
  // The aspect.
  c.Booleano(m_bAspectoFijo);
  c.I32(m_iAspecto);
  if (!c.Bien()) return Falla();
  // The aspect is applied through the controller, so this waits until the controller has been
  // restored above.
  if (!bGraba && m_pCtrlAnim) AplicaAspecto(m_iAspecto, m_bAspectoFijo);
  // The highlight.
  int32_t iHayResaltado = m_pResaltado ? 1 : 0;
  c.I32(iHayResaltado);
  if (!c.Bien()) return Falla();
  if (iHayResaltado) {
    if (!bGraba) m_pResaltado = new CResaltado();
    if (m_pResaltado->grabacarga(bGraba, pStream) != 0) return Falla();
  }
  const int32_t g = bGraba ? 1 : 0;
  if (GrabaCargaBicho(g, &m_pPortador, pStream) != 0 || GrabaCargaBicho(g, &m_pHijoConAvance, pStream) != 0)
    return Falla();
  return 0;
}

// ---- Drawing overrides ----

void Animador::FijaPosicionVisual(float x, float y, float z) {
  m_bPosicionVisualFija = true;
  m_vPosicionVisual = TVector3{x, y, z};
}

void Animador::FijaAnguloVisual(int32_t aAngulo) {
  m_bAnguloVisualFijo = true;
  m_aAnguloVisual = aAngulo;
}

void Animador::FijaPosicionOrden(const TVector3& v) {
  m_vPosOrdForzada = v;
  m_bOrdenForzado = true;
}

// ---- Attachment and riding ----

namespace {
// True when following the attachment (or riding) links from `pDesde` reaches `pMeta`.
template <class FSiguiente>
bool Alcanza(CBicho* pDesde, const CBicho* pMeta, FSiguiente siguiente) {
  // Follows one link per turn and stops at a unit without an animator. If A hangs from B and B
  // from C, hanging C from A starts at A, reaches C and is refused. The start itself counts, so a
  // unit cannot hang from itself.
  for (int32_t n = 0; pDesde && n < 4096; ++n) {
    if (pDesde == pMeta) return true;
    pDesde = pDesde->m_pAnimador ? siguiente(*pDesde->m_pAnimador) : nullptr;
  }
  // Still holding a unit after 4096 links means a loop or an absurdly long chain. Both count as
  // reaching the goal, so the caller refuses the link.
  return pDesde != nullptr;
}
const char* Token(const CBicho* p) { return p ? p->m_szToken : ""; }
}  // namespace

// Replaces the current attachment; null just detaches. The cycle test comes before the detach, so
// a refused request leaves the old link intact.
void Animador::EnganchaA(CBicho* pBicho) {
  if (pBicho && m_pPropietario &&
      Alcanza(pBicho, m_pPropietario, [](const Animador& a) { return a.m_pEnganchadoA; })) {
    GLOG("WAR: Animador: %s no se engancha a %s: el enganche cerraria un ciclo\n", Token(m_pPropietario),
         Token(pBicho));
    return;
  }
  Desengancha();
  // The link is kept even when either visual is missing; PostCarga joins the visuals of a loaded
  // pair.
  m_pEnganchadoA = pBicho;
  Animador* pPadre = pBicho ? pBicho->m_pAnimador : nullptr;
  if (!pPadre || !pPadre->GetVisualModelo() || !m_pVisualModelo) return;
  pPadre->GetVisualModelo()->AnadeHijo(m_pVisualModelo);
  pPadre->SetFlagCacheProximoRender(false);
}

// The visual and the filter's carrier reference are undone while m_pEnganchadoA still names the
// old unit, so the pointer is cleared last. Calling it unattached changes nothing.
void Animador::Desengancha() {
  Animador* pPadre = m_pEnganchadoA ? m_pEnganchadoA->m_pAnimador : nullptr;
  if (pPadre && pPadre->GetVisualModelo() && m_pVisualModelo) {
    pPadre->GetVisualModelo()->QuitaHijo(m_pVisualModelo);
    pPadre->SetFlagCacheProximoRender(false);
  }
  if (m_pEnganchadoA && m_pCtrlAnim && m_pCtrlAnim->GetFiltro()) m_pCtrlAnim->GetFiltro()->QuitaReferenciaPortador();
  m_pEnganchadoA = nullptr;
}

// Riding uses its own chain, m_pPortador, separate from the attachment chain, so each is tested
// for cycles on its own.
void Animador::EnganchaConAvance(CBicho* pHijo, CBicho* pPortador) {
  if (pPortador && m_pPropietario &&
      (pPortador == pHijo || Alcanza(pPortador, m_pPropietario, [](const Animador& a) { return a.m_pPortador; }))) {
    GLOG("WAR: Animador: %s no monta en %s: el enlace cerraria un ciclo\n", Token(m_pPropietario), Token(pPortador));
    return;
  }
  // The link has two ends: the carrier's animator learns its rider and this one its carrier.
  // DesenganchaConAvance clears both.
  if (pPortador && pHijo && pPortador->m_pAnimador) pPortador->m_pAnimador->m_pHijoConAvance = pHijo;
  m_pPortador = pPortador;
}

void Animador::DesenganchaConAvance() {
  // The carrier's end goes first, as it is reached through the pointer cleared next.
  if (m_pPortador && m_pPortador->m_pAnimador) m_pPortador->m_pAnimador->m_pHijoConAvance = nullptr;
  m_pPortador = nullptr;
}

void Animador::PostCarga() {
  // The model visual joins the attached-to unit's again; the highlight binds again to the slots
  // of the unit's graphic.
  Animador* pPadre = m_pEnganchadoA ? m_pEnganchadoA->m_pAnimador : nullptr;
  // The attached-to unit's visual may not exist yet while this record is being read, so the join
  // waits until here. Testing for a parent avoids adding the visual twice.
  if (pPadre && pPadre->GetVisualModelo() && m_pVisualModelo && !m_pVisualModelo->GetPadre())
    pPadre->GetVisualModelo()->AnadeHijo(m_pVisualModelo);
  if (m_pResaltado) {
    if (m_b3D)
      m_pResaltado->Asocia(m_pEntidad, RANURA_MODELO, RANURA_RESALTADO);
    else
      m_pResaltado->Asocia(m_pEntidad, 0, 1);
    m_pResaltado->CreaVisual();
  }
}
