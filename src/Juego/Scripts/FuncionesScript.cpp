/*
 * Runs the functions, operators and conditions that scripts use, with their arguments read from
 * parameter blocks. CBloqueParScript::Lee builds a block from a parsed node and a descriptor;
 * LlamaFuncion then makes the result holder in the type its table row declares and runs the row's
 * body, which fetches arguments by index and writes the answer. A body that lacks an argument
 * still returns, leaving a fallback value or the holder as it was made. Conditions read their
 * operands through LeeParScript and recompute a holder they own. Bodies also depend on the current
 * group manager, the world and the difficulty level.
 */
#include "Juego/Scripts/FuncionesScript.h"

#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Texto.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// ---- Parameters and results of the bodies ----

template <class T>
T* DatoDe(ContenedorDatoScript* p, int32_t iTipo) {
  // The cast itself checks nothing, so iTipo must be the code that belongs to T. A holder that
  // fails the type check gives null, which the readers below turn into a fallback.
  return CompruebaTipoContenedor(p, iTipo) ? static_cast<T*>(p->GetDato()) : nullptr;
}

// Callers that use the number as an index pass -1 as iDefecto, so that a missing parameter is not
// taken for item 0.
int32_t Numero(CBloqueParScript& b, int32_t i, CjtoVarScript* v, int32_t iDefecto = 0) {
  const auto* p = DatoDe<CDatoNumero>(b.GetParam(i, v), TDS_NUMERO);
  return p ? p->m_iValor : iDefecto;
}
// Never null: a missing or wrongly typed parameter reads as an empty text. The pointer leads into
// the parameter's own data, so use it before that value changes.
const char* Cadena(CBloqueParScript& b, int32_t i, CjtoVarScript* v) {
  const auto* p = DatoDe<CDatoCadena>(b.GetParam(i, v), TDS_CADENA);
  return p ? p->m_szTexto : "";
}
const RefMiembro* Miembro(CBloqueParScript& b, int32_t i, CjtoVarScript* v) {
  const auto* p = DatoDe<CDatoMiembro>(b.GetParam(i, v), TDS_MIEMBRO);
  return p ? &p->m_Ref : nullptr;
}
const TDescriptorPos* Posicion(CBloqueParScript& b, int32_t i, CjtoVarScript* v) {
  const auto* p = DatoDe<CDatoPosXYZEsc>(b.GetParam(i, v), TDS_POSXYZESC);
  return p ? &p->m_Pos : nullptr;
}
IPosicionPredefinida* PosPredef(CBloqueParScript& b, int32_t i, CjtoVarScript* v) {
  const auto* p = DatoDe<CDatoPosPredef>(b.GetParam(i, v), TDS_POSPREDEF);
  return p ? p->m_pPos : nullptr;
}
// Both the list and its type code must fit, because the bodies cast the elements to the data class
// of that code without another check.
const DatoListaScript* Lista(CBloqueParScript& b, int32_t i, CjtoVarScript* v, int32_t iTipo) {
  const ContenedorDatoScript* p = b.GetParam(i, v);
  return p && p->GetLista() && p->GetTipo() == iTipo ? p->GetLista() : nullptr;
}

template <class T>
T& Resultado(ContenedorDatoScript& r) {
  // Nothing is checked here: LlamaFuncion has already made the holder with the row's result type.
  // A body must therefore write the very type its row in kFunciones declares.
  return *static_cast<T*>(r.GetDato());
}
void DaNumero(ContenedorDatoScript& r, int32_t n) { Resultado<CDatoNumero>(r).m_iValor = n; }
void DaBool(ContenedorDatoScript& r, bool b) { Resultado<CDatoBool>(r).m_bValor = b ? 1 : 0; }
void DaAngulo(ContenedorDatoScript& r, uint32_t a) { Resultado<CDatoAngulo>(r).m_aAngulo = a; }

