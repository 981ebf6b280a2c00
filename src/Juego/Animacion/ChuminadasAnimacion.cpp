/*
 * Runs three kinds of scene decoration: a placed animated model, a smoke effect and the bubble
 * trail of a harpoon. Each one builds its resources first and sets m_bActivo only once that has
 * worked; Run then advances it every tick and Fin releases it. Loading starts with Fin, reads the
 * base record, which brings back m_bActivo, and goes on to the own fields only if that is set.
 * What follows differs: the model loads its own state, the smoke is built anew from its saved
 * parameters, and the harpoon returns without its effect group.
 */
#include "Juego/Animacion/ChuminadasAnimacion.h"

#include <cmath>
#include <cstring>

#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Volumen.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

// ---- ANIM_SIMPLE ----

int32_t ChuminadaAnimSimple::ModoSombra(const char* szSombra) {
  // A null name and an unknown word give the same result, the shadow that goes with the model, so
  // a misspelt word in the data raises no error.
  if (!szSombra) return SOMBRA_CON_MODELO;
  if (std::strcmp(szSombra, "SINSOMBRA") == 0) return SOMBRA_NINGUNA;
  if (std::strcmp(szSombra, "SEPARADA") == 0) return SOMBRA_SEPARADA;
  return SOMBRA_CON_MODELO;
}

int32_t ChuminadaAnimSimple::Init(const CMsb* pDatos) {
  if (!pDatos) return 1;
  TVector3 vPos{0, 0, 0};
  pDatos->GetVector3Def("XYZ", vPos, 0, 0, 0);
  // Whole degrees to a binary angle, wrapped through 64 bits so any value is defined.
  const uint32_t aAngulo = det::angle_from_degrees(pDatos->GetIntDef("ANG", 0));
  char szAbi[50] = {}, szSecuencia[50] = {}, szSombra[40] = {};
  pDatos->GetStringDef("ABI", szAbi, sizeof szAbi, "");
  pDatos->GetStringDef("SECUENCIA", szSecuencia, sizeof szSecuencia, "");
  pDatos->GetStringDef("SOMBRA", szSombra, sizeof szSombra, "");
  return InitConParametros(szAbi, szSecuencia, pDatos->GetIntDef("ESC", 0), vPos, aAngulo, ModoSombra(szSombra),
                           float(pDatos->GetIntDef("RADIO", 0)), float(pDatos->GetIntDef("ALTURA", 0)),
                           pDatos->GetFloatDef("FRAMEINICIAL", 0));
}

int32_t ChuminadaAnimSimple::InitConParametros(const char* szFichero, const char* szSecuencia, int32_t iEscenario,
                                               const TVector3& vPos, uint32_t aAngulo, int32_t iSombra, float fRadio,
                                               float fAltura, float fFrameInicial) {
  // Both flags are down before the model is touched, so a failed Init leaves an inactive
  // decoration that Run and Fin ignore.
  m_bActivo = 0;
  m_bConModelo = false;
  if (m_Modelo.Init(iEscenario, szFichero, nullptr, iSombra, false) != 0) return 1;
  m_iModoSombra = iSombra;
  m_Modelo.SetCilindro(fRadio, fAltura);
  m_Modelo.SetPosicion(vPos.x, vPos.y, vPos.z);
  m_Modelo.SetAngulo(aAngulo);
  m_Modelo.SetSecuencia(szSecuencia);
  m_Modelo.SetFrame(fFrameInicial);
  // A separate shadow has a position of its own and is placed where the model stands.
  if (iSombra == SOMBRA_SEPARADA) m_Modelo.SetPosicionSombra(vPos);
  m_bActivo = 1;
  m_bConModelo = true;
  return 0;
}

void ChuminadaAnimSimple::Run() {
  if (m_bConModelo) m_Modelo.Actualiza();
}

void ChuminadaAnimSimple::Fin() {
  // The flags are cleared below, so a second Fin releases nothing.
  if (m_bActivo && m_bConModelo) m_Modelo.Libera();
  m_bConModelo = false;
  m_bActivo = 0;
}

