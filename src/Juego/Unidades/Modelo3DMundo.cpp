/*
 * Keeps a placed model's state in plain fields and mirrors it into a graphic that exists only
 * while its scenario has a scene. The setters store a value and then pass it to the entity or the
 * player if there is one, so the same calls work on an undrawn model. Init and a load both start
 * from Libera and build through ConstruyeGrafico; a load then replays the stored frame, volume,
 * positions and angle through those setters. Actualiza drives a drawn model once a tick, handing
 * the current pose to the visuals before it advances the player.
 */
#include "Juego/Unidades/Modelo3DMundo.h"

#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

// What the scene draws: the entity (slot 0 the model visual, slot 1 the highlight), in mode 1 the
// shadow entity with its visual, the player and, for the shadow, a second player on the same data
// whose pose state is the main one's with the meshes off and the shadow on.
struct CModelo3DMundo::TGrafico {
  // Neither pointer is owned. pLista points into the scene, and the destructor searches it, so the
  // scene has to outlive the graphic.
  GEFondo3D* pFondo = nullptr;
  CLista<GEEntidadVisual*>* pLista = nullptr;
  GEEntidadVisual* pEntidad = nullptr;  // the scene's
  GEEntidadVisual* pEntidadSombra = nullptr;
  GEVisualModelo3D* pVisual = nullptr;  // the entities'
  GEVisualModelo3D* pVisualSombra = nullptr;
  // Members are destroyed after the destructor's body, so both players are still alive while the
  // entities and the visuals that use them are taken down.
  std::unique_ptr<GEReproductorAnimacion> pReproductor;
  std::unique_ptr<GEReproductorAnimacion> pSombra;
  std::unique_ptr<IResaltadoModelo> pResaltado;

  // The highlight first (it points into the entity), then the entities (their visuals point at
  // the players). An entity its scene already dropped is not touched.
  ~TGrafico() {
    pResaltado.reset();
    for (GEEntidadVisual* e : {pEntidad, pEntidadSombra})
      if (e && pLista->Busca(e)) DestruyeEntidadVisual(pLista, e);
  }

  // An entity of `n` slots in the list holding `pVisual` in slot 0, shown; null (the visual
  // deleted) when the scene cannot give one.
  GEEntidadVisual* Entidad(uint32_t n, GEVisualModelo3D* pVisualNuevo) {
    GEEntidadVisual* e = pVisualNuevo->Init() == 0 ? pFondo->CreaEntidad(pLista) : nullptr;
    // Until SetVisual succeeds the visual belongs to this function, which is why a failure deletes
    // it by hand; afterwards it goes with the entity. The null answer also overwrites the caller's
    // entity pointer, so ~TGrafico skips it.
    if (!e || e->SetNumVisuales(n) || !e->SetVisual(pVisualNuevo, 0)) {
      delete pVisualNuevo;
      if (e) DestruyeEntidadVisual(pLista, e);
      return nullptr;
    }
    e->SetOculta(false);
    return e;
  }
};

// These are defaulted here and not in the header because unique_ptr needs the complete TGrafico to
// destroy it. A move hands over only the pointer: the entities stay where they are in the scene's
// list.
CModelo3DMundo::CModelo3DMundo() = default;
CModelo3DMundo::~CModelo3DMundo() = default;
CModelo3DMundo::CModelo3DMundo(CModelo3DMundo&&) noexcept = default;
CModelo3DMundo& CModelo3DMundo::operator=(CModelo3DMundo&&) noexcept = default;

