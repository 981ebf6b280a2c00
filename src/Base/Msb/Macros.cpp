/*
 * Turns a MACRO ... ENDMACRO instance into nodes by text substitution. CGestorMsb::ParseMacro
 * reads the instance from the scanner, takes the template from the cache or its file, expands the
 * body into a buffer and hands that text back to ParseValor, which may meet further macros. The
 * cache is passed down to those nested macros, while GetEstadoParse keeps the depth, count and
 * byte totals that bound the recursion. Names of macros, parameters and arguments are compared
 * without regard to case.
 */
#include "Base/Msb/Macros.h"

#include <cstring>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Msb/Tokenizador.h"
#include "Base/Texto.h"

using namespace msb_detail;

namespace msb_detail {

bool NombreConfinado(const char* szNombre) { return szNombre && is_confined_name(szNombre); }

}  // namespace msb_detail

// --- Macro file ---

namespace {

bool FinPalabraCabecera(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '*'; }

// Reads a header word (at most `max` characters kept) from `p`.
std::string LeePalabraCabecera(const char*& p, size_t max) {
  std::string s;
  // Characters beyond `max` are dropped but still consumed, so `p` ends on the delimiter whatever
  // the word's length.
  for (; !FinPalabraCabecera(*p); ++p)
    if (s.size() < max) s += *p;
  return s;
}

// Skips spaces and asterisks; true when an asterisk was among them.
bool SaltaEspaciosAsteriscos(const char*& p) {
  bool bAsterisco = false;
  for (; *p == ' ' || *p == '*'; ++p) bAsterisco |= *p == '*';
  return bAsterisco;
}

constexpr size_t MAX_PALABRA_CABECERA = 255;
constexpr size_t MAX_DEFECTO_CABECERA = 1023;

}  // namespace

void CMacroMsb::Libera() {
  m_Cuerpo.clear();
  m_Nombre.clear();
  m_Parametros.clear();
  m_bCargada = false;
}

const TParametroMacro* CMacroMsb::BuscaParametro(const char* szNombre) const {
  // With duplicate names in the header, the first declaration wins.
  for (const TParametroMacro& p : m_Parametros)
    if (IgualesSinCaso(p.nombre.c_str(), szNombre)) return &p;
  return nullptr;
}

int CMacroMsb::Carga(const char* szNombre) {
  Libera();
  // The name becomes part of a path, so it is checked before the path is built.
  if (!NombreConfinado(szNombre)) {
    GLOG("ERR: Nombre de macro no valido: %s\n", szNombre ? szNombre : "");
    return 1;
  }
  std::string ruta = std::string(CARPETA) + szNombre + ".MAC";
  std::unique_ptr<char[]> pTexto = LeeFicheroMsb(ruta.c_str(), nullptr);
  if (!pTexto) {
    GLOG("ERR: No puedo abrir el fichero macro; %s\n", ruta.c_str());
    return 1;
  }
  return CargaTexto(szNombre, pTexto.get(), ruta.c_str());
}

int CMacroMsb::CargaTexto(const char* szNombre, const char* szTexto, const char* szRuta) {
  Libera();
  if (!LeeCabecera(szTexto, szRuta)) {
    Libera();
    return 1;
  }
  // Name and flag are set only once the header has been read; after a failure the macro is empty
  // and not loaded.
  m_Nombre = szNombre;
  m_bCargada = true;
  return 0;
}

// The header runs up to the first line whose first word begins with "---"; the body follows those
// three characters. A "---" elsewhere (a comment, a default value) belongs to its line.
bool CMacroMsb::LeeCabecera(const char* szTexto, const char* szRuta) {
  // Each turn consumes one line: type, name, and the rest as default. For "TIPO *NOMBRE 10" the
  // asterisk between the words makes the parameter optional, the name is "NOMBRE", and the default
  // "10" is stored as "10 ".
  const char* p = szTexto;
  while (*p) {
    SaltaEspaciosAsteriscos(p);
    const char* pTipo = p;
    std::string tipo = LeePalabraCabecera(p, MAX_PALABRA_CABECERA);
    if (tipo.compare(0, 3, "---") == 0) {
      // Counted from the start of the word and not from `p`, because the word may go on after the
      // hyphens: in "---(" the bracket already belongs to the body.
      m_Cuerpo = pTipo + 3;
      return true;
    }
    bool bOpcional = SaltaEspaciosAsteriscos(p);
    std::string nombre = LeePalabraCabecera(p, MAX_PALABRA_CABECERA);
    SaltaEspaciosAsteriscos(p);
    std::string resto;
    for (; *p && *p != '\r' && *p != '\n'; ++p)
      if (resto.size() < MAX_DEFECTO_CABECERA) resto += *p;
    // Takes CR LF as one line end. With two bare LFs it also swallows the blank line, which
    // declares nothing anyway.
    for (int i = 0; i < 2 && (*p == '\r' || *p == '\n'); ++i) ++p;
    // A blank line or one starting with a tab gives an empty type, and '#' marks a comment. The
    // test comes after the line has been consumed, or the loop would not advance.
    if (tipo.empty() || tipo[0] == '#') continue;
    TParametroMacro param;
    param.nombre = std::move(nombre);
    // pDefecto stays null only with neither text nor asterisk; Expande then fails if the body uses
    // the parameter and the instance gives no value.
    if (!resto.empty() || bOpcional) param.pDefecto = std::make_unique<std::string>(std::move(resto));
    // An optional parameter always has a value: its default plus one blank.
    if (bOpcional) *param.pDefecto += ' ';
    m_Parametros.push_back(std::move(param));
  }
  GLOG("ERR: No encuentro '---' en la macro %s\n", szRuta);
  return false;
}

