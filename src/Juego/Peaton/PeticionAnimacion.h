#pragma once
// The animation request a motor holds by value. During its tick the motor states what the unit
// should look like (a free sequence, a turn, an advance and a still code of the human animator);
// the request collects the last wish per layer and passes them to the unit's animator once, in
// Aplica, in a fixed order: a clear of the turn first, a free sequence before a stop of it, advance
// and still codes only when they differ from the ones playing. The unit's dummy, while it mirrors
// the unit's animation, gets the same calls.
#include <cstdint>

class CBicho;
class CStreamGrabacarga;

class PeticionAnimacion {
 public:
  // The saved bytes from iQuieto through bQuitaQuieto.
  static constexpr int32_t TAM_GRABADO = 41;

  // Clears the three layer requests, the free request (-1) and the five flags; binds the unit when
  // it is not null. 0 when a unit is bound (also an earlier one), 1 otherwise.
  int32_t Inicializa(CBicho* pBicho);
  // The requests of one tick: free -1, the three codes 0 and the four one-tick flags cleared; the
  // pending start, the turn parameter and the applied codes stay.
  void Limpia();
  // Codes; 0 asks the animator to clear the layer.
  void SetQuieto(int32_t iCodigo);
  void SetAvance(int32_t iCodigo);
  void SetGiro(int32_t iCodigo, uint32_t aParametro);
  // A free sequence (a global id) to start, and its stop; a stop cancels a start of the same tick.
  void SetSecLibre(int32_t iSecuencia);
  void ParaSecLibre();
  // Sends what is pending to the bound unit's animator (and a mirroring dummy).
  void Aplica();
  // The bound byte; when set, the 41 bytes and the unit's token. 0 on success.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t bActiva = 0;
  int32_t iQuieto = 0;
  int32_t iAvance = 0;
  int32_t iGiro = 0;
  uint32_t iParamGiro = 0;
  int32_t iSecLibre = -1;
  int32_t iQuietoAplicado = 0;
  int32_t iAvanceAplicado = 0;
  int32_t iGiroAplicado = 0;
  int32_t iSecLibreAplicada = -1;
  uint8_t bSecLibrePendiente = 0;
  uint8_t bParaSecLibre = 0;
  uint8_t bQuitaGiro = 0;
  uint8_t bQuitaAvance = 0;
  uint8_t bQuitaQuieto = 0;
  CBicho* pBicho = nullptr;
};
