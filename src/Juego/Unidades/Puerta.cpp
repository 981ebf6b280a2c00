// The door's set-up: mission data, binding to its unit, the end-of-world pass, the published
// record's blocking, and the messages.
#include "Juego/Unidades/Puerta.h"

#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// Text-to-value tables of the mission keys (exact comparison); a miss keeps the value.
struct TTextoValor {
  const char* szTexto;
  int32_t iValor;
};
constexpr TTextoValor kTiposPuerta[] = {
    {"PUERTA", PUERTA_NORMAL},       {"TRAMPILLA_SUBMARINA", PUERTA_TRAMPILLA_SUBMARINA},
    {"PASO_ENTRE_INTERIORES", PUERTA_PASO_ENTRE_INTERIORES}, {"AGUJERO", PUERTA_AGUJERO},
    {"AVION", PUERTA_AVION},          {"PUERTA_SUBMARINA_AGACHADO", PUERTA_SUBMARINA_AGACHADO},
};
constexpr TTextoValor kModosEntrar[] = {{"ANDAR", 1}, {"BUCEAR", 2}, {"AGACHARSE", 3}};

// Taking the table by reference lets N follow its size, so a new row needs no other change. For
// example, "BUCEAR" looked up in kModosEntrar writes 2.
template <size_t N>
void BuscaValor(const TTextoValor (&tabla)[N], const char* sz, int32_t& iValor) {
  for (const TTextoValor& t : tabla)
    if (std::strcmp(t.szTexto, sz) == 0) iValor = t.iValor;
}

bool Presente(const CMsb* p, const char* szClave) { return p && p->GetTagged(szClave) != nullptr; }

}  // namespace

// ---- TInfoPuerta ----

TInfoPuerta* TInfoPuerta::Hermana() const {
  // m_pInfoEspecial is untyped, so the type tag has to be checked before the cast. Desliga clears
  // both the tag and the pointer, so an unbound sister yields null here.
  if (!m_pHermana || m_pHermana->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA) return nullptr;
  return static_cast<TInfoPuerta*>(m_pHermana->m_pInfoEspecial);
}

bool TInfoPuerta::EstaBloqueada() const {
  // Accepts null so that a door without a sister is judged on its own bytes alone.
  const auto cerrada = [](const TInfoPuerta* p) { return p && (p->m_bBloqueada || p->m_bSellada || p->m_bCandada); };
  return cerrada(this) || cerrada(Hermana());
}

void TInfoPuerta::Bloquea() {
  // A seal or padlock on either side also stops here, so such a pair does not get the blocked byte
  // from this call.
  if (EstaBloqueada()) return;
  m_bBloqueada = 1;
  if (g_pMundo && m_pPropia) g_pMundo->SacaBichoDeListas(m_pPropia, FL_LISTA_SELE);
  // The sister's byte is written directly: calling her Bloquea would return at once, since
  // EstaBloqueada already sees the byte set on this side.
  if (TInfoPuerta* h = Hermana()) {
    h->m_bBloqueada = 1;
    if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pHermana, FL_LISTA_SELE);
  }
}

void TInfoPuerta::Desbloquea() {
  // The guard also lets a merely sealed or padlocked pair through, so EstaBloqueada can still be
  // true when this method ends.
  if (!EstaBloqueada()) return;
  m_bBloqueada = 0;
  if (g_pMundo && m_pPropia) g_pMundo->MeteBichoEnListas(m_pPropia, FL_LISTA_SELE);
  if (TInfoPuerta* h = Hermana()) {
    h->m_bBloqueada = 0;
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pHermana, FL_LISTA_SELE);
  }
}

bool PuertaTieneHermana(const IBicho* pPuerta) {
  if (!pPuerta || pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !pPuerta->m_pInfoEspecial) return false;
  return static_cast<const TInfoPuerta*>(pPuerta->m_pInfoEspecial)->m_pHermana != nullptr;
}

// ---- Life cycle ----

C_Puerta::~C_Puerta() {
  // Repeats the steps of Desactiva and then frees the leaf models too, which Desactiva leaves
  // alone. The models go whether or not the behaviour is active.
  if (m_bActivo) {
    LiberaRecientes();
    LiberaVolumenesHojas();
    CComportamiento::Desactiva();
  }
  for (CModelo3DMundo& h : m_Hojas) h.Libera();
  m_Otros.clear();
}

