#pragma once
// The four kinds of the editor's tree: list "( ... )", block "[ .KEY value ... ]", value (one
// word) and macro instance "MACRO name param value ... ENDMACRO".
#include <cstdint>
#include <memory>
#include <string>

#include "EditorMisiones/EditorNode.h"

class EditorListNode : public EditorNode {
 public:
  EditorListNode() : EditorNode(TIPO_LISTA) {}

  int32_t Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) override;
  void SetParent(EditorNode* pPadre) override;
  std::unique_ptr<EditorNode> Clone() const override;
  int32_t Measure() override;
  void Write(CStream& stream, int32_t iIndent) override;
  void AppendFlatText(std::string& buffer, bool bBare) const override;
  EditorContents GetContents() override { return {.pHijos = &m_lHijos}; }
  EditorNode* GetChild(int32_t iIndice) const override;
  int32_t GetCount() const override { return static_cast<int32_t>(m_lHijos.size()); }
  void GetVector2(float afVector[2]) const override;
  void GetVector3(float afVector[3]) const override;
  void Mirror() override;

  // Appends a child it then owns (null is ignored).
  void Append(std::unique_ptr<EditorNode> pHijo) {
    if (pHijo) m_lHijos.push_back(std::move(pHijo));
  }
  EditorNodeList& GetChildren() { return m_lHijos; }
  const EditorNodeList& GetChildren() const { return m_lHijos; }

  // The two layouts of a list, for writers that lay out a list of their own (the order lists).
  static void WriteOneLine(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios,
                           const EditorNodeList& hijos);
  static void WriteMultiLine(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios,
                             const EditorNodeList& hijos);

 private:
  // Two or three numbers, or three numbers and a name: a point, whose x alone changes sign.
  bool EsPunto() const;

  EditorNodeList m_lHijos;
};

class EditorBlockNode : public EditorNode {
 public:
  EditorBlockNode() : EditorNode(TIPO_BLOQUE) {}

  int32_t Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) override;
  void SetParent(EditorNode* pPadre) override;
  std::unique_ptr<EditorNode> Clone() const override;
  int32_t Measure() override;
  void Write(CStream& stream, int32_t iIndent) override;
  void AppendFlatText(std::string& buffer, bool bBare) const override;
  EditorContents GetContents() override { return {.pEntradas = &m_lEntradas}; }
  EditorNode* GetByKey(const char* szClave) const override;
  bool HasKey(const char* szClave) const override { return GetByKey(szClave) != nullptr; }
  float GetKeyFloat(const char* szClave) const override;
  int32_t GetKeyInt(const char* szClave) const override;
  const char* GetKeyText(const char* szClave, char* pBuffer, int32_t iTam) const override;
  EditorNode* GetKeyVector3(const char* szClave, float afVector[3]) const override;
  void GetKeyListText(const char* szClave, char* pBuffer, int32_t iTam) const override;
  void GetKeyVector2(const char* szClave, float afVector[2]) const override;
  void Mirror() override;

  // Appends an entry whose value it then owns (a null value is ignored).
  void Append(std::string clave, std::unique_ptr<EditorNode> pValor) {
    if (pValor) m_lEntradas.push_back({std::move(clave), std::move(pValor)});
  }
  // The first entry of the key (exact comparison), or null.
  EditorEntry* FindEntry(const char* szClave) const;
  // Deletes the first entry of the key with its value; false when there is none.
  bool RemoveEntry(const char* szClave);
  EditorEntryList& GetEntries() { return m_lEntradas; }
  const EditorEntryList& GetEntries() const { return m_lEntradas; }

 private:
  EditorEntryList m_lEntradas;
};

class EditorValueNode : public EditorNode {
 public:
  EditorValueNode() : EditorNode(TIPO_VALOR) {}
  explicit EditorValueNode(std::string texto) : EditorNode(TIPO_VALOR), m_Texto(std::move(texto)) {}

  int32_t Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) override;
  std::unique_ptr<EditorNode> Clone() const override;
  int32_t Measure() override;
  void Write(CStream& stream, int32_t iIndent) override;
  void AppendFlatText(std::string& buffer, bool bBare) const override;
  EditorContents GetContents() override { return {.pTexto = &m_Texto}; }
  float GetFloat() const override;
  int32_t GetInt() const override;
  const char* GetText(char* pBuffer, int32_t iTam) const override;
  void MirrorCoordinate() override;
  void MirrorAngle() override;
  bool IsNumber() const override;
  // Replaces the text with a copy; 0 (the copy cannot fail short of the whole program).
  virtual int32_t SetText(const char* szTexto);

  const std::string& Text() const { return m_Texto; }
  // A text that would not read back as the same one bare word (empty, a blank, a bracket, a
  // leading ".", "/*", MACRO...) is written between double quotes.
  static bool NeedsQuotes(const std::string& texto);

 private:
  // Whether the text is written quoted: -1 not known yet (every change of the text clears it).
  bool Comillas() const;

  // Before the text: it then fills the base's tail padding, and a value node stays 72 bytes.
  mutable int8_t m_iComillas = -1;
  std::string m_Texto;
};

class EditorMacroNode : public EditorNode {
 public:
  EditorMacroNode() : EditorNode(TIPO_MACRO) {}

  int32_t Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) override;
  void SetParent(EditorNode* pPadre) override;
  std::unique_ptr<EditorNode> Clone() const override;
  int32_t Measure() override;
  void Write(CStream& stream, int32_t iIndent) override;
  EditorContents GetContents() override { return {.pEntradas = &m_lParametros, .pNombre = &m_Nombre}; }
  EditorNode* GetParam(const char* szNombre) const override { return GetParamAt(szNombre, 0); }
  EditorNode* GetKeyVector3(const char* szNombre, float afVector[3]) const override;
  void GetParamVectorText(const char* szNombre, char* pBuffer, int32_t iTam) const override;
  bool IsMacro() const override { return true; }
  bool HasParam(const char* szNombre) const override { return GetParam(szNombre) != nullptr; }
  const char* GetMacroName() const override { return m_Nombre.c_str(); }
  const char* GetParamText(const char* szNombre, char* pBuffer, int32_t iTam, int32_t iNivel) const override;
  void Mirror() override;

  // The first parameter whose name begins with szNombre (case ignored) and then ends (its value)
  // or goes on with "<" (a value per difficulty: item iNivel of its list); null otherwise.
  EditorNode* GetParamAt(const char* szNombre, int32_t iNivel) const;
  // The parameter that GetParamAt finds for a single value (the name then ends), or null.
  EditorEntry* FindParam(const char* szNombre) const;
  // Appends a parameter whose value it then owns (a null value is ignored).
  void Append(std::string nombre, std::unique_ptr<EditorNode> pValor) {
    if (pValor) m_lParametros.push_back({std::move(nombre), std::move(pValor)});
  }
  void SetMacroName(std::string nombre) { m_Nombre = std::move(nombre); }
  EditorEntryList& GetParams() { return m_lParametros; }
  const EditorEntryList& GetParams() const { return m_lParametros; }

 private:
  // The rules by macro name that run before the parameters are mirrored (doors, fences).
  void MirrorPorNombre();

  std::string m_Nombre;
  EditorEntryList m_lParametros;
};
