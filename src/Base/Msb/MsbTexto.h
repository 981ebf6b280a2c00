#pragma once
// The three node classes of the text form, built by the grammar (CGestorMsb::ParseValor).
#include <memory>
#include <span>
#include <string>

#include "Base/Msb/Msb.h"

class CMsbValorTexto : public CMsbTexto {
 public:
  ~CMsbValorTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override {
    m_Texto.clear();
    m_bTexto = false;
  }
  float GetFloat() const override;
  int32_t GetInt() const override;
  bool GetBool() const override { return GetInt() != 0; }
  const char* GetStringPtr() const override { return m_bTexto ? m_Texto.c_str() : nullptr; }
  void GetString(char* pBuffer, int32_t iLong) const override;
  void GetToken(char* szToken) const override;
  void GetStringAlloc(char** ppszSlot) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  // Tools and tests build leaves directly.
  void SetTexto(const char* szTexto);

 private:
  std::string m_Texto;  // short texts stay inside the node
  bool m_bTexto = false;
};

class CMsbTagsTexto : public CMsbTexto {
 public:
  struct Entrada {
    std::string tag;
    std::unique_ptr<CMsb> pHijo;
  };

  ~CMsbTagsTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override {
    m_pEntradas.reset();
    m_iNumEntradas = 0;
  }
  // First entry whose tag equals szTag exactly, in file order.
  CMsb* GetTagged(const char* szTag) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  std::span<const Entrada> GetEntradas() const { return {m_pEntradas.get(), size_t(m_iNumEntradas)}; }
  // Appends a pair; false (nothing changed) when the tag is already there.
  bool Anade(const char* szTag, std::unique_ptr<CMsb> pHijo);

 private:
  std::unique_ptr<Entrada[]> m_pEntradas;  // exactly m_iNumEntradas long, in file order
  int32_t m_iNumEntradas = 0;
};

class CMsbListaTexto : public CMsbTexto {
 public:
  ~CMsbListaTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override {
    m_pHijos.reset();
    m_iNumHijos = 0;
  }
  CMsb* GetIndexed(int32_t iIndice) const override;
  int32_t GetNumIndexed() const override { return m_iNumHijos; }
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  void Anade(std::unique_ptr<CMsb> pHijo);

 private:
  std::unique_ptr<std::unique_ptr<CMsb>[]> m_pHijos;  // exactly m_iNumHijos long
  int32_t m_iNumHijos = 0;
};