void C_Puerta::Desactiva() {
  // Makes a second call harmless, and lets Init call this on a door that was not yet active.
  if (!m_bActivo) return;
  LiberaRecientes();
  LiberaVolumenesHojas();
  CComportamiento::Desactiva();
}

void C_Puerta::ReiniciaMiembros() {
  // The leaf volumes are not reset along with the models: the world is given the addresses of
  // their obstacles, so they must go through LiberaVolumenesHojas.
  for (CModelo3DMundo& h : m_Hojas) h.Libera();
  m_bTieneMarco = m_bDerribando = m_bGolpeRecibido = 0;
  m_bAnimar = 1;
  m_iRadioCharco = 0;
  m_vPosCharco = {0, 0, 0};
  m_iEstado = CERRADA;
  m_iIdZona = -1;
  m_iTicks = 0;
  m_bEnInterior = 0;
  m_szAbi[0] = m_szAbiDoble[0] = m_szCambioMapa[0] = '\0';
  m_iCambioMapa = -1;
  m_iAnguloHoja1 = m_iAnguloHoja2 = m_iAnguloAbierta = 0;
  m_iAncho = m_iAlto = m_iGrosor = 0;
  m_vPosGrafico = m_vPosGraficoDoble = {0, 0, 0};
  for (TVector3& v : m_Marco) v = {0, 0, 0};
  m_bDoble = m_bCerraduraForzada = m_bAbriendo = m_bAlarmaSonando = 0;
  m_iFliAlarma = m_iTicksAlarma = m_iSonidoAlarma = m_iTicksAbierta = 0;
  m_iNumHojas = 1;
  // Assigning a fresh record restores the defaults and also forgets the sister, so MSG_SET_HERMANO
  // has to arrive again after each Init.
  m_Info = TInfoPuerta();
  m_Recientes.clear();
  m_Otros.clear();
  m_pComporHermana = nullptr;
  m_pZona = nullptr;
  m_pSonido = nullptr;
  std::memset(m_ParametrosAntiguos, 0, sizeof m_ParametrosAntiguos);
}

void C_Puerta::LiberaRecientes() {
  // The private list carries the ages and the published one just the units; they describe the same
  // users and must be emptied together.
  m_Recientes.clear();
  m_Info.m_UsuariosRecientes.clear();
}

void C_Puerta::LiberaVolumenesHojas() {
  for (int32_t i = 0; i < 2; ++i) {
    // A null volume marks a leaf with nothing registered, so this can be repeated and covers
    // single doors.
    if (!m_pVolumenHoja[i]) continue;
    if (g_pMundo) {
      // The obstacle leaves the world's two registers before its volume is deleted; otherwise they
      // would still lead to freed memory.
      g_pMundo->m_lChocablesFijos.BorraElemento(&m_ChocableHoja[i]);
      g_pMundo->QuitaVolumenPuerta(&m_ChocableHoja[i]);
    }
    m_ChocableHoja[i] = CChocableFijo{};
    delete m_pVolumenHoja[i];
    m_pVolumenHoja[i] = nullptr;
  }
}

// ---- Init ----

void C_Puerta::LeeParametrosAlarma() {
  // Without the global parameters there is no alarm duration or sound, so the alarm is switched
  // off and the door goes on loading.
  if (!g_pParametrosGlobales || !g_pParametrosGlobales->EstaCargado()) {
    GLOG("ERR: <C_Puerta> Par\xE1metros globales no disponibles\n");
    m_Info.m_bAlarmarAlForzar = 0;
    return;
  }
  const int32_t iTicks = g_pParametrosGlobales->FindDatoPorNombre("PUERTA_TICKS_SONANDO_ALARMA");
  // When the name is not found, the duration stays at the 0 set by ReiniciaMiembros.
  if (iTicks >= 0) m_iTicksAlarma = g_pParametrosGlobales->GetDato(iTicks).iValor;
  const int32_t iFli = g_pParametrosGlobales->FindDatoPorNombre("PUERTA_FLI_ALARMA");
  m_iFliAlarma = iFli >= 0 ? static_cast<int32_t>(CodigoCuatroLetras(g_pParametrosGlobales->GetDato(iFli).sValor.c_str()))
                           : 0;
}

