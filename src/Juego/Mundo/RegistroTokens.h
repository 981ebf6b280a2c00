#pragma once
// The world's registry of base names for the unique tokens that objects created without a name
// receive ("MUROESCALABLE00000", "Fachada00003"...): one running counter per base name, from the
// first token of that base to the world's release.
#include <cstdint>

#include "Base/Lista.h"

class CRegistroTokens {
 public:
  struct TEntrada {
    char szBase[32];
    int32_t iContador;
  };

  CRegistroTokens() = default;
  ~CRegistroTokens() { Vacia(); }
  CRegistroTokens(const CRegistroTokens&) = delete;
  CRegistroTokens& operator=(const CRegistroTokens&) = delete;

  // Frees the entries of a registry in use, then marks it initialised. 0.
  int32_t Init();
  // When initialised, frees the entries and marks it not initialised; then leaves the list empty.
  void Vacia();
  // Only when initialised: frees the entries and marks it not initialised.
  void Fin();
  // Frees the entries whatever the initialised byte says.
  void LiberaEntradas();
  // Nothing: called beside LiberaEntradas.
  void FinEntradas() {}

  uint8_t m_bInicializado = 0;
  CLista<TEntrada*> m_Lista;
};

// Writes into szToken the base followed by the base's running five-digit number ("%s%05d") and
// advances the number. Bases compare exactly; a new base is cut to 31 characters ("ERR: Token
// Excede del tamaño %s \n"), a null one counts as empty ("ERR: Token Nulo == NULL\n"). A token
// longer than 31 characters is logged the same way and cut.
void GeneraTokenUnico(CRegistroTokens* pRegistro, char (&szToken)[32], const char* szBase);

// Copies a token into a 32-character slot: a longer one is logged ("ERR: Token Excede del tamaño
// %s \n") and cut to 31 characters, a null one logged ("ERR: Token Nulo == NULL\n") and left empty.
void AsignaToken(char (&szToken)[32], const char* szFuente);
