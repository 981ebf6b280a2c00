/*
 * Turns script parameters into typed values that can be assigned, compared, combined, written as
 * text and saved. A value is made by Crea from its type number and filled by Lee from a parameter
 * node or by grabacarga from a stream; one that names a unit or member then needs PostCarga, which
 * looks the name up. Assignment logs a type mismatch and leaves the target as it was, while
 * comparison quietly answers false for types it does not handle. CDatoBool::Opera evaluates
 * expressions by asking its operands through EsCierto, EsIgual and EsMenor. Units, members and
 * predefined positions are saved by name, since their pointers mean nothing in a later run.
 */
#include "Juego/Scripts/DatoScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Copies with truncation and returns the characters that fitted plus the terminator. snprintf
// reports the full length, hence the min: a 10-character text in an 8-byte buffer gives min(10, 7)
// + 1 = 8. No buffer, or size 0, gives 0.
int32_t EscribeDato(char* sz, size_t uTam, const char* szTexto) {
  if (!sz || uTam == 0) return 0;
  const int n = std::snprintf(sz, uTam, "%s", szTexto);
  return n < 0 ? 0 : int32_t(std::min<size_t>(size_t(n), uTam - 1) + 1);
}

// The other value when it exists and has this type; otherwise the type message and null.
template <class T>
const T* MismoTipoDato(const CDatoScript* pOtro, int32_t iTipo) {
  // The downcast rests on the type number alone, so T and iTipo must name the same class at every
  // call.
  return CompruebaTipoDato(pOtro, iTipo) ? static_cast<const T*>(pOtro) : nullptr;
}

// Silent counterpart of MismoTipoDato, for comparisons, where meeting another type is an ordinary
// outcome and not worth a log line.
template <class T>
const T* ComoDato(const CDatoScript* p, int32_t iTipo) {
  return p && p->GetTipo() == iTipo ? static_cast<const T*>(p) : nullptr;
}

// The operators on two numbers as the number class answers them: true is above zero.
bool OperaNumeros(int32_t iOperador, int32_t a, int32_t b) {
  // The codes must keep the meaning they have in CDatoBool::Opera, which uses this as a shortcut:
  // and, or, not, truth, ==, <, >, !=, >=, <=. Truth is "above zero", as in CDatoNumero::EsCierto,
  // so for a = -1 code 2 gives true and code 3 false.
  switch (iOperador) {
    case 0: return a > 0 && b > 0;
    case 1: return a > 0 || b > 0;
    case 2: return !(a > 0);
    case 3: return a > 0;
    case 4: return a == b;
    case 5: return a < b;
    case 6: return b < a;
    case 7: return a != b;
    case 8: return a == b || b < a;
    case 9: return a == b || a < b;
    default: return false;
  }
}

// Saves or loads a name as a fixed block of 32 bytes, so sz must point to at least that many. The
// last byte is forced to zero on load because the stream's contents may fill the whole block.
bool NombreDatoGrabado(bool bGraba, char* sz, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Bytes(sz, 32);
  if (!bGraba) sz[31] = '\0';
  return c.Bien();
}

}  // namespace

// Null is tested first because the second message asks the value for its own type.
// CompruebaTipoDato makes the cheap test inline and comes here only when it fails.
bool FallaTipoDato(const CDatoScript* pDato, int32_t iTipo) {
  if (!pDato) {
    GLOG("ERR, se ha intentado leer un tipo de datoscript: %s pero el puntero es nulo\n", GetNombreTipoDatoScript(iTipo));
    return false;
  }
  if (pDato->GetTipo() == iTipo) return true;
  GLOG("ERR, se ha intentado leer un tipo de datoscript: %s pero es: %s\n", GetNombreTipoDatoScript(iTipo),
       GetNombreTipoDatoScript(pDato->GetTipo()));
  return false;
}

// Placeholder text for a class that does not override Texto.
int32_t CDatoScript::Texto(char* szTexto, size_t uTam) const { return EscribeDato(szTexto, uTam, "***NO ESTA HECHO***"); }

