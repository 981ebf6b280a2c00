// The left-right mirror image of a mission: every world x changes sign; angles, door frames,
// facades and the notebook follow their own rules.
//
// The edits have the observable effects of the node handles through which the editor makes every
// change: an exchange of two block entries deletes both and appends them again (they move to the
// end of their block, the one named first first), as does a rewritten key; exchanged macro
// parameters keep their places; rewritten list items are deleted and appended; copies lose the
// comments that stood inside them; the nearest open ancestor of a changed node, or the root, is
// marked modified. An exchange with one side missing changes neither side (a WAR line).
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorNodos_local.h"

namespace {

// What a handle's commit marks: the nearest open ancestor of the changed node, else the root.
void MarcaCambio(EditorNode& nodo) {
  EditorNode* p = &nodo;
  while (!p->m_bAbierto && p->GetParent()) p = p->GetParent();
  p->m_bModificado = true;
}

void AvisaIntercambio(const char* szA, const char* szB) {
  GLOG("WAR: [Inversor] Falta %s o %s: no se intercambian\n", szA, szB);
}

EditorBlockNode* ComoBloque(EditorNode* p) {
  return p && p->GetType() == EditorNode::TIPO_BLOQUE ? static_cast<EditorBlockNode*>(p) : nullptr;
}
EditorListNode* ComoLista(EditorNode* p) {
  return p && p->GetType() == EditorNode::TIPO_LISTA ? static_cast<EditorListNode*>(p) : nullptr;
}

// Replaces the first entry of the key by the key with `pValor`, at the end of the block.
void ReemplazaAlFinal(EditorBlockNode& bloque, const char* szClave, std::unique_ptr<EditorNode> pValor) {
  bloque.RemoveEntry(szClave);
  pValor->SetParent(&bloque);
  bloque.Append(szClave, std::move(pValor));
}

void IntercambiaEntradas(EditorBlockNode* pBloque, const char* szA, const char* szB) {
  const EditorNode* a = pBloque ? pBloque->GetByKey(szA) : nullptr;
  const EditorNode* b = pBloque ? pBloque->GetByKey(szB) : nullptr;
  if (!a || !b) return AvisaIntercambio(szA, szB);
  std::unique_ptr<EditorNode> copiaA = a->Clone(), copiaB = b->Clone();
  ReemplazaAlFinal(*pBloque, szA, std::move(copiaB));
  ReemplazaAlFinal(*pBloque, szB, std::move(copiaA));
  MarcaCambio(*pBloque);
}

// A list's first `n` items deleted and `valores` appended as "%f".
void ReescribeNumeros(EditorListNode& lista, int32_t n, const float* valores, int32_t iCuantos) {
  EditorNodeList& hijos = lista.GetChildren();
  hijos.erase(hijos.begin(), hijos.begin() + std::min<ptrdiff_t>(n, ptrdiff_t(hijos.size())));
  for (int32_t i = 0; i < iCuantos; ++i) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%f", double(valores[i]));
    auto p = std::make_unique<EditorValueNode>(sz);
    p->SetParent(&lista);
    lista.Append(std::move(p));
  }
  MarcaCambio(lista);
}

// A list of three words "%d %d %d" of the truncated values.
std::unique_ptr<EditorNode> TernaEntera(float x, float y, float z) {
  auto p = std::make_unique<EditorListNode>();
  for (float f : {x, y, z}) p->Append(std::make_unique<EditorValueNode>(std::to_string(editor_nodos::TruncaEntero(f))));
  return p;
}

// A door angle in degrees as the 32-bit binary angle (2^32 a turn), truncated toward zero and kept
// modulo 2^32; worked out in 64 bits from the remainder of a turn, which the modulo keeps.
uint32_t AnguloBinario(int64_t iGrados) {
  const int64_t resto = iGrados % 360;  // the sign of iGrados, as the truncation wants
  return static_cast<uint32_t>(resto * (int64_t{1} << 32) / 360);
}

// The notebook's two points exchange, and P1's world x changes sign.
void ReglaLibreta(EditorNode* pLibreta) {
  EditorBlockNode* pBloque = ComoBloque(pLibreta);
  EditorBlockNode* p0 = ComoBloque(pBloque ? pBloque->GetByKey("P0") : nullptr);
  EditorBlockNode* p1 = ComoBloque(pBloque ? pBloque->GetByKey("P1") : nullptr);
  EditorListNode* l0 = ComoLista(p0 ? p0->GetByKey("LIBRETA") : nullptr);
  EditorListNode* l1 = ComoLista(p1 ? p1->GetByKey("LIBRETA") : nullptr);
  if (l0 && l1) {
    float a[2], b[2];
    l0->GetVector2(a);
    l1->GetVector2(b);
    ReescribeNumeros(*l0, 2, b, 2);
    ReescribeNumeros(*l1, 2, a, 2);
  } else {
    AvisaIntercambio("P0 LIBRETA", "P1 LIBRETA");
  }
  if (EditorNode* x = p1 ? p1->GetByKey("MUNDO_X") : nullptr) {
    x->MirrorCoordinate();
    MarcaCambio(*x);
  }
}

