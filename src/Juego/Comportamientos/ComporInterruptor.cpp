/*
 * Drives a switch that toggles units and cables, with a viewer window showing the first unit while
 * it is used. Names read by Init become pointers in PostInit, and messages only leave marks or
 * open the viewer. Run then carries out the toggle and counts down to closing the window. The
 * units and cables are not owned here; the lists merely refer to them, and Conmuta calls through
 * each pointer without a null check, so no null may enter either list.
 */
#include "Juego/Comportamientos/ComporInterruptor.h"

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kTipoVentanaInterruptor = 5;
constexpr size_t kMinReferencia = 4;  // the smallest saved reference: an empty name's length word

// A list of names, each cut to a token (a longer one is logged).
void LeeNombresInterruptor(const CMsb* pMsb, const char* szClave, std::vector<std::string>& nombres) {
  const CMsb* pLista = pMsb->GetTagged(szClave);
  // A missing list counts as zero entries. An index with no entry leaves szTexto empty but still
  // adds a name.
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    char szTexto[256] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(szTexto, sizeof szTexto);
    char szToken[32] = {};
    AsignaToken(szToken, szTexto);
    nombres.emplace_back(szToken);
  }
}

bool EnAlgunVisor(const CBicho* pBicho) {
  GVentanasVisor* pVisores = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  // With no game or no viewers the answer is false, which lets RecibeMensaje go on to open the
  // window.
  return pVisores && pVisores->BichoVisible(pBicho);
}

}  // namespace

// Shared by Init and by the reset before a load, so neither adds to lists left from earlier use.
// Clearing drops the pointers without touching what they point to.
void ComporInterruptor::Limpia() {
  m_Info = TInfoInterruptor{};
  m_Bichos.clear();
  m_Cables.clear();
  m_NombresBichos.clear();
  m_NombresCables.clear();
}

int32_t ComporInterruptor::Init(const CMsb* pMsb) {
  Limpia();
  m_Info.bEncendido = pMsb && pMsb->GetBoolDef("ENCENDIDO", false) ? 1 : 0;
  if (CComportamiento::Init(pMsb) != 0) {
    // An inactive switch is then refused by Liga and skipped by Run.
    Desactiva();
    return 1;
  }
  // The default for data without TIPO_INTERRUPTOR; it is replaced only when that key exists.
  m_Info.iTipo = INTERRUPTOR_GENERICO;
  if (!pMsb) return 0;
  if (pMsb->GetTagged("TIPO_INTERRUPTOR")) {
    char sz[256] = {};
    pMsb->GetStringDef("TIPO_INTERRUPTOR", sz, sizeof sz, "");
    m_Info.iTipo = BuscaTipoInterruptor(sz);
  }
  LeeNombresInterruptor(pMsb, "TBICHOSACTIVABLES", m_NombresBichos);
  LeeNombresInterruptor(pMsb, "TCABLESACTIVABLES", m_NombresCables);
  return 0;
}

int32_t ComporInterruptor::Liga(CBicho* pBicho) {
  // The activity test comes first, so the base binding is not even tried for a switch whose Init
  // failed.
  if (!m_bActivo || !pBicho || CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_INTERRUPTOR, &m_Info);
  m_pBicho->m_uFlagsUsable |= FU_INTERRUPTOR;
  return 0;
}

void ComporInterruptor::PostInit() {
  ASSERTGLOG(!m_NombresBichos.empty() || !m_NombresCables.empty(),
             "WAR: El interruptor de Token %s no tiene elementos activables.\n", m_pBicho ? m_pBicho->m_szToken : "");
  // Names that are not found are skipped and the order is kept. The first unit found becomes the
  // one the viewer shows, even if it was second in the data.
  for (const std::string& s : m_NombresBichos)
    if (auto* p = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(s.c_str(), true)) : nullptr) m_Bichos.push_back(p);
  for (const std::string& s : m_NombresCables)
    if (auto* c = g_pMundo ? dynamic_cast<CCable*>(g_pMundo->GetCable(s.c_str())) : nullptr) m_Cables.push_back(c);
  // Emptied so that another call would not add the same units and cables twice.
  m_NombresBichos.clear();
  m_NombresCables.clear();
}

void ComporInterruptor::PostCarga() { PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_INTERRUPTOR, &m_Info); }

