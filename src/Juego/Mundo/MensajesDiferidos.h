#pragma once
// Unit messages that must not be handled at once: queued during a tick and delivered by the
// world's step "MEN. DIFERIDOS". Two lists alternate: the step delivers what was queued since the
// previous step, and what the handlers queue meanwhile waits for the next one. Main thread only.
#include <cstdint>

#include "Base/Lista.h"

class CSeccionPerfil;
class IBicho;

class CMensajesDiferidos {
 public:
  struct TMensaje {
    IBicho* pBicho;
    int32_t iMensaje;
    intptr_t iParam;
  };

  CMensajesDiferidos() = default;
  ~CMensajesDiferidos() { Libera(); }
  CMensajesDiferidos(const CMensajesDiferidos&) = delete;
  CMensajesDiferidos& operator=(const CMensajesDiferidos&) = delete;

  // Appends a message to the list being filled; null (nothing kept) while that list is walked
  // or without memory.
  CLista<TMensaje*>::Nodo* Mete(IBicho* pBicho, int32_t iMensaje, intptr_t iParam);
  // The tick step: swaps the lists, frees the messages delivered by the previous step and
  // delivers the others in queuing order, each timed in a section of its own under the root
  // when there is one (named "message parameter token"; `fnNombre` names a message, or gives
  // null and the number is shown).
  void Run(const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz);
  // A unit that goes away takes its messages with it (queued or still held from the last step).
  void QuitaBicho(const IBicho* pBicho);
  // Frees every message of both lists.
  void Libera();

  int32_t NumEnCola() const { return m_pEscritura->Num(); }

 private:
  static void Vacia(CLista<TMensaje*>& lista);
  static void QuitaDe(CLista<TMensaje*>& lista, const IBicho* pBicho);

  CLista<TMensaje*> m_Listas[2];
  CLista<TMensaje*>* m_pEscritura = &m_Listas[0];
  CLista<TMensaje*>* m_pLectura = &m_Listas[1];
};
