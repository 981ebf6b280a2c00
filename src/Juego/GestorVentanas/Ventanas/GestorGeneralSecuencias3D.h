#pragma once
// The mission's manager of 3D sequence pictures, as the interface's sequence controls use it: a
// list of sequences, the play requests' frame lookup and the mode flag that anchors the sequence
// controls at their base.
// STAND-IN(subsystem 12): the SECUENCIAS list and its face ids are not read yet; sequences are
// added one by one and a request's sequence is the index of one of them.
#include <cstdint>
#include <memory>
#include <vector>

class GEGrafico;
class Secuencia3D;

// A play request of a 3D sequence control. The meaning of the sequence, values and flag is the
// manager's; the control only stores and orders requests.
struct TPeticionSecuencia3D {
  int32_t iSecuencia = 0;
  int32_t iValor = 0;
  uint32_t uContador = 0;  // frame counter: 0 when the request becomes current
  uint8_t bFlag = 0;
  int32_t iValor2 = 0;
  uint8_t bReemplaza = 0;
};

class GestorGeneralSecuencias3D {
 public:
  GestorGeneralSecuencias3D();
  ~GestorGeneralSecuencias3D();
  GestorGeneralSecuencias3D(const GestorGeneralSecuencias3D&) = delete;
  GestorGeneralSecuencias3D& operator=(const GestorGeneralSecuencias3D&) = delete;

  // Loads carpeta + abi as a new sequence; its index (-1 without memory).
  int32_t AnadeSecuencia(const char* szAbi, const char* szCarpeta);
  Secuencia3D* GetSecuencia(int32_t i) const;
  int32_t NumSecuencias() const { return int32_t(m_Secuencias.size()); }
  void Libera();

  // Renders the request's next frame: its picture (null when there is none) and the counter one
  // frame on, back to 0 after the sequence's last frame (a smaller counter: played through).
  GEGrafico* DameFotograma(TPeticionSecuencia3D& peticion);
  // The picture the request's sequence shows now, without advancing it; null when none.
  GEGrafico* UltimoFotograma(const TPeticionSecuencia3D& peticion) const;

  // Anchors the sequence controls at their base while set.
  uint8_t m_bModo = 0;

 private:
  std::vector<std::unique_ptr<Secuencia3D>> m_Secuencias;
};
