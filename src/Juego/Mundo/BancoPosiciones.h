#pragma once
// The mission's predefined positions (BANCOPOSICIONES), each with a name so that behaviours and
// saved games refer to it by name; unnamed positions are named after the last named one before
// them ("A_ 1", "A_ 2"...) or "SINNOMBRE_ 1"... The positions are subsystem 11's objects, made
// through g_ServiciosMundo.fnCreaPosicionPredefinida.
#include <cstdint>

#include "Base/Lista.h"

class CMsb;
class IPosicionPredefinida;
namespace grabacarga_mundo { class CContexto; }

class CBancoPosiciones {
 public:
  CBancoPosiciones() = default;
  ~CBancoPosiciones() { Libera(); }
  CBancoPosiciones(const CBancoPosiciones&) = delete;
  CBancoPosiciones& operator=(const CBancoPosiciones&) = delete;

  // Reads every entry in order (stopping at the first that fails), then names the unnamed ones.
  // 0 when every entry was read (the bank is then loaded); a null node reads as empty.
  int32_t Init(const CMsb* pNodo);
  // The first position with that name, without regard to case; null when none.
  IPosicionPredefinida* BuscaLista(const char* szNombre) const;
  // The saved record: the loaded byte, the count and each position's record; reading appends a
  // new position per record. 0, or 1 with a log line.
  int32_t GrabaCarga(grabacarga_mundo::CContexto& g);
  void PostCarga();
  void PostInit();
  void Libera();

  uint8_t m_bCargado = 0;
  CLista<IPosicionPredefinida*> m_lPosiciones{EOrigenNodos::Heap};  // owned

 private:
  void NombraSinNombre();
};
