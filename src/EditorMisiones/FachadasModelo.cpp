// The facade model's reading from and writing to the "FACHADAS" entries.
#include "EditorMisiones/FachadasModelo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "EditorMisiones/EditorNodes.h"

namespace {

// The keys the model shows; every other key of an entry is kept as it stands.
constexpr const char* kClavesModelo[] = {"BASE", "LADOIZQ", "LADODER", "PUNTOS_INTERMEDIOS", "RECTANGULOS",
                                         "ELEMENTOS_SOBRE_FACHADA", "ID", "ESC", "FLAGS", "ZONASELCRECE"};

// Ties a flag's bit to its word in the file. CargaFlags and Bloque share the table, so reading and
// writing cannot disagree on a word.
struct TFlag {
  uint32_t uBit;
  const char* szPalabra;
};
// Words are written in this order, whatever order they were read in. A new flag also has to join
// the mask in Bloque, or it will not be written when it is the sole one set.
constexpr TFlag kFlags[] = {{EditorFacade::CRAMPEABLE, "CRAMPEABLE"},
                            {EditorFacade::ESCALABLE, "ESCALABLE"},
                            {EditorFacade::BASE_INACCESIBLE, "BASE_INACCESIBLE"}};

// Separates the keys the model rebuilds from those it carries along in otrasClaves. A key that
// Bloque writes but the list lacks would come out twice: once from the model and once from its
// kept copy.
bool EsClaveModelo(const std::string& clave) {
  for (const char* c : kClavesModelo)
    if (clave == c) return true;
  return false;
}

// Starts from zeros, so a missing block gives the origin.
TVector3 Vector(const EditorNode* pBloque, const char* szClave) {
  float v[3] = {0, 0, 0};
  if (pBloque) pBloque->GetKeyVector3(szClave, v);
  return {v[0], v[1], v[2]};
}

// Empty when the block is missing or GetKeyText finds nothing; otherwise the text up to the first
// zero in the buffer.
std::string Texto(const EditorNode* pBloque, const char* szClave, size_t iTam) {
  std::vector<char> buf(iTam, '\0');
  if (!pBloque || !pBloque->GetKeyText(szClave, buf.data(), static_cast<int32_t>(iTam))) return {};
  return buf.data();
}

// Distance in plan; height plays no part.
float DistanciaXY(const TVector3& a, float x, float y) { return std::hypot(x - a.x, y - a.y); }

// A missing side is left at its defaults. Connections get just the ID they name, with a null
// pointer: the facade may come later in the file, so ResuelveConexiones looks it up once all are
// loaded.
void CargaLado(const EditorNode* pLado, EditorFacadeSide& lado) {
  lado = {};
  if (!pLado) return;
  lado.fAltura = pLado->GetKeyFloat("ALTURAREAL");
  const EditorNode* pConexiones = pLado->GetByKey("CONEXIONES");
  for (int32_t i = 0; pConexiones && i < pConexiones->GetCount(); ++i)
    if (const EditorNode* c = pConexiones->GetChild(i); c && c->GetType() == EditorNode::TIPO_BLOQUE)
      lado.conexiones.push_back({nullptr, c->GetKeyInt("FACHADA")});
}

EditorFacadeVertex Vertice(const TVector3& p, uint8_t bIzq, uint8_t bDer) {
  EditorFacadeVertex v;
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.bBaseIzq = bIzq;
  v.bBaseDer = bDer;
  return v;
}

// Builds the outline in a fixed order: left base, right base, right top, the intermediate points,
// left top. Bases and sides must be loaded before. With both bases at z 0, heights 5 (left) and 7
// (right) and one intermediate point there are five vertices: [2] has z 7 and [4] has z 5. Bloque
// gets the heights back by these positions.
void CargaContorno(const EditorNode& e, EditorFacade& f) {
  f.contorno.push_back(Vertice(f.vBaseIzq, 1, 0));
  f.contorno.push_back(Vertice(f.vBaseDer, 0, 1));
  f.contorno.push_back(Vertice({f.vBaseDer.x, f.vBaseDer.y, f.vBaseDer.z + f.ladoDer.fAltura}, 0, 0));
  const EditorNode* pPuntos = e.GetByKey("PUNTOS_INTERMEDIOS");
  for (int32_t i = 0; pPuntos && i < pPuntos->GetCount(); ++i) {
    const EditorNode* p = pPuntos->GetChild(i);
    if (!p) continue;
    float v[3] = {0, 0, 0};
    p->GetVector3(v);
    EditorFacadeVertex vert = Vertice({v[0], v[1], v[2]}, 0, 0);
    vert.bIntermedio = 1;
    // Measured from the left base: with the base at (0, 0), a point at (3, 4) gets 5.
    vert.dist = DistanciaXY(f.vBaseIzq, v[0], v[1]);
    f.contorno.push_back(vert);
  }
  // Has to stay last: Bloque takes the left height from the final vertex.
  f.contorno.push_back(Vertice({f.vBaseIzq.x, f.vBaseIzq.y, f.vBaseIzq.z + f.ladoIzq.fAltura}, 0, 0));
}

void CargaRectangulos(const EditorNode& e, EditorFacade& f) {
  const EditorNode* pLista = e.GetByKey("RECTANGULOS");
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    const EditorNode* r = pLista->GetChild(i);
    if (!r || r->GetType() != EditorNode::TIPO_BLOQUE) continue;
    EditorFacadeRectangle rect;
    rect.vSuperiorIzquierda = Vector(r, "SUPERIOR_IZQUIERDA");
    rect.vInferiorDerecha = Vector(r, "INFERIOR_DERECHA");
    // Any non-zero value becomes 1, so two models compare equal whatever number the file used.
    rect.bBajo = r->GetKeyInt("BAJO") != 0 ? 1 : 0;
    const EditorNode* pBichos = r->GetByKey("BICHOS_ASOCIADOS");
    for (int32_t k = 0; pBichos && k < pBichos->GetCount(); ++k)
      if (const EditorNode* b = pBichos->GetChild(k); b && b->GetType() == EditorNode::TIPO_VALOR)
        rect.tokens.emplace_back(b->GetText(nullptr, 0));
    f.rectangulos.push_back(std::move(rect));
  }
}

