// The nodes' queries, copies, parent links and flat text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorNodos_local.h"

namespace {

// Copies the text into the buffer, cut to iTam - 1 characters and terminated.
void CopiaEnBuffer(char* pBuffer, int32_t iTam, const char* szTexto) {
  // A null buffer or a size of zero or less copies nothing, so GetText(nullptr, 0) serves callers
  // that only want the returned pointer.
  if (pBuffer && iTam > 0) CopiaCortada(pBuffer, size_t(iTam), szTexto);
}

// Appends to the terminated text in the buffer, within its size.
void AnadeCortado(char* pBuffer, int32_t iTam, const char* szTexto) {
  // The append point is found by strlen, so the buffer must already hold a terminated string.
  const size_t usado = std::strlen(pBuffer);
  // With only the terminator's place left there is nothing to add: 49 characters in a buffer of 50
  // give 50 >= 50 and return.
  if (usado + 1 >= size_t(iTam)) return;
  CopiaEnBuffer(pBuffer + usado, iTam - int32_t(usado), szTexto);
}

// Deep copies of the entries of one list appended to another, each value linked to the copy that
// owns them (a value that fails to copy is left out). The key is copied once, in place.
void ClonaEntradas(const EditorEntryList& origen, EditorEntryList& destino, EditorNode* pDueno) {
  destino.reserve(origen.size());
  for (const EditorEntry& e : origen) {
    std::unique_ptr<EditorNode> p = e.m_pValor ? e.m_pValor->Clone() : nullptr;
    // The copy is made before the entry is added, so a failed one leaves no key without a value
    // behind.
    if (!p) continue;
    // The qualified call sets this one link and skips the virtual recursion: Clone has already
    // linked everything below the copy, and walking it again at each level would repeat that work.
    p->EditorNode::SetParent(pDueno);
    EditorEntry& d = destino.emplace_back();
    d.m_Clave = e.m_Clave;
    d.m_pValor = std::move(p);
  }
}

}  // namespace

// --- List ---

void EditorListNode::SetParent(EditorNode* pPadre) {
  m_pPadre = pPadre;
  // The virtual call goes down the whole subtree, so nodes that were moved or built apart end up
  // linked to their real owners.
  for (const auto& p : m_lHijos) p->SetParent(this);
}

std::unique_ptr<EditorNode> EditorListNode::Clone() const {
  auto p = std::make_unique<EditorListNode>();
  CopiaEstadoA(*p);
  p->m_lHijos.reserve(m_lHijos.size());
  for (const auto& h : m_lHijos)
    if (std::unique_ptr<EditorNode> c = h->Clone()) {
      c->EditorNode::SetParent(p.get());
      p->m_lHijos.push_back(std::move(c));
    }
  return p;
}

EditorNode* EditorListNode::GetChild(int32_t iIndice) const {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  return iIndice >= 0 && size_t(iIndice) < m_lHijos.size() ? m_lHijos[size_t(iIndice)].get() : nullptr;
}

void EditorListNode::GetVector2(float afVector[2]) const {
  // A missing child reads as zero, so both components are always written: a list holding only 5
  // gives 5 and 0.
  for (int32_t i = 0; i < 2; ++i) afVector[i] = GetChild(i) ? GetChild(i)->GetFloat() : 0.0f;
}

void EditorListNode::GetVector3(float afVector[3]) const {
  for (int32_t i = 0; i < 3; ++i) afVector[i] = GetChild(i) ? GetChild(i)->GetFloat() : 0.0f;
}

void EditorListNode::AppendFlatText(std::string& buffer, bool bBare) const {
  if (!bBare) buffer += " ( ";
  // The children always keep their own brackets; bBare concerns just the outermost node. A list of
  // 1 and 2 gives " (  1  2  ) ", with the doubled blanks coming from each word's own padding.
  for (const auto& h : m_lHijos) h->AppendFlatText(buffer, false);
  if (!bBare) buffer += " ) ";
}

// --- Block ---

void EditorBlockNode::SetParent(EditorNode* pPadre) {
  m_pPadre = pPadre;
  for (const EditorEntry& e : m_lEntradas)
    if (e.m_pValor) e.m_pValor->SetParent(this);
}

std::unique_ptr<EditorNode> EditorBlockNode::Clone() const {
  auto p = std::make_unique<EditorBlockNode>();
  CopiaEstadoA(*p);
  ClonaEntradas(m_lEntradas, p->m_lEntradas, p.get());
  return p;
}

// A linear, case-sensitive search in which the first of several equal keys wins. The pointer goes
// into the entry vector, so adding or removing entries can invalidate it.
EditorEntry* EditorBlockNode::FindEntry(const char* szClave) const {
  if (!szClave) return nullptr;
  for (const EditorEntry& e : m_lEntradas)
    if (e.m_Clave == szClave) return const_cast<EditorEntry*>(&e);
  return nullptr;
}

