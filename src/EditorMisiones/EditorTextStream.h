#pragma once
// A write-only CStream that appends everything written to a text in memory: the editor's writer
// lays a whole file out there before it goes to disk in one checked write.
//
// The writer sends a tree's text in some million pieces of a few bytes; they are gathered in a
// small buffer of the stream's own and appended to the text a buffer at a time. Texto(),
// DamePosicion() and DameTamano() see every byte written so far (a reference to the text kept
// across later writes sees them once Texto() is asked again).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "Base/CopiaCorta.h"
#include "Base/Stream.h"

class EditorTextStream final : public CStream {
 public:
  EditorTextStream() { m_bAbierto = true; }

  int32_t Escribe(const void* pBuffer, int32_t n) override;
  void EscribeLinea(const char* szTexto) override;
  int32_t Lee(void*, int32_t) override { return 0; }
  bool FinDeFichero() override { return true; }
  int32_t Posiciona(int32_t, int32_t) override { return -1; }
  int32_t DamePosicion() override { return static_cast<int32_t>(Texto().size()); }
  int32_t DameTamano() override { return static_cast<int32_t>(Texto().size()); }

  const std::string& Texto() const {
    Vacia();
    return m_Texto;
  }
  std::string& Texto() {
    Vacia();
    return m_Texto;
  }

  // The stream itself when it is a text stream, else null: the writer's pieces then go in by
  // Anade, without a virtual call each.
  static EditorTextStream* De(CStream& stream) {
    // The same type_info object in nearly every case; the full compare only for other streams.
    const std::type_info& tipo = typeid(stream);
    const bool bTexto = &tipo == &typeid(EditorTextStream) || tipo == typeid(EditorTextStream);
    return bTexto ? static_cast<EditorTextStream*>(&stream) : nullptr;
  }
  // What Escribe does with n bytes (none for n = 0).
  [[gnu::always_inline]] void Anade(const char* p, size_t n) {
    if (n > TAM_BUFFER - m_uEnBuffer) return AnadeLargo(p, n);
    char* d = m_aBuffer + m_uEnBuffer;
    m_uEnBuffer += n;
    CopiaCorta(d, p, n);
  }
  // `nBlancos` blanks and then n bytes, as the two writes would give them.
  [[gnu::always_inline]] void AnadeSangrado(size_t nBlancos, const char* p, size_t n) {
    if (nBlancos > HOLGURA || nBlancos + n > TAM_BUFFER - m_uEnBuffer) {
      AnadeBlancos(nBlancos);
      return Anade(p, n);
    }
    char* d = m_aBuffer + m_uEnBuffer;
    m_uEnBuffer += nBlancos + n;
    // A few blanks: all HOLGURA of them stored, the text then goes over the rest.
    std::memset(d, ' ', HOLGURA);
    CopiaCorta(d + nBlancos, p, n);
  }

 private:
  static constexpr size_t TAM_BUFFER = 4096;
  // Bytes past the buffer's end that a store of blanks may cover (and the text then overwrites).
  static constexpr size_t HOLGURA = 16;

  [[gnu::noinline]] void AnadeBlancos(size_t n);

  // A piece that does not fit the buffer's rest: the buffer is appended first, and a piece larger
  // than the whole buffer goes straight to the text.
  [[gnu::noinline]] void AnadeLargo(const char* p, size_t n);
  // The buffered bytes appended to the text.
  void Vacia() const {
    if (m_uEnBuffer) m_Texto.append(m_aBuffer, m_uEnBuffer);
    m_uEnBuffer = 0;
  }

  mutable std::string m_Texto;
  mutable size_t m_uEnBuffer = 0;
  mutable char m_aBuffer[TAM_BUFFER + HOLGURA];
};
