// The door's tick: recent users, the leaf movements, forcing, breaking down and the alarm.
#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"

namespace {
// A full turn is 2^32 units, so angles wrap by themselves. Twelve steps give 0x3FFFFFFC, 4 units
// short of a quarter turn; closing takes the same steps back, so the shortfall does not build up.
constexpr uint32_t kPasoHoja = 0x05555555u;  // 7.5 degrees: 90 in 12 ticks
constexpr uint32_t k180 = 0x80000000u;
constexpr int32_t kUsarPasar = CBicho::USO_TRANSFER_PASAR, kUsarDerribar = CBicho::USO_TRANSFER_DERRIBAR;
}  // namespace

// Only the leaves in use are asked; with a count of 0 the answer is true.
bool C_Puerta::HojasListas() const {
  for (int32_t i = 0; i < m_iNumHojas; ++i)
    if (!m_Hojas[i].EstaListo()) return false;
  return true;
}

void C_Puerta::MuestraHojas(bool bVisible) {
  for (int32_t i = 0; i < m_iNumHojas; ++i) m_Hojas[i].SetVisible(bVisible);
}

void C_Puerta::FlasheaHojas(uint8_t r, uint8_t g, uint8_t b, int32_t iModo) {
  for (int32_t i = 0; i < m_iNumHojas; ++i) {
    m_Hojas[i].SetColorResaltado(r, g, b);
    m_Hojas[i].IniciaResaltado(iModo, 0);
  }
}

void C_Puerta::DejaDeFlashearHojas() {
  for (int32_t i = 0; i < m_iNumHojas; ++i) m_Hojas[i].ParaResaltado();
}

// Without frame points there is nothing to clip against, so both directions do nothing.
void C_Puerta::RecortaHojas(bool bRecorta) {
  if (!m_bTieneMarco) return;
  for (int32_t i = 0; i < m_iNumHojas; ++i) {
    if (bRecorta)
      m_Hojas[i].SetCuadroReferencia(m_Marco);
    else
      m_Hojas[i].QuitaCuadroReferencia();
  }
}

// The second leaf is turned only on a two-leaf door, but both collision shapes get their angle, so
// the shapes follow whenever the stored angles change through here.
void C_Puerta::ColocaHojas() {
  m_Hojas[0].SetAngulo(static_cast<uint32_t>(m_iAnguloHoja1));
  if (m_iNumHojas > 1) m_Hojas[1].SetAngulo(static_cast<uint32_t>(m_iAnguloHoja2));
  for (int32_t i = 0; i < 2; ++i) m_ChocableHoja[i].m_aAngulo = GetAnguloHoja(i);
}

// The leaves mirror each other: from 0, one opening step puts the first at 0x05555555 and the
// second at 0xFAAAAAAB. The sums are unsigned because wrapping is defined there and signed
// overflow is not.
void C_Puerta::GiraHojas(uint32_t aPaso1) {
  m_iAnguloHoja1 = static_cast<int32_t>(static_cast<uint32_t>(m_iAnguloHoja1) + aPaso1);
  m_iAnguloHoja2 = static_cast<int32_t>(static_cast<uint32_t>(m_iAnguloHoja2) - aPaso1);
  ColocaHojas();
}

