// STAND-IN(subsystem 14): the placing order until the transfer family (pause, transfer,
// teleport) comes: the unit is put at once where it is sent (at an automatic transfer's
// destination when the sector starts one); with bComprobar the destination must be ground the
// unit may use. Cables, facades, diving, the pole occluder and the body test come with it.
#include <cstdio>

#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"

bool MotorPeaton::Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Teleport:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(vDestino.x),
                double(vDestino.y), double(vDestino.z), pSector ? pSector->GetIndiceEscenario() : -1);
  if (!m_pBicho || !Prologo(sz)) return false;
  TPoseMotor destino;
  destino.vPos = vDestino;
  destino.pSector = pSector;
  destino.aAngulo = aAngulo;
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pSector && pSector->EsAutoTransfer() && pTransfers)
    if (const TAutoTransfer* t = pTransfers->BuscaDeSector(pSector); t && t->pDestino) {
      destino.vPos = t->vPosDest;
      destino.pSector = t->pDestino;
      destino.aAngulo = uint32_t(t->aAngDest);
    }
  // A unit is never placed without a sector, checked or not; wire fences only for motors allowed
  // through them, small-units-only sectors only for small units.
  const CSector* s = destino.pSector;
  const bool bSuelo = s && (s->EsAlambrada() ? (m_uFlags & FL_ATRAVIESA_ALAMBRADAS) != 0 : s->EsTransitable());
  if (!s || (bComprobar && (!bSuelo || !SectorDeTalla(s)))) {
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
    return false;
  }
  if (m_eActividad == ACTIVIDAD_CAMBIANDO_MODO) TerminaCambioModo();
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  m_pBicho->SetPosicion(destino.vPos, destino.pSector, destino.aAngulo);
  m_iAnguloDeseado = destino.aAngulo;
  m_ptActual.vPos = destino.vPos;
  m_ptActual.pSector = destino.pSector;
  m_ptActual.aAngulo = destino.aAngulo;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL && m_eActividad != ACTIVIDAD_3DFREE && m_eActividad != ACTIVIDAD_ESTATICA)
    m_eActividad = ACTIVIDAD_HORIZONTAL;
  PasaASinHacerNada();
  CumpleOrden();
  m_peticion.Aplica();
  return true;
}
