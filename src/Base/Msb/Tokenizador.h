#pragma once
// The MSB text scanner and the parse error record.
#include <cstdint>

#include "Base/Msb/BufferTexto.h"

// Token kinds; the numbers are tested by other subsystems.
enum TTipoTokenMsb : int32_t {
  TK_ABRE_LISTA = 0,
  TK_CIERRA_LISTA = 1,
  TK_ABRE_TAGS = 2,
  TK_CIERRA_TAGS = 3,
  TK_TAG = 4,
  TK_VALOR = 5,
  TK_FIN = 6,
  TK_MACRO = 7,
  TK_ENDMACRO = 8,
  TK_COMENTARIO_LINEA = 9,
  TK_COMENTARIO_BLOQUE = 10,
  TK_ERROR = 11,
};

constexpr int32_t MAX_LONG_TOKEN_MSB = 255;

class CTokenizadorMsb {
 public:
  CTokenizadorMsb() = default;
  ~CTokenizadorMsb() { m_bInit = false; }
  CTokenizadorMsb(const CTokenizadorMsb&) = delete;
  CTokenizadorMsb& operator=(const CTokenizadorMsb&) = delete;

  // `texto` is NUL-terminated, not owned, and must outlive the scanner. Returns 0.
  int Init(const char* texto, bool bGuardaComentarios);

  // Scans a token unless one is ready; copies its text (length − 1 characters and a NUL) when a
  // buffer is given. Peek leaves the token ready; Next consumes it unless it is an error token.
  TTipoTokenMsb Peek(char* pBuffer = nullptr, int32_t iLong = 0) {
    if (!m_bTokenListo) Escanea();
    if (iLong > 0) CopiaToken(pBuffer, iLong);
    return m_eTipo;
  }
  TTipoTokenMsb Next(char* pBuffer = nullptr, int32_t iLong = 0) {
    TTipoTokenMsb eTipo = Peek(pBuffer, iLong);
    if (eTipo != TK_ERROR) {
      m_bTokenListo = false;
      m_szToken[0] = '\0';
      m_iLongToken = 0;
    }
    return eTipo;
  }

  // The ready token's text (valid until it is consumed); after Peek.
  const char* GetTextoToken() const { return m_szToken; }
  int32_t GetLongToken() const { return m_iLongToken; }

  char PeekChar() const { return m_pTexto[m_iPos]; }
  char GetChar();

  const char* GetError() const { return m_szError; }
  const char* GetComentario() const { return m_Comentario.GetTexto(); }
  int32_t GetLinea() const { return m_iLinea; }
  int32_t GetColumna() const;
  const char* GetInicioLinea() const { return m_pInicioLinea; }
  // The words and strings cut to MAX_LONG_TOKEN_MSB characters so far, and the line of the first
  // (0 before any): a reader that writes the text again has lost their ends.
  int32_t GetTokensCortados() const { return m_nCortados; }
  int32_t GetLineaPrimerCorte() const { return m_iLineaPrimerCorte; }

 private:
  void Escanea();
  void CopiaToken(char* pBuffer, int32_t iLong) const;
  void SaltaBlancos();
  void LeeComentarioLinea();
  void LeeComentarioBloque();
  void LeeCadena();
  bool LeePalabra();
  void LogPosicion(const char* mensaje) const;
  void SetError(const char* mensaje);
  void CuentaCorte();
  void AnadeComentario(char c) {
    if (m_bGuardaComentarios) m_Comentario.Anade(c);
  }

  bool m_bInit = false;
  const char* m_pTexto = "";
  int32_t m_iPos = 0;
  bool m_bTokenListo = false;
  char m_szToken[MAX_LONG_TOKEN_MSB + 1] = {};
  int32_t m_iLongToken = 0;
  TTipoTokenMsb m_eTipo = TK_ERROR;
  char m_szError[256] = {};
  int32_t m_iLinea = 1;
  const char* m_pInicioLinea = "";
  CBufferTexto m_Comentario;
  bool m_bGuardaComentarios = false;
  int32_t m_iProfundidadComentario = 0;
  int32_t m_nCortados = 0, m_iLineaPrimerCorte = 0;
};

// Filled once, at the innermost failure, and passed down the whole parse.
struct TErrorParser {
  bool m_bError = false;
  char m_szMensaje[256] = {};
  int32_t m_iLinea = 0;
  int32_t m_iPos = 0;
  char m_szTexto[256] = {};

  void Set(const char* mensaje, const CTokenizadorMsb& tokenizador);
  void SetDesde(const char* mensaje, const TErrorParser& otro);
};
