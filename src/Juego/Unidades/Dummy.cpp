// The dummy's parts that use the unit's components (animator, selection zones, windows).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/GrabaCarga.h"

namespace {

// Takes the pointer by reference so that it can clear the owner's own copy. Deleting null does
// nothing, so a second call on the same member has no effect.
template <class T>
void DestruyeDummy(T*& p) {
  delete p;
  p = nullptr;
}

// A volume's horizontal size: a cylinder's radius, 0 for the other kinds.
float RadioDe(const CVolumenColision& v) {
  // The cast on the address yields null for other volume kinds, where a cast on the reference
  // would throw.
  const auto* pCilindro = dynamic_cast<const Cilindro*>(&v);
  return pCilindro ? pCilindro->m_fRadio : 0.0f;
}

// The index -1 stands for no sector, so a move from nowhere into scenario 0 counts as a change of
// scenario in the placing methods.
int32_t EscenarioDe(const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; }

// The zone of a kind, made anew (by name) unless the dummy already has one of that kind.
ZonaSeleccion* ZonaDeTipo(CDummy& d, int32_t iTipo, const char* szNombre) {
  // Both the pointer and the kind must match. A zone of the other kind is deleted below, so a zone
  // pointer kept from before a change of placement no longer points to anything.
  if (d.m_pZonaSeleccion && d.m_iTipoZona == iTipo) return d.m_pZonaSeleccion;
  DestruyeDummy(d.m_pZonaSeleccion);
  d.m_pZonaSeleccion = g_RegistroZonasSeleccion.CreaPorNombre(szNombre);
  // If the registry makes nothing, the kind falls back to none, which keeps it in step with the
  // null pointer, and the next call tries again.
  d.m_iTipoZona = d.m_pZonaSeleccion ? iTipo : CDummy::ZONA_NINGUNA;
  return d.m_pZonaSeleccion;
}

// The visibility-kind names of the unit's two words, in bit order.
constexpr const char* kVisibilidad0[32] = {
    "SOLDADO",    "ALIADO",       "CADAVER",         "PATRULLERO",      "METRALLERO",     "DETENIDO",
    "TRANSFER",   "PISADA",       "ESPIA",           "CHICA",           "ALEMAN_INTERES", "HAB_ALIADO",
    "HAB_ALIADO_VACIO", "HAB_DESTRUIDO", "ALIADO_CHUSMA", "NINO",         "TANKE_ALEMAN",   "MISIONERO",
    "PISTA",      "ATONTADO",     "CADAVER_RECIENTE", "CADAVER_VIEJO",  "PERRO",          "COMIDA_PERRO",
    "TABACO",     "RATERO_PEGADO_A_CULO_DE_ALEMAN", "TIBURON", "ATADO_Y_AMORDAZADO", "MORSA", "MORSA_AGRESIVA",
    "PINGUINO",   "ALIADO_CHUSMA_PRISIONERO"};
constexpr const char* kVisibilidad1Dummy[6] = {"ESCONDITE", "CAIDO_EN_TRAMPA_CABLE", "ELEFANTE", "CABALLO",
                                          "VENTANA_INTERESANTE_GRANADERO", "TIO_EN_PELOTAS"};

}  // namespace

// The range checks follow the table sizes, 32 names for word 0 and 6 for word 1. Word 0 with bit
// 22 gives PERRO; word 1 with bit 6 gives the empty string, so the answer is not null for any
// input.
const char* NombreTipoVisto(int32_t iPalabra, int32_t iBit) {
  if (iPalabra == 0 && iBit >= 0 && iBit < 32) return kVisibilidad0[iBit];
  if (iPalabra == 1 && iBit >= 0 && iBit < 6) return kVisibilidad1Dummy[iBit];
  return "";
}

CDummy::~CDummy() {
  // Called directly and not through Libera, which returns at once when Init failed. A failed Init
  // can leave an animator behind, and it is deleted here.
  DestruyeComponentes();
  m_ListaRefs.AnulaRefs();
}

