#pragma once
// Logical sounds: the fixed table of the noises the computer's units can hear, and one sound
// event placed in the world (owned and freed by the world's GestorSonidosLogicos; hearing lists
// and callers keep plain pointers, valid until the manager frees the event). Main thread only.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CEntradaBicho;
class CSector;
class CStreamGrabacarga;
class GEEntidadVisual;
class GEVisualOnda;

// One row of the table: a four-character code packed big-endian ("REAC" is 0x52454143).
struct TSonidoLogico {
  uint32_t uCodigo;
  uint32_t uTipoOido;  // hearing kind 0..15
  float fRadio;        // world units
  int32_t iVida;       // ticks audible; -1 until removed
  uint32_t bOnda;      // drawn as a noise ring while sound painting is on
};

constexpr int32_t NUM_SONIDOS_LOGICOS = 42;
// Process-wide: a radius changed by the global parameters stays for the rest of the run.
extern TSonidoLogico g_SonidosLogicos[NUM_SONIDOS_LOGICOS];

// The row of a code, or null.
TSonidoLogico* BuscaSonidoLogico(uint32_t uCodigo);
// The row's radius, -1 without a row.
float GetRadioSonidoLogicoTabla(uint32_t uCodigo);
// 0 when the row was found and changed, 1 when not.
int32_t FijaRadioSonidoLogico(uint32_t uCodigo, float fRadio);
// Packs a four-character text ("____" stands for any text of another length).
uint32_t CodigoSonidoLogico(const char* szCodigo);

struct EventoSonido {
  // The squared radius that makes an event heard on its whole sector map (bit pattern 0x4CBEBC20).
  static constexpr float RADIO2_GLOBAL = 1e8f;
  static constexpr int32_t FRAMES_ONDA = 19;

  bool EsGlobal() const { return m_fRadio2 == RADIO2_GLOBAL; }
  // One tick of an active or dying event: ring upkeep and age.
  void Actualiza();
  // The ring, when the row wants one, painting is on and the sector's scenario has a scene.
  void CreaOnda();
  // Removes the ring from its scene and destroys it.
  void DestruyeOnda();
  // 0, or 1 when a field or reference fails.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t m_iId = 0;
  uint32_t m_uCodigo = 0;  // 0 for events made without a row
  uint32_t m_uTipoOido = 0;
  float m_fRadio2 = 0.0f;
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iVida = 0;  // ticks left while active; -1 until removed
  uint8_t m_bMuerto = 0;
  CSector* m_pSector = nullptr;
  CBicho* m_pEmisor = nullptr;               // never heard by itself
  CEntradaBicho* m_pEntradaBicho = nullptr;  // null for every event the program makes
  float m_fRadio = 0.0f;
  uint8_t m_bOnda = 0;
  int32_t m_iEdad = 0;  // ticks since activation (or since its ring was made)
  int32_t m_iEscenarioOnda = -1;
  GEEntidadVisual* m_pEntidadOnda = nullptr;
  GEVisualOnda* m_pVisualOnda = nullptr;
};