bool CModelo3DMundo::ConstruyeGrafico() {
  // The old graphic goes first, so its entities leave the scene before new ones enter. The new one
  // is built in a local and stored only at the end: any early return destroys what was made so far
  // and leaves m_pGrafico null.
  m_pGrafico.reset();
  GEFondo3D* pFondo = g_pMundo ? g_pMundo->GetFondo(m_iEscenario) : nullptr;
  if (!pFondo) return true;
  auto g = std::make_unique<TGrafico>();
  g->pFondo = pFondo;
  g->pLista = m_bPreferido ? &pFondo->m_lPreferentes : &pFondo->m_lBichos;
  // Two slots: the model goes in slot 0, and slot 1 stays free for the highlight that Init or a
  // load binds later.
  g->pEntidad = g->Entidad(2, g->pVisual = new GEVisualModelo3D());
  if (!g->pEntidad) return false;
  g->pEntidad->m_iClase = m_bEstatico;
  GEAnimCache* pCache = g_pMundo->m_pCacheAnimaciones;
  if (pCache) g->pReproductor = pCache->CreaReproductor(m_szFichero);
  // Data that did not load leaves a player without a model: the entity draws nothing.
  if (!g->pReproductor) g->pReproductor = std::make_unique<GEReproductorAnimacion>();
  // Both modes turn off the shadow in the main player's state: mode 2 has none, and in mode 1 it
  // is drawn by the second entity. Mode 0 leaves the player's own setting.
  if (m_iModoSombra == 1 || m_iModoSombra == 2) g->pReproductor->GetEstado().m_iObjetoSombra = -1;
  if (m_iModoSombra == 1) {
    g->pSombra = std::make_unique<GEReproductorAnimacion>();
    // The second player takes the main one's data, whatever that is, so a file that did not load
    // gives a shadow without a model too.
    g->pSombra->SetDatos(g->pReproductor->GetDatos());
    g->pEntidadSombra = g->Entidad(1, g->pVisualSombra = new GEVisualModelo3D());
    if (!g->pEntidadSombra) return false;
    g->pEntidadSombra->m_Volumen.SetCilindro(RADIO_SOMBRA, ALTURA_SOMBRA);
    g->pVisualSombra->SetReproductor(g->pSombra.get());
  }
  g->pReproductor->GetEstado().m_fEscala = m_fEscala;
  if (m_szSecuencia[0]) g->pReproductor->PlaySecuencia(m_szSecuencia, 0.0f, true);
  else g->pReproductor->PlaySecuenciaIndice(0, 0.0f, true);
  g->pVisual->SetReproductor(g->pReproductor.get());
  m_pGrafico = std::move(g);
  return true;
}

// The scene turns a non-zero state into 1 before it draws and 1 into 2 after.
void CModelo3DMundo::SetEstatico(bool b) {
  m_bEstatico = b ? 1 : 0;
  if (GEEntidadVisual* e = GetEntidad()) e->m_iClase = m_bEstatico;
}

// The null these getters give without a graphic is what the setters test before touching the
// scene.
GEEntidadVisual* CModelo3DMundo::GetEntidad() const { return m_pGrafico ? m_pGrafico->pEntidad : nullptr; }
GEEntidadVisual* CModelo3DMundo::GetEntidadSombra() const { return m_pGrafico ? m_pGrafico->pEntidadSombra : nullptr; }
GEReproductorAnimacion* CModelo3DMundo::GetReproductor() const {
  return m_pGrafico ? m_pGrafico->pReproductor.get() : nullptr;
}
IResaltadoModelo* CModelo3DMundo::GetResaltado() const { return m_pGrafico ? m_pGrafico->pResaltado.get() : nullptr; }

int32_t CModelo3DMundo::Init(int32_t iEscenario, const char* szGrafico, const char* szSecuencia, int32_t iModoSombra,
                             bool bPreferido) {
  // Starts from the default state, so a second Init carries over no volume, scale, angle or
  // sequence name from the first.
  Libera();
  m_bPreferido = bPreferido ? 1 : 0;
  m_iEscenario = iEscenario;
  m_iModoSombra = iModoSombra;
  CopiaCortada(m_szFichero, sizeof m_szFichero, szGrafico ? szGrafico : "");
  if (szSecuencia) CopiaCortada(m_szSecuencia, sizeof m_szSecuencia, szSecuencia);
  if (!m_szFichero[0] || !ConstruyeGrafico()) {
    Libera();
    return 1;
  }
  m_bListo = 1;
  // No graphic is still a success here: a model in a world without that scene is ready, with no
  // highlight.
  if (m_pGrafico && g_ServiciosUnidades.fnCreaResaltado) {
    m_pGrafico->pResaltado.reset(g_ServiciosUnidades.fnCreaResaltado());
    if (m_pGrafico->pResaltado) m_pGrafico->pResaltado->Init(m_pGrafico->pEntidad, 0, 1);
  }
  return 0;
}

// The entity's volume from the stored shape.
void CModelo3DMundo::AplicaVolumen() {
  GEEntidadVisual* e = GetEntidad();
  if (!e) return;
  if (m_bPoligono) {
    // The volume is first sized with no source points and then filled one by one. If it refuses
    // the count, its points and height are not written.
    if (e->m_Volumen.SetPoligono(uint32_t(m_aPuntos.size()), nullptr) != 0) return;
    for (size_t i = 0; i < m_aPuntos.size(); ++i) e->m_Volumen.m_pPuntos[i] = m_aPuntos[i];
    e->m_Volumen.SetAltura(m_fAltura);
  } else if (m_bCilindro) {
    e->m_Volumen.SetCilindro(m_fRadio, m_fAltura);
  }
  e->m_uComparablesValidos = 0;
}