// An unchecked cast. It holds because Init stores a CBicho or null in m_pBicho; null must be
// expected by the callers.
CBicho* CDummy::GetDueno() const { return static_cast<CBicho*>(m_pBicho); }

void CDummy::DestruyeComponentes() {
  DestruyeDummy(m_pZonaSeleccion);
  m_iTipoZona = ZONA_NINGUNA;
  DestruyeDummy(m_pAnimador);
  DestruyeDummy(m_pVolColision);
}

void CDummy::Libera() {
  // After a failed Init this does nothing, and the leftovers wait for the next Init or for the
  // destructor.
  if (!m_bInicializado) return;
  DestruyeComponentes();
  m_bInicializado = 0;
}

int32_t CDummy::Init(CBicho* pDueno, const CMsb* pNodo) {
  // Whatever an earlier (even failed) initialisation left goes first.
  DestruyeComponentes();
  m_bInicializado = 0;
  m_Pos = {{0, 0, 0}, nullptr};
  m_aAnguloBase = m_aAnguloPropio = 0;
  m_uFlagsVisibilidad[0] = m_uFlagsVisibilidad[1] = 0;
  m_uFlags = 0;
  // The owner and the position have to be in place before CreaAnimador, which reads the token from
  // the one and the scenario from the other.
  m_pBicho = pDueno;
  if (pDueno) {
    m_Pos = pDueno->m_Pos;
    m_aAnguloBase = pDueno->m_aAngulo;
  }

  char szAni[32];
  if (pNodo)
    pNodo->GetStringDef("ANIMACION", szAni, sizeof(szAni), "");
  else
    szAni[0] = '\0';
  if (!szAni[0]) std::strcpy(szAni, "Morado.ANI");
  // An ownerless dummy fails here, since CreaAnimador reads the owner without a null check. The
  // fields are already reset by then.
  if (!pDueno) return 1;

  CreaAnimador(szAni);
  // A new dummy starts hidden until one of the placing methods shows it.
  Oculta();
  // The volume is optional: without the tag the dummy is still initialised, though ColocaCilindro
  // will then ignore it. A tag that is present but cannot be read makes Init fail.
  if (pNodo && pNodo->GetTagged("VOLCOLISION") && LeeVolumen(pNodo->GetTagged("VOLCOLISION")) != 0) {
    GLOG("ERR: Init_VolColision devolvio un RET_FAIL aunque no era necesario\n");
    return 1;
  }
  m_bInicializado = 1;
  return 0;
}

void CDummy::CreaAnimador(const char* szAni) {
  CBicho* pDueno = GetDueno();
  m_pAnimador = g_RegistroAnimadores.CreaPorNombre("AnimadorHumano");
  if (!m_pAnimador) return;
  char szTexto[160];
  // The animator reads its settings from a parsed record, so one is written as text and loaded.
  // Init passes a name of at most 31 characters, which makes 86 in total, well within the buffer.
  std::snprintf(szTexto, sizeof(szTexto), "[ .VOL (  Cilindro  [ .RADIO 10 .ALTURA 50 ] ) .ANIM %s ]", szAni);
  CFicheroMsb* pFichero = g_pGestorMsb ? g_pGestorMsb->LoadText(szTexto) : nullptr;
  CMsb* pRegistro = pFichero && pFichero->EsValido() ? pFichero->GetRaiz() : nullptr;
  const int32_t iRet = pRegistro ? m_pAnimador->Init(pDueno->m_szToken, pRegistro, EscenarioDe(m_Pos.pSector), true) : 1;
  // Closed after the animator's Init because the record it reads belongs to this file. A non-null
  // file also means that the manager exists, so no second check is needed.
  if (pFichero) g_pGestorMsb->Close(pFichero);
  // A dummy whose animator fails goes on without one (every animator call is then ignored).
  if (iRet != 0) {
    DestruyeDummy(m_pAnimador);
    return;
  }
  m_pAnimador->SetPropietario(pDueno);
}