// Needs the outline already built, since each element names one of its edges by number.
void CargaElementos(const EditorNode& e, EditorFacade& f) {
  const EditorNode* pLista = e.GetByKey("ELEMENTOS_SOBRE_FACHADA");
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    const EditorNode* n = pLista->GetChild(i);
    if (!n || n->GetType() != EditorNode::TIPO_BLOQUE) continue;
    EditorFacadeElement el;
    el.elemento = Texto(n, "ELEMENTO", EditorFacadeElement::TAM_ELEMENTO);
    el.tipo = Texto(n, "TIPO", EditorFacadeElement::TAM_TIPO);
    el.iArista = n->GetKeyInt("ARISTA");
    // An edge past the outline would read vertices that do not exist.
    if (!f.AristaValida(el.iArista)) {
      GLOG("WAR: [Editor] Fachada %d: ARISTA %d fuera del contorno, elemento descartado\n", f.iId, el.iArista);
      continue;
    }
    f.elementos.push_back(std::move(el));
  }
  // The elements hold copies of their edge's end points, filled in once the list is complete.
  f.RefrescaAristasElementos();
}

// Bits are added with OR, so a repeated word changes nothing; a word outside kFlags sets no bit.
void CargaFlags(const EditorNode& e, EditorFacade& f) {
  const EditorNode* pFlags = e.GetByKey("FLAGS");
  for (int32_t i = 0; pFlags && i < pFlags->GetCount(); ++i) {
    const EditorNode* w = pFlags->GetChild(i);
    if (!w || w->GetType() != EditorNode::TIPO_VALOR) continue;
    const char* sz = w->GetText(nullptr, 0);
    for (const TFlag& fl : kFlags)
      if (sz && std::strcmp(sz, fl.szPalabra) == 0) f.uFlags |= fl.uBit;
  }
}

