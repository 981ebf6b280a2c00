#pragma once
// A write-only CStream that appends everything written to a text in memory: the editor's writer
// lays a whole file out there before it goes to disk in one checked write.
#include <cstdint>
#include <string>

#include "Base/Stream.h"

class EditorTextStream final : public CStream {
 public:
  EditorTextStream() { m_bAbierto = true; }

  int32_t Escribe(const void* pBuffer, int32_t n) override;
  void EscribeLinea(const char* szTexto) override;
  int32_t Lee(void*, int32_t) override { return 0; }
  bool FinDeFichero() override { return true; }
  int32_t Posiciona(int32_t, int32_t) override { return -1; }
  int32_t DamePosicion() override { return static_cast<int32_t>(m_Texto.size()); }
  int32_t DameTamano() override { return static_cast<int32_t>(m_Texto.size()); }

  const std::string& Texto() const { return m_Texto; }
  std::string& Texto() { return m_Texto; }

 private:
  std::string m_Texto;
};
