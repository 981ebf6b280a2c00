// The animator's shared machinery: definition and controller, playing with the definition's
// blending rules, the per-tick advance with node events, sounds and footsteps, aspects and queries.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/CacheImagenes3D.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Animacion/AvancePaso_local.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Animacion/SonidosSecuencia.h"
#include "Juego/Animacion/TablaIconosEstado.h"
#include "Juego/Animacion/TickAnimador_local.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

// Ties a unit to a shared animation definition and to a controller that plays it. CambiaAni
// borrows the definition and builds the controller; PonSecuencia picks a direct or a blended
// start, and either one ends in HazActual, which refreshes what depends on the current sequence.
// Each advance moves the player and hands the old and new frames to TrasAvanzar for node events
// and sounds. IniciaModulo has to make the mission's caches before a definition can be found, and
// animators must stop using theirs before LiberaModulo deletes them.
TServiciosAnimacionUnidades g_ServiciosAnimacionUnidades;

// Any derived part is already destroyed by now, so the call names this class's own Libera.
Animador::~Animador() { Animador::Libera(); }

// Returns the fields to their starting values. Visual entities go before the controller whose pose
// they draw. The sequence id ends at -1, which makes a following CambiaAni pick a starting
// sequence instead of keeping one. Effect groups are not handled here, so both Init methods call
// Libera first.
void Animador::ReiniciaAnimador() {
  DestruyeEntidades();
  delete m_pCtrlAnim;
  m_pCtrlAnim = nullptr;
  m_fLongitud = 1.0f;
  // Previous and current angle start equal, so CorrigeAnguloGiro sees a zero turn until one of
  // them changes.
  m_aAnguloAnterior = m_aAngulo = 0;
  m_vPosicionAnterior = m_vPosicion = TVector3{0, 0, 0};
  m_pSectorAnterior = m_pSector = nullptr;
  m_szPropietario = nullptr;
  m_bInicializado = false;
  m_pFicheroAni = nullptr;
  m_iSecuencia = -1;
  m_pSecuencia = nullptr;
  m_pPortador = nullptr;
  m_bVisible = true;
  m_bSombraSeparada = false;
  m_b3D = true;
  m_iEscenario = 0;
  m_sAni.clear();
  m_fPosicionManual = 0;
  m_bPuestaEsteTick = m_bRefrescoPosicion = false;
  m_bGeometriaForzada = false;
  m_iGeometriaForzada = 0;
  m_iAspecto = 0;
  m_bAspectoFijo = false;
  m_bCacheEstatico = m_bCacheNextRender = m_bSangreExtra = m_bSangreIniciada = false;
  m_iValorCacheEstatico = 0;
  m_bPosicionVisualFija = m_bAnguloVisualFijo = m_bOrdenForzado = false;
  m_vPosicionVisual = m_vPosRefFija = m_vPosOrdFija = m_vPosOrdForzada = TVector3{0, 0, 0};
  m_aAnguloVisual = m_aCorreccionGiro = 0;
  m_iMarcaSeleccion = m_iIconoCabeza = 0;
  m_pEnganchadoA = m_pHijoConAvance = nullptr;
  std::memset(m_aColorSombraAlternativa, 0, sizeof m_aColorSombraAlternativa);
  m_bMotionBlur = m_bVisualPreferente = m_bEnSombraAlternativa = false;
  m_Volumen = TVolumen{};
  delete m_pResaltado;
  m_pResaltado = nullptr;
}

// Effects, highlight and entities are released before the early return, because a half-built
// animator can own them with neither the flag nor a controller set. Pointers deleted here are
// nulled, so a second call finds nothing to delete. The definition is only forgotten, not deleted:
// it belongs to the definition cache.
void Animador::Libera() {
  LiberaGruposEfectos();
  delete m_pResaltado;
  m_pResaltado = nullptr;
  DestruyeEntidades();
  if (!m_bInicializado && !m_pCtrlAnim) return;
  delete m_pCtrlAnim;
  m_pCtrlAnim = nullptr;
  m_pFicheroAni = nullptr;
  m_pSecuencia = nullptr;
  m_sAni.clear();
  m_bInicializado = false;
}