// --- Writing --------------------------------------------------------------------------------

std::unique_ptr<EditorNode> Valor(const char* sz) { return std::make_unique<EditorValueNode>(sz); }

std::unique_ptr<EditorNode> Entero(int32_t i) { return Valor(std::to_string(i).c_str()); }

// Written with six decimals: 1.5 becomes "1.500000". The buffer has room for the largest float,
// which takes 39 digits before the point.
std::unique_ptr<EditorNode> Numeros(const TVector3& p) {
  auto l = std::make_unique<EditorListNode>();
  for (float f : {p.x, p.y, p.z}) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(f));
    l->Append(Valor(sz));
  }
  return l;
}

// The height comes from the caller, who takes it from the outline, and not from lado.fAltura,
// which holds the value read.
std::unique_ptr<EditorNode> Lado(const EditorFacadeSide& lado, float fAltura) {
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("ALTURAREAL", Entero(AlturaEntera(fAltura)));
  auto conexiones = std::make_unique<EditorListNode>();
  for (const EditorFacadeConnection& c : lado.conexiones) {
    auto r = std::make_unique<EditorBlockNode>();
    // A resolved connection writes the facade's present ID. An unresolved one writes the ID it was
    // read with, so a link to a facade outside the model survives loading and saving.
    r->Append("FACHADA", Entero(c.pFachada ? c.pFachada->iId : c.iIdLeido));
    conexiones->Append(std::move(r));
  }
  b->Append("CONEXIONES", std::move(conexiones));
  return b;
}

std::unique_ptr<EditorNode> Rectangulos(const EditorFacade& f) {
  auto l = std::make_unique<EditorListNode>();
  for (const EditorFacadeRectangle& r : f.rectangulos) {
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("SUPERIOR_IZQUIERDA", Numeros(r.vSuperiorIzquierda));
    b->Append("INFERIOR_DERECHA", Numeros(r.vInferiorDerecha));
    auto tokens = std::make_unique<EditorListNode>();
    for (const std::string& t : r.tokens) tokens->Append(Valor(t.c_str()));
    b->Append("BICHOS_ASOCIADOS", std::move(tokens));
    // Left out when clear.
    if (r.bBajo) b->Append("BAJO", Valor("1"));
    l->Append(std::move(b));
  }
  return l;
}

std::unique_ptr<EditorNode> Elementos(const EditorFacade& f) {
  auto l = std::make_unique<EditorListNode>();
  for (const EditorFacadeElement& e : f.elementos) {
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("ARISTA", Entero(e.iArista));
    // Empty texts are left out rather than written as empty values.
    if (!e.tipo.empty()) b->Append("TIPO", Valor(e.tipo.c_str()));
    if (!e.elemento.empty()) b->Append("ELEMENTO", Valor(e.elemento.c_str()));
    l->Append(std::move(b));
  }
  return l;
}

