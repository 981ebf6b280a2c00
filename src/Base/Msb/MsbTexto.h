#pragma once
// The three node classes of the text form, built by the grammar (CGestorMsb::ParseValor).
// Constructed with no arena they are heap nodes that own their parts (tools and tests build trees
// that way); the parse of a document builds them in the document's arena (see CMsbTexto).
#include <cstdint>
#include <memory>
#include <span>

#include "Base/Msb/Msb.h"

class CMsbValorTexto : public CMsbTexto {
 public:
  explicit CMsbValorTexto(CArenaMsb* pArena = nullptr) : CMsbTexto(pArena) {}
  ~CMsbValorTexto() override { Clear(); }
  CMsbValorTexto(const CMsbValorTexto&) = delete;
  CMsbValorTexto& operator=(const CMsbValorTexto&) = delete;

  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override;
  float GetFloat() const override;
  int32_t GetInt() const override;
  bool GetBool() const override { return GetInt() != 0; }
  const char* GetStringPtr() const override { return m_pszTexto; }
  void GetString(char* pBuffer, int32_t iLong) const override;
  void GetToken(char* szToken) const override;
  void GetStringAlloc(char** ppszSlot) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  // Tools and tests build leaves directly.
  void SetTexto(const char* szTexto);

 private:
  const char* m_pszTexto = nullptr;  // null: no text
};

class CMsbTagsTexto : public CMsbTexto {
 public:
  // The tag text and the value live as long as the record.
  struct Entrada {
    const char* tag;
    CMsb* pHijo;
  };
  // A slot of the tag index of large records: the tag's hash and its entry's number plus one
  // (0: free slot).
  struct TSlotTag {
    uint32_t uHash;
    uint32_t uEntrada;
  };

  explicit CMsbTagsTexto(CArenaMsb* pArena = nullptr) : CMsbTexto(pArena) {}
  ~CMsbTagsTexto() override { Clear(); }
  CMsbTagsTexto(const CMsbTagsTexto&) = delete;
  CMsbTagsTexto& operator=(const CMsbTagsTexto&) = delete;

  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override;
  // First entry whose tag equals szTag exactly, in file order.
  CMsb* GetTagged(const char* szTag) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  std::span<const Entrada> GetEntradas() const { return {m_pEntradas, size_t(m_iNumEntradas)}; }
  // Appends a pair to a heap record; false (nothing changed) when the tag is already there or
  // the record belongs to a document.
  bool Anade(const char* szTag, std::unique_ptr<CMsb> pHijo);

 private:
  Entrada* m_pEntradas = nullptr;  // exactly m_iNumEntradas long, in file order
  int32_t m_iNumEntradas = 0;
  uint32_t m_uMascaraIndice = 0;
  TSlotTag* m_pIndice = nullptr;  // m_uMascaraIndice + 1 slots; null for small records
};

class CMsbListaTexto : public CMsbTexto {
 public:
  explicit CMsbListaTexto(CArenaMsb* pArena = nullptr) : CMsbTexto(pArena) {}
  ~CMsbListaTexto() override { Clear(); }
  CMsbListaTexto(const CMsbListaTexto&) = delete;
  CMsbListaTexto& operator=(const CMsbListaTexto&) = delete;

  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override;
  CMsb* GetIndexed(int32_t iIndice) const override;
  int32_t GetNumIndexed() const override { return m_iNumHijos; }
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  // Appends a child to a heap list (a list of a document refuses it).
  void Anade(std::unique_ptr<CMsb> pHijo);

 private:
  CMsb** m_ppHijos = nullptr;  // exactly m_iNumHijos long
  int32_t m_iNumHijos = 0;
};
