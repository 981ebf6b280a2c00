#pragma once
// A garage (roller) door: up to four bitmaps of a graphic library (one per view direction),
// scrolled vertically by a row offset and cut by a sloping edge each, rolled up one row a tick by
// MSG_ENCIENDETE and down by MSG_APAGATE. It publishes its record (kind 89) in PostInit; what the
// door blocks is decided by the readers of its state, not by sector flags.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

class GEBitmapRLE16;
class GEEntidadVisual;
class GEFondo3D;
class GEGrafico;
class GELibreriaGrafica;

// One bitmap slot of the door.
struct TRanuraGaraje {
  uint8_t bPresente = 0;
  char szBitmap[32] = {};       // BITMAPn
  int32_t xIni = 0;             // 16.16: XINIn
  int32_t pendiente = 0;        // 16.16: the clip edge's x change per row
  const GEGrafico* pBitmap = nullptr;   // the source in the library; null when absent there
  std::unique_ptr<GEBitmapRLE16> pCopia;  // the working sprite built from it
};

// The published record (kind 89), its state first.
struct TInfoPuertaGaraje {
  static constexpr int32_t ARRIBA = 0, ABAJO = 1, SUBIENDO = 2, BAJANDO = 3;
  int32_t iEstado = ARRIBA;
  TRanuraGaraje ranuras[4];
  char szLibreria[32] = {};  // GRL
  TVector3 pos = {0, 0, 0};  // POS.XYZ
  uint32_t angulo = 0;       // ANGULO
  int32_t iEscenario = 0;    // POS.ESC's index
  int32_t iDesp = 0, iDespMin = 0, iDespMax = 0;
  float fLongitudVol = 0.0f, fGrosorVol = 5.0f, fAlturaVol = 0.0f;
};

// Rebuilds `copia` (of the source's size) as the source scrolled up by `iDesp` rows (rows past the
// source transparent), cut along the edge that starts at column xIni (16.16) and moves `pendiente`
// (16.16) a row: a falling edge hides the pixels left of it, a rising one those right of it.
// Colours come from the 16-bit palette row; index 0 is transparent. 0, or 1 when it does not fit.
int32_t ReconstruyeSpriteGaraje(const GEGrafico& fuente, const uint16_t* pPaleta, int32_t iDesp, int32_t xIni,
                                int32_t pendiente, GEBitmapRLE16& copia);
// The run-data bytes a sprite of that size can need at most.
uint32_t TamMaximoSpriteGaraje(uint32_t ancho, uint32_t alto);

class ComporPuertaGaraje : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_PUERTA_GARAJE;
  static constexpr int32_t NUM_RANURAS = 4;

  ComporPuertaGaraje();
  ~ComporPuertaGaraje() override;
  // GRL, BITMAP0..3 with XINI/XEND/YINI/YEND, DESP_MIN_Y, DESP_MAX_Y, ANGULO, POS {XYZ, ESC},
  // VOL_POSEND, VOL_ALTURA, VOL_GROSOR, EMPIEZA_BAJADA; a failed graphics set-up fails.
  int32_t Init(const CMsb* pMsb) override;
  void Desactiva() override;
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoPuertaGaraje m_Info;

 private:
  int32_t PreparaGraficos();
  void LiberaGraficos();
  void Reconstruye();

  GELibreriaGrafica* m_pLibreria = nullptr;  // the library cache's
  GEFondo3D* m_pEscena = nullptr;
  GEEntidadVisual* m_pEntidad = nullptr;   // the scene's
  GEVisualFrames* m_pVisual = nullptr;     // the entity's
  const GEGrafico* m_apMostrados[NUM_RANURAS] = {};
  TConjuntoGraficos m_Conjunto = {NUM_RANURAS, m_apMostrados};
};