std::unique_ptr<EditorNode> Bloque(const EditorFacade& f, const ResolutorEscenarios& escenarios) {
  auto b = std::make_unique<EditorBlockNode>();
  auto base = std::make_unique<EditorBlockNode>();
  base->Append("BASEIZQ", Numeros(f.vBaseIzq));
  base->Append("BASEDER", Numeros(f.vBaseDer));
  b->Append("BASE", std::move(base));
  const size_t n = f.contorno.size();
  // Heights are differences along the outline: with z values 0, 0, 7, 9, 5 the left side is 5 - 0
  // = 5 and the right side 7 - 0 = 7. Fewer than four vertices means there are no complete sides,
  // and both heights are 0.
  const float fIzq = n >= 4 ? f.contorno[n - 1].z - f.contorno[0].z : 0.0f;
  const float fDer = n >= 4 ? f.contorno[2].z - f.contorno[1].z : 0.0f;
  b->Append("LADOIZQ", Lado(f.ladoIzq, fIzq));
  b->Append("LADODER", Lado(f.ladoDer, fDer));
  auto puntos = std::make_unique<EditorListNode>();
  // The four corners are not written as points: BASE and the two side heights are enough for
  // CargaContorno to rebuild them.
  for (const EditorFacadeVertex& v : f.contorno)
    if (v.bIntermedio) puntos->Append(Numeros(v.Punto()));
  b->Append("PUNTOS_INTERMEDIOS", std::move(puntos));
  b->Append("RECTANGULOS", Rectangulos(f));
  b->Append("ELEMENTOS_SOBRE_FACHADA", Elementos(f));
  b->Append("ID", Entero(f.iId));
  // When the index has no name, the text read from the file is written back, so a scenario the
  // resolver does not know is not lost.
  const char* szEsc = escenarios.nombre ? escenarios.nombre(f.iEscenario) : nullptr;
  b->Append("ESC", Valor(szEsc ? szEsc : f.escenarioLeido.c_str()));
  // Tests the known bits rather than the whole of uFlags, so that other bits do not produce an
  // empty list.
  if (f.uFlags & (EditorFacade::CRAMPEABLE | EditorFacade::ESCALABLE | EditorFacade::BASE_INACCESIBLE)) {
    auto flags = std::make_unique<EditorListNode>();
    for (const TFlag& fl : kFlags)
      if (f.uFlags & fl.uBit) flags->Append(Valor(fl.szPalabra));
    b->Append("FLAGS", std::move(flags));
  }
  // Carga looks at the key's presence and not at its value, so it must be absent when the flag is
  // off.
  if (f.bCrece) b->Append("ZONASELCRECE", Valor("1"));
  // Cloned, not moved: the model keeps its own copies and can be written again.
  for (const EditorEntry& e : f.otrasClaves)
    if (e.m_pValor) b->Append(e.m_Clave, e.m_pValor->Clone());
  return b;
}

// Exact comparison without tolerance; a point with a NaN is not equal even to itself.
bool Igual(const TVector3& a, const TVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool FachadasIguales(const ModeloFachadas& ma, const EditorFacade& a, const ModeloFachadas& mb, const EditorFacade& b) {
  // The sizes are compared here first, so the loops below can index `b` with the positions of `a`.
  if (a.iId != b.iId || a.iEscenario != b.iEscenario || !Igual(a.vBaseIzq, b.vBaseIzq) || !Igual(a.vBaseDer, b.vBaseDer) ||
      a.bCrece != b.bCrece || a.uFlags != b.uFlags || a.contorno.size() != b.contorno.size() ||
      a.rectangulos.size() != b.rectangulos.size() || a.elementos.size() != b.elementos.size() ||
      a.otrasClaves.size() != b.otrasClaves.size())
    return false;
  for (size_t i = 0; i < a.contorno.size(); ++i) {
    const EditorFacadeVertex &va = a.contorno[i], &vb = b.contorno[i];
    if (!Igual(va.Punto(), vb.Punto()) || va.bIntermedio != vb.bIntermedio || va.bBaseIzq != vb.bBaseIzq ||
        va.bBaseDer != vb.bBaseDer)
      return false;
  }
  for (size_t i = 0; i < a.rectangulos.size(); ++i) {
    const EditorFacadeRectangle &ra = a.rectangulos[i], &rb = b.rectangulos[i];
    if (!Igual(ra.vSuperiorIzquierda, rb.vSuperiorIzquierda) || !Igual(ra.vInferiorDerecha, rb.vInferiorDerecha) ||
        ra.tokens != rb.tokens || ra.bBajo != rb.bBajo)
      return false;
  }
  for (size_t i = 0; i < a.elementos.size(); ++i) {
    const EditorFacadeElement &ea = a.elementos[i], &eb = b.elementos[i];
    if (ea.iArista != eb.iArista || ea.tipo != eb.tipo || ea.elemento != eb.elemento) return false;
  }
  // Pointers of two models cannot be compared, so each connection is compared by its facade's
  // position: two links to the third facade of their own model both give 2. Unresolved ones give
  // -1 on both sides.
  const auto conexiones = [&](const EditorFacadeSide& la, const EditorFacadeSide& lb) {
    if (la.conexiones.size() != lb.conexiones.size()) return false;
    for (size_t i = 0; i < la.conexiones.size(); ++i)
      if (ma.Indice(la.conexiones[i].pFachada) != mb.Indice(lb.conexiones[i].pFachada)) return false;
    return true;
  };
  return conexiones(a.ladoIzq, b.ladoIzq) && conexiones(a.ladoDer, b.ladoDer);
}

}  // namespace