// Builds the animator from a unit's record and returns 0, or 1 after releasing whatever was built.
// Without a record it makes the entity and the highlight but no definition, and still succeeds.
// With a record, a missing ANIM tag is a failure, and so is a missing VOL tag when there is an
// entity to give the volume to.
int32_t Animador::Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) {
  // 1, 2.
  Libera();
  ReiniciaAnimador();
  m_iEscenario = iEscenario;
  m_szPropietario = szToken;
  m_bSombraSeparada = bSombraSeparada;
  // Read after ReiniciaAnimador, which sets this flag to false; an earlier read would be lost.
  if (pRegistro) m_bVisualPreferente = pRegistro->GetBoolDef("ORDENACION_PREFERENTE", false);
  CreaEntidad();
  if (pRegistro) m_bMotionBlur = pRegistro->GetBoolDef("MOTIONBLUR_CORRIENDO", false);
  // The definition is read whenever the record names one, also without a scene (nothing is
  // drawn then, the unit still plays).
  bool bFallo = false;
  if (pRegistro && m_pEntidad) {
    const char* szPropietario = szToken ? szToken : "";
    if (const CMsb* pVol = pRegistro->GetTagged("VOL")) {
      if (InitVolumen(pVol) != 0) {
        GLOG("ERR: Init_Volumen->Init devolvio un RET_FAIL\n");
        GLOG("ERR: en la informacion de volumen del animador del Propietario: %s\n", szPropietario);
        bFallo = true;
      }
    } else {
      GLOG("WAR: No Encontrado Tag: %s\n", "VOL");
      GLOG("ERR: en la informacion de volumen del animador del Propietario: %s\n", szPropietario);
      GLOG("ERR: No Encontrado Tag: %s\n", "VOL");
      bFallo = true;
    }
  }
  if (pRegistro && !bFallo) {
    // Zero-filled, so the name is an empty string if the read writes nothing.
    char szAni[261] = {};
    if (const CMsb* p = pRegistro->GetTagged("ANIM")) {
      p->GetString(szAni, sizeof szAni);
      if (CambiaAni(szAni) != 0) {
        GLOG("ERR: Init_FicheroAni->Init devolvio un RET_FAIL\n");
        GLOG("ERR: en el fichero .ani Propietario: %s\n", szToken ? szToken : "");
        bFallo = true;
      }
    } else {
      GLOG("WAR: No Encontrado Tag: %s\n", "ANIM");
      GLOG("ERR: en el fichero .ani Propietario: %s\n", szToken ? szToken : "");
      GLOG("ERR: No Encontrado Tag: %s\n", "ANIM");
      bFallo = true;
    }
  }
  if (!bFallo && m_pEntidad) {
    m_pResaltado = new CResaltado();
    // Made after CambiaAni because m_b3D, which comes from the definition, chooses the slots: the
    // model and highlight slots in 3D, 0 and 1 otherwise.
    m_pResaltado->Init(m_pEntidad, m_b3D ? int32_t(RANURA_MODELO) : 0, m_b3D ? int32_t(RANURA_RESALTADO) : 1);
  }
  // 8.
  if (bFallo) {
    Animador::Libera();  // what was built, whatever the class thinks of its own state
    return 1;
  }
  m_bInicializado = true;
  m_pPortador = nullptr;
  // The token is borrowed for the messages of this call only, so the caller's string need not
  // outlive Init.
  m_szPropietario = nullptr;
  return 0;
}

// Starts from a definition name and explicit radius and height instead of a record. The volume is
// filled after the reset, which would wipe it, and applied once the entity exists. No highlight is
// made on this path. Returns 1, with everything released, when the definition is not found.
int32_t Animador::InitAni(int32_t iEscenario, const char* szAni, float fRadio, float fAltura,
                          bool bSombraSeparada) {
  Libera();
  ReiniciaAnimador();
  m_Volumen.iTipo = 1;
  m_Volumen.fRadio = fRadio;
  m_Volumen.fAltura = fAltura;
  m_iEscenario = iEscenario;
  m_bSombraSeparada = bSombraSeparada;
  CreaEntidad();
  AplicaVolumen();
  if (CambiaAni(szAni) != 0) {
    Animador::Libera();
    return 1;
  }
  m_bInicializado = true;
  return 0;
}

// Changes the definition, also on an animator that is already playing. The lookup comes before any
// change, so when it fails the old definition, controller and sequence stay as they were. The
// definition remains owned by the cache; the controller is owned here.
int32_t Animador::CambiaAni(const char* szNombre) {
  // 1.
  FicheroAni* pAni = g_pGestorFicherosAni ? g_pGestorFicherosAni->GetAni(szNombre) : nullptr;
  if (!pAni) return 1;
  // 2.
  m_pFicheroAni = pAni;
  m_sAni = pAni->m_sNombre;
  m_b3D = pAni->m_b3D;
  // 5.
  CCtrlAnim* pNuevo = pAni->CreaControlador(m_bSombraSeparada).release();
  // The old controller is deleted only after it has copied its reference frame into the new one,
  // so both must exist at this point.
  if (m_pCtrlAnim) {
    m_pCtrlAnim->CopiaCuadroReferencia(pNuevo);
    delete m_pCtrlAnim;
  }
  m_pCtrlAnim = pNuevo;
  // 3 (after the controller: the visual draws its pose), 4.
  CreaVisuales();
  ColocaVisualModelo();
  RehaceMarcas(false);
  // 6.
  AplicaSombraEscenario();
  // 7.
  bool bMantenida = false;
  // A unit keeps its sequence id when the new definition has it too, but starts it again. The
  // direct start skips the transition rules, and its HazActual moves m_pSecuencia from the old
  // definition's entry to the new one's.
  if (m_iSecuencia != -1 && pAni->GetSecuencia(m_iSecuencia, false) && m_b3D) {
    PonSecuenciaDirecta(m_iSecuencia, -1.0f, true);
    bMantenida = true;
  }
  // 9.
  if (m_b3D && !bMantenida) {
    int32_t iId = -1;
    // Tried in order, the first one present wins: a definition with only SEC_QUIETO and SEC_BASE
    // starts in SEC_QUIETO. With none of the three its first sequence is used, and with no
    // sequence at all nothing starts.
    for (int32_t i : {SEC_QUIETO_DE_PIE, SEC_QUIETO, SEC_BASE}) {
      if (pAni->GetSecuencia(i, false)) {
        iId = i;
        break;
      }
    }
    if (iId == -1) iId = pAni->GetPrimeraSecuencia();
    if (iId != -1) PonSecuenciaDirecta(iId, -1.0f, true);
  }
  // 8.
  if (m_bCacheNextRender && m_pEntidad) m_pEntidad->m_iClase = 0;
  // The request counts once, so it is cleared even when there is no entity to apply it to.
  m_bCacheNextRender = false;
  // 10.
  if (pAni->m_fFactorCorpulencia != -1.0f && m_pCtrlAnim) m_pCtrlAnim->SetEscala(pAni->m_fFactorCorpulencia);
  return 0;
}

// ---- Playing ----

