// The macro-instance handle: the pending name and parameters, values per difficulty level.
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorHandles_local.h"
#include "EditorMisiones/EditorNodes.h"

namespace {

// The length of the lists made for a value per difficulty, and the bound on the level that may be
// asked for: 0 to 2.
constexpr int32_t kNiveles = 3;

// Whether the parameter's name begins with `szNombre` (case ignored); then `pResto` is what
// follows in the parameter's name.
bool Empieza(const std::string& param, const char* szNombre, const char** pResto) {
  const size_t n = std::strlen(szNombre);
  // The length test comes first, so that the comparison and the pointer to the rest stay within
  // the parameter's name.
  if (param.size() < n || !IgualesSinCasoN(param.c_str(), szNombre, n)) return false;
  *pResto = param.c_str() + n;
  return true;
}

// A single value (the name ends there) or one per difficulty (it goes on with "<").
bool Responde(const std::string& param, const char* szNombre, bool* pPorNivel) {
  // Asked for "vida", "VIDA" answers as a single value and "vida<" with anything after it as one
  // per level, while "vidaMax" does not answer. pPorNivel is written only when the result is true.
  const char* resto = nullptr;
  if (!Empieza(param, szNombre, &resto)) return false;
  if (*resto == '\0') return *pPorNivel = false, true;
  if (*resto == '<') return *pPorNivel = true, true;
  return false;
}

}  // namespace

EditorMacroHandle::~EditorMacroHandle() { Release(); }

int32_t EditorMacroHandle::Attach(EditorNode* pNodo, EditorDocument* pDocumento, bool /*bDirecto*/) {
  return Bind(pNodo, pDocumento, false);
}

// Pending changes that were not committed are lost; the node is not written.
void EditorMacroHandle::Release() {
  ReleaseOwnNode();
  m_NombrePendiente.reset();
  m_lPendientes.clear();
}

std::unique_ptr<EditorNode> EditorMacroHandle::NewNode() const { return std::make_unique<EditorMacroNode>(); }

// The handle edits copies, so the tree doesn't change until CommitPending. The node must be bound,
// as it is used without a test.
void EditorMacroHandle::CopyFromNode() {
  const EditorContents c = m_pNodo->GetContents();
  if (c.pNombre) m_NombrePendiente = *c.pNombre;
  if (c.pEntradas) m_lPendientes = editor_handles::CopiaEntradas(*c.pEntradas, m_pNodo);
}

// Copies instead of moving, so the pending set stays usable after a commit. The node's former
// parameter values are destroyed, and pointers to them must not be kept. A name that was never
// set, or was reset, is written as an empty one.
void EditorMacroHandle::CommitPending() {
  if (!m_pNodo) return;
  const EditorContents c = m_pNodo->GetContents();
  if (c.pNombre) *c.pNombre = m_NombrePendiente.value_or(std::string());
  if (c.pEntradas) *c.pEntradas = editor_handles::CopiaEntradas(m_lPendientes, m_pNodo);
}

void EditorMacroHandle::DropPending() {
  m_NombrePendiente.reset();
  m_lPendientes.clear();
  ReleaseOwnNode();
}

// Gives 1 in both cases, unlike SetParam, where 0 means done and 1 means nothing was done.
int32_t EditorMacroHandle::SetMacroName(const char* szNombre) {
  if (szNombre) m_NombrePendiente = szNombre;
  else m_NombrePendiente.reset();
  return 1;
}

// The first answer in list order wins. A single value answers at any level, -1 included; a
// per-level one only at 0 to 2 and when its list has that item, otherwise the search goes on.
EditorEntry* EditorMacroHandle::FindAnswering(const char* szNombre, int32_t iNivel) const {
  if (!szNombre) return nullptr;
  for (const EditorEntry& e : m_lPendientes) {
    bool bPorNivel = false;
    if (!Responde(e.m_Clave, szNombre, &bPorNivel) || !e.m_pValor) continue;
    if (!bPorNivel) return const_cast<EditorEntry*>(&e);
    if (iNivel >= 0 && iNivel < kNiveles && e.m_pValor->GetChild(iNivel)) return const_cast<EditorEntry*>(&e);
  }
  return nullptr;
}

// The node returned belongs to the pending entry and lasts only until that entry is replaced,
// deleted or dropped.
EditorNode* EditorMacroHandle::GetParam(const char* szNombre, int32_t iNivel) const {
  EditorEntry* e = FindAnswering(szNombre, iNivel);
  if (!e) return nullptr;
  bool bPorNivel = false;
  Responde(e->m_Clave, szNombre, &bPorNivel);
  return bPorNivel ? e->m_pValor->GetChild(iNivel) : e->m_pValor.get();
}