// Heights reach this as differences of floats, so a whole number may arrive slightly off. Within
// 0.001 of an integer it is rounded, otherwise cut towards zero: 4.9997 gives 5, 4.6 gives 4 and
// -4.6 gives -4.
int32_t AlturaEntera(float fAltura) {
  // NaN has to leave before the clamp, which would let it through to a cast with no defined
  // result.
  if (std::isnan(fAltura)) return 0;
  // Keeps the cast within int32_t; infinities end at plus or minus 2,000,000,000.
  const double d = std::clamp(static_cast<double>(fAltura), -2.0e9, 2.0e9);
  const double r = std::round(d);
  return static_cast<int32_t>(std::abs(d - r) < 1.0e-3 ? r : std::trunc(d));
}

// Edge i runs from vertex i to vertex i + 1. As the end points are copies, this has to run again
// after the outline changes. An element whose edge is not valid keeps its former points.
void EditorFacade::RefrescaAristasElementos() {
  for (EditorFacadeElement& e : elementos) {
    if (!AristaValida(e.iArista)) continue;
    e.vInicio = contorno[size_t(e.iArista)].Punto();
    e.vFin = contorno[size_t(e.iArista) + 1].Punto();
  }
}

// Replaces the whole model, so pointers and references to earlier facades die here. The steps for
// an entry depend on each other: bases and sides before the outline, the outline before the
// elements, and the ID before the elements too, because their warning prints it.
void ModeloFachadas::Carga(const std::vector<const EditorNode*>& entradas, const ResolutorEscenarios& escenarios) {
  m_Fachadas.clear();
  int32_t iMayor = -1;
  bool bAlguna = false;
  for (const EditorNode* e : entradas) {
    if (!e || e->GetType() != EditorNode::TIPO_BLOQUE) {
      GLOG("WAR: [Editor] FACHADAS: una entrada no es un bloque, se ignora\n");
      continue;
    }
    auto f = std::make_unique<EditorFacade>();
    const EditorNode* pBase = e->GetByKey("BASE");
    f->vBaseIzq = Vector(pBase, "BASEIZQ");
    f->vBaseDer = Vector(pBase, "BASEDER");
    CargaLado(e->GetByKey("LADOIZQ"), f->ladoIzq);
    CargaLado(e->GetByKey("LADODER"), f->ladoDer);
    f->iId = e->GetKeyInt("ID");
    CargaContorno(*e, *f);
    CargaRectangulos(*e, *f);
    CargaElementos(*e, *f);
    // The first ID is taken as it is instead of being compared with the initial -1, so a file with
    // just the ID -5 goes on at -4.
    iMayor = bAlguna ? std::max(iMayor, f->iId) : f->iId;
    bAlguna = true;
    f->escenarioLeido = Texto(e, "ESC", 256);
    // Without a resolver the index is -1; the name read stays in escenarioLeido for writing back.
    f->iEscenario = escenarios.indice ? escenarios.indice(f->escenarioLeido.c_str()) : -1;
    CargaFlags(*e, *f);
    f->bCrece = e->HasKey("ZONASELCRECE");
    // The cast holds because entries that are not blocks were skipped above. Values are cloned, so
    // the model does not depend on the tree it was read from.
    for (const EditorEntry& en : static_cast<const EditorBlockNode*>(e)->GetEntries())
      if (!EsClaveModelo(en.m_Clave) && en.m_pValor) f->otrasClaves.push_back({en.m_Clave, en.m_pValor->Clone()});
    m_Fachadas.push_back(std::move(f));
  }
  // A huge ID must not wrap the next one round.
  m_iSiguienteId = bAlguna ? (iMayor == INT32_MAX ? INT32_MAX : iMayor + 1) : 0;
  ResuelveConexiones();
}

