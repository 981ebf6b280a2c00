#pragma once
// The writer's pieces: every byte goes out through CStream::Escribe or CStream::EscribeLinea.
#include <cstdint>
#include <string_view>

class CStream;

namespace editor_escritura {

void Escribe(CStream& stream, std::string_view texto);
// `iIndent` blanks and the text, as one write.
void EscribeSangrado(CStream& stream, int32_t iIndent, std::string_view texto);
// CR LF.
void FinLinea(CStream& stream);
// A name or value as it must be written: bare when it reads back as the same one word, else
// between double quotes.
void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto);
// Its length as written (quotes included).
int32_t LongitudPalabra(const std::string& texto);

}  // namespace editor_escritura