int32_t C_Puerta::Init(const CMsb* pMsb) {
  // Old volumes and user lists are released before the members are reset, so one object can be
  // initialised more than once.
  Desactiva();
  ReiniciaMiembros();
  const int32_t iBase = CComportamiento::Init(pMsb);
  if (iBase != 0) return iBase;
  // Without mission data the door keeps the defaults of ReiniciaMiembros, and this counts as
  // success.
  if (!pMsb) return 0;
  const CMsb& n = *pMsb;
  // Selection measures in the old format count only when POS_GRAFICO is absent. Slot 0 marks their
  // presence; slots 1 to 4 hold height, width, backward offset and vertical offset for
  // InstalaZonaSeleccion.
  if (!Presente(pMsb, "POS_GRAFICO") && Presente(pMsb, "ALTURA_SEL")) {
    m_ParametrosAntiguos[0] = 1;
    m_ParametrosAntiguos[1] = n.GetIntDef("ALTURA_SEL", 0);
    m_ParametrosAntiguos[2] = n.GetIntDef("ANCHURA_SEL", 0);
    m_ParametrosAntiguos[3] = n.GetIntDef("DESP_ATRAS", 0);
    m_ParametrosAntiguos[4] = n.GetIntDef("DESP_ALTURA", 0);
  }
  m_bDoble = n.GetBoolDef("DOBLE", false);
  n.GetStringDef("ABI", m_szAbi, sizeof m_szAbi, "");
  n.GetStringDef("ABI_DOBLE", m_szAbiDoble, sizeof m_szAbiDoble, "");
  m_iAncho = n.GetIntDef("ANCHO", 0);
  m_iAlto = n.GetIntDef("ALTO", 0);
  m_iGrosor = n.GetIntDef("GROSOR", 0);
  n.GetVector3Def("POS_GRAFICO", m_vPosGrafico, 0, 0, 0);
  m_iNumHojas = m_bDoble ? 2 : 1;
  if (m_bDoble) n.GetVector3Def("POS_GRAFICO_DOBLE", m_vPosGraficoDoble, 0, 0, 0);
  m_bEnInterior = n.GetBoolDef("EN_INTERIOR", false);
  // The frame is taken whole or not at all: if one of the three keys is missing, m_bTieneMarco
  // stays 0.
  if (const CMsb* pMarco = n.GetTagged("MARCO_PUERTA");
      pMarco && Presente(pMarco, "MARCO_P1") && Presente(pMarco, "MARCO_P2") && Presente(pMarco, "ALTURA_MARCO")) {
    TVector3 p1, p2;
    pMarco->GetVector3Def("MARCO_P1", p1, 0, 0, 0);
    pMarco->GetVector3Def("MARCO_P2", p2, 0, 0, 0);
    const float h = pMarco->GetFloatDef("ALTURA_MARCO", 1.0f);
    m_bTieneMarco = 1;
    // The corners run round the rectangle: bottom p1, bottom p2, top p2, top p1. With p1 =
    // (0,0,0), p2 = (40,0,0) and a height of 70, the last two are (40,0,70) and (0,0,70).
    m_Marco[0] = p1;
    m_Marco[1] = p2;
    m_Marco[2] = {p2.x, p2.y, p2.z + h};
    m_Marco[3] = {p1.x, p1.y, p1.z + h};
  }
  // One buffer serves several keys, so each text must be used before the next read; the sizes
  // passed (40, 32 and 60) all fit within 64.
  char sz[64];
  n.GetStringDef("MODO_AL_ENTRAR", sz, 40, "");
  BuscaValor(kModosEntrar, sz, m_Info.m_iModoAlEntrar);
  // Both angles belong to the destination, so ANGULO and MEJOR_ANGULO are ignored when POS is
  // absent.
  if (const CMsb* pPos = n.GetTagged("POS")) {
    LeeDestino(*pPos, "<C_Puerta>", m_Info.m_vDestino, m_Info.m_pSectorDestino, m_Info.m_iEscenarioDestino, m_Info.m_bTieneDestino);
    m_Info.m_iAnguloDestino = static_cast<int32_t>(det::angle_from_degrees(n.GetFloatDef("ANGULO", 0.0f)));
    if (Presente(pMsb, "MEJOR_ANGULO")) {
      m_Info.m_iMejorAngulo = static_cast<int32_t>(det::angle_from_degrees(n.GetFloatDef("MEJOR_ANGULO", 0.0f)));
      m_Info.m_bTieneMejorAngulo = 1;
    }
  }
  m_Info.m_bSellada = n.GetBoolDef("ABRIBLE_CON_SOPLETE", false);
  m_Info.m_bCandada = n.GetBoolDef("CANDADA", false);
  // The map change is applied when the blowtorch opens the door, so its name is read for sealed
  // doors only.
  if (m_Info.m_bSellada) n.GetStringDef("CAMBIO_MAPA", m_szCambioMapa, sizeof m_szCambioMapa, "");
  m_Info.m_bCerradaConLlave = n.GetBoolDef("CERRADA_CON_LLAVE", false);
  m_Info.m_bForzable = n.GetBoolDef("FORZABLE", false);
  n.GetStringDef("TIPO_PUERTA", sz, 32, "");
  BuscaValor(kTiposPuerta, sz, m_Info.m_iTipo);
  m_Info.m_bSoloAgachado = n.GetBoolDef("SOLO_AGACHADO", false);
  m_Info.m_bSoloCanijos = n.GetBoolDef("SOLO_CANIJOS", false);
  m_Info.m_bSePuedeMirar = n.GetBoolDef("SE_PUEDE_MIRAR_A_TRAVES", false);
  m_Info.m_bBuscadorNoEncuentra = n.GetBoolDef("BUSCADOR_NO_ENCUENTRA", false);
  m_Info.m_bAlarmarAlForzar = n.GetBoolDef("ALARMAR_AL_FORZAR", false);
  n.GetStringDef("ANIM_ANTES_ENTRAR", sz, 60, "");
  // A text that matches neither name gives 2, no animation.
  m_Info.m_iAnimAntes = std::strcmp(sz, "TIRARSE_POR_TRAMPILLA") == 0 ? 0 : (std::strcmp(sz, "ABRIR_ESCOTILLA") == 0 ? 1 : 2);
  n.GetStringDef("ANIM_DESPUES_ENTRAR", sz, 60, "");
  m_Info.m_iAnimDespues = std::strcmp(sz, "BAJADA_TOBOGAN") == 0 ? 0 : 1;
  m_bAnimar = n.GetBoolDef("ANIMAR", true);
  if (Presente(pMsb, "POS_CHARCO")) {
    n.GetVector3Def("POS_CHARCO", m_vPosCharco, 0, 0, 0);
    m_iRadioCharco = n.GetIntDef("RADIO_CHARCO", 0);
  }
  // Has to follow the reading of ALARMAR_AL_FORZAR, since LeeParametrosAlarma may clear that flag
  // again.
  if (m_Info.m_bAlarmarAlForzar) LeeParametrosAlarma();
  // The second sound is tried only if the first preload returned 0; a failure of either becomes
  // the result of Init.
  int32_t iResultado = PrecargaSonido(SECodigo("ABPT"));
  if (iResultado == 0) iResultado = PrecargaSonido(SECodigo("CEPU"));
  return iResultado;
}