// Fills in the pointers from the IDs read. If two facades share an ID the first one is taken; if
// none has it the pointer stays null and the ID is kept for writing. The pointers stay good while
// m_Fachadas grows, because the facades live on the heap and not in the vector.
void ModeloFachadas::ResuelveConexiones() {
  const auto busca = [this](int32_t iId) -> EditorFacade* {
    for (auto& f : m_Fachadas)
      if (f->iId == iId) return f.get();
    return nullptr;
  };
  for (auto& f : m_Fachadas)
    for (EditorFacadeSide* lado : {&f->ladoIzq, &f->ladoDer})
      for (EditorFacadeConnection& c : lado->conexiones) c.pFachada = busca(c.iIdLeido);
}

// One new block per facade, in the model's order; the caller owns them.
std::vector<std::unique_ptr<EditorNode>> ModeloFachadas::Guarda(const ResolutorEscenarios& escenarios) const {
  std::vector<std::unique_ptr<EditorNode>> bloques;
  for (const auto& f : m_Fachadas) bloques.push_back(Bloque(*f, escenarios));
  return bloques;
}

// The reference lasts until the facade is removed or the model is loaded again; adding more
// facades does not move it.
EditorFacade& ModeloFachadas::Nueva() {
  auto f = std::make_unique<EditorFacade>();
  f->iId = m_iSiguienteId;
  // Stops at INT32_MAX instead of overflowing; from there on, new facades share that ID.
  if (m_iSiguienteId < INT32_MAX) ++m_iSiguienteId;
  m_Fachadas.push_back(std::move(f));
  return *m_Fachadas.back();
}

// Connections to the facade go first, on both sides of all the others, so none is left pointing at
// freed memory. `pFachada` must not be null, because unresolved connections hold null and would
// match it. The next ID is not lowered, so a removed facade's number is not handed out again.
void ModeloFachadas::Elimina(const EditorFacade* pFachada) {
  for (auto& f : m_Fachadas)
    for (EditorFacadeSide* lado : {&f->ladoIzq, &f->ladoDer})
      std::erase_if(lado->conexiones, [&](const EditorFacadeConnection& c) { return c.pFachada == pFachada; });
  std::erase_if(m_Fachadas, [&](const std::unique_ptr<EditorFacade>& f) { return f.get() == pFachada; });
}

// Gives -1 for null and for a facade of another model.
int32_t ModeloFachadas::Indice(const EditorFacade* pFachada) const {
  for (size_t i = 0; i < m_Fachadas.size(); ++i)
    if (m_Fachadas[i].get() == pFachada) return static_cast<int32_t>(i);
  return -1;
}

// Order counts, since facades are compared position by position. So does the next ID: a model that
// had a facade added and then removed holds the same facades as before but has moved on from, say,
// 4 to 5, and is not equal.
bool ModelosIguales(const ModeloFachadas& a, const ModeloFachadas& b) {
  if (a.Fachadas().size() != b.Fachadas().size() || a.GetSiguienteId() != b.GetSiguienteId()) return false;
  for (size_t i = 0; i < a.Fachadas().size(); ++i)
    if (!FachadasIguales(a, *a.Fachadas()[i], b, *b.Fachadas()[i])) return false;
  return true;
}