// A direction over x and y as a binary angle: radians * 2^31 * the program's 1/pi, truncated.
uint32_t AnguloEntre(const TVector3& a, const TVector3& b) {
  // The coordinates are widened before the subtraction, so the difference is not rounded to float.
  // Height plays no part.
  const double r = det::atan2(double(b.y) - double(a.y), double(b.x) - double(a.x));
  // A target straight along +y gives pi/2, which becomes about 2^30, a quarter turn; along -y the
  // negative value wraps to about 3 * 2^30. The constant is slightly under 1/pi, so even pi gives
  // about 2147483588 and still fits in an int32.
  return uint32_t(det::to_int32(r * 2147483648.0 * 0.31830987732601135));
}

GrupoScript* Grupo(int32_t iNumero) {
  GestorGruposScript* g = GestorGruposScript::Actual();
  return g ? g->GetGrupo(iNumero) : nullptr;
}

// The squared distance, with no root taken: a gap of (3, 4, 0) gives 25, not 5. It serves to
// compare distances, not to measure them.
float DistanciaFuncion2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// ---- The bodies ----

void GetPosDisparo(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  // The cast gives null for a missing position and for one of another class; the result then stays
  // as LlamaFuncion made it.
  if (const auto* p = dynamic_cast<const CPosPredef*>(PosPredef(b, 0, v))) Resultado<CDatoPosXYZEsc>(r).m_Pos = p->m_Pos;
}

// Finds the first free (or occupied) position from a start index onwards, going round to the
// beginning of the list when the end is reached.
void GetNumPosPredefLibreUOcupada(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const DatoListaScript* l = Lista(b, 0, v, TDS_LISTA_POSPREDEF);
  const auto* pLibre = DatoDe<CDatoBool>(b.GetParam(1, v), TDS_BOOL);
  // A missing flag means that a free position is wanted.
  const bool bLibre = !pLibre || pLibre->m_bValor;
  const int32_t n = l ? l->GetNum() : 0;
  // An empty list has no position: its index is 0.
  if (n == 0) return DaNumero(r, 0);
  // Brings any start into 0..n-1, negative ones too: with n = 4, -1 becomes 3 and 5 becomes 1. The
  // empty list must have returned before this, or the remainder would divide by zero.
  const int32_t k = ((Numero(b, 2, v) % n) + n) % n;
  auto Casa = [&](int32_t i) {
    const auto* p = static_cast<const CDatoPosPredef*>(l->m_Elementos[size_t(i)]->GetDato());
    // An entry without data or without a position counts as free.
    const bool bOcupada = p && p->m_pPos && p->m_pPos->GetOcupante();
    return bLibre ? !bOcupada : bOcupada;
  };
  // With n = 4, k = 2 and only entry 1 fitting, this loop tries 2 and 3, and the next one tries 0
  // and then returns 1.
  for (int32_t i = k; i < n; ++i)
    if (Casa(i)) return DaNumero(r, i);
  for (int32_t i = 0; i < n; ++i)
    if (Casa(i)) return DaNumero(r, i);
  // No entry fits, and the answer is the start index. A script gets a valid index either way and
  // cannot tell from it alone whether the position is as asked.
  DaNumero(r, k);
}

void GetOcupantePosPredef(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  IPosicionPredefinida* p = PosPredef(b, 0, v);
  // An occupant that is not a CBicho is treated like no occupant, and the result is a default
  // reference.
  auto* pBicho = p ? dynamic_cast<CBicho*>(p->GetOcupante()) : nullptr;
  RefMiembro ref;
  if (pBicho) {
    ref.m_pBicho = pBicho;
    ref.m_iTipo = RefMiembro::BICHO;
    CopiaCortada(ref.m_szNombre, sizeof ref.m_szNombre, pBicho->m_szToken);
  }
  Resultado<CDatoMiembro>(r).SetRef(ref);
}

