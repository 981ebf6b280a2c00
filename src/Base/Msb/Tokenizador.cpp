/*
 * Splits MSB text into tokens, on demand and in one forward pass. Escanea skips blanks and
 * comments, then chooses by the next character between a bracket, a quoted string, a tag and a
 * bare word, leaving the type and text in members that the next scan overwrites. Line number and
 * line start are kept up to date as the text is consumed, so that errors can give their place.
 * TErrorParser copies that place together with the message.
 */
#include "Base/Msb/Tokenizador.h"

#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"

namespace {

// What a byte is to a word: part of it, its end (NUL, blanks, the double quote, "#" and the four
// brackets), or a control byte that no word may hold.
enum : uint8_t { BYTE_DE_PALABRA = 0, BYTE_TERMINADOR = 1, BYTE_DE_CONTROL = 2 };
struct TablaBytesPalabra {
  uint8_t t[256] = {};
  constexpr TablaBytesPalabra() {
    // Order matters: tab, line feed, carriage return and NUL are first marked as control bytes and
    // then turned into terminators.
    for (int c = 0; c < 0x20; ++c) t[c] = BYTE_DE_CONTROL;
    for (unsigned char c : {'\0', '\t', '\n', '\r', ' ', '"', '#', '(', ')', '[', ']'}) t[c] = BYTE_TERMINADOR;
  }
};
constexpr TablaBytesPalabra kBytePalabra;

// The cast keeps the index within 0 to 255 where char is signed.
uint8_t ClaseEnPalabra(char c) { return kBytePalabra.t[static_cast<unsigned char>(c)]; }

}  // namespace

int CTokenizadorMsb::Init(const char* texto, bool bGuardaComentarios) {
  m_bInit = true;
  // The text is not copied, so it must outlive the scanning. Null is read as an empty text.
  m_pTexto = texto ? texto : "";
  m_iPos = 0;
  m_iLinea = 1;
  m_pInicioLinea = m_pTexto;
  m_bTokenListo = false;
  m_szToken[0] = '\0';
  m_eTipo = TK_ERROR;
  m_iProfundidadComentario = 0;
  m_nCortados = m_iLineaPrimerCorte = 0;
  m_bGuardaComentarios = bGuardaComentarios;
  if (bGuardaComentarios) m_Comentario.Reset();
  return 0;
}

char CTokenizadorMsb::GetChar() {
  char c = m_pTexto[m_iPos];
  // The final NUL is not consumed, so reading at the end keeps returning it and the position stays
  // inside the text.
  if (c == '\0') return c;
  ++m_iPos;
  if (c == '\n') {
    ++m_iLinea;
    m_pInicioLinea = m_pTexto + m_iPos;
  }
  return c;
}

// Characters consumed since the start of the line, so 0 before the first one.
int32_t CTokenizadorMsb::GetColumna() const {
  const char* actual = m_pTexto + m_iPos;
  return actual > m_pInicioLinea ? static_cast<int32_t>(actual - m_pInicioLinea) : 0;
}

void CTokenizadorMsb::LogPosicion(const char* mensaje) const {
  GLOG("%s Line: %d Pos: %d\n", mensaje, m_iLinea, GetColumna());
}

void CTokenizadorMsb::SetError(const char* mensaje) {
  std::strncpy(m_szError, mensaje, sizeof m_szError - 1);
  // strncpy adds no NUL when the message fills the buffer.
  m_szError[sizeof m_szError - 1] = '\0';
  // The grammar may report the failure with a message of its own ("No he encontrado ')'"), so
  // the author is also told here what the scanner refused, and where.
  std::string linea = std::strncmp(m_szError, "ERR: ", 5) == 0 ? m_szError : std::string("ERR: ") + m_szError;
  while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
  LogPosicion(linea.c_str());
}

void CTokenizadorMsb::CopiaToken(char* pBuffer, int32_t iLong) const {
  CopiaCortada(pBuffer, static_cast<size_t>(iLong), m_szToken);
}

void CTokenizadorMsb::SaltaBlancos() {
  const char* p = m_pTexto + m_iPos;
  for (;; ++p) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\r') continue;
    if (c != '\n') break;
    // Does the same line bookkeeping as GetChar, which this loop bypasses.
    ++m_iLinea;
    m_pInicioLinea = p + 1;
  }
  m_iPos = static_cast<int32_t>(p - m_pTexto);
}

void CTokenizadorMsb::LeeComentarioLinea() {
  for (char c = PeekChar(); c != '\0' && c != '\n' && c != '\r'; c = PeekChar()) AnadeComentario(GetChar());
}

void CTokenizadorMsb::LeeComentarioBloque() {
  AnadeComentario(GetChar());
  AnadeComentario(GetChar());
  m_iProfundidadComentario = 1;
  while (m_iProfundidadComentario > 0) {
    char c = PeekChar();
    if (c == '\0') {
      LogPosicion("ERR: Encontre /* , y no encontre */");
      m_iProfundidadComentario = 0;
      return;
    }
    char siguiente = m_pTexto[m_iPos + 1];
    if ((c == '*' && siguiente == '/') || (c == '/' && siguiente == '*')) {
      AnadeComentario(GetChar());
      AnadeComentario(GetChar());
      m_iProfundidadComentario += c == '*' ? -1 : 1;
    } else {
      AnadeComentario(GetChar());
    }
  }
}

void CTokenizadorMsb::CuentaCorte() {
  if (m_nCortados++ == 0) m_iLineaPrimerCorte = m_iLinea;
}

