/*
 * Plays a message when a unit uses the radio and keeps the stage, 0 to 4, that decides which lists
 * the message comes from. Mission events received in RecibeMensaje set stages 1 and 3, while Usa
 * moves from 1 to 2 and from 3 to 4 when the right user comes, raising an event of its own. Init
 * fills the lists, Liga seeds the generator that Toca draws from, and the first Run subscribes to
 * the events. The code book, a separate behaviour, is tied to the radio just by the event code
 * that both read from their data.
 */
#include "Juego/Comportamientos/ComporRadio.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "EngineSonido/SonidoStream.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The order is the stage number: group e fills lists 2e and 2e + 1, and Toca relies on the same
// numbering.
constexpr const char* kGruposRadio[ComporRadio::NUM_ETAPAS] = {"SONIDOS_INICIALES", "SONIDOS_ANTES_DUVE",
                                                               "SONIDOS_ESPERANDO_HUIDA", "SONIDOS_HUIDA_ACABADA",
                                                               "SONIDOS_INVASION"};
// The bytes a name takes in a save: the 12 characters that LlenaListaRadio allows and the closing
// zero. The two limits have to change together.
constexpr int32_t kTamNombreRadio = 13;
constexpr int32_t kIndiceDuve = IdAliado::ID_CHUSMA;

uint32_t EventoDeClave(const CMsb* pMsb, const char* szClave) {
  char sz[33] = {};
  if (pMsb) pMsb->GetStringDef(szClave, sz, sizeof sz, "");
  return CodigoCuatroLetras(sz);
}

void LanzaEventoMision(uint32_t uCodigo) {
  // Code 0 stands for no event and raises nothing; without a world or its intendencia the call
  // passes silently.
  if (uCodigo && g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(int32_t(uCodigo));
}

// A group's sub-node list into the names: a missing group fails, a missing list leaves it empty,
// a name of more than 12 characters fails. False on failure.
bool LlenaListaRadio(const CMsb* pGrupo, const char* szLista, std::vector<std::string>& nombres) {
  if (!pGrupo) return false;
  const CMsb* pLista = pGrupo->GetTagged(szLista);
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    char sz[100] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(sz, sizeof sz);
    // The buffer is much larger than the limit so that a name which is too long is seen and
    // refused here, instead of being cut in the 13-byte field of a save.
    if (std::strlen(sz) > ComporRadio::MAX_NOMBRE) {
      GLOG("ERR: FATAL! UNO DE LOS NOMBRES DE SONIDOS PARA LA RADIO TIENE M\xc1S DE 12 CARACTERES!\n");
      return false;
    }
    nombres.emplace_back(sz);
  }
  return true;
}

}  // namespace

// Leaves the generator alone; Desactiva is what drops it.
void ComporRadio::Limpia() {
  m_uEventoDuve = m_uEventoAliado = m_uEventoCodigos = m_uEventoHuida = 0;
  m_iCanal = 0;
  m_szDirectorio[0] = '\0';
  m_iEtapa = 0;
  m_bSuscrito = 0;
  for (auto& l : m_aListas) l.clear();
  m_auTamListas.fill(0);
}

void ComporRadio::Desactiva() {
  // An inactive radio returns at once, so repeated calls, such as the one from the destructor, do
  // no harm.
  if (!m_bActivo) return;
  m_Aleatorio = CAleatorio{};
  m_bHayAleatorio = false;
  CComportamiento::Desactiva();
}

int32_t ComporRadio::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  bool bBien = CComportamiento::Init(pMsb) == 0;
  if (bBien) {
    m_uEventoDuve = EventoDeClave(pMsb, "EVENTO_DUVE");
    m_uEventoAliado = EventoDeClave(pMsb, "EVENTO_ALIADO");
    m_uEventoCodigos = EventoDeClave(pMsb, "EVENTO_CODIGOS");
    m_uEventoHuida = EventoDeClave(pMsb, "EVENTO_HUIDA");
    const CMsb* pConfig = pMsb ? pMsb->GetTagged("CONFIG_SONIDOS") : nullptr;
    bBien = pConfig != nullptr;
    if (pConfig) pConfig->GetStringDef("DIRECTORIO", m_szDirectorio, sizeof m_szDirectorio, "");
    // The first failure ends the loop through bBien. Stage 3, for example, fills list 6 from
    // ALIADOS and list 7 from DUVE.
    for (int32_t e = 0; bBien && e < NUM_ETAPAS; ++e) {
      const CMsb* pGrupo = pConfig->GetTagged(kGruposRadio[e]);
      bBien = LlenaListaRadio(pGrupo, "ALIADOS", m_aListas[size_t(2 * e)]) &&
              LlenaListaRadio(pGrupo, "DUVE", m_aListas[size_t(2 * e + 1)]);
    }
  }
  // The sizes are kept beside the lists because a save stores them separately; NombresUsables
  // takes the smaller of the two.
  for (size_t i = 0; i < m_aListas.size(); ++i) m_auTamListas[i] = uint32_t(m_aListas[i].size());
  m_Aleatorio.SeedFromString("RADIO");
  m_bHayAleatorio = true;
  ASSERTGLOG(bBien, "Atenci\xf3n! Error de inicializaci\xf3n durante la inicializaci\xf3n de la radio");
  if (bBien) return 0;
  Desactiva();
  return 1;
}