// A facade's rectangle keeps its heights and exchanges the horizontal places of its corners.
void ReglaRectangulo(EditorBlockNode& r) {
  float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  if (!r.GetKeyVector3("SUPERIOR_IZQUIERDA", a) || !r.GetKeyVector3("INFERIOR_DERECHA", b))
    return AvisaIntercambio("SUPERIOR_IZQUIERDA", "INFERIOR_DERECHA");
  ReemplazaAlFinal(r, "SUPERIOR_IZQUIERDA", TernaEntera(b[0], b[1], a[2]));
  ReemplazaAlFinal(r, "INFERIOR_DERECHA", TernaEntera(a[0], a[1], b[2]));
  MarcaCambio(r);
}

void ReglaFachada(EditorBlockNode& f) {
  IntercambiaEntradas(ComoBloque(f.GetByKey("BASE")), "BASEIZQ", "BASEDER");
  if (EditorListNode* pInter = ComoLista(f.GetByKey("PUNTOS_INTERMEDIOS"))) {
    EditorNodeList copias;
    EditorNodeList& hijos = pInter->GetChildren();
    for (auto h = hijos.rbegin(); h != hijos.rend(); ++h) copias.push_back((*h)->Clone());
    hijos.clear();
    for (auto& p : copias) {
      if (!p) continue;
      p->SetParent(pInter);
      pInter->Append(std::move(p));
    }
    MarcaCambio(*pInter);
  }
  if (EditorListNode* pRect = ComoLista(f.GetByKey("RECTANGULOS"))) {
    for (const auto& h : pRect->GetChildren())
      if (EditorBlockNode* r = ComoBloque(h.get())) ReglaRectangulo(*r);
  }
  IntercambiaEntradas(&f, "LADOIZQ", "LADODER");
}

void ReglaFachadas(EditorNode* pFachadas) {
  EditorListNode* pLista = ComoLista(pFachadas);
  if (!pLista) return;
  for (const auto& h : pLista->GetChildren())
    if (EditorBlockNode* f = ComoBloque(h.get())) ReglaFachada(*f);
}

bool EmpiezaPor(const std::string& s, const char* szPrefijo) { return s.rfind(szPrefijo, 0) == 0; }

}  // namespace

// --- Value ---

bool EditorValueNode::IsNumber() const {
  size_t i = !m_Texto.empty() && m_Texto[0] == '-' ? 1 : 0;
  for (; i < m_Texto.size(); ++i)
    if (!((m_Texto[i] >= '0' && m_Texto[i] <= '9') || m_Texto[i] == '.')) return false;
  return true;
}

void EditorValueNode::MirrorCoordinate() {
  if (!IsNumber()) return;
  SetText((!m_Texto.empty() && m_Texto[0] == '-' ? m_Texto.substr(1) : "-" + m_Texto).c_str());
}

void EditorValueNode::MirrorAngle() {
  if (!IsNumber()) return;
  int64_t v = GetInt();
  if (v < -179) {
    GLOG("WAR: [Inversor] Angulo menor de -179 grados. VALOR:%d\n", static_cast<int32_t>(v));
    v += 360;
  }
  const int64_t nuevo = !m_Texto.empty() && m_Texto[0] == '-' ? -180 - v : v <= 180 ? 180 - v : 540 - v;
  SetText(std::to_string(nuevo).c_str());
}

// --- List ---

bool EditorListNode::EsPunto() const {
  const size_t n = m_lHijos.size();
  if (n < 2 || n > 4) return false;
  for (size_t i = 0; i < n; ++i)
    if (m_lHijos[i]->IsNumber() != (i < 3)) return false;  // a number where the name goes, or a name in the point
  return true;
}

void EditorListNode::Mirror() {
  if (EsPunto()) {
    m_lHijos.front()->MirrorCoordinate();
    return;
  }
  for (size_t i = 0; i < m_lHijos.size(); ++i) {
    EditorNode* p = m_lHijos[i].get();
    const bool bSetAngulo = p->GetType() == TIPO_VALOR && !p->IsNumber() && !std::strcmp(p->GetText(nullptr, 0), "SET_ANGULO");
    if (!bSetAngulo) {
      p->Mirror();
      continue;
    }
    if (++i == m_lHijos.size()) return;
    EditorNode* pSiguiente = m_lHijos[i].get();
    if (pSiguiente->GetType() == TIPO_VALOR && pSiguiente->IsNumber()) pSiguiente->MirrorAngle();
  }
}

// --- Block ---