// The value comes out in its default state, to be filled by Lee, Asigna or grabacarga. A new
// simple type needs its case here, or grabacargaConTipo cannot load it back.
std::unique_ptr<CDatoScript> CDatoScript::Crea(int32_t iTipo) {
  switch (iTipo) {
    case TDS_ETIQUETA: return std::make_unique<CDatoEtiqueta>();
    case TDS_CADENA: return std::make_unique<CDatoCadena>();
    case TDS_NUMERO: return std::make_unique<CDatoNumero>();
    case TDS_ANGULO: return std::make_unique<CDatoAngulo>();
    case TDS_POSXYZESC: return std::make_unique<CDatoPosXYZEsc>();
    case TDS_POSPREDEF: return std::make_unique<CDatoPosPredef>();
    case TDS_ESTADOLOGICO: return std::make_unique<CDatoEstadoLogico>();
    case TDS_BOOL: return std::make_unique<CDatoBool>();
    case TDS_BICHO: return std::make_unique<CDatoBicho>();
    case TDS_MIEMBRO: return std::make_unique<CDatoMiembro>();
    case TDS_FLAGSREACT: return std::make_unique<CDatoFlagsReact>();
    default: break;
  }
  GLOG("ERR: tipo de dato script no reconocido. Tipo: %d\n", iTipo);
  return nullptr;
}

// One path serves both directions, so the order of the fields is the same when saving and loading.
// On load pDato is replaced, whatever it held before.
int32_t CDatoScript::grabacargaConTipo(bool bGraba, CStreamGrabacarga* pStream, std::unique_ptr<CDatoScript>& pDato) {
  CCampoGrabacarga c(bGraba, pStream);
  // When saving this is the word written; when loading it is overwritten by the word read.
  uint32_t uHay = pDato ? 1u : 0u;
  c.U32(uHay);
  if (!c.Bien()) return 1;
  if (!uHay) {
    // The stream says there was no value, so one already held is dropped to match the saved state.
    if (!bGraba) pDato.reset();
    return 0;
  }
  int32_t iTipo = bGraba ? pDato->GetTipo() : 0;
  c.I32(iTipo);
  if (!c.Bien()) return 1;
  // The type has to be known before the value can be read, because the new object's own grabacarga
  // decides how the remaining bytes are taken. An unknown type leaves pDato null and stops the
  // load here.
  if (!bGraba && !(pDato = Crea(iTipo))) return 1;
  return pDato->grabacarga(bGraba, pStream);
}

void CDatoScript::LogConTexto(const char* szPrefijo) const {
  char sz[512];
  Texto(sz, sizeof sz);
  GLOG("INF: %s%s\n", szPrefijo ? szPrefijo : "", sz);
}

// ---- TDS_ETIQUETA ----

int32_t CDatoEtiqueta::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    // Accented letters are written as hex escapes, one byte each whatever the encoding of the
    // source. Such an escape swallows every hex digit after it, so a text that goes on with a
    // letter from a to f would need the literal split there.
    GLOG("ERR: falta par\xE1metro en una etiqueta del script:%s del grupo:%s  L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo,
         ctx.iLinea);
    return 1;
  }
  // Only the name is read; m_iLinea, on which the comparisons work, keeps its value.
  LeeNombreNodo(pNodo, m_szNombre);
  return 0;
}

void CDatoEtiqueta::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoEtiqueta>(pOtro, TDS_ETIQUETA)) {
    CopiaCortada(m_szNombre, sizeof m_szNombre, p->m_szNombre);
    m_iLinea = p->m_iLinea;
  }
}

int32_t CDatoEtiqueta::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_szNombre); }

// Labels compare by line number and not by name, which lets a script test a label against a plain
// number: a label with m_iLinea 12 equals the number 12.
bool CDatoEtiqueta::EsIgual(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return m_iLinea == n->m_iValor;
  if (const auto* e = ComoDato<CDatoEtiqueta>(pOtro, TDS_ETIQUETA)) return m_iLinea == e->m_iLinea;
  return false;
}

bool CDatoEtiqueta::EsMenor(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return m_iLinea < n->m_iValor;
  if (const auto* e = ComoDato<CDatoEtiqueta>(pOtro, TDS_ETIQUETA)) return m_iLinea < e->m_iLinea;
  return false;
}