int32_t ComporRadio::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_RADIO, nullptr);
  m_pBicho->m_uFlagsUsable |= FU_RADIO;
  // Each radio draws its own messages.
  m_Aleatorio.SeedFromString(m_pBicho->m_szToken);
  return 0;
}

void ComporRadio::Run() {
  // The subscription waits for a tick instead of being made in Liga. The flag is set even if there
  // was no intendencia to ask, so it is not tried again, and it is saved, so a loaded radio does
  // not subscribe twice.
  if (m_bSuscrito || !m_pBicho) return;
  if (g_pMundo && g_pMundo->m_pIntendencia) {
    g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(m_uEventoCodigos), m_pBicho);
    g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(m_uEventoHuida), m_pBicho);
  }
  m_bSuscrito = 1;
}

void ComporRadio::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_TRIGGER) {
    const auto uEvento = uint32_t(iParam);
    // The stage is assigned, not advanced: either event takes effect from whatever stage the radio
    // is in, and the escape can come without the codes.
    if (uEvento == m_uEventoCodigos) m_iEtapa = 1;
    if (uEvento == m_uEventoHuida) m_iEtapa = 3;
    return;
  }
  // For this message the parameter is a pointer to the unit using the radio, not an event code.
  if (iMensaje == MSG_ACTUASOBRE && iParam) Usa(reinterpret_cast<CBicho*>(iParam));
}

void ComporRadio::Usa(CBicho* pUsuario) {
  switch (m_iEtapa) {
    case 0:
    case 2:
    case 4:
      Toca(pUsuario);
      return;
    case 1:
      // The message is played before the stage moves, so the user who triggers the change still
      // hears the one for stage 1. Without an event code the stage stays at 1.
      Toca(pUsuario);
      if ((pUsuario->m_uFlagsChusma & FL_CHUSMA_DUVE) && m_uEventoDuve) {
        LanzaEventoMision(m_uEventoDuve);
        m_iEtapa = 2;
      }
      return;
    case 3: {
      Toca(pUsuario);
      const int32_t iComando = GetIndiceComando(pUsuario);
      // The user must have a command index other than that of DUVE. His use, or that of a unit
      // with no index, plays a message but leaves the stage at 3.
      if (iComando != IdAliado::ID_NULO && iComando != kIndiceDuve && m_uEventoAliado) {
        LanzaEventoMision(m_uEventoAliado);
        m_iEtapa = 4;
      }
      return;
    }
    default:
      GLOG("WAR: La radio est\xe1 en un estado no contemplado! JODO!\n");
      return;
  }
}

size_t ComporRadio::NombresUsables(int32_t iLista) const {
  if (iLista < 0 || iLista >= NUM_LISTAS) return 0;
  // Taking the smaller number keeps the index inside the vector even if a save holds a size that
  // differs from the names stored.
  return std::min<size_t>(m_auTamListas[size_t(iLista)], m_aListas[size_t(iLista)].size());
}

void ComporRadio::Toca(CBicho* pUsuario) {
  // The earlier message is cut off first, even when the new list turns out to be empty and nothing
  // follows it.
  if (m_iCanal && SuenaWav(m_iCanal) && g_pSonidoStream) g_pSonidoStream->Stop(m_iCanal);
  // At stage 3 DUVE hears from list 7 and other users from list 6.
  const int32_t iLista = 2 * m_iEtapa + (GetIndiceComando(pUsuario) == kIndiceDuve ? 1 : 0);
  const size_t n = NombresUsables(iLista);
  if (n == 0) return;
  // A single name is taken without drawing, so the generator does not advance. With 3 names a draw
  // of 7 gives index 1.
  const size_t k = n == 1 ? 0 : size_t(m_Aleatorio.NextRandom()) % n;
  // Directory and name are joined with nothing between them, so DIRECTORIO has to end with its own
  // separator.
  const std::string ruta = std::string(m_szDirectorio) + m_aListas[size_t(iLista)][k];
  // Names from the mission data stay inside the install directory.
  if (!is_confined_name(ruta)) {
    GLOG("ERR: La radio %s no toca '%s': fuera del directorio de instalacion\n", m_pBicho ? m_pBicho->m_szToken : "",
         ruta.c_str());
    return;
  }
  m_iCanal = PlayWav(ruta.c_str(), 1.0f);
}