// ---- Binding ----

void C_Puerta::CalculaPuntoAcceso(const TVector3& vPunto, TDescriptorPos& pos, const char* szAviso) {
  // A point is accepted only on a walkable sector, and its height then comes from that sector and
  // not from the caller's z.
  CSector* pSector = BuscaSectorDesdeBicho(*m_pBicho, vPunto);
  if (pSector && pSector->EsTransitable()) {
    pos.vPos = {vPunto.x, vPunto.y, pSector->GetAltura(vPunto.x, vPunto.y)};
    pos.pSector = pSector;
    return;
  }
  // Falling back to the unit's own position keeps the access point usable. The warning is itself
  // the format string, so it must hold exactly one %s for the unit's token.
  pos = m_pBicho->m_Pos;
  GLOG(szAviso, m_pBicho->m_szToken);
}

int32_t C_Puerta::Liga(CBicho* pBicho) {
  const int32_t iBase = CComportamiento::Liga(pBicho);
  if (iBase != 0 || !m_pBicho) return iBase;
  ApuntaTransferEnEscenario(m_pBicho, true);
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  // The unit receives the address of a member, so the record lives exactly as long as this
  // behaviour; Desliga withdraws the pointer.
  m_pBicho->m_pInfoEspecial = &m_Info;
  m_pBicho->m_uFlagsVisibilidad[0] |= FV_TRANSFER;
  m_pBicho->m_uFlagsUsable |= FU_TRANSFER_PASAR;
  const TVector3& u = m_pBicho->m_Pos.vPos;
  // Without a leaf model there is no lock edge to compute, so the door is forced from where its
  // unit stands.
  if (m_szAbi[0]) {
    // Angles use the full 32 bits for one turn: 0x40000000 is +90 degrees and 0xC0000000 is -90.
    // This gives the direction from hinge to free edge.
    const double th = det::radians_from_angle(m_pBicho->m_aAngulo + (m_bEnInterior ? 0xC0000000u : 0x40000000u));
    const float c = static_cast<float>(det::cos(th)), s = static_cast<float>(det::sin(th));
    // The leaf's normal: the leaf direction turned +90 (interior) or -90 degrees.
    const float nx = m_bEnInterior ? -s : s, ny = m_bEnInterior ? c : -c;
    // Half the thickness reaches the leaf's face and 12 more units leave room to stand. Exterior
    // door, unit angle 0, hinge at the origin, width 40, thickness 4: the free edge is (0,40), d
    // is 14 and the point is (14,40).
    const float d = static_cast<float>(m_iGrosor) * 0.5f + 12.0f;
    const TVector3 punta{m_vPosGrafico.x + static_cast<float>(m_iAncho) * c, m_vPosGrafico.y + static_cast<float>(m_iAncho) * s,
                         m_vPosGrafico.z};
    CalculaPuntoAcceso({punta.x + nx * d, punta.y + ny * d, punta.z}, m_Info.m_PuntoParaForzar,
                       "WAR: El acceso a la cerradura de la puerta %s cae en una posici\xF3n no v\xE1lida\n");
  } else {
    m_Info.m_PuntoParaForzar = m_pBicho->m_Pos;
  }
  // The opening point lies 12 units ahead of the unit along its facing: at angle 0, (x + 12, y).
  const double a = det::radians_from_angle(m_pBicho->m_aAngulo);
  CalculaPuntoAcceso({u.x + 12.0f * static_cast<float>(det::cos(a)), u.y + 12.0f * static_cast<float>(det::sin(a)), u.z},
                     m_Info.m_PuntoParaAbrir, "WAR: La posicion para ir a abrir la puerta %s, cae fuera del mapa\n");
  return iBase;
}