void GetNumGrupo(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  int32_t i = -1;
  // The index starts at -1 so that a call with no group manager answers -1.
  if (GestorGruposScript* g = GestorGruposScript::Actual()) g->BuscaGrupo(Cadena(b, 0, v), &i);
  DaNumero(r, i);
}

void GetNumScript(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  GrupoScript* g = Grupo(Numero(b, 0, v, -1));
  // A missing group number is passed on as -1, and an absent group gives -1 as the script index.
  DaNumero(r, g ? g->BuscaIndiceScript(Cadena(b, 1, v)) : -1);
}

void GetGrupoDeMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  int32_t i = -1;
  const RefMiembro* m = Miembro(b, 0, v);
  if (GestorGruposScript* g = GestorGruposScript::Actual(); g && m) g->BuscaGrupoDeMiembro(*m, &i);
  DaNumero(r, i);
}

void GetAnguloEntrePos(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const TDescriptorPos* a = Posicion(b, 0, v);
  const TDescriptorPos* c = Posicion(b, 1, v);
  // With either position missing, the angle stays as the new holder has it.
  if (a && c) DaAngulo(r, AnguloEntre(a->vPos, c->vPos));
}

void GetAnguloEntreMiembros(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* a = Miembro(b, 0, v);
  const RefMiembro* c = Miembro(b, 1, v);
  TVector3 pa, pc;
  // Each Posicion call must succeed before its vector is used, since a reference may have no
  // position to give.
  if (a && c && a->Posicion(pa) && c->Posicion(pc)) DaAngulo(r, AnguloEntre(pa, pc));
}

void GetPosBicho(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const auto* p = DatoDe<CDatoBicho>(b.GetParam(0, v), TDS_BICHO);
  if (p && p->m_pBicho) Resultado<CDatoPosXYZEsc>(r).m_Pos = p->m_pBicho->m_Pos;
}

void GetPosMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  TVector3 p;
  // The sector goes with the point because other functions, such as GetNumEscenarioPos, take the
  // scenario from it.
  if (m && m->Posicion(p)) Resultado<CDatoPosXYZEsc>(r).m_Pos = TDescriptorPos{p, m->Sector()};
}

void GetMiembroMasCercanoAMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  GrupoScript* g = Grupo(Numero(b, 0, v, -1));
  const RefMiembro* m = Miembro(b, 1, v);
  TVector3 p;
  // Only the point is handed over, so the search cannot tell the asking member from the others in
  // the group.
  const RefMiembro* pCerca = g && m && m->Posicion(p) ? g->GetMiembros().MasCercanoAPos(p) : nullptr;
  if (pCerca) Resultado<CDatoMiembro>(r).SetRef(*pCerca);
}

// Answers the index in the list, or -1 when the member has no position or no entry lies in its
// scenario.
void GetNPosMasCercanaAMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  const DatoListaScript* l = Lista(b, 1, v, TDS_LISTA_POSXYZESC);
  TVector3 p;
  int32_t iMejor = -1;
  float fMejor = 0.0f;
  if (m && l && m->Posicion(p)) {
    const int32_t iEscenario = m->Escenario();
    for (int32_t i = 0; i < l->GetNum(); ++i) {
      const auto* e = static_cast<const CDatoPosXYZEsc*>(l->m_Elementos[size_t(i)]->GetDato());
      // Entries without a sector have no known scenario and are skipped, as are those of other
      // scenarios, whose distances would mean nothing here.
      if (!e || !e->m_Pos.pSector || e->m_Pos.pSector->GetIndiceEscenario() != iEscenario) continue;
      const float d = DistanciaFuncion2(e->m_Pos.vPos, p);
      // The test on iMejor lets the first candidate in, as fMejor is still 0 then. The strict
      // comparison keeps the earlier of two equals: squared distances 9, 4, 4 give index 1.
      if (iMejor < 0 || d < fMejor) iMejor = i, fMejor = d;
    }
  }
  DaNumero(r, iMejor);
}

