#pragma once
// The three node classes of the text form, built by the grammar (CGestorMsb::ParseValor).
#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/Msb.h"

class CMsbValorTexto : public CMsbTexto {
 public:
  ~CMsbValorTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override { m_pszTexto.reset(); }
  float GetFloat() const override;
  int32_t GetInt() const override;
  bool GetBool() const override { return GetInt() != 0; }
  const char* GetStringPtr() const override { return m_pszTexto.get(); }
  void GetString(char* pBuffer, int32_t iLong) const override;
  void GetToken(char* szToken) const override;
  void GetStringAlloc(char** ppszSlot) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  // Tools and tests build leaves directly.
  void SetTexto(const char* szTexto);

 private:
  std::unique_ptr<char[]> m_pszTexto;
};

class CMsbTagsTexto : public CMsbTexto {
 public:
  struct Entrada {
    std::string tag;
    std::unique_ptr<CMsb> pHijo;
  };

  ~CMsbTagsTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override { m_Entradas.clear(); }
  // First entry whose tag equals szTag exactly, in file order.
  CMsb* GetTagged(const char* szTag) const override;
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  const std::vector<Entrada>& GetEntradas() const { return m_Entradas; }
  // Appends a pair; false (nothing changed) when the tag is already there.
  bool Anade(const char* szTag, std::unique_ptr<CMsb> pHijo);

 private:
  std::vector<Entrada> m_Entradas;
};

class CMsbListaTexto : public CMsbTexto {
 public:
  ~CMsbListaTexto() override { Clear(); }
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) override;
  void Clear() override { m_Hijos.clear(); }
  CMsb* GetIndexed(int32_t iIndice) const override;
  int32_t GetNumIndexed() const override { return static_cast<int32_t>(m_Hijos.size()); }
  void AppendText(CBufferTexto& texto) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

  void Anade(std::unique_ptr<CMsb> pHijo) { m_Hijos.push_back(std::move(pHijo)); }

 private:
  std::vector<std::unique_ptr<CMsb>> m_Hijos;
};