void C_Puerta::Desliga() {
  if (m_pBicho) {
    BorraTransferDeEscenario(m_pBicho, true);
    m_pBicho->m_eTipoInfoEspecial = 0;
    m_pBicho->m_pInfoEspecial = nullptr;
    // Clears the whole word, not just the FU_TRANSFER_PASAR bit that Liga added.
    m_pBicho->m_uFlagsUsable = 0;
    m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_TRANSFER;
    if (g_pMundo) g_pMundo->m_Transfers.Saca(m_pBicho);
  }
  // The base call comes last, mirroring Liga, where it comes first; the steps above still work
  // through m_pBicho.
  CComportamiento::Desliga();
}

// ---- End of the world's initialisation ----

void C_Puerta::CreaHojas() {
  if (!m_szAbi[0]) return;
  const int32_t iEsc = m_pBicho->m_iEscenario;
  m_Hojas[0].Init(iEsc, m_szAbi, nullptr, 2, !m_bEnInterior);
  m_Hojas[0].SetPosicion(m_vPosGrafico.x, m_vPosGrafico.y, m_vPosGrafico.z);
  if (m_bDoble) {
    // A double door without a second model name uses the first model for both leaves.
    if (!m_szAbiDoble[0]) std::memcpy(m_szAbiDoble, m_szAbi, sizeof m_szAbiDoble);
    m_Hojas[1].Init(iEsc, m_szAbiDoble, nullptr, 2, !m_bEnInterior);
    m_Hojas[1].SetPosicion(m_vPosGraficoDoble.x, m_vPosGraficoDoble.y, m_vPosGraficoDoble.z);
  }
  // Outlines are relative to each leaf's hinge, and the leaves extend in opposite directions. With
  // width 40 and thickness 4, the first covers x 0 to 40 and the second -40 to 0, both with y from
  // -2 to 2.
  const float w = static_cast<float>(m_iAncho), g = static_cast<float>(m_iGrosor) * 0.5f;
  const TVector2 hoja1[4] = {{0, -g}, {w, -g}, {w, g}, {0, g}};
  const TVector2 hoja2[4] = {{-w, -g}, {0, -g}, {0, g}, {-w, g}};
  for (int32_t i = 0; i < m_iNumHojas; ++i) {
    m_Hojas[i].SetAngulo(static_cast<uint32_t>(m_iAnguloHoja1));
    m_Hojas[i].SetPoligono(4, i == 0 ? hoja1 : hoja2, static_cast<float>(m_iAlto));
    m_Hojas[i].SetVisible(true);
  }
}

