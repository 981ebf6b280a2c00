// The scripted ally's configuration, binding, modes, tick, class words and weapon choice.
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"

#include <cstdio>
#include <cstring>
#include "Base/Texto.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Armas/AniIdentif.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"

namespace {

// The InfoEspecial kind every scripted ally publishes.
constexpr int32_t INFO_ALIADO_SCRIPT = 29;

// The copy is cut to fit the 32-byte field, so a 40-character name keeps its first 31 and the
// terminator. A null source gives an empty string, which the readers of these fields take as "not
// set".
void CopiaNombre(char (&szDestino)[32], const char* szOrigen) {
  std::snprintf(szDestino, sizeof szDestino, "%s", szOrigen ? szOrigen : "");
}

// Packs up to four characters into one word, the first in the lowest byte, stopping at the
// terminator: "AB" gives 0x41 | 0x42 << 8 = 0x4241. Null or empty gives 0. The cast to uint8_t
// keeps characters above 127 from sign-extending over the other bytes.
uint32_t CuatroLetras(const char* sz) {
  uint32_t u = 0;
  for (int32_t i = 0; i < 4 && sz && sz[i]; ++i) u |= uint32_t(uint8_t(sz[i])) << (8 * i);
  return u;
}

}  // namespace

// Two checked casts, so the caller gets null for a null pointer, for an IBicho that is not a
// CBicho, and for a unit driven by some other behaviour. The result is mutable even though the
// unit comes in const.
CAliadoScript* AliadoScriptDe(const IBicho* pBicho) {
  const auto* b = dynamic_cast<const CBicho*>(pBicho);
  return b ? dynamic_cast<CAliadoScript*>(b->m_pComportamiento) : nullptr;
}

CAliadoScript::CAliadoScript() { Limpia(); }

// The call is qualified because virtual dispatch in a destructor stops at this class anyway.
CAliadoScript::~CAliadoScript() { CAliadoScript::Desactiva(); }

// Shared by the constructor and Init, so an object can be initialised again without carrying
// anything over. A new field that holds state belongs here too. It leaves m_pBicho, m_bActivo and
// the component objects such as m_Disparador alone, apart from m_Sentidos, and it forgets the
// shared-view key, so Desactiva has to run before it.
void CAliadoScript::Limpia() {
  m_aAcciones.clear();
  m_pAccionActual = nullptr;
  m_iRecorriendoAcciones = 0;
  m_OrdenPendiente = TOrdenUsuario{};
  m_pObjParapeto.reset();
  std::memset(m_szAnimInicial, 0, sizeof m_szAnimInicial);
  m_fAltura = 0.0f;
  m_Estado = TEstadoAliado{};
  m_uTrabajo7 = 0;
  m_bFlasheando = 0;
  m_PosAtacante = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pAtacante = nullptr;
  m_uEstadoScript = m_uSubEstadoScript = 0;
  m_EstadoScript = CEstadoScript{};
  m_bScriptInterrumpido = m_bNoRecontinuar = 0;
  m_b13a = m_b13b = 0;
  m_au13[0] = m_au13[1] = 0;
  m_Pos13 = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_ap13[0] = m_ap13[1] = nullptr;
  std::memset(m_auTrabajo, 0, sizeof m_auTrabajo);
  for (TTarget* t : {&m_Target15, &m_Target16a, &m_Target16b, &m_Target17, &m_Target18, &m_Target19, &m_Target32})
    t->Limpia();
  m_Pos15a = m_Pos15b = m_Pos17 = m_Pos18 = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_au15[0] = m_au15[1] = m_u15 = 0;
  m_p16 = m_p17 = m_p32 = nullptr;
  std::memset(m_au17, 0, sizeof m_au17);
  std::memset(m_au18, 0, sizeof m_au18);
  m_u17 = 0;
  m_b20 = 0;
  m_uEstadoOrden = m_uSubEstadoOrden = 0;
  m_uModo = MOD_NULO;
  m_bPideReanudar = 0;
  std::memset(m_szPosPredefInicial, 0, sizeof m_szPosPredefInicial);
  // -1 means no stance was configured; RunInicio then falls back to EL_NORMAL.
  m_iPosturaInicial = -1;
  m_PosConfinamiento = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_bBazooka = 0;
  m_uClasesVisto = m_uClasesBuscadas = 0;
  m_uTipoChusma = TCH_INDEFINIDO;
  m_uFlags = 0;
  std::memset(m_szTipoParametrico, 0, sizeof m_szTipoParametrico);
  m_VistaGlobal = TSolicitudReparto{};
  m_u33 = 0;
  m_iGrupoVistaGlobal = 0;
  m_uFlagsCursor = 0;
  m_iZonaConfinamiento = -1;
  m_u35 = 0;
  m_uEventoCuracion = 0;
  m_Parapeto = TParapeto{};
  m_bParapetoRoto = 0;
  m_uPalabraEstado = 0;
  m_Sentidos.Init();
}

// The parts are torn down only for an object whose Init succeeded; the base is deactivated in
// either case. The ally leaves the shared view first, while m_VistaGlobal still holds the key it
// was entered under.
void CAliadoScript::Desactiva() {
  if (m_bActivo) {
    SalDeVistaGlobal();
    m_pObjParapeto.reset();
    m_aAcciones.clear();
    // Points at one of the actions just destroyed with the list, so it has to be dropped together
    // with them.
    m_pAccionActual = nullptr;
    m_pSigueScript.reset();
    m_Muerte.Desactiva();
    m_Vigilador.Termina();
    m_Reproductor.Termina();
    m_GestorMovimiento.Termina();
    m_Disparador.Desliga();
  }
  CComportamiento::Desactiva();
}

