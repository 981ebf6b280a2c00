#pragma once
// Logical input commands (JVKeys): the 162 controls the game reads instead of physical keys.
#include <cstdint>

using JVKey = int32_t;
constexpr JVKey CANT_JVKEYS = 162;
constexpr JVKey JVK_NINGUNA = 255;

namespace JV {
// The indices the rest of the program names directly.
constexpr JVKey SCROLLYZOOM_RAPIDO = 0, QUICK_SAVE = 145, QUICK_LOAD = 146, IR_A_MENU = 147, PAUSA = 148;
constexpr JVKey SELECCIONAR_ALIADO_1 = 127, SELECCIONAR_ALIADO_MULTIPLE_1 = 136, AYUDA = 161;
}  // namespace JV

struct TInfoJVKey {
  const char* pszNombre = nullptr;
  bool bDirecta = false;  // meant to be held and queried every frame, not to arrive as a message
};

// Error record of the loaders that look names up.
struct TErrorCarga {
  bool bError = false;
};

class GestorJVKeys {
 public:
  static void Init();
  static void SetJVKey(JVKey index, const char* nombre, bool directa);
  // Case-insensitive; JVK_NINGUNA when absent.
  static JVKey BuscaJVKey(const char* nombre);
  // As BuscaJVKey, reporting a missing name (with `contexto`) in `pErr`.
  static JVKey BuscaJVKeyCarga(const char* nombre, const char* contexto, TErrorCarga* pErr);
  // Row of a valid index; null otherwise.
  static const TInfoJVKey* GetInfo(JVKey index);

 private:
  static void CompruebaTabla();
  static TInfoJVKey m_aInfoJVKeys[CANT_JVKEYS];
};

// The squad-member type of a name (case-insensitive): ESPIA 0 ... RATERO 7; -1 for any other.
int32_t TipoAliadoPorNombre(const char* nombre);

// Index of the lowest set bit; 32 when none.
int32_t BitMasBajo(uint32_t bits);