void C_Puerta::CreaVolumenesHojas() {
  // Releasing first keeps a repeated call from leaking volumes or registering an obstacle twice.
  LiberaVolumenesHojas();
  if (!m_bEnInterior) return;
  const float w = static_cast<float>(m_iAncho);
  for (int32_t i = 0; i < m_iNumHojas; ++i) {
    // These boxes are 8 units thick whatever m_iGrosor says, and overlap the hinge by 5 while
    // stopping 1 short of the free edge. For width 40 they span -5 to 39 and -39 to 5.
    const TVector2 hoja[2][4] = {{{-5, 4}, {w - 1, 4}, {w - 1, -4}, {-5, -4}},
                                 {{1 - w, 4}, {5, 4}, {5, -4}, {1 - w, -4}}};
    CPoligono2D contorno;
    contorno.SetNumPuntos(4);
    for (uint32_t k = 0; k < 4; ++k) contorno[k] = hoja[i][k];
    auto* p = new Poligono();
    p->InitDePuntos(static_cast<float>(m_iAlto), contorno);
    // The door owns this volume; the obstacle below merely points to it, and LiberaVolumenesHojas
    // deletes it.
    m_pVolumenHoja[i] = p;
    CChocableFijo& c = m_ChocableHoja[i];
    c.m_vPos1 = i == 0 ? m_vPosGrafico : m_vPosGraficoDoble;
    c.m_pSector1 = m_pBicho->m_Pos.pSector;
    c.m_pMapa = c.m_pSector1 ? c.m_pSector1->m_pMapa : nullptr;
    // The angle is a copy taken in the closed position, so the obstacle does not follow the leaf's
    // angle member by itself.
    c.m_aAngulo = GetAnguloHoja(i);
    c.m_pVolColision = p;
    c.m_uFlags = CChocableFijo::FL_ACTIVO;
    if (g_pMundo) {
      g_pMundo->m_lChocablesFijos.Anade(&c);
      g_pMundo->AnadeVolumenPuerta(&c);  // the world's door-volume register (read by no pass)
    }
  }
  // Just a check of the mission data: a circle of radius 0 tests whether the unit's own point lies
  // inside the first leaf. The door is set up the same either way.
  const TVector3& u = m_pBicho->m_Pos.vPos;
  if (m_pVolumenHoja[0] && CirculoTocaVolumen(u, 0.0f, *m_pVolumenHoja[0], m_vPosGrafico, GetAnguloHoja(0)))
    GLOG("WAR: La puerta interior %s esta situada dentro del volumen de sus hojas. Meterla mas para adentro del "
         "mapa.\n",
         m_pBicho->m_szToken);
}