int32_t CDatoEtiqueta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Bytes(m_szNombre, 32);
  c.I32(m_iLinea);
  if (!bGraba) m_szNombre[31] = '\0';
  return c.Bien() ? 0 : 1;
}

// ---- TDS_CADENA ----

int32_t CDatoCadena::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro cadena en el script:%s del grupo:%s  L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  SetTexto(TextoNodo(pNodo));
  return 0;
}

// Null counts as an empty text; longer texts are cut to the buffer.
void CDatoCadena::SetTexto(const char* sz) { CopiaCortada(m_szTexto, sizeof m_szTexto, sz ? sz : ""); }

void CDatoCadena::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoCadena>(pOtro, TDS_CADENA)) SetTexto(p->m_szTexto);
}

int32_t CDatoCadena::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_szTexto); }

bool CDatoCadena::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoCadena>(pOtro, TDS_CADENA);
  // Letter case is ignored here, unlike the names of units and members, which are compared with
  // strcmp.
  return p && IgualesSinCaso(m_szTexto, p->m_szTexto);
}

int32_t CDatoCadena::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  return NombreDatoGrabado(bGraba, m_szTexto, pStream) ? 0 : 1;
}

// ---- TDS_NUMERO ----

int32_t CDatoNumero::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro num\xE9rico en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  m_iValor = pNodo->GetInt();
  return 0;
}

void CDatoNumero::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoNumero>(pOtro, TDS_NUMERO)) m_iValor = p->m_iValor;
}

// Script integers wrap as the machine's 32-bit words do.
void CDatoNumero::Suma(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoNumero>(pOtro, TDS_NUMERO)) SumaEntero(p->m_iValor);
}

// The sum is made in unsigned arithmetic because signed overflow is undefined in C++: 2147483647 +
// 1 becomes -2147483648.
void CDatoNumero::SumaEntero(int32_t n) { m_iValor = int32_t(uint32_t(m_iValor) + uint32_t(n)); }

int32_t CDatoNumero::Texto(char* sz, size_t uTam) const {
  // The longest value, -2147483648, takes 11 characters and the terminator, so 16 are enough.
  char s[16];
  std::snprintf(s, sizeof s, "%d", m_iValor);
  return EscribeDato(sz, uTam, s);
}

bool CDatoNumero::EsIgual(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return m_iValor == n->m_iValor;
  // Against an angle the number is taken as whole degrees. Grados stays within 0 to 359, so 270
  // can match an angle but 360 and -90 cannot.
  if (const auto* a = ComoDato<CDatoAngulo>(pOtro, TDS_ANGULO)) return m_iValor == a->Grados();
  return false;
}

bool CDatoNumero::EsMenor(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return m_iValor < n->m_iValor;
  if (const auto* a = ComoDato<CDatoAngulo>(pOtro, TDS_ANGULO)) return m_iValor < a->Grados();
  return false;
}

int32_t CDatoNumero::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iValor);
  return c.Bien() ? 0 : 1;
}

// ---- TDS_ANGULO ----

uint32_t CDatoAngulo::DeGrados(double fGrados) {
  // Through fmod and a 64-bit integer: any finite number of turns wraps, none overflows.
  const double u = fGrados * 11930464.711111112;
  // Tested after the multiplication, so a product that overflows to infinity is caught as well as
  // a NaN or infinite argument. Without it fmod would give NaN, and converting that to an integer
  // is undefined.
  if (!std::isfinite(u)) return 0;
  // A full turn is 2^32 units. fmod keeps the sign, and the step through int64_t lets a negative
  // remainder wrap when cut to 32 bits: -90 degrees gives -1073741824, which becomes 3221225472,
  // or 270 degrees. 450 degrees leaves 1073741824, or 90.
  return uint32_t(int64_t(std::fmod(u, 4294967296.0)));
}

// Widened to 64 bits because the product with 360 does not fit in 32. The shift divides by 2^32
// and drops the fraction: 0x40000000 * 360 >> 32 = 90.
int32_t CDatoAngulo::Grados() const { return int32_t((uint64_t(m_aAngulo) * 360u) >> 32); }

int32_t CDatoAngulo::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro de \xE1ngulo en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo,
         ctx.iLinea);
    return 1;
  }
  m_aAngulo = DeGrados(pNodo->GetFloat());
  return 0;
}

