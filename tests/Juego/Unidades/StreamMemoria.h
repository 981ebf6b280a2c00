/*
 * Implements the save stream over a byte vector, so a test can write a record, look at its raw
 * bytes and read it back through the same object. Writes append at the end and reads advance a
 * separate cursor, so one does not move the other. The lookup service answers by linear search
 * over lists the test fills, and the scoped guard puts it in g_ServiciosGrabacarga, where the code
 * under test finds it.
 */
#pragma once
// Test support for saved records of units' parts: a save stream in memory, little-endian reads
// of its bytes, and the saved-game services that find test units by token.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

class StreamMemoria final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // A request past the end returns 1 and leaves both the destination and the cursor untouched:
    // with 6 bytes and the cursor at 4, n = 2 succeeds and n = 3 fails. The sign is tested first
    // because a negative n would become huge when cast to size_t.
    if (n < 0 || cursor + static_cast<size_t>(n) > datos.size()) return 1;
    std::memcpy(p, datos.data() + cursor, static_cast<size_t>(n));
    cursor += static_cast<size_t>(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};

// Bytes 01 02 00 00 give 513. The caller must make sure that i + 3 is a valid index. Each byte is
// widened before its shift, since a promoted int could overflow at 24 bits.
inline uint32_t LeeU32(const std::vector<uint8_t>& d, size_t i) {
  return d[i] | (uint32_t{d[i + 1]} << 8) | (uint32_t{d[i + 2]} << 16) | (uint32_t{d[i + 3]} << 24);
}

// The units a test made, found by token, and its facades by id; sectors are none.
class TablaBichos final : public IMundoGrabacarga {
 public:
  void Anota(CBicho* p) { bichos.push_back(p); }
  CBicho* GetBicho(const char* sz, bool) override {
    // The comparison is case-sensitive, and the first unit noted wins when tokens repeat.
    for (CBicho* p : bichos)
      if (std::strcmp(p->m_szToken, sz) == 0) return p;
    return nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return false; }
  int32_t NumeroSector(const CSector*) override { return -1; }
  int32_t IndiceMapaDeSector(const CSector*) override { return -1; }
  CSector* GetSector(int32_t, int32_t) override { return nullptr; }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  Fachada* GetFachada(int32_t iId) override {
    for (Fachada* p : fachadas)
      if (p->GetId() == iId) return p;
    return nullptr;
  }
  int32_t IdFachada(const Fachada* p) override { return p ? p->GetId() : -1; }
  // Neither list owns its elements, so the units and facades must outlive the lookups.
  std::vector<CBicho*> bichos;
  std::vector<Fachada*> fachadas;
};

// Publishes a saved-game service while it lives.
class ScopedMundoGrabacarga {
 public:
  // Keeping the earlier pointer lets guards nest, provided they end in reverse order; m must
  // outlive the guard.
  explicit ScopedMundoGrabacarga(IMundoGrabacarga& m) : m_pAnterior(g_ServiciosGrabacarga.pMundo) {
    g_ServiciosGrabacarga.pMundo = &m;
  }
  ~ScopedMundoGrabacarga() { g_ServiciosGrabacarga.pMundo = m_pAnterior; }
  ScopedMundoGrabacarga(const ScopedMundoGrabacarga&) = delete;
  ScopedMundoGrabacarga& operator=(const ScopedMundoGrabacarga&) = delete;

 private:
  IMundoGrabacarga* m_pAnterior;
};