int32_t Animador::PonSecuencia(int32_t iId, bool bDada, bool bMezcla, int32_t iTicks, bool bSincronizada, float fInicio,
                               bool bAdelante) {
  // 1.
  const TSecuenciaAni* pDestino = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, true) : nullptr;
  if (!pDestino) return 1;
  // 2.
  const bool bDeNinguno = pDestino->m_bHayTransiciones && pDestino->m_Transiciones.bDeNinguno;
  if (!bDeNinguno) {
    // 3.
    bool bParticular = false;
    if (m_pSecuencia && m_pSecuencia->m_bHayTransiciones) {
      // The first entry for the target overrides the caller even when bDada is set. Zero ticks
      // mean a cut: if the caller asks for a 10-tick blend and the entry says 0, bMezcla becomes
      // false and the sequence starts directly.
      for (const TTransicionParticular& t : m_pSecuencia->m_Transiciones.aParticulares) {
        if (t.iSecuencia != iId) continue;
        iTicks = t.iTicks;
        bMezcla = iTicks != 0;
        bSincronizada = t.bSincronizada != 0;
        bParticular = true;
        break;
      }
    }
    // 4.
    if (!bParticular && !bDada) {
      // Only -1 means unset; 0 is a real value that asks for a cut. With 0 as the current
      // sequence's exit time and 8 as the target's entry time, the 0 is taken and the 8 is never
      // looked at.
      if (m_pSecuencia && m_pSecuencia->m_bHayTransiciones && m_pSecuencia->m_Transiciones.iTicksATodas != -1) {
        iTicks = m_pSecuencia->m_Transiciones.iTicksATodas;
        bMezcla = iTicks != 0;
        bSincronizada = false;
      } else if (pDestino->m_bHayTransiciones && pDestino->m_Transiciones.iTicksDeTodas != -1) {
        iTicks = pDestino->m_Transiciones.iTicksDeTodas;
        bMezcla = iTicks != 0;
        bSincronizada = false;
      }
    }
    // 5.
    if (bMezcla) return PonSecuenciaMezclada(iId, iTicks, bSincronizada, fInicio, bAdelante);
  }
  // 6.
  return m_b3D ? PonSecuenciaDirecta(iId, fInicio, bAdelante) : 0;
}

namespace {

// Shifts the requested start by the sequence's own first frame, treating a negative request as 0.
// With a first frame of 5, -1 gives 5 and 3 gives 8. Without a first frame the request passes
// unchanged, so a -1 still reaches the controller as -1.
float InicioDeSecuencia(const TSecuenciaAni& s, float fInicio) {
  return s.m_fFrameInicial > 0 ? (fInicio >= 0 ? fInicio : 0.0f) + s.m_fFrameInicial : fInicio;
}

}  // namespace

// Starts the sequence with no blend. An id missing from the definition returns 1 and changes
// nothing. A controller failure is logged and returned, yet the sequence still becomes the current
// one, so m_iSecuencia tells what was asked for and not what the controller accepted.
int32_t Animador::PonSecuenciaDirecta(int32_t iId, float fInicio, bool bAdelante) {
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, false) : nullptr;
  if (!s) return 1;
  fInicio = InicioDeSecuencia(*s, fInicio);
  int32_t iResultado = 0;
  // The controller takes the index stored in the definition's entry, not the global sequence id.
  if (m_b3D && m_pCtrlAnim) iResultado = m_pCtrlAnim->PlaySecuenciaIndice(s->m_iSecuenciaAbi, fInicio, bAdelante);
  m_bPuestaEsteTick = m_bRefrescoPosicion = true;
  if (iResultado != 0)
    AnotaErrorAnimacion(ERRANIM_ERROR_AL_PONER_SEC, m_sAni.c_str(), m_pFicheroAni->m_sFiGraf.c_str(),
                        GetGlobalSequenceName(iId), 0);
  HazActual(iId);
  return iResultado;
}

// The blended counterpart of PonSecuenciaDirecta, with the same start shift and the same handling
// of a missing id or a controller error. The synchronised flag reaches the controller as mode 2,
// otherwise mode 0.
int32_t Animador::PonSecuenciaMezclada(int32_t iId, int32_t iTicks, bool bSincronizada, float fInicio, bool bAdelante) {
  if (!m_b3D) return 0;
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, false) : nullptr;
  if (!s) return 1;
  fInicio = InicioDeSecuencia(*s, fInicio);
  int32_t iResultado = 0;
  if (m_pCtrlAnim)
    iResultado = m_pCtrlAnim->MezclaSecuencia(s->m_iSecuenciaAbi, iTicks, bSincronizada ? 2 : 0, fInicio, bAdelante);
  m_bPuestaEsteTick = m_bRefrescoPosicion = true;
  if (iResultado != 0)
    AnotaErrorAnimacion(ERRANIM_ERROR_AL_PONER_SEC, m_sAni.c_str(), m_pFicheroAni->m_sFiGraf.c_str(),
                        GetGlobalSequenceName(iId), 0);
  HazActual(iId);
  return iResultado;
}

// Makes a sequence current without starting the player, so it also serves when the player has
// changed sequence by itself. Callers must have a definition, as it is not tested here.
// m_pSecuencia is set first because the aspect, geometry and node steps below read it.
int32_t Animador::HazActual(int32_t iId) {
  // 6.
  m_iSecuencia = iId;
  m_pSecuencia = m_pFicheroAni->GetSecuencia(iId, true);
  if (!m_pSecuencia) return 1;
  // The flag is only raised here, never lowered: work still due from the previous sequence's state
  // keeps its pass, and PasosTrasRun then works the flag out again.
  m_bPasosTrasRun |= EstadoPideTrasRun();
  // 7.
  m_fLongitud = float(m_pSecuencia->m_iFrames);
  // 8.
  if (!m_bAspectoFijo) AplicaAspecto(0, false);
  // 9.
  if (!m_bGeometriaForzada && m_pCtrlAnim)
    m_pCtrlAnim->CambiaAspecto(m_pFicheroAni->m_iGeometria, m_pSecuencia->m_iGeometria);
  // 10. The sequence's effects, texture changes.
  EfectosAlEmpezarSecuencia();
  if (m_pCtrlAnim) {
    std::vector<CCtrlAnim::TParRemapeo> aPares;
    // The pairs are sent even when the list is empty; the count is then 0 and data() may be null.
    for (const TCambioTextura& c : m_pSecuencia->m_aCambiosTextura) aPares.push_back({c.iDe, c.iA});
    m_pCtrlAnim->SetRemapeoTexturas(m_pFicheroAni->GetNumMateriales(), int32_t(aPares.size()), aPares.data());
  }
  // 11.
  AplicaNodosVisibles();
  return 0;
}

