// The route model's tables, and ESCALAS read into the model and written back.
#include "EditorMisiones/RutasModelo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "EditorMisiones/EditorNodes.h"

namespace {

// Converts the flat ESCALAS list into waypoints that own the orders following them, and back
// again. Carga walks the list once: a go-to-point or go-to-transfer element starts a waypoint, and
// later elements attach to the latest one. Elements it cannot interpret are cloned whole, so
// Guarda can write them back in their old places. Both directions use the same name tables, and
// both ask EntornoRutas about scenarios, doors or sectors, which the list itself does not hold.
struct TNombreRuta {
  int32_t iId;
  const char* szNombre;
};
// 7 stands before 6, as the editor has always listed them.
constexpr TNombreRuta kAcciones[] = {{0, "IR_A_PUNTO"},     {1, "IR_A_TRANSFER"},     {2, "ESPERAR"},         {3, "LEVANTARSE"},
                                 {4, "AGACHARSE"},      {5, "ENCORVARSE"},        {7, "ARRODILLARSE"},    {6, "ENCARARSE"},
                                 {8, "BUCEAR"},         {9, "EMERGER"},           {10, "ENLAZAR_CON_RUTA"}, {11, "LANZAR_TRIGGER"}};
// The words that MODO may hold; another word has no id and survives through modoCargado.
constexpr TNombreRuta kModos[] = {{0, "ANDANDO"}, {1, "CORRIENDO"}, {2, "AGACHADO"}, {3, "ENCORVADO"}};

// Compares exactly, with case. A null or unknown name gives -1, which Carga takes as the sign to
// keep an element raw.
template <size_t N>
int32_t IdDeRuta(const TNombreRuta (&t)[N], const char* sz) {
  for (const TNombreRuta& n : t)
    if (sz && std::strcmp(n.szNombre, sz) == 0) return n.iId;
  return -1;
}
// Searches by id and does not index, because the action table is not in id order: id 6 is
// ENCARARSE, but position 6 holds ARRODILLARSE.
template <size_t N>
const char* NombreDeRuta(const TNombreRuta (&t)[N], int32_t i) {
  for (const TNombreRuta& n : t)
    if (n.iId == i) return n.szNombre;
  return nullptr;
}

// The key's own text (no buffer: texts are as long as the file has them); empty when absent.
std::string TextoRuta(const EditorNode* pBloque, const char* szClave) {
  // The block, the key and its text may each be missing, and each case ends as an empty string.
  const EditorNode* v = pBloque ? pBloque->GetByKey(szClave) : nullptr;
  const char* sz = v ? v->GetText(nullptr, 0) : nullptr;
  return sz ? sz : "";
}

// The zeros are what remains when there is no block.
TVector3 XyzRuta(const EditorNode* pBloque) {
  float v[3] = {0, 0, 0};
  if (pBloque) pBloque->GetKeyVector3("XYZ", v);
  return {v[0], v[1], v[2]};
}

std::unique_ptr<EditorValueNode> ValorRuta(const std::string& s) { return std::make_unique<EditorValueNode>(s); }

// 64 bytes are enough for "%f" of any finite float: at most 39 digits before the point, 7
// characters after them and a sign. 1.5 becomes "1.500000".
std::string FormatoRuta(const char* szFormato, double d) {
  char sz[64];
  std::snprintf(sz, sizeof sz, szFormato, d);
  return sz;
}
std::string EnteroRuta(int64_t i) { return std::to_string(i); }

// Truncated toward zero, as "%d" of the cast.
int64_t TruncaRuta(float f) {
  // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
  // Converting NaN or a value beyond the range of int64_t would be undefined. -3.7 becomes -3.
  if (!(std::fabs(f) < 9.0e18f)) return 0;
  return static_cast<int64_t>(f);
}

// Makes the pair that Carga takes apart: the action's name as child 0, its block as child 1.
std::unique_ptr<EditorNode> ElementoRuta(const char* szAccion, std::unique_ptr<EditorBlockNode> pBloque) {
  auto l = std::make_unique<EditorListNode>();
  l->Append(ValorRuta(szAccion));
  l->Append(std::move(pBloque));
  return l;
}

}  // namespace

int32_t ModeloRuta::ActionId(const char* szNombre) { return IdDeRuta(kAcciones, szNombre); }
const char* ModeloRuta::ActionName(int32_t iId) { return NombreDeRuta(kAcciones, iId); }
int32_t ModeloRuta::GaitId(const char* szNombre) { return IdDeRuta(kModos, szNombre); }
const char* ModeloRuta::GaitName(int32_t iId) { return NombreDeRuta(kModos, iId); }

// Compares addresses, not contents, so two equal waypoints are told apart; -1 for one that is not
// in this route.
int32_t ModeloRuta::Indice(const EditorWaypoint* w) const {
  for (size_t i = 0; i < m_Escalas.size(); ++i)
    if (m_Escalas[i].get() == w) return static_cast<int32_t>(i);
  return -1;
}

