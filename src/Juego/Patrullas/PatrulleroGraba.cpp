// The patrol soldier's saved record "CPAT": the behaviour's part, its state block, its references,
// its order, its sub-objects and the predicted position of its target. The patrol is not saved:
// it gives itself back after the load.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

bool Etiqueta(CCampoGrabacarga& c) {
  if (c.Etiqueta("CPAT", false)) return true;
  GLOG("ERR: CPatrullero: registro CPAT cortado\n");
  return false;
}

}  // namespace

// The order: its first 37 bytes as they lie (kind, angle, time, posture, the position's
// coordinates and a sector word that is always 0, speed, running), then the angle, time and
// posture again, the position, the order's unit and the target.
bool CPatrullero::GrabaCargaOrden(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, p);
  TOrdenPatrulla& o = m_Orden;
  if (!bGraba) o = TOrdenPatrulla();
  uint32_t uSector = 0;
  c.I32(o.Tipo);
  c.U32(o.Angulo);
  c.U32(o.Tiempo);
  c.U32(o.Postura);
  c.Vector(o.DescPos.vPos);
  c.U32(uSector);
  c.F32(o.Velocidad);
  c.Byte(o.Corriendo);
  c.U32(o.Angulo);
  c.U32(o.Tiempo);
  c.U32(o.Postura);
  if (!c.Bien()) return false;
  if (!bGraba && (o.Tipo < 0 || o.Tipo >= TOrdenPatrulla::NUM_TIPOS)) {
    GLOG("ERR: CPatrullero: orden de tipo %d desconocida en el registro CPAT\n", o.Tipo);
    return false;
  }
  return GrabaCargaPosicion(g, &o.DescPos, p) == 0 && GrabaCargaBicho(g, &o.Bicho, p) == 0 &&
         o.Target.grabacarga(bGraba, p) == 0;
}

bool CPatrullero::GrabaCargaBloque(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_eEstado);
  c.U32(m_uFlags);
  c.Bytes(m_aszHistorial, int32_t(sizeof m_aszHistorial));
  c.U32(m_uIndHistorial);
  c.U32(m_uListasGuardadas);
  if (!c.Bien()) return false;
  if (bGraba) return true;
  for (auto& linea : m_aszHistorial) linea[TAM_HISTORIAL - 1] = '\0';
  if (m_eEstado < 0 || m_eEstado >= NUM_ESTADOS || m_uIndHistorial >= uint32_t(NUM_HISTORIAL)) {
    GLOG("ERR: CPatrullero: estado %d o historial %u fuera de rango en el registro CPAT\n", m_eEstado, m_uIndHistorial);
    return false;
  }
  return true;
}

int32_t CPatrullero::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  if (!bGraba) {
    m_pPatrulla = nullptr;
    m_pAcechador = m_pTargetContado = m_pChoqueTarget = nullptr;
    m_eEstado = Nulo;
    m_TargetHeridor.Limpia();
    m_uFlags = m_uListasGuardadas = m_uIndHistorial = 0;
    std::memset(m_aszHistorial, 0, sizeof m_aszHistorial);
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, p);
  bool bBien = Etiqueta(c) && GrabaCargaBloque(bGraba, p) && GrabaCargaBicho(g, &m_pAcechador, p) == 0 &&
               GrabaCargaBicho(g, &m_pTargetContado, p) == 0 && GrabaCargaBicho(g, &m_pChoqueTarget, p) == 0 &&
               GrabaCargaOrden(bGraba, p) && m_TargetHeridor.grabacarga(bGraba, p) == 0 &&
               m_Disparador.grabacarga(bGraba, p) == 0 && m_Muerte.grabacarga(bGraba, p) == 0 &&
               m_GestorMovimiento.grabacarga(p, bGraba) == 0 && m_Reproductor.grabacarga(bGraba, p) == 0 &&
               m_Vigilador.grabacarga(bGraba, p) == 0;
  if (bBien) {
    c.I32(m_Icono.m_iContador);
    bBien = c.Bien() && GrabaCargaBicho(g, &m_Icono.m_pBicho, p) == 0 && GrabaCargaBicho(g, &m_PosIntuida.m_pBicho, p) == 0 &&
            GrabaCargaPosicion(g, &m_PosIntuida.m_Ultima, p) == 0 && GrabaCargaPosicion(g, &m_PosIntuida.m_Anterior, p) == 0;
    c.I32(m_PosIntuida.m_iTick);
    bBien = bBien && c.Bien();
  }
  if (bBien && !bGraba) {
    m_GestorMovimiento.SetDisparador(&m_Disparador.Interfaz());
    m_Vigilador.SetGestorMovimiento(&m_GestorMovimiento);
    m_Muerte.SetGestorMovimiento(&m_GestorMovimiento);
  }
  bBien = bBien && Etiqueta(c) && !p->HayError();
  if (bBien) return 0;
  if (!bGraba) GLOG("ERR: CPatrullero: no se ha podido cargar el registro CPAT\n");
  Desactiva();
  return 1;
}
