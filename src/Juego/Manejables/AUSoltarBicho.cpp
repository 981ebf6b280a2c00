/*
 * Takes an object out of the unit's container and sets it down beside the unit. An inventory order
 * does it all within the call. An order from the game claims the object through m_bEnUso, finds a
 * place and starts a turn, and Run then goes from GIRANDO to SOLTANDO and lets the object go at
 * the time mark. BuscaPosSoltar has to succeed before Suelta, which reads the place from
 * m_PosSoltar. Para is the common way out of the animated drop: it completes a drop under way,
 * gives back the claim and clears the fields.
 */
#include "Juego/Manejables/AUSoltarBicho.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kTipoBarca = 24;
constexpr int32_t kAproxBarca = 5, kAproxBuceando = 0, kAproxDelante = 4;

}  // namespace

// Forgets the object without touching its m_bEnUso, which is why Para resets that flag first.
void AUSoltarBicho::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pObjeto = nullptr;
  m_PosSoltar = TDescriptorPos{};
  m_bSoltado = 0;
}

void AUSoltarBicho::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUSoltarBicho::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUSoltarBicho::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUSoltarBicho::Llevado() const { return m_pBicho->m_pPortador != nullptr; }

// True means the verb belongs to this action, not that a drop began: a refused object still gives
// true.
bool AUSoltarBicho::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  auto* pObjeto = static_cast<CBicho*>(pOrden->u.apBicho[0]);
  switch (pOrden->eVerbo) {
    case V_SUELTA_BICHO_DESDE_INVENTARIO:
      DesdeInventario(pObjeto);
      return true;
    case V_SUELTA_BICHO_DESDE_JUEGO:
      DesdeJuego(pObjeto);
      return true;
    case V_DEJA_DE_IR:
      // Once the drop sequence runs, the order is accepted but changes nothing.
      if (m_uEstado == GIRANDO) Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

// From the inventory screen: down at once, no animation, the state unchanged.
void AUSoltarBicho::DesdeInventario(CBicho* pObjeto) {
  if (pObjeto && pObjeto == m_pObjeto) return;
  m_pUsuario->ParaMovimiento();
  m_pObjeto = pObjeto;
  // The null test comes first because BuscaPosSoltar reads the object's type; its success also
  // fills the place Suelta uses.
  if (m_pObjeto && !Llevado() && !m_pObjeto->m_bEnUso && BuscaPosSoltar()) {
    TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    Suelta();
  }
  m_pObjeto = nullptr;
}

void AUSoltarBicho::DesdeJuego(CBicho* pObjeto) {
  // A repeated order for the same object leaves the turn or the drop running instead of starting
  // over.
  if (pObjeto && pObjeto == m_pObjeto) return;
  m_pUsuario->ParaMovimiento();
  m_pObjeto = pObjeto;
  if (Llevado() || !m_pObjeto || m_pObjeto->m_bEnUso) {
    m_pObjeto = nullptr;  // not ours to release
    Para(PARA_FIN);
    return;
  }
  // The claim is made before the search, so a failed search has to leave through Para, which gives
  // it back.
  m_pObjeto->m_bEnUso = 1;
  if (!BuscaPosSoltar()) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->GiraHaciaPos(m_PosSoltar.vPos);
  m_uEstado = GIRANDO;
}

// m_PosSoltar is written on success alone; a failed search leaves the old value.
bool AUSoltarBicho::BuscaPosSoltar() {
  int32_t iAprox = kAproxDelante;
  // The boat test goes first: a diver putting down a boat searches with 5, not 0. Another object
  // gives 0 under water and 4 elsewhere.
  if (m_pObjeto->m_eTipoInfoEspecial == kTipoBarca)
    iAprox = kAproxBarca;
  else if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO)
    iAprox = kAproxBuceando;
  TDescriptorPos pos{};
  if (!BuscaPosJuntoABicho(m_pObjeto, m_pBicho, &pos.vPos, &pos.pSector, iAprox)) return false;
  m_PosSoltar = pos;
  return true;
}