int32_t ChuminadaAnimSimple::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Fin();
  if (CChuminada::GrabaCarga(bGraba, pStream) != 0) return 1;
  // An inactive decoration has no model data after its base record, on writing as on reading.
  if (!m_bActivo) return 0;
  if (m_Modelo.Serializa(bGraba != 0, pStream) != 0) {
    if (!bGraba) Fin();
    return 1;
  }
  if (bGraba) return 0;
  // These two are not fields of the record: they are taken from the model once it has loaded.
  m_bConModelo = m_Modelo.EstaListo();
  m_iModoSombra = m_Modelo.GetModoSombra();
  return 0;
}

// ---- HUMO ----

namespace {
// The smoke with its end-active bit set from the decoration's effect flag.
class EfectoHumoChuminada : public GEEfectoHumo {
 public:
  // Changes this one bit and keeps the other flags.
  void SetTerminaActivo(bool b) { m_iFlags = b ? (m_iFlags | TERMINA_ACTIVO) : (m_iFlags & ~TERMINA_ACTIVO); }
};
}  // namespace

ChuminadaHumo::ChuminadaHumo() = default;
// Calls Destruye and not Fin, so the effect is freed even when m_bActivo is 0.
ChuminadaHumo::~ChuminadaHumo() { Destruye(); }

// Builds the effect, then a visual that points at it, then the scene entity that shows the visual.
// InitConParametros and a load both come through here, so the members it reads must be set first.
// On failure nothing of it is left and the result is 1.
int32_t ChuminadaHumo::Construye() {
  Destruye();
  auto pEfecto = std::make_unique<EfectoHumoChuminada>();
  // A negative first parameter becomes 0 before the cast; -1 would otherwise turn into 4294967295.
  if (pEfecto->Crea(uint32_t(m_iParametro1 < 0 ? 0 : m_iParametro1), m_iParametro2, nullptr) != 0) return 1;
  pEfecto->SetPosicion(m_vPos);
  pEfecto->SetTerminaActivo(m_bEfecto != 0);
  m_pEfecto = std::move(pEfecto);
  m_pEfecto->Activa();
  GEFondo3D* pFondo = g_pMundo ? g_pMundo->GetFondo(m_iEscenario) : nullptr;
  auto* pVisual = new GEVisualEfecto();
  GEEntidadVisual* e = pFondo && pVisual->Init(m_pEfecto.get()) == 0 ? pFondo->CreaEntidad(&pFondo->m_lBichos) : nullptr;
  // Until SetVisual succeeds the visual belongs to this method, so each failure deletes it here,
  // along with the entity if one was created. Once SetVisual has succeeded it must not be deleted
  // here.
  if (!e || e->SetNumVisuales(1) || !e->SetVisual(pVisual, 0)) {
    delete pVisual;
    if (e) DestruyeEntidadVisual(&pFondo->m_lBichos, e);
    m_pEfecto.reset();
    return 1;
  }
  e->m_Volumen.SetCilindro(LADO_VOLUMEN, LADO_VOLUMEN);
  e->m_vPosVolumen = e->m_vPosVisual = m_vPos;
  e->SetOculta(false);
  // Stored only when all is in place, so Destruye never meets a half-built entity.
  m_pEntidad = e;
  return 0;
}

// The entity goes first (its visual points at the effect), then the effect. An entity its scene
// already dropped (a scene that was reset) is not touched.
void ChuminadaHumo::Destruye() {
  if (m_pEntidad) {
    GEFondo3D* pFondo = g_pMundo ? g_pMundo->GetFondo(m_iEscenario) : nullptr;
    if (pFondo && pFondo->m_lBichos.Busca(m_pEntidad)) DestruyeEntidadVisual(&pFondo->m_lBichos, m_pEntidad);
    m_pEntidad = nullptr;
  }
  m_pEfecto.reset();
}