bool EditorBlockNode::RemoveEntry(const char* szClave) {
  const EditorEntry* e = FindEntry(szClave);
  if (!e) return false;
  // The entries lie contiguously, so the pointer difference is the index to erase. The value is
  // destroyed with its entry: copy it first if it is still needed, as the mirror's exchanges do. A
  // later duplicate of the key stays.
  m_lEntradas.erase(m_lEntradas.begin() + (e - m_lEntradas.data()));
  return true;
}

EditorNode* EditorBlockNode::GetByKey(const char* szClave) const {
  const EditorEntry* e = FindEntry(szClave);
  // Null means either that the key is missing or that its entry holds no value.
  return e ? e->m_pValor.get() : nullptr;
}

float EditorBlockNode::GetKeyFloat(const char* szClave) const {
  const EditorNode* p = GetByKey(szClave);
  return p ? p->GetFloat() : 0.0f;
}

int32_t EditorBlockNode::GetKeyInt(const char* szClave) const {
  const EditorNode* p = GetByKey(szClave);
  return p ? p->GetInt() : 0;
}

const char* EditorBlockNode::GetKeyText(const char* szClave, char* pBuffer, int32_t iTam) const {
  const EditorNode* p = GetByKey(szClave);
  if (!p) {
    CopiaEnBuffer(pBuffer, iTam, "");
    return nullptr;
  }
  return p->GetText(pBuffer, iTam);
}

void EditorBlockNode::GetKeyListText(const char* szClave, char* pBuffer, int32_t iTam) const {
  if (!pBuffer || iTam <= 0) return;
  // Emptied before the key is looked up, so a missing key or a value that is not a list leaves an
  // empty string, and AnadeCortado has a terminated text to extend.
  pBuffer[0] = '\0';
  const EditorNode* p = GetByKey(szClave);
  if (!p || p->GetType() != TIPO_LISTA) return;
  for (int32_t i = 0, n = p->GetCount(); i < n; ++i) {
    const char* szTexto = p->GetChild(i)->GetText(nullptr, 0);
    AnadeCortado(pBuffer, iTam, szTexto ? szTexto : "");
    // The words 10, 20 and 30 give "10 20 30"; a single 7 gives "7 " with its blank.
    if (i < 2) AnadeCortado(pBuffer, iTam, " ");
  }
}

EditorNode* EditorBlockNode::GetKeyVector3(const char* szClave, float afVector[3]) const {
  char sz[50];
  GetKeyListText(szClave, sz, sizeof sz);
  // sscanf stops at the first component it cannot read and leaves the rest as the caller set them,
  // so callers should initialise the vector. The node is returned however many numbers were read.
  std::sscanf(sz, "%g %g %g", &afVector[0], &afVector[1], &afVector[2]);
  return GetByKey(szClave);
}

void EditorBlockNode::GetKeyVector2(const char* szClave, float afVector[2]) const {
  char sz[50];
  GetKeyListText(szClave, sz, sizeof sz);
  // Components that are not found keep the caller's values, unlike GetVector2 of a list, which
  // writes zeros.
  std::sscanf(sz, "%g %g", &afVector[0], &afVector[1]);
}

void EditorBlockNode::AppendFlatText(std::string& buffer, bool bBare) const {
  if (!bBare) buffer += " [ ";
  for (const EditorEntry& e : m_lEntradas) {
    // Keys are stored without their dot, so it is put back here: key A with value 5 gives ".A  5
    // ".
    buffer += '.';
    buffer += e.m_Clave;
    buffer += ' ';
    if (e.m_pValor) e.m_pValor->AppendFlatText(buffer, false);
  }
  if (!bBare) buffer += " ] ";
}

// --- Value ---

std::unique_ptr<EditorNode> EditorValueNode::Clone() const {
  // The text copied once into place (a copy handed to the constructor would be moved again), and
  // whether it needs quotes with it.
  auto p = std::make_unique<EditorValueNode>();
  p->m_Texto = m_Texto;
  p->m_iComillas = m_iComillas;
  CopiaEstadoA(*p);
  return p;
}

// atof reads the leading number and gives 0 when the text does not start with one.
float EditorValueNode::GetFloat() const { return static_cast<float>(std::atof(m_Texto.c_str())); }

int32_t EditorValueNode::GetInt() const { return msb_detail::AtoiMsb(m_Texto.c_str()); }