// ---- Init ----

int32_t CAliadoScript::LeeAcciones(const CMsb* pMsb) {
  const CMsb* pLista = pMsb ? pMsb->GetTagged("ACCIONES") : nullptr;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* pEntrada = pLista->GetIndexed(i);
    const CMsb* pNombre = pEntrada ? pEntrada->GetIndexed(0) : nullptr;
    const char* szNombre = pNombre ? pNombre->GetStringPtr() : nullptr;
    // Ownership sits in the unique_ptr from the start, so an action whose own Init fails is
    // destroyed when the loop breaks. A missing entry or name leaves p null, and the short circuit
    // below then keeps pEntrada from being dereferenced.
    std::unique_ptr<CAcScript> p(szNombre ? g_RegistroAccionesScript.CreaPorNombre(szNombre) : nullptr);
    // The first action that cannot be made ends the list; those before it stay.
    if (!p || p->Init(pEntrada->GetIndexed(1)) != 0) break;
    AnadeAccion(std::move(p));
  }
  return 0;
}

// Builds the ally from its configuration node in a chain where each step runs only while r is
// still 0, so the first failure skips the rest. It has to come before Liga, which depends on the
// flags, the initial animation and the script follower prepared here. Any failure code is reduced
// to 1 for the caller.
int32_t CAliadoScript::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  int32_t r = CComportamiento::Init(pMsb);
  // Looks up a child node and tolerates a null configuration, so each part's Init receives null
  // instead of the lookup crashing.
  auto hijo = [pMsb](const char* sz) { return pMsb ? pMsb->GetTagged(sz) : nullptr; };
  if (r == 0) {
    LeeAcciones(pMsb);
    // The script follower comes from a hook in the unit services. Without the hook, or when it
    // returns null, Init fails, since an ally of this kind cannot work without one.
    m_pSigueScript.reset(g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript() : nullptr);
    if (!m_pSigueScript) r = 1;
    if (r == 0) r = m_Muerte.Init(pMsb);
    if (r == 0) r = m_Disparador.Init(hijo("DISPARADOR"));
    if (r == 0) r = m_Reproductor.Init();
    if (r == 0) r = m_Vigilador.Init(hijo("VIGILADOR"));
    if (r == 0) m_GestorMovimiento.Init(hijo("GESTOR_MOVIMIENTO"));
    if (r == 0) {
      char sz[64] = {};
      if (pMsb) pMsb->GetStringDef("POS_PREDEF_INICIAL", sz, sizeof sz, "");
      CopiaNombre(m_szPosPredefInicial, sz);
      if (pMsb) pMsb->GetStringDef("POSTURA_INICIAL", sz, sizeof sz, "");
      // An empty name maps to -1 without asking for a logical state by that name.
      m_iPosturaInicial = sz[0] ? GetEstadoLogicoPorNombre(sz) : -1;
      if (const CMsb* p = hijo("POS_CONFINAMIENTO")) LeePosConfinamiento(*p);
    }
  }
  // Runs even when a part failed above. It only adds bits to m_uFlags, which Limpia has set to 0,
  // so nothing from an earlier configuration survives.
  LeeConfig(pMsb);
  m_uModo = MOD_INICIO;
  m_uFlags |= FL_SIN_PRIMERA_ORDEN;
  // This flag is what lets Run act, EsUsable answer true and Desactiva tear the parts down, so it
  // is decided last, once the outcome of each step is known.
  m_bActivo = r == 0 ? 1 : 0;
  return r == 0 ? 0 : 1;
}

// Turns the node's options into flags and names that Liga and RunInicio act on later; the unit
// itself is not touched here. The one buffer is reused from key to key, so each value has to be
// copied or converted before the next read.
void CAliadoScript::LeeConfig(const CMsb* pMsb) {
  if (!pMsb) return;
  char sz[64] = {};
  pMsb->GetStringDef("ANIMINICIAL", sz, sizeof sz, "");
  CopiaNombre(m_szAnimInicial, sz);
  pMsb->GetStringDef("EVENTO_CURACION", sz, sizeof sz, "");
  m_uEventoCuracion = CuatroLetras(sz);
  // The tied start and the confinement zone are read only for prisoners; on another ally those
  // keys have no effect.
  if (pMsb->GetIntDef("ES_PRISIONERO", 0)) {
    m_uFlags |= FL_ES_PRISIONERO;
    if (pMsb->GetIntDef("EMPIEZA_ATADO", 0)) m_uFlags |= FL_EMPIEZA_ATADO;
    if (pMsb->GetTagged("ZONA_CONFINAMIENTO")) {
      pMsb->GetStringDef("ZONA_CONFINAMIENTO", sz, sizeof sz, "");
      IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
      // The zone is kept as an index, with -1 standing for "none": that is the result both for an
      // unknown name, which is logged, and when there is no world or intendancy to ask.
      m_iZonaConfinamiento = pInt ? pInt->BuscaZona(sz) : -1;
      if (m_iZonaConfinamiento < 0) GLOG("WAR: Chusma: no encuentro la zona de confinamiento <%s>\n", sz);
      m_uFlags |= FL_CONFINADO;
    }
  }
  if (pMsb->GetIntDef("EMPIEZA_INVISIBLE", 0)) m_uFlags |= FL_INVISIBLE;
  if (ParametricaChusmaValida() && pMsb->GetIntDef("PARAMETRICO", 0)) {
    pMsb->GetStringDef("TIPO_CHUSMA_PARAMETRICO", sz, sizeof sz, "NULO");
    if (std::strlen(sz) > 31) GLOG("ERR: Token Excede del tama\xF1o %s \n", sz);
    CopiaNombre(m_szTipoParametrico, sz);
    // The flag is raised only if the type exists, so a misspelt name leaves the ally on the
    // ordinary path of Liga, with the weapon taken from its animation.
    if (BuscaTipoChusma(m_szTipoParametrico)) m_uFlags |= FL_PARAMETRICO;
    if (pMsb->GetIntDef("VISTA_GLOBAL", 0)) {
      m_iGrupoVistaGlobal = pMsb->GetIntDef("GRUPO_VISTA_GLOBAL", 0);
      // Group 0 means no shared view. It could not serve as a group, because SalDeVistaGlobal
      // reads a key of 0 as "never entered".
      if (m_iGrupoVistaGlobal != 0) m_uFlags |= FL_VISTA_GLOBAL;
    }
  }
}