void CDatoAngulo::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoAngulo>(pOtro, TDS_ANGULO)) m_aAngulo = p->m_aAngulo;
}

int32_t CDatoAngulo::Texto(char* sz, size_t uTam) const {
  char s[16];
  std::snprintf(s, sizeof s, "%d", Grados());
  return EscribeDato(sz, uTam, s);
}

bool CDatoAngulo::EsIgual(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return Grados() == n->m_iValor;
  // Two angles are compared at full precision, so 0x40000000 and 0x40000001 differ although both
  // read as 90 degrees.
  if (const auto* a = ComoDato<CDatoAngulo>(pOtro, TDS_ANGULO)) return m_aAngulo == a->m_aAngulo;
  return false;
}

// The order is that of the position within one turn from 0, not the shorter way round: 270 degrees
// is not less than 90.
bool CDatoAngulo::EsMenor(const CDatoScript* pOtro) const {
  if (const auto* n = ComoDato<CDatoNumero>(pOtro, TDS_NUMERO)) return Grados() < n->m_iValor;
  if (const auto* a = ComoDato<CDatoAngulo>(pOtro, TDS_ANGULO)) return m_aAngulo < a->m_aAngulo;
  return false;
}

int32_t CDatoAngulo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_aAngulo);
  return c.Bien() ? 0 : 1;
}

// ---- TDS_POSXYZESC ----

int32_t CDatoPosXYZEsc::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro xyzesc en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  return LeePosicionScript(pNodo, true, m_Pos, ctx, true);
}

void CDatoPosXYZEsc::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoPosXYZEsc>(pOtro, TDS_POSXYZESC)) m_Pos = p->m_Pos;
}

int32_t CDatoPosXYZEsc::Texto(char* sz, size_t uTam) const {
  char s[96];
  // A position without a sector is written with stage -1 and an explicit mark, so the text can be
  // made before a sector is known.
  const int32_t iEsc = m_Pos.pSector ? m_Pos.pSector->GetIndiceEscenario() : -1;
  std::snprintf(s, sizeof s, "(%5.1f %5.1f %5.1f %d%s)", double(m_Pos.vPos.x), double(m_Pos.vPos.y),
                double(m_Pos.vPos.z), iEsc, m_Pos.pSector ? "" : "<SECTOR NULL>");
  return EscribeDato(sz, uTam, s);
}

// Coordinates must match exactly, with no tolerance, and the sector must be the same object; equal
// coordinates in different sectors are different positions.
bool CDatoPosXYZEsc::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoPosXYZEsc>(pOtro, TDS_POSXYZESC);
  return p && m_Pos.vPos.x == p->m_Pos.vPos.x && m_Pos.vPos.y == p->m_Pos.vPos.y && m_Pos.vPos.z == p->m_Pos.vPos.z &&
         m_Pos.pSector == p->m_Pos.pSector;
}

int32_t CDatoPosXYZEsc::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The helper takes the direction as a number; any result other than 0 is reduced to 1, the error
  // code used by this class.
  return GrabaCargaPosicion(bGraba ? 1 : 0, &m_Pos, pStream) == 0 ? 0 : 1;
}

// ---- TDS_POSPREDEF ----

int32_t CDatoPosPredef::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro posici\xF3n predefinida en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  const char* sz = TextoNodo(pNodo);
  // The lookup happens at once, with no PostCarga for this type, so the positions must already
  // exist when the script is read. A failed search leaves m_pPos null and not at an earlier
  // position.
  if (!(m_pPos = BuscaPosPredef(sz))) {
    GLOG("ERR: no se ha encontrado la posici\xF3n: %s en el script:%s del grupo:%s L\xEDnea:%d\n", sz, ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  return 0;
}

void CDatoPosPredef::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoPosPredef>(pOtro, TDS_POSPREDEF)) m_pPos = p->m_pPos;
}

int32_t CDatoPosPredef::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_pPos ? m_pPos->m_szNombre : "NULL"); }

// True means that the position is occupied at this moment, not merely that one is set, so the
// answer can change between two tests of the same value.
bool CDatoPosPredef::EsCierto() const { return m_pPos && m_pPos->GetOcupante(); }