// --- Expansion ---

namespace {

bool FinNombreCuerpo(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '*'; }

// A name ends only at a blank, a tab, a line end, an asterisk or the NUL, so a reference needs one
// of these after it: "$X)" looks for a parameter called "X)". The delimiter is not consumed and
// reaches the output.
std::string LeeNombreCuerpo(const char*& p) {
  const char* inicio = p;
  while (!FinNombreCuerpo(*p)) ++p;
  return std::string(inicio, p);
}

}  // namespace

// Copies the body, replacing $NAME by its value and keeping the text from $$NAME to the closing $$
// only when the instance passes NAME. With X=1 and no Y, "A $X $$Y B $Y $$ C" gives "A 1  C".
// Returns 0 on success; on failure `salida` may hold a partial text.
int CMacroMsb::Expande(const CInstanciaMacro& instancia, CBufferTexto& salida) const {
  salida.Reset();
  // Arguments the header does not declare are refused before anything is expanded, even if the
  // body would never use them.
  for (const auto& pArg : instancia.GetArgumentos()) {
    if (!BuscaParametro(pArg->nombre.c_str())) {
      GLOG("ERR: Se esta pasando a la macro %s un parametro %s que no es un parametra de la macro\r\n",
           m_Nombre.c_str(), pArg->nombre.c_str());
      return 1;
    }
  }
  const char* p = m_Cuerpo.c_str();
  while (*p) {
    // Tested before each step and not after an insertion, so the result can pass the limit by the
    // last piece added.
    if (salida.GetLongitud() > TAM_MAXIMO_EXPANSION) {
      GLOG("ERR: La expansion de la macro %s pasa de %u bytes\n", m_Nombre.c_str(), TAM_MAXIMO_EXPANSION);
      return 1;
    }
    if (*p != '$') {
      salida.Anade(*p++);
      continue;
    }
    bool bBloque = p[1] == '$';
    p += bBloque ? 2 : 1;
    if (bBloque && (*p == '\0' || *p == '\n' || *p == '\r' || *p == ' ')) continue;  // closes a block
    std::string nombre = LeeNombreCuerpo(p);
    const TParametroMacro* pParam = BuscaParametro(nombre.c_str());
    if (!pParam) {
      GLOG("ERR: Error dentro de la macro %s  Se hace referencia a %s que no es un Parametro\r\n",
           m_Nombre.c_str(), nombre.c_str());
      return 1;
    }
    const TArgumentoMacro* pArg = instancia.BuscaArgumento(nombre.c_str());
    if (bBloque) {
      // Only a passed argument keeps the block; a default does not count. The contents are then
      // expanded by the main loop like any other text.
      if (pArg) continue;
      // The skip ends at the next "$$", whatever follows it; without one, the rest of the body is
      // dropped.
      const char* fin = std::strstr(p, "$$");
      p = fin ? fin + 2 : p + std::strlen(p);
      continue;
    }
    if (pArg) salida.Anade(pArg->valor.GetTexto(), pArg->valor.GetLongitud());
    else if (pParam->pDefecto) salida.Anade(pParam->pDefecto->c_str(), pParam->pDefecto->size());
    else {
      GLOG("ERR: Error el parametro %s no se ha pasado a la macro %s y es necesario\r\n", nombre.c_str(),
           m_Nombre.c_str());
      return 1;
    }
  }
  return 0;
}

// --- Cache ---