void ComporInterruptor::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_ACTUASOBRE) {
    // Only a mark, acted on in the next Run: two uses arriving before that tick make one toggle.
    m_Info.uUso |= 1;
    return;
  }
  if (iMensaje != MSG_VOY_A_ACTUAR || m_Bichos.empty() || m_Info.bVisorAbierto) return;
  CBicho* pPrimero = m_Bichos.front();
  if (EnAlgunVisor(pPrimero)) return;
  m_Info.bVisorAbierto = 1;
  // -1 means that no countdown is running: the window waits for the use, and Run leaves it alone
  // until then.
  m_Info.iCuentaVisor = -1;
  m_Info.pMostrado = pPrimero;
  AbreVentanaDramatica(pPrimero, kTipoVentanaInterruptor, reinterpret_cast<CBicho*>(iParam));
}

// Every unit told, every cable made live or dead, by the position before the toggle.
void ComporInterruptor::Conmuta() {
  // Both loops and this choice read the old position, so bEncendido may flip only after them.
  const int32_t iMensaje = m_Info.bEncendido ? MSG_APAGATE : MSG_ENCIENDETE;
  for (CBicho* p : m_Bichos) p->RecibeMensaje(iMensaje, 0);
  for (CCable* c : m_Cables) {
    if (m_Info.bEncendido)
      c->Electrifica();
    else
      c->QuitaElectricidad();
  }
  m_Info.bEncendido = m_Info.bEncendido ? 0 : 1;
}

void ComporInterruptor::Run() {
  if (!m_bActivo) return;
  // Placed before the use below, so the tick of the use does not count. That tick sets 25, the
  // next 24 bring it to 1, and the 25th reaches 0 and closes the window. Another use in between
  // starts again from 25.
  if (m_Info.bVisorAbierto && m_Info.iCuentaVisor != -1 && --m_Info.iCuentaVisor <= 0) {
    if (m_Info.pMostrado) CierraVentanasDramaticas(m_Info.pMostrado);
    m_Info.bVisorAbierto = 0;
    m_Info.pMostrado = nullptr;
  }
  if (!(m_Info.uUso & 1)) return;
  m_Info.uUso &= ~1u;
  m_Info.iCuentaVisor = TICKS_VISOR;
  Conmuta();
}

void ComporInterruptor::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza)
    pTraza->AddEntry("Comp.Interruptor: ", "GENERAL",
                     m_Info.bEncendido ? "Interruptor encendido: SI\n" : "Interruptor encendido: NO\n");
}

int32_t ComporInterruptor::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporInterruptor", {INFO_ESPECIAL_INTERRUPTOR, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { Limpia(); },
      [&](bool g) {
        CCampoGrabacarga c(g, p);
        c.I32(m_Info.iTipo);
        // The stream is checked before GrabaCargaBicho because that call works on it directly,
        // outside c.
        if (!c.Bien() || GrabaCargaBicho(g, &m_Info.pMostrado, p) != 0) return 1;
        c.U32(m_Info.uUso);
        c.Byte(m_Info.bEncendido);
        c.Byte(m_Info.bVisorAbierto);
        c.I32(m_Info.iCuentaVisor);
        uint32_t n = uint32_t(m_Bichos.size());
        c.U32(n);
        if (!c.Bien()) return 1;
        // Tested before the list is sized, so a damaged count cannot ask for a huge allocation:
        // 1000 units need at least 4000 bytes, and with 600 left the load stops here. The 64-bit
        // product keeps a large count from wrapping round to a small one.
        if (!g && uint64_t(n) * kMinReferencia > c.Restantes()) {
          GLOG("ERR: ComporInterruptor: %u unidades y solo quedan %zu bytes\n", n, c.Restantes());
          return 1;
        }
        if (!g) m_Bichos.assign(n, nullptr);
        // A reference that loads as null fails the whole body, which keeps nulls out of the list
        // Conmuta walks.
        for (CBicho*& b : m_Bichos)
          if (GrabaCargaBicho(g, &b, p) != 0 || (!g && !b)) return 1;
        // n is used again for the cables, with the same size test and the same refusal of null
        // references.
        n = uint32_t(m_Cables.size());
        c.U32(n);
        if (!c.Bien()) return 1;
        if (!g && uint64_t(n) * kMinReferencia > c.Restantes()) {
          GLOG("ERR: ComporInterruptor: %u cables y solo quedan %zu bytes\n", n, c.Restantes());
          return 1;
        }
        if (!g) m_Cables.assign(n, nullptr);
        for (CCable*& k : m_Cables)
          if (GrabaCargaCableRef(g, &k, p) != 0 || (!g && !k)) return 1;
        return 0;
      });
}
