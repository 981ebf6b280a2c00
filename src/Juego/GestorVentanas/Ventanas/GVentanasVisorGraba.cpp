// The viewers' "GVVI" section of the saved game.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/GrabaCarga.h"

namespace {
// Both directions go through this one call, so a field is saved and loaded with the same size, and
// a nonzero result means failure.
int32_t Campo(bool bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) { return GrabaCargaCampo(p, bGraba, pCampo, n); }

// A four-character tag, written from and compared with its text.
int32_t Etiqueta(bool bGraba, CStreamGrabacarga* p, const char* szTag) {
  // The buffer starts with the expected text. Saving writes it out; loading overwrites it, so the
  // comparison below is with what the stream held.
  char tag[4];
  std::memcpy(tag, szTag, 4);
  if (Campo(bGraba, p, tag, 4)) return 1;
  if (!bGraba && std::memcmp(tag, szTag, 4) != 0) {
    GLOG("ERR: GVVI: se esperaba la etiqueta %.4s\n", szTag);
    p->MarcaError();
    return 1;
  }
  return 0;
}
}  // namespace

// One body serves saving and loading, so the calls here are the section's layout: a field added,
// removed or resized changes it in both directions. The result is 0, or 1 on failure.
int32_t GVentanasVisor::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // Loading empties the manager first, because the viewer slots are filled with new objects
  // further down.
  if (!bGraba) {
    Libera();
    m_bIniciado = 0;
    ReiniciaMiembros();
  }
  uint8_t iniciado = m_bIniciado;
  if (Campo(bGraba, p, &iniciado, 1)) return 1;
  // An uninitialised manager is saved as a single zero byte. Loading that byte still creates the
  // viewers, since they exist even before Init.
  if (!iniciado) {
    if (!bGraba) CreaVisores();
    return 0;
  }
  // A failed load drops what was built so far and leaves an uninitialised manager with fresh
  // viewers. A failed save only returns 1, so the running mission keeps its viewers.
  auto falla = [&](const char* szQue) {
    if (!bGraba) {
      GLOG("ERR: GVVI: %s\n", szQue);
      Libera();
      m_bIniciado = 0;
      CreaVisores();
    }
    return 1;
  };
  if (Etiqueta(bGraba, p, "GVVI")) return falla("falta la etiqueta");
  int32_t r = Campo(bGraba, p, &m_bScrollBorde, 1) | Campo(bGraba, p, &m_nVisoresFormato, 4) |
              Campo(bGraba, p, &m_nFormato, 4);
  if (r) return falla("seccion truncada");
  // The loaded numbers are checked before use. The count must be 1 to 6, since it decides which
  // viewers are hung from the root.
  if (!bGraba && (m_nFormato < 0 || m_nFormato >= NUM_FORMATOS_VISORES || m_nVisoresFormato < 1 ||
                  m_nVisoresFormato > NUM_VISORES))
    return falla("formato o numero de visores invalido");
  int32_t presencia[NUM_VISORES];
  for (int32_t i = 0; i < NUM_VISORES; ++i) {
    presencia[i] = m_apVisores[i] ? 1 : 0;
    if (Campo(bGraba, p, &presencia[i], 4)) return falla("seccion truncada");
    // All six viewers exist while the manager is initialised.
    if (!bGraba && presencia[i] == 0) return falla("falta un visor");
  }
  // The records follow all six presence values, not each its own.
  for (int32_t i = 0; i < NUM_VISORES; ++i) {
    if (!bGraba) m_apVisores[i] = new (std::nothrow) VentanaVisorMundo();
    if (!m_apVisores[i] || m_apVisores[i]->grabacarga(bGraba, p, this)) return falla("registro de visor");
  }
  int32_t presDram = m_pVisorDramatico ? 1 : 0;
  if (Campo(bGraba, p, &presDram, 4)) return falla("seccion truncada");
  if (presDram) {
    if (!bGraba) m_pVisorDramatico = new (std::nothrow) VentanaVisorMundo();
    if (!m_pVisorDramatico || m_pVisorDramatico->grabacarga(bGraba, p, this)) return falla("registro del visor dramatico");
  }
  r = Campo(bGraba, p, &m_bDramaticoAbierto, 1) | Campo(bGraba, p, &m_bOrigenEntero, 1) |
      Campo(bGraba, p, &m_bScrollBordeBloqueado, 1);
  if (r) return falla("seccion truncada");
  // An open flag without a viewer is refused, while a viewer that exists but is closed is
  // accepted.
  if (!bGraba && m_bDramaticoAbierto && !m_pVisorDramatico) return falla("visor dramatico abierto sin visor");
  if (GrabaCargaDramaticas(bGraba, p)) return falla("parte dramatica");
  r = Campo(bGraba, p, &m_nEscenarioRaton, 4) | Campo(bGraba, p, &m_nDetalleEscenario, 4) |
      Campo(bGraba, p, &m_nDetalleDinamicos, 4) | Campo(bGraba, p, &m_bForzarRedibujo, 1) |
      Campo(bGraba, p, &m_bRecolocarVistas, 1);
  if (r || p->HayError()) return falla("seccion truncada");
  return 0;
}

// When loading, this also finishes the manager: windows hung, active viewer chosen and cursor
// created, before the dramatic manager is read.
int32_t GVentanasVisor::GrabaCargaDramaticas(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Ventana* raiz = GetRaiz();
    for (int32_t i = 0; i < NUM_VISORES; ++i) {
      if (!m_apVisores[i]) continue;
      // With a count of 2, viewers 0 and 1 are hung and 2 to 5 stay without a parent, though each
      // gets its order number. The parent test avoids hanging a viewer twice.
      if (i < m_nVisoresFormato && raiz && !m_apVisores[i]->GetPadre()) raiz->MeteHijo(m_apVisores[i]);
      m_apVisores[i]->m_nOrden = i;
    }
    if (m_bDramaticoAbierto && m_pVisorDramatico && raiz && !m_pVisorDramatico->GetPadre())
      raiz->MeteHijo(m_pVisorDramatico);
    m_bIniciado = 1;
    // Cleared first, so that SetVisorActivo finds no earlier active viewer.
    m_pVisorActivo = nullptr;
    SetVisorActivo(m_apVisores[0]);
    for (VentanaVisorMundo* v : m_apVisores)
      if (v) v->ColocaBotones();
    m_pCursorMundo.reset(new (std::nothrow) CursorMundo());
    if (!m_pCursorMundo || m_pCursorMundo->Init() != 0) return 1;
  }
  int32_t presencia = m_pGestorDramaticas ? 1 : 0;
  if (Campo(bGraba, p, &presencia, 4)) return 1;
  if (!presencia) return 0;
  if (!bGraba) {
    m_pGestorDramaticas.reset(new (std::nothrow) GestorVentanasDramaticas(this));
    if (!m_pGestorDramaticas) return 1;
  }
  if (m_pGestorDramaticas->grabacarga(bGraba, p) == 0) return 0;
  // A partly read manager is discarded; after a failed save the live one stays.
  if (!bGraba) m_pGestorDramaticas.reset();
  return 1;
}
