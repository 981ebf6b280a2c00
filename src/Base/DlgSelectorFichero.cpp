/*
 * Runs a file or folder chooser on top of CDialogoBase and hands the chosen path to a callback.
 * Crea stores the mode and root, then Rellena rebuilds m_Entradas and the list control in the same
 * order, so a list index is also an index into m_Entradas. List notifications arrive in AlComando,
 * which copies a file name to the edit box or lets Abre change folder and refill. Valida checks
 * the typed name, and Aplica reads it again and joins it to CarpetaActual.
 */
#include "Base/DlgSelectorFichero.h"

#include <string_view>
#include <utility>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Platform/Directory.h"

namespace {

constexpr size_t kMaxNombre = 200;  // a component well inside MAX_PATH with its folders

void RegistraPlantillaSelector() {
  if (BuscaPlantillaDialogo(CDlgSelectorFichero::PLANTILLA)) return;
  using T = TControlPlantilla::Tipo;
  using D = CDlgSelectorFichero;
  TPlantillaDialogo p;
  p.szTitulo = "Selector";
  p.iAncho = 340, p.iAlto = 330;
  p.controles = {{D::ID_CARPETA, T::texto, "", {8, 8, 324, 16}},
                 {D::ID_LISTA, T::lista, "", {8, 28, 324, 220}},
                 {-1, T::texto, "Nombre:", {8, 258, 60, 20}},
                 {D::ID_NOMBRE, T::edicion, "", {70, 258, 262, 20}},
                 {IDOK, T::boton, "OK", {160, 294, 80, 26}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {252, 294, 80, 26}}};
  RegistraPlantillaDialogo(D::PLANTILLA, std::move(p));
}

}  // namespace

bool CDlgSelectorFichero::NombreValido(const std::string& sNombre) {
  if (sNombre.empty() || sNombre.size() > kMaxNombre || sNombre == "." || sNombre == "..") return false;
  // Bytes are compared as unsigned, so characters above 127 are not mistaken for control codes.
  for (unsigned char c : sNombre)
    if (c < 32 || std::string_view("\\/:*?\"<>|").find(char(c)) != std::string_view::npos) return false;
  return true;
}

bool CDlgSelectorFichero::Crea(Modo modo, const char* szRaiz, const char* szNombre, Respuesta respuesta) {
  RegistraPlantillaSelector();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  m_Modo = modo;
  m_sRaiz = szRaiz ? szRaiz : "";
  // A null or empty root becomes "\", which host_path resolves to the install directory itself.
  if (m_sRaiz.empty() || m_sRaiz.back() != '\\') m_sRaiz += '\\';
  m_Camino.clear();
  m_Respuesta = std::move(respuesta);
  SetTitulo(modo == Modo::guardar ? "Guardar como" : "Elegir directorio");
  ShowControl(ID_NOMBRE, modo == Modo::guardar);
  if (modo == Modo::guardar && szNombre && NombreValido(szNombre)) SetText(ID_NOMBRE, szNombre);
  Rellena();
  SetNombre(TOKEN);
  return EstaCreado();
}

std::string CDlgSelectorFichero::CarpetaActual() const {
  std::string s = m_sRaiz;
  for (const std::string& c : m_Camino) s += c + "\\";
  return s;
}

void CDlgSelectorFichero::Rellena() {
  m_Entradas.clear();
  // Only this line can add "..", because NombreValido drops it from the disk entries.
  if (!m_Camino.empty()) m_Entradas.push_back({"..", true});
  const std::vector<platform::DirectoryEntry> leidas = platform::list_directory(host_path(CarpetaActual()), "*.*");
  // Two passes over one listing put folders before files; folder mode stops after the first.
  for (bool bCarpetas : {true, false}) {
    if (!bCarpetas && m_Modo == Modo::carpeta) break;
    for (const platform::DirectoryEntry& e : leidas)
      if (e.directory == bCarpetas && NombreValido(e.name)) m_Entradas.push_back({e.name, e.directory});
  }
  ListReset(ID_LISTA);
  for (const TEntrada& e : m_Entradas) ListAdd(ID_LISTA, (e.bCarpeta ? "[" + e.sNombre + "]" : e.sNombre).c_str());
  SetText(ID_CARPETA, CarpetaActual().c_str());
}

void CDlgSelectorFichero::Abre(int32_t iIndice) {
  if (iIndice < 0 || iIndice >= int32_t(m_Entradas.size())) return;
  const TEntrada e = m_Entradas[size_t(iIndice)];
  if (!e.bCarpeta) {
    SetText(ID_NOMBRE, e.sNombre.c_str());
    return;
  }
  // There is a folder to pop here, since ".." is listed only while m_Camino is not empty.
  if (e.sNombre == "..") m_Camino.pop_back();
  else m_Camino.push_back(e.sNombre);
  Rellena();
}

int CDlgSelectorFichero::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  if (int32_t(wParam & 0xFFFF) != ID_LISTA) return 0;
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (iCodigo == LBN_DBLCLK) Abre(i);
  else if (iCodigo == LBN_SELCHANGE && i >= 0 && i < int32_t(m_Entradas.size()) && !m_Entradas[size_t(i)].bCarpeta)
    SetText(ID_NOMBRE, m_Entradas[size_t(i)].sNombre.c_str());
  return 1;
}

int CDlgSelectorFichero::Valida() {
  if (m_Modo == Modo::carpeta) return 1;
  char szNombre[260] = {};
  // The buffer is larger than kMaxNombre, so an overlong name still exceeds the limit and is
  // refused rather than shortened into a valid one.
  GetText(ID_NOMBRE, szNombre, sizeof szNombre);
  if (NombreValido(szNombre)) return 1;
  GLOG("WAR: Nombre de fichero no valido: \"%s\"\n", szNombre);
  return 0;
}

void CDlgSelectorFichero::Aplica() {
  std::string sRuta = CarpetaActual();
  // With root "\VELTA\OUTPUT\" and folder "A" entered, saving "X.TXT" answers
  // "\VELTA\OUTPUT\A\X.TXT"; folder mode answers "\VELTA\OUTPUT\A\".
  if (m_Modo == Modo::guardar) {
    char szNombre[260] = {};
    GetText(ID_NOMBRE, szNombre, sizeof szNombre);
    sRuta += szNombre;
  }
  if (m_Respuesta) m_Respuesta(sRuta);
}