int32_t ComporRadio::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporRadio", {INFO_ESPECIAL_RADIO, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { Limpia(); },
      [&](bool g) {
        // The directory fills bytes 20 to 99, then come the stage at 100 and the subscription flag
        // at 104, which makes 105.
        uint8_t img[105] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.U32(0, m_uEventoDuve);
              b.U32(4, m_uEventoAliado);
              b.U32(8, m_uEventoCodigos);
              b.U32(12, m_uEventoHuida);
              b.I32(16, m_iCanal);
              b.Bytes(20, m_szDirectorio, sizeof m_szDirectorio);
              b.I32(100, m_iEtapa);
              b.Byte(104, m_bSuscrito);
            }) != 0)
          return 1;
        m_szDirectorio[sizeof m_szDirectorio - 1] = '\0';
        CCampoGrabacarga c(g, p);
        for (uint32_t& u : m_auTamListas) c.U32(u);
        if (!c.Bien()) return 1;
        // Checked when saving as well as loading, so a stage outside the range fails either way.
        if (m_iEtapa < 0 || m_iEtapa >= NUM_ETAPAS) {
          GLOG("ERR: ComporRadio: etapa %d fuera de 0..4\n", m_iEtapa);
          return 1;
        }
        for (auto& lista : m_aListas) {
          // When saving this is the real count; when loading it is overwritten by the stored one,
          // and the names are appended to lists that Limpia must have emptied.
          uint32_t n = uint32_t(lista.size());
          c.U32(n);
          if (!c.Bien()) return 1;
          // A count that the remaining bytes cannot hold is refused before any name is read. The
          // product is 64 bits wide because 400000000 * 13 would already wrap in 32.
          if (!g && uint64_t(n) * kTamNombreRadio > c.Restantes()) {
            GLOG("ERR: ComporRadio: %u nombres y solo quedan %zu bytes\n", n, c.Restantes());
            return 1;
          }
          for (uint32_t i = 0; i < n; ++i) {
            char sz[kTamNombreRadio] = {};
            // The zeroed buffer and the shorter copy length keep the last byte zero.
            if (g) std::strncpy(sz, lista[i].c_str(), sizeof sz - 1);
            c.Bytes(sz, kTamNombreRadio);
            if (!c.Bien()) return 1;
            if (g) continue;
            // Without a zero in the 13 bytes, building the string would read past the buffer.
            if (!std::memchr(sz, '\0', sizeof sz)) {
              GLOG("ERR: ComporRadio: un nombre de sonido de 13 caracteres\n");
              return 1;
            }
            lista.emplace_back(sz);
          }
        }
        // The flag goes first because it tells a load whether the generator's data follows.
        uint32_t uHay = m_bHayAleatorio ? 1 : 0;
        c.U32(uHay);
        if (!c.Bien()) return 1;
        if (!g) m_bHayAleatorio = uHay != 0;
        return m_bHayAleatorio && m_Aleatorio.grabacarga(g, p) != 0 ? 1 : 0;
      });
}

// ---- The code book ----

int32_t ComporCodigosRadio::Init(const CMsb* pMsb) {
  Desactiva();
  m_uReservado = 0;
  m_uEventoCodigos = EventoDeClave(pMsb, "EVENTO_CODIGOS");
  // A missing event is reported but does not fail Init; the book can still be picked up.
  ASSERTGLOG(m_uEventoCodigos != 0,
             "ERR: Los codigos no tienen ning\xfan evento asociado: nunca activar\xe1n la radio!\n");
  return CComportamiento::Init(pMsb);
}

int32_t ComporCodigosRadio::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_CODIGOS_RADIO, nullptr, FC_GENERICO);
  return 0;
}

void ComporCodigosRadio::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (iMensaje != MSG_ENTRADA_EN_CONTENEDOR || !m_pBicho) return;
  // Being put into something that is not on the allied side raises nothing. There is no memory of
  // earlier pick-ups, so each entry into an ally raises the event again.
  const IBicho* pPortador = m_pBicho->m_pContenidoEn;
  if (pPortador && pPortador->m_eBando == ALIADO) LanzaEventoMision(m_uEventoCodigos);
}

int32_t ComporCodigosRadio::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCodigosRadio", {INFO_ESPECIAL_CODIGOS_RADIO, nullptr},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_uReservado = m_uEventoCodigos = 0; },
      [&](bool g) {
        // The reserved word is carried through unchanged so that the event code keeps its place at
        // byte 4.
        uint8_t img[8] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.U32(0, m_uReservado);
          b.U32(4, m_uEventoCodigos);
        });
      });
}
