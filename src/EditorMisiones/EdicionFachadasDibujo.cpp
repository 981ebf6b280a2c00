// What the facade editor draws over the game view each frame: the step texts, the facade being
// built and every facade with its marks.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EditorMisiones/EdicionFachadas.h"

namespace {

TVector3 Medio(const TVector3& a, const TVector3& b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f}; }

float Dist3D(const TVector3& a, const TVector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Compares by address, so it finds the facade object itself and not one with equal values.
// DibujaConexiones uses it to learn which side of the other facade points back.
bool VuelveA(const EditorFacadeSide& lado, const EditorFacade* f) {
  for (const EditorFacadeConnection& c : lado.conexiones)
    if (c.pFachada == f) return true;
  return false;
}

// c1 and c2 are opposite corners of an upright rectangle. Each missing corner takes x and y from
// one and z from the other: c1 (0, 0, 100) and c2 (50, 0, 20) give a (50, 0, 100) and b (0, 0,
// 20). The red and green marks tell c1 from c2.
void DrawRectangle(LienzoFachadas& l, const TVector3& c1, const TVector3& c2, uint16_t uColor) {
  const TVector3 a{c2.x, c2.y, c1.z}, b{c1.x, c1.y, c2.z};
  l.Linea(c1, a, uColor);
  l.Linea(a, c2, uColor);
  l.Linea(c2, b, uColor);
  l.Linea(b, c1, uColor);
  l.Cuadrado(c1, 2, EdicionFachadas::ROJO);
  l.Cuadrado(c2, 2, EdicionFachadas::VERDE);
}

// The step texts of state 0, by what the cursor is over.
struct TTextos {
  // Unused lines are null, which Dibuja tests before drawing.
  const char* lineas[3];
};
constexpr TTextos kElemento = {{"Edite las propiedades del elemento asociado a esta arista",
                                "pulsando el boton derecho del raton sobre la misma.",
                                "Puede eliminar la asociacion pulsando DEL."}};
constexpr TTextos kArista = {{"Clic boton izq. para insertar un punto en la arista",
                              "Clic boton der. para editar los flags de la arista",
                              "CONTROL + Clic boton izq. para asociar un elemento"}};
constexpr TTextos kIntermedio = {{"Puede mover este punto pulsando el boton izdo. sobre el y arrastrandolo",
                                  "Pulsando la tecla 'Supr' sobre este vertice lo borra", nullptr}};
constexpr TTextos kBase = {{"Puede mover este punto pulsando el boton izdo. sobre el y arrastrandolo",
                            "Si lo arrastra sobre la base de otra fachada, creara una conexion",
                            "Puede modificar solo la altura arrastrando con MAYS."}};
constexpr TTextos kEsquina = {{"Puede modificar la altura pulsando btn. izdo. y arrastrandolo", nullptr, nullptr}};
constexpr TTextos kRectangulo = {{"Si hay una puerta o ventana detras de este rectangulo, puede asociarla",
                                  "al mismo haciendo doble click sobre ella. Haga lo mismo para 'desasociarla'.",
                                  "Pulsando el btn. dcho. indica que el rectangulo esta en la base"}};
constexpr TTextos kActual = {{"Cree un rectangulo para definir zonas por donde no se puede pasar.",
                              "Para ello pulse boton izdo. y arrastre el cursor",
                              "Edite los flags de la fachada pulsando el boton derecho sobre la misma"}};
constexpr TTextos kNada = {{"Haga click en el mundo para definir el punto izquierdo de la base", nullptr, nullptr}};
// Indexed by m_iEstado, so the entries must keep the order of the state enum. The empty entry 0
// also serves states outside the table.
constexpr TTextos kEstados[] = {
    {{nullptr, nullptr, nullptr}},
    {{"Defina ahora el punto derecho de la base", nullptr, nullptr}},
    {{"Defina la altura de la fachada con el cursor. Terminar con boton izdo.", nullptr, nullptr}},
    {{"Defina los puntos intermedios de la fachada. Terminar con boton dcho.",
      "Los puntos deben estar definidos en sentido antihorario y no pueden", "formar un poligono concavo"}},
    {{nullptr, nullptr, nullptr}},
};

}  // namespace

// The growth mark comes from bCrece and not from uFlags, so a facade with uFlags 0 can still get
// "[ZC]". With no marks the string is empty.
std::string EtiquetaFlags(const EditorFacade& f) {
  std::string s;
  if (f.uFlags & EditorFacade::CRAMPEABLE) s += "[CR]";
  if (f.uFlags & EditorFacade::ESCALABLE) s += "[ES]";
  if (f.uFlags & EditorFacade::BASE_INACCESIBLE) s += "[BI]";
  if (f.bCrece) s += "[ZC]";
  return s;
}