void CModelo3DMundo::SetPosicion(float x, float y, float z) {
  m_vPos = {x, y, z};
  // The commas keep all the writes under the if. The volume and the visual move together, and the
  // entity's m_uComparablesValidos is zeroed as after each change of place, angle or shape here.
  if (GEEntidadVisual* e = GetEntidad()) e->m_vPosVolumen = e->m_vPosVisual = m_vPos, e->m_uComparablesValidos = 0;
}

void CModelo3DMundo::SetEscala(float fModelo, float fSombra) {
  m_fEscala = fModelo, m_fEscalaSombra = fSombra;
  if (GEReproductorAnimacion* r = GetReproductor()) r->GetEstado().m_fEscala = fModelo;
}

void CModelo3DMundo::SetPosicionSombra(const TVector3& v) {
  // Outside mode 1 the position is not even stored, so GetPosicionSombra keeps its earlier value.
  if (m_iModoSombra != 1) return;
  m_vPosSombra = v;
  if (GEEntidadVisual* e = GetEntidadSombra()) e->m_vPosVolumen = e->m_vPosVisual = v, e->m_uComparablesValidos = 0;
}

void CModelo3DMundo::SetAngulo(uint32_t a) {
  m_aAngulo = a;
  // An entity already at this angle is left alone, which keeps its m_uComparablesValidos as it
  // was.
  for (GEEntidadVisual* e : {GetEntidad(), GetEntidadSombra()})
    if (e && e->m_iAngulo != a) e->m_iAngulo = a, e->m_uComparablesValidos = 0;
}

void CModelo3DMundo::SetFrame(float f) {
  m_fFrame = f;
  if (GEReproductorAnimacion* r = GetReproductor()) r->SetFrame(f);
}

int32_t CModelo3DMundo::GetNumFrames() const {
  const GEReproductorAnimacion* r = GetReproductor();
  return r ? int32_t(r->GetCursor().GetNumFrames()) : 0;
}

int32_t CModelo3DMundo::GetNumSecuencias() const {
  const GEReproductorAnimacion* r = GetReproductor();
  return r && r->GetDatos() ? int32_t(r->GetDatos()->GetTablaSecuencias().GetNum()) : 0;
}

const GESecuenciaAnimacion* CModelo3DMundo::GetSecuencia(int32_t i) const {
  const GEReproductorAnimacion* r = GetReproductor();
  // The sign is tested before the cast, since -1 would become index 4294967295.
  if (i < 0 || !r || !r->GetDatos()) return nullptr;
  return r->GetDatos()->GetTablaSecuencias().GetSecuencia(uint32_t(i));
}

void CModelo3DMundo::Actualiza() {
  if (!m_pGrafico) return;
  TGrafico& g = *m_pGrafico;
  GEReproductorAnimacion& r = *g.pReproductor;
  const GECursorAnimacion& c = r.GetCursor();
  // With 10 frames this is 9: a forward cursor standing at exactly 9 goes back to 0 before the
  // pose is taken. The comparison is exact, so a cursor at 8.5 does not match.
  const float fUltimo = float(c.GetNumFrames()) - 1.0f;
  // A model started on a whole frame loops whatever its sequence's loop flag says.
  if (c.EsAdelante() ? c.GetFrame() == fUltimo : c.GetFrame() == 0.0f) r.SetFrame(0.0f);
  m_fFrame = c.GetFrame();
  g.pVisual->SetReproductor(&r);
  if (g.pSombra) {
    GEEstadoModelo3D& e = g.pSombra->GetEstado();
    // The whole state is copied first and then overridden. In the other order the copy would bring
    // back the main player's hidden shadow, its visible meshes and its scale.
    e = r.GetEstado();
    e.m_iObjeto = -1;
    e.m_iObjetoSombra = 0;
    e.m_fEscala = m_fEscalaSombra;
    g.pVisualSombra->SetReproductor(g.pSombra.get());
  }
  // Advancing comes last, so m_fFrame and the poses handed over above belong to the frame before
  // this step.
  r.Avanza(1.0f);
  if (g.pResaltado) g.pResaltado->Actualiza();
}

void CModelo3DMundo::IniciaResaltado(int32_t iModo, uint8_t uOpcion) {
  if (IResaltadoModelo* p = GetResaltado()) p->Inicia(iModo, uOpcion);
}

// Mode -1 asks the running highlight for its end.
void CModelo3DMundo::ParaResaltado() { IniciaResaltado(-1, 0); }

