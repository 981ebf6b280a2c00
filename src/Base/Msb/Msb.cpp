/*
 * Gives nodes their default answers and builds the typed getters on top of the virtual queries. A
 * Def or Req getter finds the child with GetTagged and lets it convert itself, or uses the
 * caller's default when there is none. The msb_detail helpers hold the text rules for copying,
 * truncating, quoting and reading integers. String slots follow one ownership rule throughout:
 * null, the shared empty string, or a new[] copy.
 */
#include "Base/Msb/Msb.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/BufferTexto.h"

char g_szCadenaVaciaMsb[1] = {'\0'};

void LiberaCadenaMsb(char** ppszSlot) {
  if (!ppszSlot || !*ppszSlot) return;
  // The shared string is recognised by its address, not by being empty. The slot is then nulled,
  // so a second release does nothing.
  if (*ppszSlot != g_szCadenaVaciaMsb) delete[] *ppszSlot;
  *ppszSlot = nullptr;
}

namespace msb_detail {

void GetStringDeTexto(const char* szTexto, char* pBuffer, int32_t iLong) {
  if (!pBuffer || iLong <= 0) return;
  if (!szTexto) szTexto = "";
  size_t n = std::strlen(szTexto);
  // `iLong` includes the NUL: with 4, "ABCDE" is stored as "ABC".
  if (n > size_t(iLong - 1)) n = size_t(iLong - 1);
  std::memcpy(pBuffer, szTexto, n);
  pBuffer[n] = '\0';
}

void GetTokenDeTexto(const char* szTexto, char* szToken) {
  if (!szToken) return;
  if (!szTexto) {
    GLOG("ERR: Token Nulo == NULL\n");
    szToken[0] = '\0';
    return;
  }
  // A text of 32 characters or more is logged and then cut to 31.
  if (std::strlen(szTexto) >= size_t(LONG_TOKEN_MSB)) GLOG("ERR: Token Excede del tama\xF1o %s \n", szTexto);
  GetStringDeTexto(szTexto, szToken, LONG_TOKEN_MSB);
}

void GetStringAllocDeTexto(const char* szTexto, char** ppszSlot) {
  if (!ppszSlot) return;
  // The old text goes first, so the slot must already hold null or an earlier result, and
  // `szTexto` must not point into it.
  LiberaCadenaMsb(ppszSlot);
  if (!szTexto || !*szTexto) {
    *ppszSlot = g_szCadenaVaciaMsb;
    return;
  }
  size_t n = std::strlen(szTexto);
  // Only logged: the slot gets the whole text, not a truncated one.
  if (n >= size_t(LONG_TOKEN_MSB)) GLOG("ERR: Token Excede del tama\xF1o %s \n", szTexto);
  char* copia = new char[n + 1];
  std::memcpy(copia, szTexto, n + 1);
  *ppszSlot = copia;
}

void PrintTexto(const char* szTexto, int32_t iIndent, bool bEnLista) {
  if (!szTexto) szTexto = "";
  // The width pads a single blank and the format adds another: level 3 gives 6 + 1 blanks, and
  // level 0 still gives two.
  if (bEnLista) GLOG("%*s %s\n", 2 * iIndent, " ", szTexto);
  else GLOG("%s\n", szTexto);
}

int32_t AtoiMsb(const char* szTexto) {
  // atoi's reading, saturated at the 32-bit limits as the 32-bit run time did.
  long long v = std::strtoll(szTexto, nullptr, 10);
  // strtoll already stops at the 64-bit limits, so a longer run of digits is clamped here too.
  // Text without a leading number gives 0.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

namespace {
bool NecesitaComillas(const char* s) {
  if (!*s || *s == '.' || (s[0] == '/' && s[1] == '*')) return true;
  if (!std::strcmp(s, "MACRO") || !std::strcmp(s, "ENDMACRO")) return true;
  for (; *s; ++s) {
    // Unsigned, so that accented characters above 127 do not compare as negative and count as
    // blanks.
    unsigned char c = static_cast<unsigned char>(*s);
    if (c <= ' ' || c == '"' || c == '#' || c == '(' || c == ')' || c == '[' || c == ']') return true;
  }
  return false;
}
}  // namespace

void AppendValor(CBufferTexto& texto, const char* szValor) {
  if (!szValor) szValor = "";
  bool bComillas = NecesitaComillas(szValor);
  if (bComillas) texto.Anade('"');
  texto.Anade(szValor);
  if (bComillas) texto.Anade('"');
  // The blank separates this value from the next: the text a b is appended as "a b" in quotes and
  // then one space.
  texto.Anade(' ');
}

}  // namespace msb_detail

int CMsb::Load(uint32_t) {
  Clear();
  return 0;
}

int CMsb::Parse(CTokenizadorMsb&, TErrorParser&, CCacheMacros*) {
  Clear();
  return 0;
}

CMsb* CMsb::GetTagged(const char*) const { return nullptr; }
CMsb* CMsb::GetIndexed(int32_t) const { return nullptr; }

void CMsb::GetString(char* pBuffer, int32_t iLong) const {
  if (pBuffer && iLong > 0) pBuffer[0] = '\0';
}

// Unlike GetString, these defaults leave the caller's buffer or slot as it was.
void CMsb::GetToken(char*) const {}
void CMsb::GetStringAlloc(char**) const {}
void CMsb::AppendText(CBufferTexto&) const {}

int CMsbTexto::Parse(CTokenizadorMsb&, TErrorParser&, CCacheMacros*) {
  Clear();
  Clear();
  return 0;
}

void CMsbTexto::Print(int32_t, bool) const { GLOG("Error no se debe instanciar este tipo\n"); }

// --- Typed getters ---

float CMsb::GetFloatDef(const char* key, float fDef) const {
  // Presence of the key decides, not its content: a child that is there but holds no number still
  // wins over the default.
  CMsb* pMsb = GetTagged(key);
  return pMsb ? pMsb->GetFloat() : fDef;
}

int32_t CMsb::GetIntDef(const char* key, int32_t iDef) const {
  CMsb* pMsb = GetTagged(key);
  return pMsb ? pMsb->GetInt() : iDef;
}

bool CMsb::GetBoolDef(const char* key, bool bDef) const {
  CMsb* pMsb = GetTagged(key);
  return pMsb ? pMsb->GetBool() : bDef;
}

void CMsb::GetStringDef(const char* key, char* pBuffer, int32_t iLong, const char* szDef) const {
  CMsb* pMsb = GetTagged(key);
  if (pMsb) pMsb->GetString(pBuffer, iLong);
  else msb_detail::GetStringDeTexto(szDef, pBuffer, iLong);
}

// The slot must be initialised, since the default path releases what it holds.
void CMsb::GetStringAllocDef(const char* key, char** ppszSlot, const char* szDef) const {
  CMsb* pMsb = GetTagged(key);
  if (pMsb) pMsb->GetStringAlloc(ppszSlot);
  else msb_detail::GetStringAllocDeTexto(szDef, ppszSlot);
}

void CMsb::GetVector3Def(const char* key, TVector3& v, float x, float y, float z) const {
  CMsb* pMsb = GetTagged(key);
  // The default serves only for an absent key; a child without exactly three elements gives zeros.
  if (pMsb) pMsb->ToVector3(v);
  else v = {x, y, z};
}

void CMsb::GetVector2Def(const char* key, TVector2& v, float x, float y) const {
  CMsb* pMsb = GetTagged(key);
  if (pMsb) pMsb->ToVector2(v);
  else v = {x, y};
}

void CMsb::GetVectorI2Def(const char* key, TVectorI2& v, int32_t x, int32_t y) const {
  CMsb* pMsb = GetTagged(key);
  if (pMsb) pMsb->ToVectorI2(v);
  else v = {x, y};
}

namespace {
void PonFalta(int32_t* piFalta, bool bFalta) {
  // Written in both cases, so the caller need not clear the flag first.
  if (piFalta) *piFalta = bFalta ? 1 : 0;
}
}  // namespace

void CMsb::GetVectorI2Req(const char* key, TVectorI2& v, int32_t* piFalta, int32_t x, int32_t y) const {
  CMsb* pMsb = GetTagged(key);
  PonFalta(piFalta, !pMsb);
  ASSERTGLOG(pMsb, "TVECTORI2 NO ENCONTRADO EN UN MSB , CON KEY: %s\n", key);
  if (pMsb) pMsb->ToVectorI2(v);
  else v = {x, y};
}

int32_t CMsb::GetIntReq(const char* key, int32_t* piFalta, int32_t iDef) const {
  CMsb* pMsb = GetTagged(key);
  PonFalta(piFalta, !pMsb);
  ASSERTGLOG(pMsb, "INT NO ENCONTRADO EN UN MSB con Key: %s\n", key);
  return pMsb ? pMsb->GetInt() : iDef;
}

bool CMsb::GetBoolReq(const char* key, int32_t* piFalta, bool bDef) const {
  CMsb* pMsb = GetTagged(key);
  PonFalta(piFalta, !pMsb);
  ASSERTGLOG(pMsb, "BOOL NO ENCONTRADO EN UN MSB con Key:%s\n", key);
  return pMsb ? pMsb->GetBool() : bDef;
}

void CMsb::GetStringReq(const char* key, char* pBuffer, int32_t iLong, int32_t* piFalta,
                        const char* szDef) const {
  CMsb* pMsb = GetTagged(key);
  PonFalta(piFalta, !pMsb);
  ASSERTGLOG(pMsb, "STRING NO ENCONTRADO EN UN MSB, con Key:%s\n", key);
  if (pMsb) pMsb->GetString(pBuffer, iLong);
  else msb_detail::GetStringDeTexto(szDef, pBuffer, iLong);
}

// --- Conversions ---

namespace {
float FloatDe(const CMsb* pMsb) { return pMsb ? pMsb->GetFloat() : 0.0f; }
int32_t IntDe(const CMsb* pMsb) { return pMsb ? pMsb->GetInt() : 0; }
}  // namespace

void CMsb::ToVector2(TVector2& v) const {
  // The count must match exactly: a list of three is rejected and not cut to two.
  if (GetNumIndexed() != 2) {
    GLOG("ERR: Un supuesto MSB de TVector2 no tiene dos coordenadas\n");
    v = {0.0f, 0.0f};
    return;
  }
  v = {FloatDe(GetIndexed(0)), FloatDe(GetIndexed(1))};
}

void CMsb::ToVectorI2(TVectorI2& v) const {
  if (GetNumIndexed() != 2) {
    GLOG("ERR: Un supuesto MSB de TVectorI2 no tiene dos coordenadas\n");
    v = {0, 0};
    return;
  }
  v = {IntDe(GetIndexed(0)), IntDe(GetIndexed(1))};
}

void CMsb::ToVector3(TVector3& v) const {
  if (GetNumIndexed() != 3) {
    GLOG("ERR: Un supuesto MSB de TVector3 no tiene tres coordenadas\n");
    v = {0.0f, 0.0f, 0.0f};
    return;
  }
  v = {FloatDe(GetIndexed(0)), FloatDe(GetIndexed(1)), FloatDe(GetIndexed(2))};
}

// `szToken` must have room for LONG_TOKEN_MSB characters, the NUL included.
void CMsb::ToToken(char* szToken) const { GetString(szToken, LONG_TOKEN_MSB); }

void CMsb::ToAngulo(int32_t& iAngulo) const {
  // Reduced modulo a full turn before the integer conversion, so that any degree value
  // (even far beyond 64 bits of binary angle) keeps its low 32 bits without overflow.
  double d = double(GetFloat()) * (2147483648.0 / 180.0);
  // Infinity and NaN have no angle and would make the integer conversion undefined.
  if (!std::isfinite(d)) {
    iAngulo = 0;
    return;
  }
  // fmod keeps the sign and leaves a magnitude below 2^32, which fits in 64 bits.
  d = std::trunc(std::fmod(d, 4294967296.0));
  int64_t i = static_cast<int64_t>(d);
  // Going through unsigned keeps the low 32 bits: 90 degrees gives 1073741824, while 270 gives
  // 3221225472, which wraps to -1073741824, the same as -90.
  iAngulo = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i)));
}