void GetNumEscenario(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  DaNumero(r, g_pMundo ? g_pMundo->GetIndiceEscenario(Cadena(b, 0, v)) : -1);
}

void GetNombreEscenario(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const char* sz = g_pMundo ? g_pMundo->GetNombreEscenario(Numero(b, 0, v, -1)) : nullptr;
  // With no world or no name for the number, the result is an empty text rather than null.
  Resultado<CDatoCadena>(r).SetTexto(sz ? sz : "");
}

void GetNumEscenarioPos(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const TDescriptorPos* p = Posicion(b, 0, v);
  DaNumero(r, p && p->pSector ? p->pSector->GetIndiceEscenario() : -1);
}

void GetNumZona(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const char* sz = Cadena(b, 0, v);
  // Zones are looked up in the map of one scenario, so the same name may give another number
  // elsewhere.
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(Numero(b, 1, v, -1)) : nullptr;
  DaNumero(r, pMapa ? pMapa->BuscaZona(sz) : -1);
}

void IsMiembroEnZona(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  const int32_t iZona = Numero(b, 1, v, -1), iEscenario = Numero(b, 2, v, -1);
  const CSector* s = m ? m->Sector() : nullptr;
  // A zone number has meaning only within its scenario, hence the comparison of both. The test for
  // a negative zone must precede the cast, which would turn -1 into 4294967295.
  DaBool(r, s && iZona >= 0 && m->Escenario() == iEscenario && s->EnZona(uint32_t(iZona)));
}

void EstaDisponibleParaScript(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  GrupoScript* g = Grupo(Numero(b, 1, v, -1));
  DaBool(r, m && g && g->GetMiembros().EstaDisponible(*m));
}

// A member not hooked to a position, or not a unit, gives angle 0.
void GetAngPosPredefMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  const auto* p = m ? dynamic_cast<const CPosPredef*>(m->PosPredef()) : nullptr;
  DaAngulo(r, p ? uint32_t(p->m_aAngulo) : 0u);
}

void GetAngMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  uint32_t a = 0;
  // The angle is set to 0 beforehand, for a missing member or one whose call writes none.
  if (m) m->Angulo(a);
  DaAngulo(r, a);
}

void GetIndiceCadena(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const char* sz = Cadena(b, 0, v);
  const DatoListaScript* l = Lista(b, 1, v, TDS_LISTA_CADENA);
  // The first match wins when a text is repeated. A missing list skips the loop and ends in -1.
  for (int32_t i = 0; l && i < l->GetNum(); ++i) {
    const auto* e = static_cast<const CDatoCadena*>(l->m_Elementos[size_t(i)]->GetDato());
    if (e && IgualesSinCaso(e->m_szTexto, sz)) return DaNumero(r, i);
  }
  DaNumero(r, -1);
}

void GetLongLista(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const ContenedorDatoScript* p = b.GetParam(0, v);
  // Anything that is not a list counts as one element, and so does a missing parameter; only an
  // empty list gives 0.
  DaNumero(r, p && p->GetLista() ? p->GetLista()->GetNum() : 1);
}

void GetPosPredefMiembro(CBloqueParScript& b, CjtoVarScript* v, ContenedorDatoScript& r) {
  const RefMiembro* m = Miembro(b, 0, v);
  Resultado<CDatoPosPredef>(r).m_pPos = m ? m->PosPredef() : nullptr;
}

// No parameter is read: the answer depends on the current difficulty level alone.
void GetDificultad(CBloqueParScript&, CjtoVarScript*, ContenedorDatoScript& r) {
  DaNumero(r, int32_t(GetNivelDificultad()));
}

