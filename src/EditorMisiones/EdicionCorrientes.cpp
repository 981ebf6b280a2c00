// The currents editor's model: its reading, writing, game-view events and marks.
#include "EditorMisiones/EdicionCorrientes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/EdicionRailes.h"
#include "EditorMisiones/EditorNodes.h"

namespace {

// Keeps a scenario's currents as two lists, segments and zone records, and converts them from and
// to node trees. Carga fills both lists. A mouse move picks a segment or one of its ends, and the
// drag, wheel and DEL handlers act on that pick, while zones are changed by name through FijaTipo
// and Registro. The two save methods build new trees and leave the model as it was. Zone blocks of
// another type travel through as clones.
std::unique_ptr<EditorNode> TextoCorriente(const char* sz) { return std::make_unique<EditorValueNode>(sz); }

// Speeds are written as whole numbers. Sixteen characters hold the longest 32-bit value, 11 with
// its sign, and the terminator.
std::unique_ptr<EditorNode> EnteroCorriente(float f) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", det::to_int32(f));
  return TextoCorriente(sz);
}

std::unique_ptr<EditorNode> Punto3(const TVector3& p) {
  auto l = std::make_unique<EditorListNode>();
  for (float f : {p.x, p.y, p.z}) {
    // The largest float takes 39 digits in %f, which with the sign, the point and six decimals
    // makes 47 characters plus the terminator.
    char sz[48];
    std::snprintf(sz, sizeof sz, "%f", double(f));
    l->Append(TextoCorriente(sz));
  }
  return l;
}

TVector3 Vector3(const EditorNode* b, const char* szClave) {
  float v[3] = {0, 0, 0};
  if (b) b->GetKeyVector3(szClave, v);
  return {v[0], v[1], v[2]};
}

}  // namespace

int32_t EdicionCorrientes::TipoDeNombre(const char* szNombre) {
  return szNombre && std::strcmp(szNombre, "DESDE_PUNTO") == 0 ? ZonaCorriente::DESDE_PUNTO : 0;
}

void EdicionCorrientes::Carga(const EditorNode& bloque) {
  m_Segmentos.clear();
  m_Zonas.clear();
  const EditorNode* pLineas = bloque.GetByKey("LINEAS");
  for (int32_t i = 0; pLineas && i < pLineas->GetCount(); ++i) {
    const EditorNode* b = pLineas->GetChild(i);
    m_Segmentos.push_back({Vector3(b, "P0"), Vector3(b, "P1"), b->GetKeyFloat("VEL")});
  }
  const EditorNode* pZonas = bloque.GetByKey("ZONAS");
  for (int32_t i = 0; pZonas && i < pZonas->GetCount(); ++i) {
    const EditorNode* b = pZonas->GetChild(i);
    auto z = std::make_unique<ZonaCorriente>();
    char sz[256] = {};
    if (const char* t = b->GetKeyText("ZONA", sz, sizeof sz)) z->zona = t;
    const EditorNode* c = b->GetByKey("CORRIENTE");
    char szTipo[51] = {};
    // CORRIENTE is a list whose first item is the type's name and whose second is the block with
    // its parameters.
    const EditorNode* pTipo = c ? c->GetChild(0) : nullptr;
    if (pTipo) pTipo->GetText(szTipo, sizeof szTipo);
    z->iTipo = TipoDeNombre(szTipo);
    if (z->iTipo == ZonaCorriente::DESDE_PUNTO) {
      const EditorNode* p = c->GetChild(1);
      z->vPunto = Vector3(p, "XYZ");
      z->fVel = p ? p->GetKeyFloat("VEL") : 0.0f;
    } else {
      // The zone's name is read in this case too, so FijaTipo can find the block and replace it.
      z->pTalCual = b->Clone();
    }
    m_Zonas.push_back(std::move(z));
  }
}

std::unique_ptr<EditorNode> EdicionCorrientes::GuardaLineas() const {
  auto l = std::make_unique<EditorListNode>();
  for (const SegmentoCorriente& s : m_Segmentos) {
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("P0", Punto3(s.p0));
    b->Append("P1", Punto3(s.p1));
    b->Append("VEL", EnteroCorriente(s.fVel));
    l->Append(std::move(b));
  }
  return l;
}

std::unique_ptr<EditorNode> EdicionCorrientes::GuardaZonas() const {
  auto l = std::make_unique<EditorListNode>();
  for (const auto& z : m_Zonas) {
    if (z->pTalCual) {
      // Cloned again and not moved out, so the model stays whole and can be saved more than once.
      l->Append(z->pTalCual->Clone());
      continue;
    }
    auto b = std::make_unique<EditorBlockNode>();
    if (!z->zona.empty()) b->Append("ZONA", TextoCorriente(z->zona.c_str()));
    auto p = std::make_unique<EditorBlockNode>();
    if (z->iTipo == ZonaCorriente::DESDE_PUNTO) {
      p->Append("XYZ", Punto3(z->vPunto));
      p->Append("VEL", EnteroCorriente(z->fVel));
    }
    auto c = std::make_unique<EditorListNode>();
    c->Append(TextoCorriente("DESDE_PUNTO"));
    c->Append(std::move(p));
    b->Append("CORRIENTE", std::move(c));
    l->Append(std::move(b));
  }
  return l;
}

// A zone present only as a block kept as read gives null, as if it had no record.
ZonaCorriente* EdicionCorrientes::Registro(const std::string& zona) {
  for (const auto& z : m_Zonas)
    if (z->zona == zona && !z->pTalCual) return z.get();
  return nullptr;
}