void CModelo3DMundo::SetColorResaltado(uint8_t r, uint8_t g, uint8_t b) {
  if (IResaltadoModelo* p = GetResaltado()) p->SetColor(r, g, b);
}

int32_t CModelo3DMundo::SetPoligono(int32_t n, const TVector2* pPuntos, float fAltura) {
  // Checked before any field changes. Zero points with a null pointer pass and store an empty
  // prism.
  if (n < 0 || (n > 0 && !pPuntos)) return 1;
  m_aPuntos.assign(pPuntos, pPuntos + n);
  m_bPoligono = 1;
  m_bCilindro = 0;
  m_fAltura = fAltura;
  AplicaVolumen();
  return 0;
}

int32_t CModelo3DMundo::SetCilindro(float fRadio, float fAltura) {
  m_bCilindro = 1;
  m_bPoligono = 0;
  // The two shapes exclude each other; clearing the points also makes a later save write a count
  // of 0.
  m_aPuntos.clear();
  m_fRadio = fRadio;
  m_fAltura = fAltura;
  AplicaVolumen();
  return 0;
}

void CModelo3DMundo::SetSecuencia(const char* szNombre) {
  if (szNombre && szNombre[0]) CopiaCortada(m_szSecuencia, sizeof m_szSecuencia, szNombre);
  m_fFrame = 0.0f;
  GEReproductorAnimacion* r = GetReproductor();
  if (!r) return;
  // Plays the stored copy, not the argument, so the name that runs is the one a save writes.
  if (szNombre && szNombre[0]) r->PlaySecuencia(m_szSecuencia, 0.0f, true);
  else r->PlaySecuenciaIndice(0, 0.0f, true);
}

void CModelo3DMundo::SetCuadroReferencia(const TVector3 (&cuadro)[4]) {
  for (int i = 0; i < 4; ++i) m_Cuadro[i] = cuadro[i];
  // Neither the quad nor this flag is in the saved record, and a load resets both through Libera,
  // so the owner has to set them again.
  m_bRecorte = 1;
}

// Assigning a default object puts every field back to its initial value and destroys the graphic,
// which takes its entities out of the scene. A new field is covered if it has an initializer in
// the class.
void CModelo3DMundo::Libera() { *this = CModelo3DMundo(); }

namespace {

void PonF32(uint8_t* p, float f) {
  uint32_t u;
  // Copies the float's bits without converting the value: 1.0f is 0x3F800000 and is stored as 00
  // 00 80 3F.
  std::memcpy(&u, &f, 4);
  PonU32LE(p, u);
}

void PonVector(uint8_t* p, const TVector3& v) {
  PonF32(p, v.x), PonF32(p + 4, v.y), PonF32(p + 8, v.z);
}

TVector3 LeeVector(const uint8_t* p) { return {LeeF32LE(p), LeeF32LE(p + 4), LeeF32LE(p + 8)}; }

}  // namespace

