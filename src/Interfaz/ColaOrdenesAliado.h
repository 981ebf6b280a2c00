#pragma once
// The ally record of one backpack entry: the squad member (token, face type, unit) and his order
// batch, the orders recorded while the backpack's RECBATCH is down and played back, one at a time
// whenever the member is idle, after PLAYBATCH. The interface root owns one per MOCHILA entry and
// runs every record each frame, current or not.
#include <cstdint>
#include <deque>

#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CStreamGrabacarga;

class CColaOrdenesAliado {
 public:
  static constexpr int32_t TAM_TOKEN = 32;

  CColaOrdenesAliado() = default;
  ~CColaOrdenesAliado() { Libera(); }
  CColaOrdenesAliado(const CColaOrdenesAliado&) = delete;
  CColaOrdenesAliado& operator=(const CColaOrdenesAliado&) = delete;

  // Frees a previous batch, binds the member of the token (face type and roster unit). 0.
  int32_t Init(const char* szToken);
  // Frees the batch and clears everything.
  void Libera();
  // Clears token, face type, unit and playing flag; the batch stays.
  void Resetea();
  void Vacia() { m_Cola.clear(); }
  // Appends a copy; a last queued order that the new one repeats is dropped first.
  void EncolaOrden(const TOrdenUsuario& orden);
  // Once per frame: while playing and the member lives, gives him the oldest order when he is idle,
  // and stops playing once the batch is empty and he is idle.
  void Run();
  void ActivaCola() { m_bActiva = 1; }
  void DesactivaCola() { m_bActiva = 0; }
  // 0, or 1 (batch freed, not initialised) for a short stream or a bad order.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool EstaInicializada() const { return m_bInicializado != 0; }
  bool EstaActiva() const { return m_bActiva != 0; }
  const char* GetToken() const { return m_szToken; }
  int32_t GetTipoCara() const { return m_iTipoCara; }
  CBicho* GetBicho() const;
  const std::deque<TOrdenUsuario>& GetCola() const { return m_Cola; }

 private:
  // Whether the member's behaviour runs a user action or handles a hit.
  bool Ocupado() const;
  void SetBicho(IBicho* pBicho);

  uint8_t m_bInicializado = 0;
  char m_szToken[TAM_TOKEN] = {};
  int32_t m_iTipoCara = 0;
  CRefSegura<IBicho> m_refBicho;
  std::deque<TOrdenUsuario> m_Cola;
  uint8_t m_bActiva = 0;
};