// The first matching case wins, so the order is the priority when several hovers hold at once:
// element, edge, vertex, rectangle, then the current facade alone. The hovers count only in IDLE.
void EdicionFachadas::TextosPaso(const char* lineas[3]) const {
  const TTextos* t = &kNada;
  if (m_iEstado != IDLE) {
    t = m_iEstado > 0 && m_iEstado < 5 ? &kEstados[m_iEstado] : &kEstados[0];
  } else if (ElementoHover()) {
    t = &kElemento;
  } else if (m_bAristaHover) {
    t = &kArista;
  } else if (m_pActual && m_iVerticeHover >= 0 && m_iVerticeHover < m_pActual->NumVertices()) {
    // The condition above has checked the index against the current facade's vertex count, so this
    // access stays in range.
    const EditorFacadeVertex& v = m_pActual->contorno[size_t(m_iVerticeHover)];
    t = v.bIntermedio ? &kIntermedio : (v.bBaseIzq || v.bBaseDer) ? &kBase : &kEsquina;
  } else if (RectanguloHover()) {
    t = &kRectangulo;
  } else if (m_pActual) {
    t = &kActual;
  }
  // Only pointers to string literals are copied; the caller must not free them.
  for (int i = 0; i < 3; ++i) lineas[i] = t->lineas[i];
}

void EdicionFachadas::Dibuja(const EntornoFachadas& e, LienzoFachadas& l, bool bAsociaciones) const {
  const char* lineas[3];
  TextosPaso(lineas);
  for (int i = 0; i < 3; ++i)
    if (lineas[i]) l.TextoVisor({20.0f, 20.0f + 16.0f * static_cast<float>(i)}, AMARILLO, lineas[i]);
  switch (m_iEstado) {
    case BASE_DERECHA:
      if (m_iBasesPuestas > 0) l.Cuadrado(m_vBase1, 5, ROJO);
      break;
    case ALTURA: {
      // The two heights are measured up from each base point, not from a common level: a base at z
      // 100 with height 40 has its top at 140.
      const TVector3 a{m_vBase1.x, m_vBase1.y, m_vBase1.z + m_fAlturaIzq}, b{m_vBase2.x, m_vBase2.y, m_vBase2.z + m_fAlturaDer};
      l.Linea(m_vBase1, m_vBase2, AMARILLO);
      l.Cuadrado(m_vBase1, 5, ROJO);
      l.Cuadrado(m_vBase2, 5, ROJO);
      l.Linea(m_vBase1, a, AMARILLO);
      l.Linea(m_vBase2, b, AMARILLO);
      l.Linea(a, b, AMARILLO);
      break;
    }
    case RECTANGULO: DrawRectangle(l, m_vEsquina1, m_vEsquina2, VERDE); break;
    default:
      // Reached in IDLE and PUNTOS_TEJADO. The modulo closes the outline from the last point to
      // the first; with no points the body never runs, so there is no division by zero.
      for (size_t i = 0; i < m_Construccion.size(); ++i) {
        l.Cuadrado(m_Construccion[i].Punto(), 5, ROJO);
        l.Linea(m_Construccion[i].Punto(), m_Construccion[(i + 1) % m_Construccion.size()].Punto(), AMARILLO);
      }
      break;
  }
  const auto& fachadas = m_Modelo.Fachadas();
  // Must come before the loop, because EsConvexaDibujada indexes this vector by facade position
  // without a check. If a removal shifts the facades, the comparison of pixels there rejects
  // answers kept for another outline.
  m_ConvexidadDibujada.resize(fachadas.size());
  for (size_t i = 0; i < fachadas.size(); ++i) DibujaFachada(i, *fachadas[i], e, l, bAsociaciones);
}

bool EdicionFachadas::EsConvexaDibujada(size_t i, const std::vector<TPunto2F>& v) const {
  TConvexidadDibujada& c = m_ConvexidadDibujada[i];
  // The same bits, not merely equal values: the answer is then the one EsConvexa gave them.
  if (c.puntos.size() == v.size() && (v.empty() || std::memcmp(c.puntos.data(), v.data(), v.size() * sizeof v[0]) == 0))
    return c.bConvexa;
  // A copy is needed because v is the projection buffer that the next facade overwrites.
  c.puntos = v;
  c.bConvexa = EsConvexa(v);
  return c.bConvexa;
}