// ---- Binding ----

int32_t CAliadoScript::AplicaTipoParametrico() {
  ::TTipoChusma* pTipo = BuscaTipoChusma(m_szTipoParametrico);
  if (!pTipo) return 1;
  // A pointer into the field and not a copy: if the type brings its own animation, the field is
  // overwritten below and m_Disparador.Liga then receives the new name through this same pointer.
  const char* szAnim = m_szAnimInicial;
  if (!IgualesSinCaso(pTipo->szAnim, "ANIM_NULO")) {
    m_pBicho->Anim_CambiaAni(pTipo->szAnim);
    CopiaNombre(m_szAnimInicial, pTipo->szAnim);
    GLOG("INF: Chusma %s: animacion %s de su tipo %s\n", m_pBicho->m_szToken, pTipo->szAnim, pTipo->szNombre);
  }
  int32_t iTipoObjeto = 0;
  // A type without a weapon, or with item type 0, creates nothing, and the trigger is bound with
  // object type 0.
  if (pTipo->pArma && pTipo->pArma->iTipoItem != 0) {
    iTipoObjeto = pTipo->pArma->iTipoItem;
    AniIdentif_CreaArma(m_pBicho, AniIdentif_GetTipoArmaDeObjeto(m_pBicho, iTipoObjeto), nullptr);
  }
  m_Disparador.Liga(m_pBicho, szAnim, iTipoObjeto);
  if (const TTipoVista* v = pTipo->pVista) {
    Vigilador::TConfiguracion c;
    // The current configuration is read first so that only the three widths and three ranges are
    // replaced and its other values stay as the node set them. The type gives widths in degrees,
    // while the watcher works in binary angles.
    m_Vigilador.GetConfiguracion(c);
    c.aAmplCorta = Vigilador::GradosABinario(v->fAmplitudCorta);
    c.aAmplNormal = Vigilador::GradosABinario(v->fAmplitudNormal);
    c.aAmplLarga = Vigilador::GradosABinario(v->fAmplitudLarga);
    c.fLongCorta = v->fRangoCorto;
    c.fLongNormal = v->fRangoNormal;
    c.fLongLarga = v->fRangoLargo;
    m_Vigilador.SetConfiguracion(c);
  }
  if (m_uFlags & FL_VISTA_GLOBAL) {
    // The key and unit are filled in before the request is entered. The distributor, the senses
    // and the watcher are all handed addresses inside this object, so it must stay in place until
    // SalDeVistaGlobal has taken the request out.
    m_VistaGlobal.m_uClave = uint32_t(m_iGrupoVistaGlobal);
    m_VistaGlobal.m_pBicho = m_pBicho;
    if (g_RepartoObjetivos.EstaActivo()) g_RepartoObjetivos.MeteSolicitud(m_VistaGlobal.m_uClave, &m_VistaGlobal);
    m_Sentidos.SetVistaGlobal(true, &m_VistaGlobal);
    m_Vigilador.SetCompartirUltimoVisto(true, &m_VistaGlobal.m_Objetivo);
  }
  return 0;
}