// Reads up to a terminator, which it leaves unread. False means that a control byte ended the
// word; the position stays on it, so another scan would fail there again.
bool CTokenizadorMsb::LeePalabra() {
  // A word holds no line feed, so the position moves without the line bookkeeping of GetChar.
  const char* inicio = m_pTexto + m_iPos;
  const char* p = inicio;
  while (ClaseEnPalabra(*p) == BYTE_DE_PALABRA) ++p;
  const bool bBueno = ClaseEnPalabra(*p) != BYTE_DE_CONTROL;
  const int64_t n = p - inicio;
  const int32_t guardados = n > MAX_LONG_TOKEN_MSB ? MAX_LONG_TOKEN_MSB : static_cast<int32_t>(n);
  std::memcpy(m_szToken, inicio, size_t(guardados));
  m_szToken[guardados] = '\0';
  m_iLongToken = guardados;
  if (n > MAX_LONG_TOKEN_MSB) {
    // Moved just past the limit so that the log points at the cut; the real position, after the
    // whole word, is set below. The excess is thus dropped and not read as another word.
    m_iPos += MAX_LONG_TOKEN_MSB + 1;
    LogPosicion("ERR: Token Demasiado Grande");
    CuentaCorte();
  }
  m_iPos = static_cast<int32_t>(p - m_pTexto);
  if (!bBueno) SetError("ERR: Encontre un valor no ASCII\n");
  return bBueno;
}

// Brackets, blanks and '#' are plain text between quotes, and there are no escapes. The result is
// a value whatever it spells, so a quoted "MACRO" is not the keyword.
void CTokenizadorMsb::LeeCadena() {
  GetChar();
  int32_t n = 0;
  bool bAvisado = false;
  m_eTipo = TK_VALOR;
  for (;;) {
    char c = PeekChar();
    if (c == '"') {
      GetChar();
      break;
    }
    if (c == '\0' || c == '\n' || c == '\r') {
      SetError("Encontre \\n,\\r, o el final y no encontre las comillas finales\n");
      m_eTipo = TK_ERROR;
      break;
    }
    // Tabs are refused here as well.
    if (static_cast<unsigned char>(c) < 0x20) {
      SetError("Encontre un valor no ASCII\n");
      m_eTipo = TK_ERROR;
      break;
    }
    GetChar();
    // Text over the limit is read up to the closing quote but not stored, with one warning per
    // string.
    if (n < MAX_LONG_TOKEN_MSB) {
      m_szToken[n++] = c;
    } else if (!bAvisado) {
      bAvisado = true;
      LogPosicion("Token Demasiado Grande");
      CuentaCorte();
    }
  }
  m_szToken[n] = '\0';
  m_iLongToken = n;
}

void CTokenizadorMsb::Escanea() {
  m_szToken[0] = '\0';
  m_iLongToken = 0;
  m_bTokenListo = true;
  // Repeats because blanks and comments may alternate. When comments are kept, each one is
  // returned as a token.
  for (;;) {
    SaltaBlancos();
    char c = PeekChar();
    bool bLinea = c == '#';
    bool bBloque = c == '/' && m_pTexto[m_iPos + 1] == '*';
    if (!bLinea && !bBloque) break;
    if (m_bGuardaComentarios) m_Comentario.Reset();
    if (bLinea) LeeComentarioLinea();
    else LeeComentarioBloque();
    if (m_bGuardaComentarios) {
      m_eTipo = bLinea ? TK_COMENTARIO_LINEA : TK_COMENTARIO_BLOQUE;
      return;
    }
  }
  char c = PeekChar();
  switch (c) {
    case '\0': m_eTipo = TK_FIN; return;
    case '"': LeeCadena(); return;
    case '(': GetChar(); m_eTipo = TK_ABRE_LISTA; return;
    case ')': GetChar(); m_eTipo = TK_CIERRA_LISTA; return;
    case '[': GetChar(); m_eTipo = TK_ABRE_TAGS; return;
    case ']': GetChar(); m_eTipo = TK_CIERRA_TAGS; return;
    // The dot is consumed first, so the token holds the bare tag name.
    case '.': GetChar(); m_eTipo = LeePalabra() ? TK_TAG : TK_ERROR; return;
    default: break;
  }
  if (!LeePalabra()) {
    m_eTipo = TK_ERROR;
    return;
  }
  m_eTipo = TK_VALOR;
  if (m_szToken[0] == 'M' && !std::strcmp(m_szToken, "MACRO")) m_eTipo = TK_MACRO;
  else if (m_szToken[0] == 'E' && !std::strcmp(m_szToken, "ENDMACRO")) m_eTipo = TK_ENDMACRO;
}

void TErrorParser::Set(const char* mensaje, const CTokenizadorMsb& tokenizador) {
  m_bError = true;
  CopiaCortada(m_szMensaje, sizeof m_szMensaje, mensaje);
  m_iLinea = tokenizador.GetLinea();
  m_iPos = tokenizador.GetColumna();
  // Copied, so the error can be shown after the text is gone.
  CopiaCortada(m_szTexto, sizeof m_szTexto, tokenizador.GetInicioLinea());
}

// Replaces the message but keeps the place where the other error happened.
void TErrorParser::SetDesde(const char* mensaje, const TErrorParser& otro) {
  m_bError = true;
  CopiaCortada(m_szMensaje, sizeof m_szMensaje, mensaje);
  m_iLinea = otro.m_iLinea;
  m_iPos = otro.m_iPos;
  std::memcpy(m_szTexto, otro.m_szTexto, sizeof m_szTexto);
}