CMacroMsb* CCacheMacros::BuscaOCarga(const char* szNombre) {
  // The macros are held by pointer, so one returned earlier stays valid when the vector grows.
  for (const auto& pMacro : m_Macros)
    if (IgualesSinCaso(pMacro->GetNombre().c_str(), szNombre)) return pMacro.get();
  auto pMacro = std::make_unique<CMacroMsb>();
  // A failed load is not remembered: the next request for that name tries the file again.
  if (pMacro->Carga(szNombre) != 0) return nullptr;
  m_Macros.push_back(std::move(pMacro));
  return m_Macros.back().get();
}

// --- Instance ---

const TArgumentoMacro* CInstanciaMacro::BuscaArgumento(const char* szNombre) const {
  for (const auto& pArg : m_Argumentos)
    if (IgualesSinCaso(pArg->nombre.c_str(), szNombre)) return pArg.get();
  return nullptr;
}

int CInstanciaMacro::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error) {
  m_bParseada = false;
  m_Argumentos.clear();
  if (tokenizador.Next() != TK_MACRO) {
    error.Set("No he encontrado 'MACRO'\n", tokenizador);
    return 1;
  }
  char szNombre[MAX_LONG_TOKEN_MSB + 1];
  if (tokenizador.Next(szNombre, sizeof szNombre) != TK_VALOR) {
    error.Set("No he encontrado el nombre de fichero del la macro\n", tokenizador);
    return 1;
  }
  m_Nombre = szNombre;
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    // An error or the end of the text also leaves the loop, and the ENDMACRO check below then
    // reports it.
    if (eTipo == TK_ERROR || eTipo == TK_FIN || eTipo == TK_ENDMACRO) break;
    if (LeeArgumento(tokenizador, error) != 0) return 1;
  }
  if (tokenizador.Next() != TK_ENDMACRO) {
    error.Set("No he encontrado 'ENDMACRO'\n", tokenizador);
    return 1;
  }
  m_bParseada = true;
  return 0;
}

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The raw text of an argument's value, read straight from the scanner's characters.
bool LeeValorCrudo(CTokenizadorMsb& tokenizador, CBufferTexto& valor) {
  valor.Reset();
  while (EsBlanco(tokenizador.PeekChar())) tokenizador.GetChar();
  char abre = tokenizador.PeekChar();
  // A bracketed value runs to its matching bracket: "( 1 ( 2 ) )" goes through levels 1, 2, 1, 0
  // and stops at 0. Only the opening kind is counted; the other kind and quotes are copied as
  // plain characters.
  if (abre == '(' || abre == '[') {
    char cierra = abre == '(' ? ')' : ']';
    int32_t iNivel = 0;
    for (;;) {
      char c = tokenizador.GetChar();
      // The text ended inside the brackets, so the value is incomplete.
      if (c == '\0') return false;
      valor.Anade(c);
      if (c == abre) ++iNivel;
      else if (c == cierra && --iNivel == 0) return true;
    }
  }
  for (char c = tokenizador.PeekChar(); c && !EsBlanco(c); c = tokenizador.PeekChar())
    valor.Anade(tokenizador.GetChar());
  return true;
}

// Per-difficulty value lists hold NORMAL, FACIL, DIFICIL in this order.
constexpr int32_t kElementoPorNivel[CANT_NIVELES_DIFICULTAD] = {1, 0, 2};

// Replaces a per-difficulty list by the element for the current level: "( 10 5 20 )" becomes 5 at
// level 0, 10 at level 1 and 20 at level 2. An unknown level or a list that does not parse leaves
// the raw text.
void ResuelveDificultad(TArgumentoMacro& arg) {
  uint32_t uNivel = GetNivelDificultad();
  if (uNivel >= CANT_NIVELES_DIFICULTAD) return;
  std::string crudo = arg.valor.GetTexto();
  CFicheroMsbTexto documento;
  documento.Carga(crudo.c_str());
  if (!documento.EsValido()) return;
  const CMsb* pMsb = documento.GetRaiz()->GetIndexed(kElementoPorNivel[uNivel]);
  if (!pMsb) {
    // Too short a list: the raw value stays, as for a value that does not parse.
    GLOG("WAR: El parametro %s por dificultad no tiene valor para el nivel %u\n", arg.nombre.c_str(), uNivel);
    return;
  }
  // `pMsb` belongs to the local document, so its text must be copied out before this function
  // returns.
  arg.valor.Reset();
  pMsb->AppendText(arg.valor);
}

}  // namespace