// Expects a list of two items, the class name and then its data. Returns 0 with the volume set, or
// 1 with it null.
int32_t CDummy::LeeVolumen(const CMsb* pLista) {
  char szClase[256];
  const CMsb* pClase = pLista->GetIndexed(0);
  if (pClase) {
    pClase->GetString(szClase, sizeof(szClase));
  } else {
    GLOG("WAR: No Encontrado Index numero: %ld\n", 0L);
    std::strcpy(szClase, "Desconocido");
  }
  const CMsb* pDatos = pLista->GetIndexed(1);
  if (!pDatos) {
    GLOG("WAR: No Encontrado Index numero: %ld\n", 1L);
  } else {
    // Overwrites the pointer without deleting an old volume; Init has already destroyed any
    // earlier one before it calls this.
    m_pVolColision = g_RegistroVolumenes.CreaPorNombre(szClase);
    if (m_pVolColision && m_pVolColision->InitDeMsb(pDatos) == 0) return 0;
    if (m_pVolColision) GLOG("ERR: pVolColision->Init devolvio un RET_FAIL\n");
  }
  DestruyeDummy(m_pVolColision);
  GLOG("ERR: Init_VolColision devolvio RET_FAIL en Dummy %s\n", m_pBicho ? m_pBicho->m_szToken : "");
  return 1;
}

// ---- Placing ----

// The window is placed where its own unit stands; its frame gives the picture, the edge points and
// the height of the panel the dummy is picked by.
void CDummy::ColocaEnVentana(const TInfoVentana* pVentana) {
  if (!pVentana || !pVentana->m_pPropia) return;
  const CBicho* pUnidad = pVentana->m_pPropia;
  // Read before m_Pos is replaced, because the comparison below needs the old scenario.
  const int32_t iEscenarioPrevio = EscenarioDe(m_Pos.pSector);
  m_Pos = pUnidad->m_Pos;
  m_aAnguloBase = pUnidad->m_aAngulo;
  m_aAnguloPropio = 0;
  if (m_pAnimador) {
    if (pVentana->m_bTieneMarco)
      m_pAnimador->SetCuadroReferencia(pVentana->m_vMarcoP1.x, pVentana->m_vMarcoP1.y, pVentana->m_vMarcoP1.z,
                                       pVentana->m_vMarcoP2.x, pVentana->m_vMarcoP2.y, pVentana->m_vMarcoP2.z,
                                       pVentana->m_fAlturaMarco);
    else
      m_pAnimador->QuitaCuadroReferencia();
  }
  if (m_Pos.pSector) {
    Muestra();
    const int32_t iEscenario = EscenarioDe(m_Pos.pSector);
    if (iEscenario != iEscenarioPrevio && m_pAnimador) {
      m_pAnimador->CambiaEscenario(iEscenario, m_Pos.pSector);
      // The cylinder's radius is half the frame's width on the ground, with z left out. For
      // corners (0, 0) and (30, 40) the width is 50 and the radius 25. It is set just when the
      // scenario changes.
      const double dx = double(pVentana->m_vMarcoP2.x) - pVentana->m_vMarcoP1.x;
      const double dy = double(pVentana->m_vMarcoP2.y) - pVentana->m_vMarcoP1.y;
      m_pAnimador->SetCilindro(static_cast<float>(0.5 * std::sqrt(dx * dx + dy * dy)), 22.0f);
    }
  }
  if (m_pAnimador) {
    // Moves the picture alone: m_Pos stays at the unit's own position even when the window gives a
    // separate point for leaning out.
    const TVector3& v = pVentana->m_bTienePosAsomado ? pVentana->m_vPosAsomado : m_Pos.vPos;
    m_pAnimador->FijaPosicionVisual(v.x, v.y, v.z);
  }
  ZonaSeleccion* pZona = ZonaDeTipo(*this, ZONA_MAMPARA, "Mampara");
  if (pZona && g_ServiciosComponentes.fnIniciaMampara)
    g_ServiciosComponentes.fnIniciaMampara(pZona, pVentana->m_vMarcoP1, pVentana->m_vMarcoP2, pVentana->m_fAlturaMarco);
}