int32_t ChuminadaHumo::InitConParametros(int32_t iEscenario, const TVector3& vPos, int32_t iParametro1,
                                         int32_t iParametro2, bool bEfecto, int32_t iTicks) {
  m_iEscenario = iEscenario;
  m_vPos = vPos;
  m_iParametro1 = iParametro1, m_iParametro2 = iParametro2;
  m_bEfecto = bEfecto ? 1 : 0;
  m_iTicks = iTicks;
  m_bParado = 0;
  // The parameters above must be stored before this call, which takes no arguments and reads them
  // from the members.
  if (Construye() != 0) return 1;
  m_bActivo = 1;
  return 0;
}

void ChuminadaHumo::Run() {
  if (!m_pEfecto) return;  // named in mission data: nothing was built
  if (!m_bParado) {
    // With 3 ticks the count goes 2, 1, 0 and emission stops in the third Run; with 0 it stops in
    // the first. A negative count moves away from zero, so it does not stop the emission.
    if (m_iTicks != 0) --m_iTicks;
    if (m_iTicks == 0) {
      m_pEfecto->Desactiva();
      m_bParado = 1;
    }
  }
  // The update goes on after Desactiva, so that the effect can reach its end and EstaTerminada can
  // report it.
  m_pEfecto->Actualiza();
}

bool ChuminadaHumo::EstaTerminada() { return !m_pEfecto || m_pEfecto->HaTerminado(); }

void ChuminadaHumo::Fin() {
  if (m_bActivo) Destruye();
  m_bActivo = 0;
}

int32_t ChuminadaHumo::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Fin();
  if (CChuminada::GrabaCarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  // The same calls write and read, so their order is the format of the record: moving one makes
  // earlier saves unreadable. The three filler bytes after each flag round it up to four.
  CCampoGrabacarga c(bGraba != 0, pStream);
  uint8_t aRelleno[3] = {};
  c.I32(m_iEscenario);
  c.Byte(m_bParado), c.Bytes(aRelleno, 3);
  c.I32(m_iTicks);
  c.I32(m_iParametro1), c.I32(m_iParametro2);
  c.Byte(m_bEfecto), c.Bytes(aRelleno, 3);
  c.Vector(m_vPos);
  if (!c.Bien()) {
    // Nothing has been built yet at this point, so clearing the flag is enough.
    if (!bGraba) m_bActivo = 0;
    return 1;
  }
  if (bGraba) return 0;
  // A smoke saved after its emission ended stays off; one that cannot be rebuilt ends at once.
  if (Construye() != 0) return 0;
  // Construye activates the effect, so a smoke that had already stopped must be switched off
  // again.
  if (m_bParado) m_pEfecto->Desactiva();
  return 0;
}

// ---- ARPON ----