bool CDatoPosPredef::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoPosPredef>(pOtro, TDS_POSPREDEF);
  // Compares identity, so two values with no position set are equal.
  return p && m_pPos == p->m_pPos;
}

// By name; on load an empty name is none and a name the world does not hold is refused.
int32_t CDatoPosPredef::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Zeroed so that a value with no position is saved as an empty name.
  char sz[32] = {};
  if (bGraba && m_pPos) CopiaCortada(sz, sizeof sz, m_pPos->m_szNombre);
  if (!NombreDatoGrabado(bGraba, sz, pStream)) return 1;
  if (bGraba) return 0;
  m_pPos = BuscaPosPredef(sz);
  // An empty name is a legitimate "none"; only a name that was given and not found makes the load
  // fail.
  if (sz[0] && !m_pPos) {
    GLOG("ERR: dato script: no hay posicion predefinida %s\n", sz);
    return 1;
  }
  return 0;
}

// ---- TDS_ESTADOLOGICO ----

int32_t CDatoEstadoLogico::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro de EstadoLogico en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo,
         ctx.iLinea);
    return 1;
  }
  char szContexto[128];
  std::snprintf(szContexto, sizeof szContexto, "Script: %s, GrupoScript: %s, Linea: %d", ctx.szScript, ctx.szGrupo,
                ctx.iLinea);
  // Set before reading so that a read which leaves it untouched ends as -1, which Texto writes as
  // EL_INVALIDO and EsCierto takes as false, and not as a state from an earlier read.
  m_iEstado = -1;
  LeeEstadoLogico(pNodo, &m_iEstado, true, szContexto);
  return 0;
}

void CDatoEstadoLogico::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoEstadoLogico>(pOtro, TDS_ESTADOLOGICO)) m_iEstado = p->m_iEstado;
}

int32_t CDatoEstadoLogico::Texto(char* sz, size_t uTam) const {
  return EscribeDato(sz, uTam, m_iEstado == -1 ? "EL_INVALIDO" : NombreEstadoLogico(m_iEstado));
}

bool CDatoEstadoLogico::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoEstadoLogico>(pOtro, TDS_ESTADOLOGICO);
  return p && m_iEstado == p->m_iEstado;
}

int32_t CDatoEstadoLogico::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  return c.Bien() ? 0 : 1;
}

// ---- TDS_BOOL ----

int32_t CDatoBool::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char* szVerdad, const char* szFalso) {
  if (!pNodo) {
    GLOG("ERR: falta par\xE1metro bool en el script:%s del grupo:%s L\xEDnea:%d\n", ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  const char* sz = TextoNodo(pNodo);
  if (IgualesSinCaso(sz, szVerdad ? szVerdad : "TRUE")) {
    m_bValor = 1;
    return 0;
  }
  if (IgualesSinCaso(sz, szFalso ? szFalso : "FALSE")) {
    m_bValor = 0;
    return 0;
  }
  GLOG("ERR: literal: %s no v\xE1lido para un valor bool del script: %s grupo: %s l\xEDnea: %d\n", sz, ctx.szScript,
       ctx.szGrupo, ctx.iLinea);
  return 1;
}

void CDatoBool::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoBool>(pOtro, TDS_BOOL)) m_bValor = p->m_bValor;
}

int32_t CDatoBool::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_bValor ? "SI" : "NO"); }

bool CDatoBool::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoBool>(pOtro, TDS_BOOL);
  return p && m_bValor == p->m_bValor;
}