// Changes the position and angles and nothing else: no showing, no new selection zone, no change
// of scenario for the animator. Run and ActualizaVisual pass the new values on.
void CDummy::Coloca(const TDescriptorPos& pos, uint32_t aAngulo) {
  m_Pos = pos;
  m_aAnguloBase = aAngulo;
  m_aAnguloPropio = 0;
}

void CDummy::ColocaCilindro(const TDescriptorPos& pos, uint32_t aAngulo) {
  // Without a volume there is nothing to size the cylinder from.
  if (!m_pVolColision) return;
  const int32_t iEscenarioPrevio = EscenarioDe(m_Pos.pSector);
  m_Pos = pos;
  m_aAnguloBase = aAngulo;
  m_aAnguloPropio = 0;
  const int32_t iEscenario = EscenarioDe(m_Pos.pSector);
  if (iEscenario != iEscenarioPrevio && m_pAnimador) {
    m_pAnimador->CambiaEscenario(iEscenario, m_Pos.pSector);
    m_pAnimador->SetCilindro(RadioDe(*m_pVolColision), m_pVolColision->m_fAltura);
  }
  Muestra();
  // Set even when there is no animator, unlike the visible flag. Within this file Init alone
  // clears it.
  m_uFlags |= FL_DUMMY_SUSTITUTO;
  if (m_pAnimador) m_pAnimador->FijaPosicionVisual(m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z);
  ZonaSeleccion* pZona = ZonaDeTipo(*this, ZONA_CILINDRO, "Cilindro");
  if (!pZona) return;
  if (g_ServiciosComponentes.fnIniciaCilindro)
    g_ServiciosComponentes.fnIniciaCilindro(pZona, RadioDe(*m_pVolColision), m_pVolColision->m_fAltura);
  // The zone may be an old one kept by ZonaDeTipo, so position and scenario are written on every
  // call.
  pZona->SetPosicion(m_Pos.vPos, m_pVolColision->m_fAltura);
  pZona->m_iEscenario = iEscenario;
}

void CDummy::Oculta() {
  // Without an animator the flag is left alone as well, so the visible flag follows what the
  // animator was last told.
  if (!m_pAnimador) return;
  m_pAnimador->SetVisible(false);
  m_uFlags &= ~FL_DUMMY_VISIBLE;
}

void CDummy::Muestra() {
  if (!m_pAnimador) return;
  m_pAnimador->SetVisible(true);
  m_uFlags |= FL_DUMMY_VISIBLE;
}

// ---- Tick and drawing ----

void CDummy::Run() {
  if (g_pMundo) {
    FocoLogico* pFoco = nullptr;
    const bool bIluminado = g_pMundo->EstaIluminado(m_Pos.vPos, GetIndiceEscenario(), &pFoco);
    // The flag is set or cleared on each tick while there is a world; without one it keeps its
    // last value. The animator reads it just below, so this must come first.
    m_uFlags = bIluminado ? (m_uFlags | FL_DUMMY_ILUMINADO) : (m_uFlags & ~FL_DUMMY_ILUMINADO);
    // The search keeps the dummy from being added again on each tick it stays lit.
    if (bIluminado && pFoco && !pFoco->m_lDummiesIluminados.Busca(this)) pFoco->m_lDummiesIluminados.Anade(this);
  }
  if (!m_pAnimador) return;
  m_pAnimador->SetIluminado((m_uFlags & FL_DUMMY_ILUMINADO) != 0);
  // A full turn is 2^32 units, so the sum wraps as an angle should: 270 degrees plus 180 gives 90.
  m_pAnimador->Actualiza(m_Pos.pSector, static_cast<int32_t>(m_aAnguloBase + m_aAnguloPropio), m_Pos.vPos.x, m_Pos.vPos.y,
                         m_Pos.vPos.z, m_pBicho ? m_pBicho->m_szToken : "", false);
}