// Ties the initialised ally to its unit, and the order matters: the type is settled first, then
// the weapon, then the armed flags, and only then the classes, because SetFlagsSegunTipoChusma
// looks at both the armed flag and the trigger. A non-zero return means the binding stopped midway
// and the ally was not entered in the world.
int32_t CAliadoScript::Liga(CBicho* pBicho) {
  if (m_pBicho) GLOG("ERR: ASSERT !m_pBicho: C_ALIADOSCRIPT::LIGA LLAMADO DOS VECES\n");
  m_pBicho = nullptr;
  if (!pBicho || CComportamiento::Liga(pBicho) != 0) return 1;
  pBicho->m_eTipoInfoEspecial = INFO_ALIADO_SCRIPT;
  pBicho->m_pInfoEspecial = nullptr;
  if (pBicho->m_eBando == ALEMAN) {
    m_uTipoChusma = TCH_ALEMAN;
  } else if (pBicho->m_eBando == ALIADO) {
    // Being a prisoner wins over the name: a unit called DUVE with ES_PRISIONERO set becomes
    // TCH_PRISIONERO. The names are compared without regard to case.
    m_uTipoChusma = (m_uFlags & FL_ES_PRISIONERO)              ? TCH_PRISIONERO
                    : IgualesSinCaso(pBicho->m_szToken, "DUVE")     ? TCH_DUVE
                    : IgualesSinCaso(pBicho->m_szToken, "MISIONERO") ? TCH_MISIONERO
                                                                      : TCH_ALIADO;
  } else {
    m_uTipoChusma = TCH_INDEFINIDO;
  }
  // Follower and actions are tied before the weapon is created; an action list that refuses the
  // unit ends the binding here.
  if (m_pSigueScript) m_pSigueScript->SetMiembro(pBicho);
  int32_t r = LigaAcciones(pBicho);
  if (r != 0) return r;
  m_Muerte.SetBicho(pBicho);
  m_Muerte.SetGestorMovimiento(&m_GestorMovimiento);
  m_Reproductor.SetBicho(pBicho);
  m_Vigilador.SetBicho(pBicho);
  m_Vigilador.SetGestorMovimiento(&m_GestorMovimiento);
  m_Vigilador.SetCabezaLibre();
  if (m_uFlags & FL_PARAMETRICO) {
    if (AplicaTipoParametrico() != 0) return 1;
  } else {
    const char* szAnim = m_szAnimInicial;
    AniIdentif_CreaArmaDeAni(pBicho, szAnim, nullptr);
    // Without a parametric type, the initial animation decides both which weapon is created and
    // which object type the trigger is bound to.
    m_Disparador.Liga(pBicho, szAnim, AniIdentif_GetTipoObjetoArmaDeAni(pBicho, szAnim));
  }
  // Armed and attacking is the starting assumption; it is withdrawn only if the trigger has weapon
  // type 0 and also no ammunition. One of the two is enough to stay armed.
  m_uFlags |= FL_ARMADO | FL_MODO_ATAQUE;
  if (m_Disparador.GetTipoArma() == 0 && !m_Disparador.TieneMunicion()) m_uFlags &= ~(FL_ARMADO | FL_MODO_ATAQUE);
  m_GestorMovimiento.SetBicho(pBicho);
  m_GestorMovimiento.SetDisparador(&m_Disparador.Interfaz());
  // Seeding from the unit's token ties the random sequence to its name and not to the clock, so a
  // given token starts from the same seed each time.
  m_Aleatorio.SeedFromString(pBicho->m_szToken);
  SetFlagsSegunTipoChusma(m_uTipoChusma);
  AplicaClases();
  m_Sentidos.SetBicho(pBicho);
  m_uFlags &= ~FL_LIGA;
  // SetFlagsSegunTipoChusma has just rewritten the cursor word, so this bit is cleared after it,
  // and the classes are applied once more to carry the change to the unit.
  m_uFlagsCursor &= ~FL_CUR_EXAMINABLE;
  AplicaClases();
  // Entered in the world last, when the parts are already bound. Run takes the unit out again when
  // it dies.
  if (g_pMundo) g_pMundo->MeteAliadoScript(pBicho);
  return 0;
}

// Undoes the links made by Liga. The cursor bit is cleared while m_pBicho is still at hand, and
// the base's own unbinding comes at the end.
void CAliadoScript::Desliga() {
  if (m_pBicho) m_pBicho->m_uFlagsCursor &= ~FL_CUR_ALIADO_CHUSMA;
  m_Muerte.QuitaBicho();
  m_Muerte.QuitaGestorMovimiento();
  m_Disparador.Desliga();
  m_Reproductor.QuitaBicho();
  m_Vigilador.QuitaBicho();
  m_Vigilador.QuitaGestorMovimiento();
  m_Sentidos.QuitaBicho();
  if (m_uFlags & FL_VISTA_GLOBAL) SalDeVistaGlobal();
  CComportamiento::Desliga();
}

void CAliadoScript::PostCarga() {
  if (m_pSigueScript) m_pSigueScript->SetMiembro(m_pBicho);
}

// Both conditions guard the removal: the key is non-zero only after AplicaTipoParametrico has
// filled it in, and an inactive distributor has nothing to be asked. That makes the call harmless
// for an ally without a shared view.
void CAliadoScript::SalDeVistaGlobal() {
  if (m_VistaGlobal.m_uClave != 0 && g_RepartoObjetivos.EstaActivo())
    g_RepartoObjetivos.SacaSolicitud(m_VistaGlobal.m_uClave, &m_VistaGlobal);
}

// ---- Classes ----

