#pragma once
// Saved-game support of the save-and-load benchmarks: the units found by token, and a read
// stream over bytes held elsewhere.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

class Unidades final : public IMundoGrabacarga {
 public:
  std::map<std::string, CBicho*> porToken;
  CBicho* GetBicho(const char* sz, bool) override {
    auto it = porToken.find(sz);
    return it == porToken.end() ? nullptr : it->second;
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
};

// Reads as the game's memory reader does: its bytes are the stream's window, so the field
// primitives copy them in place and only a read past the end goes through Lee.
class LectorMemoria final : public CStreamGrabacarga {
 public:
  LectorMemoria(const uint8_t* p, size_t n) {
    m_pCursor = const_cast<uint8_t*>(p);  // read, never written: a reader's window
    m_pFin = m_pCursor + n;
    m_bLectura = true;
  }
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || size_t(m_pFin - m_pCursor) < size_t(n)) {
      m_bError = true;
      return 1;
    }
    if (n > 0) std::memcpy(p, m_pCursor, size_t(n));
    m_pCursor += n;
    return 0;
  }
  int32_t Escribe(const void*, int32_t) override { return 1; }
  size_t DameRestantes() const override { return size_t(m_pFin - m_pCursor); }
};