// Rebuilds the visible nodes from the definition's default mask, so what earlier node events
// switched is forgotten. The sequence's nodes are added next, and those hidden by OcultaNodo are
// removed last so that they win over both.
void Animador::AplicaNodosVisibles() {
  if (!m_pCtrlAnim || !m_pSecuencia) return;
  m_pCtrlAnim->SetMascaraMallas(m_pFicheroAni->m_uNodosPorDefecto);
  m_pCtrlAnim->MuestraMallas(m_pSecuencia->m_uNodosVisibles);
  m_pCtrlAnim->AplicaMallasOcultas();
  m_pCtrlAnim->SetSombraVisible(!(m_pSecuencia->m_uFlags & SECANI_APAGASOMBRA));
}

// ---- The per-tick advance ----

void Animador::Avanza(float fFrames) { AvanzaPaso(fFrames, false); }

void Animador::AvanzaYMezcla(float fFrames) { AvanzaPaso(fFrames, true); }

// Moves the player and notes its frame before and after, which is the stretch TrasAvanzar searches
// for events. Without a 3D controller both frames are 0, and TrasAvanzar still runs as long as
// there is a sequence.
[[gnu::noinline]] void Animador::AvanzaGeneral(float fFrames) {
  GEReproductorAnimacion* r = m_b3D && m_pCtrlAnim ? m_pCtrlAnim->GetReproductor() : nullptr;
  // 1.
  float fViejo = 0, fNuevo = 0;
  if (m_b3D && m_pCtrlAnim) {
    // The player's frame read in place: this runs for every unit every tick.
    fViejo = r ? r->GetCursor().GetFrame() : 0.0f;
    const CBicho* pPortador = m_pPortador;
    const Animador* pAnimPortador = pPortador ? pPortador->m_pAnimador : nullptr;
    // With this flag the sequence follows its carrier's phase and fFrames is ignored. A carrier
    // without a 3D controller counts as being at frame 0.
    if (pAnimPortador && m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_AVANZARCONANIMACIONENGANCHE)) {
      const float fFrame = pAnimPortador->m_b3D && pAnimPortador->m_pCtrlAnim ? pAnimPortador->GetFrame() : 0.0f;
      // A carrier of one frame has no phase to follow: t = 0.
      const float fLargo = pAnimPortador->m_fLongitud - 1.0f;
      // The last frame is the length minus one, so a carrier of length 21 at frame 5 gives 5 / 20
      // = 0.25.
      m_pCtrlAnim->SetFrameNormalizado(fLargo > 0 ? fFrame / fLargo : 0.0f);
    } else if (r) {
      r->Avanza(fFrames);
    }
    fNuevo = r ? r->GetCursor().GetFrame() : 0.0f;
  }
  // TrasAvanzar uses m_pSecuencia without testing it, so this return must stay ahead of the call.
  if (!m_pSecuencia) return;
  TrasAvanzar(fViejo, fNuevo);
}

void Animador::TrasAvanzar(float fViejo, float fNuevo) {
  // 2.
  if (!m_pSecuencia->m_aEventosNodos.empty() && m_pCtrlAnim) {
    const int32_t iViejo = det::to_int32(fViejo), iNuevo = det::to_int32(fNuevo);
    bool bEventos = false;
    for (const TEventoNodos& ev : m_pSecuencia->m_aEventosNodos) {
      // The old frame is excluded and the new one included, so consecutive steps do not repeat an
      // event. Going from 3.7 to 5.2 compares 3 and 5: events at ticks 4 and 5 run, and the next
      // step begins after 5.
      if (!(iViejo < ev.iTick && ev.iTick <= iNuevo)) continue;
      m_pCtrlAnim->MuestraMallas(ev.uEnciende);
      m_pCtrlAnim->OcultaMallas(ev.uApaga);
      bEventos = true;
    }
    // Events may have lit nodes that OcultaNodo keeps hidden, so those are taken out again, once
    // for the whole batch.
    if (bEventos) m_pCtrlAnim->AplicaMallasOcultas();
  }
  // 3.
  if (m_pCtrlAnim && !avance_paso::SigueEnSecuenciaAbi(*m_pCtrlAnim, m_pCtrlAnim->GetReproductor(),
                                                       m_pSecuencia->m_iSecuenciaAbi)) {
    // The controller is no longer in the sequence this animator holds as current, so the one it is
    // really in is looked up by name and adopted. HazActual is used because it is already playing
    // and a new start would rewind it. If the name has no global id, or the definition lacks it,
    // the current sequence stays.
    const int32_t iId = FindGlobalSequence(m_pCtrlAnim->GetNombreSecuencia(), true);
    if (iId != -1 && m_pFicheroAni->GetSecuencia(iId, false)) {
      HazActual(iId);
      m_bRefrescoPosicion = true;
    }
  }
  // 4.
  if (m_pSector && m_pSecuencia) DisparaSonidosSecuencia(*m_pSecuencia, fViejo, fNuevo, m_vPosicion, m_pSector, m_pPropietario);
}

