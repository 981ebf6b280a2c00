#pragma once
// MSB nodes: the abstract node with its virtual queries and the typed getters built on them.
// Variables holding a node are named pMsb. Getters never fail: absent keys give defaults, wrong
// shapes give zeros with a logged message, and the Req getters also assert and set a missing flag.
#include <cstdint>

#include "Base/Vectores.h"

class CTokenizadorMsb;
struct TErrorParser;
class CCacheMacros;
class CBufferTexto;
class CPoligono2D;


// Token buffers handed to GetToken/ToToken hold 31 characters and a NUL.
constexpr int32_t LONG_TOKEN_MSB = 32;

// The one program-wide empty string of GetStringAlloc slots: never freed. Any other text in such a
// slot is a heap copy (new[]) that the slot's owner releases with LiberaCadenaMsb.
extern char g_szCadenaVaciaMsb[1];
void LiberaCadenaMsb(char** ppszSlot);

class CMsb {
 public:
  virtual ~CMsb() = default;
  virtual int Load(uint32_t uValor);
  virtual int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache);
  virtual void Clear() {}
  virtual CMsb* GetTagged(const char* szTag) const;
  virtual CMsb* GetIndexed(int32_t iIndice) const;
  virtual int32_t GetNumIndexed() const { return 0; }
  virtual float GetFloat() const { return 0.0f; }
  virtual int32_t GetInt() const { return 0; }
  // Lives as long as the node; null when the node has no text.
  virtual const char* GetStringPtr() const { return nullptr; }
  virtual void GetString(char* pBuffer, int32_t iLong) const;
  virtual void GetToken(char* szToken) const;
  virtual void GetStringAlloc(char** ppszSlot) const;
  virtual bool GetBool() const { return false; }
  virtual void AppendText(CBufferTexto& texto) const;
  virtual void Print(int32_t iIndent, bool bEnLista) const = 0;

  // Typed getters on the child under `key`.
  float GetFloatDef(const char* key, float fDef) const;
  int32_t GetIntDef(const char* key, int32_t iDef) const;
  bool GetBoolDef(const char* key, bool bDef) const;
  void GetStringDef(const char* key, char* pBuffer, int32_t iLong, const char* szDef) const;
  void GetStringAllocDef(const char* key, char** ppszSlot, const char* szDef) const;
  void GetVector3Def(const char* key, TVector3& v, float x, float y, float z) const;
  void GetVector2Def(const char* key, TVector2& v, float x, float y) const;
  void GetVectorI2Def(const char* key, TVectorI2& v, int32_t x, int32_t y) const;
  // Req getters: *piFalta (when not null) is 1 when the key is absent, else 0.
  void GetVectorI2Req(const char* key, TVectorI2& v, int32_t* piFalta, int32_t x, int32_t y) const;
  int32_t GetIntReq(const char* key, int32_t* piFalta, int32_t iDef) const;
  bool GetBoolReq(const char* key, int32_t* piFalta, bool bDef) const;
  void GetStringReq(const char* key, char* pBuffer, int32_t iLong, int32_t* piFalta,
                    const char* szDef) const;

  // Conversions of the node itself.
  void ToVector2(TVector2& v) const;
  void ToVectorI2(TVectorI2& v) const;
  void ToVector3(TVector3& v) const;
  void ToToken(char* szToken) const;
  // Degrees to a 32-bit binary angle (2^32 is a full turn).
  void ToAngulo(int32_t& iAngulo) const;
  void GetPoligono2D(CPoligono2D& poligono) const;
};

class CArenaMsb;

// Base of the text nodes; never instantiated on its own.
//
// A node parsed for a document lives in that document's arena (with its texts, arrays and
// children): it is never deleted, and goes when the document does. A node made with new (or by
// ParseValor outside a document) owns its parts on the heap and deletes its children.
class CMsbTexto : public CMsb {
 public:
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Print(int32_t iIndent, bool bEnLista) const override;

 protected:
  explicit CMsbTexto(CArenaMsb* pArena) : m_pArena(pArena) {}
  CArenaMsb* const m_pArena;  // null: a node of the heap
};

// Helpers shared by the node classes of both forms.
namespace msb_detail {
// The value leaf's behaviour on a text (null: no text).
void GetStringDeTexto(const char* szTexto, char* pBuffer, int32_t iLong);
void GetTokenDeTexto(const char* szTexto, char* szToken);
void GetStringAllocDeTexto(const char* szTexto, char** ppszSlot);
void PrintTexto(const char* szTexto, int32_t iIndent, bool bEnLista);
int32_t AtoiMsb(const char* szTexto);
// Appends the text as one value, quoted when it would not read back as the same single word.
void AppendValor(CBufferTexto& texto, const char* szValor);
}  // namespace msb_detail