int32_t EditorMacroHandle::SetParam(const char* szNombre, const EditorNode* pNodo, int32_t iNivel) {
  if (!szNombre || !pNodo) return 1;
  if (EditorEntry* e = FindAnswering(szNombre, iNivel)) {
    bool bPorNivel = false;
    Responde(e->m_Clave, szNombre, &bPorNivel);
    // A single value has no levels to tell apart, so setting it at level 2 changes it for all of
    // them.
    if (!bPorNivel) {
      e->m_pValor = Entering(pNodo);
      return 0;
    }
    // A new list of the same length: the level's item is the node, the others stay.
    auto pLista = std::make_unique<EditorListNode>();
    // Setting n at level 1 of (a b c) gives (a n c). The old list is replaced only after the
    // cloning, because its items are read here and pNodo may be one of them.
    for (int32_t i = 0; i < e->m_pValor->GetCount(); ++i)
      pLista->Append(i == iNivel ? pNodo->Clone() : e->m_pValor->GetChild(i)->Clone());
    pLista->SetParent(m_pNodo);
    e->m_pValor = std::move(pLista);
    return 0;
  }
  if (iNivel == -1) {
    m_lPendientes.push_back({szNombre, Entering(pNodo)});
    return 0;
  }
  // No entry answered, so a new per-level one is made with the node at all three levels, whichever
  // was asked for: the other levels then have a value too.
  auto pLista = std::make_unique<EditorListNode>();
  for (int32_t i = 0; i < kNiveles; ++i) pLista->Append(pNodo->Clone());
  pLista->SetParent(m_pNodo);
  m_lPendientes.push_back({std::string(szNombre) + SUFIJO_NIVELES, std::move(pLista)});
  return 0;
}

int32_t EditorMacroHandle::SetParamCopy(const char* szNombre, const EditorNodeHandle& otro, int32_t iNivel) {
  return SetParam(szNombre, otro.GetNode(), iNivel);
}

int32_t EditorMacroHandle::SetParamText(const char* szNombre, const char* szTexto, int32_t iNivel) {
  // This node lives on the stack until the call ends, which works because SetParam stores copies.
  // A null text becomes an empty word.
  const EditorValueNode valor(szTexto ? szTexto : "");
  return SetParam(szNombre, &valor, iNivel);
}

// Removes the first entry that answers in either form, with all its levels. It returns straight
// after the erase, which makes the iterator invalid.
int32_t EditorMacroHandle::DeleteParam(const char* szNombre) {
  if (!szNombre) return 1;
  for (auto it = m_lPendientes.begin(); it != m_lPendientes.end(); ++it) {
    bool bPorNivel = false;
    if (Responde(it->m_Clave, szNombre, &bPorNivel)) {
      m_lPendientes.erase(it);
      return 0;
    }
  }
  return 1;
}

// The name has to match exactly, case included, unlike in the other lookups. A value v becomes (v
// v v). A parameter that already has the suffix doesn't match, so it isn't wrapped twice.
int32_t EditorMacroHandle::MakePerLevel(const char* szNombre) {
  if (!szNombre) return 1;
  for (EditorEntry& e : m_lPendientes) {
    if (e.m_Clave != szNombre || !e.m_pValor) continue;
    auto pLista = std::make_unique<EditorListNode>();
    for (int32_t i = 0; i < kNiveles; ++i) pLista->Append(e.m_pValor->Clone());
    pLista->SetParent(m_pNodo);
    e.m_Clave += SUFIJO_NIVELES;
    e.m_pValor = std::move(pLista);
    return 0;
  }
  return 1;
}

// Keeps the value of level 0 and discards the other levels; without a level 0 nothing changes and
// the result is 1.
int32_t EditorMacroHandle::MakeSingle(const char* szNombre) {
  if (!szNombre) return 1;
  const std::string buscado = std::string(szNombre) + SUFIJO_NIVELES;
  for (EditorEntry& e : m_lPendientes) {
    if (!IgualesSinCaso(e.m_Clave.c_str(), buscado.c_str()) || !e.m_pValor) continue;
    const EditorNode* pNivel0 = e.m_pValor->GetChild(0);
    // Taken before the entry's value is replaced, since pNivel0 lies inside the list which that
    // assignment destroys.
    std::unique_ptr<EditorNode> p = pNivel0 ? Entering(pNivel0) : nullptr;
    if (!p) return 1;
    e.m_Clave = szNombre;
    e.m_pValor = std::move(p);
    return 0;
  }
  return 1;
}

bool EditorMacroHandle::IsPerLevel(const char* szNombre) const {
  if (!szNombre) return false;
  for (const EditorEntry& e : m_lPendientes) {
    const char* resto = nullptr;
    if (Empieza(e.m_Clave, szNombre, &resto) && *resto == '<') return true;
  }
  return false;
}

// The buffer is emptied first, so a missing parameter leaves "" in it; the null result is what
// tells it from an empty value.
const char* EditorMacroHandle::GetParamText(const char* szNombre, char* pBuffer, int32_t iTam, int32_t iNivel) const {
  if (pBuffer && iTam > 0) pBuffer[0] = '\0';
  const EditorNode* p = GetParam(szNombre, iNivel);
  return p ? p->GetText(pBuffer, iTam) : nullptr;
}

// Replaces the value of each entry whose whole name matches, suffix included, and doesn't stop at
// the first. It adds no entry when none matches, and the message is logged even for null
// arguments.
void EditorMacroHandle::EditVar(const char* szNombre, const EditorNode* pNodo) {
  GLOG("ERR: Llamada a CEditorDlg->EditVar( %s ), que est\xE1 obsoleta\n", szNombre ? szNombre : "");
  if (!szNombre || !pNodo) return;
  for (EditorEntry& e : m_lPendientes)
    if (IgualesSinCaso(e.m_Clave.c_str(), szNombre)) e.m_pValor = Entering(pNodo);
}