namespace {
constexpr int32_t TIPO_BURBUJAS = 9;
constexpr float ALTURA_ESTELA = 50.0f;
constexpr float MEDIO_ANCHO_ESTELA = 3.0f;
TVector3 Suma(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
}  // namespace

ChuminadaArpon::ChuminadaArpon() = default;
ChuminadaArpon::~ChuminadaArpon() { ChuminadaArpon::Fin(); }

// Lays the trail from the harpoon node of the shooter towards m_vObjetivo. m_vDireccion is the
// shot scaled to AVANCE, the advance of one tick, and m_vPaso is an eighth of it, the gap between
// neighbouring emitters. m_pTirador and m_vObjetivo must be set before the call.
int32_t ChuminadaArpon::ConstruyeEstela() {
  // The old group goes first, so a failure leaves none, which Run and EstaTerminada accept.
  m_pGrupo.reset();
  if (!m_pTirador) return 1;
  const Animador* pAnimador = m_pTirador->m_pAnimador;
  // Without an animator the offset is zero and the trail starts at the unit's own position.
  const TVector3 vNodo = pAnimador ? pAnimador->GetPosicionNodoGirada("ARPON", nullptr) : TVector3{0, 0, 0};
  const TVector3 vInicio = Suma(vNodo, m_pTirador->m_Pos.vPos);
  const int32_t iEscenario = m_pTirador->m_Pos.pSector ? m_pTirador->m_Pos.pSector->GetIndiceEscenario() : -1;
  auto pGrupo = std::make_unique<CGrupoEfectos>();
  if (pGrupo->Init(iEscenario, vInicio, m_pTirador->m_aAngulo, NUM_EMISORES, 0.0f, -1.0f) != 0) return 1;
  TVector3 d{m_vObjetivo.x - vInicio.x, m_vObjetivo.y - vInicio.y, m_vObjetivo.z - vInicio.z};
  const float fDistancia = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The volume: a flat box along the shot, in the group's own frame.
  if (GEVolumen* v = pGrupo->GetVolumen(); v && v->SetPoligono(4, nullptr) == 0) {
    // x runs along the shot from 0 to its length and y across it, 3 to each side, so the box is 6
    // wide.
    const TVector2 aPuntos[4] = {
        {0, -MEDIO_ANCHO_ESTELA}, {0, MEDIO_ANCHO_ESTELA}, {fDistancia, MEDIO_ANCHO_ESTELA}, {fDistancia, -MEDIO_ANCHO_ESTELA}};
    for (int i = 0; i < 4; ++i) v->m_pPuntos[size_t(i)] = aPuntos[i];
    v->SetAltura(ALTURA_ESTELA);
  }
  // A target on the start point gives no direction: the bubbles stay where they are born.
  const float fEscala = fDistancia > 0 ? AVANCE / fDistancia : 0.0f;
  m_vDireccion = {d.x * fEscala, d.y * fEscala, d.z * fEscala};
  m_vPaso = {m_vDireccion.x * 0.125f, m_vDireccion.y * 0.125f, m_vDireccion.z * 0.125f};
  // A shot shorter than one tick's advance still ends (-1 would be a trail without end).
  const int32_t iFrames = int32_t(fDistancia / AVANCE);
  // A shot 3.5 advances long gives 3 frames and an end of 2; one of half an advance gives 0 and an
  // end of 0.
  const int32_t iFin = iFrames > 0 ? iFrames - 1 : 0;
  m_vEstela = vInicio;
  // Emitter i starts i steps along the shot. The loop leaves m_vEstela one step past the last
  // emitter, which is where Run takes it up.
  for (int32_t i = 0; i < NUM_EMISORES; ++i) {
    pGrupo->SetEfecto(i, TIPO_BURBUJAS, m_vEstela, m_vPaso, 0, iFin);
    pGrupo->SetQuitarAlTerminar(i, true);
    m_vEstela = Suma(m_vEstela, m_vPaso);
  }
  m_pGrupo = std::move(pGrupo);
  return 0;
}

int32_t ChuminadaArpon::Init(CBicho* pTirador, const TVector3& vObjetivo) {
  // Drops the trail of an earlier shot, so the same object can be used again.
  Fin();
  m_pTirador = pTirador;
  m_vObjetivo = vObjetivo;
  if (ConstruyeEstela() != 0) return 1;
  m_bActivo = 1;
  return 0;
}

void ChuminadaArpon::Run() {
  if (!m_pGrupo) return;
  // The group is updated before the emitters move: the first tick uses the places given at the
  // start, and each later one those set by the tick before.
  m_pGrupo->Actualiza();
  for (int32_t i = 0; i < NUM_EMISORES; ++i) {
    m_pGrupo->SetPosicionEfecto(i, m_vEstela);
    m_vEstela = Suma(m_vEstela, m_vPaso);
  }
}

// No group counts as finished, which is what lets a loaded harpoon end.
bool ChuminadaArpon::EstaTerminada() { return !m_pGrupo || m_pGrupo->HaTerminado(); }

void ChuminadaArpon::Fin() {
  m_pGrupo.reset();
  m_bActivo = 0;
}

int32_t ChuminadaArpon::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Fin();
  if (CChuminada::GrabaCarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba != 0, pStream);
  for (TVector3* v : {&m_vEstela, &m_vDireccion, &m_vPaso}) c.F32(v->x), c.F32(v->y), c.F32(v->z);
  // A load without a shooter is refused like a broken record, and Fin leaves the harpoon inactive.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pTirador, pStream) != 0 || (!bGraba && !m_pTirador)) {
    if (!bGraba) Fin();
    return 1;
  }
  // The record holds no target to aim a new trail at: a loaded harpoon leaves no more bubbles
  // and ends at its first tick.
  return 0;
}