int CInstanciaMacro::LeeArgumento(CTokenizadorMsb& tokenizador, TErrorParser& error) {
  char szNombre[MAX_LONG_TOKEN_MSB + 1];
  if (tokenizador.Next(szNombre, sizeof szNombre) != TK_VALOR) {
    error.Set("Buscaba un nombre de parametro y no lo encontre\n", tokenizador);
    return 1;
  }
  auto pArg = std::make_unique<TArgumentoMacro>();
  // A '<' in the name marks a per-difficulty value. The name is cut there, so "VIDA<N>" passes the
  // parameter "VIDA" and the rest is discarded.
  char* pMenor = std::strchr(szNombre, '<');
  bool bPorDificultad = pMenor != nullptr;
  if (pMenor) *pMenor = '\0';
  pArg->nombre = szNombre;
  if (!LeeValorCrudo(tokenizador, pArg->valor)) {
    error.Set("El parametro de la macro no tiene valor o se produjo un error al leerlo\n", tokenizador);
    return 1;
  }
  if (bPorDificultad) ResuelveDificultad(*pArg);
  m_Argumentos.push_back(std::move(pArg));
  return 0;
}

// --- Instances inside a text ---

namespace {

void LogErrorMacro(const char* szCabecera, const char* szNombre, const TErrorParser& e) {
  GLOG("%s%s\nERR: Error: %s\nERR: Line: %d  Pos: %d\nERR:Texto: %s\nERR:\nERR: "
       "----------------------------------------------------------\n",
       szCabecera, szNombre, e.m_szMensaje, e.m_iLinea, e.m_iPos, e.m_szTexto);
}

}  // namespace

CMsb* CGestorMsb::ParseMacro(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  TErrorParser posicion;
  // Taken before the instance is consumed, so that later errors point at the start of the macro
  // and not past its ENDMACRO.
  posicion.Set("Guarda La posicion por si se produce algun error\n", tokenizador);
  CInstanciaMacro instancia;
  if (instancia.Parse(tokenizador, error) != 0) return nullptr;

  EstadoParse& estado = GetEstadoParse();
  // Depth stops a macro that instantiates itself; the count and byte totals stop shallow macros
  // that multiply.
  if (estado.iProfundidadMacro >= PROFUNDIDAD_MAXIMA_MACRO || estado.iExpansiones >= EXPANSIONES_MAXIMAS ||
      estado.iBytesExpandidos > TAM_MAXIMO_EXPANSIONES) {
    GLOG("ERR: La macro %s pasa del limite de %d niveles, %lld expansiones o %lld bytes expandidos\n",
         instancia.GetNombre().c_str(), PROFUNDIDAD_MAXIMA_MACRO, static_cast<long long>(EXPANSIONES_MAXIMAS),
         static_cast<long long>(TAM_MAXIMO_EXPANSIONES));
    error.SetDesde("Error expansion macro\n", posicion);
    return nullptr;
  }
  // Counted before loading, so instances that fail use up the allowance too.
  ++estado.iExpansiones;

  // Used when the caller has no cache. Nested macros then get a null cache as well and load their
  // own files.
  CCacheMacros cacheLocal;
  CMacroMsb* pMacro = (pCache ? *pCache : cacheLocal).BuscaOCarga(instancia.GetNombre().c_str());
  if (!pMacro) {
    error.SetDesde("Error al cargar macro\n", posicion);
    LogErrorMacro("ERR: Error al cargar macro ", instancia.GetNombre().c_str(), error);
    return nullptr;
  }
  CBufferTexto expansion;
  if (pMacro->Expande(instancia, expansion) != 0) {
    error.SetDesde("Error expansion macro\n", posicion);
    LogErrorMacro("ERR: Error al expandir la macro ", instancia.GetNombre().c_str(), error);
    return nullptr;
  }
  // Added after the expansion, so the total may pass the limit once before the next macro is
  // refused.
  estado.iBytesExpandidos += expansion.GetLongitud();
  NivelParse nivel(estado.iProfundidadMacro);
  CTokenizadorMsb interno;
  interno.Init(expansion.GetTexto(), false);
  TErrorParser errorInterno;
  CMsb* pNodo = ParseValor(interno, errorInterno, pCache);
  if (!pNodo) {
    // The caller's error carries the position of the macro in the outer text, while the log shows
    // the inner error, whose line and position refer to the expanded text.
    error.SetDesde("Error al parsear la macro ya expandida\n", posicion);
    LogErrorMacro("ERR: ----------------------------------------------------------\nERR: Error al cargar es "
                  "fichero macro: ",
                  instancia.GetNombre().c_str(), errorInterno);
  }
  return pNodo;
}
