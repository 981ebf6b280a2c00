#pragma once
// A tally of flag bits gathered from several sources (the walkability checks note what each side
// or sector says): per bit, true, false or undecided, and an iteration over the bits seen.
#include <cstdint>

class CuentaBanderas {
 public:
  enum ETipoNota : int32_t { NOTA_CIERTA = 0, NOTA_FALSA = 1, NOTA_DUDOSA = 2 };
  enum EEstado : int32_t { CIERTO = 0, FALSO = 1, SIN_RESPUESTA = 2 };

  // Kind 0 makes the bits seen, true and known; kind 1 seen, not true, known; kind 2 seen and no
  // longer known. Each adds a note and answers the new count; other kinds change nothing.
  uint32_t Anota(uint32_t uBits, int32_t iTipo);
  // The answer for the iteration's current bit.
  int32_t Estado() const { return EstadoDe(m_uMascara); }
  // The same answer for any mask.
  int32_t EstadoDe(uint32_t uMascara) const;

  void Empieza();
  // On to the next seen bit; past bit 31 the last one stays.
  void Siguiente();
  // As many steps as notes were taken.
  bool Fin() const { return m_uVisitados >= m_uNotas; }
  void Termina() { m_bIterando = 0; }
  uint32_t GetMascara() const { return m_uMascara; }

  uint32_t m_uVistos = 0;
  uint32_t m_uCiertos = 0;
  uint32_t m_uConocidos = 0;
  uint32_t m_uNotas = 0;
  int32_t m_iIndice = 0;
  uint32_t m_uVisitados = 0;
  uint32_t m_uMascara = 0;
  uint8_t m_bIterando = 0;

 private:
  // The first seen bit at or above the index: true and current when there is one below 32.
  bool BuscaDesde(int32_t iDesde);
};