constexpr int32_t N = TDS_NUMERO, C = TDS_CADENA, M = TDS_MIEMBRO, P = TDS_POSXYZESC, PP = TDS_POSPREDEF;
// Descriptors for one or two parameters, all required, so no default text or word pair is needed.
const TDescParamsScript kUno(int32_t t) { return TDescParamsScript{1, 0, {t}, nullptr, {}}; }
const TDescParamsScript kDos(int32_t a, int32_t b) { return TDescParamsScript{2, 0, {a, b}, nullptr, {}}; }

// GetFuncion uses the id as the index, so each row must stand at the place its iId says. The
// result type must match what the body writes, and the parameter types what it reads. Blocks keep
// a pointer to the descriptor they were read with, which lasts here as long as the table.
const TFuncionScript kFunciones[TablaFuncionesScript::NUM_FUNCIONES] = {
    {0, "GetPosDisparo", kUno(PP), P, GetPosDisparo},
    {1, "GetNumPosPredefLibreUOcupada",
     TDescParamsScript{3, 2, {TDS_LISTA_POSPREDEF, TDS_BOOL, N}, "( LIBRE 0 )", {{}, {"LIBRE", "OCUPADA"}, {}}}, N,
     GetNumPosPredefLibreUOcupada},
    {2, "GetOcupantePosPredef", kUno(PP), M, GetOcupantePosPredef},
    {3, "GetNumGrupo", kUno(C), N, GetNumGrupo},
    {4, "GetNumScript", kDos(N, C), N, GetNumScript},
    {5, "GetGrupoDeMiembro", kUno(M), N, GetGrupoDeMiembro},
    {6, "GetAnguloEntrePos", kDos(P, P), TDS_ANGULO, GetAnguloEntrePos},
    {7, "GetAnguloEntreMiembros", kDos(M, M), TDS_ANGULO, GetAnguloEntreMiembros},
    {8, "GetPosBicho", kUno(TDS_BICHO), P, GetPosBicho},
    {9, "GetPosMiembro", kUno(M), P, GetPosMiembro},
    {10, "GetMiembroMasCercanoAMiembro", kDos(N, M), M, GetMiembroMasCercanoAMiembro},
    {11, "GetNPosMasCercanaAMiembro", kDos(M, TDS_LISTA_POSXYZESC), N, GetNPosMasCercanaAMiembro},
    {12, "GetNumEscenario", kUno(C), N, GetNumEscenario},
    {13, "GetNombreEscenario", kUno(N), C, GetNombreEscenario},
    {14, "GetNumEscenarioPos", kUno(P), N, GetNumEscenarioPos},
    {15, "GetNumZona", kDos(C, N), N, GetNumZona},
    {16, "IsMiembroEnZona", TDescParamsScript{3, 0, {M, N, N}, nullptr, {}}, TDS_BOOL, IsMiembroEnZona},
    {17, "EstaDisponibleParaScript", kDos(M, N), TDS_BOOL, EstaDisponibleParaScript},
    {18, "GetAngPosPredefMiembro", kUno(M), TDS_ANGULO, GetAngPosPredefMiembro},
    {19, "GetAngMiembro", kUno(M), TDS_ANGULO, GetAngMiembro},
    // Rows 20 and 22 reuse the bodies of 19 and 17.
    {20, "GetCantElementosLista", kUno(M), TDS_ANGULO, GetAngMiembro},
    {21, "GetIndiceCadena", kDos(C, TDS_LISTA_CADENA), N, GetIndiceCadena},
    {22, "EstaMiembroEnZonaIntSz", kDos(M, N), TDS_BOOL, EstaDisponibleParaScript},
    {23, "GetLongLista", kUno(TDS_CUALQUIERA), N, GetLongLista},
    {24, "GetPosPredefMiembro", kUno(M), PP, GetPosPredefMiembro},
    {25, "GetDificultad", kUno(C), N, GetDificultad},
};

