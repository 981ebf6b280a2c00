// A grenadier attacking a group in the open: it walks toward the place it was sent to until an
// enemy group is close enough, or throws at once at the group it saw; each throw plays the
// throwing sequence with a shout and queues a grenade with a fuse at its end. When the grenades run
// out the soldier is a grenadier no more.
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t ESPOLETA_GRANADA = 10;
constexpr float VALOR_GRANADA_GRUPO = 100.0f;
constexpr int32_t TICKS_ESPERA_GRUPO = 15;
constexpr int32_t TICKS_MIRANDO_GRUPO = 100;
constexpr int32_t RANGO_LANZAMIENTO = 73;
constexpr float VOLUMEN_GRITO = 0.75f;

float Distancia2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The throwing sequence, looked up by name at each throw (the table is the loaded mission's).
int32_t SecuenciaLanzamiento(bool bAgachado) {
  return BuscaSecuenciaGlobal(bAgachado ? "LANZA_GRANADA_EN_TIERRA" : "LANZA_GRANADA", false);
}

// Where a grenade aimed at a target lands: its unit's place, or the dummy's.
TDescriptorPos PosGranada(const TTarget& target) {
  return target.GetBicho() ? target.GetBicho()->m_Pos : target.GetDescriptorPos();
}

// A counter above 0 goes down by one; true when it is then 0.
bool CuentaAtras(int32_t& iCuenta) {
  if (iCuenta > 0) --iCuenta;
  return iCuenta == 0;
}

}  // namespace

void CAlemanScript::GranaderoGrupo_EntraPos(const TDescriptorPos& pos) {
  m_Grupo.target.Vacia();
  m_Grupo.pos = pos;
  m_Grupo.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_GRUPO, SALE_ENFUNDANDO)) return;
  GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, false);
}

void CAlemanScript::GranaderoGrupo_EntraTarget(const TTarget& target) {
  m_Grupo.target = target;
  m_Grupo.pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_Grupo.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_GRUPO, SALE_ENFUNDANDO)) return;
  GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, false);
}

void CAlemanScript::GranaderoGrupo_Sal() {
  switch (m_Estados.eSubIndep) {
    case SSTI_GAG_YENDO:
      m_pVigilador->SetCabezaLibre();
      m_pGestorMovimiento->Para();
      break;
    case SSTI_GAG_LANZANDO:
      m_pReproductor->Para();
      m_pVigilador->SetCabezaLibre();
      break;
    case SSTI_GAG_ESPERA_TRAS_LANZAR:
    case SSTI_GAG_MIRANDO_ALREDEDOR: m_pVigilador->SetCabezaLibre(); break;
    default: break;
  }
}

void CAlemanScript::GranaderoGrupo_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo) {
  if (bSaliendo) GranaderoGrupo_Sal();
  EntraSubEstadoIndep(eSubEstado);
  switch (eSubEstado) {
    case SSTI_GAG_YENDO:
      m_pVigilador->EscaneaPorDefecto();
      if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      if (m_pGestorMovimiento->IrAPunto(m_Grupo.pos, 5.5f, 1, 0, 0, 7, 43) != 0)
        GranaderoGrupo_CambiaSubEstado(SSTI_GAG_MIRANDO_ALREDEDOR, true);
      break;
    case SSTI_GAG_LANZANDO: {
      if (m_Grupo.target.EstaVacio()) break;
      TocaSonido(SECodigo("AL07"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL07", VOLUMEN_GRITO);
      const int32_t iSecuencia = SecuenciaLanzamiento(m_pBicho->m_eEstadoFisico == FST_AGACHADO);
      m_pReproductor->Lanza(iSecuencia);
      m_Grupo.iCuenta = m_pReproductor->GetNumFrames(iSecuencia);
      m_pVigilador->FijaEnPunto(m_Grupo.target.GetDescriptorPos(), RANGO_LANZAMIENTO);
      break;
    }
    case SSTI_GAG_ESPERA_TRAS_LANZAR: m_Grupo.iCuenta = TICKS_ESPERA_GRUPO; break;
    case SSTI_GAG_MIRANDO_ALREDEDOR:
      m_pVigilador->MiraAlrededor();
      m_Grupo.iCuenta = TICKS_MIRANDO_GRUPO;
      break;
    default: break;
  }
}

void CAlemanScript::GranaderoGrupo_Run() {
  // A group seen may be taken here; what is not taken goes to the reactions.
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  const bool bGrupo = pCabeza && m_pPercepcion->m_bCabezaNueva && pCabeza->m_iId == EV_VEB_GRUPO_ALIADOS;
  const TTarget visto = bGrupo ? pCabeza->m_Target : TTarget();
  const auto Toma = [&] { m_pPercepcion->m_bCabezaNueva = 0; };
  switch (m_Estados.eSubIndep) {
    case SSTI_GAG_YENDO: {
      if (bGrupo)
        Toma();
      else if (ReaccionaAEvento(false))
        return;
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::EJECUTANDO) {
        const float fD = m_Config.tiempos.fDistanciaLanzamientoGrupo;
        if (visto.GetBicho() && Distancia2(m_pBicho->m_Pos.vPos, visto.GetBicho()->m_Pos.vPos) <= fD * fD) {
          m_Grupo.target = visto;
          GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, true);
        }
      } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        GranaderoGrupo_CambiaSubEstado(SSTI_GAG_MIRANDO_ALREDEDOR, true);
      }
      return;
    }
    case SSTI_GAG_LANZANDO: {
      if (bGrupo && visto.GetBicho() && visto.GetBicho() == m_Grupo.target.GetBicho()) {
        Toma();
        m_Grupo.target = visto;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (m_Grupo.target.EstaVacio()) return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, true);
      m_Grupo.pos = m_Grupo.target.GetDescriptorPos();
      if (!CuentaAtras(m_Grupo.iCuenta)) return;
      // A target that names only a dummy gets its grenade at the dummy's place.
      auto* pCola = g_pMundo ? dynamic_cast<CGranadasPendientes*>(g_pMundo->m_pLanzadorGranadas) : nullptr;
      if (pCola) pCola->Anade(PosGranada(m_Grupo.target), ESPOLETA_GRANADA, VALOR_GRANADA_GRUPO, m_pBicho);
      if (--m_Config.iNumGranadas == 0) {
        m_pBicho->m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
        return VuelveAEstadoBase();
      }
      return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_ESPERA_TRAS_LANZAR, true);
    }
    case SSTI_GAG_ESPERA_TRAS_LANZAR:
      if (bGrupo) {
        Toma();
        m_Grupo.target = visto;
        m_Grupo.pos = visto.GetDescriptorPos();
        m_Grupo.bOtraVez = 1;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (!CuentaAtras(m_Grupo.iCuenta)) return;
      if (m_Grupo.bOtraVez) {
        m_Grupo.bOtraVez = 0;
        return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, true);
      }
      return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, true);
    case SSTI_GAG_MIRANDO_ALREDEDOR:
      if (ReaccionaAEvento(false)) return;
      if (CuentaAtras(m_Grupo.iCuenta)) VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}
