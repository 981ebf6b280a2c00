/*
 * Wraps file copying, clock text, keys and the pointer, turning failures into return values or
 * empty text.
 */
#include "Utils/Plataforma.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "Base/HostPath.h"
#include "Platform/Events.h"

namespace fs = std::filesystem;

bool CopiaFichero(const char* szOrigen, const char* szDestino, bool bFallaSiExiste) {
  if (!szOrigen || !szDestino) return false;
  // This overload reports file-system errors without throwing; with copy_options::none an existing
  // target is one.
  std::error_code ec;
  auto opciones = bFallaSiExiste ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(host_path(szOrigen), host_path(szDestino), opciones, ec) && !ec;
}

namespace {

char* formatea_ahora(char* szBuffer, const char* formato) {
  if (!szBuffer) return szBuffer;
  std::time_t ahora = std::time(nullptr);
  std::tm local{};
  // Copied at once because localtime returns shared storage.
  if (const std::tm* t = std::localtime(&ahora)) local = *t;
  // 9 is eight characters plus the terminator; strftime returns 0 when the text does not fit.
  if (std::strftime(szBuffer, 9, formato, &local) == 0) szBuffer[0] = '\0';
  return szBuffer;
}

}  // namespace

char* HoraActual(char* szBuffer) { return formatea_ahora(szBuffer, "%H:%M:%S"); }

char* FechaActual(char* szBuffer) { return formatea_ahora(szBuffer, "%m/%d/%y"); }

int16_t EstadoTecla(int32_t iTeclaVirtual) {
  // -32768 is 0x8000, the high bit alone.
  return platform::key_held(iTeclaVirtual) ? static_cast<int16_t>(-32768) : 0;
}

bool LeePosicionCursor(TVectorI2& punto) {
  int x = 0, y = 0;
  // On failure punto is left untouched.
  if (!platform::cursor_position(x, y)) return false;
  punto.x = x;
  punto.y = y;
  return true;
}

bool PonPosicionCursor(int32_t x, int32_t y) { return platform::set_cursor_position(x, y); }