int32_t CModelo3DMundo::Serializa(bool bGraba, CStreamGrabacarga* pStream) {
  // Starts zeroed so that the bytes no field uses (2, 3, 166 and 167) are saved as 0. The offsets
  // are the record's format: the file name fills 9 to 71, the sequence 100 to 159, and the point
  // count ends the block at 183.
  uint8_t b[TAM_BLOQUE_ESTADO] = {};
  if (bGraba) {
    b[0] = m_bListo, b[1] = m_bPreferido;
    PonU32LE(b + 4, static_cast<uint32_t>(m_iModoSombra));
    b[8] = m_bEstatico;
    std::memcpy(b + 9, m_szFichero, TAM_FICHERO);
    PonVector(b + 72, m_vPos);
    PonVector(b + 84, m_vPosSombra);
    PonU32LE(b + 96, m_aAngulo);
    std::memcpy(b + 100, m_szSecuencia, TAM_SECUENCIA);
    PonU32LE(b + 160, static_cast<uint32_t>(m_iEscenario));
    b[164] = m_bCilindro, b[165] = m_bPoligono;
    // The frame the player stands at: the one kept at the last tick is a tick's advance behind it.
    const GEReproductorAnimacion* r = GetReproductor();
    PonF32(b + 168, m_fAltura), PonF32(b + 172, m_fRadio), PonF32(b + 176, r ? r->GetCursor().GetFrame() : m_fFrame);
    PonU32LE(b + 180, static_cast<uint32_t>(m_aPuntos.size()));
  }
  if (GrabaCargaCampo(pStream, bGraba, b, TAM_BLOQUE_ESTADO) != 0) return 1;
  uint32_t nPuntos = static_cast<uint32_t>(m_aPuntos.size());
  if (!bGraba) {
    // Has to come before the fields are filled. It also zeroes both name arrays, so copying one
    // byte less than their size leaves the final 0 in place.
    Libera();
    m_bListo = b[0] ? 1 : 0, m_bPreferido = b[1] ? 1 : 0;
    m_iModoSombra = LeeI32LE(b + 4);
    if (m_iModoSombra < 0 || m_iModoSombra > 2) return FallaCarga(bGraba);
    m_bEstatico = b[8] ? 1 : 0;
    // The names end in 0 whatever the record holds.
    std::memcpy(m_szFichero, b + 9, TAM_FICHERO - 1);
    m_vPos = LeeVector(b + 72);
    m_vPosSombra = LeeVector(b + 84);
    m_aAngulo = LeeU32LE(b + 96);
    std::memcpy(m_szSecuencia, b + 100, TAM_SECUENCIA - 1);
    m_iEscenario = LeeI32LE(b + 160);
    m_bCilindro = b[164] ? 1 : 0, m_bPoligono = b[165] ? 1 : 0;
    m_fAltura = LeeF32LE(b + 168), m_fRadio = LeeF32LE(b + 172), m_fFrame = LeeF32LE(b + 176);
    nPuntos = LeeU32LE(b + 180);
    // Each point takes 8 bytes, so 80 bytes left admit 10 points. Dividing avoids the wrap of a
    // 32-bit product (0x20000000 * 8 gives 0), and the test precedes the resize so that a corrupt
    // count allocates nothing.
    if (nPuntos > pStream->DameRestantes() / 8) return FallaCarga(bGraba);
    m_aPuntos.resize(nPuntos);
  }
  // One loop serves both directions, because a load has already sized the vector.
  for (TVector2& p : m_aPuntos) {
    uint8_t q[8];
    if (bGraba) PonF32(q, p.x), PonF32(q + 4, p.y);
    if (GrabaCargaCampo(pStream, bGraba, q, 8) != 0) return FallaCarga(bGraba);
    if (!bGraba) p = {LeeF32LE(q), LeeF32LE(q + 4)};
  }
  // The highlight word and, when it is set, the highlight's record.
  IResaltadoModelo* pResaltado = GetResaltado();
  std::unique_ptr<IResaltadoModelo> pLeido;
  uint8_t w[4] = {};
  if (bGraba) PonU32LE(w, pResaltado ? 1u : 0u);
  if (GrabaCargaCampo(pStream, bGraba, w, 4) != 0) return FallaCarga(bGraba);
  if (!bGraba && LeeU32LE(w) != 0) {
    // Without a highlight to read it the record's length is unknown: refused.
    if (g_ServiciosUnidades.fnCreaResaltado) pLeido.reset(g_ServiciosUnidades.fnCreaResaltado());
    // The highlight is read into pLeido before any graphic exists, so the stream moves past its
    // record even when the model ends up undrawn.
    pResaltado = pLeido.get();
    if (!pResaltado) return FallaCarga(bGraba);
  }
  if (pResaltado && pResaltado->grabacarga(bGraba, pStream) != 0) return FallaCarga(bGraba);
  if (bGraba || !m_bListo) return 0;
  // A scene that cannot hold the graphic leaves the state undrawn.
  if (!ConstruyeGrafico()) return 0;
  // ConstruyeGrafico applies the list, static state, shadow mode, scale and sequence, and starts
  // at frame 0. The rest of the loaded state reaches the new entities and player only through
  // these calls.
  if (m_pGrafico) {
    const float fFrame = m_fFrame;
    SetFrame(fFrame);
    AplicaVolumen();
    SetPosicion(m_vPos.x, m_vPos.y, m_vPos.z);
    SetPosicionSombra(m_vPosSombra);
    SetAngulo(m_aAngulo);
    if (pLeido) {
      m_pGrafico->pResaltado = std::move(pLeido);
      // Asocia and not Init, so that what the record restored keeps running on the new entity.
      m_pGrafico->pResaltado->Asocia(m_pGrafico->pEntidad, 0, 1);
      m_pGrafico->pResaltado->CreaVisual();
    }
  }
  return 0;
}

// A failed load leaves nothing behind; a failed save changes nothing.
int32_t CModelo3DMundo::FallaCarga(bool bGraba) {
  // Also puts m_bListo back to 0, so EstaListo answers false after a load that broke off midway.
  if (!bGraba) Libera();
  return 1;
}