const char* EditorValueNode::GetText(char* pBuffer, int32_t iTam) const {
  CopiaEnBuffer(pBuffer, iTam, m_Texto.c_str());
  // The pointer is to the node's own, uncut text and holds until the text changes or the node is
  // freed.
  return m_Texto.c_str();
}

int32_t EditorValueNode::SetText(const char* szTexto) {
  m_Texto = szTexto ? szTexto : "";
  // The quote state belonged to the old text, so it is reset with every change.
  m_iComillas = -1;
  return 0;
}

void EditorValueNode::AppendFlatText(std::string& buffer, bool) const {
  buffer += ' ';
  buffer += m_Texto;
  buffer += ' ';
}

// --- Macro ---

void EditorMacroNode::SetParent(EditorNode* pPadre) {
  m_pPadre = pPadre;
  for (const EditorEntry& e : m_lParametros)
    if (e.m_pValor) e.m_pValor->SetParent(this);
}

std::unique_ptr<EditorNode> EditorMacroNode::Clone() const {
  auto p = std::make_unique<EditorMacroNode>();
  CopiaEstadoA(*p);
  p->m_Nombre = m_Nombre;
  ClonaEntradas(m_lParametros, p->m_lParametros, p.get());
  return p;
}

namespace {

// How a parameter name answers a lookup: not at all, as a single value (the name ends), or as a
// value per difficulty (the name goes on with "<").
enum class Coincidencia { Ninguna, Sencilla, PorNivel };

// Case is ignored. For the name "Angulo", "ANGULO" is Sencilla, "Angulo<" with anything after it
// is PorNivel, and "AnguloGraf" is Ninguna.
Coincidencia CoincideParametro(const std::string& parametro, const char* szNombre) {
  const size_t n = std::strlen(szNombre);
  if (parametro.size() < n || !IgualesSinCasoN(parametro.c_str(), szNombre, n)) return Coincidencia::Ninguna;
  if (parametro.size() == n) return Coincidencia::Sencilla;
  return parametro[n] == '<' ? Coincidencia::PorNivel : Coincidencia::Ninguna;
}

}  // namespace

EditorNode* EditorMacroNode::GetParamAt(const char* szNombre, int32_t iNivel) const {
  if (!szNombre) return nullptr;
  for (const EditorEntry& e : m_lParametros) {
    switch (CoincideParametro(e.m_Clave, szNombre)) {
      // A single value answers for every level and ends the search, even when it is null.
      case Coincidencia::Sencilla: return e.m_pValor.get();
      case Coincidencia::PorNivel:
        // A parameter with no child at this level does not end the search; a later one may still
        // answer.
        if (EditorNode* p = e.m_pValor ? e.m_pValor->GetChild(iNivel) : nullptr) return p;
        break;
      case Coincidencia::Ninguna: break;
    }
  }
  return nullptr;
}

// Finds single-valued parameters only. One written per difficulty is answered by GetParamAt but
// not here, so the mirror's exchange of parameters takes it as missing.
EditorEntry* EditorMacroNode::FindParam(const char* szNombre) const {
  if (!szNombre) return nullptr;
  for (const EditorEntry& e : m_lParametros)
    if (CoincideParametro(e.m_Clave, szNombre) == Coincidencia::Sencilla) return const_cast<EditorEntry*>(&e);
  return nullptr;
}

const char* EditorMacroNode::GetParamText(const char* szNombre, char* pBuffer, int32_t iTam, int32_t iNivel) const {
  const EditorNode* p = GetParamAt(szNombre, iNivel);
  // A missing parameter leaves the buffer untouched, whereas GetKeyText of a block empties it.
  return p ? p->GetText(pBuffer, iTam) : nullptr;
}

EditorNode* EditorMacroNode::GetKeyVector3(const char* szNombre, float afVector[3]) const {
  EditorNode* p = GetParam(szNombre);
  if (!p) return nullptr;
  // The numbers come straight from the children, not through a text buffer, and absent ones become
  // zero; the vector stays untouched only when the parameter itself is missing.
  for (int32_t i = 0; i < 3; ++i) afVector[i] = p->GetChild(i) ? p->GetChild(i)->GetFloat() : 0.0f;
  return p;
}

void EditorMacroNode::GetParamVectorText(const char* szNombre, char* pBuffer, int32_t iTam) const {
  if (!pBuffer || iTam <= 0) return;
  // The zeros stand when GetKeyVector3 finds no parameter, which then prints "0 0 0".
  float af[3] = {0.0f, 0.0f, 0.0f};
  GetKeyVector3(szNombre, af);
  std::snprintf(pBuffer, size_t(iTam), "%d %d %d", editor_nodos::TruncaEntero(af[0]), editor_nodos::TruncaEntero(af[1]),
                editor_nodos::TruncaEntero(af[2]));
}
