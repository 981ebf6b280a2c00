// The soldier's wire-fence order: he walks to the fence's cutting place and cuts it with his
// sequence, one cut step at each time mark; while another soldier cuts it he waits at one of the
// fence's waiting places and takes over when the other stops.
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace {

// Both walks of the order, to the cutting place and to a waiting place, use this speed and the two
// path settings below, so a change here alters both.
constexpr float kVelocidadCorte = 5.5f;
constexpr int32_t kMovilidadCorte = 7;
constexpr int32_t kFlagsCaminoCorte = 43;
constexpr float kVolumenEspera = 0.75f;

// The barbed-wire record of a fence unit. The electrifiable fence publishes the same kind with a
// record of its own, without cutting or waiting places: it has none here.
TInfoAlambrada* AlambradaDe(const CBicho* pBicho) {
  // The cast gives null for a unit with any other behaviour. The pointer returned points into the
  // behaviour object itself, so callers fetch it again on each use instead of storing it.
  auto* pCompor = pBicho ? dynamic_cast<ComporAlambrada*>(pBicho->m_pComportamiento) : nullptr;
  return pCompor ? &pCompor->m_Info : nullptr;
}

int32_t IdSector(const CSector* pSector) { return pSector ? int32_t(pSector->m_nIndice) : -1; }

int32_t SecuenciaCorte() { return FindGlobalSequence("ALEMAN_CORTAR_ALAMBRADA", false); }

}  // namespace

// Returns true when there is nothing to cut, because parameter 0 is no barbed wire or the wire is
// already broken, and false once the cutting order has been started.
bool CAlemanScript::LineaCortaAlambrada() {
  CBicho* pAlambrada = m_pSigueScript->LeeParamBicho(0);
  const TInfoAlambrada* pInfo = AlambradaDe(pAlambrada);
  if (!pInfo || pInfo->bRota) return true;
  EntraCortandoAlambrada(pAlambrada);
  return false;
}

void CAlemanScript::EntraCortandoAlambrada(CBicho* pAlambrada) {
  // Stored before the order is given, because the start, run and exit steps all work from
  // m_pAlambrada and take no fence as a parameter.
  m_pAlambrada = pAlambrada;
  OrdenScript(STS_CORTANDO_ALAMBRADA, SALE_ENFUNDANDO);
}

// bVoyACortarte marks a fence that a soldier has already claimed. A fence without a record takes
// the cutting path, where VeACortarAlambrada ends the order.
void CAlemanScript::ArrancaCorteAlambrada() {
  const TInfoAlambrada* pInfo = AlambradaDe(m_pAlambrada);
  if (pInfo && pInfo->bVoyACortarte)
    EsperaAlambrada();
  else
    VeACortarAlambrada();
}

void CAlemanScript::SaleDeCorteAlambrada() {
  // Only the soldier in the cutting sub-state gives up the claim. A waiting soldier never made
  // one, and releasing it from there would free a fence that another is still cutting.
  if (m_Estados.eSubScript == SSTS_CAL_CORTANDO && m_pAlambrada) m_pAlambrada->RecibeMensaje(MSG_VOY_A_CORTARTE, 0);
}

void CAlemanScript::VeACortarAlambrada() {
  TInfoAlambrada* pInfo = AlambradaDe(m_pAlambrada);
  if (!pInfo) return SiguienteOrdenScript();
  m_bYendoACortar = 1;
  // A refused walk is only logged here. The sub-state is set all the same, and the run step ends
  // the order if the movement state reads FALLADO.
  if (m_pGestorMovimiento->IrAPunto(pInfo->PosicionCortarParaAleman, kVelocidadCorte, 1, 0, 0, kMovilidadCorte,
                                    kFlagsCaminoCorte) != 0)
    GLOG("ERR: %s ha fallado en script al ir a cortar la alambrada %s a la PosicionCortarParaAleman \n",
         m_pBicho->m_szToken, m_pAlambrada->m_szToken);
  // The claim is made on setting off, not on arrival, so a soldier who gets the same order
  // meanwhile goes to wait.
  m_pAlambrada->RecibeMensaje(MSG_VOY_A_CORTARTE, 1);
  SetSubEstadoScript(SSTS_CAL_CORTANDO);
}