// Replays the node events from tick 0 up to, but not including, fFrame, so that the nodes match a
// sequence entered part way. For 3.5 it covers ticks 0 to 3; for 3.0, ticks 0 to 2. The outer loop
// goes by tick, so events apply in time order even if the list is not sorted.
void Animador::EventosNodosHasta(float fFrame) {
  if (!m_pCtrlAnim || !m_pSecuencia) return;
  m_pCtrlAnim->AplicaMallasOcultas();
  for (int32_t i = 0; float(i) < fFrame; ++i) {
    for (const TEventoNodos& ev : m_pSecuencia->m_aEventosNodos) {
      if (ev.iTick != i) continue;
      m_pCtrlAnim->MuestraMallas(ev.uEnciende);
      m_pCtrlAnim->OcultaMallas(ev.uApaga);
      m_pCtrlAnim->AplicaMallasOcultas();
    }
  }
}

void Animador::PasosAntesDeRun() {
  // A rider plays the sequence the carried-sequence table gives for its carrier's.
  const Animador* pAnimPortador = m_pPortador ? m_pPortador->m_pAnimador : nullptr;
  if (pAnimPortador && g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete) {
    const int32_t iId = g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete(pAnimPortador->m_iSecuencia);
    // The same id is skipped, otherwise the rider would start its sequence again on every tick.
    // The call asks for a cut, but with bDada false the transition rules may still turn it into a
    // blend.
    if (iId != -1 && iId != m_iSecuencia) PonSecuencia(iId, false, false, 0, true, -1.0f, true);
  }
  if (m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_ALIASTOTAL) && m_pCtrlAnim)
    m_pCtrlAnim->SetParametroProfundidad(8000);
}

void Animador::PasosTrasRun() {
  // Each step tested again: the one before it may have set or cleared its state.
  using tick_animador::AlgunoPuesto;
  if (AlgunoPuesto(m_pEfectoLlama, m_pEfectoQuemado, m_pEfectoBurbujas) || m_bSangreExtra ||
      (m_pSecuencia && (m_pSecuencia->m_iSangre != -1 || (m_pSecuencia->m_uFlags & SECANI_BUBBLES))))
    ActualizaEfectosCuerpo();  // the groups part works out the turn's sine and cosine
  if (AlgunoPuesto(m_pGrupoBurbujasSuperficie, m_pGrupoSoplete, m_pGrupoChapoteo) ||
      (m_pSecuencia && (m_pSecuencia->m_uFlags & (SECANI_BUBBLES_SUPERFICIE | SECANI_SOPLETE | SECANI_CHAPOTEO))))
    ActualizaEfectos();
  if (m_pResaltado) m_pResaltado->Actualiza();
  if (m_pCtrlAnim && m_pCtrlAnim->EnTransicion()) m_pCtrlAnim->AvanzaTransicion();
  if (m_pVisualSeleccion) RefrescaMarcaSeleccion();
  if (m_pVisualIcono) RefrescaIconoCabeza();
  // Worked out again at the end because the steps above may have finished or created effects.
  m_bPasosTrasRun = EstadoPideTrasRun();
}

// Gathers the effect, selection mark and head icon conditions that PasosTrasRun tests. An effect
// added there needs its condition here too, or HazActual will not raise the flag for it. The
// highlight and the controller's transition do not count in this answer.
bool Animador::EstadoPideTrasRun() const {
  constexpr uint32_t uEfectos = SECANI_BUBBLES | SECANI_BUBBLES_SUPERFICIE | SECANI_SOPLETE | SECANI_CHAPOTEO;
  return tick_animador::AlgunoPuesto(m_pEfectoLlama, m_pEfectoQuemado, m_pEfectoBurbujas, m_pGrupoBurbujasSuperficie,
                                     m_pGrupoSoplete, m_pGrupoChapoteo, m_pVisualSeleccion, m_pVisualIcono) ||
         m_bSangreExtra || (m_pSecuencia && (m_pSecuencia->m_iSangre != -1 || (m_pSecuencia->m_uFlags & uEfectos)));
}

// Run and FinTick are passed as callables, which leaves TickVisible to decide if and when each one
// runs.
void Animador::ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken) {
  TickVisible(pSector, aAngulo, x, y, z, szToken, [this] { Run(); }, [this] { FinTick(); });
}

void Animador::TickOculto() { TickDesusoCache(); }


// ---- Queries ----

void Animador::IniciaTransicion(int32_t iId) {
  // This only starts the transition in the controller and leaves m_iSecuencia alone; PasosTrasRun
  // advances it while it lasts. The current sequence passed along may be null.
  if (iId == -1 || !m_pFicheroAni || !m_pCtrlAnim) return;
  if (const TSecuenciaAni* s = m_pFicheroAni->GetSecuencia(iId, false))
    m_pCtrlAnim->IniciaTransicion(m_pFicheroAni->m_pDatos, s, m_pSecuencia, m_pFicheroAni->m_uNodosPorDefecto);
}

bool Animador::TieneSecuencia(int32_t iId) const {
  return m_pFicheroAni && m_pFicheroAni->GetSecuencia(iId, false) != nullptr;
}

int32_t Animador::GetNumFrames(int32_t iId) const {
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, true) : nullptr;
  // Falls back to 1, the same length an animator has before any sequence is set.
  return s ? s->m_iFrames : 1;
}

// The three outputs are written in every case, as zeros when the sequence is missing, so callers
// need not initialise them.
void Animador::GetPosRelGen(int32_t iId, int32_t& aAngulo, float& fDistancia, float& fAltura) const {
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, true) : nullptr;
  aAngulo = s ? s->m_aAnguloDesplazamiento : 0;
  fDistancia = s ? s->m_fDistanciaDesplazamiento : 0.0f;
  fAltura = s ? s->m_fAlturaDesplazamiento : 0.0f;
}