void CAliadoScript::SetFlagsSegunTipoChusma(uint32_t uTipo) {
  const bool bInvisible = (m_uFlags & FL_INVISIBLE) != 0;
  const bool bArmado = (m_uFlags & FL_ARMADO) != 0;
  // An unarmed ally looks only for prisoners; soldiers and patrollers are added when it carries a
  // weapon.
  const uint64_t uBuscaAliado = (bArmado ? (CL_SOLDADO | CL_PATRULLERO) : 0) | CL_ALIADO_CHUSMA_PRISIONERO;
  switch (uTipo) {
    case TCH_ALEMAN:
      m_uClasesVisto = CL_SOLDADO;
      m_uClasesBuscadas = CL_ALIADO | CL_ALIADO_CHUSMA;
      m_uFlagsCursor = 0;
      break;
    case TCH_ALIADO:
    case TCH_PRISIONERO_LIBERADO:
    case TCH_DUVE:
      // EMPIEZA_INVISIBLE hides only a plain ally here: liberated prisoners and DUVE get their
      // class regardless.
      m_uClasesVisto = (uTipo == TCH_ALIADO && bInvisible) ? 0 : CL_ALIADO_CHUSMA;
      m_uClasesBuscadas = uBuscaAliado;
      m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA;
      if (uTipo == TCH_ALIADO) {
        // Owning a usable weapon of type 10 adds German tanks to what is searched for and tells
        // the senses so. SeleccionaArmaPara picks the same type against units of info kind 24.
        m_bBazooka = m_Disparador.TieneArmaUsable(TTipoArmaDisparador(10)) ? 1 : 0;
        if (m_bBazooka) m_uClasesBuscadas |= CL_TANKE_ALEMAN;
        m_Sentidos.SetAntiTanque(m_bBazooka != 0);
      }
      if (uTipo == TCH_PRISIONERO_LIBERADO) m_uFlags &= ~FL_ESPERA_EN_ZONA;
      if (uTipo == TCH_DUVE && m_pBicho) m_pBicho->m_uFlagsChusma |= ROL_DUVE;
      break;
    case TCH_PRISIONERO:
      m_uClasesVisto = CL_ALIADO_CHUSMA_PRISIONERO;
      m_uClasesBuscadas = 0;
      m_uFlagsCursor = (m_uFlags & FL_EMPIEZA_ATADO) ? FL_CUR_ALIADO_CHUSMA_PRISIONERO : FL_CUR_ALIADO_CHUSMA;
      m_uFlags |= FL_ESPERA_EN_ZONA;
      break;
    case TCH_MISIONERO:
      m_uClasesVisto = bInvisible ? 0 : CL_MISIONERO;
      m_uClasesBuscadas = 0;
      m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA;
      if (m_pBicho) m_pBicho->m_uFlagsChusma |= ROL_MISIONERO;
      // Cleared after bArmado was read above, which does no harm because a missionary searches for
      // no class at all.
      m_uFlags &= ~(FL_ARMADO | FL_MODO_ATAQUE);
      break;
    default:
      m_uClasesVisto = m_uClasesBuscadas = 0;
      m_uFlagsCursor = 0;
      GLOG("ERR: ASSERT 0: ERR: CAliadoScript::SetFlagsSegunTipoChusma -> TIPO CHUSMA INDEFINIDO\n");
      break;
  }
  // While no order has been received this bit is held back. RefrescaFlags clears
  // FL_SIN_PRIMERA_ORDEN on the first order and calls this method again, and that is when the bit
  // appears.
  if (!(m_uFlags & FL_SIN_PRIMERA_ORDEN)) m_uFlagsCursor |= FL_CUR_ALIADO_CHUSMA_SIN_DISTANCIA;
}

// The point and the sector under it in the ESC scenario's map; no sector there leaves the point
// without one (the missionary then stays where he is told to go to it).
void CAliadoScript::LeePosConfinamiento(const CMsb& nodo) {
  char szEscenario[32] = {};
  nodo.GetVector3Def("XYZ", m_PosConfinamiento.vPos, 0, 0, 0);
  nodo.GetStringDef("ESC", szEscenario, sizeof szEscenario, "");
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr;
  m_PosConfinamiento.pSector = pMapa ? pMapa->GetSector2D(m_PosConfinamiento.vPos.x, m_PosConfinamiento.vPos.y) : nullptr;
}

// Splits the 64-bit class mask over two 32-bit words: bits 0 to 31 go to the first, bits 32 to 63
// to the second. Class bits are added to those already on the unit, whereas the cursor word is
// replaced, and becomes 0 while FL_CURSOR_OCULTO is set.
void CAliadoScript::AplicaClases() {
  if (!m_pBicho) return;
  m_pBicho->m_uFlagsVisibilidad[0] |= uint32_t(m_uClasesVisto);
  m_pBicho->m_uFlagsVisibilidad[1] |= uint32_t(m_uClasesVisto >> 32);
  m_pBicho->m_uFlagsCursor = (m_uFlags & FL_CURSOR_OCULTO) ? 0 : m_uFlagsCursor;
}

// The untying must precede SetFlagsSegunTipoChusma, and so must the disarming, since the classes
// searched for depend on FL_ARMADO. The unit itself is not updated here: FL_REFRESCA_CLASES leaves
// that to RefrescaFlags.
void CAliadoScript::LiberaPrisionero() {
  m_uTipoChusma = TCH_PRISIONERO_LIBERADO;
  m_uFlags &= ~FL_EMPIEZA_ATADO;
  m_uFlags |= FL_REFRESCA_CLASES;
  if (m_Disparador.GetTipoArma() == 0) m_uFlags &= ~(FL_ARMADO | FL_MODO_ATAQUE);
  SetFlagsSegunTipoChusma(m_uTipoChusma);
}