void CAlemanScript::EsperaAlambrada() {
  TInfoAlambrada* pInfo = AlambradaDe(m_pAlambrada);
  if (!pInfo) return SiguienteOrdenScript();
  // With no free place he still enters the waiting sub-state and waits where he stands; the
  // takeover does not depend on having reached a place.
  auto* pPos = dynamic_cast<CPosPredef*>(pInfo->GetPosEsperaLibre());
  if (!pPos) {
    GLOG("ERR: %s no encontr\xF3 una posici\xF3n vac\xED" "a para esperar en la alambrada %s\n", m_pBicho->m_szToken,
         m_pAlambrada->m_szToken);
  } else if (m_pGestorMovimiento->EngancharPosicion(pPos, kVelocidadCorte, 1, 0, kMovilidadCorte, kFlagsCaminoCorte) !=
             0) {
    const TVector3& v = pPos->m_Pos.vPos;
    GLOG("ERR: %s ha fallado en script al ir a enganchar a posicion de esperar en alambrada (%.3f, %.3f, %.3f / %d) \n",
         m_pBicho->m_szToken, double(v.x), double(v.y), double(v.z), IdSector(pPos->m_Pos.pSector));
  }
  TocaSonido(SECodigo("AL09"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, kVolumenEspera);
  SetSubEstadoScript(SSTS_CAL_ENGANCHADO_ESPERANDO);
}

void CAlemanScript::Run_STS_CORTANDO_ALAMBRADA() {
  TInfoAlambrada* pInfo = AlambradaDe(m_pAlambrada);
  if (!pInfo) return SiguienteOrdenScript();
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  // Perception events are answered in this branch only. The broken fence is tested before the
  // released claim, so he does not set off to cut a wire that is already down, and a failed walk
  // comes last, so a free fence is still taken over.
  if (m_Estados.eSubScript == SSTS_CAL_ENGANCHADO_ESPERANDO) {
    if (ReaccionaAEvento(false)) return;
    if (pInfo->bRota) return SiguienteOrdenScript();
    if (!pInfo->bVoyACortarte) return VeACortarAlambrada();
    if (eMov == GestorMovimiento::FALLADO) {
      GLOG("ERR: %s ha fallado en script al enganchar a posicion de espera de alambrada &s\n", m_pBicho->m_szToken);
      SiguienteOrdenScript();
    }
    return;
  }
  if (m_bYendoACortar) {
    if (eMov == GestorMovimiento::CUMPLIDO) {
      m_bYendoACortar = 0;
      m_pReproductor->Lanza(SecuenciaCorte());
      // The frame count is the clock of the cut: it drops by one on each later run, and the order
      // ends when it reaches zero.
      m_iFramesCorte = m_pBicho->Anim_GetNumFrames(SecuenciaCorte());
    } else if (eMov == GestorMovimiento::FALLADO) {
      const TVector3& v = m_pAlambrada->m_Pos.vPos;
      GLOG("ERR: %s ha fallado en script al ir a cortar alambrada (%.3f, %.3f, %.3f / %d) \n", m_pBicho->m_szToken,
           double(v.x), double(v.y), double(v.z), IdSector(m_pAlambrada->m_Pos.pSector));
      SiguienteOrdenScript();
    }
    return;
  }
  // A sequence without a time mark (or missing) cuts on its last frame: the fence is cut all the same.
  const int32_t iSecuencia = SecuenciaCorte();
  const bool bMarca = m_pBicho->Anim_TieneSecuencia(iSecuencia) && m_pBicho->Anim_TieneMarcasTiempo(iSecuencia);
  // With 3 frames and no mark the counter reads 3, 2 and 1 on successive runs, so the message goes
  // out on the third, just before the order ends. With 0 frames the test holds on the first run,
  // so the fence still gets its one step. With marks, each mark reached sends one.
  if (bMarca ? m_pReproductor->EnMarcaTiempo(iSecuencia) : m_iFramesCorte <= 1)
    m_pAlambrada->RecibeMensaje(MSG_ACTUASOBRE, 0);
  if (--m_iFramesCorte > 0) return;
  m_pReproductor->Para();
  SiguienteOrdenScript();
}
