#pragma once
// GEReproductorAnimacion: plays the sequences of one piece of 3D animation data on its model. The
// current cursor plays the sequence shown; during a cross-fade the blend cursor keeps playing the
// previous one. After every change the player refreshes the model's pose state (tracks, frames,
// frame counts, loop bits, blend weight), which the pipeline reads when it poses the bones.
// Main thread only. The data must stay loaded while the player is attached.
#include <cstdint>

#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/EstadoModelo3D.h"

class GEControladorHuesos;
class GEDatosAnimacion3d;
class GEModelo3D;

class GEReproductorAnimacion {
 public:
  static constexpr uint32_t MODO_MEZCLANDO = 1;
  // Cross-fade modes of PlayConMezcla: both sequences advance, the old one frozen, and both
  // advance from the same phase.
  static constexpr int32_t MEZCLA_AVANZA = 0, MEZCLA_CONGELADA = 1, MEZCLA_SINCRONIZADA = 2;

  // Attaches the data (detaching any other): both cursors on its first sequence, no blend, the
  // pose state at the model's defaults with sequence 0's tracks. The data's model (may be null).
  GEModelo3D* SetDatos(GEDatosAnimacion3d* pDatos);
  // Forgets the data; frees nothing.
  void Reset();

  // Starts a sequence on the current cursor and ends any blend. 0, or 1 (nothing changes) for an
  // index outside the table.
  int32_t PlaySecuenciaIndice(int32_t iIndice, float fFrame, bool bAdelante);
  // By name (case-insensitive); a name not in the table plays sequence 0.
  int32_t PlaySecuencia(const char* szNombre, float fFrame, bool bAdelante);
  // Starts a sequence with a cross-fade of iLargo AvanzaMezcla calls from the one playing (mode:
  // MEZCLA_*). Length 0 or index −1 start it plainly. 1 when the index is −1, else 0.
  int32_t PlayConMezcla(int32_t iIndice, int32_t iLargo, int32_t iModo, float fFrame, bool bAdelante);
  // The same by name; a name not in the table is index −1.
  int32_t PlayConMezclaNombre(const char* szNombre, int32_t iLargo, int32_t iModo, float fFrame, bool bAdelante);

  // Advances the cursors by a step in frames (the blend cursor too while it advances).
  void Avanza(float fPaso);
  void SetFrame(float fFrame);
  // Puts the current cursor at (frames − 1) × fase (and a synchronised blend likewise).
  void SetFase(float fFase);
  // One drawn frame of the cross-fade: the weights 0, 1/L, ..., (L − 2)/L, then the current
  // sequence alone. Changes only the pose state (never the cursors).
  void AvanzaMezcla();

  // Poses the model at a frame of a sequence without touching the cursors (frame count ≤ 0: the
  // sequence's own). False when not attached.
  bool TransformaFrame(int32_t iSecuencia, float fFrame, uint32_t uFlagsPose, uint32_t uMascara0, uint32_t uMascara1,
                       GEDatosRenderModelo& datos, GEControladorHuesos* pControlador, float fNumFrames) const;

  bool EstaAsignado() const { return m_bAsignado; }
  bool EstaMezclando() const { return (m_uModo & MODO_MEZCLANDO) != 0; }
  // AvanzaMezcla calls of the running blend so far.
  uint32_t GetContadorMezcla() const { return m_uContadorMezcla; }
  const GECursorAnimacion& GetCursor() const { return m_CursorActual; }
  const GECursorAnimacion& GetCursorMezcla() const { return m_CursorMezcla; }
  GEDatosAnimacion3d* GetDatos() const { return m_pDatos; }
  GEModelo3D* GetModelo() const { return m_pModelo; }
  // The pose state the model reads; owners set its other fields (mesh objects, shadow, scale...).
  GEEstadoModelo3D& GetEstado() { return m_Estado; }
  const GEEstadoModelo3D& GetEstado() const { return m_Estado; }

  // Kept for the unit animation's controller and not drawn yet: the reference quad and point
  // (each with its enabled flag; the point with its value) and the depth-pass value.
  struct TReferencias {
    bool bCuadro = false;
    float aCuadro[4][3] = {};
    bool bPunto = false;
    float vPunto[3] = {};
    uint32_t uValorPunto = 0;
    uint32_t uParametroProfundidad = 0;
  };
  TReferencias m_Referencias;

 private:
  void RefrescaActual();
  void RefrescaMezcla();
  // Table, loop bit and frame count of a cursor's sequence (index 0 when it has none).
  void Refresca(const GECursorAnimacion& c, const GETablaPistas*& pTabla, uint32_t uBit, float& fNumFrames,
                float& fFrame);

  bool m_bAsignado = false;
  GECursorAnimacion m_CursorActual;
  GECursorAnimacion m_CursorMezcla;
  GEDatosAnimacion3d* m_pDatos = nullptr;  // not owned
  uint32_t m_uModo = 0;
  int32_t m_iLargoMezcla = 0;
  uint32_t m_uContadorMezcla = 0;
  GEModelo3D* m_pModelo = nullptr;  // the data's, not owned
  GEEstadoModelo3D m_Estado;
  bool m_bAvanzaMezcla = false;
  bool m_bSincronizado = false;
};