// Out of the container at the drop place, in the unit's scenario.
void AUSoltarBicho::Suelta() {
  // The object may have left this unit's container since the order was given; then nothing is
  // moved.
  if (!m_pObjeto || m_pObjeto->m_pContenidoEn != m_pBicho) return;
  m_pUsuario->SetActuando(true);
  m_pObjeto->MarcaEnContenedor(false);
  m_pBicho->SacaDeContenedorEnPos(m_pObjeto, m_PosSoltar.vPos, m_PosSoltar.pSector, m_pBicho->m_iEscenario);
}

// Chosen from the pose at the time of the call, with -1 where the pose has no drop: an object
// flagged FC_ZODIAK gives TIRAR_ZODIAK standing but -1 crouched. The names are looked up once, on
// the first call.
int32_t AUSoltarBicho::Secuencia() const {
  static const int32_t kSoltar = FindGlobalSequence("SOLTAR", false);
  static const int32_t kTierra = FindGlobalSequence("SOLTAR_EN_TIERRA", false);
  static const int32_t kZodiak = FindGlobalSequence("TIRAR_ZODIAK", false);
  const bool bZodiak = m_pObjeto && (m_pObjeto->m_uFlagsCogible & FC_ZODIAK) != 0;
  switch (EstadoLogicoDe(m_pBicho)) {
    case EL_NORMAL: return bZodiak ? kZodiak : kSoltar;
    case EL_AGACHADO: return bZodiak ? -1 : kTierra;
    default: return -1;
  }
}

void AUSoltarBicho::Run() {
  CAcUsuario::Run();
  switch (m_uEstado) {
    case GIRANDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (!m_pObjeto || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e != GestorMovimiento::EJECUTANDO) {
        m_pUsuario->SetActuando(true);
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
        m_pUsuario->LanzaSecuencia(Secuencia());
        m_uEstado = SOLTANDO;
      }
      return;
    }
    case SOLTANDO: {
      if (Llevado() || !m_pObjeto) {
        // Para still sees SOLTANDO with m_bSoltado at 0, so a unit picked up before the mark puts
        // the object down all the same.
        Para(PARA_FIN);
        return;
      }
      const int32_t iSecuencia = Secuencia();
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
        // m_bSoltado keeps a later mark from repeating the drop and its sound.
        if (!m_bSoltado && m_pUsuario->EnMarcaTiempo(iSecuencia)) {
          Suelta();
          m_bSoltado = 1;
          TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
        }
        return;
      }
      // The sequence is over. Without marks the drop happens here; with marks but none caught,
      // Para makes it, since m_bSoltado is still 0.
      if (!m_bSoltado && !m_pUsuario->TieneMarcasTiempo(iSecuencia)) {
        Suelta();
        m_bSoltado = 1;
      }
      Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

void AUSoltarBicho::Para(int32_t iModo) {
  if (m_pUsuario) {
    // After an impact the running sequence is left alone.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (m_uEstado == SOLTANDO && !m_bSoltado) {
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
      Suelta();
    }
  }
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  if (m_pObjeto) m_pObjeto->m_bEnUso = 0;
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  // Goes last, because the steps above still read the state and the object.
  LimpiaCampos();
}

void AUSoltarBicho::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by TEstado, so a new state needs its name at the same position.
  static constexpr const char* kEstados[] = {"INACTIVA", "GIRANDO_PARA_SOLTAR_BICHO", "YENDO_A_SOLTAR_BICHO",
                                             "SOLTANDO_BICHO"};
  std::string s = "Estado: ";
  s += m_uEstado >= INACTIVA && m_uEstado <= SOLTANDO ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA && m_pObjeto) s += std::string("Bicho a soltar: ") + m_pObjeto->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_SOLTAR_BICHO", s.c_str());
}

int32_t AUSoltarBicho::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order of the fields is the saved format, and the chain stops at the first failure.
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pObjeto, p) ||
                    GrabaCargaPosicion(bGraba, &m_PosSoltar, p) || GrabaCargaCampo(p, bGraba, &m_bSoltado, 1);
  // YENDO lies within the range but is refused, because Run has no case for it and the action
  // would stay active without advancing.
  if (bMal || m_uEstado < INACTIVA || m_uEstado > SOLTANDO || m_uEstado == YENDO) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}
