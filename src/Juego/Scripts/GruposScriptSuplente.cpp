/*
 * Reads or writes one fixed record through a single field sequence, so saving and loading cannot
 * differ in layout, and accepts on loading only a record that announces no groups and no bindings.
 */
#include "Juego/Scripts/GruposScriptSuplente.h"

#include "Base/Log.h"
#include "Utils/CampoGrabacarga.h"

int32_t CGruposScriptSuplente::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[2] = {0, 0};
  int32_t nEnlaces = 0, nGrupos = 0;
  uint32_t uEnlaces = 0;
  c.Byte(m_bInicializado);
  c.Byte(m_bFallido);
  c.Bytes(relleno, 2);
  c.I32(nEnlaces);
  c.I32(nGrupos);
  c.U32(uEnlaces);
  if (!c.Bien()) return 1;
  // Saving has just written the zero counts set above; only values that came from a stream need
  // the tests below.
  if (bGraba) return 0;
  if (m_bInicializado > 1 || m_bFallido > 1) {
    GLOG("ERR: Seccion MUND: grupos de script: inicializado %u o fallido %u fuera de rango\n", m_bInicializado,
         m_bFallido);
    return 1;
  }
  if (nEnlaces != 0 || uEnlaces != 0 || nGrupos != 0) {
    GLOG("ERR: Seccion MUND: grupos de script: %d enlaces de eventos y %d grupos no tienen registro guardado "
         "todavia\n",
         nEnlaces, nGrupos);
    return 1;
  }
  return 0;
}
