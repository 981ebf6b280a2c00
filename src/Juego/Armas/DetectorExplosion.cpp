/*
 * Loads one explosion detector from its mission node, tests explosions against its cylinder and
 * applies the map changes tied to it. Init resolves names into indices through g_pMundo, so the
 * world's scenarios and map changes have to be known by then. CompruebaExplosion is the gate in
 * front of Activa, and grabacarga stores the resolved indices rather than the names.
 */
#include "Juego/Armas/DetectorExplosion.h"

#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Any text other than the two names tested counts as EXPLOSION_MAYOR.
int32_t Intensidad(const char* sz) {
  if (std::strcmp(sz, "EXPLOSION_MENOR") == 0) return DetectorExplosion::EXPLOSION_MENOR;
  if (std::strcmp(sz, "EXPLOSION_MEDIANA") == 0) return DetectorExplosion::EXPLOSION_MEDIANA;
  return DetectorExplosion::EXPLOSION_MAYOR;
}

// Each known name gives one bit and an unknown one gives 0, so the caller can OR them: MADERA and
// HIERRO make 1 | 4 = 5.
int32_t Material(const char* sz) {
  if (std::strcmp(sz, "MADERA") == 0) return DetectorExplosion::MADERA;
  if (std::strcmp(sz, "ARCILLA") == 0) return DetectorExplosion::ARCILLA;
  if (std::strcmp(sz, "HIERRO") == 0) return DetectorExplosion::HIERRO;
  return 0;
}

// Turns a missing node or string into "", because strcmp in Material needs a real string.
const char* TextoDe(const CMsb* p) {
  const char* sz = p ? p->GetStringPtr() : nullptr;
  return sz ? sz : "";
}

constexpr int32_t MAX_DESTRUCCIONES = 4096;

}  // namespace

int32_t DetectorExplosion::Init(const CMsb* pNodo) {
  // Drops the previous list first, since the loop below appends to it.
  Libera();
  if (pNodo) {
    pNodo->GetStringDef("TOKEN", m_szToken, sizeof m_szToken, "");
    if (const CMsb* pPos = pNodo->GetTagged("POSMUNDO")) {
      pPos->GetVector3Def("XYZ", m_vPos, 0, 0, 0);
      char szEsc[101] = {};
      pPos->GetStringDef("ESC", szEsc, sizeof szEsc, "");
      // Must come before the map changes: their lookup takes this index. Without a world it is -1,
      // and CompruebaExplosion then rejects every explosion.
      m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
    }
    m_Volumen.Init(pNodo->GetFloatDef("ALTURA", 0.0f), pNodo->GetFloatDef("RADIO", 0.0f));
    char szIntensidad[64] = {};
    pNodo->GetStringDef("INTENSIDAD_DETECCION", szIntensidad, sizeof szIntensidad, "");
    m_iIntensidad = Intensidad(szIntensidad);
    if (const CMsb* pAccion = pNodo->GetTagged("ACCION")) {
      if (const CMsb* pMetralla = pAccion->GetTagged("METRALLA"))
        for (int32_t i = 0; i < pMetralla->GetNumIndexed(); ++i) m_iMateriales |= Material(TextoDe(pMetralla->GetIndexed(i)));
      if (const CMsb* pLista = pNodo->GetTagged("DESTRUCCIONES_MAPA"))
        for (int32_t i = 0; i < pLista->GetNumIndexed(); ++i)
          m_Destrucciones.push_back(g_pMundo ? g_pMundo->GetIndiceCambioMapa(m_iEscenario, TextoDe(pLista->GetIndexed(i)))
                                             : -1);
    }
  }
  m_bInicializado = 1;
  return 0;
}

void DetectorExplosion::Libera() {
  if (m_bInicializado) {
    m_Volumen.Init(0.0f, 0.0f);
    m_bInicializado = 0;
  }
  m_Destrucciones.clear();
}

// Only in its own, known scenario.
void DetectorExplosion::CompruebaExplosion(const CExplosion* e) {
  if (!e || !e->m_pSector || m_iEscenario < 0 || e->m_pSector->GetIndiceEscenario() != m_iEscenario) return;
  if (CirculoTocaVolumen(e->m_vPos, e->m_fRadio, m_Volumen, m_vPos, 0)) Activa();
}

void DetectorExplosion::Activa() {
  // Names that could not be resolved stay in the list as -1 and are skipped here.
  if (g_pMundo)
    for (int32_t i : m_Destrucciones)
      if (i >= 0) g_pMundo->AplicaCambioMapa(m_iEscenario, i, true);
  m_bDisparado = 1;
}

// Initialised byte; when set: token (32), position, scenario, triggered byte, material mask,
// intensity, height, radius, then the count of map changes and their indices.
int32_t DetectorExplosion::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien() || m_bInicializado > 1) return 1;
  if (!m_bInicializado) return 0;
  c.Bytes(m_szToken, 32);
  // The record holds 32 bytes and the buffer 33, so the terminator is put back by hand.
  m_szToken[32] = '\0';
  c.Vector(m_vPos);
  c.I32(m_iEscenario);
  c.Byte(m_bDisparado);
  c.I32(m_iMateriales);
  c.I32(m_iIntensidad);
  // Copies, because on loading the cylinder is rebuilt through Init once the count has been
  // checked.
  float fAltura = m_Volumen.m_fAltura, fRadio = m_Volumen.m_fRadio;
  c.F32(fAltura);
  c.F32(fRadio);
  int32_t n = int32_t(m_Destrucciones.size());
  c.I32(n);
  // The count is checked before the vector is sized from it; more than 4096 entries fail on saving
  // too.
  if (!c.Bien() || !c.CuentaCabe(n, 4) || n > MAX_DESTRUCCIONES || m_bDisparado > 1) return 1;
  if (!bGraba) {
    m_Volumen.Init(fAltura, fRadio);
    // Sizes the list so that the loop below can read into it; when saving, the same loop writes
    // the entries.
    m_Destrucciones.assign(size_t(n), -1);
  }
  for (int32_t& i : m_Destrucciones) c.I32(i);
  return c.Bien() ? 0 : 1;
}

// Null when memory runs out; the caller owns the object.
IDetectorExplosion* CreaDetectorExplosion() { return new (std::nothrow) DetectorExplosion; }