bool CAliadoScript::EsUsable() const {
  if (!m_bActivo || !m_pBicho || m_pBicho->EstaMuerto() || m_uModo == MOD_MUERTO) return false;
  if (m_uFlags & (FL_CURSOR_OCULTO | FL_DEJA_DE_SER_CONTROLABLE)) return false;
  if (m_uModo == MOD_INDEPENDIENTE) {
    const uint32_t e = GetEstadoIndep();
    // A range test over the state ids, so it relies on their order in the enumeration: a state
    // inserted between these two becomes unusable as well.
    if (e >= STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN && e <= STI_DUVE_SIENDO_CURADO) return false;
    if (e == STI_PRISIONERO && GetSubEstadoIndep() == SSTI_PRI_INACTIVO) return false;
  }
  return true;
}

// ---- Modes ----

void CAliadoScript::SalDeSubEstado() {
  if (m_uModo == MOD_SCRIPT) m_uSubEstadoScript = 0;
  else if (m_uModo == MOD_INDEPENDIENTE) ResetSubEstadoIndependiente(m_auTrabajo[5]), m_auTrabajo[5] = 0;
  else if (m_uModo == MOD_EJECUTANDO_ORDEN) m_uSubEstadoOrden = 0;
}

// Goes from the inside out: the sub-state is left first, then the state. The three script states
// tested here also have their view setting switched off on the way out.
void CAliadoScript::SalDeEstado() {
  SalDeSubEstado();
  if (m_uModo == MOD_SCRIPT) {
    const uint32_t e = m_uEstadoScript;
    if (e == STS_YENDO_ENGANCHANDOSE_A_POSICION || e == STS_ENGANCHANDOSE_A_POSICION || e == STS_VIGILANDO_ZONA)
      PonValorVista(false);
    m_uEstadoScript = 0;
  } else if (m_uModo == MOD_INDEPENDIENTE) ResetEstadoIndependiente(m_auTrabajo[4]), m_auTrabajo[4] = 0;
  else if (m_uModo == MOD_EJECUTANDO_ORDEN) ResetEstadoEjecutandoOrden();
}

void CAliadoScript::SalDeModo() { SalDeEstado(); }

void CAliadoScript::EntraIndep(uint32_t uEstado, uint32_t uSubEstado) {
  // SetModo returns at once when the mode does not change, so going from one independent state to
  // another has to leave the old one here. The new state is written after SetModo, because leaving
  // clears these same two slots.
  if (m_uModo == MOD_INDEPENDIENTE) SalDeEstado();
  SetModo(MOD_INDEPENDIENTE);
  m_auTrabajo[4] = uEstado;
  m_auTrabajo[5] = uSubEstado;
}

void CAliadoScript::SetModo(uint32_t uModo) {
  if (uModo == m_uModo) return;
  // Leaving a script that still has lines marks it as interrupted and records the ally's position,
  // which Reanuda later walks back to. The mark also stops a second departure from overwriting the
  // stored position.
  if (m_uModo == MOD_SCRIPT && !m_bScriptInterrumpido && m_pSigueScript && m_pSigueScript->TieneScript()) {
    m_bScriptInterrumpido = 1;
    m_pSigueScript->ActualizaPosMiembro();
  }
  const bool bDejaScript = m_uModo == MOD_SCRIPT;
  // Must run before m_uModo changes, since the exit methods choose what to clean up by the mode
  // being left.
  SalDeModo();
  // Leaving the script shows the ally again if a line hid it.
  if (bDejaScript) AplicaClases();
  m_uModo = uModo;
  // Script mode raises the cover bit and makes the senses leave covered units out; the order and
  // independent modes reverse both. Carrying out an order also sets m_bNoRecontinuar, so Reanuda
  // will not take the interrupted script up again.
  switch (uModo) {
    case MOD_SCRIPT:
      if (m_pBicho) m_pBicho->m_uFlagsBicho |= FL_BICHO_A_CUBIERTO;
      m_Sentidos.SetIncluyeCubiertos(false);
      break;
    case MOD_EJECUTANDO_ORDEN:
      m_bNoRecontinuar = 1;
      [[fallthrough]];
    case MOD_INDEPENDIENTE:
      if (m_pBicho) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      m_Sentidos.SetIncluyeCubiertos(true);
      break;
    case MOD_MUERTO:
      SetSinAccion(true);
      break;
    default:
      break;
  }
}

// The continue step: an interrupted script is taken up again at its interrupted line, the ally
// first walking back to where it was (unless an order was carried out since); otherwise the next
// line in script mode, or idle.
void CAliadoScript::Reanuda() {
  if (m_bScriptInterrumpido && !m_bNoRecontinuar && m_pSigueScript && m_pSigueScript->TieneScript()) {
    // Cleared so that the next departure from the script can be recorded again.
    m_bScriptInterrumpido = 0;
    SetModo(MOD_SCRIPT);
    m_pSigueScript->Recontinua();
    m_au18[1] = 0;
    const TDescriptorPos& pos = m_pSigueScript->PosRecontinua();
    // The state is set after SetModo, whose exit step may clear it. The ally starts out walking to
    // the stored position; with no sector there, or if the movement is refused, it goes straight
    // on to the script lines.
    m_uEstadoScript = STS_YENDO_A_POSICION;
    m_uSubEstadoScript = SSTS_YAP_YENDO;
    m_b13a = 1;
    m_au13[0] = m_pSigueScript->AnguloRecontinua();
    const int32_t e = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
    if (!pos.pSector || m_GestorMovimiento.IrAPunto(pos, GetVelocidad(false), 0, e, 1, GetTipoPaso(),
                                                    GetFlagsMovimiento()) != 0)
      m_uEstadoScript = STS_EJECUTANDO_LINEAS_SCRIPT;
    return;
  }
  if (m_uModo == MOD_SCRIPT) m_uEstadoScript = STS_EJECUTANDO_LINEAS_SCRIPT;
  else PonteQuieto();
}

