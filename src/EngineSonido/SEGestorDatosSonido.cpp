/*
 * Turns a text list into sound records held in hash buckets, and hands out loaded waves by code.
 * Init sets the directories, reads the list and parses it; each record starts with names only. The
 * first request for a code loads its variants, and later requests choose among those that loaded.
 * The manager owns records and waves, so the raw pointers it returns last only until the sounds
 * are unloaded or the list is read again.
 */
#include "EngineSonido/SEGestorDatosSonido.h"

#include <cctype>

#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"

SEGestorDatosSonido* g_pGestorDatosSonido = nullptr;

namespace {

// Adds the four bytes of the code and takes the remainder: ABCD gives 266, bucket 10. Codes with
// the same letters in another order share a bucket, so lookups still compare the whole code.
int Cubeta(uint32_t codigo) {
  return static_cast<int>(((codigo >> 24) + ((codigo >> 16) & 0xFF) + ((codigo >> 8) & 0xFF) +
                           (codigo & 0xFF)) %
                          SEGestorDatosSonido::CANT_CUBETAS);
}

bool EsAlfanumerico(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A record ends at the line's end, whether the list was saved with DOS or Unix line ends.
bool FinDeLinea(char c) { return c == '\r' || c == '\n'; }

std::string ConBarra(const char* dir) {
  std::string d = dir ? dir : "";
  // Leaves room for the separator, so the result is at most SE_LONG_MAX_DIRECTORIO characters. A
  // null or empty directory becomes a lone backslash.
  if (d.size() > SE_LONG_MAX_DIRECTORIO - 1) d.resize(SE_LONG_MAX_DIRECTORIO - 1);
  if (d.empty() || d.back() != '\\') d += '\\';
  return d;
}

// A variant name stays inside the sound folder: a plain file name of at most 35 characters.
bool NombreValido(const std::string& n) {
  if (n.empty() || n.size() > SE_LONG_MAX_NOMBRE) return false;
  return n.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

SEGestorDatosSonido::SEGestorDatosSonido() = default;
SEGestorDatosSonido::~SEGestorDatosSonido() { Libera(); }

// Destroys the records along with their waves; the counters are reset by Init.
void SEGestorDatosSonido::Libera() {
  for (auto& c : m_Cubetas) c.clear();
  m_bInicializado = false;
}

void SEGestorDatosSonido::SetDirectorio(const char* dir) { m_szDirectorio = ConBarra(dir); }
void SEGestorDatosSonido::SetDirectorioStream(const char* dir) {
  m_szDirectorioStream = ConBarra(dir);
}

int SEGestorDatosSonido::Init(const char* dirSonidos, const char* dirStream) {
  Libera();
  m_uCantCargados = 0;
  m_uCantRegistrados = 0;
  SetDirectorio(dirSonidos);
  SetDirectorioStream(dirStream);
  m_Aleatorio.SeedFromString("ELEARROBA");
  int32_t tam = 0;
  auto texto = LeeFicheroEntero((m_szDirectorio + "SONIDOS.LIS").c_str(), &tam);
  if (!texto) {
    GLOG(" ERR: Error al abrir el fichero de lista de sonidos.\n");
    return 1;
  }
  Analiza({texto.get(), static_cast<size_t>(tam)});
  m_bInicializado = true;
  return 0;
}

// A record is an asterisk, a four-character code and names separated by spaces, up to the line's
// end: "*DISP TIRO.WAV ECO" registers TIRO and ECO under DISP. Text between records is skipped,
// and nothing already registered is removed.
void SEGestorDatosSonido::Analiza(std::string_view t) {
  size_t i = 0;
  const size_t fin = t.size();
  for (;;) {
    i = t.find('*', i);
    if (i == std::string_view::npos) return;
    ++i;
    while (i < fin && t[i] == ' ') ++i;
    // Near the end of the text this yields fewer than four characters, which the size test below
    // rejects.
    const std::string_view fli = t.substr(i, 4);
    i += fli.size();
    bool valido = fli.size() == 4;
    for (char c : fli) valido = valido && EsAlfanumerico(c);
    if (!valido) {
      GLOG("Sonidos.lis: El fli %.*s es inv\xE1lido\n", static_cast<int>(fli.size()), fli.data());
      continue;
    }
    std::vector<std::string> nombres;
    for (;;) {
      while (i < fin && t[i] == ' ') ++i;
      if (i >= fin || FinDeLinea(t[i])) break;
      const size_t inicio = i;
      while (i < fin && t[i] != ' ' && !FinDeLinea(t[i])) ++i;
      std::string nombre(t.substr(inicio, i - inicio));
      nombre = nombre.substr(0, nombre.find('.'));  // DISPARO.WAV and DISPARO name one file
      nombres.push_back(std::move(nombre));
    }
    // Same byte order as SECodigo, so codes built in the program match those read from the list.
    const uint32_t codigo = (static_cast<uint32_t>(static_cast<uint8_t>(fli[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(fli[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(fli[2])) << 8) |
                            static_cast<uint32_t>(static_cast<uint8_t>(fli[3]));
    RegistraNombres(codigo, std::move(nombres));
  }
}

// Cuts each name at its first dot, as the parser does, before the shared check.
void SEGestorDatosSonido::Registra(uint32_t codigo, const std::vector<std::string>& nombres) {
  std::vector<std::string> limpios;
  for (const std::string& n : nombres) limpios.push_back(n.substr(0, n.find('.')));
  RegistraNombres(codigo, std::move(limpios));
}

// Rejected names are dropped but the sound is registered all the same, even with none left. A
// repeated code adds a second record, and lookups keep finding the first.
void SEGestorDatosSonido::RegistraNombres(uint32_t codigo, std::vector<std::string> nombres) {
  auto s = std::make_unique<SERegistroSonido>();
  s->m_uCodigo = codigo;
  for (std::string& n : nombres) {
    if (!NombreValido(n)) {
      GLOG("ERR: Sonidos.lis: el nombre '%.40s' del fli %c%c%c%c no es un fichero de la carpeta de sonidos.\n",
           n.c_str(), codigo >> 24, (codigo >> 16) & 0xFF, (codigo >> 8) & 0xFF, codigo & 0xFF);
      continue;
    }
    s->m_Nombres.push_back(std::move(n));
  }
  // Counts accepted names, not codes.
  m_uCantRegistrados += static_cast<uint32_t>(s->m_Nombres.size());
  m_Cubetas[Cubeta(codigo)].push_back(std::move(s));
}

SERegistroSonido* SEGestorDatosSonido::BuscaSinLog(uint32_t codigo) {
  for (auto& s : m_Cubetas[Cubeta(codigo)])
    if (s->m_uCodigo == codigo) return s.get();
  return nullptr;
}

SERegistroSonido* SEGestorDatosSonido::Busca(uint32_t codigo) {
  SERegistroSonido* s = BuscaSinLog(codigo);
  if (!s)
    GLOG("ERR: Se ha intentado usar un sonido no registrado en la lista de sonidos %c%c%c%c \n",
         codigo >> 24, (codigo >> 16) & 0xFF, (codigo >> 8) & 0xFF, codigo & 0xFF);
  return s;
}

void SEGestorDatosSonido::Carga(SERegistroSonido& s) {
  for (const std::string& n : s.m_Nombres) {
    auto w = std::make_unique<SEDatosWave>();
    // A variant that fails to load is skipped, so positions in m_Cargadas need not match those in
    // m_Nombres.
    if (w->Carga((m_szDirectorio + n).c_str(), static_cast<int32_t>(s.m_uCodigo)) != 0) continue;
    s.m_Cargadas.push_back(std::move(w));
    ++m_uCantCargados;
  }
  s.m_uCantCargadas = static_cast<uint32_t>(s.m_Cargadas.size());
}

void SEGestorDatosSonido::Precarga(uint32_t codigo) {
  SERegistroSonido* s = Busca(codigo);
  if (s && s->m_uCantCargadas == 0) Carga(*s);
}

SEDatosWave* SEGestorDatosSonido::GetWave(uint32_t codigo) {
  SERegistroSonido* s = Busca(codigo);
  if (!s) return nullptr;
  if (s->m_uCantCargadas == 0) Carga(*s);
  // Nothing loaded; the count stays 0, so the next request tries the files again.
  if (s->m_uCantCargadas == 0) return nullptr;
  if (s->m_uCantCargadas == 1) return s->m_Cargadas[0].get();
  // The cast to unsigned keeps the index from going negative.
  uint32_t i = static_cast<uint32_t>(m_Aleatorio.NextRandom()) % s->m_uCantCargadas;
  // A repeat moves on to the next variant, wrapping at the end: of three, drawing 2 after 2 gives
  // 0.
  if (static_cast<int32_t>(i) == s->m_iUltimaEleccion) i = (i + 1 == s->m_uCantCargadas) ? 0 : i + 1;
  s->m_iUltimaEleccion = static_cast<int32_t>(i);
  return s->m_Cargadas[i].get();
}

// Uses the silent lookup, so asking about an unknown code logs nothing. The text belongs to the
// record.
const char* SEGestorDatosSonido::GetNombre(uint32_t codigo) {
  SERegistroSonido* s = BuscaSinLog(codigo);
  return s && !s->m_Nombres.empty() ? s->m_Nombres.front().c_str() : nullptr;
}

void SEGestorDatosSonido::DescargaTodo() {
  for (auto& c : m_Cubetas)
    for (auto& s : c) {
      // Names and records stay, so a later GetWave loads the sound again; wave pointers given out
      // earlier are no longer valid.
      s->m_Cargadas.clear();
      s->m_uCantCargadas = 0;
    }
  m_uCantCargados = 0;
}