// Ordered like the OPS enum, since ids found by text are used as indexes into this table.
constexpr TOperadorScript kOperadores[NUM_OPERADORES_SCRIPT] = {
    {OPS_Y, 2, "&&"},       {OPS_O, 2, "||"},        {OPS_NO, 1, "!"},        {OPS_SI, 1, "?"},
    {OPS_IGUAL, 2, "=="},   {OPS_MENOR, 2, "<"},     {OPS_MAYOR, 2, ">"},     {OPS_DISTINTO, 2, "!="},
    {OPS_MAYOR_IGUAL, 2, ">="}, {OPS_MENOR_IGUAL, 2, "<="},
};

}  // namespace

// ---- Functions ----

int32_t TablaFuncionesScript::BuscaFuncion(const char* szNombre) {
  // A null name matches no row and gives -1.
  for (const TFuncionScript& f : kFunciones)
    if (szNombre && IgualesSinCaso(f.szNombre, szNombre)) return f.iId;
  return -1;
}

const TFuncionScript* TablaFuncionesScript::GetFuncion(int32_t iId) {
  return iId >= 0 && iId < NUM_FUNCIONES ? &kFunciones[iId] : nullptr;
}

int32_t TablaFuncionesScript::GetTipoResultado(int32_t iId) {
  const TFuncionScript* f = GetFuncion(iId);
  return f ? f->iTipoResultado : TDS_INDEFINIDO;
}

const char* TablaFuncionesScript::GetNombre(int32_t iId) {
  if (iId == -1) return "INDEFINIDO";
  const TFuncionScript* f = GetFuncion(iId);
  return f ? f->szNombre : "DESCONOCIDO";
}

bool TablaFuncionesScript::LlamaFuncion(int32_t iId, CBloqueParScript* pParams, CjtoVarScript* pVars,
                                        ContenedorDatoScript& resultado) {
  // The old value goes first, so a call that returns false does not leave an earlier result to be
  // mistaken for a new one.
  resultado.Libera();
  const TFuncionScript* f = GetFuncion(iId);
  if (!f) {
    GLOG("ERR: no se ha encontrado la funci\xF3n script de enum: %d\n", iId);
    return false;
  }
  // The holder has to exist in the right type before the body runs, because the bodies write into
  // it unchecked.
  if (resultado.CreaTipo(f->iTipoResultado) != 0 || !resultado.GetDato()) return false;
  // An empty block stands in for a null one: its GetParam gives null for every index, and the
  // bodies follow their paths for missing parameters.
  CBloqueParScript vacio;
  f->fnCuerpo(pParams ? *pParams : vacio, pVars, resultado);
  // True means that the body ran, not that it found what it looked for.
  return true;
}

// ---- Parameter blocks ----

const CMsb* RaizTextoFijoScript(const char* szTexto) {
  if (!szTexto) return nullptr;
  struct TTextoFijo {
    std::string texto;
    // Held by pointer so that the document stays where it is when the vector grows; roots already
    // given out remain valid.
    std::unique_ptr<CFicheroMsbTexto> doc;
  };
  // By content, not by address: a caller's text may live in a buffer used again.
  thread_local std::vector<TTextoFijo> textos;
  for (const TTextoFijo& t : textos)
    if (t.texto == szTexto) return t.doc->GetRaiz();
  auto doc = std::make_unique<CFicheroMsbTexto>();
  doc->Carga(szTexto);
  // Only texts that parse are stored, so a root taken from the cache is always that of a valid
  // document.
  if (!doc->EsValido()) return nullptr;
  textos.push_back({szTexto, std::move(doc)});
  return textos.back().doc->GetRaiz();
}