void EdicionFachadas::DibujaFachada(size_t iFachada, const EditorFacade& f, const EntornoFachadas& e,
                                    LienzoFachadas& l, bool bAsociaciones) const {
  if (!Visible(f)) return;
  // This refers to the shared projection buffer, so nothing may project another facade until the
  // last use of v below.
  const std::vector<TPunto2F>& v = Proyecta(f, e);
  const size_t n = v.size();
  uint16_t uColor = GRIS;
  // Grey stays when the second base point is not to the right of the first on screen, as with x
  // 180 then 100. Otherwise a non-convex outline turns blue even on the current facade, ahead of
  // yellow and white.
  if (n >= 2 && v[1].x > v[0].x) uColor = !EsConvexaDibujada(iFachada, v) ? AZUL : &f == m_pActual ? AMARILLO : BLANCO;
  for (size_t i = 0; i < n; ++i) l.LineaVisor(v[i], v[(i + 1) % n], uColor);
  for (size_t i = 0; i < n && i < 2; ++i) {
    const EditorFacadeVertex& b = f.contorno[i];
    float h = 0;
    // A line joins the base point to the floor when their heights differ; without a known floor
    // nothing is drawn.
    if (e.Suelo(f.iEscenario, b.Punto(), h) && h != b.z) l.Linea({b.x, b.y, h}, b.Punto(), AMARILLO);
  }
  for (size_t i = 0; i < n; ++i) {
    if (&f == m_pObjetivoUnion) l.CuadradoVisor(v[i], 8, BLANCO);
    else l.CuadradoVisor(v[i], 4, &f == m_pActual && int32_t(i) == m_iVerticeHover ? ROJO : VERDE);
  }
  DibujaConexiones(f, l);
  for (size_t i = 0; i < f.rectangulos.size(); ++i) {
    const EditorFacadeRectangle& r = f.rectangulos[i];
    // The hover index belongs to the current facade, so without the pointer test the same position
    // would light up in every facade.
    const bool bHover = &f == m_pActual && int32_t(i) == m_iRectanguloHover;
    DrawRectangle(l, r.vSuperiorIzquierda, r.vInferiorDerecha, bHover ? ROJO : VERDE);
    for (const std::string& t : r.tokens) l.ZonaBicho(t.c_str(), ROJO);
    if (r.bBajo) l.Texto(Medio(r.vSuperiorIzquierda, r.vInferiorDerecha), BLANCO, "B");
  }
  if (bAsociaciones) {
    for (const EditorFacadeElement& el : f.elementos) {
      l.Linea(el.vInicio, el.vFin, ROJO);
      char sz[128];
      // Longer labels are cut to 127 characters plus the terminator.
      std::snprintf(sz, sizeof(sz), "%s %s", el.tipo.c_str(), el.elemento.c_str());
      l.Texto(Medio(el.vInicio, el.vFin), BLANCO, sz);
    }
  }
  if (m_bAristaHover && &f == m_pActual) l.Linea(m_vAristaInicio, m_vAristaFin, VERDE);
  if (f.uFlags || f.bCrece) l.Texto(Medio(f.vBaseIzq, f.vBaseDer), BLANCO, EtiquetaFlags(f).c_str());
}

// A connection is drawn only if the other facade points back. The other one's visibility is not
// tested, so a mark can lead to a facade that is not drawn.
void EdicionFachadas::DibujaConexiones(const EditorFacade& f, LienzoFachadas& l) const {
  const auto par = [&](const EditorFacade* otra, const TVector3& propio) {
    if (!otra) return;
    const TVector3* p = VuelveA(otra->ladoDer, &f) ? &otra->vBaseDer : VuelveA(otra->ladoIzq, &f) ? &otra->vBaseIzq : nullptr;
    if (!p) return;
    // Ends more than 10 world units apart get a line; at exactly 10 or less, a circle at their
    // midpoint shows them as met.
    if (Dist3D(*p, propio) > 10.0f) l.Linea(*p, propio, ROJO);
    else l.Circulo(Medio(*p, propio), 10.0f, 1.0f, ROJO);
  };
  for (const EditorFacadeConnection& c : f.ladoIzq.conexiones) par(c.pFachada, f.vBaseIzq);
  for (const EditorFacadeConnection& c : f.ladoDer.conexiones) par(c.pFachada, f.vBaseDer);
}