void C_Puerta::PostInit() {
  if (!m_pBicho) return;
  m_pBicho->m_bVisible = 1;
  // Without a map change the index stays -1, the value tested when the blowtorch message arrives.
  if (g_pMundo && m_szCambioMapa[0])
    m_iCambioMapa = g_pMundo->GetIndiceCambioMapa(m_pBicho->m_iEscenario, m_szCambioMapa);
  if (g_pMundo) {
    m_pZona = g_pMundo->CreaZonaPuerta(m_pBicho->m_iEscenario, m_pBicho->m_Pos.vPos, 30.0f, 1.0f);
    m_iIdZona = m_pZona ? static_cast<int32_t>(m_pZona->m_uClave) : -1;
  }
  // Until this is set, Bloquea and Desbloquea change the bytes but leave this unit's place in the
  // SELE list alone.
  m_Info.m_pPropia = m_pBicho;
  // Restrictions are only switched on in the sister, not off. As each linked door does the same in
  // its own PostInit, the pair agrees whichever runs first. The key lock is not shared here.
  if (C_Puerta* h = m_pComporHermana) {
    if (m_Info.m_bSellada) h->m_Info.m_bSellada = 1;
    if (m_Info.m_bCandada) h->m_Info.m_bCandada = 1;
    if (m_Info.m_bSoloAgachado) h->m_Info.m_bSoloAgachado = 1;
    if (m_Info.m_bSoloCanijos) h->m_Info.m_bSoloCanijos = 1;
  }
  if (g_pMundo && !g_pMundo->m_Transfers.Mete(m_pBicho) && !m_pBicho->m_Pos.pSector)
    GLOG("ERR: El transfer: %s no tiene sector\n", m_pBicho->m_szToken);
  // The closed angle lies across the doorway: for unit angle 0 it is 90 degrees outside and 270
  // inside.
  const double alfa = det::degrees_from_angle(m_pBicho->m_aAngulo) + 180.0 + (m_bEnInterior ? 90.0 : -90.0);
  m_iAnguloHoja1 = m_iAnguloHoja2 = static_cast<int32_t>(det::angle_from_degrees(alfa));
  // Open is a quarter turn further. The unsigned sum lets 270 + 90 wrap round to 0 without signed
  // overflow.
  m_iAnguloAbierta = static_cast<int32_t>(static_cast<uint32_t>(m_iAnguloHoja1) + 0x40000000u);
  // The angles above must be ready first, because CreaHojas and CreaVolumenesHojas both place the
  // leaves with them.
  CreaHojas();
  InstalaZonaSeleccion();
  CreaVolumenesHojas();
}

void C_Puerta::InstalaZonaSeleccion() {
  const bool bExterior = !m_bEnInterior;
  ZonaSeleccion* pZona = nullptr;
  // A nonzero puddle radius replaces the doorway panel altogether, so the door's measures are then
  // not used.
  if (m_iRadioCharco != 0) {
    if (g_ServiciosZonas.fnCreaZonaCharco)
      pZona = g_ServiciosZonas.fnCreaZonaCharco(m_iRadioCharco, m_vPosCharco, m_pBicho->m_iEscenario);
  } else {
    TZonaLinExtru z;
    z.aAngulo = m_pBicho->m_aAngulo;
    z.bOcultarInvertido = bExterior;
    if (m_ParametrosAntiguos[0]) {
      GLOG("WAR: \xA1\xA1\xA1La puerta %s a\xFAn tiene par\xE1metros antiguos!!!\n", m_pBicho->m_szToken);
      z.fAltura = static_cast<float>(m_ParametrosAntiguos[1]);
      z.fAnchoDer = z.fAnchoIzq = static_cast<float>(m_ParametrosAntiguos[2]);
      z.fDespZ = static_cast<float>(m_ParametrosAntiguos[4]);
      z.fDespAtras = static_cast<float>(m_ParametrosAntiguos[3]);
    } else {
      // The doorway runs from the hinge across the leaves; the unit stands off it by d.
      const float w = static_cast<float>(m_bDoble ? 2 * m_iAncho : m_iAncho);
      // The same hinge-to-edge direction as in Liga, so the panel lies along the closed leaves.
      const uint32_t b = m_pBicho->m_aAngulo + (m_bEnInterior ? 0xC0000000u : 0x40000000u);
      const double r = det::radians_from_angle(b);
      const float ux = static_cast<float>(det::cos(r)), uy = static_cast<float>(det::sin(r));
      const float px = m_pBicho->m_Pos.vPos.x - m_vPosGrafico.x, py = m_pBicho->m_Pos.vPos.y - m_vPosGrafico.y;
      // t is how far along the doorway the unit stands from the hinge, and d its signed distance
      // from that line.
      const float t = px * ux + py * uy;
      const float d = ux * py - uy * px;
      const float fHastaBisagra = std::fabs(t), fHastaFin = std::fabs(w - t);
      z.fAltura = static_cast<float>(m_iAlto);
      // Right and left swap between outside and inside because the doorway direction is reversed.
      // Outside at angle 0, hinge at the origin, width 40, unit at (10,15): t is 15 and d is -10,
      // giving 15 to the right, 25 to the left and 10 backward.
      z.fAnchoDer = bExterior ? fHastaBisagra : fHastaFin;
      z.fAnchoIzq = bExterior ? fHastaFin : fHastaBisagra;
      z.fDespAtras = bExterior ? -d : d;
    }
    if (g_ServiciosZonas.fnCreaZonaLinExtru) pZona = g_ServiciosZonas.fnCreaZonaLinExtru(z);
  }
  // If no zone could be made, the unit keeps the one it had and is not entered in the SELE list
  // here.
  if (!pZona) return;
  // The unit holds a single zone, so the previous one is deleted before its pointer is replaced.
  delete m_pBicho->m_pZonaSeleccion;
  m_pBicho->m_pZonaSeleccion = pZona;
  pZona->m_iEscenario = m_pBicho->m_iEscenario;
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_SELE);
}