// Stores the result of a op b in this value. An unknown operator gives false.
void CDatoBool::Opera(int32_t iOperador, const CDatoScript* a, const CDatoScript* b) {
  // Two numbers, the commonest test, are compared in place. Otherwise only the tests the operator
  // reads are made: they have no effects, so leaving the others out changes no result.
  const auto* nA = ComoDato<CDatoNumero>(a, TDS_NUMERO);
  const auto* nB = ComoDato<CDatoNumero>(b, TDS_NUMERO);
  // With a single operand, as in codes 2 and 3, b may be missing; the general path below then
  // gives the same answer through EsCierto.
  if (nA && nB) {
    m_bValor = OperaNumeros(iOperador, nA->m_iValor, nB->m_iValor) ? 1 : 0;
    return;
  }
  // A missing operand counts as false and as equal to nothing, so code 7 is true when a is null.
  // The same goes for types that keep the base EsCierto: code 2 on a text gives true.
  auto Cierto = [](const CDatoScript* p) { return p && p->EsCierto(); };
  // Equality and "less" are answered by a's class, "greater" by b's. This matters for mixed types:
  // a label can compare itself with a number, but a number does not know labels.
  auto Igual = [&] { return a && a->EsIgual(b); };
  auto Menor = [&] { return a && a->EsMenor(b); };
  auto Mayor = [&] { return b && b->EsMenor(a); };
  bool r = false;
  switch (iOperador) {
    case 0: r = Cierto(a) && Cierto(b); break;
    case 1: r = Cierto(a) || Cierto(b); break;
    case 2: r = !Cierto(a); break;
    case 3: r = Cierto(a); break;
    case 4: r = Igual(); break;
    case 5: r = Menor(); break;
    case 6: r = Mayor(); break;
    case 7: r = !Igual(); break;
    // Built from the two basic tests, so for types with no order of their own, such as booleans,
    // codes 8 and 9 come down to equality.
    case 8: r = Igual() || Mayor(); break;
    case 9: r = Igual() || Menor(); break;
    default: break;
  }
  // Written only once the operands have been read, so this value may itself be a or b.
  m_bValor = r ? 1 : 0;
}

int32_t CDatoBool::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bValor);
  // Brings any non-zero byte to 1, because EsIgual compares the stored bytes and two true values
  // must match.
  if (!bGraba) m_bValor = m_bValor ? 1 : 0;
  return c.Bien() ? 0 : 1;
}

// ---- TDS_BICHO ----

int32_t CDatoBicho::Lee(const CMsb* pNodo, const TContextoScript&, const char*, const char*) {
  // Reads the name only; the unit itself is found by PostCarga.
  LeeNombreNodo(pNodo, m_szNombre);
  return 0;
}

// A value that names no unit has nothing to find.
int32_t CDatoBicho::PostCarga() {
  m_pBicho = nullptr;
  if (!m_szNombre[0]) return 0;
  // Needs the world and its units in place. The dynamic_cast gives null for an object that is not
  // a CBicho, and that counts as not found, like an unknown name.
  m_pBicho = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_szNombre, true)) : nullptr;
  return m_pBicho ? 0 : 1;
}

void CDatoBicho::Asigna(const CDatoScript* pOtro) {
  const auto* p = MismoTipoDato<CDatoBicho>(pOtro, TDS_BICHO);
  if (!p) return;
  m_pBicho = p->m_pBicho;
  // Takes the name from the unit when there is one, so name and pointer agree in the copy;
  // otherwise the unresolved name is kept for a later PostCarga.
  CopiaCortada(m_szNombre, sizeof m_szNombre, m_pBicho ? m_pBicho->m_szToken : p->m_szNombre);
}

int32_t CDatoBicho::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_szNombre); }

// Two values without a unit are equal whatever their names; otherwise the names decide, with
// letter case counting. Against a member value the unit pointers must match, and a member that is
// not a unit, or has none, is never equal.
bool CDatoBicho::EsIgual(const CDatoScript* pOtro) const {
  if (const auto* b = ComoDato<CDatoBicho>(pOtro, TDS_BICHO))
    return (!m_pBicho && !b->m_pBicho) || std::strcmp(m_szNombre, b->m_szNombre) == 0;
  if (const auto* m = ComoDato<CDatoMiembro>(pOtro, TDS_MIEMBRO))
    return m->m_Ref.m_iTipo == RefMiembro::BICHO && m->m_Ref.m_pBicho && m->m_Ref.m_pBicho == m_pBicho;
  return false;
}

int32_t CDatoBicho::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!NombreDatoGrabado(bGraba, m_szNombre, pStream)) return 1;
  // The old pointer would not belong to the name just read; PostCarga has to run after loading to
  // find the unit again.
  if (!bGraba) m_pBicho = nullptr;
  return 0;
}

// ---- TDS_MIEMBRO ----