void CDummy::ActualizaVisual() {
  if (!m_pAnimador) return;
  m_pAnimador->ActualizaVisual(m_aAnguloBase + m_aAnguloPropio, m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z, m_Pos.pSector,
                               GetIndiceEscenario());
}

// ---- Saved record ----

namespace {
// A component saved as its registry name (empty: none) and then its own record.
template <class T, class FnNombre, class FnCrea>
int32_t GrabaCargaComponente(bool bGraba, T*& p, CStreamGrabacarga* pStream, FnNombre fnNombre, FnCrea fnCrea) {
  char szNombre[256] = "";
  if (bGraba && p) {
    const char* s = fnNombre(*p);
    std::snprintf(szNombre, sizeof(szNombre), "%s", s ? s : "");
  }
  // The same call writes or reads the name. If reading fails, the old component is still in place,
  // because it is destroyed further down.
  if (GrabaCargaString(bGraba ? 1 : 0, szNombre, sizeof(szNombre), pStream)) return 1;
  if (!bGraba) {
    DestruyeDummy(p);
    if (!szNombre[0]) return 0;
    p = fnCrea(szNombre);
    if (!p) {
      GLOG("ERR: No se pudo crear el componente %s del dummy\n", szNombre);
      return 1;
    }
  }
  // On saving, an empty name means there is no component or its class has no registered name.
  // Stopping here also keeps the next line from using a null pointer.
  if (!szNombre[0]) return 0;
  if (p->grabacarga(bGraba, pStream) == 0) return 0;
  // A component whose record failed to load is half filled, so it is dropped. On saving it is left
  // as it was.
  if (!bGraba) DestruyeDummy(p);
  return 1;
}
}  // namespace

int32_t CDummy::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The animator goes first and the volume second. Saving and loading share this code, so changing
  // the order makes existing records unreadable.
  if (GrabaCargaComponente(
          bGraba, m_pAnimador, pStream, [](const Animador& a) { return g_RegistroAnimadores.GetNombreDeObjeto(a); },
          [](const char* s) { return g_RegistroAnimadores.CreaPorNombre(s); }))
    return 1;
  // The component was made anew from its name, so its owner has to be set again, as CreaAnimador
  // does.
  if (!bGraba && m_pAnimador) m_pAnimador->SetPropietario(GetDueno());
  return GrabaCargaComponente(
      bGraba, m_pVolColision, pStream, [](const CVolumenColision& v) { return g_RegistroVolumenes.GetNombreDeObjeto(v); },
      [](const char* s) { return g_RegistroVolumenes.CreaPorNombre(s); });
}

void CDummy::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char szTexto[DebugTraceList::TAM_TEXTO];
  std::snprintf(szTexto, sizeof(szTexto), " Pos: %5.3f %5.3f %5.3f", double(m_Pos.vPos.x), double(m_Pos.vPos.y),
                double(m_Pos.vPos.z));
  std::string sVistos;
  for (int32_t i = 0; i < 32; ++i)
    if (m_uFlagsVisibilidad[0] & (1u << i)) sVistos += std::string(kVisibilidad0[i]) + " ";
  for (int32_t i = 0; i < 6; ++i)
    if (m_uFlagsVisibilidad[1] & (1u << i)) sVistos += std::string(kVisibilidad1Dummy[i]) + " ";
  char szCuerpo[1024];
  // Angles are turned into degrees, so 2^30 prints as 90. snprintf cuts the text at the buffer's
  // size if the list of names is long.
  std::snprintf(szCuerpo, sizeof(szCuerpo), " AnguloBase: %f\n AnguloRelativo: %f\n Insertado en mundo: %s\n Como me ven: %s\n",
                double(m_aAnguloBase) * 360.0 / 4294967296.0, double(m_aAnguloPropio) * 360.0 / 4294967296.0,
                (m_uFlags & FL_DUMMY_LISTADO) ? "SI" : "NO", sVistos.c_str());
  pTraza->AddEntry("DUMMY: ", szTexto, szCuerpo);
  CBicho* pDueno = GetDueno();
  if (pDueno && pDueno->m_pVista) pDueno->m_pVista->DebugInfo(pTraza);
  if (m_pAnimador) m_pAnimador->DebugInfo(pTraza);
}

