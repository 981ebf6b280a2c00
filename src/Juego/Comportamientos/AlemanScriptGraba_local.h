#pragma once
// The saved fields of a German script soldier that no state reads: the record keeps their places,
// so what a loaded game holds there is kept as read and written back in place, and a new soldier
// writes them empty. A field list is a text of codes: C<n> n raw bytes, B a unit, P a position, T a target,
// E a dummy entry, K a unit by token, S a logical sound, F a logical light, R a route. Units and
// dummies (a target's too) are kept by their tokens (the same bytes), not resolved: nothing reads
// them, and a unit removed meanwhile must not be asked its token when the soldier is saved again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CRuta;
class CStreamGrabacarga;
class FocoLogico;
struct EventoSonido;

// A dummy or dummy entry as saved: a presence word and its owner's token.
struct TNombrePresente {
  uint32_t uPresencia = 0;
  std::array<char, 32> szToken = {};
};

struct TReservaAleman {
  std::vector<uint8_t> aBytes;
  std::vector<std::array<char, 32>> aBichos;
  std::vector<TDescriptorPos> aPosiciones;
  std::vector<TNombrePresente> aEntradas;
  std::vector<std::array<char, 32>> aTokens;
  std::vector<EventoSonido*> aSonidos;
  std::vector<FocoLogico*> aFocos;
  std::vector<CRuta*> aRutas;

  void Vacia() { *this = TReservaAleman(); }
};

// A pass over the reserve: each kind is taken in order from its start.
class CPasadaReserva {
 public:
  CPasadaReserva(TReservaAleman& r, bool bGraba, CStreamGrabacarga* pStream)
      : m_r(r), m_bGraba(bGraba), m_pStream(pStream) {}
  // The fields of the list in order; false at the first that fails.
  bool Campos(const char* szCampos);
  // A count followed by that many fields of one code (a minimum size each, to check the count
  // against the bytes left).
  bool Lista(char cCodigo, int32_t iBytes, size_t uMinimo);

 private:
  bool Campo(char cCodigo, int32_t iBytes);
  template <class T>
  T& Toma(std::vector<T>& v, size_t& i) {
    if (i >= v.size()) v.resize(i + 1);
    return v[i++];
  }

  TReservaAleman& m_r;
  bool m_bGraba;
  CStreamGrabacarga* m_pStream;
  size_t m_iByte = 0, m_iBicho = 0, m_iPos = 0, m_iEntrada = 0, m_iToken = 0, m_iSonido = 0,
         m_iFoco = 0, m_iRuta = 0;
};