int32_t CBloqueParScript::Lee(const CMsb* pNodo, int32_t iPrimera, int32_t nDados, const TDescParamsScript& desc,
                              CjtoVarScript* pVars, const TContextoScript& ctx,
                              std::unique_ptr<CBloqueParScript>& pBloque) {
  // Cleared first and filled only at the very end, so every failure leaves the caller with no
  // block rather than half of one.
  pBloque.reset();
  const int32_t nEntradas = pNodo ? pNodo->GetNumIndexed() : 0;
  // Reading 2 parameters from entry 1 needs 3 entries. Returning 0 here means success without a
  // block, so callers must look at pBloque as well as at the code.
  if (nEntradas < iPrimera + nDados) return 0;
  const int32_t c = desc.nParams, o = desc.nOpcionales;
  if (nDados > c) {
    GLOG("ERR: demasiados parametros en la l\xEDnea: %d del script;: %s del Grupo: %s\n", ctx.iLinea, ctx.szScript,
         ctx.szGrupo);
    return 1;
  }
  // With 3 parameters of which 2 are optional, at least 1 must be given.
  if (nDados < c - o) {
    GLOG("ERR: insuficientes par\xE1metros en la l\xEDnea: %d del script;: %s del Grupo: %s\n", ctx.iLinea, ctx.szScript,
         ctx.szGrupo);
    return 1;
  }
  // The default text is looked up only when some optional parameter was left out.
  const CMsb* pDefecto = nDados < c && o > 0 ? RaizTextoFijoScript(desc.szDefecto) : nullptr;
  auto b = std::make_unique<CBloqueParScript>();
  // Only the address is kept, so the descriptor must outlive the block.
  b->m_pDesc = &desc;
  b->m_Params.reserve(size_t(c < 5 ? c : 5));
  // The descriptor's arrays have five places, and the loop goes no further even if nParams says
  // more.
  for (int32_t i = 0; i < c && i < 5; ++i) {
    // The default text lists only the optional values, so its index is shifted. For
    // GetNumPosPredefLibreUOcupada, with c = 3 and o = 2, parameter 1 takes entry 0 (LIBRE) and
    // parameter 2 takes entry 1 (0). The check on too few parameters keeps this index from going
    // negative.
    const CMsb* pEntrada = i < nDados ? pNodo->GetIndexed(iPrimera + i)
                                      : (pDefecto ? pDefecto->GetIndexed(i + o - c) : nullptr);
    std::unique_ptr<ParScript> p;
    if (LeeParScript(pEntrada, desc.aiTipos[i], pVars, ctx, desc.aszPalabras[i][0], desc.aszPalabras[i][1], p) != 0)
      return 1;
    b->m_Params.push_back(std::move(p));
  }
  pBloque = std::move(b);
  return 0;
}

int32_t CBloqueParScript::PostCarga() {
  // Stops at the first parameter that reports an error, leaving later ones unprocessed.
  for (auto& p : m_Params)
    if (int32_t r = p ? p->PostCarga() : 0; r != 0) return r;
  return 0;
}

// ---- Operators ----

int32_t BuscaOperadorScript(const char* szTexto, bool bInforma) {
  for (const TOperadorScript& o : kOperadores)
    if (szTexto && IgualesSinCaso(o.szTexto, szTexto)) return o.iId;
  if (bInforma) GLOG("ERR: no se ha encontrado el operador de script: %s\n", szTexto ? szTexto : "");
  return -1;
}

const TOperadorScript* GetOperadorScript(int32_t iId) {
  return iId >= 0 && iId < NUM_OPERADORES_SCRIPT ? &kOperadores[iId] : nullptr;
}

int32_t LeeOperadorScript(const CMsb* pNodo, int32_t nOperandos, int32_t& iOperador) {
  // Set before any check, so a failed read never leaves an older operator behind.
  iOperador = -1;
  if (!pNodo) return 1;
  char sz[32] = {};
  CopiaCortada(sz, sizeof sz, TextoNodo(pNodo));
  const int32_t i = BuscaOperadorScript(sz, true);
  if (i < 0) return 1;
  // The count comes from the shape of the condition: ( a ! b ) asks for two operands, but "!"
  // takes one and is refused.
  if (kOperadores[i].nOperandos != nOperandos) {
    GLOG("ERR: se ha usado un operador de condici\xF3n con una cantidad de par\xE1metros incorrecta.\n");
    return 1;
  }
  iOperador = i;
  return 0;
}

