#pragma once
// Unit messages that must not be handled at once: queued during a tick and delivered by the
// world's step "MEN. DIFERIDOS". Two queues alternate: the step delivers what was queued since the
// previous step, and what the handlers queue meanwhile waits for the next one. The queues keep
// their storage, so a tick allocates nothing once they have grown. Main thread only.
#include <cstdint>
#include <new>
#include <vector>

class CSeccionPerfil;
class IBicho;

class CMensajesDiferidos {
 public:
  struct TMensaje {
    IBicho* pBicho;  // null also once its unit went away while its queue was being delivered
    int32_t iMensaje;
    intptr_t iParam;
  };

  CMensajesDiferidos() = default;
  CMensajesDiferidos(const CMensajesDiferidos&) = delete;
  CMensajesDiferidos& operator=(const CMensajesDiferidos&) = delete;

  // Appends a message to the queue being filled; false (nothing kept) without memory. Inline: a
  // tick queues thousands.
  bool Mete(IBicho* pBicho, int32_t iMensaje, intptr_t iParam) {
    try {
      m_pEscritura->push_back(TMensaje{pBicho, iMensaje, iParam});
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // The tick step: swaps the queues, forgets the messages delivered by the previous step and
  // delivers the others in queuing order. While the profiler measures and there is a root, each
  // delivery is timed in a section of its own under it, named "message parameter token"
  // (`fnNombre` names a message, or gives null and the number is shown); otherwise no name is
  // built.
  void Run(const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz);
  // A unit that goes away takes its messages with it (queued or still held from the last step);
  // during a step, the ones still to be delivered are marked and skipped.
  void QuitaBicho(const IBicho* pBicho);
  // Forgets every message of both queues and frees their storage.
  void Libera();

  int32_t NumEnCola() const { return static_cast<int32_t>(m_pEscritura->size()); }

 private:
  static void EntregaMedida(TMensaje m, const char* (*fnNombre)(int32_t), CSeccionPerfil* pRaiz);

  std::vector<TMensaje> m_Colas[2];
  std::vector<TMensaje>* m_pEscritura = &m_Colas[0];
  std::vector<TMensaje>* m_pLectura = &m_Colas[1];
  // Run walks the read queue: removals there only mark; Libera clears it to end the walk.
  bool m_bEntregando = false;
};