int32_t Animador::GetAngGen(int32_t iId, int32_t& aAngulo) const {
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, true) : nullptr;
  aAngulo = s ? s->m_aAnguloGiro : 0;
  return aAngulo;
}

bool Animador::TieneMarcasTiempo(int32_t iId) const {
  const TSecuenciaAni* s = m_pFicheroAni ? m_pFicheroAni->GetSecuencia(iId, false) : nullptr;
  return s && !s->m_aMarcas.empty();
}

int32_t Animador::GetMarcaTiempo(int32_t iId, const char* szMarca) const {
  return m_pFicheroAni ? m_pFicheroAni->GetMarcaTiempo(iId, szMarca) : -1;
}

float Animador::GetPasoAvance() const { return m_pSecuencia ? m_pSecuencia->m_fPasoAvance : 0.0f; }

float Animador::GetFrame() const { return m_b3D && m_pCtrlAnim ? m_pCtrlAnim->GetFrame() : 0.0f; }

// An animator without a 3D controller or an assigned player never reports an end, so code waiting
// for one needs another way out in that case.
bool Animador::HaTerminado() const {
  const GEReproductorAnimacion* r = m_b3D && m_pCtrlAnim ? m_pCtrlAnim->GetReproductor() : nullptr;
  return r && r->EstaAsignado() && r->GetCursor().AlFinal() != 0;
}

bool Animador::EstaEnFrame(int32_t iId, int32_t iFrame) const {
  if (iId != m_iSecuencia) return false;
  if (!m_b3D || !m_pCtrlAnim) return iFrame == 0;
  // The fraction is dropped, so 7.9 counts as frame 7. The test is for equality: it does not mean
  // that the frame has been reached or passed.
  return det::to_int32(m_pCtrlAnim->GetFrame()) == iFrame;
}

// Answers only for the current sequence, and only if it has exactly one time mark; with none or
// several it logs an error and returns false. The frame must equal the mark's once its fraction is
// dropped.
bool Animador::EstaEnMarca(int32_t iId) const {
  if (iId != m_iSecuencia || !m_pSecuencia) return false;
  if (m_pSecuencia->m_aMarcas.size() != 1) {
    GLOG("ERR: la secuencia actual no tiene marcas de tiempo o tiene m\xE1s de una. Ani: %s Sec: %s, Propietario: %s\n",
         m_sAni.c_str(), GetGlobalSequenceName(iId), m_szPropietario ? m_szPropietario : "");
    return false;
  }
  const int32_t iFrame = m_b3D && m_pCtrlAnim ? det::to_int32(m_pCtrlAnim->GetFrame()) : 0;
  return iFrame == m_pSecuencia->m_aMarcas[0].iFrame;
}

bool Animador::EsAvanceManual() const { return m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_AVANCE_MANUAL); }
bool Animador::EsPonerYOlvidar() const { return m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_PONERYOLVIDAR); }

void Animador::SetFrame(float fFrame) {
  if (m_b3D && m_pCtrlAnim) m_pCtrlAnim->SetFrame(fFrame);
}

void Animador::AplicaAvanceManual() {
  // The manual position is a fraction of the sequence, as SetFrameNormalizado expects, and not a
  // frame number.
  if (m_b3D && m_pCtrlAnim) m_pCtrlAnim->SetFrameNormalizado(m_fPosicionManual);
}

void Animador::AvanzaMezcla() {
  GEReproductorAnimacion* r = m_b3D && m_pCtrlAnim ? m_pCtrlAnim->GetReproductor() : nullptr;
  if (r && r->EstaMezclando()) r->AvanzaMezcla();
}

// Makes up for an animation whose built-in turn differs from the requested one, in proportion to
// the angle turned since the previous one. With an animation turn of 100, a requested 80 and a
// step of 40, it is (100 - 80) * 40 / 80 = 10, subtracted for a positive step and added for a
// negative one. Over the full 80 the corrections add up to the difference of 20, apart from
// rounding. A request of 0 returns first, as it would be the divisor.
void Animador::CorrigeAnguloGiro(uint32_t aGiroAnimacion, uint32_t aGiroPedido) {
  if (aGiroPedido == 0) return;
  // Unsigned subtraction lets the angle wrap without signed overflow: from 0x7FFFFFF0 to
  // 0x80000010 the step is 0x20, that is 32. The sum at the end is done unsigned for the same
  // reason.
  const int32_t iDelta = int32_t(uint32_t(m_aAngulo) - uint32_t(m_aAnguloAnterior));
  if (iDelta == 0) return;
  const double fDelta = iDelta < 0 ? -double(iDelta) : double(iDelta);
  const double fCorreccion = (double(aGiroAnimacion) - double(aGiroPedido)) * fDelta / double(aGiroPedido);
  const int64_t iCorreccion = det::to_int64(iDelta > 0 ? -fCorreccion : fCorreccion);
  m_aCorreccionGiro = int32_t(uint32_t(m_aCorreccionGiro) + uint32_t(uint64_t(iCorreccion)));
}

// The controller remembers the hidden node, so later sequence changes and node events do not bring
// it back. An unknown name hides nothing, though the visible nodes are still rebuilt.
void Animador::OcultaNodo(const char* szNodo) {
  if (!m_pCtrlAnim || !m_pFicheroAni) return;
  const int32_t i = m_pFicheroAni->GetNodo(szNodo, true);
  if (i != -1) m_pCtrlAnim->OcultaMalla(i);
  AplicaNodosVisibles();
}

// Lifts what OcultaNodo did. The node is not forced on: it shows only if the default mask or the
// current sequence includes it.
void Animador::MuestraNodo(const char* szNodo) {
  if (!m_pCtrlAnim || !m_pFicheroAni) return;
  const int32_t i = m_pFicheroAni->GetNodo(szNodo, true);
  if (i != -1) m_pCtrlAnim->RestauraMalla(i);
  AplicaNodosVisibles();
}

