#pragma once
// A 3D sequence picture: one .ABI animation with its player, whose current frame is rendered
// into a 2D graphic that interface windows draw (the squad's animated faces). The mission's
// general manager of 3D sequences makes one per entry of its list, looks sequences up by name
// through it and asks it for new pictures.
#include <cstdint>

class GEDatosAnimacion3d;
class GEGrafico;
class GEReproductorAnimacion;

class Secuencia3D {
 public:
  // Renders larger than this on either side are refused.
  static constexpr int32_t LADO_MAXIMO = 2048;

  Secuencia3D() = default;
  ~Secuencia3D();
  Secuencia3D(const Secuencia3D&) = delete;
  Secuencia3D& operator=(const Secuencia3D&) = delete;

  // Loads carpeta + abi (abi alone without a folder). 0; 1 when the file does not load (reported;
  // the object stays live and renders nothing).
  int32_t Init(const char* szAbi, const char* szCarpeta);
  void Libera();
  // The last index whose sequence name equals nombre without regard to case, -1 when none; the
  // sequence playing is left as it was.
  int32_t BuscaSecuencia(const char* szNombre);
  int32_t NumSecuencias() const;
  // Plays sequence i forward from its first frame, then moves to fFrame; the sequence's frame
  // count (0 when there is no such sequence).
  uint32_t Reproduce(int32_t i, float fFrame);
  // Renders the player's current pose into m_pGrafico, overwriting the last one in place (the
  // graphic handed out stays valid until taken or until Libera); the picture stays when nothing
  // can be rendered.
  void Render();
  // Hands the rendered picture to the caller; null when there is none. The next render makes a
  // new graphic.
  GEGrafico* QuitaGrafico();

  uint8_t m_bIniciado = 0;
  GEGrafico* m_pGrafico = nullptr;                  // owned: the last rendered frame (a GEGraficoCache)
  GEDatosAnimacion3d* m_pDatos = nullptr;          // owned
  GEReproductorAnimacion* m_pReproductor = nullptr;  // owned; null when the data failed to load

 private:
  void Borra();
};

// The face id of a name (exact comparison, case included): 0 for "", 1 "CARACOMANDO" ... 9
// "CARACALAVERA"; 10 when no row has the name.
int32_t GetIdCara(const char* szNombre);