// Raw orders are passed over, here and in QuitaOrden, since their action was never understood.
bool ModeloRuta::HasOrder(const EditorWaypoint& w, int32_t iAccion) {
  for (const EditorWaypointOrder& o : w.ordenes)
    if (o.iAccion == iAccion && !o.pCrudo) return true;
  return false;
}

// Removes the first match and returns at once, because the erase makes the iterator invalid.
// Further orders of the same kind stay; false means there was none.
bool ModeloRuta::QuitaOrden(EditorWaypoint& w, int32_t iAccion) {
  for (auto it = w.ordenes.begin(); it != w.ordenes.end(); ++it) {
    if (it->iAccion != iAccion || it->pCrudo) continue;
    w.ordenes.erase(it);
    return true;
  }
  return false;
}

// Drops the previous waypoints and preamble first; a null list therefore gives an empty route.
void ModeloRuta::Carga(const EditorNode* pEscalas, EntornoRutas& e) {
  m_Escalas.clear();
  m_Preambulo.clear();
  // Stays valid while m_Escalas grows, since the vector moves the owning pointers and not the
  // waypoints themselves.
  EditorWaypoint* pActual = nullptr;
  // bSubmarino is the state at the current place in the list, and each point copies it when it is
  // read.
  bool bSubmarino = false, bPrimerPunto = true;
  for (int32_t i = 0; pEscalas && i < pEscalas->GetCount(); ++i) {
    const EditorNode* pElemento = pEscalas->GetChild(i);
    const EditorNode* pNombre = pElemento ? pElemento->GetChild(0) : nullptr;
    const EditorNode* b = pElemento ? pElemento->GetChild(1) : nullptr;
    const char* szNombre = pNombre ? pNombre->GetText(nullptr, 0) : nullptr;
    // A null element or one without a name gets -1 here and is handled as an unknown action.
    const int32_t iAccion = ActionId(szNombre);
    if (iAccion == IR_A_PUNTO || iAccion == IR_A_TRANSFER) {
      auto w = std::make_unique<EditorWaypoint>();
      w->iTipo = iAccion == IR_A_PUNTO ? EditorWaypoint::PUNTO : EditorWaypoint::TRANSFER;
      // The word is kept beside its id so that an unknown mode, with iModo -1, can be written back
      // unchanged.
      w->modoCargado = TextoRuta(b, "MODO");
      w->iModo = GaitId(w->modoCargado.c_str());
      w->fVelocidad = b ? b->GetKeyFloat("VEL") : 0.0f;
      if (iAccion == IR_A_PUNTO) {
        w->vPos = w->vPosArrastre = XyzRuta(b);
        w->escenario = TextoRuta(b, "ESC");
        // Moves the view when the very first element is a point. With an order or a transfer in
        // front, the first point still sets the values below, but the view stays.
        if (i == 0) e.VeA(w->escenario.c_str(), w->vPos);
        if (bPrimerPunto) {
          bPrimerPunto = false;
          escenarioPrimero = escenarioUltimo = w->escenario;
          const int32_t iEsc = e.IndiceEscenario(w->escenario.c_str());
          // A route whose first point lies in a scenario with a diving exit starts in submarine
          // mode, before any BUCEAR is read.
          if (iEsc >= 0 && e.SalidaBuceo(iEsc) != -1) {
            bModoSubmarino = bSubmarino = true;
            iEscenarioSubmarino = iEsc;
            fProfundidad = e.Superficie(iEsc, w->vPos);
          }
        }
        // Set after the test above, so the first point already has the starting state.
        w->bSubmarino = bSubmarino;
        escenarioUltimo = w->escenario;
      } else {
        // A token that names no door is kept as it was written.
        w->puerta = TextoRuta(b, "IDA");
        PuertaRuta p;
        // If the door is unknown, the position and scenarios keep their defaults and the token
        // alone is carried through to Guarda.
        if (!w->puerta.empty() && e.Puerta(w->puerta.c_str(), p)) {
          w->vPos = w->vPosArrastre = p.vPos;
          const char* sz = e.NombreEscenario(p.iEscenario);
          w->escenario = sz ? sz : "";
          w->vDestinoPuerta = p.vDestino;
          sz = e.NombreEscenario(p.iEscenarioDestino);
          w->escenarioDestino = sz ? sz : "";
          // The route goes on from the far side of the door, so its latest scenario is the
          // destination's.
          escenarioUltimo = w->escenarioDestino;
        }
        w->puertaVuelta = TextoRuta(b, "VUELTA");
      }
      // Taken before the move, after which w would be null.
      pActual = w.get();
      m_Escalas.push_back(std::move(w));
      continue;
    }
    // Unknown actions, and orders with no waypoint before them, stay as they were read.
    std::shared_ptr<const EditorNode> crudo(pElemento ? pElemento->Clone() : nullptr);
    // Guarda writes the preamble before the first waypoint, so these elements keep their place at
    // the front.
    if (!pActual) {
      if (crudo) m_Preambulo.push_back(std::move(crudo));
      continue;
    }
    EditorWaypointOrder o;
    o.iAccion = iAccion;
    if (iAccion < 0) {
      o.pCrudo = std::move(crudo);
      if (o.pCrudo) pActual->ordenes.push_back(std::move(o));
      continue;
    }
    // Reads the argument of the actions that have one; without a block it is 0 or empty.
    switch (iAccion) {
      case ESPERAR: o.iTiempo = b ? b->GetKeyInt("TIEMPO") : 0; break;
      case ENCARARSE: o.fAngulo = b ? b->GetKeyFloat("ANGULO") : 0.0f; break;
      case ENLAZAR_CON_RUTA: o.ruta = TextoRuta(b, "RUTA"); break;
      case LANZAR_TRIGGER: o.trigger = TextoRuta(b, "TRIGGER"); break;
      case BUCEAR:
        pActual->bBucea = true;
        // Affects the points that follow, not the one just left. For point, BUCEAR, point,
        // EMERGER, point, starting on the surface, bSubmarino is false, true, false.
        bSubmarino = bModoSubmarino = true;
        break;
      case EMERGER:
        pActual->bEmerge = true;
        bSubmarino = bModoSubmarino = false;
        break;
      default: break;
    }
    pActual->ordenes.push_back(std::move(o));
  }
}