// ---- Messages ----

void C_Puerta::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // The parameter means something different for each message, so this pointer may be used only in
  // the cases that carry a unit.
  auto* pParam = reinterpret_cast<CBicho*>(iParam);
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO: {
      const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
      if (m && m->pImpacto && m->pImpacto->iTipo == TImpacto::TIPO_DERRIBA_PUERTA) {
        Derriba();
        // The sister is reached by a direct call, not a message, so the blow is not passed back
        // and forth between the two doors.
        if (m_pComporHermana) m_pComporHermana->Derriba();
      }
      break;
    }
    case MSG_TRANSFER_USADO:
      AnotaUsuario(pParam);
      break;
    case MSG_SET_HERMANO: {
      C_Puerta* pHermana = nullptr;
      if (pParam && pParam->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA)
        pHermana = dynamic_cast<C_Puerta*>(pParam->m_pComportamiento);
      // A partner that is not a door leaves any earlier link as it was; the unit and its behaviour
      // are otherwise stored together. The link is one-way, so the other door needs its own
      // message.
      if (!pHermana) {
        GLOG("ERR: <C_Puerta> %s: la hermana %s no es una puerta\n", m_pBicho ? m_pBicho->m_szToken : "",
             pParam ? pParam->m_szToken : "(null)");
        break;
      }
      m_Info.m_pHermana = pParam;
      m_pComporHermana = pHermana;
      break;
    }
    case MSG_TE_ABRO_CON_SOPLETE:
      m_Info.m_bSellada = 0;
      if (m_pComporHermana) m_pComporHermana->m_Info.m_bSellada = 0;
      // The stored index is used here, so the map change depends on PostInit having resolved its
      // name.
      if (m_iCambioMapa != -1 && g_pMundo) g_pMundo->AplicaCambioMapa(m_pBicho->m_iEscenario, m_iCambioMapa, true);
      break;
    case MSG_TE_DERRIBO:
      // While a breaking is under way the blow is just noted; an unannounced one breaks both doors
      // immediately.
      if (m_bDerribando) {
        m_bGolpeRecibido = 1;
      } else {
        GLOG("ERR: \xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1 Se ha derribado una puerta sin intenci\xF3n de hacerlo !!!!!!!!!!\n");
        Derriba();
        if (m_pComporHermana) m_pComporHermana->Derriba();
      }
      break;
    case MSG_FUERZA_CERRADURA:
      // Forcing needs a door that is locked with a key and also forcible; otherwise the message
      // has no effect. This door's flags decide for the pair.
      if (m_Info.m_bCerradaConLlave && m_Info.m_bForzable) {
        FuerzaCerradura();
        if (m_pComporHermana) m_pComporHermana->FuerzaCerradura();
      }
      break;
    case MSG_ABRE_CANDADO:
      m_Info.m_bCandada = 0;
      if (m_pComporHermana) m_pComporHermana->m_Info.m_bCandada = 0;
      break;
    default:
      break;
  }
}

void C_Puerta::AnotaUsuario(CBicho* pBicho) {
  if (!pBicho) return;
  // A unit already listed just has its age set back to 0, so repeated use creates no duplicates.
  for (TReciente& r : m_Recientes)
    if (r.pBicho == pBicho) {
      r.iEdad = 0;
      return;
    }
  // The first user puts the door in the VISI list. The test has to precede the push, which makes
  // the list non-empty.
  if (m_Recientes.empty() && g_pMundo && m_pBicho) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
  // Both lists grow in the same order, so an index refers to the same unit in each.
  m_Recientes.push_back({0, pBicho});
  m_Info.m_UsuariosRecientes.push_back(pBicho);
}