// ---- Conditions ----

void CondicionScript::Libera() {
  // The result type is left as it is; Lee sets it again and Evalua needs it to make a new holder.
  m_bInicializado = 0;
  m_pA.reset();
  m_pB.reset();
  m_iOperador = -1;
  m_pResultado.reset();
}

int32_t CondicionScript::Lee(int32_t iTipoResultado, const CMsb* pNodo, CjtoVarScript* pVars,
                             const TContextoScript& ctx) {
  Libera();
  m_iTipoResultado = iTipoResultado;
  m_pResultado = std::make_unique<ContenedorDatoScript>();
  const int32_t n = pNodo ? pNodo->GetNumIndexed() : 0;
  // Two entries are an operator and its operand, three are an operand, an operator and an operand.
  // Any other count is an error.
  if (n == 2) {
    if (LeeOperadorScript(pNodo->GetIndexed(0), 1, m_iOperador) != 0) return 1;
    if (LeeParScript(pNodo->GetIndexed(1), TDS_CUALQUIERA, pVars, ctx, nullptr, nullptr, m_pA) != 0 || !m_pA)
      return 1;
  } else if (n == 3) {
    if (LeeParScript(pNodo->GetIndexed(0), TDS_CUALQUIERA, pVars, ctx, nullptr, nullptr, m_pA) != 0 || !m_pA)
      return 1;
    if (LeeOperadorScript(pNodo->GetIndexed(1), 2, m_iOperador) != 0) return 1;
    // The first operand is evaluated while loading, because its type decides how the third entry
    // is read: if it holds a number now, the entry is read as a number. The operands must
    // therefore be read in this order.
    const ContenedorDatoScript* a = m_pA->GetDato(pVars);
    const int32_t iTipoB = a && a->EsValido() ? a->GetTipo() : TDS_INDEFINIDO;
    if (LeeParScript(pNodo->GetIndexed(2), iTipoB, pVars, ctx, nullptr, nullptr, m_pB) != 0 || !m_pB) return 1;
  } else {
    return 1;
  }
  // Set only when all parts were read; after a failure some parts may be filled, but this stays 0.
  m_bInicializado = 1;
  return 0;
}

ContenedorDatoScript* CondicionScript::Evalua(CjtoVarScript* pVars) {
  // Libera drops the holder, so it may have to be made here.
  if (!m_pResultado) m_pResultado = std::make_unique<ContenedorDatoScript>();
  // A true-or-false result is written whole by the operator: the holder made once serves again.
  if (m_iTipoResultado != TDS_BOOL || m_pResultado->GetTipo() != TDS_BOOL) m_pResultado->CreaTipo(m_iTipoResultado);
  const ContenedorDatoScript* a = m_pA ? m_pA->GetDato(pVars) : nullptr;
  // Null for a condition with one operand; the operator is applied with no second value.
  const ContenedorDatoScript* b = m_pB ? m_pB->GetDato(pVars) : nullptr;
  if (auto* r = m_pResultado->GetTipo() == TDS_BOOL ? static_cast<CDatoBool*>(m_pResultado->GetDato()) : nullptr)
    r->Opera(m_iOperador, a ? a->GetDato() : nullptr, b ? b->GetDato() : nullptr);
  else
    m_pResultado->AplicaOperador(a, m_iOperador, b);
  // The condition keeps ownership, and the next call overwrites the same holder. A caller that
  // needs the value for longer must copy it.
  return m_pResultado.get();
}

int32_t CondicionScript::PostCarga() {
  // An error in the first operand is returned at once, and the second is then not processed.
  if (int32_t r = m_pA ? m_pA->PostCarga() : 0; r != 0) return r;
  return m_pB ? m_pB->PostCarga() : 0;
}
