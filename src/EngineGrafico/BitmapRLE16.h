#pragma once
// 16-bit run-length sprites and the animated pictures built from them.
//
// A GEBitmapRLE16 row is a sequence of runs: a count byte, then (in opaque runs) that many RGB565
// pixels, little-endian; runs alternate transparent and opaque, starting transparent. An animated
// picture ("rlcA") is a 16-bit background with named sequences of such frames laid over it.
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Grafico.h"

class CStream;
class GEContextoGrafico;

class GEBitmapRLE16 : public GEGrafico {
 public:
  static constexpr uint32_t TIPO = 0x11;

  ~GEBitmapRLE16() override { GEBitmapRLE16::Libera(); }
  // Reads one "rlc " block; 0, or 1 (logged for bad data) leaving the graphic empty.
  int Carga(CStream* pStream);
  // Room for the row table and `tamDatos` bytes of runs (kind 1); 0 or 1.
  int Crea(uint32_t ancho, uint32_t alto, uint32_t tamDatos);
  void Libera() override;
  bool EsTransparente(uint32_t x, uint32_t y) const override;
  SpanGrafico GetFuncionSpan(uint32_t modo, uint32_t alfa, bool escalado, bool mascara) const override;

  // True when every row starts inside the run data and its runs cover exactly the width.
  bool FilasValidas() const;
  // End of the run data (the span functions never read past it).
  const uint8_t* FinDatos() const { return m_pPixeles + m_uTamPixeles; }
};

// Span table of the 16-bit sprites: unscaled, scaled, masked, scaled and masked; mode 0..5.
extern const EntradaSpanGrafico TablaSpansRLE16[4 * 6];

class GESecuenciaRLE16 {
 public:
  int Carga(CStream* pStream);
  void Libera();
  bool GetPosicion(float* pPosicion, uint32_t* pModo) const;
  bool SetPosicion(float fPosicion, uint32_t uModo);
  // Frame index of the position under the loop mode; -1 when not loaded or without frames.
  int32_t GetIndiceFrame() const;
  GEBitmapRLE16* GetFrameActual() const;

  bool EstaCargada() const { return m_bCargada; }
  const char* GetNombre() const { return m_szNombre; }
  uint32_t GetNumFrames() const { return uint32_t(m_Frames.size()); }
  float GetOffsetX() const { return m_fOffsetX; }
  float GetOffsetY() const { return m_fOffsetY; }

 private:
  bool m_bCargada = false;
  char m_szNombre[32] = {};
  std::vector<std::unique_ptr<GEBitmapRLE16>> m_Frames;
  float m_fOffsetX = 0, m_fOffsetY = 0;
  float m_fPosicion = 1.0f;
  uint32_t m_uModoBucle = 0;  // 0 hold the last frame, 1 back and forth, 2 wrap around
};

class GEAnimacionRLE16 {
 public:
  GEAnimacionRLE16();
  ~GEAnimacionRLE16();
  int Carga(CStream* pStream);
  int CargaFichero(const char* szFichero);
  void Libera();
  int32_t GetIndiceSecuencia(const char* szNombre) const;
  GESecuenciaRLE16* GetSecuencia(uint32_t i) const { return i < m_Secuencias.size() ? m_Secuencias[i].get() : nullptr; }
  // 0 when the background and every sequence were drawn, else 1.
  int Dibuja(GEContextoGrafico& contexto, float x, float y) const;

  bool EstaCargada() const { return m_bCargada; }
  const GEBitmap& GetFondo() const { return *m_pFondo; }

 private:
  bool m_bCargada = false;
  std::unique_ptr<GEBitmap> m_pFondo;
  std::vector<std::unique_ptr<GESecuenciaRLE16>> m_Secuencias;
};
