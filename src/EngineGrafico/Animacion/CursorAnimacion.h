#pragma once
// GECursorAnimacion: a playing position in the sequences of one GETablaSecuencias: the sequence,
// a fractional frame and a direction. Avanza moves it by a step in frames and resolves the ends:
// wrap (loop), reverse (bounce), stop on the last frame, or carry on into the chained sequence.
// The cursor is world state (the unit animation reads it every tick): only IEEE-exact operations.
#include <cstdint>

class GETablaSecuencias;
struct GESecuenciaAnimacion;

class GECursorAnimacion {
 public:
  static constexpr uint32_t FLAG_ATRAS = 1;     // the frame decreases
  static constexpr uint32_t FLAG_CAMBIADO = 2;  // the last step switched sequence

  // First sequence of the table (none when empty), frame 0, flags 0.
  void Init(GETablaSecuencias* pTabla);
  // Moves by the step (backwards when FLAG_ATRAS) and brings the frame into range; a step of 0
  // only does the latter. A step that is not finite is refused (nothing changes). A frame past an
  // end takes the end rule of the end it passed: the loop wraps, bounce reverses, no link stops on
  // the end frame, a link carries on into the linked sequence (forwards at frame − n of the
  // sequence left, backwards at frame + n of the sequence entered); a run through a cycle of links
  // is first reduced by the cycle's length.
  void Avanza(float fPaso);
  // 0, or 1 (nothing changes) for an index outside the table. frame −1.0 starts on the first
  // frame forwards and on the last backwards; any other value is taken as it is.
  int32_t PlaySecuenciaIndice(int32_t indice, float fFrame, bool bAdelante);
  // The same with a record of the table; null or a foreign record changes nothing.
  void PlaySecuencia(const GESecuenciaAnimacion* pSecuencia, float fFrame, bool bAdelante);
  // By name (case-insensitive); 1 with "ERR: el .ABI no tiene la secuencia: %s \n" when missing.
  int32_t PlaySecuenciaNombre(const char* szNombre, float fFrame, bool bAdelante);

  void SetAdelante(bool bAdelante);
  int32_t EsAdelante() const { return (m_uFlags & FLAG_ATRAS) ? 0 : 1; }
  int32_t HaCambiado() const { return (m_uFlags & FLAG_CAMBIADO) ? 1 : 0; }
  // 1 when the frame is exactly the end (start) frame of the playing direction.
  int32_t AlFinal() const;
  int32_t AlPrincipio() const;
  // The frame truncated toward zero lies below the frame count, or both are 0.
  bool EnRango() const;
  const char* GetNombre() const;
  int32_t GetIndice() const;
  float GetFrame() const { return m_fFrame; }
  uint32_t GetNumFrames() const;

  GETablaSecuencias* m_pTabla = nullptr;  // not owned
  const GESecuenciaAnimacion* m_pSecuencia = nullptr;
  float m_fFrame = 0;
  uint32_t m_uFlags = 0;

 private:
  void Resuelve(float& f);
  // The end rules of a frame past the end / before the start of a sequence of n frames; true
  // when they followed a link.
  bool FinalAdelante(float& f, float n);
  bool FinalAtras(float& f, float n);
  // Switches to sequence `indice` of a link (the first one when outside the table).
  void Cambia(int32_t indice);
  // The total frame count round the cycle of links through the current sequence, or 0.
  float LargoCiclo(bool bAdelante) const;
};