// The first geometry forced wins: while one is in place, whether from here or from an aspect,
// further requests return false. AplicaAspecto releases it when it ends up with no aspect.
bool Animador::ForzarGeometria(int32_t iGeometria) {
  if (iGeometria == -1 || m_bGeometriaForzada) return false;
  m_bGeometriaForzada = true;
  m_iGeometriaForzada = iGeometria;
  if (m_pCtrlAnim) m_pCtrlAnim->SetAspecto(iGeometria);
  return true;
}

bool Animador::ForzarGeometriaPorNombre(const char* szGeometria) {
  if (!szGeometria || m_bGeometriaForzada) return false;
  // An unknown name, or no definition, gives -1, which ForzarGeometria refuses.
  return ForzarGeometria(GetGeometria(szGeometria));
}

int32_t Animador::GetGeometria(const char* szGeometria) const {
  return szGeometria && m_pFicheroAni ? m_pFicheroAni->GetGeometria(szGeometria) : -1;
}

// A non-zero aspect set here is fixed and survives sequence changes until QuitaAspecto; 0 does the
// same as QuitaAspecto.
void Animador::PonAspecto(int32_t iAspecto) { AplicaAspecto(iAspecto, true); }
void Animador::QuitaAspecto() { AplicaAspecto(0, false); }

// Sets an aspect's geometry and material remap, or goes back to the plain look. Aspect 0 is first
// replaced by the current sequence's own, which is never fixed; if that is 0 too, or the number is
// out of range, the lower part undoes the forced geometry and the remap.
void Animador::AplicaAspecto(int32_t iAspecto, bool bFijo) {
  if (!m_b3D || !m_pFicheroAni || !m_pCtrlAnim) return;
  if (iAspecto == 0) {
    iAspecto = m_pSecuencia ? m_pSecuencia->m_iAspecto : 0;
    bFijo = false;
  }
  const TAspectosAni* pAsp = m_pFicheroAni->m_pAspectos.get();
  if (iAspecto > 0 && iAspecto < TAspectosAni::NUM_ASPECTOS) {
    if (pAsp) {
      const int16_t iGeo = pAsp->aGeometria[size_t(iAspecto)];
      // A value of -1 means the aspect brings no geometry. One already forced is kept, but the
      // aspect's remap below still applies.
      if (iGeo != -1 && !m_bGeometriaForzada) {
        m_iGeometriaForzada = iGeo;
        m_pCtrlAnim->SetAspecto(iGeo);
        m_bGeometriaForzada = true;
      }
      const int16_t iFila = pAsp->aPrimeraEntrada[size_t(iAspecto)];
      // iFila counts entries, not rows: with 12 materials, a value of 24 selects entries 24 to 35.
      if (iFila != -1) m_pCtrlAnim->SetTablaRemapeo(&pAsp->pRemapeo[size_t(iFila)], uint32_t(pAsp->iNumMateriales));
    }
    m_iAspecto = iAspecto;
    m_bAspectoFijo = bFijo;
    return;
  }
  m_iAspecto = 0;
  m_bAspectoFijo = false;
  // One flag serves both aspects and ForzarGeometria, so this releases a geometry forced by
  // either.
  if (m_bGeometriaForzada) {
    m_bGeometriaForzada = false;
    // The sequence's geometry comes first and -1 falls back to the definition's: a sequence with 3
    // gives 3, one with -1 takes the definition's value.
    const int32_t iGeo = m_pSecuencia && m_pSecuencia->m_iGeometria != -1 ? m_pSecuencia->m_iGeometria
                                                                          : m_pFicheroAni->m_iGeometria;
    m_pCtrlAnim->SetAspecto(iGeo);
  }
  m_pCtrlAnim->SetTablaRemapeo(nullptr, 0);
}

void Animador::SetEscala(float fEscala) {
  if (m_pCtrlAnim) m_pCtrlAnim->SetEscala(fEscala);
}

#define VELTA_REENVIA(nombre, parametros, argumentos) \
  void Animador::nombre parametros {                  \
    if (m_pCtrlAnim) m_pCtrlAnim->nombre argumentos;  \
  }
// Expands to one forwarding method per entry of the list, each doing nothing without a controller.
// An operation added to the list needs a CCtrlAnim method of the same name and arguments.
VELTA_OPERACIONES_FILTRO(VELTA_REENVIA)
#undef VELTA_REENVIA

void Animador::SetPuntoReferencia(const TVector3& vPunto, uint32_t uValor) {
  if (m_pCtrlAnim) m_pCtrlAnim->SetPuntoReferencia(vPunto, uValor);
}

void Animador::SetParametroProfundidad(uint32_t uValor) {
  if (m_pCtrlAnim) m_pCtrlAnim->SetParametroProfundidad(uValor);
}

// Reads the third component of the root pivot from the model of the drawing player, or 0 when
// there is no controller, player or model.
float Animador::GetValorModelo() const {
  const GEReproductorAnimacion* r = m_pCtrlAnim ? m_pCtrlAnim->GetReproductorDibujo() : nullptr;
  const GEModelo3D* m = r ? r->GetModelo() : nullptr;
  return m ? m->m_vPivoteRaiz[2] : 0.0f;
}

void Animador::ActivaSonidoPisadas() {
  // Kept for callers that still use it: it logs the warning and changes no state, like its
  // counterpart below.
  GLOG("WAR: Anim_ActivaSonidoPisadas esta Obsoleta. Los Bitmaps de los SonidosLogicos se pintan automaticamente\n");
}

void Animador::QuitaSonidoPisadas() {
  GLOG("WAR: Anim_QuitaSonidoPisadas esta Obsoleta. Los Bitmaps de los SonidosLogicos se pintan automaticamente\n");
}