int32_t CDatoMiembro::Lee(const CMsb* pNodo, const TContextoScript&, const char*, const char*) {
  // Starts from an empty reference so that no kind or pointer from an earlier read stays beside
  // the new name.
  m_Ref = RefMiembro{};
  LeeNombreNodo(pNodo, m_Ref.m_szNombre);
  return 0;
}

// A reference without a name has nothing to resolve and succeeds.
int32_t CDatoMiembro::PostCarga() { return m_Ref.m_szNombre[0] ? m_Ref.Resuelve() : 0; }

void CDatoMiembro::SetRef(const RefMiembro& ref) { m_Ref.CopiaBasica(ref); }

void CDatoMiembro::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoMiembro>(pOtro, TDS_MIEMBRO)) SetRef(p->m_Ref);
}

int32_t CDatoMiembro::Texto(char* sz, size_t uTam) const { return EscribeDato(sz, uTam, m_Ref.m_szNombre); }

bool CDatoMiembro::EsIgual(const CDatoScript* pOtro) const {
  // Mirrors the member case in CDatoBicho::EsIgual, so both operand orders give the same answer.
  if (const auto* b = ComoDato<CDatoBicho>(pOtro, TDS_BICHO))
    return m_Ref.m_iTipo == RefMiembro::BICHO && m_Ref.m_pBicho && m_Ref.m_pBicho == b->m_pBicho;
  const auto* m = ComoDato<CDatoMiembro>(pOtro, TDS_MIEMBRO);
  // Kind and name must match first; then the pointer that belongs to the kind is compared. For an
  // unresolved reference no pointer applies and the name is enough.
  if (!m || m_Ref.m_iTipo != m->m_Ref.m_iTipo || std::strcmp(m_Ref.m_szNombre, m->m_Ref.m_szNombre) != 0) return false;
  if (m_Ref.m_iTipo == RefMiembro::BICHO) return m_Ref.m_pBicho == m->m_Ref.m_pBicho;
  if (m_Ref.m_iTipo == RefMiembro::ENTE) return m_Ref.m_pEnte == m->m_Ref.m_pEnte;
  return true;
}

int32_t CDatoMiembro::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Bytes(m_Ref.m_szNombre, 32);
  c.I32(m_Ref.m_iTipo);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  m_Ref.m_szNombre[31] = '\0';
  // Pointers are not in the stream. Until PostCarga resolves the name, a loaded reference can have
  // kind BICHO or ENTE with both pointers null.
  m_Ref.m_pBicho = nullptr, m_Ref.m_pEnte = nullptr;
  // The kind chooses which pointer is used, so a number outside the enumeration is refused. The
  // test relies on SIN_RESOLVER being the lowest kind and ENTE the highest.
  if (m_Ref.m_iTipo < RefMiembro::SIN_RESOLVER || m_Ref.m_iTipo > RefMiembro::ENTE) {
    GLOG("ERR: dato script: miembro %s de tipo %d\n", m_Ref.m_szNombre, m_Ref.m_iTipo);
    return 1;
  }
  return 0;
}

// ---- TDS_FLAGSREACT ----

int32_t CDatoFlagsReact::Lee(const CMsb* pNodo, const TContextoScript& ctx, const char*, const char*) {
  // The node goes to the helper without a check here, and the helper's result is returned as it
  // is.
  return LeeFlagsReactividad(pNodo, m_uFlags, ctx);
}

void CDatoFlagsReact::Asigna(const CDatoScript* pOtro) {
  if (const auto* p = MismoTipoDato<CDatoFlagsReact>(pOtro, TDS_FLAGSREACT)) m_uFlags = p->m_uFlags;
}

int32_t CDatoFlagsReact::Texto(char* sz, size_t uTam) const {
  char s[128];
  TextoFlagsReactividad(m_uFlags, s, sizeof s, false);
  return EscribeDato(sz, uTam, s);
}

bool CDatoFlagsReact::EsIgual(const CDatoScript* pOtro) const {
  const auto* p = ComoDato<CDatoFlagsReact>(pOtro, TDS_FLAGSREACT);
  // The whole mask must match; sharing some flags is not equality.
  return p && m_uFlags == p->m_uFlags;
}

int32_t CDatoFlagsReact::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uFlags);
  return c.Bien() ? 0 : 1;
}