// ---- Animator forwarding ----

void CDummy::Anim_PonSecuencia(int32_t iSecuencia, float fInicio) {
  // Like the other forwarders below, does nothing without an animator, so callers need not check
  // for one.
  if (m_pAnimador) m_pAnimador->PonSecuencia(iSecuencia, false, false, 0, false, fInicio, true);
}
void CDummy::Anim_SetParametroVisual(float f) {
  if (m_pAnimador) m_pAnimador->SetParametroVisual(f);
}
void CDummy::Anim_Para() {
  if (m_pAnimador) m_pAnimador->QuitaSecLibre();
}
void CDummy::Anim_Retiene(bool bRetiene, int32_t iSecuencia) {
  if (m_pAnimador) m_pAnimador->Retiene(bRetiene, iSecuencia);
}
int32_t CDummy::Anim_GetNumFrames(int32_t iSecuencia) const {
  // The answer is -1 without an animator, which keeps that case apart from a sequence of 0 frames.
  return m_pAnimador ? m_pAnimador->GetNumFrames(iSecuencia) : -1;
}
int32_t CDummy::Anim_SetCacheEstatico() {
  // Falls back to 175 entries when no preferences are loaded. The return value is 0 either way, so
  // it does not tell whether a cache was set up.
  if (m_pAnimador) m_pAnimador->ActivaCacheEstatico(g_pPreferencias ? g_pPreferencias->m_iNumEntradasCache : 175);
  return 0;
}
int32_t CDummy::Anim_AnulaCache() {
  if (m_pAnimador) m_pAnimador->AnulaCache();
  return 0;
}
void CDummy::Anim_Quemar(bool bQuemar) {
  if (m_pAnimador) m_pAnimador->SetArdiendo(bQuemar);
}
void CDummy::Anim_Marca(int32_t iValor) {
  if (m_pAnimador) m_pAnimador->SetMarcaSeleccion(iValor);
}
void CDummy::Anim_ModoFlash(int32_t iModo) {
  if (m_pAnimador) m_pAnimador->IniciaResaltado(iModo, 0);
}
void CDummy::Anim_ColorFlash(int32_t r, int32_t g, int32_t b) {
  // Red and green are cut to their low 8 bits, so 300 becomes 44, while b is passed as a whole
  // int32_t.
  if (m_pAnimador) m_pAnimador->SetColorResaltado(uint8_t(r), uint8_t(g), b);
}
void CDummy::Anim_CambiaDefinicion(const char* szNombre) {
  if (m_pAnimador && szNombre) m_pAnimador->CambiaAni(szNombre);
}
void CDummy::Anim_Controlador(int32_t iValor) {
  if (m_pAnimador) m_pAnimador->Controlador(iValor);
}
void CDummy::Anim_Cabeza(int32_t a, int32_t b) {
  if (m_pAnimador) m_pAnimador->MiraAngulo(a != 0, b);
}
void CDummy::Anim_PonSecGiro(int32_t iCodigo, uint32_t aParametro) {
  if (m_pAnimador) m_pAnimador->SetModoGiro(iCodigo, aParametro);
}
void CDummy::Anim_PonSecAvance(int32_t iCodigo) {
  if (m_pAnimador) m_pAnimador->SetModoAvance(iCodigo);
}
void CDummy::Anim_PonSecQuieto(int32_t iCodigo) {
  if (m_pAnimador) m_pAnimador->SetModoQuieto(iCodigo);
}
void CDummy::Anim_Reengancha() {
  // Attaches the animator again to what it is already attached to; a free one is left alone.
  if (m_pAnimador && m_pAnimador->m_pEnganchadoA) m_pAnimador->EnganchaA(m_pAnimador->m_pEnganchadoA);
}