void CAliadoScript::SetSinAccion(bool bFlashea) {
  // Does nothing if the state is already the one asked for, so DejaDeFlashear is called only on a
  // real change from flashing to not flashing.
  if (!m_pBicho || (m_bFlasheando != 0) == bFlashea) return;
  m_bFlasheando = bFlashea ? 1 : 0;
  if (!bFlashea) m_pBicho->DejaDeFlashear();
}

// ---- Weapon choice ----

void CAliadoScript::SeleccionaArmaPara(CBicho* pTarget) {
  int32_t iTipo = 0;
  if (pTarget && pTarget->m_eTipoInfoEspecial == 24) iTipo = 10;
  else if (m_uFlags & FL_PARAMETRICO) {
    if (m_Disparador.GetTipoArma() == 0) m_Disparador.SeleccionaMejorArma();
    iTipo = int32_t(m_Disparador.GetTipoArma());
  } else if (m_uTipoChusma == TCH_DUVE) iTipo = 6;
  if (iTipo != 0 && !m_Disparador.TieneArmaUsable(TTipoArmaDisparador(iTipo))) {
    m_Disparador.SeleccionaMejorArma();
    iTipo = int32_t(m_Disparador.GetTipoArma());
  }
  const char* szToken = m_pBicho ? m_pBicho->m_szToken : "";
  if (iTipo != 0) {
    if (int32_t(m_Disparador.GetTipoArma()) == iTipo) return;
    m_Disparador.SeleccionaArma(TTipoArmaDisparador(iTipo));
    if (int32_t(m_Disparador.GetTipoArma()) != iTipo)
      GLOG("WAR: Error seleccionando arma: Chusma <%s> no sabe qu\xE9 arma seleccionar.\n", szToken);
    return;
  }
  // Any listed weapon already in hand is kept, even if a better placed one is usable: with 7 in
  // hand and 9 available, 7 stays. With 3 in hand and both 7 and 2 usable, the second loop
  // switches to 7, the first usable one in the list.
  static constexpr int32_t kPreferidas[] = {9, 6, 7, 2, 1};
  for (int32_t k : kPreferidas)
    if (int32_t(m_Disparador.GetTipoArma()) == k) return;
  for (int32_t k : kPreferidas)
    if (m_Disparador.TieneArmaUsable(TTipoArmaDisparador(k))) {
      m_Disparador.SeleccionaArma(TTipoArmaDisparador(k));
      return;
    }
  GLOG("WAR: Error seleccionando arma: Chusma <%s> no sabe qu\xE9 arma seleccionar.\n", szToken);
}

// ---- The tick ----

int32_t CAliadoScript::RefrescaFlags() {
  if (!(m_uFlags & FL_PENDIENTES)) return int32_t(m_uFlags & FL_MODO_ATAQUE ? 1 : 0);
  if (m_uFlags & FL_DEJA_DE_SER_CONTROLABLE) {
    m_uFlags &= ~FL_DEJA_DE_SER_CONTROLABLE;
    m_uFlags |= FL_CURSOR_OCULTO;
    AplicaClases();
  }
  if (m_uFlags & FL_ORDEN_RECIBIDA) {
    m_uFlags &= ~FL_ORDEN_RECIBIDA;
    const uint32_t uAntes = m_uFlags;
    m_uFlags &= ~(FL_SIN_PRIMERA_ORDEN | FL_INVISIBLE);
    // Only an order that really changes these flags, normally the first one, needs the classes
    // worked out again; later orders skip it.
    if (uAntes != m_uFlags) {
      SetFlagsSegunTipoChusma(m_uTipoChusma);
      AplicaClases();
    }
  }
  if (m_uFlags & FL_REVISA_ARMAS) {
    m_uFlags &= ~FL_REVISA_ARMAS;
    const bool bRol = m_pBicho && (m_pBicho->m_uFlagsChusma & ROL_MISIONERO);
    const bool bArmado = !bRol && m_Disparador.TieneMunicion();
    // Acts only when the armed state changes. A better weapon is chosen at the moment the ally
    // becomes armed, and the missionary role counts as unarmed whatever the ammunition.
    if (bArmado != ((m_uFlags & FL_ARMADO) != 0)) {
      if (bArmado) {
        m_Disparador.SeleccionaMejorArma();
        m_uFlags |= FL_ARMADO;
      } else {
        m_uFlags &= ~FL_ARMADO;
      }
      AplicaClases();
    }
  }
  if (m_uFlags & FL_REFRESCA_CLASES) {
    m_uFlags &= ~FL_REFRESCA_CLASES;
    AplicaClases();
  }
  return int32_t(m_uFlags & FL_MODO_ATAQUE ? 1 : 0);
}