// Builds a new list and leaves the model unchanged, which is why the raw elements are cloned and
// not moved out.
std::unique_ptr<EditorListNode> ModeloRuta::Guarda(const EntornoRutas& e) const {
  auto lista = std::make_unique<EditorListNode>();
  for (const auto& p : m_Preambulo) lista->Append(p->Clone());
  for (const auto& pw : m_Escalas) {
    const EditorWaypoint& w = *pw;
    auto b = std::make_unique<EditorBlockNode>();
    // A known id wins over the loaded word, so a mode changed in the editor is what gets written.
    // With neither, MODO is left out.
    const char* szModo = GaitName(w.iModo);
    if (szModo) b->Append("MODO", ValorRuta(szModo));
    else if (!w.modoCargado.empty()) b->Append("MODO", ValorRuta(w.modoCargado));
    if (w.iTipo == EditorWaypoint::PUNTO) {
      float z = w.vPos.z;
      InfoSectorRuta s;
      // Coordinates are written as whole numbers. In a sector that is not flat the height goes up
      // to the next one, 12.3 to 13, where truncation would give 12, below the original height. If
      // no sector is found the height is truncated.
      if (e.Sector(e.IndiceEscenario(w.escenario.c_str()), w.vPos, s) && !s.bPlano) z = std::ceil(z);
      auto xyz = std::make_unique<EditorListNode>();
      xyz->Append(ValorRuta(EnteroRuta(TruncaRuta(w.vPos.x))));
      xyz->Append(ValorRuta(EnteroRuta(TruncaRuta(w.vPos.y))));
      xyz->Append(ValorRuta(EnteroRuta(TruncaRuta(z))));
      b->Append("XYZ", std::move(xyz));
      b->Append("ESC", ValorRuta(w.escenario));
      if (w.fVelocidad != 0) b->Append("VEL", ValorRuta(FormatoRuta("%f", w.fVelocidad)));
    } else {
      if (w.fVelocidad != 0) b->Append("VEL", ValorRuta(FormatoRuta("%f", w.fVelocidad)));
      if (!w.puerta.empty()) b->Append("IDA", ValorRuta(w.puerta));
      if (!w.puertaVuelta.empty()) b->Append("VUELTA", ValorRuta(w.puertaVuelta));
    }
    lista->Append(ElementoRuta(w.iTipo == EditorWaypoint::PUNTO ? "IR_A_PUNTO" : "IR_A_TRANSFER", std::move(b)));
    for (const EditorWaypointOrder& o : w.ordenes) {
      // Raw orders stand in the same sequence as the known ones, so their position among them is
      // kept.
      if (o.pCrudo) {
        lista->Append(o.pCrudo->Clone());
        continue;
      }
      const char* szAccion = ActionName(o.iAccion);
      // An id outside the table has no name to write, and the order is skipped.
      if (!szAccion) continue;
      auto ob = std::make_unique<EditorBlockNode>();
      switch (o.iAccion) {
        case ESPERAR: ob->Append("TIEMPO", ValorRuta(EnteroRuta(o.iTiempo))); break;
        // The angle loses its fraction on saving: 90.7 is written as 90.
        case ENCARARSE: ob->Append("ANGULO", ValorRuta(EnteroRuta(TruncaRuta(o.fAngulo)))); break;
        case ENLAZAR_CON_RUTA:
          if (!o.ruta.empty()) ob->Append("RUTA", ValorRuta(o.ruta));
          break;
        case LANZAR_TRIGGER:
          if (!o.trigger.empty()) ob->Append("TRIGGER", ValorRuta(o.trigger));
          break;
        default: break;
      }
      // Actions without an argument, such as LEVANTARSE, still get a block, an empty one.
      lista->Append(ElementoRuta(szAccion, std::move(ob)));
    }
  }
  return lista;
}