// The array reference admits only four-character codes plus their terminator, checked when
// compiling. The sound is repeated at the destination only if that lies in another map.
void C_Puerta::TocaEnPuerta(const char (&szCodigo)[5]) {
  if (!m_pBicho) return;
  const uint32_t uFli = SECodigo(szCodigo);
  TocaSonido(uFli, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  if (m_Info.m_bTieneDestino && m_Info.m_iEscenarioDestino != m_pBicho->m_iEscenario)
    TocaSonido(uFli, m_Info.m_vDestino, m_Info.m_iEscenarioDestino, m_pBicho->m_szToken, 0.75f);
}

// Only starts the movement; RunMovimiento turns the leaves tick by tick. A forced door has already
// turned 2 steps in FORZANDOSE, so 10 more complete the usual 12, and closing by 10 leaves it 2
// steps, about 15 degrees, ajar.
void C_Puerta::Mueve(bool bAbrir) {
  m_bAbriendo = bAbrir ? 1 : 0;
  m_iEstado = MOVIENDOSE;
  m_iTicks = m_bCerraduraForzada ? 10 : 12;
  TocaEnPuerta(bAbrir ? "ABPT" : "CEPU");
  // State and ticks are already set, so a door whose leaves are not ready stays in MOVIENDOSE and
  // RunMovimiento waits for them.
  if (!HojasListas()) return;
  MuestraHojas(false);
  if (bAbrir) RecortaHojas(true);
}

// The lock flags go first, then two ticks of FORZANDOSE turn the leaves a little. The door does
// not open here: it returns to CERRADA and opens for the next unit that wants to pass.
void C_Puerta::FuerzaCerradura() {
  m_Info.m_bCerradaConLlave = 0;
  m_Info.m_bForzable = 0;
  m_bCerraduraForzada = 1;
  m_iEstado = FORZANDOSE;
  m_iTicks = 2;
  if (m_pBicho) TocaSonido(SECodigo("ABPT"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  if (HojasListas()) {
    MuestraHojas(false);
    RecortaHojas(true);
  }
  if (m_Info.m_bAlarmarAlForzar && m_pBicho) {
    // Both handles are kept because the alarm is two sounds, a physical one and a logical one, and
    // ParaAlarma has to end each by its own.
    m_iSonidoAlarma = static_cast<int32_t>(
        TocaSonidoContinuo(static_cast<uint32_t>(m_iFliAlarma), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, 1.0f));
    m_pSonido = CreaSonidoLogicoContinuo(static_cast<uint32_t>(m_iFliAlarma), m_pBicho->m_Pos.vPos,
                                         m_pBicho->m_Pos.pSector, m_pBicho);
    m_bAlarmaSonando = 1;
  }
}

// The flags and the state change even when the leaves are not ready. The leaves jump straight to
// their final angle, with no movement ticks.
void C_Puerta::Derriba() {
  m_Info.m_bDerribada = 1;
  m_Info.m_bCerrada = m_Info.m_bSellada = m_Info.m_bCandada = 0;
  m_Info.m_bForzable = m_Info.m_bCerradaConLlave = 0;
  m_iEstado = DERRIBADA;
  if (!HojasListas()) return;
  MuestraHojas(false);
  RecortaHojas(true);
  m_iAnguloHoja1 = m_iAnguloAbierta;
  // Half a turn away from the first leaf: with the first at 0x40000000 the second stands at
  // 0xC0000000, the mirrored quarter turn.
  m_iAnguloHoja2 = static_cast<int32_t>(static_cast<uint32_t>(m_iAnguloAbierta) + k180);
  ColocaHojas();
  MuestraHojas(true);
}

// Both handles are cleared after use, so a second call stops nothing twice.
void C_Puerta::ParaAlarma() {
  m_bAlarmaSonando = 0;
  if (m_iSonidoAlarma) ParaSonido(static_cast<uint32_t>(m_iSonidoAlarma));
  m_iSonidoAlarma = 0;
  if (m_pSonido) BorraSonidoLogico(m_pSonido);
  m_pSonido = nullptr;
}

// The first unit of the zone whose declared transfer is this door with the intent to pass (or,
// with bSoloDerribo, to break it down).
CBicho* C_Puerta::BuscaBichoEnZona(bool bSoloDerribo) const {
  if (!m_pZona || !m_pBicho) return nullptr;
  for (auto* n = m_pZona->m_lBichos.Primero(); n; n = m_pZona->m_lBichos.Siguiente(n)) {
    auto* p = dynamic_cast<CBicho*>(n->m_Elemento);
    if (!p || p->m_pTransferAUsar != m_pBicho) continue;
    if (p->m_iTransferAUsar == kUsarDerribar || (!bSoloDerribo && p->m_iTransferAUsar == kUsarPasar)) return p;
  }
  return nullptr;
}

// Accepts a null door, so RunEstado can ask about a sister that may not exist.
bool C_Puerta::HayAlguienEnZona(const C_Puerta* p) { return p && p->m_pZona && p->m_pZona->m_lBichos.Num() > 0; }

void C_Puerta::EnvejeceRecientes() {
  if (m_Recientes.empty()) return;
  // The index moves on only when nothing was erased, since the next entry slides into the freed
  // place. The age is tested before it grows, so an entry that starts at 0 goes on the call after
  // it reaches the maximum.
  for (size_t i = 0; i < m_Recientes.size();) {
    if (m_Recientes[i].iEdad >= EDAD_MAXIMA_USUARIO) {
      std::vector<CBicho*>& l = m_Info.m_UsuariosRecientes;
      for (auto it = l.begin(); it != l.end(); ++it)
        if (*it == m_Recientes[i].pBicho) {
          l.erase(it);
          break;
        }
      m_Recientes.erase(m_Recientes.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++m_Recientes[i].iEdad;
    ++i;
  }
  // An empty list returned at the top, so this runs only on the tick in which the last recent user
  // expires.
  if (m_Recientes.empty() && g_pMundo && m_pBicho) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_VISI);
}

void C_Puerta::RunMovimiento() {
  if (!m_bAnimar || !HojasListas()) return;
  if (m_iTicks > 0) {
    --m_iTicks;
    GiraHojas(m_bAbriendo ? kPasoHoja : 0u - kPasoHoja);
  }
  // The turn that brings the ticks to 0 falls through to the end of the movement in the same tick.
  if (m_iTicks > 0) return;
  MuestraHojas(true);
  if (m_bAbriendo) {
    m_iEstado = ABIERTA;
    m_iTicksAbierta = TICKS_ABIERTA;
    m_Info.m_bCerrada = 0;
  } else {
    m_iEstado = CERRADA;
    m_Info.m_bCerrada = 1;
    // A forced door comes to rest ajar, so its leaves stay clipped by the frame.
    if (!m_bCerraduraForzada) RecortaHojas(false);
  }
}

void C_Puerta::RunEstado() {
  switch (m_iEstado) {
    case CERRADA: {
      if (!m_bAnimar || m_Info.m_bSellada || m_Info.m_bCandada || !HayAlguienEnZona(this)) break;
      CBicho* p = BuscaBichoEnZona(false);
      if (!p) break;
      if (p->m_iTransferAUsar == kUsarPasar) {
        Mueve(true);
        if (m_pComporHermana) m_pComporHermana->Mueve(true);
      } else {
        // Breaking down only begins here; Run finishes it once the blow has been received.
        m_bDerribando = 1;
        if (p->m_pMotor) p->m_pMotor->IniciaDerriboPuerta();
      }
      break;
    }
    case ABIERTA:
      if (!m_bAnimar) break;
      // The door closes when its time runs out even with somebody in a zone, or earlier once both
      // sides are empty.
      if (m_iTicksAbierta == 0 || (!HayAlguienEnZona(this) && !HayAlguienEnZona(m_pComporHermana))) {
        Mueve(false);
        if (m_pComporHermana) m_pComporHermana->Mueve(false);
      }
      if (m_iTicksAbierta != 0) --m_iTicksAbierta;
      break;
    case MOVIENDOSE:
      RunMovimiento();
      break;
    case FORZANDOSE:
      if (!m_bAnimar || !HojasListas()) break;
      if (m_iTicks > 0) {
        --m_iTicks;
        GiraHojas(kPasoHoja);
      }
      if (m_iTicks == 0) m_iEstado = CERRADA;
      break;
    default:
      break;
  }
}

void C_Puerta::Run() {
  // A broken door skips its users, states and leaves, but an alarm already sounding still counts
  // down below.
  if (m_iEstado != DERRIBADA) {
    EnvejeceRecientes();
    RunEstado();
    if (m_bDerribando) {
      if (m_bGolpeRecibido) {
        Derriba();
        if (m_pComporHermana) m_pComporHermana->Derriba();
      } else {
        // With no blow yet, the attempt lasts only while a unit in the zone still intends to break
        // this door down.
        CBicho* p = BuscaBichoEnZona(true);
        if (!p || p->m_iTransferAUsar != kUsarDerribar) m_bDerribando = 0;
      }
    }
    if (HojasListas())
      for (int32_t i = 0; i < m_iNumHojas; ++i) m_Hojas[i].Actualiza();
  }
  // The countdown moves only while the alarm sounds. If it starts at 0 this line never stops the
  // alarm.
  if (m_bAlarmaSonando && m_iTicksAlarma > 0 && --m_iTicksAlarma == 0) ParaAlarma();
}