// The first tick's work: sets the starting stance if no predefined position list is found, then
// picks the first state. The role bits are asked before the type, and a prisoner is locked up only
// if he also starts tied; one who starts free falls through to doing nothing.
void CAliadoScript::RunInicio() {
  IPosicionPredefinida* pLista = (m_szPosPredefInicial[0] && g_pMundo && g_pMundo->m_pBancoPosiciones)
                                     ? g_pMundo->m_pBancoPosiciones->BuscaLista(m_szPosPredefInicial)
                                     : nullptr;
  if (!pLista) m_GestorMovimiento.CambiarPosASaco(m_iPosturaInicial < 0 ? EL_NORMAL : m_iPosturaInicial, nullptr);
  if (m_pBicho->m_uFlagsChusma & ROL_MISIONERO) {
    m_uFlags &= ~(FL_ARMADO | FL_MODO_ATAQUE);
    m_Vigilador.Reset();
  }
  if (m_pBicho->m_uFlagsChusma & ROL_DUVE) {
    Retuercete();
  } else if (m_uTipoChusma == TCH_MISIONERO) {
    EntraIndep(STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN, SSTI_NULO);
  } else if ((m_uFlags & (FL_ES_PRISIONERO | FL_EMPIEZA_ATADO)) == (FL_ES_PRISIONERO | FL_EMPIEZA_ATADO)) {
    Aprisionate();
  } else {
    EntraIndep(STI_HACIENDO_NADA, SSTI_NULO);
  }
  GLOG("INF: Chusma %s: tipo %u, modo %u, estado %u\n", m_pBicho->m_szToken, m_uTipoChusma, m_uModo, GetEstadoIndep());
}

void CAliadoScript::RunModo() {
  // The script mode first: most ticks of a crowd, and most of those idle (asked here, without the
  // script step's call).
  if (m_uModo == MOD_SCRIPT) {
    if (!ScriptOcioso()) RunScript();
    return;
  }
  switch (m_uModo) {
    case MOD_INICIO: RunInicio(); break;
    case MOD_EJECUTANDO_ORDEN: RunEjecutandoOrden(); break;
    case MOD_INDEPENDIENTE: RunIndependiente(); break;
    default: break;
  }
}

// Rebuilds the state word and the permitted-order marks from nothing, so no bit outlives its
// cause. Run calls it at the end, after the mode step, and also for a dead ally, so readers see
// the result of the whole tick.
void CAliadoScript::PublicaEstado() {
  uint32_t u = 0;
  if (m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO) u |= EST_MOVIENDO;
  const bool bCabina = m_pBicho->m_pVehiculoPasajero != nullptr;
  u |= bCabina ? EST_EN_HABITACULO : EST_FUERA_HABITACULO;
  if (m_uFlags & FL_ARMADO) u |= EST_ARMADO;
  if (m_uFlags & FL_MODO_ATAQUE) u |= EST_ATAQUE;
  m_uPalabraEstado = u;
  m_MarcasAcciones = TMarcasAccionesScript{};
  for (auto& a : m_aAcciones) a->MarcaOrdenesPermitidas(m_MarcasAcciones);
}

void CAliadoScript::Run() {
  if (!m_bActivo || !m_pBicho) return;
  if (m_pBicho->m_iVidaInicial <= 0)
    GLOG("ERR: ASSERT m_pBicho->GetVidaInicial() > 0: Un chusma se ha quedado con vida inicial 0!!!???\n");
  if (m_bPideReanudar) {
    // Cleared before the call, so a request raised while resuming is kept for the next tick.
    m_bPideReanudar = 0;
    Reanuda();
  }
  m_Muerte.Run();
  if (m_uModo != MOD_MUERTO) {
    // Most ticks have nothing to refresh.
    if (m_uFlags & FL_PENDIENTES) RefrescaFlags();
    // The attacker is reported to the senses only once the impact is over. If the impact ends at
    // the bottom of tick 10, the note is made in tick 11, just before Elige chooses a target.
    if ((m_uFlags & FL_AVISA_IMPACTO) && !(m_uFlags & FL_IMPACTANDO)) {
      m_Sentidos.AnotaImpacto(m_PosAtacante, m_pAtacante);
      m_uFlags &= ~FL_AVISA_IMPACTO;
    }
    m_Sentidos.Elige();
    // No shooting while the ally is taking an impact; the watcher and the movement go on.
    if (!(m_uFlags & FL_IMPACTANDO)) m_Disparador.Run();
    // An idle player has nothing to do this tick: asked here, without its call.
    if (m_Reproductor.GetEstado() == CReproductorSecuencia::REPRODUCIENDO) m_Reproductor.Run();
    m_Vigilador.Run();
    m_GestorMovimiento.Run();
    if (m_pObjParapeto) m_pObjParapeto->Actualiza();
  }
  // During an impact the mode step is held back. It returns one tick after the flag is cleared,
  // because the clearing happens in this branch and RunModo sits in the other.
  if (m_uFlags & FL_IMPACTANDO) {
    const int32_t e = m_Muerte.ConsultaEstadoOrden();
    if (e == 1 || e == 3 || m_Muerte.GetSalud() == 2) {
      if (m_Muerte.GetSalud() == 2 && m_uModo != MOD_MUERTO) {
        // The current state is left and the unit taken off the world's list before the mode
        // becomes MOD_MUERTO. From then on the parts above no longer run; only m_Muerte and
        // PublicaEstado do.
        SalDeSubEstado();
        SalDeEstado();
        if (g_pMundo) g_pMundo->SacaAliadoScript(m_pBicho);
        SetModo(MOD_MUERTO);
      }
      m_Vigilador.Reanuda();
      m_uFlags &= ~FL_IMPACTANDO;
    }
  } else if (m_uModo != MOD_MUERTO) {
    RunModo();
  }
  PublicaEstado();
}