void Animador::SetSombra(float fAnguloGrados, float fElongacion, bool bForzar) {
  if (m_pCtrlAnim) m_pCtrlAnim->SetSombra(fAnguloGrados, fElongacion, bForzar);
}

// ---- The mission's module ----

void Animador::IniciaModulo() {
  // A saved game being loaded read its library cache first: the mission goes on with it.
  std::unique_ptr<GestorLibreriasAnim> pCargadas = TomaLibreriasCargadas();
  // Has to follow the take above, because LiberaModulo drops any loaded cache still waiting. It
  // also frees the caches of an earlier mission before the globals are overwritten.
  LiberaModulo();
  IniciaErroresAnimacion();
  g_pGestorFicherosAni = new GestorFicherosAni();
  g_pGestorFicherosAni->Init();
  if (pCargadas) {
    // Ownership passes to the global, which LiberaModulo deletes. The loaded cache brings its
    // initialised state from the saved record, so Init is only for a new one.
    g_pGestorLibreriasAnim = pCargadas.release();
  } else {
    g_pGestorLibreriasAnim = new GestorLibreriasAnim();
    g_pGestorLibreriasAnim->Init();
  }
  g_pGestorAnimaciones2d = new GestorAnimaciones2d();
  g_pGestorAnimaciones2d->Init();
  // Its rows are filled at the first tick: the terminal library loads after the module starts.
  g_pTablaIconosEstado = new TablaIconosEstado();
}

void Animador::AvanzaModulo() {
  TablaIconosEstado* t = g_pTablaIconosEstado;
  if (!t) return;
  // Tried again on each tick until the table reports itself initialised. The lookup it is given
  // returns null while there is no game or no terminal library.
  if (!t->EstaInicializada()) {
    t->Init([](const char* szNombre) -> const GEGrafico* {
      CResourceLibrary* p = g_pJuego ? g_pJuego->GetTerminalResourceLibrary() : nullptr;
      return p ? p->BuscaGrafico(szNombre) : nullptr;
    });
  }
  t->Avanza();
}

// Also works when no module was started, as IniciaModulo relies on: deleting null does nothing and
// the icon table is tested before use. Animators borrow their definitions from the first cache
// deleted here, so none may go on playing afterwards.
void Animador::LiberaModulo() {
  delete g_pGestorFicherosAni;
  g_pGestorFicherosAni = nullptr;
  // The 2D animations point into the libraries: they go first.
  delete g_pGestorAnimaciones2d;
  g_pGestorAnimaciones2d = nullptr;
  delete g_pGestorLibreriasAnim;
  g_pGestorLibreriasAnim = nullptr;
  // Drops a cache read from a saved game that no mission has taken.
  TomaLibreriasCargadas().reset();
  LiberaErroresAnimacion();
  if (g_pTablaIconosEstado) g_pTablaIconosEstado->Libera();
  delete g_pTablaIconosEstado;
  g_pTablaIconosEstado = nullptr;
}

// ---- Debug panel ----

bool Animador::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  if (!m_pSecuencia || !m_pCtrlAnim) {
    pTraza->AddEntry("Animador Base", "", "");
    return true;
  }
  m_pCtrlAnim->DebugInfo(pTraza);
  auto SiNo = [](bool b) { return b ? "SI" : "NO"; };
  const uint32_t f = m_pSecuencia->m_uFlags;
  const char* szReal = m_pCtrlAnim->GetNombreSecuencia();
  const char* szSec = GetGlobalSequenceName(m_iSecuencia);
  char szCuerpo[1200];
  // The arguments must stay in the order of the format. The literal is split after \xED because
  // the following "a" is a hexadecimal digit and would be read as part of the escape. Text beyond
  // the buffer is cut off.
  std::snprintf(szCuerpo, sizeof szCuerpo,
                "Secuencia act: %s\nSecuencia act Real: %s , (%d)\nAvanceManual: %s  FijarVisDin_Ref: %s "
                "FijarVisDin_Ord: %s \nActualizaVisDin: %s \nLongitud: %4.2f   FrameAct: %4.2f    TransAct: %s  "
                "TicksTrans: %d \nMarcasTiempo: %d   Sonidos: %d  Transiciones: %s\nCache Estatico %s\nCache next "
                "render %s\nGeometr\xED" "a actual %d\nEnganchado a %s\nEnganchado con avance a %s\nHijo enganchado con "
                "avance a mi: %s\nVisualPreferente %s\nBloodExtraoficial %s\n",
                szSec ? szSec : "", szReal ? szReal : "", m_pCtrlAnim->GetIndiceSecuencia(),
                SiNo(f & SECANI_AVANCE_MANUAL), SiNo(f & SECANI_FIJARPOSREF), SiNo(f & SECANI_FIJARPOSORD),
                SiNo(f & SECANI_ACTUALIZAPOSORDWITHPOSRELGEN), double(m_fLongitud), double(m_pCtrlAnim->GetFrame()),
                SiNo(m_pCtrlAnim->EnMezcla()), m_pCtrlAnim->GetContadorMezcla(), int(m_pSecuencia->m_aMarcas.size()),
                int(m_pSecuencia->m_aSonidos.size()), SiNo(m_pSecuencia->m_bHayTransiciones), SiNo(m_bCacheEstatico),
                SiNo(m_bCacheNextRender), m_pCtrlAnim->GetAspecto(), m_pEnganchadoA ? m_pEnganchadoA->m_szToken : "NULL",
                m_pPortador ? m_pPortador->m_szToken : "Ninguno",
                m_pHijoConAvance ? m_pHijoConAvance->m_szToken : "Ninguno", m_bVisualPreferente ? "Si" : "No",
                m_bSangreExtra ? "Si" : "No");
  pTraza->AddEntry("Animador Base", "", szCuerpo);
  return true;
}