void EdicionCorrientes::FijaTipo(const std::string& zona, int32_t iTipo) {
  // A block kept as read for the zone gives way to the record chosen for it.
  const auto sobra = [&](const auto& z) { return z->zona == zona && (iTipo == 0 || z->pTalCual); };
  // Type 0 drops everything held for the zone. Another type drops only blocks kept as read, and
  // only when there is no editable record yet. A pointer obtained from Registro is dead once its
  // record is removed here.
  if (iTipo == 0 || !Registro(zona)) m_Zonas.erase(std::remove_if(m_Zonas.begin(), m_Zonas.end(), sobra), m_Zonas.end());
  if (iTipo == 0) return;
  ZonaCorriente* z = Registro(zona);
  if (!z) {
    m_Zonas.push_back(std::make_unique<ZonaCorriente>());
    z = m_Zonas.back().get();
    z->zona = zona;
  }
  // An existing record keeps its point and speed; only the type changes.
  z->iTipo = iTipo;
}

void EdicionCorrientes::OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e) {
  if (c.bIzquierdo && m_iExtremo >= 0) {
    // The end's index holds both parts: 5 means segment 5 / 2 = 2 and, being odd, its end p1.
    SegmentoCorriente& s = m_Segmentos[size_t(m_iExtremo / 2)];
    (m_iExtremo % 2 ? s.p1 : s.p0) = c.vMundo;
    return;
  }
  m_iSegmento = m_iExtremo = -1;
  for (size_t i = 0; i < m_Segmentos.size(); ++i) {
    const TPunto2F a = e.AVisor(m_Segmentos[i].p0), b = e.AVisor(m_Segmentos[i].p1);
    // Passing the same point twice makes DistanciaSegmento return the distance to that point. Ends
    // are tried before the line, since near an end the line is within reach too. The first segment
    // hit wins.
    if (EdicionFachadas::DistanciaSegmento(c.vVisor, a, a) < DIST_PICK) m_iExtremo = int32_t(i * 2);
    else if (EdicionFachadas::DistanciaSegmento(c.vVisor, b, b) < DIST_PICK) m_iExtremo = int32_t(i * 2 + 1);
    else if (EdicionFachadas::DistanciaSegmento(c.vVisor, a, b) < DIST_PICK) m_iSegmento = int32_t(i);
    else continue;
    return;
  }
}

void EdicionCorrientes::OnLeftDown(const CursorFachadas& c) {
  if (!c.bSector || m_iExtremo >= 0) return;
  // Pressing at A and then B makes the segment A-B. A further press at C with Ctrl makes B-C at
  // once, starting from the last point; without Ctrl, C begins a new pair.
  if (m_bPendiente || (c.bCtrl && !m_Segmentos.empty())) {
    m_Segmentos.push_back({m_vUltimo, c.vMundo, 1.0f});
    m_bPendiente = false;
  } else {
    m_bPendiente = true;
  }
  m_vUltimo = c.vMundo;
}

void EdicionCorrientes::OnWheel(int32_t iPasos) {
  if (m_iSegmento < 0) return;
  float& v = m_Segmentos[size_t(m_iSegmento)].fVel;
  // Each call moves the speed by one whatever the number of steps. Raising stops once it is 3 or
  // more and lowering once it is 1 or less, so 1 goes to 2, then 3, and stays there.
  if (iPasos > 0) {
    if (v < 3) v += 1;
  } else if (v > 1) {
    v -= 1;
  }
}

void EdicionCorrientes::OnKeyDown(int32_t iTecla) {
  if (iTecla != TECLA_SUPR || m_iSegmento < 0) return;
  m_Segmentos.erase(m_Segmentos.begin() + m_iSegmento);
  // The index would now name the following segment or run past the end.
  m_iSegmento = -1;
}

void EdicionCorrientes::Dibuja(const EntornoFachadas& e, LienzoFachadas& l) const {
  constexpr uint16_t ROJO = 0xF800, AMARILLO = 0xFFE0, VERDE = 0x07E0, BLANCO = 0xFFFF;
  if (m_bPendiente) l.Cuadrado(m_vUltimo, 3, ROJO);
  char sz[16];
  for (size_t i = 0; i < m_Segmentos.size(); ++i) {
    const SegmentoCorriente& s = m_Segmentos[i];
    l.Linea(s.p0, s.p1, int32_t(i) == m_iSegmento ? ROJO : AMARILLO);
    l.Cuadrado(s.p0, 3, ROJO);
    l.Cuadrado(s.p1, 3, ROJO);
    const TVector3 m{(s.p0.x + s.p1.x) / 2, (s.p0.y + s.p1.y) / 2, (s.p0.z + s.p1.z) / 2};
    // The arrow goes from the middle towards p1, which shows the direction of the current.
    DibujaFlechaVisor(l, e.AVisor(m), e.AVisor(s.p1), VERDE);
    std::snprintf(sz, sizeof sz, "%d", det::to_int32(s.fVel));
    l.Texto(m, BLANCO, sz);
  }
  for (const auto& z : m_Zonas) {
    if (z->pTalCual || z->iTipo != ZonaCorriente::DESDE_PUNTO) continue;
    l.Cuadrado(z->vPunto, 5, VERDE);
    std::snprintf(sz, sizeof sz, "%d", det::to_int32(z->fVel));
    l.Texto(z->vPunto, AMARILLO, sz);
  }
}