void EditorBlockNode::Mirror() {
  for (const EditorEntry& e : m_lEntradas) {
    const std::string& clave = e.m_Clave;
    EditorNode* v = e.m_pValor.get();
    if (!v) continue;
    if (EmpiezaPor(clave, "ANG") || EmpiezaPor(clave, "GIRO")) {
      v->MirrorAngle();
    } else if (clave == "LIBRETA") {
      ReglaLibreta(v);
    } else {
      if (clave == "FACHADAS") ReglaFachadas(v);
      v->Mirror();
    }
  }
}

// --- Macro ---

namespace {

void IntercambiaParametros(EditorMacroNode& m, const char* szA, const char* szB) {
  EditorEntry* a = m.FindParam(szA);
  EditorEntry* b = m.FindParam(szB);
  if (!a || !b || !a->m_pValor || !b->m_pValor) return AvisaIntercambio(szA, szB);
  std::unique_ptr<EditorNode> copiaA = a->m_pValor->Clone(), copiaB = b->m_pValor->Clone();
  a->m_pValor = std::move(copiaB);
  b->m_pValor = std::move(copiaA);
  a->m_pValor->SetParent(&m);
  b->m_pValor->SetParent(&m);
  MarcaCambio(m);
}

// The parameter takes a copy of the node, in its place, or at the end when it is missing.
void PonParametro(EditorMacroNode& m, const char* szNombre, const EditorNode& valor) {
  std::unique_ptr<EditorNode> copia = valor.Clone();
  copia->SetParent(&m);
  if (EditorEntry* e = m.FindParam(szNombre)) e->m_pValor = std::move(copia);
  else m.Append(szNombre, std::move(copia));
  MarcaCambio(m);
}

bool EsPuertaDoble(const EditorMacroNode& m) {
  const EditorNode* p = m.GetParam("PuertaDoble");
  return p && p->GetInt() != 0;
}

void ReglaPuertaFuera(EditorMacroNode& m) {
  EditorNode* pMarco = m.GetParam("MarcoPuerta");
  if (!pMarco) {
    GLOG("[Inversi\xF3n]: Una puerta exterior no tiene definido el marco de la ventana, no ser\xE1 invertida\n");
    return;
  }
  if (EsPuertaDoble(m)) {
    IntercambiaParametros(m, "PosGrafico", "PosGraficoDoble");
  } else if (const EditorNode* p2 = pMarco->GetByKey("MARCO_P2")) {
    PonParametro(m, "PosGrafico", *p2);
  } else {
    AvisaIntercambio("MarcoPuerta MARCO_P2", "PosGrafico");
  }
  IntercambiaEntradas(ComoBloque(pMarco), "MARCO_P1", "MARCO_P2");
}

// The leaf's graphic moves by its width along the door's angle less 90 degrees.
void ReglaPuertaDentro(EditorMacroNode& m) {
  if (EsPuertaDoble(m)) return IntercambiaParametros(m, "PosGrafico", "PosGraficoDoble");
  EditorListNode* pPos = ComoLista(m.GetParam("PosGrafico"));
  const EditorNode* pAncho = m.GetParam("AnchoGraf");
  const EditorNode* pAngulo = m.GetParam("Angulo");
  if (!pPos || !pAncho || !pAngulo) {
    GLOG("WAR: [Inversor] Puerta %s sin PosGrafico, AnchoGraf o Angulo: no se mueve su grafico\n",
         m.GetMacroName());
    return;
  }
  float p[3];
  pPos->GetVector3(p);
  const float w = pAncho->GetFloat();
  const double theta = double(AnguloBinario(int64_t{pAngulo->GetInt()} - 90)) * 6.283185307179586 / 4294967296.0;
  const float nuevo[3] = {p[0] + w * float(det::cos(theta)), p[1] + w * float(det::sin(theta)), p[2]};
  ReescribeNumeros(*pPos, 3, nuevo, 3);
}

}  // namespace

void EditorMacroNode::MirrorPorNombre() {
  if (m_Nombre == "PUERTA_FUERA") return ReglaPuertaFuera(*this);
  if (m_Nombre == "PUERTA_DENTRO" || m_Nombre == "PUERTA_ENTRE_INTERIORES") return ReglaPuertaDentro(*this);
  if (m_Nombre == "PUERTA_SECTOR") return IntercambiaParametros(*this, "basep0", "basep1");
  if (m_Nombre == "VALLA") IntercambiaEntradas(ComoBloque(GetParam("CValla")), "POSINI", "POSFIN");
}

void EditorMacroNode::Mirror() {
  MirrorPorNombre();
  for (const EditorEntry& p : m_lParametros) {
    EditorNode* v = p.m_pValor.get();
    if (!v) continue;
    const char* szNombre = p.m_Clave.c_str();
    if (IgualesSinCasoN(szNombre, "ANGULO", 6) || IgualesSinCasoN(szNombre, "MEJORA", 6)) v->MirrorAngle();
    else v->Mirror();
  }
}
